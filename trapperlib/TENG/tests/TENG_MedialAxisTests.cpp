// The medial axis engine's sites and output: outlines loaded into sites
// (collinear merges, reflex corners bevelled or given a point site, closing),
// splitting a closed outline into two chains, saving a state, and writing
// line and parabola pieces out as path segments.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <geos_c.h>

#include "TENG/geometry/TENG_PathSet.h"
#include "TENG/geometry/TENG_SubPathBuilding.h"
#include "TENG_MedialAxisTestSupport.h"
#include "TENG/trapgen/TENG_MedialAxis.h"

namespace {

// The kinds of the sites, 'S' segment and 'P' point.
std::string MedialKinds(const TENG_MedialAxis& ma)
{
    std::string out;
    for (int32_t i = 0; i < ma.sites.count; ++i)
        out += (ma.Site(i).flags & kMedialSegment) ? 'S' : 'P';
    return out;
}

struct MedialLoadCase {
    const char* name;
    std::vector<TENG_Point> pts;
    bool closed;
    int32_t result;
    std::string kinds;
};

// The outline's corners fed straight to the site rules, as Load does with
// the smoothed segments.
int32_t MedialAddSites(TENG_MedialAxis& ma, const std::vector<TENG_Point>& pts, bool closed)
{
    const int32_t n = static_cast<int32_t>(pts.size());
    const int32_t first = ma.sites.count;
    for (int32_t i = 0; i < (closed ? n : n - 1); ++i)
        ma.AddSegment(pts[i].x, pts[i].y, pts[(i + 1) % n].x, pts[(i + 1) % n].y, first);
    if (ma.sites.count == first || (closed && !ma.ClosePolygon(first, ma.sites.count - 1)))
        return 0;
    ma.polygons.Append<TENG_MedialPolygon>({first, closed ? 1 : 0});
    return ma.RemoveNotches();
}

TEST(TENG_MedialAxis, OutlinesBecomeSites)
{
    const std::vector<MedialLoadCase> cases = {
        {"square counter-clockwise", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, true, 1, "SSSS"},
        // Three corners bevelled (point, bevel, point) and the closing corner
        // with a single point site; no segment follows a segment, so the
        // order stays.
        {"square clockwise", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, true, 1, "SPSPSPSPSPSPSP"},
        {"collinear run", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, false, 1, "S"},
        {"doubling back", {{0, 0}, {2, 0}, {1, 0}}, false, 1, "S"},
        {"right turn of 1 pt", {{0, 0}, {1, 0}, {1, -1}}, false, 1, "SPSPS"},
        {"right turn of 0.02 pt", {{0, 0}, {0.02, 0}, {0.02, -0.02}}, false, 1, "SPS"},
        {"shallow right turn", {{0, 0}, {1, 0}, {2, -0.1}}, false, 1, "SPS"},
        {"left turn", {{0, 0}, {1, 0}, {1, 1}}, false, 1, "SS"},
        {"closing collinear with the first", {{1, 0}, {2, 0}, {2, 1}, {0, 1}, {0, 0}}, true, 1, "SSSS"},
        // The step back over the first segment is cut out at the crossing.
        {"notch", {{0, 0}, {4, 0}, {2, 1}, {3, -1}, {6, -1}, {6, 3}}, false, 1, "SPSSS"},
        // A spike back along the outline that hardly leaves its line: the
        // segment before runs on to the spike's end.
        {"spike almost on the line", {{0, 0}, {1, 0}, {0, 1e-5}, {0.5, 4e-6}, {0.5, 1}, {0, 1}}, false, 1, "SSS"},
        {"zero-length outline", {{3, 3}, {3, 3}}, true, 0, ""},
        {"closing back over the first", {{0, 0}, {2, 0}}, true, 0, ""},
    };
    for (const MedialLoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        TENG_MedialAxis ma;
        EXPECT_EQ(MedialAddSites(ma, c.pts, c.closed), c.result);
        if (c.result == 1) {
            EXPECT_EQ(MedialKinds(ma), c.kinds);
        }
    }
    // One engine for all of them, reset in between, in the other order: what
    // an outline leaves in the engine's working storage (the sites a cut
    // removed) does not change the next one.
    TENG_MedialAxis shared;
    for (auto c = cases.rbegin(); c != cases.rend(); ++c) {
        SCOPED_TRACE(std::string("after the one below, ") + c->name);
        shared.Reset();
        EXPECT_EQ(MedialAddSites(shared, c->pts, c->closed), c->result);
        if (c->result == 1) {
            EXPECT_EQ(MedialKinds(shared), c->kinds);
        }
    }
}

TEST(TENG_MedialAxis, LoadSmoothsBeforeMakingSites)
{
    struct Case {
        const char* name;
        std::vector<TENG_Point> pts;
        bool closed;
        double width;
        int32_t result;
        std::string kinds;
    };
    // A staircase of 0.01 steps up a diagonal, then back down to the start.
    std::vector<TENG_Point> stairs;
    for (int32_t i = 0; i <= 100; ++i) {
        stairs.push_back({0.01 * i, 0.01 * i});
        stairs.push_back({0.01 * (i + 1), 0.01 * i});
    }
    stairs.push_back({1.01, -1.0});
    std::vector<TENG_Point> zigzag;
    for (int32_t i = 0; i <= TENG_MedialAxis::kMaxSites + 1; ++i)
        zigzag.push_back({static_cast<double>(i), (i & 1) ? 1.0 : 0.0});
    const std::vector<Case> cases = {
        {"square of 1 pt", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, true, 0.1, 1, "SSSS"},
        {"square clockwise", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, true, 0.1, 1, "SPSPSPSPSPSPSP"},
        // The small corner lies inside the smoothing's corridor.
        {"right turn of 0.02 pt", {{0, 0}, {0.02, 0}, {0.02, -0.02}}, false, 0.1, 1, "S"},
        {"staircase", stairs, false, 0.03, 1, "SPSPS"},
        {"no width", {{0, 0}, {1, 0}, {1, 1}}, false, 0.0, 0, ""},
        {"beyond reach", {{0, 0}, {2e7, 0}, {0, 1}}, true, 0.1, 0, ""},
        {"too many lines", zigzag, false, 0.1, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TENG_PathSet ps(kMedialTestSteps);
        MedialTestAddOutline(ps, c.pts, c.closed);
        TENG_MedialAxis ma;
        EXPECT_EQ(ma.Load(ps, 0, -1, c.width), c.result);
        if (c.result == 1) {
            EXPECT_EQ(MedialKinds(ma), c.kinds);
        }
    }
}

TEST(TENG_MedialAxis, SitesMeetAndBevelsCutBack)
{
    TENG_PathSet ps(kMedialTestSteps);
    MedialTestAddOutline(ps, {{0, 0}, {1, 0}, {1, -1}}, false);
    TENG_MedialAxis ma;
    ASSERT_EQ(ma.Load(ps, 0, -1, 0.1), 1);
    ASSERT_EQ(ma.sites.count, 5);
    // segment (0,0)-(0.985,0), point, bevel to (1,-0.015), point, segment on.
    EXPECT_NEAR(ma.Site(0).ex, 0.985, 1e-12);
    EXPECT_NEAR(ma.Site(1).sx, 0.985, 1e-12);
    EXPECT_NEAR(ma.Site(2).ey, -0.015, 1e-12);
    EXPECT_NEAR(ma.Site(3).sy, -0.015, 1e-12);
    EXPECT_NEAR(ma.Site(4).sy, -0.015, 1e-12);
    EXPECT_NEAR(ma.Site(4).ey, -1.0, 1e-12);
    for (int32_t i = 0; i + 1 < ma.sites.count; ++i) {
        EXPECT_EQ(ma.Site(i).ex, ma.Site(i + 1).sx);
        EXPECT_EQ(ma.Site(i).ey, ma.Site(i + 1).sy);
    }
    EXPECT_EQ(ma.realSiteCount, 5);
    EXPECT_EQ(ma.polygonCount, 1);
    EXPECT_EQ(ma.Polygon(0).closed, 0);
}

TEST(TENG_MedialAxis, NotchIsCutAtTheCrossing)
{
    TENG_PathSet ps(kMedialTestSteps);
    MedialTestAddOutline(ps, {{0, 0}, {4, 0}, {2, 1}, {3, -1}, {6, -1}, {6, 3}}, false);
    TENG_MedialAxis ma;
    ASSERT_EQ(ma.Load(ps, 0, -1, 0.1), 1);
    ASSERT_EQ(ma.sites.count, 5);
    EXPECT_NEAR(ma.Site(0).ex, 2.5, 1e-12);
    EXPECT_NEAR(ma.Site(1).sx, 2.5, 1e-12);
    EXPECT_NEAR(ma.Site(1).sy, 0.0, 1e-12);
    EXPECT_NEAR(ma.Site(2).sx, 2.5, 1e-12);
    EXPECT_NEAR(ma.Site(2).sy, 0.0, 1e-12);
    EXPECT_NEAR(ma.Site(2).dx * ma.Site(2).dx + ma.Site(2).dy * ma.Site(2).dy, 1.0, 1e-12);
}

TEST(TENG_MedialAxis, LoadRefusesNonFiniteAndKeepsPolygonsApart)
{
    const double inf = std::numeric_limits<double>::infinity();
    TENG_PathSet bad(kMedialTestSteps);
    MedialTestAddOutline(bad, {{0, 0}, {inf, 0}, {1, 1}}, true);
    TENG_MedialAxis ma;
    EXPECT_EQ(ma.Load(bad, 0, -1, 0.1), 0);
    TENG_PathSet huge(kMedialTestSteps);
    MedialTestAddOutline(huge, {{-1e300, 0}, {1e300, 0}, {0, 1e300}}, true);
    ma.Reset();
    EXPECT_EQ(ma.Load(huge, 0, -1, 0.1), 0);

    TENG_PathSet two(kMedialTestSteps);
    MedialTestAddOutline(two, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
    MedialTestAddOutline(two, {{2, 2}, {2, 8}, {8, 8}, {8, 2}}, true);
    ma.Reset();
    ASSERT_EQ(ma.Load(two, 0, -1, 0.1), 1);
    EXPECT_EQ(ma.polygonCount, 2);
    EXPECT_EQ(ma.Polygon(1).firstSite, 4);  // the second starts after the first's four sites
    EXPECT_EQ(MedialKinds(ma), "SSSSSPSPSPSPSPSPSP");

    // A state saved with CopyTo comes back after a trial.
    TENG_MedialAxis saved;
    ma.CopyTo(saved);
    ma.Reset();
    ASSERT_EQ(ma.Load(bad, 0, -1, 0.1), 0);
    saved.CopyTo(ma);
    EXPECT_EQ(ma.polygonCount, 2);
    EXPECT_EQ(MedialKinds(ma), "SSSSSPSPSPSPSPSPSP");
}

TEST(TENG_MedialAxis, CentreSitesMovesPolygonsAndJoinsTheirSites)
{
    TENG_PathSet ps(kMedialTestSteps);
    MedialTestAddOutline(ps, {{100, 200}, {110, 200}, {110, 204}, {100, 204}}, true);
    MedialTestAddOutline(ps, {{102, 201}, {102, 203}, {108, 203}, {108, 201}}, true);
    TENG_MedialAxis ma;
    ASSERT_EQ(ma.Load(ps, 0, -1, 0.1), 1);
    ASSERT_EQ(ma.CentreSites(0), 1);
    EXPECT_DOUBLE_EQ(ma.centreX, 105.0);
    EXPECT_DOUBLE_EQ(ma.centreY, 202.0);
    EXPECT_DOUBLE_EQ(ma.tolerance, 1e-12);
    EXPECT_DOUBLE_EQ(ma.Site(0).sx, -5.0);
    EXPECT_DOUBLE_EQ(ma.Site(0).sy, -2.0);
    for (int32_t pi = 0; pi < 2; ++pi) {
        const int32_t begin = ma.Polygon(pi).firstSite;
        const int32_t end = pi == 0 ? ma.Polygon(1).firstSite : ma.realSiteCount;
        for (int32_t i = begin; i < end; ++i) {
            const TENG_MedialSite& prev = ma.Site(i == begin ? end - 1 : i - 1);
            EXPECT_EQ(ma.Site(i).sx, prev.ex) << i;
            EXPECT_EQ(ma.Site(i).sy, prev.ey) << i;
        }
    }
    // Operation 3 moves only the last polygon, by the centre kept from before.
    TENG_PathSet more(kMedialTestSteps);
    MedialTestAddOutline(more, {{104, 201.5}, {104, 202.5}, {106, 202.5}, {106, 201.5}}, true);
    ASSERT_EQ(ma.Load(more, 0, -1, 0.1), 1);
    const double firstX = ma.Site(0).sx;
    ASSERT_EQ(ma.CentreSites(3), 1);
    EXPECT_EQ(ma.Site(0).sx, firstX);
    EXPECT_DOUBLE_EQ(ma.centreX, 105.0);
    EXPECT_NEAR(ma.Site(ma.Polygon(2).firstSite).sx, -1.0, 0.02);

    TENG_MedialAxis empty;
    EXPECT_EQ(empty.CentreSites(0), 0);
}

struct MedialSplitCase {
    const char* name;
    TENG_Point a, b;
    int32_t result;
};

TEST(TENG_MedialAxis, SplitAtCutsAClosedOutlineIntoTwoChains)
{
    // A 10 x 4 rectangle counter-clockwise: bottom, right, top, left.
    const std::vector<MedialSplitCase> cases = {
        {"bottom to top", {5, 0}, {5, 4}, 1},
        {"same segment, B before A", {6, 0}, {4, 0}, -1},
        {"A off the outline", {5, 1}, {5, 4}, 0},
        {"B on the segment right before A's", {5, 4}, {10, 2}, -1},
        {"A at the end of its segment moves on", {10, 0}, {5, 4}, 1},
    };
    for (const MedialSplitCase& c : cases) {
        SCOPED_TRACE(c.name);
        TENG_PathSet ps(kMedialTestSteps);
        MedialTestAddOutline(ps, {{0, 0}, {10, 0}, {10, 4}, {0, 4}}, true);
        TENG_MedialAxis ma;
        ASSERT_EQ(ma.Load(ps, 0, -1, 0.1), 1);
        TENG_Point cutA{-1, -1}, cutB{-1, -1};
        ASSERT_EQ(ma.SplitAt(c.a, c.b, 1e-6, cutA, cutB), c.result);
        if (c.result != 1) {
            EXPECT_EQ(ma.polygonCount, 1);
            continue;
        }
        EXPECT_EQ(ma.polygonCount, 2);
        EXPECT_EQ(ma.Polygon(0).closed, 0);
        EXPECT_EQ(ma.Polygon(1).closed, 0);
        // The first chain starts with A's segment at cut A and its last site
        // ends at cut B.
        const int32_t second = ma.Polygon(1).firstSite;
        EXPECT_EQ(ma.Site(0).sx, cutA.x);
        EXPECT_EQ(ma.Site(0).sy, cutA.y);
        EXPECT_EQ(ma.Site(second - 1).ex, cutB.x);
        EXPECT_EQ(ma.Site(second - 1).ey, cutB.y);
    }
}

TEST(TENG_MedialAxis, OutputChainWritesLinesAndParabolaCubics)
{
    TENG_MedialAxis ma;
    ma.centreX = 100.0;
    ma.centreY = -50.0;
    // A line bisector and a parabola of p = 2 along a tilted direction.
    TENG_MedialBisector line{};
    line.ox = 1;
    line.oy = 1;
    line.dx = 1;
    line.dy = 0;
    line.kind = 3;
    TENG_MedialBisector para{};
    para.ox = 0.5;
    para.oy = -0.25;
    para.dx = 0.6;
    para.dy = 0.8;
    para.p = 2.0;
    para.tmin = -1.0;
    para.tmax = 1.5;
    para.kind = 2;
    ma.bisectors.Append<TENG_MedialBisector>(line);
    ma.bisectors.Append<TENG_MedialBisector>(para);
    ma.halfEdges.Append<TENG_MedialHalfEdge>({0, 1, 0.0, 2.0, -1, -1});
    ma.halfEdges.Append<TENG_MedialHalfEdge>({0, 0, 2.0, 0.0, -1, -1});
    ma.halfEdges.Append<TENG_MedialHalfEdge>({1, 3, -3.0, 3.0, -1, -1});  // clamped to [-1, 1.5]
    ma.halfEdges.Append<TENG_MedialHalfEdge>({1, 2, 3.0, -3.0, -1, -1});
    TENG_GVec chain;
    chain.Init(sizeof(TENG_MedialChainEntry), 4, 1, 0);
    chain.Append<TENG_MedialChainEntry>({0, 1});
    chain.Append<TENG_MedialChainEntry>({2, 3});

    TENG_PathSet ps(kMedialTestSteps);
    EXPECT_EQ(ma.OutputChain(chain, 0, ps), 0);  // no sub-path to append to
    TENG_PathSet::BeginSubPath(ps);
    ASSERT_EQ(ma.OutputChain(chain, 0, ps), 2);
    ASSERT_EQ(ps.SubPath(0).segCount, 2);
    const TENG_LineRec& l = ps.Line(ps.Segment(0).geom);
    EXPECT_DOUBLE_EQ(l.p[0].x, 101.0);
    EXPECT_DOUBLE_EQ(l.p[1].x, 103.0);
    EXPECT_DOUBLE_EQ(l.p[1].y, -49.0);

    // The cubic: ends on the parabola at the clamped parameters, and its
    // midpoint on the parabola too (exact elevation of the quadratic).
    ASSERT_LE(ps.Segment(1).geom, -1);
    const TENG_CurveRec& c = ps.Curve(-ps.Segment(1).geom);
    auto onParabola = [&](double t) {
        // Independent form: the point at foot t along the axis, at distance
        // (p + t^2/p)/2 to the right of the direction (kind 2).
        const double d = 0.5 * (2.0 + t * t / 2.0);
        return TENG_Point{100.0 + 0.5 + 0.6 * t + d * 0.8, -50.0 - 0.25 + 0.8 * t - d * 0.6};
    };
    const TENG_Point s = onParabola(-1.0), e = onParabola(1.5);
    EXPECT_NEAR(c.p[0].x, s.x, 1e-12);
    EXPECT_NEAR(c.p[0].y, s.y, 1e-12);
    EXPECT_NEAR(c.p[3].x, e.x, 1e-12);
    EXPECT_NEAR(c.p[3].y, e.y, 1e-12);
    const TENG_Point mid{(c.p[0].x + 3 * c.p[1].x + 3 * c.p[2].x + c.p[3].x) / 8,
                         (c.p[0].y + 3 * c.p[1].y + 3 * c.p[2].y + c.p[3].y) / 8};
    // The quadratic's midpoint is at parameter (t0 + t1) / 2 = 0.25.
    const TENG_Point m = onParabola(0.25);
    EXPECT_NEAR(mid.x, m.x, 1e-12);
    EXPECT_NEAR(mid.y, m.y, 1e-12);
    // Equidistant from the focus and the directrix: the focus lies p/2 off
    // the vertex, on the curve's concave side.
    const TENG_Point vertex = onParabola(0.0);
    const TENG_Point focus{vertex.x + 1.0 * 0.8, vertex.y - 1.0 * 0.6};
    const double toFocus = std::hypot(mid.x - focus.x, mid.y - focus.y);
    const double toDirectrix = std::fabs((mid.x - 100.5) * 0.8 - (mid.y + 50.25) * 0.6);
    EXPECT_NEAR(toFocus, toDirectrix, 1e-12);

    // Reversed: the twin's parameters, last entry first.
    TENG_PathSet rev(kMedialTestSteps);
    TENG_PathSet::BeginSubPath(rev);
    ASSERT_EQ(ma.OutputChain(chain, 1, rev), 2);
    EXPECT_LE(rev.Segment(0).geom, -1);
    const TENG_CurveRec& rc = rev.Curve(-rev.Segment(0).geom);
    EXPECT_NEAR(rc.p[0].x, e.x, 1e-12);
    EXPECT_NEAR(rc.p[3].y, s.y, 1e-12);
    EXPECT_DOUBLE_EQ(rev.Line(rev.Segment(1).geom).p[1].x, 101.0);
}

// GEOS distance from a point to a site (a point or a segment).
double MedialGeosDistance(GEOSContextHandle_t ctx, const TENG_MedialSite& site, const TENG_Point& q)
{
    GEOSCoordSequence* seq = GEOSCoordSeq_create_r(ctx, 1, 2);
    GEOSCoordSeq_setXY_r(ctx, seq, 0, q.x, q.y);
    GEOSGeometry* pt = GEOSGeom_createPoint_r(ctx, seq);
    GEOSGeometry* other = nullptr;
    if (site.flags & kMedialSegment) {
        GEOSCoordSequence* ls = GEOSCoordSeq_create_r(ctx, 2, 2);
        GEOSCoordSeq_setXY_r(ctx, ls, 0, site.sx, site.sy);
        GEOSCoordSeq_setXY_r(ctx, ls, 1, site.ex, site.ey);
        other = GEOSGeom_createLineString_r(ctx, ls);
    } else {
        GEOSCoordSequence* ps = GEOSCoordSeq_create_r(ctx, 1, 2);
        GEOSCoordSeq_setXY_r(ctx, ps, 0, site.sx, site.sy);
        other = GEOSGeom_createPoint_r(ctx, ps);
    }
    double d = -1.0;
    GEOSDistance_r(ctx, pt, other, &d);
    GEOSGeom_destroy_r(ctx, pt);
    GEOSGeom_destroy_r(ctx, other);
    return d;
}

struct MedialSiteSpec {
    bool segment;
    TENG_Point s, e;
};

struct MedialBisectorCase {
    const char* name;
    MedialSiteSpec a, b;
    int32_t kind;  // -1: no bisector
};

TEST(TENG_MedialAxis, BisectorsLieEquallyFarFromBothSites)
{
    const std::vector<MedialBisectorCase> cases = {
        {"two points", {false, {0, 0}, {0, 0}}, {false, {2, 1}, {2, 1}}, 0},
        {"points closer than the tolerance", {false, {0, 0}, {0, 0}}, {false, {1e-15, 0}, {1e-15, 0}}, -1},
        {"segment then point inside", {true, {0, 0}, {4, 0}}, {false, {1, 1}, {1, 1}}, 1},
        {"point then segment", {false, {3, 2}, {3, 2}}, {true, {0, 0}, {4, 0}}, 2},
        {"point outside the segment", {true, {0, 0}, {4, 0}}, {false, {1, -1}, {1, -1}}, -1},
        {"point on the segment's line", {true, {0, 0}, {4, 0}}, {false, {6, 0}, {6, 0}}, -1},
        {"segment and its end point", {true, {0, 0}, {4, 0}}, {false, {4, 0}, {4, 0}}, 6},
        {"segment and its start point", {true, {0, 0}, {4, 0}}, {false, {0, 0}, {0, 0}}, 5},
        {"neighbours at a convex corner", {true, {0, 0}, {4, 0}}, {true, {4, 0}, {4, 3}}, 3},
        {"lines crossing outside both", {true, {0, 0}, {4, 0}}, {true, {6, 1}, {5, 5}}, 3},
        {"facing parallels", {true, {0, 0}, {4, 0}}, {true, {5, 2}, {-1, 2}}, 3},
        {"parallels too close", {true, {0, 0}, {4, 0}}, {true, {5, 0.00005}, {-1, 0.00005}}, -1},
        {"parallels the same way", {true, {0, 0}, {4, 0}}, {true, {0, 2}, {4, 2}}, -1},
        {"parallels with no overlap", {true, {0, 0}, {4, 0}}, {true, {9, 2}, {6, 2}}, -1},
    };
    GEOSContextHandle_t ctx = GEOS_init_r();
    for (const MedialBisectorCase& c : cases) {
        SCOPED_TRACE(c.name);
        TENG_MedialAxis ma;
        ma.tolerance = 1e-13 * 10.0;
        for (const MedialSiteSpec& spec : {c.a, c.b}) {
            TENG_MedialSite& site = ma.sites.Append<TENG_MedialSite>();
            site = {};
            site.sx = spec.s.x;
            site.sy = spec.s.y;
            site.ex = spec.e.x;
            site.ey = spec.e.y;
            if (spec.segment) {
                const double len = std::hypot(spec.e.x - spec.s.x, spec.e.y - spec.s.y);
                site.dx = (spec.e.x - spec.s.x) / len;
                site.dy = (spec.e.y - spec.s.y) / len;
                site.flags = kMedialSegment;
            }
        }
        const int32_t index = ma.MakeBisector(0, 1);
        if (c.kind < 0) {
            EXPECT_EQ(index, -1);
            continue;
        }
        ASSERT_GE(index, 0);
        const TENG_MedialBisector& b = ma.bisectors.At<TENG_MedialBisector>(index);
        EXPECT_EQ(b.kind, c.kind);
        EXPECT_LE(b.tmin, b.tmax);
        const double lo = std::max(b.tmin, -20.0), hi = std::min(b.tmax, 20.0);
        for (int32_t k = 0; k <= 8; ++k) {
            const TENG_Point q = TENG_MedialPointAt(b, lo + (hi - lo) * k / 8.0);
            const double da = MedialGeosDistance(ctx, ma.Site(0), q);
            const double db = MedialGeosDistance(ctx, ma.Site(1), q);
            EXPECT_NEAR(da, db, 1e-9) << "at " << q.x << ", " << q.y;
        }
        // A released record is handed out again.
        ma.ReleaseBisector(index);
        EXPECT_EQ(ma.MakeBisector(0, 1), index);
        EXPECT_EQ(ma.bisectors.count, 1);
    }
    GEOS_finish_r(ctx);
}

void MedialPutSite(TENG_MedialAxis& ma, const MedialSiteSpec& spec)
{
    TENG_MedialSite& site = ma.sites.Append<TENG_MedialSite>();
    site = {};
    site.sx = spec.s.x;
    site.sy = spec.s.y;
    site.ex = spec.e.x;
    site.ey = spec.e.y;
    if (spec.segment) {
        const double len = std::hypot(spec.e.x - spec.s.x, spec.e.y - spec.s.y);
        site.dx = (spec.e.x - spec.s.x) / len;
        site.dy = (spec.e.y - spec.s.y) / len;
        site.flags = kMedialSegment;
    }
}

struct MedialMeetCase {
    const char* name;
    MedialSiteSpec a, b, c;
    double hiI;  // upper end of the first bisector's window (its range when huge)
    int32_t met;
};

TEST(TENG_MedialAxis, BisectorsMeetAtPointsEquallyFarFromThreeSites)
{
    const MedialSiteSpec bottom{true, {0, 0}, {10, 0}}, top{true, {10, 6}, {0, 6}};
    const std::vector<MedialMeetCase> cases = {
        {"three points", {false, {0, 0}, {0, 0}}, {false, {4, 0}, {4, 0}}, {false, {0, 3}, {0, 3}}, 1e60, 1},
        {"window ends before the vertex", {false, {0, 0}, {0, 0}}, {false, {4, 0}, {4, 0}}, {false, {0, 3}, {0, 3}},
         -5.0, 0},
        {"collinear points", {false, {0, 0}, {0, 0}}, {false, {4, 0}, {4, 0}}, {false, {8, 0}, {8, 0}}, 1e60, 0},
        {"two parabolas over one segment", {false, {3, 2}, {3, 2}}, bottom, {false, {6, 3}, {6, 3}}, 1e60, 1},
        {"parabolas between facing segments", bottom, {false, {5, 3}, {5, 3}}, top, 1e60, 1},
        {"parabolas with crossing axes", bottom, {false, {5, 3}, {5, 3}}, {true, {10, 2}, {4, 10}}, 1e60, 1},
        {"segment bisector and parabola", top, bottom, {false, {5, 1}, {5, 1}}, 1e60, 1},
        {"convex corner and a point", {true, {0, 0}, {8, 0}}, {true, {8, 0}, {8, 8}}, {false, {6, 1}, {6, 1}},
         1e60, 1},
    };
    GEOSContextHandle_t ctx = GEOS_init_r();
    for (const MedialMeetCase& c : cases) {
        SCOPED_TRACE(c.name);
        TENG_MedialAxis ma;
        ma.tolerance = 1e-12;
        MedialPutSite(ma, c.a);
        MedialPutSite(ma, c.b);
        MedialPutSite(ma, c.c);
        const int32_t i = ma.MakeBisector(0, 1), j = ma.MakeBisector(1, 2);
        ASSERT_GE(i, 0);
        ASSERT_GE(j, 0);
        const TENG_MedialBisector& bi = ma.bisectors.At<TENG_MedialBisector>(i);
        const TENG_MedialBisector& bj = ma.bisectors.At<TENG_MedialBisector>(j);
        double ti = 0, tj = 0;
        const int32_t met =
            ma.MeetBisectors(i, j, bi.tmin, std::min(bi.tmax, c.hiI), bj.tmin, bj.tmax, ti, tj);
        ASSERT_EQ(met, c.met);
        if (!met)
            continue;
        const TENG_Point p = TENG_MedialPointAt(bi, ti), q = TENG_MedialPointAt(bj, tj);
        EXPECT_NEAR(p.x, q.x, 1e-9);
        EXPECT_NEAR(p.y, q.y, 1e-9);
        const double da = MedialGeosDistance(ctx, ma.Site(0), p);
        EXPECT_NEAR(MedialGeosDistance(ctx, ma.Site(1), p), da, 1e-9);
        EXPECT_NEAR(MedialGeosDistance(ctx, ma.Site(2), p), da, 1e-9);
        EXPECT_GE(ti, bi.tmin - 1e-9);
        EXPECT_LE(ti, bi.tmax + 1e-9);
        EXPECT_GE(tj, bj.tmin - 1e-9);
        EXPECT_LE(tj, bj.tmax + 1e-9);
        // The lowest meeting point first: none between the window start and ti.
        double t2 = 0, u2 = 0;
        if (ti - 1e-6 > bi.tmin) {
            EXPECT_EQ(ma.MeetBisectors(i, j, bi.tmin, ti - 1e-6, bj.tmin, bj.tmax, t2, u2), 0);
        }
    }
    GEOS_finish_r(ctx);
}

struct MedialCheckCase {
    const char* name;
    int32_t operation;
    int32_t siteA, siteB;  // of the last piece's bisector
    double t0, t1;         // of the whole chain: first start, last end
    bool splitFirst;       // the outline split into two chains first
    int32_t passes;
};

TEST(TENG_MedialAxis, ResultChainChecks)
{
    // A closed polygon of 8 sites (or two chains of 4) and a chain of two
    // line pieces on the x axis: closed when it comes back to its start.
    const std::vector<MedialCheckCase> cases = {
        {"neighbours", 0, 3, 4, 0, 1, false, 1},
        {"first and last site", 0, 7, 0, 0, 1, false, 1},
        {"sites apart", 0, 2, 5, 0, 1, false, 0},
        {"chains' end sites", 1, 4, 3, 0, 1, true, 1},
        {"first and last of both", 1, 0, 7, 0, 1, true, 1},
        {"inside one chain", 1, 1, 2, 0, 1, true, 0},
        {"closed chain", 2, 0, 1, 0, 0, false, 1},
        {"closed within ten tolerances", 3, 0, 1, 0, 9e-13, false, 1},
        {"open chain", 2, 0, 1, 0, 1, false, 0},
        {"unbounded start", 2, 0, 1, -1e50, 0, false, 0},
        {"unbounded end", 3, 0, 1, 0, 1e50, false, 0},
        {"unknown operation", 4, 0, 1, 0, 0, false, 0},
    };
    for (const MedialCheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        TENG_MedialAxis ma;
        for (int32_t i = 0; i < 8; ++i)
            MedialPutSite(ma, {true, {double(i), 0}, {double(i) + 1, 0}});
        ma.polygons.Append<TENG_MedialPolygon>({0, 1});
        if (c.splitFirst) {
            ma.polygons.At<TENG_MedialPolygon>(0).closed = 0;
            ma.polygons.Append<TENG_MedialPolygon>({4, 0});
        }
        ma.realSiteCount = ma.siteCount = 8;
        ma.polygonCount = ma.polygons.count;
        ma.tolerance = 1e-13;
        TENG_MedialBisector line{};
        line.dx = 1;
        line.kind = 3;
        line.siteA = 0;
        line.siteB = 1;
        ma.bisectors.Append<TENG_MedialBisector>(line);
        line.siteA = c.siteA;
        line.siteB = c.siteB;
        ma.bisectors.Append<TENG_MedialBisector>(line);
        EXPECT_EQ(ma.CheckChain(c.operation), 0);  // no chain yet
        ma.halfEdges.Append<TENG_MedialHalfEdge>({0, -1, c.t0, 0.5, -1, -1});
        ma.halfEdges.Append<TENG_MedialHalfEdge>({1, -1, 0.5, c.t1, -1, -1});
        ma.resultChain.Append<TENG_MedialChainEntry>({0, -1});
        ma.resultChain.Append<TENG_MedialChainEntry>({1, -1});
        EXPECT_EQ(ma.CheckChain(c.operation), c.passes);
    }
}

}  // namespace
