// A generated content stream of about 10 MB (the content benchmarks' block
// of paths, colours, text, a form and marked content, repeated) separated
// into six plates (the process plates and two spot inks), Flate-encoded and
// uncompressed, beside a parse-only pass over the same stream.
//
// Counters: MB/s of source content and heap allocations per operator (the
// operator count from the parse-only pass). One iteration each.

#include <benchmark/benchmark.h>

#include "bench/support/VX_AllocCount.h"
#include "bench/support/VX_BenchContentPage.h"

#include <cstdint>
#include <string>
#include <vector>

#include "CPDF/content/CPDF_ContentParser.h"
#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "CPDF/resource/CPDF_ResourcesDict.h"
#include "CSEP/CSEP_ContentSeparator.h"
#include "CSEP/CSEP_ResourceCache.h"
#include "CSEP/CSEP_SepJobContext.h"

namespace {

constexpr size_t kContentBytes = 10'000'000;

const std::string& Content()
{
    static const std::string content = [] {
        std::string bytes;
        while (bytes.size() < kContentBytes)
            bytes += VX_kBenchPageBlock;
        return bytes;
    }();
    return content;
}

int64_t& OperatorCount()
{
    static int64_t count = 0;
    return count;
}

void BM_ParseOnly(benchmark::State& state)
{
    const VX_BenchContentPage& page = VX_TheBenchContentPage();
    const std::string& content = Content();
    for (auto _ : state) {
        CPDF_ContentParser parser(CPDF_CPO_BuildPaths);
        parser.Begin(GLOB_StreamData(content.data(), static_cast<uint32_t>(content.size()), GLOB_SourceModeReference,
                                     GLOB_Object(), GLOB_Object()),
                     page.resources, CPDF_GraphicsState());
        int64_t operators = 0;
        while (parser.ParseNextOperator())
            ++operators;
        OperatorCount() = operators;
    }
    state.counters["MB/s"] = benchmark::Counter(static_cast<double>(content.size()) / 1e6 * state.iterations(),
                                                benchmark::Counter::kIsRate);
    state.counters["operators"] = static_cast<double>(OperatorCount());
}

void Separate(benchmark::State& state, bool uncompressed)
{
    const VX_BenchContentPage& page = VX_TheBenchContentPage();
    const std::string& content = Content();
    for (auto _ : state) {
        GLOB_Doc targetCos = GLOB_NewMemoryDoc();
        CSEP_SepJobContext context;
        context.Init(CPDF_Doc(targetCos.GetImpl(), nullptr), {"Gold", "Varnish"});
        context.SetUncompressed(uncompressed ? 1 : 0);
        CSEP_ContentSeparator separator;
        separator.SetJobContext(context);
        CSEP_ResourceCache cache;
        std::vector<GLOB_Object> plates;
        const uint64_t before = VX_AllocationCount();
        separator.Separate(GLOB_StreamData(content.data(), static_cast<uint32_t>(content.size()),
                                           GLOB_SourceModeReference, GLOB_Object(), GLOB_Object()),
                           CPDF_ResourcesDict(page.resources), CPDF_GraphicsState(), plates, cache);
        const uint64_t allocations = VX_AllocationCount() - before;
        if (OperatorCount() > 0)
            state.counters["allocs/operator"] = static_cast<double>(allocations) / static_cast<double>(OperatorCount());
        benchmark::DoNotOptimize(plates.data());
    }
    state.counters["MB/s"] = benchmark::Counter(static_cast<double>(content.size()) / 1e6 * state.iterations(),
                                                benchmark::Counter::kIsRate);
}

void BM_SeparateFlate(benchmark::State& state) { Separate(state, false); }
void BM_SeparateUncompressed(benchmark::State& state) { Separate(state, true); }

}  // namespace

BENCHMARK(BM_ParseOnly)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeparateUncompressed)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeparateFlate)->Iterations(1)->Unit(benchmark::kMillisecond);
