#pragma once
// Neutral densities of the process inks by ink standard, and the density
// measure of a colour made of inks of known neutral density.

#include <cstdint>

#include "CPDF/colour/CPDF_Color.h"

// The density of process colorant index (0 Cyan ... 3 Black) in the
// standard (TPDF_InkStandard); any standard but Euro and Toyo reads Swop.
// An index outside 0..3 has density 0.
double TPDF_GetStandardNeutralDensity(int32_t standard, int32_t index);
// The four process densities of the standard, Cyan to Black.
CPDF_Color TPDF_GetStandardNeutralDensities(int32_t standard);
// The sum over the densities of -1.7 log10(1 - t (1 - 10^(-0.6 d))); a
// tint the colour lacks counts as 0.
double TPDF_ColorDensity(const CPDF_Color& densities, const CPDF_Color& tints);
