#pragma once
// CPDF_ICCBasedColorSpace: an ICCBased space: a profile stream with N components.

#include "CPDF/CPDF_ColorSpaceCore.h"

class CPDF_ICCBasedColorSpace : public CPDF_ColorSpaceCore {
public:
    // Keeps the object, unchecked.
    explicit CPDF_ICCBasedColorSpace(const GLOB_Object& object);
    CPDF_ICCBasedColorSpace(const CPDF_ICCBasedColorSpace&) = default;
    CPDF_ICCBasedColorSpace& operator=(const CPDF_ICCBasedColorSpace&) = default;

    int32_t GetNumComponents() const override;
    CPDF_Color GetInitialColor() const override;
    std::string GetFamilyName() const override;
    std::ostream& Dump(std::ostream& out) const override;
    bool IsValidObject(const GLOB_Object& object, std::string* report) const override;

    static bool IsValid(const GLOB_Object& object, std::string* report);
};
