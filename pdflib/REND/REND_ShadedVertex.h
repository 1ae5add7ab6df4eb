#pragma once
// One vertex of a shaded span or polygon: device position and the colour-map
// parameters at that position, all 16.16. Only the first GetNumInputs values
// of the colour map in use are meaningful.

#include "REND/REND_FixedPoint.h"

struct REND_ShadedVertex {
    static constexpr int kMaxValues = 32;

    REND_FixedPoint x = 0;
    REND_FixedPoint y = 0;
    REND_FixedPoint values[kMaxValues] = {};
};
