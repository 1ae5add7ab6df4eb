#pragma once
// One vertex of a shaded span or polygon: device position and the colour-map
// parameters at that position, all 16.16. Only the first GetNumInputs values
// of the colour map in use are meaningful, and only those are read; the
// values are left unset by default construction because vertices are made
// in the scan converters' inner loops (write REND_ShadedVertex v{} for zeros).

#include "REND/REND_FixedPoint.h"

struct REND_ShadedVertex {
    static constexpr int kMaxValues = 32;

    REND_FixedPoint x = 0;
    REND_FixedPoint y = 0;
    REND_FixedPoint values[kMaxValues];
};
