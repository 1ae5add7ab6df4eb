// The content parser: operator dispatch, the parser states, the shared state
// operators, inline images and text-show records.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CPDF/content/CPDF_ContentParser.h"
#include "CPDF/CPDF_Exception.h"
#include "CPDF/font/CPDF_FontCache.h"
#include "CPDF/image/CPDF_InlineImage.h"
#include "CPDF/content/CPDF_TextString.h"
#include "CPDF/content/iCPDF_CPTextState.h"
#include "CPDF_ContentTestSupport.h"
#include "CPDF_TestFont.h"
#include "GLIB/GLIB_Exception.h"
#include "GLOB/syntax/GLOB_Operand.h"
#include "GRPH/GRPH_Path.h"
#include "GRPH/GRPH_PathOperator.h"
#include "GLIB/GLIB_TextConversion.h"
#include "testsupport/VX_LogCapture.h"
#include <algorithm>
#include <functional>
#include <zlib.h>
#include <sstream>

namespace {

std::string Msg(const GLIB_Exception& e) { return GLIB_WideToNarrow(e.GetMessage()); }

const char* const kResources =
    "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica /FirstChar 32 /LastChar 66 "
    "/Widths [250 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 500 600] >> >> "
    "/ColorSpace << /CS0 [/Indexed /DeviceRGB 1 <000000FFFFFF>] >> "
    "/Pattern << /P0 << /PatternType 2 /Shading << /ShadingType 2 /ColorSpace /DeviceRGB "
    "/Coords [0 0 1 0] /Function << /FunctionType 2 /Domain [0 1] /N 1 >> >> >> >> "
    "/ExtGState << /GS0 << /LW 7 >> >> >>";

class ContentParserTest : public ::testing::Test {
protected:
    GLOB_Doc doc = CPDF_NewContentTestDoc();
    GLOB_Object resources = doc.ParseObject(kResources, 0);
    GLOB_StreamData data;

    CPDF_ContentParser Begin(const std::string& content, int32_t options)
    {
        data = GLOB_StreamData(content);
        CPDF_ContentParser parser(options);
        parser.Begin(data, resources);
        return parser;
    }

    // Parses to the end; the operator codes, then "error: " and the message
    // of the first failure.
    std::vector<std::string> Run(const std::string& content, int32_t options)
    {
        CPDF_ContentParser parser = Begin(content, options);
        std::vector<std::string> out;
        try {
            while (parser.ParseNextOperator())
                out.push_back(std::to_string(parser.GetOperatorCode()));
        } catch (const GLIB_Exception& e) {
            out.push_back("error " + std::to_string(e.GetCode()) + ": " + Msg(e));
        }
        return out;
    }

