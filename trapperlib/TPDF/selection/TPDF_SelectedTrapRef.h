#pragma once
// TPDF_SelectedTrapRef: a changed trap of a selection: the index of its
// group and its boundary. Lists of them are sorted by boundary order
// (TPDF_EditedTrapLess).

#include "TPDF/selection/iTPDF_SelectedTrapProps.h"

using TPDF_SelectedTrapRef = TPDF_EditedTrap;

// A modified object of a selection: the index of its group and its ID.
using TPDF_ModifiedObject = std::pair<int32_t, int32_t>;
