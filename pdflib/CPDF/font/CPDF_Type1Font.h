#pragma once
// CPDF_Type1Font: the body of a Type 1 font.

#include "CPDF/font/CPDF_BaseFont.h"
#include "FONT/FONT_Utils.h"

class CPDF_Type1Font : public CPDF_BaseFont {
public:
    explicit CPDF_Type1Font(const GLOB_Object& dict, const FONT_ResourceContext& context = FONT_ResourceContext())
        : CPDF_BaseFont(dict, context)
    {
    }
    CPDF_Type1Font(const std::string& baseFont, const GLOB_Doc* doc) : CPDF_BaseFont("Type1", baseFont, doc) {}
    CPDF_Type1Font(const std::string& baseFont, std::int32_t first, std::int32_t last, const GLOB_Object& widths,
               const GLOB_Object& descriptor, const GLOB_Doc* doc)
        : CPDF_BaseFont("Type1", baseFont, first, last, widths, descriptor, doc)
    {
    }

    CPDF_FontType GetFontType() const override { return CPDF_FT_Type1; }
    // BaseFont is one of the 14 standard names.
    bool IsBase14Font() const override
    {
        return GetDict().GetType() == GLOB_TypeDict && GetDict().Get("BaseFont").GetType() == GLOB_TypeName &&
               FONT_Utils::IsBase14FontName(GetBaseFontName());
    }
};
