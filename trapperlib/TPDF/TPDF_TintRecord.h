#pragma once
// TPDF_TintRecord: one colorant of a colour as the selection, the trap
// properties and trap marks see it. A colour is a list of these, one per
// separation of the page, in separation order.

#include <cstdint>
#include <vector>

// Kind codes beyond the tint kinds (0 line art, 1 image, 2 complex bitmap,
// 3 gradient): a colorant whose values differ within a selection, and a
// colorant that has no value in this colour.
inline constexpr int32_t TPDF_TintKindMixed = -2;
inline constexpr int32_t TPDF_TintKindAbsent = -4;

struct TPDF_TintRecord {
    double m_Tint = 0.0;
    // Bit 0: the record carries a tint value (the separation is painted);
    // bit 1: a second state bit, kept by the colour table without the tint.
    int32_t m_Flags = 0;
    int32_t m_Kind = 0;

    bool operator==(const TPDF_TintRecord&) const = default;
};

using TPDF_TintList = std::vector<TPDF_TintRecord>;
