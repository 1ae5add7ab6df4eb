#pragma once
// iCPDF_GlyphlessFontCore: the body of the font kinds whose glyph machinery
// (code spaces, descendant fonts, glyph procedures) is not available yet.
// Such a font carries its dictionary, names, widths and checks; every request
// for glyphs, advances or boxes fails with 1128007 naming its Subtype.

#include "CPDF/CPDF_FontCore.h"

class iCPDF_GlyphlessFontCore : public CPDF_FontCore {
public:
    using CPDF_FontCore::CPDF_FontCore;

    bool Embed() override { return IsEmbedded(); }
    bool IsHorizontal() const override { return true; }
    void SetFontDescriptor(const GLOB_Object& descriptor) override { PutFontDescriptor(descriptor); }
    void GetStemWidths(double& stemV, double& stemH) override;
    GRPH_Rect GetFontBBox() override;
    void DecodeString(const std::string& bytes, CPDF_DecodedString& chars) override;
    GRPH_Point GetCharAdvance(const CPDF_DecodedChar& c, double charSpacing, double wordSpacing) override;
    GRPH_Point GetStringAdvance(const std::string& bytes, double charSpacing, double wordSpacing) override;
    bool IsBlankGlyph(const CPDF_DecodedChar& c) override;
    bool HasFontProgram() override { return false; }
    void GetGlyphOutline(const CPDF_DecodedChar& c, const GRPH_Matrix& matrix, GRPH_Path& path) override;

private:
    [[noreturn]] void Unavailable(const char* what) const;
};
