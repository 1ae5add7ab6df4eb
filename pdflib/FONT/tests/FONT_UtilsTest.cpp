#include "FONT/FONT_Exception.h"
#include "FONT/FONT_FontFusionFace.h"
#include "FONT/FONT_Utils.h"
#include "FONT_TestSupport.h"
#include "FILT/FILT_FilterBuffer.h"
#include "GFIL/GFIL_FileSpec.h"
#include "GFIL/GFIL_FileStream.h"
#include "GFIL/GFIL_FileSystem.h"
#include "GLOB/GLOB_Object.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "GRPH/GRPH_Matrix.h"
#include "GRPH/GRPH_Path.h"
#include "testsupport/VX_StreamBytes.h"

#include <iomanip>

using namespace font_test;

namespace {

std::string Decoded(const GLOB_StreamData& data)
{
    return VX_ReadWholeStream(data);
}

struct FontFile {
    std::string program;
    int length1 = -1, length2 = -1, length3 = -1;
};

FontFile ReadFontFileAt(const std::string& path)
{
    GFIL_FileSpec spec(path);
    spec->Open(GFIL_FileSystem::kRead);
    GFIL_FileStream stream(spec);
    const GLOB_Object dict = GLOB_MakeDict();
    dict.PutInteger("Length2", 77);
    dict.PutInteger("Length3", 77);
    FontFile result;
    result.program = Decoded(FONT_Utils::ReadFontFile(stream, dict));
    result.length1 = dict.GetInteger("Length1", -1);
    result.length2 = dict.GetInteger("Length2", -1);
    result.length3 = dict.GetInteger("Length3", -1);
    return result;
}

FontFile ReadFontFileOf(const std::string& bytes)
{
    static int serial = 0;
    const std::string path = ScratchDir() + "/file" + std::to_string(++serial);
    WriteFile(path, bytes);
    return ReadFontFileAt(path);
}

// The message of the FONT_Exception that reading the bytes raises.
std::string ReadError(const std::string& bytes)
{
    try {
        ReadFontFileOf(bytes);
    } catch (const FONT_Exception& e) {
        EXPECT_EQ(e.GetCode(), FONT_ErrFontFile);
        return e.GetNarrowMessage();
    }
    return "no error";
}

// The same outlines in both programs for a few glyphs.
void ExpectSameOutlines(const std::string& a, const std::string& b)
{
    FONT_FontFusionFace fa(a.data(), a.size(), "A"), fb(b.data(), b.size(), "B");
    ASSERT_EQ(fa.GetGlyphCount(), fb.GetGlyphCount());
    for (std::uint16_t g : {1, 10, 36, 100}) {
        if (g >= fa.GetGlyphCount())
            continue;
        GRPH_Path pa, pb;
        fa.LoadGlyph(g, GRPH_Matrix(12, 3, -2, 11, 5, 6));
        fa.GetGlyphPath(pa);
        fb.LoadGlyph(g, GRPH_Matrix(12, 3, -2, 11, 5, 6));
        fb.GetGlyphPath(pb);
        EXPECT_TRUE(pa.IsEqual(pb)) << g;
    }
}

const std::string kPfaHead = "%!PS-AdobeFont-1.0: Test 001.000\n/FontName /Test def\ncurrentfile eexec\n";

}  // namespace

