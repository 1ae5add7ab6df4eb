// The engine's path sets: tables and dummies, appending and copying
// sub-paths, bounds, clearing and resetting, failed growth, sub-path
// building, areas and lengths, clean-up, and the box operations.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "GLIB/GLIB_BadAllocException.h"
#include "TENG/core/TENG_GVec.h"
#include "TENG/geometry/TENG_Box.h"
#include "TENG/geometry/TENG_PathSet.h"
#include "TENG/geometry/TENG_SubPathBuilding.h"
#include "TENG/geometry/TENG_SubPathMeasures.h"
#include "TENG/geometry/TENG_SubPathPositions.h"

namespace {

constexpr TENG_PathSetSteps kSmallSteps{4, 8, 8, 4, 4, 4, 4, 4, 4, 4, 4, 4};

// Appends a closed polygon of lines as one registered sub-path.
void AddPolygon(TENG_PathSet& ps, const std::vector<TENG_Point>& pts)
{
    TENG_SubPath* sp = TENG_PathSet::BeginSubPath(ps);
    const int32_t owner = ps.subPathCount - 1;
    const int32_t n = static_cast<int32_t>(pts.size());
    for (int32_t i = 0; i < n; ++i) {
        TENG_LineRec& line = TENG_AppendIndexedRecord(ps.segments, ps.lines, owner, i);
        line.p[0] = pts[i];
        line.p[1] = pts[(i + 1) % n];
    }
    sp = &ps.SubPath(owner);
    sp->segCount = n;
    sp->closure = 2;
}

// One sub-path: a line from a to b, then a curve back from b to a.
void AddLens(TENG_PathSet& ps, TENG_Point a, TENG_Point c1, TENG_Point c2, TENG_Point b)
{
    TENG_PathSet::BeginSubPath(ps);
    const int32_t owner = ps.subPathCount - 1;
    TENG_LineRec& line = TENG_AppendIndexedRecord(ps.segments, ps.lines, owner, 0);
    line.p[0] = a;
    line.p[1] = b;
    TENG_CurveRec& curve = TENG_AppendCurveRecord(ps.segments, ps.curves, owner, 1);
    curve.p[0] = b;
    curve.p[1] = c2;
    curve.p[2] = c1;
    curve.p[3] = a;
    ps.SubPath(owner).segCount = 2;
}

std::vector<TENG_Point> Square(double x, double y, double side, bool clockwise)
{
    if (clockwise)
        return {{x, y}, {x, y + side}, {x + side, y + side}, {x + side, y}};
    return {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}};
}

class FailingPathHeap {
public:
    FailingPathHeap() : m_Previous(TENG_SetGVecReallocator([](void*, std::size_t) -> void* { return nullptr; })) {}
    ~FailingPathHeap() { TENG_SetGVecReallocator(m_Previous); }

private:
    TENG_GVecReallocator m_Previous;
};

TEST(TENG_PathSetTest, NewSetHoldsDummiesAndFirstRecordsGetGeomOneAndMinusOne)
{
    TENG_PathSet ps(kSmallSteps);
    EXPECT_EQ(ps.lines.count, 1);
    EXPECT_EQ(ps.curves.count, 1);
    EXPECT_EQ(ps.subPathCount, 0);
    EXPECT_EQ(ps.sameDirOverlapFactor, -1.0);
    AddLens(ps, {0, 0}, {0, 5}, {10, 5}, {10, 0});
    EXPECT_EQ(ps.Segment(0).geom, 1);
    EXPECT_EQ(ps.Segment(1).geom, -1);
    EXPECT_EQ(ps.Segment(1).owner, 0);
    EXPECT_EQ(ps.Segment(1).index, 1);
}

TEST(TENG_PathSetTest, BeginSubPathTwiceWithoutSegmentsReturnsTheSameRecord)
{
    TENG_PathSet ps(kSmallSteps);
    TENG_SubPath* a = TENG_PathSet::BeginSubPath(ps);
    TENG_SubPath* b = TENG_PathSet::BeginSubPath(ps);
    EXPECT_EQ(a, b);
    EXPECT_EQ(ps.subPathCount, 1);
}

