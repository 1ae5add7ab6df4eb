// Type 3 fonts: advances through FontMatrix, boxes, blank glyphs, checks, and
// glyph procedures begun on a content parser.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "CPDF/colour/CPDF_Color.h"
#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/content/CPDF_ContentParser.h"
#include "CPDF/CPDF_Exception.h"
#include "CPDF/font/CPDF_Font.h"
#include "CPDF/font/CPDF_Type3Font.h"
#include "CPDF/CPDF_ValidationReport.h"
#include "GLIB/GLIB_Exception.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "GRPH/GRPH_Path.h"

namespace {

GLOB_Object Parse(const GLOB_Doc& doc, const std::string& text) { return doc.ParseObject(text.c_str(), 0); }

// A Type 3 font: codes 65 (A, width 500) and 32 (space), procedures drawing a
// 100-unit square (A) and nothing (space).
struct Type3Fixture {
    GLOB_Doc doc = GLOB_NewMemoryDoc();
    GLOB_Object dict;

    explicit Type3Fixture(const std::string& matrix = "[0.001 0 0 0.001 0 0]", const std::string& extra = "")
    {
        dict = Parse(doc, "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] /FontMatrix " + matrix +
                              " /FirstChar 65 /LastChar 65 /Widths [500] /Encoding << /Type /Encoding /Differences "
                              "[32 /space 65 /A] >> " +
                              extra + " >>");
        const GLOB_Object procs = doc.NewDict(2);
        procs.PutCopied("A", doc.NewStream(GLOB_StreamData(std::string("500 0 d0 0 0 100 100 re f 0 0 m 100 100 l S")),
                                           Parse(doc, "<< >>")));
        procs.PutCopied("space", doc.NewStream(GLOB_StreamData(std::string("250 0 d0")), Parse(doc, "<< >>")));
        dict.PutCopied("CharProcs", procs);
    }
};

CPDF_DecodedChar Char(CPDF_FontCore& font, char byte)
{
    CPDF_DecodedString chars;
    font.DecodeString(std::string(1, byte), chars);
    return chars[0];
}

template <typename F>
std::string ErrorOf(F f, int* code = nullptr)
{
    try {
        f();
    } catch (const GLIB_Exception& e) {
        if (code)
            *code = e.GetCode();
        return e.GetNarrowMessage();
    }
    return std::string();
}

}  // namespace

TEST(Type3Font, AdvancesApplyFontMatrixWithoutItsTranslation)
{
    for (const char* matrix : {"[0.001 0 0 0.001 0 0]", "[0.001 0 0 0.001 5 0]"}) {
        Type3Fixture f(matrix);
        CPDF_Font handle(f.dict);
        ASSERT_EQ(handle.GetFontType(), CPDF_FT_Type3);
        CPDF_FontCore& font = *handle.GetCore();
        const GRPH_Point a = font.GetCharAdvance(Char(font, 'A'), 0.1, 0.2);
        EXPECT_DOUBLE_EQ(a.x, 0.6) << matrix;
        EXPECT_DOUBLE_EQ(a.y, 0.0);
        EXPECT_DOUBLE_EQ(font.GetCharAdvance(Char(font, ' '), 0.1, 0.2).x, 0.3) << matrix;
        // The string advance agrees with the sum of the characters.
        EXPECT_DOUBLE_EQ(font.GetStringAdvance("A A", 0.1, 0.2).x, 0.6 + 0.3 + 0.6) << matrix;
    }
    // A rotating matrix gives a y part.
    Type3Fixture rotated("[0 0.001 -0.001 0 0 0]");
    CPDF_Type3Font font(rotated.dict);
    EXPECT_NEAR(font.GetCharAdvance(Char(font, 'A'), 0, 0).y, 0.5, 1e-12);
    EXPECT_NEAR(font.GetStringAdvance("AA", 0, 0).y, 1.0, 1e-12);
}

