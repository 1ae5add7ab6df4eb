// The net: block lists and their iteration, filtered collection, steps in a
// row, the cells of lines and curves against a brute-force distance test,
// box cells, and the cells covered by objects and sub-paths with gap filling.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_EngineGlobals.h"
#include "TENG/core/TENG_NetGrid.h"
#include "GLIB/GLIB_BadAllocException.h"
#include "TENG/geometry/TENG_PathSet.h"
#include "TENG/tests/TENG_StrokeTestSupport.h"
#include "testsupport/VX_LogCapture.h"

using namespace teng_stroke_test;

namespace {

std::vector<TENG_CellId> Cells(const TENG_GVec& v)
{
    return std::vector<TENG_CellId>(v.Data<TENG_CellId>(), v.Data<TENG_CellId>() + v.count);
}

// Squared distance from the segment a-b to the box [x0, x1] x [y0, y1].
double SegBoxDist2(TENG_Point a, TENG_Point b, double x0, double y0, double x1, double y1)
{
    const auto inBox = [&](TENG_Point p) { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; };
    const auto ptSeg = [](TENG_Point p, TENG_Point u, TENG_Point v) {
        const double dx = v.x - u.x, dy = v.y - u.y, l2 = dx * dx + dy * dy;
        const double t = l2 > 0 ? std::clamp(((p.x - u.x) * dx + (p.y - u.y) * dy) / l2, 0.0, 1.0) : 0.0;
        const double ex = u.x + t * dx - p.x, ey = u.y + t * dy - p.y;
        return ex * ex + ey * ey;
    };
    const auto cross = [](TENG_Point o, TENG_Point p, TENG_Point q) {
        return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x);
    };
    if (inBox(a) || inBox(b))
        return 0;
    const TENG_Point c[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    double best = 1e300;
    for (int i = 0; i < 4; ++i) {
        const TENG_Point u = c[i], v = c[(i + 1) % 4];
        if (cross(a, b, u) * cross(a, b, v) <= 0 && cross(u, v, a) * cross(u, v, b) <= 0)
            return 0;  // the segment crosses this side
        best = std::min({best, ptSeg(u, a, b), ptSeg(a, u, v), ptSeg(b, u, v)});
    }
    return best;
}

// Whether the polyline comes within `margin` of the cell's box.
bool CellNear(const TENG_NetGrid& g, int32_t row, int32_t column, const std::vector<TENG_Point>& line, double margin)
{
    const double x0 = g.origin[0] + column * g.cellSize[0], y0 = g.origin[1] + row * g.cellSize[1];
    for (std::size_t i = 0; i + 1 < line.size(); ++i)
        if (SegBoxDist2(line[i], line[i + 1], x0, y0, x0 + g.cellSize[0], y0 + g.cellSize[1]) <=
            margin * margin * 0.999)
            return true;
    return false;
}

class TENG_NetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Context.SetLimits(100, 500, 1000, 1000, 1000, 1000, 1000, 15, 1000, 1000, 100);
        m_Context.InitForPage(4, 0.03, 1.0, 1.0, 0.0, 0.0, 100.0, 50.0, 2.0, 2.0);  // 50 x 25 cells
    }
    void TearDown() override { TENG_EngineGlobals::ResetForTests(); }

    TENG_EngineContext m_Context;
    TENG_NetGrid& Grid() { return m_Context.grid; }

    // An object of two sub-paths, a 40 x 40 square and a 20 x 20 hole, entered
    // into the context; its index, or -1.
    int32_t AddSquareWithHole(TENG_PathSet& ps)
    {
        InitStrokeSet(ps);
        AddCentreLine(ps, {20, 5}, {LineTo(60, 5), LineTo(60, 45), LineTo(20, 45)}, 2);
        AddCentreLine(ps, {30, 15}, {LineTo(30, 35), LineTo(50, 35), LineTo(50, 15)}, 2);
        m_Context.pardlim = ps.pardlim;
        const int32_t firstSpath = m_Context.subPathCount;
        if (TENG_PathSet::AppendSubPaths(m_Context, ps, 0, -1) != 2)
            return -1;
        TENG_ObjectRecord& o = m_Context.objects.Append<TENG_ObjectRecord>();
        o = TENG_ObjectRecord{};
        o.firstSpath = firstSpath;
        o.spathCount = 2;
        return m_Context.objects.count - 1;
    }
};

} // namespace

