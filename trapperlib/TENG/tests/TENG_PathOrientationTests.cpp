// The outline orientation test: squares both ways, nested squares tested
// alone and as a set, curved outlines, a doubly wound loop and degenerate
// input.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "TENG/geometry/TENG_PathSet.h"
#include "TENG/geometry/TENG_SubPathBuilding.h"
#include "TENG/trapgen/TENG_PathOrientation.h"

namespace {

constexpr TENG_PathSetSteps kOrientSteps{4, 8, 8, 4, 4, 4, 4, 4, 4, 4, 4, 4};

void OrientAddPolygon(TENG_PathSet& ps, const std::vector<TENG_Point>& pts)
{
    TENG_PathSet::BeginSubPath(ps);
    const int32_t owner = ps.subPathCount - 1;
    const int32_t n = static_cast<int32_t>(pts.size());
    for (int32_t i = 0; i < n; ++i) {
        TENG_LineRec& line = TENG_AppendIndexedRecord(ps.segments, ps.lines, owner, i);
        line.p[0] = pts[i];
        line.p[1] = pts[(i + 1) % n];
    }
    ps.SubPath(owner).segCount = n;
    ps.SubPath(owner).closure = 2;
}

std::vector<TENG_Point> OrientSquare(double x, double y, double side, bool clockwise)
{
    if (clockwise)
        return {{x, y}, {x, y + side}, {x + side, y + side}, {x + side, y}};
    return {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}};
}

struct OrientCase {
    const char* name;
    std::vector<std::vector<TENG_Point>> outlines;
    int32_t subPath;
    int32_t decided;
    int32_t inside;
};

TEST(TENG_PathOrientation, DecidesOutlinesAndHoles)
{
    const std::vector<OrientCase> cases = {
        {"counter-clockwise square", {OrientSquare(0, 0, 1, false)}, 0, 1, 0},
        {"clockwise square", {OrientSquare(0, 0, 1, true)}, 0, 1, 1},
        {"large offset square", {OrientSquare(1e6, -1e6, 0.5, true)}, -1, 1, 1},
        // Nested, opposite ways. Alone, the clockwise inner square bounds its
        // own area; a clockwise outer square around a counter-clockwise inner
        // one is a ring, which lies on the right of both outlines.
        {"inner alone", {OrientSquare(0, 0, 10, false), OrientSquare(2, 2, 2, true)}, 1, 1, 1},
        {"outer of a ring as a set", {OrientSquare(0, 0, 10, true), OrientSquare(2, 2, 2, false)}, -1, 1, 1},
        {"inner first in the set", {OrientSquare(2, 2, 2, false), OrientSquare(0, 0, 10, true)}, -1, 1, 1},
        // Same way nested: the inner square's first piece has windings 2 and 1.
        {"inner wound twice", {OrientSquare(2, 2, 2, false), OrientSquare(0, 0, 10, false)}, -1, 0, -7},
        // A loop that runs around twice: its first edge has winding 2 on the left.
        {"doubly wound loop",
         {{{1, 1}, {3, 1}, {3, 3}, {1, 3}, {1, 0.5}, {0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0.5}}},
         0,
         0,
         -7},
        // Figure-eight: the two lobes wind opposite ways; the first lobe is
        // counter-clockwise.
        {"figure-eight", {{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {3, 0}, {2, 0}, {1, 1}, {0, 1}}}, 0, 1, 0},
        {"index past the end", {OrientSquare(0, 0, 1, false)}, 1, 0, -7},
        {"zero-length outline", {{{1, 1}, {1, 1}, {1, 1}}}, 0, 0, -7},
    };
    for (const OrientCase& c : cases) {
        SCOPED_TRACE(c.name);
        TENG_PathSet ps(kOrientSteps);
        for (const auto& outline : c.outlines)
            OrientAddPolygon(ps, outline);
        int32_t inside = -7;
        EXPECT_EQ(TENG_PathOrientation(ps, c.subPath, inside), c.decided);
        EXPECT_EQ(inside, c.inside);
    }
}

TEST(TENG_PathOrientation, CurvedAndOpenOutlines)
{
    // A lens: a line and a curve bulging below it; traced this way the
    // interior lies on the line's right.
    TENG_PathSet ps(kOrientSteps);
    TENG_PathSet::BeginSubPath(ps);
    TENG_LineRec& line = TENG_AppendIndexedRecord(ps.segments, ps.lines, 0, 0);
    line.p[0] = {0, 0};
    line.p[1] = {10, 0};
    TENG_CurveRec& curve = TENG_AppendCurveRecord(ps.segments, ps.curves, 0, 1);
    curve.p[0] = {10, 0};
    curve.p[1] = {10, -8};
    curve.p[2] = {0, -8};
    curve.p[3] = {0, 0};
    ps.SubPath(0).segCount = 2;
    int32_t inside = -7;
    ASSERT_EQ(TENG_PathOrientation(ps, 0, inside), 1);
    EXPECT_EQ(inside, 1);

    // An open sub-path counts as closed by its chord.
    TENG_PathSet open(kOrientSteps);
    TENG_PathSet::BeginSubPath(open);
    const TENG_Point pts[] = {{0, 0}, {5, 0}, {5, 5}};
    for (int32_t i = 0; i < 2; ++i) {
        TENG_LineRec& l = TENG_AppendIndexedRecord(open.segments, open.lines, 0, i);
        l.p[0] = pts[i];
        l.p[1] = pts[i + 1];
    }
    open.SubPath(0).segCount = 2;
    ASSERT_EQ(TENG_PathOrientation(open, -1, inside), 1);
    EXPECT_EQ(inside, 0);
}

TEST(TENG_PathOrientation, NonFiniteCoordinatesAreUndecided)
{
    TENG_PathSet ps(kOrientSteps);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    OrientAddPolygon(ps, OrientSquare(0, 0, 1, false));
    OrientAddPolygon(ps, {{nan, 0}, {2, nan}, {0.5, 0.5}});
    int32_t inside = -7;
    EXPECT_EQ(TENG_PathOrientation(ps, -1, inside), 0);
    EXPECT_EQ(inside, -7);
}

}  // namespace
