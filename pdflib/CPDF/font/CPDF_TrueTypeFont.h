#pragma once
// CPDF_TrueTypeFont: the body of a TrueType font.

#include "CPDF/font/CPDF_BaseFont.h"

class CPDF_TrueTypeFont : public CPDF_BaseFont {
public:
    explicit CPDF_TrueTypeFont(const GLOB_Object& dict, const FONT_ResourceContext& context = FONT_ResourceContext())
        : CPDF_BaseFont(dict, context)
    {
    }
    CPDF_TrueTypeFont(const std::string& baseFont, std::int32_t first, std::int32_t last, const GLOB_Object& widths,
               const GLOB_Object& descriptor, const GLOB_Doc* doc)
        : CPDF_BaseFont("TrueType", baseFont, first, last, widths, descriptor, doc)
    {
    }

    CPDF_FontType GetFontType() const override { return CPDF_FT_TrueType; }
};
