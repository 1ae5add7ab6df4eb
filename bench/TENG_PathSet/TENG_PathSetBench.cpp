// The engine's path geometry at page scale, fixed seed: flattening,
// measuring, walking and boxing a million random cubics; refilling a cleared
// path set with an A4 page of 5,000 objects (heap calls per refill once
// grown); and area and length of the flattened rings beside GEOS
// (GEOSArea, GEOSLength) in the same run.

#include <benchmark/benchmark.h>

#include <geos_c.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

#include "TENG/core/TENG_GVec.h"
#include "TENG/geometry/TENG_CurveMeasures.h"
#include "TENG/geometry/TENG_CurveOps.h"
#include "TENG/geometry/TENG_PathSet.h"
#include "TENG/geometry/TENG_SubPathBuilding.h"
#include "TENG/geometry/TENG_SubPathMeasures.h"
#include "bench/support/VX_AllocCount.h"

namespace {

constexpr int kBenchCurves = 1'000'000;
constexpr int kPageObjects = 5'000;
constexpr double kBenchTolerance = 0.03;

// A million cubics of 5 to 60 points on an A4 page.
const std::vector<TENG_CurveRec>& BenchCurves()
{
    static const std::vector<TENG_CurveRec> curves = [] {
        std::mt19937 random(15124);
        std::uniform_real_distribution<double> x(0, 595), y(0, 842), reach(-30, 30);
        std::vector<TENG_CurveRec> v(kBenchCurves);
        for (TENG_CurveRec& c : v) {
            const TENG_Point p0{x(random), y(random)};
            for (int i = 0; i < 4; ++i)
                c.p[i] = {p0.x + (i ? reach(random) : 0), p0.y + (i ? reach(random) : 0)};
        }
        return v;
    }();
    return curves;
}

void BM_FlattenCurves(benchmark::State& state)
{
    const std::vector<TENG_CurveRec>& curves = BenchCurves();
    TENG_GVec lines;
    lines.Init(sizeof(TENG_LineRec), 256, 1, 0);
    for (auto _ : state) {
        for (const TENG_CurveRec& c : curves) {
            lines.count = 0;
            TENG_FlattenCurve(c, kBenchTolerance, lines);
        }
        benchmark::DoNotOptimize(lines.count);
    }
    state.SetItemsProcessed(state.iterations() * kBenchCurves);
}
BENCHMARK(BM_FlattenCurves)->Unit(benchmark::kMillisecond);

void BM_MeasureCurves(benchmark::State& state)
{
    const std::vector<TENG_CurveRec>& curves = BenchCurves();
    for (auto _ : state) {
        double total = 0;
        for (const TENG_CurveRec& c : curves) {
            double length = 0, area = 0;
            TENG_CurveLengthArea(c, kBenchTolerance, 0, length, area);
            total += length + area;
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kBenchCurves);
}
BENCHMARK(BM_MeasureCurves)->Unit(benchmark::kMillisecond);

void BM_WalkCurves(benchmark::State& state)
{
    const std::vector<TENG_CurveRec>& curves = BenchCurves();
    for (auto _ : state) {
        double total = 0;
        for (const TENG_CurveRec& c : curves) {
            double d = 10.0;  // most curves are longer; some end the walk early
            TENG_PiecePos pos = 0;
            double t = 0;
            total += TENG_CurveParamAtLength(c, kBenchTolerance, d, 0, pos, t) + t;
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kBenchCurves);
}
BENCHMARK(BM_WalkCurves)->Unit(benchmark::kMillisecond);

void BM_BoxCurves(benchmark::State& state)
{
    const std::vector<TENG_CurveRec>& curves = BenchCurves();
    for (auto _ : state) {
        double total = 0;
        for (const TENG_CurveRec& c : curves) {
            TENG_Box box;
            TENG_CurveBox(c, 0, box);
            total += box.xmax - box.ymin;
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kBenchCurves);
}
BENCHMARK(BM_BoxCurves)->Unit(benchmark::kMillisecond);

uint64_t g_PathSetHeapCalls = 0;
void* CountingPathSetRealloc(void* old, std::size_t bytes)
{
    ++g_PathSetHeapCalls;
    return std::realloc(old, bytes);
}

// One A4 page of 5,000 objects: alternately a rectangle of four lines and a
// circle of four curves, through the building operations.
void FillPage(TENG_PathSet& ps)
{
    std::mt19937 random(15115);
    std::uniform_real_distribution<double> x(0, 595), y(0, 842), size(2, 40);
    for (int i = 0; i < kPageObjects; ++i) {
        const double cx = x(random), cy = y(random), r = size(random);
        if (i % 2 == 0) {
            TENG_AddBoxSubPath(TENG_Box{cx - r, cx + r, cy - r / 2, cy + r / 2}, ps);
            continue;
        }
        TENG_PathSet::BeginSubPath(ps);
        const int32_t owner = ps.subPathCount - 1;
        const double k = 0.5523 * r;
        const TENG_Point q[4] = {{cx + r, cy}, {cx, cy - r}, {cx - r, cy}, {cx, cy + r}};
        for (int s = 0; s < 4; ++s) {
            const TENG_Point a = q[s], b = q[(s + 1) % 4];
            const TENG_Point ta{(a.y - cy) / r, -(a.x - cx) / r}, tb{(b.y - cy) / r, -(b.x - cx) / r};
            TENG_CurveRec& c = TENG_AppendCurveRecord(ps.segments, ps.curves, owner, s);
            c = TENG_CurveRec{{a, {a.x + k * ta.x, a.y + k * ta.y}, {b.x - k * tb.x, b.y - k * tb.y}, b}};
        }
        ps.SubPath(owner).segCount = 4;
    }
}

void BM_RefillClearedPathSet(benchmark::State& state)
{
    TENG_PathSet ps(TENG_PathSetSteps{64, 256, 256, 256, 16, 16, 16, 16, 16, 16, 16, 16});
    FillPage(ps);  // grows the tables once
    const TENG_GVecReallocator previous = TENG_SetGVecReallocator(&CountingPathSetRealloc);
    const uint64_t before = g_PathSetHeapCalls + VX_AllocationCount();
    for (auto _ : state) {
        ps.Clear();
        FillPage(ps);
        benchmark::DoNotOptimize(ps.subPathCount);
    }
    const uint64_t calls = g_PathSetHeapCalls + VX_AllocationCount() - before;
    TENG_SetGVecReallocator(previous);
    state.SetItemsProcessed(state.iterations() * kPageObjects);
    state.counters["heap_calls_per_refill"] =
        static_cast<double>(calls) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RefillClearedPathSet)->Unit(benchmark::kMillisecond);

// The page's rings, flattened to lines, as a path set and as GEOS polygons.
struct FlatRings {
    TENG_PathSet ps{TENG_PathSetSteps{64, 4096, 4096, 16, 16, 16, 16, 16, 16, 16, 16, 16}};
    std::vector<GEOSGeometry*> polygons;
    GEOSContextHandle_t geos = GEOS_init_r();
    FlatRings()
    {
        TENG_PathSet page(TENG_PathSetSteps{64, 256, 256, 256, 16, 16, 16, 16, 16, 16, 16, 16});
        FillPage(page);
        TENG_GVec flat;
        flat.Init(sizeof(TENG_LineRec), 64, 1, 0);
        for (int32_t i = 0; i < page.subPathCount; ++i) {
            const TENG_SubPath sp = page.SubPath(i);
            std::vector<TENG_Point> ring;
            for (int32_t s = 0; s < sp.segCount; ++s) {
                const int32_t geom = page.Segment(sp.firstSeg + s).geom;
                if (geom > 0) {
                    ring.push_back(page.Line(geom).p[0]);
                    continue;
                }
                flat.count = 0;
                TENG_FlattenCurve(page.Curve(-geom), kBenchTolerance, flat);
                for (int32_t k = 0; k < flat.count; ++k)
                    ring.push_back(flat.At<TENG_LineRec>(k).p[0]);
            }
            TENG_PathSet::BeginSubPath(ps);
            const int32_t owner = ps.subPathCount - 1;
            GEOSCoordSequence* seq = GEOSCoordSeq_create_r(geos, static_cast<unsigned>(ring.size() + 1), 2);
            for (size_t k = 0; k < ring.size(); ++k) {
                TENG_LineRec& l = TENG_AppendIndexedRecord(ps.segments, ps.lines, owner, static_cast<int32_t>(k));
                l.p[0] = ring[k];
                l.p[1] = ring[(k + 1) % ring.size()];
                GEOSCoordSeq_setXY_r(geos, seq, static_cast<unsigned>(k), ring[k].x, ring[k].y);
            }
            GEOSCoordSeq_setXY_r(geos, seq, static_cast<unsigned>(ring.size()), ring[0].x, ring[0].y);
            ps.SubPath(owner).segCount = static_cast<int32_t>(ring.size());
            polygons.push_back(
                GEOSGeom_createPolygon_r(geos, GEOSGeom_createLinearRing_r(geos, seq), nullptr, 0));
        }
    }
    ~FlatRings()
    {
        for (GEOSGeometry* g : polygons)
            GEOSGeom_destroy_r(geos, g);
        GEOS_finish_r(geos);
    }
};

FlatRings& TheFlatRings()
{
    static FlatRings rings;
    return rings;
}

void BM_RingAreaLengthEngine(benchmark::State& state)
{
    FlatRings& rings = TheFlatRings();
    for (auto _ : state) {
        double total = 0;
        for (int32_t i = 0; i < rings.ps.subPathCount; ++i) {
            double area = 0, length = 0;
            TENG_SubPathAreaLength(rings.ps, i, 0, 1, area, length);
            total += area + length;
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * rings.ps.subPathCount);
}
BENCHMARK(BM_RingAreaLengthEngine)->Unit(benchmark::kMicrosecond);

void BM_RingAreaLengthGeos(benchmark::State& state)
{
    FlatRings& rings = TheFlatRings();
    for (auto _ : state) {
        double total = 0;
        for (GEOSGeometry* g : rings.polygons) {
            double area = 0, length = 0;
            GEOSArea_r(rings.geos, g, &area);
            GEOSLength_r(rings.geos, g, &length);
            total += area + length;
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(rings.polygons.size()));
}
BENCHMARK(BM_RingAreaLengthGeos)->Unit(benchmark::kMicrosecond);

}  // namespace
