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
#include "GLOB/GLOB_Impl.h"
#include "GLOB/GLOB_Memory_Impl.h"
#include "GLOB/GLOB_StreamData.h"
#include "bench/support/VX_AllocCount.h"

namespace {

// 10 filled paths, 1 text string, 1 form, marks two deep.
const char* const kBlock =
    "/Layer BMC 0.1 0.2 0.3 rg 10 10 m 20 20 l 30 10 l h f 0.5 g 1 1 5 5 re f 0 0 1 0 k 2 2 m 8 9 l 9 2 l f "
    "1 0 0 rg 3 3 4 4 re f 0 0 1 rg 5 5 m 6 9 7 9 8 5 c f 0.2 g 1 1 2 2 re f* 0 1 0 rg 4 4 m 9 9 l 9 4 l h f "
    "0.7 g 6 6 3 3 re f 0.3 0.3 0.3 0 k 1 8 m 8 8 l 5 1 l f 0 0 0 rg 2 2 6 6 re f "
    "BT /F1 12 Tf 10 10 Td (Hello world) Tj ET /Obj <</ID 7>> BDC q 0.5 0 0 0.5 10 10 cm /Fm Do Q EMC EMC\n";
constexpr int64_t kBlocks = 10'000;

struct Page {
    GLOB_Doc doc;
    GLOB_Object resources;
    std::string bytes;
    Page() : doc(new GLOB_Memory_Impl())
    {
        doc.Create("%PDF-1.4", 0);
        resources = doc.ParseObject("<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica "
                                    "/FirstChar 32 /LastChar 126 /MissingWidth 500 >> >> >>",
                                    0);
        const GLOB_Object form =
            doc.NewStream(GLOB_StreamData(std::string("/Inner BMC 0 0 10 10 re f 0 0 m 10 10 l S EMC")),
                          doc.ParseObject("<< /Type /XObject /Subtype /Form /BBox [0 0 10 10] >>", 0));
        const GLOB_Object xobjects = doc.NewDict(0, false);
        xobjects.GetImpl()->DictPut(xobjects, "Fm", form);
        resources.GetImpl()->DictPut(resources, "XObject", xobjects);
        for (int64_t i = 0; i < kBlocks; ++i)
            bytes += kBlock;
    }
};

const Page& ThePage()
{
    static const Page page;
    return page;
}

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
    const Page& page = ThePage();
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
    const Page& page = ThePage();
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
