#pragma once
// iFONT_CffCharset: what the face needs of a Compact Font Format program that
// FreeType does not expose: the strings of its String INDEX, whether it is
// CID-keyed, and its charset (per glyph index, the string id of the glyph's
// name, or its CID in a CID-keyed program). Every offset and count is checked
// against the bytes; a program that does not parse yields Parse() false.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class iFONT_CffCharset {
public:
    bool Parse(const std::uint8_t* data, std::size_t length);

    bool IsCidKeyed() const { return m_CidKeyed; }
    const std::vector<std::string>& GetStrings() const { return m_Strings; }
    // Per glyph index: its string id (or CID). Empty when the charset is one
    // of the predefined expert charsets, which the caller names otherwise.
    const std::vector<std::uint16_t>& GetCharset() const { return m_Charset; }
    std::uint32_t GetGlyphCount() const { return m_GlyphCount; }

private:
    bool m_CidKeyed = false;
    std::uint32_t m_GlyphCount = 0;
    std::vector<std::string> m_Strings;
    std::vector<std::uint16_t> m_Charset;
};
