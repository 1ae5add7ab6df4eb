#pragma once
// CPDF_DecodedChar: one character of a shown string: its character code and
// the glyph value its font maps it to (a glyph index for simple fonts, the
// code byte for Type 3 fonts, the CID for Type 0 fonts).

#include "FONT/FONT_CMapCode.h"
#include "FONT/FONT_GlyphSelector.h"

struct CPDF_DecodedChar {
    FONT_CMapCode code;
    FONT_GlyphSelector glyph;
};
