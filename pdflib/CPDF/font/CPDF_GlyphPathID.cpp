#include "CPDF/font/CPDF_GlyphPathID.h"

#include "CPDF/font/CPDF_DecodedChar.h"
#include "FONT/FONT_GlyphSelector.h"
#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_OStringStream.h"
#include "GLOB/GLOB_Object.h"

#include <cmath>
#include <limits>
#include <tuple>

namespace {

const char* const kSource = "CPDF_GlyphPathID";

// value × 65536 truncated toward zero, held in 32 bits.
std::int32_t Fixed(double value)
{
    const double scaled = std::trunc(value * 65536.0);
    if (!(scaled >= std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    if (scaled > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(scaled);
}

}  // namespace

CPDF_GlyphPathID::CPDF_GlyphPathID(std::uint16_t fontId, const CPDF_DecodedChar& glyph, const GRPH_Matrix& matrix)
    : m_FontId(fontId),
      m_GlyphKey(MakeGlyphKey(glyph.glyph)),
      m_A(Fixed(matrix.a)),
      m_B(Fixed(matrix.b)),
      m_C(Fixed(matrix.c)),
      m_D(Fixed(matrix.d)),
      m_E(matrix.e),
      m_F(matrix.f)
{
}

std::uint16_t CPDF_GlyphPathID::Crc16(const void* bytes, std::size_t length)
{
    std::uint16_t crc = 0;
    const auto* p = static_cast<const std::uint8_t*>(bytes);
    for (std::size_t i = 0; i < length; ++i) {
        crc ^= p[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001) : static_cast<std::uint16_t>(crc >> 1);
    }
    return crc;
}

std::uint16_t CPDF_GlyphPathID::MakeFontID(const GLOB_Object& fontDict)
{
    std::string name;
    if (fontDict.GetType() == GLOB_TypeDict) {
        const GLOB_Object baseFont = fontDict.Get("BaseFont");
        if (baseFont.GetType() == GLOB_TypeName)
            name = baseFont.GetNameValue();
    }
    return Crc16(name.data(), name.size());
}

std::uint16_t CPDF_GlyphPathID::MakeGlyphKey(const FONT_GlyphSelector& selector)
{
    switch (selector.GetKind()) {
    case FONT_GlyphSelector::kCID: return static_cast<std::uint16_t>(selector.GetCID());
    case FONT_GlyphSelector::kString:
    case FONT_GlyphSelector::kName: {
        const std::string text = selector.GetString();
        return Crc16(text.data(), text.size());
    }
    default: {
        GLIB_OStringStream text;
        text << "Unsupported glyph selector type: " << selector;
        GLIB_LogMessage(GLIB_LOG_FATAL, text.str().c_str(), kSource, __LINE__);
        return 0;
    }
    }
}

bool CPDF_GlyphPathID::operator<(const CPDF_GlyphPathID& other) const
{
    return std::tie(m_FontId, m_GlyphKey, m_A, m_B, m_C, m_D) <
           std::tie(other.m_FontId, other.m_GlyphKey, other.m_A, other.m_B, other.m_C, other.m_D);
}

bool CPDF_GlyphPathID::operator==(const CPDF_GlyphPathID& other) const
{
    return std::tie(m_FontId, m_GlyphKey, m_A, m_B, m_C, m_D) ==
           std::tie(other.m_FontId, other.m_GlyphKey, other.m_A, other.m_B, other.m_C, other.m_D);
}