TEST(FontUtils, KindFromTheFirst25Bytes)
{
    struct Case {
        std::string bytes;
        FONT_FontFileKind kind;
    };
    const std::string pfbHeader = std::string("\x80\x01\x10\x00\x00\x00", 6);
    const Case cases[] = {
        {"%!FontType1-1.0: Test 0001", FONT_FFK_PFA},
        {"%!FontType1-1.0: Test 01", FONT_FFK_None},  // 24 bytes
        {"%!PS-AdobeFont-1.0: Test 001", FONT_FFK_PFA},
        {"%!PS-TrueTypeFont-1.0-2.0 xx", FONT_FFK_Type42},
        {pfbHeader + "%!PS-AdobeFont-1.0: T 00", FONT_FFK_PFB},
        {pfbHeader + "%!FontType1-1.0: Test 0001", FONT_FFK_PFB},
        {std::string("\x80\x03\x10\x00\x00\x00", 6) + "%!PS-AdobeFont-1.0: T 00", FONT_FFK_None},
        {pfbHeader + "%!PS-Other-1.0: Test 0001", FONT_FFK_None},
        {std::string("\x01\x04\x04\x02", 4) + std::string(21, 'x'), FONT_FFK_Other},
        {std::string("\x01\x00\x04\x02", 4) + std::string(21, 'x'), FONT_FFK_None},
        {std::string(30, 'x'), FONT_FFK_None},
    };
    for (const Case& c : cases) {
        FONT_FontFileKind kind = FONT_FFK_PFA;
        EXPECT_EQ(FONT_Utils::DetectFontFileKind(reinterpret_cast<const std::uint8_t*>(c.bytes.data()),
                                                 c.bytes.size(), kind),
                  c.kind != FONT_FFK_None)
            << c.bytes;
        EXPECT_EQ(kind, c.kind) << c.bytes;
    }

    // On a file: the position is put back.
    const std::string path = ScratchDir() + "/kind";
    WriteFile(path, "xyz" + cases[3].bytes);
    GFIL_FileSpec spec(path);
    spec->Open(GFIL_FileSystem::kRead);
    GFIL_FileStream stream(spec);
    stream.SetPosition(3);
    FONT_FontFileKind kind = FONT_FFK_None;
    EXPECT_TRUE(FONT_Utils::DetectFontFileKind(stream, kind));
    EXPECT_EQ(kind, FONT_FFK_Type42);
    EXPECT_EQ(stream.GetPosition(), 3u);
}

TEST(FontUtils, Type1SectionLengths)
{
    const std::string binary = "\x9a\x33\xff\x00 binary\x01\x02";
    std::string zeros;
    for (int line = 0; line < 8; ++line)
        zeros += std::string(64, '0') + "\n";
    const std::string trailer = "\n" + zeros + "cleartomark\n";

    const FontFile full = ReadFontFileOf(kPfaHead + binary + trailer);
    EXPECT_EQ(full.length1, static_cast<int>(kPfaHead.size()));
    EXPECT_EQ(full.length2, static_cast<int>(binary.size()));
    EXPECT_EQ(full.length3, static_cast<int>(trailer.size()));
    EXPECT_EQ(full.program, kPfaHead + binary + trailer);

    // White space after eexec belongs to the clear text.
    const FontFile spaced = ReadFontFileOf(kPfaHead + "\r\n \t" + binary + trailer);
    EXPECT_EQ(spaced.length1, static_cast<int>(kPfaHead.size()) + 4);

    // Without the zeros every byte after the clear text is binary.
    const FontFile noZeros = ReadFontFileOf(kPfaHead + binary + "\ncleartomark\n");
    EXPECT_EQ(noZeros.length2, static_cast<int>(binary.size()) + 13);
    EXPECT_EQ(noZeros.length3, 0);

    // The same program as PFB segments: headers are not copied.
    auto segment = [](int type, const std::string& data) {
        std::string header = "\x80";
        header += static_cast<char>(type);
        for (int i = 0; i < 4; ++i)
            header += static_cast<char>((data.size() >> (8 * i)) & 0xFF);
        return header + data;
    };
    const std::string pfb = segment(1, kPfaHead) + segment(2, binary) + segment(1, trailer) + "\x80\x03";
    const FontFile fromPfb = ReadFontFileOf(pfb);
    EXPECT_EQ(fromPfb.program, full.program);
    EXPECT_EQ(fromPfb.length1, full.length1);
    EXPECT_EQ(fromPfb.length2, full.length2);
    EXPECT_EQ(fromPfb.length3, full.length3);

    // A segment length past the end of the file ends at the end of the file.
    const FontFile truncated = ReadFontFileOf(segment(1, kPfaHead) + "\x80\x02\xff\xff\xff\x7f" + binary);
    EXPECT_EQ(truncated.length2, static_cast<int>(binary.size()));

    EXPECT_EQ(ReadError(segment(1, kPfaHead) + "\x81\x02\x01\x00\x00\x00x"), "Invalid PFB segment code: 129");
    EXPECT_NE(ReadError("%!PS-AdobeFont-1.0: Test 001.000\n/FontName /Test def\n").find(
                  "' has one or more zero-length sections; this is illegal."),
              std::string::npos);
    EXPECT_NE(ReadError(std::string("\x01\x04\x04\x02", 4) + std::string(40, 'x'))
                  .find("' does not contain a known font format."),
              std::string::npos);
    EXPECT_NE(ReadError("tiny").find("' does not contain a known font format."), std::string::npos);
}

