// Walking the planar map: the node fan and its order, region outline walks,
// boundary chains, visible outlines and the painting-order lists. The walks
// on generated pages are checked against GEOS: the outlines traced for a
// region must enclose exactly the area that the region's objects show in
// painting order.

#include <gtest/gtest.h>

#include <geos_c.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "TENG/core/TENG_CrossingPoint.h"
#include "TENG/core/TENG_EngineServices.h"
#include "TENG/core/TENG_Ring.h"
#include "TENG/core/TENG_Selection.h"
#include "TENG/geometry/TENG_SubPathBuilding.h"
#include "TENG/geometry/TENG_SubPathPositions.h"
#include "TENG/trapgen/TENG_BoundaryChains.h"
#include "TENG/trapgen/TENG_NodeFan.h"
#include "TENG/trapgen/TENG_RegionWalks.h"
#include "TENG/trapgen/TENG_VisibleOutlines.h"
#include "TENG_InsertionTestSupport.h"
#include "TENG_RegionTestSupport.h"
#include "testsupport/VX_LogCapture.h"

namespace {

using Points = std::vector<TENG_Point>;

// A clockwise circle of four cubic curves starting at its top.
std::vector<TENG_CurveRec> WalkCircle(double cx, double cy, double r)
{
    const double k = 0.5522847498307936 * r;
    return {TENG_CurveRec{{{cx, cy + r}, {cx + k, cy + r}, {cx + r, cy + k}, {cx + r, cy}}},
            TENG_CurveRec{{{cx + r, cy}, {cx + r, cy - k}, {cx + k, cy - r}, {cx, cy - r}}},
            TENG_CurveRec{{{cx, cy - r}, {cx - k, cy - r}, {cx - r, cy - k}, {cx - r, cy}}},
            TENG_CurveRec{{{cx - r, cy}, {cx - r, cy + k}, {cx - k, cy + r}, {cx, cy + r}}}};
}

void AppendBezierPoints(const TENG_CurveRec& c, Points& out, int steps)
{
    for (int i = 0; i < steps; ++i) {
        const double t = static_cast<double>(i) / steps, u = 1 - t;
        out.push_back({u * u * u * c.p[0].x + 3 * u * u * t * c.p[1].x + 3 * u * t * t * c.p[2].x + t * t * t * c.p[3].x,
                       u * u * u * c.p[0].y + 3 * u * u * t * c.p[1].y + 3 * u * t * t * c.p[2].y + t * t * t * c.p[3].y});
    }
}

// One object of a generated page: a clockwise rectangle or circle and the
// separations it paints.
struct WalkShape {
    double x0, y0, x1, y1;  // the rectangle, or the circle's box
    bool circle;
    std::vector<uint8_t> painted;

