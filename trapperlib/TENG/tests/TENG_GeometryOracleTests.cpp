// The engine's geometry against independent results: exact curve boxes
// against dense samples of the Bernstein form, and areas, lengths and the
// union of long-outline chunks against GEOS on fine polylines.

#include <gtest/gtest.h>

#include <geos_c.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "TENG/geometry/TENG_CurveOps.h"
#include "TENG/geometry/TENG_PathSet.h"
#include "TENG/geometry/TENG_SubPathBuilding.h"
#include "TENG/geometry/TENG_SubPathMeasures.h"
#include "GRPH/GRPH_Path.h"
#include "GRPH/GRPH_PathOperator.h"
#include "TENG_GeosTestSupport.h"

namespace {

constexpr TENG_PathSetSteps kOracleSteps{16, 256, 256, 64, 4, 4, 4, 4, 4, 4, 4, 4};

// B(t) written out here, apart from the engine's evaluation.
TENG_Point Bernstein(const TENG_CurveRec& c, double t)
{
    const double u = 1 - t;
    const double w[4] = {u * u * u, 3 * u * u * t, 3 * u * t * t, t * t * t};
    TENG_Point p{0, 0};
    for (int i = 0; i < 4; ++i) {
        p.x += w[i] * c.p[i].x;
        p.y += w[i] * c.p[i].y;
    }
    return p;
}

// One GEOS handle for the test program; geometries are destroyed by the tests.
class GeosOracle {
public:
    GeosOracle() : m_Ctx(GEOS_init_r()) {}
    ~GeosOracle() { GEOS_finish_r(m_Ctx); }
    GEOSContextHandle_t Ctx() const { return m_Ctx; }