    std::string LastError(const std::string& content, int32_t options)
    {
        const std::vector<std::string> out = Run(content, options);
        return out.empty() ? std::string() : out.back();
    }
};

TEST_F(ContentParserTest, EmptyStreamEndsAtOnce)
{
    CPDF_ContentParser parser = Begin("", 3);
    EXPECT_FALSE(parser.ParseNextOperator());
    EXPECT_TRUE(parser.AtEnd());
    EXPECT_FALSE(parser.HasError());
}

TEST_F(ContentParserTest, OperatorCodesOperandsAndTrailingOperands)
{
    CPDF_ContentParser parser = Begin("1 0 0 RG\n10 20 F 7 8", 0);
    ASSERT_TRUE(parser.ParseNextOperator());
    EXPECT_EQ(parser.GetOperatorCode(), 45);
    EXPECT_EQ(parser.GetOperandStack().GetCount(), 3u);
    EXPECT_EQ(parser.GetGraphicsState().GetStrokeColor(), CPDF_Color(std::vector<double>{1, 0, 0}));
    EXPECT_EQ(parser.GetGraphicsState().GetStrokeColorSpace().GetFamily(), CPDF_CST_DeviceRGB);
    ASSERT_TRUE(parser.ParseNextOperator());
    EXPECT_EQ(parser.GetOperatorCode(), 22);
    EXPECT_STREQ(parser.GetOperatorName(), "F");
    EXPECT_FALSE(parser.ParseNextOperator());
    EXPECT_EQ(parser.GetOperandStack().GetCount(), 2u);
}

// Exact parser errors of the state machine, the states and the shared
// operators, and the snippets that must pass.
TEST_F(ContentParserTest, SnippetTable)
{
    const std::string s = "error 1128037: Error parsing page contents in state ";
    struct Case {
        const char* content;
        int32_t options;
        std::string last;
    };
    const Case cases[] = {
        {"q q Q Q Q ", 3, "42"},
        {"BX foo EX ", 0, "21"},
        {"BX BX EX EX EX ", 0,
         s + "Page Description: EX encountered with no corrsponding BX, operator EX at offset 14"},
        {"foo ", 0, s + "Page Description: Unknown operator encountered, operator foo at offset 3"},
        {"BT Q ", 3,
         s + "Text Object: Q is illegal within a Text Object, operator must occur within: Page Description, "
             "Path Object., operator Q at offset 4"},
        {"BT BT ", 3,
         s + "Text Object: BT is illegal within a Text Object, operator must occur within: Page Description., "
             "operator BT at offset 5"},
        {"(a) Tj ", 3,
         s + "Page Description: Tj is illegal within a Page Description, operator must occur within: Text "
             "Object., operator Tj at offset 6"},
        {"BT 10 10 l ", 3,
         s + "Text Object: l is illegal within a Text Object, operator must occur within: Path Object., "
             "operator l at offset 10"},
        {"EI ", 3,
         s + "Page Description: EI is illegal within a Page Description, operator must occur within: Inline "
             "Image Object., operator EI at offset 2"},
        {"BI 1 0 0 1 0 0 cm ", 3,
         s + "Inline Image Object: cm is illegal within a Inline Image Object, operator must occur within: Page "
             "Description, Text Object, Path Object., operator cm at offset 17"},
        {"BI /X Do ", 3,
         s + "Inline Image Object: Do is illegal within a Inline Image Object, operator must occur within: Page "
             "Description., operator Do at offset 8"},
        {"BT /X Do DumpGS ET ", 3, "20"},
        // A text object inside a path object; the path goes on after it.
        {"0 0 m BT ET 10 10 l S ", 3, "48"},
        {"0 0 m BT ET 10 10 l S ", 0, "48"},
        {"0 0 m BT BT ", 3,
         s + "Text Object: BT is illegal within a Text Object, operator must occur within: Page Description., "
             "operator BT at offset 11"},
        {"Print ", 3, s + "Page Description: Print is expecting 1 operands, but found 0: , operator Print at offset 5"},
        {"1 0 rg ", 3,
         s + "Page Description: rg is expecting 3 operands, but found 2:   [0]: 0\n  [1]: 1\n, operator rg at offset 6"},
        {"1.0 j ", 3, s + "Page Description: integer operand required, operator j at offset 5"},
        {"3 J ", 3, s + "Page Description: out of range integer operand, operator J at offset 3"},
        {"[(A) 2] 0 d ", 3, s + "Page Description: array of numbers required, operator d at offset 11"},
        {"[1 2.5] 0 d ", 3, "13"},
        {"2 j 0 J ", 3, "32"},
        {"/DeviceCMYK cs 1 2 3 sc ", 3,
         s + "Page Description: sc is expecting 4 operands, but found 3:   [0]: 3\n  [1]: 2\n  [2]: 1\n, operator sc "
             "at offset 23"},
        {"/Nope cs ", 3,
         s + "Page Description: Color space Nope does not exist in the resources dictionary, operator cs at offset 8"},
        {"12 /F1 Tf ", 3, s + "Page Description: name and number operands required, operator Tf at offset 9"},
        {"/F9 12 Tf ", 3,
         s + "Page Description: Font F9 does not exist in the resources dictionary, operator Tf at offset 9"},
        {"/Pattern cs /P9 scn ", 3,
         s + "Page Description: Pattern P9 does not exist in the resources dictionary, operator scn at offset 19"},
        {"/Pattern cs 1 scn ", 3, s + "Page Description: pattern name required, operator scn at offset 17"},
        {"/Nothing gs ", 3, "27"},
        {"BT 1 Td ", 3,
         s + "Text Object: Td is expecting 2 operands, but found 1:   [0]: 1\n, operator Td at offset 7"},
        {"BT 1 Td ", 0, "55"},
        {"BT 1 (a) Td ", 3, s + "Text Object: 2 numeric operands required, operator Td at offset 11"},
        {"BT 5 Tj ", 3, s + "Text Object: string operand required, operator Tj at offset 7"},
        {"BT (a) TJ ", 3, s + "Text Object: array operand required, operator TJ at offset 9"},
        {"BT 1 (a) (b) \" ", 3,
         s + "Text Object: 1 string and 2 number operands required, operator \" at offset 14"},
        {"BI /W 1 ] ID ", 3,
         s + "Inline Image Object: Inline image dict logic failed.  Beginning dict marker missing., operator ID at "
             "offset 12"},
        {"BI /W ID ", 3,
         s + "Inline Image Object: Inline Image arguments don't form a dictionary, operator ID at offset 8"},
        {"BI /W 1 /H 1 /BPC 8 /CS /G ID", 3,
         s + "Inline Image Object: Missing inline image data, operator ID at end of stream"},
        {"BI /W 0 /H 1 /BPC 8 /CS /G ID x EI ", 3,
         "error 1128009: Invalid inline image width: 0"},
        {"BI /W 1 /H -4 /BPC 8 /CS /G ID x EI ", 3,
         "error 1128009: Invalid inline image height: -4"},
        {"BI /W 1 /H 1 /BPC 0 /CS /G ID x EI ", 3,
         "error 1128009: Invalid inline image bits per component: 0"},
        {"BI /W 2147483647 /H 2147483647 /BPC 2147483647 /CS /CMYK ID xyz EI ", 3, "30"},
        {"] ", 3, "error 1151001: "},
        {"0 0 m 1 (x) l ", 3, "error 1128021: "},
    };
    for (const Case& c : cases) {
        const std::string last = LastError(c.content, c.options);
        if (c.last.rfind("error 1151001", 0) == 0 || c.last.rfind("error 1128021", 0) == 0)
            EXPECT_EQ(last.substr(0, c.last.size()), c.last) << c.content;
        else
            EXPECT_EQ(last, c.last) << c.content;
    }
}

// Segments and closepath with no current point are dropped with a warning, as
// renderers drop them; the paths around them stay as they were.
// Reading on to the next operator of a set handles every operator on the
// way: the state they change is in force where it stops, errors of the
// skipped ones leave as they do from ParseNextOperator.
TEST_F(ContentParserTest, ParseToOperatorInStopsOnlyAtCodesOfTheSet)
{
    const uint64_t fillAndStroke[2] = {uint64_t{1} << 22 | uint64_t{1} << 48, 0};
    CPDF_ContentParser parser = Begin("0.5 g 1 1 5 5 re f q 1 0 0 rg 2 2 m 3 3 l 4 w S Q 0 g", 3);
    ASSERT_TRUE(parser.ParseToOperatorIn(fillAndStroke));
    EXPECT_EQ(parser.GetOperatorCode(), 22);
    EXPECT_EQ(parser.GetCurrentPath().GetOperatorCount(), 1);
    EXPECT_EQ(parser.GetGraphicsState().GetFillColor(), CPDF_Color(std::vector<double>{0.5}));
    ASSERT_TRUE(parser.ParseToOperatorIn(fillAndStroke));
    EXPECT_EQ(parser.GetOperatorCode(), 48);
    EXPECT_EQ(parser.GetCurrentPath().GetOperatorCount(), 2);
    EXPECT_EQ(parser.GetGraphicsState().GetFillColor(), CPDF_Color(std::vector<double>{1, 0, 0}));
    EXPECT_EQ(parser.GetGraphicsState().GetLineWidth(), 4);
    EXPECT_FALSE(parser.ParseToOperatorIn(fillAndStroke));
    EXPECT_TRUE(parser.AtEnd());
    EXPECT_EQ(parser.GetGraphicsState().GetFillColor(), CPDF_Color(std::vector<double>{0}));

    // Codes 64 and up sit in the second word; an empty set reads to the end.
    const uint64_t none[2] = {0, 0};
    parser = Begin("q 1 0 0 1 5 5 cm Q", 3);
    EXPECT_FALSE(parser.ParseToOperatorIn(none));
    EXPECT_TRUE(parser.AtEnd());
    parser = Begin("0.5 g (x) Tj", 3);
    EXPECT_THROW(parser.ParseToOperatorIn(none), GLIB_Exception);
    EXPECT_TRUE(parser.HasError());
    const uint64_t secondWord[2] = {0, uint64_t{1} << (72 - 64)};
    parser = Begin("BT /F1 10 Tf (a) Tj (b) ' ET", 3);
    ASSERT_TRUE(parser.ParseToOperatorIn(secondWord));
    EXPECT_STREQ(parser.GetOperatorName(), "'");

    // The code form stops at the same operators, b (code 0) among them, and
    // gives -1 at the end.
    const uint64_t closeFillStroke[2] = {1, 0};
    parser = Begin("0 0 m 1 1 l b 2 2 m 3 3 l b", 3);
    EXPECT_EQ(parser.ParseToOperatorCodeIn(closeFillStroke), 0);
    EXPECT_EQ(parser.ParseToOperatorCodeIn(closeFillStroke), 0);
    EXPECT_EQ(parser.GetCurrentPath().GetPoint(0).x, 2);
    EXPECT_EQ(parser.ParseToOperatorCodeIn(closeFillStroke), -1);
    EXPECT_TRUE(parser.AtEnd());
}

// A reader takes each painted path's body in exchange for one of its own:
// the parser builds the next path from empty in what it was given, and the
// paths taken stay as painted, also when the body given back is shared.
TEST_F(ContentParserTest, PaintedPathsTakenInExchangeStayAsPainted)
{
    const uint64_t fill[2] = {uint64_t{1} << 22 | uint64_t{1} << 24, 0};
    CPDF_ContentParser parser = Begin("0 0 m 1 1 l 2 0 l f 5 5 2 2 re f* 7 7 m 8 8 l f", 3);
    CPDF_Path own;
    own.AddOperatorPoints(GRPH_PathOperator::Rect, std::vector<GRPH_Point>{{9, 9}, {10, 9}, {9, 10}}.data(), 3);
    const CPDF_Path held(own);  // shares the body given to the parser
    std::vector<CPDF_Path> taken;
    while (parser.ParseToOperatorCodeIn(fill) >= 0) {
        CPDF_Path path = own;
        path.SwapBody(parser.GetCurrentPathToSwap());
        taken.push_back(path);
        own = CPDF_Path();
    }
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_EQ(taken[0].GetOperatorCount(), 3);
    EXPECT_EQ(taken[0].GetPoint(2).x, 2);
    EXPECT_EQ(taken[1].GetOperatorCount(), 1);
    EXPECT_EQ(taken[1].GetFillRule(), GRPH_Path::kEvenOdd);
    EXPECT_EQ(taken[2].GetOperatorCount(), 2);
    EXPECT_EQ(taken[2].GetPoint(1).x, 8);
    EXPECT_EQ(taken[2].GetFillRule(), GRPH_Path::kNonZero);
    EXPECT_EQ(held.GetOperatorCount(), 1);
    EXPECT_EQ(held.GetPoint(0).x, 9);
}

TEST_F(ContentParserTest, SegmentsWithoutCurrentPointAreSkipped)
{
    const char* content = "0.0 0.0 l 1 2 3 4 5 6 c 1 2 3 4 v 1 2 3 4 y h 0 0 m 10 0 l S 5 5 l 1 w";
    for (const int32_t options : {0, 3}) {
        VX_LogCapture log;
        CPDF_ContentParser parser = Begin(content, options);
        std::vector<int32_t> codes;
        while (parser.ParseNextOperator()) {
            codes.push_back(parser.GetOperatorCode());
            if (codes.back() == 48 && options == 3) {
                EXPECT_EQ(parser.GetCurrentPath().GetOperatorCount(), 2);
            }
        }
        EXPECT_EQ(codes, (std::vector<int32_t>{36, 35, 48, 68})) << options;
        EXPECT_EQ(parser.GetGraphicsState().GetLineWidth(), 1.0);
        EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                                   "l operator ignored: no current point at offset 9",
                                   "c operator ignored: no current point at offset 23",
                                   "v operator ignored: no current point at offset 33",
                                   "y operator ignored: no current point at offset 43",
                                   "h operator ignored: no path is open at offset 45",
                                   "l operator ignored: no current point at offset 66",
                               }));
        for (const VX_LogLine& line : log.Lines())
            EXPECT_EQ(line.level, unsigned(GLIB_LOG_WARNING));
    }
    // A stream of nothing else ends without an operator.
    VX_LogCapture log;
    CPDF_ContentParser parser = Begin("1 1 l", 3);
    EXPECT_FALSE(parser.ParseNextOperator());
    EXPECT_FALSE(parser.HasError());
    EXPECT_EQ(log.Size(), 1u);
}

