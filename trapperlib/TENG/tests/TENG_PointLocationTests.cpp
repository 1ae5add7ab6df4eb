// Point location: the nearest crossings of a ray (bands, vertex joints,
// merged ambiguous crossings), the inside test by direct scan with its
// fall-backs, the region at a point through the net's cells (empty cells,
// walking to the right), objects tested by scan or by the net, regions built
// from stacked objects, and probes that move on from a point on an outline.

#include <gtest/gtest.h>

#include <cmath>

#include "TENG/core/TENG_NetCellSegments.h"
#include "TENG/core/TENG_PointLocation.h"
#include "TENG/core/TENG_RegionIds.h"
#include "TENG_RegionTestSupport.h"

namespace {

TENG_RayCrossing RayAt(double position, double halfWidth, int32_t direction, int32_t spath, int32_t seg,
                       int32_t endFlag, double t)
{
    return TENG_RayCrossing{position, halfWidth, direction, spath, TENG_PathPosition{seg, TENG_WholeCurve, t},
                            endFlag, 0};
}

// Counts the cell listings that the net is asked for.
class CountingCells : public TENG_CellSegments
{
public:
    void Segments(TENG_EngineContext& context, TENG_CellId cell, int32_t firstSeg, int32_t endSeg,
                  std::vector<int32_t>& out) const override
    {
        ++calls;
        TENG_NetCellSegments::Instance().Segments(context, cell, firstSeg, endSeg, out);
    }
    mutable int calls = 0;
};

TEST(TENG_PointLocation, NearestCrossingsBandsJointsAndMerges)
{
    TENG_RegionPage page(1);
    const int32_t o = page.Object(1, 1);
    page.Rect(o, 0, 0, 10, 10, o);  // four segments, spath 0
    const TENG_EngineContext& c = page.c;
    struct Case {
        const char* name;
        std::vector<TENG_RayCrossing> crossings;
        int result;
        int32_t aheadState;
        double aheadPosition;
    } cases[] = {
        {"point inside a band", {RayAt(5.0, 0.5, 1, 0, 0, 0, 0.5)}, 0, -1, 0.0},
        {"the nearer one stays", {RayAt(9.0, 0.1, 1, 0, 0, 0, 0.5), RayAt(7.0, 0.1, -1, 0, 2, 0, 0.5)}, 1, 0, 7.0},
        {"a farther one is ignored", {RayAt(7.0, 0.1, 1, 0, 0, 0, 0.5), RayAt(9.0, 0.1, -1, 0, 2, 0, 0.5)}, 1, 0, 7.0},
        {"a vertex counts once", {RayAt(8.0, 0.1, 1, 0, 1, 2, 1.0), RayAt(8.0, 0.1, 1, 0, 2, 1, 0.0)}, 1, 0, 8.0},
        {"the closing vertex wraps", {RayAt(8.0, 0.1, 1, 0, 3, 2, 1.0), RayAt(8.0, 0.1, 1, 0, 0, 1, 0.0)}, 1, 0, 8.0},
        {"opposite directions merge", {RayAt(8.0, 0.1, 1, 0, 1, 2, 1.0), RayAt(8.0, 0.1, -1, 0, 2, 1, 0.0)}, 1, -2, 8.0},
        {"two spaths merge", {RayAt(8.0, 0.2, 1, 0, 1, 0, 0.5), RayAt(8.1, 0.2, 1, 1, 1, 0, 0.5)}, 1, -2, 8.05},
        {"an end alone stays open", {RayAt(8.0, 0.1, 1, 0, 1, 2, 1.0)}, 1, 2, 8.0},
    };
    for (const Case& k : cases) {
        TENG_CrossingSlot ahead, behind;
        const int r = TENG_KeepNearestCrossings(c, k.crossings.data(), static_cast<int>(k.crossings.size()), 5.0,
                                                &ahead, &behind);
        EXPECT_EQ(r, k.result) << k.name;
        if (r == 0)
            continue;
        EXPECT_EQ(ahead.state, k.aheadState) << k.name;
        EXPECT_NEAR(ahead.crossing.position, k.aheadPosition, 1e-12) << k.name;
        EXPECT_EQ(behind.state, -1) << k.name;
    }
}

TEST(TENG_PointLocation, CrossingRegionAnswersFromTheArcSides)
{
    TENG_RegionPage page(1);
    const int32_t o = page.Object(1, 1);
    page.Rect(o, 0, 0, 10, 10, o);
    page.c.arcTable.At(0).left = 7;
    TENG_CrossingSlot slot;
    int32_t answer = -5;
    double edge = 0.0;
    EXPECT_EQ(TENG_CrossingRegion(page.c, slot, 0, 5.0, 5.0, 1, answer, edge), 0);
    // The right edge runs downward: ahead of the point, inside.
    slot.crossing = RayAt(10.0, 0.01, -1, 0, 2, 0, 0.5);
    slot.state = 0;
    EXPECT_EQ(TENG_CrossingRegion(page.c, slot, 0, 5.0, 5.0, 0, answer, edge), 1);
    EXPECT_EQ(answer, 1);
    EXPECT_DOUBLE_EQ(edge, 9.99);
    EXPECT_EQ(TENG_CrossingRegion(page.c, slot, 0, 5.0, 5.0, 1, answer, edge), 1);
    EXPECT_EQ(answer, o);
    EXPECT_EQ(TENG_CrossingRegion(page.c, slot, 0, 15.0, 5.0, 1, answer, edge), 1);
    EXPECT_EQ(answer, 7);
    slot.state = -2;
    EXPECT_EQ(TENG_CrossingRegion(page.c, slot, 0, 5.0, 5.0, 1, answer, edge), -1);
}

// A diamond whose horizontal diagonal runs through two vertices.
class TENG_DiamondTest : public ::testing::Test {
protected:
    TENG_DiamondTest() : page(1)
    {
        const int32_t o = page.Object(1, 1);
        page.Polygon(o, {{50, 100}, {100, 150}, {150, 100}, {100, 50}}, o);
    }
    int Inside(double x, double y, int32_t& inside) { return TENG_PointInSpaths(x, y, page.c, 0, 0, inside); }
    TENG_RegionPage page;
};

TEST_F(TENG_DiamondTest, InsideTestByScan)
{
    struct Case {
        double x, y;
        int result;
        int32_t inside;
    } cases[] = {
        {100, 100, 1, 1},  // the ray passes two vertices, each counted once
        {170, 100, 1, 0},  // outside, right of a vertex
        {30, 100, 1, 0},
        {100, 120, 1, 1},
        {100, 150, -1, 0}, // on the top vertex
        {75, 75, -1, 0},   // on an edge
        {0, 150, 1, 0},    // the ray grazes the top vertex: ambiguous ahead, nothing behind
        {120, 60, 1, 0},
    };
    for (const Case& k : cases) {
        int32_t inside = -1;
        const int r = Inside(k.x, k.y, inside);
        EXPECT_EQ(r, k.result) << k.x << "," << k.y;
        if (r == 1) {
            EXPECT_EQ(inside, k.inside) << k.x << "," << k.y;
        }
    }
}

// Three squares side by side (spaths 0-2) sharing their sides.
void AddThreeSquaresInARow(TENG_RegionPage& page, int32_t o)
{
    page.Rect(o, 10, 10, 50, 60, o);
    page.Rect(o, 50, 10, 100, 60, o);
    page.Rect(o, 100, 10, 150, 60, o);
}

TEST(TENG_PointLocation, AmbiguousRaysFallBackToTheVerticalRay)
{
    // Three squares side by side: the point's horizontal ray meets two
    // crossings within tolerance on either side.
    TENG_RegionPage page(1);
    const int32_t o = page.Object(1, 1);
    AddThreeSquaresInARow(page, o);
    int32_t inside = -1;
    double ahead = 0.0, behind = 0.0;
    EXPECT_EQ(TENG_CastRayOverSpaths(75, 35, 0, true, true, page.c, 0, 2, inside, ahead, behind), 0);
    EXPECT_EQ(TENG_PointInSpaths(75, 35, page.c, 0, 2, inside), 1);
    EXPECT_EQ(inside, 1);
    // A negative first index stands for every spath up to its value.
    EXPECT_EQ(TENG_PointInSpaths(75, 35, page.c, -2, 0, inside), 1);
    EXPECT_EQ(inside, 1);
}

TEST(TENG_PointLocation, AnswersDoNotDependOnWhereTheLastRayEnded)
{
    // Three squares side by side (spaths 0-2) and a fourth far off
    // (spath 3). A ray that ends on an outline is remembered; the next query,
    // over the same spaths or others, must answer as on its own.
    TENG_RegionPage page(1);
    const int32_t o = page.Object(1, 1);
    AddThreeSquaresInARow(page, o);
    page.Rect(o, 200, 30, 260, 90, o);
    struct Query {
        double x, y;
        int32_t first, last;
    };
    const Query queries[] = {
        {30, 35, 0, 2}, {75, 35, 0, 2},  {50, 35, 0, 2}, {100, 35, 0, 2}, {30, 60, 0, 2},  {160, 35, 0, 2},
        {230, 30, 0, 2}, {230, 30, 3, 3}, {230, 50, 3, 3}, {230, 50, 0, 3}, {50, 35, 1, 1}, {120, 10, 1, 2},
    };
    // Each on its own first (after a ray that ended on no outline) ...
    std::vector<std::pair<int, int32_t>> alone;
    for (const Query& q : queries) {
        int32_t inside = -1;
        ASSERT_EQ(TENG_PointInSpaths(5, 5, page.c, 0, 3, inside), 1);
        const int r = TENG_PointInSpaths(q.x, q.y, page.c, q.first, q.last, inside);
        alone.emplace_back(r, r == 1 ? inside : -1);
    }
    EXPECT_EQ(alone[2].first, -1);  // on the shared side of squares 0 and 1
    EXPECT_EQ(alone[7].first, -1);  // on the far square's bottom side
    EXPECT_EQ(alone[6].first, 1);   // the same point, over spaths it is not on
    // ... then after every other query, whatever outline that one ended on.
    for (const Query& before : queries)
        for (std::size_t i = 0; i < std::size(queries); ++i) {
            int32_t inside = -1;
            TENG_PointInSpaths(before.x, before.y, page.c, before.first, before.last, inside);
            const Query& q = queries[i];
            const int r = TENG_PointInSpaths(q.x, q.y, page.c, q.first, q.last, inside);
            EXPECT_EQ(r, alone[i].first) << q.x << "," << q.y << " after " << before.x << "," << before.y;
            if (r == 1) {
                EXPECT_EQ(inside, alone[i].second) << q.x << "," << q.y;
            }
        }
}

// A page object O1 (region 1) with a small object O2 (region 2, left side 1)
// to the right of an empty cell; cells 50 wide from -1.
class TENG_NetLocationTest : public ::testing::Test {
protected:
    TENG_NetLocationTest() : page(1)
    {
        o1 = page.Object(1, 1);
        o2 = page.Object(2, 2);
        page.Rect(o1, 5, 5, 195, 195, o1);
        s2 = page.Rect(o2, 120, 90, 140, 110, o2);
        page.c.arcTable.At(page.c.Spath(s2).firstArc).left = o1;
    }
    TENG_RegionPage page;
    int32_t o1 = 0, o2 = 0, s2 = 0;
};

TEST_F(TENG_NetLocationTest, RegionsAtPoints)
{
    struct Case {
        double x, y;
        int mode;
        int32_t answer;
    } cases[] = {
        {60, 100, 1, 1},   // an empty cell: decided by O2's left edge after the walk to the right
        {130, 100, 1, 2},  // inside O2
        {100, 180, 1, 1},
        {130, 100, 0, 1},  // inside test over every spath
    };
    for (const Case& k : cases) {
        int32_t answer = -9;
        EXPECT_EQ(TENG_RegionAtPoint(k.x, k.y, page.c, 0, 1, nullptr, k.mode, answer), 1) << k.x << "," << k.y;
        EXPECT_EQ(answer, k.answer) << k.x << "," << k.y << " mode " << k.mode;
    }
    // The walk over a caller's cell list: no cell to the right means background.
    const std::vector<TENG_CellId> onlyHome = {page.c.grid.CellAt(60, 100)};
    int32_t answer = -9;
    EXPECT_EQ(TENG_RegionAtPoint(60, 100, page.c, 0, 1, &onlyHome, 1, answer), 1);
    EXPECT_EQ(answer, 0);
    // Mode 2 reads the sides as they were before a substitution.
    TENG_ArcRecord& arc = page.c.arcTable.At(page.c.Spath(s2).firstArc);
    page.c.idSubstitutions.Append<TENG_IdSubstitution>(TENG_IdSubstitution{arc.index, o2, o1});
    arc.left = 0;
    arc.substituted = 10;
    EXPECT_EQ(TENG_RegionAtPoint(60, 100, page.c, 0, 1, nullptr, 1, answer), 1);
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(TENG_RegionAtPoint(60, 100, page.c, 0, 1, nullptr, 2, answer), 1);
    EXPECT_EQ(answer, o1);
}

TEST(TENG_PointLocation, EmptyPartsOfThePageAreBackground)
{
    TENG_RegionPage page(1);
    const int32_t o = page.Object(1, 1);
    page.Rect(o, 10, 10, 40, 40, o);
    int32_t answer = -9;
    EXPECT_EQ(TENG_RegionAtPoint(180, 180, page.c, 0, 0, nullptr, 1, answer), 1);
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(TENG_RegionAtPoint(20, 20, page.c, 0, 0, nullptr, 1, answer), 1);
    EXPECT_EQ(answer, o);
    EXPECT_EQ(TENG_RegionAtPoint(10, 20, page.c, 0, 0, nullptr, 1, answer), 0);  // on the outline
}

TEST(TENG_PointLocation, SmallObjectsAreScannedLargerOnesUseTheNet)
{
    for (int sides : {9, 10}) {
        TENG_RegionPage page(1);
        const int32_t o = page.Object(1, 1);
        std::vector<TENG_Point> points;
        for (int i = 0; i < sides; ++i) {
            const double a = -2.0 * M_PI * i / sides;  // clockwise
            points.push_back({100 + 40 * std::cos(a), 100 + 40 * std::sin(a)});
        }
        page.Polygon(o, points, o);
        CountingCells cells;
        const TENG_CellSegments* previous = TENG_SetCellSegments(&cells);
        int32_t inside = -1;
        EXPECT_TRUE(TENG_PointInObject(101, 103, page.c, o, inside));
        EXPECT_EQ(inside, 1);
        EXPECT_TRUE(TENG_PointInObject(160, 103, page.c, o, inside));
        EXPECT_EQ(inside, 0);
        TENG_SetCellSegments(previous);
        if (sides == 9) {
            EXPECT_EQ(cells.calls, 0);
        } else {
            EXPECT_GT(cells.calls, 0);
        }
    }
}

TEST(TENG_PointLocation, RegionsOfStackedObjects)
{
    TENG_RegionPage page(2);
    const int32_t low = page.Object(1, 1, 0, {0.3f, 0.3f});
    const int32_t sep = page.Object(2, 2, TENG_kFlagSeparationPaint, {0.5f, -1.0f});
    const int32_t top = page.Object(3, 3, 0, {0.1f, 0.1f});
    page.Rect(low, 0, 0, 100, 100, low);
    page.Rect(sep, 20, 20, 60, 60, sep);
    page.Rect(top, 150, 150, 190, 190, top);
    int32_t region = -9;
    ASSERT_TRUE(TENG_RegionAtPointByObjects(40, 40, page.c, 1, 3, region));
    EXPECT_EQ(page.RowOf(region), (std::vector<int32_t>{sep, low}));
    ASSERT_TRUE(TENG_RegionAtPointByObjects(80, 80, page.c, 1, 3, region));
    EXPECT_EQ(region, low);
    ASSERT_TRUE(TENG_RegionAtPointByObjects(170, 170, page.c, 1, 3, region));
    EXPECT_EQ(region, top);
    ASSERT_TRUE(TENG_RegionAtPointByObjects(120, 20, page.c, 1, 3, region));
    EXPECT_EQ(region, 0);
    // Only the flagged object: a row with an empty separation.
    ASSERT_TRUE(TENG_RegionAtPointByObjects(40, 40, page.c, 2, 2, region));
    EXPECT_EQ(page.RowOf(region), (std::vector<int32_t>{sep, 0}));
}

TEST(TENG_PointLocation, ProbesMoveOnFromPointsOnAnOutline)
{
    TENG_RegionPage page(1);
    const int32_t tested = page.Object(1, 1);
    const int32_t probe = page.Object(2, 2);
    page.Rect(tested, 50, 10, 100, 60, tested);
    // Its start and first vertex lie on the tested square's left edge.
    const int32_t s = page.Polygon(probe, {{50, 20}, {50, 40}, {70, 40}, {70, 20}}, probe);
    int32_t answer = -9;
    EXPECT_EQ(TENG_ProbeSpathRegion(page.c, s, true, {}, {}, 0, 0, false, 0, answer), 1);
    EXPECT_EQ(answer, 1);
    // Wholly outside: the first probe decides.
    const int32_t far = page.Polygon(probe, {{150, 150}, {150, 160}, {160, 160}, {160, 150}}, probe);
    EXPECT_EQ(TENG_ProbeSpathRegion(page.c, far, true, {}, {}, 0, 0, false, 0, answer), 1);
    EXPECT_EQ(answer, 0);
    // By objects.
    EXPECT_EQ(TENG_ProbeSpathRegion(page.c, s, true, {}, {}, 0, 0, true, 1, answer), 1);
    EXPECT_EQ(answer, tested);
}

} // namespace

