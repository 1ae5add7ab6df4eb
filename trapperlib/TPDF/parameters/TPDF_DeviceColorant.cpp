#include "TPDF/parameters/TPDF_DeviceColorant.h"

#include <ostream>
#include <sstream>

#include "CPDF/colour/CPDF_ColorSpaceType.h"
#include "CPDF/colour/CPDF_ColorUtils.h"
#include "CPDF/function/CPDF_Function.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "CPDF/CPDF_ValidationReport.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_Log.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "GLOB/GLOB_ObjectType.h"
#include "TPDF/TPDF_EnumNames.h"
#include "TPDF/parameters/TPDF_KeyChecks.h"
#include "TPDF/parameters/TPDF_NeutralDensities.h"

namespace {

const char* const kName = "CN";
const char* const kType = "CT";
const char* const kDensity = "ND";
const char* const kAlternate = "Alternate";
const char* const kRecipe = "VAXO_Recipe";

GLOB_Object NewDict(const GLOB_Doc* doc, int32_t sizeHint, bool indirect)
{
    return doc ? doc->NewDict(sizeHint, indirect) : GLOB_MakeDict(sizeHint, false);
}

std::string Printed(const GLOB_Object& object)
{
    std::ostringstream out;
    object.Print(out);
    out << " of type " << GLOB_GetTypeName(object.GetType());
    return out.str();
}

bool IsNumber(const GLOB_Object& object)
{
    return object.GetType() == GLOB_TypeInteger || object.GetType() == GLOB_TypeReal;
}

double NumberOf(const GLOB_Object& object)
{
    return object.GetType() == GLOB_TypeInteger ? object.GetImpl()->IntegerValue(object)
                                                : object.GetImpl()->RealValue(object);
}

}  // namespace

TPDF_DeviceColorant::TPDF_DeviceColorant(const GLOB_Doc* doc) : m_Dict(NewDict(doc, 4, true))
{
    SetName(TPDF_GetProcessColorantName(TPDF_PC_Black));
    SetNeutralDensity(TPDF_GetStandardNeutralDensity(TPDF_IS_Swop, TPDF_PC_Black));
    SetColorantType(TPDF_CT_Normal);
    const double black[4] = {0, 0, 0, 1};
    SetColorSpace(CPDF_ColorSpace::MakeDeviceCMYK(), CPDF_Color(black, 4));
}

TPDF_DeviceColorant::TPDF_DeviceColorant(const std::string& name, double neutralDensity, int32_t colorantType,
                                         const CPDF_ColorSpace& recipeSpace, const CPDF_Color& recipe,
                                         const GLOB_Doc* doc)
    : m_Dict(NewDict(doc, 4, false))
{
    SetName(name);
    SetNeutralDensity(neutralDensity);
    SetColorantType(colorantType);
    SetColorSpace(recipeSpace, recipe);
}

TPDF_DeviceColorant::TPDF_DeviceColorant(const GLOB_Object& dict) : m_Dict(dict) {}

std::string TPDF_DeviceColorant::GetName() const { return m_Dict.GetName(kName, ""); }

void TPDF_DeviceColorant::SetName(const std::string& name)
{
    m_Dict.GetImpl()->DictPut(m_Dict, kName, m_Dict.GetDoc().NewName(name));
}

double TPDF_DeviceColorant::GetNeutralDensity() const { return m_Dict.GetNumber(kDensity, 0.0); }

void TPDF_DeviceColorant::SetNeutralDensity(double density) { m_Dict.PutReal(kDensity, density); }

int32_t TPDF_DeviceColorant::GetColorantType() const
{
    const std::string normal = TPDF_GetColorantTypeName(TPDF_CT_Normal);
    const std::string name = m_Dict.GetName(kType, normal);
    const int32_t code = TPDF_GetColorantTypeCode(name);
    if (code >= 0)
        return code;
    const std::string text = "Unknown colorant type '" + name + "' specified for device colorant '" + GetName() +
                             "', using default colorant type '" + normal + "'.";
    GLIB_LogMessage(3, text.c_str(), __FILE__, __LINE__);
    return TPDF_CT_Normal;
}

void TPDF_DeviceColorant::SetColorantType(int32_t type)
{
    m_Dict.GetImpl()->DictPut(m_Dict, kType, m_Dict.GetDoc().NewName(TPDF_GetColorantTypeName(type)));
}

CPDF_ColorSpace TPDF_DeviceColorant::GetColorSpace() const { return CPDF_ColorSpace(m_Dict.Get(kAlternate)); }

CPDF_Color TPDF_DeviceColorant::GetRecipe() const
{
    const GLOB_Object recipe = m_Dict.Get(kRecipe);
    if (recipe.GetType() != GLOB_TypeArray)
        return CPDF_Color();
    const int32_t n = recipe.GetImpl()->ArrayLength(recipe);
    CPDF_Color colour(n);
    for (int32_t i = 0; i < n; ++i) {
        const GLOB_Object element = recipe.GetAt(i);
        colour.SetComponent(i, IsNumber(element) ? NumberOf(element) : 0.0);
    }
    return colour;
}

