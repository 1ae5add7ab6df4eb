// An object's rings entered as outlines and holes: each ring wound the other
// way is looked for only inside the rings whose boxes hold its centre, and
// placed against each ring around it from the outline near its line, so
// that an object of thousands of holes (the outline of a stroke that crosses
// itself) costs about as much per hole as one of a few.

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <vector>

#include "TENG/core/TENG_InsertObject.h"
#include "TENG/trapgen/TENG_SubPathLocator.h"
#include "TENG/trapgen/TENG_TrapPieceSelection.h"
#include "TENG_InsertionTestSupport.h"

namespace {

// A closed polygon of n vertices about (cx, cy), clockwise with y up, its
// radius r + wave * sin(7 t).
std::vector<TENG_Point> WavyRing(double cx, double cy, double r, double wave, int n)
{
    std::vector<TENG_Point> pts;
    for (int i = 0; i < n; ++i) {
        const double t = 2 * M_PI * i / n;
        const double radius = r + wave * std::sin(7 * t);
        pts.push_back({cx + radius * std::cos(t), cy - radius * std::sin(t)});
    }
    return pts;
}

// A counter-clockwise square (a hole) of side 2 centred on (x, y).
std::vector<TENG_Point> SquareHole(double x, double y)
{
    return {{x - 1, y - 1}, {x + 1, y - 1}, {x + 1, y + 1}, {x - 1, y + 1}};
}

} // namespace

TEST(TENG_RingHoleWork, HolesAskOnlyTheRingsAroundThem)
{
    // Squares of side 2, 6 apart, in a grid inside a frame of 2,000 edges
    // and radius 150 about (200, 200) that comes after them: asking every
    // ring before the frame would cost the number of holes for each hole,
    // and walking the frame its 2,000 edges for each.
    for (const int side : {10, 30}) {
        SCOPED_TRACE(side);
        TENG_InsertionPage page(1, 400, 400, 10.0);
        page.Begin();
        const double start = 200.0 - 3.0 * (side - 1);
        for (int r = 0; r < side; ++r)
            for (int c = 0; c < side; ++c)
                page.Polygon(SquareHole(start + 6.0 * c, start + 6.0 * r));
        page.Polygon(WavyRing(200, 200, 150, 0, 2000));
        const int holes = side * side;
        TENG_RingHoleWorkCounters() = {};
        const int32_t object = page.Insert();
        const TENG_RingHoleWork work = TENG_RingHoleWorkCounters();
        ASSERT_EQ(object, 1);
        // The holes are the background, the frame between them the object.
        for (const auto& [x, y, want] : {std::tuple{start, start, 0}, {start + 3.0, start, 1}, {200.0, 40.0, 0},
                                         {start + 6.0 * (side - 1), start + 6.0 * (side - 1), 0}}) {
            int32_t region = -1;
            ASSERT_EQ(page.RegionAt(x, y, region), 1) << x << "," << y;
            EXPECT_EQ(region, want) << x << "," << y;
        }
        EXPECT_EQ(work.holes, holes);
        EXPECT_LE(work.boxTests, 16 * holes);
        EXPECT_GT(work.edgesRead, 0);
        EXPECT_LE(work.edgesRead, 64 * holes);
    }
}

TEST(TENG_RingHoleWork, LocatorAnswersAsTheWholeOutlineDoes)
{
    TENG_InsertionPage page(1, 200, 200);
    page.Begin();
    const std::vector<TENG_Point> outline = WavyRing(100, 100, 50, 10, 300);
    page.Polygon(outline);
    const double tolerance = 0.03;
    TENG_SubPathLocator locator;
    locator.Build(page.paths, 0, tolerance);

    // Worked out by hand: the centre lies inside, a point above the highest
    // crest (radius 60) outside, and a point 0.01 off an edge's middle
    // within the tolerance of the outline.
    const TENG_Point a = outline[40], b = outline[41];
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    const TENG_Point nearEdge{(a.x + b.x) / 2 + 0.01 * (b.y - a.y) / len, (a.y + b.y) / 2 - 0.01 * (b.x - a.x) / len};
    struct Known {
        const char* name;
        TENG_Point p;
        int decided, inside;
    };
    for (const Known& k : {Known{"centre", {100, 100}, 1, 1}, Known{"above the crests", {100, 165}, 1, 0},
                           Known{"beside an edge", nearEdge, 0, -1}}) {
        int32_t inside = -1;
        EXPECT_EQ(locator.Locate(k.p.x, k.p.y, inside), k.decided) << k.name;
        if (k.decided == 1) {
            EXPECT_EQ(inside, k.inside) << k.name;
        }
    }

    // Points on a grid over the outline and beyond it, at every vertex's
    // height (the ray's half-open rule) and just within and past the
    // tolerance of vertices: the same answers as the walk of every edge.
    std::vector<TENG_Point> points;
    for (int i = 0; i <= 80; ++i)
        for (int j = 0; j <= 80; ++j)
            points.push_back({30.0 + 1.75 * i, 30.0 + 1.75 * j});
    for (const TENG_Point& v : outline)
        for (const double dx : {-7.0, -0.0299, 0.0301, 3.0})
            points.push_back({v.x + dx, v.y});
    int decided = 0;
    for (const TENG_Point& p : points) {
        int32_t want = -1, got = -1;
        const int wantDecided = TENG_PointInSubPath(p.x, p.y, page.paths, 0, tolerance, want);
        ASSERT_EQ(locator.Locate(p.x, p.y, got), wantDecided) << p.x << "," << p.y;
        if (wantDecided == 1) {
            ++decided;
            EXPECT_EQ(got, want) << p.x << "," << p.y;
        }
    }
    EXPECT_GT(decided, 6000);
    // The strips: each point read a few edges, not all 300.
    EXPECT_LE(locator.EdgesRead(), 32 * static_cast<int64_t>(points.size()));
}
