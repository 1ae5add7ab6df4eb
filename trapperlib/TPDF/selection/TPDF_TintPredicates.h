#pragma once
// Predicates over the tint records of a colour (kinds: 0 line art,
// 1 image, 2 complex bitmap, 3 gradient).

#include "TPDF/TPDF_TintRecord.h"

// Some record is of an image or a gradient.
bool TPDF_HasTintKindIorG(const TPDF_TintList& colors);
// Some record with a tint value is of a complex bitmap.
bool TPDF_HasValuedTintKindC(const TPDF_TintList& colors);
// Some record carries a tint value, and every such record is of a complex bitmap.
bool TPDF_AllValuedTintsKindC(const TPDF_TintList& colors);
