// Building, flattening and clipping paths of one million points.

#include "GRPH/GRPH_Path.h"
#include "GRPH/GRPH_PathEnumerator.h"
#include "GRPH/GRPH_Utils.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using Op = GRPH_PathOperator;
constexpr int kPoints = 1000000;

// A zigzag polyline of n points over a 1000 x 1000 area.
GRPH_Path Polyline(int n, bool reserve) {
    GRPH_Path p;
    if (reserve) p.Reserve(n);
    p.AddPointOperator(Op::MoveTo, {0, 0});
    for (int i = 1; i < n; ++i) p.AddPointOperator(Op::LineTo, {std::fmod(i * 0.37, 1000.0), (i % 2) * 1000.0});
    return p;
}

// Curves with n points in all: circles of radius 10 as four quarter arcs each.
GRPH_Path Circles(int n) {
    GRPH_Path p;
    p.Reserve(n);
    const double k = 0.5522847498307936 * 10;
    for (int pts = 0; pts + 13 <= n; pts += 13) {
        double cx = (pts / 13 % 1000) * 1.0, cy = (pts / 13 / 1000) * 1.0;
        p.AddPointOperator(Op::MoveTo, {cx + 10, cy});
        p.AddCurveOperator(Op::CurveTo, {cx + 10, cy + k}, {cx + k, cy + 10}, {cx, cy + 10});
        p.AddCurveOperator(Op::CurveTo, {cx - k, cy + 10}, {cx - 10, cy + k}, {cx - 10, cy});
        p.AddCurveOperator(Op::CurveTo, {cx - 10, cy - k}, {cx - k, cy - 10}, {cx, cy - 10});
        p.AddCurveOperator(Op::CurveTo, {cx + k, cy - 10}, {cx + 10, cy - k}, {cx + 10, cy});
        p.AddOperator(Op::ClosePath);
    }
    return p;
}

void BM_BuildPolyline(benchmark::State& state) {
    const bool reserve = state.range(0) != 0;
    for (auto _ : state) {
        GRPH_Path p = Polyline(kPoints, reserve);
        benchmark::DoNotOptimize(p.GetPoints());
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_BuildPolyline)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_EnumeratePolyline(benchmark::State& state) {
    GRPH_Path p = Polyline(kPoints, true);
    for (auto _ : state) {
        GRPH_PathEnumerator it(p, true);
        double sum = 0;
        while (it.Next() != -1) sum += it.GetPoint(1).x;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_EnumeratePolyline)->Unit(benchmark::kMillisecond);

void BM_FlattenCircles(benchmark::State& state) {
    GRPH_Path p = Circles(kPoints);
    int result = 0;
    for (auto _ : state) {
        GRPH_Path flat;
        GRPH_FlattenPath(p, false, flat, 0.01);
        result = flat.GetPointCount();
        benchmark::DoNotOptimize(flat.GetPoints());
    }
    state.counters["points_out"] = result;
    state.SetItemsProcessed(state.iterations() * p.GetPointCount());
}
BENCHMARK(BM_FlattenCircles)->Unit(benchmark::kMillisecond);

void BM_ClipPolyline(benchmark::State& state) {
    GRPH_Path p = Polyline(kPoints, true);
    int result = 0;
    for (auto _ : state) {
        GRPH_Path clipped;
        GRPH_ClipPath(p, true, GRPH_Rect(250, 250, 750, 750), clipped, 0.01);
        result = clipped.GetPointCount();
        benchmark::DoNotOptimize(clipped.GetPoints());
    }
    state.counters["points_out"] = result;
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_ClipPolyline)->Unit(benchmark::kMillisecond);

void BM_ClipCircles(benchmark::State& state) {
    GRPH_Path p = Circles(kPoints);
    int result = 0;
    for (auto _ : state) {
        GRPH_Path clipped;
        GRPH_ClipPath(p, false, GRPH_Rect(100, 5, 900, 50), clipped, 0.01);
        result = clipped.GetPointCount();
        benchmark::DoNotOptimize(clipped.GetPoints());
    }
    state.counters["points_out"] = result;
    state.SetItemsProcessed(state.iterations() * p.GetPointCount());
}
BENCHMARK(BM_ClipCircles)->Unit(benchmark::kMillisecond);

void BM_CopyOnWrite(benchmark::State& state) {
    GRPH_Path p = Polyline(kPoints, true);
    for (auto _ : state) {
        GRPH_Path copy = p;
        copy.SetPoint(0, {1, 1});  // clones both stacks
        benchmark::DoNotOptimize(copy.GetPoints());
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_CopyOnWrite)->Unit(benchmark::kMillisecond);

}  // namespace
