#pragma once
// CPDF_Type3Font: the body of a Type 3 font, whose glyphs are content
// procedures of the document (CharProcs), chosen by the names of the
// Encoding's Differences and drawn in glyph space, which FontMatrix maps to
// text space. Widths come from Widths through FontMatrix; there is no font
// program, no descriptor and no outline: a glyph becomes content by parsing
// its procedure.
//
// FontMatrix and FontBBox are read from the dictionary at every call; the
// map from codes to glyph names is filled once, on first use.

#include <cstdint>
#include <map>
#include <string>

#include "CPDF/font/CPDF_FontCore.h"
#include "GRPH/GRPH_Matrix.h"

class GLOB_StreamData;

class CPDF_Type3Font : public CPDF_FontCore {
public:
    // A new Type 3 font dictionary holding the given entries.
    CPDF_Type3Font(std::int32_t first, std::int32_t last, const GLOB_Object& widths, const GLOB_Object& charProcs,
                   const GLOB_Object& fontBBox, const GLOB_Object& fontMatrix, const GLOB_Object& encoding,
                   const GLOB_Doc* doc);
    explicit CPDF_Type3Font(const GLOB_Object& dict, const FONT_ResourceContext& context = FONT_ResourceContext());

    bool Validate(std::string* message) override;
    std::string GetBaseFontName() const override;
    std::string GetFontName() const override { return GetBaseFontName(); }
    CPDF_FontType GetFontType() const override { return CPDF_FT_Type3; }
    bool IsBase14Font() const override { return false; }
    // A valid Type 3 font counts as embedded: its glyphs are in the document.
    bool IsEmbedded() const override;
    bool Embed() override { return IsEmbedded(); }
    bool IsHorizontal() const override { return true; }
    bool HasFontDescriptor() const override { return false; }
    GLOB_Object GetFontDescriptor() const override;
    void SetFontDescriptor(const GLOB_Object& descriptor) override;
    void GetStemWidths(double& stemV, double& stemH) override;
    // FontBBox through FontMatrix: the bounds of the four mapped corners.
    GRPH_Rect GetFontBBox() override;
    // One character per byte, the byte as its glyph value.
    void DecodeString(const std::string& bytes, CPDF_DecodedString& chars) override;
    // The width through FontMatrix as a vector (its translation is no part of
    // an advance), plus the spacings.
    GRPH_Point GetCharAdvance(const CPDF_DecodedChar& c, double charSpacing, double wordSpacing) override;
    GRPH_Point GetStringAdvance(const std::string& bytes, double charSpacing, double wordSpacing) override;
    // The code's glyph is named "space".
    bool IsBlankGlyph(const CPDF_DecodedChar& c) override;
    bool HasFontProgram() override { return false; }
    void GetGlyphOutline(const CPDF_DecodedChar& c, const GRPH_Matrix& matrix, GRPH_Path& path) override;
    // Begins the glyph's procedure on the parser, placed by the text
    // rendering matrix and FontMatrix, stroking in the fill colour.
    void GlyphToContent(const CPDF_DecodedChar& glyph, const GLOB_Object& resources, const CPDF_GraphicsState& state,
                        const CPDF_TextState& textState, CPDF_ContentParser& parser,
                        std::shared_ptr<FONT_ResourceContext> context) override;

    GRPH_Matrix GetFontMatrix() const;
    GRPH_Rect GetGlyphSpaceFontBBox() const;
    void SetFontMatrix(const GLOB_Object& array);
    void SetFontMatrix(const GRPH_Matrix& matrix);
    void SetFontBBox(const GLOB_Object& array);
    void SetFontBBox(const GRPH_Rect& box);
    GLOB_Object GetCharProcs() const;
    void SetCharProcs(const GLOB_Object& charProcs);
    void SetEncoding(const GLOB_Object& encoding);
    bool HasResources() const;
    GLOB_Object GetResources() const;
    void SetResources(const GLOB_Object& resources);
    // The data of the named glyph procedure; 1128032 when CharProcs holds no
    // stream of that name.
    GLOB_StreamData GlyphAsStream(const std::string& name) const;

    bool ValidateFontBBox(CPDF_ValidationReport& report) const;
    bool ValidateFontMatrix(CPDF_ValidationReport& report) const;
    bool ValidateCharProcsAndEncoding(CPDF_ValidationReport& report) const;
    // Fills the code-to-name map from the Encoding's Differences.
    void BuildGlyphNameMap();
    // The glyph name of a code (taken modulo 65536); null when it has none.
    const std::string* FindGlyphName(std::int32_t code);

private:
    std::map<std::uint32_t, std::string> m_GlyphNames;
};
