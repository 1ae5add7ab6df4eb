#pragma once
// CPDF_LabColorSpace: the CIE L*a*b* family.

#include "CPDF/CPDF_ColorSpaceCore.h"

class CPDF_LabColorSpace : public CPDF_ColorSpaceCore {
public:
    // Keeps the object, unchecked.
    explicit CPDF_LabColorSpace(const GLOB_Object& object);
    CPDF_LabColorSpace(const CPDF_LabColorSpace&) = default;
    CPDF_LabColorSpace& operator=(const CPDF_LabColorSpace&) = default;

    int32_t GetNumComponents() const override;
    CPDF_Color GetInitialColor() const override;
    std::string GetFamilyName() const override;
    std::ostream& Dump(std::ostream& out) const override;
    bool IsValidObject(const GLOB_Object& object, std::string* report) const override;

    static bool IsValid(const GLOB_Object& object, std::string* report);
};
