// Positions along sub-paths: points, forward distances, walks both ways and
// past the loop, the shorter way, chord directions and tangents.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "TENG/geometry/TENG_CurveMeasures.h"
#include "TENG/geometry/TENG_DashWalk.h"
#include "TENG/geometry/TENG_PathSet.h"
#include "TENG/geometry/TENG_SubPathBuilding.h"
#include "TENG/geometry/TENG_SubPathPositions.h"

namespace {

constexpr TENG_PathSetSteps kPosSteps{4, 8, 8, 4, 4, 4, 4, 4, 4, 4, 4, 4};

// Sub-path 0: the 10 x 10 square (0,0) (0,10) (10,10) (10,0), clockwise.
// Sub-path 1: a line (0,0) -> (20,0) and a curve back over the top.
class TENG_PositionsTest : public ::testing::Test {
protected:
    TENG_PathSet ps{kPosSteps};
    void SetUp() override
    {
        const TENG_Point sq[4] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
        TENG_PathSet::BeginSubPath(ps);
        for (int i = 0; i < 4; ++i) {
            TENG_LineRec& l = TENG_AppendIndexedRecord(ps.segments, ps.lines, 0, i);
            l.p[0] = sq[i];
            l.p[1] = sq[(i + 1) % 4];
        }
        ps.SubPath(0).segCount = 4;
        TENG_PathSet::BeginSubPath(ps);
        TENG_LineRec& l = TENG_AppendIndexedRecord(ps.segments, ps.lines, 1, 0);
        l.p[0] = {0, 0};
        l.p[1] = {20, 0};
        TENG_CurveRec& c = TENG_AppendCurveRecord(ps.segments, ps.curves, 1, 1);
        c = TENG_CurveRec{{{20, 0}, {20, 15}, {0, 15}, {0, 0}}};
        ps.SubPath(1).segCount = 2;
    }
    const TENG_SubPath& Square() const { return ps.SubPath(0); }
    static TENG_PathPosition Pos(int32_t seg, double t) { return TENG_PathPosition{seg, TENG_WholeCurve, t}; }
};

TEST_F(TENG_PositionsTest, ForwardDistances)
{
    struct Case {
        TENG_PathPosition a, b;
        double expected;
    };
    const Case cases[] = {
        {Pos(0, 0.5), Pos(0, 0.5), 0},
        {Pos(1, 0.0), Pos(0, 1.0), 0},      // end of one segment, start of the next
        {Pos(0, 0.5), Pos(0, 0.75), 2.5},
        {Pos(0, 0.5), Pos(2, 0.5), 20},
        {Pos(3, 0.5), Pos(0, 0.5), 10},     // wraps
        {Pos(0, 0.75), Pos(0, 0.5), 37.5},  // just before: the loop less the gap
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(TENG_DistanceAlong(Square(), c.a, c.b, ps, 0.03), c.expected)
            << c.a.seg << " " << c.a.t << " -> " << c.b.seg << " " << c.b.t;
}

// A walk given a limit gives the length itself up to the limit, and beyond
// it some length past the limit but no longer than the length.
TEST_F(TENG_PositionsTest, DistancesWithALimit)
{
    struct Case {
        TENG_PathPosition a, b;
        double limit, length;  // the length by hand
    };
    const Case cases[] = {
        {Pos(0, 0.5), Pos(2, 0.5), 20, 20},     // at the limit: the length
        {Pos(0, 0.5), Pos(2, 0.5), 25, 20},     // under it
        {Pos(0, 0.5), Pos(2, 0.5), 12, 20},     // past it after one whole side
        {Pos(0, 0.75), Pos(0, 0.5), 3, 37.5},   // past it on the first side
        {Pos(0, 0.5), Pos(0, 0.75), 1, 2.5},    // one side: no walk to cut short
        {Pos(3, 0.5), Pos(0, 0.5), 9.99, 10},   // wraps
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "limit " << c.limit << ", length " << c.length);
        const double d = TENG_DistanceAlong(Square(), c.a, c.b, ps, 0.03, c.limit);
        if (c.length <= c.limit) {
            EXPECT_DOUBLE_EQ(d, c.length);
        } else {
            EXPECT_GT(d, c.limit);
            EXPECT_LE(d, c.length);
        }
        int sign = 0;
        const double shorter = TENG_ShorterDistance(Square(), c.a, c.b, ps, 0.03, sign, c.limit);
        const double whole = TENG_ShorterDistance(Square(), c.a, c.b, ps, 0.03, sign);
        EXPECT_EQ(shorter > c.limit, whole > c.limit);
        if (whole <= c.limit) {
            EXPECT_EQ(shorter, whole);
        }
    }
}

TEST_F(TENG_PositionsTest, WalksBothWaysAndPastTheLoop)
{
    TENG_PathPosition out;
    double len = 5;  // exactly the rest of the start segment
    ASSERT_EQ(TENG_AdvancePosition(Square(), Pos(0, 0.5), len, ps, 0.03, out), 1);
    EXPECT_EQ(out.seg, 0);
    EXPECT_DOUBLE_EQ(out.t, 1);

    len = 17.5;
    ASSERT_EQ(TENG_AdvancePosition(Square(), Pos(0, 0.5), len, ps, 0.03, out), 1);
    EXPECT_EQ(out.seg, 2);
    EXPECT_DOUBLE_EQ(out.t, 0.25);

    len = -17.5;  // the mirror: back through segment 3 into segment 2
    ASSERT_EQ(TENG_AdvancePosition(Square(), Pos(0, 0.5), len, ps, 0.03, out), 1);
    EXPECT_EQ(out.seg, 2);
    EXPECT_DOUBLE_EQ(out.t, 0.75);

    len = 38;  // comes back onto the start segment before the start
    ASSERT_EQ(TENG_AdvancePosition(Square(), Pos(0, 0.5), len, ps, 0.03, out), 1);
    EXPECT_EQ(out.seg, 0);
    EXPECT_DOUBLE_EQ(out.t, 0.3);

    len = 46;  // longer than the loop (40): 0 and the excess
    EXPECT_EQ(TENG_AdvancePosition(Square(), Pos(0, 0.5), len, ps, 0.03, out), 0);
    EXPECT_DOUBLE_EQ(len, 6);
    len = -41;
    EXPECT_EQ(TENG_AdvancePosition(Square(), Pos(1, 0.2), len, ps, 0.03, out), 0);
    EXPECT_DOUBLE_EQ(len, 1);
}

TEST_F(TENG_PositionsTest, WalkingThenMeasuringGivesTheLengthOnCurves)
{
    const TENG_SubPath& sp = ps.SubPath(1);
    const TENG_PathPosition start = Pos(0, 0.25);
    for (double d : {1.0, 14.9, 15.0, 22.2, 30.0, 41.0}) {
        double len = d;
        TENG_PathPosition out;
        ASSERT_EQ(TENG_AdvancePosition(sp, start, len, ps, 0.03, out), 1) << d;
        EXPECT_NEAR(TENG_DistanceAlong(sp, start, out, ps, 0.03), d, 1e-9) << d;
        double back = -d;
        TENG_PathPosition home;
        ASSERT_EQ(TENG_AdvancePosition(sp, out, back, ps, 0.03, home), 1);
        EXPECT_EQ(home.seg, 0);
        EXPECT_NEAR(home.t, 0.25, 1e-9) << d;
    }
}

// A point named on the whole curve (a crossing found where the curve was
// taken as flat) while the lengths flatten it finer: the two lengths to the
// point, from the start and from the end, add up to the curve's length, and
// a short walk forward from it lands just after it, not back near the
// curve's start.
TEST_F(TENG_PositionsTest, PointsNamedOnACoarserPieceMeasureAndWalkFromThemselves)
{
    const TENG_SubPath& sp = ps.SubPath(1);
    const TENG_CurveRec& arch = ps.Curve(-ps.Segment(sp.firstSeg + 1).geom);
    const double whole = TENG_CurveLengthTo(arch, 0.03, nullptr, 0.0, 0);
    for (double t : {0.1, 0.3, 0.7}) {
        SCOPED_TRACE(t);
        const TENG_PiecePos pos = TENG_WholeCurve;
        const double before = TENG_CurveLengthTo(arch, 0.03, &pos, t, 0);
        const double after = TENG_CurveLengthTo(arch, 0.03, &pos, t, 1);
        EXPECT_NEAR(before + after, whole, 1e-9);
        double d = 1e-6;
        TENG_PathPosition out;
        ASSERT_EQ(TENG_AdvancePosition(sp, Pos(1, t), d, ps, 0.03, out), 1);
        EXPECT_EQ(out.seg, 1);
        EXPECT_GT(TENG_SegmentFraction(out), t);
        EXPECT_LT(TENG_SegmentFraction(out), t + 1e-4);
    }
}

TEST_F(TENG_PositionsTest, ShorterWayAndItsSign)
{
    int sign = 0;
    EXPECT_DOUBLE_EQ(TENG_ShorterDistance(Square(), Pos(0, 0.5), Pos(1, 0.5), ps, 0.03, sign), 10);
    EXPECT_EQ(sign, -1);
    EXPECT_DOUBLE_EQ(TENG_ShorterDistance(Square(), Pos(1, 0.5), Pos(0, 0.5), ps, 0.03, sign), 10);
    EXPECT_EQ(sign, 1);
    EXPECT_DOUBLE_EQ(TENG_ShorterDistance(Square(), Pos(2, 0.5), Pos(2, 0.5), ps, 0.03, sign), 0);
    EXPECT_EQ(sign, 1);
}

TEST_F(TENG_PositionsTest, ChordDirectionOnStraightAndCorner)
{
    TENG_Point point, unit;
    ASSERT_EQ(TENG_ChordDirection(ps, 0, Pos(1, 0.2), 4, point, unit, 1, 0.99), 1);
    EXPECT_DOUBLE_EQ(unit.x, 1);
    EXPECT_DOUBLE_EQ(unit.y, 0);
    EXPECT_DOUBLE_EQ(point.x, 2);
    // Across the corner at (10,10): retried from the corner, straight again.
    ASSERT_EQ(TENG_ChordDirection(ps, 0, Pos(1, 0.9), 4, point, unit, 1, 0.99), 1);
    EXPECT_DOUBLE_EQ(point.x, 10);
    EXPECT_DOUBLE_EQ(point.y, 10);
    EXPECT_DOUBLE_EQ(unit.y, -1);
    // Without retry the bent chord fails the straightness asked for.
    EXPECT_EQ(TENG_ChordDirection(ps, 0, Pos(1, 0.9), 4, point, unit, 0, 0.99), 0);
}

TEST_F(TENG_PositionsTest, TangentsOnLinesAndCurves)
{
    TENG_Point point, unit;
    ASSERT_EQ(TENG_TangentAt(ps, 0, 2, TENG_WholeCurve, 0.5, point, unit), 1);
    EXPECT_DOUBLE_EQ(point.x, 10);
    EXPECT_DOUBLE_EQ(point.y, 5);
    EXPECT_DOUBLE_EQ(unit.y, -1);
    // The curve's exact start: its start tangent (straight up).
    ASSERT_EQ(TENG_TangentAt(ps, 1, 1, TENG_WholeCurve, 0.0, point, unit), 1);
    EXPECT_EQ(point.x, 20);
    EXPECT_DOUBLE_EQ(unit.y, 1);
    // Its middle, on a chord of a flat piece: pointing left.
    TENG_PiecePos pos = 0;
    double t = 0;
    double d = TENG_CurveLengthTo(ps.Curve(1), 0.03, nullptr, 0, 0) / 2;
    ASSERT_EQ(TENG_CurveParamAtLength(ps.Curve(1), 0.03, d, 0, pos, t), 1);
    ASSERT_EQ(TENG_TangentAt(ps, 1, 1, pos, t, point, unit), 1);
    EXPECT_NEAR(unit.x, -1, 1e-3);
    EXPECT_NEAR(point.x, 10, 0.1);
    EXPECT_NEAR(point.y, 11.25, 0.05);
}

TEST_F(TENG_PositionsTest, PointsAndSegmentEnds)
{
    TENG_Point p;
    TENG_SubPathPointAt(p, 0, Pos(3, 0.25), ps);
    EXPECT_DOUBLE_EQ(p.x, 7.5);
    EXPECT_DOUBLE_EQ(p.y, 0);
    TENG_SubPathPointAt(p, 1, TENG_PathPosition{1, TENG_MakePiecePos(2, 1), 1.0}, ps);
    EXPECT_DOUBLE_EQ(p.x, 10);
    EXPECT_DOUBLE_EQ(p.y, 11.25);
    TENG_SegmentEnd(p, ps.Segment(5), ps);
    EXPECT_EQ(p.x, 0);
    TENG_SegmentStart(p, ps.Segment(5), ps);
    EXPECT_EQ(p.x, 20);
}

}  // namespace