TEST(TENG_PathSetTest, AppendSubPathsCountsAndRanges)
{
    TENG_PathSet src(kSmallSteps);
    for (int i = 0; i < 5; ++i)
        AddPolygon(src, Square(10.0 * i, 0, 5, true));
    struct Case {
        int32_t first, count, appended;
    };
    const Case cases[] = {{0, -1, 5}, {1, 2, 2}, {3, 10, 2}, {5, 1, 0}, {7, -1, 0}, {4, 1, 1}, {2, 0, 0}};
    for (const Case& c : cases) {
        TENG_PathSet dst(kSmallSteps);
        AddPolygon(dst, Square(-20, -20, 1, true));
        const int32_t n = TENG_PathSet::AppendSubPaths(dst, src, c.first, c.count);
        EXPECT_EQ(n > 0 ? n : 0, c.appended) << c.first << " " << c.count;
        EXPECT_EQ(dst.subPathCount, 1 + c.appended);
        EXPECT_EQ(dst.subPaths.count, dst.subPathCount);
        EXPECT_EQ(dst.segments.count, 4 * (1 + c.appended));
        if (c.appended > 0) {
            TENG_Box box;
            TENG_PathSet::GetBounds(dst, 1, 1, box, 0);
            EXPECT_EQ(box.xmin, 10.0 * c.first);
        }
    }
}

TEST(TENG_PathSetTest, AppendedCopiesShareNothing)
{
    TENG_PathSet src(kSmallSteps);
    AddLens(src, {0, 0}, {0, 5}, {10, 5}, {10, 0});
    TENG_PathSet dst(kSmallSteps);
    TENG_PathSet::AppendSubPaths(dst, src, 0, 1);
    TENG_PathSet::AppendSubPaths(dst, src, 0, 1);
    EXPECT_EQ(dst.lines.count, 3);
    EXPECT_EQ(dst.curves.count, 3);
    dst.Curve(-dst.Segment(dst.SubPath(0).firstSeg + 1).geom).p[1].y = 99;
    EXPECT_EQ(dst.Curve(-dst.Segment(dst.SubPath(1).firstSeg + 1).geom).p[1].y, 5);
    EXPECT_EQ(src.Curve(1).p[2].y, 5);
}

TEST(TENG_PathSetTest, GetBoundsRangesAndQuickBoxes)
{
    TENG_PathSet ps(kSmallSteps);
    AddPolygon(ps, Square(0, 0, 1, true));
    AddPolygon(ps, Square(10, 10, 1, true));
    AddLens(ps, {20, 0}, {20, 8}, {30, 8}, {30, 0});  // control points stick out above the curve
    struct Case {
        int32_t first, last;
        double xmin, xmax;
    };
    const Case cases[] = {{0, -1, 0, 30}, {0, 1, 0, 11}, {1, 99, 10, 30}, {2, 0, 0, 1}, {1, 1, 10, 11}};
    for (const Case& c : cases) {
        TENG_Box box;
        TENG_PathSet::GetBounds(ps, c.first, c.last, box, 0);
        EXPECT_EQ(box.xmin, c.xmin) << c.first << " " << c.last;
        EXPECT_EQ(box.xmax, c.xmax) << c.first << " " << c.last;
    }
    TENG_Box exact, quick, squareExact, squareQuick;
    TENG_PathSet::GetBounds(ps, 2, 2, exact, 0);
    TENG_PathSet::GetBounds(ps, 2, 2, quick, 1);
    EXPECT_EQ(quick.ymax, 8);
    EXPECT_DOUBLE_EQ(exact.ymax, 6);  // 0.75 of the handles' height for a symmetric arch
    TENG_PathSet::GetBounds(ps, 0, 0, squareExact, 0);
    TENG_PathSet::GetBounds(ps, 0, 0, squareQuick, 1);
    EXPECT_EQ(squareExact.xmax, squareQuick.xmax);
    EXPECT_EQ(squareExact.ymax, squareQuick.ymax);
    TENG_PathSet empty(kSmallSteps);
    TENG_Box none;
    TENG_PathSet::GetBounds(empty, 0, -1, none, 0);
    EXPECT_EQ(none.xmin, 1e20);
    EXPECT_EQ(none.xmax, -1e20);
}

