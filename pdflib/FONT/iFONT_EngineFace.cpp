#include "FONT/iFONT_EngineFace.h"

#include "FONT/FONT_Exception.h"
#include "FONT/iFONT_CffCharset.h"
#include "GLIB/GLIB_New.h"
#include "GLIB/GLIB_OStringStream.h"

#include FT_TRUETYPE_TAGS_H
#include FT_TRUETYPE_IDS_H
#include FT_TRUETYPE_TABLES_H
#include FT_FONT_FORMATS_H
#include FT_CID_H

#include <cstring>

namespace {

const char* const kEngineFaceSource = "FONT_FontFusionFace";

enum ProgramKind { kUnknownKind = -1, kType1Kind = 1, kSfntKind = 2, kCffKind = 22 };

// The kind of a program by its first bytes.
ProgramKind KindOfProgram(const std::vector<std::uint8_t>& p)
{
    if (p.size() >= 4) {
        static const char* const kSfntTags[] = {"OTTO", "ttcf", "true"};
        for (const char* tag : kSfntTags)
            if (std::memcmp(p.data(), tag, 4) == 0)
                return kSfntKind;
        if (p[0] == 0 && (p[1] == 1 || p[1] == 2) && p[2] == 0 && p[3] == 0)
            return kSfntKind;
    }
    if (!p.empty() && p[0] == 1)
        return kCffKind;
    if (p.size() >= 2 && ((p[0] == '%' && p[1] == '!') || p[0] == 0x80))
        return kType1Kind;
    return kUnknownKind;
}

[[noreturn]] void ThrowClassFailure(const std::string& fontName, int error, int line)
{
    GLIB_OStringStream text;
    text << "New_sfntClass() failed for font'" << fontName << "': " << error;
    throw FONT_Exception(FONT_ErrEngine, text.str().c_str(), kEngineFaceSource, line);
}

std::uint32_t Read16(const std::vector<std::uint8_t>& t, std::size_t at)
{
    return (std::uint32_t(t[at]) << 8) | t[at + 1];
}

std::uint32_t Read32(const std::vector<std::uint8_t>& t, std::size_t at)
{
    return (Read16(t, at) << 16) | Read16(t, at + 2);
}

bool LoadSfntTable(FT_Face face, FT_ULong tag, std::vector<std::uint8_t>& table)
{
    FT_ULong length = 0;
    if (FT_Load_Sfnt_Table(face, tag, 0, nullptr, &length) != 0)
        return false;
    table.resize(length);
    return length == 0 || FT_Load_Sfnt_Table(face, tag, 0, table.data(), &length) == 0;
}

}  // namespace

iFONT_EngineFace::iFONT_EngineFace(const std::string& fontName) : m_FontName(fontName)
{
    const FT_Error error = FT_Init_FreeType(&m_Library);
    if (error != 0) {
        m_Library = nullptr;
        GLIB_OStringStream text;
        text << "tsi_NewMemhandler() failed for font '" << fontName << "': " << error;
        throw FONT_Exception(FONT_ErrEngine, text.str().c_str(), kEngineFaceSource, __LINE__);
    }
}

