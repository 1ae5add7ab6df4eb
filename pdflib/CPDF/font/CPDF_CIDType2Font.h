#pragma once
// CPDF_CIDType2Font: the body of a CIDFont with TrueType glyph outlines. Its
// CIDs become glyph indexes through CIDToGIDMap (identity, or a stream of
// big-endian glyph indexes read once).

#include <vector>

#include "CPDF/font/CPDF_CIDBaseFont.h"

class CPDF_CIDType2Font : public CPDF_CIDBaseFont {
public:
    using CPDF_CIDBaseFont::CPDF_CIDBaseFont;
    CPDF_CIDType2Font(const std::string& baseFont, const GLOB_Object& systemInfo, const GLOB_Object& descriptor,
                      const GLOB_Doc* doc)
        : CPDF_CIDBaseFont("CIDFontType2", baseFont, systemInfo, descriptor, doc)
    {
    }

    CPDF_FontType GetFontType() const override { return CPDF_FT_CIDFontType2; }
    bool Validate(std::string* message) override;
    // A CID outside the map, negative included, fails with 1128005.
    std::uint32_t GetGlyphIndex(const FONT_GlyphSelector& cid) override;
    void SetCIDToGIDMap(const GLOB_Object& map);

private:
    bool m_MapRead = false;
    std::vector<std::uint8_t> m_Map;
};