TEST_F(ContentParserTest, WarningsOfClampedValuesAndMarkedContent)
{
    struct Case {
        const char* content;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"150 i ", {"i operator requires a number operand in range [0,100]. Found: 150 , set to closest support value 100"}},
        {"-2.5 i ", {"i operator requires a number operand in range [0,100]. Found: -2.5 , set to closest support value 0"}},
        {"-2 w ", {}},  // kept as given, for renderers to read their way
        {"0.5 M ", {"M operator requires a number operand >= 1. Found: 0.5, set to minimum value 1."}},
        {"EMC ", {"EMC with no matching BDC or BMC operator"}},
        {"/A BMC /B BMC EMC ", {}},
        {"BT /T <<>> BDC ET ", {"Incorrectly nested BDC/BMC - EMC mark operators detected"}},
    };
    for (const Case& c : cases) {
        VX_LogCapture log;
        EXPECT_EQ(Run(c.content, 3).back().rfind("error", 0), std::string::npos) << c.content;
        EXPECT_EQ(log.Texts(), c.texts) << c.content;
    }
    CPDF_ContentParser parser = Begin("150 i -2 w 0.5 M", 3);
    VX_LogCapture log;
    while (parser.ParseNextOperator()) {
    }
    EXPECT_EQ(parser.GetGraphicsState().GetFlatness(), 100.0);
    EXPECT_EQ(parser.GetGraphicsState().GetLineWidth(), -2.0);
    EXPECT_EQ(parser.GetGraphicsState().GetMiterLimit(), 1.0);
}

TEST_F(ContentParserTest, ColourOperatorsAndPatterns)
{
    CPDF_ContentParser parser = Begin("/CS0 cs 1 sc /DeviceRGB CS /Pattern cs /P0 scn /GS0 gs", 3);
    ASSERT_TRUE(parser.ParseNextOperator());
    EXPECT_EQ(parser.GetGraphicsState().GetFillColorSpace().GetFamily(), CPDF_CST_Indexed);
    ASSERT_TRUE(parser.ParseNextOperator());
    EXPECT_EQ(parser.GetGraphicsState().GetFillColor(), CPDF_Color(std::vector<double>{1}));
    ASSERT_TRUE(parser.ParseNextOperator());
    EXPECT_EQ(parser.GetGraphicsState().GetStrokeColor(), CPDF_Color(std::vector<double>{0, 0, 0}));
    ASSERT_TRUE(parser.ParseNextOperator());
    EXPECT_EQ(parser.GetGraphicsState().GetFillColorSpace().GetFamily(), CPDF_CST_Pattern);
    ASSERT_TRUE(parser.ParseNextOperator());
    EXPECT_TRUE(parser.GetGraphicsState().GetFillPattern().IsColored());
    ASSERT_TRUE(parser.ParseNextOperator());
    EXPECT_EQ(parser.GetGraphicsState().GetLineWidth(), 7.0);
}

TEST_F(ContentParserTest, ClipIsPendingUntilTheNextOperator)
{
    for (const int32_t options : {0, 1}) {
        CPDF_ContentParser parser = Begin("2 0 0 2 0 0 cm 0 0 m 10 0 l 0 10 l W n 1 w", options);
        while (parser.ParseNextOperator() && parser.GetOperatorCode() != 39) {
        }
        EXPECT_EQ(parser.GetGraphicsState().GetClipPath().GetCount(), 0u);
        if (options == 1) {
            EXPECT_FALSE(parser.GetCurrentPath().IsEmpty());
        }
        ASSERT_TRUE(parser.ParseNextOperator());
        const CPDF_PathList clip = parser.GetGraphicsState().GetClipPath();
        ASSERT_EQ(clip.GetCount(), options == 1 ? 1u : 0u) << options;
        if (options == 1) {
            const GRPH_Rect box = clip.GetPathConst(0).GetBoundingBox();
            EXPECT_EQ(box.x1, 20.0);  // in device space
            EXPECT_EQ(box.y1, 20.0);
        }
    }
}

TEST_F(ContentParserTest, ClipOutsideAPathClipsWithTheNextPath)
{
    // Renderers keep a W or W* met outside a path object for the path
    // painted next; a single point clips everything away.
    const struct {
        const char* content;
        size_t clips;
        int32_t rule;
        double x1;
    } cases[] = {
        {"n W* 0 0 m 10 0 l 0 10 l n 1 w", 1, 2, 10},
        {"W 0 0 m n 1 w", 1, 1, 0},
        {"W 0 0 4 4 re f 0 0 8 8 re n 1 w", 1, 1, 4},  // taken once, by the first path
        {"W 0 0 4 4 re W* n 1 w", 1, 2, 4},            // the path's own operator wins
        // Painted with no path: an empty clipping path, once; the W still
        // waits for the next path, except past n.
        {"W S S 0 0 4 4 re f 1 w", 2, 1, 0},
        {"W* n 0 0 4 4 re f 1 w", 1, 2, 0},
    };
    for (const auto& c : cases) {
        CPDF_ContentParser parser = Begin(c.content, 1);
        while (parser.ParseNextOperator() && std::string(parser.GetOperatorName()) != "w") {
        }
        const CPDF_PathList clip = parser.GetGraphicsState().GetClipPath();
        ASSERT_EQ(clip.GetCount(), c.clips) << c.content;
        EXPECT_EQ(clip.GetPathConst(0).GetFillRule(), c.rule) << c.content;
        EXPECT_EQ(clip.GetPathConst(0).GetBoundingBox().x1, c.x1) << c.content;
    }
    // Without path tracking no clip is kept.
    CPDF_ContentParser untracked = Begin("W S 1 w", 0);
    while (untracked.ParseNextOperator()) {
    }
    EXPECT_EQ(untracked.GetGraphicsState().GetClipPath().GetCount(), 0u);
}

