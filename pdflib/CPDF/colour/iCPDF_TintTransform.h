#pragma once
// iCPDF_TintTransform: evaluates the tint transform of a Separation or DeviceN
// space for one point. The function must take exactly the expected number of
// inputs and give at least as many outputs as the alternate space has
// components; anything else is refused with 1128008 rather than read or
// written past. Inputs are clipped in a copy, in a fixed room of 32 values
// for fewer tints and on the heap beyond; outputs are sized from the function.

#include <cstdint>

#include "CPDF/colour/CPDF_Color.h"

class CPDF_ColorSpace;
class CPDF_Function;

class iCPDF_TintTransform {
public:
    // The alternate colour of components components for count tints.
    static CPDF_Color Evaluate(const CPDF_Function& function, const double* tints, int32_t count,
                               int32_t components);
    // The number of components of a Separation or DeviceN space's alternate,
    // asked one nesting level down so that an alternate leading back to the
    // space itself ends in 1128003 instead of recursing.
    static int32_t AlternateComponents(const CPDF_ColorSpace& alternate);
};