    Points Outline() const
    {
        if (!circle)
            return {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
        Points pts;
        for (const TENG_CurveRec& c : WalkCircle((x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2))
            AppendBezierPoints(c, pts, 48);
        return pts;
    }
};

std::vector<WalkShape> WalkPage(unsigned seed, int count, int separations)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> cell(0, 40), size(2, 14), kind(0, 3), bit(0, 2);
    std::vector<WalkShape> shapes;
    for (int i = 0; i < count; ++i) {
        WalkShape s{};
        const double x = 5.0 * cell(rng) + 0.5 * (i % 3), y = 5.0 * cell(rng) + 0.25 * (i % 5);
        s.circle = kind(rng) == 0;
        const double w = 5.0 * size(rng), h = s.circle ? w : 5.0 * size(rng);
        s.x0 = x;
        s.y0 = y;
        s.x1 = x + w;
        s.y1 = y + h;
        s.painted.assign(static_cast<std::size_t>(separations), 0);
        bool any = false;
        for (auto& p : s.painted) {
            p = bit(rng) != 0;
            any |= p != 0;
        }
        if (!any)
            s.painted[0] = 1;
        shapes.push_back(s);
    }
    return shapes;
}

void AddWalkShape(TENG_InsertionPage& page, const WalkShape& s)
{
    page.Begin();
    if (!s.circle) {
        page.Rect(s.x0, s.y0, s.x1, s.y1);
        return;
    }
    TENG_PathSet& ps = page.paths;
    TENG_PathSet::BeginSubPath(ps);
    const int32_t owner = ps.subPathCount - 1;
    for (const TENG_CurveRec& c : WalkCircle((s.x0 + s.x1) / 2, (s.y0 + s.y1) / 2, (s.x1 - s.x0) / 2)) {
        TENG_CurveRec& rec = TENG_AppendCurveRecord(ps.segments, ps.curves, owner, ps.SubPath(owner).segCount);
        rec = c;
        ps.SubPath(owner).segCount += 1;
    }
    ps.SubPath(owner).closure = 2;
}

void InsertWalkPage(TENG_InsertionPage& page, const std::vector<WalkShape>& shapes)
{
    for (const WalkShape& s : shapes) {
        AddWalkShape(page, s);
        page.Insert(std::vector<float>(s.painted.size(), 0.5f), s.painted);
    }
}

// The points of one traced sub-path, curves sampled; closed when its last
// end meets its first start.
Points SubPathPoints(const TENG_PathSet& set, int32_t index, bool& closed)
{
    const TENG_SubPath& sp = set.SubPath(index);
    Points pts;
    TENG_Point first{}, last{};
    for (int32_t k = 0; k < sp.segCount; ++k) {
        const TENG_Segment& s = set.Segment(sp.firstSeg + k);
        if (s.geom > 0) {
            const TENG_LineRec& l = set.Line(s.geom);
            pts.push_back(l.p[0]);
            if (k == 0)
                first = l.p[0];
            last = l.p[1];
        } else {
            const TENG_CurveRec& c = set.Curve(-s.geom);
            AppendBezierPoints(c, pts, 48);
            if (k == 0)
                first = c.p[0];
            last = c.p[3];
        }
    }
    closed = sp.segCount > 0 && std::hypot(first.x - last.x, first.y - last.y) < 1e-9;
    return pts;
}

// Shoelace area, positive counter-clockwise (y up).
double SignedArea(const Points& pts)
{
    double a = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const TENG_Point& p = pts[i];
        const TENG_Point& q = pts[(i + 1) % pts.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return a / 2;
}

class Geos
{
public:
    Geos() : ctx(GEOS_init_r()) {}
    ~Geos()
    {
        for (GEOSGeometry* g : m_Owned)
            GEOSGeom_destroy_r(ctx, g);
        GEOS_finish_r(ctx);
    }
    Geos(const Geos&) = delete;
    Geos& operator=(const Geos&) = delete;

    GEOSGeometry* Keep(GEOSGeometry* g)
    {
        m_Owned.push_back(g);
        return g;
    }
    GEOSGeometry* Polygon(const Points& ring)
    {
        GEOSCoordSequence* seq = GEOSCoordSeq_create_r(ctx, static_cast<unsigned>(ring.size() + 1), 2);
        for (std::size_t i = 0; i <= ring.size(); ++i)
            GEOSCoordSeq_setXY_r(ctx, seq, static_cast<unsigned>(i), ring[i % ring.size()].x, ring[i % ring.size()].y);
        GEOSGeometry* shell = GEOSGeom_createLinearRing_r(ctx, seq);
        GEOSGeometry* poly = GEOSGeom_createPolygon_r(ctx, shell, nullptr, 0);
        GEOSGeometry* valid = GEOSMakeValid_r(ctx, poly);
        GEOSGeom_destroy_r(ctx, poly);
        return Keep(valid);
    }
    GEOSGeometry* Empty() { return Keep(GEOSGeom_createEmptyPolygon_r(ctx)); }
    GEOSGeometry* Union(GEOSGeometry* a, GEOSGeometry* b) { return Keep(GEOSUnion_r(ctx, a, b)); }
    GEOSGeometry* Minus(GEOSGeometry* a, GEOSGeometry* b) { return Keep(GEOSDifference_r(ctx, a, b)); }
    GEOSGeometry* And(GEOSGeometry* a, GEOSGeometry* b) { return Keep(GEOSIntersection_r(ctx, a, b)); }
    double Area(const GEOSGeometry* g)
    {
        double a = 0;
        GEOSArea_r(ctx, g, &a);
        return a;
    }
    // Area of the symmetric difference.
    double Mismatch(GEOSGeometry* a, GEOSGeometry* b) { return Area(Keep(GEOSSymDifference_r(ctx, a, b))); }

    GEOSContextHandle_t ctx;

private:
    std::vector<GEOSGeometry*> m_Owned;
};

// The area that traced outlines enclose: outer outlines (clockwise) less the
// holes (counter-clockwise). Every sub-path must be closed.
GEOSGeometry* TracedArea(Geos& geos, const TENG_PathSet& set, int32_t first, double& signedSum)
{
    GEOSGeometry* outer = geos.Empty();
    GEOSGeometry* holes = geos.Empty();
    signedSum = 0;
    for (int32_t i = first; i < set.subPathCount; ++i) {
        bool closed = false;
        const Points pts = SubPathPoints(set, i, closed);
        EXPECT_TRUE(closed) << "sub-path " << i;
        const double a = SignedArea(pts);
        signedSum -= a;
        if (a < 0)
            outer = geos.Union(outer, geos.Polygon(pts));
        else
            holes = geos.Union(holes, geos.Polygon(pts));
    }
    return geos.Minus(outer, holes);
}

// What one separation of a region shows: the object that paints it there
// (0: none) and no later object painting it.
GEOSGeometry* SeparationShows(Geos& geos, const std::vector<GEOSGeometry*>& polys,
                              const std::vector<WalkShape>& shapes, int32_t object, std::size_t s)
{
    GEOSGeometry* area = object > 0 ? polys[static_cast<std::size_t>(object - 1)]
                                    : geos.Polygon({{-10, -10}, {-10, 300}, {300, 300}, {300, -10}});
    for (std::size_t j = static_cast<std::size_t>(std::max(object, 0)); j < shapes.size(); ++j)
        if (shapes[j].painted[s])
            area = geos.Minus(area, polys[j]);
    return area;
}

std::vector<int32_t> RowOfRegion(TENG_EngineContext& c, int32_t region)
{
    std::vector<int32_t> row(static_cast<std::size_t>(c.separationCount), region);
    if (region < 0) {
        const int32_t* r = TENG_RegionRow(c, -region);
        row.assign(r, r + c.separationCount);
    }
    return row;
}

} // namespace

// ---------------------------------------------------------------------------
// The node fan.

namespace {

// Two overlapping squares, both painting the one separation: the upper one
// covers the lower one's corner, so where their outlines cross the lower
// one's piece inside the upper one separates two parts of one region.
struct CornerPage {
    TENG_InsertionPage page{1, 200, 200};
    CornerPage()
    {
        page.Begin();
        page.Rect(10, 10, 100, 100);
        page.Insert({0.5f}, {1});
        page.Begin();
        page.Rect(50, 50, 150, 150);
        page.Insert({0.7f}, {1});
    }
    // The crossing at the point.
    int32_t NodeAt(double x, double y)
    {
        for (int32_t i = 0; i < page.c.crossingPoints.count; ++i) {
            const TENG_Point& p = page.c.crossingPoints.At<TENG_CrossingPoint>(i).point;
            if (std::hypot(p.x - x, p.y - y) < 1e-6)
                return i;
        }
        return -1;
    }
};

TEST(TENG_NodeFanTest, CornerNodeHasThreeVisibleBoundariesAndFourRelaxed)
{
    CornerPage p;
    const int32_t node = p.NodeAt(50, 100);
    ASSERT_GE(node, 0);
    TENG_FanEntry* fan = nullptr;
    int32_t count = 0;
    ASSERT_EQ(TENG_CollectNodeFan(p.page.c, node, fan, count, false, false, false), 1);
    EXPECT_EQ(count, 3);
    ASSERT_EQ(TENG_CollectNodeFan(p.page.c, node, fan, count, true, true, true), 1);
    EXPECT_EQ(count, 4);
}

TEST(TENG_NodeFanTest, OrderRunsRoundTheNodeFromTheReference)
{
    // At (50, 100): the lower square's top edge arrives from the left (it
    // leaves the node towards -x against its outline), the upper square's
    // left edge runs upwards through the node (towards -y before it, +y
    // after it). Clockwise from +x: down, left, up. sideSign -1 mirrors y.
    struct Case {
        int32_t sideSign;
        bool withReference;
        std::vector<TENG_Point> leaving;  // direction away from the node
    } cases[] = {
        {1, false, {{0, -1}, {-1, 0}, {0, 1}}},
        {1, true, {{-1, 0}, {0, 1}, {0, -1}}},
        {-1, false, {{0, 1}, {-1, 0}, {0, -1}}},
        {-1, true, {{-1, 0}, {0, -1}, {0, 1}}},
    };
    for (const Case& k : cases) {
        CornerPage p;
        TENG_FanEntry* fan = nullptr;
        int32_t count = 0;
        ASSERT_EQ(TENG_CollectNodeFan(p.page.c, p.NodeAt(50, 100), fan, count, false, false, false), 1);
        ASSERT_EQ(count, 3);
        int32_t ref = -1, refDirection = 0;
        for (int32_t i = 0; i < count; ++i)
            if (p.page.c.arcTable.At(fan[i].arc).spath == 0) {
                ref = fan[i].arc;
                refDirection = fan[i].direction;
            }
        ASSERT_EQ(TENG_OrderNodeFan(p.page.c, fan, count, k.sideSign, k.withReference ? ref : -1, refDirection, 1.0),
                  1);
        for (int32_t i = 0; i < count; ++i) {
            EXPECT_NEAR(fan[i].dx * fan[i].direction, k.leaving[static_cast<std::size_t>(i)].x, 1e-9)
                << k.sideSign << " entry " << i;
            EXPECT_NEAR(fan[i].dy * fan[i].direction, k.leaving[static_cast<std::size_t>(i)].y, 1e-9)
                << k.sideSign << " entry " << i;
        }
    }
}

TEST(TENG_NodeFanTest, MissingReferenceAndBadNodes)
{
    CornerPage p;
    TENG_EngineContext& c = p.page.c;
    const int32_t node = p.NodeAt(50, 100);
    TENG_FanEntry* fan = nullptr;
    int32_t count = 0;
    ASSERT_EQ(TENG_CollectNodeFan(c, node, fan, count, false, false, false), 1);
    EXPECT_EQ(TENG_OrderNodeFan(c, fan, count, 1, c.arcTable.Count() - 1, 1, 1.0), 0);

    TENG_CrossingPoint& rec = c.crossingPoints.At<TENG_CrossingPoint>(node);
    const TENG_CrossingPoint kept = rec;
    {
        // An arc index beyond the table: reported, nothing read, skipped.
        rec.arc[1] = c.arcTable.Count() + 7;
        VX_LogCapture log;
        EXPECT_EQ(TENG_CollectNodeFan(c, node, fan, count, false, false, false), 1);
        EXPECT_EQ(count, 0);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, unsigned{GLIB_LOG_ERROR});
        EXPECT_EQ(log.Lines()[0].text, L"THE NEW BUG!");
        EXPECT_EQ(log.Lines()[0].file, "TENG_NodeFan.cpp");
        EXPECT_GT(log.Lines()[0].line, 0);
    }
    {
        // An arc of another spath is as bad.
        rec = kept;
        rec.spath[0] = 1;
        VX_LogCapture log;
        EXPECT_EQ(TENG_CollectNodeFan(c, node, fan, count, false, false, false), 1);
        EXPECT_EQ(log.Lines().size(), 1u);
    }
    // A node without both arcs, or out of range: no fan, no report.
    rec = kept;
    rec.arc[0] = -1;
    VX_LogCapture log;
    EXPECT_EQ(TENG_CollectNodeFan(c, node, fan, count, false, false, false), 0);
    EXPECT_EQ(TENG_CollectNodeFan(c, c.crossingPoints.count, fan, count, false, false, false), 0);
    EXPECT_TRUE(log.Lines().empty());
}

// A zero-length arc between two nodes (two crossings at one place that no
// cluster joins) makes them one fan: collected at either node, the fan holds
// the visible entries of both. Walked forward from the node's own arc and
// backward from the arc before the other node's arc; strict and relaxed.
TEST(TENG_NodeFanTest, ZeroLengthArcJoinsTheNodesAtItsEnds)
{
    using Entries = std::vector<std::pair<int32_t, int32_t>>;  // (arc, direction), sorted
    auto collect = [](TENG_EngineContext& c, int32_t node, bool relaxed) {
        TENG_FanEntry* fan = nullptr;
        int32_t count = 0;
        EXPECT_EQ(TENG_CollectNodeFan(c, node, fan, count, relaxed, relaxed, relaxed), 1);
        Entries entries;
        for (int32_t i = 0; i < count; ++i)
            entries.emplace_back(fan[i].arc, fan[i].direction);
        std::sort(entries.begin(), entries.end());
        return entries;
    };
    for (const bool relaxed : {false, true}) {
        CornerPage p;
        TENG_EngineContext& c = p.page.c;
        const int32_t node = p.NodeAt(50, 100);
        ASSERT_GE(node, 0);
        const TENG_CrossingPoint& rec = c.crossingPoints.At<TENG_CrossingPoint>(node);
        const int32_t zero = rec.arc[0];
        const int32_t next = TENG_Ring(c, rec.spath[0]).Successor(zero);
        const int32_t other = c.arcTable.At(next).xp;
        ASSERT_GE(other, 0);
        ASSERT_NE(other, node);
        // Both fans without the arc that is about to lose its length.
        Entries expected;
        for (const int32_t n : {node, other})
            for (const auto& e : collect(c, n, relaxed))
                if (e.first != zero)
                    expected.push_back(e);
        std::sort(expected.begin(), expected.end());
        expected.erase(std::unique(expected.begin(), expected.end()), expected.end());

        TENG_ArcRecord& a = c.arcTable.At(zero);
        a.spec = -1;
        a.point = c.arcTable.At(next).point;
        EXPECT_EQ(collect(c, node, relaxed), expected) << relaxed;
        EXPECT_EQ(collect(c, other, relaxed), expected) << relaxed;
    }
}

TEST(TENG_NodeFanTest, StampCounterRestartsPastItsLimit)
{
    CornerPage p;
    TENG_EngineContext& c = p.page.c;
    c.visitStamp = 100;
    EXPECT_EQ(TENG_NextWalkStamp(c), 101);
    c.arcTable.At(0).visitStamp = 65530;
    c.visitStamp = 65530;
    EXPECT_EQ(TENG_NextWalkStamp(c), 1);
    EXPECT_EQ(c.arcTable.At(0).visitStamp, 0);
}

} // namespace

// ---------------------------------------------------------------------------
// Region outlines on generated pages, against GEOS.

namespace {

struct RegionTrace {
    int32_t region;          // the ID the traces started from
    std::vector<int32_t> row;
    TENG_PathSet outlines{TENG_PathSetSteps{20, 200, 200, 100, 50, 50, 50, 50, 50, 50, 50, 50}};
    int32_t arcsPassed = 0;
};

// Traces every outline of every region but the paper: for each visible arc
// not yet stamped, the outline of the region on each of its sides.
std::vector<std::unique_ptr<RegionTrace>> TraceAllRegions(TENG_EngineContext& c)
{
    std::map<std::vector<int32_t>, std::unique_ptr<RegionTrace>> byRow;
    std::vector<std::unique_ptr<RegionTrace>> out;
    for (int32_t a = 0; a < c.arcTable.Count(); ++a) {
        if (!TENG_IsVisibleBoundary(c, a, false, false, false))
            continue;
        for (char side : {'r', 'l'}) {
            const int32_t region = TENG_ArcRegion(c, a, side);
            std::vector<int32_t> row = RowOfRegion(c, region);
            if (std::all_of(row.begin(), row.end(), [](int32_t o) { return o == 0; }))
                continue;
            auto& trace = byRow[row];
            if (!trace) {
                trace = std::make_unique<RegionTrace>();
                trace->region = region;
                trace->row = row;
            }
        }
    }
    // One stamp per region and one pass over the arcs per region.
    for (auto& [row, trace] : byRow) {
        const uint16_t stamp = TENG_NextWalkStamp(c);
        for (int32_t a = 0; a < c.arcTable.Count(); ++a) {
            if (!TENG_IsVisibleBoundary(c, a, false, false, false) || c.arcTable.At(a).visitStamp == stamp)
                continue;
            const bool r = RowOfRegion(c, TENG_ArcRegion(c, a, 'r')) == row;
            const bool l = RowOfRegion(c, TENG_ArcRegion(c, a, 'l')) == row;
            if (r == l)
                continue;
            const int ok = TENG_TraceRegionOutline(trace->region, c, trace->outlines, c.arcTable.At(a).spath, a,
                                                   stamp, trace->arcsPassed, 0, nullptr);
            EXPECT_EQ(ok, 1) << "region " << trace->region << " arc " << a;
        }
        out.push_back(std::move(trace));
    }
    return out;
}

TEST(TENG_RegionWalkOracleTest, TracedOutlinesEncloseWhatEachRegionShows)
{
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        const int separations = 2;
        const std::vector<WalkShape> shapes = WalkPage(seed, 30, separations);
        TENG_InsertionPage page(separations, 250, 250);
        InsertWalkPage(page, shapes);
        Geos geos;
        std::vector<GEOSGeometry*> polys;
        for (const WalkShape& s : shapes)
            polys.push_back(geos.Polygon(s.Outline()));

        const auto traces = TraceAllRegions(page.c);
        EXPECT_GT(traces.size(), 20u);
        for (const auto& t : traces) {
            GEOSGeometry* shows = geos.Polygon({{-10, -10}, {-10, 300}, {300, 300}, {300, -10}});
            for (std::size_t s = 0; s < static_cast<std::size_t>(separations); ++s)
                shows = geos.And(shows, SeparationShows(geos, polys, shapes, t->row[s], s));
            double signedSum = 0;
            GEOSGeometry* traced = TracedArea(geos, t->outlines, 0, signedSum);
            const double area = geos.Area(shows);
            EXPECT_NEAR(signedSum, area, 0.01 * area + 0.5) << "seed " << seed << " region " << t->region;
            EXPECT_LT(geos.Mismatch(traced, shows), 0.01 * area + 0.5) << "seed " << seed << " region " << t->region;
        }
    }
}

} // namespace

