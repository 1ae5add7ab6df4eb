#pragma once
// CPDF_TrueTypeFont: the body of a TrueType font.

#include "CPDF/CPDF_BaseFont.h"

class CPDF_TrueTypeFont : public CPDF_BaseFont {
public:
    using CPDF_BaseFont::CPDF_BaseFont;

    CPDF_FontType GetFontType() const override { return CPDF_FT_TrueType; }
};