TEST_F(ContentParserTest, PathStatesAndFillRule)
{
    CPDF_ContentParser parser = Begin("h f 0 0 5 5 re f* S", 1);
    ASSERT_TRUE(parser.ParseNextOperator());  // h with no path open is skipped
    EXPECT_EQ(parser.GetOperatorCode(), 22);
    ASSERT_TRUE(parser.ParseNextOperator());
    ASSERT_TRUE(parser.ParseNextOperator());
    EXPECT_EQ(parser.GetCurrentPath().GetFillRule(), 2);
    EXPECT_EQ(parser.GetCurrentPath().GetBoundingBox().x1, 5.0);
    ASSERT_TRUE(parser.ParseNextOperator());  // S at page level empties the path
    EXPECT_TRUE(parser.GetCurrentPath().IsEmpty());
}

TEST_F(ContentParserTest, FormXObjectClipsToItsBox)
{
    data = GLOB_StreamData(std::string("0 0 m"));
    CPDF_ContentParser parser(1);
    parser.BeginFormXObject(data, resources, CPDF_GraphicsState(), GRPH_Matrix(2, 0, 0, 2, 10, 0),
                            GRPH_Rect(0, 0, 5, 5), nullptr, nullptr);
    const CPDF_PathList clip = parser.GetGraphicsState().GetClipPath();
    ASSERT_EQ(clip.GetCount(), 1u);
    const GRPH_Rect box = clip.GetPathConst(0).GetBoundingBox();
    EXPECT_EQ(box.x0, 10.0);
    EXPECT_EQ(box.x1, 20.0);
    EXPECT_EQ(parser.GetInitialMatrix(), GRPH_Matrix(2, 0, 0, 2, 10, 0));
}

// A form begun again on the same parser starts from the opener's state
// alone, whether or not a state handed out by the last form is still held,
// and neither that state nor the opener's changes.
TEST_F(ContentParserTest, FormBegunAgainKeepsNothingOfTheLastForm)
{
    const GLOB_StreamData first(std::string("3 w 0.5 g q 9 w"));
    const GLOB_StreamData second(std::string("0 0 m"));
    CPDF_GraphicsState opener;
    opener.SetLineWidth(7);
    const GRPH_Matrix matrix(2, 0, 0, 2, 10, 0);
    const GRPH_Rect bbox(0, 0, 5, 5);
    CPDF_GraphicsState expected(opener);
    expected.OpenConcatRun();
    expected.ConcatMatrix(matrix);
    CPDF_Path box;
    const GRPH_Point corners[3] = {{0, 0}, {5, 0}, {0, 5}};
    box.AddOperatorPoints(6, corners, 3);
    box.Transform(expected.GetCTM());
    box.SetFillRule(1);
    expected.IntersectClipPath(box);

    CPDF_ContentParser parser(1);
    for (const bool holdLast : {true, false}) {
        SCOPED_TRACE(holdLast ? "last form's state held" : "last form's state let go");
        parser.BeginFormXObject(first, resources, opener, matrix, bbox, nullptr, nullptr);
        while (parser.ParseNextOperator()) {
        }
        CPDF_GraphicsState held;
        if (holdLast)
            held = parser.GetGraphicsState();
        parser.BeginFormXObject(second, resources, opener, matrix, bbox, nullptr, nullptr);
        EXPECT_TRUE(parser.GetGraphicsState().GetCore() == expected.GetCore());
        EXPECT_TRUE(parser.GetInitialGraphicsState().GetCore() == expected.GetCore());
        ASSERT_TRUE(parser.ParseNextOperator());
        EXPECT_FALSE(parser.ParseNextOperator());
        if (holdLast) {
            EXPECT_EQ(held.GetLineWidth(), 9.0);
            EXPECT_EQ(held.GetClipPath().GetCount(), 1u);
        }
    }
    EXPECT_EQ(opener.GetLineWidth(), 7.0);
    EXPECT_EQ(opener.GetClipPath().GetCount(), 0u);
    EXPECT_EQ(opener.GetCTM(), GRPH_Matrix());
}

TEST_F(ContentParserTest, CopiesShareAParseAndBeginLeavesTheOther)
{
    CPDF_ContentParser a = Begin("1 w 2 w", 0);
    CPDF_ContentParser b(a);
    ASSERT_TRUE(a.ParseNextOperator());
    EXPECT_EQ(b.GetGraphicsState().GetLineWidth(), 1.0);
    GLOB_StreamData other(std::string("5 w"));
    a.Begin(other, resources);
    ASSERT_TRUE(b.ParseNextOperator());
    EXPECT_EQ(b.GetGraphicsState().GetLineWidth(), 2.0);
    ASSERT_TRUE(a.ParseNextOperator());
    EXPECT_EQ(a.GetGraphicsState().GetLineWidth(), 5.0);
}

TEST_F(ContentParserTest, BeginAgainStartsAFreshParse)
{
    // A parse left in the middle of everything: saved states, an open text
    // object and marked content, a path under construction, a colour space
    // name resolved, and an error.
    const std::string first = "q 2 w /CS0 cs 1 sc /P1 BMC BT /F1 12 Tf 3 J 0 0 m 5 5 l";
    // The second content's resources give CS0 another meaning.
    const GLOB_Object otherResources = doc.ParseObject("<< /ColorSpace << /CS0 /DeviceCMYK >> >>", 0);
    const std::string second = "/CS0 cs 0.5 0.25 0 1 sc 0 0 m 1 1 l S EMC Q";
    const GLOB_StreamData firstData{std::string(first)}, secondData{std::string(second)};

    auto trace = [](CPDF_ContentParser& parser) {
        std::vector<std::string> out;
        try {
            while (parser.ParseNextOperator()) {
                const CPDF_GraphicsState state = parser.GetGraphicsState();
                std::ostringstream line;
                line << parser.GetOperatorName() << " w=" << state.GetLineWidth()
                     << " space=" << state.GetFillColorSpace().GetFamily()
                     << " n=" << state.GetFillColor().GetNumComponents()
                     << " path=" << parser.GetCurrentPath().GetOperatorCount();
                out.push_back(line.str());
            }
        } catch (const GLIB_Exception& e) {
            out.push_back("error " + std::to_string(e.GetCode()) + ": " + Msg(e));
        }
        return out;
    };
    // The second content read from a fresh start: CS0 is DeviceCMYK, whose
    // initial colour has four components; the line width stays the default;
    // the path holds its two operators from l on, until a next path begins;
    // EMC and Q without their openers pass and change nothing.
    const std::string cmyk = " w=1 space=" + std::to_string(CPDF_CST_DeviceCMYK) + " n=4 path=";
    const std::vector<std::string> expected = {"cs" + cmyk + "0", "sc" + cmyk + "0", "m" + cmyk + "1",
                                               "l" + cmyk + "2",  "S" + cmyk + "2",  "EMC" + cmyk + "2",
                                               "Q" + cmyk + "2"};
    CPDF_ContentParser fresh(3);
    fresh.Begin(secondData, otherResources);
    EXPECT_EQ(trace(fresh), expected);

    CPDF_ContentParser reused(3);
    reused.Begin(firstData, resources);
    try {
        while (reused.ParseNextOperator()) {
        }
    } catch (const GLIB_Exception&) {
    }
    reused.Begin(secondData, otherResources);
    EXPECT_FALSE(reused.HasError());
    EXPECT_EQ(trace(reused), expected);
    EXPECT_EQ(reused.GetResources().GetDictionary().GetImpl(), otherResources.GetImpl());

    // The same data again (a form painted once more), read to its end before
    // and then only part way, is read again from its beginning.
    reused.Begin(secondData, otherResources);
    EXPECT_EQ(trace(reused), expected);
    reused.Begin(secondData, otherResources);
    ASSERT_TRUE(reused.ParseNextOperator());
    ASSERT_TRUE(reused.ParseNextOperator());
    reused.Begin(secondData, otherResources);
    EXPECT_EQ(trace(reused), expected);
}

