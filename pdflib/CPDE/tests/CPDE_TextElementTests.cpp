// Text objects and text strings: the glyph clip of render modes 4 to 7,
// marks inside the text object, the text state carried between strings, the
// two cursors and the boxes.

#include <gtest/gtest.h>

#include <sstream>

#include "CPDE/CPDE_MarkPointElement.h"
#include "CPDE/CPDE_RawOperator.h"
#include "CPDE/CPDE_TextObjectElement.h"
#include "CPDE/CPDE_TextStringElement.h"
#include "CPDE_TestSupport.h"
#include "CPDF/content/CPDF_ContentOperators.h"
#include "CPDF/content/CPDF_ContentParser.h"
#include "CPDF/font/CPDF_FontCore.h"
#include "../../CPDF/tests/CPDF_TestFont.h"
#include "GLIB/GLIB_Exception.h"

namespace {

// A font whose every glyph is the square (0, 0) - (500, 500) in glyph space
// and 1000 units wide.
class SquareFontCore : public CPDF_TestFontCore {
public:
    explicit SquareFontCore(const GLOB_Object& dict) : CPDF_TestFontCore(dict, CPDF_FT_Type1) {}
    bool HasFontProgram() override { return true; }
    GRPH_Rect GetFontBBox() override { return GRPH_Rect(0, 0, 500, 500); }
    GRPH_Point GetCharAdvance(const CPDF_DecodedChar&, double charSpacing, double) override
    {
        return GRPH_Point(1.0 + charSpacing, 0.0);
    }
    void GetGlyphOutline(const CPDF_DecodedChar&, const GRPH_Matrix& m, GRPH_Path& path) override
    {
        const GRPH_Point corners[4] = {{0, 0}, {0.5, 0}, {0.5, 0.5}, {0, 0.5}};
        for (int i = 0; i < 4; ++i)
        {
            GRPH_Point p = corners[i];
            m.TransformPoint(p);
            path.AddPointOperator(i == 0 ? GRPH_PathOperator::MoveTo : GRPH_PathOperator::LineTo, p);
        }
        path.AddOperator(GRPH_PathOperator::ClosePath);
    }
};

CPDF_Font SquareFont(const GLOB_Doc& doc)
{
    const GLOB_Object dict = doc.ParseObject(
        "<< /Type /Font /Subtype /Type1 /BaseFont /Square /FirstChar 32 /LastChar 126 /MissingWidth 1000 >>", 0);
    return CPDF_Font(new SquareFontCore(dict));
}

class TextElementTest : public ::testing::Test {
protected:
    CPDE_Output out;
    CPDF_Font font = SquareFont(out.doc);
    // The state at the bottom of the output's stack, before anything is written.
    CPDF_GraphicsState base = out.written.Top();

    CPDF_GraphicsState Text(int32_t mode, double size = 10)
    {
        CPDF_GraphicsState s = base;
        s.GetTextState().SetFont(font);
        s.GetTextState().SetFontSize(size);
        s.GetTextState().SetRenderMode(mode);
        return s;
    }
    CPDE_Element Show(const CPDF_GraphicsState& state, const char* text, const CPDF_MarkList& marks = CPDF_MarkList())
    {
        GLOB_OperandStack operands;
        operands.PushString(text);
        return CPDE_Element::MakeTextString(CPDF_TextString(CPDF_GetContentOperatorCode("Tj"), operands, state),
                                            marks, CPDF_ResourcesDict());
    }
    CPDE_Element Object(const std::vector<CPDE_Element>& subs, const CPDF_MarkList& marks = CPDF_MarkList())
    {
        return CPDE_Element::MakeTextObject(subs, base, marks, CPDF_ResourcesDict());
    }
    CPDE_Element Point(const char* tag)
    {
        return CPDE_Element::MakeMarkPoint(CPDF_Mark(tag, GLOB_Object(), false), base,
                                           CPDF_MarkList(), CPDF_ResourcesDict());
    }
};

}  // namespace

