// The medial axis engine's operation 0 on one closed star outline of 100,
// 1,000 and 10,000 segments (fixed seed; radii vary, so about half the
// corners are reflex and get bevels): the diagram of every site built piece
// by piece and merged pairwise, beside boost::polygon::voronoi building the
// whole segment Voronoi diagram of the same sites (taken relative to the
// engine's centre and scaled to integers by 2^20) in the same run, with the
// growth each fits best. Heap calls per run once the tables have grown are
// counted (the engine's C heap through its reallocator hook, operator new
// for the rest); the half-edges per run show the size of the diagram.

#include <benchmark/benchmark.h>

#include <boost/polygon/polygon.hpp>
#include <boost/polygon/voronoi.hpp>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

#include "TENG/core/TENG_GVec.h"
#include "TENG/geometry/TENG_PathSet.h"
#include "TENG/geometry/TENG_SubPathBuilding.h"
#include "TENG/trapgen/TENG_MedialAxis.h"
#include "bench/support/VX_AllocCount.h"

namespace {

uint64_t g_MedialHeapCalls = 0;
void* CountingMedialRealloc(void* old, std::size_t bytes)
{
    ++g_MedialHeapCalls;
    return std::realloc(old, bytes);
}

constexpr TENG_PathSetSteps kMedialBenchSteps{16, 1024, 1024, 16, 1024, 1024, 1024, 16, 1024, 1024, 64, 64};

// A counter-clockwise star of n corners round the origin, radius 10 sqrt(n)
// varied by up to a fifth.
void LoadStar(TENG_MedialAxis& ma, int n)
{
    std::mt19937 rng(6712);
    std::uniform_real_distribution<double> unit(0, 1);
    const double radius = 10.0 * std::sqrt(static_cast<double>(n));
    std::vector<TENG_Point> pts;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * M_PI * (i + 0.5 * unit(rng)) / n;
        const double r = radius * (0.8 + 0.2 * unit(rng));
        pts.push_back({r * std::cos(a), r * std::sin(a)});
    }
    TENG_PathSet ps(kMedialBenchSteps);
    TENG_PathSet::BeginSubPath(ps);
    for (int i = 0; i < n; ++i) {
        TENG_LineRec& l = TENG_AppendIndexedRecord(ps.segments, ps.lines, 0, i);
        l = TENG_LineRec{{pts[static_cast<size_t>(i)], pts[static_cast<size_t>((i + 1) % n)]}};
    }
    ps.SubPath(0).segCount = n;
    ps.SubPath(0).closure = 2;
    ma.Load(ps, 0, -1, 0.1);
}

void BM_MedialAxisOperation0(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    TENG_MedialAxis ma;
    LoadStar(ma, n);
    if (ma.Run(0, 0) != 1) {
        state.SkipWithError("Run failed");
        return;
    }
    const TENG_GVecReallocator previous = TENG_SetGVecReallocator(&CountingMedialRealloc);
    const uint64_t before = g_MedialHeapCalls + VX_AllocationCount();
    for (auto _ : state)
        benchmark::DoNotOptimize(ma.Run(0, 0));
    const uint64_t calls = g_MedialHeapCalls + VX_AllocationCount() - before;
    TENG_SetGVecReallocator(previous);
    state.counters["sites"] = ma.realSiteCount;
    state.counters["pieces"] = ma.resultChain.count;
    state.counters["half_edges"] = ma.halfEdges.count;
    state.counters["tests_per_site"] = static_cast<double>(ma.walkWork()) / ma.realSiteCount;
    state.counters["heap_calls_per_op"] = static_cast<double>(calls) / static_cast<double>(state.iterations());
    state.SetComplexityN(n);
}

void BM_BoostVoronoi(benchmark::State& state)
{
    using BoostPoint = boost::polygon::point_data<int32_t>;
    using BoostSegment = boost::polygon::segment_data<int32_t>;
    const int n = static_cast<int>(state.range(0));
    TENG_MedialAxis ma;
    LoadStar(ma, n);
    ma.Run(0, 0);  // the sites centred, as the engine works on them
    std::vector<BoostSegment> segments;
    auto grid = [](double v) { return static_cast<int32_t>(std::llround(v * 1048576.0)); };
    for (int32_t i = 0; i < ma.realSiteCount; ++i) {
        const TENG_MedialSite& s = ma.Site(i);
        if (s.flags & kMedialSegment)
            segments.emplace_back(BoostPoint(grid(s.sx), grid(s.sy)), BoostPoint(grid(s.ex), grid(s.ey)));
    }
    size_t vertices = 0;
    const uint64_t before = VX_AllocationCount();
    for (auto _ : state) {
        boost::polygon::voronoi_diagram<double> vd;
        boost::polygon::construct_voronoi(segments.begin(), segments.end(), &vd);
        vertices = vd.num_vertices();
        benchmark::DoNotOptimize(vertices);
    }
    state.counters["sites"] = static_cast<double>(segments.size());
    state.counters["vertices"] = static_cast<double>(vertices);
    state.counters["heap_calls_per_op"] =
        static_cast<double>(VX_AllocationCount() - before) / static_cast<double>(state.iterations());
    state.SetComplexityN(n);
}

}  // namespace

BENCHMARK(BM_MedialAxisOperation0)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(BM_BoostVoronoi)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

BENCHMARK_MAIN();
