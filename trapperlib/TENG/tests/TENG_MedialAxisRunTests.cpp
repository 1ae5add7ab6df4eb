// The medial axis construction: dividing chains of one outline, of an
// outline cut in two, and between nested outlines, checked against GEOS
// distances and boost's segment Voronoi diagram.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <boost/polygon/polygon.hpp>
#include <boost/polygon/voronoi.hpp>
#include <geos_c.h>

#include "TENG/core/TENG_EngineContext.h"
#include "TENG/geometry/TENG_PathSet.h"
#include "TENG/geometry/TENG_SubPathBuilding.h"
#include "TENG_MedialAxisTestSupport.h"
#include "TENG/trapgen/TENG_MedialAxis.h"
#include "TENG/trapgen/TENG_MedialScratch.h"
#include "fuzz/FuzzMedialOutlines.h"

namespace {

std::vector<TENG_Point> RunSquare(double x0, double y0, double side, bool clockwise)
{
    std::vector<TENG_Point> p{{x0, y0}, {x0 + side, y0}, {x0 + side, y0 + side}, {x0, y0 + side}};
    if (clockwise)
        std::swap(p[1], p[3]);
    return p;
}

// Points along the written chain: both ends and the middle of every line,
// and eight points of every cubic.
std::vector<TENG_Point> RunChainPoints(const TENG_MedialAxis& ma)
{
    TENG_PathSet out(kMedialTestSteps);
    TENG_PathSet::BeginSubPath(out);
    ma.OutputChain(ma.resultChain, 0, out);
    std::vector<TENG_Point> pts;
    for (int32_t s = 0; s < out.SubPath(0).segCount; ++s) {
        const int32_t geom = out.Segment(out.SubPath(0).firstSeg + s).geom;
        for (int32_t k = 0; k <= 8; ++k) {
            const double u = k / 8.0, v = 1.0 - u;
            if (geom > 0) {
                const TENG_LineRec& l = out.Line(geom);
                pts.push_back({v * l.p[0].x + u * l.p[1].x, v * l.p[0].y + u * l.p[1].y});
            } else {
                const TENG_CurveRec& c = out.Curve(-geom);
                const double b0 = v * v * v, b1 = 3 * u * v * v, b2 = 3 * u * u * v, b3 = u * u * u;
                pts.push_back({b0 * c.p[0].x + b1 * c.p[1].x + b2 * c.p[2].x + b3 * c.p[3].x,
                               b0 * c.p[0].y + b1 * c.p[1].y + b2 * c.p[2].y + b3 * c.p[3].y});
            }
        }
    }
    return pts;
}

// Sites begin .. end - 1 as a GEOS line string through their starts and the
// last one's end (sites meet exactly after a run), in page coordinates;
// closed: back to the first start.
GEOSGeometry* RunSiteLine(GEOSContextHandle_t h, const TENG_MedialAxis& ma, int32_t begin, int32_t end, bool closed)
{
    GEOSCoordSequence* seq = GEOSCoordSeq_create_r(h, static_cast<unsigned>(end - begin + 1), 2);
    for (int32_t i = begin; i <= end; ++i) {
        const TENG_MedialSite& s = ma.Site(i < end ? i : (closed ? begin : end - 1));
        const double x = i < end || closed ? s.sx : s.ex, y = i < end || closed ? s.sy : s.ey;
        GEOSCoordSeq_setXY_r(h, seq, static_cast<unsigned>(i - begin), x + ma.centreX, y + ma.centreY);
    }
    return GEOSGeom_createLineString_r(h, seq);
}

double RunDistance(GEOSContextHandle_t h, const GEOSGeometry* g, const TENG_Point& p)
{
    GEOSGeometry* pt = GEOSGeom_createPointFromXY_r(h, p.x, p.y);
    double d = -1.0;
    GEOSDistance_r(h, g, pt, &d);
    GEOSGeom_destroy_r(h, pt);
    return d;
}

int32_t RunPolygonEnd(const TENG_MedialAxis& ma, int32_t pi)
{
    return pi + 1 < ma.polygonCount ? ma.Polygon(pi + 1).firstSite : ma.realSiteCount;
}

// The largest difference, over the points of the chain, between the GEOS
// distances to the two sides: for one outline its sites before and from the
// split of the last merge, else the last outline and the others.
double RunWorstImbalance(const TENG_MedialAxis& ma)
{
    GEOSContextHandle_t h = GEOS_init_r();
    std::vector<GEOSGeometry*> sideA, sideB;
    if (ma.polygonCount == 1) {
        sideA.push_back(RunSiteLine(h, ma, 0, ma.splitSite(), false));
        sideB.push_back(RunSiteLine(h, ma, ma.splitSite(), ma.realSiteCount, false));
    } else {
        for (int32_t pi = 0; pi < ma.polygonCount; ++pi) {
            GEOSGeometry* g = RunSiteLine(h, ma, ma.Polygon(pi).firstSite, RunPolygonEnd(ma, pi), ma.Polygon(pi).closed);
            (pi + 1 == ma.polygonCount ? sideB : sideA).push_back(g);
        }
    }
    auto nearest = [&](const std::vector<GEOSGeometry*>& side, const TENG_Point& p) {
        double d = HUGE_VAL;
        for (const GEOSGeometry* g : side)
            d = std::fmin(d, RunDistance(h, g, p));
        return d;
    };
    double worst = 0.0;
    for (const TENG_Point& p : RunChainPoints(ma))
        worst = std::fmax(worst, std::fabs(nearest(sideA, p) - nearest(sideB, p)));
    for (GEOSGeometry* g : sideA)
        GEOSGeom_destroy_r(h, g);
    for (GEOSGeometry* g : sideB)
        GEOSGeom_destroy_r(h, g);
    GEOS_finish_r(h);
    return worst;
}

// Every piece of the result chain checked by GEOS: at nine points of it (an
// unbounded end cut 10 units out) the distances to the piece's two sites are
// equal and no part of the loaded outlines is nearer. The largest violation.
double RunPieceViolation(const TENG_MedialAxis& ma)
{
    GEOSContextHandle_t h = GEOS_init_r();
    auto siteGeometry = [&](int32_t i) {
        const TENG_MedialSite& s = ma.Site(i);
        if (!(s.flags & kMedialSegment))
            return GEOSGeom_createPointFromXY_r(h, s.sx + ma.centreX, s.sy + ma.centreY);
        GEOSCoordSequence* seq = GEOSCoordSeq_create_r(h, 2, 2);
        GEOSCoordSeq_setXY_r(h, seq, 0, s.sx + ma.centreX, s.sy + ma.centreY);
        GEOSCoordSeq_setXY_r(h, seq, 1, s.ex + ma.centreX, s.ey + ma.centreY);
        return GEOSGeom_createLineString_r(h, seq);
    };
    std::vector<GEOSGeometry*> all;
    for (int32_t pi = 0; pi < ma.polygonCount; ++pi)
        all.push_back(RunSiteLine(h, ma, ma.Polygon(pi).firstSite, RunPolygonEnd(ma, pi), ma.Polygon(pi).closed));
    double worst = 0.0;
    for (int32_t n = 0; n < ma.resultChain.count; ++n) {
        const TENG_MedialHalfEdge& he =
            ma.halfEdges.At<TENG_MedialHalfEdge>(ma.resultChain.At<TENG_MedialChainEntry>(n).halfEdge);
        const TENG_MedialBisector& b = ma.bisectors.At<TENG_MedialBisector>(he.bisector);
        if (b.siteA >= ma.realSiteCount || b.siteB >= ma.realSiteCount)
            continue;  // a piece beside a cap
        double t0 = he.t0, t1 = he.t1;
        if (std::fabs(t0) >= kMedialUnbounded)
            t0 = t1 + (t0 > 0 ? 10.0 : -10.0);
        if (std::fabs(t1) >= kMedialUnbounded)
            t1 = t0 + (t1 > 0 ? 10.0 : -10.0);
        GEOSGeometry* ga = siteGeometry(b.siteA);
        GEOSGeometry* gb = siteGeometry(b.siteB);
        for (int32_t k = 0; k <= 8; ++k) {
            const TENG_Point q = TENG_MedialPointAt(b, t0 + (t1 - t0) * k / 8.0);
            const TENG_Point p{q.x + ma.centreX, q.y + ma.centreY};
            const double da = RunDistance(h, ga, p), db = RunDistance(h, gb, p);
            double dAll = HUGE_VAL;
            for (const GEOSGeometry* g : all)
                dAll = std::fmin(dAll, RunDistance(h, g, p));
            worst = std::fmax(worst, std::fmax(std::fabs(da - db), std::fmin(da, db) - dAll));
        }
        GEOSGeom_destroy_r(h, ga);
        GEOSGeom_destroy_r(h, gb);
    }
    for (GEOSGeometry* g : all)
        GEOSGeom_destroy_r(h, g);
    GEOS_finish_r(h);
    return worst;
}

// The vertices of the chain (the ends of its pieces but the last, in page
// coordinates).
std::vector<TENG_Point> RunChainVertices(const TENG_MedialAxis& ma)
{
    std::vector<TENG_Point> out;
    for (int32_t n = 0; n + 1 < ma.resultChain.count; ++n) {
        const TENG_MedialHalfEdge& he =
            ma.halfEdges.At<TENG_MedialHalfEdge>(ma.resultChain.At<TENG_MedialChainEntry>(n).halfEdge);
        const TENG_Point p = TENG_MedialPointAt(ma.bisectors.At<TENG_MedialBisector>(he.bisector), he.t1);
        out.push_back({p.x + ma.centreX, p.y + ma.centreY});
    }
    return out;
}

// The vertices of boost's Voronoi diagram of the segment sites, taken
// relative to the engine's centre and scaled to integers by 2^24 (bevels are
// short: a coarser grid turns them enough to move the vertices they make),
// in page coordinates.
std::vector<TENG_Point> RunBoostVertices(const TENG_MedialAxis& ma)
{
    using BoostPoint = boost::polygon::point_data<int32_t>;
    using BoostSegment = boost::polygon::segment_data<int32_t>;
    constexpr double kScale = 16777216.0;
    std::vector<BoostSegment> segments;
    for (int32_t i = 0; i < ma.realSiteCount; ++i) {
        const TENG_MedialSite& s = ma.Site(i);
        if (!(s.flags & kMedialSegment))
            continue;
        auto grid = [&](double v) { return static_cast<int32_t>(std::llround(v * kScale)); };
        const BoostPoint a(grid(s.sx), grid(s.sy));
        const BoostPoint b(grid(s.ex), grid(s.ey));
        segments.emplace_back(a, b);
    }
    boost::polygon::voronoi_diagram<double> vd;
    boost::polygon::construct_voronoi(segments.begin(), segments.end(), &vd);
    std::vector<TENG_Point> out;
    for (const auto& v : vd.vertices())
        out.push_back({v.x() / kScale + ma.centreX, v.y() / kScale + ma.centreY});
    return out;
}

double RunNearest(const std::vector<TENG_Point>& set, const TENG_Point& p)
{
    double best = HUGE_VAL;
    for (const TENG_Point& q : set)
        best = std::fmin(best, std::hypot(q.x - p.x, q.y - p.y));
    return best;
}

// A star-shaped polygon round (cx, cy): n corners at evenly spread angles
// with jitter, radii in [r0, r1].
std::vector<TENG_Point> RunStar(std::mt19937& rng, double cx, double cy, int32_t n, double r0, double r1,
                                bool clockwise)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<TENG_Point> p;
    for (int32_t i = 0; i < n; ++i) {
        const double a = 2.0 * M_PI * (i + 0.8 * unit(rng)) / n;
        const double r = r0 + (r1 - r0) * unit(rng);
        p.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    if (clockwise)
        std::reverse(p.begin(), p.end());
    return p;
}

struct MedialRunCase {
    const char* name;
    std::vector<std::vector<TENG_Point>> outlines;
    bool closed;
    int32_t operation;
    int32_t result;
};

}  // namespace