TEST_F(TextElementTest, ClippingModeOpensALevelAndClipsAtET)
{
    const CPDE_Element object = Object({Show(Text(7), "A")});
    EXPECT_EQ(out.Write(object), "q\nBT\n7 Tr\n/F1 10 Tf\n(A) Tj\nET\n");
    EXPECT_EQ(out.written.GetDepth(), 2u);
    ASSERT_EQ(out.written.Top().GetClipPath().GetCount(), 1u);
    EXPECT_EQ(out.written.Top().GetClipPath().GetBoundingBox(), GRPH_Rect(0, 0, 5, 5));

    // Nine states on the stack: no "q", the clip is still added.
    CPDE_Output deep;
    deep.written = CPDF_GraphicsStateStack(base);
    for (int i = 0; i < 8; ++i)
        deep.written.Push();
    const std::string text = deep.Write(Object({Show(Text(4), "AB")}));
    EXPECT_EQ(text.rfind("BT\n", 0), 0u) << text;
    EXPECT_EQ(deep.written.GetDepth(), 9u);
    EXPECT_EQ(deep.written.Top().GetClipPath().GetCount(), 1u);
    EXPECT_EQ(deep.written.Top().GetClipPath().GetBoundingBox(), GRPH_Rect(0, 0, 15, 5));
}

TEST_F(TextElementTest, ObjectsWithoutClippingGlyphs)
{
    EXPECT_EQ(out.Write(Object({})), "BT\nET\n");
    // A clipping string without glyphs adds no clip.
    EXPECT_EQ(out.Write(Object({Show(Text(7), "")})), "BT\n7 Tr\n/F1 10 Tf\n() Tj\nET\n");
    EXPECT_EQ(out.written.GetDepth(), 1u);
    EXPECT_EQ(out.written.Top().GetClipPath().GetCount(), 0u);
}

TEST_F(TextElementTest, MarksInsideAreClosedBeforeET)
{
    const CPDF_GraphicsState s = Text(0);
    const CPDE_Element object = Object({Show(s, "A", CPDE_Marks({"Span"})), Show(s, "B", CPDE_Marks({"Span", "X"}))},
                                       CPDE_Marks({"Outer"}));
    // "B" shows from the line start again: T* (leading 0) takes it back there.
    const std::string text = out.Write(object);
    EXPECT_EQ(text, "/Outer BMC\nBT\n/F1 10 Tf\n/Span BMC\n(A) Tj\nT*\n/X BMC\n(B) Tj\nEMC\nEMC\nET\n");
    EXPECT_EQ(out.open.GetCount(), 1u);
}

TEST_F(TextElementTest, SecondStringComparesWithTheStateAfterTheFirst)
{
    const CPDF_GraphicsState s = Text(0);
    const CPDE_Element first = Show(s, "AB");
    const CPDF_TextState after = first.AsTextStringElement()->GetTextStateAfter();
    EXPECT_EQ(after.GetTextMatrix(), GRPH_Matrix(1, 0, 0, 1, 20, 0));
    CPDF_GraphicsState next = s;
    next.GetTextState() = after;
    EXPECT_EQ(out.Write(Object({first, Show(next, "C")})), "BT\n/F1 10 Tf\n(AB) Tj\n(C) Tj\nET\n");
}

TEST_F(TextElementTest, CursorsAndEndState)
{
    const CPDF_GraphicsState s = Text(0);
    const CPDE_Element raw = CPDE_Element::MakeRaw(CPDE_RawOperator(), s, CPDF_MarkList(), CPDF_ResourcesDict());
    const CPDE_Element object = Object({raw, Show(s, "AB"), Show(s, ""), Point("P"), Show(s, "C")});
    const CPDE_TextObjectElement& body = *object.AsTextObjectElement();

    int glyphs = 0;
    std::vector<double> xs;
    for (CPDE_TextObjectElement::GlyphIterator it(body); !it.IsDone(); it.Next())
    {
        ++glyphs;
        EXPECT_TRUE(it.IsFilled());
        EXPECT_FALSE(it.IsClipping());
        xs.push_back(it.GetGlyphBBox().x0);
        GRPH_Path p;
        EXPECT_TRUE(it.AppendOutline(p));
    }
    EXPECT_EQ(glyphs, 3);  // "AB" then "C", each from its own text matrix
    EXPECT_EQ(xs, (std::vector<double>{0, 10, 0}));
    EXPECT_TRUE(CPDE_TextObjectElement::GlyphIterator().IsDone());

    CPDE_TextObjectElement::Iterator it(body);
    EXPECT_FALSE(it.AtTextString());
    int steps = 0;
    while (it.Next())
        ++steps;
    EXPECT_EQ(steps, 4);
    EXPECT_TRUE(it.IsDone());
    EXPECT_FALSE(it.Next());
    EXPECT_EQ(it.Current().GetKind(), CPDE_EK_None);

    const CPDE_Element pointOnly = Object({Point("P")});
    EXPECT_TRUE(pointOnly.AsTextObjectElement()->GetEndTextState() == pointOnly.GetGraphicsState().GetTextState());
    EXPECT_EQ(body.GetEndTextState().GetTextMatrix(), GRPH_Matrix(1, 0, 0, 1, 10, 0));
}

