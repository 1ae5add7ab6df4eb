// Element input: path reading, clips, text, fills and strokes, handed to a
// recording insertion, and the element cases once more through the real
// insertion into the planar map, where GEOS checks that each object the map
// gets covers its regions cut by its clip.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

#include "CPDF/content/CPDF_Path.h"
#include "GRPH/GRPH_PathOperator.h"
#include "TENG/TENG_Exception.h"
#include "TENG/core/TENG_ElementColour.h"
#include "TENG/core/TENG_BailOutState.h"
#include "TENG/core/TENG_InsertObject.h"
#include "TENG/core/TENG_PathOutput.h"
#include "TENG/core/TENG_RegionAlgebra.h"
#include "TENG/core/TENG_TrapIds.h"
#include "TENG/input/TENG_ClipText.h"
#include "TENG/input/TENG_FillStroke.h"
#include "TENG/input/TENG_PathReading.h"
#include "TENG/geometry/TENG_SubPathMeasures.h"
#include "TENG_GeosTestSupport.h"
#include "TENG_InputTestSupport.h"
#include "testsupport/VX_LogCapture.h"

namespace {

// A path from PDF path operators: "0 0 m 10 0 l 10 10 l h", "x y w h re".
CPDF_Path InputPathOf(const std::string& ops)
{
    CPDF_Path path;
    std::istringstream in(ops);
    std::vector<double> v;
    std::string word;
    while (in >> word) {
        if (word == "m" || word == "l") {
            path.AddPointOperator(word == "m" ? GRPH_PathOperator::MoveTo : GRPH_PathOperator::LineTo,
                                  GRPH_Point(v[0], v[1]));
        } else if (word == "c") {
            path.AddCurveOperator(GRPH_PathOperator::CurveTo, GRPH_Point(v[0], v[1]), GRPH_Point(v[2], v[3]),
                                  GRPH_Point(v[4], v[5]));
        } else if (word == "re") {
            const GRPH_Point corners[3] = {{v[0], v[1]}, {v[0] + v[2], v[1]}, {v[0], v[1] + v[3]}};
            path.AddOperatorPoints(GRPH_PathOperator::Rect, corners, 3);
        } else if (word == "h") {
            path.AddOperator(GRPH_PathOperator::ClosePath);
        } else {
            v.push_back(word == "nan" ? std::numeric_limits<double>::quiet_NaN() : std::stod(word));
            continue;
        }
        v.clear();
    }
    path.SetFillRule(1);
    return path;
}

bool InputLogged(const VX_LogCapture& log, const std::string& text)
{
    for (const std::string& line : log.Formatted())
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

double InputRegionArea(TENG_PathSet& ps, int32_t first)
{
    double total = 0.0;
    for (int32_t i = first; i < ps.subPathCount; ++i) {
        double area = 0.0, length = 0.0;
        TENG_SubPathAreaLength(ps, i, 0, 0, area, length);
        total += area;
    }
    return total;
}

class TENG_PathReading : public ::testing::Test {
protected:
    void SetUp() override
    {
        ps.Init(kInputTestSteps);
        ps.pardlim = 0.03;
        ps.zeroTolerance = 1e-9;
    }
    TENG_PathSet ps;
};

}  // namespace

TEST_F(TENG_PathReading, SubPathsClosuresAndDots)
{
    struct Case {
        const char* ops;
        int result;
        std::vector<int32_t> segments;  // per sub-path
        int32_t lastClosure;
    };
    const Case cases[] = {
        {"0 0 m 10 0 l 10 10 l", 1, {3}, 1},
        {"0 0 m 10 0 l 10 10 l h", 1, {3}, 2},
        {"0 0 m 10 0 l 10 10 l 0 0 l", 1, {3}, 0},
        {"0 0 m 0 0 l", 1, {2}, 1},
        {"5 5 10 20 re", 1, {4}, 2},
        {"0 0 m 10 0 l 10 10 l 20 20 m", 2, {3}, 1},
        {"0 0 m 10 0 l 10 10 l h 10 10 20 20 re 50 50 m 60 50 l 50 60 l", 1, {3, 4, 3}, 1},
        {"0 0 m 10 0 l 10 0.001 l 10.001 10 l", 1, {3}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ops);
        ps.Clear();
        CPDF_Path path = InputPathOf(c.ops);
        int32_t rule = -1;
        EXPECT_EQ(TENG_ReadPath(path, GRPH_Matrix(), 1.0, 0.03, ps, rule), c.result);
        EXPECT_EQ(rule, 1);
        ASSERT_EQ(ps.subPathCount, static_cast<int32_t>(c.segments.size()));
        for (int32_t i = 0; i < ps.subPathCount; ++i)
            EXPECT_EQ(ps.SubPath(i).segCount, c.segments[static_cast<std::size_t>(i)]) << "sub-path " << i;
        EXPECT_EQ(ps.SubPath(ps.subPathCount - 1).closure, c.lastClosure);
    }
}

TEST_F(TENG_PathReading, ZeroLengthSubPathBecomesDotAlongX)
{
    CPDF_Path path = InputPathOf("3 4 m 3 4 l");
    int32_t rule = 0;
    ASSERT_EQ(TENG_ReadPath(path, GRPH_Matrix(), 1.0, 0.03, ps, rule), 1);
    ASSERT_EQ(ps.subPathCount, 1);
    const TENG_SubPath& sp = ps.SubPath(0);
    ASSERT_EQ(sp.segCount, 2);
    const TENG_LineRec& first = ps.Line(ps.Segment(sp.firstSeg).geom);
    EXPECT_DOUBLE_EQ(first.p[0].x, 3.0);
    EXPECT_DOUBLE_EQ(first.p[1].x, 3.0 + 1e-9);
    EXPECT_DOUBLE_EQ(first.p[1].y, 4.0);
}

TEST_F(TENG_PathReading, ShortLineAfterCurveMovesTheCurveEnd)
{
    CPDF_Path path = InputPathOf("0 0 m 0 10 10 10 10 0 c 10 0.001 l");
    int32_t rule = 0;
    ASSERT_EQ(TENG_ReadPathOperators(path, ps, 1.0, -1.0, 1), 1);
    ASSERT_EQ(ps.subPathCount, 1);
    const TENG_SubPath& sp = ps.SubPath(0);
    ASSERT_EQ(sp.segCount, 2);
    const TENG_Segment& seg = ps.Segment(sp.firstSeg);
    ASSERT_LT(seg.geom, 0);
    const TENG_CurveRec& c = ps.Curve(-seg.geom);
    EXPECT_DOUBLE_EQ(c.p[1].y, 10.0);
    EXPECT_DOUBLE_EQ(c.p[2].x, 10.0);
    EXPECT_DOUBLE_EQ(c.p[3].x, 10.0);
    EXPECT_DOUBLE_EQ(c.p[3].y, 0.001);
    (void)rule;
}

TEST_F(TENG_PathReading, CurvesAreCutIntoTamePiecesUnlessToleranceIsNegative)
{
    // A loop-shaped curve is not tame.
    CPDF_Path path = InputPathOf("0 0 m 100 100 -50 100 50 0 c");
    ASSERT_EQ(TENG_ReadPathOperators(path, ps, 1.0, 0.03, 1), 1);
    const int32_t cut = ps.SubPath(0).segCount;
    ps.Clear();
    ASSERT_EQ(TENG_ReadPathOperators(path, ps, 1.0, -1.0, 1), 1);
    EXPECT_EQ(ps.SubPath(0).segCount, 2);
    EXPECT_GT(cut, 2);
}

TEST_F(TENG_PathReading, FailedReadsLeaveTheTargetAsItWas)
{
    CPDF_Path kept = InputPathOf("0 0 10 10 re");
    int32_t rule = 0;
    ASSERT_EQ(TENG_ReadPath(kept, GRPH_Matrix(), 1.0, 0.03, ps, rule), 1);
    const int32_t segments = ps.segments.count, lines = ps.lines.count;
    struct Case {
        const char* ops;
        const char* message;
    };
    for (const Case& c : {Case{"10 0 l 20 20 l", "MISSING CURRENT POINT DEFINITION"},
                          Case{"0 0 m nan 5 l 5 5 l", "NON-FINITE COORDINATE IN PATH"}, Case{"", nullptr}}) {
        SCOPED_TRACE(c.ops);
        VX_LogCapture log;
        CPDF_Path path = InputPathOf(c.ops);
        EXPECT_EQ(TENG_ReadPath(path, GRPH_Matrix(), 1.0, 0.03, ps, rule), 0);
        EXPECT_EQ(ps.subPathCount, 1);
        EXPECT_EQ(ps.segments.count, segments);
        EXPECT_EQ(ps.lines.count, lines);
        if (c.message) {
            EXPECT_TRUE(InputLogged(log, c.message));
        }
    }
}

TEST_F(TENG_PathReading, MatrixTransformsAnUnsharedCopy)
{
    CPDF_Path original = InputPathOf("0 0 10 10 re");
    CPDF_Path copy = original;
    int32_t rule = 0;
    ASSERT_EQ(TENG_ReadPath(copy, GRPH_Matrix(2, 0, 0, 2, 5, 5), 1.0, 0.03, ps, rule), 1);
    EXPECT_DOUBLE_EQ(original.GetPoint(0).x, 0.0);
    TENG_Box box;
    TENG_PathSet::GetBounds(ps, 0, 0, box, 1);
    EXPECT_DOUBLE_EQ(box.xmin, 5.0);
    EXPECT_DOUBLE_EQ(box.xmax, 25.0);
}

// --- Elements -------------------------------------------------------------

namespace {

// Records the object, then enters it into the planar map through the engine
// core's own insertion. GEOS makes the expected area of the recorded paths
// (the object's regions cut by its clip group) before the insertion; the
// outlines of the objects the map gained must cover the same area, within
// the tolerance's band along the outline.
void TENG_RecordAndInsertIntoMap(TENG_PathSet& paths, TENG_EngineContext& context, int32_t option1, int32_t option2,
                                 int32_t clipRule, int32_t pathRule, int32_t externalId, const void* description,
                                 int32_t order, const float* colour, const uint8_t* painted)
{
    TENG_RecordInsertion(paths, context, option1, option2, clipRule, pathRule, externalId, description, order, colour,
                         painted);
    TENG_GeosOracle geos;
    GEOSGeometry* clip = geos.Area(paths, 0, paths.groupSplit - 1);
    GEOSGeometry* regions = geos.Area(paths, paths.groupSplit, paths.subPathCount - 1);
    GEOSGeometry* expected = paths.groupSplit > 0 ? geos.Intersection(clip, regions) : geos.Union(regions, regions);
    double outline = 0.0;
    GEOSLength_r(geos.h, expected, &outline);
    const double tolerance = paths.pardlim;
    const int32_t before = context.objects.count;
    TENG_InsertObjectPaths(paths, context, option1, option2, clipRule, pathRule, externalId, description, order,
                           colour, painted);
    GEOSGeometry* got = geos.Empty();
    for (int32_t o = before; o < context.objects.count; ++o) {
        EXPECT_EQ(context.Object(o).externalId, externalId);
        GRPH_Path path;
        TENG_ObjectToPath(context, o, path);
        GEOSGeometry* area = geos.Area(path);
        GEOSGeometry* both = geos.Union(got, area);
        geos.Free(got);
        geos.Free(area);
        got = both;
    }
    GEOSGeometry* apart = GEOSSymDifference_r(geos.h, expected, got);
    EXPECT_LE(geos.AreaOf(apart), tolerance * outline + 1e-6)
        << "object " << externalId << ": expected area " << geos.AreaOf(expected) << ", the map has "
        << geos.AreaOf(got);
    for (GEOSGeometry* g : {clip, regions, expected, got, apart})
        geos.Free(g);
}

class TENG_InputElements : public ::testing::Test, public TENG_InputPage {
protected:
    // Every element of the content with IDs 1, 2, ...; the results.
    std::vector<int> InputAll(const std::string& content, const std::string& resources = "")
    {
        std::vector<int> results;
        int32_t id = 1;
        for (const CPDE_Element& e : Elements(Page(content, resources)))
            results.push_back(Input(e, id++));
        return results;
    }
};

// The element cases with the recording insertion (false) and with the real
// insertion into the planar map (true).
class TENG_InputInsertion : public TENG_InputElements, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        if (GetParam())
            TENG_SetInsertObjectPaths(&TENG_RecordAndInsertIntoMap);
    }
    void TearDown() override
    {
        TENG_SetInsertObjectPaths(nullptr);
        TENG_RegionScratch::ResetForTests();
        TENG_EngineGlobals::ResetForTests();
    }
};

