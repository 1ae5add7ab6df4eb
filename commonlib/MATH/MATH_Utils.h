#pragma once
// Numeric helpers of the PDF library: sizes under a page matrix and a 16-bit CRC.

#include <cstddef>
#include <cstdint>
#include <utility>

class GRPH_Matrix;

// The heights of the parallelogram that the matrix (without translation) makes of
// a w x h rectangle: (|p|, |q|) for perpendicular or obtuse axes p = M(w, 0) and
// q = M(0, h), otherwise both scaled by the sine of the angle between p and q.
std::pair<double, double> MATH_TransformSizes(const GRPH_Matrix& m, double w, double h);

// The smaller of the two sizes of MATH_TransformSizes for w = h = size.
double MATH_TransformMinSize(const GRPH_Matrix& m, double size);

// CRC-16/ARC (reflected polynomial 0xA001, no final inversion), continuing from
// the running value crc; start with 0 and chain calls over several pieces.
std::uint16_t MATH_Crc16(std::uint16_t crc, const void* bytes, std::size_t length);
