// Trap piece selection over hand-made bands along one straight boundary from
// (10, 0) to (90, 0): which pieces touch the boundary's ends, the middle probe
// that tells two touching pieces apart, pieces along the boundary between its
// ends, stray pieces and their holes, marks left by an earlier selection, and
// the point-in-outline test behind it.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "TENG/geometry/TENG_PathSet.h"
#include "TENG/geometry/TENG_SubPathBuilding.h"
#include "TENG/trapgen/TENG_TrapPieceSelection.h"
#include "TENG_DecisionTestSupport.h"

namespace {

constexpr TENG_PathSetSteps kSelectSteps{8, 32, 32, 4, 4, 4, 4, 4, 4, 4, 4, 4};

// A polygon of the band; clockwise (y up) bounds an area, counter-clockwise
// a hole.
struct SelectPiece {
    double x0, y0, x1, y1;
    bool hole;
    int16_t flag;  // flag word before the selection
};

void SelectAddPolygon(TENG_PathSet& band, const std::vector<TENG_Point>& pts, int16_t flag)
{
    TENG_PathSet::BeginSubPath(band);
    const int32_t owner = band.subPathCount - 1;
    const int32_t n = static_cast<int32_t>(pts.size());
    for (int32_t i = 0; i < n; ++i) {
        TENG_LineRec& line = TENG_AppendIndexedRecord(band.segments, band.lines, owner, i);
        line.p[0] = pts[static_cast<std::size_t>(i)];
        line.p[1] = pts[static_cast<std::size_t>((i + 1) % n)];
    }
    band.SubPath(owner).segCount = n;
    band.SubPath(owner).closure = 2;
    band.SubPath(owner).flags2 = flag;
}

void SelectAddPiece(TENG_PathSet& band, const SelectPiece& p)
{
    if (p.hole)
        SelectAddPolygon(band, {{p.x0, p.y0}, {p.x1, p.y0}, {p.x1, p.y1}, {p.x0, p.y1}}, p.flag);
    else
        SelectAddPolygon(band, {{p.x0, p.y0}, {p.x0, p.y1}, {p.x1, p.y1}, {p.x1, p.y0}}, p.flag);
}

// The boundary: the top edge of a rectangle object, cut at x = 10 and x = 90.
struct SelectBoundary {
    TENG_DecisionPage page{1};
    int32_t spath = -1;
    int32_t fromPart = -1, toPart = -1;

