#pragma once
// Carries a rendered raster a few pixels past the pixels that were painted:
// every unpainted pixel within half a window of a painted one takes the
// colour of the nearest painted pixel (distance |dx| + |dy|). Shading rasters
// made for trapping are bled so that a trap along the shading's edge finds
// the shading's colour underneath.
//
// pixels: width x height pixels of n bytes, rows of width * n bytes without
// padding, changed in place. mask: the coverage of the same size, rows of
// (width + 7) / 8 bytes, leftmost pixel in the most significant bit, a set
// bit for a painted pixel (the coverage of a REND_CarbonCopyBitmap); bits
// beyond the width are ignored. window: 16 or 32.
//
// A window of rows y - window / 2 .. y + window / 2 - 1 and columns
// x - window / 2 .. x + window / 2 - 1 is searched around each pixel, so the
// reach is half a window up and to the left and one less down and to the
// right. Among equally near painted pixels the one in the uppermost row wins,
// and within a row the right one. Only painted pixels are read and only
// unpainted ones written, so the result does not depend on the visiting order.

#include <cstdint>

void SSHD_BleedImageEdges(std::uint8_t* pixels, const std::uint8_t* mask, std::uint32_t n, std::uint32_t width,
                          std::int32_t height, std::int32_t window);
