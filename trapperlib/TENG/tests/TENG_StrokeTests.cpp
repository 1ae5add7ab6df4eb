// Stroking and offsetting: the stroker's dash walk, joins, caps, curve
// offsets and per-segment outlines, checked on hand-worked shapes; undashed
// strokes of random centre lines against GEOS buffers.

#include <gtest/gtest.h>

#include <geos_c.h>

#include <cmath>
#include <random>
#include <vector>

#include "CPDF/gstate/CPDF_DashPattern.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "TENG/geometry/TENG_CurveOps.h"
#include "TENG/geometry/TENG_OffsetCurveFit.h"
#include "TENG/geometry/TENG_OffsetSide.h"
#include "TENG/geometry/TENG_OutlineBySegments.h"
#include "TENG/geometry/TENG_StrokeStretch.h"
#include "TENG/geometry/TENG_StrokeSubPaths.h"
#include "TENG/tests/TENG_StrokeTestSupport.h"
#include "testsupport/VX_LogCapture.h"

using namespace teng_stroke_test;

namespace {

CPDF_GraphicsState LineState(double width, int cap, int join, double miterLimit = 10.0,
                             std::vector<double> dashes = {}, double phase = 0.0)
{
    CPDF_GraphicsState gs;
    gs.SetLineWidth(width);
    gs.SetLineCap(cap);
    gs.SetLineJoin(join);
    gs.SetMiterLimit(miterLimit);
    gs.SetDashPattern(CPDF_DashPattern(phase, dashes));
    return gs;
}

struct Stroked {
    TENG_PathSet source, target;
    int32_t mode = 0;
    Stroked()
    {
        InitStrokeSet(source);
        InitStrokeSet(target);
    }
    void Stroke(const CPDF_GraphicsState& gs, int32_t closeFlag = 0)
    {
        TENG_StrokeSubPaths(source, 0, -1, target, gs, 1.0, 1.0, closeFlag, &mode);
    }
    TENG_Box Box(int32_t i) const
    {
        TENG_Box b;
        TENG_SubPathBounds(target.SubPath(i), target, b, 0);
        return b;
    }
    std::vector<std::vector<TENG_Point>> Polys() const { return OutlinePolygons(target); }
};

// Every outline closes: its last segment ends where its first begins.
void ExpectClosedOutlines(const TENG_PathGeometry& g)
{
    for (int32_t i = 0; i < g.subPathCount; ++i) {
        const TENG_SubPath& sp = g.SubPath(i);
        ASSERT_GT(sp.segCount, 0);
        const TENG_Point a = TENG_OutlineSegStart(g, sp.firstSeg);
        const TENG_Point b = TENG_OutlineSegEnd(g, sp.firstSeg + sp.segCount - 1);
        EXPECT_NEAR(a.x, b.x, 1e-6) << i;
        EXPECT_NEAR(a.y, b.y, 1e-6) << i;
        for (int32_t s = 1; s < sp.segCount; ++s) {
            const TENG_Point e = TENG_OutlineSegEnd(g, sp.firstSeg + s - 1);
            const TENG_Point f = TENG_OutlineSegStart(g, sp.firstSeg + s);
            EXPECT_NEAR(e.x, f.x, 1e-6) << i << " " << s;
            EXPECT_NEAR(e.y, f.y, 1e-6) << i << " " << s;
        }
    }
}

bool HasVertexNear(const TENG_PathGeometry& g, TENG_Point p, double eps)
{
    for (int32_t s = 0; s < g.segments.count; ++s) {
        const TENG_Point a = TENG_OutlineSegStart(g, s);
        if (std::hypot(a.x - p.x, a.y - p.y) < eps)
            return true;
    }
    return false;
}

} // namespace

TEST(TENG_StrokeTest, MiterLimitGivesTheCosineOfTheSharpestMiteredTurn)
{
    // limit 10: cos(pi - 2 asin(0.1)) = -(1 - 2 * 0.01).
    EXPECT_NEAR(TENG_MiterCosLimit(10.0), -0.98, 1e-12);
    // limit sqrt(2): a right angle is the sharpest mitered turn, cos = 0.
    EXPECT_NEAR(TENG_MiterCosLimit(std::sqrt(2.0)), 0.0, 1e-12);
    // A huge limit would miter an almost complete reversal: clamped.
    EXPECT_DOUBLE_EQ(TENG_MiterCosLimit(1e9), -0.999999);
}

