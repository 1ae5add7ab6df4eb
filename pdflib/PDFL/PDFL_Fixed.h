#pragma once
// The host's 16.16 fixed-point numbers and their conversion from and to
// floating point: a double becomes the nearest fixed value, halves rounded
// up (value * 65536 + 0.5, rounded down, held within the 32-bit range); a
// fixed value becomes value / 65536 in single precision. Cutting toward zero
// instead would move every negative value one step up (-1.0 would become
// -65535).

#include <cmath>
#include <cstdint>

using PDFL_Fixed = std::int32_t;

inline PDFL_Fixed PDFL_FloatToFixed(double value)
{
    const double scaled = value * 65536.0 + 0.5;
    if (!(scaled > -2147483648.0))  // also NaN
        return INT32_MIN;
    if (scaled >= 2147483647.0)
        return INT32_MAX;
    return static_cast<PDFL_Fixed>(std::floor(scaled));
}

inline float PDFL_FixedToFloat(PDFL_Fixed value)
{
    return static_cast<float>(value) / 65536.0f;
}