TEST_F(ContentParserTest, ErrorKeepsTheParseGoing)
{
    CPDF_ContentParser parser = Begin("3 J 4 w", 0);
    EXPECT_THROW(parser.ParseNextOperator(), GLIB_Exception);
    EXPECT_TRUE(parser.HasError());
    ASSERT_TRUE(parser.ParseNextOperator());
    EXPECT_EQ(parser.GetGraphicsState().GetLineWidth(), 4.0);
}

// ---- inline images ----

TEST_F(ContentParserTest, InlineImageSequence)
{
    std::string content = "BI /Width 10 /Height 10 /BitsPerComponent 8 /ColorSpace /DeviceRGB ID ";
    content += std::string(300, 'E');  // the data may hold any byte, 'E' included
    content += " EI 1 w";
    CPDF_ContentParser parser = Begin(content, 3);
    ASSERT_TRUE(parser.ParseNextOperator());
    EXPECT_EQ(parser.GetOperatorCode(), 5);
    ASSERT_TRUE(parser.ParseNextOperator());
    EXPECT_EQ(parser.GetOperatorCode(), 30);
    const CPDF_InlineImage image = parser.GetInlineImage();
    ASSERT_FALSE(image.IsNull());
    EXPECT_EQ(image.GetWidth(), 10);
    EXPECT_EQ(image.GetImageObjects().colorSpace.GetFamily(), CPDF_CST_DeviceRGB);
    EXPECT_EQ(CPDF_ReadAllBytes(image.GetStreamData()), std::string(300, 'E'));
    ASSERT_TRUE(parser.ParseNextOperator());
    EXPECT_EQ(parser.GetOperatorCode(), 18);
    EXPECT_FALSE(parser.GetInlineImage().IsNull());
    ASSERT_TRUE(parser.ParseNextOperator());
    EXPECT_TRUE(parser.GetInlineImage().IsNull());
    EXPECT_EQ(parser.GetGraphicsState().GetLineWidth(), 1.0);
}

TEST_F(ContentParserTest, InlineImageDataEndPerFilter)
{
    struct Case {
        std::string content;
        std::string data;
        std::string written;
    };
    const Case cases[] = {
        // ASCIIHex ends at '>', the bytes up to the white space before EI follow.
        {"BI /W 2 /H 1 /BPC 8 /CS /G /F /AHx ID 41 42> EI", "41 42>",
         "BI\n/F /AHx\n/W 2\n/H 1\n/BPC 8\n/CS /G\nID\n41 42>\nEI\n"},
        {"BI /W 2 /H 1 /BPC 8 /CS /G /F [/AHx] ID 4142>\nEI", "4142>",
         "BI\n/F [ /AHx ]\n/W 2\n/H 1\n/BPC 8\n/CS /G\nID\n4142>\nEI\n"},
        {"BI /W 1 /H 1 /BPC 8 /CS /G /F /A85 ID 5l~> EI", "5l~>",
         "BI\n/F /A85\n/W 1\n/H 1\n/BPC 8\n/CS /G\nID\n5l~>\nEI\n"},
        {"BI /IM true /W 9 /H 2 ID abcd EI", "abcd", "BI\n/W 9\n/H 2\n/BPC 1\n/IM true\nID abcd\nEI\n"},
        {"BI /W 2 /H 1 /BPC 8 /CS [/I /RGB 1 <000000FFFFFF>] ID xy EI", "xy",
         "BI\n/W 2\n/H 1\n/BPC 8\n/CS [ /I /RGB 1 (\\000\\000\\000\\377\\377\\377) ]\nID xy\nEI\n"},
    };
    for (const Case& c : cases) {
        CPDF_ContentParser parser = Begin(c.content, 3);
        std::vector<int32_t> codes;
        CPDF_InlineImage image;
        while (parser.ParseNextOperator()) {
            codes.push_back(parser.GetOperatorCode());
            if (parser.GetOperatorCode() == 30)
                image = parser.GetInlineImage();
        }
        EXPECT_EQ(codes, (std::vector<int32_t>{5, 30, 18})) << c.content;
        ASSERT_FALSE(image.IsNull()) << c.content;
        EXPECT_EQ(CPDF_ReadAllBytes(image.GetStreamData().Duplicate(false)).size() > 0, true);
        CPDF_ResourcesDict res(doc.NewDict(0, false));
        EXPECT_EQ(CPDF_WrittenText([&](CPDF_ContentWriter& w) { image.Write(w, res); }), c.written) << c.content;
    }
}

// Data of two or more filters (a pipe) that runs past the parser's read
// buffer: the pipe rewinds an input it has drained, and the bytes taken must
// still be those the filters took.
TEST_F(ContentParserTest, InlineImageThroughFilterPipeAcrossReadBuffers)
{
    const int side = 400;
    std::string pixels;
    uint32_t seed = 12345;
    for (int i = 0; i < side * side; ++i) {
        seed = seed * 1103515245u + 12345u;
        pixels.push_back(static_cast<char>(seed >> 16));
    }
    // Rows with a PNG predictor tag (None) in front of each.
    std::string rows;
    for (int y = 0; y < side; ++y)
        rows += '\0' + pixels.substr(static_cast<size_t>(y) * side, side);
    auto deflate = [](const std::string& in) {
        uLongf size = compressBound(static_cast<uLong>(in.size()));
        std::string out(size, '\0');
        EXPECT_EQ(compress(reinterpret_cast<Bytef*>(out.data()), &size,
                           reinterpret_cast<const Bytef*>(in.data()), static_cast<uLong>(in.size())),
                  Z_OK);
        out.resize(size);
        return out;
    };
    auto hex = [](const std::string& in) {
        static const char digits[] = "0123456789ABCDEF";
        std::string out;
        for (size_t i = 0; i < in.size(); ++i) {
            out += digits[static_cast<uint8_t>(in[i]) >> 4];
            out += digits[static_cast<uint8_t>(in[i]) & 15];
            if (i % 40 == 39)
                out += '\n';
        }
        return out + ">";
    };
    const std::string head = "BI /W " + std::to_string(side) + " /H " + std::to_string(side) + " /BPC 8 /CS /G ";
    struct Case {
        std::string filters;
        std::string data;
    };
    const Case cases[] = {
        {"/F [/AHx /Fl]", hex(deflate(pixels))},
        {"/F /Fl /DP << /Predictor 15 /Columns " + std::to_string(side) + " >>", deflate(rows)},
        {"/F [/AHx /Fl] /DP [null << /Predictor 15 /Columns " + std::to_string(side) + " >>]", hex(deflate(rows))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filters);
        ASSERT_GT(c.data.size(), 2 * GLOB_StreamMemoryLimit);
        // The content itself is Flate-compressed, so the parser reads it in
        // decoded pieces and the image data spans several of them.
        const std::string content = deflate("q " + head + c.filters + " ID " + c.data + "\nEI Q 3 w");
        data = GLOB_StreamData(content.data(), static_cast<uint32_t>(content.size()), GLOB_SourceModeCopy,
                               doc.NewName("FlateDecode"), GLOB_Object());
        CPDF_ContentParser parser(3);
        parser.Begin(data, resources);
        std::vector<int32_t> codes;
        CPDF_InlineImage image;
        while (parser.ParseNextOperator()) {
            codes.push_back(parser.GetOperatorCode());
            if (parser.GetOperatorCode() == 30)
                image = parser.GetInlineImage();
        }
        EXPECT_EQ(codes, (std::vector<int32_t>{41, 5, 30, 18, 42, 68}));
        ASSERT_FALSE(image.IsNull());
        const std::string taken = CPDF_ReadAllBytes(image.GetStreamData());
        // The data decodes to the pixels (zlib made the encoded form).
        EXPECT_TRUE(taken == pixels) << taken.size() << " bytes of " << pixels.size() << ", first difference at "
                                     << std::mismatch(taken.begin(), taken.end(), pixels.begin(), pixels.end()).first -
                                            taken.begin();
        EXPECT_EQ(parser.GetGraphicsState().GetLineWidth(), 3.0);
    }
}