TEST(TENG_StrokeTest, RightAngleMiterReachesDistanceTimesRootTwoAndALowLimitBevels)
{
    for (double limit : {10.0, 1.0}) {
        Stroked s;
        AddCentreLine(s.source, {0, 0}, {LineTo(10, 0), LineTo(10, 10)}, 0);
        s.Stroke(LineState(2.0, 0, 0, limit));
        ASSERT_EQ(s.target.subPathCount, 1);
        ExpectClosedOutlines(s.target);
        // The outer corner of a right turn at (10, 0), d = 1: the miter point
        // (11, -1) lies d * sqrt(2) from the vertex.
        EXPECT_EQ(HasVertexNear(s.target, {11, -1}, 1e-9), limit > 1.0) << limit;
        // Area: 10 x 2 + 10 x 2 - the doubled 1 x 1 square... worked as the
        // union of [0,11]x[-1,1] and [9,11]x[-1,10] = 22 + 18, less the bevel's
        // missing half square when beveled.
        const double expected = limit > 1.0 ? 40.0 : 39.5;
        EXPECT_NEAR(NonzeroArea(s.Polys(), 0.02), expected, 0.15) << limit;
    }
}

// A join between two collinear pieces of a centre line whose ends lie apart
// (two pieces of a boundary meeting at one vertex of the map): the outline
// is snapped within a few hundredths of the stroke tolerance h, bridged by a
// line up to 4 h, and an inconsistency is logged beyond. The next piece
// starts at (10, 0), its left offset (d 1) at (10, 1); the offset of the
// piece before ends STEP below that.
TEST(TENG_StrokeTest, CollinearJoinsAcrossAStepOfTheCentreLineKeepTheOutlineClosed)
{
    const double h = 0.015, tiny = 0.01 * h;
    struct Case {
        double step;
        int32_t segments;
        bool logged;
    };
    for (const Case c : {Case{0.0004, 1, false}, Case{0.03, 2, false}, Case{0.1, 1, true}}) {
        SCOPED_TRACE(c.step);
        VX_LogCapture log;
        TENG_PathSet target;
        InitStrokeSet(target);
        TENG_AppendOutlineLine(target, {0, 1 - c.step}, {10, 1 - c.step});
        int32_t mark = -1;
        TENG_AppendJoin({10, 0}, {1, 0}, {1, 0}, 1, 1.0, TENG_kJoinMiter, -0.98, h, tiny, target, mark);
        EXPECT_EQ(target.segments.count, c.segments);
        EXPECT_EQ(!log.Lines().empty(), c.logged);
        EXPECT_EQ(mark, 0);
        if (!c.logged) {
            const TENG_Point end = TENG_OutlineSegEnd(target, target.segments.count - 1);
            EXPECT_DOUBLE_EQ(end.x, 10.0);
            EXPECT_DOUBLE_EQ(end.y, 1.0);
        }
    }
}

TEST(TENG_StrokeTest, InnerCornerIsTrimmedSoTheOutlineIsSimple)
{
    Stroked s;
    AddCentreLine(s.source, {0, 0}, {LineTo(10, 0), LineTo(10, 10)}, 0);
    s.Stroke(LineState(2.0, 0, 2));
    // The inner corner point (9, 1) is where the two inner offsets meet.
    EXPECT_TRUE(HasVertexNear(s.target, {9, 1}, 1e-9));
    EXPECT_FALSE(HasVertexNear(s.target, {10, 0}, 1e-9));  // no corner lines through the vertex
    const auto polys = s.Polys();
    for (double x = 0.5; x < 11; x += 0.5)
        for (double y = -0.9; y < 10; y += 0.5)
            EXPECT_LE(std::abs(Winding(polys, {x, y})), 1) << x << " " << y;
}

TEST(TENG_StrokeTest, DashPhaseStartsInTheGapAndEachDashIsOneOutline)
{
    // [3 2] phase 4: the phase uses the 3 on and 1 of the gap; 1 unit of gap
    // is left, so the dashes run 1-4, 6-9, 11-14, 16-19 on a line of 20.
    Stroked s;
    AddCentreLine(s.source, {0, 0}, {LineTo(20, 0)}, 0);
    s.Stroke(LineState(1.0, 0, 0, 10, {3, 2}, 4));
    ASSERT_EQ(s.target.subPathCount, 4);
    ExpectClosedOutlines(s.target);
    for (int32_t i = 0; i < 4; ++i) {
        const TENG_Box b = s.Box(i);
        EXPECT_NEAR(b.xmin, 1 + 5 * i, 1e-9) << i;
        EXPECT_NEAR(b.xmax, 4 + 5 * i, 1e-9) << i;
        EXPECT_NEAR(b.ymin, -0.5, 1e-9);
        EXPECT_NEAR(b.ymax, 0.5, 1e-9);
    }
}