    // A polygon from a closed ring of points (the first not repeated).
    GEOSGeometry* Polygon(const std::vector<TENG_Point>& ring) const
    {
        GEOSCoordSequence* seq = GEOSCoordSeq_create_r(m_Ctx, static_cast<unsigned>(ring.size() + 1), 2);
        for (size_t i = 0; i <= ring.size(); ++i) {
            const TENG_Point& p = ring[i % ring.size()];
            GEOSCoordSeq_setXY_r(m_Ctx, seq, static_cast<unsigned>(i), p.x, p.y);
        }
        return GEOSGeom_createPolygon_r(m_Ctx, GEOSGeom_createLinearRing_r(m_Ctx, seq), nullptr, 0);
    }
    double Area(const GEOSGeometry* g) const
    {
        double a = 0;
        GEOSArea_r(m_Ctx, g, &a);
        return a;
    }
    double Length(const GEOSGeometry* g) const
    {
        double l = 0;
        GEOSLength_r(m_Ctx, g, &l);
        return l;
    }
    void Destroy(GEOSGeometry* g) const { GEOSGeom_destroy_r(m_Ctx, g); }

private:
    GEOSContextHandle_t m_Ctx;
};

// The points of a sub-path, its curves sampled densely by the Bernstein form.
std::vector<TENG_Point> FinePolyline(const TENG_PathGeometry& g, int32_t subPath, int samplesPerCurve)
{
    std::vector<TENG_Point> pts;
    const TENG_SubPath& sp = g.SubPath(subPath);
    for (int32_t s = 0; s < sp.segCount; ++s) {
        const int32_t geom = g.Segment(sp.firstSeg + s).geom;
        if (geom > 0) {
            pts.push_back(g.Line(geom).p[0]);
        } else {
            const TENG_CurveRec& c = g.Curve(-geom);
            for (int i = 0; i < samplesPerCurve; ++i)
                pts.push_back(Bernstein(c, static_cast<double>(i) / samplesPerCurve));
        }
    }
    return pts;
}

TEST(TENG_GeometryOracleTest, ExactCurveBoxesHoldAndTouchDenseSamples)
{
    std::mt19937 random(15123);
    std::uniform_real_distribution<double> coord(-100, 100);
    for (int n = 0; n < 300; ++n) {
        TENG_CurveRec c;
        for (TENG_Point& p : c.p)
            p = {coord(random), coord(random)};
        if (n % 3 == 0) {  // an arch in y
            c.p[3].y = c.p[0].y;
            c.p[2].y = c.p[1].y;
        }
        if (n % 5 == 0) {  // an arch in x
            c.p[3].x = c.p[0].x;
            c.p[2].x = c.p[1].x;
        }
        TENG_Box box;
        TENG_CurveBox(c, 0, box);
        TENG_Box sampled;
        for (int i = 0; i <= 10000; ++i) {
            const TENG_Point p = Bernstein(c, i / 10000.0);
            sampled.xmin = std::fmin(sampled.xmin, p.x);
            sampled.xmax = std::fmax(sampled.xmax, p.x);
            sampled.ymin = std::fmin(sampled.ymin, p.y);
            sampled.ymax = std::fmax(sampled.ymax, p.y);
        }
        const double eps = 1e-9;
        ASSERT_LE(box.xmin, sampled.xmin + eps) << n;
        ASSERT_GE(box.xmax, sampled.xmax - eps) << n;
        ASSERT_LE(box.ymin, sampled.ymin + eps) << n;
        ASSERT_GE(box.ymax, sampled.ymax - eps) << n;
        // Touching: no side lies farther out than the sampling step can miss.
        const double touch = 1e-4;
        EXPECT_GE(box.xmin, sampled.xmin - touch) << n;
        EXPECT_LE(box.xmax, sampled.xmax + touch) << n;
        EXPECT_GE(box.ymin, sampled.ymin - touch) << n;
        EXPECT_LE(box.ymax, sampled.ymax + touch) << n;
    }
}

// A closed star-shaped outline around (cx, cy): vertices at growing angles,
// joined alternately by lines and by gently bent curves.
void AddStar(TENG_PathSet& ps, std::mt19937& random, double cx, double cy, int vertices)
{
    std::uniform_real_distribution<double> radius(30, 60), bend(-0.15, 0.15);
    std::vector<TENG_Point> v;
    for (int i = 0; i < vertices; ++i) {
        const double a = -2 * M_PI * i / vertices;  // clockwise
        const double r = radius(random);
        v.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    TENG_PathSet::BeginSubPath(ps);
    const int32_t owner = ps.subPathCount - 1;
    for (int i = 0; i < vertices; ++i) {
        const TENG_Point a = v[i], b = v[(i + 1) % vertices];
        if (i % 2 == 0) {
            TENG_LineRec& l = TENG_AppendIndexedRecord(ps.segments, ps.lines, owner, i);
            l.p[0] = a;
            l.p[1] = b;
        } else {
            const double nx = -(b.y - a.y), ny = b.x - a.x;
            const double k1 = bend(random), k2 = bend(random);
            TENG_CurveRec& c = TENG_AppendCurveRecord(ps.segments, ps.curves, owner, i);
            c.p[0] = a;
            c.p[1] = {a.x + (b.x - a.x) / 3 + k1 * nx, a.y + (b.y - a.y) / 3 + k1 * ny};
            c.p[2] = {a.x + 2 * (b.x - a.x) / 3 + k2 * nx, a.y + 2 * (b.y - a.y) / 3 + k2 * ny};
            c.p[3] = b;
        }
    }
    ps.SubPath(owner).segCount = vertices;
}

TEST(TENG_GeometryOracleTest, AreasAndLengthsAgreeWithGeos)
{
    GeosOracle geos;
    std::mt19937 random(15102);
    TENG_PathSet ps(kOracleSteps);
    ps.pardlim = 1e-4;
    for (int i = 0; i < 20; ++i)
        AddStar(ps, random, 1000.0 * (i % 5), 5e5 * (i / 5), 6 + 2 * (i % 7));
    double totalArea = 0, expectedTotal = 0;
    for (int32_t i = 0; i < ps.subPathCount; ++i) {
        double area = 0, length = 0;
        TENG_SubPathAreaLength(ps, i, 0, 0, area, length);
        GEOSGeometry* poly = geos.Polygon(FinePolyline(ps, i, 4000));
        const double expectedArea = geos.Area(poly), expectedLength = geos.Length(poly);
        geos.Destroy(poly);
        EXPECT_GT(area, 0) << i;  // clockwise
        EXPECT_NEAR(area, expectedArea, 1e-6 * expectedArea) << i;
        // The flattened length at 1e-4 falls short of the curve's by less than this.
        EXPECT_NEAR(length, expectedLength, 1e-6 * expectedLength) << i;
        totalArea += area;
        expectedTotal += expectedArea;
    }
    double sumArea = 0, sumLength = 0;
    TENG_SubPathsAreaLength(ps, 0, -1, 0, sumArea, sumLength);
    EXPECT_NEAR(sumArea, totalArea, 1e-9 * totalArea);
    EXPECT_NEAR(sumArea, expectedTotal, 1e-6 * expectedTotal);
}

TEST(TENG_GeometryOracleTest, ChunksOfALongOutlineUniteToIt)
{
    GeosOracle geos;
    // A wavy ring of 5,001 lines, clockwise. The waves are shallow enough that
    // no straight cut, not even one between the ring's two ends, crosses it.
    const int n = 5001;
    std::vector<TENG_Point> ring;
    for (int i = 0; i < n; ++i) {
        const double a = -2 * M_PI * i / n;
        const double r = 300 + 1 * std::sin(37 * a);
        ring.push_back({400 + r * std::cos(a), 400 + r * std::sin(a)});
    }
    TENG_PathSet ps(kOracleSteps), scratch(kOracleSteps);
    TENG_PathSet::BeginSubPath(ps);
    for (int i = 0; i < n; ++i) {
        TENG_LineRec& l = TENG_AppendIndexedRecord(ps.segments, ps.lines, 0, i);
        l.p[0] = ring[i];
        l.p[1] = ring[(i + 1) % n];
    }
    ps.SubPath(0).segCount = n;
    TENG_SplitLongSubPaths(ps, scratch, 3500, 700);
    ASSERT_GT(ps.subPathCount, 3);

    std::vector<GEOSGeometry*> chunks;
    double chunkSum = 0;
    for (int32_t i = 0; i < ps.subPathCount; ++i) {
        // Bands of two runs of 350 and two cuts; the last chunk takes the ends.
        EXPECT_LE(ps.SubPath(i).segCount, 2 * (350 + 175) + 3);
        chunks.push_back(geos.Polygon(FinePolyline(ps, i, 1)));
        chunkSum += geos.Area(chunks.back());
    }
    GEOSGeometry* all = GEOSGeom_createCollection_r(geos.Ctx(), GEOS_GEOMETRYCOLLECTION, chunks.data(),
                                                    static_cast<unsigned>(chunks.size()));
    for (GEOSGeometry* chunk : chunks)
        EXPECT_EQ(GEOSisValid_r(geos.Ctx(), chunk), 1) << GEOSisValidReason_r(geos.Ctx(), chunk);
    GEOSGeometry* united = GEOSUnaryUnion_r(geos.Ctx(), all);
    ASSERT_NE(united, nullptr);
    GEOSGeometry* whole = geos.Polygon(ring);
    GEOSGeometry* difference = GEOSSymDifference_r(geos.Ctx(), united, whole);
    const double wholeArea = geos.Area(whole);
    EXPECT_NEAR(geos.Area(united), wholeArea, 1e-9 * wholeArea);
    EXPECT_NEAR(chunkSum, wholeArea, 1e-9 * wholeArea);  // chunks do not overlap
    EXPECT_LT(geos.Area(difference), 1e-9 * wholeArea);
    geos.Destroy(difference);
    geos.Destroy(whole);
    geos.Destroy(united);
    geos.Destroy(all);
}

// The oracle's own reading of curves: a circle of radius 10 drawn as four
// Bezier quarters (control points at 0.5523 of the radius) covers pi * 100
// square points to within the quarters' 0.03 % of radius; each quarter grows
// the ring it is sampled into.
TEST(TENG_GeometryOracleTest, GeosOracleSamplesThePathsCurves)
{
    const double r = 10.0, k = 0.5523 * r;
    GRPH_Path circle;
    circle.AddPointOperator(GRPH_PathOperator::MoveTo, GRPH_Point{r, 0});
    circle.AddCurveOperator(GRPH_PathOperator::CurveTo, GRPH_Point{r, k}, GRPH_Point{k, r}, GRPH_Point{0, r});
    circle.AddCurveOperator(GRPH_PathOperator::CurveTo, GRPH_Point{-k, r}, GRPH_Point{-r, k}, GRPH_Point{-r, 0});
    circle.AddCurveOperator(GRPH_PathOperator::CurveTo, GRPH_Point{-r, -k}, GRPH_Point{-k, -r}, GRPH_Point{0, -r});
    circle.AddCurveOperator(GRPH_PathOperator::CurveTo, GRPH_Point{k, -r}, GRPH_Point{r, -k}, GRPH_Point{r, 0});
    circle.AddOperator(GRPH_PathOperator::ClosePath);
    const TENG_GeosOracle oracle;
    GEOSGeometry* area = oracle.Area(circle);
    EXPECT_NEAR(oracle.AreaOf(area), M_PI * r * r, 0.2);
    oracle.Free(area);
}

}  // namespace
