#pragma once
// CPDF_MMType1Font: the body of a multiple-master Type 1 font.

#include "CPDF/font/CPDF_BaseFont.h"

class CPDF_MMType1Font : public CPDF_BaseFont {
public:
    explicit CPDF_MMType1Font(const GLOB_Object& dict, const FONT_ResourceContext& context = FONT_ResourceContext())
        : CPDF_BaseFont(dict, context)
    {
    }
    CPDF_MMType1Font(const std::string& baseFont, std::int32_t first, std::int32_t last, const GLOB_Object& widths,
               const GLOB_Object& descriptor, const GLOB_Doc* doc)
        : CPDF_BaseFont("MMType1", baseFont, first, last, widths, descriptor, doc)
    {
    }

    CPDF_FontType GetFontType() const override { return CPDF_FT_MMType1; }
};