TEST(TENG_StrokeTest, ZeroLengthDashesAreCapDotsOrThinRectangles)
{
    for (int cap : {1, 0}) {
        Stroked s;
        AddCentreLine(s.source, {0, 0}, {LineTo(12, 0)}, 0);
        s.Stroke(LineState(2.0, cap, 0, 10, {0, 5}));
        ASSERT_EQ(s.target.subPathCount, 3) << cap;  // at 0, 5 and 10
        for (int32_t i = 0; i < 3; ++i) {
            const TENG_Box b = s.Box(i);
            if (cap == 1) {  // a round dot of diameter 2W = 2
                EXPECT_NEAR(b.xmin, 5 * i - 1.0, 1e-3) << i;
                EXPECT_NEAR(b.xmax, 5 * i + 1.0, 1e-3) << i;
                EXPECT_NEAR(b.ymax - b.ymin, 2.0, 1e-9);
            } else {  // butt: a sliver 0.001 pardlim long
                EXPECT_NEAR(b.xmin, 5 * i, 1e-9) << i;
                EXPECT_LT(b.xmax - b.xmin, 1e-4) << i;
            }
        }
        if (cap == 1) {
            EXPECT_NEAR(NonzeroArea(s.Polys(), 0.01), 3 * M_PI, 0.05);
        }
    }
}

TEST(TENG_StrokeTest, PatternsWithoutAPeriodOrFinerThanTheToleranceStrokeSolid)
{
    struct Case {
        std::vector<double> dashes;
        double phase;
    };
    // [0 0] with any phase once never advanced; a period below pardlim; a
    // pattern whose dashes would outnumber length / pardlim.
    std::vector<double> fine(200, 0.01);
    fine.push_back(2.0);
    for (const Case& c : {Case{{0, 0}, 0}, Case{{0, 0}, 1}, Case{{0.01, 0.01}, 0}, Case{fine, 0}}) {
        Stroked s;
        AddCentreLine(s.source, {0, 0}, {LineTo(10, 0)}, 0);
        s.Stroke(LineState(2.0, 0, 0, 10, c.dashes, c.phase));
        ASSERT_EQ(s.target.subPathCount, 1) << c.dashes.size();
        const TENG_Box b = s.Box(0);
        EXPECT_NEAR(b.xmin, 0, 1e-9);
        EXPECT_NEAR(b.xmax, 10, 1e-9);
    }
}

TEST(TENG_StrokeTest, ClosedLoopsStrokeAsTwoLoopsAndDashesJoinAcrossTheClosingPoint)
{
    const std::vector<PathStep> square{LineTo(10, 0), LineTo(10, 10), LineTo(0, 10)};
    {   // closure 1 without the close flag: open, the closing line not drawn.
        Stroked s;
        AddCentreLine(s.source, {0, 0}, square, 1);
        s.Stroke(LineState(2.0, 0, 0));
        ASSERT_EQ(s.target.subPathCount, 1);
        // Three sides of 10 x 2; each miter adds the square its overlap takes.
        EXPECT_NEAR(NonzeroArea(s.Polys(), 0.05), 3 * 20, 0.5);
    }
    for (int closeFlag : {0, 1}) {  // closure 2, or the paint operator closing it
        Stroked s;
        AddCentreLine(s.source, {0, 0}, square, closeFlag ? 1 : 2);
        s.Stroke(LineState(2.0, 0, 0), closeFlag);
        ASSERT_EQ(s.target.subPathCount, 2) << closeFlag;
        ExpectClosedOutlines(s.target);
        EXPECT_NEAR(NonzeroArea(s.Polys(), 0.05), 12 * 12 - 8 * 8, 0.5) << closeFlag;
    }
    {   // a first dash longer than the loop: the loop whole.
        Stroked s;
        AddCentreLine(s.source, {0, 0}, square, 2);
        s.Stroke(LineState(2.0, 0, 0, 10, {50, 1}));
        EXPECT_EQ(s.target.subPathCount, 2);
    }
    {   // [30 5] phase 10 on a perimeter of 40: on 0-20, off 20-25, on 25-40
        // and on into the next period: the last dash runs over the closing
        // point into the first, one outline from 25 round to 20.
        Stroked s;
        AddCentreLine(s.source, {0, 0}, square, 2);
        s.Stroke(LineState(2.0, 0, 0, 10, {30, 5}, 10));
        ASSERT_EQ(s.target.subPathCount, 1);
        // The gap 20-25 runs along the top edge from (10,10) x = 10 .. 5.
        const auto polys = s.Polys();
        EXPECT_EQ(Winding(polys, {7.5, 10}), 0);
        EXPECT_NE(Winding(polys, {2.5, 10}), 0);
        EXPECT_NE(Winding(polys, {0, 5}), 0);
        EXPECT_NE(Winding(polys, {5, 0}), 0);
    }
}

