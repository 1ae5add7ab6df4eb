#pragma once
// The outline of the painted areas of a one-bit mask: every painted pixel
// whose four neighbours are painted too becomes unpainted, leaving an edge
// one pixel wide inside each painted area. The first and last row and
// column are kept; images of fewer than three rows or columns are copied
// unchanged. Short data counts as unpainted; sizes no mask can have throw
// TPDF_Exception 1200020. The result holds the new bytes without filters.

#include "GLOB/stream/GLOB_StreamData.h"

class CPDF_ImageParams;

GLOB_StreamData TPDF_OutlineImageMask(const CPDF_ImageParams& params, const GLOB_StreamData& data);
