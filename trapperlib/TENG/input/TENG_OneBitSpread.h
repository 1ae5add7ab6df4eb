#pragma once
// Spreading and choking of one-bit masks for image traps. Trap generation
// takes an object's mask and asks for a copy whose painted area has grown
// (spread) or shrunk (choked) by the trap width in whole pixels, or only the
// ring between the old and the new painted area. A disc is approximated by a
// regular octagon, built from 3 x 3 ("square") and plus-shaped ("cross")
// neighbourhood steps on packed rows, with no geometry at all.
//
// The polarity of a REND_OneBitBitmap says which bit value is painted (1: a
// set bit, 0: a clear bit); everything outside the bitmap counts as
// unpainted. Padding bits at the end of a source row are never read as
// painted.

#include <cstddef>
#include <cstdint>

#include "REND/REND_OneBitBitmap.h"

// Spreads (rx, ry >= 0) or chokes (rx or ry < 0) the painted area of src.
// A spread result measures (w + 8 ceil(rx / 8) + rx) x (h + 2 ry) and the
// offsets name where src's pixel (0, 0) lies in it; a choke keeps src's size
// and reports (0, 0). With ringOnly set only the pixels whose painted state
// changed stay painted. src is not changed; the result has its polarity.
REND_OneBitBitmap TENG_SpreadOneBitBitmap(const REND_OneBitBitmap& src, int32_t rx, int32_t ry, int32_t& offsetX,
                                          int32_t& offsetY, int32_t ringOnly);

// The step sequence on two raw buffers of rows x rowBytes bytes: dilation of
// the set bits for rx, ry >= 0, erosion for negative radii (both negated).
// Bits beyond a row or the buffer count as clear when dilating and as set
// when eroding. The result ends in dst; src is overwritten.
void TENG_MorphBits(uint8_t* src, uint8_t* dst, size_t rowBytes, size_t rows, int32_t rx, int32_t ry);
