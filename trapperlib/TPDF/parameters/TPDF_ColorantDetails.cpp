#include "TPDF/parameters/TPDF_ColorantDetails.h"

#include <algorithm>
#include <ostream>
#include <sstream>

#include "CPDF/colour/CPDF_ColorSpaceType.h"
#include "CPDF/colour/CPDF_ColorUtils.h"
#include "CPDF/colour/CPDF_Colorant.h"
#include "CPDF/colour/CPDF_DeviceNColorSpace.h"
#include "CPDF/function/CPDF_Function.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "CPDF/document/CPDF_Page.h"
#include "CPDF/resource/CPDF_ResourcesDict.h"
#include "CPDF/colour/CPDF_SeparationColorSpace.h"
#include "CPDF/CPDF_ValidationReport.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "GLOB/GLOB_ObjectType.h"
#include "TPDF/TPDF_EnumNames.h"
#include "TPDF/TPDF_Exception.h"
#include "TPDF/parameters/TPDF_NeutralDensities.h"

namespace {

const char* const kColorants = "CD";
const char* const kTrapOrder = "TO";

// Indirect objects of the given document; direct ones of the default
// in-memory document, which go away with their last handle.
GLOB_Object NewDict(const GLOB_Doc* doc, int32_t sizeHint)
{
    return doc ? doc->NewDict(sizeHint, true) : GLOB_MakeDict(sizeHint, false);
}

GLOB_Object NewArray(const GLOB_Doc* doc, int32_t sizeHint)
{
    return doc ? doc->NewArray(sizeHint, true) : GLOB_MakeArray(sizeHint, false);
}

void PutPrinted(std::ostream& out, const GLOB_Object& object)
{
    object.Print(out);
    out << " of type " << GLOB_GetTypeName(object.GetType());
}

bool Contains(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Appends every colorant of the sorted list that names lacks.
void AppendMissing(std::vector<std::string>& names, const std::vector<std::string>& sorted)
{
    for (const std::string& name : sorted)
        if (!Contains(names, name))
            names.push_back(name);
}

void RequireRecipeFamily(const CPDF_ColorSpace& alternate)
{
    // A spot ink's recipe may be given in any space that may be an alternate.
    if (!CPDF_IsAlternateFamily(alternate.GetFamily()))
        throw TPDF_Exception(TPDF_ErrDeviceIndependentColors,
                             "The file contains device-independent colors and must be processed by the colour "
                             "mapper before trapping.",
                             __FILE__, __LINE__);
}

bool IsSkipped(const std::string& name, const std::vector<std::string>& order)
{
    return CPDF_Colorant::IsAllOrNone(name) || CPDF_Colorant::IsProcessColorant(name) || Contains(order, name);
}

}  // namespace

TPDF_ColorantDetails::TPDF_ColorantDetails(const GLOB_Doc* doc) : m_Dict(NewDict(doc, 2))
{
    m_Dict.PutCopied(kColorants, NewDict(doc, 0));
}

TPDF_ColorantDetails::TPDF_ColorantDetails(const std::vector<TPDF_DeviceColorant>& colorants,
                                           const std::vector<std::string>& trapOrder, const GLOB_Doc* doc)
    : m_Dict(NewDict(doc, 2))
{
    m_Dict.PutCopied(kColorants, NewDict(doc, static_cast<int32_t>(colorants.size())));
    for (const TPDF_DeviceColorant& colorant : colorants)
        AddColorant(colorant);
    m_Dict.PutCopied(kTrapOrder, NewArray(doc, 0));
    SetTrapOrder(trapOrder);
}

TPDF_ColorantDetails::TPDF_ColorantDetails(const CPDF_Page& page, const GLOB_Doc* doc) : m_Dict(NewDict(doc, 2))
{
    m_Dict.PutCopied(kColorants, NewDict(doc, 4));
    m_Dict.PutCopied(kTrapOrder, NewArray(doc, 4));

    std::vector<std::string> order;
    const CPDF_Color swop = TPDF_GetStandardNeutralDensities(TPDF_IS_Swop);
    for (int32_t i = TPDF_PC_Cyan; i <= TPDF_PC_Black; ++i) {
        CPDF_Color recipe(std::vector<double>{0, 0, 0, 0});
        recipe.SetComponent(i, 1.0);
        const std::string name = TPDF_GetProcessColorantName(i);
        AddColorant(TPDF_DeviceColorant(name, TPDF_GetStandardNeutralDensity(TPDF_IS_Swop, i), TPDF_CT_Normal,
                                        CPDF_ColorSpace::MakeDeviceCMYK(), recipe, doc));
        order.push_back(name);
    }

    // A spot ink: its recipe is its look at full tint, its density that of
    // the process colour the recipe converts to.
    auto addSpot = [&](const std::string& name, const CPDF_ColorSpace& space, const CPDF_Color& colour) {
        const CPDF_Color cmyk = CPDF_ColorUtils::ConvertToDeviceColor(
            colour, space, CPDF_Function(CPDF_GraphicsState::DefaultUndercolorRemoval()),
            CPDF_Function(CPDF_GraphicsState::DefaultBlackGeneration()));
        AddColorant(TPDF_DeviceColorant(name, TPDF_ColorDensity(swop, cmyk), TPDF_CT_Normal, space, colour, doc));
        order.push_back(name);
    };

    CPDF_ColorSpaceList spaces;
    page.GetResources().GetUsedColorSpaces(spaces, false, true);
    for (CPDF_ColorSpace space : spaces) {
        if (space.GetFamily() == CPDF_CST_Indexed) {
            CPDF_ColorSpace base;
            if (space.GetCore()->HasBaseColorSpace(&base))
                space = base;
        }
        if (space.GetFamily() == CPDF_CST_Separation) {
            const CPDF_SeparationColorSpace separation = space.GetSeparationColorSpace();
            const std::string name = separation.GetColorantName();
            if (name.empty())
                continue;
            RequireRecipeFamily(separation.GetAlternateColorSpace());
            if (IsSkipped(name, order))
                continue;
            CPDF_ColorSpace alternate;
            CPDF_Color colour;
            separation.GetAlternateColorAtFullTint(alternate, colour);
            addSpot(name, alternate, colour);
        } else if (space.GetFamily() == CPDF_CST_DeviceN) {
            const CPDF_DeviceNColorSpace deviceN = space.GetDeviceNColorSpace();
            RequireRecipeFamily(deviceN.GetAlternateColorSpace());
            const std::vector<std::string> names = space.GetColorantNames();
            for (size_t i = 0; i < names.size(); ++i) {
                if (IsSkipped(names[i], order))
                    continue;
                CPDF_ColorSpace alternate;
                CPDF_Color colour;
                deviceN.GetColorantAlternateColor(static_cast<int32_t>(i), alternate, colour, true);
                addSpot(names[i], alternate, colour);
            }
        }
    }
    SetTrapOrder(order);
}

TPDF_ColorantDetails::TPDF_ColorantDetails(const GLOB_Object& dict) : m_Dict(dict) {}

GLOB_Object TPDF_ColorantDetails::GetColorantDict() const { return m_Dict.Get(kColorants); }

bool TPDF_ColorantDetails::HasColorant(const std::string& name) const
{
    const GLOB_Object colorants = GetColorantDict();
    return colorants.GetType() == GLOB_TypeDict && colorants.GetImpl()->DictKnown(colorants, name);
}

std::vector<std::string> TPDF_ColorantDetails::GetColorantNames() const
{
    std::vector<std::string> names;
    const GLOB_Object colorants = GetColorantDict();
    if (colorants.GetType() == GLOB_TypeDict)
        colorants.GetImpl()->DictGetKeys(colorants, names, true);
    std::sort(names.begin(), names.end());
    return names;
}

TPDF_DeviceColorant TPDF_ColorantDetails::FindColorant(const std::string& name) const
{
    const GLOB_Object colorants = GetColorantDict();
    GLOB_Object entry;
    // An entry that is no dictionary defines nothing (a damaged or foreign
    // page's details): refused like a missing one.
    if (colorants.GetType() != GLOB_TypeDict || !colorants.GetImpl()->DictGetIfKnown(colorants, name, entry) ||
        entry.GetType() != GLOB_TypeDict)
        throw TPDF_Exception(TPDF_ErrUndefinedColorant, "Colorant " + name + " is undefined.", __FILE__, __LINE__);
    return TPDF_DeviceColorant(entry);
}

void TPDF_ColorantDetails::AddColorant(const TPDF_DeviceColorant& colorant)
{
    GetColorantDict().PutCopied(colorant.GetName(), colorant.GetObject());
}

bool TPDF_ColorantDetails::HasTrapOrder() const { return m_Dict.GetImpl()->DictKnown(m_Dict, kTrapOrder); }

std::vector<std::string> TPDF_ColorantDetails::GetTrapOrder() const
{
    const GLOB_Object stored = m_Dict.Get(kTrapOrder);
    if (stored.GetType() != GLOB_TypeArray)
        return GetColorantNames();
    std::vector<std::string> names;
    const int32_t n = stored.GetImpl()->ArrayLength(stored);
    for (int32_t i = 0; i < n; ++i) {
        const GLOB_Object element = stored.GetAt(i);
        if (element.GetType() == GLOB_TypeName)
            names.push_back(element.GetNameValue());
    }
    AppendMissing(names, GetColorantNames());
    return names;
}

void TPDF_ColorantDetails::SetTrapOrder(const std::vector<std::string>& names)
{
    std::vector<std::string> order = names;
    AppendMissing(order, GetColorantNames());
    const GLOB_Doc doc = m_Dict.GetDoc();
    const GLOB_Object array = doc.NewArray(static_cast<int32_t>(order.size()), false);
    GLOB_Impl* impl = array.GetImpl();
    for (const std::string& name : order)
        impl->ArrayPut(array, impl->ArrayLength(array), doc.NewName(name));
    m_Dict.GetImpl()->DictPut(m_Dict, kTrapOrder, array);
}

std::ostream& TPDF_ColorantDetails::Dump(std::ostream& out) const
{
    const std::vector<std::string> names = HasTrapOrder() ? GetTrapOrder() : GetColorantNames();
    const size_t n = names.size();
    for (size_t i = 0; i < n; ++i) {
        out << "Colorant[" << i + 1 << " of " << n << "]\n";
        if (HasColorant(names[i]))
            out << FindColorant(names[i]) << "\n";
        else
            out << "Name              : " << names[i] << "\n" << "Colorant attributes are undefined\n";
    }
    return out;
}

std::ostream& operator<<(std::ostream& out, const TPDF_ColorantDetails& details) { return details.Dump(out); }

bool TPDF_ColorantDetails::Validate(const GLOB_Object& object, std::string* report)
{
    CPDF_ValidationReport messages(report);
    if (object.GetType() != GLOB_TypeDict) {
        PutPrinted(messages.AddMessage("Trapping details object is not a dictionary, found: "), object);
        return false;
    }
    GLOB_Impl* impl = object.GetImpl();
    GLOB_Object colorants;
    impl->DictGetIfKnown(object, kColorants, colorants);
    const bool haveColorants = colorants.GetType() == GLOB_TypeDict;
    if (!haveColorants) {
        PutPrinted(messages.AddMessage("Key ") << kColorants << " must specify a dictionary, found: ", colorants);
    } else {
        GLOB_KeyValueList entries;
        colorants.GetImpl()->DictGetKeyValues(colorants, entries, true);
        for (const auto& entry : entries) {
            std::string colorantReport;
            if (!TPDF_DeviceColorant::Validate(entry.second, &colorantReport)) {
                messages.AddMessage(colorantReport);
                break;
            }
        }
    }
    GLOB_Object order;
    if (impl->DictGetIfKnown(object, kTrapOrder, order)) {
        if (order.GetType() != GLOB_TypeArray) {
            PutPrinted(messages.AddMessage("Key ") << kTrapOrder << " must specify an array of colorant names, found: ",
                       order);
        } else {
            const int32_t n = order.GetImpl()->ArrayLength(order);
            for (int32_t i = 0; i < n; ++i) {
                const GLOB_Object element = order.GetAt(i);
                const bool known = element.GetType() == GLOB_TypeName && haveColorants &&
                                   colorants.GetImpl()->DictKnown(colorants, element.GetNameValue());
                if (!known)
                    PutPrinted(messages.AddMessage("Key value ")
                                   << kTrapOrder << "[" << i << "] must be colorant name, found: ",
                               element);
            }
        }
    }
    return messages.IsEmpty();
}
