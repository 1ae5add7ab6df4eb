// The engine's ring tables: appending a million records to a TENG_GVec (the
// engine's growth by doubling steps, started as the engine tables start)
// beside std::vector's push_back, with the heap calls of each run (the C heap
// calls of the array, counted through its reallocator hook; operator new for
// the vector); arc splits on rings of 1k, 10k and 100k arcs with the
// operator new calls per split.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_GVec.h"
#include "TENG/core/TENG_Ring.h"
#include "bench/support/VX_AllocCount.h"

namespace {

// A segment-sized record: three 32-bit fields and a pad.
struct RingsBenchRecord {
    int32_t owner, index, geom, pad;
};

constexpr int32_t kRingsAppends = 1'000'000;

uint64_t g_RingsHeapCalls = 0;

void* CountingRingsRealloc(void* old, std::size_t bytes)
{
    ++g_RingsHeapCalls;
    return std::realloc(old, bytes);
}

void BM_GVecAppend(benchmark::State& state)
{
    uint64_t allocations = 0;
    const TENG_GVecReallocator previous = TENG_SetGVecReallocator(&CountingRingsRealloc);
    for (auto _ : state) {
        const uint64_t before = VX_AllocationCount() + g_RingsHeapCalls;
        TENG_GVec v;
        v.Init(sizeof(RingsBenchRecord), 100, 1, 0);
        for (int32_t i = 0; i < kRingsAppends; ++i) {
            if (v.count == v.allocated)
                v.Grow();
            RingsBenchRecord& r = v.At<RingsBenchRecord>(v.count++);
            r.owner = i;
            r.index = i;
            r.geom = -i;
            r.pad = 0;
        }
        benchmark::DoNotOptimize(v.storage);
        allocations += VX_AllocationCount() + g_RingsHeapCalls - before;
    }
    TENG_SetGVecReallocator(previous);
    state.SetItemsProcessed(state.iterations() * kRingsAppends);
    state.counters["new_per_run"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_GVecAppend)->Unit(benchmark::kMillisecond);

void BM_StdVectorAppend(benchmark::State& state)
{
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = VX_AllocationCount();
        std::vector<RingsBenchRecord> v;
        v.reserve(100);
        for (int32_t i = 0; i < kRingsAppends; ++i)
            v.push_back(RingsBenchRecord{i, i, -i, 0});
        benchmark::DoNotOptimize(v.data());
        allocations += VX_AllocationCount() - before;
    }
    state.SetItemsProcessed(state.iterations() * kRingsAppends);
    state.counters["new_per_run"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StdVectorAppend)->Unit(benchmark::kMillisecond);

// A context holding one square spath of 4 lines with a fresh ring.
std::unique_ptr<TENG_EngineContext> RingsBenchContext()
{
    auto c = std::make_unique<TENG_EngineContext>();
    c->SetLimits(100, 500, 1000, 1000, 1000, 1000, 1000, 15, 1000, 1000, 100);
    c->InitForPage(1, 0.03, 1.0, 1.0, -1.0, -1.0, 201.0, 201.0, 1.0, 1.0);
    const TENG_Point corners[4] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    for (int i = 0; i < 4; ++i) {
        c->lines.Append<TENG_LineRec>(TENG_LineRec{{corners[i], corners[(i + 1) % 4]}});
        c->segments.Append<TENG_Segment>(TENG_Segment{0, i, i + 1});
    }
    TENG_SpathRecord& s = c->subPaths.Append<TENG_SpathRecord>(TENG_SpathRecord{});
    s.path.segCount = 4;
    s.context = c.get();
    c->subPathCount = 1;
    TENG_InitSpathRing(*c, 1, 0);
    return c;
}

// The k-th scattered position on the spath (golden-ratio steps over 0 .. 4).
TENG_PathPosition RingsBenchPosition(int64_t k)
{
    const double v = 4.0 * std::fmod(static_cast<double>(k) * 0.6180339887498949, 1.0);
    TENG_PathPosition p;
    p.seg = static_cast<int32_t>(v);
    p.t = v - p.seg;
    return p;
}

void RingsBenchSplit(TENG_EngineContext& c, int64_t k)
{
    TENG_Ring ring(c, 0);
    const TENG_PathPosition p = RingsBenchPosition(k);
    ring.SplitArc(ring.FindArcAtPosition(p), p, TENG_Point{0.0, 0.0}, -1, 0);
}

// Splits on a ring of state.range(0) arcs, in batches of 1000 (the ring is
// rebuilt between batches, outside the timing).
void BM_RingArcSplit(benchmark::State& state)
{
    constexpr int32_t kBatch = 1000;
    const int32_t arcs = static_cast<int32_t>(state.range(0));
    uint64_t allocations = 0, splits = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<TENG_EngineContext> c = RingsBenchContext();
        for (int32_t k = 0; k < arcs; ++k)
            RingsBenchSplit(*c, k);
        const uint64_t before = VX_AllocationCount();
        state.ResumeTiming();
        for (int32_t k = 0; k < kBatch; ++k)
            RingsBenchSplit(*c, arcs + k);
        state.PauseTiming();
        allocations += VX_AllocationCount() - before;
        splits += kBatch;
        c.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(static_cast<int64_t>(splits));
    state.counters["new_per_split"] = static_cast<double>(allocations) / static_cast<double>(splits);
}
BENCHMARK(BM_RingArcSplit)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
