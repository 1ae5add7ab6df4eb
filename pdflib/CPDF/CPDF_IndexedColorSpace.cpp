#include "CPDF/CPDF_IndexedColorSpace.h"

#include <ostream>

#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/CPDF_ValidationReport.h"
#include "CPDF/iCPDF_ColorSpaceHelpers.h"

CPDF_IndexedColorSpace::CPDF_IndexedColorSpace(const GLOB_Object& object)
{
    SetObject(object);
}

int32_t CPDF_IndexedColorSpace::GetNumComponents() const
{
    return 1;
}

CPDF_Color CPDF_IndexedColorSpace::GetInitialColor() const
{
    return CPDF_Color(std::vector<double>{0.0});
}

std::string CPDF_IndexedColorSpace::GetFamilyName() const
{
    return CPDF_PdfKeyIndexed;
}

std::ostream& CPDF_IndexedColorSpace::Dump(std::ostream& out) const
{
    return out << "ColorSpace: " << GetFamilyName();
}

bool CPDF_IndexedColorSpace::IsValidObject(const GLOB_Object& object, std::string* report) const
{
    return IsValid(object, report);
}

bool CPDF_IndexedColorSpace::IsValid(const GLOB_Object& object, std::string* report)
{
    CPDF_ValidationReport messages(report);
    const GLOB_ObjectType kind = object.GetType();
    if (kind != GLOB_TypeArray) {
        messages.AddMessage("Indexed colorspace must be type Array, found ") << GLOB_GetTypeName(kind);
        return false;
    }
    if (!iCPDF_IsNameEqual(iCPDF_ElementAt(object, 0), CPDF_PdfKeyIndexed))
        messages.AddMessage("Indexed colorspace array entry 0 must be 'Indexed', found ")
            << iCPDF_Printed(iCPDF_ElementAt(object, 0));
    return messages.IsEmpty();
}
