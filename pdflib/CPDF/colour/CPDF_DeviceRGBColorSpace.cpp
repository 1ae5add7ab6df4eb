#include "CPDF/colour/CPDF_DeviceRGBColorSpace.h"

#include <ostream>

#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/colour/iCPDF_ColorSpaceHelpers.h"
#include "GLOB/GLOB_ObjectFactory.h"

CPDF_DeviceRGBColorSpace::CPDF_DeviceRGBColorSpace()
{
    SetObject(GLOB_NewDefaultDocName(CPDF_PdfKeyDeviceRGB));
}

CPDF_DeviceRGBColorSpace::CPDF_DeviceRGBColorSpace(const GLOB_Object& object)
{
    SetObject(object);
}

int32_t CPDF_DeviceRGBColorSpace::GetNumComponents() const
{
    return 3;
}

CPDF_Color CPDF_DeviceRGBColorSpace::GetInitialColor() const
{
    static const CPDF_Color initial(std::vector<double>{0.0, 0.0, 0.0});
    return initial;
}

std::string CPDF_DeviceRGBColorSpace::GetFamilyName() const
{
    return CPDF_PdfKeyDeviceRGB;
}

std::ostream& CPDF_DeviceRGBColorSpace::Dump(std::ostream& out) const
{
    return out << "ColorSpace: " << GetFamilyName();
}

bool CPDF_DeviceRGBColorSpace::IsValidObject(const GLOB_Object& object, std::string* report) const
{
    return IsValid(object, report);
}

bool CPDF_DeviceRGBColorSpace::IsValid(const GLOB_Object& object, std::string* report)
{
    return iCPDF_IsValidDeviceSpace(object, CPDF_PdfKeyDeviceRGB, report);
}
