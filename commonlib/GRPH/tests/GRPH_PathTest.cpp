#include "GRPH/GRPH_CurveSegment.h"
#include "GRPH/GRPH_LineSegment.h"
#include "GRPH/GRPH_Matrix.h"
#include "GRPH/GRPH_Path.h"
#include "GRPH/GRPH_PathEnumerator.h"

#include "GLIB/GLIB_FatalException.h"
#include "testsupport/VX_LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Op = GRPH_PathOperator;

struct Segment {
    int kind;
    std::vector<GRPH_Point> points;
    bool newSubpath;
};

std::vector<Segment> Walk(const GRPH_Path& path, bool closeAtEnd) {
    std::vector<Segment> out;
    GRPH_PathEnumerator it(path, closeAtEnd);
    for (int kind; (kind = it.Next()) != -1;) {
        Segment s{kind, {}, it.IsNewSubpath()};
        for (int i = 0; i < (kind == 1 ? 4 : 2); ++i) s.points.push_back(it.GetPoint(i));
        out.push_back(s);
    }
    EXPECT_EQ(it.Next(), -1);  // stays exhausted
    return out;
}

std::vector<std::int32_t> Codes(const GRPH_Path& p) { return {p.GetOperators(), p.GetOperators() + p.GetOperatorCount()}; }
std::vector<GRPH_Point> Points(const GRPH_Path& p) { return {p.GetPoints(), p.GetPoints() + p.GetPointCount()}; }

GRPH_Path OpenTriangle() {
    GRPH_Path p;
    p.AddPointOperator(Op::MoveTo, {0, 0});
    p.AddPointOperator(Op::LineTo, {10, 0});
    p.AddPointOperator(Op::LineTo, {10, 10});
    return p;
}

TEST(GRPH_Path, CopiesShareUntilOneChanges) {
    GRPH_Path a = OpenTriangle();
    GRPH_Path b = a;
    EXPECT_EQ(a.GetPoints(), b.GetPoints());
    b.SetPoint(1, {5, 5});
    EXPECT_EQ(a.GetPoint(1), GRPH_Point(10, 0));
    EXPECT_EQ(b.GetPoint(1), GRPH_Point(5, 5));

    GRPH_Path c = a;
    a.AddOperator(Op::ClosePath);
    EXPECT_EQ(c.GetOperatorCount(), 3);
    EXPECT_EQ(a.GetOperatorCount(), 4);
    c = c;  // self-assignment keeps the body
    EXPECT_EQ(c.GetOperatorCount(), 3);

    // Not shared: changed in place, same storage.
    const GRPH_Point* before = a.GetPoints();
    a.SetPoint(0, {1, 1});
    a.Transform(GRPH_Matrix(1, 0, 0, 1, 1, 1));
    EXPECT_EQ(a.GetPoints(), before);
    EXPECT_EQ(a.GetShareCount(), 1);

    // A copy of a shared body holds exactly its used counts.
    GRPH_Path d = a;
    d.SetFillRule(GRPH_Path::kEvenOdd);
    EXPECT_EQ(d.GetCore().points.Capacity(), 3u);
    EXPECT_EQ(d.GetCore().operators.Capacity(), 4u);
    EXPECT_EQ(a.GetFillRule(), GRPH_Path::kNoFill);
}

