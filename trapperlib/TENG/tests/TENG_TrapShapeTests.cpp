// Trap bands and trap shapes on small pages built through the engine core,
// measured by GEOS (areas, containment, distances) apart from the engine's
// own geometry; the shaping pieces, group lists and small helpers on
// hand-made outlines.

#include <gtest/gtest.h>
#include <geos_c.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "GNRC/GNRC_CancelCallback.h"
#include "TENG/TENG_TrapSettings.h"
#include "TENG/core/TENG_ProgressScope.h"
#include "TENG/geometry/TENG_CurveOps.h"
#include "TENG/geometry/TENG_SubPathBuilding.h"
#include "TENG/trapgen/TENG_ShapeScratch.h"
#include "TENG/trapgen/TENG_ShapingPieces.h"
#include "TENG/trapgen/TENG_TrapBand.h"
#include "TENG/trapgen/TENG_TrapShape.h"
#include "TENG/trapgen/TENG_WideBasePath.h"
#include "TENG_InsertionTestSupport.h"

namespace {

constexpr TENG_PathSetSteps kShapeTestSteps{16, 64, 64, 16, 16, 16, 16, 16, 64, 16, 16, 16};

// GEOS over the engine's outlines: a set's sub-paths (curves sampled) as one
// area under the non-zero rule of its contours, the engine's outer contours
// running clockwise (y up) and its holes counter-clockwise.
class ShapeGeos
{
public:
    ShapeGeos() : m_Ctx(GEOS_init_r()) {}
    ~ShapeGeos() { GEOS_finish_r(m_Ctx); }
    ShapeGeos(const ShapeGeos&) = delete;
    ShapeGeos& operator=(const ShapeGeos&) = delete;

    GEOSContextHandle_t Ctx() const { return m_Ctx; }