TEST(TENG_MedialAxisRun, OperationsAndTheirChecks)
{
    const std::vector<MedialRunCase> cases = {
        {"square", {RunSquare(0, 0, 10, false)}, true, 0, 1},
        {"square traced clockwise", {RunSquare(0, 0, 10, true)}, true, 0, 1},
        {"hexagon", {{{0, 0}, {4, 0}, {6, 3}, {4, 6}, {0, 6}, {-2, 3}}}, true, 0, 1},
        {"L shape", {{{0, 0}, {6, 0}, {6, 2}, {2, 2}, {2, 6}, {0, 6}}}, true, 0, 1},
        {"open zigzag", {{{0, 0}, {4, 0}, {4, 3}, {8, 3}}}, false, 0, 1},
        {"ring of squares", {RunSquare(0, 0, 10, false), RunSquare(3, 3, 4, true)}, true, 2, 1},
        {"ring, the hole first", {RunSquare(3, 3, 4, true), RunSquare(0, 0, 10, false)}, true, 2, 1},
        {"two holes", {RunSquare(0, 0, 20, false), RunSquare(3, 3, 4, true), RunSquare(12, 12, 4, true)}, true, 2, 1},
        // Two open strokes facing each other: the chain runs out past their
        // ends instead of closing.
        {"open strokes", {{{0, 0}, {10, 0}}, {{10, 3}, {0, 3}}}, false, 2, 0},
        {"open strokes, operation 3", {{{0, 0}, {10, 0}}, {{10, 3}, {0, 3}}}, false, 3, 0},
        {"four outlines",
         {RunSquare(0, 0, 30, false), RunSquare(3, 3, 4, true), RunSquare(12, 12, 4, true),
          RunSquare(20, 3, 4, true)},
         true, 2, 0},
        {"one outline, operation 1", {RunSquare(0, 0, 10, false)}, true, 1, 0},
        {"unknown operation", {RunSquare(0, 0, 10, false)}, true, 4, 0},
    };
    for (const MedialRunCase& c : cases) {
        SCOPED_TRACE(c.name);
        TENG_PathSet ps(kMedialTestSteps);
        for (const auto& o : c.outlines)
            MedialTestAddOutline(ps, o, c.closed);
        TENG_MedialAxis ma;
        ASSERT_EQ(ma.Load(ps, 0, -1, 0.1), 1);
        const int32_t result = ma.Run(c.operation, 0);
        EXPECT_EQ(result, c.result);
        if (result == 1 && (ma.polygonCount > 1 || ma.splitSite() >= 0)) {
            EXPECT_LE(RunWorstImbalance(ma), 1e-9);
        }
    }
}

