#pragma once
// 16.16 fixed point of the trap editor's page view: page points times 65536 in
// a 32-bit word. Two roundings are in use: the page view's matrix and the
// view tool's track rectangle take trunc(v x 65536 + 0.5), the page's device
// rectangle takes the nearest value (halves away from zero). Both hold the
// result inside the 32-bit range (a box of 32767.99 points fits, one beyond
// 32768 stops at the end of the range) and give 0 for a value that is not a
// number, so no input converts outside the word.

#include "host/HOST_DocTypes.h"

#include <cstdint>

HOST_Fixed TRPR_FixedTruncated(double value);
HOST_Fixed TRPR_FixedNearest(double value);
// A sum or difference of fixed values, worked in 64 bits and held inside the
// range the same way.
HOST_Fixed TRPR_FixedHeld(std::int64_t value);