INSTANTIATE_TEST_SUITE_P(Insertion, TENG_InputInsertion, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "IntoTheMap" : "Recorded";
                         });

constexpr const char* kTableResources =
    "/ColorSpace << /CS0 [/Separation /All /DeviceCMYK << /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [1 1 1 1] "
    "/N 1 >>] >>"
    // States that make what they paint see-through, or leave it opaque.
    " /ExtGState << /Half << /ca 0.5 >> /HalfStroke << /CA 0.5 >> /Multiply << /BM /Multiply >> "
    "/Darken << /BM [/Darken /Normal] >> /Opaque << /ca 1 /CA 1 /BM /Normal /SMask /None >> >>";

}  // namespace

TEST_P(TENG_InputInsertion, ElementsTable)
{
    constexpr double kAny = -99.0;
    struct Case {
        const char* content;
        int result;
        std::size_t entered;
        int32_t orderGrowth;
        int32_t flags;
        double strokeWidth;
        double textSize;
    };
    const Case cases[] = {
        // A path painted with n is not entered and keeps the order.
        {"0 0 0 1 k 10 10 50 50 re n", 0, 0, 0, 0, kAny, kAny},
        {"0 0 0 1 k 10 10 50 50 re f", 1, 1, 1, 0, 0.0, 0.0},
        // An empty clip: clipped away, the order still grows.
        {"0 0 10 10 re W n 50 50 10 10 re W n 0 0 0 1 k 20 20 50 50 re f", 1, 0, 1, 0, kAny, kAny},
        // A clip off the page: dropped without a message.
        {"300 300 10 10 re W n 0 0 0 1 k 20 20 50 50 re f", 1, 0, 0, 0, kAny, kAny},
        {"0 0 0 1 K 4 w 10 10 m 100 10 l S", 1, 1, 1, 0x1, 4.0, 0.0},
        {"2 0 0 2 0 0 cm 0 0 0 1 K 3 w 10 10 m 50 10 l S", 1, 1, 1, 0x1, 6.0, 0.0},
        {"2 0 0 1 0 0 cm 0 0 0 1 K 3 w 10 10 m 50 10 l S", 1, 1, 1, 0x1, -1.0, 0.0},
        // A hairline stroke alone is not trapped.
        {"0 0 0 1 K 0.01 w 10 10 m 100 10 l S", 0, 0, 0, 0, kAny, kAny},
        {"BT /F1 24 Tf 20 100 Td 0 0 0 1 k (Hi) Tj ET", 1, 1, 1, 0x2, 0.0, 24.0},
        {"BT /F1 12 Tf 2 0 0 2 20 100 Tm 1 Tr 0 0 0 1 K 1 w (Hi) Tj ET", 1, 1, 1, 0x3, 1.0, 24.0},
        // Invisible text is not entered.
        {"BT /F1 12 Tf 3 Tr 20 100 Td (Hi) Tj ET", 0, 0, 0, 0, kAny, kAny},
        {"/CS0 cs 1 scn 10 10 50 50 re f", 1, 1, 1, 0x8, 0.0, 0.0},
        {"/CS0 cs 0.99 scn 10 10 50 50 re f", 1, 1, 1, 0x0, 0.0, 0.0},
        // See-through paint (flag 0x1000): the opacity of the paint used
        // counts, a blend mode other than Normal counts either way.
        {"/Half gs 0 0 0 1 k 10 10 50 50 re f", 1, 1, 1, 0x1000, 0.0, 0.0},
        {"/HalfStroke gs 0 0 0 1 k 10 10 50 50 re f", 1, 1, 1, 0x0, 0.0, 0.0},
        {"/HalfStroke gs 0 0 0 1 K 4 w 10 10 m 100 10 l S", 1, 1, 1, 0x1001, 4.0, 0.0},
        {"/Half gs 0 0 0 1 K 4 w 10 10 m 100 10 l S", 1, 1, 1, 0x1, 4.0, 0.0},
        {"/Multiply gs 0 0 0 1 k 10 10 50 50 re f", 1, 1, 1, 0x1000, 0.0, 0.0},
        {"/Darken gs 0 0 0 1 k 10 10 50 50 re f", 1, 1, 1, 0x1000, 0.0, 0.0},
        {"/Half gs /Opaque gs 0 0 0 1 k 10 10 50 50 re f", 1, 1, 1, 0x0, 0.0, 0.0},
        {"/Half gs BT /F1 24 Tf 20 100 Td 0 0 0 1 k (Hi) Tj ET", 1, 1, 1, 0x1002, 0.0, 24.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        TENG_EnteredObjects().clear();
        const int32_t before = order;
        // Clipping paths painted with n come first and are not entered.
        const std::vector<int> results = InputAll(c.content, kTableResources);
        ASSERT_FALSE(results.empty());
        for (std::size_t k = 0; k + 1 < results.size(); ++k)
            EXPECT_EQ(results[k], 0);
        EXPECT_EQ(results.back(), c.result);
        EXPECT_EQ(order - before, c.orderGrowth);
        ASSERT_EQ(TENG_EnteredObjects().size(), c.entered);
        if (!c.entered) {
            EXPECT_EQ(a.subPathCount, c.result ? a.subPathCount : 0);
            continue;
        }
        TENG_EnteredObject& e = TENG_EnteredObjects()[0];
        EXPECT_EQ(e.id, static_cast<int32_t>(results.size()));
        EXPECT_EQ(e.order, before);
        EXPECT_EQ(e.option1, -1);
        EXPECT_EQ(e.option2, -1);
        EXPECT_EQ(e.clipRule, 1);
        EXPECT_EQ(e.pathRule, 1);
        EXPECT_EQ(e.record.type, 0);
        EXPECT_EQ(e.record.flags, c.flags);
        EXPECT_EQ(e.record.screenIndex, TENG_kScreenNotAssigned);
        if (c.strokeWidth != kAny) {
            EXPECT_NEAR(e.record.strokeWidth, c.strokeWidth, 1e-9);
        }
        if (c.textSize != kAny) {
            EXPECT_NEAR(e.record.textSize, c.textSize, 1e-4);
        }
        // The page rectangle is the clip; the object has regions of area.
        EXPECT_EQ(e.paths->groupSplit, 1);
        EXPECT_GT(e.paths->subPathCount, 1);
        TENG_PathSet regions;
        ASSERT_EQ(TENG_EnteredRegions(e, regions), 1);
        EXPECT_GT(std::fabs(InputRegionArea(regions, 0)), 1.0);
    }
}

TEST_P(TENG_InputInsertion, ColourVectorWithOverprintAndFillAfterDroppedHairline)
{
    // Overprinted CMYK (mode 1): the zero components are not painted.
    InputAll("/GS1 gs 0 0.5 0 1 k 10 10 50 50 re f", "/ExtGState << /GS1 << /OP true /op true /OPM 1 >> >>");
    ASSERT_EQ(TENG_EnteredObjects().size(), 1u);
    {
        const TENG_EnteredObject& e = TENG_EnteredObjects()[0];
        EXPECT_EQ(e.colours, (std::vector<float>{-1.0f, 0.5f, -1.0f, 1.0f}));
        EXPECT_EQ(e.painted, (std::vector<uint8_t>{0, 1, 0, 1}));
    }
    // A hairline stroke of a filled path is dropped: the fill's colour.
    TENG_EnteredObjects().clear();
    InputAll("1 0 0 0 K 0 0 0 1 k 0.01 w 10 10 50 50 re B");
    ASSERT_EQ(TENG_EnteredObjects().size(), 1u);
    const TENG_EnteredObject& e = TENG_EnteredObjects()[0];
    EXPECT_EQ(e.colours, (std::vector<float>{0.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_TRUE(e.painted.empty());
    EXPECT_EQ(e.record.flags & 0x1, 0);
}

TEST_P(TENG_InputInsertion, ThinStrokeIsBuiltAtAFinerToleranceForThatElementOnly)
{
    // 1.5 pardlim wide: built (at 0.3 pardlim), not dropped; the next
    // element and the insertion see pardlim again.
    InputAll("0 0 0 1 K 0.045 w 10 10 m 100 10 l S 0 0 0 1 K 4 w 10 50 m 100 50 l S");
    ASSERT_EQ(TENG_EnteredObjects().size(), 2u);
    TENG_PathSet thin;
    ASSERT_EQ(TENG_EnteredRegions(TENG_EnteredObjects()[0], thin), 1);
    EXPECT_NEAR(std::fabs(InputRegionArea(thin, 0)), 90.0 * 0.045, 0.05);
    EXPECT_NEAR(TENG_EnteredObjects()[0].pardlim, 0.03, 1e-12);
    EXPECT_NEAR(TENG_EnteredObjects()[1].pardlim, 0.03, 1e-12);
    EXPECT_DOUBLE_EQ(a.pardlim, 0.03);
    EXPECT_DOUBLE_EQ(b.pardlim, 0.03);
    for (const TENG_PathSet& s : TENG_InputScratch::Instance().sets)
        EXPECT_DOUBLE_EQ(s.pardlim, 0.03);
}

TEST_F(TENG_InputElements, LoneSimpleOutlineFillsMatchTheUnionUnderEitherRule)
{
    // Under f a lone outline that cannot meet itself is taken as its own
    // union; under f* the same outline goes through the planar analysis,
    // which must give the very same records: orientation, start, numbering.
    const char* outlines[] = {
        "10 10 80 40 re",                                     // counter-clockwise
        "10 10 m 10 50 l 90 50 l 90 10 l h",                  // clockwise
        "10 10 m 90 10 l 90 30 l 40 30 l 40 90 l 10 90 l h",  // concave L
    };
    for (const char* outline : outlines) {
        std::vector<std::unique_ptr<TENG_PathSet>> paths;
        for (const char* op : {" f", " f*"}) {
            TENG_EnteredObjects().clear();
            InputAll(std::string("0 0 0 1 k ") + outline + op);
            ASSERT_EQ(TENG_EnteredObjects().size(), 1u) << outline << op;
            paths.push_back(std::move(TENG_EnteredObjects()[0].paths));
        }
        const TENG_PathSet& x = *paths[0];
        const TENG_PathSet& y = *paths[1];
        ASSERT_EQ(x.groupSplit, y.groupSplit) << outline;
        ASSERT_EQ(x.subPathCount, y.subPathCount) << outline;
        ASSERT_EQ(x.subPathCount, x.groupSplit + 1) << outline;
        for (int32_t i = 0; i < x.subPathCount; ++i) {
            const TENG_SubPath& p = x.SubPath(i);
            const TENG_SubPath& q = y.SubPath(i);
            ASSERT_EQ(p.segCount, q.segCount) << outline;
            EXPECT_EQ(p.closure, q.closure) << outline;
            EXPECT_EQ(p.component, q.component) << outline;
            for (int32_t k = 0; k < p.segCount; ++k) {
                const TENG_Segment& s = x.Segment(p.firstSeg + k);
                const TENG_Segment& t = y.Segment(q.firstSeg + k);
                EXPECT_EQ(s.owner, t.owner) << outline;
                EXPECT_EQ(s.index, t.index) << outline;
                ASSERT_GT(s.geom, 0) << outline;
                ASSERT_GT(t.geom, 0) << outline;
                for (int32_t e = 0; e < 2; ++e) {
                    EXPECT_EQ(x.Line(s.geom).p[e].x, y.Line(t.geom).p[e].x) << outline << " segment " << k;
                    EXPECT_EQ(x.Line(s.geom).p[e].y, y.Line(t.geom).p[e].y) << outline << " segment " << k;
                }
            }
        }
    }
}

TEST_F(TENG_InputElements, TilingPatternIsSkippedWithAWarning)
{
    const CPDF_Page page =
        Page("/Pattern cs /P1 scn 10 10 50 50 re f /Pattern CS /P1 SCN 5 w 0 0 m 50 50 l S", "", [this](GLOB_Object& r) {
            GLOB_Object patterns = doc.NewDict(1);
            patterns.PutCopied("P1", doc.NewStream(GLOB_StreamData("0 0 5 5 re f"),
                                                   doc.ParseObject("<< /PatternType 1 /PaintType 1 /TilingType 1 "
                                                                   "/BBox [0 0 10 10] /XStep 10 /YStep 10 "
                                                                   "/Resources << >> >>",
                                                                   0)));
            r.PutCopied("Pattern", patterns);
        });
    VX_LogCapture log;
    for (const CPDE_Element& e : Elements(page))
        EXPECT_EQ(Input(e, 1), 0);
    EXPECT_TRUE(TENG_EnteredObjects().empty());
    EXPECT_TRUE(InputLogged(log, "Ignoring path filled with a tiling pattern that could not be flattened and trapped."));
    EXPECT_TRUE(InputLogged(log, "Ignoring path stroked with a tiling pattern that could not be flattened and trapped."));
}

TEST_F(TENG_InputElements, ColourMatchingIsRefusedNamingTheObject)
{
    VX_LogCapture log;
    const std::vector<CPDE_Element> elements = Elements(Page("1 0 0 rg 10 10 50 50 re f"));
    ASSERT_EQ(elements.size(), 1u);
    try {
        Input(elements[0], 77);
        FAIL() << "no exception";
    } catch (const TENG_Exception& e) {
        EXPECT_EQ(e.GetCode(), 1227002);
        EXPECT_EQ(e.GetNarrowMessage(), "DeviceRGB color spaces are not supported - file requires color matching");
    }
    EXPECT_TRUE(InputLogged(log, "OBJECT NUMBER 77 REFUSED"));
    EXPECT_EQ(a.subPathCount, 0);
    // A DeviceN colorant that no separation takes: input it cannot handle.
    const std::vector<CPDE_Element> deviceN =
        Elements(Page("/N cs 0.5 1 scn 10 10 50 50 re f",
                      "/ColorSpace << /N [/DeviceN [/Cyan /Spot] /DeviceCMYK << /FunctionType 2 /Domain [0 1] "
                      "/C0 [0 0 0 0] /C1 [1 0 0 0] /N 1 >>] >>"));
    ASSERT_EQ(deviceN.size(), 1u);
    try {
        Input(deviceN[0], 78);
        FAIL() << "no exception";
    } catch (const TENG_Exception& e) {
        EXPECT_EQ(e.GetCode(), 1227001);
    }
    EXPECT_TRUE(InputLogged(log, "OBJECT NUMBER 78 REFUSED"));
}

TEST_F(TENG_InputElements, NonFiniteCtmIsRefused)
{
    const std::vector<CPDE_Element> elements = Elements(Page("0 0 0 1 k 10 10 50 50 re f"));
    ASSERT_EQ(elements.size(), 1u);
    CPDE_Element e = elements[0].Clone();
    CPDF_GraphicsState state = e.GetGraphicsState();
    state.SetCTM(GRPH_Matrix(std::numeric_limits<double>::infinity(), 0, 0, 1, 0, 0));
    e.SetGraphicsState(state);
    VX_LogCapture log;
    EXPECT_EQ(Input(e, 5), 0);
    EXPECT_TRUE(TENG_EnteredObjects().empty());
    EXPECT_TRUE(InputLogged(log, "NON-FINITE CTM AT OBJECT NUMBER 5"));
}

TEST_P(TENG_InputInsertion, ClipRegionsOfNestedClips)
{
    // Three clips: their intersection is the square 40..60 cut by the
    // triangle's half; the object is entered with that clip group.
    InputAll("0 0 60 60 re W n 40 40 100 100 re W n 0 0 m 200 200 l 200 0 l h W n 0 0 0 1 k 0 0 200 200 re f");
    ASSERT_EQ(TENG_EnteredObjects().size(), 1u);
    TENG_EnteredObject& e = TENG_EnteredObjects()[0];
    double clipArea = 0.0;
    for (int32_t i = 0; i < e.paths->groupSplit; ++i) {
        double area = 0.0, length = 0.0;
        TENG_SubPathAreaLength(*e.paths, i, 0, 1, area, length);
        clipArea += area;
    }
    EXPECT_NEAR(clipArea, 200.0, 1e-6);
    TENG_PathSet regions;
    ASSERT_EQ(TENG_EnteredRegions(e, regions), 1);
    EXPECT_NEAR(std::fabs(InputRegionArea(regions, 0)), 200.0, 1e-6);
}

TEST_P(TENG_InputInsertion, MeshOfSliversUnites)
{
    // Cells of a mesh along a shaded sphere's rim (pst-mirror-doc.pdf page
    // 19, reduced), united as a clip and as a fill. Either fault below made
    // the winding walk fail, at the tolerance and twenty times finer; the
    // object was dropped, and what was drawn over it was trapped against
    // what lay under it.
    struct Mesh {
        const char* what;
        std::string cells;
        bool letterPage = false;  // on the file's own page (A4, unmoved): its rounding
    } meshes[] = {
        // Slivers whose sides run along each other three at a time: merging
        // their groups of shared stretches once took the third side's
        // direction from its own pair, and the stretch's weight came out
        // wrong.
        {"three sides along one stretch",
         "305.4 581.431 m 305.422 581.513 l 305.682 582.598 l h "
         "305.405 581.454 m 305.139 579.789 l 305.536 581.794 l h "
         "308.735 554.143 m 311.116 549.475 l 311.402 549.252 l 307.932 556.897 l h "
         "311.245 549.343 m 311.177 549.404 l 310.939 549.859 l 311.349 549.174 l 316.346 542.428 l h"},
        // Four cells round one point, their sides along one line: a ray's
        // hit on the last side of a cell went to the empty arc that closes
        // its loop at the shared point.
        {"cells closing at a shared point",
         "310.752 550.684 m 311.164 549.94 l 311.588 549.205 l h "
         "311.588 549.205 m 312.025 548.478 l 313.891 545.662 l h "
         "311.588 549.205 m 311.164 549.94 l 309.595 552.963 l h "
         "311.588 549.205 m 312.474 547.76 l 312.025 548.478 l h"},
        // Cells whose loops end a rounding past where they began: the arcs
        // that close them read as ending at the loop's start.
        {"loops closing a rounding off their start",
         "350.755 536.351 m 350.591 536.163 l 350.439 535.978 l h "
         "350.446 535.77 m 350.439 535.978 l 350.298 535.795 l h "
         "349.541 533.652 m 349.53 533.943 l 349.522 534.235 l h "
         "350.472 538.095 m 350.43 536.817 l 350.439 535.978 l h "
         "350.439 535.978 m 350.472 538.095 l 349.986 537.733 l 349.522 534.235 l 350.298 535.795 l h "
         "350.501 538.525 m 350.485 538.31 l 350.472 538.095 l h "
         "349.893 537.644 m 349.986 537.733 l 350.472 538.095 l h"},
        // Five slivers meeting at one point, where three of a cell's ends
        // lie at its loop's start and two at its last side's end: the two,
        // moved apart from the loop's end, wrapped past its start onto the
        // ends there, and the cell's arcs ran backwards.
        {"ends at a loop's start from its far side",
         "355.29899999999998 571.23599999999999 m 355.07400000000001 571.35400000000004 l "
         "354.98000000000002 571.35000000000002 l h "
         "354.98000000000002 571.35000000000002 m 355.00500000000005 571.35000000000002 l "
         "355.029 571.35200000000009 l 353.904 572.38900000000001 l 353.76300000000003 572.38599999999997 l h "
         "353.78100000000006 572.38599999999997 m 353.798 572.38599999999997 l 353.81400000000008 572.38599999999997 l "
         "353.83000000000004 572.38700000000006 l 353.858 572.38700000000006 l 353.89400000000001 572.38800000000003 l "
         "353.904 572.38900000000001 l 353.77100000000002 572.47000000000003 l h "
         "353.91400000000004 572.38900000000001 m 353.904 572.38900000000001 l 354.036 572.30399999999997 l h "
         "353.904 572.38900000000001 m 353.91400000000004 572.38900000000001 l 353.77100000000002 572.47000000000003 l h", true},
        // Cells whose first arc, from the loop's start to an end moved off
        // it, is shorter than a rounding of the loop: a ray's search read
        // its end as the loop's closing, and hits on the cell's sides went
        // to that arc.
        {"a first arc shorter than a rounding",
         "388.31700000000001 555.22400000000005 m 390.17900000000003 554.10900000000004 l "
         "392.108 552.93999999999994 l h "
         "392.01800000000003 552.94799999999998 m 392.108 552.93999999999994 l 388.31700000000001 555.22400000000005 l h "
         "392.108 552.93999999999994 m 392.01800000000003 552.94799999999998 l 393.43800000000005 551.69799999999998 l "
         "395.73200000000003 550.41000000000008 l h", true},
    };
    for (const Mesh& mesh : meshes) {
        // The zero tolerance follows the page's size.
        if (mesh.letterPage)
            c.InitForPage(4, 0.03, 1.0, 1.0, -1.0, -1.0, 596.0, 843.0, 50.0, 50.0);
        else
            c.InitForPage(4, 0.03, 1.0, 1.0, -1.0, -1.0, 201.0, 201.0, 50.0, 50.0);
        a.zeroTolerance = b.zeroTolerance = c.zeroTolerance;
        const GRPH_Matrix shift = mesh.letterPage ? GRPH_Matrix() : GRPH_Matrix(1, 0, 0, 1, -250, -450);
        const std::string moved = mesh.letterPage ? "" : "1 0 0 1 -250 -450 cm ";
        struct Case {
            const char* what;
            std::string content;
            bool clip;  // the cells are the clip group, else the object's regions
        } cases[] = {
            {"clip", moved + mesh.cells + " W n 0 0.639 0.384 0 k 300 520 100 110 re f", true},
            {"fill", moved + "0 0.639 0.384 0 k " + mesh.cells + " f", false},
        };
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(mesh.what) + ", " + k.what);
            TENG_EnteredObjects().clear();
            VX_LogCapture log;
            InputAll(k.content);
            EXPECT_FALSE(InputLogged(log, "FAILED"));
            ASSERT_EQ(TENG_EnteredObjects().size(), 1u);
            const TENG_EnteredObject& e = TENG_EnteredObjects()[0];
            const int32_t first = k.clip ? 0 : e.paths->groupSplit;
            const int32_t last = k.clip ? e.paths->groupSplit - 1 : e.paths->subPathCount - 1;
            ASSERT_GE(last, first);
            // Within the tolerance's band along the cells' outline of what
            // GEOS makes of them.
            TENG_GeosOracle geos;
            GEOSGeometry* got = geos.Area(*e.paths, first, last);
            CPDF_Path path = InputPathOf(mesh.cells);
            path.Transform(shift);
            GEOSGeometry* expected = geos.Area(path);
            GEOSGeometry* extra = geos.Difference(got, expected);
            GEOSGeometry* missing = geos.Difference(expected, got);
            double outline = 0.0;
            GEOSLength_r(geos.h, expected, &outline);
            EXPECT_GT(geos.AreaOf(got), 0.5 * geos.AreaOf(expected));
            EXPECT_LT(geos.AreaOf(extra) + geos.AreaOf(missing), 3 * e.paths->pardlim * outline);
            for (GEOSGeometry* g : {got, expected, extra, missing})
                geos.Free(g);
        }
    }
}

TEST_F(TENG_InputElements, SimplifyClipReturnsEmptyForASliverAndDisjointPaths)
{
    CPDF_PathList clips;
    clips.Append(InputPathOf("0 0 m 50 50 l h"));
    TENG_PathSet& scratch = TENG_InputScratch::Instance().sets[0];
    scratch.pardlim = 0.03;
    EXPECT_EQ(simplify_clip(clips, 1, b, scratch), 1);
    EXPECT_EQ(b.subPathCount, 0);
    CPDF_PathList disjoint;
    disjoint.Append(InputPathOf("0 0 10 10 re"));
    disjoint.Append(InputPathOf("20 20 10 10 re"));
    EXPECT_EQ(simplify_clip(disjoint, 2, b, scratch), 1);
    EXPECT_EQ(b.subPathCount, 0);
    EXPECT_EQ(simplify_clip(disjoint, 0, b, scratch), 1);
    EXPECT_EQ(b.groupSplit, 0);
}

// A blend whose last step has no area (its four corners on one line, as a
// drawn cylinder's side ends) is entered with the steps before it, and the
// next blend, clipped to a line, starts on its own and is clipped away:
// left open, the first blend took the second one's steps as its own,
// without their clip, and the second blend was entered where nothing shows.
TEST_F(TENG_InputElements, ABlendEndsWithItsLastStepThoughThatStepHasNoArea)
{
    VX_LogCapture log;
    InputAll("/VAXO_obe1 BMC 0 0 0 0.5 k 20 20 40 40 re f EMC /VAXO_obe1 BMC 0 0 0 0.5 k 60 20 40 40 re f EMC "
             "/VAXO_obl1 BMC 0 0 0 0.5 k 100 20 m 110 30 l 130 50 l 120 40 l f EMC "
             "q 150 150 m 190 190 l W n /VAXO_obe2 BMC 0 0 0.5 0 k 140 140 60 30 re f EMC "
             "/VAXO_obl2 BMC 0 0 0.5 0 k 140 170 60 30 re f EMC Q "
             "1 0 0 0 k 10 150 30 30 re f "
             "q 150 150 m 190 190 l W n /VAXO_obl3 BMC 0 0 0.5 0 k 140 140 60 60 re f EMC Q "
             "/VAXO_obe4 BMC 0 1 0 0 k 150 20 20 20 re f EMC /VAXO_obl4 BMC 0 1 0 0 k 170 20 20 20 re f EMC");
    ASSERT_TRUE(InputLogged(log, "simplify_path FAILED AT OBJECT NUMBER 3")) << "the last step was built after all";
    std::vector<TENG_EnteredObject>& entered = TENG_EnteredObjects();
    ASSERT_EQ(entered.size(), 3u);
    // The blend under the ID of its last step: 80 x 40 (its steps are grown
    // by 1.5 pardlim and the united blend shrunk by as much, which gives a
    // rectangle back), within pardlim along its 240-point outline; then the
    // plain square, 30 x 30, whose ID follows the clip's (4) and the second
    // blend's steps (5, 6). A blend of one step clipped away (its clip 8,
    // its step 9) ends with that step too, and the blend after it, 40 x 20,
    // is entered whole.
    const struct {
        int32_t id;
        double area, within;
    } expected[] = {{3, 3200.0, 240.0 * 0.03}, {7, 900.0, 1e-6}, {11, 800.0, 120.0 * 0.03}};
    TENG_GeosOracle geos;
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(entered[i].id, expected[i].id);
        TENG_PathSet regions;
        ASSERT_EQ(TENG_EnteredRegions(entered[i], regions), 1);
        GEOSGeometry* area = geos.Area(regions, 0, regions.subPathCount - 1);
        EXPECT_NEAR(geos.AreaOf(area), expected[i].area, expected[i].within);
        geos.Free(area);
    }
    EXPECT_EQ(c.blendState, 0);
}

// A lone last step that reaches blend input (unclipped, with an outline)
// opens a blend as a first step does: the two steps after it join it, and
// the blend of all three, 40 x 40 and 40 x 20 apart, is entered under the
// last step's ID (3), within pardlim along its 280-point outline. Ended again
// on its way out of blend input, the open blend lost the lone step, and only
// the 40 x 20 was entered.
TEST_F(TENG_InputElements, ALoneLastStepThatReachesBlendInputOpensABlend)
{
    VX_LogCapture log;
    InputAll("/VAXO_obl1 BMC 0 0 0 0.5 k 20 20 40 40 re f EMC "
             "/VAXO_obe2 BMC 0 1 0 0 k 100 20 20 20 re f EMC /VAXO_obl2 BMC 0 1 0 0 k 120 20 20 20 re f EMC");
    EXPECT_FALSE(InputLogged(log, "FAILED"));
    std::vector<TENG_EnteredObject>& entered = TENG_EnteredObjects();
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(entered[0].id, 3);
    TENG_PathSet regions;
    ASSERT_EQ(TENG_EnteredRegions(entered[0], regions), 1);
    TENG_GeosOracle geos;
    GEOSGeometry* area = geos.Area(regions, 0, regions.subPathCount - 1);
    EXPECT_NEAR(geos.AreaOf(area), 1600.0 + 800.0, 280.0 * 0.03);
    geos.Free(area);
    EXPECT_EQ(c.blendState, 0);
}

TEST_F(TENG_InputElements, PageClipFailureIsToldApartFromAnEmptyClip)
{
    const double page[4] = {-1, -1, 201, 201};
    // A clip off the page: empty.
    b.Clear();
    int32_t rule = 0;
    CPDF_Path off = InputPathOf("300 300 10 10 re");
    ASSERT_EQ(TENG_ReadPath(off, GRPH_Matrix(), 1.0, 0.03, b, rule), 1);
    b.groupSplit = b.subPathCount;
    EXPECT_EQ(TENG_ClipToPageRect(b, page, a), 0);
    // A clip whose coordinates are not numbers cannot be intersected.
    b.Clear();
    ASSERT_EQ(TENG_ReadPath(off, GRPH_Matrix(), 1.0, 0.03, b, rule), 1);
    for (int32_t k = 1; k < b.lines.count; ++k)
        b.Line(k).p[1].x = std::numeric_limits<double>::quiet_NaN();
    b.groupSplit = b.subPathCount;
    VX_LogCapture log;
    const int failed = TENG_ClipToPageRect(b, page, a);
    EXPECT_EQ(failed, -1);
    EXPECT_EQ(a.subPathCount, 0);
}

TEST_P(TENG_InputInsertion, GlyphsComeFromTheCacheAndOverlappingGlyphsAreUnited)
{
    // Three equal glyphs: one simplification, two copies from the cache.
    InputAll("BT /F1 30 Tf 20 100 Td 0 0 0 1 k (HHH) Tj ET");
    ASSERT_EQ(TENG_EnteredObjects().size(), 1u);
    EXPECT_EQ(c.glyphCache.Size(), 1u);
    const std::vector<int32_t>& ranges = TENG_LastGlyphRanges();
    ASSERT_EQ(ranges.size(), 7u);
    TENG_PathSet separate;
    ASSERT_EQ(TENG_EnteredRegions(TENG_EnteredObjects()[0], separate), 1);
    const double threeGlyphs = std::fabs(InputRegionArea(separate, 0));
    // The same glyph elsewhere is moved, not simplified again.
    TENG_EnteredObjects().clear();
    InputAll("BT /F1 30 Tf 120 20 Td 0 0 0 1 k (H) Tj ET");
    EXPECT_EQ(c.glyphCache.Size(), 1u);
    ASSERT_EQ(TENG_EnteredObjects().size(), 1u);
    TENG_PathSet one;
    ASSERT_EQ(TENG_EnteredRegions(TENG_EnteredObjects()[0], one), 1);
    EXPECT_NEAR(std::fabs(InputRegionArea(one, 0)) * 3.0, threeGlyphs, 1e-6);
    TENG_Box box;
    TENG_PathSet::GetBounds(one, 0, -1, box, 1);
    EXPECT_GT(box.xmin, 119.0);
    EXPECT_LT(box.ymin, 21.0);
    // Glyphs pushed into each other by a negative spacing: united.
    TENG_EnteredObjects().clear();
    InputAll("BT /F1 30 Tf -12 Tc 20 100 Td 0 0 0 1 k (HHH) Tj ET");
    ASSERT_EQ(TENG_EnteredObjects().size(), 1u);
    TENG_PathSet united;
    ASSERT_EQ(TENG_EnteredRegions(TENG_EnteredObjects()[0], united), 1);
    EXPECT_LT(united.subPathCount, separate.subPathCount);
    EXPECT_LT(std::fabs(InputRegionArea(united, 0)), threeGlyphs);
    EXPECT_GT(std::fabs(InputRegionArea(united, 0)), threeGlyphs / 3.0);
}

TEST_F(TENG_InputElements, EmptyTextStringIsNotEntered)
{
    const std::vector<int> results = InputAll("BT /F1 30 Tf 20 100 Td 0 0 0 1 k () Tj ET");
    for (int r : results)
        EXPECT_EQ(r, 0);
    EXPECT_TRUE(TENG_EnteredObjects().empty());
}

TEST_F(TENG_InputElements, TrapOutlines)
{
    const std::vector<CPDE_Element> elements = Elements(
        Page("0 0 0 1 k 10 10 50 50 re f 0 0 0 1 K 2 w 0 0 m 50 50 l S q 0 0 30 30 re W n 10 10 50 50 re f Q "
             "BT /F1 20 Tf 10 10 Td (A) Tj ET"));
    ASSERT_EQ(elements.size(), 5u);
    // A filled path: its region.
    EXPECT_EQ(TENG_InputTrapOutline(elements[0], a, b), 1);
    EXPECT_NEAR(std::fabs(InputRegionArea(a, 0)), 2500.0, 1e-6);
    // A stroked path is refused, and so is an element that is neither a
    // path nor clipped.
    for (int k : {1, 4}) {
        VX_LogCapture log;
        EXPECT_EQ(TENG_InputTrapOutline(elements[static_cast<std::size_t>(k)], a, b), 0);
        if (k == 1) {
            EXPECT_TRUE(InputLogged(log, " A FORBIDDEN TRAP TYPE"));
        }
    }
    // Clipped: the path within its clip.
    EXPECT_EQ(TENG_InputTrapOutline(elements[3], a, b), 1);
    EXPECT_NEAR(std::fabs(InputRegionArea(a, 0)), 400.0, 1e-6);
}

TEST(TENG_InputHelpers, SideCodesScalesAndColourLists)
{
    struct SideCase {
        double value;
        int code;
        double sign;
    };
    for (const SideCase& c : {SideCase{0.5, 0, 1.0}, SideCase{-0.5, 1, -1.0}, SideCase{0.01, 2, 0.0},
                              SideCase{-0.01, 2, 0.0}, SideCase{0.0, 2, 0.0}}) {
        EXPECT_EQ(TENG_SideCode(c.value), c.code) << c.value;
        EXPECT_EQ(TENG_SideSign(c.code), c.sign) << c.value;
    }
    EXPECT_EQ(TENG_SideSign(7), 0.0);
    // Singular values of a rotated non-uniform scale.
    GRPH_Matrix m(3, 0, 0, 0.5, 0, 0);
    m.Rotate(30);
    EXPECT_NEAR(TENG_MatrixMaxScale(m), 3.0, 1e-12);
    EXPECT_NEAR(TENG_MatrixMinScale(m), 0.5, 1e-12);
    EXPECT_NEAR(TENG_MatrixMinScale(GRPH_Matrix(1, 2, 2, 4, 0, 0)), 0.0, 1e-7);

    float tints[3];
    uint8_t painted[3];
    int32_t kinds[3], second[3];
    bool anyUnpainted = false;
    TENG_UnpackColourList({{0.25, 1, 3}, {0.5, 2, 1}}, 3, tints, painted, anyUnpainted, kinds, second);
    EXPECT_TRUE(anyUnpainted);
    EXPECT_EQ(std::vector<float>(tints, tints + 3), (std::vector<float>{0.25f, 0.5f, 0.0f}));
    EXPECT_EQ(std::vector<uint8_t>(painted, painted + 3), (std::vector<uint8_t>{1, 0, 0}));
    EXPECT_EQ(std::vector<int32_t>(kinds, kinds + 3), (std::vector<int32_t>{3, 1, 0}));
    EXPECT_EQ(std::vector<int32_t>(second, second + 3), (std::vector<int32_t>{0, 1, 0}));
}

TEST(TENG_InputHelpers, AppendSubPathWritesMoveLinesCurvesAndClose)
{
    TENG_PathSet ps(kInputTestSteps);
    ps.pardlim = 0.03;
    ps.zeroTolerance = 1e-9;
    CPDF_Path in = InputPathOf("0 0 m 10 0 l 10 10 20 10 20 0 c h");
    ASSERT_EQ(TENG_ReadPathOperators(in, ps, 1.0, -1.0, 1), 1);
    GRPH_Path out;
    TENG_AppendSubPath(ps, 0, out);
    ASSERT_EQ(out.GetOperatorCount(), 5);
    EXPECT_EQ(out.GetOperator(0), GRPH_PathOperator::MoveTo);
    EXPECT_EQ(out.GetOperator(1), GRPH_PathOperator::LineTo);
    EXPECT_EQ(out.GetOperator(2), GRPH_PathOperator::CurveTo);
    EXPECT_EQ(out.GetOperator(3), GRPH_PathOperator::LineTo);
    EXPECT_EQ(out.GetOperator(4), GRPH_PathOperator::ClosePath);
    ps.SubPath(0).mark = 1;
    GRPH_Path open;
    TENG_AppendSubPath(ps, 0, open);
    EXPECT_EQ(open.GetOperatorCount(), 4);
}

TEST_P(TENG_InputInsertion, SingularCtmGivesNoRegions)
{
    for (const char* content : {"0 0 0 0 0 0 cm 0 0 0 1 k 10 10 50 50 re f", "1 0 2 0 0 0 cm 0 0 0 1 K 4 w 10 10 50 50 re S",
                                "1 0 2 0 0 0 cm 0 0 0 1 k 0 0 0 1 K 4 w 10 10 50 50 re B"}) {
        SCOPED_TRACE(content);
        TENG_EnteredObjects().clear();
        InputAll(content);
        for (TENG_EnteredObject& e : TENG_EnteredObjects()) {
            TENG_PathSet regions;
            ASSERT_EQ(TENG_EnteredRegions(e, regions), 1);
            EXPECT_NEAR(InputRegionArea(regions, 0), 0.0, 1e-6);
        }
    }
}

// A pixel object (images, masks, shadings and pattern paint share one road)
// painted see-through is flagged as a path is; painted opaque it is not.
TEST_F(TENG_InputElements, SeeThroughShading)
{
    const std::string resources = std::string(kTableResources) +
                                  " /Shading << /Sh0 << /ShadingType 2 /ColorSpace /DeviceCMYK /Coords [0 0 100 0] "
                                  "/Function << /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [1 0 0 0] /N 1 >> >> >>";
    const struct {
        const char* name;
        std::string content;
        bool seeThrough;
    } cases[] = {
        {"shading", "20 20 60 60 re W n /Sh0 sh", false},
        {"shading at ca 0.5", "/Half gs 20 20 60 60 re W n /Sh0 sh", true},
        {"shading, stroke opacity only", "/HalfStroke gs 20 20 60 60 re W n /Sh0 sh", false},
        {"shading under Multiply", "/Multiply gs 20 20 60 60 re W n /Sh0 sh", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TENG_EnteredObjects().clear();
        const std::vector<int> results = InputAll(c.content, resources);
        ASSERT_FALSE(results.empty());
        EXPECT_EQ(results.back(), 1);
        ASSERT_FALSE(TENG_EnteredObjects().empty());
        for (const TENG_EnteredObject& e : TENG_EnteredObjects())
            EXPECT_EQ((e.record.flags & TENG_kFlagSeeThrough) != 0, c.seeThrough);
    }
}
