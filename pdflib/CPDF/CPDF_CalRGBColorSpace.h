#pragma once
// CPDF_CalRGBColorSpace: the calibrated RGB family.

#include "CPDF/CPDF_ColorSpaceCore.h"

class CPDF_CalRGBColorSpace : public CPDF_ColorSpaceCore {
public:
    // Keeps the object, unchecked.
    explicit CPDF_CalRGBColorSpace(const GLOB_Object& object);
    CPDF_CalRGBColorSpace(const CPDF_CalRGBColorSpace&) = default;
    CPDF_CalRGBColorSpace& operator=(const CPDF_CalRGBColorSpace&) = default;

    int32_t GetNumComponents() const override;
    CPDF_Color GetInitialColor() const override;
    std::string GetFamilyName() const override;
    std::ostream& Dump(std::ostream& out) const override;
    bool IsValidObject(const GLOB_Object& object, std::string* report) const override;

    static bool IsValid(const GLOB_Object& object, std::string* report);
};