// 4,900 squares of side 2.5 on a pitch of 2.8 (70 a row from (1, 1)): more
// than one group of 64 runs of 64 objects, so the search passes over runs
// and groups whose union box misses the point; a point at a square's centre
// finds that square, one in the gaps between squares none.
TEST(TENG_PointLocation, RegionsByObjectsAmongThousandsOfBoxes)
{
    TENG_RegionPage page(1);
    constexpr int32_t kSquares = 4900;
    const auto corner = [](int32_t k, double& x, double& y) {
        x = 1.0 + 2.8 * (k % 70);
        y = 1.0 + 2.8 * (k / 70);
    };
    for (int32_t k = 0; k < kSquares; ++k) {
        const int32_t o = page.Object(k + 1, k + 1, 0, {0.5f});
        double x, y;
        corner(k, x, y);
        page.Rect(o, x, y, x + 2.5, y + 2.5, o);
    }
    const int32_t top = page.c.objects.count - 1;
    struct Case {
        int32_t square;  // -1: the gap right of square 0
        int32_t lowest, highest;
        int32_t expected;  // object, 0 none
    };
    const Case cases[] = {
        {0, 1, top, 1},          {63, 1, top, 64},      {64, 1, top, 65},        {4095, 1, top, 4096},
        {4096, 1, top, 4097},    {4899, 1, top, 4900},  {-1, 1, top, 0},         {2000, 1, 2000, 0},
        {2000, 2002, top, 0},    {2000, 2001, 2001, 2001},
    };
    for (const Case& t : cases) {
        double x = 3.75, y = 2.25;  // between squares 0 and 1
        if (t.square >= 0) {
            corner(t.square, x, y);
            x += 1.25;
            y += 1.25;
        }
        int32_t region = -9;
        ASSERT_TRUE(TENG_RegionAtPointByObjects(x, y, page.c, t.lowest, t.highest, region));
        EXPECT_EQ(region, t.expected) << "square " << t.square << " objects " << t.lowest << ".." << t.highest;
    }

    // A rollback to 200 objects, then 64 new ones from index 200 on, the
    // last at the top right corner, where none of the objects they replace
    // lay: the runs of the old objects must not hide it.
    page.c.objects.count = 200;
    for (int32_t k = 0; k < 64; ++k) {
        const int32_t o = page.Object(9000 + k, 9000 + k, 0, {0.5f});
        const double x = k == 63 ? 198.0 : 1.0 + 2.8 * k, y = k == 63 ? 198.0 : 150.0;
        page.Rect(o, x, y, x + 1.0, y + 1.0, o);
    }
    int32_t region = -9;
    ASSERT_TRUE(TENG_RegionAtPointByObjects(198.5, 198.5, page.c, 1, page.c.objects.count - 1, region));
    EXPECT_EQ(region, 263);
    // An old square past the count is no longer found.
    ASSERT_TRUE(TENG_RegionAtPointByObjects(1.0 + 2.8 * 10 + 1.25, 1.0 + 2.8 * 40 + 1.25, page.c, 1,
                                            page.c.objects.count - 1, region));
    EXPECT_EQ(region, 0);
}
