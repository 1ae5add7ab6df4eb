#include "CPDF/CPDF_SeparationColorSpace.h"

#include <ostream>

#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/CPDF_ValidationReport.h"
#include "CPDF/iCPDF_ColorSpaceHelpers.h"

CPDF_SeparationColorSpace::CPDF_SeparationColorSpace(const GLOB_Object& object)
{
    SetObject(object);
}

int32_t CPDF_SeparationColorSpace::GetNumComponents() const
{
    return 1;
}

CPDF_Color CPDF_SeparationColorSpace::GetInitialColor() const
{
    return CPDF_Color(std::vector<double>{1.0});
}

std::string CPDF_SeparationColorSpace::GetFamilyName() const
{
    return CPDF_PdfKeySeparation;
}

std::ostream& CPDF_SeparationColorSpace::Dump(std::ostream& out) const
{
    return out << "ColorSpace: " << GetFamilyName();
}

bool CPDF_SeparationColorSpace::IsValidObject(const GLOB_Object& object, std::string* report) const
{
    return IsValid(object, report);
}

bool CPDF_SeparationColorSpace::IsValid(const GLOB_Object& object, std::string* report)
{
    CPDF_ValidationReport messages(report);
    const GLOB_ObjectType kind = object.GetType();
    if (kind != GLOB_TypeArray) {
        messages.AddMessage("Separation colorspace must be type Array, found ") << GLOB_GetTypeName(kind);
        return false;
    }
    if (!iCPDF_IsNameEqual(iCPDF_ElementAt(object, 0), CPDF_PdfKeySeparation))
        messages.AddMessage("Separation colorspace array entry 0 must be 'Separation', found ")
            << iCPDF_Printed(iCPDF_ElementAt(object, 0));
    return messages.IsEmpty();
}
