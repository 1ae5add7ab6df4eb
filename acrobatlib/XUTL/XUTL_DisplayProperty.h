#pragma once
// How the selection compositor marks one selection type: a pattern of period
// P and size S in colours A and B, or the source inverted or in contrast.

#include <cstdint>

struct XUTL_DisplayProperty
{
    std::int32_t reserved1 = 0;
    std::int32_t reserved2 = 0;
    std::int32_t colorMode = 0;  // 0 pattern colour, 1 inverted, 2 contrast
    std::int32_t pattern = 0;    // 0 to 5
    std::int32_t period = 1;     // P, pixels, positive
    std::int32_t size = 0;       // S, pixels
    std::uint8_t colorA[3] = {0, 0, 0};  // red, green, blue
    std::uint8_t colorB[3] = {0, 0, 0};
};
