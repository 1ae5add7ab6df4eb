#include "CPDF/colour/CPDF_DeviceCMYKColorSpace.h"

#include <ostream>

#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/colour/iCPDF_ColorSpaceHelpers.h"
#include "GLOB/GLOB_ObjectFactory.h"

CPDF_DeviceCMYKColorSpace::CPDF_DeviceCMYKColorSpace()
{
    SetObject(GLOB_NewDefaultDocName(CPDF_PdfKeyDeviceCMYK));
}

CPDF_DeviceCMYKColorSpace::CPDF_DeviceCMYKColorSpace(const GLOB_Object& object)
{
    SetObject(object);
}

int32_t CPDF_DeviceCMYKColorSpace::GetNumComponents() const
{
    return 4;
}

CPDF_Color CPDF_DeviceCMYKColorSpace::GetInitialColor() const
{
    static const CPDF_Color initial(std::vector<double>{0.0, 0.0, 0.0, 1.0});
    return initial;
}

std::string CPDF_DeviceCMYKColorSpace::GetFamilyName() const
{
    return CPDF_PdfKeyDeviceCMYK;
}

std::ostream& CPDF_DeviceCMYKColorSpace::Dump(std::ostream& out) const
{
    return out << "ColorSpace: " << GetFamilyName();
}

bool CPDF_DeviceCMYKColorSpace::CanConvertToColorants() const
{
    return true;
}

std::vector<std::string> CPDF_DeviceCMYKColorSpace::GetConversionColorants() const
{
    static const std::vector<std::string> colorants{CPDF_PdfKeyCyan, CPDF_PdfKeyMagenta, CPDF_PdfKeyYellow,
                                                    CPDF_PdfKeyBlack};
    return colorants;
}

CPDF_Color CPDF_DeviceCMYKColorSpace::ConvertToColorants(const CPDF_Color& color) const
{
    return color;
}

bool CPDF_DeviceCMYKColorSpace::IsValidObject(const GLOB_Object& object, std::string* report) const
{
    return IsValid(object, report);
}

bool CPDF_DeviceCMYKColorSpace::IsValid(const GLOB_Object& object, std::string* report)
{
    return iCPDF_IsValidDeviceSpace(object, CPDF_PdfKeyDeviceCMYK, report);
}