void iFONT_EngineFace::Open(std::vector<std::uint8_t>&& program)
{
    const std::string& fontName = m_FontName;
    m_Program = std::move(program);
    FT_Error error = 0;
    try {
        const ProgramKind kind = KindOfProgram(m_Program);
        if (kind == kUnknownKind)
            ThrowClassFailure(fontName, FT_Err_Unknown_File_Format, __LINE__);
        error = FT_New_Memory_Face(m_Library, m_Program.data(), static_cast<FT_Long>(m_Program.size()), 0, &m_Face);
        if (error != 0) {
            m_Face = nullptr;
            ThrowClassFailure(fontName, error, __LINE__);
        }
        const char* format = FT_Get_Font_Format(m_Face);
        const std::string formatName = format ? format : "";
        m_Sfnt = FT_IS_SFNT(m_Face);
        if (formatName == "Type 1" && kind == kType1Kind)
            m_Kind = kType1;
        else if (formatName == "CFF" && (kind == kCffKind || kind == kSfntKind))
            m_Kind = kCff;
        else if (formatName == "TrueType" && kind == kSfntKind)
            m_Kind = kTrueType;
        else
            ThrowClassFailure(fontName, FT_Err_Unknown_File_Format, __LINE__);
        if (m_Face->num_glyphs < 0 || m_Face->num_glyphs > 65535)
            ThrowClassFailure(fontName, FT_Err_Invalid_Table, __LINE__);

        switch (m_Kind) {
        case kType1: BuildType1Names(); break;
        case kCff: BuildCffNames(); break;
        case kTrueType: BuildTrueTypeNames(); break;
        }
        IndexNameMap();
        if (m_Sfnt)
            SelectCharMap();
        else
            BuildBuiltInEncoding();
    } catch (...) {
        if (m_Face)
            FT_Done_Face(m_Face);
        m_Face = nullptr;
        throw;
    }
}

iFONT_EngineFace::~iFONT_EngineFace()
{
    if (m_Face)
        FT_Done_Face(m_Face);
    if (m_Library)
        FT_Done_FreeType(m_Library);
}

std::uint16_t iFONT_EngineFace::NameToId(const std::string& name)
{
    const std::uint16_t id = m_Names->FindId(name);
    return id != FONT_kNoGlyphId ? id : m_Names->AddName(name);
}

void iFONT_EngineFace::BuildType1Names()
{
    m_Names.reset(GLIB_NEW FONT_GlyphNameTable());
    const std::uint32_t count = GetGlyphCount();
    m_NameMap.assign(count, 0);
    char name[256];
    for (std::uint32_t g = 0; g < count; ++g) {
        if (FT_Get_Glyph_Name(m_Face, g, name, sizeof name) == 0)
            m_NameMap[g] = NameToId(name);
    }
}

void iFONT_EngineFace::BuildCffNames()
{
    std::vector<std::uint8_t> table;
    const std::vector<std::uint8_t>* cff = &m_Program;
    if (m_Sfnt) {
        if (!LoadSfntTable(m_Face, FT_MAKE_TAG('C', 'F', 'F', ' '), table))
            table.clear();
        cff = &table;
    }
    iFONT_CffCharset charset;
    const bool read = charset.Parse(cff->data(), cff->size());
    const bool parsed = read && charset.GetGlyphCount() == GetGlyphCount();
    const std::uint32_t count = GetGlyphCount();
    // FreeType loads the glyphs of a bare CID-keyed program by CID (its
    // glyph count is then the highest CID plus one) and those of an OpenType
    // program by glyph number: a glyph's index here is what FreeType loads
    // it by.
    const bool byCid = FT_IS_CID_KEYED(m_Face) != 0;
    m_CidKeyed = parsed ? charset.IsCidKeyed() : byCid;
    if (m_CidKeyed) {
        // No names: the charset gives each glyph's CID.
        m_Cids.assign(count, 0);
        const auto enter = [&](std::uint32_t g, FT_UInt cid) {
            const std::uint32_t index = byCid ? cid : g;
            if (index >= count || cid > 0xFFFF)
                return;
            m_Cids[index] = static_cast<std::uint16_t>(cid);
            m_IndexOfId.emplace(static_cast<std::uint16_t>(cid), static_cast<std::uint16_t>(index));
        };
        if (read && (parsed || byCid) && charset.IsCidKeyed() && !charset.GetCharset().empty()) {
            const std::vector<std::uint16_t>& cids = charset.GetCharset();
            for (std::uint32_t g = 0; g < cids.size(); ++g)
                enter(g, cids[g]);
            return;
        }
        for (std::uint32_t g = 0; g < count; ++g) {
            FT_UInt cid = 0;
            if (FT_Get_CID_From_Glyph_Index(m_Face, g, &cid) == 0)
                enter(g, cid);
        }
        return;
    }
    m_Names.reset(GLIB_NEW FONT_GlyphNameTable());
    m_NameMap.assign(count, 0);
    if (!parsed || charset.GetCharset().empty()) {
        if (parsed)
            for (const std::string& s : charset.GetStrings())
                m_Names->AddName(s);
        char name[256];
        for (std::uint32_t g = 0; g < count; ++g)
            if (FT_Get_Glyph_Name(m_Face, g, name, sizeof name) == 0)
                m_NameMap[g] = NameToId(name);
        return;
    }
    // The program's own strings take the ids from 391 on, in order.
    std::vector<std::uint16_t> stringIds;
    stringIds.reserve(charset.GetStrings().size());
    for (const std::string& s : charset.GetStrings())
        stringIds.push_back(m_Names->AddName(s));
    for (std::uint32_t g = 0; g < count; ++g) {
        const std::uint32_t sid = charset.GetCharset()[g];
        if (sid < 391)
            m_NameMap[g] = static_cast<std::uint16_t>(sid);
        else if (sid - 391 < stringIds.size() && stringIds[sid - 391] != FONT_kNoGlyphId)
            m_NameMap[g] = stringIds[sid - 391];
    }
}

