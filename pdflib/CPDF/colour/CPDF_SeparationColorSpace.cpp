#include "CPDF/colour/CPDF_SeparationColorSpace.h"

#include <ostream>

#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/CPDF_Exception.h"
#include "CPDF/function/CPDF_ExpInterpFunction.h"
#include "CPDF/function/CPDF_Function.h"
#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/CPDF_ValidationReport.h"
#include "CPDF/colour/iCPDF_ColorSpaceHelpers.h"
#include "CPDF/colour/iCPDF_ColorSpaceNesting.h"
#include "CPDF/document/iCPDF_ObjectPut.h"
#include "CPDF/colour/iCPDF_TintTransform.h"
#include "GLIB/GLIB_New.h"
#include "GLOB/GLOB_Doc.h"

CPDF_SeparationColorSpace::CPDF_SeparationColorSpace(const GLOB_Object& object)
{
    SetObject(object);
}

CPDF_SeparationColorSpace::CPDF_SeparationColorSpace(const std::string& colorant, const CPDF_ColorSpace& alternate,
                                                     const GLOB_Object& tintTransform)
{
    SetObject(MakeSeparationArray(tintTransform.GetDoc(), colorant, alternate, tintTransform, false));
}

CPDF_SeparationColorSpace::CPDF_SeparationColorSpace(const GLOB_Doc& doc, const std::string& colorant,
                                                     const CPDF_ColorSpace& alternate,
                                                     const GLOB_Object& tintTransform, bool indirect)
{
    SetObject(MakeSeparationArray(doc, colorant, alternate, tintTransform, indirect));
}

CPDF_SeparationColorSpace::CPDF_SeparationColorSpace(const GLOB_Doc& doc, const std::string& colorant,
                                                     const CPDF_ColorSpace& alternate, const CPDF_Color& fullTint,
                                                     bool indirect)
{
    const int32_t n = fullTint.GetNumComponents();
    const CPDF_ExpInterpFunction linear(doc, CPDF_Color(n), fullTint, 1.0, CPDF_IntervalSet());
    const CPDF_Function function(linear);
    function.GetCore()->SetRange(CPDF_FunctionCore::IntervalSetPtr(GLIB_NEW CPDF_IntervalSet(n)));
    SetObject(MakeSeparationArray(doc, colorant, alternate, function.GetObject(), indirect));
}

GLOB_Object CPDF_SeparationColorSpace::MakeSeparationArray(const GLOB_Doc& doc, const std::string& colorant,
                                                           const CPDF_ColorSpace& alternate,
                                                           const GLOB_Object& tintTransform, bool indirect)
{
    const GLOB_Object array = doc.NewArray(4, indirect);
    iCPDF_ArrayPut(array, 0, doc.NewName(CPDF_PdfKeySeparation));
    iCPDF_ArrayPut(array, 1, doc.NewName(colorant));
    iCPDF_ArrayPut(array, 2, alternate.MakeObject(&doc));
    iCPDF_ArrayPut(array, 3, tintTransform);
    return array;
}

int32_t CPDF_SeparationColorSpace::GetNumComponents() const
{
    return 1;
}

CPDF_Color CPDF_SeparationColorSpace::GetInitialColor() const
{
    static const CPDF_Color initial(std::vector<double>{1.0});
    return initial;
}

bool CPDF_SeparationColorSpace::AppendColorantNames(std::vector<std::string>* names) const
{
    if (names)
        *names = std::vector<std::string>{GetColorantName()};
    return true;
}

std::string CPDF_SeparationColorSpace::GetFamilyName() const
{
    return CPDF_PdfKeySeparation;
}

std::ostream& CPDF_SeparationColorSpace::Dump(std::ostream& out) const
{
    out << "ColorSpace: " << GetFamilyName() << " [ Colorant '" << GetColorantName() << "' AlternateColorSpace ";
    const CPDF_ColorSpace alternate = GetAlternateColorSpace();
    iCPDF_ColorSpaceNesting nesting;
    alternate.Dump(out);
    out << " ]";
    return out;
}

bool CPDF_SeparationColorSpace::CanConvertToColorants() const
{
    return true;
}

std::vector<std::string> CPDF_SeparationColorSpace::GetConversionColorants() const
{
    return GetColorantNames();
}

