#pragma once
// CPDF_GlyphPathID: the key of one glyph outline: which font (a CRC-16 of its
// BaseFont), which glyph (its number, or a CRC-16 of its text), and the linear
// part of the matrix it is drawn with in 16.16 fixed point. The translation is
// kept but takes no part in order or equality, so one glyph drawn at two
// places is one key.

#include "GRPH/GRPH_Matrix.h"

#include <cstddef>
#include <cstdint>
#include <string>

class FONT_GlyphSelector;
class GLOB_Object;
struct CPDF_DecodedChar;

class CPDF_GlyphPathID {
public:
    CPDF_GlyphPathID() = default;
    CPDF_GlyphPathID(std::uint16_t fontId, const CPDF_DecodedChar& glyph, const GRPH_Matrix& matrix);

    static std::uint16_t MakeFontID(const GLOB_Object& fontDict);
    static std::uint16_t MakeGlyphKey(const FONT_GlyphSelector& selector);
    // CRC-16/ARC: polynomial 0x8005 reflected, initial value 0, no final exclusive-or.
    static std::uint16_t Crc16(const void* bytes, std::size_t length);

    bool operator<(const CPDF_GlyphPathID& other) const;
    bool operator==(const CPDF_GlyphPathID& other) const;

    std::uint16_t GetFontID() const { return m_FontId; }
    std::uint16_t GetGlyphKey() const { return m_GlyphKey; }

private:
    std::uint16_t m_FontId = 0;
    std::uint16_t m_GlyphKey = 0;
    std::int32_t m_A = 0, m_B = 0, m_C = 0, m_D = 0;
    double m_E = 0.0, m_F = 0.0;
};