TEST(TENG_MedialAxisRun, SquareChainRunsFromCornerToCornerThroughTheCentre)
{
    TENG_PathSet ps(kMedialTestSteps);
    MedialTestAddOutline(ps, RunSquare(0, 0, 10, false), true);
    TENG_MedialAxis ma;
    ASSERT_EQ(ma.Load(ps, 0, -1, 0.1), 1);
    ASSERT_EQ(ma.Run(0, 0), 1);
    // Pieces of four sites merged as (0 1)(2 3): the last chain starts where
    // the halves meet and ends at the closing corner.
    EXPECT_EQ(ma.splitSite(), 2);
    const std::vector<TENG_Point> pts = RunChainPoints(ma);
    ASSERT_FALSE(pts.empty());
    EXPECT_NEAR(pts.front().x, 10.0, 1e-9);
    EXPECT_NEAR(pts.front().y, 10.0, 1e-9);
    EXPECT_NEAR(pts.back().x, 0.0, 1e-9);
    EXPECT_NEAR(pts.back().y, 0.0, 1e-9);
    EXPECT_LE(RunNearest(pts, {5, 5}), 1e-9);
    // The piece ends at the centre, where all four sides are equally far.
    const std::vector<TENG_Point> v = RunChainVertices(ma);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_NEAR(v[0].x, 5.0, 1e-9);
    EXPECT_NEAR(v[0].y, 5.0, 1e-9);
}