TEST(TENG_StrokeTest, ZigZagTrialFallsBackToOneOutlinePerSegment)
{
    Stroked s;
    std::vector<PathStep> steps;
    for (int i = 1; i <= 12; ++i)
        steps.push_back(LineTo(i * 0.5, i % 2 ? 10.0 : 0.0));
    AddCentreLine(s.source, {0, 0}, steps, 0);
    s.mode = TENG_kStrokeTrial;
    s.Stroke(LineState(2.0, 0, 2));
    EXPECT_EQ(s.mode, TENG_kStrokePerSegment);
    EXPECT_EQ(s.target.subPathCount, 12);
    ExpectClosedOutlines(s.target);

    Stroked single;  // a gentle polyline stays one outline
    AddCentreLine(single.source, {0, 0}, {LineTo(10, 1), LineTo(20, 0), LineTo(30, 1)}, 0);
    single.mode = TENG_kStrokeTrial;
    single.Stroke(LineState(2.0, 0, 2));
    EXPECT_EQ(single.mode, TENG_kStrokeSingle);
    EXPECT_EQ(single.target.subPathCount, 1);
}

TEST(TENG_StrokeTest, PerSegmentOutlinesCoverTheSameAreaAsTheSingleOutline)
{
    for (int join : {0, 1, 2}) {
        for (int cap : {0, 1, 2}) {
            double area[2];
            for (int mode : {0, 1}) {
                Stroked s;
                AddCentreLine(s.source, {0, 0}, {LineTo(10, 0), LineTo(14, 6), CurveTo(16, 10, 10, 12, 4, 8)}, 0);
                s.mode = mode;
                s.Stroke(LineState(2.0, cap, join));
                ExpectClosedOutlines(s.target);
                EXPECT_EQ(s.target.subPathCount, mode ? 3 : 1);
                area[mode] = NonzeroArea(s.Polys(), 0.05);
            }
            EXPECT_NEAR(area[0], area[1], 0.02 * area[0]) << join << " " << cap;
        }
    }
}

TEST(TENG_StrokeTest, OneSidedOffsetsBuildOnlyTheLeftLoopOrZeroOnTheRight)
{
    TENG_PathSet src, dst;
    InitStrokeSet(src);
    InitStrokeSet(dst);
    AddCentreLine(src, {0, 0}, {LineTo(10, 0), LineTo(10, 10), LineTo(0, 10)}, 2);  // counter-clockwise
    TENG_StrokeRequest rq;
    rq.source = &src;
    rq.target = &dst;
    rq.wholeLoop = 1;
    rq.leftDistance = 1.0;
    rq.rightDistance = -1.0;
    rq.join = 0;
    int32_t mode = 0;
    rq.modeWord = &mode;
    TENG_StrokeStretch(rq);
    ASSERT_EQ(dst.subPathCount, 1);
    // The left of a counter-clockwise square is its inside: an 8 x 8 ring edge.
    TENG_Box b;
    TENG_SubPathBounds(dst.SubPath(0), dst, b, 0);
    EXPECT_NEAR(b.xmin, 1, 1e-9);
    EXPECT_NEAR(b.xmax, 9, 1e-9);

    TENG_PathSet per;
    InitStrokeSet(per);
    rq.target = &per;
    mode = 1;
    TENG_StrokeStretch(rq);
    ASSERT_EQ(per.subPathCount, 4);
    TENG_SubPathBounds(per.SubPath(0), per, b, 0);  // the bottom side: y from 0 to 1
    EXPECT_NEAR(b.ymin, 0, 1e-9);
    EXPECT_NEAR(b.ymax, 1, 1e-9);
}

