#pragma once
// CPDF_Type0Font: the body of a composite font over one CIDFont.

#include "CPDF/iCPDF_GlyphlessFontCore.h"

class CPDF_Type0Font : public iCPDF_GlyphlessFontCore {
public:
    using iCPDF_GlyphlessFontCore::iCPDF_GlyphlessFontCore;

    CPDF_FontType GetFontType() const override { return CPDF_FT_Type0; }
};
