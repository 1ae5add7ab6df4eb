#pragma once
// A font body for tests of code that only carries fonts: a font type and a
// dictionary, nothing read from a font program.

#include <ostream>

#include "CPDF/font/CPDF_Font.h"
#include "GLOB/GLOB_Doc.h"

class CPDF_TestFontCore : public CPDF_FontCore {
public:
    CPDF_TestFontCore(const GLOB_Object& dict, CPDF_FontType type) : CPDF_FontCore(dict), m_Type(type) {}
    CPDF_FontType GetFontType() const override { return m_Type; }
    void Dump(std::ostream& out) override { out << "test font " << GetDict().GetName("BaseFont", ""); }

    // One byte per character, the byte as its glyph; advances from Widths.
    bool Embed() override { return false; }
    bool IsHorizontal() const override { return true; }
    void SetFontDescriptor(const GLOB_Object& descriptor) override { PutFontDescriptor(descriptor); }
    void GetStemWidths(double& stemV, double& stemH) override { stemV = stemH = 0.0; }
    GRPH_Rect GetFontBBox() override { return GRPH_Rect(0.0, 0.0, 1.0, 1.0); }
    void DecodeString(const std::string& bytes, CPDF_DecodedString& chars) override
    {
        chars.Clear();
        for (const char byte : bytes)
            chars.Append(CPDF_DecodedChar{FONT_CMapCode(byte), FONT_GlyphSelector(static_cast<std::uint8_t>(byte))});
    }
    GRPH_Point GetCharAdvance(const CPDF_DecodedChar& c, double charSpacing, double wordSpacing) override
    {
        const std::uint32_t code = c.code.GetBytes()[0];
        return GRPH_Point(GetWidth(code) * 0.001 + charSpacing + (code == 32 ? wordSpacing : 0.0), 0.0);
    }
    GRPH_Point GetStringAdvance(const std::string& bytes, double charSpacing, double wordSpacing) override
    {
        CPDF_DecodedString chars;
        DecodeString(bytes, chars);
        return GetCharsAdvance(chars, charSpacing, wordSpacing);
    }
    bool IsBlankGlyph(const CPDF_DecodedChar& c) override { return c.code.GetBytes()[0] == 32; }
    bool HasFontProgram() override { return false; }
    void GetGlyphOutline(const CPDF_DecodedChar&, const GRPH_Matrix&, GRPH_Path&) override {}

private:
    CPDF_FontType m_Type;
};

// A new Type1 font dictionary in the document with a fake body over it.
inline CPDF_Font CPDF_MakeTestFont(const GLOB_Doc& doc, const char* baseFont,
                                   CPDF_FontType type = CPDF_FT_Type1)
{
    const GLOB_Object dict = doc.NewDict(0, true);
    dict.GetImpl()->DictPut(dict, "Type", doc.NewName("Font"));
    dict.GetImpl()->DictPut(dict, "Subtype", doc.NewName("Type1"));
    dict.GetImpl()->DictPut(dict, "BaseFont", doc.NewName(baseFont));
    return CPDF_Font(new CPDF_TestFontCore(dict, type));
}
