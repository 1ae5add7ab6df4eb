#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "CPDF/font/CPDF_BaseFont.h"
#include "CPDF/CPDF_Exception.h"
#include "CPDF/font/CPDF_FontDescriptor.h"
#include "CPDF/font/CPDF_FontFile.h"
#include "CPDF/font/CPDF_MMType1Font.h"
#include "CPDF/font/CPDF_TrueTypeFont.h"
#include "CPDF/font/CPDF_Type1Font.h"
#include "CPDF/tests/CPDF_TestFont.h"
#include "FONT/FONT_AcrobatContextWin32.h"
#include "FONT/tests/FONT_TestSupport.h"
#include "GFIL/GFIL_FileSpec.h"
#include "GLIB/GLIB_Exception.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "GRPH/GRPH_Matrix.h"
#include "GRPH/GRPH_Path.h"
#include "testsupport/VX_LogCapture.h"
#include "testsupport/VX_Tools.h"

#include <sys/stat.h>

#include <cstdio>
#include <fstream>

namespace {

GLOB_Object Dict(const GLOB_Doc& doc, const std::string& text)
{
    return doc.ParseObject(text.c_str(), 0);
}

std::string Widths500()
{
    std::string text = "/FirstChar 0 /LastChar 255 /Widths [";
    for (int i = 0; i < 256; ++i)
        text += " 500";
    return text + " ]";
}

GRPH_Rect Outline(CPDF_FontCore& font, const CPDF_DecodedChar& c)
{
    GRPH_Path path;
    font.GetGlyphOutline(c, GRPH_Matrix(), path);
    return path.GetBounds();
}

// No font folders while it lives: no face at all can be found.
struct NoFontFolders {
    NoFontFolders() { FONT_AcrobatContextWin32::SetFontFolders(std::vector<std::string>{}); }
    ~NoFontFolders() { FONT_AcrobatContextWin32::SetFontFolders(std::nullopt); }
};

}  // namespace