TEST_F(TENG_NetTest, BlockListsKeepEveryValueInOrderAcrossBlocks)
{
    TENG_NetGrid& g = Grid();
    TENG_PathSet ps;
    InitStrokeSet(ps);
    // Seven short lines in cell (2, 3) and, interleaved, five in cell (2, 4).
    std::vector<int32_t> inA, inB;
    for (int i = 0; i < 12; ++i) {
        const double x = i % 2 ? 9.5 : 7.5;
        AddCentreLine(ps, {x, 5.0}, {LineTo(x, 5.5)}, 0);
    }
    TENG_GVec scratch;
    scratch.Init(sizeof(TENG_CellId), 16, 1, 0);
    for (int32_t s = 0; s < ps.segments.count; ++s) {
        g.AddSegment(ps, s, 0.0, scratch);
        ASSERT_EQ(Cells(scratch), std::vector<TENG_CellId>{TENG_MakeCellId(2, s % 2 ? 4 : 3)}) << s;
        (s % 2 ? inB : inA).push_back(s);
    }
    for (const auto& [cell, expected] : {std::pair{TENG_MakeCellId(2, 3), inA}, std::pair{TENG_MakeCellId(2, 4), inB}}) {
        int32_t count = 0;
        std::vector<int32_t> got;
        for (int32_t v = g.FirstSegment(cell, count); v >= 0; v = g.NextSegment())
            got.push_back(v);
        EXPECT_EQ(count, 6);
        EXPECT_EQ(got, expected);
        EXPECT_EQ(g.NextSegment(), -2);  // the cursor ended
    }
    // A cell never used: -1, count 0, the cursor left as it was.
    int32_t count = 7;
    ASSERT_EQ(g.FirstSegment(TENG_MakeCellId(2, 3), count), 0);
    EXPECT_EQ(g.FirstSegment(TENG_MakeCellId(10, 10), count), -1);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(g.NextSegment(), 2);

    // Items: blocks of one value.
    g.AddItemAt(40, 1.0, 1.0);
    g.AddItemAt(41, 1.5, 1.5);
    g.AddItemAt(42, -100.0, -100.0);  // clamped into the corner cell
    std::vector<int32_t> items;
    for (int32_t v = g.FirstItem(TENG_MakeCellId(0, 0), count); v >= 0; v = g.NextItem())
        items.push_back(v);
    EXPECT_EQ(items, (std::vector<int32_t>{40, 41, 42}));
}

