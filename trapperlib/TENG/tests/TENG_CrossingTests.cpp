// Crossings of engine paths: chords, lines and curves meeting (crossings,
// overlaps, touches, a full array), segment pairs of one outline (vertices
// proven or filtered away), the box trees against a brute-force run, crossing
// points against GEOS, and band crossings with their joints and capacity.

#include <gtest/gtest.h>

#include <geos_c.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <tuple>
#include <vector>

#include "TENG/geometry/TENG_BandCrossings.h"
#include "TENG/geometry/TENG_PathSet.h"
#include "TENG/geometry/TENG_SegmentIntersection.h"
#include "TENG/geometry/TENG_SubPathBuilding.h"
#include "TENG/geometry/TENG_SubPathIntersection.h"

namespace {

constexpr TENG_IntersectTolerances kTol{0.03, 1e-10, 1.0, 1.0, 0.01};
constexpr TENG_PathSetSteps kCrossSteps{16, 64, 64, 16, 4, 4, 4, 4, 16, 4, 4, 4};

TENG_LineRec Line(double x0, double y0, double x1, double y1) { return TENG_LineRec{{{x0, y0}, {x1, y1}}}; }
TENG_CurveRec Cubic(double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3)
{
    return TENG_CurveRec{{{x0, y0}, {x1, y1}, {x2, y2}, {x3, y3}}};
}

TEST(TENG_IntersectTest, LineCases)
{
    struct Case {
        const char* name;
        TENG_LineRec a, b;
        std::vector<int32_t> dirs;
        double tA, tB;  // of the first record
    };
    const Case cases[] = {
        {"right angle, middles", Line(0, 0, 2, 0), Line(1, -1, 1, 1), {-1}, 0.5, 0.5},
        {"right angle, other turn", Line(0, 0, 2, 0), Line(1, 1, 1, -1), {1}, 0.5, 0.5},
        {"end to end at an angle", Line(0, 0, 2, 0), Line(2, 0, 3, 5), {-1}, 1.0, 0.0},
        {"overlap by half, same way", Line(0, 0, 4, 0), Line(2, 0, 6, 0), {2, 3 + 667}, 0.5, 0.0},
        {"overlap by half, opposite", Line(0, 0, 4, 0), Line(6, 0, 2, 0), {-2, 3 + 667}, 0.5, 1.0},
        {"overlap below the minimum", Line(0, 0, 4, 0), Line(3.9999, 0, 6, 0), {}, 0, 0},
        {"apart", Line(0, 0, 4, 0), Line(0, 1, 4, 1), {}, 0, 0},
    };
    for (const Case& c : cases) {
        TENG_Crossing out[8];
        int32_t count = -1;
        ASSERT_EQ(TENG_IntersectLines(c.a, c.b, count, out, 8, kTol), 1) << c.name;
        ASSERT_EQ(count, static_cast<int32_t>(c.dirs.size())) << c.name;
        for (int32_t i = 0; i < count; ++i) {
            EXPECT_EQ(out[i].dir, c.dirs[i]) << c.name;
            EXPECT_EQ(out[i].bpart[0], TENG_WholeCurve);
        }
        if (count > 0) {
            EXPECT_NEAR(out[0].l[0], c.tA, 1e-9) << c.name;
            EXPECT_NEAR(out[0].l[1], c.tB, 1e-9) << c.name;
        }
    }
    // B crossing from the right of A (y down from A's direction) to its left: -1.
    // The overlap pair's points: where the common stretch begins and ends.
    TENG_Crossing out[4];
    int32_t count = 0;
    TENG_IntersectLines(Line(0, 0, 4, 0), Line(6, 0, 2, 0), count, out, 4, kTol);
    EXPECT_DOUBLE_EQ(out[0].xy[0].x, 2);
    EXPECT_DOUBLE_EQ(out[1].xy[0].x, 4);
    EXPECT_DOUBLE_EQ(out[0].xy[1].x, 2);
    EXPECT_DOUBLE_EQ(out[1].l[1], 0.5);  // B runs from 6 to 2: x = 4 is its middle
}

TEST(TENG_IntersectTest, CapacityOneStoresNothing)
{
    TENG_Crossing out[2];
    int32_t count = 0;
    EXPECT_EQ(TENG_IntersectLines(Line(0, 0, 2, 0), Line(1, -1, 1, 1), count, out, 1, kTol), 0);
    EXPECT_EQ(TENG_IntersectCurveLine(Cubic(0, -1, 1, 0, 1, 0, 2, 1), Line(0, 0, 2, 0), 1, count, out, 1, kTol), 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(TENG_IntersectLines(Line(0, 0, 4, 0), Line(2, 0, 6, 0), count, out, 2, kTol), 0);
}

TEST(TENG_IntersectTest, CurvesLinesCopiesAndTouches)
{
    TENG_Crossing out[64];
    int32_t count = 0;
    // A line through an arch twice: two singles in curve order.
    const TENG_CurveRec arch = Cubic(0, 0, 0, 4, 4, 4, 4, 0);
    ASSERT_EQ(TENG_IntersectCurveLine(arch, Line(-1, 1, 5, 1), 1, count, out, 64, kTol), 1);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(TENG_CompareCrossingsOnA(out[0], out[1]), -1);
    EXPECT_LT(out[0].xy[0].x, out[1].xy[0].x);
    EXPECT_EQ(out[0].dir, -out[1].dir);
    EXPECT_NEAR(out[0].xy[0].y, 1, 1e-9);
    // The same with the line as side 1.
    ASSERT_EQ(TENG_IntersectCurveLine(arch, Line(-1, 1, 5, 1), 2, count, out, 64, kTol), 1);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(out[0].bpart[0], TENG_WholeCurve);

    // A curve and its own copy: one overlap pair over the whole curve.
    ASSERT_EQ(TENG_IntersectCurves(arch, arch, count, out, 64, kTol), 1);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(out[0].dir, 2);
    EXPECT_GE(out[1].dir, 3);
    EXPECT_NEAR(out[0].xy[0].x, 0, 1e-9);
    EXPECT_NEAR(out[1].xy[0].x, 4, 1e-9);

    // Two arches crossing each other twice.
    ASSERT_EQ(TENG_IntersectCurves(arch, Cubic(2, 0, 2, 4, 6, 4, 6, 0), count, out, 64, kTol), 1);
    EXPECT_EQ(count, 1);

    // A line touching an arch at its top, where two pieces meet: one record of dir 0.
    const TENG_IntersectTolerances fine{0.01, 1e-10, 1.0, 1.0, 0.01};
    ASSERT_EQ(TENG_IntersectCurveLine(Cubic(0, 0, 0, 40, 4, 40, 4, 0), Line(0, 30, 4, 30), 1, count, out, 64, fine), 1);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(out[0].dir, 0);
    EXPECT_NEAR(out[0].xy[0].x, 2, 1e-9);
    EXPECT_NEAR(out[0].xy[0].y, 30, 1e-9);
}

TEST(TENG_IntersectTest, HugeOverlappingCurvesEndInBoundedWork)
{
    // Without a bound on piece pairs this pair visits up to 4^15 of them.
    const TENG_CurveRec huge = Cubic(0, 0, 1e300, -1e300, -1e300, 1e300, 1, 1);
    std::vector<TENG_Crossing> out(4096);
    int32_t count = 0;
    EXPECT_EQ(TENG_IntersectCurves(huge, huge, count, out.data(), 4096, kTol), 1);
    EXPECT_LT(count, 4096);
}

TEST(TENG_IntersectTest, ChordsTooLongToMeasureMeetNothing)
{
    // Their squared lengths overflow, or lie past the bound of 1e150 on a
    // length: no direction along them to place a crossing by. A short chord
    // lying along one too long was found to overlap it at parameters that
    // are not numbers, which no sort can order: the rows marked "along" show
    // that fault. The others met nothing before the bound too (the length
    // that overflows leaves no direction at all) and keep the bound from
    // breaking them.
    const struct {
        const char* what;
        TENG_LineRec a, b;
    } rows[] = {
        {"copies of one chord", Line(0, 0, 1e200, 0), Line(0, 0, 1e200, 0)},
        {"a chord and its reverse", Line(0, 0, 1e200, 1e200), Line(1e200, 1e200, 0, 0)},
        {"crossed by a short chord", Line(-1e200, 0, 1e200, 0), Line(0, -1, 0, 1)},
        {"crossing a short chord", Line(0, -1, 0, 1), Line(-1e160, 0, 1e160, 0)},
        {"along: a short chord on it", Line(1e143, 0, 1.001e143, 0), Line(1e300, 0, 0, 0)},
        {"a short chord 1e-17 off it", Line(1e300, 1e140, 0, 0),
         Line(1e143, 1e-17 * 1e143, 1.001e143, 1e-17 * 1.001e143)},
        {"along: upright", Line(0, 1e143, 0, 1.001e143), Line(0, 1e300, 0, 0)},
        {"along: at 45 degrees", Line(1e143, 1e143, 1.001e143, 1.001e143), Line(1e300, 1e300, 0, 0)},
        {"along: a unit chord on it", Line(1, 0, 2, 0), Line(1e300, 0, 0, 0)},
        {"along: lengths past the bound, no overflow", Line(1e151, 0, 1.001e151, 0), Line(1e152, 0, 0, 0)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        TENG_Crossing out[8];
        int32_t count = -1;
        EXPECT_EQ(TENG_IntersectLines(row.a, row.b, count, out, 8, kTol), 1);
        EXPECT_EQ(count, 0);
    }
    // Long but measurable: the crossing is found, at the middle of both.
    TENG_Crossing out[8];
    int32_t count = 0;
    ASSERT_EQ(TENG_IntersectLines(Line(-1e140, 0, 1e140, 0), Line(0, -1, 0, 1), count, out, 8, kTol), 1);
    ASSERT_EQ(count, 1);
    EXPECT_DOUBLE_EQ(out[0].l[0], 0.5);
    EXPECT_DOUBLE_EQ(out[0].l[1], 0.5);
}

// Appends a polygon (closed) or polyline as one registered sub-path.
void AddRing(TENG_PathSet& ps, const std::vector<TENG_Point>& pts, bool closed)
{
    TENG_PathSet::BeginSubPath(ps);
    const int32_t owner = ps.subPathCount - 1;
    const int32_t n = static_cast<int32_t>(pts.size());
    const int32_t segs = closed ? n : n - 1;
    for (int32_t i = 0; i < segs; ++i) {
        TENG_LineRec& l = TENG_AppendIndexedRecord(ps.segments, ps.lines, owner, i);
        l.p[0] = pts[i];
        l.p[1] = pts[(i + 1) % n];
    }
    ps.SubPath(owner).segCount = segs;
}

int PairCount(TENG_PathSet& ps, int32_t sp1, int32_t s1, int32_t sp2, int32_t s2, int32_t freeCount,
              std::vector<TENG_Crossing>* records = nullptr)
{
    std::vector<TENG_Crossing> slots(static_cast<size_t>(std::max(freeCount, 1)));
    int32_t used = 7, added = -1;
    const TENG_SegmentPairArgs args{sp1,  s1,  sp2, s2,        &ps, &used, slots.data(), freeCount, 0.03, 1e-10,
                                    &added, 1.0, 1.0, 0.01};
    if (!TENG_IntersectSegmentPair(args)) {
        EXPECT_EQ(used, 7);
        return -1;
    }
    EXPECT_EQ(used, 7 + added);
    if (records)
        records->assign(slots.begin(), slots.begin() + added);
    return added;
}

TEST(TENG_SegmentPairTest, OutlineVerticesAreNoCrossings)
{
    TENG_PathSet ps(kCrossSteps);
    AddRing(ps, {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, true);
    EXPECT_EQ(PairCount(ps, 0, 0, 0, 1, 16), 0);  // consecutive sides
    EXPECT_EQ(PairCount(ps, 0, 2, 0, 1, 16), 0);  // given in either order
    EXPECT_EQ(PairCount(ps, 0, 0, 0, 3, 16), 0);  // first and last side
    EXPECT_EQ(PairCount(ps, 0, 1, 0, 1, 16), 0);  // a side with itself
    EXPECT_EQ(PairCount(ps, 0, 0, 0, 2, 16), 0);  // opposite sides

    // A fold: the second line runs back along the first.
    AddRing(ps, {{0, 0}, {10, 0}, {4, 0}}, false);
    std::vector<TENG_Crossing> recs;
    ASSERT_EQ(PairCount(ps, 1, 0, 1, 1, 16, &recs), 2);
    EXPECT_EQ(recs[0].dir, -2);
    EXPECT_GE(recs[1].dir, 3);
    EXPECT_EQ(recs[0].partner, 8);
    EXPECT_EQ(recs[1].partner, 7);
    EXPECT_EQ(recs[0].spath[0], 1);
    EXPECT_EQ(recs[0].seg[1], 1);
    EXPECT_EQ(recs[0].cldl, -1);
    // Too few free records: 0, counters untouched; with more, the same records.
    EXPECT_EQ(PairCount(ps, 1, 0, 1, 1, 2), -1);
    EXPECT_EQ(PairCount(ps, 1, 1, 1, 0, 3), 2);

    // Two separate squares crossing: side 1 is always the lower pair.
    AddRing(ps, {{5, 5}, {5, 15}, {15, 15}, {15, 5}}, true);
    ASSERT_EQ(PairCount(ps, 2, 0, 0, 1, 16, &recs), 1);
    EXPECT_EQ(recs[0].spath[0], 0);
    EXPECT_EQ(recs[0].seg[0], 1);
    EXPECT_EQ(recs[0].spath[1], 2);
    EXPECT_DOUBLE_EQ(recs[0].xy[0].x, 5);
    EXPECT_DOUBLE_EQ(recs[0].xy[0].y, 10);
}

TEST(TENG_SubPathIntersectTest, RangesFlagsAndTouchingBoxes)
{
    TENG_PathSet ps(kCrossSteps);
    AddRing(ps, {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, true);
    AddRing(ps, {{10, 0}, {10, 10}, {20, 10}, {20, 0}}, true);  // shares an edge: boxes only touch
    AddRing(ps, {{5, -5}, {5, 5}, {25, 5}, {25, -5}}, true);
    const int32_t all[] = {0, 2, -1};
    ASSERT_EQ(TENG_IntersectSubPaths(ps, 0.03, 1e-10, 1.0, 1.0, 1, 1, all), 1);
    EXPECT_EQ(ps.crossings.count, 0);
    ps.groupSplit = 0;
    ASSERT_EQ(TENG_IntersectSubPaths(ps, 0.03, 1e-10, 1.0, 1.0, 0, 0, nullptr), 1);
    EXPECT_EQ(ps.crossings.count, 0);
    ASSERT_EQ(TENG_IntersectSubPaths(ps, 0.03, 1e-10, 1.0, 1.0, 1, 1, nullptr), 1);
    int overlaps = 0, singles = 0;
    for (int32_t i = 0; i < ps.crossings.count; ++i) {
        const TENG_Crossing& c = ps.Crossing(i);
        if (c.dir == -2) {
            ++overlaps;
            EXPECT_EQ(c.spath[0], 0);
            EXPECT_EQ(c.spath[1], 1);
        }
        if (std::abs(c.dir) == 1 || c.dir == 0)
            ++singles;
    }
    EXPECT_EQ(overlaps, 1);  // the shared edge, run in opposite ways
    EXPECT_GE(singles, 4);   // the third rectangle crosses both squares
}

using CrossingKey = std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t, long long, long long>;

std::vector<CrossingKey> Keys(const TENG_Crossing* recs, int32_t n)
{
    std::vector<CrossingKey> keys;
    for (int32_t i = 0; i < n; ++i) {
        const TENG_Crossing& c = recs[i];
        keys.emplace_back(c.spath[0], c.seg[0], c.spath[1], c.seg[1], c.dir, std::llround(c.l[0] * 1e9),
                          std::llround(c.l[1] * 1e9));
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

// Random polylines of lines and curves, some with shared edges.
void FillRandom(TENG_PathSet& ps, int subPaths, int segments, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> coord(0, 200), step(-15, 15);
    for (int k = 0; k < subPaths; ++k) {
        TENG_PathSet::BeginSubPath(ps);
        const int32_t owner = ps.subPathCount - 1;
        TENG_Point p{coord(random), coord(random)};
        if (k > 0 && k % 7 == 0)
            p = ps.Line(1 + (k % 3)).p[0];  // start on an earlier line's start
        for (int s = 0; s < segments; ++s) {
            const TENG_Point q{p.x + step(random), p.y + step(random)};
            if (s % 3 == 2) {
                TENG_CurveRec& c = TENG_AppendCurveRecord(ps.segments, ps.curves, owner, s);
                c = TENG_CurveRec{{p, {p.x + step(random), p.y + step(random)}, {q.x + step(random), q.y + step(random)}, q}};
            } else {
                TENG_LineRec& l = TENG_AppendIndexedRecord(ps.segments, ps.lines, owner, s);
                l = TENG_LineRec{{p, q}};
            }
            p = q;
        }
        ps.SubPath(owner).segCount = segments;
    }
}

TEST(TENG_SubPathIntersectTest, BoxTreesFindExactlyTheBruteForceCrossings)
{
    for (auto [subPaths, segments] : {std::pair{100, 10}, std::pair{12, 40}, std::pair{1, 60}}) {
        TENG_PathSet ps(kCrossSteps);
        FillRandom(ps, subPaths, segments, 15103u + subPaths);
        ASSERT_EQ(TENG_IntersectSubPaths(ps, 0.03, 1e-10, 1.0, 1.0, 1, 1, nullptr), 1);
        const std::vector<CrossingKey> found = Keys(ps.crossings.Data<TENG_Crossing>(), ps.crossings.count);

        std::vector<TENG_Crossing> all(4096);
        int32_t used = 0;
        for (int32_t i = 0; i < ps.subPathCount; ++i)
            for (int32_t a = 0; a < segments; ++a)
                for (int32_t j = i; j < ps.subPathCount; ++j)
                    for (int32_t b = (j == i ? a + 1 : 0); b < segments; ++b) {
                        if (all.size() - used < 600)
                            all.resize(all.size() * 2);
                        int32_t added = 0;
                        const TENG_SegmentPairArgs args{i,     a,     j,     b,    &ps,  &used, all.data() + used,
                                                        static_cast<int32_t>(all.size()) - used,
                                                        0.03,  1e-10, &added, 1.0, 1.0, 0.01};
                        ASSERT_EQ(TENG_IntersectSegmentPair(args), 1);
                    }
        EXPECT_GT(used, 10) << subPaths;
        EXPECT_EQ(found, Keys(all.data(), used)) << subPaths;
    }
}

TEST(TENG_SubPathIntersectTest, LineCrossingsAgreeWithGeos)
{
    GEOSContextHandle_t geos = GEOS_init_r();
    std::mt19937 random(15110);
    std::uniform_real_distribution<double> coord(0, 500);
    TENG_PathSet ps(kCrossSteps);
    std::vector<GEOSGeometry*> lines;
    for (int i = 0; i < 150; ++i) {
        const TENG_Point a{coord(random), coord(random)}, b{coord(random), coord(random)};
        AddRing(ps, {a, b}, false);
        GEOSCoordSequence* seq = GEOSCoordSeq_create_r(geos, 2, 2);
        GEOSCoordSeq_setXY_r(geos, seq, 0, a.x, a.y);
        GEOSCoordSeq_setXY_r(geos, seq, 1, b.x, b.y);
        lines.push_back(GEOSGeom_createLineString_r(geos, seq));
    }
    ASSERT_EQ(TENG_IntersectSubPaths(ps, 0.03, 1e-10, 1.0, 1.0, 1, 1, nullptr), 1);
    int geosPoints = 0;
    for (size_t i = 0; i < lines.size(); ++i)
        for (size_t j = i + 1; j < lines.size(); ++j) {
            GEOSGeometry* x = GEOSIntersection_r(geos, lines[i], lines[j]);
            if (GEOSisEmpty_r(geos, x) == 0)
                ++geosPoints;
            GEOSGeom_destroy_r(geos, x);
        }
    ASSERT_EQ(ps.crossings.count, geosPoints);
    for (int32_t k = 0; k < ps.crossings.count; ++k) {
        const TENG_Crossing& c = ps.Crossing(k);
        ASSERT_EQ(std::abs(c.dir), 1);
        GEOSGeometry* x = GEOSIntersection_r(geos, lines[c.spath[0]], lines[c.spath[1]]);
        double gx = 0, gy = 0;
        ASSERT_EQ(GEOSGeomGetX_r(geos, x, &gx), 1);
        GEOSGeomGetY_r(geos, x, &gy);
        EXPECT_LT(std::hypot(gx - c.xy[0].x, gy - c.xy[0].y), 0.03) << k;
        GEOSGeom_destroy_r(geos, x);
    }
    for (GEOSGeometry* g : lines)
        GEOSGeom_destroy_r(geos, g);
    GEOS_finish_r(geos);
}

TEST(TENG_BandCrossingTest, LinesAgainstTheBand)
{
    TENG_BandCrossing r;
    ASSERT_EQ(TENG_LineBandCrossing(0, Line(2, 0, 6, 0), r, 0.1), 1);
    EXPECT_EQ(r.dir, 0);
    EXPECT_EQ(r.x, 4);
    EXPECT_EQ(r.halfWidth, 2);
    EXPECT_EQ(r.t, 0.5);
    ASSERT_EQ(TENG_LineBandCrossing(0, Line(0, -1, 0, 1), r, 0.1), 1);
    EXPECT_EQ(r.x, 0);
    EXPECT_DOUBLE_EQ(r.halfWidth, 0.1);
    EXPECT_EQ(r.dir, 1);
    EXPECT_EQ(r.t, 0.5);
    EXPECT_EQ(r.endType, 0);
    ASSERT_EQ(TENG_LineBandCrossing(0, Line(0, 0.05, 0, 1), r, 0.1), 1);
    EXPECT_EQ(r.endType, 1);
    EXPECT_DOUBLE_EQ(r.t, -0.05 / 0.95);
    EXPECT_EQ(TENG_LineBandCrossing(0, Line(0, 0.1, 5, 3), r, 0.1), 0);  // open band
    // Vertical: x is the page y, dir +1 towards decreasing page x.
    ASSERT_EQ(TENG_LineBandCrossingV(3, Line(5, 2, 1, 2), r, 0.1), 1);
    EXPECT_EQ(r.x, 2);
    EXPECT_EQ(r.dir, 1);
}

TEST(TENG_BandCrossingTest, CurveJointsAndCapacity)
{
    TENG_BandCrossing out[64];
    // All control points at y + h: nothing (the band is open).
    EXPECT_EQ(TENG_CurveBandCrossings(0, Cubic(0, 0.1, 1, 0.1, 2, 0.1, 3, 0.1), out, 64, 0.03, 0.1), 0);
    // An S through the centre line exactly at its halving joint: one record.
    ASSERT_EQ(TENG_CurveBandCrossings(0, Cubic(-1, -1, 2, -1, -2, 1, 1, 1), out, 64, 0.03, 1e-9), 1);
    EXPECT_EQ(out[0].dir, 1);
    EXPECT_NEAR(out[0].x, 0, 1e-9);
    // An arch touching the centre line at its joint and turning back: none.
    EXPECT_EQ(TENG_CurveBandCrossings(0, Cubic(-1, -1, -1, 1.0 / 3, 1, 1.0 / 3, 1, -1), out, 64, 0.03, 1e-9), 0);
    // An arch crossing a band below its top: two records, up then down.
    ASSERT_EQ(TENG_CurveBandCrossings(-0.5, Cubic(-1, -1, -1, 1.0 / 3, 1, 1.0 / 3, 1, -1), out, 64, 0.03, 1e-9), 2);
    EXPECT_EQ(out[0].dir, 1);
    EXPECT_EQ(out[1].dir, -1);
    EXPECT_LT(out[0].x, out[1].x);
    // A wave lying in the band makes one record per flat piece; a small array
    // is reported too small instead of overrun.
    const TENG_CurveRec wave = Cubic(0, 0, 1, 0.004, 2, -0.004, 3, 0);
    const int n = TENG_CurveBandCrossings(0, wave, out, 64, 1e-5, 0.01);
    ASSERT_GT(n, 10);
    EXPECT_EQ(out[0].dir, 0);
    EXPECT_EQ(TENG_CurveBandCrossings(0, wave, out, 10, 1e-5, 0.01), -1);
    // Vertical form.
    ASSERT_EQ(TENG_CurveBandCrossingsV(0, Cubic(-1, -1, -1, 2, 1, 2, 1, 1), out, 64, 0.03, 1e-9), 1);
    EXPECT_EQ(out[0].dir, -1);
}

// A rising curve bent well past the tolerance, met by bands in only its lower
// half, only its upper half, at its halving joint and in a quarter deep in
// one half: one record each, at the curve's own crossing of the centre line.
// The curve is x = 12t^2 - 8t^3, y = 6t - 6t^2 + 4t^3 (y' > 0 throughout);
// the expected x comes from bisecting y(t) = band.
TEST(TENG_BandCrossingTest, RisingCurveMeetsEachBandOnce)
{
    const TENG_CurveRec curve = Cubic(0, 0, 0, 2, 4, 2, 4, 4);
    const auto xAtHeight = [](double y) {
        double lo = 0, hi = 1;
        for (int i = 0; i < 200; ++i) {
            const double t = (lo + hi) / 2;
            (6 * t - 6 * t * t + 4 * t * t * t < y ? lo : hi) = t;
        }
        const double t = (lo + hi) / 2;
        return 12 * t * t - 8 * t * t * t;
    };
    const double tolerance = 0.03;
    for (const double band : {0.7, 3.3, 2.0, 0.2, 3.9}) {
        SCOPED_TRACE(band);
        TENG_BandCrossing out[64];
        ASSERT_EQ(TENG_CurveBandCrossings(band, curve, out, 64, tolerance, 1e-9), 1);
        EXPECT_EQ(out[0].dir, 1);
        EXPECT_NEAR(out[0].x, xAtHeight(band), tolerance);
        // The vertical form turns (x, y) to (y, -x): the curve with page
        // points (-y, x) of the rising one turns into it, and its band at
        // page x = -band into the band above.
        const TENG_CurveRec turned = Cubic(0, 0, -2, 0, -2, 4, -4, 4);
        ASSERT_EQ(TENG_CurveBandCrossingsV(-band, turned, out, 64, tolerance, 1e-9), 1);
        EXPECT_EQ(out[0].dir, 1);
        EXPECT_NEAR(out[0].x, xAtHeight(band), tolerance);
    }
}

// The inline first test of the curve forms, horizontal band y = 1 +- 0.5 and
// vertical band x = 1 +- 0.5: clear when every control point lies on one
// side (on an edge counts, the band being open), whatever the curve between.
TEST(TENG_BandCrossingTest, CurvesClearOfTheBand)
{
    struct Case {
        const char* what;
        TENG_CurveRec curve;
        bool missesHorizontal, missesVertical;
    };
    const Case cases[] = {
        {"below and left", Cubic(-3, -2, -1, 0.4, 0.2, -1, 0.5, 0.5), true, true},
        {"above and right", Cubic(1.5, 1.5, 4, 3, 2, 9, 1.6, 1.5), true, true},
        {"control point inside", Cubic(-3, -2, -1, 0.6, 0.2, -1, 0.5, 0.5), false, true},
        {"ends on both sides", Cubic(0, 0, 0, 0, 2, 2, 2, 2), false, false},
        {"ends clear, controls across", Cubic(3, 3, -2, -2, 5, -2, 3, 3), false, false},
        {"one point each edge", Cubic(0.5, 0.5, 0.5, 0.5, 1.5, 1.5, 1.5, 1.5), false, false},
    };
    TENG_BandCrossing out[64];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TENG_CurveMissesBand(1, c.curve, 0.5), c.missesHorizontal);
        EXPECT_EQ(TENG_CurveMissesBandV(1, c.curve, 0.5), c.missesVertical);
        // A clear curve has no records.
        if (c.missesHorizontal) {
            EXPECT_EQ(TENG_CurveBandCrossings(1, c.curve, out, 64, 0.03, 0.5), 0);
        }
        if (c.missesVertical) {
            EXPECT_EQ(TENG_CurveBandCrossingsV(1, c.curve, out, 64, 0.03, 0.5), 0);
        }
    }
}

TEST(TENG_BandCrossingTest, SettlingPairs)
{
    const auto rec = [](int dir, int endType, double t) {
        TENG_BandCrossing r{};
        r.dir = dir;
        r.endType = endType;
        r.t = t;
        return r;
    };
    int dropped = 0;
    TENG_BandCrossing l = rec(1, 2, 0.9), r = rec(-1, 1, 0.1);
    TENG_SettleBandPair(&l, &r, dropped);
    EXPECT_EQ(dropped, 2);
    l = rec(1, 2, 0.9);
    r = rec(1, 1, 0.3);
    TENG_SettleBandPair(&l, &r, dropped);
    EXPECT_EQ(dropped, 1);
    EXPECT_EQ(l.endType, -1);
    EXPECT_EQ(r.endType, 0);
    l = rec(1, 2, 1.2);
    TENG_SettleBandPair(&l, nullptr, dropped);
    EXPECT_EQ(dropped, 1);
    r = rec(1, 1, -0.05);
    TENG_SettleBandPair(nullptr, &r, dropped);
    EXPECT_EQ(dropped, 1);
    r = rec(1, 1, 0.05);
    TENG_SettleBandPair(nullptr, &r, dropped);
    EXPECT_EQ(dropped, 0);
    EXPECT_EQ(r.endType, 0);
}

}  // namespace
