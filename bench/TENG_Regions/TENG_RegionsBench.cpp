// Region algebra and the trapped-boundary set: TENG_OverlapRegion,
// TENG_SameRegion and TENG_SameColours on pages of 4 and 16 separations
// (ns and operator new calls per call, once warm), and the trap-ID set's
// increment (end_incr of 50,000 boundaries) and lookups beside a std::set of
// TPDF_BoundaryID in the same run.

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <algorithm>
#include <random>
#include <set>
#include <vector>

#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_RegionAlgebra.h"
#include "TENG/core/TENG_TrapIds.h"
#include "TPDF/TPDF_BoundaryID.h"
#include "bench/support/VX_AllocCount.h"

namespace {

constexpr int32_t kRegionsObjects = 40;
constexpr int kRegionsBoundaries = 50000;

// A page of 40 objects with colour rows and two equal composite rows.
struct RegionsBenchPage {
    explicit RegionsBenchPage(int32_t separations)
    {
        c.SetLimits(100, 500, 1000, 1000, 1000, 1000, 1000, 15, 1000, 1000, 100);
        c.parameters.separationRecords.assign(static_cast<std::size_t>(separations), TENG_SeparationRecord{});
        for (auto& r : c.parameters.separationRecords)
            r.colorantType = 1;
        c.InitForPage(separations, 0.03, 1.0, 1.0, -1.0, -1.0, 613.0, 793.0, 4.0, 4.0);
        std::vector<float> colour(static_cast<std::size_t>(separations));
        for (int32_t i = 1; i <= kRegionsObjects; ++i) {
            for (int32_t s = 0; s < separations; ++s)
                colour[static_cast<std::size_t>(s)] = static_cast<float>((i * 7 + s) % 10) / 10.0f;
            std::memcpy(c.objectColours.AppendRaw(), colour.data(), colour.size() * sizeof(float));
            TENG_ObjectRecord r{};
            r.externalId = i;
            r.order = i;
            r.colourRow = c.objectColours.count - 1;
            c.objects.Append<TENG_ObjectRecord>(r);
        }
        rowA = MakeRow(separations, 1);
        rowB = MakeRow(separations, 1);
        rowC = MakeRow(separations, 11);
    }
    int32_t MakeRow(int32_t separations, int32_t first)
    {
        const int32_t row = TENG_NewRegionRow(c);
        int32_t* r = TENG_RegionRow(c, row);
        for (int32_t s = 0; s < separations; ++s)
            r[s] = first + s % 10;
        return -row;
    }
    TENG_EngineContext c;
    int32_t rowA = 0, rowB = 0, rowC = 0;
};

void ReportPerCall(benchmark::State& state, uint64_t allocations)
{
    state.counters["new_per_call"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void BM_OverlapRegion(benchmark::State& state)
{
    RegionsBenchPage page(static_cast<int32_t>(state.range(0)));
    const int32_t rows = page.c.regionColours.count;
    TENG_OverlapRegion(page.c, page.rowA, page.rowC);  // warm: storage and scratch
    page.c.regionColours.count = rows;
    const uint64_t before = VX_AllocationCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(TENG_OverlapRegion(page.c, page.rowA, page.rowC));
        page.c.regionColours.count = rows;  // the new row given back
    }
    ReportPerCall(state, VX_AllocationCount() - before);
}
BENCHMARK(BM_OverlapRegion)->Arg(4)->Arg(16);

void BM_SameRegion(benchmark::State& state)
{
    RegionsBenchPage page(static_cast<int32_t>(state.range(0)));
    const uint64_t before = VX_AllocationCount();
    for (auto _ : state)
        benchmark::DoNotOptimize(TENG_SameRegion(page.c, page.rowA, page.rowB, true));
    ReportPerCall(state, VX_AllocationCount() - before);
}
BENCHMARK(BM_SameRegion)->Arg(4)->Arg(16);

void BM_SameColours(benchmark::State& state)
{
    RegionsBenchPage page(static_cast<int32_t>(state.range(0)));
    TENG_SameColours(page.c, page.rowA, page.rowC);  // warm: the scratch
    const uint64_t before = VX_AllocationCount();
    for (auto _ : state)
        benchmark::DoNotOptimize(TENG_SameColours(page.c, page.rowA, page.rowC));
    ReportPerCall(state, VX_AllocationCount() - before);
}
BENCHMARK(BM_SameColours)->Arg(4)->Arg(16);

// 50,000 distinct boundaries of one to three objects a side, shuffled.
const std::vector<TPDF_BoundaryID>& RegionsBenchBoundaries()
{
    static const std::vector<TPDF_BoundaryID> ids = [] {
        std::vector<TPDF_BoundaryID> out;
        std::mt19937 rng(14);
        for (int i = 0; i < kRegionsBoundaries; ++i) {
            std::vector<int32_t> a = {2 * i + 1}, b = {2 * i + 2};
            if (rng() % 3 == 0)
                a.push_back(static_cast<int32_t>(rng() % 100000));
            if (rng() % 4 == 0)
                b.push_back(static_cast<int32_t>(rng() % 100000));
            out.emplace_back(a, b);
        }
        std::shuffle(out.begin(), out.end(), rng);
        return out;
    }();
    return ids;
}

void BM_TrapIdsEndIncr(benchmark::State& state)
{
    const auto& ids = RegionsBenchBoundaries();
    for (auto _ : state) {
        state.PauseTiming();
        auto set = std::make_unique<TENG_TrapIds>();
        set->set_reserve(500, 20000);
        set->start_incr();
        for (const auto& id : ids)
            set->add1(id, 1.0);
        state.ResumeTiming();
        benchmark::DoNotOptimize(set->end_incr());
        state.PauseTiming();
        set.reset();  // freed outside the timing
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRegionsBoundaries);
}

void BM_TrapIdsIncrement(benchmark::State& state)
{
    const auto& ids = RegionsBenchBoundaries();
    for (auto _ : state) {
        TENG_TrapIds set;
        set.set_reserve(500, 20000);
        set.start_incr();
        for (const auto& id : ids)
            set.add1(id, 1.0);
        benchmark::DoNotOptimize(set.end_incr());
    }
    state.SetItemsProcessed(state.iterations() * kRegionsBoundaries);
}
BENCHMARK(BM_TrapIdsIncrement)->Unit(benchmark::kMillisecond);

void BM_StdSetInsert(benchmark::State& state)
{
    const auto& ids = RegionsBenchBoundaries();
    for (auto _ : state) {
        std::set<TPDF_BoundaryID> set;
        for (const auto& id : ids)
            set.insert(id);
        benchmark::DoNotOptimize(set.size());
    }
    state.SetItemsProcessed(state.iterations() * kRegionsBoundaries);
}
BENCHMARK(BM_StdSetInsert)->Unit(benchmark::kMillisecond);

void BM_TrapIdsContains(benchmark::State& state)
{
    const auto& ids = RegionsBenchBoundaries();
    TENG_TrapIds set;
    set.start_incr();
    for (const auto& id : ids)
        set.add1(id, 1.0);
    set.end_incr();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(set.contains(ids[i]));
        i = i + 1 == ids.size() ? 0 : i + 1;
    }
}
BENCHMARK(BM_TrapIdsContains);

void BM_StdSetFind(benchmark::State& state)
{
    const auto& ids = RegionsBenchBoundaries();
    const std::set<TPDF_BoundaryID> set(ids.begin(), ids.end());
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(set.find(ids[i]) != set.end());
        i = i + 1 == ids.size() ? 0 : i + 1;
    }
}
BENCHMARK(BM_StdSetFind);

} // namespace

BENCHMARK(BM_TrapIdsEndIncr)->Unit(benchmark::kMillisecond);