TEST(TENG_MedialAxisRun, RingChainClosesAndIsEquallyFarFromBothSquares)
{
    TENG_PathSet ps(kMedialTestSteps);
    MedialTestAddOutline(ps, RunSquare(0, 0, 10, false), true);
    MedialTestAddOutline(ps, RunSquare(3, 3, 4, true), true);
    TENG_MedialAxis ma;
    ASSERT_EQ(ma.Load(ps, 0, -1, 0.1), 1);
    ASSERT_EQ(ma.Run(2, 0), 1);
    const std::vector<TENG_Point> pts = RunChainPoints(ma);
    ASSERT_GT(pts.size(), 8u);
    EXPECT_LE(std::hypot(pts.front().x - pts.back().x, pts.front().y - pts.back().y), 10.0 * ma.tolerance);
    EXPECT_LE(RunWorstImbalance(ma), 1e-9);
    // The chain goes round the hole: its points cover every side of it.
    double x0 = HUGE_VAL, x1 = -HUGE_VAL, y0 = HUGE_VAL, y1 = -HUGE_VAL;
    for (const TENG_Point& p : pts) {
        x0 = std::fmin(x0, p.x), x1 = std::fmax(x1, p.x);
        y0 = std::fmin(y0, p.y), y1 = std::fmax(y1, p.y);
    }
    EXPECT_LT(x0, 3.0);
    EXPECT_GT(x1, 7.0);
    EXPECT_LT(y0, 3.0);
    EXPECT_GT(y1, 7.0);

    // Operation 3 adds the hole to an outline built before, keeping the
    // centre and tolerance of that run.
    TENG_PathSet outer(kMedialTestSteps), hole(kMedialTestSteps);
    MedialTestAddOutline(outer, RunSquare(0, 0, 10, false), true);
    MedialTestAddOutline(hole, RunSquare(3, 3, 4, true), true);
    TENG_MedialAxis mb;
    ASSERT_EQ(mb.Load(outer, 0, -1, 0.1), 1);
    ASSERT_EQ(mb.Run(0, 0), 1);
    const double centreX = mb.centreX, tol = mb.tolerance;
    ASSERT_EQ(mb.Load(hole, 0, -1, 0.1), 1);
    EXPECT_EQ(mb.polygonCount, 2);
    ASSERT_EQ(mb.Run(3, 0), 1);
    EXPECT_EQ(mb.centreX, centreX);
    EXPECT_EQ(mb.tolerance, tol);
    EXPECT_LE(RunWorstImbalance(mb), 1e-9);
}

