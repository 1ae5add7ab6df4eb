// Path elements: operator predicates, the fill rule kept with the path body,
// blend values, boxes and the exact operators written back.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

#include "CPDE/CPDE_PathElement.h"
#include "CPDE_TestSupport.h"
#include "CPDF/colour/CPDF_ColorSpace.h"
#include "GLIB/GLIB_Log.h"
#include "testsupport/VX_LogCapture.h"

namespace {

CPDE_Element Path(int32_t paint, int32_t clip, const CPDF_Path& path, const CPDF_GraphicsState& state = CPDF_GraphicsState(),
                  const CPDF_MarkList& marks = CPDF_MarkList())
{
    return CPDE_Element::MakePath(paint, clip, path, state, marks, CPDF_ResourcesDict());
}

}  // namespace

TEST(CPDE_PathElement, OperatorPredicates)
{
    const struct { int32_t code; bool fills, strokes, closes; int32_t rule; } cases[] = {
        {0, true, true, true, 1},   {1, true, true, false, 1},  {2, true, true, true, 2},
        {3, true, true, false, 2},  {22, true, false, false, 1}, {23, false, false, false, 0},
        {24, true, false, false, 2}, {39, false, false, false, 0}, {47, false, true, true, 0},
        {48, false, true, false, 0}, {-1, false, false, false, 0}, {1000, false, false, false, 0}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(CPDE_PathElement::IsFillOperator(c.code), c.fills) << c.code;
        EXPECT_EQ(CPDE_PathElement::IsStrokeOperator(c.code), c.strokes) << c.code;
        EXPECT_EQ(CPDE_PathElement::ClosesPath(c.code), c.closes) << c.code;
        EXPECT_EQ(CPDE_PathElement::FillRuleOf(c.code), c.rule) << c.code;
    }
    EXPECT_EQ(CPDE_PathElement::ClipRuleOf(69), 1);
    EXPECT_EQ(CPDE_PathElement::ClipRuleOf(70), 2);
    EXPECT_EQ(CPDE_PathElement::ClipRuleOf(-1), 0);
}

TEST(CPDE_PathElement, FillRuleFollowsThePaintOperatorOnItsOwnBody)
{
    const CPDF_Path shared = CPDE_Rect(0, 0, 1, 1);
    CPDE_PathElement a(22, -1, shared, CPDF_GraphicsState(), CPDF_MarkList(), CPDF_ResourcesDict());
    CPDE_PathElement b(22, -1, a.GetPath(), CPDF_GraphicsState(), CPDF_MarkList(), CPDF_ResourcesDict());
    EXPECT_EQ(a.GetPath().GetFillRule(), 1);
    EXPECT_EQ(a.GetPath().GetPoints(), b.GetPath().GetPoints());

    b.SetPaintOperator(24);
    EXPECT_EQ(b.GetPath().GetFillRule(), 2);
    EXPECT_EQ(a.GetPath().GetFillRule(), 1);
    b.SetPaintOperator(48);
    EXPECT_EQ(b.GetPath().GetFillRule(), 0);
    b.SetPath(shared);
    EXPECT_EQ(b.GetPath().GetFillRule(), 0);
    EXPECT_EQ(shared.GetFillRule(), 0);  // the caller's body was never changed
}

TEST(CPDE_PathElement, BlendValue)
{
    CPDE_PathElement p;
    EXPECT_EQ(p.GetBlendKind(), CPDE_BK_NonBlend);
    p.SetLastBlend(3);
    EXPECT_EQ(p.GetBlendValue(), -3);
    EXPECT_EQ(p.GetBlendIndex(), 3);
    std::ostringstream dump;
    p.Dump(dump);
    EXPECT_NE(dump.str().find("Blend Element Type : Last Blend Path\n"), std::string::npos) << dump.str();
    p.SetBlend(2);
    EXPECT_EQ(p.GetBlendKind(), CPDE_BK_BlendPath);
    p.SetLastBlend(INT32_MIN);
    EXPECT_EQ(p.GetBlendIndex(), INT32_MAX);
    p.ClearBlend();
    EXPECT_EQ(p.GetBlendValue(), 0);
    EXPECT_STREQ(CPDE_BlendKindName(3), "");
}

TEST(CPDE_PathElement, BoundingBoxes)
{
    CPDF_GraphicsState state;
    state.SetLineWidth(2);
    const CPDF_Path line = CPDE_Polyline({{0, 0}, {10, 0}}, false);
    EXPECT_EQ(Path(48, -1, line, state).GetBBox(false), GRPH_Rect(-1, -1, 11, 1));
    EXPECT_EQ(Path(22, -1, line, state).GetBBox(false), GRPH_Rect(0, 0, 10, 0));

    // Rotated by 90 degrees and scaled by 2: the half width becomes 2 both ways.
    state.SetCTM(GRPH_Matrix(0, 2, -2, 0, 100, 0));
    EXPECT_EQ(Path(48, -1, line, state).GetBBox(true), GRPH_Rect(98, -2, 102, 22));
    EXPECT_EQ(Path(39, -1, CPDF_Path(), state).GetBBox(true), GRPH_Rect());
}

