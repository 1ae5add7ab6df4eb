// The winding walk's rays over many components: each ray asks the
// components near its line, not the whole table, so that a union of
// thousands of separate outlines (the glyphs of a long string, stroked and
// filled) costs about as much per component as a small one. The unions are
// checked by their areas, worked out by hand.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TENG/geometry/TENG_PlanarAnalysis.h"
#include "TENG/geometry/TENG_Windings.h"
#include "TENG_BooleanTestSupport.h"

using namespace teng_bool_test;

namespace {

class TENG_WindingRayWork : public ::testing::Test {
protected:
    void SetUp() override { TENG_PlanarAnalysisState::Reset(); }
    void TearDown() override { TENG_PlanarAnalysisState::Reset(); }
};

struct Layout {
    const char* name;
    int columns, rows;  // unit squares 2 apart
    bool framed;        // all of them inside one frame 10 wider on every side
};

TEST_F(TENG_WindingRayWork, RaysAskOnlyTheComponentsNearThem)
{
    const Layout layouts[] = {
        {"a row like a line of text", 2000, 1, false},
        {"a block", 50, 40, false},
        {"a block inside a frame", 50, 40, true},
    };
    for (const Layout& l : layouts) {
        SCOPED_TRACE(l.name);
        TENG_PathSet ps(kBoolSteps), out(kBoolSteps);
        for (int r = 0; r < l.rows; ++r)
            for (int c = 0; c < l.columns; ++c)
                AddRect(ps, 2.0 * c, 2.0 * r, 2.0 * c + 1.0, 2.0 * r + 1.0);
        const double frameW = 2.0 * l.columns - 1.0 + 20.0, frameH = 2.0 * l.rows - 1.0 + 20.0;
        if (l.framed)
            AddRect(ps, -10.0, -10.0, -10.0 + frameW, -10.0 + frameH);
        const int components = l.columns * l.rows + (l.framed ? 1 : 0);
        TENG_RayWorkCounters() = {};
        ASSERT_EQ(simplify_path(ps, out, 0, 1, 1, 1, 1, nullptr), 1);
        const TENG_RayWork work = TENG_RayWorkCounters();
        // The union: the separate squares, or the frame alone that covers them.
        if (l.framed) {
            EXPECT_EQ(out.subPathCount, 1);
            EXPECT_NEAR(ClockwiseArea(out), frameW * frameH, 1e-6);
        } else {
            EXPECT_EQ(out.subPathCount, components);
            EXPECT_NEAR(ClockwiseArea(out), 1.0 * components, 1e-6);
        }
        // A few boxes asked by each ray (the neighbours on its line, and the
        // frame that spans them all), where asking every box would cost the
        // number of components for each of the components' rays.
        EXPECT_GT(work.rays, 0);
        EXPECT_LE(work.boxTests, 16 * components) << work.boxTests << " boxes for " << work.rays << " rays";
    }
}

// Every box a ray must ask is asked, whichever cells hold it: a dot in the
// hole of a ring lies outside the ring only when its ray counts the ring's
// outer edge and its hole's (three outlines, 16 - 4 + 1), and a square
// inside another is covered only when its ray counts the one around it.
TEST_F(TENG_WindingRayWork, RaysCountTheOutlinesAroundThem)
{
    TENG_PathSet ps(kBoolSteps), out(kBoolSteps);
    const int cells = 600;
    for (int k = 0; k < cells; ++k) {
        const double x = 6.0 * k;
        AddRect(ps, x, 0.0, x + 4.0, 4.0);
        AddRect(ps, x + 1.0, 1.0, x + 3.0, 3.0, false);
        AddRect(ps, x + 1.5, 1.5, x + 2.5, 2.5);
        AddRect(ps, x, 10.0, x + 4.0, 14.0);
        AddRect(ps, x + 1.0, 11.0, x + 3.0, 13.0);
    }
    ASSERT_EQ(simplify_path(ps, out, 0, 1, 1, 1, 1, nullptr), 1);
    EXPECT_EQ(out.subPathCount, 4 * cells);
    EXPECT_NEAR(ClockwiseArea(out), (13.0 + 16.0) * cells, 1e-6);
}

}  // namespace
