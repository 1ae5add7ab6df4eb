#pragma once
// CPDF_DeviceGrayColorSpace: the DeviceGray family, 1 component, initial colour (0).
// Its PDF object is the family name, or a one-element array holding it.
// Converts to the Black tint 1 - g, unclamped.

#include "CPDF/colour/CPDF_ColorSpaceCore.h"

class CPDF_DeviceGrayColorSpace : public CPDF_ColorSpaceCore {
public:
    // The family name as a new direct name in the default in-memory document.
    CPDF_DeviceGrayColorSpace();
    // Keeps the object, unchecked.
    explicit CPDF_DeviceGrayColorSpace(const GLOB_Object& object);
    CPDF_DeviceGrayColorSpace(const CPDF_DeviceGrayColorSpace&) = default;
    CPDF_DeviceGrayColorSpace& operator=(const CPDF_DeviceGrayColorSpace&) = default;

    int32_t GetNumComponents() const override;
    CPDF_Color GetInitialColor() const override;
    std::string GetFamilyName() const override;
    std::ostream& Dump(std::ostream& out) const override;
    bool CanConvertToColorants() const override;
    std::vector<std::string> GetConversionColorants() const override;
    CPDF_Color ConvertToColorants(const CPDF_Color& color) const override;
    bool IsValidObject(const GLOB_Object& object, std::string* report) const override;

    static bool IsValid(const GLOB_Object& object, std::string* report);
};