TEST_F(ContentParserTest, InlineImageErrors)
{
    const std::string e = "error 1128009: ";
    const std::pair<const char*, std::string> cases[] = {
        {"BI /W 1.0 /H 1 /BPC 8 /CS /G ID x EI", e + "Image missing width"},
        {"BI /W 1 /BPC 8 /CS /G ID x EI", e + "Image missing height"},
        {"BI /W 1 /H 1 /BPC 8 ID x EI", e + "Image missing color space"},
        {"BI /W 1 /H 1 /CS /G ID x EI", e + "Image missing bits per component"},
        {"BI /W 1 /H 1 /BPC 8 /CS [/I /RGB 1] ID x EI",
         e + "Inline image invald indexed colorspace: [ I RGB 1 ]"},
        {"BI /W 1 /H 1 /BPC 8 /CS [/I /Lab 1 <00>] ID x EI", e + "Invalid inline indexed colorspace: Lab"},
        {"BI /W 1 /H 1 /BPC 8 /CS /G /F 5 ID x EI", e + "Invalid inline image filter5"},
        {"BI /W 1 /H 1 /BPC 8 /CS /G /F [/AHx 5] ID x EI", e + "Invalid inline image filters[ AHx 5 ]"},
    };
    for (const auto& [content, expected] : cases)
        EXPECT_EQ(LastError(content, 3), expected) << content;

    std::string tooLong = "BI /W 1 /H 1 /BPC 8 /CS /G ID x";
    tooLong += std::string(65, 'z') + " EI";
    EXPECT_EQ(LastError(tooLong, 3), e + "Inline image not ended with an EI operator");
    std::string fits = "BI /W 1 /H 1 /BPC 8 /CS /G ID x";
    fits += std::string(64, 'z') + " EI";
    EXPECT_EQ(LastError(fits, 3), "18");
}

TEST_F(ContentParserTest, InlineImageWritingChecksFilterNames)
{
    CPDF_ContentParser parser = Begin("BI /W 1 /H 1 /BPC 8 /CS /G /F /JBIG2Decode ID x EI", 3);
    ASSERT_TRUE(parser.ParseNextOperator());
    ASSERT_TRUE(parser.ParseNextOperator());
    const CPDF_InlineImage image = parser.GetInlineImage();
    EXPECT_EQ(image.GetFilter().GetNameValue(), "JBIG2Decode");
    CPDF_ResourcesDict res(doc.NewDict(0, false));
    try {
        CPDF_WrittenText([&](CPDF_ContentWriter& w) { image.Write(w, res); });
        ADD_FAILURE() << "no exception";
    } catch (const GLIB_Exception& ex) {
        EXPECT_EQ(ex.GetCode(), 1128009);
        EXPECT_EQ(Msg(ex), "Unknown filter encountered: JBIG2Decode");
    }
}

// ---- text-show records ----

struct ShownGlyph {
    std::string code;
    double x;
    double y;
};

std::vector<ShownGlyph> Glyphs(const CPDF_TextString& record)
{
    std::vector<ShownGlyph> out;
    for (CPDF_TextString::GlyphIterator it(record); it.HasGlyph(); it.Next()) {
        const GRPH_Matrix m = it.GetGlyphMatrix(true);
        out.push_back({it.GetCodeBytes(), m.e, m.f});
    }
    return out;
}

TEST_F(ContentParserTest, GlyphPlacementAndAdvance)
{
    // Widths: space 250, A 500, B 600.
    struct Case {
        const char* content;
        std::vector<double> xs;
        double endX;
    };
    const Case cases[] = {
        {"BT /F1 10 Tf (AB) Tj", {0, 5}, 11},
        {"BT /F1 10 Tf [ -500 (A) ] TJ", {5}, 10},
        {"BT /F1 10 Tf [ (A) 120 (B) ] TJ", {0, 3.8}, 9.8},
        {"BT /F1 10 Tf [ 100 200 ] TJ", {}, -3},
        {"BT /F1 10 Tf 50 Tz (AB) Tj", {0, 2.5}, 5.5},
        {"BT /F1 10 Tf 2 Tw (A A) Tj", {0, 5, 9.5}, 14.5},
        {"BT /F1 10 Tf 1 Tc (AB) Tj", {0, 6}, 13},
        {"BT /F1 0 Tf 1 Tc 2 Tw (A A) Tj", {0, 0, 0}, 0},
        {"BT /F1 10 Tf () Tj", {}, 0},
        {"BT /F1 10 Tf 2 0 0 2 100 0 cm (A) Tj", {100}, 5},
    };
    for (const Case& c : cases) {
        CPDF_ContentParser parser = Begin(std::string(c.content) + " ET", 3);
        while (parser.ParseNextOperator() && parser.GetOperatorCode() != 58 && parser.GetOperatorCode() != 59) {
        }
        const std::vector<ShownGlyph> glyphs = Glyphs(parser.GetTextString());
        ASSERT_EQ(glyphs.size(), c.xs.size()) << c.content;
        for (size_t i = 0; i < glyphs.size(); ++i)
            EXPECT_NEAR(glyphs[i].x, c.xs[i], 1e-9) << c.content << " glyph " << i;
        ASSERT_TRUE(parser.ParseNextOperator());  // ET, after the advance
        (void)c.endX;
    }
    // The advance: Tm after the show, read before ET resets it.
    for (const Case& c : cases) {
        CPDF_ContentParser parser = Begin(std::string(c.content) + " 0 w", 3);
        while (parser.ParseNextOperator()) {
        }
        EXPECT_NEAR(parser.GetGraphicsState().GetTextState().GetTextMatrix().e, c.endX, 1e-9) << c.content;
    }
}

TEST_F(ContentParserTest, RiseQuotesAndLineMoves)
{
    CPDF_ContentParser parser = Begin("BT /F1 10 Tf 3 Ts 0 -12 TD T* (A) ' 1 2 (A) \" 0 w", 3);
    std::vector<ShownGlyph> quote;
    std::vector<ShownGlyph> doubleQuote;
    while (parser.ParseNextOperator()) {
        if (parser.GetOperatorCode() == 72)
            quote = Glyphs(parser.GetTextString());
        if (parser.GetOperatorCode() == 73)
            doubleQuote = Glyphs(parser.GetTextString());
    }
    ASSERT_EQ(quote.size(), 1u);
    EXPECT_DOUBLE_EQ(quote[0].y, -36 + 3);
    ASSERT_EQ(doubleQuote.size(), 1u);
    EXPECT_DOUBLE_EQ(doubleQuote[0].y, -48 + 3);
    const CPDF_GraphicsState gs = parser.GetGraphicsState();
    const CPDF_TextState& ts = gs.GetTextState();
    EXPECT_EQ(ts.GetWordSpacing(), 1.0);
    EXPECT_EQ(ts.GetCharSpacing(), 2.0);
    EXPECT_DOUBLE_EQ(ts.GetTextMatrix().e, 7.0);
}