CPDF_Color CPDF_SeparationColorSpace::ConvertToColorants(const CPDF_Color& color) const
{
    return color;
}

bool CPDF_SeparationColorSpace::IsValidObject(const GLOB_Object& object, std::string* report) const
{
    return IsValid(object, report);
}

std::string CPDF_SeparationColorSpace::GetColorantName() const
{
    return iCPDF_Name(iCPDF_SpaceElement(GetObject(), 1));
}

void CPDF_SeparationColorSpace::SetColorantName(const std::string& name)
{
    iCPDF_ArrayPut(GetObject(), 1, GetObject().GetDoc().NewName(name));
}

CPDF_ColorSpace CPDF_SeparationColorSpace::GetAlternateColorSpace() const
{
    return CPDF_ColorSpace(iCPDF_SpaceElement(GetObject(), 2));
}

void CPDF_SeparationColorSpace::SetAlternateColorSpace(const CPDF_ColorSpace& space)
{
    const GLOB_Doc doc = GetObject().GetDoc();
    iCPDF_ArrayPut(GetObject(), 2, space.MakeObject(&doc));
}

CPDF_Function CPDF_SeparationColorSpace::GetTintTransform() const
{
    return CPDF_Function(iCPDF_SpaceElement(GetObject(), 3));
}

CPDF_Color CPDF_SeparationColorSpace::ConvertToAlternateColor(const CPDF_Color& tint) const
{
    const int32_t components = iCPDF_TintTransform::AlternateComponents(GetAlternateColorSpace());
    const double t = tint.GetComponent(0);
    return iCPDF_TintTransform::Evaluate(GetTintTransform(), &t, 1, components);
}

void CPDF_SeparationColorSpace::GetAlternateColorAtFullTint(CPDF_ColorSpace& space, CPDF_Color& color) const
{
    const CPDF_ColorSpace alternate = GetAlternateColorSpace();
    const int32_t components = iCPDF_TintTransform::AlternateComponents(alternate);
    const double full = 1.0;
    color = iCPDF_TintTransform::Evaluate(GetTintTransform(), &full, 1, components);
    space = alternate;
}

void CPDF_SeparationColorSpace::SetTintTransform(const GLOB_Object& function)
{
    iCPDF_ArrayPut(GetObject(), 3, function);
}

bool CPDF_SeparationColorSpace::IsValid(const GLOB_Object& object, std::string* report)
{
    CPDF_ValidationReport messages(report);
    const GLOB_ObjectType kind = object.GetType();
    if (kind != GLOB_TypeArray) {
        messages.AddMessage("Separation colorspace must be type Array, found ") << GLOB_GetTypeName(kind);
        return false;
    }
    const int32_t length = iCPDF_LengthIfArray(object);
    if (length != 4) {
        messages.AddMessage("Separation colorspace array length must be 4, found ") << length;
        return false;
    }
    const GLOB_Object first = object.GetAt(0);
    if (!iCPDF_IsNameEqual(first, CPDF_PdfKeySeparation)) {
        messages.AddMessage("Separation colorspace array entry 0 must be 'Separation', found ") << iCPDF_Printed(first);
        return false;
    }
    const GLOB_Object colorant = object.GetAt(1);
    if (colorant.GetType() != GLOB_TypeName)
        messages.AddMessage("Separation colorspace array entry 1 must be a colornat name, found ")
            << iCPDF_Printed(colorant);
    try {
        const CPDF_ColorSpace alternate(object.GetAt(2));
        std::string details;
        if (!IsValidAlternateColorSpace(alternate, &details))
            messages.AddMessage("Separation colorspace has invalid alternate colorspace: ") << details;
    } catch (const CPDF_Exception& e) {
        if (e.GetCode() != 1128003)
            throw;
        e.Describe(messages.AddMessage("Separation colorspace has invalid alternate colorspace: "));
    }
    return messages.IsEmpty();
}

bool CPDF_SeparationColorSpace::IsValidAlternateColorSpace(const CPDF_ColorSpace& alternate, std::string* report)
{
    CPDF_ValidationReport messages(report);
    if (!CPDF_IsAlternateFamily(alternate.GetFamily()))
        messages.AddMessage("Invalid separation alternate colorspace: ") << alternate.GetFamilyName();
    return messages.IsEmpty();
}