TEST(GRPH_Path, StorageGrowsByDoublingThenByFiveThousand) {
    GRPH_Path p;
    EXPECT_EQ(p.GetCore().operators.Capacity(), 32u);
    EXPECT_EQ(p.GetCore().points.Capacity(), 32u);
    std::vector<std::size_t> seen;
    for (int i = 0; i < 8193; ++i) {
        p.AddPointOperator(Op::LineTo, {double(i), 0});
        std::size_t cap = p.GetCore().points.Capacity();
        if (seen.empty() || seen.back() != cap) seen.push_back(cap);
    }
    EXPECT_EQ(seen, (std::vector<std::size_t>{32, 64, 128, 256, 512, 1024, 2048, 4096, 8192, 13192}));

    // Past 10,000 points the path grows by half its count: 400,000 points take
    // 18 capacities, where steps of 5,000 would take 87.
    for (int i = 8193; i < 400000; ++i) {
        p.AddPointOperator(Op::LineTo, {double(i), 0});
        std::size_t cap = p.GetCore().points.Capacity();
        if (seen.back() != cap) seen.push_back(cap);
    }
    EXPECT_LE(seen.size(), 25u);
    EXPECT_EQ(seen[10], 19788u);  // 13192 + 6596

    // Reserve sets each short stack exactly, and does nothing when enough points are held.
    GRPH_Path r;
    r.Reserve(100);
    EXPECT_EQ(r.GetCore().points.Capacity(), 100u);
    EXPECT_EQ(r.GetCore().operators.Capacity(), 100u);
    r.Reserve(10);
    EXPECT_EQ(r.GetCore().points.Capacity(), 100u);
}

TEST(GRPH_Path, MoveToIfNeeded) {
    struct Case {
        const char* name;
        void (*build)(GRPH_Path&);
        GRPH_Point point;
        bool addsMoveTo;
    } cases[] = {
        {"empty", [](GRPH_Path&) {}, {0, 0}, true},
        {"at end", [](GRPH_Path& p) { p.AddPointOperator(Op::MoveTo, {0, 0}); p.AddPointOperator(Op::LineTo, {10, 10}); },
         {10.00001, 10}, false},
        {"off end", [](GRPH_Path& p) { p.AddPointOperator(Op::MoveTo, {0, 0}); p.AddPointOperator(Op::LineTo, {10, 10}); },
         {10.001, 10}, true},
        {"after close", [](GRPH_Path& p) { p.AddPointOperator(Op::MoveTo, {10, 10}); p.AddPointOperator(Op::LineTo, {0, 0}); p.AddOperator(Op::ClosePath); },
         {0, 0}, true},
        {"after rect", [](GRPH_Path& p) { p.AddCurveOperator(Op::Rect, {0, 0}, {1, 0}, {0, 1}); }, {0, 1}, true},
    };
    for (const Case& c : cases) {
        GRPH_Path p;
        c.build(p);
        int before = p.GetOperatorCount();
        p.MoveToIfNeeded(c.point);
        EXPECT_EQ(p.GetOperatorCount() - before, c.addsMoveTo ? 1 : 0) << c.name;
    }
    // AddLine and AddCurve join onto a path that already ends at their start.
    GRPH_Path p;
    p.AddLine(GRPH_LineSegment({0, 0}, {1, 0}));
    p.AddCurve(GRPH_CurveSegment({1, 0}, {2, 0}, {2, 1}, {1, 1}));
    p.AddLine(GRPH_LineSegment({5, 5}, {6, 6}));
    EXPECT_EQ(Codes(p), (std::vector<std::int32_t>{Op::MoveTo, Op::LineTo, Op::CurveTo, Op::MoveTo, Op::LineTo}));
}

TEST(GRPH_Path, IsEqualUsesInclusiveTolerance) {
    GRPH_Path a = OpenTriangle(), b = OpenTriangle(), c = OpenTriangle();
    b.SetPoint(2, {10 + 1.0 / 65535, 10});
    c.SetPoint(2, {10 + 1.0 / 65534, 10});
    EXPECT_TRUE(a.IsEqual(b));
    EXPECT_FALSE(a.IsEqual(c));
    b = a;
    b.SetFillRule(GRPH_Path::kNonZero);
    EXPECT_FALSE(a.IsEqual(b));
    GRPH_Path e, f;
    e.AddOperator(Op::ClosePath);
    f.AddOperator(Op::ClosePath);
    EXPECT_TRUE(e.IsEqual(f));
    f.AddOperator(Op::ClosePath);
    EXPECT_FALSE(e.IsEqual(f));
}