namespace {

// The dash walk measures each segment once and keeps its place: every step
// must land where the length walked so far puts it, and a step past the last
// segment of the walk is refused.
TEST_F(TENG_PositionsTest, DashWalkLandsAtTheLengthWalked)
{
    // Sub-path 2: a line of 10, a curve of length 20, a line of 10. The curve
    // B(t) = (10 + 30t^2 - 20t^3, 30t(1 - t)) has speed 30 (1 - 2t + 2t^2):
    // the length to t is 30 (t - t^2 + 2t^3 / 3). Its flattened chords are a
    // little shorter (under 0.04 in all), hence the tolerance on the curve
    // and past it.
    TENG_PathSet::BeginSubPath(ps);
    TENG_LineRec& a = TENG_AppendIndexedRecord(ps.segments, ps.lines, 2, 0);
    a = TENG_LineRec{{{0, 0}, {10, 0}}};
    TENG_CurveRec& c = TENG_AppendCurveRecord(ps.segments, ps.curves, 2, 1);
    c = TENG_CurveRec{{{10, 0}, {10, 10}, {20, 10}, {20, 0}}};
    TENG_LineRec& b = TENG_AppendIndexedRecord(ps.segments, ps.lines, 2, 2);
    b = TENG_LineRec{{{20, 0}, {30, 0}}};
    ps.SubPath(2).segCount = 3;
    const TENG_SubPath& sp = ps.SubPath(2);
    const auto expectedAt = [](double walked) -> TENG_Point {
        if (walked <= 10)
            return {walked, 0};
        if (walked >= 30)
            return {walked - 10, 0};
        const double s = walked - 10;
        double lo = 0, hi = 1;
        for (int i = 0; i < 60; ++i) {
            const double m = 0.5 * (lo + hi);
            (30 * (m - m * m + 2 * m * m * m / 3) < s ? lo : hi) = m;
        }
        return {10 + 30 * lo * lo - 20 * lo * lo * lo, 30 * lo * (1 - lo)};
    };
    for (const int32_t lastSeg : {1, 2}) {
        const double end = lastSeg == 1 ? 30 : 40;
        for (const double step : {0.0, 0.37, 3.0, 11.0}) {
            TENG_DashWalk walk(ps, sp, lastSeg, 0.03);
            walk.MoveTo(Pos(0, 0.25));
            double walked = 2.5;
            int taken = 0;
            for (int i = 0; i < 200; ++i) {
                TENG_DashWalk::Step next;
                const bool ok = walk.Ahead(step, next);
                if (walked + step > end + 0.05) {
                    EXPECT_FALSE(ok) << "step " << step << " at " << walked;
                } else if (walked + step < end - 0.05) {
                    ASSERT_TRUE(ok) << "step " << step << " at " << walked;
                }
                if (!ok)
                    break;
                TENG_Point p;
                TENG_PointAtPosition(p, sp, next.position, ps);
                const TENG_Point q = expectedAt(walked + step);
                const double within = walked + step <= 10 ? 1e-9 : 0.05;
                EXPECT_NEAR(p.x, q.x, within) << "step " << step << " at " << walked;
                EXPECT_NEAR(p.y, q.y, within) << "step " << step << " at " << walked;
                walk.Take(next);
                walked += step;
                ++taken;
                if (step == 0.0 && i > 3)
                    break;
            }
            // Every step that fits was taken.
            if (step > 0) {
                EXPECT_EQ(taken, static_cast<int>((end - 2.5) / step + 1e-9)) << "step " << step;
            }
        }
    }
}

} // namespace
