#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "CPDF/font/CPDF_CIDType0Font.h"
#include "CPDF/font/CPDF_CIDType2Font.h"
#include "CPDF/CPDF_Exception.h"
#include "CPDF/font/CPDF_FontDescriptor.h"
#include "CPDF/font/CPDF_FontFile.h"
#include "CPDF/font/CPDF_Type0Font.h"
#include "FONT/tests/FONT_TestSupport.h"
#include "GLIB/GLIB_Exception.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "GRPH/GRPH_Matrix.h"
#include "GRPH/GRPH_Path.h"
#include "testsupport/VX_LogCapture.h"

namespace {

GLOB_Object Dict(const GLOB_Doc& doc, const std::string& text)
{
    return doc.ParseObject(text.c_str(), 0);
}

// The code of the exception the call raises; 0 when it raises none.
template <typename F>
int CodeOf(F f)
{
    try {
        f();
    } catch (const GLIB_Exception& e) {
        return e.GetCode();
    }
    return 0;
}

}  // namespace

TEST(CIDFont, WidthsAndVerticalMetrics)
{
    GLOB_Doc doc = GLOB_NewMemoryDoc();
    struct Case {
        std::string entries;
        int cid;
        double w0;  // -1: raises 1128007
    };
    const Case cases[] = {
        {"", 5, 1000},
        {"/W [ 1 [ 500 600 ] 10 20 700 ] /DW 300", 2, 600},
        {"/W [ 1 [ 500 600 ] 10 20 700 ] /DW 300", 15, 700},
        {"/W [ 1 [ 500 600 ] 10 20 700 ] /DW 300", 3, 300},
        {"/W [ 1 [ 500 600 ] 10 20 ]", 2, 600},
        {"/W [ 1 [ 500 600 ] 10 20 ]", 15, -1},
        {"/W [ 1 2 500 5 /x ]", 2, 500},
        {"/W [ 1 2 500 5 /x ]", 7, -1},
        {"/W 5", 1, -1},
        {"/DW /x", 1, -1},
        {"/W [ 1 ]", 1, 1000},
        // Runs that overlap: the first in the array holds the CID.
        {"/W [ 10 20 700 5 12 800 ]", 11, 700},
        {"/W [ 10 20 700 5 12 800 ]", 6, 800},
        {"/W [ 20 [ 100 ] 1 [ 500 ] 3 2 900 ]", 1, 500},
        {"/W [ 20 [ 100 ] 1 [ 500 ] 3 2 900 ]", 3, 1000},
        // A widths array element that is no number fails only its own CID.
        {"/W [ 1 [ 500 /x 600 ] ] /DW 300", 3, 600},
        {"/W [ 1 [ 500 /x 600 ] ] /DW 300", 2, -1},
        {"/W [ 1 [ 500 /x 600 ] ] /DW 300", 4, 300},
    };
    for (const Case& c : cases) {
        CPDF_CIDType0Font font(Dict(doc, "<< /Type /Font /Subtype /CIDFontType0 /BaseFont /F " + c.entries + " >>"));
        if (c.w0 < 0)
            EXPECT_EQ(CodeOf([&] { font.GetHorizontalMetrics(c.cid); }), 1128007) << c.entries << " " << c.cid;
        else
            EXPECT_EQ(font.GetHorizontalMetrics(c.cid), c.w0) << c.entries << " " << c.cid;
    }
    try {
        CPDF_CIDType0Font(Dict(doc, "<< /Type /Font /Subtype /CIDFontType0 /BaseFont /F /W [ 1 2 500 5 /x ] >>"))
            .GetHorizontalMetrics(7);
    } catch (const CPDF_Exception& e) {
        EXPECT_NE(e.GetNarrowMessage().find("CID font F contains an invalid width array value W[4] = x"),
                  std::string::npos)
            << e.GetNarrowMessage();
    }

    // The widths are read once; new ones replace them.
    CPDF_CIDType0Font reused(Dict(doc, "<< /Type /Font /Subtype /CIDFontType0 /BaseFont /F /W [ 1 [ 500 600 ] ] >>"));
    EXPECT_EQ(reused.GetHorizontalMetrics(2), 600);
    EXPECT_EQ(reused.GetHorizontalMetrics(5), 1000);
    reused.SetWidths(doc.ParseObject("[ 5 5 450 ]", 0));
    reused.SetDefaultWidth(250);
    EXPECT_EQ(reused.GetHorizontalMetrics(5), 450);
    EXPECT_EQ(reused.GetHorizontalMetrics(2), 250);

    CPDF_CIDType0Font plain(Dict(doc, "<< /Type /Font /Subtype /CIDFontType0 /BaseFont /F >>"));
    double w1y = 0, vx = 0, vy = 0;
    plain.GetVerticalMetrics(3, w1y, vx, vy);
    EXPECT_EQ(w1y, -1000);
    EXPECT_EQ(vx, 500);
    EXPECT_EQ(vy, 880);
    CPDF_CIDType0Font range(Dict(doc, "<< /Type /Font /Subtype /CIDFontType0 /BaseFont /F /W2 [ 1 1 -900 250 800 ] >>"));
    range.GetVerticalMetrics(1, w1y, vx, vy);
    EXPECT_EQ(w1y, -900);
    EXPECT_EQ(vx, 250);
    EXPECT_EQ(vy, 800);
    CPDF_CIDType0Font bad(Dict(doc, "<< /Type /Font /Subtype /CIDFontType0 /BaseFont /F /W2 [ 1 [ -1000 250 880 -900 ] ] >>"));
    EXPECT_EQ(CodeOf([&] { bad.GetVerticalMetrics(1, w1y, vx, vy); }), 1128007);

    // Vertical advances carry the character spacing in y; word spacing never applies.
    range.SetHorizontal(false);
    const GRPH_Point advance = range.GetCharAdvance(CPDF_DecodedChar{FONT_CMapCode(std::uint8_t(1)), FONT_GlyphSelector(1)}, 0.1, 5);
    EXPECT_DOUBLE_EQ(advance.x, 0.0);
    EXPECT_DOUBLE_EQ(advance.y, -0.8);
    EXPECT_EQ(CodeOf([&] {
                  CPDF_DecodedString chars;
                  range.DecodeString("ab", chars);
              }),
              1128031);
}