    SelectBoundary()
    {
        const int32_t o = page.Obj(1, {0.5f});
        const std::vector<int32_t> arcs = page.Edges(o, 0, -50, 100, 0, 0, {{1, 0.1}, {1, 0.9}});
        spath = page.c.subPathCount - 1;
        fromPart = arcs.at(1);
        toPart = arcs.at(2);
    }
};

struct SelectKept {
    double xmin, xmax;
    int16_t flags;
};

struct SelectCase {
    const char* name;
    std::vector<SelectPiece> pieces;
    int32_t closed;
    int32_t strict;
    int32_t result;
    std::vector<SelectKept> kept;  // checked when the result is 1
};

TEST(TENG_TrapPieceSelection, SelectsThePiecesAlongTheBoundary)
{
    const int16_t T = TENG_kPieceTouchesOpen, H = TENG_kPieceHole;
    const std::vector<SelectCase> cases = {
        {"a single piece flagged earlier is emptied", {{10, -5, 90, 5, false, 1}}, 0, 0, 1, {}},
        {"a single fresh piece gets the open touch mark", {{10, -5, 90, 5, false, 0}}, 0, 0, 1, {{10, 90, T}}},
        {"a single fresh piece of a closed loop", {{10, -5, 90, 5, false, 0}}, 1, 0, 1,
         {{10, 90, TENG_kPieceTouchesClosed}}},
        {"two touching pieces, strict off: both kept",
         {{10, -5, 43.6, 5, false, 0}, {43.7, -5, 90, 5, false, 0}}, 0, 0, 1, {{10, 43.6, T}, {43.7, 90, T}}},
        // L = 80: the middle probe lies at x = 10 + 0.42 * 80 = 43.6, where
        // only the first piece has an edge.
        {"strict: the middle probe at 0.42 of the length keeps one",
         {{10, -5, 43.6, 5, false, 0}, {43.7, -5, 90, 5, false, 0}}, 0, 1, 1, {{10, 43.6, T}}},
        {"strict: a split at the middle cannot be told apart",
         {{10, -5, 50, 5, false, 0}, {50.1, -5, 90, 5, false, 0}}, 0, 1, -1, {}},
        {"a stray outer piece and its hole are dropped, the trap's hole kept",
         {{10, -5, 90, 5, false, 0}, {40, -2, 45, 2, true, 0}, {20, 20, 30, 30, false, 0},
          {22, 22, 24, 24, true, 0}},
         0, 0, 1, {{10, 90, T}, {40, 45, H}}},
        // A band along a boundary that doubles back narrows to a point at
        // each turn: a row of pieces, the middle one away from both end
        // probes but along the boundary (on it, or across it).
        {"a row of pieces along the boundary is kept whole",
         {{10, 0, 40, 5, false, 0}, {40.001, 0, 60, 5, false, 0}, {60.001, 0, 90, 5, false, 0}}, 0, 0, 1,
         {{10, 40, T}, {40.001, 60, T}, {60.001, 90, T}}},
        {"a piece across the boundary between the end pieces is kept",
         {{10, 0, 40, 5, false, 0}, {45, -5, 55, 5, false, 0}, {60, 0, 90, 5, false, 0}}, 0, 0, 1,
         {{10, 40, T}, {45, 55, T}, {60, 90, T}}},
        // The boundary ends at x = 90: a piece on the same edge 2 further on
        // does not run along it.
        {"a piece along the edge beyond the boundary's end is stray",
         {{10, 0, 90, 5, false, 0}, {92, 0, 98, 5, false, 0}}, 0, 0, 1, {{10, 90, T}}},
        {"a touching hole keeps the outer piece around it",
         {{0, -20, 100, 20, false, 0}, {10, -5, 90, 5, true, 0}, {150, 0, 160, 10, false, 0}}, 0, 0, 1,
         {{0, 100, 0}, {10, 90, static_cast<int16_t>(H | T)}}},
        {"a touching hole inside no outer piece", {{10, -5, 90, 5, true, 0}, {150, 0, 160, 10, false, 0},
                                                   {200, 0, 210, 10, false, 0}},
         0, 0, 0, {}},
        {"nothing touches", {{20, -5, 80, 5, false, 0}, {30, -2, 40, 2, true, 0}}, 0, 0, 0, {}},
        // An edge 0.01 beside the end point runs along a vertical probe but
        // misses the horizontal one.
        {"found by the vertical probes", {{10.01, -5, 89.99, 5, false, 0}, {30, -2, 40, 2, true, 0}}, 0, 0, 1,
         {{10.01, 89.99, T}, {30, 40, H}}},
        {"a hole flagged earlier is dropped", {{10, -5, 90, 5, false, 0}, {40, -2, 45, 2, true, 1}}, 0, 0, 1,
         {{10, 90, T}}},
        {"everything flagged earlier: the band is emptied",
         {{10, -5, 90, 5, false, 1}, {40, -2, 45, 2, true, 1}}, 0, 0, 1, {}},
    };
    for (const SelectCase& c : cases) {
        SCOPED_TRACE(c.name);
        SelectBoundary b;
        TENG_PathSet band(kSelectSteps);
        band.pardlim = 0.03;
        for (const SelectPiece& p : c.pieces)
            SelectAddPiece(band, p);
        ASSERT_EQ(TENG_SelectTrapPieces(band, b.page.c, b.spath, b.fromPart, b.toPart, c.closed, c.strict),
                  c.result);
        if (c.result != 1)
            continue;
        ASSERT_EQ(band.subPathCount, static_cast<int32_t>(c.kept.size()));
        for (int32_t i = 0; i < band.subPathCount; ++i) {
            TENG_Box box;
            TENG_PathSet::GetBounds(band, i, i, box, 1);
            EXPECT_DOUBLE_EQ(box.xmin, c.kept[static_cast<std::size_t>(i)].xmin) << "piece " << i;
            EXPECT_DOUBLE_EQ(box.xmax, c.kept[static_cast<std::size_t>(i)].xmax) << "piece " << i;
            EXPECT_EQ(band.SubPath(i).flags2, c.kept[static_cast<std::size_t>(i)].flags) << "piece " << i;
        }
    }
}

TEST(TENG_TrapPieceSelection, ClosedLoopMeasuresFromAMovedStart)
{
    // A closed boundary: the one arc of a 100 x 50 rectangle's ring, from
    // (0, 0) round to itself. Its start moves 10 tolerances (0.3) up the left
    // edge, and the loop measured from there is 299.7 long: the middle probe
    // lies 0.42 * 299.7 = 125.874 further on, at (76.174, 50).
    TENG_DecisionPage page(1);
    const int32_t o = page.Obj(1, {0.5f});
    const std::vector<int32_t> arcs = page.Edges(o, 0, 0, 100, 50, 0, {});
    const int32_t spath = page.c.subPathCount - 1;
    for (const double edge : {76.174, 76.0}) {
        SCOPED_TRACE(edge);
        TENG_PathSet band(kSelectSteps);
        band.pardlim = 0.03;
        SelectAddPiece(band, {0, -5, edge, 55, false, 0});
        SelectAddPiece(band, {-3, -5, 0, 5, false, 0});
        const int32_t result = TENG_SelectTrapPieces(band, page.c, spath, arcs.at(0), arcs.at(0), 1, 1);
        if (edge == 76.0) {
            EXPECT_EQ(result, -1);  // where an unmoved start would put the probe
            continue;
        }
        ASSERT_EQ(result, 1);
        ASSERT_EQ(band.subPathCount, 1);
        EXPECT_EQ(band.SubPath(0).flags2, TENG_kPieceTouchesClosed);
        TENG_Box box;
        TENG_PathSet::GetBounds(band, 0, 0, box, 1);
        EXPECT_DOUBLE_EQ(box.xmax, 76.174);
    }
}

TEST(TENG_TrapPieceSelection, ProbesAndInsideTests)
{
    TENG_LineRec probe;
    TENG_MakeProbeSegment({3, 4}, 0.5, true, probe);
    EXPECT_DOUBLE_EQ(probe.p[0].x, 2.75);
    EXPECT_DOUBLE_EQ(probe.p[1].x, 3.25);
    EXPECT_DOUBLE_EQ(probe.p[0].y, 4.0);
    TENG_MakeProbeSegment({3, 4}, 0.5, false, probe);
    EXPECT_DOUBLE_EQ(probe.p[0].y, 3.75);
    EXPECT_DOUBLE_EQ(probe.p[1].x, 3.0);

    TENG_PathSet band(kSelectSteps);
    band.pardlim = 0.03;
    SelectAddPiece(band, {0, 0, 10, 10, false, 0});
    SelectAddPiece(band, {2, 2, 4, 4, true, 0});
    SelectAddPiece(band, {12, 2, 14, 4, false, 0});
    // A curved outline: a half disc of radius 5 over (20..30, 0).
    TENG_PathSet::BeginSubPath(band);
    TENG_LineRec& base = TENG_AppendIndexedRecord(band.segments, band.lines, 3, 0);
    base.p[0] = {30, 0};
    base.p[1] = {20, 0};
    TENG_CurveRec& arc = TENG_AppendCurveRecord(band.segments, band.curves, 3, 1);
    arc.p[0] = {20, 0};
    arc.p[1] = {20, 6.6667};
    arc.p[2] = {30, 6.6667};
    arc.p[3] = {30, 0};
    band.SubPath(3).segCount = 2;

    struct PointCase {
        double x, y;
        int32_t subPath, decided, inside;
    };
    const PointCase points[] = {
        {5, 5, 0, 1, 1}, {11, 5, 0, 1, 0}, {5, -1, 0, 1, 0}, {10, 5, 0, 0, -1}, {10.02, 5, 0, 0, -1},
        {25, 4.9, 3, 1, 1}, {25, 5.1, 3, 1, 0}, {20.5, 3.5, 3, 1, 0}, {21, 2, 3, 1, 1},
    };
    for (const PointCase& p : points) {
        SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
        int32_t inside = -1;
        EXPECT_EQ(TENG_PointInSubPath(p.x, p.y, band, p.subPath, 0.03, inside), p.decided);
        EXPECT_EQ(inside, p.inside);
    }

    TENG_Box boxes[4];
    for (int32_t i = 0; i < 4; ++i)
        TENG_PathSet::GetBounds(band, i, i, boxes[i], 1);
    EXPECT_EQ(TENG_SubPathInside(band, 0, 1, boxes[0], boxes[1]), 1);
    EXPECT_EQ(TENG_SubPathInside(band, 0, 2, boxes[0], boxes[2]), 0);  // box outside
    EXPECT_EQ(TENG_SubPathInside(band, 1, 0, boxes[1], boxes[0]), 0);

    // Probes across the square's left edge and beside it.
    TENG_LineRec across, beside;
    TENG_MakeProbeSegment({0, 5}, 0.003, true, across);
    TENG_MakeProbeSegment({5, 5}, 0.003, true, beside);
    EXPECT_TRUE(TENG_SubPathCrossesProbe(0, across, nullptr, band, 0.03));
    EXPECT_TRUE(TENG_SubPathCrossesProbe(0, beside, &across, band, 0.03));
    EXPECT_FALSE(TENG_SubPathCrossesProbe(0, beside, nullptr, band, 0.03));
    EXPECT_FALSE(TENG_SubPathCrossesProbe(2, across, nullptr, band, 0.03));
}

}  // namespace
