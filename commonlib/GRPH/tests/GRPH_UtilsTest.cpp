#include "GRPH/GRPH_Matrix.h"
#include "GRPH/GRPH_PathEnumerator.h"
#include "GRPH/GRPH_Utils.h"

#include "GLIB/GLIB_FatalException.h"
#include "GLIB/GLIB_New.h"
#include "testsupport/VX_LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <new>
#include <string>
#include <vector>

namespace {

using Op = GRPH_PathOperator;
const double kPi = 3.14159265358979323846;

std::wstring FatalText(void (*action)()) {
    VX_LogCapture quiet;
    try {
        action();
    } catch (const GLIB_FatalException& e) {
        return e.GetText();
    }
    return L"(no exception)";
}

std::vector<std::int32_t> Codes(const GRPH_Path& p) { return {p.GetOperators(), p.GetOperators() + p.GetOperatorCount()}; }
std::vector<GRPH_Point> Points(const GRPH_Path& p) { return {p.GetPoints(), p.GetPoints() + p.GetPointCount()}; }

void ExpectNear(const GRPH_Point& a, const GRPH_Point& b, double tol = 1e-9) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
}

// Builds a path from (code, points) pairs.
GRPH_Path Build(std::initializer_list<std::pair<int, std::vector<GRPH_Point>>> ops) {
    GRPH_Path p;
    for (const auto& op : ops) p.AddOperatorPoints(op.first, op.second.data(), static_cast<int>(op.second.size()));
    return p;
}

// The closed square (10,10) (20,10) (20,20) (10,20).
GRPH_Path Square() {
    return Build({{Op::MoveTo, {{10, 10}}}, {Op::LineTo, {{20, 10}}}, {Op::LineTo, {{20, 20}}},
                  {Op::LineTo, {{10, 20}}}, {Op::ClosePath, {}}});
}

const double kArc = 0.5522847498307936 * 100;  // quarter circle of radius 100
const GRPH_CurveSegment kQuarter({100, 0}, {100, kArc}, {kArc, 100}, {0, 100});

TEST(GRPH_Flatten, StraightCurveGivesOneLine) {
    GRPH_Path p;
    GRPH_FlattenCurve(GRPH_CurveSegment({0, 0}, {1, 1}, {2, 2}, {3, 3}), p, 0.01);
    EXPECT_EQ(Codes(p), (std::vector<std::int32_t>{Op::MoveTo, Op::LineTo}));
    EXPECT_EQ(Points(p), (std::vector<GRPH_Point>{{0, 0}, {3, 3}}));
}

TEST(GRPH_Flatten, QuarterCircleWithinTheFlatnessTolerance) {
    for (double tolerance : {0.01, 1.0}) {
        GRPH_Path p;
        GRPH_FlattenCurve(kQuarter, p, tolerance);
        const int pieces = p.GetOperatorCount() - 1;
        ASSERT_GT(pieces, 2);
        EXPECT_EQ(p.GetOperator(0), Op::MoveTo);
        // Vertices lie on the curve at equal parameter steps (the curve is
        // symmetric, so every piece needs the same number of halvings), and each
        // piece between them passes the flatness test.
        for (int i = 0; i <= pieces; ++i) {
            ExpectNear(p.GetPoint(i), kQuarter.PointAt(double(i) / pieces));
            if (i < pieces) {
                GRPH_CurveSegment piece = kQuarter.SubCurve(double(i) / pieces, double(i + 1) / pieces);
                EXPECT_TRUE(GRPH_IsCurveFlat(piece, tolerance)) << i;
            }
        }
        // One halving fewer would not pass.
        GRPH_CurveSegment coarse = kQuarter.SubCurve(0, 2.0 / pieces);
        EXPECT_FALSE(GRPH_IsCurveFlat(coarse, tolerance));
    }
}

