#pragma once
// The shared body of a CPDF_TextState, with the values of a new text state.

#include <cstdint>

#include "CPDF/font/CPDF_Font.h"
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
    // How the content last moved to a new line, when no text was shown
    // since: the operator (kNoMove, kMoveTd, kMoveTm, kMoveNextLine), its
    // operands and the line matrix it started from. The writer repeats it
    // where it can, so that a reader of the written content computes the
    // same positions in the same way, in single precision too.
    enum : int32_t { kNoMove = 0, kMoveTd = 1, kMoveTm = 2, kMoveNextLine = 3 };
    int32_t lineMove = kNoMove;
    double lineMoveOperands[6] = {0, 0, 0, 0, 0, 0};
    GRPH_Matrix lineBeforeMove;
};