void iFONT_EngineFace::BuildTrueTypeNames()
{
    std::vector<std::uint8_t> post;
    if (!LoadSfntTable(m_Face, TTAG_post, post))
        return;  // no 'post': no name table
    m_Names.reset(GLIB_NEW FONT_GlyphNameTable());
    const std::uint32_t count = GetGlyphCount();
    const std::uint32_t version = post.size() >= 4 ? Read32(post, 0) : 0;
    const std::uint32_t tableCount = post.size() >= 34 ? Read16(post, 32) : 0;
    auto macOrder = [&]() {
        m_NameMap.assign(count, 0);
        for (std::uint32_t g = 0; g < count; ++g)
            m_NameMap[g] = FONT_GetMacGlyphId(g);
    };
    if (version == 0x00010000) {
        macOrder();
    } else if (version == 0x00020000 && tableCount == count && post.size() >= 34 + 2 * std::size_t(count)) {
        // The names of the table: Pascal strings after the index array.
        std::vector<std::string> names;
        std::size_t at = 34 + 2 * std::size_t(count);
        while (at < post.size()) {
            const std::size_t n = post[at];
            if (at + 1 + n > post.size())
                break;
            names.emplace_back(reinterpret_cast<const char*>(post.data() + at + 1), n);
            at += 1 + n;
        }
        m_NameMap.assign(count, 0);
        for (std::uint32_t g = 0; g < count; ++g) {
            const std::uint32_t index = Read16(post, 34 + 2 * std::size_t(g));
            if (index < 258)
                m_NameMap[g] = FONT_GetMacGlyphId(index);
            else if ((index & 0x8000) == 0 && index - 258 < names.size())
                m_NameMap[g] = NameToId(names[index - 258]);
        }
    } else if (version == 0x00025000 && post.size() >= 34 + std::size_t(count)) {
        m_NameMap.assign(count, 0);
        for (std::uint32_t g = 0; g < count; ++g) {
            const int index = static_cast<int>(g) + static_cast<std::int8_t>(post[34 + g]);
            if (index >= 0 && index < 258)
                m_NameMap[g] = FONT_GetMacGlyphId(static_cast<unsigned>(index));
        }
    } else if (count == 258) {
        macOrder();
    }
}

void iFONT_EngineFace::IndexNameMap()
{
    for (std::size_t g = 0; g < m_NameMap.size(); ++g)
        m_IndexOfId.emplace(m_NameMap[g], static_cast<std::uint16_t>(g));
}

