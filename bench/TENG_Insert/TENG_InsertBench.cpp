// Building the planar map of generated A4 pages: 500, 5,000 and 50,000
// objects (rectangles and diamonds, sized so that every place is covered
// about three times) inserted one by one on one core, beside Clipper's union
// of the same polygons; then 100,000 random points located in the map of the
// 5,000-object page, beside GEOS prepared point-in-polygon on the same points
// against the same polygons; then 10,000 of those points located object by
// object (the topmost object holding each, as the region beside a shared
// stretch is found) on the 500- to 50,000-object pages, in their random
// order and in the order a plotting program draws them (bands of 20 pt from
// the bottom, left to right): growth per decade shows whether the search
// stays local. Last, 30, 60 and 120 copies of one 72-sided dot drawn on one
// another (a plotting program's marker drawn again at one place), beside
// Clipper's union of the same copies: every copy splits every older one
// along its whole outline. Counters: allocations per object, objects.

#include <benchmark/benchmark.h>

#include <geos_c.h>
#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "TENG/core/TENG_CrossingPoint.h"
#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_EngineGlobals.h"
#include "TENG/core/TENG_InsertObject.h"
#include "TENG/core/TENG_PointLocation.h"
#include "TENG/core/TENG_RegionAlgebra.h"
#include "TENG/geometry/TENG_PathSet.h"
#include "bench/support/VX_AllocCount.h"
#include "bench/support/VX_BenchMapDigest.h"

namespace {

constexpr double kWidth = 595.0, kHeight = 842.0;

using Ring = std::vector<TENG_Point>;

std::vector<Ring> Page(int n)
{
    std::mt19937 rng(static_cast<unsigned>(n));
    const double side = std::sqrt(3.0 * kWidth * kHeight / n);
    std::uniform_real_distribution<double> x(0.0, kWidth), y(0.0, kHeight), s(0.3 * side, 1.7 * side);
    std::uniform_int_distribution<int> kind(0, 4);
    std::vector<Ring> rings;
    for (int i = 0; i < n; ++i) {
        const double x0 = x(rng), y0 = y(rng), w = s(rng), h = s(rng);
        if (kind(rng) == 0)
            rings.push_back({{x0, y0 + h / 2}, {x0 + w / 2, y0 + h}, {x0 + w, y0 + h / 2}, {x0 + w / 2, y0}});
        else
            rings.push_back({{x0, y0}, {x0, y0 + h}, {x0 + w, y0 + h}, {x0 + w, y0}});
    }
    return rings;
}

struct MapPage {
    TENG_EngineContext c;
    TENG_PathSet paths{TENG_PathSetSteps{40, 200, 200, 200, 100, 200, 100, 100, 1000, 100, 100, 100}};

