#pragma once
// FONT_GlyphNameTable: one numbering of glyph names, the glyph id.
//
//   0..390        the 391 standard strings of the Compact Font Format
//   391..         names added to this table while a font program is loaded
//   65000..65420  the extra names (glyph names of the Unicode pairs that are no
//                 standard strings, plus Euro, apple, cr and null), byte-sorted
//   0xFFFF        no id
//
// Ids from 391 upward mean something only for the table that handed them
// out. Added names stop at 64999, below the extra ids: a later name gets no id
// (0xFFFF) and a warning is logged.
//
// The free functions give the constant tables shared by every table.

#include <cstdint>
#include <map>
#include <string>

inline constexpr std::uint16_t FONT_kNoGlyphId = 0xFFFF;

class FONT_GlyphNameTable {
public:
    FONT_GlyphNameTable() = default;
    FONT_GlyphNameTable(const FONT_GlyphNameTable&) = delete;
    FONT_GlyphNameTable& operator=(const FONT_GlyphNameTable&) = delete;

    // Stores the name with the next id and returns it. A name added again
    // takes the new id; its earlier id loses its name.
    std::uint16_t AddName(const std::string& name);
    // Standard strings, then added names, then extra names; 0xFFFF when unknown.
    std::uint16_t FindId(const std::string& name) const;
    // The name's text, or null. The text of an added name stays valid until
    // the next GetName call on this table; the others are constant.
    const char* GetName(std::uint16_t id) const;

    std::uint16_t GetNextId() const { return m_NextId; }

private:
    std::uint16_t m_NextId = 391;
    std::map<std::string, std::uint16_t> m_Added;
    std::map<std::uint16_t, std::string> m_ById;
    mutable std::string m_Cached;
};

// The 256 glyph ids of encoding 1 Standard, 2 MacRoman, 3 WinAnsi or
// 4 MacExpert; null for any other number.
const std::uint16_t* FONT_GetStandardEncoding(int number);
// The glyph id of an index 0-257 of the standard Macintosh glyph order; 0 beyond.
std::uint16_t FONT_GetMacGlyphId(unsigned index);
// The glyph id paired with a Unicode value; 0 when none.
std::uint16_t FONT_GetGlyphIdByUnicode(std::uint16_t value);
// The Unicode value paired with a glyph id; 0 when none.
std::uint16_t FONT_GetUnicodeByGlyphId(std::uint16_t id);