TEST(TENG_PathSetTest, ClearKeepsCapacityResetShrinksResetAnalysisKeepsGeometry)
{
    TENG_PathSet ps(kSmallSteps);
    for (int i = 0; i < 40; ++i)
        AddPolygon(ps, Square(i, 0, 1, true));
    for (int i = 0; i < 30; ++i)
        ps.crossings.Append<TENG_Crossing>();
    const int32_t segmentCapacity = ps.segments.allocated;
    ASSERT_GT(segmentCapacity, 8);

    ps.ResetAnalysis();
    EXPECT_EQ(ps.crossings.count, 0);
    EXPECT_EQ(ps.crossings.allocated, 4);
    EXPECT_EQ(ps.subPathCount, 40);
    EXPECT_EQ(ps.segments.count, 160);
    EXPECT_EQ(ps.lines.count, 161);

    ps.groupSplit = 3;
    ps.Clear();
    EXPECT_EQ(ps.subPathCount, 0);
    EXPECT_EQ(ps.groupSplit, 0);
    EXPECT_EQ(ps.lines.count, 1);
    EXPECT_EQ(ps.curves.count, 1);
    EXPECT_EQ(ps.segments.count, 0);
    EXPECT_EQ(ps.segments.allocated, segmentCapacity);

    for (int i = 0; i < 40; ++i)
        AddPolygon(ps, Square(i, 0, 1, true));
    EXPECT_EQ(ps.segments.allocated, segmentCapacity);  // refilled without growing
    ps.Reset();
    EXPECT_EQ(ps.segments.allocated, 8);
    EXPECT_EQ(ps.subPaths.allocated, 4);
    EXPECT_EQ(ps.lines.count, 1);
    EXPECT_EQ(ps.subPathCount, 0);
}

TEST(TENG_PathSetTest, FailedGrowthLeavesCountsUnchanged)
{
    TENG_PathSet src(kSmallSteps);
    for (int i = 0; i < 6; ++i)
        AddPolygon(src, Square(i, 0, 1, true));
    TENG_PathSet dst(kSmallSteps);
    AddPolygon(dst, Square(0, 0, 1, true));
    {
        FailingPathHeap failing;
        EXPECT_THROW(TENG_PathSet::AppendSubPaths(dst, src, 0, -1), GLIB_BadAllocException);
        EXPECT_THROW(TENG_PathSet::CopySubPath(src, 0, 0, dst), GLIB_BadAllocException);
        EXPECT_THROW(TENG_AddBoxSubPath(TENG_Box{0, 1, 0, 1}, dst), GLIB_BadAllocException);
    }
    EXPECT_EQ(dst.subPathCount, 1);
    EXPECT_EQ(dst.subPaths.count, 1);
    EXPECT_EQ(dst.segments.count, 4);
    EXPECT_EQ(dst.lines.count, 5);
    EXPECT_EQ(dst.curves.count, 1);
    EXPECT_EQ(TENG_PathSet::AppendSubPaths(dst, src, 0, -1), 6);
}

TEST(TENG_PathSetTest, CopySubPathReversedTwiceGivesBackTheGeometry)
{
    TENG_PathSet src(kSmallSteps);
    AddLens(src, {0, 0}, {1, 5}, {9, 6}, {10, 0});
    TENG_PathSet once(kSmallSteps), twice(kSmallSteps);
    TENG_PathSet::CopySubPath(src, 0, 1, once);
    once.subPathCount = 1;
    TENG_PathSet::CopySubPath(once, 0, 1, twice);
    twice.subPathCount = 1;
    // Reversed: the curve comes first, its control points in reverse order.
    EXPECT_LT(once.Segment(0).geom, 0);
    EXPECT_EQ(once.Curve(1).p[0].x, 0);
    EXPECT_EQ(once.Curve(1).p[1].x, 1);
    EXPECT_EQ(once.Line(1).p[0].x, 10);
    for (int s = 0; s < 2; ++s)
        EXPECT_EQ(twice.Segment(s).geom, src.Segment(s).geom);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(twice.Curve(1).p[i].x, src.Curve(1).p[i].x);
        EXPECT_EQ(twice.Curve(1).p[i].y, src.Curve(1).p[i].y);
    }
    EXPECT_EQ(twice.Line(1).p[1].x, src.Line(1).p[1].x);
}

TEST(TENG_PathSetTest, BoxAndUnitSquareSubPaths)
{
    TENG_PathSet ps(kSmallSteps);
    TENG_AddBoxSubPath(TENG_Box{1, 3, 2, 5}, ps);
    EXPECT_EQ(ps.groupSplit, 1);
    EXPECT_EQ(ps.subPathCount, 1);
    EXPECT_EQ(ps.SubPath(0).segCount, 4);
    double area = 0, length = 0;
    TENG_SubPathAreaLength(ps, 0, 0, 0, area, length);
    EXPECT_DOUBLE_EQ(area, -6);  // counter-clockwise, y up
    EXPECT_DOUBLE_EQ(length, 10);
    const double m[6] = {2, 0, 0, 3, 10, 20};
    TENG_AddUnitSquare(ps, m);
    TENG_Box box;
    TENG_PathSet::GetBounds(ps, 1, 1, box, 0);
    EXPECT_EQ(box.xmin, 10);
    EXPECT_EQ(box.xmax, 12);
    EXPECT_EQ(box.ymin, 20);
    EXPECT_EQ(box.ymax, 23);
    TENG_SubPathAreaLength(ps, 1, 0, 0, area, length);
    EXPECT_DOUBLE_EQ(area, 6);  // the unit square runs clockwise
}

