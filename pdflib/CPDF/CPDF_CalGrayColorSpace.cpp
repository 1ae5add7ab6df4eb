#include "CPDF/CPDF_CalGrayColorSpace.h"

#include <ostream>

#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/CPDF_ValidationReport.h"
#include "CPDF/iCPDF_ColorSpaceHelpers.h"

CPDF_CalGrayColorSpace::CPDF_CalGrayColorSpace(const GLOB_Object& object)
{
    SetObject(object);
}

int32_t CPDF_CalGrayColorSpace::GetNumComponents() const
{
    return 1;
}

CPDF_Color CPDF_CalGrayColorSpace::GetInitialColor() const
{
    return CPDF_Color(std::vector<double>{0.0});
}

std::string CPDF_CalGrayColorSpace::GetFamilyName() const
{
    return CPDF_PdfKeyCalGray;
}

std::ostream& CPDF_CalGrayColorSpace::Dump(std::ostream& out) const
{
    return out << "ColorSpace: " << GetFamilyName();
}

bool CPDF_CalGrayColorSpace::IsValidObject(const GLOB_Object& object, std::string* report) const
{
    return IsValid(object, report);
}

bool CPDF_CalGrayColorSpace::IsValid(const GLOB_Object& object, std::string* report)
{
    CPDF_ValidationReport messages(report);
    const GLOB_ObjectType kind = object.GetType();
    if (kind != GLOB_TypeArray) {
        messages.AddMessage("CalGray colorspace must be type Array, found ") << GLOB_GetTypeName(kind);
        return false;
    }
    if (!iCPDF_IsNameEqual(iCPDF_ElementAt(object, 0), CPDF_PdfKeyCalGray))
        messages.AddMessage("CalGray colorspace array entry 0 must be 'CalGray', found ")
            << iCPDF_Printed(iCPDF_ElementAt(object, 0));
    return messages.IsEmpty();
}
