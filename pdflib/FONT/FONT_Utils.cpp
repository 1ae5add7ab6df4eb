#include "FONT/FONT_Utils.h"

#include "FILT/FILT_FilterBuffer.h"
#include "FONT/FONT_Exception.h"
#include "GFIL/GFIL_FileBuffer.h"
#include "GFIL/GFIL_FileStream.h"
#include "GLIB/GLIB_OStringStream.h"
#include "GLIB/GLIB_StringUtils.h"
#include "GLOB/GLOB_Object.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "GLOB/stream/GLOB_StreamData.h"

#include <cstring>
#include <iomanip>
#include <ostream>
#include <vector>

namespace {

const char* const kUtilsSource = "FONT_Utils";

bool StartsWith(const std::uint8_t* bytes, std::size_t length, const char* prefix)
{
    const std::size_t n = std::strlen(prefix);
    return length >= n && std::memcmp(bytes, prefix, n) == 0;
}

bool IsType1Header(const std::uint8_t* bytes, std::size_t length)
{
    return StartsWith(bytes, length, "%!PS-AdobeFont") || StartsWith(bytes, length, "%!FontType1");
}

bool IsCMapTextWhite(int c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string PathOf(const GFIL_FileStream& stream)
{
    GLIB_OStringStream text;
    GFIL_WriteFileSpec(text, stream.GetFileSpec());
    return text.str();
}

[[noreturn]] void Fail(const std::string& text, int line)
{
    throw FONT_Exception(FONT_ErrFontFile, text.c_str(), kUtilsSource, line);
}

// Matches a keyword byte by byte: a byte that does not continue the match
// restarts it without being tested as a first letter.
class KeywordMatch {
public:
    explicit KeywordMatch(const char* keyword) : m_Keyword(keyword), m_Length(std::strlen(keyword)) {}
    // True once the keyword is complete.
    bool Feed(int c)
    {
        if (c == static_cast<unsigned char>(m_Keyword[m_Matched]))
            ++m_Matched;
        else
            m_Matched = 0;
        return m_Matched == m_Length;
    }
    void Reset(int c) { m_Matched = c == static_cast<unsigned char>(m_Keyword[0]) ? 1 : 0; }

private:
    const char* m_Keyword;
    std::size_t m_Length;
    std::size_t m_Matched = 0;
};

// The program bytes pass through a 16384-byte buffer into Flate-encoded stream data.
class ProgramOutput {
public:
    ProgramOutput() : m_Data(GLOB_NewDefaultDocName("FlateDecode"), GLOB_Object(), 1), m_Buffer(16384) {}

    void Put(int c)
    {
        m_Buffer[m_Used++] = static_cast<std::uint8_t>(c);
        if (m_Used == m_Buffer.size())
            Flush();
    }
    GLOB_StreamData Finish()
    {
        Flush();
        m_Data.FinishWriting();
        return m_Data;
    }

private:
    void Flush()
    {
        if (m_Used == 0)
            return;
        FILT_FilterBuffer chunk(m_Buffer.data(), m_Used, false);
        chunk.Produce(m_Used);
        m_Data.Write(chunk);
        m_Used = 0;
    }

    GLOB_StreamData m_Data;
    std::vector<std::uint8_t> m_Buffer;
    std::size_t m_Used = 0;
};

struct Type1Lengths {
    std::uint32_t l1 = 0, l2 = 0, l3 = 0;
};

Type1Lengths ReadType1Program(GFIL_FileStream& stream, bool pfb, ProgramOutput& out)
{
    enum State { kHeader, kClearText, kAfterEexec, kBinary, kTrailer, kAfterCleartomark };
    State state = pfb ? kHeader : kClearText;
    State resume = kClearText;
    std::uint8_t header[6] = {};
    int headerCount = 0;
    std::uint32_t segmentLeft = 0;
    std::uint32_t l1 = 0, l2 = 0, run = 0, zeros = 0;
    bool trailerReached = false;
    KeywordMatch eexec("eexec"), cleartomark("cleartomark");
    GFIL_FileBuffer buffer;

    for (int c; (c = FONT_Utils::ReadByte(stream, buffer)) >= 0;) {
        if (state == kHeader) {
            // Segment header: 0x80, type, little-endian 32-bit length; not copied.
            header[headerCount++] = static_cast<std::uint8_t>(c);
            if (headerCount == 2) {
                if (header[0] != 0x80) {
                    GLIB_OStringStream text;
                    text << "Invalid PFB segment code: " << int(header[0]);
                    Fail(text.str(), __LINE__);
                }
                if (header[1] == 3)
                    break;  // end-of-file segment
            }
            if (headerCount == 6) {
                headerCount = 0;
                segmentLeft = header[2] | (header[3] << 8) | (header[4] << 16) | (std::uint32_t(header[5]) << 24);
                if (segmentLeft != 0)
                    state = resume;
            }
            continue;
        }
        out.Put(c);
        switch (state) {
        case kClearText:
            ++l1;
            if (eexec.Feed(c))
                state = kAfterEexec;
            break;
        case kAfterEexec:
            if (IsCMapTextWhite(c)) {
                ++l1;
                break;
            }
            state = kBinary;
            [[fallthrough]];
        case kBinary:
            ++l2;
            if (c == '0') {
                ++zeros;
                ++run;
            } else if (IsCMapTextWhite(c)) {
                ++run;
            } else {
                zeros = 0;
                run = 0;
            }
            if (zeros == 512) {
                // The zeros and the white space among them belong to the trailer.
                l2 -= run;
                state = kTrailer;
                trailerReached = true;
            }
            break;
        case kTrailer:
            ++run;
            if (cleartomark.Feed(c))
                state = kAfterCleartomark;
            break;
        case kAfterCleartomark:
            ++run;
            break;
        case kHeader: break;
        }
        if (pfb && --segmentLeft == 0) {
            resume = state;
            state = kHeader;
        }
    }
    if (l1 == 0 || l2 == 0)
        Fail("The Type 1 font file '" + PathOf(stream) + "' has one or more zero-length sections; this is illegal.",
             __LINE__);
    return {l1, l2, trailerReached ? run : 0};
}

std::uint32_t ReadType42Program(GFIL_FileStream& stream, ProgramOutput& out)
{
    GFIL_FileBuffer buffer;
    KeywordMatch sfnts("sfnts");
    const std::string path = PathOf(stream);
    // Find "sfnts" followed, after white space, by '['.
    for (;;) {
        int c;
        bool found = false;
        while ((c = FONT_Utils::ReadByte(stream, buffer)) >= 0)
            if (sfnts.Feed(c)) {
                found = true;
                break;
            }
        if (!found)
            Fail("The font file '" + path + "' didn't contain a 'sfnts' array.", __LINE__);
        while ((c = FONT_Utils::ReadByte(stream, buffer)) >= 0 && IsCMapTextWhite(c)) {
        }
        if (c < 0)
            Fail("The font file '" + path + "' didn't contain a '[' following 'sfnts'.", __LINE__);
        if (c == '[')
            break;
        sfnts.Reset(c);
    }
    // Hex strings up to ']'. Each string's last byte is a pad byte 00 that is dropped.
    std::uint32_t written = 0;
    int high = -1;       // first digit of a byte in progress
    int held = -1;       // the last complete byte, not yet written
    for (;;) {
        const int c = FONT_Utils::ReadByte(stream, buffer);
        if (c < 0)
            Fail("The font file '" + path + "' didn't contain a ']' following the 'snfts ['.", __LINE__);
        const int v = GLIB_HexDigitValue(c);
        if (v >= 0) {
            if (high < 0) {
                high = v;
                if (held >= 0) {
                    out.Put(held);
                    ++written;
                    held = -1;
                }
            } else {
                held = high * 16 + v;
                high = -1;
            }
        } else if (c == '>') {
            if (high >= 0 || held != 0)
                Fail("The font file '" + path + "' contains an invalid 'sfnts' string'.", __LINE__);
            held = -1;
        } else if (c == ']') {
            if (high >= 0 || held >= 0)
                Fail("The 'sfnts' array in font file  '" + path + "didn't end properly; missing >.", __LINE__);
            return written;
        }
    }
}

}  // namespace

bool FONT_Utils::DetectFontFileKind(const std::uint8_t* b, std::size_t length, FONT_FontFileKind& kind)
{
    kind = FONT_FFK_None;
    if (length < kKindBytes)
        return false;
    if (IsType1Header(b, length))
        kind = FONT_FFK_PFA;
    else if (StartsWith(b, length, "%!PS-TrueTypeFont"))
        kind = FONT_FFK_Type42;
    else if (b[0] == 0x80 && b[1] != 3 && IsType1Header(b + 6, length - 6))
        kind = FONT_FFK_PFB;
    else if (b[0] == 1 && b[1] != 0)
        kind = FONT_FFK_Other;
    return kind != FONT_FFK_None;
}

bool FONT_Utils::DetectFontFileKind(GFIL_FileStream& stream, FONT_FontFileKind& kind)
{
    const std::uint64_t position = stream.GetPosition();
    std::uint8_t bytes[kKindBytes];
    std::uint32_t count = kKindBytes;
    stream.Read(bytes, count);
    stream.SetPosition(position);
    return DetectFontFileKind(bytes, count, kind);
}

GLOB_StreamData FONT_Utils::ReadFontFile(GFIL_FileStream& stream, const GLOB_Object& dictionary)
{
    FONT_FontFileKind kind = FONT_FFK_None;
    if (!DetectFontFileKind(stream, kind) || kind == FONT_FFK_Other)
        Fail("The font file '" + PathOf(stream) + "' does not contain a known font format.", __LINE__);
    ProgramOutput out;
    if (kind == FONT_FFK_Type42) {
        const std::uint32_t length = ReadType42Program(stream, out);
        dictionary.PutInteger("Length1", static_cast<std::int32_t>(length));
        dictionary.RemovePath("Length2");
        dictionary.RemovePath("Length3");
    } else {
        const Type1Lengths lengths = ReadType1Program(stream, kind == FONT_FFK_PFB, out);
        dictionary.PutInteger("Length1", static_cast<std::int32_t>(lengths.l1));
        dictionary.PutInteger("Length2", static_cast<std::int32_t>(lengths.l2));
        dictionary.PutInteger("Length3", static_cast<std::int32_t>(lengths.l3));
    }
    return out.Finish();
}

bool FONT_Utils::IsBase14FontName(const std::string& name)
{
    static const char* const kNames[] = {"Courier",     "Courier-Bold",      "Courier-Oblique",
                                         "Courier-BoldOblique", "Helvetica", "Helvetica-Bold",
                                         "Helvetica-Oblique",   "Helvetica-BoldOblique", "Symbol",
                                         "Times-Roman", "Times-Bold",        "Times-Italic",
                                         "Times-BoldItalic",    "ZapfDingbats"};
    for (const char* n : kNames)
        if (name == n)
            return true;
    return false;
}

std::string FONT_Utils::GetSystemFontName(const std::string& name)
{
    static const char* const kPairs[][2] = {
        {"Helvetica", "ArialMT"},
        {"Helvetica-Bold", "Arial-BoldMT"},
        {"Helvetica-Oblique", "Arial-ItalicMT"},
        {"Helvetica-BoldOblique", "Arial-BoldItalicMT"},
        {"Times-Roman", "TimesNewRomanPSMT"},
        {"Times-Bold", "TimesNewRomanPS-BoldMT"},
        {"Times-Italic", "TimesNewRomanPS-ItalicMT"},
        {"Times-BoldItalic", "TimesNewRomanPS-BoldItalicMT"},
    };
    for (const auto& pair : kPairs)
        if (name == pair[0])
            return pair[1];
    return name;
}

std::string FONT_Utils::StripSubsetPrefix(const std::string& name)
{
    return name.size() > 7 && name[6] == '+' ? name.substr(7) : name;
}

std::string FONT_Utils::AddToCode(const std::uint8_t* code, std::size_t n, std::uint32_t v)
{
    std::string result(n, '\0');
    for (std::size_t i = 0; i < n && i < 4; ++i)
        result[n - 1 - i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    for (std::size_t i = n; i-- > 0;)
        result[i] = static_cast<char>((code[i] + static_cast<std::uint8_t>(result[i])) & 0xFF);
    return result;
}

std::ostream& FONT_Utils::WriteHexCode(const std::uint8_t* bytes, std::size_t length, std::ostream& out)
{
    const char fill = out.fill();
    const std::streamsize width = out.width();
    const std::ios_base::fmtflags flags = out.flags();
    out << "<";
    for (std::size_t i = 0; i < length; ++i)
        out << std::hex << std::nouppercase << std::setfill('0') << std::setw(2) << int(bytes[i]);
    out << ">";
    out.fill(fill);
    out.width(width);
    out.flags(flags);
    return out;
}

int FONT_Utils::ReadByte(GFIL_FileStream& stream, GFIL_FileBuffer& buffer)
{
    if (buffer.IsEmpty() || buffer.GetLength() == 0) {
        if (!buffer.IsEmpty() && buffer.IsEndOfFile())
            return -1;
        buffer = stream.ReadBlock();
        if (buffer.IsEmpty() || buffer.GetLength() == 0)
            return -1;
    }
    const int c = buffer.GetData()[0];
    buffer.Skip(1);
    return c;
}
