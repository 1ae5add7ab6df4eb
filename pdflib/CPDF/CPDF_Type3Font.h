#pragma once
// CPDF_Type3Font: the body of a Type 3 font, whose glyphs are content procedures.

#include "CPDF/iCPDF_GlyphlessFontCore.h"

class CPDF_Type3Font : public iCPDF_GlyphlessFontCore {
public:
    using iCPDF_GlyphlessFontCore::iCPDF_GlyphlessFontCore;

    CPDF_FontType GetFontType() const override { return CPDF_FT_Type3; }
};
