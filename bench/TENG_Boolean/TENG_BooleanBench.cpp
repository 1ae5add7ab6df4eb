// The engine's boolean operation (simplify_path) on 100, 1k and 10k random
// star polygons (fixed seed; about 20% of the edges curves, 5% of the
// polygons abutting a rectangle along a shared edge), spread over an area
// that grows with their number so that the overlap per polygon stays the
// same. Union (one group, non-zero) and difference (the first half minus the
// second). Clipper runs the same operations on the same polygons flattened
// (16 chords per curve, coordinates scaled by 1000 to integers) in the same
// run. Heap calls per operation once the tables have grown are counted (the
// engine's C heap through its reallocator hook, operator new for the rest).

#include <benchmark/benchmark.h>

#include <polyclipping/clipper.hpp>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

#include "TENG/core/TENG_GVec.h"
#include "TENG/geometry/TENG_PathSet.h"
#include "TENG/geometry/TENG_PlanarAnalysis.h"
#include "TENG/geometry/TENG_SubPathBuilding.h"
#include "bench/support/VX_AllocCount.h"

namespace {

uint64_t g_BooleanHeapCalls = 0;
void* CountingBooleanRealloc(void* old, std::size_t bytes)
{
    ++g_BooleanHeapCalls;
    return std::realloc(old, bytes);
}

struct BenchEdge {
    TENG_Point to;
    bool curve;
    TENG_Point c1, c2;
};
using BenchPolygon = std::vector<BenchEdge>;  // closed; the first edge starts at the last point

std::vector<BenchPolygon> RandomPolygons(int n)
{
    std::mt19937 rng(15104);
    const double side = 10.0 * std::sqrt(static_cast<double>(n));
    std::uniform_real_distribution<double> pos(0, side), unit(0, 1);
    std::vector<BenchPolygon> polys;
    while (static_cast<int>(polys.size()) < n) {
        const double cx = pos(rng), cy = pos(rng);
        if (unit(rng) < 0.05 && static_cast<int>(polys.size()) + 2 <= n) {
            // Two rectangles sharing the edge x = cx.
            for (const double x0 : {cx - 6, cx}) {
                BenchPolygon p;
                for (const TENG_Point q : {TENG_Point{x0, cy + 4}, TENG_Point{x0 + 6, cy + 4}, TENG_Point{x0 + 6, cy},
                                           TENG_Point{x0, cy}})
                    p.push_back({q, false, {}, {}});
                polys.push_back(p);
            }
            continue;
        }
        BenchPolygon p;
        const int k = 6;
        for (int i = 0; i < k; ++i) {
            const double a = -2 * M_PI * (i + 0.3 * unit(rng)) / k;
            const double r = 4 + 4 * unit(rng);
            p.push_back({{cx + r * std::cos(a), cy + r * std::sin(a)}, false, {}, {}});
        }
        for (int i = 0; i < k; ++i) {
            if (unit(rng) >= 0.2)
                continue;
            const TENG_Point a = p[static_cast<size_t>((i + k - 1) % k)].to, b = p[static_cast<size_t>(i)].to;
            const double dx = b.x - a.x, dy = b.y - a.y, bulge = 0.3;
            p[static_cast<size_t>(i)].curve = true;
            p[static_cast<size_t>(i)].c1 = {a.x + dx / 3 - dy * bulge, a.y + dy / 3 + dx * bulge};
            p[static_cast<size_t>(i)].c2 = {a.x + 2 * dx / 3 - dy * bulge, a.y + 2 * dy / 3 + dx * bulge};
        }
        polys.push_back(p);
    }
    return polys;
}

void AddBenchPolygon(TENG_PathSet& ps, const BenchPolygon& p)
{
    TENG_PathSet::BeginSubPath(ps);
    const int32_t owner = ps.subPathCount - 1;
    TENG_Point from = p.back().to;
    for (size_t i = 0; i < p.size(); ++i) {
        const BenchEdge& e = p[i];
        if (e.curve) {
            TENG_CurveRec& c = TENG_AppendCurveRecord(ps.segments, ps.curves, owner, static_cast<int32_t>(i));
            c = TENG_CurveRec{{from, e.c1, e.c2, e.to}};
        } else {
            TENG_LineRec& l = TENG_AppendIndexedRecord(ps.segments, ps.lines, owner, static_cast<int32_t>(i));
            l = TENG_LineRec{{from, e.to}};
        }
        from = e.to;
    }
    ps.SubPath(owner).segCount = static_cast<int32_t>(p.size());
    ps.SubPath(owner).closure = 1;
}

ClipperLib::Path Flattened(const BenchPolygon& p)
{
    ClipperLib::Path path;
    const auto add = [&path](const TENG_Point& q) {
        path.push_back(ClipperLib::IntPoint(static_cast<ClipperLib::cInt>(std::llround(q.x * 1000)),
                                            static_cast<ClipperLib::cInt>(std::llround(q.y * 1000))));
    };
    TENG_Point from = p.back().to;
    for (const BenchEdge& e : p) {
        if (e.curve) {
            for (int k = 1; k < 16; ++k) {
                const double t = k / 16.0, u = 1 - t;
                add({u * u * u * from.x + 3 * u * u * t * e.c1.x + 3 * u * t * t * e.c2.x + t * t * t * e.to.x,
                     u * u * u * from.y + 3 * u * u * t * e.c1.y + 3 * u * t * t * e.c2.y + t * t * t * e.to.y});
            }
        }
        add(e.to);
        from = e.to;
    }
    return path;
}

constexpr TENG_PathSetSteps kBenchSteps{256, 1024, 1024, 256, 1024, 1024, 1024, 256, 1024, 1024, 64, 64};

void RunEngine(benchmark::State& state, bool difference)
{
    const int n = static_cast<int>(state.range(0));
    const std::vector<BenchPolygon> polys = RandomPolygons(n);
    TENG_PathSet ps(kBenchSteps), out(kBenchSteps);
    ps.sameDirOverlapFactor = ps.oppositeDirOverlapFactor = 1.0;
    for (int i = 0; i < n; ++i) {
        if (difference && i == n / 2)
            ps.groupSplit = ps.subPathCount;
        AddBenchPolygon(ps, polys[static_cast<size_t>(i)]);
    }
    const int32_t rule1 = 1, rule2 = difference ? 3 : 1;
    const auto once = [&]() {
        out.Clear();
        out.pardlim = 0.03;
        return simplify_path(ps, out, 1, 1, rule1, rule2, 1, nullptr);
    };
    if (!once()) {
        state.SkipWithError("simplify_path failed");
        return;
    }
    const TENG_GVecReallocator previous = TENG_SetGVecReallocator(&CountingBooleanRealloc);
    const uint64_t before = g_BooleanHeapCalls + VX_AllocationCount();
    for (auto _ : state)
        benchmark::DoNotOptimize(once());
    const uint64_t calls = g_BooleanHeapCalls + VX_AllocationCount() - before;
    TENG_SetGVecReallocator(previous);
    state.counters["contours"] = out.subPathCount;
    state.counters["heap_calls_per_op"] = static_cast<double>(calls) / static_cast<double>(state.iterations());
    state.SetComplexityN(n);
}

void RunClipper(benchmark::State& state, bool difference)
{
    const int n = static_cast<int>(state.range(0));
    const std::vector<BenchPolygon> polys = RandomPolygons(n);
    ClipperLib::Paths subject, clip;
    for (int i = 0; i < n; ++i)
        (difference && i >= n / 2 ? clip : subject).push_back(Flattened(polys[static_cast<size_t>(i)]));
    size_t contours = 0;
    const uint64_t before = VX_AllocationCount();
    for (auto _ : state) {
        ClipperLib::Clipper c;
        c.AddPaths(subject, ClipperLib::ptSubject, true);
        if (difference)
            c.AddPaths(clip, ClipperLib::ptClip, true);
        ClipperLib::Paths solution;
        c.Execute(difference ? ClipperLib::ctDifference : ClipperLib::ctUnion, solution, ClipperLib::pftNonZero,
                  ClipperLib::pftNonZero);
        contours = solution.size();
        benchmark::DoNotOptimize(solution.data());
    }
    state.counters["contours"] = static_cast<double>(contours);
    state.counters["heap_calls_per_op"] =
        static_cast<double>(VX_AllocationCount() - before) / static_cast<double>(state.iterations());
    state.SetComplexityN(n);
}

void BM_EngineUnion(benchmark::State& state)
{
    RunEngine(state, false);
}
void BM_ClipperUnion(benchmark::State& state)
{
    RunClipper(state, false);
}
void BM_EngineDifference(benchmark::State& state)
{
    RunEngine(state, true);
}
void BM_ClipperDifference(benchmark::State& state)
{
    RunClipper(state, true);
}

BENCHMARK(BM_EngineUnion)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_ClipperUnion)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_EngineDifference)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_ClipperDifference)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
