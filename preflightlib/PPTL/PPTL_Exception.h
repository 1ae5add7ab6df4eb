#pragma once
// The exception type of the preflight library; its codes are of the block
// 1464 (1464021: a parameter group, sub-group or optional entry is missing,
// parameter 0 holding the missing key's path).

#include "GLIB/GLIB_DerivedException.h"

struct Tag_PPTL_Exception {};
using PPTL_Exception = GLIB_DerivedException<Tag_PPTL_Exception>;

constexpr int PPTL_kErrMissingParams = 1464021;
