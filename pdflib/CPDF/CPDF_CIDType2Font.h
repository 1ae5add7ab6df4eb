#pragma once
// CPDF_CIDType2Font: the body of a CIDFont with TrueType glyph outlines.

#include "CPDF/iCPDF_GlyphlessFontCore.h"

class CPDF_CIDType2Font : public iCPDF_GlyphlessFontCore {
public:
    using iCPDF_GlyphlessFontCore::iCPDF_GlyphlessFontCore;

    CPDF_FontType GetFontType() const override { return CPDF_FT_CIDFontType2; }
};