TEST(Type3Font, DecodingBlankGlyphsAndBoxes)
{
    Type3Fixture f("[0 0.001 -0.001 0 7 0]");
    CPDF_Type3Font font(f.dict);
    CPDF_DecodedString chars;
    font.DecodeString(std::string("A \xff", 3), chars);
    ASSERT_EQ(chars.GetCount(), 3u);
    EXPECT_EQ(chars[2].code, FONT_CMapCode(std::uint8_t(0xff)));
    EXPECT_EQ(chars[2].glyph.GetCID(), 255);
    EXPECT_FALSE(font.IsBlankGlyph(chars[0]));
    EXPECT_TRUE(font.IsBlankGlyph(chars[1]));
    EXPECT_FALSE(font.IsBlankGlyph(chars[2]));  // no name at all

    // The box of the four rotated corners, never inverted: x from 7 - 1 to 7.
    const GRPH_Rect box = font.GetFontBBox();
    EXPECT_NEAR(box.x0, 6.0, 1e-12);
    EXPECT_NEAR(box.x1, 7.0, 1e-12);
    EXPECT_NEAR(box.y0, 0.0, 1e-12);
    EXPECT_NEAR(box.y1, 1.0, 1e-12);
    const GRPH_Rect glyphSpace = font.GetGlyphSpaceFontBBox();
    EXPECT_EQ(glyphSpace.x1, 1000.0);

    CPDF_Font handle(f.dict);
    const GRPH_Rect placed = handle.GetFontBBoxInSpace(GRPH_Matrix(-10, 0, 0, 10, 0, 0));
    EXPECT_LT(placed.x0, placed.x1);
    EXPECT_NEAR(placed.x0, -70.0, 1e-9);

    double stemV = 1, stemH = 1;
    font.GetStemWidths(stemV, stemH);
    EXPECT_EQ(stemV + stemH, 0.0);
    EXPECT_TRUE(font.IsHorizontal());
    EXPECT_FALSE(font.HasFontProgram());
    EXPECT_FALSE(font.HasFontDescriptor());
    EXPECT_FALSE(font.IsBase14Font());
    EXPECT_EQ(font.GetBaseFontName(), "");
}

TEST(Type3Font, OperationsType3FontsLack)
{
    Type3Fixture f;
    CPDF_Type3Font font(f.dict);
    int code = 0;
    EXPECT_EQ(ErrorOf([&] { font.GetFontDescriptor(); }, &code),
              "Font descriptors are not available for type 3 fonts");
    EXPECT_EQ(code, 1128031);
    EXPECT_EQ(ErrorOf([&] { font.SetFontDescriptor(f.doc.NewDict()); }),
              "Font descriptors are not defined for type 3 fonts");
    GRPH_Path path;
    EXPECT_EQ(ErrorOf([&] { font.GetGlyphOutline(Char(font, 'A'), GRPH_Matrix(), path); }),
              "Glyph outlines are not available for type 3 fonts -  use the GlyphAsStream() method");
}

TEST(Type3Font, NewFontAndSetters)
{
    GLOB_Doc doc = GLOB_NewMemoryDoc();
    const GLOB_Object procs = Parse(doc, "<< /a 1 >>");
    CPDF_Type3Font font(0, 0, doc.NewArray(0, true), procs, Parse(doc, "[0 0 1 1]"), Parse(doc, "[1 0 0 1 0 0]"),
                        Parse(doc, "<< /Differences [0 /a] >>"), &doc);
    EXPECT_EQ(font.GetSubtype(), "Type3");
    font.SetFontBBox(GRPH_Rect(0, -200, 800, 900));
    std::ostringstream printed;
    font.GetDict().Get("FontBBox").Print(printed);
    EXPECT_EQ(printed.str(), "[ 0 -200 800 900 ]");
    font.SetFontMatrix(GRPH_Matrix(0.002, 0, 0, 0.002, 1, 2));
    EXPECT_EQ(font.GetFontMatrix().f, 2.0);
    EXPECT_FALSE(font.HasResources());
    font.SetResources(Parse(doc, "<< /Font << >> >>"));
    EXPECT_TRUE(font.HasResources());
    EXPECT_EQ(font.GetResources().GetType(), GLOB_TypeDict);
    EXPECT_EQ(font.GetCharProcs().GetType(), GLOB_TypeDict);
    // A new encoding is seen by the glyph names.
    font.SetEncoding(Parse(doc, "<< /Differences [5 /space] >>"));
    CPDF_DecodedString chars;
    font.DecodeString("\x05", chars);
    EXPECT_TRUE(font.IsBlankGlyph(chars[0]));
}

