// Region offsets: dilation and erosion of squares, the thin-part repair that
// joins close regions, open stretches offset as bands, and the tolerance
// that the repair lowers for its call only. Areas are sampled by a winding
// count over the outlines, expected values worked out by hand.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TENG/geometry/TENG_OffsetRegions.h"
#include "TENG/geometry/TENG_PathSet.h"
#include "TENG/geometry/TENG_PlanarAnalysis.h"
#include "TENG/tests/TENG_StrokeTestSupport.h"

using namespace teng_stroke_test;

namespace {

struct RegionSets {
    TENG_PathSet p;
    std::unique_ptr<TENG_PathSet> scratch[5];
    TENG_ScratchPathSets w;
    RegionSets()
    {
        InitStrokeSet(p);
        p.sameDirOverlapFactor = p.oppositeDirOverlapFactor = 0.5;
        for (int i = 0; i < 5; ++i) {
            scratch[i] = std::make_unique<TENG_PathSet>(kStrokeSteps);
            scratch[i]->pardlim = p.pardlim;
            scratch[i]->zeroTolerance = p.zeroTolerance;
            scratch[i]->sameDirOverlapFactor = scratch[i]->oppositeDirOverlapFactor = 0.5;
            w.sets[i] = scratch[i].get();
        }
    }
    ~RegionSets() { TENG_PlanarAnalysisState::Reset(); }
    // Regions run clockwise (y up), so that the left of a boundary is outside.
    void Square(double x, double y, double side)
    {
        AddCentreLine(p, {x, y}, {LineTo(x, y + side), LineTo(x + side, y + side), LineTo(x + side, y)}, 2);
    }
};

} // namespace

TEST(TENG_OffsetRegionTest, SquaresGrowWithBevelsAndShrink)
{
    struct Case {
        double a;
        double area;    // 12 x 12 less four bevel triangles of 1/2; 8 x 8
        TENG_Box box;
    };
    for (const Case& c : {Case{1.0, 144.0 - 2.0, {-1, 11, -1, 11}}, Case{-1.0, 64.0, {1, 9, 1, 9}}}) {
        RegionSets r;
        r.Square(0, 0, 10);
        ASSERT_EQ(TENG_OffsetRegions(r.p, 0, c.a, r.w), 1) << c.a;
        ASSERT_GE(r.p.subPathCount, 1);
        TENG_Box box;
        TENG_PathSet::GetBounds(r.p, 0, -1, box, 0);
        EXPECT_NEAR(box.xmin, c.box.xmin, 1e-6);
        EXPECT_NEAR(box.xmax, c.box.xmax, 1e-6);
        EXPECT_NEAR(box.ymin, c.box.ymin, 1e-6);
        EXPECT_NEAR(box.ymax, c.box.ymax, 1e-6);
        EXPECT_NEAR(NonzeroArea(OutlinePolygons(r.p), 0.02), c.area, 0.2) << c.a;
    }
}

TEST(TENG_OffsetRegionTest, RepairJoinsRegionsCloserThanTwiceTheDistance)
{
    struct Case {
        double b;
        int32_t regions;
    };
    for (const Case& c : {Case{0.15, 1}, Case{0.05, 2}}) {
        RegionSets r;
        r.Square(0, 0, 10);
        r.Square(10.2, 0, 10);
        const double pardlim = r.p.pardlim;
        ASSERT_EQ(TENG_RepairThinParts(r.p, 0, c.b, r.w), 1) << c.b;
        EXPECT_EQ(r.p.subPathCount, c.regions) << c.b;
        const auto polys = OutlinePolygons(r.p);
        EXPECT_EQ(Winding(polys, {10.1, 5}) != 0, c.regions == 1) << c.b;  // the gap
        EXPECT_NE(Winding(polys, {5, 5}), 0);
        EXPECT_NE(Winding(polys, {15, 5}), 0);
        // b below 2 pardlim ran at b / 2 and gave the tolerance back.
        EXPECT_EQ(r.p.pardlim, pardlim);
        EXPECT_EQ(r.scratch[0]->pardlim, pardlim);
        EXPECT_EQ(r.p.sameDirOverlapFactor, 0.5);
    }
}

TEST(TENG_OffsetRegionTest, OpenStretchesAreBandsAndTheStartIsKept)
{
    RegionSets r;
    r.Square(100, 100, 5);  // before start: left alone
    AddCentreLine(r.p, {0, 0}, {LineTo(10, 0)}, 0);
    r.p.SubPath(1).mark = 1;
    ASSERT_EQ(TENG_OffsetRegions(r.p, 1, 1.0, r.w), 1);
    ASSERT_EQ(r.p.subPathCount, 2);
    TENG_Box box;
    TENG_PathSet::GetBounds(r.p, 0, 0, box, 0);
    EXPECT_NEAR(box.xmin, 100, 1e-9);
    TENG_PathSet::GetBounds(r.p, 1, 1, box, 0);  // a band of width 2, butt ends
    EXPECT_NEAR(box.xmin, 0, 1e-6);
    EXPECT_NEAR(box.xmax, 10, 1e-6);
    EXPECT_NEAR(box.ymin, -1, 1e-6);
    EXPECT_NEAR(box.ymax, 1, 1e-6);

    // Eroded, an open stretch is dropped.
    RegionSets e;
    AddCentreLine(e.p, {0, 0}, {LineTo(10, 0)}, 0);
    e.p.SubPath(0).mark = 1;
    ASSERT_EQ(TENG_OffsetRegions(e.p, 0, -1.0, e.w), 1);
    EXPECT_EQ(e.p.subPathCount, 0);
}

TEST(TENG_OffsetRegionTest, WidenThinLoopsGrowsOneSide)
{
    // widen at a > 0 takes the left side of every boundary.
    for (bool clockwise : {true, false}) {
        RegionSets r;
        if (clockwise)
            r.Square(0, 0, 10);
        else
            AddCentreLine(r.p, {0, 0}, {LineTo(10, 0), LineTo(10, 10), LineTo(0, 10)}, 2);
        TENG_PathSet s(kStrokeSteps);
        ASSERT_EQ(widen_thinloops(r.p, 0, 0.5, s), 1);
        const double area = NonzeroArea(OutlinePolygons(r.p), 0.02);
        // The outline moved to its left: out of a clockwise square (11 x 11
        // less four bevels of 1/8), into a counter-clockwise one (9 x 9).
        if (clockwise)
            EXPECT_NEAR(area, 121 - 0.5, 0.3);
        else
            EXPECT_NEAR(area, 81, 0.3);
    }
}
