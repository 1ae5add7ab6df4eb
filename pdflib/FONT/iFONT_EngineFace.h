#pragma once
// iFONT_EngineFace: one font program opened by FreeType, with the glyph-name
// tables that the face answers from. Private to the font module: it is the
// only place where FreeType's headers are seen.

#include "FONT/FONT_GlyphNameTable.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// The 256 glyph ids of standard encoding 1 to 4, as FONT_GetStandardEncoding.
inline const std::uint16_t* FONT_ScalerEncodingTable(int number)
{
    return FONT_GetStandardEncoding(number);
}

class iFONT_EngineFace {
public:
    enum Kind { kType1, kCff, kTrueType };

    // Starts the engine (its library); throws 1170001.
    explicit iFONT_EngineFace(const std::string& fontName);
    ~iFONT_EngineFace();
    // Opens the program (the bytes stay owned by this object) and builds the
    // name tables; throws 1170001 with the messages of the face.
    void Open(std::vector<std::uint8_t>&& program);
    iFONT_EngineFace(const iFONT_EngineFace&) = delete;
    iFONT_EngineFace& operator=(const iFONT_EngineFace&) = delete;

    FT_Library GetLibrary() const { return m_Library; }
    FT_Face GetFace() const { return m_Face; }
    Kind GetKind() const { return m_Kind; }
    bool IsSfnt() const { return m_Sfnt; }
    bool IsCidKeyed() const { return m_CidKeyed; }
    std::uint32_t GetGlyphCount() const { return static_cast<std::uint32_t>(m_Face->num_glyphs); }
    double GetUnitsPerEm() const { return m_Face->units_per_EM > 0 ? m_Face->units_per_EM : 1000.0; }

    // The lookups over the name tables; error -1 when nothing matches.
    std::uint16_t GlyphIdByName(const std::string& name, int& error) const;
    const char* GlyphNameById(std::uint16_t id) const;
    std::uint16_t GlyphIndexById(std::uint16_t id, int& error) const;
    std::uint16_t GlyphIdByCode(std::uint16_t code) const;
    std::uint16_t GlyphIndexByCode(std::uint16_t code) const;

    friend std::uint16_t FONT_ScalerGlyphIdByName(const iFONT_EngineFace& scaler, const std::string& name, int& error)
    {
        return scaler.GlyphIdByName(name, error);
    }
    friend const char* FONT_ScalerGlyphNameById(const iFONT_EngineFace& scaler, std::uint16_t id)
    {
        return scaler.GlyphNameById(id);
    }
    friend std::uint16_t FONT_ScalerGlyphIndexById(const iFONT_EngineFace& scaler, std::uint16_t id, int& error)
    {
        return scaler.GlyphIndexById(id, error);
    }
    friend std::uint16_t FONT_ScalerGlyphIdByCode(const iFONT_EngineFace& scaler, std::uint16_t code)
    {
        return scaler.GlyphIdByCode(code);
    }

private:
    void BuildType1Names();
    void BuildCffNames();
    void BuildTrueTypeNames();
    void SelectCharMap();
    void BuildBuiltInEncoding();
    void IndexNameMap();
    std::uint16_t NameToId(const std::string& name);
    std::uint16_t IndexOfCode(std::uint32_t code) const;

    std::string m_FontName;
    std::vector<std::uint8_t> m_Program;
    FT_Library m_Library = nullptr;
    FT_Face m_Face = nullptr;
    Kind m_Kind = kType1;
    bool m_Sfnt = false;
    bool m_CidKeyed = false;
    // Name table (absent for a CID-keyed CFF and a TrueType program without 'post').
    std::unique_ptr<FONT_GlyphNameTable> m_Names;
    // Per glyph index, the glyph id of its name; empty when the program has no name map.
    std::vector<std::uint16_t> m_NameMap;
    // CID-keyed CFF: the CID of each glyph index.
    std::vector<std::uint16_t> m_Cids;
    // First glyph index of each glyph id of the name map (or of each CID).
    std::unordered_map<std::uint16_t, std::uint16_t> m_IndexOfId;
    // Type 1 and bare CFF: glyph index of each code of the built-in encoding.
    std::vector<std::uint16_t> m_BuiltIn;
    bool m_HasCharMap = false;
    int m_CharMapPlatform = -1, m_CharMapEncoding = -1;
};
