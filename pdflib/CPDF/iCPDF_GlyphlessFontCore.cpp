#include "CPDF/iCPDF_GlyphlessFontCore.h"

#include "CPDF/CPDF_Exception.h"

void iCPDF_GlyphlessFontCore::Unavailable(const char* what) const
{
    const std::string text = std::string(what) + " is not available for fonts of Subtype " +
                             (GetDict().GetType() == GLOB_TypeDict ? GetSubtype() : std::string());
    throw CPDF_Exception(1128007, text.c_str(), "CPDF_FontCore", __LINE__);
}

void iCPDF_GlyphlessFontCore::GetStemWidths(double& stemV, double& stemH)
{
    stemV = stemH = 0.0;
    Unavailable("GetStemWidths");
}

GRPH_Rect iCPDF_GlyphlessFontCore::GetFontBBox()
{
    Unavailable("GetFontBBox");
}

void iCPDF_GlyphlessFontCore::DecodeString(const std::string&, CPDF_DecodedString&)
{
    Unavailable("DecodeString");
}

GRPH_Point iCPDF_GlyphlessFontCore::GetCharAdvance(const CPDF_DecodedChar&, double, double)
{
    Unavailable("GetCharAdvance");
}

GRPH_Point iCPDF_GlyphlessFontCore::GetStringAdvance(const std::string&, double, double)
{
    Unavailable("GetStringAdvance");
}

bool iCPDF_GlyphlessFontCore::IsBlankGlyph(const CPDF_DecodedChar&)
{
    Unavailable("IsBlankGlyph");
}

void iCPDF_GlyphlessFontCore::GetGlyphOutline(const CPDF_DecodedChar&, const GRPH_Matrix&, GRPH_Path&)
{
    Unavailable("GetGlyphOutline");
}