TEST(GRPH_Flatten, PathWithRectAndCurves) {
    GRPH_Path rect;
    rect.AddCurveOperator(Op::Rect, {0, 0}, {4, 0}, {0, 3});
    GRPH_Path flat;
    GRPH_FlattenPath(rect, false, flat, 0.01);
    EXPECT_EQ(Codes(flat), (std::vector<std::int32_t>{Op::MoveTo, Op::LineTo, Op::MoveTo, Op::LineTo, Op::MoveTo,
                                                      Op::LineTo, Op::MoveTo, Op::LineTo}));
    EXPECT_EQ(Points(flat), (std::vector<GRPH_Point>{{0, 0}, {4, 0}, {4, 0}, {4, 3}, {4, 3}, {0, 3}, {0, 3}, {0, 0}}));

    // A closed outline with a curve, flattened in place: no ClosePath, the closing
    // edge arrives as a line, the fill rule is dropped.
    GRPH_Path p;
    p.AddPointOperator(Op::MoveTo, {100, 0});
    p.AddCurveOperator(Op::CurveTo, kQuarter.p1, kQuarter.p2, kQuarter.p3);
    p.AddOperator(Op::ClosePath);
    p.SetFillRule(GRPH_Path::kNonZero);
    GRPH_FlattenPath(p, false, p, 0.01);
    EXPECT_EQ(p.GetFillRule(), GRPH_Path::kNoFill);
    EXPECT_EQ(p.GetOperator(0), Op::MoveTo);
    for (int i = 1; i < p.GetOperatorCount(); ++i) EXPECT_EQ(p.GetOperator(i), Op::LineTo);
    EXPECT_EQ(p.GetPoint(p.GetPointCount() - 1), GRPH_Point(100, 0));
    EXPECT_EQ(p.GetPoint(p.GetPointCount() - 2), GRPH_Point(0, 100));
}

// Refuses path storage beyond what 2^16 pieces of one curve need, so that a
// flattening that does not stop splitting fails at once instead of running on.
void* BoundedAllocation(std::size_t size, bool array) {
    if (size > (std::size_t(4) << 20)) return nullptr;
    return array ? ::operator new[](size, std::nothrow) : ::operator new(size, std::nothrow);
}

TEST(GRPH_Flatten, NonPositiveToleranceStillEnds) {
    for (double tolerance : {0.0, -1.0, -1e300}) {
        SCOPED_TRACE(tolerance);
        const GLIB_RawAllocator previous = GLIB_SetRawAllocator(BoundedAllocation);
        GRPH_Path p;
        try {
            GRPH_FlattenCurve(kQuarter, p, tolerance);
            EXPECT_LE(p.GetOperatorCount(), (1 << 16) + 1);
            EXPECT_EQ(p.GetPoint(p.GetPointCount() - 1), kQuarter.p3);
            GRPH_FlattenPath(Build({{Op::MoveTo, {{kQuarter.p0}}}, {Op::CurveTo, {{kQuarter.p1, kQuarter.p2, kQuarter.p3}}}}),
                             false, p, tolerance);
        } catch (...) {
            ADD_FAILURE() << "the curve was split on past 2^16 pieces";
        }
        GLIB_SetRawAllocator(previous);
        EXPECT_EQ(p.GetOperatorCount(), (1 << 16) + 1);
        EXPECT_EQ(p.GetPoint(p.GetPointCount() - 1), kQuarter.p3);
    }
}

TEST(GRPH_Measure, LengthAndCentre) {
    GRPH_Path r = Build({{Op::MoveTo, {{0, 0}}}, {Op::LineTo, {{10, 0}}}, {Op::LineTo, {{10, 20}}},
                         {Op::LineTo, {{0, 20}}}, {Op::ClosePath, {}}});
    GRPH_Point c(-1, -1);
    double length = -1;
    GRPH_PathLengthAndCenter(r, false, c, length, 0.01);
    EXPECT_DOUBLE_EQ(length, 60);
    EXPECT_EQ(c, GRPH_Point(5, 10));

    GRPH_PathLengthAndCenter(GRPH_Path(), true, c, length, 0.01);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(c, GRPH_Point(0, 0));

    // A quarter arc: close to the arc length, centre on the diagonal.
    GRPH_Path arc;
    arc.AddPointOperator(Op::MoveTo, kQuarter.p0);
    arc.AddCurveOperator(Op::CurveTo, kQuarter.p1, kQuarter.p2, kQuarter.p3);
    GRPH_PathLengthAndCenter(arc, false, c, length, 0.01);
    EXPECT_NEAR(length, 50 * kPi, 0.2);
    EXPECT_NEAR(c.x, c.y, 1e-9);
    EXPECT_NEAR(c.x, 200 / kPi, 0.5);  // centroid of a quarter-circle arc: 2R/pi
}

