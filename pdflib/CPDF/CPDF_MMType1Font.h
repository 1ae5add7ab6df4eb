#pragma once
// CPDF_MMType1Font: the body of a multiple-master Type 1 font.

#include "CPDF/CPDF_BaseFont.h"

class CPDF_MMType1Font : public CPDF_BaseFont {
public:
    using CPDF_BaseFont::CPDF_BaseFont;

    CPDF_FontType GetFontType() const override { return CPDF_FT_MMType1; }
};
