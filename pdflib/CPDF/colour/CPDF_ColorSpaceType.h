#pragma once
// The colour-space family codes; -1 is the null colour space.

#include <cstdint>

enum CPDF_ColorSpaceType : int32_t {
    CPDF_CST_Null = -1,
    CPDF_CST_DeviceCMYK = 0,
    CPDF_CST_DeviceGray = 1,
    CPDF_CST_DeviceRGB = 2,
    CPDF_CST_Separation = 3,
    CPDF_CST_DeviceN = 4,
    CPDF_CST_ICCBased = 5,
    CPDF_CST_Indexed = 6,
    CPDF_CST_CalGray = 7,
    CPDF_CST_CalRGB = 8,
    CPDF_CST_Lab = 9,
    CPDF_CST_Pattern = 10
};

// Whether a space of the family may stand as the alternate of a Separation
// or DeviceN space: a device, CIE-based or ICC-based space.
constexpr bool CPDF_IsAlternateFamily(CPDF_ColorSpaceType family)
{
    switch (family) {
    case CPDF_CST_DeviceCMYK:
    case CPDF_CST_DeviceGray:
    case CPDF_CST_DeviceRGB:
    case CPDF_CST_ICCBased:
    case CPDF_CST_CalGray:
    case CPDF_CST_CalRGB:
    case CPDF_CST_Lab:
        return true;
    default:
        return false;
    }
}
