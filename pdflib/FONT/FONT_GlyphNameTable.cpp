#include "FONT/FONT_GlyphNameTable.h"

#include "FONT/iFONT_GlyphTableData.h"
#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_OStringStream.h"

#include <algorithm>
#include <cstring>

namespace {

const char* const kGlyphNameTableSource = "FONT_GlyphNameTable";

// The last id an added name may take: the extra names start at 65000.
constexpr std::uint16_t kLastAddedId = iFONT_kFirstExtraId - 1;

bool ByteLess(const char* left, const char* right)
{
    return std::strcmp(left, right) < 0;  // strcmp compares as unsigned char
}

}  // namespace

std::uint16_t FONT_GlyphNameTable::AddName(const std::string& name)
{
    if (m_NextId > kLastAddedId) {
        GLIB_OStringStream text;
        text << "Too many glyph names in one font, no identifier for: " << name;
        GLIB_LogMessage(GLIB_LOG_WARNING, text.str().c_str(), kGlyphNameTableSource, __LINE__);
        return FONT_kNoGlyphId;
    }
    const std::uint16_t id = m_NextId++;
    auto found = m_Added.find(name);
    if (found != m_Added.end()) {
        m_ById.erase(found->second);
        found->second = id;
    } else {
        m_Added.emplace(name, id);
    }
    m_ById.emplace(id, name);
    return id;
}

std::uint16_t FONT_GlyphNameTable::FindId(const std::string& name) const
{
    const char* text = name.c_str();
    if (name.size() == std::strlen(text)) {
        const std::uint16_t* first = iFONT_kSortedStandardIds;
        const std::uint16_t* last = first + iFONT_kStandardStringCount;
        const std::uint16_t* at = std::lower_bound(first, last, text, [](std::uint16_t id, const char* key) {
            return ByteLess(iFONT_kStandardStrings[id], key);
        });
        if (at != last && std::strcmp(iFONT_kStandardStrings[*at], text) == 0)
            return *at;
    }
    auto added = m_Added.find(name);
    if (added != m_Added.end())
        return added->second;
    if (name.size() == std::strlen(text)) {
        const char* const* first = iFONT_kExtraNames;
        const char* const* last = first + iFONT_kExtraNameCount;
        const char* const* at = std::lower_bound(first, last, text, ByteLess);
        if (at != last && std::strcmp(*at, text) == 0)
            return static_cast<std::uint16_t>(iFONT_kFirstExtraId + (at - first));
    }
    return FONT_kNoGlyphId;
}

const char* FONT_GlyphNameTable::GetName(std::uint16_t id) const
{
    if (id < iFONT_kStandardStringCount)
        return iFONT_kStandardStrings[id];
    if (id >= iFONT_kFirstExtraId)
        return id < iFONT_kFirstExtraId + iFONT_kExtraNameCount ? iFONT_kExtraNames[id - iFONT_kFirstExtraId] : nullptr;
    auto found = m_ById.find(id);
    if (found == m_ById.end())
        return nullptr;
    m_Cached = found->second;
    return m_Cached.c_str();
}

const std::uint16_t* FONT_GetStandardEncoding(int number)
{
    return number >= 1 && number <= 4 ? iFONT_kEncodings[number - 1] : nullptr;
}

std::uint16_t FONT_GetMacGlyphId(unsigned index)
{
    return index < iFONT_kMacGlyphCount ? iFONT_kMacGlyphIds[index] : 0;
}

std::uint16_t FONT_GetGlyphIdByUnicode(std::uint16_t value)
{
    const iFONT_UnicodePair* first = iFONT_kPairsByUnicode;
    const iFONT_UnicodePair* last = first + iFONT_kUnicodePairCount;
    const iFONT_UnicodePair* at =
        std::lower_bound(first, last, value, [](const iFONT_UnicodePair& p, std::uint16_t v) { return p.unicode < v; });
    return at != last && at->unicode == value ? at->glyphId : 0;
}

std::uint16_t FONT_GetUnicodeByGlyphId(std::uint16_t id)
{
    const iFONT_UnicodePair* first = iFONT_kPairsByGlyphId;
    const iFONT_UnicodePair* last = first + iFONT_kUnicodePairCount;
    const iFONT_UnicodePair* at =
        std::lower_bound(first, last, id, [](const iFONT_UnicodePair& p, std::uint16_t v) { return p.glyphId < v; });
    return at != last && at->glyphId == id ? at->unicode : 0;
}