TEST(BaseFont, HelveticaFoundThroughTheNameMap)
{
    FONT_REQUIRE_FILE(font_test::kUrwType1 + "NimbusSans-Regular.t1");
    GLOB_Doc doc = GLOB_NewMemoryDoc();
    CPDF_Type1Font font(Dict(doc, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"));
    VX_LogCapture log;
    EXPECT_TRUE(font.IsBase14Font());
    EXPECT_FALSE(font.IsSymbolic());
    EXPECT_TRUE(font.HasFontProgram());
    EXPECT_EQ(log.Size(), 0u);

    CPDF_DecodedString chars;
    font.DecodeString("A B", chars);
    ASSERT_EQ(chars.GetCount(), 3u);
    EXPECT_EQ(chars[0].code, FONT_CMapCode(std::uint8_t('A')));
    EXPECT_NE(chars[0].glyph.GetCID(), 0);
    EXPECT_TRUE(font.IsBlankGlyph(chars[1]));
    EXPECT_FALSE(font.IsBlankGlyph(chars[0]));
    // No Widths: the program's advances (NimbusSans: A 667, space 278).
    EXPECT_NEAR(font.GetCharAdvance(chars[0], 0.0, 0.0).x, 0.667, 1e-3);
    EXPECT_NEAR(font.GetCharsAdvance(chars, 0.1, 0.2).x, 0.667 * 2 + 0.278 + 0.3 + 0.2, 2e-3);
    EXPECT_NEAR(font.GetStringAdvance("A B", 0.1, 0.2).x, font.GetCharsAdvance(chars, 0.1, 0.2).x, 1e-9);

    const GRPH_Rect box = Outline(font, chars[0]);
    EXPECT_GT(box.x1 - box.x0, 0.5);
    EXPECT_NEAR(box.y1, 0.729, 0.02);  // cap height of the A
    EXPECT_TRUE(Outline(font, chars[1]).x1 == 0.0);

    // The standard metrics stand in for the missing descriptor.
    double stemV = 0, stemH = 0;
    font.GetStemWidths(stemV, stemH);
    EXPECT_DOUBLE_EQ(stemV, 0.088);
    EXPECT_DOUBLE_EQ(stemH, 0.088);
}

TEST(BaseFont, StandardMetricsBoxAndStems)
{
    GLOB_Doc doc = GLOB_NewMemoryDoc();
    CPDF_Type1Font times(Dict(doc, "<< /Type /Font /Subtype /Type1 /BaseFont /Times-Roman >>"));
    const GRPH_Rect box = times.GetFontBBox();
    EXPECT_DOUBLE_EQ(box.x0, -0.168);
    EXPECT_DOUBLE_EQ(box.y0, -0.218);
    EXPECT_DOUBLE_EQ(box.x1, 1.0);
    EXPECT_DOUBLE_EQ(box.y1, 0.898);

    const CPDF_FontDescriptor zapf = CPDF_BaseFont::MakeStandardFontDescriptor("ZapfDingbats");
    EXPECT_EQ(zapf.GetFontName(), "ZapfDingbats");
    EXPECT_DOUBLE_EQ(zapf.GetNumber("StemH", 0), 28);
    EXPECT_TRUE(zapf.TestFlags(CPDF_FontDescriptor::kSymbolic));
    EXPECT_DOUBLE_EQ(CPDF_BaseFont::MakeStandardFontDescriptor("Times-Italic").GetNumber("ItalicAngle", 0), -15.5);

    // A TrueType font of a standard name is no standard font.
    CPDF_TrueTypeFont other(Dict(doc, "<< /Type /Font /Subtype /TrueType /BaseFont /Helvetica-Bold >>"));
    EXPECT_FALSE(other.IsBase14Font());
    EXPECT_TRUE(CPDF_Type1Font(Dict(doc, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold >>")).IsBase14Font());
    double stemV = 1, stemH = 1;
    other.GetStemWidths(stemV, stemH);
    EXPECT_EQ(stemV, 0.0);
    EXPECT_EQ(stemH, 0.0);
    try {
        other.GetFontBBox();
        ADD_FAILURE();
    } catch (const CPDF_Exception& e) {
        EXPECT_EQ(e.GetCode(), 1128032);
    }

    // Symbol without Encoding is symbolic: no standard encoding applied.
    EXPECT_TRUE(CPDF_Type1Font(Dict(doc, "<< /Type /Font /Subtype /Type1 /BaseFont /Symbol >>")).IsSymbolic());
    EXPECT_EQ(CPDF_MMType1Font(Dict(doc, "<< /Type /Font /Subtype /MMType1 >>")).GetFontType(), CPDF_FT_MMType1);
}

TEST(BaseFont, FontFoundNowhereMeasuresWithWidthsOnly)
{
    const NoFontFolders none;
    GLOB_Doc doc = GLOB_NewMemoryDoc();
    CPDF_Type1Font font(Dict(doc, "<< /Type /Font /Subtype /Type1 /BaseFont /NoSuchFontAnywhere " + Widths500() +
                                      " >>"));
    VX_LogCapture log;
    CPDF_DecodedString chars;
    font.DecodeString(std::string("a b\0", 4), chars);
    font.DecodeString("xyz", chars);
    std::vector<std::string> texts = log.Texts();
    // Without folders the look-up also says where it searches.
    std::erase_if(texts, [](const std::string& t) { return t.rfind("No Acrobat installation", 0) == 0; });
    ASSERT_EQ(texts, std::vector<std::string>{"Failed to located non-embedded font NoSuchFontAnywhere, trying "
                                              "to continue with stub font face"});
    EXPECT_EQ(chars.GetCount(), 3u);
    EXPECT_FALSE(font.HasFontProgram());
    // The shown example: 3 x 0.1 + 1 x 0.2 + 1.5.
    EXPECT_DOUBLE_EQ(font.GetStringAdvance("a b", 0.1, 0.2).x, 2.0);
    // The stub face keeps the code as its glyph: code 0 is .notdef, blank.
    font.DecodeString(std::string("\0x", 2), chars);
    EXPECT_TRUE(font.IsBlankGlyph(chars[0]));
    EXPECT_FALSE(font.IsBlankGlyph(chars[1]));
    try {
        Outline(font, chars[1]);
        ADD_FAILURE();
    } catch (const GLIB_Exception& e) {
        EXPECT_EQ(e.GetCode(), 1170005);
    }
    EXPECT_EQ(font.GetGlyphIndex(256), 0);
}

// A non-embedded font that is not found (a misspelt or a system font name)
// is drawn with a standard face chosen by the descriptor's flags and the
// name's style words, with one warning naming both.
TEST(BaseFont, MissingFontGetsAStandardFaceInItsPlace)
{
    FONT_REQUIRE_FILE(font_test::kUrwType1 + "NimbusRoman-Italic.t1");
    struct Case {
        const char* name;
        int32_t flags;  // -1: no descriptor
        const char* substitute;
    };
    const Case cases[] = {
        {"Times-Italics", 98, "Times-Italic"},
        {"Verdana", 32, "Helvetica"},
        {"Calibri", 32, "Helvetica"},
        {"Calibri-BoldItalic", 32, "Helvetica-BoldOblique"},
        {"Georgia", -1, "Times-Roman"},
        {"SomeFont", 34, "Times-Roman"},
        {"SomeFont", 32 | 0x40000, "Helvetica-Bold"},
        {"Consolas", 33, "Courier"},
        {"LetterGothic-Bold", 1 | 32, "Courier-Bold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GLOB_Doc doc = GLOB_NewMemoryDoc();
        std::string dict = std::string("<< /Type /Font /Subtype /TrueType /BaseFont /") + c.name + " " + Widths500();
        if (c.flags >= 0)
            dict += std::string(" /FontDescriptor << /Type /FontDescriptor /FontName /") + c.name + " /Flags " +
                    std::to_string(c.flags) + " /FontBBox [0 0 1000 1000] /ItalicAngle 0 /Ascent 700 /Descent -200 "
                    "/CapHeight 700 /StemV 80 >>";
        CPDF_TrueTypeFont font(Dict(doc, dict + " >>"));
        VX_LogCapture log;
        CPDF_DecodedString chars;
        font.DecodeString("A", chars);
        GRPH_Rect box;
        EXPECT_NO_THROW(box = Outline(font, chars[0]));
        EXPECT_GT(box.x1 - box.x0, 0.1);
        EXPECT_EQ(log.Texts(), std::vector<std::string>{std::string("Non-embedded font ") + c.name +
                                                        " not found, using " + c.substitute + " in its place"});
        // The glyph is the standard face's own.
        GLOB_Doc other = GLOB_NewMemoryDoc();
        CPDF_Type1Font standard(Dict(other, std::string("<< /Type /Font /Subtype /Type1 /BaseFont /") +
                                                c.substitute + " >>"));
        CPDF_DecodedString same;
        standard.DecodeString("A", same);
        const GRPH_Rect expected = Outline(standard, same[0]);
        EXPECT_NEAR(box.x0, expected.x0, 1e-9);
        EXPECT_NEAR(box.x1, expected.x1, 1e-9);
        EXPECT_NEAR(box.y1, expected.y1, 1e-9);
    }
}

TEST(BaseFont, EmbeddedTrueTypeUsesTheProgramsOwnMapping)
{
    FONT_REQUIRE_FONTTOOLS();
    FONT_REQUIRE_FILE(font_test::kDejaVu);
    int status = 0;
    const std::string oracle = font_test::Run(
        std::string(font_test::kPython) +
            " -c \"from fontTools.ttLib import TTFont; f=TTFont('" + font_test::kDejaVu +
            "'); c=f.getBestCmap(); print(f.getGlyphID(c[65]), f['hmtx'][c[65]][0] / f['head'].unitsPerEm)\"",
        status);
    ASSERT_EQ(status, 0);
    int gid = 0;
    double advance = 0;
    std::istringstream(oracle) >> gid >> advance;

    GLOB_Doc doc = GLOB_NewMemoryDoc();
    const std::string bytes = font_test::ReadFile(font_test::kDejaVu);
    const CPDF_FontFile file(2, doc.NewStream(GLOB_StreamData(bytes, 1u << 30), Dict(doc, "<< >>")));
    CPDF_FontDescriptor descriptor(900, 700, -200, CPDF_FontDescriptor::kNonsymbolic, GRPH_Rect(0, 0, 1000, 1000),
                                   "ABCDEF+DejaVuSans", 0, 80, &doc);
    descriptor.SetFontFile(file);
    CPDF_TrueTypeFont font(Dict(doc, "<< /Type /Font /Subtype /TrueType /BaseFont /Other >>"));
    font.SetFontDescriptor(descriptor);
    EXPECT_EQ(font.GetBaseFontName(), "DejaVuSans");
    EXPECT_TRUE(font.IsEmbedded());
    EXPECT_TRUE(font.Embed());
    CPDF_DecodedString chars;
    font.DecodeString("A", chars);
    EXPECT_EQ(chars[0].glyph.GetCID(), gid);
    EXPECT_NEAR(font.GetCharAdvance(chars[0], 0, 0).x, advance, 1e-3);
    EXPECT_GT(Outline(font, chars[0]).x1, 0.3);
    double stemV = 0, stemH = 0;
    font.GetStemWidths(stemV, stemH);
    EXPECT_DOUBLE_EQ(stemV, 0.08);
}

TEST(BaseFont, DifferencesOverTheBaseEncoding)
{
    FONT_REQUIRE_FILE(font_test::kUrwType1 + "NimbusSans-Regular.t1");
    GLOB_Doc doc = GLOB_NewMemoryDoc();
    CPDF_Type1Font plain(Dict(doc, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"));
    CPDF_Type1Font font(Dict(doc, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding << /BaseEncoding "
                                  "/WinAnsiEncoding /Differences [ 65 /B /nosuchglyph 200 /eacute ] >> >>"));
    plain.LoadFace();
    font.LoadFace();
    EXPECT_EQ(font.GetGlyphIndex('A'), plain.GetGlyphIndex('B'));
    // An unknown name keeps the base encoding's glyph.
    EXPECT_EQ(font.GetGlyphIndex('B'), plain.GetGlyphIndex('B'));
    EXPECT_NE(font.GetGlyphIndex(200), 0);
    // WinAnsi 0xE9 is eacute; the standard encoding has nothing there.
    EXPECT_EQ(font.GetGlyphIndex(0xE9), font.GetGlyphIndex(200));
    EXPECT_NE(plain.GetGlyphIndex(0xE9), font.GetGlyphIndex(0xE9));
    CPDF_DecodedString chars;
    font.DecodeString("A", chars);
    EXPECT_NEAR(font.GetCharAdvance(chars[0], 0, 0).x, 0.667, 1e-3);
}

TEST(BaseFont, Validation)
{
    GLOB_Doc doc = GLOB_NewMemoryDoc();
    struct Case {
        std::string dict;
        bool valid;
        std::string message;
    };
    const Case cases[] = {
        {"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>", true, ""},
        {"[ 1 ]", false, "The font object must be a dictionary, found: Array"},
        {"<< /Type /Font /Subtype /Type1 /BaseFont 3 /Encoding /WinAnsiEncoding >>", false,
         "The dictionary's BaseFont value is not a name: 3 of type Integer\n"
         "The dictionary does not contain the required FirstChar key\n"
         "The dictionary does not contain the required FontDescriptor key\n"
         "The font descriptor object is not a dictionary"},
    };
    for (const Case& c : cases) {
        std::string message;
        EXPECT_EQ(CPDF_Type1Font(Dict(doc, c.dict)).Validate(&message), c.valid) << c.dict;
        EXPECT_EQ(message, c.message) << c.dict;
    }
}

TEST(BaseFont, EmbedsTheLocatedProgram)
{
    FONT_REQUIRE_FILE(font_test::kUrwType1 + "NimbusSans-Regular.t1");
    GLOB_Doc doc = GLOB_NewMemoryDoc();
    CPDF_Type1Font font(doc.ParseObject("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>", 0));
    VX_LogCapture log;
    ASSERT_TRUE(font.Embed());
    EXPECT_TRUE(font.IsEmbedded());
    EXPECT_EQ(font.GetSubtype(), "Type1");
    EXPECT_EQ(font.GetDict().GetInteger("FirstChar", -1), 0);
    EXPECT_EQ(font.GetDict().GetInteger("LastChar", -1), 255);
    EXPECT_DOUBLE_EQ(font.GetWidth('A'), 667);
    EXPECT_EQ(CPDF_FontDescriptor(font.GetFontDescriptor()).GetFontFile().GetKind(), 1);

    // Without descriptor and of no standard name: nothing is written.
    CPDF_Type1Font other(doc.ParseObject("<< /Type /Font /Subtype /Type1 /BaseFont /Foo >>", 0));
    log.Clear();
    EXPECT_FALSE(other.Embed());
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"Error embedding font Foo - required font descriptor is missing."});
    EXPECT_FALSE(other.HasFontDescriptor());
}

TEST(BaseFont, FilesThatAreNoProgramOnTheSearchPathArePassedOver)
{
    FONT_REQUIRE_FILE(font_test::kDejaVu);
    FONT_REQUIRE_FILE(font_test::kUrwType1 + "NimbusSans-Regular.t1");
    // A folder ahead of the URW fonts holds a file under the font's own name
    // that is no program to embed: a bare TrueType file, or a file of the
    // kind that is recognised but not read.
    const struct {
        const char* what;
        std::string bytes;
        const char* refusal;
    } cases[] = {
        {"bare TrueType", font_test::ReadFile(font_test::kDejaVu), "Failed to determine type of font file '"},
        {"other kind", std::string("\x01\x04\x04\x02") + std::string(60, 'x'), "Unexpected type 3for font file '"},
    };
    for (const auto& c : cases) {
        const VX_TempPath folder("vx_bare_font", "");
        ASSERT_EQ(::mkdir(folder.Path().c_str(), 0755), 0);
        const std::string bare = folder.Path() + "/Helvetica";
        std::ofstream(bare, std::ios::binary) << c.bytes;
        FONT_ResourceContext context;
        context.AddFontFolder(GFIL_FileSpec(font_test::kUrwType1));
        context.AddFontFolder(GFIL_FileSpec(folder.Path()));
        GLOB_Doc doc = GLOB_NewMemoryDoc();
        const char* dict = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /FirstChar 65 /LastChar 65 /Widths [667] >>";

        // The next candidate, the URW program, is embedded.
        CPDF_Type1Font font(doc.ParseObject(dict, 0));
        font.SetResourceContext(context);
        VX_LogCapture log;
        EXPECT_TRUE(font.Embed()) << c.what;
        EXPECT_EQ(CPDF_FontDescriptor(font.GetFontDescriptor()).GetFontFile().GetKind(), 1) << c.what;
        ASSERT_EQ(log.Size(), 1u) << c.what;
        EXPECT_EQ(log.Lines()[0].level, unsigned(GLIB_LOG_WARNING));
        EXPECT_EQ(log.Texts()[0], std::string("Passing over font file for Helvetica: ") + c.refusal + bare + "'")
            << c.what;

        // With no other candidate (a name of no standard font), the refusal
        // is the error and nothing is embedded.
        const std::string other = folder.Path() + "/Foo";
        std::ofstream(other, std::ios::binary) << c.bytes;
        CPDF_Type1Font only(doc.ParseObject("<< /Type /Font /Subtype /Type1 /BaseFont /Foo /FirstChar 65 /LastChar 65 "
                                            "/Widths [500] /FontDescriptor << /Type /FontDescriptor /FontName /Foo "
                                            "/Flags 32 /FontBBox [0 0 1000 1000] /ItalicAngle 0 /Ascent 800 "
                                            "/Descent -200 /CapHeight 700 /StemV 80 >> >>",
                                            0));
        only.SetResourceContext(context);
        log.Clear();
        EXPECT_FALSE(only.Embed()) << c.what;
        EXPECT_FALSE(only.IsEmbedded()) << c.what;
        ASSERT_FALSE(log.Texts().empty()) << c.what;
        EXPECT_EQ(log.Texts().back(), std::string("Error embedding font Foo: ") + c.refusal + other + "'") << c.what;
        std::remove(other.c_str());
        std::remove(bare.c_str());
    }
}

TEST(FontCore, CharsAdvanceSumsEachCharacter)
{
    GLOB_Doc doc = GLOB_NewMemoryDoc();
    CPDF_Font font = CPDF_MakeTestFont(doc, "F");
    CPDF_FontCore& core = *font.GetCore();
    const GLOB_Object widths = doc.ParseObject("[ 250 600 ]", 0);
    core.SetWidths(32, 33, widths);
    CPDF_DecodedString chars;
    EXPECT_EQ(core.GetCharsAdvance(chars, 1, 1).x, 0.0);
    core.DecodeString("! !", chars);
    const GRPH_Point sum = core.GetCharsAdvance(chars, 0.5, 2);
    EXPECT_DOUBLE_EQ(sum.x, 0.6 * 2 + 0.25 + 3 * 0.5 + 2);
    EXPECT_EQ(sum.y, 0.0);
}

TEST(BaseFont, DescriptorWithoutUsableBoxIsACodedError)
{
    GLOB_Doc doc = GLOB_NewMemoryDoc();
    for (const char* box : {"", "/FontBBox [ 0 0 1 ]", "/FontBBox [ 0 0 1 /x ]", "/FontBBox 5"}) {
        CPDF_Type1Font font(Dict(doc, std::string("<< /Type /Font /Subtype /Type1 /BaseFont /F /FontDescriptor << "
                                                  "/FontName /F ") + box + " >> >>"));
        try {
            font.GetFontBBox();
            ADD_FAILURE() << box;
        } catch (const CPDF_Exception& e) {
            EXPECT_EQ(e.GetCode(), 1128005) << box;
        }
    }
}

TEST(BaseFont, MissingBaseFontReadsAsEmpty)
{
    GLOB_Doc doc = GLOB_NewMemoryDoc();
    for (const char* entries : {"", "/BaseFont 3"}) {
        CPDF_TrueTypeFont font(Dict(doc, std::string("<< /Type /Font /Subtype /TrueType ") + entries + " >>"));
        EXPECT_EQ(font.GetBaseFontName(), "") << entries;
        EXPECT_EQ(font.GetFontName(), "") << entries;
        std::ostringstream dump;
        font.Dump(dump);
        EXPECT_NE(dump.str().find("BaseFont: \n"), std::string::npos) << dump.str();
    }
}

TEST(BaseFont, WidthThatIsNoNumberIsTheMissingWidth)
{
    GLOB_Doc doc = GLOB_NewMemoryDoc();
    CPDF_Type1Font font(Dict(doc, "<< /Type /Font /Subtype /Type1 /BaseFont /F /FirstChar 32 /LastChar 33 /Widths "
                                  "[ /x 300 ] /FontDescriptor << /FontName /F /MissingWidth 100 >> >>"));
    EXPECT_EQ(font.GetWidth(32), 100);
    EXPECT_EQ(font.GetWidth(33), 300);
}

TEST(BaseFont, DifferencesOfOtherKindsAndHugeCodesChangeNothing)
{
    FONT_REQUIRE_FILE(font_test::kUrwType1 + "NimbusSans-Regular.t1");
    GLOB_Doc doc = GLOB_NewMemoryDoc();
    CPDF_Type1Font plain(Dict(doc, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"));
    CPDF_Type1Font font(Dict(doc, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding << /Differences "
                                  "[ 65 (B) 1.5 65601 /C 66 /D 67 ] >> >>"));
    plain.LoadFace();
    font.LoadFace();
    EXPECT_EQ(font.GetGlyphIndex('A'), plain.GetGlyphIndex('A'));  // 65601 does not wrap onto 65
    EXPECT_EQ(font.GetGlyphIndex('B'), plain.GetGlyphIndex('D'));
    EXPECT_EQ(font.GetGlyphIndex('C'), plain.GetGlyphIndex('C'));
}