TEST_F(TextElementTest, Boxes)
{
    CPDF_GraphicsState s = Text(0);
    s.SetCTM(GRPH_Matrix(2, 0, 0, 2, 100, 100));
    const CPDE_Element text = Show(s, "AB");
    EXPECT_EQ(text.GetBBox(false), GRPH_Rect(0, 0, 15, 5));
    EXPECT_EQ(text.GetBBox(true), GRPH_Rect(100, 100, 130, 110));
    EXPECT_EQ(Object({Point("P"), text}).GetBBox(true), text.GetBBox(true));
    EXPECT_EQ(Object({Point("P")}).GetBBox(true), GRPH_Rect());

    CPDF_GraphicsState stroked = Text(1);
    stroked.SetLineWidth(2);
    EXPECT_EQ(Show(stroked, "A").GetBBox(false), GRPH_Rect(-1, -1, 6, 6));

    std::ostringstream dump;
    Object({text}).Dump(dump);
    EXPECT_EQ(dump.str().rfind("\n***** Text Object Element *****\nSubelements: \n\n***** Text String Element *****\n"
                               "Text String: \n",
                               0),
              0u)
        << dump.str();
}

TEST_F(TextElementTest, OperandsThatDoNotFitTheOperatorAreRefused)
{
    const CPDE_Element bare = CPDE_Element::MakeTextString(
        CPDF_TextString(CPDF_GetContentOperatorCode("Tj"), GLOB_OperandStack(), Text(0)), CPDF_MarkList(),
        CPDF_ResourcesDict());
    try
    {
        out.Write(bare);
        FAIL() << "no exception";
    }
    catch (const GLIB_Exception& e)
    {
        EXPECT_EQ(e.GetCode(), 1128005);
    }
}

// Each glyph of a text object becomes a painted path on a content parser,
// placed by its string's text state, under the string's CTM and colours; the
// glyph box is the font box placed through all four corners.
TEST_F(TextElementTest, GlyphsAsContentAndTheirBoxes)
{
    CPDF_GraphicsState s = Text(2);
    s.SetCTM(GRPH_Matrix(0, 1, -1, 0, 100, 0));  // a quarter turn
    const CPDE_Element object = Object({Show(s, "AB")});
    std::vector<std::string> ops;
    std::vector<GRPH_Rect> paths, boxes;
    const GLOB_Object resources = out.doc.NewDict();
    for (CPDE_TextObjectElement::GlyphIterator it(*object.AsTextObjectElement()); !it.IsDone(); it.Next())
    {
        boxes.push_back(it.GetGlyphBBox());
        CPDF_ContentParser parser(CPDF_CPO_BuildPaths);
        it.GlyphToContent(resources, CPDF_TextState(), parser, nullptr);
        while (parser.ParseNextOperator())
        {
            ops.push_back(parser.GetOperatorName());
            EXPECT_EQ(parser.GetGraphicsState().GetCTM(), s.GetCTM());
        }
        paths.push_back(parser.GetCurrentPath().GetBounds());
    }
    EXPECT_EQ(ops, (std::vector<std::string>{"m", "l", "l", "l", "h", "B", "m", "l", "l", "l", "h", "B"}));
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[0], GRPH_Rect(0, 0, 5, 5));
    EXPECT_EQ(paths[1], GRPH_Rect(10, 0, 15, 5));
    // Font box 500 x 500 at size 10 (5000 x 5000), turned: x from 100 - 5000.
    EXPECT_EQ(boxes[0], GRPH_Rect(-4900, 0, 100, 5000));
}