TEST(FontUtils, Type42SfntsStrings)
{
    const std::string head = "%!PS-TrueTypeFont-1.0-1.0\n/sfnt /sfntsx /sfnts";
    EXPECT_EQ(ReadFontFileOf(head + " [<0001000000>] def").program, std::string("\0\1\0\0", 4));
    const FontFile two = ReadFontFileOf(head + "\n[\n<00 0A\nff00> <AB00>\n] def");
    EXPECT_EQ(two.program, std::string("\0\x0a\xff\xab", 4));
    EXPECT_EQ(two.length1, 4);
    EXPECT_EQ(two.length2, -1);  // removed
    EXPECT_EQ(two.length3, -1);

    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {head + " [<0001000001>]", "' contains an invalid 'sfnts' string'."},
        {head + " [<000>]", "' contains an invalid 'sfnts' string'."},
        {head + " [<>]", "' contains an invalid 'sfnts' string'."},
        {head + " [<0000", "' didn't contain a ']' following the 'snfts ['."},
        {head + " [<0000]", "didn't end properly; missing >."},
        {"%!PS-TrueTypeFont-1.0-1.0\n/sfntz [<00>]", "' didn't contain a 'sfnts' array."},
        {head + "    ", "' didn't contain a '[' following 'sfnts'."},
    };
    for (const Case& c : cases) {
        const std::string message = ReadError(c.text);
        EXPECT_NE(message.find(c.message), std::string::npos) << c.text << ": " << message;
    }
    // A word after "sfnts" other than '[' resumes the search, that byte included.
    EXPECT_EQ(ReadFontFileOf(head + "sfnts [<0100>]").program, std::string("\1", 1));
}

TEST(FontUtils, UrwType1FilesBecomeStreamsThatReload)
{
    const std::string t1 = kUrwType1 + "NimbusSans-Bold.t1";
    FONT_REQUIRE_FILE(t1);
    int status = 0;
    const std::string pfb = ScratchDir() + "/NimbusSans-Bold.pfb";
    const std::string hex = ScratchDir() + "/NimbusSans-Bold.pfa";
    font_test::Run("t1binary " + t1 + " " + pfb + " 2>/dev/null && t1ascii " + pfb + " " + hex + " 2>/dev/null",
                   status);
    if (status != 0)
        GTEST_SKIP() << "t1utils is not installed";
    const std::string pfbBytes = ReadFile(pfb);
    ASSERT_GT(pfbBytes.size(), 6u);
    const int firstSegment = static_cast<unsigned char>(pfbBytes[2]) | (static_cast<unsigned char>(pfbBytes[3]) << 8) |
                             (static_cast<unsigned char>(pfbBytes[4]) << 16);

    const std::string original = ReadFile(t1);
    for (const std::string& path : {t1, pfb, hex}) {
        SCOPED_TRACE(path);
        const FontFile file = ReadFontFileAt(path);
        EXPECT_EQ(file.length1, firstSegment);
        EXPECT_GT(file.length2, 0);
        // t1binary and t1ascii keep the zeros of the .t1 inside the binary
        // part; only the hex form turns them into other characters.
        if (path == hex)
            EXPECT_EQ(file.length3, 0);
        else
            EXPECT_GT(file.length3, 512);
        EXPECT_EQ(file.length1 + file.length2 + file.length3, static_cast<int>(file.program.size()));
        ExpectSameOutlines(original, file.program);
    }
}