TEST(TENG_PathSetTest, TransformSubPathsCountRules)
{
    const double shift[6] = {1, 0, 0, 1, 100, 0};
    struct Case {
        int32_t first, count;
        std::vector<double> xmins;
    };
    const Case cases[] = {{1, -1, {0, 110, 120}}, {1, 9, {0, 110, 120}}, {0, 1, {100, 10, 20}}, {0, 0, {0, 10, 20}}};
    for (const Case& c : cases) {
        TENG_PathSet ps(kSmallSteps);
        for (int i = 0; i < 3; ++i)
            AddPolygon(ps, Square(10.0 * i, 0, 1, true));
        TENG_TransformSubPaths(ps, c.first, c.count, shift);
        for (int i = 0; i < 3; ++i) {
            TENG_Box box;
            TENG_PathSet::GetBounds(ps, i, i, box, 0);
            EXPECT_EQ(box.xmin, c.xmins[i]) << c.first << " " << c.count;
        }
    }
}

TEST(TENG_PathSetTest, UnitSquareAreaAndLengthAlsoFarFromTheOrigin)
{
    struct Case {
        double x;
        bool clockwise;
        int32_t absolute;
        double area;
    };
    const Case cases[] = {{0, true, 0, 1}, {0, false, 0, -1}, {0, false, 1, 1}, {1e6, true, 0, 1}, {1e6, false, 0, -1}};
    for (const Case& c : cases) {
        TENG_PathSet ps(kSmallSteps);
        AddPolygon(ps, Square(c.x, 1e6 - c.x, 1, c.clockwise));
        double area = 0, length = 0;
        TENG_SubPathAreaLength(ps, 0, 0, c.absolute, area, length);
        EXPECT_EQ(area, c.area) << c.x;
        EXPECT_EQ(length, 4) << c.x;
    }
    TENG_PathSet empty(kSmallSteps);
    TENG_PathSet::BeginSubPath(empty);
    double area = 1, length = 1;
    TENG_SubPathAreaLength(empty, 0, 0, 0, area, length);
    EXPECT_EQ(area, 0);
    EXPECT_EQ(length, 0);
}

TEST(TENG_PathSetTest, QuickAreaOfABulgingCurveIsItsControlPolygon)
{
    TENG_PathSet ps(kSmallSteps);
    ps.pardlim = 1e-5;
    AddLens(ps, {0, 0}, {0, 4}, {4, 4}, {4, 0});  // line along the x axis, curve arching back above
    double exact = 0, quick = 0, length = 0;
    TENG_SubPathAreaLength(ps, 0, 0, 1, exact, length);
    TENG_SubPathAreaLength(ps, 0, 1, 1, quick, length);
    EXPECT_DOUBLE_EQ(quick, 16);
    // The arch over the chord encloses 0.6 of its control square (worked out by
    // summing 200,000 chords).
    EXPECT_NEAR(exact, 9.6, 1e-3);
    EXPECT_GT(quick, exact);
}

TEST(TENG_PathSetTest, RemoveTwoLineSubPathsKeepsGroups)
{
    TENG_PathSet ps(kSmallSteps);
    AddPolygon(ps, {{0, 0}, {3, 0}});   // sliver of group 1, first line 3 long
    AddPolygon(ps, {{0, 0}, {1, 0}});   // sliver of group 1, 1 long
    ps.groupSplit = 2;
    AddPolygon(ps, Square(0, 0, 1, true));
    AddPolygon(ps, {{5, 5}, {5, 7}});   // group 2 sliver, 2 long
    TENG_PathSet copy(kSmallSteps);
    TENG_PathSet::AppendSubPaths(copy, ps, 0, -1);
    copy.groupSplit = 2;

    TENG_RemoveTwoLineSubPaths(ps, 4.0);  // removes the ones of length <= 2
    EXPECT_EQ(ps.subPathCount, 2);
    EXPECT_EQ(ps.groupSplit, 1);
    EXPECT_EQ(ps.SubPath(1).segCount, 4);

    TENG_RemoveTwoLineSubPaths(copy, 0);  // every two-line sub-path
    EXPECT_EQ(copy.subPathCount, 1);
    EXPECT_EQ(copy.subPaths.count, 1);
    EXPECT_EQ(copy.groupSplit, 0);
    EXPECT_EQ(copy.SubPath(0).segCount, 4);
}

