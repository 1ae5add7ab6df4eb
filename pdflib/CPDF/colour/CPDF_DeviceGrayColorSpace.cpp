#include "CPDF/colour/CPDF_DeviceGrayColorSpace.h"

#include <ostream>

#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/colour/iCPDF_ColorSpaceHelpers.h"
#include "GLOB/GLOB_ObjectFactory.h"

CPDF_DeviceGrayColorSpace::CPDF_DeviceGrayColorSpace()
{
    SetObject(GLOB_NewDefaultDocName(CPDF_PdfKeyDeviceGray));
}

CPDF_DeviceGrayColorSpace::CPDF_DeviceGrayColorSpace(const GLOB_Object& object)
{
    SetObject(object);
}

int32_t CPDF_DeviceGrayColorSpace::GetNumComponents() const
{
    return 1;
}

CPDF_Color CPDF_DeviceGrayColorSpace::GetInitialColor() const
{
    static const CPDF_Color initial(std::vector<double>{0.0});
    return initial;
}

std::string CPDF_DeviceGrayColorSpace::GetFamilyName() const
{
    return CPDF_PdfKeyDeviceGray;
}

std::ostream& CPDF_DeviceGrayColorSpace::Dump(std::ostream& out) const
{
    return out << "ColorSpace: " << GetFamilyName();
}

bool CPDF_DeviceGrayColorSpace::CanConvertToColorants() const
{
    return true;
}

std::vector<std::string> CPDF_DeviceGrayColorSpace::GetConversionColorants() const
{
    static const std::vector<std::string> colorants{CPDF_PdfKeyBlack};
    return colorants;
}

CPDF_Color CPDF_DeviceGrayColorSpace::ConvertToColorants(const CPDF_Color& color) const
{
    CPDF_Color tints(1);
    tints.SetComponent(0, 1.0 - (color.GetNumComponents() > 0 ? color.GetComponent(0) : 0.0));
    return tints;
}

bool CPDF_DeviceGrayColorSpace::IsValidObject(const GLOB_Object& object, std::string* report) const
{
    return IsValid(object, report);
}

bool CPDF_DeviceGrayColorSpace::IsValid(const GLOB_Object& object, std::string* report)
{
    return iCPDF_IsValidDeviceSpace(object, CPDF_PdfKeyDeviceGray, report);
}