TEST_F(ContentParserTest, TextRecordsSurviveTheNextOperator)
{
    for (const int32_t options : {0, 3}) {
        CPDF_ContentParser parser = Begin("BT /F1 10 Tf (AB) Tj 1 2 Td ET", options);
        while (parser.ParseNextOperator() && parser.GetOperatorCode() != 58) {
        }
        const CPDF_TextString record = parser.GetTextString();
        ASSERT_TRUE(parser.ParseNextOperator());
        EXPECT_EQ(record.GetText(), "AB");
        EXPECT_EQ(parser.GetOperandStack().GetCount(), 2u);
        EXPECT_EQ(parser.GetTextString().GetOperator(), 58);
    }
}

TEST_F(ContentParserTest, TextRecordTextWritingAndDump)
{
    const GLOB_Doc d = doc;
    auto record = [&](int32_t op, const std::function<void(GLOB_OperandStack&)>& fill) {
        GLOB_OperandStack operands(d);
        fill(operands);
        return CPDF_TextString(op, operands, CPDF_GraphicsState());
    };
    const CPDF_TextString tj = record(58, [](GLOB_OperandStack& s) { s.PushString("Hi"); });
    const CPDF_TextString dq = record(73, [](GLOB_OperandStack& s) {
        s.PushInteger(2);
        s.PushReal(0.5);
        s.PushString("x");
    });
    const CPDF_TextString tja = record(59, [&](GLOB_OperandStack& s) {
        GLOB_Operand op;
        op.FromObject(d.ParseObject("[(a) -20 (b) 1.5 /n]", 0));
        s.Push(op);
    });
    EXPECT_EQ(tj.GetText(), "Hi");
    EXPECT_EQ(dq.GetText(), "x");
    EXPECT_EQ(tja.GetText(), "ab");
    EXPECT_EQ(CPDF_WrittenText([&](CPDF_ContentWriter& w) { tj.Write(w); }), "(Hi) Tj\n");
    EXPECT_EQ(CPDF_WrittenText([&](CPDF_ContentWriter& w) { dq.Write(w); }), "2 0.5 (x) \"\n");
    EXPECT_EQ(CPDF_WrittenText([&](CPDF_ContentWriter& w) { tja.Write(w); }), "[ (a) -20 (b) 1.5 /n ] TJ\n");
    std::ostringstream dump;
    CPDF_PrintTextString(dump, tja);
    EXPECT_EQ(dump.str(),
              "\n***** Text String *****\nText Show Operator   : TJ\n"
              "Text String Operands   : [ (a) -20 (b) 1.5 *** invalid operand ***]\n");
    const CPDF_TextString bad = record(58, [](GLOB_OperandStack& s) { s.PushInteger(1); });
    try {
        (void)bad.GetText();
        ADD_FAILURE() << "no exception";
    } catch (const GLIB_Exception& e) {
        EXPECT_EQ(e.GetCode(), 1128005);
        EXPECT_EQ(Msg(e).rfind("Illegal text object Tj:\n", 0), 0u);
    }
    EXPECT_TRUE(CPDF_IsValidTextShowOperands(59, tja.GetOperandsRef()) == false);  // /n is no string or number
    EXPECT_TRUE(CPDF_IsValidTextShowOperands(73, dq.GetOperandsRef()));
    EXPECT_FALSE(CPDF_IsValidTextShowOperands(58, dq.GetOperandsRef()));
}

// A font body whose glyphs are unit squares, so that text clips.
class SquareGlyphFont : public CPDF_TestFontCore {
public:
    using CPDF_TestFontCore::CPDF_TestFontCore;
    bool HasFontProgram() override { return true; }
    void GetGlyphOutline(const CPDF_DecodedChar&, const GRPH_Matrix& m, GRPH_Path& path) override
    {
        GRPH_Point corners[3] = {{0, 0}, {1, 0}, {0, 1}};
        for (GRPH_Point& p : corners)
            m.TransformPoint(p);
        path.AddOperatorPoints(6, corners, 3);
    }
};

TEST_F(ContentParserTest, ClippingTextIsAppliedAfterET)
{
    const GLOB_Object dict = doc.ParseObject("<< /Type /Font /Subtype /Type1 /BaseFont /Sq /FirstChar 65 "
                                             "/LastChar 65 /Widths [1000] >>", 0);
    CPDF_GraphicsState initial;
    initial.GetTextState().SetFont(CPDF_Font(new SquareGlyphFont(dict, CPDF_FT_Type1)));
    initial.GetTextState().SetFontSize(10);
    // Modes 4 to 7 clip (fill, stroke, both or neither, then clip); 0 to 3 do not.
    for (const int32_t mode : {0, 1, 2, 3, 4, 5, 6, 7}) {
        SCOPED_TRACE(mode);
        const bool clips = mode >= 4;
        data = GLOB_StreamData("q BT " + std::to_string(mode) + " Tr 5 0 Td (AA) Tj ET 1 w Q");
        CPDF_ContentParser parser(3);
        parser.Begin(data, resources, initial);
        while (parser.ParseNextOperator() && parser.GetOperatorCode() != 20) {
        }
        const CPDF_GraphicsState atET = parser.GetGraphicsState();
        EXPECT_EQ(atET.GetClipPath().GetCount(), 0u);
        ASSERT_TRUE(parser.ParseNextOperator());  // 1 w: the clip is in force
        const CPDF_GraphicsState after = parser.GetGraphicsState();
        const CPDF_PathList clip = after.GetClipPath();
        ASSERT_EQ(clip.GetCount(), clips ? 1u : 0u);
        EXPECT_EQ(after.ClipHoldsText(), clips);
        // The state held from before has a list of its own, unchanged.
        EXPECT_EQ(atET.GetClipPath().GetCount(), 0u);
        EXPECT_FALSE(atET.ClipHoldsText());
        if (clips) {
            const GRPH_Rect box = clip.GetPathConst(0).GetBoundingBox();
            EXPECT_DOUBLE_EQ(box.x0, 5.0);
            EXPECT_DOUBLE_EQ(box.x1, 25.0);  // two glyphs of width 10
            EXPECT_DOUBLE_EQ(box.y1, 10.0);
            EXPECT_EQ(clip.GetPathConst(0).GetFillRule(), 1);
        }
        ASSERT_TRUE(parser.ParseNextOperator());  // Q
        EXPECT_EQ(parser.GetGraphicsState().GetClipPath().GetCount(), 0u);
        EXPECT_FALSE(parser.GetGraphicsState().ClipHoldsText());
        EXPECT_FALSE(parser.HasError());
    }
}