TEST(TENG_PathSetTest, RemoveSmallSubPathsSparesGroupOneAndLongOnes)
{
    TENG_PathSet ps(kSmallSteps);
    AddPolygon(ps, {{0, 0}, {0.01, 0.001}, {0.02, 0}});  // thin crumb in group 1: stays
    ps.groupSplit = 1;
    AddPolygon(ps, {{0, 0}, {0.05, 0.001}, {0.1, 0}});   // thin crumb: goes
    AddPolygon(ps, Square(0, 0, 0.1, true));             // small but thick: stays
    std::vector<TENG_Point> many;
    for (int i = 0; i < 20; ++i)
        many.push_back({0.005 * i, 0.0001 * (i % 2)});
    AddPolygon(ps, many);  // thin but 20 segments: stays
    TENG_RemoveSmallSubPaths(ps, 15, 4 * 0.03, 0.5 * 0.03);
    ASSERT_EQ(ps.subPathCount, 3);
    EXPECT_EQ(ps.SubPath(0).segCount, 3);
    EXPECT_EQ(ps.SubPath(1).segCount, 4);
    EXPECT_EQ(ps.SubPath(2).segCount, 20);
    // Nothing to remove: counts stay.
    TENG_RemoveSmallSubPaths(ps, 15, 4 * 0.03, 0.5 * 0.03);
    EXPECT_EQ(ps.subPathCount, 3);
}

TEST(TENG_PathSetTest, CompactSubPathsDropsMarkedOnes)
{
    TENG_PathSet ps(kSmallSteps);
    for (int i = 0; i < 4; ++i)
        AddPolygon(ps, Square(i, 0, 1, true));
    ps.SubPath(1).mark = 3;
    ps.SubPath(3).mark = -1;
    ps.groupSplit = 2;
    TENG_CompactSubPaths(ps);
    EXPECT_EQ(ps.subPathCount, 2);
    EXPECT_EQ(ps.groupSplit, 2);
    TENG_Box box;
    TENG_PathSet::GetBounds(ps, 1, 1, box, 0);
    EXPECT_EQ(box.xmin, 2);
}

TEST(TENG_PathSetTest, SplitLongSubPathsCutsAt3500Segments)
{
    // A circle of n segments (clockwise), plus a small square before it.
    const auto circle = [](int n) {
        std::vector<TENG_Point> pts;
        for (int i = 0; i < n; ++i) {
            const double a = -2 * M_PI * i / n;
            pts.push_back({500 + 400 * std::cos(a), 500 + 400 * std::sin(a)});
        }
        return pts;
    };
    for (int n : {3499, 3500, 9001}) {
        TENG_PathSet ps(kSmallSteps), scratch(kSmallSteps);
        AddPolygon(ps, Square(0, 0, 1, true));
        ps.groupSplit = 1;
        AddPolygon(ps, circle(n));
        TENG_SplitLongSubPaths(ps, scratch, 3500, 700);
        if (n < 3500) {
            EXPECT_EQ(ps.subPathCount, 2);
            EXPECT_EQ(ps.SubPath(1).segCount, n);
            continue;
        }
        EXPECT_EQ(ps.groupSplit, 1);
        ASSERT_GT(ps.subPathCount, 3) << n;
        // The first chunk: segments n/2 - 350 .. n/2 + 351 of the circle and one cut.
        const TENG_SubPath& first = ps.SubPath(1);
        EXPECT_EQ(first.segCount, 702 + 1);
        TENG_Point start, expected;
        TENG_SegmentStart(start, ps.Segment(first.firstSeg), ps);
        expected = circle(n)[n / 2 - 350];
        EXPECT_EQ(start.x, expected.x);
        EXPECT_EQ(start.y, expected.y);
        // Every chunk is closed and contiguous; their areas add up to the circle's.
        double total = 0;
        for (int32_t i = 1; i < ps.subPathCount; ++i) {
            const TENG_SubPath& sp = ps.SubPath(i);
            for (int32_t s = 0; s < sp.segCount; ++s) {
                TENG_Point end, next;
                TENG_SegmentEnd(end, ps.Segment(sp.firstSeg + s), ps);
                TENG_SegmentStart(next, ps.Segment(sp.firstSeg + (s + 1) % sp.segCount), ps);
                ASSERT_EQ(end.x, next.x) << n << " chunk " << i << " seg " << s;
                ASSERT_EQ(end.y, next.y);
            }
            double a = 0, l = 0;
            TENG_SubPathAreaLength(ps, i, 0, 0, a, l);
            EXPECT_GT(a, 0);
            total += a;
        }
        TENG_PathSet whole(kSmallSteps);
        AddPolygon(whole, circle(n));
        double area = 0, length = 0;
        TENG_SubPathAreaLength(whole, 0, 0, 0, area, length);
        EXPECT_NEAR(total, area, 1e-6 * area);
    }
}