TEST(TENG_StrokeTest, CurveOffsetsStayAtTheirDistance)
{
    // A quarter circle of radius 10 (the usual cubic, error 2.7e-4 r).
    const double k = 0.5522847498 * 10;
    const TENG_CurveRec arc{{{10, 0}, {10, k}, {k, 10}, {0, 10}}};
    for (double d : {0.5, 3.0, 9.0}) {
        TENG_GVec right, left;
        right.Init(sizeof(TENG_CurveRec), 8, 1, 0);
        left.Init(sizeof(TENG_CurveRec), 8, 1, 0);
        const int r = TENG_OffsetCurveFit(arc, d, 0.01, 1e-6, 0.03, 1e-4, &right, &left, nullptr, nullptr);
        ASSERT_GE(r, 1) << d;
        for (TENG_GVec* side : {&right, &left}) {
            const double radius = side == &right ? 10 + d : 10 - d;  // the right of a counter-clockwise arc is outside
            ASSERT_GT(side->count, 0);
            for (int32_t i = 0; i < side->count; ++i) {
                const TENG_CurveRec& c = side->At<TENG_CurveRec>(i);
                if (i > 0) {
                    EXPECT_NEAR(c.p[0].x, side->At<TENG_CurveRec>(i - 1).p[3].x, 1e-9);
                    EXPECT_NEAR(c.p[0].y, side->At<TENG_CurveRec>(i - 1).p[3].y, 1e-9);
                }
                for (double t = 0; t <= 1; t += 0.125) {
                    const TENG_Point p = Bezier(c, t);
                    EXPECT_NEAR(std::hypot(p.x, p.y), radius, 0.01 + 2.8e-3) << d << " " << i << " " << t;
                }
            }
        }
    }
    // A straight curve offsets to one curve per side at once.
    TENG_GVec left;
    left.Init(sizeof(TENG_CurveRec), 8, 1, 0);
    const TENG_CurveRec straight{{{0, 0}, {3, 0}, {6, 0}, {9, 0}}};
    EXPECT_EQ(TENG_OffsetCurveFit(straight, 1.0, 0.01, 1e-6, 0.03, 1e-4, nullptr, &left, nullptr, nullptr), 1);
    ASSERT_EQ(left.count, 1);
    EXPECT_NEAR(left.At<TENG_CurveRec>(0).p[0].y, 1.0, 1e-12);
    EXPECT_NEAR(left.At<TENG_CurveRec>(0).p[3].y, 1.0, 1e-12);
}

TEST(TENG_StrokeTest, AnOffsetThatNeverFitsStopsWithinThePieceRange)
{
    // At 1e13 the samples carry no digits below 1e-3: no fit reaches h.
    const double big = 1e13;
    const TENG_CurveRec c{{{big, big}, {big + 7e3, big + 9e3}, {big + 2e4, big - 5e3}, {big + 3e4, big}}};
    TENG_GVec right;
    right.Init(sizeof(TENG_CurveRec), 8, 1, 0);
    const int r = TENG_OffsetCurveFit(c, 50.0, 1e-6, 1e-14, 1e-3, 1e-8, &right, nullptr, nullptr, nullptr);
    EXPECT_EQ(r, 2);
    EXPECT_GT(right.count, 0);
    EXPECT_LE(right.count, 2 * 4096 + 64);  // the fit budget bounds the pieces
}

TEST(TENG_StrokeTest, CurvesWithoutTangentsAreOutlinedByTheirChords)
{
    // Handles that are not numbers: no tangent anywhere, but a chord.
    const double nan = std::nan("");
    for (int mode : {0, 1}) {
        Stroked s;
        AddCentreLine(s.source, {0, 0}, {LineTo(10, 0), CurveTo(nan, nan, nan, nan, 20, 0), LineTo(30, 0)}, 0);
        s.mode = mode;
        s.Stroke(LineState(2.0, 0, 2));
        ASSERT_EQ(s.target.subPathCount, mode ? 3 : 1) << mode;  // per-segment mode goes on past the curve
        ExpectClosedOutlines(s.target);
        const auto polys = s.Polys();
        for (double x = 0.5; x < 30; x += 1.0)
            EXPECT_NE(Winding(polys, {x, 0.5}), 0) << mode << " " << x;  // no gap along the stroke
    }
}

