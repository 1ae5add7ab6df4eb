#pragma once
// CPDF_SeparationColorSpace: a Separation space: one named ink, its alternate space and tint transform.

#include "CPDF/CPDF_ColorSpaceCore.h"

class CPDF_SeparationColorSpace : public CPDF_ColorSpaceCore {
public:
    // Keeps the object, unchecked.
    explicit CPDF_SeparationColorSpace(const GLOB_Object& object);
    CPDF_SeparationColorSpace(const CPDF_SeparationColorSpace&) = default;
    CPDF_SeparationColorSpace& operator=(const CPDF_SeparationColorSpace&) = default;

    int32_t GetNumComponents() const override;
    CPDF_Color GetInitialColor() const override;
    std::string GetFamilyName() const override;
    std::ostream& Dump(std::ostream& out) const override;
    bool IsValidObject(const GLOB_Object& object, std::string* report) const override;

    static bool IsValid(const GLOB_Object& object, std::string* report);
};
