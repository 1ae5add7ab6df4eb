#pragma once
// TRPR_DisplayColors: how the render cache colours highlights and selections.
// The plug-in paints the objects of its highlight and selection pages in
// colours whose third byte is an index; the rendered page gives that index
// per pixel, the (code, key) pair at the index gives the type code, and the
// code picks a primary and a secondary colour (0x00RRGGBB). The secondary
// colour is the contrast colour of the primary, for the dot patterns.

#include "adm/ADM_Types.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

// The colour of opposite brightness: hue and saturation kept, brightness
// moved by half (0x00RRGGBB in, 0x00RRGGBB out).
std::uint32_t TRPR_ContrastColor(std::uint32_t pixel);

class TRPR_DisplayColors
{
public:
    // For every entry whose key equals the code: the primary colour becomes
    // the colour's high bytes, the secondary its contrast colour.
    void SetColor(std::uint8_t code, const ADM_RGBColor& color);

    // (type code, key) by map index.
    std::vector<std::pair<std::uint8_t, std::uint8_t>> entries;
    // The type codes the composition looks for, in their order of meaning.
    std::vector<std::uint8_t> codes;
    std::array<std::uint32_t, 256> primary{};
    std::array<std::uint32_t, 256> secondary{};
};