TEST(TENG_MedialAxisRun, SplitOutlineChainJoinsTheCuts)
{
    TENG_PathSet ps(kMedialTestSteps);
    MedialTestAddOutline(ps, {{0, 0}, {10, 0}, {10, 4}, {0, 4}}, true);
    TENG_MedialAxis ma;
    ASSERT_EQ(ma.Load(ps, 0, -1, 0.1), 1);
    TENG_Point cutA, cutB;
    ASSERT_EQ(ma.SplitAt({5, 0}, {5, 4}, 1e-6, cutA, cutB), 1);
    ASSERT_EQ(ma.polygonCount, 2);
    ASSERT_EQ(ma.Run(1, 0), 1);
    EXPECT_EQ(ma.polygonCount, 1);
    EXPECT_EQ(ma.Polygon(0).closed, 1);
    // From cut B at (0, 4) to cut A at (0, 0), through the point (2, 2)
    // equally far from the left, top and bottom sides.
    const std::vector<TENG_Point> pts = RunChainPoints(ma);
    ASSERT_FALSE(pts.empty());
    EXPECT_NEAR(pts.front().x, 0.0, 1e-9);
    EXPECT_NEAR(pts.front().y, 4.0, 1e-9);
    EXPECT_NEAR(pts.back().x, 0.0, 1e-9);
    EXPECT_NEAR(pts.back().y, 0.0, 1e-9);
    EXPECT_LE(RunNearest(pts, {2, 2}), 1e-9);
    // A second operation 1 needs a new split.
    EXPECT_EQ(ma.Run(1, 0), 0);
}