// ---------------------------------------------------------------------------
// Single outlines, the relaxed step, and traces near a band or after an
// insertion.

namespace {

TENG_PathSet WalkSet() { return TENG_PathSet{TENG_PathSetSteps{20, 200, 200, 100, 50, 50, 50, 50, 50, 50, 50, 50}}; }

double SubPathLength(const TENG_PathSet& set, int32_t index)
{
    bool closed = false;
    const Points pts = SubPathPoints(set, index, closed);
    double length = 0;
    for (std::size_t i = 0; i + 1 < pts.size(); ++i)
        length += std::hypot(pts[i + 1].x - pts[i].x, pts[i + 1].y - pts[i].y);
    const TENG_SubPath& sp = set.SubPath(index);
    const TENG_Segment& last = set.Segment(sp.firstSeg + sp.segCount - 1);
    const TENG_Point end = last.geom > 0 ? set.Line(last.geom).p[1] : set.Curve(-last.geom).p[3];
    return length + std::hypot(end.x - pts.back().x, end.y - pts.back().y);
}

TEST(TENG_RegionWalkTest, ClosedArcWithoutNodesIsOneLoop)
{
    struct Case {
        bool circle;
        bool paper;  // trace the paper around it instead
    } cases[] = {{false, false}, {false, true}, {true, false}, {true, true}};
    for (const Case& k : cases) {
        TENG_InsertionPage page(1, 200, 200);
        const WalkShape shape{40, 40, 100, 90, k.circle, {1}};
        InsertWalkPage(page, {shape});
        TENG_EngineContext& c = page.c;
        const int32_t arc = TENG_Ring(c, 0).FirstArc(true);
        ASSERT_GE(arc, 0);
        ASSERT_EQ(c.arcTable.At(arc).xp, -1);
        const int32_t region = k.paper ? 0 : c.arcTable.At(arc).right;
        TENG_PathSet out = WalkSet();
        int32_t passed = 0;
        ASSERT_EQ(TENG_TraceRegionOutline(region, c, out, 0, arc, TENG_NextWalkStamp(c), passed, 0, nullptr), 1);
        ASSERT_EQ(out.subPathCount, 1);
        EXPECT_EQ(passed, 1);
        EXPECT_EQ(out.SubPath(0).segCount, 4);
        Geos geos;
        double signedSum = 0;
        GEOSGeometry* traced = TracedArea(geos, out, 0, signedSum);
        const double area = geos.Area(geos.Polygon(shape.Outline()));
        EXPECT_NEAR(signedSum, k.paper ? -area : area, 1e-3 * area);
        if (!k.paper) {
            EXPECT_LT(geos.Mismatch(traced, geos.Polygon(shape.Outline())), 1e-3 * area);
        }
    }
}

TEST(TENG_RegionWalkTest, OutlineIsFlaggedWhenEveryRegionAcrossIsListed)
{
    // Across the lower square's visible outline lie the paper and the upper
    // square.
    struct Case {
        bool withUpper, withPaper;
        int16_t flag;
    } cases[] = {{true, true, 1}, {true, false, 0}, {false, true, 0}};
    for (const Case& k : cases) {
        CornerPage p;
        TENG_EngineContext& c = p.page.c;
        int32_t start = -1;
        for (int32_t a = 0; a < c.arcTable.Count(); ++a)
            if (c.arcTable.At(a).spath == 0 && c.arcTable.At(a).spec == 0)
                start = a;
        const int32_t upper = c.arcTable.At(TENG_Ring(c, 1).FirstArc(true)).right;
        // The lower square itself (another colour) fills an unlisted place.
        const int32_t list[2] = {k.withUpper ? upper : 1, k.withPaper ? 0 : 1};
        TENG_PathSet out = WalkSet();
        int32_t passed = 0;
        ASSERT_EQ(TENG_TraceRegionOutline(c.arcTable.At(start).right, c, out, 0, start, TENG_NextWalkStamp(c), passed, 2,
                                          list),
                  1);
        EXPECT_EQ(passed, 2);
        EXPECT_EQ(out.SubPath(0).flags2, k.flag) << k.withUpper << k.withPaper;
    }
}

TEST(TENG_RegionWalkTest, RelaxedStepFollowsOnlyAShortPiece)
{
    // Arriving at (50, 100) along the lower square's outline, the relaxed fan
    // offers the covered piece inside the upper square first: 100 points
    // long, it is refused at 150 x 0.03 and taken at 150 x 1.
    struct Case {
        double tolerance;
        int expected;
    } cases[] = {{0.03, 0}, {1.0, 1}};
    for (const Case& k : cases) {
        CornerPage p;
        TENG_EngineContext& c = p.page.c;
        c.pardlim = k.tolerance;
        const int32_t node = p.NodeAt(50, 100);
        const TENG_CrossingPoint& rec = c.crossingPoints.At<TENG_CrossingPoint>(node);
        const int32_t covered = rec.spath[0] == 0 ? rec.arc[0] : rec.arc[1];
        const int32_t arriving = TENG_Ring(c, 0).PreviousArc(covered, false);
        const int32_t region = c.arcTable.At(arriving).right;
        const uint16_t stamp = TENG_NextWalkStamp(c);
        c.arcTable.At(arriving).visitStamp = stamp;
        TENG_FanEntry* fan = nullptr;
        int32_t count = 0;
        ASSERT_EQ(TENG_CollectNodeFan(c, node, fan, count, true, true, true), 1);
        ASSERT_EQ(count, 4);
        int32_t na = -1, ns = -1, nd = 0;
        EXPECT_EQ(TENG_ResolveStep(1, fan, count, -1, c, arriving, 0, 1, na, ns, nd, arriving, stamp, region),
                  k.expected)
            << k.tolerance;
        if (k.expected) {
            EXPECT_EQ(na, covered);
            EXPECT_EQ(nd, 1);
        }
    }
}

TEST(TENG_RegionWalkTest, OutlinesNearTheBandOutsideItsBoxAreDropped)
{
    // One object of three squares; the band lies over the first. The net's
    // cells (20 points) reach the second square, whose outline is traced
    // and dropped unless the band's box reaches it; the third is far away.
    struct Case {
        double bandEnd;
        int32_t outlines;
    } cases[] = {{65, 1}, {75, 2}};
    for (const Case& k : cases) {
        TENG_InsertionPage page(1, 200, 200);
        page.Begin();
        page.Rect(10, 10, 40, 40);
        page.Rect(72, 72, 78, 78);
        page.Rect(150, 150, 170, 170);
        page.Insert({0.5f}, {1});
        TENG_EngineContext& c = page.c;
        TENG_PathSet band = WalkSet();
        TENG_AddBoxSubPath(TENG_Box{20, k.bandEnd, 20, k.bandEnd}, band);
        const int32_t arc = TENG_Ring(c, 0).FirstArc(true);
        TENG_PathSet out = WalkSet();
        ASSERT_EQ(TENG_TraceRegionNearBand(c.arcTable.At(arc).right, c, out, 0, arc, TENG_NextWalkStamp(c), band), 1);
        EXPECT_EQ(out.subPathCount, k.outlines) << k.bandEnd;
        for (int32_t i = 0; i < out.subPathCount; ++i) {
            TENG_Box box;
            TENG_PathSet::GetBounds(out, i, i, box, 1);
            EXPECT_LT(box.xmax, 100.0);
        }
    }
}

TEST(TENG_RegionWalkTest, InsertedBandIsCoveredByItsOutlines)
{
    TENG_InsertionPage page(1, 200, 200);
    page.Begin();
    page.Rect(10, 10, 100, 100);
    page.Insert({0.5f}, {1});
    TENG_EngineContext& c = page.c;
    const int32_t firstNew = c.arcTable.Count();
    std::vector<int32_t> older;
    for (int32_t a = 0; a < firstNew; ++a)
        older.push_back(a);
    page.Begin();
    page.Rect(50, 50, 150, 150);
    page.Insert({0.7f}, {1});
    int32_t region = 0, start = -1;
    for (int32_t a = firstNew; a < c.arcTable.Count() && start < 0; ++a)
        if (TENG_IsVisibleBoundary(c, a, false, false, false) && c.arcTable.At(a).left == 0) {
            start = a;
            region = c.arcTable.At(a).right;
        }
    ASSERT_GE(start, 0);
    TENG_PathSet out = WalkSet();
    EXPECT_EQ(TENG_TraceInsertedBand(region, c, out, c.arcTable.At(start).spath, start, TENG_NextWalkStamp(c),
                                     firstNew, older.data(), static_cast<int32_t>(older.size()), 0, nullptr),
              1);
    Geos geos;
    double signedSum = 0;
    GEOSGeometry* traced = TracedArea(geos, out, 0, signedSum);
    EXPECT_NEAR(signedSum, 10000.0, 1e-6);
    EXPECT_LT(geos.Mismatch(traced, geos.Polygon({{50, 50}, {50, 150}, {150, 150}, {150, 50}})), 1e-6);
}

} // namespace