TEST(GRPH_Measure, DistanceToSegment) {
    struct Case {
        GRPH_Point p, a, b;
        double distance, angle;
    } cases[] = {
        {{15, 0}, {0, 0}, {10, 0}, 5, kPi},             // beyond the end, on the extension
        {{5, 3}, {0, 0}, {10, 0}, 3, -1},               // over the middle
        {{-3, 4}, {0, 0}, {10, 0}, 5, std::acos(-0.6)}, // before the start
        {{13, 4}, {0, 0}, {10, 0}, 5, std::acos(-0.6)}, // beyond the end, off the line
        {{10, 4}, {0, 0}, {10, 0}, 4, kPi / 2},         // over the end point
        {{3, 4}, {1, 1}, {1, 1}, std::sqrt(13), -1},    // degenerate segment
        {{10, 0}, {0, 0}, {10, 0}, 0, -1},              // on the end point
    };
    for (const Case& c : cases) {
        double angle = 99;
        EXPECT_NEAR(GRPH_DistanceToSegment(c.p, c.a, c.b, angle), c.distance, 1e-12) << c.p;
        EXPECT_NEAR(angle, c.angle, 1e-12) << c.p;
    }
}

TEST(GRPH_Clip, OutcodesAndParameters) {
    GRPH_Rect r(0, 0, 10, 10);
    EXPECT_EQ(GRPH_ClipOutcode({0, 10}, r), 0);
    EXPECT_EQ(GRPH_ClipOutcode({-1, 11}, r), GRPH_kClipLeft | GRPH_kClipAbove);
    EXPECT_EQ(GRPH_ClipOutcode({11, -1}, r), GRPH_kClipRight | GRPH_kClipBelow);

    double t0 = 0, t1 = 1;
    EXPECT_TRUE(GRPH_ClipParameter(2, 1, t0, t1));
    EXPECT_EQ(t0, 0.5);
    EXPECT_FALSE(GRPH_ClipParameter(2, 3, t0, t1));  // r = 1.5 > t1
    EXPECT_TRUE(GRPH_ClipParameter(-4, -3, t0, t1));
    EXPECT_EQ(t1, 0.75);
    EXPECT_FALSE(GRPH_ClipParameter(-4, -1, t0, t1));  // r = 0.25 < t0
    EXPECT_TRUE(GRPH_ClipParameter(0, 0, t0, t1));     // parallel, on the boundary
    EXPECT_FALSE(GRPH_ClipParameter(-1e-7, 1e-9, t0, t1));  // parallel, outside
}

TEST(GRPH_Clip, Lines) {
    const GRPH_Rect r(0, 0, 10, 10);
    struct Case {
        const char* name;
        GRPH_LineSegment line;
        bool added;
        std::vector<GRPH_Point> points;
    } cases[] = {
        {"inside", {{1, 1}, {9, 5}}, true, {{1, 1}, {9, 5}}},
        {"crossing", {{-5, 5}, {15, 5}}, true, {{0, 5}, {10, 5}}},
        {"diagonal", {{-5, -5}, {5, 15}}, true, {{0, 5}, {2.5, 10}}},
        {"on the x0 border", {{0, -5}, {0, 15}}, true, {{0, 0}, {0, 10}}},
        {"outside", {{11, 0}, {20, 10}}, false, {}},
        {"misses the corner", {{-5, 6}, {6, 17}}, false, {}},
        {"tiny visible piece", {{-1, 5}, {1e-7, 5}}, false, {}},
    };
    for (const Case& c : cases) {
        GRPH_Path p;
        EXPECT_EQ(GRPH_ClipLine(c.line, r, p), c.added) << c.name;
        ASSERT_EQ(p.GetPointCount(), static_cast<int>(c.points.size())) << c.name;
        for (size_t i = 0; i < c.points.size(); ++i) ExpectNear(p.GetPoint(int(i)), c.points[i]);
    }
}