// Text in a clipping mode whose glyphs give no outline fails the parse,
// naming the font, instead of clipping with less than the text; the glyphs
// already gathered still clip at ET. Type 3 glyphs are content: they add
// nothing to the clip and fail nothing.
TEST_F(ContentParserTest, ClippingTextWithoutOutlines)
{
    const GLOB_Object square = doc.ParseObject("<< /Type /Font /Subtype /Type1 /BaseFont /Sq /FirstChar 65 "
                                               "/LastChar 65 /Widths [1000] >>", 0);
    const GLOB_Object fontFile = doc.NewStream(GLOB_StreamData(std::string("not a font")), doc.NewDict(0, false));
    const GLOB_Object embedded = doc.ParseObject("<< /Type /Font /Subtype /Type1 /BaseFont /ABCDEF+Embedded "
                                                 "/FirstChar 65 /LastChar 65 /Widths [1000] >>", 0);
    const GLOB_Object descriptor = doc.ParseObject("<< /Type /FontDescriptor /FontName /ABCDEF+Embedded >>", 0);
    descriptor.PutCopied("FontFile", fontFile);
    embedded.PutCopied("FontDescriptor", descriptor);
    const GLOB_Object unembedded = doc.ParseObject("<< /Type /Font /Subtype /Type1 /BaseFont /Unembedded "
                                                   "/FirstChar 65 /LastChar 65 /Widths [1000] >>", 0);
    const GLOB_Object type3 = doc.ParseObject("<< /Type /Font /Subtype /Type3 /BaseFont /Three /FirstChar 65 "
                                              "/LastChar 65 /Widths [1000] >>", 0);
    struct Case {
        GLOB_Object dict;
        CPDF_FontType type;
        std::string error;  // empty: no failure
    };
    const std::vector<Case> cases = {
        {embedded, CPDF_FT_Type1, "Failed to create clipping path from embedded font 'ABCDEF+Embedded'."},
        {unembedded, CPDF_FT_Type1, "Failed to create clipping path from unembedded font 'Unembedded'."},
        {type3, CPDF_FT_Type3, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dict.GetName("BaseFont", ""));
        CPDF_GraphicsState initial;
        initial.GetTextState().SetFont(CPDF_Font(new SquareGlyphFont(square, CPDF_FT_Type1)));
        initial.GetTextState().SetFontSize(10);
        // The resources' /X is the font body of the case, through the cache.
        const GLOB_Object fonts = doc.NewDict(1, false);
        fonts.GetImpl()->DictPut(fonts, "X", c.dict);
        const GLOB_Object own = doc.NewDict(1, false);
        own.GetImpl()->DictPut(own, "Font", fonts);
        auto cache = std::make_shared<CPDF_FontCache>();
        cache->Add(CPDF_Font(new CPDF_TestFontCore(c.dict, c.type)));
        // The square glyph first, then the font without outlines.
        data = GLOB_StreamData("BT 7 Tr (A) Tj /X 1 Tf (AA) Tj ET 1 w");
        CPDF_ContentParser parser(3);
        parser.Begin(data, own, initial, nullptr, cache);
        VX_LogCapture log;
        std::vector<std::string> errors;
        for (;;) {
            try {
                if (!parser.ParseNextOperator())
                    break;
            } catch (const GLIB_Exception& e) {
                EXPECT_EQ(e.GetCode(), 1128037);
                errors.push_back(Msg(e));
            }
        }
        if (c.error.empty()) {
            EXPECT_TRUE(errors.empty());
            EXPECT_EQ(log.Size(), 0u);
            EXPECT_FALSE(parser.HasError());
        } else {
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors[0], "Error parsing page contents in state Text Object: " + c.error +
                                     ", operator Tj at offset 30");
            EXPECT_TRUE(parser.HasError());
        }
        // Only the square glyph clips, from 0 to 10.
        const CPDF_PathList clip = parser.GetGraphicsState().GetClipPath();
        ASSERT_EQ(clip.GetCount(), 1u);
        EXPECT_DOUBLE_EQ(clip.GetPathConst(0).GetBoundingBox().x1, 10.0);
    }
}

// A text object inside a path object: the path's W still clips after its
// painting operator, with the path alone, and after the text's own clip.
TEST_F(ContentParserTest, ClipOfAPathAroundATextObject)
{
    const GLOB_Object dict = doc.ParseObject("<< /Type /Font /Subtype /Type1 /BaseFont /Sq /FirstChar 65 "
                                             "/LastChar 65 /Widths [1000] >>", 0);
    CPDF_GraphicsState initial;
    initial.GetTextState().SetFont(CPDF_Font(new SquareGlyphFont(dict, CPDF_FT_Type1)));
    initial.GetTextState().SetFontSize(10);
    for (const int32_t mode : {0, 7}) {
        data = GLOB_StreamData("0 0 m 3 0 l 0 3 l W BT " + std::to_string(mode) + " Tr 50 0 Td (A) Tj ET S 1 w");
        CPDF_ContentParser parser(3);
        parser.Begin(data, resources, initial);
        const size_t clips = mode == 7 ? 2 : 1;
        while (parser.ParseNextOperator() && parser.GetOperatorCode() != 48) {
        }
        EXPECT_EQ(parser.GetGraphicsState().GetClipPath().GetCount(), clips - 1) << mode;
        ASSERT_TRUE(parser.ParseNextOperator());
        const CPDF_PathList clip = parser.GetGraphicsState().GetClipPath();
        ASSERT_EQ(clip.GetCount(), clips) << mode;
        EXPECT_DOUBLE_EQ(clip.GetPathConst(clips - 1).GetBoundingBox().x1, 3.0) << mode;
        if (mode == 7) {
            EXPECT_DOUBLE_EQ(clip.GetPathConst(0).GetBoundingBox().x0, 50.0);
        }
    }
}

}  // namespace

namespace {

TEST_F(ContentParserTest, InlineImageDataTheFiltersRefuseEndsAtEI)
{
    // 'x' is no hexadecimal digit: the decoded part ends there and the
    // rest, up to the white space before EI, is kept as it stood.
    CPDF_ContentParser parser = Begin("BI /W 2 /H 1 /BPC 8 /CS /G /F /AHx ID 4x42> EI 1 w", 3);
    std::vector<int32_t> codes;
    while (parser.ParseNextOperator())
        codes.push_back(parser.GetOperatorCode());
    EXPECT_EQ(codes, (std::vector<int32_t>{5, 30, 18, 68}));
}

}  // namespace

// Colours and fonts are shared, not copied, while parsing: what a saved state
// or a text record holds stays as it was when later operators change the
// current state, and each font dictionary has one body for the whole parse.
TEST_F(ContentParserTest, SharedColoursAndFontsStayPut)
{
    CPDF_ContentParser parser =
        Begin("1 0 0 rg q 0 1 0 rg /CS0 cs 1 sc Q BT /F1 10 Tf 0.25 g (A) Tj 0.75 g /DeviceGray cs /F1 12 Tf", 3);
    std::vector<CPDF_GraphicsState> states;
    while (parser.ParseNextOperator())
        states.push_back(parser.GetGraphicsState());
    ASSERT_EQ(states.size(), 13u);
    const CPDF_Color red(std::vector<double>{1, 0, 0});
    EXPECT_EQ(states[0].GetFillColor(), red);
    EXPECT_EQ(states[2].GetFillColor(), CPDF_Color(std::vector<double>{0, 1, 0}));
    EXPECT_EQ(states[4].GetFillColor(), CPDF_Color(std::vector<double>{1}));
    EXPECT_EQ(states[5].GetFillColor(), red);  // Q
    EXPECT_EQ(states[5].GetFillColorSpace().GetFamily(), CPDF_CST_DeviceRGB);
    EXPECT_EQ(states[8].GetFillColor(), CPDF_Color(std::vector<double>{0.25}));
    EXPECT_EQ(states[10].GetFillColor(), CPDF_Color(std::vector<double>{0.75}));
    EXPECT_EQ(states[11].GetFillColor(), CPDF_Color(std::vector<double>{0}));  // the initial gray
    EXPECT_EQ(parser.GetTextString().GetGraphicsStateRef().GetFillColor(), CPDF_Color(std::vector<double>{0.25}));
    EXPECT_EQ(states[7].GetTextState().GetFont().GetCore(), states[12].GetTextState().GetFont().GetCore());
    EXPECT_EQ(parser.GetFontCache().GetBodies().size(), 1u);
}
