#pragma once
// CPDF_CIDType0Font: the body of a CIDFont with CFF glyph outlines.

#include "CPDF/font/CPDF_CIDBaseFont.h"

class CPDF_CIDType0Font : public CPDF_CIDBaseFont {
public:
    using CPDF_CIDBaseFont::CPDF_CIDBaseFont;
    CPDF_CIDType0Font(const std::string& baseFont, const GLOB_Object& systemInfo, const GLOB_Object& descriptor,
                      const GLOB_Doc* doc)
        : CPDF_CIDBaseFont("CIDFontType0", baseFont, systemInfo, descriptor, doc)
    {
    }

    CPDF_FontType GetFontType() const override { return CPDF_FT_CIDFontType0; }
};
