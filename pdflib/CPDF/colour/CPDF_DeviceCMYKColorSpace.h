#pragma once
// CPDF_DeviceCMYKColorSpace: the DeviceCMYK family, 4 components, initial colour (0, 0, 0, 1).
// Its PDF object is the family name, or a one-element array holding it.
// Converts to the tints of Cyan, Magenta, Yellow and Black: the
// components unchanged.

#include "CPDF/colour/CPDF_ColorSpaceCore.h"

class CPDF_DeviceCMYKColorSpace : public CPDF_ColorSpaceCore {
public:
    // The family name as a new direct name in the default in-memory document.
    CPDF_DeviceCMYKColorSpace();
    // Keeps the object, unchecked.
    explicit CPDF_DeviceCMYKColorSpace(const GLOB_Object& object);
    CPDF_DeviceCMYKColorSpace(const CPDF_DeviceCMYKColorSpace&) = default;
    CPDF_DeviceCMYKColorSpace& operator=(const CPDF_DeviceCMYKColorSpace&) = default;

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
