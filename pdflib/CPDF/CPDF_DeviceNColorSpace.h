#pragma once
// CPDF_DeviceNColorSpace: a DeviceN space: named inks painted together, with an alternate space and tint transform.

#include "CPDF/CPDF_ColorSpaceCore.h"

class CPDF_DeviceNColorSpace : public CPDF_ColorSpaceCore {
public:
    // Keeps the object, unchecked.
    explicit CPDF_DeviceNColorSpace(const GLOB_Object& object);
    CPDF_DeviceNColorSpace(const CPDF_DeviceNColorSpace&) = default;
    CPDF_DeviceNColorSpace& operator=(const CPDF_DeviceNColorSpace&) = default;

    int32_t GetNumComponents() const override;
    CPDF_Color GetInitialColor() const override;
    std::string GetFamilyName() const override;
    std::ostream& Dump(std::ostream& out) const override;
    bool IsValidObject(const GLOB_Object& object, std::string* report) const override;

    static bool IsValid(const GLOB_Object& object, std::string* report);
};
