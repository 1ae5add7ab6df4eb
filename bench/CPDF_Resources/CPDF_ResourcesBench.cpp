// Adding ExtGStates and colour spaces to a resources dictionary, with and
// without the lookup cache: N equal objects (with the cache the category
// stays at one entry) and N distinct ones (every one is stored). Arguments:
// N, then 1 for a cache covering everything or 0 for none. The "resources"
// counter is the number of entries in the category afterwards.
//
// Distinct ExtGStates here differ only in their line width, so they share
// one signature and each add is compared with every earlier entry; distinct
// colour spaces are Separation spaces of differently named inks, whose
// signatures spread over the byte sums of the names.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "CPDF/resource/CPDF_ResourcesDict.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"

namespace {

enum Kind { kExtGState, kColorSpace };

std::vector<GLOB_Object> MakeObjects(const GLOB_Doc& doc, Kind kind, int64_t count, bool distinct)
{
    std::vector<GLOB_Object> objects;
    objects.reserve(static_cast<size_t>(count));
    for (int64_t i = 0; i < count; ++i) {
        const int64_t n = distinct ? i : 0;
        const std::string text = kind == kExtGState
                                     ? "<< /Type /ExtGState /LW " + std::to_string(n) + ".5 /LC 1 /OP true >>"
                                     : "[/Separation /Spot" + std::to_string(n) + " /DeviceCMYK << /FunctionType 2 "
                                       "/Domain [0 1] /C0 [0 0 0 0] /C1 [0 1 0 0] /N 1 >>]";
        objects.push_back(doc.ParseObject(text.c_str(), 0));
    }
    return objects;
}

void Add(benchmark::State& state, Kind kind, bool distinct)
{
    const int64_t count = state.range(0);
    const int32_t options = state.range(1) ? CPDF_RCO_All : 0;
    const GLOB_Doc doc = GLOB_NewMemoryDoc();
    const std::vector<GLOB_Object> objects = MakeObjects(doc, kind, count, distinct);
    int32_t entries = 0;
    for (auto _ : state) {
        CPDF_ResourcesDict resources(doc.NewDict(), options);
        for (const GLOB_Object& object : objects)
            benchmark::DoNotOptimize(kind == kExtGState ? resources.AddExtGState(object, "GS")
                                                        : resources.AddColorSpace(object, "CS"));
        const GLOB_Object category =
            kind == kExtGState ? resources.GetExtGStateDictionary() : resources.GetColorSpaceDictionary();
        entries = category.GetImpl()->DictCountKeys(category);
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["resources"] = entries;
}

void BM_AddEqualExtGStates(benchmark::State& state) { Add(state, kExtGState, false); }
void BM_AddDistinctExtGStates(benchmark::State& state) { Add(state, kExtGState, true); }
void BM_AddEqualColorSpaces(benchmark::State& state) { Add(state, kColorSpace, false); }
void BM_AddDistinctColorSpaces(benchmark::State& state) { Add(state, kColorSpace, true); }

// Equal objects with a cache stay at one entry, so 100,000 adds are cheap.
// Every other case stores each object, and each add costs time in
// proportion to the entries already there (finding the lowest free number
// without a cache; comparing with the entries of one signature with it), so
// those cases are measured at sizes that show how they grow.
void EqualArgs(benchmark::internal::Benchmark* b)
{
    b->Args({1000, 1})->Args({10000, 1})->Args({100000, 1})->Args({1000, 0})->Args({10000, 0});
    b->Unit(benchmark::kMillisecond);
}
void DistinctArgs(benchmark::internal::Benchmark* b)
{
    b->Args({1000, 1})->Args({10000, 1})->Args({1000, 0})->Args({10000, 0})->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_AddEqualExtGStates)->Apply(EqualArgs);
BENCHMARK(BM_AddDistinctExtGStates)->Apply(DistinctArgs);
BENCHMARK(BM_AddEqualColorSpaces)->Apply(EqualArgs);
BENCHMARK(BM_AddDistinctColorSpaces)->Apply(DistinctArgs);