TEST(Type3Font, Checks)
{
    struct Case {
        std::string change;  // entries replacing the fixture's
        std::string message;
    };
    const std::vector<Case> cases = {
        {"", ""},
        {"/FontMatrix null", "The dictionary is missing the required FontMatrix key"},
        {"/FontMatrix 5", "The dictionary's FontMatrix value is not an array: 5 of type Integer"},
        {"/FontMatrix [1 0 0 1 0]",
         "The dictionary's FontMatrix value is not 6 coordinate array, found 5 coordinates: [ 1 0 0 1 0 ]"},
        {"/FontMatrix [1 0 0 1 0 /x]",
         "The dictionary's FontMatrix value is not an array or reals, found: x of type Name at index 5"},
        {"/FontBBox [0 0 1]", "The dictionary's FontBBox value is not 4 coordinate array, found 3 coordinates: [ 0 0 1 ]"},
        {"/FontBBox [0 (a) 1 1]",
         "The dictionary's FontBBox value is not an array of reals, found: (a) of type String at index 1"},
        {"/BaseFont (x)", "Font dictionary has an invalid BaseFont key: (x) of type String"},
        {"/CharProcs null", "The dictionary is missing the required CharProcs key"},
        {"/CharProcs [1]", "The Font's CharProcs value is not a dictionary: [ 1 ] of type Array"},
        {"/CharProcs << >>", "The CharProcs dictionary is empty."},
        {"/Encoding null", "Font dictionary is missing the required Encoding dictionary"},
        {"/Encoding << /BaseEncoding /WinAnsiEncoding >>",
         "Font's Encoding dictionary is missing the required Differences array"},
        {"/Resources 3", "Font dictionary has an invalid Resources dictionary: 3 of type Integer"},
    };
    for (const Case& c : cases) {
        Type3Fixture f;
        if (!c.change.empty()) {
            const GLOB_Object changes = Parse(f.doc, "<< " + c.change + " >>");
            const std::string key = c.change.substr(1, c.change.find(' ') - 1);
            const GLOB_Object value = changes.Get(key);
            if (value.GetType() == GLOB_TypeNull)
                f.dict.GetImpl()->DictRemove(f.dict, key);
            else
                f.dict.PutCopied(key, value);
        }
        CPDF_Type3Font font(f.dict);
        std::string message;
        EXPECT_EQ(font.Validate(&message), c.message.empty()) << c.change;
        EXPECT_EQ(message, c.message) << c.change;
        EXPECT_EQ(font.IsEmbedded(), c.message.empty()) << c.change;
        EXPECT_EQ(font.Embed(), c.message.empty()) << c.change;
    }
    // The dictionary check comes first and alone.
    GLOB_Doc doc = GLOB_NewMemoryDoc();
    CPDF_Type3Font notFont(Parse(doc, "<< /Type /XObject /Subtype /Type3 >>"));
    std::string message;
    EXPECT_FALSE(notFont.Validate(&message));
    EXPECT_EQ(message, "The dictionary has an invalid Type name value: XObject");
    // Malformed FontMatrix fails in the object layer when read.
    Type3Fixture bad("[1 0 0]");
    CPDF_Type3Font badFont(bad.dict);
    int code = 0;
    ErrorOf([&] { badFont.GetCharAdvance(Char(badFont, 'A'), 0, 0); }, &code);
    EXPECT_EQ(code / 1000, 1151);
}

namespace {

struct Painted {
    std::string op;
    GRPH_Rect pathBox;
    GRPH_Matrix ctm;
    double strokeRed;
};

// Every operator of the begun parse with the path and state at it.
std::vector<Painted> RunParse(CPDF_ContentParser& parser)
{
    std::vector<Painted> ops;
    while (parser.ParseNextOperator()) {
        const CPDF_GraphicsState gs = parser.GetGraphicsState();
        const CPDF_Color& stroke = gs.GetStrokeColor();
        ops.push_back({parser.GetOperatorName(), parser.GetCurrentPath().GetBounds(), gs.GetCTM(),
                       stroke.GetNumComponents() > 0 ? stroke.GetComponent(0) : -1.0});
    }
    return ops;
}

}  // namespace

