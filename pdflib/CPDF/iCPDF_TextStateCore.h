#pragma once
// The shared body of a CPDF_TextState, with the values of a new text state.

#include <cstdint>

#include "CPDF/CPDF_Font.h"
#include "GRPH/GRPH_Matrix.h"

class iCPDF_TextStateCore {
public:
    int32_t renderMode = 0;
    double charSpacing = 0.0;
    double wordSpacing = 0.0;
    double horizontalScaling = 100.0;
    double fontSize = 0.0;
    CPDF_Font font;
    double leading = 0.0;
    double rise = 0.0;
    GRPH_Matrix textMatrix;
    GRPH_Matrix lineMatrix;
};
