// The element parser over a generated page: 100,000 filled paths with
// colour changes, 10,000 text strings, nested marks and 10,000 form
// XObjects of two paths each. ParseAll with the forms kept and with every
// flattening on, against a bare content-parser pass over the same bytes
// (the parser's floor) timed alternately in the same run; heap allocations
// per element, of the element parser's pass and of the bare pass.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "CPDE/CPDE_ElementParser.h"
#include "CPDE/CPDE_ElementProcessorBase.h"
#include "CPDF/content/CPDF_ContentParser.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "bench/support/VX_AllocCount.h"
#include "bench/support/VX_BenchContentPage.h"
#include "bench/support/VX_MutoolRace.h"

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

// One element parser pass over the page; counts its elements and allocations.
void ParsePage(const GLOB_StreamData& data, const GLOB_Object& resources, bool flatten, int64_t* elements,
               uint64_t* allocations)
{
    const uint64_t before = VX_AllocationCount();
    CPDE_ElementParser parser(data, resources, CPDE_ElementParser::BuildAll);
    parser.AddProcessor(Counter(elements));
    if (flatten) {
        parser.SetFormPredicate(CPDE_ElementParser::FlattenAll());
        parser.SetTextPredicate(CPDE_ElementParser::FlattenAll());
        parser.SetPatternPredicate(CPDE_ElementParser::FlattenAll());
    }
    parser.ParseAll();
    *allocations += VX_AllocationCount() - before;
}

// The same bytes through the content parser alone, paths and text tracked.
int64_t ContentParserPass(const GLOB_StreamData& data, const GLOB_Object& resources, uint64_t* allocations)
{
    const uint64_t before = VX_AllocationCount();
    int64_t operators = 0;
    {
        CPDF_ContentParser parser(CPDE_ElementParser::BuildAll);
        parser.Begin(data, resources);
        while (parser.ParseNextOperator())
            ++operators;
    }
    *allocations += VX_AllocationCount() - before;
    return operators;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : (v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2);
}

// Each round times an element parser pass and a bare content-parser pass
// over the same bytes, one after the other (CPU time): "x_content" is the
// median per-round ratio, "x_min" and "x_max" its spread.
void BM_ElementParserParseAll(benchmark::State& state)
{
    const VX_BenchContentPage& page = VX_TheBenchContentPage();
    const GLOB_StreamData data(page.bytes);
    const bool flatten = state.range(0) != 0;
    int64_t elements = 0, operators = 0;
    uint64_t allocations = 0, bareAllocations = 0;
    std::vector<double> ours, bare, ratios;
    for (auto _ : state) {
        ours.push_back(VX_CpuSecondsOf([&] { ParsePage(data, page.resources, flatten, &elements, &allocations); }));
        bare.push_back(VX_CpuSecondsOf([&] { operators += ContentParserPass(data, page.resources, &bareAllocations); }));
        ratios.push_back(ours.back() / std::max(bare.back(), 1e-9));
    }
    state.SetLabel(flatten ? "FlattenAll" : "ParseAll");
    state.counters["ms"] = Median(ours) * 1e3;
    state.counters["content_ms"] = Median(bare) * 1e3;
    state.counters["x_content"] = Median(ratios);
    state.counters["x_min"] = *std::min_element(ratios.begin(), ratios.end());
    state.counters["x_max"] = *std::max_element(ratios.begin(), ratios.end());
    state.counters["allocs_per_element"] = static_cast<double>(allocations) / static_cast<double>(elements);
    // What the bare pass allocates, per element of the element parser's pass.
    state.counters["content_allocs_per_element"] =
        static_cast<double>(bareAllocations) / static_cast<double>(elements);
    state.counters["elements"] = static_cast<double>(elements) / static_cast<double>(state.iterations());
    state.counters["operators"] = static_cast<double>(operators) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ElementParserParseAll)->Arg(0)->Arg(1)->Iterations(15)->Unit(benchmark::kMillisecond);

}  // namespace
