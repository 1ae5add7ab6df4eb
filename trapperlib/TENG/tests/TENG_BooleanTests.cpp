// The engine's boolean operation on regions: windings of arcs, contours of
// unions, differences and self-intersecting outlines, the driver's overlap
// reduction and retries, time budget and cancel, and the packed-winding
// overflow that must fail the analysis.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "GLIB/GLIB_Exception.h"
#include "GLOB/progress/GLOB_ProcessClock.h"
#include "GNRC/GNRC_CancelCallback.h"
#include "TENG/core/TENG_BailOutState.h"
#include "TENG/core/TENG_EngineClock.h"
#include "TENG/core/TENG_ProgressScope.h"
#include "TENG/geometry/TENG_ArcBuilding.h"
#include "TENG/geometry/TENG_PlanarAnalysis.h"
#include "TENG/geometry/TENG_Windings.h"
#include "TENG_BooleanTestSupport.h"
#include "testsupport/VX_LogCapture.h"

using namespace teng_bool_test;

namespace {

class TENG_BooleanTest : public ::testing::Test {
protected:
    void SetUp() override { TENG_PlanarAnalysisState::Reset(); }
    void TearDown() override { TENG_PlanarAnalysisState::Reset(); }
};

TEST_F(TENG_BooleanTest, OneSquareHasWindingsZeroAndOne)
{
    TENG_PathSet ps(kBoolSteps), out(kBoolSteps);
    AddRect(ps, 0, 0, 10, 10);
    ASSERT_EQ(simplify_path(ps, out, 0, 1, 1, 1, 1, nullptr), 1);
    ASSERT_EQ(ps.arcs.count, 1);
    const TENG_Arc& a = ps.arcs.At<TENG_Arc>(0);
    EXPECT_EQ(a.node1, -1);
    EXPECT_EQ(a.windLeft, 0);
    EXPECT_EQ(a.windRight, 1);
    ASSERT_EQ(out.subPathCount, 1);
    EXPECT_NEAR(ClockwiseArea(out), 100.0, 1e-9);
}

TEST_F(TENG_BooleanTest, OverlappingSquaresUnion)
{
    TENG_PathSet ps(kBoolSteps), out(kBoolSteps);
    AddRect(ps, 0, 0, 10, 10);
    AddRect(ps, 5, 5, 15, 15);
    ASSERT_EQ(simplify_path(ps, out, 0, 1, 1, 1, 1, nullptr), 1);
    EXPECT_EQ(out.subPathCount, 1);
    EXPECT_NEAR(ClockwiseArea(out), 175.0, 1e-9);
}

TEST_F(TENG_BooleanTest, TwoGroupsPackTheirCounts)
{
    TENG_PathSet ps(kBoolSteps), out(kBoolSteps);
    AddRect(ps, 0, 0, 10, 10);
    ps.groupSplit = 1;
    AddRect(ps, 5, 5, 15, 15);
    ASSERT_EQ(simplify_path(ps, out, 1, 1, 1, 1, 1, nullptr), 1);
    std::set<int32_t> values;
    for (int32_t a = 0; a < ps.arcs.count; ++a) {
        values.insert(ps.arcs.At<TENG_Arc>(a).windLeft);
        values.insert(ps.arcs.At<TENG_Arc>(a).windRight);
    }
    EXPECT_EQ(values, (std::set<int32_t>{0, 1, 65536, 65537}));
    // Rules (1, 1): the intersection.
    EXPECT_NEAR(ClockwiseArea(out), 25.0, 1e-9);
    // Each group already planar by itself (flags -1): the same result, and a
    // square of group 2 apart from everything keeps its own count.
    TENG_PathSet planar(kBoolSteps), out2(kBoolSteps);
    AddRect(planar, 0, 0, 10, 10);
    planar.groupSplit = 1;
    AddRect(planar, 5, 5, 15, 15);
    AddRect(planar, 30, 0, 40, 10);
    ASSERT_EQ(simplify_path(planar, out2, -1, -1, 1, 3, 1, nullptr), 1);
    EXPECT_NEAR(ClockwiseArea(out2), 75.0, 1e-9);  // group 1 minus group 2
}

TEST_F(TENG_BooleanTest, ContoursOfFigureEightAndDifference)
{
    {
        // A bow tie crossing itself at (5, 5): two triangles, both clockwise.
        TENG_PathSet ps(kBoolSteps), out(kBoolSteps);
        AddOutline(ps, {{0, 0}, {10, 10}, {10, 0}, {0, 10}});
        ASSERT_EQ(simplify_path(ps, out, 0, 1, 1, 1, 1, nullptr), 1);
        ASSERT_EQ(out.subPathCount, 2);
        EXPECT_NEAR(RingArea(Ring(out, 0)), -25.0, 1e-9);
        EXPECT_NEAR(RingArea(Ring(out, 1)), -25.0, 1e-9);
    }
    {
        // Group 1 minus a square inside it: the hole runs counter-clockwise.
        TENG_PathSet ps(kBoolSteps), out(kBoolSteps);
        AddRect(ps, 0, 0, 10, 10);
        ps.groupSplit = 1;
        AddRect(ps, 2, 2, 8, 8);
        ASSERT_EQ(simplify_path(ps, out, 1, 1, 1, 3, 1, nullptr), 1);
        ASSERT_EQ(out.subPathCount, 2);
        std::multiset<long> areas{std::lround(RingArea(Ring(out, 0))), std::lround(RingArea(Ring(out, 1)))};
        EXPECT_EQ(areas, (std::multiset<long>{-100, 36}));
    }
    {
        // A curve loop and an even-odd rule: two nested squares leave a ring.
        TENG_PathSet ps(kBoolSteps), out(kBoolSteps);
        AddRect(ps, 0, 0, 10, 10);
        AddRect(ps, 2, 2, 8, 8);
        ASSERT_EQ(simplify_path(ps, out, 0, 1, 1, 2, 1, nullptr), 1);
        EXPECT_NEAR(ClockwiseArea(out), 64.0, 1e-9);
    }
}

TEST_F(TENG_BooleanTest, StackedSquaresReduceOverlapsAndRestoreFactors)
{
    TENG_PathSet ps(kBoolSteps), out(kBoolSteps);
    ps.sameDirOverlapFactor = 1.0;
    ps.oppositeDirOverlapFactor = 0.5;
    for (int i = 0; i < 30; ++i)
        AddRect(ps, 0, 0, 10, 10);
    ASSERT_EQ(simplify_path(ps, out, 0, 1, 1, 1, 1, nullptr), 1);
    EXPECT_EQ(ps.reducedOverlaps, 1);
    EXPECT_EQ(ps.sameDirOverlapFactor, 1.0);
    EXPECT_EQ(ps.oppositeDirOverlapFactor, 0.5);
    EXPECT_NEAR(ClockwiseArea(out), 100.0, 1e-9);
}

// More than 32,767 outlines of group 2 stacked inside one of group 1: the
// group-2 count leaves its 16-bit half. Tall rectangles nested side by side,
// so that one ray crosses them all.
void AddNestedRectangles(TENG_PathSet& ps, int count)
{
    AddRect(ps, -count - 2.0, -1e6, count + 2.0, 1e6);
    ps.groupSplit = 1;
    for (int k = count; k >= 1; --k)
        AddRect(ps, -double(k), -1e5 - k, double(k), 1e5 + k);
}

// The walk alone (the outlines do not meet, so the arcs come without a
// crossing search): one count short of the limit still works, one more fails.
int WalkNested(int count, int32_t& oddest)
{
    TENG_PathSet ps(kBoolSteps);
    AddNestedRectangles(ps, count);
    ps.crossings.count = 0;
    EXPECT_EQ(TENG_ProcessCrossings(ps, 0.03, 1e-8, 0.003, 0.03), 1);
    const int r = TENG_ComputeWindings(ps, 0.03, 0);
    oddest = 0;
    for (int32_t a = 0; a < ps.arcs.count; ++a) {
        int32_t h, l;
        TENG_UnpackWinding(ps.arcs.At<TENG_Arc>(a).windRight, h, l);
        oddest = std::max(oddest, l);
    }
    return r;
}

TEST_F(TENG_BooleanTest, PackedWindingOverflowFailsTheAnalysis)
{
    int32_t deepest = 0;
    EXPECT_EQ(WalkNested(32767, deepest), 1);
    EXPECT_EQ(deepest, 32767);
    VX_LogCapture log;
    EXPECT_EQ(WalkNested(32768, deepest), 0);
    ASSERT_EQ(log.Size(), 1u);
    EXPECT_EQ(log.Texts()[0], "WINDING COUNT OVERFLOW");
}

TEST_F(TENG_BooleanTest, DoubleFailureLeavesOutputAndToleranceAsTheyWere)
{
    // Eighty copies of one curved outline: meeting every copy piece by piece
    // is more curve work than one crossing search may do, at any tolerance,
    // so both attempts fail.
    TENG_PathSet ps(kBoolSteps), out(kBoolSteps);
    for (int i = 0; i < 80; ++i)
        AddOutline(ps, {{0, 0}, {10, 0, true, {3, 8}, {7, 8}}});
    AddRect(out, 0, 0, 1, 1);  // already there
    const int32_t lines = out.lines.count, segments = out.segments.count;
    ps.pardlim = 0.03;
    EXPECT_EQ(simplify_path(ps, out, 0, 1, 1, 1, 1, nullptr), 0);
    EXPECT_EQ(out.subPathCount, 1);
    EXPECT_EQ(out.subPaths.count, 1);
    EXPECT_EQ(out.segments.count, segments);
    EXPECT_EQ(out.lines.count, lines);
    EXPECT_EQ(ps.pardlim, 0.03);
    EXPECT_EQ(ps.reducedOverlaps, 1);  // the second attempt ran
    EXPECT_EQ(TENG_PlanarAnalysisState::Instance().retrying, 0);
}

// Time budget, progress and cancel ------------------------------------------

uint32_t g_BooleanNow = 0;
uint32_t BooleanTestClock()
{
    return g_BooleanNow;
}

class BooleanClock {
public:
    explicit BooleanClock(uint32_t start) : m_Previous(GLOB_SetProcessClock(&BooleanTestClock))
    {
        g_BooleanNow = start;
        TENG_ResetEngineClockForTests();
    }
    ~BooleanClock()
    {
        GLOB_SetProcessClock(m_Previous);
        TENG_ResetEngineClockForTests();
    }

private:
    GLOB_ClockFunction m_Previous;
};

// 150 separate squares: 150 components, so the walk polls after 101 steps.
void AddSquareGrid(TENG_PathSet& ps)
{
    for (int i = 0; i < 150; ++i)
        AddRect(ps, (i % 15) * 20.0, (i / 15) * 20.0, (i % 15) * 20.0 + 10, (i / 15) * 20.0 + 10);
}

std::string OutputBytes(const TENG_PathSet& out)
{
    std::string b(reinterpret_cast<const char*>(out.subPaths.storage),
                  static_cast<size_t>(out.subPaths.count) * sizeof(TENG_SubPath));
    b.append(reinterpret_cast<const char*>(out.lines.storage), static_cast<size_t>(out.lines.count) * sizeof(TENG_LineRec));
    return b;
}

TEST_F(TENG_BooleanTest, TimeBudgetWarnsOnceAndTimesOut)
{
    BooleanClock clock(10000);
    {
        VX_LogCapture log;
        TENG_BailOutState budget;
        budget.Init();
        budget.enabled = 1;
        budget.softDeadlineOn = 1;
        budget.softDeadline = 5000;  // passed
        TENG_PathSet ps(kBoolSteps), out(kBoolSteps);
        AddSquareGrid(ps);
        ps.budget = &budget;
        ASSERT_EQ(simplify_path(ps, out, 0, 1, 1, 1, 1, nullptr), 1);
        EXPECT_EQ(out.subPathCount, 150);
        ASSERT_EQ(log.Size(), 1u);
        EXPECT_NE(log.Texts()[0].find("1227003"), std::string::npos);
        EXPECT_EQ(budget.softDeadlineOn, 0);
    }
    {
        TENG_BailOutState budget;
        budget.Init();
        budget.enabled = 1;
        budget.softDeadlineOn = 0;
        budget.hardDeadlineOn = 1;
        budget.hardDeadline = 5000;  // passed
        TENG_PathSet ps(kBoolSteps), out(kBoolSteps);
        AddSquareGrid(ps);
        ps.budget = &budget;
        EXPECT_EQ(simplify_path(ps, out, 0, 1, 1, 1, 1, nullptr), 0);
        EXPECT_EQ(budget.aborted, 1);
        EXPECT_EQ(budget.complexCount, 1);
        EXPECT_EQ(ps.reducedOverlaps, 0);  // no global retry
        EXPECT_EQ(TENG_PlanarAnalysisState::Instance().retrying, 0);
    }
}

class BooleanCancel : public GNRC_CancelCallback {
public:
    bool ReportProgress(double) override
    {
        ++reports;
        return true;
    }
    int reports = 0;
};

TEST_F(TENG_BooleanTest, CancelThenCleanRerunGivesTheSameBytes)
{
    std::string fresh;
    {
        TENG_PathSet ps(kBoolSteps), out(kBoolSteps);
        AddSquareGrid(ps);
        ASSERT_EQ(simplify_path(ps, out, 0, 1, 1, 1, 1, nullptr), 1);
        fresh = OutputBytes(out);
    }
    {
        BooleanCancel cancel;
        TENG_ProgressScope scope(&cancel);
        TENG_PathSet ps(kBoolSteps), out(kBoolSteps);
        AddSquareGrid(ps);
        ps.pardlim = 0.03;
        EXPECT_THROW(simplify_path(ps, out, 0, 1, 1, 1, 1, nullptr), GLIB_Exception);
        EXPECT_EQ(cancel.reports, 1);  // at the first poll, after 101 components
        EXPECT_EQ(ps.pardlim, 0.03);
        EXPECT_EQ(TENG_PlanarAnalysisState::Instance().retrying, 0);
    }
    TENG_PathSet ps(kBoolSteps), out(kBoolSteps);
    AddSquareGrid(ps);
    ASSERT_EQ(simplify_path(ps, out, 0, 1, 1, 1, 1, nullptr), 1);
    EXPECT_EQ(OutputBytes(out), fresh);
}

}  // namespace