TEST(Type3Font, GlyphProcedureBegunOnTheParser)
{
    Type3Fixture f;
    CPDF_Font font(f.dict);
    CPDF_GraphicsState state;
    state.SetCTM(GRPH_Matrix(2, 0, 0, 2, 0, 0));
    state.SetFillColorSpace(CPDF_ColorSpace::MakeDeviceRGB());
    CPDF_Color red(3);
    red.SetComponent(0, 1.0);
    state.SetFillColor(red);
    CPDF_TextState& ts = state.GetTextState();
    ts.SetFont(font);
    ts.SetFontSize(10);
    ts.SetTextMatrix(GRPH_Matrix(1, 0, 0, 1, 100, 200));
    const GLOB_Object pageResources = Parse(f.doc, "<< /ProcSet [/PDF] >>");

    CPDF_ContentParser parser(CPDF_CPO_BuildPaths);
    font.GlyphToContent(Char(*font.GetCore(), 'A'), pageResources, state, CPDF_TextState(), parser, nullptr);
    const std::vector<Painted> ops = RunParse(parser);
    ASSERT_EQ(ops.size(), 6u);
    EXPECT_EQ(ops[0].op, "d0");
    EXPECT_EQ(ops[2].op, "f");
    EXPECT_EQ(ops[2].pathBox.x1, 100.0);  // glyph space, untransformed
    // FontMatrix, then the text rendering matrix, then the CTM.
    EXPECT_NEAR(ops[2].ctm.a, 0.02, 1e-12);
    EXPECT_NEAR(ops[2].ctm.e, 200.0, 1e-9);
    EXPECT_NEAR(ops[2].ctm.f, 400.0, 1e-9);
    EXPECT_EQ(ops[5].op, "S");
    EXPECT_EQ(ops[5].strokeRed, 1.0);  // stroked in the fill colour
    EXPECT_EQ(parser.GetGraphicsState().GetStrokeColorSpace().GetFamily(), CPDF_CST_DeviceRGB);
    // Without Resources the procedure sees the caller's.
    EXPECT_EQ(parser.GetResources().GetDictionary().Get("ProcSet").GetType(), GLOB_TypeArray);
    // The given text state is the parse's.
    EXPECT_EQ(parser.GetGraphicsState().GetTextState().GetFontSize(), CPDF_TextState().GetFontSize());

    // With Resources the font's own.
    f.dict.PutCopied("Resources", Parse(f.doc, "<< /Own true >>"));
    CPDF_Font withResources(f.dict);
    withResources.GlyphToContent(Char(*font.GetCore(), ' '), pageResources, state, CPDF_TextState(), parser,
                                 nullptr);
    EXPECT_EQ(RunParse(parser).size(), 1u);
    EXPECT_TRUE(parser.GetResources().GetDictionary().GetBoolean("Own", false));

    // A code without a glyph name.
    int code = 0;
    const std::string message = ErrorOf(
        [&] {
            font.GlyphToContent(Char(*font.GetCore(), 'B'), pageResources, state, CPDF_TextState(), parser, nullptr);
        },
        &code);
    EXPECT_EQ(code, 1128032);
    EXPECT_EQ(message, "No glyph is defined for character code <42> in the type 3 font's encoding dictionary");

    // A named procedure that is missing or no stream.
    f.dict.PutCopied("Encoding", Parse(f.doc, "<< /Differences [65 /Missing /NotAStream] >>"));
    f.dict.Get("CharProcs").PutCopied("NotAStream", f.doc.NewInteger(7));
    CPDF_Font renamed(f.dict);
    for (char c : {'A', 'B'}) {
        code = 0;
        EXPECT_NE(ErrorOf(
                      [&] {
                          renamed.GlyphToContent(Char(*renamed.GetCore(), c), pageResources, state, CPDF_TextState(),
                                                 parser, nullptr);
                      },
                      &code)
                      .find("in the type 3 font's CharProcs dictionary"),
                  std::string::npos);
        EXPECT_EQ(code, 1128032) << c;
    }
}
