#pragma once
// CPDF_IndexedColorSpace: an Indexed space: a lookup table of colours of a base space.

#include "CPDF/CPDF_ColorSpaceCore.h"

class CPDF_IndexedColorSpace : public CPDF_ColorSpaceCore {
public:
    // Keeps the object, unchecked.
    explicit CPDF_IndexedColorSpace(const GLOB_Object& object);
    CPDF_IndexedColorSpace(const CPDF_IndexedColorSpace&) = default;
    CPDF_IndexedColorSpace& operator=(const CPDF_IndexedColorSpace&) = default;

    int32_t GetNumComponents() const override;
    CPDF_Color GetInitialColor() const override;
    std::string GetFamilyName() const override;
    std::ostream& Dump(std::ostream& out) const override;
    bool IsValidObject(const GLOB_Object& object, std::string* report) const override;

    static bool IsValid(const GLOB_Object& object, std::string* report);
};