TEST(GRPH_Path, TruncateKeepsThePointsOfTheKeptOperators) {
    GRPH_Path p;
    p.AddPointOperator(Op::MoveTo, {0, 0});
    p.AddCurveOperator(Op::CurveTo, {1, 1}, {2, 2}, {3, 3});
    p.AddOperator(Op::ClosePath);
    p.AddCurveOperator(Op::Rect, {5, 5}, {6, 5}, {5, 6});
    p.AddOperator(Op::ClosePath);
    struct Case {
        int keep, operators, points;
    } cases[] = {{5, 5, 7}, {9, 5, 7}, {4, 4, 7}, {3, 3, 4}, {2, 2, 4}, {1, 1, 1}, {0, 0, 0}, {-1, 0, 0}};
    for (const Case& c : cases) {
        GRPH_Path t = p;
        t.Truncate(c.keep);
        EXPECT_EQ(t.GetOperatorCount(), c.operators) << c.keep;
        EXPECT_EQ(t.GetPointCount(), c.points) << c.keep;
    }
    EXPECT_EQ(p.GetOperatorCount(), 5);  // the copies were unshared first
    GRPH_Path t = p;
    t.Truncate(2);  // cuts before the ClosePath in the middle
    EXPECT_EQ(Points(t), (std::vector<GRPH_Point>{{0, 0}, {1, 1}, {2, 2}, {3, 3}}));

    GRPH_Path cleared = p;
    cleared.SetFillRule(GRPH_Path::kNonZero);
    cleared.Clear();
    EXPECT_TRUE(cleared.IsEmpty());
    EXPECT_EQ(cleared.GetPointCount(), 0);
    EXPECT_EQ(cleared.GetFillRule(), GRPH_Path::kNoFill);
}

TEST(GRPH_Path, PointIndexAndFindPoint) {
    GRPH_Path p;
    p.AddPointOperator(Op::MoveTo, {0, 0});
    p.AddCurveOperator(Op::CurveTo, {1, 1}, {2, 2}, {3, 3});
    p.AddOperator(Op::ClosePath);
    p.AddTwoPointOperator(Op::CurveToY, {7, 7}, {8, 8});
    struct Case {
        int op, k, index;
    } cases[] = {{0, 0, 0}, {1, 0, 1}, {1, 2, 3}, {1, -5, 1}, {1, 3, -1}, {2, 0, -1}, {3, 1, 5}, {3, 2, -1}, {4, 0, -1},
                 {-1, 0, -1}};
    for (const Case& c : cases) EXPECT_EQ(p.GetPointIndex(c.op, c.k), c.index) << c.op << "," << c.k;

    int position = 99;
    EXPECT_EQ(GRPH_Path::FindPoint(p, {3, 3}, position, 0.01), 1);
    EXPECT_EQ(position, 0);  // end point of the curve
    EXPECT_EQ(GRPH_Path::FindPoint(p, {1.005, 1}, position, 0.01), 1);
    EXPECT_EQ(position, 2);  // first control point
    EXPECT_EQ(GRPH_Path::FindPoint(p, {8, 8}, position, 0), 3);
    EXPECT_EQ(position, 0);
    EXPECT_EQ(GRPH_Path::FindPoint(p, {4, 4}, position, 0.5), -1);
    EXPECT_EQ(position, -1);

    p.SetPoint(99, {1, 1});  // outside the sequence: ignored
    p.SetPoint(-1, {1, 1});
    EXPECT_EQ(p.GetPoint(0), GRPH_Point(0, 0));
}

TEST(GRPH_Path, AppendAndAddFromItsOwnPoints) {
    GRPH_Path p = OpenTriangle();
    p.SetFillRule(GRPH_Path::kEvenOdd);
    GRPH_Path q;
    q.AddOperator(Op::ClosePath);
    q.AppendPath(p);
    EXPECT_EQ(q.GetFillRule(), GRPH_Path::kNoFill);
    EXPECT_EQ(Codes(q), (std::vector<std::int32_t>{Op::ClosePath, Op::MoveTo, Op::LineTo, Op::LineTo}));

    p.AppendPath(p);
    EXPECT_EQ(p.GetOperatorCount(), 6);
    EXPECT_EQ(Points(p), (std::vector<GRPH_Point>{{0, 0}, {10, 0}, {10, 10}, {0, 0}, {10, 0}, {10, 10}}));

    // Points taken from the path itself while its storage grows.
    GRPH_Path r;
    r.AddCurveOperator(Op::CurveTo, {1, 1}, {2, 2}, {3, 3});
    for (int i = 0; i < 40; ++i) r.AddOperatorPoints(Op::CurveTo, r.GetPoints(), 3);
    for (int i = 0; i < 40; ++i) r.AddPointOperator(Op::LineTo, r.GetPoint(i));
    EXPECT_EQ(r.GetPoint(r.GetPointCount() - 41), GRPH_Point(3, 3));
    EXPECT_EQ(r.GetPoint(r.GetPointCount() - 1), GRPH_Point(1, 1));  // point 39 = point 0 of curve 13
}

