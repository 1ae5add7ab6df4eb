// Tracing every region outline of a generated A4 page of 5,000 objects
// (rectangles and diamonds inside the page, every place covered about three
// times) through
// the planar map, beside GEOS polygonizing the same arcs, noded at the
// map's nodes, into faces. The map is built once outside the timing; each
// iteration traces every outline of every region again with fresh stamps.
// Counters: outlines (faces for GEOS), arcs passed per second, allocations
// per iteration.

#include <benchmark/benchmark.h>

#include <geos_c.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <random>
#include <vector>

#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_EngineGlobals.h"
#include "TENG/core/TENG_InsertObject.h"
#include "TENG/core/TENG_RegionAlgebra.h"
#include "TENG/core/TENG_Ring.h"
#include "TENG/geometry/TENG_PathSet.h"
#include "TENG/trapgen/TENG_NodeFan.h"
#include "TENG/trapgen/TENG_RegionWalks.h"
#include "bench/support/VX_AllocCount.h"

namespace {

constexpr double kWidth = 595.0, kHeight = 842.0;

using WalkRing = std::vector<TENG_Point>;

std::vector<WalkRing> WalkPageRings(int n)
{
    std::mt19937 rng(static_cast<unsigned>(n) + 7u);
    const double side = std::sqrt(3.0 * kWidth * kHeight / n);
    std::uniform_real_distribution<double> x(0.0, kWidth), y(0.0, kHeight), s(0.3 * side, 1.7 * side);
    std::uniform_int_distribution<int> kind(0, 4);
    std::vector<WalkRing> rings;
    for (int i = 0; i < n; ++i) {
        // Inside the page: the map's regions hold within its box.
        const double w = s(rng), h = s(rng);
        const double x0 = std::min(x(rng), kWidth - w - 1), y0 = std::min(y(rng), kHeight - h - 1);
        if (kind(rng) == 0)
            rings.push_back({{x0, y0 + h / 2}, {x0 + w / 2, y0 + h}, {x0 + w, y0 + h / 2}, {x0 + w / 2, y0}});
        else
            rings.push_back({{x0, y0}, {x0, y0 + h}, {x0 + w, y0 + h}, {x0 + w, y0}});
    }
    return rings;
}

struct WalkMap {
    TENG_EngineContext c;
    TENG_PathSet paths{TENG_PathSetSteps{40, 200, 200, 200, 100, 200, 100, 100, 1000, 100, 100, 100}};
    // The visible arcs of each region, every arc under both of its regions.
    std::vector<std::vector<int32_t>> regions;
    std::vector<int32_t> regionIds;