TEST(GRPH_Clip, PathLeavingAndReentering) {
    // A triangle whose apex lies above the square: the two edges to the apex are
    // cut at the top border, leaving a gap there.
    GRPH_Path tri = Build({{Op::MoveTo, {{2, 2}}}, {Op::LineTo, {{8, 2}}}, {Op::LineTo, {{5, 20}}}, {Op::ClosePath, {}}});
    GRPH_Path out;
    EXPECT_TRUE(GRPH_ClipPath(tri, false, GRPH_Rect(0, 0, 10, 10), out, 0.01));
    EXPECT_EQ(Codes(out), (std::vector<std::int32_t>{Op::MoveTo, Op::LineTo, Op::LineTo, Op::MoveTo, Op::LineTo}));
    std::vector<GRPH_Point> expected = {{2, 2}, {8, 2}, {8 - 3 * 8.0 / 18, 10}, {5 - 3 * 10.0 / 18, 10}, {2, 2}};
    for (size_t i = 0; i < expected.size(); ++i) ExpectNear(out.GetPoint(int(i)), expected[i]);

    // Entirely outside: nothing appended.
    GRPH_Path none;
    EXPECT_FALSE(GRPH_ClipPath(tri, true, GRPH_Rect(50, 50, 60, 60), none, 0.01));
    EXPECT_TRUE(none.IsEmpty());
}

TEST(GRPH_Clip, Curves) {
    GRPH_Path p;
    // Inside: kept as one curve.
    EXPECT_TRUE(GRPH_ClipCurve(kQuarter, GRPH_Rect(0, 0, 100, 100), p, 0.01));
    EXPECT_EQ(Codes(p), (std::vector<std::int32_t>{Op::MoveTo, Op::CurveTo}));
    // Control polygon outside on one side: nothing.
    GRPH_Path none;
    EXPECT_FALSE(GRPH_ClipCurve(kQuarter, GRPH_Rect(200, 0, 300, 100), none, 0.01));
    EXPECT_TRUE(none.IsEmpty());
    // Cut by x <= 50: every point of the result is inside, and the result reaches
    // the border where the arc crosses it.
    GRPH_Path half;
    GRPH_Rect left(0, 0, 50, 100);
    EXPECT_TRUE(GRPH_ClipCurve(kQuarter, left, half, 0.01));
    GRPH_Rect bounds = half.GetBounds();
    EXPECT_TRUE(bounds.IsWithin(left, 1e-9));
    EXPECT_NEAR(bounds.x1, 50, 1e-9);
    EXPECT_EQ(half.GetPoint(half.GetPointCount() - 1), kQuarter.p3);
}

TEST(GRPH_Edit, InsertOperator) {
    struct Case {
        int after;
        int code;
        std::vector<std::int32_t> codes;
        int insertedAt;
    } cases[] = {
        {3, Op::LineTo, {Op::MoveTo, Op::LineTo, Op::LineTo, Op::LineTo, Op::LineTo}, 4},
        {10, Op::LineTo, {Op::MoveTo, Op::LineTo, Op::LineTo, Op::LineTo, Op::LineTo}, 4},
        {1, Op::LineTo, {Op::MoveTo, Op::LineTo, Op::LineTo, Op::LineTo, Op::LineTo}, 2},
        {-1, Op::MoveTo, {Op::MoveTo, Op::MoveTo, Op::LineTo, Op::LineTo, Op::LineTo}, 0},
        {0, Op::ClosePath, {Op::MoveTo, Op::ClosePath, Op::LineTo, Op::LineTo, Op::LineTo}, 1},
    };
    for (const Case& c : cases) {
        GRPH_Path p = Build({{Op::MoveTo, {{0, 0}}}, {Op::LineTo, {{1, 0}}}, {Op::LineTo, {{1, 1}}}, {Op::LineTo, {{0, 1}}}});
        GRPH_InsertOperator(p, c.after, c.code, {7, 7});
        EXPECT_EQ(Codes(p), c.codes) << c.after;
        if (c.code != Op::ClosePath) {
            EXPECT_EQ(p.GetPoint(p.GetPointIndex(c.insertedAt, 0)), GRPH_Point(7, 7));
        }
        EXPECT_EQ(p.GetPointCount(), c.code == Op::ClosePath ? 4 : 5);
    }
    // A Rect is given by two opposite corners; curves by their points.
    GRPH_Path p;
    GRPH_InsertOperator(p, -1, Op::Rect, {1, 2}, {5, 0}, {0, 6});
    EXPECT_EQ(Points(p), (std::vector<GRPH_Point>{{1, 2}, {5, 2}, {1, 6}}));
    GRPH_InsertOperator(p, 0, Op::CurveToY, {3, 3}, {4, 4});
    EXPECT_EQ(Codes(p), (std::vector<std::int32_t>{Op::Rect, Op::CurveToY}));
    EXPECT_EQ(p.GetPoint(4), GRPH_Point(4, 4));
    EXPECT_EQ(FatalText([] {
                  GRPH_Path q = Square();
                  GRPH_InsertOperator(q, 0, 9, {0, 0});
              }),
              L"Unexpected path operator: 9");
}