// A box query reads the lists without the cursor, a run of cells at a time:
// it must give exactly the values of the box's cells, each once, across
// blocks and runs longer than one read.
TEST_F(TENG_NetTest, BoxSegmentsAreTheValuesOfTheBoxCellsEachOnce)
{
    TENG_NetGrid g;
    g.Init(0, 0, 200, 50, 1.0, 1.0);  // rows of 200 cells: several runs
    TENG_PathSet ps;
    InitStrokeSet(ps);
    std::mt19937 random(61);
    std::uniform_real_distribution<double> x(-5, 205), y(-5, 55), d(-12, 12);
    for (int i = 0; i < 600; ++i) {
        const double x0 = x(random), y0 = y(random);
        AddCentreLine(ps, {x0, y0}, {LineTo(x0 + d(random), y0 + d(random))}, 0);
        // A bundle across the first run's last cell: lists of several blocks.
        if (i % 30 == 0)
            AddCentreLine(ps, {62.5, 24.5}, {LineTo(66.5, 24.6)}, 0);
    }
    TENG_GVec scratch;
    scratch.Init(sizeof(TENG_CellId), 16, 1, 0);
    for (int32_t s = 0; s + 1 < ps.segments.count; ++s)
        g.AddSegment(ps, s, 0.5, scratch);
    TENG_IdSet seen, model;
    seen.Init();
    model.Init();
    TENG_GVec out;
    out.Init(sizeof(int32_t), 64, 1, 0);
    TENG_CellList cells;
    const struct {
        double x0, x1, y0, y1;
    } boxes[] = {{10, 20, 10, 20}, {-50, 300, -50, 100}, {0, 199.9, 24, 24.5}, {30, 30, 30, 30}, {60, 50, 0, 10}};
    const auto expectedIn = [&](const auto& b) {
        model.Clear();
        std::vector<int32_t> expected;
        TENG_NetBoxCells(g, b.x0, b.x1, b.y0, b.y1, cells);
        for (int32_t i = 0; i < cells.Count(); ++i) {
            int32_t count = 0;
            for (int32_t v = g.FirstSegment(cells.At(i), count); count > 0 && v >= 0; v = g.NextSegment())
                if (model.Insert(v))
                    expected.push_back(v);
        }
        return expected;
    };
    // Round 0 reads the lists; the whole-grid queries in between make the
    // compact copy, which round 1 reads; a segment added then makes the
    // copy stale, and round 2 must see it.
    for (int round = 0; round < 3; ++round) {
        if (round == 1)
            for (int i = 0; i < 40; ++i) {
                out.count = 0;
                g.BoxSegments(-1e9, 1e9, -1e9, 1e9, out);
            }
        if (round == 2)
            g.AddSegment(ps, ps.segments.count - 1, 0.5, scratch);
        for (const auto& b : boxes) {
            const std::vector<int32_t> expected = expectedIn(b);
            for (const bool withSeen : {true, false}) {
                seen.Clear();
                out.count = 0;
                const int32_t n = withSeen ? g.BoxSegments(b.x0, b.x1, b.y0, b.y1, seen, out)
                                           : g.BoxSegments(b.x0, b.x1, b.y0, b.y1, out);
                EXPECT_EQ(n, out.count);
                EXPECT_EQ(std::vector<int32_t>(out.Data<int32_t>(), out.Data<int32_t>() + out.count), expected)
                    << round << " " << withSeen << " " << b.x0 << " " << b.x1 << " " << b.y0 << " " << b.y1;
            }
        }
        // A value the seen set already holds is not appended, and is met
        // again by the next query.
        const std::vector<int32_t> all = expectedIn(boxes[1]);
        ASSERT_GT(all.size(), 10u);
        seen.Clear();
        seen.Insert(all[5]);
        out.count = 0;
        g.BoxSegments(-50, 300, -50, 100, seen, out);
        std::vector<int32_t> rest = all;
        rest.erase(rest.begin() + 5);
        EXPECT_EQ(std::vector<int32_t>(out.Data<int32_t>(), out.Data<int32_t>() + out.count), rest) << round;
        out.count = 0;
        EXPECT_EQ(g.BoxSegments(-50, 300, -50, 100, out), static_cast<int32_t>(all.size())) << round;
    }
    // The copy made directly reads the same; it is refused beyond its bytes.
    TENG_NetGridRows rows;
    EXPECT_FALSE(rows.Build(g, 1000));
    EXPECT_FALSE(rows.Valid());
    ASSERT_TRUE(rows.Build(g, int64_t{1} << 30));
    out.count = 0;
    rows.Box(g.columns, 10, 20, 10, 20, nullptr, out);
    EXPECT_EQ(std::vector<int32_t>(out.Data<int32_t>(), out.Data<int32_t>() + out.count), expectedIn(boxes[0]));
}

