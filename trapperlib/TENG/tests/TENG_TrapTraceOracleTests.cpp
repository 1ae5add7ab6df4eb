// Bands clipped by the trace of their trial insertion, on a generated page of
// overlapping rectangles and diamonds, with GEOS as the oracle: every band
// lies inside what its region shows (the object less the objects painted
// above it) and within reach of its boundary; the trace succeeds for almost
// every band, and where the fall-back clip along region outlines gives a
// band too the two agree. Also which clean-up a band gets for its height.

#include <gtest/gtest.h>
#include <geos_c.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <random>
#include <utility>
#include <vector>

#include "TENG/TENG_TrapSettings.h"
#include "TENG/core/TENG_EngineContext.h"
#include "TENG/geometry/TENG_ContourExtraction.h"
#include "TENG/geometry/TENG_PathSet.h"
#include "TENG/trapgen/TENG_ShapeScratch.h"
#include "TENG/trapgen/TENG_TrapBand.h"
#include "TENG_GeosTestSupport.h"
#include "TENG_InsertionTestSupport.h"

namespace {

constexpr TENG_PathSetSteps kTraceSteps{16, 64, 64, 16, 16, 16, 16, 16, 64, 16, 16, 16};
constexpr double kTraceTrapWidth = 0.5;

using TraceRing = std::vector<TENG_Point>;

// Rectangles and diamonds (one in five), every place covered about three
// times, each object its own region; clockwise with y up.
std::vector<TraceRing> TraceShapes(int n, double width, double height, unsigned seed)
{
    std::mt19937 rng(seed);
    const double side = std::sqrt(3.0 * width * height / n);
    std::uniform_real_distribution<double> x(0.0, width), y(0.0, height), s(0.3 * side, 1.7 * side);
    std::uniform_int_distribution<int> kind(0, 4);
    std::vector<TraceRing> rings;
    for (int i = 0; i < n; ++i) {
        const double x0 = x(rng), y0 = y(rng), w = s(rng), h = s(rng);
        if (kind(rng) == 0)
            rings.push_back({{x0, y0 + h / 2}, {x0 + w / 2, y0 + h}, {x0 + w, y0 + h / 2}, {x0 + w / 2, y0}});
        else
            rings.push_back({{x0, y0}, {x0, y0 + h}, {x0 + w, y0 + h}, {x0 + w, y0}});
    }
    return rings;
}

class TracePage
{
public:
    TENG_InsertionPage page;
    TENG_EngineContext& c = page.c;
    std::vector<TraceRing> rings;
    TENG_PathSet result{kTraceSteps};
    TENG_PathSet scratch{kTraceSteps};
    TENG_TrapSettings settings;

    TracePage(std::vector<TraceRing> objects, double width, double height)
        : page(4, width, height), rings(std::move(objects))
    {
        settings.lineJoinStyle = 0;
        settings.miterLimit = 4.0;
        for (const TraceRing& r : rings) {
            page.Begin();
            page.Polygon(r);
            page.Insert({0.5f, 0.2f, 0.0f, 1.0f});
        }
        TENG_AdoptHeader(result, page.paths);
        TENG_AdoptHeader(scratch, page.paths);
    }
    ~TracePage() { c.shapeScratch.reset(); }

