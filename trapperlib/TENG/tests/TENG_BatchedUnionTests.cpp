// Batched unions and smoothing: the second group of a path set replaced by
// its union in steps (areas checked by shoelace on the contours, apart from
// the engine's own measures), group 1 carried through, failures leaving the
// set as it was, and smoothing of staircases, corners and short remainders.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "TENG/geometry/TENG_BatchedUnion.h"
#include "TENG/geometry/TENG_PlanarAnalysis.h"
#include "TENG/geometry/TENG_Smoothing.h"
#include "TENG_BooleanTestSupport.h"
#include "testsupport/VX_LogCapture.h"

using namespace teng_bool_test;

namespace {

class TENG_BatchedUnionTest : public ::testing::Test {
protected:
    void SetUp() override { TENG_PlanarAnalysisState::Reset(); }
    void TearDown() override { TENG_PlanarAnalysisState::Reset(); }
    TENG_PathSet ps{kBoolSteps}, s1{kBoolSteps}, s2{kBoolSteps}, s3{kBoolSteps};
};

// n squares of side 10 along a diagonal, each overlapping the next.
void AddSquareChain(TENG_PathSet& ps, int n)
{
    for (int i = 0; i < n; ++i)
        AddRect(ps, i * 3.0, i * 2.0, i * 3.0 + 10, i * 2.0 + 10);
}

// Area of the chain worked out by hand: each square meets the union of the
// ones before it only where it meets its predecessor (7 x 8), so every square
// after the first adds 100 - 56.
double ChainArea(int n)
{
    return 100.0 + (n - 1) * 44.0;
}

TEST_F(TENG_BatchedUnionTest, BatchesEqualOneUnion)
{
    AddSquareChain(ps, 250);
    TENG_PathSet once(kBoolSteps), one(kBoolSteps);
    AddSquareChain(one, 250);
    ASSERT_EQ(simplify_path(one, once, 0, 1, 1, 1, 1, nullptr), 1);
    ASSERT_EQ(TENG_UnionInBatches(ps, s1, s2, 100), 1);
    EXPECT_EQ(ps.subPathCount, once.subPathCount);
    EXPECT_NEAR(ClockwiseArea(ps), ClockwiseArea(once), 1e-6);
    EXPECT_NEAR(ClockwiseArea(ps), ChainArea(250), 1e-6);
}

TEST_F(TENG_BatchedUnionTest, GroupOneIsCarriedThrough)
{
    AddRect(ps, 100, 100, 110, 110);  // group 1
    ps.groupSplit = 1;
    AddSquareChain(ps, 5);
    const TENG_LineRec firstLine = ps.Line(1);
    ASSERT_EQ(simplify_incr2(ps, s1, s2, s3, 2, 0, 0, nullptr), 1);
    EXPECT_EQ(ps.groupSplit, 1);
    EXPECT_EQ(ps.subPathCount, 2);
    EXPECT_EQ(std::memcmp(&ps.Line(1), &firstLine, sizeof firstLine), 0);
    EXPECT_NEAR(ClockwiseArea(ps, 1), ChainArea(5), 1e-6);
    // Nothing in group 2: unchanged.
    TENG_PathSet only(kBoolSteps);
    AddRect(only, 0, 0, 10, 10);
    only.groupSplit = 1;
    ASSERT_EQ(TENG_UnionInBatches(only, s1, s2, 100), 1);
    EXPECT_EQ(only.subPathCount, 1);
    EXPECT_NEAR(ClockwiseArea(only), 100.0, 1e-9);
}

TEST_F(TENG_BatchedUnionTest, PairwiseMergingOfComponents)
{
    // Eight separate pairs of overlapping squares, given as components.
    for (int c = 0; c < 8; ++c) {
        AddRect(ps, c * 30.0, 0, c * 30.0 + 10, 10);
        ps.SubPath(ps.subPathCount - 1).component = 7 + c;
        AddRect(ps, c * 30.0 + 5, 5, c * 30.0 + 15, 15);
        ps.SubPath(ps.subPathCount - 1).component = 7 + c;
    }
    ASSERT_EQ(simplify_incr2(ps, s1, s2, s3, 2, 1, 0, nullptr), 1);
    EXPECT_EQ(ps.subPathCount, 8);
    EXPECT_NEAR(ClockwiseArea(ps), 8 * 175.0, 1e-6);
    // By components with smoothing on: the same area (the outlines are straight).
    TENG_PathSet ps2(kBoolSteps);
    for (int c = 0; c < 8; ++c)
        AddRect(ps2, c * 30.0, 0, c * 30.0 + 10, 10);
    const TENG_SmoothParams params{0.01, 0.01, 0.01};
    ASSERT_EQ(TENG_UnionByComponents(ps2, s1, s2, 3, 0, 2, &params), 1);
    EXPECT_EQ(ps2.subPathCount, 8);
    EXPECT_NEAR(ClockwiseArea(ps2), 800.0, 1e-6);
}

// A frame of four bars closes a hole only when the last bar joins: every
// way of merging must give it the orientation opposite to the outer ring
// (its clockwise area is then the area covered).
TEST_F(TENG_BatchedUnionTest, AHoleClosedByMergingRunsOppositeToItsOuterRing)
{
    const auto frame = [](TENG_PathSet& p) {
        AddRect(p, 0, 0, 10, 2);
        AddRect(p, 0, 8, 10, 10);
        AddRect(p, 0, 0, 2, 10);
        AddRect(p, 8, 0, 10, 10);
    };
    frame(ps);
    ASSERT_EQ(TENG_UnionInBatches(ps, s1, s2, 1), 1);
    EXPECT_EQ(ps.subPathCount, 2);
    EXPECT_NEAR(ClockwiseArea(ps), 64.0, 1e-9);
    TENG_PathSet ps2(kBoolSteps);
    frame(ps2);
    ASSERT_EQ(simplify_incr2(ps2, s1, s2, s3, 2, 0, 0, nullptr), 1);
    EXPECT_EQ(ps2.subPathCount, 2);
    EXPECT_NEAR(ClockwiseArea(ps2), 64.0, 1e-9);
}

TEST_F(TENG_BatchedUnionTest, CrumbsAreDropped)
{
    AddRect(ps, 0, 0, 10, 10);
    AddRect(ps, 50, 50, 50.05, 50.01);  // a crumb: 0.05 x 0.01
    ASSERT_EQ(TENG_UnionInBatches(ps, s1, s2, 100), 1);
    EXPECT_EQ(ps.subPathCount, 1);
    EXPECT_NEAR(ClockwiseArea(ps), 100.0, 1e-9);
}

// Smoothing -----------------------------------------------------------------

int32_t SmoothOne(const TENG_PathSet& src, TENG_PathSet& dst, int32_t mode, const TENG_SmoothParams& p)
{
    TENG_SmoothSubPaths(src, dst, 0, -1, mode, p);
    return dst.subPathCount > 0 ? dst.SubPath(0).segCount : 0;
}

std::vector<TENG_Point> Ends(const TENG_PathSet& ps)
{
    std::vector<TENG_Point> pts;
    const TENG_SubPath& sp = ps.SubPath(0);
    for (int32_t k = 0; k < sp.segCount; ++k) {
        const int32_t g = ps.Segment(sp.firstSeg + k).geom;
        pts.push_back(g > 0 ? ps.Line(g).p[1] : ps.Curve(-g).p[3]);
    }
    return pts;
}

TEST(TENG_SmoothingTest, StaircaseBecomesOneLine)
{
    TENG_PathSet src(kBoolSteps), dst(kBoolSteps);
    std::vector<Vertex> v;
    for (int i = 0; i < 20; ++i) {
        v.push_back({double(i), double(i)});
        v.push_back({double(i + 1), double(i)});
    }
    v.push_back({20, 20});
    AddOutline(src, v);
    // Smooth the open staircase only: its segments up to the last vertex.
    src.SubPath(0).segCount = static_cast<int32_t>(v.size()) - 1;
    const TENG_SmoothParams p{1.5, 0.1, 1.0};
    ASSERT_EQ(SmoothOne(src, dst, 2, p), 1);
    const TENG_LineRec& l = dst.Line(dst.Segment(0).geom);
    EXPECT_DOUBLE_EQ(l.p[0].x, 0);
    EXPECT_DOUBLE_EQ(l.p[0].y, 0);
    EXPECT_DOUBLE_EQ(l.p[1].x, 20);
    EXPECT_DOUBLE_EQ(l.p[1].y, 20);
}

TEST(TENG_SmoothingTest, CornersAndRemainders)
{
    const TENG_SmoothParams p{0.5, 0.1, 0.2};
    {
        // A square of long lines keeps its four lines.
        TENG_PathSet src(kBoolSteps), dst(kBoolSteps);
        AddRect(src, 0, 0, 10, 10);
        EXPECT_EQ(SmoothOne(src, dst, 2, p), 4);
    }
    {
        // An L of short steps: two lines meeting at the corner.
        TENG_PathSet src(kBoolSteps), dst(kBoolSteps);
        std::vector<Vertex> v;
        for (int i = 0; i <= 10; ++i)
            v.push_back({double(i), 0});
        for (int i = 1; i <= 10; ++i)
            v.push_back({10, double(i)});
        AddOutline(src, v);
        src.SubPath(0).segCount = 20;
        ASSERT_EQ(SmoothOne(src, dst, 2, p), 2);
        const std::vector<TENG_Point> e = Ends(dst);
        EXPECT_NEAR(e[0].x, 10, 1e-9);
        EXPECT_NEAR(e[0].y, 0, 1e-9);
        EXPECT_NEAR(e[1].y, 10, 1e-9);
    }
    {
        // Mode 1 with minimum length 0 copies every segment.
        TENG_PathSet src(kBoolSteps), dst(kBoolSteps);
        AddOutline(src, {{0, 0}, {0, 1}, {1, 1, true, {1.5, 1.2}, {1.5, 0.2}}, {1, 0}});
        EXPECT_EQ(SmoothOne(src, dst, 1, TENG_SmoothParams{0, 0, 0}), 4);
        // A short last piece is absorbed: the line before it reaches the true end.
        TENG_PathSet s2(kBoolSteps), d2(kBoolSteps);
        AddOutline(s2, {{0, 0}, {5, 0}, {5.1, 0}});
        s2.SubPath(0).segCount = 2;
        ASSERT_EQ(SmoothOne(s2, d2, 1, TENG_SmoothParams{0.5, 0, 0}), 1);
        EXPECT_DOUBLE_EQ(d2.Line(d2.Segment(0).geom).p[1].x, 5.1);
    }
}

TEST(TENG_SmoothingTest, CurveAfterShortRemainderTooSmallIsDropped)
{
    VX_LogCapture log;
    TENG_PathSet src(kBoolSteps), dst(kBoolSteps);
    // A long line, a short step up, then a curve whose form bent back onto
    // the step's start is too small.
    AddOutline(src, {{0, 0}, {10, 0}, {10, 0.3}, {10.6, 0.3, true, {10.2, 0.7}, {10.4, 0.7}}});
    src.SubPath(0).segCount = 3;
    SmoothOne(src, dst, 2, TENG_SmoothParams{1.0, 0.2, 0.1});
    ASSERT_FALSE(log.Texts().empty());
    EXPECT_EQ(log.Texts()[0], "smoothpath : BEZIER PLUS REMAINDER TOO SHORT. PROBABLY WRONG PARAMETER VALUES");
}

}  // namespace