TEST(FontUtils, Type42FileRoundTrips)
{
    FONT_REQUIRE_FILE(kDejaVu);
    const std::string ttf = ReadFile(kDejaVu);
    std::ostringstream ps;
    ps << "%!PS-TrueTypeFont-1.0-2.37\n11 dict begin\n/FontName /DejaVuSans def\n/sfnts [\n";
    const std::size_t piece = 32000;
    for (std::size_t at = 0; at < ttf.size(); at += piece) {
        ps << "<";
        for (std::size_t i = at; i < std::min(ttf.size(), at + piece); ++i) {
            if ((i - at) % 32 == 0)
                ps << "\n";
            ps << std::hex << std::setw(2) << std::setfill('0') << (at % 2 ? std::uppercase : std::nouppercase)
               << int(static_cast<unsigned char>(ttf[i]));
        }
        ps << "00>\n";
    }
    ps << "] def\nFontName currentdict end definefont pop\n";
    const FontFile file = ReadFontFileOf(ps.str());
    EXPECT_EQ(file.program, ttf);
    EXPECT_EQ(file.length1, static_cast<int>(ttf.size()));
    ExpectSameOutlines(ttf, file.program);
}

TEST(FontUtils, NamesCodesAndHex)
{
    EXPECT_EQ(FONT_Utils::StripSubsetPrefix("ABCDEF+Helvetica"), "Helvetica");
    EXPECT_EQ(FONT_Utils::StripSubsetPrefix("abc12#+X1"), "X1");
    EXPECT_EQ(FONT_Utils::StripSubsetPrefix("ABCDE+Helvetica"), "ABCDE+Helvetica");
    EXPECT_EQ(FONT_Utils::StripSubsetPrefix("ABCDEF+"), "ABCDEF+");
    EXPECT_EQ(FONT_Utils::GetSystemFontName("Courier"), "Courier");
    EXPECT_EQ(FONT_Utils::GetSystemFontName("Times-BoldItalic"), "TimesNewRomanPS-BoldItalicMT");
    EXPECT_EQ(FONT_Utils::GetSystemFontName("Helvetica-Oblique"), "Arial-ItalicMT");
    EXPECT_TRUE(FONT_Utils::IsBase14FontName("ZapfDingbats"));
    EXPECT_TRUE(FONT_Utils::IsBase14FontName("Courier-BoldOblique"));
    EXPECT_FALSE(FONT_Utils::IsBase14FontName("helvetica"));
    EXPECT_FALSE(FONT_Utils::IsBase14FontName("Arial"));

    struct Case {
        std::string code;
        std::uint32_t v;
        std::string sum;
    };
    const Case cases[] = {
        {"\x12\x34", 0x0102, "\x13\x36"},
        {std::string("\x00\xff", 2), 1, std::string("\x00\x00", 2)},  // no carry between bytes
        {std::string("\x00", 1), 0x1FF, "\xff"},
        {std::string("\x01\x00\x00\x00\x00", 5), 0x01020304, std::string("\x01\x01\x02\x03\x04", 5)},
        {"", 5, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FONT_Utils::AddToCode(reinterpret_cast<const std::uint8_t*>(c.code.data()), c.code.size(), c.v),
                  c.sum);

    std::ostringstream out;
    out << std::uppercase << std::setfill('*');
    const std::uint8_t bytes[] = {0x0A, 0xFF};
    FONT_Utils::WriteHexCode(bytes, 2, out) << std::setw(4) << 255;
    EXPECT_EQ(out.str(), "<0aff>*255");
}