CPDF_Color TPDF_DeviceColorant::GetDeviceColor() const
{
    return CPDF_ColorUtils::ConvertToDeviceColor(GetRecipe(), GetColorSpace(),
                                                 CPDF_Function(CPDF_GraphicsState::DefaultUndercolorRemoval()),
                                                 CPDF_Function(CPDF_GraphicsState::DefaultBlackGeneration()));
}

void TPDF_DeviceColorant::SetColorSpace(const CPDF_ColorSpace& space, const CPDF_Color& recipe)
{
    const GLOB_Doc doc = m_Dict.GetDoc();
    m_Dict.GetImpl()->DictPut(m_Dict, kRecipe, recipe.MakeArrayObject(&doc));
    m_Dict.PutCopied(kAlternate, space.MakeObject(&doc));
}

std::ostream& TPDF_DeviceColorant::Dump(std::ostream& out) const
{
    out << "Name              : " << GetName() << "\n";
    out << "Neutral Density   : " << GetNeutralDensity() << "\n";
    out << "Ink Type          : " << TPDF_GetColorantTypeName(GetColorantType()) << "\n";
    out << "Recipe colorspace : ";
    GetColorSpace().Dump(out) << "\n";
    out << "Recipe tints      : ";
    GetRecipe().Dump(out) << "\n";
    return out;
}

std::ostream& operator<<(std::ostream& out, const TPDF_DeviceColorant& colorant) { return colorant.Dump(out); }

bool TPDF_DeviceColorant::Validate(const GLOB_Object& object, std::string* report)
{
    CPDF_ValidationReport messages(report);
    if (object.GetType() != GLOB_TypeDict) {
        messages.AddMessage("Device colorant is not a dictionary, found: ") << Printed(object);
        return false;
    }
    GLOB_Impl* impl = object.GetImpl();
    TPDF_CheckNameKey(object, kName, messages, false);

    GLOB_Object type;
    if (impl->DictGetIfKnown(object, kType, type) &&
        (type.GetType() != GLOB_TypeName || TPDF_GetColorantTypeCode(type.GetNameValue()) < 0)) {
        messages.AddMessage("Key ") << kType << " must specify one of the following names:" << "Normal" << ", "
                                    << "Transparent" << ", " << "Opaque" << ", or " << "OpaqueIgnore" << "; found: "
                                    << Printed(type);
    }

    TPDF_CheckNumberKey(object, kDensity, TPDF_NumberRange{0, 10}, messages, true);

    GLOB_Object alternate;
    if (!impl->DictGetIfKnown(object, kAlternate, alternate)) {
        messages.AddMessage("The required ") << kAlternate << " key is missing";
        return messages.IsEmpty();
    }
    CPDF_ColorSpace space;
    bool usable = false;
    try {
        std::string ignored;
        if (CPDF_ColorSpace::IsValid(alternate, &ignored)) {
            space = CPDF_ColorSpace(alternate);
            usable = true;
        }
    } catch (const GLIB_Exception&) {
        usable = false;
    }
    if (!usable) {
        messages.AddMessage("Key ") << kAlternate << " must specify a valid colorspace, found: " << Printed(alternate);
        return messages.IsEmpty();
    }
    const CPDF_ColorSpaceType family = space.GetFamily();
    if (!CPDF_IsAlternateFamily(family)) {
        std::ostream& out = messages.AddMessage("Key ")
                            << kAlternate << " must be one of the following colorspace types: " << "DeviceGray" << ", "
                            << "DeviceRGB" << ", " << "DeviceCMYK" << ", " << "CalGray" << ", " << "CalRGB" << ", "
                            << "Lab" << ", or " << "ICCBased" << "; found: ";
        space.Dump(out);
        return messages.IsEmpty();
    }

    int32_t n = 0;
    try {
        n = space.GetCore()->GetNumComponents();
    } catch (const GLIB_Exception&) {
        n = 0;
    }
    if (n <= 0)
        return messages.IsEmpty();
    GLOB_Object recipe;
    if (!impl->DictGetIfKnown(object, kRecipe, recipe)) {
        messages.AddMessage("The required ") << kRecipe << " key is missing";
        return messages.IsEmpty();
    }
    if (recipe.GetType() != GLOB_TypeArray || recipe.GetImpl()->ArrayLength(recipe) != n) {
        messages.AddMessage("Key ") << kRecipe << " must specify an array[" << n
                                    << "] of positive numbers, found: " << Printed(recipe);
        return messages.IsEmpty();
    }
    const std::string familyName = space.GetFamilyName();
    for (int32_t i = 0; i < n; ++i) {
        const GLOB_Object element = recipe.GetAt(i);
        if (!IsNumber(element)) {
            messages.AddMessage("key value ") << kRecipe << "[" << i << "] must be a number, found: " << Printed(element);
            continue;
        }
        const double value = NumberOf(element);
        if (family == CPDF_CST_Lab) {
            if (i == 0 && !(value >= 0 && value <= 100))
                messages.AddMessage("for ") << familyName << "colorspaces, " << kRecipe << "[" << i
                                            << "] must be a number in the range [0 100], found: " << Printed(element);
        } else if (!(value >= 0 && value <= 1)) {
            messages.AddMessage("for ") << familyName << "colorspaces, " << kRecipe << "[" << i
                                        << "] must be a number in the range [0 1], found: " << Printed(element);
        }
    }
    return messages.IsEmpty();
}