TEST(TENG_BoxTest, OverlapInsideAndPointCases)
{
    const TENG_Box a{0, 1, 0, 1};
    struct Overlap {
        TENG_Box b;
        double tol;
        int expected;
    };
    const Overlap overlaps[] = {
        {{1, 2, 0, 1}, 0, 1},     {{1, 2, 0, 1}, -0.1, 0}, {{1.5, 2, 0, 1}, 0.5, 1},
        {{1.5, 2, 0, 1}, 0.4, 0}, {{0, 1, -3, -0.5}, 0.5, 1}, {{0, 1, 1.6, 2}, 0.5, 0},
    };
    for (const Overlap& o : overlaps) {
        EXPECT_EQ(TENG_BoxesOverlap(a, o.b, o.tol), o.expected) << o.b.xmin << " " << o.tol;
        EXPECT_EQ(TENG_BoxesOverlap(o.b, a, o.tol), o.expected);
        const TENG_BoxF af{0, 1, 0, 1};
        const TENG_BoxF bf{static_cast<float>(o.b.xmin), static_cast<float>(o.b.xmax),
                           static_cast<float>(o.b.ymin), static_cast<float>(o.b.ymax)};
        EXPECT_EQ(TENG_BoxesOverlapF(af, bf, static_cast<float>(o.tol)), o.expected);
    }
    EXPECT_EQ(TENG_FloatBoxesTouch(TENG_BoxF{0, 1, 0, 1}, TENG_BoxF{1, 2, 1, 2}), 1);
    EXPECT_EQ(TENG_FloatBoxesTouch(TENG_BoxF{0, 1, 0, 1}, TENG_BoxF{1.5f, 2, 0, 1}), 0);

    const TENG_Box outer{0, 10, 0, 10};
    EXPECT_EQ(TENG_BoxInside(TENG_Box{0, 10, 2, 3}, outer, 0), 1);
    EXPECT_EQ(TENG_BoxInside(TENG_Box{0, 10, 2, 3}, outer, 0.5), 0);
    EXPECT_EQ(TENG_BoxInside(TENG_Box{0.5, 9.5, 2, 3}, outer, 0.5), 1);
    EXPECT_EQ(TENG_BoxInsideF(TENG_BoxF{0.5f, 9.5f, 2, 3}, TENG_BoxF{0, 10, 0, 10}, 0.6f), 0);
    EXPECT_EQ(TENG_PointInBox(TENG_Point{10, 0}, outer), 1);
    EXPECT_EQ(TENG_PointInBox(TENG_Point{10.0000001, 0}, outer), 0);
    EXPECT_EQ(TENG_PointInBoxF(TENG_Point{5, 10}, TENG_BoxF{0, 10, 0, 10}), 1);

    TENG_Box box;
    TENG_BoxAddPoint(3, -2, box);
    EXPECT_EQ(box.xmin, 3);
    EXPECT_EQ(box.xmax, 3);
    EXPECT_EQ(box.ymin, -2);
    EXPECT_EQ(box.ymax, -2);
    TENG_Box united = outer;
    TENG_UnionBox(TENG_Box{}, united);
    EXPECT_EQ(united.xmin, 0);
    EXPECT_EQ(united.ymax, 10);
    TENG_Box widened;
    TENG_FloatBoxToBox(TENG_BoxF{0, 1, 2, 3}, 0.25, widened);
    EXPECT_EQ(widened.xmin, -0.25);
    EXPECT_EQ(widened.ymax, 3.25);
}

}  // namespace
