// The work account of a stroke call: curve fits and dashes are spent from
// it, a hostile dashed curve finishes within it (under a cap on every table's
// size), and an exhausted account strokes solid or offsets by chords.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "CPDF/gstate/CPDF_DashPattern.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "TENG/core/TENG_GVec.h"
#include "TENG/geometry/TENG_CurvePiece.h"
#include "TENG/geometry/TENG_StrokeRequest.h"
#include "TENG/geometry/TENG_StrokeSubPaths.h"
#include "TENG/geometry/TENG_StrokeWork.h"
#include "TENG/tests/TENG_StrokeTestSupport.h"
#include "testsupport/VX_LogCapture.h"

using namespace teng_stroke_test;

namespace {

CPDF_GraphicsState DashedState(double width, int cap, std::vector<double> dashes)
{
    CPDF_GraphicsState gs;
    gs.SetLineWidth(width);
    gs.SetLineCap(cap);
    gs.SetLineJoin(1);
    gs.SetDashPattern(CPDF_DashPattern(0.0, dashes));
    return gs;
}

// No engine table may grow past 32 MB while it is installed: a stroke that
// runs away fails fast with GLIB_BadAllocException instead of taking minutes
// and gigabytes.
class CappedTables {
public:
    CappedTables() : m_Previous(TENG_SetGVecReallocator(&Capped)) {}
    ~CappedTables() { TENG_SetGVecReallocator(m_Previous); }

private:
    static void* Capped(void* old, std::size_t bytes)
    {
        return bytes > (std::size_t{32} << 20) ? nullptr : std::realloc(old, bytes);
    }
    TENG_GVecReallocator m_Previous;
};

int32_t StraightCurves(const TENG_PathGeometry& g)
{
    int32_t n = 0;
    for (int32_t i = 1; i < g.curves.count; ++i) {
        const TENG_CurveRec& c = g.Curve(i);
        const double dx = c.p[3].x - c.p[0].x, dy = c.p[3].y - c.p[0].y;
        const double cross1 = dx * (c.p[1].y - c.p[0].y) - dy * (c.p[1].x - c.p[0].x);
        const double cross2 = dx * (c.p[2].y - c.p[0].y) - dy * (c.p[2].x - c.p[0].x);
        const double l2 = dx * dx + dy * dy;
        n += std::fabs(cross1) <= 1e-9 * l2 && std::fabs(cross2) <= 1e-9 * l2;
    }
    return n;
}

} // namespace

TEST(TENG_StrokeWorkTest, AHugeDashedCurveSpendsAtMostTheCallsFits)
{
    // A curve 1e20 across with dashes of 1e16: about 10,000 dashes, none of
    // whose offsets can meet the tolerance at that scale. Each used to spend
    // the whole per-curve fit limit and leave thousands of pieces.
    TENG_PathSet source, target;
    InitStrokeSet(source);
    InitStrokeSet(target);
    const double e = 1e20;
    AddCentreLine(source, {0, 0}, {CurveTo(e, 0, e, e, 0, e)}, 0);
    int32_t mode = 0;
    {
        VX_LogCapture log;  // ends that miss at this scale are logged, not wanted here
        CappedTables cap;
        EXPECT_NO_THROW(TENG_StrokeSubPaths(source, 0, -1, target, DashedState(2.0, 1, {1e16, 1e16}), 1.0, 1.0, 0,
                                            &mode));
    }
    const TENG_StrokeWork::Spent spent = TENG_StrokeWork::Last();
    const int64_t fits = TENG_StrokeWork::kBaseFits + TENG_StrokeWork::kFitsPerSegment;
    EXPECT_LE(spent.fits, fits + 64);  // the last curve may finish the pieces it has reached
    EXPECT_GT(spent.fits, fits / 2);
    EXPECT_GT(spent.dashes, 9000);
    EXPECT_LE(spent.dashes, 11000);
    EXPECT_EQ(target.subPathCount, spent.dashes);
    EXPECT_LT(target.segments.count, 64 * spent.dashes + 2 * fits);
}

