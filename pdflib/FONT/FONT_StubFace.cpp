#include "FONT/FONT_StubFace.h"

#include "FONT/FONT_Exception.h"
#include "FONT/FONT_WordTable.h"
#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_New.h"
#include "GLIB/GLIB_OStringStream.h"
#include "GRPH/GRPH_Point.h"

namespace {

const char* const kStubFaceSource = "FONT_StubFace";

// The standard table behind each encoding kind (MacExpert and WinAnsi swap numbers).
int StandardTableOfKind(FONT_EncodingKind kind)
{
    switch (kind) {
    case FONT_EK_Standard: return 1;
    case FONT_EK_MacRoman: return 2;
    case FONT_EK_MacExpert: return 4;
    case FONT_EK_WinAnsi: return 3;
    default: return 0;
    }
}

}  // namespace

FONT_StubFace::FONT_StubFace(const std::string& name)
    : FONT_FaceBase(name), m_Names(GLIB_NEW FONT_GlyphNameTable())
{
}

FONT_StubFace::FONT_StubFace(const GLOB_Object&, const std::string& name) : FONT_StubFace(name) {}

FONT_StubFace::FONT_StubFace(const GFIL_FileSpec&, const std::string& name) : FONT_StubFace(name) {}

FONT_StubFace::~FONT_StubFace() = default;

void FONT_StubFace::ThrowMissing(int line) const
{
    const std::string message = "Missing font: " + Name();
    FONT_Exception error(FONT_ErrMissingFont, message.c_str(), kStubFaceSource, line);
    error.SetParameter(0, Name());
    throw error;
}

void FONT_StubFace::GetEncoding(FONT_EncodingKind kind, FONT_WordTable& table)
{
    const int number = StandardTableOfKind(kind);
    if (number == 0)
        ThrowMissing(__LINE__);
    const std::uint16_t* ids = FONT_GetStandardEncoding(number);
    for (unsigned code = 0; code < 256; ++code)
        table.SetEntry(code, ids[code]);
}

std::uint16_t FONT_StubFace::GetGlyphIdByName(const std::string& name)
{
    const std::uint16_t id = m_Names->FindId(name);
    if (id != FONT_kNoGlyphId)
        return id;
    GLIB_OStringStream text;
    text << "Unknown glyph name: " << name << ", returning .notdef";
    GLIB_LogMessage(GLIB_LOG_WARNING, text.str().c_str(), kStubFaceSource, __LINE__);
    return 0;
}

std::string FONT_StubFace::GetGlyphNameById(std::uint16_t id)
{
    if (const char* name = m_Names->GetName(id))
        return name;
    GLIB_OStringStream text;
    text << "Unknown string identifier " << id << ", returning .notdef";
    GLIB_LogMessage(GLIB_LOG_WARNING, text.str().c_str(), kStubFaceSource, __LINE__);
    return m_Names->GetName(0);
}

void FONT_StubFace::GetGlyphPath(GRPH_Path&)
{
    ThrowMissing(__LINE__);
}

GRPH_Point FONT_StubFace::GetMetrics()
{
    ThrowMissing(__LINE__);
}