TEST(CPDE_PathElement, HugeCoordinatesAndTheDump)
{
    const double big = 1e308;
    CPDF_GraphicsState state;
    state.SetCTM(GRPH_Matrix(1e10, 0, 0, 1e10, 0, 0));
    const CPDE_Element p = Path(48, -1, CPDE_Polyline({{0, 0}, {big, -big}}, true), state);
    const GRPH_Rect r = p.GetBBox(true);
    EXPECT_TRUE(std::isinf(r.x1) && std::isinf(r.y0));
    EXPECT_EQ(r.x0, -5e9);
    std::ostringstream dump;
    p.Dump(dump);
    EXPECT_EQ(dump.str().rfind("\n****CPDE Path Element***\nPaint Operator     : S\nPath               : \n", 0), 0u);
}

TEST(CPDE_PathElement, WrittenOperators)
{
    const CPDF_Path closed = CPDE_Polyline({{0, 0}, {10, 0}, {10, 10}}, true);
    const struct { int32_t paint; int32_t clip; const char* text; } cases[] = {
        {0, -1, "0 0 m\n10 0 l\n10 10 l\nb\n"},        // b closes itself: the final h goes
        {1, -1, "0 0 m\n10 0 l\n10 10 l\nh\nB\n"},     // B does not
        {47, -1, "0 0 m\n10 0 l\n10 10 l\ns\n"},
        {39, 70, "q\n0 0 m\n10 0 l\n10 10 l\nh\nW*\nn\n"},
    };
    for (const auto& c : cases)
    {
        CPDE_Output out;
        EXPECT_EQ(out.Write(Path(c.paint, c.clip, closed)), c.text) << c.paint;
    }
}

TEST(CPDE_PathElement, PatternSpaceWithoutPatternIsWrittenAsItStood)
{
    // "/Pattern cs 0 0 10 10 re f": a paint in a Pattern space before any
    // pattern is chosen. The space and the paint are written, with a warning.
    VX_LogCapture log;
    CPDE_Output out;
    CPDF_GraphicsState state;
    state.SetFillColorSpace(CPDF_ColorSpace(out.doc.ParseObject("/Pattern", 0)));
    EXPECT_EQ(out.Write(Path(22, -1, CPDE_Rect(0, 0, 10, 10), state)), "/Pattern cs\n0 0 10 10 re\nf\n");
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"Pattern color space without a pattern: no color operator written"});
    ASSERT_EQ(log.Size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, unsigned(GLIB_LOG_WARNING));
}

TEST(CPDE_PathElement, EmptyPathWritesNothingEvenWithOtherMarks)
{
    CPDE_Output out;
    out.open = CPDE_Marks({"Open"});
    CPDF_GraphicsState state;
    state.SetLineWidth(5);
    EXPECT_EQ(out.Write(Path(48, 69, CPDF_Path(), state, CPDE_Marks({"Other"}))), "");
    EXPECT_EQ(out.open.GetCount(), 1u);
    EXPECT_EQ(out.written.GetDepth(), 1u);
}

TEST(CPDE_PathElement, ClipLevels)
{
    // One state on the stack: a clip always opens a level.
    CPDE_Output out;
    CPDF_GraphicsState state = out.written.Top();
    EXPECT_EQ(out.Write(Path(22, 69, CPDE_Rect(0, 0, 10, 10), state, CPDE_Marks({"M"}))),
              "q\n/M BMC\n0 0 10 10 re\nW\nf\n");
    EXPECT_EQ(out.written.GetDepth(), 2u);
    EXPECT_TRUE(out.written.GetFlag());
    EXPECT_EQ(out.written.Top().GetClipPath().GetCount(), 1u);

    // A second clip right after gets a level of its own, so that content
    // going back to the first alone returns with a Q.
    EXPECT_EQ(out.Write(Path(39, 69, CPDE_Rect(2, 2, 5, 5), out.written.Top(), CPDE_Marks({"M"}))),
              "q\n2 2 5 5 re\nW\nn\n");
    EXPECT_EQ(out.written.GetDepth(), 3u);
    EXPECT_EQ(out.written.Top().GetClipPath().GetCount(), 2u);

    // A level just opened for a matrix takes the clip.
    CPDE_Output moved;
    CPDF_GraphicsState doubled = moved.written.Top();
    doubled.SetCTM(GRPH_Matrix(2, 0, 0, 2, 0, 0));
    EXPECT_EQ(moved.Write(Path(39, 69, CPDE_Rect(0, 0, 10, 10), doubled)), "q\n2 0 0 2 0 0 cm\n0 0 10 10 re\nW\nn\n");
    EXPECT_EQ(moved.written.GetDepth(), 2u);

    // Nine states and no fresh level: no "q", the clip still goes into the
    // top state, transformed by its matrix.
    CPDE_Output deep;
    for (int i = 0; i < 8; ++i)
        deep.written.Push();
    deep.written.SetFlag(false);
    CPDF_GraphicsState scaled = deep.written.Top();
    scaled.SetCTM(GRPH_Matrix(2, 0, 0, 2, 0, 0));
    EXPECT_EQ(deep.Write(Path(39, 69, CPDE_Rect(0, 0, 10, 10), scaled)), "2 0 0 2 0 0 cm\n0 0 10 10 re\nW\nn\n");
    EXPECT_EQ(deep.written.GetDepth(), 9u);
    ASSERT_EQ(deep.written.Top().GetClipPath().GetCount(), 1u);
    EXPECT_EQ(deep.written.Top().GetClipPath().GetBoundingBox(), GRPH_Rect(0, 0, 20, 20));
    EXPECT_EQ(scaled.GetClipPath().GetCount(), 0u);
}