TEST_F(TENG_NetTest, CollectSegmentsSkipsExcludedRanges)
{
    TENG_NetGrid& g = Grid();
    TENG_PathSet ps;
    InitStrokeSet(ps);
    for (int i = 0; i < 31; ++i)
        AddCentreLine(ps, {20.5, 20.5}, {LineTo(21.0, 21.0)}, 0);
    TENG_GVec scratch, out;
    scratch.Init(sizeof(TENG_CellId), 16, 1, 0);
    out.Init(sizeof(int32_t), 16, 1, 0);
    for (int32_t s = 0; s < ps.segments.count; ++s)
        g.AddSegment(ps, s, 0.0, scratch);
    const TENG_CellId cell = TENG_MakeCellId(10, 10);
    struct Case {
        std::vector<int32_t> bounds;
        std::vector<int32_t> expected;
    };
    std::vector<int32_t> tenToNineteen, all, notFive;
    for (int i = 0; i < 31; ++i) {
        if (i >= 10 && i <= 19)
            tenToNineteen.push_back(i);
        all.push_back(i);
        if (i != 5)
            notFive.push_back(i);
    }
    // Collections that go on while the net stays as it is switch to the
    // compact copy of the lists (the net's bytes grow by it): they must read
    // the same either way.
    const auto useCopy = [&] {
        const int64_t before = g.MemoryBytes();
        for (int i = 0; i < 5000 && g.MemoryBytes() == before; ++i) {
            out.count = 0;
            g.CollectSegments(cell, out, nullptr, 0);
        }
        return g.MemoryBytes() > before;
    };
    for (const bool copied : {false, true}) {
        if (copied) {
            ASSERT_TRUE(useCopy());
        }
        for (const Case& c : {Case{{0, 9, 20, 1000000000}, tenToNineteen}, Case{{}, all}, Case{{5, 5}, notFive}}) {
            out.count = 0;
            bool exact = false;
            g.CollectSegments(cell, out, c.bounds.data(), static_cast<int32_t>(c.bounds.size()), &exact);
            EXPECT_EQ(std::vector<int32_t>(out.Data<int32_t>(), out.Data<int32_t>() + out.count), c.expected)
                << copied;
            EXPECT_TRUE(exact);  // the list ascends
        }
    }
    // A list out of order (3 after 30) is read as it stands, and said to be
    // inexact: the caller must then test every value against the ranges.
    // The added segment makes the copy stale: the lists are read, then a
    // new copy.
    g.AddSegment(ps, 3, 0.0, scratch);
    const int32_t bounds[] = {2, 4};
    for (const bool copied : {false, true}) {
        if (copied) {
            ASSERT_TRUE(useCopy());
        }
        out.count = 0;
        bool exact = true;
        g.CollectSegments(cell, out, bounds, 2, &exact);
        EXPECT_FALSE(exact) << copied;
        ASSERT_EQ(out.count, 29) << copied;  // 0 .. 30 less 2 .. 4, then the late 3
        EXPECT_EQ(out.At<int32_t>(28), 3) << copied;
    }
}

TEST_F(TENG_NetTest, KeptSegmentCellsServeOnlyTheUnchangedSegment)
{
    // Cells kept for a segment are entered in place of walking it, as long as
    // the segment, the margin and the grid are those they were kept with.
    TENG_NetGrid& g = Grid();
    TENG_PathSet ps;
    InitStrokeSet(ps);
    AddCentreLine(ps, {20.5, 20.5}, {LineTo(21.0, 21.0)}, 0);  // cell (10, 10)
    TENG_GVec scratch, kept, out;
    scratch.Init(sizeof(TENG_CellId), 16, 1, 0);
    kept.Init(sizeof(TENG_CellId), 16, 1, 0);
    out.Init(sizeof(int32_t), 16, 1, 0);
    const TENG_CellId elsewhere = TENG_MakeCellId(3, 3), own = TENG_MakeCellId(10, 10);
    kept.Append<TENG_CellId>(elsewhere);
    const auto holds = [&](TENG_CellId cell) {
        out.count = 0;
        g.CollectSegments(cell, out, nullptr, 0);
        return out.count;
    };
    struct Case {
        const char* name;
        double margin;
        bool moveSegment;
        int32_t inKept, inOwn;
    } cases[] = {
        {"unchanged", 0.0, false, 1, 0},
        {"another margin", 0.25, false, 0, 1},
        {"segment moved", 0.0, true, 0, 1},
    };
    for (const Case& k : cases) {
        g.Reset();
        TENG_LineRec& line = ps.Line(ps.Segment(0).geom);
        line.p[1] = k.moveSegment ? TENG_Point{21.25, 21.0} : TENG_Point{21.0, 21.0};
        g.KeepSegmentCells(ps, 0, 0.0, kept);
        if (k.moveSegment)
            line.p[1] = TENG_Point{21.0, 21.0};
        g.AddSegment(ps, 0, k.margin, scratch);
        EXPECT_EQ(holds(elsewhere), k.inKept) << k.name;
        EXPECT_EQ(holds(own), k.inOwn) << k.name;
    }
    // A new layout forgets what was kept.
    g.Reset();
    g.KeepSegmentCells(ps, 0, 0.0, kept);
    g.Init(0.0, 0.0, 100.0, 50.0, 2.0, 2.0);
    g.AddSegment(ps, 0, 0.0, scratch);
    EXPECT_EQ(holds(elsewhere), 0);
    EXPECT_EQ(holds(own), 1);
}

