#pragma once
// The texts of the properties editor's colour tables that are not tints: the
// mark of a mixed entry, and the cell formatting shared by both tables.

#include "TPDF/TPDF_TintRecord.h"

#include <string>

// "*" (string 10333).
std::string TRPR_MixedValueText();
// The text of one tint cell (see the tables).
std::string TRPR_TintCellText(const TPDF_TintRecord& entry, bool dashWhenUnset);