TEST(CIDFont, CIDToGIDMap)
{
    GLOB_Doc doc = GLOB_NewMemoryDoc();
    const std::string map("\x00\x05\x01\x02\x00", 5);
    GLOB_Object dict = Dict(doc, "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /F >>");
    CPDF_CIDType2Font font(dict);
    EXPECT_EQ(font.GetGlyphIndex(FONT_GlyphSelector(77)), 77u);
    font.SetCIDToGIDMap(doc.NewStream(GLOB_StreamData(map), GLOB_Object()));
    EXPECT_EQ(font.GetGlyphIndex(FONT_GlyphSelector(0)), 5u);
    EXPECT_EQ(font.GetGlyphIndex(FONT_GlyphSelector(1)), 258u);
    // CID 2 would need a sixth byte; negative CIDs read nothing before the map.
    for (int cid : {2, -1, -2147483647 - 1, 2147483647})
        EXPECT_EQ(CodeOf([&] { font.GetGlyphIndex(FONT_GlyphSelector(cid)); }), 1128005) << cid;
    EXPECT_EQ(CodeOf([&] { font.GetGlyphIndex(FONT_GlyphSelector::FromName("a")); }), 1128005);
    font.SetCIDToGIDMap(doc.NewName("Identity"));
    EXPECT_EQ(font.GetGlyphIndex(FONT_GlyphSelector(2)), 2u);
    font.SetCIDToGIDMap(doc.NewInteger(3));
    EXPECT_EQ(CodeOf([&] { font.GetGlyphIndex(FONT_GlyphSelector(2)); }), 1128007);
}

