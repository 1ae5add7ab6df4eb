#pragma once
// CPDF_DeviceRGBColorSpace: the DeviceRGB family, 3 components, initial colour (0, 0, 0).
// Its PDF object is the family name, or a one-element array holding it.
// Does not convert to colorant tints.

#include "CPDF/colour/CPDF_ColorSpaceCore.h"

class CPDF_DeviceRGBColorSpace : public CPDF_ColorSpaceCore {
public:
    // The family name as a new direct name in the default in-memory document.
    CPDF_DeviceRGBColorSpace();
    // Keeps the object, unchecked.
    explicit CPDF_DeviceRGBColorSpace(const GLOB_Object& object);
    CPDF_DeviceRGBColorSpace(const CPDF_DeviceRGBColorSpace&) = default;
    CPDF_DeviceRGBColorSpace& operator=(const CPDF_DeviceRGBColorSpace&) = default;

    int32_t GetNumComponents() const override;
    CPDF_Color GetInitialColor() const override;
    std::string GetFamilyName() const override;
    std::ostream& Dump(std::ostream& out) const override;
    bool IsValidObject(const GLOB_Object& object, std::string* report) const override;

    static bool IsValid(const GLOB_Object& object, std::string* report);
};