    MapPage()
    {
        c.SetLimits(100, 500, 1000, 1000, 1000, 1000, 1000, 15, 1000, 1000, 100);
        c.parameters.separationRecords.assign(4, TENG_SeparationRecord{});
        for (auto& r : c.parameters.separationRecords)
            r.colorantType = 1;
        c.InitForPage(4, 0.03, 1.0, 1.0, -1.0, -1.0, kWidth + 1.0, kHeight + 1.0, 8.0, 8.0);
        c.pardlim = 0.03;
    }
    ~MapPage()
    {
        TENG_RegionScratch::ResetForTests();
        TENG_EngineGlobals::ResetForTests();
    }
    void Insert(const std::vector<Ring>& rings)
    {
        const float colour[4] = {0.5f, 0.2f, 0.0f, 1.0f};
        int32_t id = 1;
        for (const Ring& ring : rings) {
            paths.Clear();
            paths.pardlim = c.pardlim;
            paths.zeroTolerance = c.zeroTolerance;
            paths.sameDirOverlapFactor = paths.oppositeDirOverlapFactor = 1.0;
            const int32_t first = paths.segments.count;
            const int32_t n = static_cast<int32_t>(ring.size());
            for (int32_t i = 0; i < n; ++i) {
                paths.lines.Append<TENG_LineRec>(TENG_LineRec{{ring[static_cast<std::size_t>(i)],
                                                               ring[static_cast<std::size_t>((i + 1) % n)]}});
                paths.segments.Append<TENG_Segment>(TENG_Segment{0, i, paths.lines.count - 1});
            }
            TENG_SubPath& s = paths.subPaths.Append<TENG_SubPath>(TENG_SubPath{});
            s.segCount = n;
            s.firstSeg = first;
            s.closure = 2;
            paths.subPathCount = 1;
            TENG_InsertObjectPaths(paths, c, -1, -1, 1, 1, id, nullptr, id, colour, nullptr);
            ++id;
        }
    }
};

void BM_InsertPage(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::vector<Ring> rings = Page(n);
    std::uint64_t allocations = 0;
    bool reported = false;
    for (auto _ : state) {
        const std::uint64_t before = VX_AllocationCount();
        MapPage page;
        page.Insert(rings);
        allocations += VX_AllocationCount() - before;
        benchmark::DoNotOptimize(page.c.arcTable.Count());
        if (!reported)
            VX_BenchReportDigest("insert", n, page.c);
        reported = true;
    }
    state.counters["allocs_per_object"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations()) / n;
    state.SetComplexityN(n);
}

// n copies of one dot of 72 sides, 5 pt across, at one place.
std::vector<Ring> Stacked(int n)
{
    Ring dot;
    for (int k = 0; k < 72; ++k) {
        const double a = 2.0 * 3.14159265358979323846 * k / 72.0;
        dot.push_back({300.0 + 5.0 * std::cos(a), 400.0 + 5.0 * std::sin(a)});
    }
    return std::vector<Ring>(static_cast<std::size_t>(n), dot);
}

void BM_InsertStacked(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::vector<Ring> rings = Stacked(n);
    for (auto _ : state) {
        MapPage page;
        page.Insert(rings);
        benchmark::DoNotOptimize(page.c.arcTable.Count());
        state.counters["arcs"] = page.c.arcTable.Count();
    }
    state.SetComplexityN(n);
}

void ClipperUnion(benchmark::State& state, const std::vector<Ring>& rings)
{
    const int n = static_cast<int>(state.range(0));
    ClipperLib::Paths polys;
    for (const Ring& ring : rings) {
        ClipperLib::Path p;
        for (const TENG_Point& q : ring)
            p.push_back(ClipperLib::IntPoint(static_cast<ClipperLib::cInt>(q.x * 1000.0),
                                             static_cast<ClipperLib::cInt>(q.y * 1000.0)));
        polys.push_back(p);
    }
    for (auto _ : state) {
        ClipperLib::Clipper c;
        c.AddPaths(polys, ClipperLib::ptSubject, true);
        ClipperLib::Paths solution;
        c.Execute(ClipperLib::ctUnion, solution, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
        benchmark::DoNotOptimize(solution.size());
    }
    state.SetComplexityN(n);
}

void BM_ClipperUnion(benchmark::State& state) { ClipperUnion(state, Page(static_cast<int>(state.range(0)))); }

void BM_ClipperUnionStacked(benchmark::State& state)
{
    ClipperUnion(state, Stacked(static_cast<int>(state.range(0))));
}

std::vector<TENG_Point> Points()
{
    std::mt19937 rng(99);
    std::uniform_real_distribution<double> x(0.0, kWidth), y(0.0, kHeight);
    std::vector<TENG_Point> points(100000);
    for (TENG_Point& p : points)
        p = {x(rng), y(rng)};
    return points;
}

void BM_LocatePoints(benchmark::State& state)
{
    MapPage page;
    page.Insert(Page(5000));
    const std::vector<TENG_Point> points = Points();
    int64_t decided = 0;
    for (auto _ : state) {
        for (const TENG_Point& p : points) {
            int32_t region = 0;
            decided += TENG_RegionAtPoint(p.x, p.y, page.c, 0, page.c.subPathCount - 1, nullptr, 1, region) == 1;
        }
    }
    state.counters["decided"] = static_cast<double>(decided) / static_cast<double>(state.iterations());
}

// The page's objects in bands of 20 pt from the bottom, left to right.
std::vector<Ring> Drawn(int n)
{
    std::vector<Ring> rings = Page(n);
    std::stable_sort(rings.begin(), rings.end(), [](const Ring& a, const Ring& b) {
        const int ba = static_cast<int>(a[0].y / 20.0), bb = static_cast<int>(b[0].y / 20.0);
        return ba != bb ? ba < bb : a[0].x < b[0].x;
    });
    return rings;
}

void RegionsByObjects(benchmark::State& state, const std::vector<Ring>& rings)
{
    const int n = static_cast<int>(state.range(0));
    MapPage page;
    page.Insert(rings);
    std::vector<TENG_Point> points = Points();
    points.resize(10000);
    int64_t covered = 0;
    for (auto _ : state) {
        for (const TENG_Point& p : points) {
            int32_t region = 0;
            TENG_RegionAtPointByObjects(p.x, p.y, page.c, 1, page.c.objects.count - 1, region);
            covered += region != 0;
        }
    }
    state.counters["covered"] = static_cast<double>(covered) / static_cast<double>(state.iterations());
    state.SetComplexityN(n);
}

void BM_RegionsByObjects(benchmark::State& state) { RegionsByObjects(state, Page(static_cast<int>(state.range(0)))); }

void BM_RegionsByObjectsDrawn(benchmark::State& state)
{
    RegionsByObjects(state, Drawn(static_cast<int>(state.range(0))));
}

void BM_GeosPreparedPoints(benchmark::State& state)
{
    GEOSContextHandle_t ctx = GEOS_init_r();
    std::vector<GEOSGeometry*> polys;
    for (const Ring& ring : Page(5000)) {
        GEOSCoordSequence* seq = GEOSCoordSeq_create_r(ctx, static_cast<unsigned>(ring.size() + 1), 2);
        for (std::size_t i = 0; i <= ring.size(); ++i)
            GEOSCoordSeq_setXY_r(ctx, seq, static_cast<unsigned>(i), ring[i % ring.size()].x,
                                 ring[i % ring.size()].y);
        polys.push_back(GEOSGeom_createPolygon_r(ctx, GEOSGeom_createLinearRing_r(ctx, seq), nullptr, 0));
    }
    GEOSGeometry* all = GEOSGeom_createCollection_r(ctx, GEOS_MULTIPOLYGON, polys.data(),
                                                    static_cast<unsigned>(polys.size()));
    const GEOSPreparedGeometry* prepared = GEOSPrepare_r(ctx, all);
    const std::vector<TENG_Point> points = Points();
    int64_t inside = 0;
    for (auto _ : state) {
        for (const TENG_Point& p : points) {
            GEOSGeometry* g = GEOSGeom_createPointFromXY_r(ctx, p.x, p.y);
            inside += GEOSPreparedContains_r(ctx, prepared, g) == 1;
            GEOSGeom_destroy_r(ctx, g);
        }
    }
    state.counters["inside"] = static_cast<double>(inside) / static_cast<double>(state.iterations());
    GEOSPreparedGeom_destroy_r(ctx, prepared);
    GEOSGeom_destroy_r(ctx, all);
    GEOS_finish_r(ctx);
}

} // namespace

BENCHMARK(BM_InsertPage)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_ClipperUnion)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_LocatePoints)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RegionsByObjects)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_RegionsByObjectsDrawn)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_GeosPreparedPoints)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertStacked)->Arg(30)->Arg(60)->Arg(120)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_ClipperUnionStacked)->Arg(30)->Arg(60)->Arg(120)->Unit(benchmark::kMillisecond)->Complexity();
