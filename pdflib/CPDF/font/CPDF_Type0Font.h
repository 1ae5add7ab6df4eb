#pragma once
// CPDF_Type0Font: the body of a composite font. Its CMap cuts shown strings
// into codes and maps them to CIDs; its first descendant CID font draws them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CPDF/font/CPDF_CIDBaseFont.h"
#include "FONT/FONT_CMap.h"

class CPDF_Type0Font : public CPDF_FontCore {
public:
    // A new Type 0 font dictionary with BaseFont.
    CPDF_Type0Font(const std::string& baseFont, const GLOB_Doc* doc);
    explicit CPDF_Type0Font(const GLOB_Object& dict, const FONT_ResourceContext& context = FONT_ResourceContext());
    ~CPDF_Type0Font() override;

    CPDF_FontType GetFontType() const override { return CPDF_FT_Type0; }
    bool Validate(std::string* message) override;
    bool IsEmbedded() const override;
    bool Embed() override { return IsEmbedded(); }
    bool IsHorizontal() const override;
    bool HasFontDescriptor() const override;
    GLOB_Object GetFontDescriptor() const override;
    void SetFontDescriptor(const GLOB_Object& descriptor) override;
    void GetStemWidths(double& stemV, double& stemH) override;
    GRPH_Rect GetFontBBox() override;
    // Fails with 1128005 when the last bytes form no complete code.
    void DecodeString(const std::string& bytes, CPDF_DecodedString& chars) override;
    GRPH_Point GetCharAdvance(const CPDF_DecodedChar& c, double charSpacing, double wordSpacing) override;
    GRPH_Point GetStringAdvance(const std::string& bytes, double charSpacing, double wordSpacing) override;
    bool IsBlankGlyph(const CPDF_DecodedChar& c) override;
    bool HasFontProgram() override;
    void GetGlyphOutline(const CPDF_DecodedChar& c, const GRPH_Matrix& matrix, GRPH_Path& path) override;

    GLOB_Object GetDescendantFonts() const;
    std::int32_t GetDescendantCount() const;
    GLOB_Object GetDescendant(std::int32_t index) const;
    void LoadCMap() const;
    void LoadDescendants() const;
    void ReleaseDescendants() const;
    void PassWritingMode() const;

private:
    CPDF_CIDBaseFont& First();
    // Cuts the next code off the bytes from position pos.
    FONT_CMapCode NextCode(const std::string& bytes, std::size_t& pos) const;

    mutable FONT_CMap m_CMap;
    mutable std::vector<std::unique_ptr<CPDF_CIDBaseFont>> m_Descendants;
    mutable bool m_WritingModePassed = false;
};