    explicit WalkMap(int n)
    {
        c.SetLimits(100, 500, 1000, 1000, 1000, 1000, 1000, 15, 1000, 1000, 100);
        c.parameters.separationRecords.assign(1, TENG_SeparationRecord{});
        c.parameters.separationRecords[0].colorantType = 1;
        c.InitForPage(1, 0.03, 1.0, 1.0, -1.0, -1.0, kWidth + 1.0, kHeight + 1.0, 8.0, 8.0);
        c.pardlim = 0.03;
        const float colour[1] = {0.5f};
        const uint8_t painted[1] = {1};
        int32_t id = 1;
        for (const WalkRing& ring : WalkPageRings(n)) {
            paths.Clear();
            paths.pardlim = c.pardlim;
            paths.zeroTolerance = c.zeroTolerance;
            paths.sameDirOverlapFactor = paths.oppositeDirOverlapFactor = 1.0;
            const int32_t count = static_cast<int32_t>(ring.size());
            for (int32_t i = 0; i < count; ++i) {
                paths.lines.Append<TENG_LineRec>(TENG_LineRec{{ring[static_cast<std::size_t>(i)],
                                                               ring[static_cast<std::size_t>((i + 1) % count)]}});
                paths.segments.Append<TENG_Segment>(TENG_Segment{0, i, paths.lines.count - 1});
            }
            TENG_SubPath& s = paths.subPaths.Append<TENG_SubPath>(TENG_SubPath{});
            s.segCount = count;
            s.firstSeg = 0;
            s.closure = 2;
            paths.subPathCount = 1;
            TENG_InsertObjectPaths(paths, c, -1, -1, 1, 1, id, nullptr, id, colour, painted);
            ++id;
        }
        // Regions by what they show (one separation: the object on top).
        std::map<int32_t, std::size_t> byObject;
        for (int32_t a = 0; a < c.arcTable.Count(); ++a) {
            if (!TENG_IsVisibleBoundary(c, a, false, false, false))
                continue;
            for (char side : {'r', 'l'}) {
                const int32_t region = TENG_ArcRegion(c, a, side);
                const int32_t object = region >= 0 ? region : TENG_RegionRow(c, -region)[0];
                if (object == 0)
                    continue;
                auto [it, added] = byObject.emplace(object, regions.size());
                if (added) {
                    regions.emplace_back();
                    regionIds.push_back(region);
                }
                regions[it->second].push_back(a);
            }
        }
    }
    ~WalkMap()
    {
        TENG_RegionScratch::ResetForTests();
        TENG_EngineGlobals::ResetForTests();
    }
};

WalkMap& SharedMap()
{
    static WalkMap map(5000);
    return map;
}

void BM_TraceEveryRegionOutline(benchmark::State& state)
{
    WalkMap& map = SharedMap();
    TENG_EngineContext& c = map.c;
    TENG_PathSet result{TENG_PathSetSteps{20, 500, 500, 100, 10, 10, 10, 10, 10, 10, 10, 10}};
    int64_t outlines = 0, failed = 0, passed = 0;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = VX_AllocationCount();
        for (std::size_t r = 0; r < map.regions.size(); ++r) {
            const uint16_t stamp = TENG_NextWalkStamp(c);
            result.Clear();
            for (const int32_t a : map.regions[r]) {
                if (c.arcTable.At(a).visitStamp == stamp)
                    continue;
                int32_t count = 0;
                if (TENG_TraceRegionOutline(map.regionIds[r], c, result, c.arcTable.At(a).spath, a, stamp, count, 0,
                                            nullptr))
                    ++outlines;
                else
                    ++failed;
                passed += count;
            }
        }
        allocations += VX_AllocationCount() - before;
        benchmark::DoNotOptimize(result.subPathCount);
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["outlines"] = static_cast<double>(outlines) / iterations;
    state.counters["failed"] = static_cast<double>(failed) / iterations;
    state.counters["arcs_per_second"] = benchmark::Counter(static_cast<double>(passed), benchmark::Counter::kIsRate);
    state.counters["allocs"] = static_cast<double>(allocations) / iterations;
}

void BM_GeosPolygonizeArcs(benchmark::State& state)
{
    WalkMap& map = SharedMap();
    TENG_EngineContext& c = map.c;
    GEOSContextHandle_t ctx = GEOS_init_r();
    // Every visible arc as a line string from its begin over the vertices it
    // passes to the next begin, its ends snapped onto a 0.05 grid so that
    // arcs meeting at a node share the node's point exactly.
    auto snap = [](double v) { return std::round(v * 20.0) / 20.0; };
    std::vector<GEOSGeometry*> lines;
    for (int32_t a = 0; a < c.arcTable.Count(); ++a) {
        if (!TENG_IsVisibleBoundary(c, a, false, false, false))
            continue;
        const TENG_ArcRecord& arc = c.arcTable.At(a);
        TENG_Ring ring(c, arc.spath);
        const int32_t nextIndex = ring.NextArc(a, true);
        const TENG_ArcRecord& next = c.arcTable.At(nextIndex >= 0 ? nextIndex : a);
        const TENG_SubPath& sp = c.Spath(arc.spath).path;
        std::vector<TENG_Point> pts{arc.point};
        int32_t j = arc.position.seg;
        for (int32_t steps = 0; steps <= sp.segCount; ++steps) {
            if (j == next.position.seg && (steps > 0 || TENG_ComparePositions(next.position, arc.position) > 0))
                break;
            pts.push_back(c.Line(c.Segment(sp.firstSeg + j).geom).p[1]);
            j = (j + 1) % sp.segCount;
        }
        pts.push_back(next.point);
        GEOSCoordSequence* seq = GEOSCoordSeq_create_r(ctx, static_cast<unsigned>(pts.size()), 2);
        for (std::size_t i = 0; i < pts.size(); ++i) {
            const bool end = i == 0 || i + 1 == pts.size();
            GEOSCoordSeq_setXY_r(ctx, seq, static_cast<unsigned>(i), end ? snap(pts[i].x) : pts[i].x,
                                 end ? snap(pts[i].y) : pts[i].y);
        }
        lines.push_back(GEOSGeom_createLineString_r(ctx, seq));
    }
    int64_t faces = 0;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = VX_AllocationCount();
        GEOSGeometry* polygons = GEOSPolygonize_r(ctx, lines.data(), static_cast<unsigned>(lines.size()));
        allocations += VX_AllocationCount() - before;
        faces += GEOSGetNumGeometries_r(ctx, polygons);
        GEOSGeom_destroy_r(ctx, polygons);
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["faces"] = static_cast<double>(faces) / iterations;
    state.counters["allocs"] = static_cast<double>(allocations) / iterations;
    for (GEOSGeometry* g : lines)
        GEOSGeom_destroy_r(ctx, g);
    GEOS_finish_r(ctx);
}

} // namespace

BENCHMARK(BM_TraceEveryRegionOutline)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_GeosPolygonizeArcs)->Unit(benchmark::kMillisecond)->Iterations(1);
