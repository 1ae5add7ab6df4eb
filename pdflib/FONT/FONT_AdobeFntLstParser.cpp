#include "FONT/FONT_AdobeFntLstParser.h"

#include "GFIL/GFIL_FileSpec.h"
#include "GFIL/GFIL_FileStream.h"
#include "GFIL/GFIL_FileSystem.h"
#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_OStringStream.h"
#include "GLOB/GLOB_ObjectFactory.h"

#include <limits>

namespace {

const char* const kAdobeFntLstParserSource = "FONT_AdobeFntLstParser";

bool IsFntLstWhite(int c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsDelimiter(int c)
{
    switch (c) {
    case 0: case '%': case '(': case ')': case '/': case '<': case '>':
    case '[': case ']': case '{': case '}':
        return true;
    default:
        return IsFntLstWhite(c);
    }
}

bool IsEndOfLine(int c)
{
    return c == '\r' || c == '\n';
}

}  // namespace

FONT_AdobeFntLstParser::FONT_AdobeFntLstParser(const GFIL_FileSpec& file)
{
    GLIB_OStringStream path;
    GFIL_WriteFileSpec(path, file);
    m_Path = path.str();
    if (!file->IsOpen())
        file->Open(GFIL_FileSystem::kRead | GFIL_FileSystem::kSharedSequential);
    {
        // The last stream on the file closes it when it goes.
        GFIL_FileStream stream(file);
        const std::uint64_t size = file->GetSize();
        const std::uint32_t wanted =
            static_cast<std::uint32_t>(std::min<std::uint64_t>(size, std::numeric_limits<std::uint32_t>::max() - 1));
        if (wanted > 0) {
            m_Content.resize(wanted + 1u);
            std::uint32_t count = wanted + 1u;
            stream.Read(m_Content.data(), count);
            m_Content.resize(count);  // only what was read is parsed
        }
    }
}

FONT_AdobeFntLstParser::FONT_AdobeFntLstParser(const void* bytes, std::size_t length, const std::string& path)
    : m_Path(path), m_Content(static_cast<const std::uint8_t*>(bytes), static_cast<const std::uint8_t*>(bytes) + length)
{
}

GLOB_Object FONT_AdobeFntLstParser::NextFont()
{
    while (m_Position < m_Content.size()) {
        const int c = m_Content[m_Position++];
        switch (m_State) {
        case kOutside:
            if (c == '%') {
                m_Line.clear();
                m_State = kMarkerLine;
            }
            break;
        case kMarkerLine:
            if (IsEndOfLine(c)) {
                if (m_Line == "BeginFont") {
                    m_Record = GLOB_MakeDict();
                    m_State = kKeyStart;
                } else {
                    m_State = kOutside;
                }
            } else {
                m_Line += static_cast<char>(c);
            }
            break;
        case kKeyStart:
            if (c == '%') {
                m_Line.clear();
                m_State = kCommentLine;
            } else if (!IsFntLstWhite(c)) {
                m_Key.assign(1, static_cast<char>(c));
                m_State = kKey;
            }
            break;
        case kKey:
            if (c == ':') {
                m_Line.clear();
                m_State = kValue;
            } else if (IsDelimiter(c)) {
                GLIB_OStringStream text;
                text << "Illegally character encountered in key '" << m_Key << "' found in Adobe list file '"
                     << m_Path << "', dictionary will be skipped";
                GLIB_LogMessage(GLIB_LOG_ERROR, text.str().c_str(), kAdobeFntLstParserSource, __LINE__);
                m_State = kOutside;
            } else {
                m_Key += static_cast<char>(c);
            }
            break;
        case kValue:
            if (IsEndOfLine(c)) {
                m_Record.PutText(m_Key, m_Line);
                m_State = kKeyStart;
            } else {
                m_Line += static_cast<char>(c);
            }
            break;
        case kCommentLine:
            if (IsEndOfLine(c)) {
                if (m_Line == "EndFont") {
                    m_State = kOutside;
                    return m_Record;
                }
                m_State = kKeyStart;
            } else {
                m_Line += static_cast<char>(c);
            }
            break;
        }
    }
    return GLOB_Object();
}
