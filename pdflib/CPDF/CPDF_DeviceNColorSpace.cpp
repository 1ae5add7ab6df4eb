#include "CPDF/CPDF_DeviceNColorSpace.h"

#include <ostream>

#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/CPDF_ValidationReport.h"
#include "CPDF/iCPDF_ColorSpaceHelpers.h"

CPDF_DeviceNColorSpace::CPDF_DeviceNColorSpace(const GLOB_Object& object)
{
    SetObject(object);
}

int32_t CPDF_DeviceNColorSpace::GetNumComponents() const
{
    return iCPDF_LengthIfArray(iCPDF_ElementAt(GetObject(), 1));
}

CPDF_Color CPDF_DeviceNColorSpace::GetInitialColor() const
{
    return CPDF_Color(GetNumComponents());
}

std::string CPDF_DeviceNColorSpace::GetFamilyName() const
{
    return CPDF_PdfKeyDeviceN;
}

std::ostream& CPDF_DeviceNColorSpace::Dump(std::ostream& out) const
{
    return out << "ColorSpace: " << GetFamilyName();
}

bool CPDF_DeviceNColorSpace::IsValidObject(const GLOB_Object& object, std::string* report) const
{
    return IsValid(object, report);
}

bool CPDF_DeviceNColorSpace::IsValid(const GLOB_Object& object, std::string* report)
{
    CPDF_ValidationReport messages(report);
    const GLOB_ObjectType kind = object.GetType();
    if (kind != GLOB_TypeArray) {
        messages.AddMessage("DeviceN colorspace must be type Array, found ") << GLOB_GetTypeName(kind);
        return false;
    }
    if (!iCPDF_IsNameEqual(iCPDF_ElementAt(object, 0), CPDF_PdfKeyDeviceN))
        messages.AddMessage("DeviceN colorspace array entry 0 must be 'DeviceN', found ")
            << iCPDF_Printed(iCPDF_ElementAt(object, 0));
    return messages.IsEmpty();
}
