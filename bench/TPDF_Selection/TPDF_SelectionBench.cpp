// Selecting 100,000 objects and 100,000 boundaries of 8 separations into one
// selection list, copying its core, and, as the comparison, inserting the
// same keys into plain std::maps. Counters: toggles per second (the time per
// toggle is its inverse), heap allocations per toggle, and the time of one
// core copy.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "TPDF/selection/TPDF_ObjectKeyBase.h"
#include "TPDF/selection/TPDF_SelectionList.h"
#include "bench/support/VX_AllocCount.h"

namespace {

constexpr int32_t kCount = 100000;
constexpr int32_t kSeparations = 8;
constexpr int32_t kPalette = 256;

// The trap editor's key: {1, element type, colour}.
class EditorKeys : public TPDF_ObjectKeyBase {
public:
    TPDF_ObjectKey MakeKey(const TSIF_ObjectSpec& spec, uint16_t color) const override
    {
        return TPDF_ObjectKey(1, static_cast<uint16_t>(spec.GetElementType()), color, 0, 0);
    }
};

const std::vector<TPDF_TintList>& Palette()
{
    static const std::vector<TPDF_TintList> palette = [] {
        std::vector<TPDF_TintList> out;
        for (int32_t c = 0; c < kPalette; ++c) {
            TPDF_TintList colors;
            for (int32_t s = 0; s < kSeparations; ++s)
                colors.push_back(TPDF_TintRecord{((c * 7 + s * 13) % 201) * 0.005, (c + s) % 5 ? 1 : 0, 0});
            out.push_back(colors);
        }
        return out;
    }();
    return palette;
}

const std::vector<TSIF_ObjectSpec>& Objects()
{
    static const std::vector<TSIF_ObjectSpec> objects = [] {
        std::vector<TSIF_ObjectSpec> out;
        out.reserve(kCount);
        for (int32_t i = 0; i < kCount; ++i)
            out.emplace_back(static_cast<uintptr_t>(i + 1), i % 4, true, Palette()[static_cast<size_t>(i % kPalette)],
                             0, -3, -3, std::vector<int32_t>());
        return out;
    }();
    return objects;
}

const std::vector<TPDF_BoundaryID>& Boundaries()
{
    static const std::vector<TPDF_BoundaryID> boundaries = [] {
        std::vector<TPDF_BoundaryID> out;
        out.reserve(kCount);
        for (int32_t i = 0; i < kCount; ++i)
            out.emplace_back(std::vector<int32_t>{i + 1}, std::vector<int32_t>{i + 2});
        return out;
    }();
    return boundaries;
}

TPDF_SelectionList Fill()
{
    TPDF_SelectionList list(kSeparations, TPDF_ObjectKeyMaker(new EditorKeys()));
    for (const TSIF_ObjectSpec& spec : Objects())
        list.ToggleObject(spec);
    const std::vector<TPDF_TintList>& palette = Palette();
    for (int32_t i = 0; i < kCount; ++i)
        list.ToggleBoundary(Boundaries()[static_cast<size_t>(i)], palette[static_cast<size_t>(i % 16)],
                            palette[static_cast<size_t>((i / 16) % 16 + 16)]);
    return list;
}

void BM_ToggleIntoList(benchmark::State& state)
{
    Objects();
    Boundaries();
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = VX_AllocationCount();
        TPDF_SelectionList list = Fill();
        allocations += VX_AllocationCount() - before;
        benchmark::DoNotOptimize(list.GetNumGroups());
        state.PauseTiming();
        list = TPDF_SelectionList();
        state.ResumeTiming();
    }
    const double toggles = static_cast<double>(state.iterations()) * 2.0 * kCount;
    state.SetItemsProcessed(static_cast<int64_t>(toggles));
    state.counters["allocs_per_toggle"] = static_cast<double>(allocations) / toggles;
}
BENCHMARK(BM_ToggleIntoList)->Unit(benchmark::kMillisecond);

void BM_CopyCore(benchmark::State& state)
{
    const TPDF_SelectionList filled = Fill();
    for (auto _ : state) {
        TPDF_SelectionList copy = filled;
        copy.MakeUnique();
        benchmark::DoNotOptimize(copy.GetNumGroups());
        state.PauseTiming();
        copy = TPDF_SelectionList();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CopyCore)->Unit(benchmark::kMillisecond);

// The same keys into plain maps: (group key, object ID) and the boundaries.
void BM_PlainMaps(benchmark::State& state)
{
    const std::vector<TSIF_ObjectSpec>& objects = Objects();
    const std::vector<TPDF_BoundaryID>& boundaries = Boundaries();
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = VX_AllocationCount();
        std::map<std::pair<TPDF_ObjectKey, int32_t>, int32_t> objectMap;
        std::map<TPDF_BoundaryID, int32_t> boundaryMap;
        for (int32_t i = 0; i < kCount; ++i) {
            const TSIF_ObjectSpec& spec = objects[static_cast<size_t>(i)];
            objectMap.emplace(std::make_pair(TPDF_ObjectKey(1, static_cast<uint16_t>(spec.GetElementType()),
                                                            static_cast<uint16_t>(i % kPalette), 0, 0),
                                             spec.GetObjectID()),
                              i);
            boundaryMap.emplace(boundaries[static_cast<size_t>(i)], i);
        }
        allocations += VX_AllocationCount() - before;
        benchmark::DoNotOptimize(objectMap.size() + boundaryMap.size());
        state.PauseTiming();
        objectMap.clear();
        boundaryMap.clear();
        state.ResumeTiming();
    }
    const double inserts = static_cast<double>(state.iterations()) * 2.0 * kCount;
    state.SetItemsProcessed(static_cast<int64_t>(inserts));
    state.counters["allocs_per_insert"] = static_cast<double>(allocations) / inserts;
}
BENCHMARK(BM_PlainMaps)->Unit(benchmark::kMillisecond);

} // namespace