TEST_F(TENG_NetTest, StepInRowAndBorderCells)
{
    TENG_NetGrid& g = Grid();
    g.AddItemAt(1, 11.0, 3.0);  // cell (1, 5)
    g.AddItemAt(2, 31.0, 3.0);  // cell (1, 15)
    TENG_CellId c = TENG_MakeCellId(1, 0);
    ASSERT_EQ(g.StepInRow(c, +1, nullptr), 1);
    EXPECT_EQ(c, TENG_MakeCellId(1, 5));
    ASSERT_EQ(g.StepInRow(c, +1, nullptr), 1);
    EXPECT_EQ(c, TENG_MakeCellId(1, 15));
    EXPECT_EQ(g.StepInRow(c, +1, nullptr), 0);  // the last used cell of the row
    TENG_CellList list;
    TENG_NetBoxCells(g, 3.0, 7.0, 3.0, 5.0, list);  // columns 1-3, rows 1-2
    ASSERT_EQ(list.Count(), 6);
    EXPECT_TRUE(list.sorted);
    c = TENG_MakeCellId(1, 1);
    EXPECT_EQ(g.StepInRow(c, +1, &list), 1);
    EXPECT_EQ(c, TENG_MakeCellId(1, 2));
    c = TENG_MakeCellId(1, 3);
    EXPECT_EQ(g.StepInRow(c, +1, &list), 0);  // the next entry is in row 2
    EXPECT_EQ(g.StepInRow(c, -1, &list), 1);
    EXPECT_EQ(c, TENG_MakeCellId(1, 2));
    TENG_NetBoxCells(g, 500.0, 600.0, 3.0, 5.0, list);  // beyond the grid: none
    EXPECT_EQ(list.Count(), 0);

    // Border cells reach 1e6 beyond the grid; inner cells are plain.
    double x, y, w, h;
    g.CellBox(TENG_MakeCellId(3, 4), x, y, w, h);
    EXPECT_EQ(std::vector<double>({x, y, w, h}), std::vector<double>({8.0, 6.0, 2.0, 2.0}));
    g.CellBox(TENG_MakeCellId(0, 49), x, y, w, h);
    EXPECT_EQ(std::vector<double>({x, y, w, h}), std::vector<double>({98.0, 2.0 - 1e6, 1e6, 1e6}));
    double dx, dy;
    g.PointInCell(TENG_MakeCellId(24, 0), -5.0, 49.0, dx, dy, w, h);
    EXPECT_DOUBLE_EQ(dx, 1e6 - 2.0 - 5.0);
    EXPECT_DOUBLE_EQ(dy, 1.0);
}

// Cells order by row, then column, with either half negative; a list
// sorts the same way.
TEST(TENG_NetCellOrder, RowThenColumnWhateverTheSigns)
{
    const std::vector<std::pair<int32_t, int32_t>> ascending = {
        {-32768, 5}, {-2, -32768}, {-2, -1}, {-2, 0}, {-1, 32767}, {0, -3}, {0, 0}, {0, 1}, {1, -1}, {32767, -32768}};
    TENG_CellList list;
    for (std::size_t i = ascending.size(); i-- > 0;)
        list.cells.Append<TENG_CellId>(TENG_MakeCellId(ascending[i].first, ascending[i].second));
    list.Sort();
    for (std::size_t i = 0; i < ascending.size(); ++i) {
        const TENG_CellId a = TENG_MakeCellId(ascending[i].first, ascending[i].second);
        EXPECT_EQ(list.At(static_cast<int32_t>(i)), a) << i;
        EXPECT_EQ(TENG_CompareCells(a, a), 0);
        if (i + 1 < ascending.size()) {
            const TENG_CellId b = TENG_MakeCellId(ascending[i + 1].first, ascending[i + 1].second);
            EXPECT_EQ(TENG_CompareCells(a, b), -1) << i;
            EXPECT_EQ(TENG_CompareCells(b, a), 1) << i;
        }
    }
}

