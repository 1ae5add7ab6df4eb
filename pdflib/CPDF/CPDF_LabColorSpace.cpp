#include "CPDF/CPDF_LabColorSpace.h"

#include <ostream>

#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/CPDF_ValidationReport.h"
#include "CPDF/iCPDF_ColorSpaceHelpers.h"

CPDF_LabColorSpace::CPDF_LabColorSpace(const GLOB_Object& object)
{
    SetObject(object);
}

int32_t CPDF_LabColorSpace::GetNumComponents() const
{
    return 3;
}

CPDF_Color CPDF_LabColorSpace::GetInitialColor() const
{
    return CPDF_Color(std::vector<double>{0.0, 0.0, 0.0});
}

std::string CPDF_LabColorSpace::GetFamilyName() const
{
    return CPDF_PdfKeyLab;
}

std::ostream& CPDF_LabColorSpace::Dump(std::ostream& out) const
{
    return out << "ColorSpace: " << GetFamilyName();
}

bool CPDF_LabColorSpace::IsValidObject(const GLOB_Object& object, std::string* report) const
{
    return IsValid(object, report);
}

bool CPDF_LabColorSpace::IsValid(const GLOB_Object& object, std::string* report)
{
    CPDF_ValidationReport messages(report);
    const GLOB_ObjectType kind = object.GetType();
    if (kind != GLOB_TypeArray) {
        messages.AddMessage("Lab colorspace must be type Array, found ") << GLOB_GetTypeName(kind);
        return false;
    }
    if (!iCPDF_IsNameEqual(iCPDF_ElementAt(object, 0), CPDF_PdfKeyLab))
        messages.AddMessage("Lab colorspace array entry 0 must be 'Lab', found ")
            << iCPDF_Printed(iCPDF_ElementAt(object, 0));
    return messages.IsEmpty();
}