TEST(GRPH_Edit, RemoveOperator) {
    const GRPH_Point p0(10, 10), p1(20, 10), p2(20, 20), p3(10, 20);
    struct Case {
        int index;
        int returned;
        std::vector<std::int32_t> codes;
        std::vector<GRPH_Point> points;
    } cases[] = {
        {0, 0, {Op::MoveTo, Op::LineTo, Op::LineTo, Op::ClosePath}, {p3, p1, p2}},
        {2, 1, {Op::MoveTo, Op::LineTo, Op::LineTo, Op::ClosePath}, {p0, p1, p3}},
        {4, 3, {Op::MoveTo, Op::LineTo, Op::LineTo, Op::LineTo}, {p0, p1, p2, p3}},
        {-1, -1, {}, {}},
    };
    for (const Case& c : cases) {
        GRPH_Path p = Square();
        EXPECT_EQ(GRPH_RemoveOperator(p, c.index), c.returned) << c.index;
        EXPECT_EQ(Codes(p), c.codes) << c.index;
        EXPECT_EQ(Points(p), c.points) << c.index;
    }
    // Removing the start of an outline without a ClosePath, of a single operator,
    // and of an empty path.
    GRPH_Path open = Build({{Op::MoveTo, {p0}}, {Op::LineTo, {p1}}, {Op::LineTo, {p2}}});
    EXPECT_EQ(GRPH_RemoveOperator(open, 0), 0);
    EXPECT_EQ(Codes(open), (std::vector<std::int32_t>{Op::MoveTo, Op::LineTo}));
    EXPECT_EQ(Points(open), (std::vector<GRPH_Point>{p2, p1}));
    GRPH_Path single = Build({{Op::MoveTo, {p0}}});
    EXPECT_EQ(GRPH_RemoveOperator(single, 0), -1);
    EXPECT_TRUE(single.IsEmpty());
    GRPH_Path empty;
    EXPECT_EQ(GRPH_RemoveOperator(empty, 0), -1);
    GRPH_Path closes = Build({{Op::MoveTo, {p0}}, {Op::ClosePath, {}}, {Op::ClosePath, {}}});
    EXPECT_EQ(GRPH_RemoveOperator(closes, 0), -1);
    EXPECT_TRUE(closes.IsEmpty());
}

TEST(GRPH_Edit, NearestEdge) {
    GRPH_Path sq = Square();
    struct Case {
        GRPH_Point p;
        int after;
    } cases[] = {
        {{15, 9}, 0},     // first edge
        {{20.5, 15}, 1},  // middle of the second edge
        {{15, 21}, 2},    // third edge
        {{9, 15}, 3},     // the closing edge: the last operator before the ClosePath
        {{21, 8}, 0},     // beyond the corner (20, 10), nearer the direction of the first edge
        {{22, 9}, 1},     // beyond the same corner, nearer the direction of the second edge
    };
    for (const Case& c : cases) EXPECT_EQ(GRPH_NearestEdge(sq, c.p, 0), c.after) << c.p;

    EXPECT_EQ(GRPH_NearestEdge(GRPH_Path(), {0, 0}, 0), -1);
    EXPECT_EQ(GRPH_NearestEdge(Build({{Op::MoveTo, {{0, 0}}}, {Op::LineTo, {{0, 0}}}}), {1, 1}, 0), -1);
    EXPECT_EQ(GRPH_NearestEdge(Build({{Op::MoveTo, {{5, 5}}}}), {1, 1}, 0), 0);
    EXPECT_EQ(FatalText([] {
                  GRPH_Path p = Square();
                  p.AddCurveOperator(Op::CurveTo, {1, 1}, {2, 2}, {3, 3});
                  GRPH_NearestEdge(p, {0, 0}, 0);
              }),
              L"Unsupported path operators: 1");
}

