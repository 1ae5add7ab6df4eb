#pragma once
// The colour that a colour's process inks show on screen: the inks (255 minus
// each channel) are mixed with their purity-weighted gains and spills, in
// integers. White and neutral greys keep their value. The image form computes
// the per-value gains and spills and the purity of every pair of inks once
// into tables (XUTL_BlendTables), so that a pixel costs look-ups and
// multiplications but no division, and gives the same result as the single
// form for every colour.

#include <cstddef>
#include <cstdint>

void XUTL_BlendColors(std::uint8_t& red, std::uint8_t& green, std::uint8_t& blue);

struct XUTL_BlendTables
{
    XUTL_BlendTables();
    // Gains of each ink, and the spill terms: cyan from magenta; magenta from
    // yellow and cyan; yellow from magenta and cyan.
    std::int32_t gainC[256], gainM[256], gainY[256];
    std::int32_t spillCfromM[256], spillMfromY[256], spillMfromC[256], spillYfromM[256], spillYfromC[256];
    // The purity of the ink pair (x, y): 256 when both are 0, else
    // 256 - (256 × min) / max.
    std::uint16_t purity[256][256];
    // 0x00RRGGBB in, blended 0x00RRGGBB out (top byte cleared).
    std::uint32_t Blend(std::uint32_t pixel) const;
    // Blends count pixels in place; runs of one colour are computed once.
    void BlendRow(std::uint32_t* pixels, std::size_t count) const;
};
