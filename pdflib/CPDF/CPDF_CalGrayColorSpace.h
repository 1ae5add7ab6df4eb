#pragma once
// CPDF_CalGrayColorSpace: the calibrated gray family.

#include "CPDF/CPDF_ColorSpaceCore.h"

class CPDF_CalGrayColorSpace : public CPDF_ColorSpaceCore {
public:
    // Keeps the object, unchecked.
    explicit CPDF_CalGrayColorSpace(const GLOB_Object& object);
    CPDF_CalGrayColorSpace(const CPDF_CalGrayColorSpace&) = default;
    CPDF_CalGrayColorSpace& operator=(const CPDF_CalGrayColorSpace&) = default;

    int32_t GetNumComponents() const override;
    CPDF_Color GetInitialColor() const override;
    std::string GetFamilyName() const override;
    std::ostream& Dump(std::ostream& out) const override;
    bool IsValidObject(const GLOB_Object& object, std::string* report) const override;

    static bool IsValid(const GLOB_Object& object, std::string* report);
};