TEST_F(TENG_NetTest, LineAndCurveCellsCoverTheMarginEachOnce)
{
    TENG_NetGrid& g = Grid();
    TENG_GVec out;
    out.Init(sizeof(TENG_CellId), 64, 1, 0);
    int32_t count = 0;
    // A horizontal line inside row 2, margin 0: columns 2 to 7, each once.
    TENG_NetLineCells(TENG_LineRec{{{5.0, 5.0}, {15.0, 5.0}}}, g, g.stamp, 0.0, out, count);
    std::vector<TENG_CellId> expected;
    for (int c = 2; c <= 7; ++c)
        expected.push_back(TENG_MakeCellId(2, c));
    EXPECT_EQ(Cells(out), expected);
    EXPECT_EQ(count, 6);
    // A curve within one cell: that cell once.
    out.count = 0;
    TENG_NetCurveCells(TENG_CurveRec{{{20.2, 20.2}, {21.8, 20.3}, {20.3, 21.7}, {21.5, 21.5}}}, g, 0.0, out, count,
                       g.stamp);
    EXPECT_EQ(Cells(out), std::vector<TENG_CellId>{TENG_MakeCellId(10, 10)});

    // Random lines and curves: every cell within the margin is listed, once,
    // and none lies much farther away.
    std::mt19937 random(15127);
    std::uniform_real_distribution<double> coord(-10, 110), margin(0, 3);
    for (int n = 0; n < 60; ++n) {
        const double m = margin(random);
        std::vector<TENG_Point> poly;
        out.count = 0;
        if (n % 2 == 0) {
            const TENG_LineRec l{{{coord(random), coord(random) / 2}, {coord(random), coord(random) / 2}}};
            TENG_NetLineCells(l, g, g.stamp, m, out, count);
            poly = {l.p[0], l.p[1]};
        } else {
            TENG_CurveRec c;
            for (TENG_Point& p : c.p)
                p = {coord(random), coord(random) / 2};
            TENG_NetCurveCells(c, g, m, out, count, g.stamp);
            for (int k = 0; k <= 100; ++k)
                poly.push_back(Bezier(c, k / 100.0));
        }
        const std::vector<TENG_CellId> got = Cells(out);
        EXPECT_EQ(count, static_cast<int32_t>(got.size()));
        const std::set<TENG_CellId> unique(got.begin(), got.end());
        EXPECT_EQ(unique.size(), got.size()) << n;
        for (int32_t r = 1; r < g.rows - 1; ++r) {
            for (int32_t c = 1; c < g.columns - 1; ++c) {
                if (CellNear(g, r, c, poly, m)) {
                    EXPECT_TRUE(unique.count(TENG_MakeCellId(r, c))) << n << ": " << r << " " << c;
                }
            }
        }
        for (TENG_CellId c : got)
            EXPECT_TRUE(CellNear(g, TENG_CellRow(c), TENG_CellColumn(c), poly, m + 2 * 2.9))
                << n << ": " << TENG_CellRow(c) << " " << TENG_CellColumn(c);
    }
}

TEST_F(TENG_NetTest, ARingCoversItsInteriorCellsButNotItsHole)
{
    TENG_PathSet ps;
    const int32_t object = AddSquareWithHole(ps);
    ASSERT_GE(object, 0);
    const auto polys = OutlinePolygons(ps);
    const TENG_NetPointTest nonzero = [&polys](double x, double y) { return Winding(polys, {x, y}) != 0 ? 1 : 0; };

    TENG_CellList viaObject, viaSubPaths;
    TENG_NetObjectCells(m_Context, object, viaObject, nonzero);
    TENG_NetSubPathCells(m_Context, ps, 0, -1, viaSubPaths, nonzero);
    EXPECT_EQ(Cells(viaObject.cells), Cells(viaSubPaths.cells));
    EXPECT_TRUE(viaObject.sorted);
    const std::vector<TENG_CellId> got = Cells(viaObject.cells);
    const std::set<TENG_CellId> cells(got.begin(), got.end());
    EXPECT_EQ(cells.size(), got.size());
    EXPECT_TRUE(std::is_sorted(got.begin(), got.end(), [](TENG_CellId a, TENG_CellId b) {
        return TENG_CompareCells(a, b) < 0;
    }));
    // Cells are 2 x 2: the solid part (rows 3-21, columns 11-29) is in, the
    // hole's inside (rows 9-16, columns 16-24) is out.
    EXPECT_TRUE(cells.count(TENG_MakeCellId(5, 20)));
    EXPECT_TRUE(cells.count(TENG_MakeCellId(12, 12)));
    EXPECT_TRUE(cells.count(TENG_MakeCellId(19, 27)));
    for (int r = 9; r <= 16; ++r)
        for (int c = 16; c <= 23; ++c)
            EXPECT_FALSE(cells.count(TENG_MakeCellId(r, c))) << r << " " << c;
    EXPECT_FALSE(cells.count(TENG_MakeCellId(12, 2)));

    // A failing point test is logged, and its gaps taken as inside.
    VX_LogCapture log;
    TENG_CellList failed;
    TENG_NetObjectCells(m_Context, object, failed, [](double, double) { return -1; });
    EXPECT_TRUE(std::find(failed.cells.Data<TENG_CellId>(), failed.cells.Data<TENG_CellId>() + failed.Count(),
                          TENG_MakeCellId(12, 20)) != failed.cells.Data<TENG_CellId>() + failed.Count());
    ASSERT_FALSE(log.Formatted().empty());
    EXPECT_NE(log.Formatted()[0].find("find_background_at FAILED"), std::string::npos);
}