// ---------------------------------------------------------------------------
// Boundary chains.

namespace {

// The lower square's visible outline piece on the corner page: from (100,
// 50) round the outside to (50, 100), 260 points; the rest of its region's
// outline runs along the upper square's edges, 100 points.
struct CornerChain {
    CornerPage p;
    int32_t from = -1, to = -1, region = 0;
    CornerChain()
    {
        TENG_EngineContext& c = p.page.c;
        for (int32_t a = 0; a < c.arcTable.Count(); ++a)
            if (c.arcTable.At(a).spath == 0 && c.arcTable.At(a).spec == 0)
                from = a;
        to = TENG_Ring(c, 0).NextArc(from, true);
        region = c.arcTable.At(from).right;
    }
};

TEST(TENG_BoundaryChainTest, ChainReachesTheAskedLengthOrCloses)
{
    struct Case {
        double distance;
        double length;
        int32_t closed;
    } cases[] = {{0.0, 260.0, 0}, {0.02, 260.0, 0}, {5.0, 270.0, 0}, {45.0, 350.0, 0}, {200.0, 360.0, 1}};
    for (const Case& k : cases) {
        CornerChain chain;
        TENG_EngineContext& c = chain.p.page.c;
        TENG_PathSet out = WalkSet();
        int32_t closed = -1;
        ASSERT_EQ(TENG_BuildBoundaryChain(chain.region, c, out, 0, chain.from, chain.to, k.distance, closed,
                                          TENG_NextWalkStamp(c)),
                  1)
            << k.distance;
        ASSERT_EQ(out.subPathCount, 1);
        EXPECT_EQ(closed, k.closed) << k.distance;
        EXPECT_NEAR(SubPathLength(out, 0), k.length, 1e-6) << k.distance;
    }
}

TEST(TENG_BoundaryChainTest, LoopClosesInTheBackwardWalk)
{
    TENG_InsertionPage page(1, 200, 200);
    InsertWalkPage(page, {WalkShape{40, 40, 100, 90, false, {1}}});
    TENG_EngineContext& c = page.c;
    const int32_t arc = TENG_Ring(c, 0).FirstArc(true);
    TENG_PathSet out = WalkSet();
    int32_t closed = 0;
    ASSERT_EQ(TENG_BuildBoundaryChain(c.arcTable.At(arc).right, c, out, 0, arc, arc, 10.0, closed,
                                      TENG_NextWalkStamp(c)),
              1);
    EXPECT_EQ(closed, 1);
    ASSERT_EQ(out.subPathCount, 1);
    EXPECT_NEAR(SubPathLength(out, 0), 220.0, 1e-9);
    EXPECT_EQ(out.SubPath(0).closure, 2);
}

TEST(TENG_BoundaryChainTest, ReversedChainRunsBackwards)
{
    std::vector<TENG_ChainRecord> chain;
    TENG_AppendChainRecord(chain, 3, {1, TENG_WholeCurve, 0.25}, {2, TENG_WholeCurve, 0.5}, 1);
    TENG_AppendChainRecord(chain, 4, {7, TENG_WholeCurve, 0.0}, {5, TENG_WholeCurve, 0.0}, -1);
    TENG_ReverseChain(chain.data(), 2);
    EXPECT_EQ(chain[0].spath, 4);
    EXPECT_EQ(chain[0].start.seg, 5);
    EXPECT_EQ(chain[0].end.seg, 7);
    EXPECT_EQ(chain[0].direction, 1);
    EXPECT_EQ(chain[1].start.seg, 2);
    EXPECT_EQ(chain[1].end.t, 0.25);
    EXPECT_EQ(chain[1].direction, -1);
}

TEST(TENG_BoundaryChainTest, ChainEndsFollowTheRecordedThirdRegions)
{
    // The lower square's outer piece against the paper: backwards from
    // (100, 50) the region's outline runs along the upper square's bottom
    // edge, forwards from (50, 100) down its left edge; across both lies the
    // upper square.
    struct Case {
        int32_t startRegion, endRegion;  // 1: the upper square's region
        double distance;
        TENG_Point start, end;
        int32_t closed;
    } cases[] = {
        {0, 0, 10, {100, 50}, {50, 100}, 0},     // nothing recorded
        {1, 0, 10, {90, 50}, {50, 100}, 0},      // into the third region
        {0, 1, 10, {100, 50}, {50, 90}, 0},
        {7, 0, 10, {100, 50}, {50, 100}, 0},     // across is another region
        {1, 1, 200, {100, 50}, {50, 100}, 1},    // round to the other end
    };
    for (const Case& k : cases) {
        CornerChain chain;
        TENG_EngineContext& c = chain.p.page.c;
        const int32_t upper = c.arcTable.At(TENG_Ring(c, 1).FirstArc(true)).right;
        const int32_t other = c.objects.count + 5;
        auto pick = [&](int32_t code) { return code == 1 ? upper : code == 7 ? other : 0; };
        TENG_Point start{}, end{};
        int32_t closed = 0;
        TENG_FindChainEnds(chain.region, c, 0, chain.from, chain.to, k.distance, pick(k.startRegion),
                           pick(k.endRegion), closed, start, end, TENG_NextWalkStamp(c));
        EXPECT_NEAR(start.x, k.start.x, 1e-9) << k.startRegion << k.endRegion;
        EXPECT_NEAR(start.y, k.start.y, 1e-9) << k.startRegion << k.endRegion;
        EXPECT_NEAR(end.x, k.end.x, 1e-9) << k.startRegion << k.endRegion;
        EXPECT_NEAR(end.y, k.end.y, 1e-9) << k.startRegion << k.endRegion;
        EXPECT_EQ(closed, k.closed);
    }
}

TEST(TENG_BoundaryChainOracleTest, ChainsStayOnTheSourceOutline)
{
    const int separations = 2;
    const std::vector<WalkShape> shapes = WalkPage(6, 30, separations);
    TENG_InsertionPage page(separations, 250, 250);
    InsertWalkPage(page, shapes);
    TENG_EngineContext& c = page.c;
    Geos geos;
    std::vector<GEOSGeometry*> polys;
    for (const WalkShape& s : shapes)
        polys.push_back(geos.Polygon(s.Outline()));
    int built = 0, reached = 0;
    for (int32_t a = 0; a < c.arcTable.Count(); a += 3) {
        if (!TENG_IsVisibleBoundary(c, a, false, false, false))
            continue;
        const int32_t region = c.arcTable.At(a).right;
        const std::vector<int32_t> row = RowOfRegion(c, region);
        if (std::all_of(row.begin(), row.end(), [](int32_t o) { return o == 0; }))
            continue;
        const int32_t spath = c.arcTable.At(a).spath;
        const int32_t to = TENG_Ring(c, spath).NextArc(a, true);
        const double piece = TENG_DistanceAlong(c.Spath(spath).path, c.arcTable.At(a).position,
                                                c.arcTable.At(to).position, c, c.pardlim);
        if (to == a || piece < 1.0)
            continue;
        TENG_PathSet out = WalkSet();
        int32_t closed = 0;
        ASSERT_EQ(TENG_BuildBoundaryChain(region, c, out, spath, a, to, 15.0, closed, TENG_NextWalkStamp(c)), 1)
            << "arc " << a << " region " << region;
        ++built;
        GEOSGeometry* shows = geos.Polygon({{-10, -10}, {-10, 300}, {300, 300}, {300, -10}});
        for (std::size_t s = 0; s < static_cast<std::size_t>(separations); ++s)
            shows = geos.And(shows, SeparationShows(geos, polys, shapes, row[s], s));
        // Polygonal again (the intersections may leave stray lines) before
        // taking the boundary.
        GEOSGeometry* clean = geos.Keep(GEOSBuffer_r(geos.ctx, shows, 0.0, 8));
        GEOSGeometry* outline = geos.Keep(GEOSBoundary_r(geos.ctx, clean));
        ASSERT_NE(outline, nullptr);
        bool closedPath = false;
        for (const TENG_Point& q : SubPathPoints(out, 0, closedPath)) {
            GEOSGeometry* pt = geos.Keep(GEOSGeom_createPointFromXY_r(geos.ctx, q.x, q.y));
            double d = 0;
            GEOSDistance_r(geos.ctx, outline, pt, &d);
            EXPECT_LT(d, 0.05) << "arc " << a << " at " << q.x << "," << q.y;
        }
        const double length = SubPathLength(out, 0);
        if (closed) {
            EXPECT_LE(length, piece + 30.0 + 0.1) << "arc " << a;
        } else {
            EXPECT_NEAR(length, piece + 30.0, 0.1) << "arc " << a;
            ++reached;
        }
    }
    EXPECT_GT(built, 20);
    EXPECT_GT(reached, 10);
}

} // namespace