TEST(TENG_MedialAxisRun, SplitWhoseSecondChainStartsAtACornerFailsAndIsOneOutlineAgain)
{
    // Cut B ends its segment at the reflex corner of the L: the second chain
    // starts with the corner's point site and cannot be built.
    TENG_PathSet ps(kMedialTestSteps);
    MedialTestAddOutline(ps, {{0, 0}, {6, 0}, {6, 2}, {2, 2}, {2, 6}, {0, 6}}, true);
    TENG_MedialAxis ma;
    ASSERT_EQ(ma.Load(ps, 0, -1, 0.1), 1);
    const int32_t sites = ma.realSiteCount;
    TENG_Point cutA, cutB;
    ASSERT_EQ(ma.SplitAt({3, 0}, {4, 2}, 1e-6, cutA, cutB), 1);
    ASSERT_EQ(ma.polygonCount, 2);
    ASSERT_FALSE(ma.Site(ma.Polygon(1).firstSite).flags & kMedialSegment);
    EXPECT_EQ(ma.Run(1, 0), 0);
    EXPECT_EQ(ma.polygonCount, 1);
    EXPECT_EQ(ma.Polygon(0).closed, 1);
    EXPECT_EQ(ma.realSiteCount, sites);
}

TEST(TENG_MedialAxisRun, AfterARunSitesAreMeasuredAsTheyAreNow)
{
    // A run keeps its segments' lengths while it lasts; afterwards the
    // distances and bisectors of newly loaded sites use their own.
    TENG_PathSet small(kMedialTestSteps), large(kMedialTestSteps);
    MedialTestAddOutline(small, RunSquare(0, 0, 10, false), true);
    MedialTestAddOutline(large, RunSquare(0, 0, 40, false), true);
    TENG_MedialAxis ma;
    ASSERT_EQ(ma.Load(small, 0, -1, 0.1), 1);
    ASSERT_EQ(ma.Run(0, 0), 1);
    ma.Reset();
    ASSERT_EQ(ma.Load(large, 0, -1, 0.1), 1);
    ma.tolerance = 1e-13 * 40.0;
    for (int32_t i = 0; i < ma.realSiteCount; ++i) {
        const TENG_MedialSite& s = ma.Site(i);
        if (!(s.flags & kMedialSegment))
            continue;
        SCOPED_TRACE(i);
        // 30 along the side and 1 inside it.
        const double x = s.sx + 30.0 * s.dx - s.dy, y = s.sy + 30.0 * s.dy + s.dx;
        EXPECT_NEAR(ma.SiteDistance(i, x, y), 1.0, 1e-9);
    }
}

TEST(TENG_MedialAxisRun, RebuildPairsAlternately)
{
    // Six convex corners: six pieces. Pairs (0 1)(2 3)(4 5), then (01 23),
    // then the last merge at piece 4; on the rebuild the second pass pairs
    // (23 45) while (0 1) waits, so the last merge splits at piece 2.
    TENG_PathSet ps(kMedialTestSteps);
    MedialTestAddOutline(ps, {{0, 0}, {4, 0}, {6, 3}, {4, 6}, {0, 6}, {-2, 3}}, true);
    TENG_MedialAxis ma;
    ASSERT_EQ(ma.Load(ps, 0, -1, 0.1), 1);
    ASSERT_EQ(ma.Run(0, 0), 1);  // centres the sites
    ASSERT_EQ(ma.BuildPolygon(0, 0), 1);
    EXPECT_EQ(ma.pieces.count, 6);
    EXPECT_EQ(ma.splitSite(), 4);
    ASSERT_EQ(ma.BuildPolygon(0, 1), 1);
    EXPECT_EQ(ma.splitSite(), 2);
    EXPECT_EQ(ma.BuildPolygon(1, 0), 0);
}

TEST(TENG_MedialAxisRun, RandomNestedPolygonsAgreeWithGeosAndBoost)
{
    // Stars of 8 to 47 corners round holes of 3 to 19 (holes traced
    // clockwise, so their corners are reflex and bevelled). Among them are
    // chains that pass the closing corner of the hole, where the walk must
    // not turn back at the vertex it has just passed.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> shift(-3.0, 3.0);
    for (int32_t trial = 0; trial < 40; ++trial) {
        SCOPED_TRACE(trial);
        TENG_PathSet ps(kMedialTestSteps);
        MedialTestAddOutline(ps, RunStar(rng, 100, 200, 8 + trial, 40, 60, false), true);
        MedialTestAddOutline(ps, RunStar(rng, 100 + shift(rng), 200 + shift(rng), 3 + trial % 17, 5, 20, true), true);
        TENG_MedialAxis ma;
        ASSERT_EQ(ma.Load(ps, 0, -1, 0.1), 1);
        ASSERT_EQ(ma.Run(2, 0), 1);
        EXPECT_LE(RunWorstImbalance(ma), 1e-9);
        // Boost's sites lie on a grid of 2^-24: a bevel of 0.03 turns by up
        // to 4e-6 on it, which moves a vertex 20 units away by about 1e-4.
        const std::vector<TENG_Point> boost = RunBoostVertices(ma);
        for (const TENG_Point& v : RunChainVertices(ma))
            EXPECT_LE(RunNearest(boost, v), 5e-4) << v.x << " " << v.y;
    }
}

