#pragma once
// CPDF_BaseFont: the body of the simple fonts (Type1, TrueType, MMType1),
// whose character codes are single bytes. It loads the font program behind
// the font (embedded, found on the font search path, or the stub face of a
// font found nowhere), maps codes to glyphs through a 256-entry table built
// from the encoding and its Differences, and answers advances, stems, the
// bounding box and outlines.

#include <cstdint>
#include <memory>
#include <vector>
#include <string>

#include "CPDF/font/CPDF_FontCore.h"
#include "FONT/FONT_FaceBase.h"
#include "FONT/FONT_WordTable.h"

class CPDF_FontDescriptor;

class CPDF_BaseFont : public CPDF_FontCore {
public:
    // A new font dictionary with the Subtype and BaseFont.
    CPDF_BaseFont(const std::string& subtype, const std::string& baseFont, const GLOB_Doc* doc);
    // A new font dictionary with the Subtype and BaseFont, then the widths
    // and the descriptor (which also sets BaseFont from its FontName).
    CPDF_BaseFont(const std::string& subtype, const std::string& baseFont, std::int32_t first, std::int32_t last,
                  const GLOB_Object& widths, const GLOB_Object& descriptor, const GLOB_Doc* doc);
    explicit CPDF_BaseFont(const GLOB_Object& dict, const FONT_ResourceContext& context = FONT_ResourceContext());
    ~CPDF_BaseFont() override;

    bool Validate(std::string* message) override;
    bool IsEmbedded() const override;
    bool Embed() override;
    bool IsHorizontal() const override { return true; }
    void SetFontDescriptor(const GLOB_Object& descriptor) override { PutFontDescriptor(descriptor); }
    void GetStemWidths(double& stemV, double& stemH) override;
    GRPH_Rect GetFontBBox() override;
    void DecodeString(const std::string& bytes, CPDF_DecodedString& chars) override;
    GRPH_Point GetCharAdvance(const CPDF_DecodedChar& c, double charSpacing, double wordSpacing) override;
    GRPH_Point GetStringAdvance(const std::string& bytes, double charSpacing, double wordSpacing) override;
    bool IsBlankGlyph(const CPDF_DecodedChar& c) override;
    bool HasFontProgram() override;
    void GetGlyphOutline(const CPDF_DecodedChar& c, const GRPH_Matrix& matrix, GRPH_Path& path) override;

    // Loads the font program and builds the code table.
    void LoadFace();
    // Glyph index of a code; 0 for codes above 255. The face must be loaded.
    std::uint16_t GetGlyphIndex(std::uint32_t code);
    bool IsSymbolic() const;
    // The metrics descriptor of one of the 14 standard fonts.
    static CPDF_FontDescriptor MakeStandardFontDescriptor(const std::string& name);

protected:
    FONT_FaceBase* Face()
    {
        if (!m_Face)
            LoadFace();
        return m_Face.get();
    }

private:
    double FaceAdvance(std::uint16_t glyph);

    FONT_WordTable m_Codes;
    std::uint8_t m_Resolved[256] = {};
    std::int32_t m_NotdefGlyph = -1;
    std::int32_t m_SpaceGlyph = -1;
    GRPH_Rect m_BBox;
    double m_StemV = -1.0;
    double m_StemH = -1.0;
    std::unique_ptr<FONT_FaceBase> m_Face;
    // The program's advance of each glyph, read once (NaN: not read yet).
    std::vector<double> m_FaceAdvances;
};