TEST(GRPH_Edit, FirstNonOriginOperatorAndSubPath) {
    GRPH_Path p = Build({{Op::MoveTo, {{0, 0}}}, {Op::CurveTo, {{5, 5}, {6, 6}, {0, 0}}}, {Op::ClosePath, {}},
                         {Op::Rect, {{-2, -2}, {4, -2}, {-2, 2}}}, {Op::LineTo, {{3, 0}}}});
    GRPH_Point at;
    EXPECT_EQ(GRPH_FirstNonOriginOperator(p, 0, at), 3);  // the Rect's centre (1, 0)
    EXPECT_EQ(at, GRPH_Point(1, 0));
    EXPECT_EQ(GRPH_FirstNonOriginOperator(p, 4, at), 4);
    EXPECT_EQ(at, GRPH_Point(3, 0));
    EXPECT_EQ(GRPH_FirstNonOriginOperator(p, 5, at), -1);
    EXPECT_EQ(GRPH_FirstNonOriginOperator(GRPH_Path(), 0, at), -1);
    EXPECT_EQ(FatalText([] {
                  GRPH_Point q;
                  GRPH_FirstNonOriginOperator(Build({{Op::MoveTo, {{0, 0}}}, {8, {}}}), 0, q);
              }),
              L"Unexpected path operator: 8");

    // A rotated Rect comes back axis-parallel.
    GRPH_Path r = Build({{Op::MoveTo, {{9, 9}}}, {Op::Rect, {{0, 0}, {4, 1}, {-1, 3}}}, {Op::LineTo, {{1, 1}}}});
    GRPH_Path sub = GRPH_SubPath(r, 1, 2);
    EXPECT_EQ(Codes(sub), (std::vector<std::int32_t>{Op::Rect, Op::LineTo}));
    EXPECT_EQ(Points(sub), (std::vector<GRPH_Point>{{0, 0}, {4, 0}, {0, 3}, {1, 1}}));
    EXPECT_TRUE(GRPH_SubPath(GRPH_Path(), 0, 3).IsEmpty());
}

TEST(GRPH_Edit, SetPathPoint) {
    GRPH_Path p = Square();
    GRPH_SetPathPoint(p, 2, 0, {25, 25});
    GRPH_SetPathPoint(p, 4, 0, {99, 99});  // ClosePath: nothing
    EXPECT_EQ(Points(p), (std::vector<GRPH_Point>{{10, 10}, {20, 10}, {25, 25}, {10, 20}}));
}

TEST(GRPH_Markers, ControlPointsPath) {
    GRPH_Path p = Build({{Op::MoveTo, {{0, 0}}}, {Op::CurveTo, {{1, 0}, {2, 1}, {2, 2}}}, {Op::ClosePath, {}}});
    GRPH_Path m = GRPH_ControlPointsPath(p, -1, 2);
    EXPECT_EQ(Codes(m), (std::vector<std::int32_t>{Op::Rect, Op::LineTo, Op::MoveTo, Op::LineTo, Op::Rect, Op::Rect,
                                                   Op::Rect}));
    // Square of side 2 at (0, 0), then the handle lines, then squares at the curve's points.
    EXPECT_EQ(m.GetPoint(0), GRPH_Point(-1, -1));
    EXPECT_EQ(m.GetPoint(1), GRPH_Point(1, -1));
    EXPECT_EQ(m.GetPoint(2), GRPH_Point(-1, 1));
    EXPECT_EQ(m.GetPoint(3), GRPH_Point(1, 0));
    EXPECT_EQ(m.GetPoint(4), GRPH_Point(2, 1));
    EXPECT_EQ(m.GetPoint(5), GRPH_Point(2, 2));
    EXPECT_EQ(m.GetPoint(6), GRPH_Point(0, -1));

    GRPH_Path only = GRPH_ControlPointsPath(p, 0, 2);
    EXPECT_EQ(Codes(only), (std::vector<std::int32_t>{Op::Rect}));
    GRPH_Path rect = GRPH_ControlPointsPath(Build({{Op::Rect, {{0, 0}, {4, 0}, {0, 3}}}}), -1, 1);
    EXPECT_EQ(rect.GetOperatorCount(), 4);
    EXPECT_EQ(rect.GetPoint(9), GRPH_Point(3.5, 2.5));  // square at (4, 3)
    EXPECT_TRUE(GRPH_ControlPointsPath(GRPH_Path(), -1, 1).IsEmpty());
}

