#pragma once
// CPDF_CIDType0Font: the body of a CIDFont with CFF glyph outlines.

#include "CPDF/iCPDF_GlyphlessFontCore.h"

class CPDF_CIDType0Font : public iCPDF_GlyphlessFontCore {
public:
    using iCPDF_GlyphlessFontCore::iCPDF_GlyphlessFontCore;

    CPDF_FontType GetFontType() const override { return CPDF_FT_CIDFontType0; }
};