TEST_F(TENG_NetTest, ItemsDecideWhichGapsAreTestedAndWhetherAnObjectReachesAny)
{
    // The square with a hole again (cells 2 x 2): rows 3-21 run from an
    // outline cell near x 20 to one near x 60, with gaps between.
    TENG_PathSet ps;
    const int32_t object = AddSquareWithHole(ps);
    ASSERT_GE(object, 0);
    const auto polys = OutlinePolygons(ps);
    int tests = 0;
    const TENG_NetPointTest nonzero = [&](double x, double y) {
        ++tests;
        return Winding(polys, {x, y}) != 0 ? 1 : 0;
    };

    TENG_CellList all;
    TENG_NetObjectCells(m_Context, object, all, nonzero);
    const int allTests = tests;
    ASSERT_GT(allTests, 2);

    // No item anywhere: the object reaches none, and no gap is tested.
    EXPECT_FALSE(TENG_NetObjectReachHasItems(m_Context, object));
    tests = 0;
    TENG_CellList bare;
    TENG_NetObjectCells(m_Context, object, bare, nonzero, true);
    EXPECT_EQ(tests, 0);
    // An item far off (column 47, row 1) changes nothing.
    Grid().AddItemAt(5, 95.0, 2.5);
    EXPECT_TRUE(Grid().HasItems(TENG_MakeCellId(1, 47)));
    EXPECT_FALSE(Grid().HasItems(TENG_MakeCellId(1, 46)));
    EXPECT_FALSE(TENG_NetObjectReachHasItems(m_Context, object));

    // One item in the solid part (row 12, column 12): its gap alone is
    // tested and listed; every listed cell is one the full list holds.
    Grid().AddItemAt(7, 25.0, 25.0);
    EXPECT_TRUE(TENG_NetObjectReachHasItems(m_Context, object));
    EXPECT_TRUE(Grid().RunHasItems(12, 0, 49));
    EXPECT_FALSE(Grid().RunHasItems(11, 0, 49));
    EXPECT_FALSE(Grid().RunHasItems(12, 13, 200));
    tests = 0;
    TENG_CellList held;
    TENG_NetObjectCells(m_Context, object, held, nonzero, true);
    EXPECT_EQ(tests, 1);
    const std::vector<TENG_CellId> full = Cells(all.cells), some = Cells(held.cells);
    const std::set<TENG_CellId> fullSet(full.begin(), full.end()), someSet(some.begin(), some.end());
    EXPECT_TRUE(std::includes(fullSet.begin(), fullSet.end(), someSet.begin(), someSet.end()));
    EXPECT_TRUE(someSet.count(TENG_MakeCellId(12, 12)));
    EXPECT_FALSE(someSet.count(TENG_MakeCellId(5, 20)));
    EXPECT_TRUE(fullSet.count(TENG_MakeCellId(5, 20)));
    EXPECT_TRUE(std::is_sorted(some.begin(), some.end(), [](TENG_CellId a, TENG_CellId b) {
        return TENG_CompareCells(a, b) < 0;
    }));

    // The next column of a row whose cell lists an item, within the grid.
    const TENG_CellId second = Grid().CellAt(41.0, 25.0);
    ASSERT_EQ(TENG_CellRow(second), 12);
    Grid().AddItemAt(8, 41.0, 25.0);
    const int32_t c2 = TENG_CellColumn(second);
    const struct {
        int32_t row, from, to, column;
    } next[] = {{12, 0, 49, 12}, {12, -5, 12, 12},  {12, 13, 200, c2}, {12, c2, c2, c2}, {12, 13, c2 - 1, -1},
                {11, 0, 49, -1}, {-1, 0, 49, -1}, {12, 20, 10, -1},   {12, c2 + 1, 1000, -1}};
    for (const auto& k : next)
        EXPECT_EQ(Grid().NextItemColumn(k.row, k.from, k.to), k.column) << k.row << " " << k.from << " " << k.to;

    // A reset net holds no items.
    Grid().Reset();
    EXPECT_FALSE(Grid().HasItems(TENG_MakeCellId(12, 12)));
    EXPECT_FALSE(TENG_NetObjectReachHasItems(m_Context, object));
}