namespace {

// Every ring simplify_path writes keeps the inside on its right: outer
// boundaries clockwise, holes counter-clockwise (y up), whether a hole is
// a whole input ring or closed by crossings, and so the clockwise area of
// the output is the area covered.
TEST_F(TENG_BooleanTest, HolesRunOppositeToTheirOuterRings)
{
    constexpr double kKappa = 0.5522847498;  // a quarter circle's control distance
    struct Case {
        const char* name;
        std::vector<std::vector<Vertex>> rings;
        int32_t rule;
        double area;
        double tolerance = 1e-9;
    } cases[] = {
        {"a frame of four bars",
         {{{0, 0}, {0, 2}, {10, 2}, {10, 0}},
          {{0, 8}, {0, 10}, {10, 10}, {10, 8}},
          {{0, 0}, {0, 10}, {2, 10}, {2, 0}},
          {{8, 0}, {8, 10}, {10, 10}, {10, 0}}},
         1, 64.0},
        {"a counter-clockwise ring inside a clockwise one",
         {{{0, 0}, {0, 10}, {10, 10}, {10, 0}}, {{2, 2}, {8, 2}, {8, 8}, {2, 8}}}, 1, 64.0},
        {"nested clockwise rings, even-odd", {{{0, 0}, {0, 10}, {10, 10}, {10, 0}}, {{2, 2}, {2, 8}, {8, 8}, {8, 2}}},
         2, 64.0},
        {"a counter-clockwise ring crossing a clockwise one",
         {{{0, 0}, {0, 10}, {10, 10}, {10, 0}}, {{2, 2}, {12, 2}, {12, 8}, {2, 8}}}, 1, 64.0},  // 52 + the -1 part
        {"a ring with its hole, both clockwise, even-odd, beside a square",
         {{{0, 0}, {0, 10}, {10, 10}, {10, 0}}, {{2, 2}, {2, 8}, {8, 8}, {8, 2}}, {{20, 0}, {20, 5}, {25, 5}, {25, 0}}},
         2, 89.0},
        {"a curved counter-clockwise hole",
         {{{0, 0}, {0, 10}, {10, 10}, {10, 0}},
          {{8, 5, true, {5 + 3 * kKappa, 2}, {8, 5 - 3 * kKappa}},
           {5, 8, true, {8, 5 + 3 * kKappa}, {5 + 3 * kKappa, 8}},
           {2, 5, true, {5 - 3 * kKappa, 8}, {2, 5 + 3 * kKappa}},
           {5, 2, true, {2, 5 - 3 * kKappa}, {5 - 3 * kKappa, 2}}}},
         1, 100.0 - M_PI * 9.0, 0.05},
    };
    for (const Case& c : cases) {
        TENG_PathSet ps(kBoolSteps), out(kBoolSteps);
        for (const auto& r : c.rings)
            AddOutline(ps, r);
        ASSERT_EQ(simplify_path(ps, out, 0, 1, c.rule, c.rule, 1, nullptr), 1) << c.name;
        EXPECT_NEAR(ClockwiseArea(out), c.area, c.tolerance) << c.name;
        // The largest ring is an outer one: clockwise.
        double largest = 0;
        for (int32_t s = 0; s < out.subPathCount; ++s) {
            const double a = RingArea(Ring(out, s));
            if (std::fabs(a) > std::fabs(largest))
                largest = a;
        }
        EXPECT_LT(largest, 0) << c.name;
    }
}

} // namespace
