#include "CPDF/CPDF_CalRGBColorSpace.h"

#include <ostream>

#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/CPDF_ValidationReport.h"
#include "CPDF/iCPDF_ColorSpaceHelpers.h"

CPDF_CalRGBColorSpace::CPDF_CalRGBColorSpace(const GLOB_Object& object)
{
    SetObject(object);
}

int32_t CPDF_CalRGBColorSpace::GetNumComponents() const
{
    return 3;
}

CPDF_Color CPDF_CalRGBColorSpace::GetInitialColor() const
{
    return CPDF_Color(std::vector<double>{0.0, 0.0, 0.0});
}

std::string CPDF_CalRGBColorSpace::GetFamilyName() const
{
    return CPDF_PdfKeyCalRGB;
}

std::ostream& CPDF_CalRGBColorSpace::Dump(std::ostream& out) const
{
    return out << "ColorSpace: " << GetFamilyName();
}

bool CPDF_CalRGBColorSpace::IsValidObject(const GLOB_Object& object, std::string* report) const
{
    return IsValid(object, report);
}

bool CPDF_CalRGBColorSpace::IsValid(const GLOB_Object& object, std::string* report)
{
    CPDF_ValidationReport messages(report);
    const GLOB_ObjectType kind = object.GetType();
    if (kind != GLOB_TypeArray) {
        messages.AddMessage("CalRGB colorspace must be type Array, found ") << GLOB_GetTypeName(kind);
        return false;
    }
    if (!iCPDF_IsNameEqual(iCPDF_ElementAt(object, 0), CPDF_PdfKeyCalRGB))
        messages.AddMessage("CalRGB colorspace array entry 0 must be 'CalRGB', found ")
            << iCPDF_Printed(iCPDF_ElementAt(object, 0));
    return messages.IsEmpty();
}
