#pragma once
// CPDF_Type1Font: the body of a Type 1 font.

#include "CPDF/CPDF_BaseFont.h"
#include "FONT/FONT_Utils.h"

class CPDF_Type1Font : public CPDF_BaseFont {
public:
    using CPDF_BaseFont::CPDF_BaseFont;

    CPDF_FontType GetFontType() const override { return CPDF_FT_Type1; }
    // BaseFont is one of the 14 standard names.
    bool IsBase14Font() const override
    {
        return GetDict().GetType() == GLOB_TypeDict && GetDict().Get("BaseFont").GetType() == GLOB_TypeName &&
               FONT_Utils::IsBase14FontName(GetBaseFontName());
    }
};