TEST(TENG_MedialAxisRun, OneOutlineChainsLieOnTheDiagram)
{
    // Operation 0 on one closed outline. Several pieces merge pairwise; a
    // clockwise square is one piece (all its corners reflex) and its chain is
    // the perpendicular at the closing corner; a clockwise dart is one piece
    // ending with a segment, joined to its first across the closing corner:
    // that chain runs out between sites that are not neighbours, which the
    // check refuses, but it is traced on the diagram all the same.
    struct Case {
        const char* name;
        std::vector<TENG_Point> outline;
        int32_t pieces;
        int32_t result;
    };
    const std::vector<Case> cases = {
        {"square", RunSquare(0, 0, 10, false), 4, 1},
        {"L shape", {{0, 0}, {6, 0}, {6, 2}, {2, 2}, {2, 6}, {0, 6}}, 5, 1},
        {"square traced clockwise", RunSquare(0, 0, 10, true), 1, 1},
        {"clockwise dart", {{0, 0}, {3, 5}, {0, 10}, {10, 5}}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TENG_PathSet ps(kMedialTestSteps);
        MedialTestAddOutline(ps, c.outline, true);
        TENG_MedialAxis ma;
        ASSERT_EQ(ma.Load(ps, 0, -1, 0.1), 1);
        ASSERT_EQ(ma.Run(0, 0), c.result);
        EXPECT_EQ(ma.pieces.count, c.pieces);
        ASSERT_GT(ma.resultChain.count, 0);
        EXPECT_LE(RunPieceViolation(ma), 1e-9);
    }
    // The clockwise square's chain: from the closing corner (0, 0), square to
    // the first side, away from the outline.
    TENG_PathSet ps(kMedialTestSteps);
    MedialTestAddOutline(ps, RunSquare(0, 0, 10, true), true);
    TENG_MedialAxis ma;
    ASSERT_EQ(ma.Load(ps, 0, -1, 0.1), 1);
    ASSERT_EQ(ma.Run(0, 0), 1);
    ASSERT_EQ(ma.resultChain.count, 1);
    const TENG_MedialHalfEdge& he =
        ma.halfEdges.At<TENG_MedialHalfEdge>(ma.resultChain.At<TENG_MedialChainEntry>(0).halfEdge);
    const TENG_MedialBisector& b = ma.bisectors.At<TENG_MedialBisector>(he.bisector);
    const TENG_Point start = TENG_MedialPointAt(b, he.t0), on = TENG_MedialPointAt(b, 5.0);
    EXPECT_NEAR(start.x + ma.centreX, 0.0, 1e-9);
    EXPECT_NEAR(start.y + ma.centreY, 0.0, 1e-9);
    EXPECT_NEAR(on.x + ma.centreX, -5.0, 1e-9);
    EXPECT_NEAR(on.y + ma.centreY, 0.0, 1e-9);
}

TEST(TENG_MedialAxisRun, RandomOutlinesAgreeWithGeosAndBoostUnderOperation0)
{
    // Stars of 8 to 67 corners, traced both ways (clockwise ones see their
    // outside, and their chain may run out between sites that are not
    // neighbours): the chain of the last merge lies on the diagram by GEOS,
    // and its vertices on boost's (as for the nested outlines below).
    std::mt19937 rng(67);
    for (int32_t trial = 0; trial < 60; ++trial) {
        SCOPED_TRACE(trial);
        TENG_PathSet ps(kMedialTestSteps);
        MedialTestAddOutline(ps, RunStar(rng, 100, 200, 8 + trial, 40, 60, trial % 3 == 2), true);
        TENG_MedialAxis ma;
        ASSERT_EQ(ma.Load(ps, 0, -1, 0.1), 1);
        const int32_t result = ma.Run(0, 0);
        if (trial % 3 != 2) {
            ASSERT_EQ(result, 1);
        }
        if (ma.resultChain.count == 0)
            continue;
        EXPECT_LE(RunPieceViolation(ma), 1e-9);
        if (result == 1 && ma.splitSite() >= 0) {
            EXPECT_LE(RunWorstImbalance(ma), 1e-9);
        }
        if (trial % 3 == 2)
            continue;  // outside: far vertices of near-parallel bisectors do not survive boost's grid
        const std::vector<TENG_Point> boost = RunBoostVertices(ma);
        for (const TENG_Point& v : RunChainVertices(ma))
            EXPECT_LE(RunNearest(boost, v), 5e-4) << v.x << " " << v.y;
    }
}

TEST(TENG_MedialAxisRun, ContextKeepsTheEnginesAndTheirSharedLoadTables)
{
    TENG_EngineContext context;
    TENG_MedialScratch& store = TENG_MedialScratch::Of(context);
    EXPECT_EQ(&store, &TENG_MedialScratch::Of(context));
    TENG_PathSet square(kMedialTestSteps), hexagon(kMedialTestSteps);
    MedialTestAddOutline(square, RunSquare(0, 0, 10, false), true);
    MedialTestAddOutline(hexagon, {{0, 0}, {4, 0}, {6, 3}, {4, 6}, {0, 6}, {-2, 3}}, true);
    // Both engines load through the one set of tables: each load leaves its
    // outline's lines there.
    ASSERT_EQ(store.mainAxis.Load(square, 0, -1, 0.1), 1);
    EXPECT_EQ(store.load.inSegments.count, 4);
    ASSERT_EQ(store.checkpointAxis.Load(hexagon, 0, -1, 0.1), 1);
    EXPECT_EQ(store.load.inSegments.count, 6);
    ASSERT_EQ(store.mainAxis.Run(0, 0), 1);
    ASSERT_EQ(store.checkpointAxis.Run(0, 0), 1);
    store.Reset();
    EXPECT_EQ(store.mainAxis.realSiteCount, 0);
    EXPECT_EQ(store.checkpointAxis.polygonCount, 0);
}

namespace {

// The fuzz seed of dense curves on two outlines walks long: the run is given
// up at the work bound (half-edge tests of its walks), and the count it read
// when it gave up lies within one walk step (the half-edges of two cells, or
// one halving of a ray between the outlines) of the bound.
TEST(TENG_MedialAxisRun, SlowSeedStopsAtTheWalkWorkBound)
{
    std::ifstream file(std::string(TENG_MEDIAL_SEEDS) + "/dense-curves-two-outlines", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty());
    // As the fuzz target runs it: the outlines, two split points, the operation.
    FuzzGeometryInput in{reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()};
    TENG_PathSet ps(kMedialTestSteps);
    const uint8_t header = FuzzReadMedialOutlines(in, ps);
    const TENG_Point a = in.Point(), b = in.Point();
    const int32_t operation = in.Byte() & 3;
    TENG_MedialAxis ma;
    ASSERT_EQ(ma.Load(ps, 0, -1, (header & 64) ? 0.1 : 0.03), 1);
    TENG_Point cutA{0, 0}, cutB{0, 0};
    if (operation == 1) {
        ASSERT_EQ(ma.SplitAt(a, b, 1e-6, cutA, cutB), 1);
    }
    // 9,151 sites: the fixed bound of 4,000,000 tests holds, not 100 per site.
    ASSERT_LT(TENG_MedialAxis::kWalkWorkPerSite * ma.realSiteCount, TENG_MedialAxis::kMaxWalkWork);
    EXPECT_EQ(ma.Run(operation, 0), 0);
    EXPECT_GT(ma.walkWork(), 4000000);
    EXPECT_LE(ma.walkWork(), 4000000 + 4 * ma.sites.count);
}

}  // namespace