TEST(TENG_StrokeWorkTest, PerSegmentDashesOfAHugeCurveStopAtTheOutlineCap)
{
    // A curve from 1e20 back to the origin, outlined segment by segment with
    // dashes of 1e16: every dash would leave an outline for each chord of its
    // piece of the curve, hundreds a dash, about 39 million segments and
    // gigabytes in all. Past the cap the rest strokes solid.
    TENG_PathSet source, target;
    InitStrokeSet(source);
    InitStrokeSet(target);
    AddCentreLine(source, {1e20, 0}, {CurveTo(-5.8, -104, 0, 0, 1.05, 0)}, 2);
    int32_t mode = TENG_kStrokePerSegment;
    {
        VX_LogCapture log;
        CPDF_GraphicsState gs = DashedState(2.0, 1, {});
        gs.SetDashPattern(CPDF_DashPattern(127.5, {1e16, 1e16, 0, 0, 0, 0}));
        EXPECT_NO_THROW(TENG_StrokeSubPaths(source, 0, -1, target, gs, 1.0, 1.0, 0, &mode));
    }
    EXPECT_GT(target.segments.count, TENG_kMaxStrokeOutlineSegments / 2);
    EXPECT_LT(target.segments.count, TENG_kMaxStrokeOutlineSegments + 2 * TENG_kMaxPieces * 8);
    EXPECT_LT(TENG_StrokeWork::Last().dashes, 9000);
}

TEST(TENG_StrokeWorkTest, SubPathsBeyondTheCallsDashesStrokeSolid)
{
    // Three lines of 60 with [1 1]: 30 dashes each. An account of 50 dashes
    // dashes the first; the second and third would pass it and stroke solid.
    TENG_PathSet source, target;
    InitStrokeSet(source);
    InitStrokeSet(target);
    for (double y : {0.0, 10.0, 20.0})
        AddCentreLine(source, {0, y}, {LineTo(60, y)}, 0);
    {
        TENG_StrokeWork account(1000000, 50);
        int32_t mode = 0;
        TENG_StrokeSubPaths(source, 0, -1, target, DashedState(0.5, 0, {1, 1}), 1.0, 1.0, 0, &mode);
        EXPECT_EQ(TENG_StrokeWork::Last().dashes, 30);
    }
    ASSERT_EQ(target.subPathCount, 32);
    for (int32_t i = 30; i < 32; ++i) {
        TENG_Box b;
        TENG_SubPathBounds(target.SubPath(i), target, b, 0);
        EXPECT_NEAR(b.xmin, 0, 1e-9) << i;
        EXPECT_NEAR(b.xmax, 60, 1e-9) << i;
    }
    // Without an outer account each call has its own 200,000.
    target.Clear();
    int32_t mode = 0;
    TENG_StrokeSubPaths(source, 0, -1, target, DashedState(0.5, 0, {1, 1}), 1.0, 1.0, 0, &mode);
    EXPECT_EQ(target.subPathCount, 90);
    EXPECT_EQ(TENG_StrokeWork::Last().dashes, 90);
}

TEST(TENG_StrokeWorkTest, SpentFitsOffsetCurvesByChordsInClosedOutlines)
{
    // A half circle of radius 10 at width 4: with fits its offsets are
    // curved pieces; with none left, one straight piece per side.
    const double k = 0.5523 * 10;
    for (const int64_t fits : {int64_t{1000000}, int64_t{0}}) {
        TENG_PathSet source, target;
        InitStrokeSet(source);
        InitStrokeSet(target);
        AddCentreLine(source, {-10, 0}, {CurveTo(-10, k, -k, 10, 0, 10), CurveTo(k, 10, 10, k, 10, 0)}, 0);
        {
            TENG_StrokeWork account(fits, 100);
            int32_t mode = 0;
            TENG_StrokeSubPaths(source, 0, -1, target, DashedState(4.0, 0, {}), 1.0, 1.0, 0, &mode);
        }
        ASSERT_EQ(target.subPathCount, 1) << fits;
        const TENG_SubPath& sp = target.SubPath(0);
        const TENG_Point a = TENG_OutlineSegStart(target, sp.firstSeg);
        const TENG_Point b = TENG_OutlineSegEnd(target, sp.firstSeg + sp.segCount - 1);
        EXPECT_NEAR(a.x, b.x, 1e-9) << fits;
        EXPECT_NEAR(a.y, b.y, 1e-9) << fits;
        const auto polys = OutlinePolygons(target);
        EXPECT_NE(Winding(polys, {0, 10}), 0) << fits;   // on the centre line
        EXPECT_EQ(Winding(polys, {0, 0}), 0) << fits;    // the centre of the circle
        if (fits == 0)
            EXPECT_EQ(StraightCurves(target), target.curves.count - 1);
        else
            EXPECT_LT(StraightCurves(target), target.curves.count - 1);
    }
}
