// The element parser over a generated page: 100,000 filled paths with
// colour changes, 10,000 text strings, nested marks and 10,000 form
// XObjects of two paths each. ParseAll with the forms kept and with every
// flattening on, against a bare content-parser pass over the same bytes
// (the parser's floor); elements and bytes per second and heap allocations
// per element.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "CPDE/CPDE_ElementParser.h"
#include "CPDE/CPDE_ElementProcessorBase.h"
#include "CPDF/CPDF_ContentParser.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_StreamData.h"
#include "bench/support/VX_AllocCount.h"
#include "bench/support/VX_BenchContentPage.h"

namespace {

// Counts what reaches it and passes it on.
class Counter : public CPDE_ElementProcessorBase {
public:
    explicit Counter(int64_t* count) : m_Count(count) {}
    void ProcessElement(CPDE_Element& element) override
    {
        ++*m_Count;
        PassToNext(element);
    }
    CPDE_ElementProcessorBase* Clone() const override { return new Counter(m_Count); }

private:
    int64_t* m_Count;
};

void BM_ElementParserParseAll(benchmark::State& state)
{
    const VX_BenchContentPage& page = VX_TheBenchContentPage();
    const GLOB_StreamData data(page.bytes);
    const bool flatten = state.range(0) != 0;
    int64_t elements = 0;
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = VX_AllocationCount();
        CPDE_ElementParser parser(data, page.resources, CPDE_ElementParser::BuildAll);
        parser.AddProcessor(Counter(&elements));
        if (flatten) {
            parser.SetFormPredicate(CPDE_ElementParser::FlattenAll());
            parser.SetTextPredicate(CPDE_ElementParser::FlattenAll());
            parser.SetPatternPredicate(CPDE_ElementParser::FlattenAll());
        }
        parser.ParseAll();
        allocations += VX_AllocationCount() - before;
    }
    state.counters["elements_per_second"] =
        benchmark::Counter(static_cast<double>(elements), benchmark::Counter::kIsRate);
    state.counters["allocs_per_element"] = static_cast<double>(allocations) / static_cast<double>(elements);
    state.counters["elements"] = static_cast<double>(elements) / static_cast<double>(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(page.bytes.size()));
}
BENCHMARK(BM_ElementParserParseAll)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same bytes through the content parser alone, paths and text tracked.
void BM_ContentParserOnly(benchmark::State& state)
{
    const VX_BenchContentPage& page = VX_TheBenchContentPage();
    const GLOB_StreamData data(page.bytes);
    int64_t operators = 0;
    for (auto _ : state) {
        CPDF_ContentParser parser(CPDE_ElementParser::BuildAll);
        parser.Begin(data, page.resources);
        while (parser.ParseNextOperator())
            ++operators;
    }
    state.counters["operators_per_second"] =
        benchmark::Counter(static_cast<double>(operators), benchmark::Counter::kIsRate);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(page.bytes.size()));
}
BENCHMARK(BM_ContentParserOnly)->Unit(benchmark::kMillisecond);

}  // namespace
