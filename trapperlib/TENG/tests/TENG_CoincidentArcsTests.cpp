// Helpers of the coincident-arc merge: the regions on both sides of a
// stretch, and the choice between two regions for one side, on abutting and
// overlapping rectangles.

#include <gtest/gtest.h>

#include "TENG/core/TENG_CoincidentArcs.h"
#include "TENG/core/TENG_ArcTable.h"
#include "TENG/core/TENG_CrossingPoint.h"
#include "TENG/geometry/TENG_SubPathPositions.h"
#include "testsupport/VX_LogCapture.h"
#include "TENG_RegionTestSupport.h"

namespace {

TENG_PathPosition SegStart(int32_t seg)
{
    TENG_PathPosition p;
    p.seg = seg;
    return p;
}

// Object 1: 0..100 x 0..100; object 2 abuts it on the right (100..200);
// object 3 overlaps both (50..150), painted last. The stretch is object 1's
// right edge, which runs downwards from (100, 100) to (100, 0).
class TENG_CoincidentArcsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int32_t o = 1; o <= 3; ++o)
            page.Object(o, o, 0, {1.0f});
        page.Rect(1, 0, 0, 100, 100, 1);
        page.Rect(2, 100, 0, 200, 100, 2);
        page.Rect(3, 50, 20, 150, 80, 3);
    }
    TENG_RegionPage page{1};
    const TENG_PathPosition begin = SegStart(2), end = SegStart(3);
};

TEST_F(TENG_CoincidentArcsTest, ProbeFindsTheRegionsOnBothSides)
{
    int32_t right = -1, left = -1;
    ASSERT_TRUE(TENG_ProbeStretchRegions(page.c, 0, begin, end, 0.06, right, left));
    EXPECT_EQ(right, 3);  // the middle (100, 50) lies under object 3
    EXPECT_EQ(left, 3);
    // Near the top of the edge object 3 is absent.
    TENG_PathPosition top = begin, upper = begin;
    upper.t = 0.1;
    ASSERT_TRUE(TENG_ProbeStretchRegions(page.c, 0, top, upper, 0.06, right, left));
    EXPECT_EQ(right, 1);
    EXPECT_EQ(left, 2);

    const int32_t rows = page.c.regionColours.count;
    upper.t = 1e-9;
    EXPECT_FALSE(TENG_ProbeStretchRegions(page.c, 0, top, upper, 0.06, right, left));
    EXPECT_EQ(page.c.regionColours.count, rows);
}

TEST_F(TENG_CoincidentArcsTest, SideDecisionTable)
{
    TENG_PathPosition upper = begin;
    upper.t = 0.1;  // y from 100 to 90: objects 1 and 2 only
    struct Case {
        const char* name;
        int side;
        int32_t b, c;
        TENG_PathPosition from, to;
        int want;
    };
    const Case cases[] = {
        {"b empty, point in c", -1, 0, 2, begin, upper, 1},
        {"b empty, point outside c", 1, 0, 2, begin, upper, 2},
        {"only b contains", 1, 1, 2, begin, upper, 2},
        {"only c contains", -1, 1, 2, begin, upper, 1},
        {"neither contains", 1, 2, 3, begin, upper, 0},
        {"both: the joined region is c", 1, 1, 3, begin, end, 1},
        {"stretch too short", 1, 0, 2, begin, SegStart(2), 0},
    };
    for (const Case& k : cases) {
        int decision = -1;
        EXPECT_EQ(TENG_DecideSide(page.c, k.side, k.b, k.c, 0, k.from, k.to, 0.03, decision), k.want) << k.name;
        EXPECT_EQ(decision, k.want) << k.name;
    }
}

TEST_F(TENG_CoincidentArcsTest, ArcPairsNameBothArcs)
{
    std::vector<TENG_ArcPair>& pairs = TENG_ArcPairs();
    pairs.clear();
    const TENG_ArcRecord& a = page.c.arcTable.At(page.c.Spath(0).firstArc);
    const TENG_ArcRecord& b = page.c.arcTable.At(page.c.Spath(1).firstArc);
    TENG_RecordArcPair(pairs, a, b);
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0].spath, 0);
    EXPECT_EQ(pairs[0].arcbeg, a.arcbeg);
    EXPECT_EQ(pairs[0].partnerSpath, 1);
    EXPECT_EQ(pairs[0].partnerArcbeg, b.arcbeg);
    pairs.clear();
}

TEST_F(TENG_CoincidentArcsTest, BridgeOfOppositeRingsRunsBackwardsOnTheNewSpath)
{
    // Object 1's right edge runs down x = 100, object 2's left edge up it.
    VX_LogCapture log;
    TENG_PathPosition onExisting = begin, onNew = SegStart(0);
    onExisting.t = 0.5;
    onNew.t = 0.5;
    const int32_t records = page.c.crossingPoints.count;
    int32_t existingArc = -2, partnerArc = -2;
    genbtb(page.c, 0, onExisting, {100, 50}, 1, onNew, {100, 50}, false, existingArc, partnerArc);
    EXPECT_TRUE(log.Lines().empty());
    ASSERT_EQ(page.c.crossingPoints.count, records + 2);
    const TENG_CrossingPoint& r1 = page.c.crossingPoints.At<TENG_CrossingPoint>(records);
    const TENG_CrossingPoint& r2 = page.c.crossingPoints.At<TENG_CrossingPoint>(records + 1);
    EXPECT_EQ(r1.type, 10);
    EXPECT_EQ(r2.type, 6);
    const double eps = TENG_GetEpsilon();
    EXPECT_NEAR(TENG_DistanceAlong(page.c.SubPath(0), r1.position[0], r2.position[0], page.c, 0.03), 10 * eps,
                1e-3 * eps);
    EXPECT_NEAR(TENG_DistanceAlong(page.c.SubPath(1), r2.position[1], r1.position[1], page.c, 0.03), 10 * eps,
                1e-3 * eps);
    for (int side = 0; side < 2; ++side)
        for (const TENG_CrossingPoint* r : {&r1, &r2}) {
            ASSERT_GE(r->arc[side], 0);
            EXPECT_EQ(page.c.arcTable.At(r->arc[side]).arcbeg, r->arcbeg[side]);
            EXPECT_EQ(page.c.arcTable.At(r->arc[side]).outline, 1);
        }
    EXPECT_EQ(existingArc, r2.arc[0]);
    EXPECT_EQ(partnerArc, r1.arc[1]);
}

TEST(TENG_SettleTouchedArcs, WaitingArcTakesTheRegionBeneath)
{
    TENG_RegionPage page(1);
    page.Object(1, 1, 0, {1.0f});
    page.Object(2, 2, 0, {0.5f});
    page.Rect(1, 0, 0, 100, 100, 1);
    page.Rect(2, 20, 20, 40, 40, 2);
    TENG_ArcRecord& arc = page.c.arcTable.At(page.c.Spath(1).firstArc);
    arc.spec = -2;
    arc.ref = 1;
    EXPECT_TRUE(TENG_SettleTouchedArcs(page.c, 2));
    EXPECT_EQ(arc.right, 2);
    EXPECT_EQ(arc.left, 1);
    EXPECT_EQ(arc.ref, 0);
    EXPECT_EQ(arc.spec, 0);
}

} // namespace