    GEOSGeometry* Ring(const std::vector<TENG_Point>& ring) const
    {
        GEOSCoordSequence* seq = GEOSCoordSeq_create_r(m_Ctx, static_cast<unsigned>(ring.size() + 1), 2);
        for (std::size_t i = 0; i <= ring.size(); ++i) {
            const TENG_Point& p = ring[i % ring.size()];
            GEOSCoordSeq_setXY_r(m_Ctx, seq, static_cast<unsigned>(i), p.x, p.y);
        }
        return GEOSGeom_createPolygon_r(m_Ctx, GEOSGeom_createLinearRing_r(m_Ctx, seq), nullptr, 0);
    }
    GEOSGeometry* Rect(double x0, double y0, double x1, double y1) const
    {
        return Ring({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
    }
    // Outer contours united, holes taken away.
    GEOSGeometry* Area(const TENG_PathGeometry& g) const
    {
        GEOSGeometry* outer = GEOSGeom_createEmptyPolygon_r(m_Ctx);
        GEOSGeometry* holes = GEOSGeom_createEmptyPolygon_r(m_Ctx);
        for (int32_t s = 0; s < g.subPathCount; ++s) {
            const std::vector<TENG_Point> pts = Points(g, s);
            if (pts.size() < 3)
                continue;
            double twice = 0.0;
            for (std::size_t i = 0; i < pts.size(); ++i) {
                const TENG_Point& a = pts[i];
                const TENG_Point& b = pts[(i + 1) % pts.size()];
                twice += a.x * b.y - b.x * a.y;
            }
            GEOSGeometry* raw = Ring(pts);
            GEOSGeometry* ring = GEOSMakeValid_r(m_Ctx, raw);
            GEOSGeom_destroy_r(m_Ctx, raw);
            GEOSGeometry*& into = twice < 0 ? outer : holes;
            GEOSGeometry* united = GEOSUnion_r(m_Ctx, into, ring);
            GEOSGeom_destroy_r(m_Ctx, into);
            GEOSGeom_destroy_r(m_Ctx, ring);
            into = united;
        }
        GEOSGeometry* area = GEOSDifference_r(m_Ctx, outer, holes);
        GEOSGeom_destroy_r(m_Ctx, outer);
        GEOSGeom_destroy_r(m_Ctx, holes);
        return area;
    }
    double AreaOf(const GEOSGeometry* g) const
    {
        double a = 0.0;
        GEOSArea_r(m_Ctx, g, &a);
        return a;
    }
    // Area of a minus b.
    double Outside(const GEOSGeometry* a, const GEOSGeometry* b) const
    {
        GEOSGeometry* d = GEOSDifference_r(m_Ctx, a, b);
        const double area = AreaOf(d);
        GEOSGeom_destroy_r(m_Ctx, d);
        return area;
    }
    // The largest distance of a's outline points from b.
    double FarthestFrom(const TENG_PathGeometry& a, const GEOSGeometry* b) const
    {
        double far = 0.0;
        for (int32_t s = 0; s < a.subPathCount; ++s)
            for (const TENG_Point& p : Points(a, s)) {
                GEOSGeometry* point = GEOSGeom_createPointFromXY_r(m_Ctx, p.x, p.y);
                double d = 0.0;
                GEOSDistance_r(m_Ctx, point, b, &d);
                far = std::max(far, d);
                GEOSGeom_destroy_r(m_Ctx, point);
            }
        return far;
    }
    void Destroy(GEOSGeometry* g) const { GEOSGeom_destroy_r(m_Ctx, g); }

    // The points of a sub-path, curves sampled from their Bernstein form.
    static std::vector<TENG_Point> Points(const TENG_PathGeometry& g, int32_t s)
    {
        std::vector<TENG_Point> pts;
        const TENG_SubPath& sp = g.SubPath(s);
        for (int32_t k = 0; k < sp.segCount; ++k) {
            const int32_t geom = g.Segment(sp.firstSeg + k).geom;
            if (geom > 0) {
                pts.push_back(g.Line(geom).p[0]);
                continue;
            }
            const TENG_CurveRec& c = g.Curve(-geom);
            for (int i = 0; i < 32; ++i) {
                const double t = i / 32.0, u = 1 - t;
                pts.push_back({u * u * u * c.p[0].x + 3 * u * u * t * c.p[1].x + 3 * u * t * t * c.p[2].x +
                                   t * t * t * c.p[3].x,
                               u * u * u * c.p[0].y + 3 * u * u * t * c.p[1].y + 3 * u * t * t * c.p[2].y +
                                   t * t * t * c.p[3].y});
            }
        }
        return pts;
    }

private:
    GEOSContextHandle_t m_Ctx;
};

// A page of three abutting squares, A = object 1 (20..100 x 20..100), B =
// object 2 (100..180 x 20..100) right of it and C = object 3 (20..100 x
// 100..180) above it, and the boundaries found in its map.
class ShapePage
{
public:
    TENG_InsertionPage page{4, 200, 200};
    TENG_EngineContext& c = page.c;
    TENG_PathSet result{kShapeTestSteps};
    TENG_PathSet scratch{kShapeTestSteps};
    TENG_TrapSettings settings;

    ShapePage()
    {
        const double squares[3][4] = {{20, 20, 100, 100}, {100, 20, 180, 100}, {20, 100, 100, 180}};
        for (int i = 0; i < 3; ++i) {
            page.Begin();
            page.Rect(squares[i][0], squares[i][1], squares[i][2], squares[i][3]);
            std::vector<float> colour(4, 0.0f);
            colour[static_cast<std::size_t>(i)] = 1.0f;
            page.Insert(colour, {1, 1, 1, 1});
        }
        settings.lineJoinStyle = 0;
        settings.miterLimit = 4.0;
        TENG_AdoptHeader(result, page.paths);
        TENG_AdoptHeader(scratch, page.paths);
    }
    ~ShapePage() { c.shapeScratch.reset(); }

    int32_t Next(int32_t a) const
    {
        const TENG_ArcRecord& arc = c.arcTable.At(a);
        return arc.next >= 0 ? arc.next : c.subPaths.At<TENG_SpathRecord>(arc.spath).firstArc;
    }
    // The visible arc between the regions of two objects (either way round).
    int32_t Boundary(int32_t objectA, int32_t objectB) const
    {
        const int32_t ra = RegionOf(objectA), rb = RegionOf(objectB);
        for (int32_t a = 0; a < c.arcTable.Count(); ++a) {
            const TENG_ArcRecord& arc = c.arcTable.At(a);
            if (arc.spec == 0 && arc.incl <= 0 &&
                ((arc.right == ra && arc.left == rb) || (arc.right == rb && arc.left == ra)))
                return a;
        }
        return -1;
    }
    // The region an object paints where nothing covers it.
    int32_t RegionOf(int32_t object) const
    {
        if (object == 0)
            return 0;
        const TENG_ObjectRecord& o = c.objects.At<TENG_ObjectRecord>(object);
        const double w = o.box[1] - o.box[0], h = o.box[3] - o.box[2];
        const TENG_Point probe{o.box[0] + std::min(1.0, w / 4), o.box[2] + std::min(1.0, h / 4)};
        int32_t region = 0;
        const_cast<TENG_InsertionPage&>(page).RegionAt(probe.x, probe.y, region);
        return region;
    }
    // The direction of an arc's stretch: its begin point to the next arc's.
    TENG_Point Direction(int32_t a) const
    {
        const TENG_Point& p = c.arcTable.At(a).point;
        const TENG_Point& q = c.arcTable.At(Next(a)).point;
        const double l = std::hypot(q.x - p.x, q.y - p.y);
        return {(q.x - p.x) / l, (q.y - p.y) / l};
    }

    int32_t Band(int32_t a, int32_t side, double width, double height, TENG_TrapShapeRecord& record, double& area)
    {
        const TENG_ArcRecord& from = c.arcTable.At(a);
        return TENG_BuildTrapBand(c, from.spath, from, c.arcTable.At(Next(a)), side, -1, nullptr, 0, record, width,
                                  height, settings, result, area, scratch, 0);
    }
    int32_t Shape(int32_t a, int32_t side, double width, double height)
    {
        const TENG_ArcRecord& from = c.arcTable.At(a);
        return TENG_MakeTrapShape(c, from.spath, from, c.arcTable.At(Next(a)), side, -1, nullptr, 0, width, height,
                                  settings, result, scratch);
    }
};

// The points of every sub-path, for exact comparisons.
std::vector<TENG_Point> AllPoints(const TENG_PathGeometry& g)
{
    std::vector<TENG_Point> out;
    for (int32_t s = 0; s < g.subPathCount; ++s)
        for (const TENG_Point& p : ShapeGeos::Points(g, s))
            out.push_back(p);
    return out;
}

bool SamePoints(const std::vector<TENG_Point>& a, const std::vector<TENG_Point>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].x != b[i].x || a[i].y != b[i].y)
            return false;
    return true;
}

// Bands along a vertical boundary (A | B, 80 long) and a horizontal one
// (A | C): clipped to the region on the trap's side they are the strip of
// the trap width there (horizontal offsets scaled by width / height), cut
// at most by a triangle at each end where the boundary meets a third region; left
// unclipped (side < 0) they hold the full width on the right of the
// boundary and the thin overlap of min(height, 5 x tolerance) on its left,
// and run on along the source region's outline. Areas by GEOS.
TEST(TENG_TrapShapeTest, BandsHaveTheirWidthsOnTheirSides)
{
    struct Case {
        int32_t other;  // object across the boundary from A: 2 (vertical), 3 (horizontal)
        double width, height;
    };
    const Case cases[] = {
        {2, 2.0, 2.0}, {3, 2.0, 2.0}, {2, 0.5, 0.5}, {2, 1.0, 1.0},   // isotropic, thin traps start in trial mode
        {2, 3.0, 1.5}, {3, 3.0, 1.5}, {2, 1.0, 4.0}, {3, 1.0, 4.0},   // anisotropic both ways
    };
    const ShapeGeos geos;
    for (const Case& k : cases) {
        for (int32_t side : {0, 1, -1}) {
            ShapePage p;
            const int32_t a = p.Boundary(1, k.other);
            ASSERT_GE(a, 0);
            const TENG_Point d = p.Direction(a);
            const TENG_Point start = p.c.arcTable.At(a).point;
            const bool vertical = std::fabs(d.x) < 1e-9;
            const double thin = std::min(k.height, 5 * p.c.pardlim);
            const double scale = vertical ? k.width / k.height : 1.0;
            const double full = k.height * scale, over = side < 0 ? thin * scale : 0.0;
            // side 0: the full width on the left of the direction of travel.
            const double sign = side == 0 ? 1.0 : -1.0;
            const TENG_Point out{-d.y * sign, d.x * sign};
            const double lo = -over, hi = full;
            GEOSGeometry* expected =
                vertical ? geos.Rect(std::min(start.x + out.x * lo, start.x + out.x * hi), 20,
                                     std::max(start.x + out.x * lo, start.x + out.x * hi), 100)
                         : geos.Rect(20, std::min(start.y + out.y * lo, start.y + out.y * hi), 100,
                                     std::max(start.y + out.y * lo, start.y + out.y * hi));
            TENG_TrapShapeRecord record;
            double area = 0.0;
            ASSERT_EQ(p.Band(a, side, k.width, k.height, record, area), 1)
                << k.other << ": " << k.width << " x " << k.height << " side " << side;
            GEOSGeometry* band = geos.Area(p.result);
            if (side >= 0) {
                // Inside the strip; only the ends may be cut where the
                // boundary meets the paper or C, each by at most a triangle
                // of the band's widths.
                const double ends = std::max(k.width, k.height) * full;
                EXPECT_LT(geos.Outside(band, expected), 1e-6 * 80 * full) << k.width << " x " << k.height;
                EXPECT_LE(geos.AreaOf(band), 80.0 * full + 1e-6) << k.width << " x " << k.height;
                EXPECT_GE(geos.AreaOf(band), 80.0 * full - ends - 1e-6 * 80 * full) << k.width << " x " << k.height;
                EXPECT_NEAR(std::fabs(area), geos.AreaOf(band), 1e-6 * 80.0 * full);
            } else {
                EXPECT_LT(geos.Outside(expected, band), 1e-6 * 80 * full)
                    << k.width << " x " << k.height << " side " << side;
                EXPECT_GT(geos.AreaOf(band), 80.0 * (full + over)) << "the chain runs on beyond the boundary";
            }
            geos.Destroy(expected);
            geos.Destroy(band);
        }
    }
}

// A ratio within 1e-10 of 1 is isotropic: the very same band, no matrix.
TEST(TENG_TrapShapeTest, RatioWithinToleranceOfOneTakesTheIsotropicPath)
{
    ShapePage p;
    const int32_t a = p.Boundary(1, 2);
    TENG_TrapShapeRecord record;
    double area = 0.0;
    ASSERT_EQ(p.Band(a, -1, 3.0, 3.0, record, area), 1);
    const std::vector<TENG_Point> plain = AllPoints(p.result);
    ASSERT_EQ(p.Band(a, -1, 3.0 * (1 - 5e-11), 3.0, record, area), 1);
    EXPECT_TRUE(SamePoints(AllPoints(p.result), plain));
    ASSERT_EQ(p.Band(a, -1, 3.0 * (1 - 1e-6), 3.0, record, area), 1);
    EXPECT_FALSE(SamePoints(AllPoints(p.result), plain)) << "beyond 1e-10 the band is scaled";
}

// Degenerate input gives no band and never touches the map or the
// tolerances: widths of 0, not finite, absurd, absurd ratios; a boundary of
// zero length; arcs of another spath.
TEST(TENG_TrapShapeTest, DegenerateInputGivesNoBand)
{
    const double nan = std::nan(""), inf = INFINITY;
    const double widths[][2] = {{0, 2}, {2, 0}, {-1, 2}, {nan, 2}, {2, nan}, {inf, 2}, {1e9, 1e9}, {1e-3, 100}};
    ShapePage p;
    const int32_t a = p.Boundary(1, 2);
    p.c.ResetVisitStamps();
    const TableBytes before = MapTables(p.c);
    const double pardlim = p.c.pardlim;
    for (const auto& w : widths) {
        TENG_TrapShapeRecord record;
        double area = 1.0;
        EXPECT_EQ(p.Band(a, 1, w[0], w[1], record, area), 0) << w[0] << " x " << w[1];
        EXPECT_EQ(area, 0.0);
        EXPECT_EQ(p.Shape(a, 1, w[0], w[1]), 0);
    }
    // A stretch between two arcs that begin at one point.
    for (int32_t z = 0; z < p.c.arcTable.Count(); ++z) {
        const TENG_ArcRecord& arc = p.c.arcTable.At(z);
        const TENG_ArcRecord& next = p.c.arcTable.At(p.Next(z));
        if (z == p.Next(z) || arc.point.x != next.point.x || arc.point.y != next.point.y)
            continue;
        TENG_TrapShapeRecord record;
        double area = 0.0;
        EXPECT_EQ(TENG_BuildTrapBand(p.c, arc.spath, arc, next, -1, -1, nullptr, 0, record, 2, 2, p.settings, p.result,
                                     area, p.scratch, 0),
                  0)
            << "zero-length stretch at arc " << z;
    }
    // Arcs that do not lie on the given spath.
    const TENG_ArcRecord& from = p.c.arcTable.At(a);
    TENG_TrapShapeRecord record;
    double area = 0.0;
    EXPECT_EQ(TENG_BuildTrapBand(p.c, from.spath + 1, from, p.c.arcTable.At(p.Next(a)), -1, -1, nullptr, 0, record, 2,
                                 2, p.settings, p.result, area, p.scratch, 0),
              0);
    p.c.ResetVisitStamps();
    EXPECT_EQ(ChangedTables(MapTables(p.c), before), "");
    EXPECT_EQ(p.c.pardlim, pardlim);
}

// The trial insertion of a clipped band is rolled back whatever happens:
// the map and every tolerance are as before after the call, after a retry at
// a third of the tolerance, and after a cancel thrown at any report inside
// the insertion.
class ShapeCancelAt : public GNRC_CancelCallback
{
public:
    explicit ShapeCancelAt(int k) : m_K(k) {}
    int reports = 0;
    bool ReportProgress(double) override { return ++reports >= m_K; }

private:
    int m_K;
};

TEST(TENG_TrapShapeTest, TrialInsertionLeavesTheMapAndTolerancesAsTheyWere)
{
    ShapePage p;
    const int32_t a = p.Boundary(1, 2);
    ASSERT_GE(a, 0);
    // Walks stamp the arcs they pass: stamps are no part of the map.
    const auto snapshot = [&p] {
        p.c.ResetVisitStamps();
        return MapTables(p.c);
    };
    const TableBytes before = snapshot();
    const double pardlim = p.c.pardlim, base = p.c.baseTolerance, resultTol = p.result.pardlim;
    for (int32_t side : {0, 1}) {
        TENG_TrapShapeRecord record;
        double area = 0.0;
        p.Band(a, side, 4.0, 4.0, record, area);
        EXPECT_EQ(ChangedTables(snapshot(), before), "") << "side " << side;
        const TENG_ArcRecord& from = p.c.arcTable.At(a);
        p.result.Clear();
        TENG_BuildTrapBand(p.c, from.spath, from, p.c.arcTable.At(p.Next(a)), side, -1, nullptr, 0, record, 4, 4,
                           p.settings, p.result, area, p.scratch, 1);
        EXPECT_EQ(ChangedTables(snapshot(), before), "") << "retry, side " << side;
        EXPECT_EQ(p.c.pardlim, pardlim);
        EXPECT_EQ(p.c.baseTolerance, base);
        EXPECT_EQ(p.result.pardlim, resultTol);
    }
    EXPECT_GT(TENG_ShapeScratch::Of(p.c).trialInsertions, 0);
    int cancelled = 0;
    for (int k = 1; k < 200; ++k) {
        ShapeCancelAt cancel(k);
        bool thrown = false;
        {
            TENG_ProgressScope scope(&cancel);
            TENG_TrapShapeRecord record;
            double area = 0.0;
            try {
                p.Band(a, 1, 4.0, 4.0, record, area);
            } catch (...) {
                thrown = true;
            }
        }
        ASSERT_EQ(ChangedTables(snapshot(), before), "") << "cancelled at report " << k;
        ASSERT_EQ(p.c.pardlim, pardlim);
        ASSERT_EQ(p.c.incrementalBase, 0);
        if (!thrown)
            break;
        ++cancelled;
    }
    EXPECT_GT(cancelled, 0) << "the trial insertion polls the cancel";
}

// Trap Shaping off: exactly the plain band. On: a shaped trap lies inside
// its plain band; along the straight boundaries of the squares only the
// ends are trimmed.
TEST(TENG_TrapShapeTest, ShapingOffGivesThePlainBandAndOnStaysInsideIt)
{
    const ShapeGeos geos;
    for (const int32_t other : {2, 3}) {
        for (const int32_t side : {0, 1, -1}) {
            ShapePage p;
            const int32_t a = p.Boundary(1, other);
            TENG_TrapShapeRecord record;
            double area = 0.0;
            ASSERT_EQ(p.Band(a, side, 2.0, 2.0, record, area), 1);
            const std::vector<TENG_Point> plain = AllPoints(p.result);
            GEOSGeometry* plainArea = geos.Area(p.result);
            p.settings.trapShaping = 0;
            ASSERT_EQ(p.Shape(a, side, 2.0, 2.0), 1);
            EXPECT_TRUE(SamePoints(AllPoints(p.result), plain));
            p.settings.trapShaping = 1;
            ASSERT_EQ(p.Shape(a, side, 2.0, 2.0), 1);
            GEOSGeometry* shaped = geos.Area(p.result);
            EXPECT_LT(geos.Outside(shaped, plainArea), 1e-3 * geos.AreaOf(plainArea)) << other << " side " << side;
            if (side >= 0)
                EXPECT_GE(geos.AreaOf(shaped), 160.0 - 2 * 2.0 * 2.0 - 0.1) << other << " side " << side;
            else
                EXPECT_GT(geos.AreaOf(shaped), 0.5 * geos.AreaOf(plainArea));
            geos.Destroy(shaped);
            geos.Destroy(plainArea);
        }
    }
}

// The region clip: a band across the shared edge of A and B, clipped to A's
// objects, with B (painted later, one-sided) cut away.
TEST(TENG_TrapShapeTest, RegionClipKeepsThePartOverTheRegionsObjects)
{
    ShapePage p;
    const ShapeGeos geos;
    TENG_PathSet band{kShapeTestSteps}, w1{kShapeTestSteps}, w2{kShapeTestSteps};
    TENG_AdoptHeader(band, p.page.paths);
    TENG_AppendSquare(band, {100, 50}, 20, 0);
    const int32_t ra = p.RegionOf(1), rb = p.RegionOf(2);
    const double tolerance = band.pardlim;
    EXPECT_EQ(TENG_ClipTrapToRegionObjects(band, p.c, ra, rb, w1, w2), 1);
    EXPECT_EQ(band.pardlim, tolerance);
    EXPECT_EQ(w1.pardlim, tolerance);
    GEOSGeometry* got = geos.Area(band);
    GEOSGeometry* expected = geos.Rect(90, 40, 100, 60);
    EXPECT_NEAR(geos.AreaOf(got), 200.0, 1e-6);
    EXPECT_LT(geos.Outside(got, expected), 1e-6);
    geos.Destroy(got);
    geos.Destroy(expected);
    // Paper has no objects: no one-sided object to decide by.
    TENG_AppendSquare(band, {10, 10}, 4, 0);
    EXPECT_EQ(TENG_ClipTrapToRegionObjects(band, p.c, 0, 0, w1, w2), -1);
}

// Group lists: count1 ranges of size1 then count2 ranges of size2, numbered
// from 0, ended by -1.
TEST(TENG_TrapShapeTest, GroupRanges)
{
    struct Case {
        int32_t count1, size1, count2, size2;
        std::vector<int32_t> expected;
    };
    const Case cases[] = {
        {1, 3, 2, 1, {0, 2, 3, 3, 4, 4, -1}},
        {0, 5, 1, 2, {0, 1, -1}},
        {2, 2, 0, 9, {0, 1, 2, 3, -1}},
        {0, 0, 0, 0, {-1}},
    };
    for (const Case& k : cases) {
        std::vector<int32_t> list(k.expected.size() + 3, 99);
        TENG_MakeGroupRanges(list.data(), k.count1, k.size1, k.count2, k.size2);
        EXPECT_EQ(std::vector<int32_t>(list.begin(), list.begin() + static_cast<long>(k.expected.size())), k.expected);
        EXPECT_EQ(list[k.expected.size()], 99) << "nothing written past the end mark";
    }
}

// Helpers of the pieces: squares of both orientations, probes found on the
// right segment at the right place, curves flattened from an offset.
TEST(TENG_TrapShapeTest, SquaresProbesAndFlattening)
{
    TENG_PathSet set{kShapeTestSteps};
    TENG_AppendSquare(set, {5, 5}, 2, 0);
    TENG_AppendSquare(set, {5, 5}, 2, 1);
    ASSERT_EQ(set.subPathCount, 2);
    const auto twiceArea = [&](int32_t s) {
        const std::vector<TENG_Point> pts = ShapeGeos::Points(set, s);
        double t = 0;
        for (std::size_t i = 0; i < pts.size(); ++i)
            t += pts[i].x * pts[(i + 1) % pts.size()].y - pts[(i + 1) % pts.size()].x * pts[i].y;
        return t;
    };
    EXPECT_DOUBLE_EQ(twiceArea(0), -8.0) << "orientation 0 runs clockwise";
    EXPECT_DOUBLE_EQ(twiceArea(1), 8.0);

    // The square's sides start at (4,4) (4,6) (6,6) (6,4).
    TENG_LineRec vertical{{{5.5, 5.0}, {5.5, 7.0}}}, horizontal{{{3.0, 5.5}, {5.0, 5.5}}}, away{{{20, 20}, {21, 20}}};
    TENG_PathPosition found[2];
    int32_t mask[2] = {0, 0};
    EXPECT_EQ(TENG_FindProbeCrossings(set, 0, vertical, &horizontal, 0.01, found, mask), 2);
    EXPECT_EQ(found[0].seg, 1);
    EXPECT_NEAR(found[0].t, 0.75, 1e-9);
    EXPECT_EQ(found[1].seg, 0);
    EXPECT_NEAR(found[1].t, 0.75, 1e-9);
    EXPECT_EQ(TENG_FindProbeCrossings(set, 0, away, &vertical, 0.01, found, mask), 1);
    EXPECT_EQ(mask[0], 0);
    EXPECT_EQ(mask[1], 1);
    EXPECT_EQ(TENG_FindProbeCrossings(set, 0, away, nullptr, 0.01, found, mask), 0);

    // A line, a quarter-circle-like curve, a line: flattened from segment 1.
    TENG_PathSet curvy{kShapeTestSteps}, flat{kShapeTestSteps};
    TENG_PathSet::BeginSubPath(curvy);
    TENG_LineRec& l0 = TENG_AppendIndexedRecord(curvy.segments, curvy.lines, 0, 0);
    l0 = TENG_LineRec{{{0, 0}, {10, 0}}};
    TENG_CurveRec& c1 = TENG_AppendCurveRecord(curvy.segments, curvy.curves, 0, 1);
    c1 = TENG_CurveRec{{{10, 0}, {15.5, 0}, {20, 4.5}, {20, 10}}};
    TENG_LineRec& l2 = TENG_AppendIndexedRecord(curvy.segments, curvy.lines, 0, 2);
    l2 = TENG_LineRec{{{20, 10}, {0, 0}}};
    curvy.SubPath(0).segCount = 3;
    TENG_FlattenSubPath(curvy, 0, 0, 1, 0.01, flat);
    ASSERT_EQ(flat.subPathCount, 1);
    const TENG_SubPath& sp = flat.SubPath(0);
    ASSERT_GT(sp.segCount, 4);
    for (int32_t k = 0; k < sp.segCount; ++k)
        ASSERT_GT(flat.Segment(sp.firstSeg + k).geom, 0) << "lines only";
    EXPECT_EQ(flat.Line(flat.Segment(sp.firstSeg).geom).p[0].x, 10.0) << "starts at segment 1";
    EXPECT_EQ(flat.Line(flat.Segment(sp.firstSeg + sp.segCount - 1).geom).p[1].x, 10.0) << "wraps to segment 0";
    // Every vertex inside the curve's stretch lies on the curve, every
    // chord midpoint within the tolerance of it (dense samples).
    for (int32_t k = 0; k < sp.segCount - 2; ++k) {
        const TENG_LineRec& line = flat.Line(flat.Segment(sp.firstSeg + k).geom);
        const TENG_Point mid{(line.p[0].x + line.p[1].x) / 2, (line.p[0].y + line.p[1].y) / 2};
        double nearest = 1e9;
        for (int i = 0; i <= 2000; ++i) {
            TENG_Point q;
            TENG_EvalCurve(q, c1, i / 2000.0);
            nearest = std::min(nearest, std::hypot(q.x - mid.x, q.y - mid.y));
        }
        EXPECT_LT(nearest, 0.011) << "chord " << k;
    }
}

// Self-crossings cut out with small squares: a bow tie becomes one clean
// sub-path; an outline without crossings has nothing to cut; too many
// crossings give up.
TEST(TENG_TrapShapeTest, SelfCrossingsAreCutOutUpToALimit)
{
    const auto outline = [](TENG_PathSet& set, const std::vector<TENG_Point>& pts) {
        set.Clear();
        set.pardlim = 0.03;
        TENG_PathSet::BeginSubPath(set);
        for (std::size_t i = 0; i < pts.size(); ++i) {
            TENG_LineRec& line = TENG_AppendIndexedRecord(set.segments, set.lines, 0, static_cast<int32_t>(i));
            line.p[0] = pts[i];
            line.p[1] = pts[(i + 1) % pts.size()];
        }
        set.SubPath(0).segCount = static_cast<int32_t>(pts.size());
        set.SubPath(0).closure = 1;
    };
    TENG_PathSet set{kShapeTestSteps}, work{kShapeTestSteps};
    outline(set, {{0, 0}, {0, 10}, {10, 10}, {10, 0}});
    EXPECT_EQ(TENG_RemoveSelfCrossings(set, 1, 10, work), -1);

    // A loop that folds over itself once: a square with a small reversed
    // loop at one corner (one crossing point).
    outline(set, {{0, 0}, {0, 10}, {10, 10}, {10, 2}, {12, 0}, {12, 1}, {8, 1}, {8, 0}});
    const double pardlim = set.pardlim;
    ASSERT_EQ(TENG_RemoveSelfCrossings(set, 1, 10, work), 1);
    EXPECT_EQ(set.subPathCount, 1);
    EXPECT_EQ(set.sameDirOverlapFactor, -1.0) << "overlap factors restored";
    EXPECT_EQ(set.pardlim, pardlim);

    // A zigzag crossing a bar: 2 x 11 crossings, more than 2 x 10 records.
    std::vector<TENG_Point> zig;
    for (int i = 0; i <= 11; ++i)
        zig.push_back({i * 4.0, i % 2 == 0 ? 0.0 : 10.0});
    zig.push_back({44, -5});
    zig.push_back({-2, -5});
    zig.push_back({-2, 5});
    zig.push_back({46, 5});
    zig.push_back({46, -8});
    zig.push_back({0, -8});
    outline(set, zig);
    EXPECT_EQ(TENG_RemoveSelfCrossings(set, 1, 10, work), 0);
}

// Shaping pieces of hand-made widened bands: a closed loop alone gives no
// piece; an open boundary gives one end cut piece that lies inside the band.
TEST(TENG_TrapShapeTest, ShapingPiecesOfSimpleBands)
{
    ShapePage p;
    const ShapeGeos geos;
    TENG_PathSet band{kShapeTestSteps}, keeper{kShapeTestSteps}, s{kShapeTestSteps}, w1{kShapeTestSteps},
        w2{kShapeTestSteps};
    for (TENG_PathSet* set : {&band, &keeper, &s, &w1, &w2})
        TENG_AdoptHeader(*set, p.page.paths);
    // Clockwise rectangle 0..100 x 0..12 (the engine's outer contours).
    const auto rect = [](TENG_PathSet& set, double x0, double y0, double x1, double y1, int16_t flags) {
        const int32_t owner = set.subPathCount;
        TENG_PathSet::BeginSubPath(set);
        const TENG_Point pts[4] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
        for (int32_t i = 0; i < 4; ++i) {
            TENG_LineRec& line = TENG_AppendIndexedRecord(set.segments, set.lines, owner, i);
            line.p[0] = pts[i];
            line.p[1] = pts[(i + 1) % 4];
        }
        set.SubPath(owner).segCount = 4;
        set.SubPath(owner).flags2 = flags;
    };
    int32_t clips = -1, cuts = -1;
    rect(band, 0, 0, 100, 12, TENG_kPieceTouchesClosed);
    EXPECT_EQ(TENG_MakeShapingPieces(p.c, {0, 0}, {0, 0}, band, keeper, clips, cuts, s, w1, w2), 1);
    EXPECT_EQ(clips, 0);
    EXPECT_EQ(cuts, 0);
    EXPECT_EQ(keeper.subPathCount, 0);

    band.Clear();
    rect(band, 0, 0, 100, 12, TENG_kPieceTouchesOpen);
    ASSERT_EQ(TENG_MakeShapingPieces(p.c, {0, 6}, {100, 6}, band, keeper, clips, cuts, s, w1, w2), 1);
    EXPECT_EQ(clips, 0);
    EXPECT_EQ(cuts, 1);
    ASSERT_EQ(keeper.subPathCount, 1);
    // The chain divides the band's outline between the two end points: the
    // piece is the part above the centre line (y = 6, 45 degrees at the ends).
    GEOSGeometry* raw = geos.Ring(ShapeGeos::Points(keeper, 0));
    GEOSGeometry* piece = GEOSMakeValid_r(geos.Ctx(), raw);
    geos.Destroy(raw);
    GEOSGeometry* whole = geos.Rect(0, 0, 100, 12);
    EXPECT_NEAR(geos.AreaOf(piece), 100 * 12 - (100 + 88) * 6 / 2, 1.0);
    EXPECT_GT(geos.AreaOf(piece), 0.0);
    EXPECT_LT(geos.Outside(piece, whole), 1e-6);
    geos.Destroy(piece);
    geos.Destroy(whole);

    // No piece along the boundary: nothing to shape by.
    band.Clear();
    keeper.Clear();
    rect(band, 0, 0, 100, 12, 0);
    rect(band, 200, 0, 300, 12, TENG_kPieceHole);
    EXPECT_EQ(TENG_MakeShapingPieces(p.c, {20, 0}, {80, 0}, band, keeper, clips, cuts, s, w1, w2), 0);
}

// The combination: the plain band (0..100 x 0..10) minus cut pieces (2 x 2
// squares along it), subtracted in one combination up to 10 and united
// first from 11 on; and intersected with clip pieces first. Areas by GEOS.
TEST(TENG_TrapShapeTest, CutPiecesAreSubtractedAndClipPiecesIntersected)
{
    ShapePage p;
    const ShapeGeos geos;
    TENG_ShapeScratch& store = TENG_ShapeScratch::Of(p.c);
    struct Case {
        int32_t clips, cuts;
        double expected;
    };
    // A clip piece 0..50 x -5..15 keeps half the band.
    const Case cases[] = {{0, 1, 1000 - 4}, {0, 10, 1000 - 40}, {0, 11, 1000 - 44}, {0, 12, 1000 - 48},
                          {1, 0, 500},      {1, 3, 500 - 12},   {1, 11, 500 - 44}, {2, 2, 250 - 8}};
    for (const Case& k : cases) {
        TENG_PathSet& keeper = store.keeper;
        keeper.Clear();
        TENG_AdoptHeader(keeper, p.page.paths);
        TENG_AppendSquare(keeper, {50, 5}, 10, 0);  // replaced below by the band
        keeper.Clear();
        TENG_AdoptHeader(keeper, p.page.paths);
        const auto rect = [&keeper](double x0, double y0, double x1, double y1) {
            const int32_t owner = keeper.subPathCount;
            TENG_PathSet::BeginSubPath(keeper);
            const TENG_Point pts[4] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
            for (int32_t i = 0; i < 4; ++i) {
                TENG_LineRec& line = TENG_AppendIndexedRecord(keeper.segments, keeper.lines, owner, i);
                line.p[0] = pts[i];
                line.p[1] = pts[(i + 1) % 4];
            }
            keeper.SubPath(owner).segCount = 4;
        };
        rect(0, 0, 100, 10);
        if (k.clips >= 1)
            rect(0, -5, 50, 15);
        if (k.clips >= 2)
            rect(25, -5, 100, 15);
        // Cut squares at x = 3, 7, 11, ... (inside what the clips keep).
        for (int32_t i = 0; i < k.cuts; ++i)
            TENG_AppendSquare(keeper, {k.clips >= 2 ? 28.0 + 4 * i : 3.0 + 4 * i, 5}, 2, i % 2);
        ASSERT_EQ(TENG_ApplyShapingPieces(p.c, 1, k.clips, k.cuts, p.result, p.scratch), 1)
            << k.clips << " clips, " << k.cuts << " cuts";
        GEOSGeometry* got = geos.Area(p.result);
        EXPECT_NEAR(geos.AreaOf(got), k.expected, 1e-6) << k.clips << " clips, " << k.cuts << " cuts";
        geos.Destroy(got);
    }
}

// A tiny closed boundary (a 0.04 pt square on A) whose widened band gives
// no shaping: with shaping on the trap is dropped, with shaping off the
// plain band stays.
TEST(TENG_TrapShapeTest, TinyWidenedBandDropsTheTrap)
{
    ShapePage p;
    p.page.Begin();
    p.page.Rect(60, 60, 60.04, 60.04);
    p.page.Insert({0, 0, 0, 1}, {1, 1, 1, 1});
    const int32_t a = p.Boundary(1, 4);
    ASSERT_GE(a, 0);
    const TENG_ArcRecord& from = p.c.arcTable.At(a);
    for (int32_t side : {0, 1}) {
        p.settings.trapShaping = 0;
        EXPECT_EQ(TENG_MakeTrapShape(p.c, from.spath, from, from, side, -1, nullptr, 0, 2.0, 2.0, p.settings,
                                     p.result, p.scratch),
                  1)
            << "side " << side;
        EXPECT_GT(p.result.subPathCount, 0);
        p.settings.trapShaping = 1;
        EXPECT_EQ(TENG_MakeTrapShape(p.c, from.spath, from, from, side, -1, nullptr, 0, 2.0, 2.0, p.settings,
                                     p.result, p.scratch),
                  0)
            << "side " << side;
    }
}

// A closed boundary (a square D = 50..70 inside A) whose node has no other
// boundaries gets no end cuts: its bands are the whole rings inside and
// outside D, with mitred corners. Areas by GEOS.
TEST(TENG_TrapShapeTest, ClosedBoundaryBandsAreWholeRings)
{
    ShapePage p;
    p.page.Begin();
    p.page.Rect(50, 50, 70, 70);
    p.page.Insert({0, 0, 0, 1}, {1, 1, 1, 1});
    const int32_t a = p.Boundary(1, 4);
    ASSERT_GE(a, 0);
    const ShapeGeos geos;
    std::vector<double> areas;
    for (int32_t side : {0, 1}) {
        const TENG_ArcRecord& from = p.c.arcTable.At(a);
        TENG_TrapShapeRecord record;
        double area = 0.0;
        ASSERT_EQ(TENG_BuildTrapBand(p.c, from.spath, from, from, side, -1, nullptr, 0, record, 2.0, 2.0, p.settings,
                                     p.result, area, p.scratch, 0),
                  1)
            << "side " << side;
        GEOSGeometry* band = geos.Area(p.result);
        areas.push_back(geos.AreaOf(band));
        geos.Destroy(band);
    }
    std::sort(areas.begin(), areas.end());
    EXPECT_NEAR(areas[0], 20 * 20 - 16 * 16, 1e-6);
    EXPECT_NEAR(areas[1], 24 * 24 - 20 * 20, 1e-6);
}

// The second widened pass of a shape takes the base path the first one
// walked: its band (points and measures) is the one a fresh walk gives, on
// open and closed boundaries, both sides, unclipped and anisotropic; a band
// of another boundary or another chain length walks its own; the store is
// shut once the shape returns.
TEST(TENG_TrapShapeTest, SecondWidenedPassSharesTheFirstOnesBasePath)
{
    struct Case {
        int32_t other;  // object across the boundary from A; 4: a square inside A, near B
        int32_t side;
        double width, height;
    };
    const Case cases[] = {{2, 0, 2.0, 2.0}, {2, 1, 2.0, 2.0}, {3, -1, 2.0, 2.0},
                          {3, 0, 2.0, 1.0}, {4, 0, 2.0, 2.0}, {4, 1, 1.0, 2.0}};
    for (const Case& k : cases) {
        ShapePage p;
        if (k.other == 4) {
            p.page.Begin();
            p.page.Rect(93, 50, 97, 70);
            p.page.Insert({0, 0, 0, 1}, {1, 1, 1, 1});
        }
        const int32_t a = p.Boundary(1, k.other);
        ASSERT_GE(a, 0);
        const int32_t to = k.other == 4 ? a : p.Next(a);
        TENG_ShapeScratch& store = TENG_ShapeScratch::Of(p.c);
        TENG_TrapShapeRecord plain;
        double area = 0.0;
        const auto band = [&](TENG_TrapShapeRecord& record, double factor, double lengthFactor) {
            record = plain;
            record.recordMode = 1;
            record.chainFactor = lengthFactor / factor;
            record.boxWidth = -1.0;
            record.thickness = -1.0;
            const TENG_ArcRecord& from = p.c.arcTable.At(a);
            return TENG_BuildTrapBand(p.c, from.spath, from, p.c.arcTable.At(to), k.side, -1, nullptr, 0, record,
                                      k.width * factor, k.height * factor, p.settings, p.result, area, p.scratch, 0);
        };
        {
            const TENG_ArcRecord& from = p.c.arcTable.At(a);
            ASSERT_EQ(TENG_BuildTrapBand(p.c, from.spath, from, p.c.arcTable.At(to), k.side, -1, nullptr, 0, plain,
                                         k.width, k.height, p.settings, p.result, area, p.scratch, 0),
                      1);
        }
        TENG_TrapShapeRecord walked, shared, other;
        const int32_t walkedMade = band(walked, 2.5, 1.5);
        const std::vector<TENG_Point> walkedPoints = AllPoints(p.result);
        const double walkedArea = area;
        const int64_t takenBefore = store.wideBase.taken;
        {
            const TENG_WideBasePath::Window window(store.wideBase);
            band(shared, 3.0, 1.5);
            EXPECT_EQ(band(shared, 2.5, 1.5), walkedMade) << k.other << " side " << k.side;
            EXPECT_EQ(store.wideBase.taken, takenBefore + 1) << k.other << " side " << k.side;
            EXPECT_TRUE(SamePoints(AllPoints(p.result), walkedPoints)) << k.other << " side " << k.side;
            EXPECT_EQ(area, walkedArea);
            for (const auto& [x, y] : {std::pair{walked.boxWidth, shared.boxWidth},
                                       std::pair{walked.boxHeight, shared.boxHeight},
                                       std::pair{walked.thickness, shared.thickness},
                                       std::pair{walked.startPoint[0], shared.startPoint[0]},
                                       std::pair{walked.startPoint[1], shared.startPoint[1]},
                                       std::pair{walked.endPoint[0], shared.endPoint[0]},
                                       std::pair{walked.endPoint[1], shared.endPoint[1]}})
                EXPECT_EQ(x, y) << k.other << " side " << k.side;
            EXPECT_EQ(walked.baseClosed, shared.baseClosed);
            EXPECT_EQ(walked.closed, shared.closed);
            // A longer chain is walked, not taken.
            band(other, 2.5, 2.0);
            EXPECT_EQ(store.wideBase.taken, takenBefore + 1);
        }
        EXPECT_FALSE(store.wideBase.IsOpen());
        p.settings.trapShaping = 1;
        p.Shape(a, k.side, k.width, k.height);
        EXPECT_FALSE(store.wideBase.IsOpen());
    }
}

} // namespace