TEST(TENG_StrokeTest, ATinyCurveThatLoopsStaysWithinHalfTheWidthOfIt)
{
    // A cubic 0.13 long whose handles cross (it loops), stroked 33.59 wide,
    // alone and between two short curves that lead into and out of it: the
    // outline must stay within 16.79 of the centre line, which is sampled
    // here by hand, and cover the centre line.
    const TENG_Point a{65.304, 100.386}, b{65.548, 100.402}, e{65.506, 100.400}, z{65.670, 100.409};
    const PathStep loop = CurveTo(65.590, 100.405, 64.464, 100.397, e.x, e.y);
    const struct {
        TENG_Point start;
        std::vector<PathStep> steps;
    } lines[] = {{b, {loop}},
                 {a, {CurveTo(a.x, a.y, 65.426, 100.395, b.x, b.y), loop, CurveTo(65.563, 100.403, z.x, z.y, z.x, z.y)}},
                 {{65.3039, 100.386}, {CurveTo(65.5898, 100.405, 65.4641, 100.397, 65.5059, 100.4)}}};
    const double width = 33.5893, reach = width / 2;
    for (const auto& line : lines) {
        std::vector<TENG_Point> centre;
        TENG_Point at = line.start;
        for (const PathStep& step : line.steps) {
            const TENG_CurveRec c{{at, step.c1, step.c2, step.to}};
            for (int i = 0; i <= 1000; ++i)
                centre.push_back(Bezier(c, i / 1000.0));
            at = step.to;
        }
        const auto distance = [&](TENG_Point p) {
            double best = 1e300;
            for (std::size_t i = 0; i + 1 < centre.size(); ++i) {
                const TENG_Point u = centre[i], v = centre[i + 1];
                const double dx = v.x - u.x, dy = v.y - u.y, l2 = dx * dx + dy * dy;
                double t = l2 > 0 ? ((p.x - u.x) * dx + (p.y - u.y) * dy) / l2 : 0;
                t = t < 0 ? 0 : t > 1 ? 1 : t;
                best = std::min(best, std::hypot(p.x - u.x - t * dx, p.y - u.y - t * dy));
            }
            return best;
        };
        for (int style : {0, 1}) {  // butt caps and miter joins; round caps and joins
            for (int mode : {TENG_kStrokeTrial, TENG_kStrokePerSegment}) {
                Stroked s;
                AddCentreLine(s.source, line.start, line.steps, 0);
                s.mode = mode;
                s.Stroke(LineState(width, style, style));
                ASSERT_GT(s.target.subPathCount, 0) << style << " " << mode;
                ExpectClosedOutlines(s.target);
                const auto polys = s.Polys();
                double far = 0;
                for (const auto& poly : polys)
                    for (const TENG_Point& p : poly)
                        far = std::max(far, distance(p));
                EXPECT_LE(far, reach + 0.05) << line.steps.size() << " " << style << " " << mode;
                for (std::size_t i = 0; i < centre.size(); i += 250)
                    EXPECT_NE(Winding(polys, centre[i]), 0) << line.steps.size() << " " << style << " " << mode << " " << i;
            }
        }
    }
}

TEST(TENG_StrokeTest, WidthsThatAreNotNumbersOrHugeGiveBoundedOutlines)
{
    for (double width : {std::nan(""), -3.0, 1e300, HUGE_VAL}) {
        Stroked s;
        AddCentreLine(s.source, {0, 0}, {LineTo(10, 0), CurveTo(15, 5, 15, 10, 10, 10)}, 0);
        s.Stroke(LineState(width, 1, 1));
        ASSERT_GE(s.target.subPathCount, 1) << width;
        TENG_Box b;
        TENG_PathSet::GetBounds(s.target, 0, -1, b, 1);
        EXPECT_TRUE(std::isfinite(b.xmin) && std::isfinite(b.xmax)) << width;
        EXPECT_LE(b.xmax, 2.1e6) << width;
    }
}

// ---- GEOS buffers as the oracle of undashed strokes ----

namespace {

class StrokeGeos {
public:
    StrokeGeos() : m_Ctx(GEOS_init_r()) {}
    ~StrokeGeos() { GEOS_finish_r(m_Ctx); }

    // The buffer of a polyline (a ring when closed) at distance d.
    GEOSGeometry* Buffer(const std::vector<TENG_Point>& line, bool closed, double d, int cap, int join) const
    {
        const unsigned n = static_cast<unsigned>(line.size() + (closed ? 1 : 0));
        GEOSCoordSequence* seq = GEOSCoordSeq_create_r(m_Ctx, n, 2);
        for (unsigned i = 0; i < n; ++i)
            GEOSCoordSeq_setXY_r(m_Ctx, seq, i, line[i % line.size()].x, line[i % line.size()].y);
        GEOSGeometry* g = GEOSGeom_createLineString_r(m_Ctx, seq);
        const int geosCap = cap == 0 ? GEOSBUF_CAP_FLAT : cap == 1 ? GEOSBUF_CAP_ROUND : GEOSBUF_CAP_SQUARE;
        const int geosJoin = join == 0 ? GEOSBUF_JOIN_MITRE : join == 1 ? GEOSBUF_JOIN_ROUND : GEOSBUF_JOIN_BEVEL;
        GEOSGeometry* b = GEOSBufferWithStyle_r(m_Ctx, g, d, 32, geosCap, geosJoin, 1000.0);
        GEOSGeom_destroy_r(m_Ctx, g);
        return b;
    }
    GEOSContextHandle_t Ctx() const { return m_Ctx; }

private:
    GEOSContextHandle_t m_Ctx;
};

// The centre line densely sampled (curves by the Bernstein form).
std::vector<TENG_Point> SampledCentreLine(TENG_Point start, const std::vector<PathStep>& steps)
{
    std::vector<TENG_Point> pts{start};
    TENG_Point at = start;
    for (const PathStep& s : steps) {
        if (s.curve) {
            const TENG_CurveRec c{{at, s.c1, s.c2, s.to}};
            for (int k = 1; k <= 256; ++k)
                pts.push_back(Bezier(c, k / 256.0));
        } else {
            pts.push_back(s.to);
        }
        at = s.to;
    }
    return pts;
}

} // namespace

