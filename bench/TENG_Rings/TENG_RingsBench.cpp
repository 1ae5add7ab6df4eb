// The engine's ring tables: appending a million records to a TENG_GVec (the
// engine's growth by doubling steps, started as the engine tables start)
// beside std::vector's push_back, with the heap calls of each run (the C heap
// calls of the array, counted through its reallocator hook; operator new for
// the vector).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "TENG/core/TENG_GVec.h"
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

}  // namespace
