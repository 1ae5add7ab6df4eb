#pragma once
// The union of two one-bit masks of the same parameters: a pixel is painted
// in the result when it is painted in either (bytes ORed when a set bit
// paints, ANDed when a clear bit does). The result always has the full mask
// size, a shorter input counting as unpainted where it ends; sizes no mask
// can have throw TPDF_Exception 1200020. It is new Flate-encoded data made
// in the image's document.

#include "GLOB/stream/GLOB_StreamData.h"

class CPDF_ImageParams;

GLOB_StreamData TPDF_CombineImageMasks(const CPDF_ImageParams& params, const GLOB_StreamData& a,
                                       const GLOB_StreamData& b);