void iFONT_EngineFace::SelectCharMap()
{
    for (int i = 0; i < m_Face->num_charmaps; ++i) {
        FT_CharMap map = m_Face->charmaps[i];
        if (map->platform_id == TT_PLATFORM_MICROSOFT && map->encoding_id == TT_MS_ID_UNICODE_CS) {
            FT_Set_Charmap(m_Face, map);
            break;
        }
    }
    if (!m_Face->charmap && m_Face->num_charmaps > 0)
        FT_Set_Charmap(m_Face, m_Face->charmaps[0]);
    if (m_Face->charmap) {
        m_HasCharMap = true;
        m_CharMapPlatform = m_Face->charmap->platform_id;
        m_CharMapEncoding = m_Face->charmap->encoding_id;
    }
}

void iFONT_EngineFace::BuildBuiltInEncoding()
{
    m_BuiltIn.assign(256, 0);
    if (m_CidKeyed)
        return;
    for (int i = 0; i < m_Face->num_charmaps; ++i) {
        FT_CharMap map = m_Face->charmaps[i];
        if (map->platform_id != TT_PLATFORM_ADOBE)
            continue;
        if (FT_Set_Charmap(m_Face, map) != 0)
            continue;
        for (std::uint32_t code = 0; code < 256; ++code) {
            const FT_UInt g = FT_Get_Char_Index(m_Face, code);
            m_BuiltIn[code] = g < GetGlyphCount() ? static_cast<std::uint16_t>(g) : 0;
        }
        return;
    }
}

std::uint16_t iFONT_EngineFace::IndexOfCode(std::uint32_t code) const
{
    const FT_UInt g = FT_Get_Char_Index(m_Face, code);
    return g < GetGlyphCount() ? static_cast<std::uint16_t>(g) : 0;
}

std::uint16_t iFONT_EngineFace::GlyphIdByName(const std::string& name, int& error) const
{
    error = 0;
    if (!m_Names)
        return 0;
    const std::uint16_t id = m_Names->FindId(name);
    if (id == FONT_kNoGlyphId) {
        error = -1;
        return 0;
    }
    return id;
}

const char* iFONT_EngineFace::GlyphNameById(std::uint16_t id) const
{
    return m_Names ? m_Names->GetName(id) : nullptr;
}

std::uint16_t iFONT_EngineFace::GlyphIndexById(std::uint16_t id, int& error) const
{
    error = 0;
    if (m_CidKeyed || !m_NameMap.empty()) {
        auto found = m_IndexOfId.find(id);
        if (found != m_IndexOfId.end())
            return found->second;
    } else if (m_Kind == kTrueType && m_HasCharMap) {
        if (m_CharMapPlatform == TT_PLATFORM_MICROSOFT && m_CharMapEncoding == TT_MS_ID_UNICODE_CS) {
            const std::uint16_t unicode = FONT_GetUnicodeByGlyphId(id);
            if (unicode != 0)
                if (const std::uint16_t g = IndexOfCode(unicode))
                    return g;
        } else if (m_CharMapPlatform == TT_PLATFORM_MACINTOSH && m_CharMapEncoding == TT_MAC_ID_ROMAN) {
            const std::uint16_t* macRoman = FONT_GetStandardEncoding(2);
            for (std::uint32_t code = 0; code < 256; ++code)
                if (macRoman[code] == id)
                    if (const std::uint16_t g = IndexOfCode(code))
                        return g;
        }
    }
    error = -1;
    return 0;
}

std::uint16_t iFONT_EngineFace::GlyphIndexByCode(std::uint16_t code) const
{
    if (m_CidKeyed) {
        auto found = m_IndexOfId.find(code);
        return found != m_IndexOfId.end() ? found->second : 0;
    }
    if (!m_Sfnt)
        return code < 256 ? m_BuiltIn[code] : 0;
    return m_HasCharMap ? IndexOfCode(code) : code;
}

std::uint16_t iFONT_EngineFace::GlyphIdByCode(std::uint16_t code) const
{
    const std::uint16_t g = GlyphIndexByCode(code);
    if (g >= GetGlyphCount())
        return 0;
    if (m_CidKeyed)
        return g < m_Cids.size() ? m_Cids[g] : 0;
    if (!m_NameMap.empty())
        return m_NameMap[g];
    return g != 0 ? FONT_GetGlyphIdByUnicode(code) : 0;
}