TEST(GRPH_Markers, BoundsHandles) {
    GRPH_Path sq = Square();
    GRPH_Path h = GRPH_BoundsHandlesPath(sq);
    EXPECT_EQ(Points(h), (std::vector<GRPH_Point>{{15, 15}, {10, 10}, {15, 10}, {20, 10}, {20, 15}, {20, 20},
                                                  {15, 20}, {10, 20}, {10, 15}}));
    EXPECT_EQ(h.GetOperator(1), Op::MoveTo);
    EXPECT_EQ(h.GetOperator(8), Op::LineTo);
    EXPECT_TRUE(GRPH_BoundsHandlesPath(GRPH_Path()).IsEmpty());

    struct Case {
        GRPH_Point p;
        double tolerance;
        int handle;
    } cases[] = {{{10, 10}, 1, 0}, {{21, 10}, 1, 1}, {{20, 20}, 1, 2}, {{10, 20}, 1, 3}, {{15, 20.5}, 1, 4},
                 {{15, 10}, 1, 5}, {{10, 15}, 1, 6}, {{20, 15}, 1, 7}, {{15, 15}, 1, 8}, {{12, 12}, 1, -1},
                 {{12, 12}, 3, 0}, {{15, 15}, 5, 0}};  // large tolerances: the first hit in order wins
    for (const Case& c : cases) EXPECT_EQ(GRPH_HitBoundsHandle(sq, c.p, c.tolerance), c.handle) << c.p;
    EXPECT_EQ(GRPH_HitBoundsHandle(GRPH_Path(), {0, 0}, 1), -1);
}

TEST(GRPH_Markers, IsRectangle) {
    struct Case {
        const char* name;
        GRPH_Path path;
        bool rectangle;
    } cases[] = {
        {"closed square", Square(), true},
        {"Rect then ClosePath", Build({{Op::Rect, {{0, 0}, {4, 0}, {0, 3}}}, {Op::ClosePath, {}}}), true},
        {"Rect then LineTo", Build({{Op::Rect, {{0, 0}, {4, 0}, {0, 3}}}, {Op::LineTo, {{1, 1}}}}), false},
        {"starts vertical", Build({{Op::MoveTo, {{0, 0}}}, {Op::LineTo, {{0, 3}}}, {Op::LineTo, {{4, 3}}},
                                   {Op::LineTo, {{4, 0}}}, {Op::ClosePath, {}}}), true},
        {"closed by LineTo", Build({{Op::MoveTo, {{0, 0}}}, {Op::LineTo, {{4, 0}}}, {Op::LineTo, {{4, 3}}},
                                    {Op::LineTo, {{0, 3}}}, {Op::LineTo, {{0.001, 0}}}}), true},
        {"LineTo elsewhere", Build({{Op::MoveTo, {{0, 0}}}, {Op::LineTo, {{4, 0}}}, {Op::LineTo, {{4, 3}}},
                                    {Op::LineTo, {{0, 3}}}, {Op::LineTo, {{0, 1}}}}), false},
        {"open", Build({{Op::MoveTo, {{0, 0}}}, {Op::LineTo, {{4, 0}}}, {Op::LineTo, {{4, 3}}}, {Op::LineTo, {{0, 3}}}}),
         false},
        {"trapezoid", Build({{Op::MoveTo, {{0, 0}}}, {Op::LineTo, {{4, 0}}}, {Op::LineTo, {{3, 3}}},
                             {Op::LineTo, {{0, 3}}}, {Op::ClosePath, {}}}), false},
        {"rotated square", Build({{Op::MoveTo, {{0, 0}}}, {Op::LineTo, {{1, 1}}}, {Op::LineTo, {{0, 2}}},
                                  {Op::LineTo, {{-1, 1}}}, {Op::ClosePath, {}}}), false},
        {"second subpath", Build({{Op::MoveTo, {{0, 0}}}, {Op::LineTo, {{4, 0}}}, {Op::LineTo, {{4, 3}}},
                                  {Op::LineTo, {{0, 3}}}, {Op::ClosePath, {}}, {Op::MoveTo, {{9, 9}}}}), false},
        {"empty", GRPH_Path(), false},
    };
    for (const Case& c : cases) EXPECT_EQ(GRPH_IsRectangle(c.path, 0.01), c.rectangle) << c.name;
}

TEST(GRPH_Markers, AddSquare) {
    GRPH_Path p;
    GRPH_AddSquare(p, {5, 5}, 4);
    EXPECT_EQ(Points(p), (std::vector<GRPH_Point>{{3, 3}, {7, 3}, {3, 7}}));
}

}  // namespace