TEST(GRPH_Path, BoundsIncludeTheFourthCornerOfRects) {
    EXPECT_EQ(GRPH_Path().GetBounds(), GRPH_Rect());
    GRPH_Path p;
    p.AddCurveOperator(Op::Rect, {0, 0}, {10, 0}, {0, 5});
    EXPECT_EQ(p.GetBounds(), GRPH_Rect(0, 0, 10, 5));
    GRPH_Matrix rot;
    rot.Rotate(45);
    p.Transform(rot);
    // The corner (10, 5) lands at x = 10 cos 45 - 5 sin 45, y = 15 sin 45.
    GRPH_Rect b = p.GetBounds();
    EXPECT_NEAR(b.x0, -5 * std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(b.x1, 10 * std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(b.y0, 0, 1e-12);
    EXPECT_NEAR(b.y1, 15 * std::sqrt(0.5), 1e-12);
}

TEST(GRPH_Path, RectStaysAnExactParallelogramUnderSkew) {
    GRPH_Path p;
    p.AddCurveOperator(Op::Rect, {1, 2}, {4, 2}, {1, 7});
    GRPH_Matrix skew(1, 0.25, 0.5, 1, 3, -2);
    p.Transform(skew);
    auto edges = Walk(p, false);
    ASSERT_EQ(edges.size(), 4u);
    GRPH_Point corners[4] = {{1, 2}, {4, 2}, {4, 7}, {1, 7}};
    for (GRPH_Point& c : corners) skew.TransformPoint(c);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(edges[i].points[0], corners[i]);
        EXPECT_EQ(edges[i].points[1], corners[(i + 1) % 4]);
    }
    // Opposite edges are equal vectors, exactly.
    EXPECT_EQ(edges[0].points[1].Subtract(edges[0].points[0]), edges[2].points[0].Subtract(edges[2].points[1]));
    EXPECT_EQ(edges[1].points[1].Subtract(edges[1].points[0]), edges[3].points[0].Subtract(edges[3].points[1]));
}

TEST(GRPH_PathEnumerator, CloseAtEndAndClosePath) {
    GRPH_Path open = OpenTriangle();
    EXPECT_EQ(Walk(open, false).size(), 2u);
    auto closed = Walk(open, true);
    ASSERT_EQ(closed.size(), 3u);
    EXPECT_EQ(closed[2].kind, 0);
    EXPECT_EQ(closed[2].points, (std::vector<GRPH_Point>{{10, 10}, {0, 0}}));
    EXPECT_TRUE(closed[0].newSubpath);
    EXPECT_FALSE(closed[1].newSubpath);
    EXPECT_FALSE(closed[2].newSubpath);

    GRPH_Path explicitClose;
    explicitClose.AddPointOperator(Op::MoveTo, {0, 0});
    explicitClose.AddPointOperator(Op::LineTo, {10, 0});
    explicitClose.AddOperator(Op::ClosePath);
    for (bool closeAtEnd : {false, true}) {
        auto s = Walk(explicitClose, closeAtEnd);
        ASSERT_EQ(s.size(), 2u);
        EXPECT_EQ(s[1].points, (std::vector<GRPH_Point>{{10, 0}, {0, 0}}));
    }

    // A subpath that already ends at its start gets no closing edge; a MoveTo
    // does not close the subpath before it.
    GRPH_Path two;
    two.AddPointOperator(Op::MoveTo, {0, 0});
    two.AddPointOperator(Op::LineTo, {5, 0});
    two.AddPointOperator(Op::LineTo, {0, 0});
    two.AddOperator(Op::ClosePath);
    two.AddPointOperator(Op::MoveTo, {20, 20});
    two.AddPointOperator(Op::LineTo, {30, 20});
    auto s = Walk(two, true);
    ASSERT_EQ(s.size(), 4u);
    EXPECT_TRUE(s[2].newSubpath);
    EXPECT_EQ(s[3].points, (std::vector<GRPH_Point>{{30, 20}, {20, 20}}));

    // The walk holds its own reference: changing the caller's path does not disturb it.
    GRPH_Path changing = OpenTriangle();
    GRPH_PathEnumerator it(changing, false);
    changing.Clear();
    EXPECT_EQ(it.Next(), 0);
    EXPECT_EQ(it.GetPoint(1), GRPH_Point(10, 0));
    it.Reset();
    EXPECT_EQ(it.Next(), 0);
    EXPECT_EQ(it.GetPoint(0), GRPH_Point(0, 0));
}

TEST(GRPH_PathEnumerator, ResolvesRectAndCurveShorthands) {
    GRPH_Path p;
    p.AddCurveOperator(Op::Rect, {0, 0}, {4, 0}, {0, 3});
    p.AddTwoPointOperator(Op::CurveToV, {1, 1}, {2, 2});
    p.AddPointOperator(Op::MoveTo, {10, 10});
    p.AddTwoPointOperator(Op::CurveToY, {11, 11}, {12, 12});
    p.AddCurveOperator(Op::CurveTo, {13, 13}, {14, 14}, {15, 15});
    auto s = Walk(p, false);
    ASSERT_EQ(s.size(), 7u);
    const GRPH_Point rect[] = {{0, 0}, {4, 0}, {4, 3}, {0, 3}, {0, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(s[i].kind, 0);
        EXPECT_TRUE(s[i].newSubpath);
        EXPECT_EQ(s[i].points, (std::vector<GRPH_Point>{rect[i], rect[i + 1]}));
    }
    // The curve after a Rect continues from its first corner.
    EXPECT_EQ(s[4].kind, 1);
    EXPECT_FALSE(s[4].newSubpath);
    EXPECT_EQ(s[4].points, (std::vector<GRPH_Point>{{0, 0}, {0, 0}, {1, 1}, {2, 2}}));
    EXPECT_TRUE(s[5].newSubpath);
    EXPECT_EQ(s[5].points, (std::vector<GRPH_Point>{{10, 10}, {11, 11}, {12, 12}, {12, 12}}));
    EXPECT_EQ(s[6].points, (std::vector<GRPH_Point>{{12, 12}, {13, 13}, {14, 14}, {15, 15}}));
}

TEST(GRPH_PathEnumerator, InvalidOperatorIsFatal) {
    VX_LogCapture log;
    GRPH_Path p = OpenTriangle();
    p.AddOperator(7);
    GRPH_PathEnumerator it(p, false);
    EXPECT_EQ(it.Next(), 0);
    EXPECT_EQ(it.Next(), 0);
    try {
        it.Next();
        FAIL() << "no exception";
    } catch (const GLIB_FatalException& e) {
        EXPECT_EQ(e.GetText(), L"Unexpected path operator: 7");
    }
    ASSERT_EQ(log.Size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, GLIB_LOG_FATAL);
    EXPECT_EQ(log.Lines()[0].text, L"Unexpected path operator: 7");
}

TEST(GRPH_PathEnumerator, MissingPointsEndTheWalk) {
    GRPH_Path p;
    p.AddPointOperator(Op::MoveTo, {0, 0});
    p.AddPointOperator(Op::LineTo, {1, 0});
    p.AddOperatorPoints(Op::CurveTo, nullptr, 0);  // a caller's mistake: no points
    auto s = Walk(p, true);
    EXPECT_EQ(s.size(), 1u);
}

}  // namespace