TEST(TENG_StrokeOracleTest, UndashedStrokesCoverWhatGeosBuffersCover)
{
    StrokeGeos geos;
    std::mt19937 random(15117);
    std::uniform_real_distribution<double> coord(0, 40), bend(-12, 12);
    int cases = 0;
    for (int round = 0; round < 4; ++round) {
        for (int cap = 0; cap < 3; ++cap) {
            for (int join = 0; join < 3; ++join) {
                const bool closed = round == 3;
                const bool curves = round >= 2;
                // Miter joins bevel turns sharper than the miter clamp, where
                // GEOS keeps its spikes: their centre lines turn by at most
                // 150 degrees. Curves bend gently: GEOS cuts a hook next to a
                // flat end by its offset curve's depths, a PDF stroke sweeps
                // it (the rendering oracle covers hooks and folds).
                const double maxTurnCos = join == 0 ? -0.866 : -2.0;
                const double bendScale = 0.3;
                TENG_Point start;
                std::vector<PathStep> steps;
                for (bool ok = false; !ok;) {
                    steps.clear();
                    start = {coord(random), coord(random)};
                    TENG_Point at = start, dir{0, 0};
                    ok = true;
                    for (int i = 0; i < 4 && ok; ++i) {
                        const TENG_Point to{coord(random), coord(random)};
                        PathStep st = LineTo(to.x, to.y);
                        if (curves && i % 2 == 1)
                            st = CurveTo(at.x + (to.x - at.x) / 3 + bendScale * bend(random),
                                         at.y + (to.y - at.y) / 3 + bendScale * bend(random),
                                         at.x + 2 * (to.x - at.x) / 3 + bendScale * bend(random),
                                         at.y + 2 * (to.y - at.y) / 3 + bendScale * bend(random), to.x, to.y);
                        const TENG_Point in = st.curve ? TENG_Point{st.c1.x - at.x, st.c1.y - at.y}
                                                       : TENG_Point{to.x - at.x, to.y - at.y};
                        const TENG_Point out = st.curve ? TENG_Point{to.x - st.c2.x, to.y - st.c2.y} : in;
                        const double li = std::hypot(in.x, in.y), lo = std::hypot(out.x, out.y);
                        if (li < 1 || lo < 1)
                            ok = false;
                        else if (i > 0 && (dir.x * in.x + dir.y * in.y) / li < maxTurnCos)
                            ok = false;
                        dir = {out.x / std::max(lo, 1e-9), out.y / std::max(lo, 1e-9)};
                        steps.push_back(st);
                        at = to;
                    }
                    if (ok && closed) {  // the closing line and the turn back into the start
                        const TENG_Point c{start.x - at.x, start.y - at.y};
                        const double lc = std::hypot(c.x, c.y);
                        const TENG_Point first = steps[0].curve ? TENG_Point{steps[0].c1.x - start.x, steps[0].c1.y - start.y}
                                                                : TENG_Point{steps[0].to.x - start.x, steps[0].to.y - start.y};
                        const double lf = std::hypot(first.x, first.y);
                        ok = lc >= 1 && (dir.x * c.x + dir.y * c.y) / lc >= maxTurnCos &&
                             (c.x * first.x + c.y * first.y) / (lc * lf) >= maxTurnCos;
                    }
                }
                const double width = 1.0 + round;
                const double d = width / 2;
                Stroked s;
                AddCentreLine(s.source, start, steps, closed ? 2 : 0);
                s.mode = TENG_kStrokeTrial;
                s.Stroke(LineState(width, cap, join, 1000.0));
                ExpectClosedOutlines(s.target);
                std::vector<TENG_Point> centre = SampledCentreLine(start, steps);
                const double delta = 0.06 + 0.01 * d;
                GEOSGeometry* inner = geos.Buffer(centre, closed, d - delta, cap, join);
                GEOSGeometry* outer = geos.Buffer(centre, closed, d + delta, cap, join);
                const GEOSPreparedGeometry* pin = GEOSPrepare_r(geos.Ctx(), inner);
                const GEOSPreparedGeometry* pout = GEOSPrepare_r(geos.Ctx(), outer);
                const auto polys = s.Polys();
                const TENG_Box box = PolygonsBox(polys);
                int mismatches = 0;
                for (int iy = 0; iy < 70; ++iy) {
                    for (int ix = 0; ix < 70; ++ix) {
                        const double x = box.xmin + (box.xmax - box.xmin) * (ix + 0.5) / 70;
                        const double y = box.ymin + (box.ymax - box.ymin) * (iy + 0.5) / 70;
                        GEOSCoordSequence* seq = GEOSCoordSeq_create_r(geos.Ctx(), 1, 2);
                        GEOSCoordSeq_setXY_r(geos.Ctx(), seq, 0, x, y);
                        GEOSGeometry* pt = GEOSGeom_createPoint_r(geos.Ctx(), seq);
                        const bool surelyIn = GEOSPreparedContains_r(geos.Ctx(), pin, pt) == 1;
                        const bool surelyOut = GEOSPreparedContains_r(geos.Ctx(), pout, pt) == 0;
                        GEOSGeom_destroy_r(geos.Ctx(), pt);
                        const bool ours = Winding(polys, {x, y}) != 0;
                        if ((surelyIn && !ours) || (surelyOut && ours)) {
                            if (mismatches == 0)
                                ADD_FAILURE() << "first mismatch at " << x << " " << y << ": inside " << surelyIn;
                            ++mismatches;
                        }
                    }
                }
                EXPECT_EQ(mismatches, 0) << "round " << round << " cap " << cap << " join " << join;
                GEOSPreparedGeom_destroy_r(geos.Ctx(), pin);
                GEOSPreparedGeom_destroy_r(geos.Ctx(), pout);
                GEOSGeom_destroy_r(geos.Ctx(), inner);
                GEOSGeom_destroy_r(geos.Ctx(), outer);
                ++cases;
            }
        }
    }
    EXPECT_EQ(cases, 36);
}