TEST(Type0Font, IdentityHOverAnEmbeddedTrueType)
{
    FONT_REQUIRE_FONTTOOLS();
    FONT_REQUIRE_FILE(font_test::kDejaVu);
    int status = 0;
    const std::string oracle = font_test::Run(
        std::string(font_test::kPython) + " -c \"from fontTools.ttLib import TTFont; f=TTFont('" + font_test::kDejaVu +
            "'); c=f.getBestCmap(); print(f.getGlyphID(c[65]), f.getGlyphID(c[0x416]))\"",
        status);
    ASSERT_EQ(status, 0);
    int gidA = 0, gidZhe = 0;
    std::istringstream(oracle) >> gidA >> gidZhe;

    GLOB_Doc doc = GLOB_NewMemoryDoc();
    const std::string bytes = font_test::ReadFile(font_test::kDejaVu);
    const CPDF_FontFile file(2, doc.NewStream(GLOB_StreamData(bytes, 1u << 30), Dict(doc, "<< >>")));
    CPDF_FontDescriptor descriptor(900, 700, -200, CPDF_FontDescriptor::kNonsymbolic, GRPH_Rect(-1021, -463, 1793, 1232),
                                   "DejaVuSans", 0, 80, &doc);
    descriptor.SetFontFile(file);
    CPDF_CIDType2Font cid("DejaVuSans", Dict(doc, "<< /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"),
                          descriptor, &doc);
    cid.SetWidths(Dict(doc, "[ " + std::to_string(gidA) + " [ 684 ] ]"));
    GLOB_Object type0 = Dict(doc, "<< /Type /Font /Subtype /Type0 /BaseFont /DejaVuSans-Identity-H /Encoding "
                                  "/Identity-H >>");
    GLOB_Object descendants = doc.NewArray(1);
    descendants.GetImpl()->ArrayPut(descendants, 0, cid.GetDict());
    type0.PutCopied("DescendantFonts", descendants);
    CPDF_Type0Font font(type0);

    std::string message;
    EXPECT_TRUE(font.Validate(&message)) << message;
    EXPECT_TRUE(font.IsEmbedded());
    EXPECT_TRUE(font.HasFontProgram());
    EXPECT_TRUE(font.IsHorizontal());
    const std::string shown = {char(gidA >> 8), char(gidA & 0xFF), char(gidZhe >> 8), char(gidZhe & 0xFF)};
    CPDF_DecodedString chars;
    font.DecodeString(shown, chars);
    ASSERT_EQ(chars.GetCount(), 2u);
    EXPECT_EQ(chars[0].glyph.GetCID(), gidA);
    EXPECT_EQ(chars[1].glyph.GetCID(), gidZhe);
    EXPECT_DOUBLE_EQ(font.GetCharAdvance(chars[0], 0, 9).x, 0.684);
    EXPECT_DOUBLE_EQ(font.GetStringAdvance(shown, 0.5, 9).x, 0.684 + 1.0 + 1.0);
    GRPH_Path path;
    font.GetGlyphOutline(chars[0], GRPH_Matrix(), path);
    EXPECT_GT(path.GetBounds().x1, 0.3);
    EXPECT_FALSE(font.IsBlankGlyph(chars[0]));
    EXPECT_NEAR(font.GetFontBBox().x1, 1.793, 1e-9);

    // An odd byte at the end completes no code.
    try {
        font.DecodeString(shown + "\x01", chars);
        ADD_FAILURE();
    } catch (const CPDF_Exception& e) {
        EXPECT_EQ(e.GetCode(), 1128005);
        EXPECT_NE(e.GetNarrowMessage().find("Failed to decode the following string for CID font DejaVuSans: <01>"),
                  std::string::npos)
            << e.GetNarrowMessage();
    }

    descriptor.PutCopied("FontName", doc.NewName("Other"));
    font.SetFontDescriptor(descriptor);
    EXPECT_EQ(font.GetBaseFontName(), "Other-Identity-H");
}

TEST(Type0Font, BadDictionaries)
{
    GLOB_Doc doc = GLOB_NewMemoryDoc();
    CPDF_Type0Font noCMap(Dict(doc, "<< /Type /Font /Subtype /Type0 /BaseFont /F /Encoding /NoSuchCMap-H "
                                    "/DescendantFonts [ << /Type /Font /Subtype /CIDFontType0 /BaseFont /F >> ] >>"));
    EXPECT_EQ(CodeOf([&] {
                  CPDF_DecodedString chars;
                  noCMap.DecodeString("ab", chars);
              }),
              1128007);
    CPDF_Type0Font badDescendant(
        Dict(doc, "<< /Type /Font /Subtype /Type0 /BaseFont /F /Encoding /Identity-H /DescendantFonts [ 5 ] >>"));
    EXPECT_EQ(CodeOf([&] { badDescendant.GetFontBBox(); }), 1128007);
    CPDF_Type0Font none(Dict(doc, "<< /Type /Font /Subtype /Type0 /BaseFont /F /Encoding /Identity-H >>"));
    EXPECT_EQ(CodeOf([&] { none.GetFontBBox(); }), 1128032);

    std::string message;
    EXPECT_FALSE(CPDF_Type0Font(Dict(doc, "<< /Type /Font /Subtype /Type0 /BaseFont /F /Encoding 3 /DescendantFonts [ "
                                          "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /G /W 4 >> << /A 1 >> ] >>"))
                     .Validate(&message));
    EXPECT_EQ(message, "The Font dictionary's DescendantFonts[0 ] is not a valid font: (The Font dictionary is missing "
                       "the required CIDSystemInfo key\nThe dictionary does not contain the required FontDescriptor "
                       "key\nThe font descriptor object is not a dictionary\nThe Font dictionary's W key value must "
                       "specify an array, found 4 of type Integer)\nThe Font dictionary's DescendantFonts[1 ] is not a "
                       "valid CID font dictionary: -dict- (1 keys: /A)\nEncoding must be a dict or stream, not Integer");
}