TEST_F(TENG_NetTest, HugePageBoxesKeepTheCellTableBounded)
{
    // 1e6 x 1e6 with cells of 1: without widening 10^12 cells, with 16-bit
    // counts that wrap. The cells widen to keep every count in range.
    for (const double side : {1e6, 14400.0, 5e4}) {
        m_Context.InitForPage(4, 0.03, 1.0, 1.0, 0.0, 0.0, side, side, 1.0, 1.0);
        const TENG_NetGrid& g = Grid();
        EXPECT_LE(g.columns, 32767);
        EXPECT_LE(g.rows, 32767);
        EXPECT_LE(static_cast<int64_t>(g.columns) * g.rows, TENG_NetGrid::kMaxTotalCells);
        EXPECT_GE(g.end[0], side);  // the grid still covers the box
        EXPECT_GE(g.end[1], side);
        EXPECT_EQ(g.CellAt(side - 1e-3, side - 1e-3), TENG_MakeCellId(g.rows - 1, g.columns - 1));
        EXPECT_LE(g.MemoryBytes(), 40 << 20);  // the table, its marks and first steps
    }
}

TEST_F(TENG_NetTest, ManyObjectsStopAtTheMemoryCapWithEveryListWhole)
{
    // Long lines over a 100 x 100 net until the cap (lowered to 2 MB here;
    // the loop's own limit stands for a cap that never comes).
    TENG_NetGrid g;
    g.Init(0, 0, 100, 100, 1.0, 1.0);
    g.memoryCap = 2 << 20;
    TENG_PathSet ps;
    InitStrokeSet(ps);
    for (int i = 0; i < 200; ++i)
        AddCentreLine(ps, {0.5, 0.5 + i % 97}, {LineTo(99.5, 99.5 - i % 89)}, 0);
    TENG_GVec scratch;
    scratch.Init(sizeof(TENG_CellId), 64, 1, 0);
    int32_t added = 0;
    bool refused = false;
    for (int i = 0; i < 100000 && !refused; ++i) {
        try {
            g.AddSegment(ps, i % ps.segments.count, 0.5, scratch);
            ++added;
        } catch (const GLIB_BadAllocException&) {
            refused = true;
        }
        ASSERT_LE(g.MemoryBytes(), g.memoryCap);
    }
    ASSERT_TRUE(refused);
    EXPECT_GT(added, 500);
    // Every list still reads to its end with its count.
    for (int32_t r = 0; r < g.rows; r += 7)
        for (int32_t c = 0; c < g.columns; c += 7) {
            int32_t count = 0, n = 0;
            for (int32_t v = g.FirstSegment(TENG_MakeCellId(r, c), count); v >= 0; v = g.NextSegment())
                ++n;
            EXPECT_EQ(n, count) << r << " " << c;
        }
    // A box query whose copy would pass the cap reads the lists.
    TENG_GVec out;
    out.Init(sizeof(int32_t), 64, 1, 0);
    for (int i = 0; i < 5; ++i) {
        out.count = 0;
        g.BoxSegments(0, 100, 0, 100, out);
    }
    EXPECT_EQ(out.count, ps.segments.count);
    EXPECT_LE(g.MemoryBytes(), g.memoryCap);
}
