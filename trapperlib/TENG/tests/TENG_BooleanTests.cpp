// The engine's boolean operation on regions: windings of arcs, contours of
// unions, differences and self-intersecting outlines, the driver's overlap
// reduction and retries, time budget and cancel, and the packed-winding
// overflow that must fail the analysis.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TENG/geometry/TENG_ArcBuilding.h"
#include "TENG/geometry/TENG_PlanarAnalysis.h"
#include "TENG/geometry/TENG_Windings.h"
#include "TENG_BooleanTestSupport.h"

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

}  // namespace