TEST(TENG_StrokeTest, SmoothingStraightensAStaircaseBeforeOffsetting)
{
    // A staircase of 200 steps of 0.05 along the diagonal, offset by 1 on
    // each side: smoothed, the outline has a handful of segments and covers
    // the same band.
    std::vector<PathStep> steps;
    for (int i = 1; i <= 100; ++i) {
        steps.push_back(LineTo(0.05 * i, 0.05 * (i - 1)));
        steps.push_back(LineTo(0.05 * i, 0.05 * i));
    }
    int32_t segments[2];
    double area = 0;
    for (int smooth : {0, 1}) {
        TENG_PathSet src, dst;
        InitStrokeSet(src);
        InitStrokeSet(dst);
        AddCentreLine(src, {0, 0}, steps, 0);
        TENG_StrokeRequest rq;
        rq.source = &src;
        rq.target = &dst;
        rq.endSeg = src.SubPath(0).segCount - 1;
        rq.leftDistance = rq.rightDistance = 1.0;
        rq.join = TENG_kJoinBevel;
        rq.smoothing = smooth;
        int32_t mode = 0;
        rq.modeWord = &mode;
        TENG_StrokeStretch(rq);
        ASSERT_EQ(dst.subPathCount, 1);
        segments[smooth] = dst.SubPath(0).segCount;
        if (smooth)
            area = NonzeroArea(OutlinePolygons(dst), 0.02);
    }
    EXPECT_GT(segments[0], 200);
    EXPECT_LT(segments[1], 20);
    // A band of width 2 along a diagonal of length 5 sqrt(2); its butt ends
    // follow the staircase's first and last steps.
    EXPECT_NEAR(area, 2 * 5 * std::sqrt(2.0), 0.5);
}

TEST(TENG_StrokeTest, ArcsWithTangentsThatDoNotFitTheirEndsStopHalving)
{
    // Tangents along the chord's normal on both ends, at a radius 10^6 times
    // the tolerance: every halving keeps the same angle. Bounded all the same.
    TENG_PathSet g;
    InitStrokeSet(g);
    TENG_AppendArc({0, 0}, {0, 1}, {1, 0}, {0, 1}, 1e4, 0.01, &g, g.curves);
    EXPECT_GT(g.segments.count, 0);
    EXPECT_LE(g.segments.count, 1 << 10);
    const double nan = std::nan("");
    TENG_AppendArc({0, 0}, {nan, nan}, {1, 0}, {nan, nan}, 1.0, 0.01, &g, g.curves);
    EXPECT_LE(g.segments.count, 2 << 10);
}