// ---------------------------------------------------------------------------
// Visible outlines and the painting-order lists.

namespace {

TEST(TENG_VisibleOutlineOracleTest, OutlinesEqualTheUnionOfWhatTheMarkedObjectsShow)
{
    for (unsigned seed : {7u, 8u}) {
        const int separations = 2;
        const std::vector<WalkShape> shapes = WalkPage(seed, 30, separations);
        TENG_InsertionPage page(separations, 250, 250);
        InsertWalkPage(page, shapes);
        TENG_EngineContext& c = page.c;
        genid2index(c);
        Geos geos;
        std::vector<GEOSGeometry*> polys;
        for (const WalkShape& s : shapes)
            polys.push_back(geos.Polygon(s.Outline()));
        std::vector<int32_t> ids;
        GEOSGeometry* expected = geos.Empty();
        for (std::size_t i = 0; i < shapes.size(); i += 3) {
            const int32_t object = static_cast<int32_t>(i + 1);
            ids.push_back(c.Object(object).externalId);
            for (std::size_t s = 0; s < static_cast<std::size_t>(separations); ++s)
                if (shapes[i].painted[s])
                    expected = geos.Union(expected, SeparationShows(geos, polys, shapes, object, s));
        }
        TENG_PathSet out = WalkSet();
        ASSERT_TRUE(TENG_VisBoundOfObjects(ids, nullptr, &out, c)) << seed;
        double signedSum = 0;
        GEOSGeometry* traced = TracedArea(geos, out, 0, signedSum);
        const double area = geos.Area(expected);
        EXPECT_NEAR(signedSum, area, 1e-3 * area) << seed;
        EXPECT_LT(geos.Mismatch(traced, expected), 1e-3 * area) << seed;
    }
}

TEST(TENG_VisibleOutlineTest, WalkIntoAnArcStampedWithTheKeyFails)
{
    CornerPage p;
    TENG_EngineContext& c = p.page.c;
    const uint16_t key = TENG_NextWalkStamp(c);
    c.Object(1).marker = key;
    int32_t start = -1;
    for (int32_t a = 0; a < c.arcTable.Count(); ++a)
        if (c.arcTable.At(a).spath == 0 && c.arcTable.At(a).spec == 0)
            start = a;
    EXPECT_EQ(TENG_RegionHoldsMarkedObject(c, c.arcTable.At(start).right, key), 1);
    EXPECT_EQ(TENG_RegionHoldsMarkedObject(c, 0, key), 0);
    TENG_PathSet out = WalkSet();
    ASSERT_EQ(TENG_TraceVisibleOutline(key, c, out, start, 0), 1);
    ASSERT_EQ(out.subPathCount, 1);
    bool closed = false;
    EXPECT_NEAR(std::fabs(SignedArea(SubPathPoints(out, 0, closed))), 90.0 * 90.0 - 50.0 * 50.0, 1e-9);
    EXPECT_TRUE(closed);
    EXPECT_EQ(TENG_TraceVisibleOutline(key, c, out, start, 0), 0);
    EXPECT_EQ(out.subPathCount, 0);
}

TEST(TENG_RegionListTest, ListsByPaintingOrderAlternate)
{
    TENG_RegionPage page(3);
    TENG_EngineContext& c = page.c;
    const int32_t a = page.Object(11, 5), b = page.Object(12, 3), d = page.Object(13, 9);
    const int32_t three = page.Row({a, b, d}), two = page.Row({d, a, 0});
    struct Case {
        int32_t region;
        std::vector<int32_t> objects;
    } cases[] = {{three, {b, a, d}}, {two, {a, d}}, {b, {b}}, {0, {}}};
    for (const Case& k : cases) {
        int32_t count = -1;
        const int32_t* list = TENG_ObjectsOfRegionByRank(c, k.region, count);
        EXPECT_EQ(std::vector<int32_t>(list, list + count), k.objects) << k.region;
    }
    // Two calls in a row keep both lists; the third takes the first's.
    int32_t n1 = 0, n2 = 0, n3 = 0;
    const int32_t* first = TENG_ObjectsOfRegionByRank(c, three, n1);
    const int32_t* second = TENG_ObjectsOfRegionByRank(c, two, n2);
    EXPECT_NE(first, second);
    EXPECT_EQ(std::vector<int32_t>(first, first + n1), (std::vector<int32_t>{b, a, d}));
    EXPECT_EQ(std::vector<int32_t>(second, second + n2), (std::vector<int32_t>{a, d}));
    const int32_t* third = TENG_ObjectsOfRegionByRank(c, b, n3);
    EXPECT_EQ(third, first);
}

} // namespace