    int32_t Next(int32_t a) const
    {
        const TENG_ArcRecord& arc = c.arcTable.At(a);
        return arc.next >= 0 ? arc.next : c.subPaths.At<TENG_SpathRecord>(arc.spath).firstArc;
    }
    // The visible boundaries between two objects (object IDs are regions).
    std::vector<int32_t> Boundaries() const
    {
        std::vector<int32_t> out;
        for (int32_t a = 0; a < c.arcTable.Count(); ++a) {
            const TENG_ArcRecord& arc = c.arcTable.At(a);
            if (arc.spec == 0 && arc.incl <= 0 && arc.right > 0 && arc.left > 0 && arc.right != arc.left)
                out.push_back(a);
        }
        return out;
    }
    // The band of the boundary on the side of its upper object.
    int32_t Band(int32_t a, double height = kTraceTrapWidth)
    {
        const TENG_ArcRecord& from = c.arcTable.At(a);
        TENG_TrapShapeRecord record;
        double area = 0.0;
        const int32_t side = from.left > from.right ? 0 : 1;
        return TENG_BuildTrapBand(c, from.spath, from, c.arcTable.At(Next(a)), side, -1, nullptr, 0, record,
                                  height, height, settings, result, area, scratch, 0);
    }
    TENG_ShapeScratch& Store() { return TENG_ShapeScratch::Of(c); }
};

GEOSGeometry* TraceRingArea(const TENG_GeosOracle& geos, const TraceRing& ring)
{
    GEOSCoordSequence* seq = GEOSCoordSeq_create_r(geos.h, static_cast<unsigned>(ring.size() + 1), 2);
    for (std::size_t i = 0; i <= ring.size(); ++i)
        GEOSCoordSeq_setXY_r(geos.h, seq, static_cast<unsigned>(i), ring[i % ring.size()].x,
                             ring[i % ring.size()].y);
    return GEOSGeom_createPolygon_r(geos.h, GEOSGeom_createLinearRing_r(geos.h, seq), nullptr, 0);
}

// What the object shows: its polygon less those of every later object.
GEOSGeometry* TraceVisible(const TENG_GeosOracle& geos, const std::vector<TraceRing>& rings, int32_t object)
{
    GEOSGeometry* shown = TraceRingArea(geos, rings[static_cast<std::size_t>(object - 1)]);
    for (std::size_t k = static_cast<std::size_t>(object); k < rings.size(); ++k) {
        GEOSGeometry* above = TraceRingArea(geos, rings[k]);
        if (GEOSIntersects_r(geos.h, shown, above) == 1) {
            GEOSGeometry* less = geos.Difference(shown, above);
            geos.Free(shown);
            shown = less;
        }
        geos.Free(above);
    }
    return shown;
}

// The boundary stretch from arc a to the next arc, as a GEOS line.
GEOSGeometry* TraceStretch(const TENG_GeosOracle& geos, const TracePage& p, int32_t a)
{
    TENG_PathSet stretch{kTraceSteps};
    TENG_PathSet::BeginSubPath(stretch);
    const TENG_ArcRecord& arc = p.c.arcTable.At(a);
    TENG_AppendArcStretch(p.c, arc.spath, arc.position, p.c.arcTable.At(p.Next(a)).position, 1, stretch,
                          stretch.SubPath(0));
    const TENG_SubPath& sp = stretch.SubPath(0);
    std::vector<TENG_Point> pts;
    for (int32_t k = 0; k < sp.segCount; ++k) {
        const TENG_LineRec& l = stretch.Line(stretch.Segment(sp.firstSeg + k).geom);
        if (k == 0)
            pts.push_back(l.p[0]);
        pts.push_back(l.p[1]);
    }
    if (pts.size() < 2)
        return nullptr;
    GEOSCoordSequence* seq = GEOSCoordSeq_create_r(geos.h, static_cast<unsigned>(pts.size()), 2);
    for (std::size_t i = 0; i < pts.size(); ++i)
        GEOSCoordSeq_setXY_r(geos.h, seq, static_cast<unsigned>(i), pts[i].x, pts[i].y);
    return GEOSGeom_createLineString_r(geos.h, seq);
}

double TraceOutside(const TENG_GeosOracle& geos, const GEOSGeometry* band, const GEOSGeometry* area)
{
    GEOSGeometry* out = geos.Difference(band, area);
    const double a = geos.AreaOf(out);
    geos.Free(out);
    return a;
}

// Every band of the page, traced and (through the test seam) clipped along
// region outlines. The traced bands lie inside what their region shows
// (within the engine's tolerance) and within 3 trap widths of their
// boundary (the chain runs on past its ends by 1.5 widths, and a mitred
// join where it turns sharply reaches further); the trace fails
// for few bands (it failed for most before hidden edges inside the region
// were settled); where both give a band, they differ by little area.
TEST(TENG_TrapTraceOracleTest, TracedBandsLieInTheirRegionAndAgreeWithTheRegionClip)
{
    struct Case {
        int objects;
        double width, height;
        unsigned seed;
    } cases[] = {{150, 150, 180, 11u}, {150, 150, 180, 12u}};
    const TENG_GeosOracle geos;
    for (const Case& k : cases) {
        TracePage p(TraceShapes(k.objects, k.width, k.height, k.seed), k.width, k.height);
        const std::vector<int32_t> boundaries = p.Boundaries();
        ASSERT_GT(boundaries.size(), 100u) << k.seed;
        std::map<int32_t, GEOSGeometry*> visible;
        int32_t made = 0, traced = 0, compared = 0, differing = 0;
        double tracedArea = 0.0, differenceArea = 0.0, worstOutside = 0.0, worstFar = 0.0;
        for (int32_t a : boundaries) {
            const TENG_ArcRecord& arc = p.c.arcTable.At(a);
            const int32_t region = std::max(arc.left, arc.right);
            TENG_ShapeScratch& store = p.Store();
            store.forceRegionClip = false;
            const int64_t clipsBefore = store.regionClips;
            if (!p.Band(a))
                continue;
            ++made;
            const bool wasTraced = store.regionClips == clipsBefore;
            traced += wasTraced ? 1 : 0;
            GEOSGeometry* band = geos.Area(p.result, 0, p.result.subPathCount - 1);
            const double area = geos.AreaOf(band);
            tracedArea += area;

            GEOSGeometry*& shows = visible[region];
            if (shows == nullptr)
                shows = TraceVisible(geos, p.rings, region);
            GEOSGeometry* near = GEOSBuffer_r(geos.h, shows, 2.0 * p.c.pardlim, 8);
            const double outside = TraceOutside(geos, band, near);
            worstOutside = std::max(worstOutside, outside);
            EXPECT_LT(outside, 1e-6 + 0.002 * area) << "seed " << k.seed << " arc " << a;
            geos.Free(near);

            GEOSGeometry* line = TraceStretch(geos, p, a);
            ASSERT_NE(line, nullptr);
            GEOSGeometry* reach = GEOSBuffer_r(geos.h, line, 3.0 * kTraceTrapWidth + 2.0 * p.c.pardlim, 8);
            const double far = TraceOutside(geos, band, reach);
            worstFar = std::max(worstFar, far);
            EXPECT_LT(far, 1e-6) << "seed " << k.seed << " arc " << a << " traced " << wasTraced;
            geos.Free(reach);
            geos.Free(line);

            if (wasTraced) {
                store.forceRegionClip = true;
                if (p.Band(a)) {
                    ++compared;
                    GEOSGeometry* clipped = geos.Area(p.result, 0, p.result.subPathCount - 1);
                    GEOSGeometry* diff = GEOSSymDifference_r(geos.h, band, clipped);
                    const double d = geos.AreaOf(diff);
                    differenceArea += d;
                    if (d > 1e-6 * std::max(area, 1.0))
                        ++differing;
                    geos.Free(diff);
                    geos.Free(clipped);
                }
                store.forceRegionClip = false;
            }
            geos.Free(band);
        }
        for (auto& [region, g] : visible)
            geos.Free(g);
        std::printf("seed %u: %zu boundaries, %d bands, %d traced, %d compared, %d differ, symmetric difference "
                    "%.4f of %.4f, worst outside %.2e, worst far %.2e\n",
                    k.seed, boundaries.size(), made, traced, compared, differing, differenceArea, tracedArea,
                    worstOutside, worstFar);
        EXPECT_GE(made, static_cast<int32_t>(boundaries.size() * 9 / 10)) << k.seed;
        EXPECT_GE(traced, made * 95 / 100) << k.seed;
        EXPECT_LT(differenceArea, 0.01 * tracedArea) << k.seed;
    }
}

// A square under a taller one: the lower square's top and bottom edges run
// on hidden under the upper one, and the band along their boundary (on the
// upper square's side) covers both sides of them where its chain turns. The
// trial's side rules leave those edges with the band's ID on one side only;
// once settled, the trace gives the band, which GEOS finds inside the upper
// square with the boundary's length times the width, less the end cuts.
TEST(TENG_TrapTraceOracleTest, HiddenEdgesUnderTheRegionDoNotStopTheTrace)
{
    const TENG_GeosOracle geos;
    TracePage p({{{0, 0}, {0, 100}, {100, 100}, {100, 0}}, {{50, -10}, {50, 110}, {150, 110}, {150, -10}}}, 200,
                200);
    const std::vector<int32_t> boundaries = p.Boundaries();
    ASSERT_EQ(boundaries.size(), 1u);
    TENG_ShapeScratch& store = p.Store();
    ASSERT_EQ(p.Band(boundaries.front()), 1);
    EXPECT_EQ(store.regionClips, 0);
    EXPECT_EQ(store.straysOutside, 0);
    EXPECT_GE(store.settledEdges, 1);
    GEOSGeometry* band = geos.Area(p.result, 0, p.result.subPathCount - 1);
    GEOSGeometry* upper = TraceRingArea(geos, p.rings[1]);
    GEOSGeometry* near = GEOSBuffer_r(geos.h, upper, 2.0 * p.c.pardlim, 8);
    EXPECT_LT(TraceOutside(geos, band, near), 1e-9);
    EXPECT_NEAR(geos.AreaOf(band), 100.0 * kTraceTrapWidth, 0.5);
    geos.Free(near);
    geos.Free(upper);
    geos.Free(band);
}

// A band of height at most 1.0 is cleaned by one union of the whole stroke,
// a higher one by pairwise unions of its pieces.
TEST(TENG_TrapTraceOracleTest, CleanUpFollowsTheBandHeight)
{
    struct Case {
        double height;
        int64_t unions, pairwise;
    } cases[] = {{0.5, 1, 0}, {1.0, 1, 0}, {1.0001, 0, 1}, {2.0, 0, 1}};
    for (const Case& k : cases) {
        TracePage p({{{20, 20}, {20, 60}, {60, 60}, {60, 20}}, {{40, 40}, {40, 80}, {80, 80}, {80, 40}}}, 100, 100);
        const std::vector<int32_t> boundaries = p.Boundaries();
        ASSERT_FALSE(boundaries.empty());
        TENG_ShapeScratch& store = p.Store();
        const int64_t unions = store.unionCleanups, pairwise = store.pairwiseCleanups;
        EXPECT_EQ(p.Band(boundaries.front(), k.height), 1) << k.height;
        EXPECT_EQ(store.unionCleanups - unions, k.unions) << k.height;
        EXPECT_EQ(store.pairwiseCleanups - pairwise, k.pairwise) << k.height;
    }
}

} // namespace
