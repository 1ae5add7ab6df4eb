// The object-ID marker, and the verify processor followed by the repair
// processor, over the generated content page of the content benchmarks
// (120,000 elements), beside a plain parse and rewrite of the same page.
// Counters: elements per second and heap allocations per element.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "CPDE/CPDE_ContentRewriter.h"
#include "CPDE/CPDE_ElementParser.h"
#include "CPDF/CPDF_ContentWriter.h"
#include "CPDF/CPDF_Page.h"
#include "TPDF/TPDF_ObjectIDMarker.h"
#include "TPDF/TPDF_RepairTrapsProcessor.h"
#include "TPDF/TPDF_VerifyObjectsProcessor.h"
#include "bench/support/VX_AllocCount.h"
#include "bench/support/VX_BenchContentPage.h"

namespace {

constexpr double kElements = 12.0 * VX_kBenchPageBlocks;

struct BenchPage {
    VX_BenchContentPage content;
    CPDF_Page Make() const
    {
        const GLOB_Object dict = content.doc.NewDict(0, true);
        dict.PutCopied("Type", content.doc.NewName("Page"));
        dict.GetImpl()->DictPut(dict, "Resources", content.resources);
        dict.GetImpl()->DictPut(dict, "Contents",
                                content.doc.NewStream(GLOB_StreamData(content.bytes), content.doc.NewDict(0)));
        return CPDF_Page(dict);
    }
};

BenchPage& Page()
{
    static BenchPage page;
    return page;
}

void Finish(benchmark::State& state, uint64_t allocations)
{
    const double elements = kElements * static_cast<double>(state.iterations());
    state.SetItemsProcessed(static_cast<int64_t>(elements));
    state.counters["allocs_per_element"] = static_cast<double>(allocations) / elements;
}

void BM_ParseAndRewrite(benchmark::State& state)
{
    uint64_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const CPDF_Page page = Page().Make();
        state.ResumeTiming();
        const uint64_t before = VX_AllocationCount();
        CPDE_ElementParser parser(page, CPDE_ElementParser::BuildAll);
        CPDE_ContentRewriter rewriter(page, CPDF_ContentWriteMode::Replace, GLOB_Object(), GLOB_Object(),
                                      GLOB_Object(), CPDE_ContentRewriter::ResourceOptions);
        while (parser.Next()) {
            CPDE_Element element = parser.Current();
            rewriter.ProcessElement(element);
        }
        rewriter.Finish();
        allocations += VX_AllocationCount() - before;
    }
    Finish(state, allocations);
}
BENCHMARK(BM_ParseAndRewrite)->Unit(benchmark::kMillisecond);

void BM_Marker(benchmark::State& state)
{
    uint64_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const CPDF_Page page = Page().Make();
        state.ResumeTiming();
        const uint64_t before = VX_AllocationCount();
        CPDE_ElementParser parser(page, CPDE_ElementParser::BuildAll);
        parser.AddProcessor(TPDF_ObjectIDMarker(page));
        parser.ParseAll();
        allocations += VX_AllocationCount() - before;
    }
    Finish(state, allocations);
}
BENCHMARK(BM_Marker)->Unit(benchmark::kMillisecond);

void BM_VerifyAndRepair(benchmark::State& state)
{
    uint64_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const CPDF_Page page = Page().Make();
        {
            CPDE_ElementParser parser(page, CPDE_ElementParser::BuildAll);
            parser.AddProcessor(TPDF_ObjectIDMarker(page));
            parser.ParseAll();
        }
        state.ResumeTiming();
        const uint64_t before = VX_AllocationCount();
        TPDF_RepairTrapsProcessor repair(GLOB_Object(), GLOB_Object(), GLOB_Object(), page);
        {
            CPDE_ElementParser parser(page, CPDE_ElementParser::BuildAll);
            const int32_t index =
                parser.AddProcessor(TPDF_VerifyObjectsProcessor(GLOB_Object(), GLOB_Object(), GLOB_Object(), page));
            parser.ParseAll();
            parser.GetProcessors().QueryResult(repair, index);
        }
        // A renumbered page always takes the repair pass here.
        TPDF_ObjectIDMap map;
        map.Add(1, 1);
        map.Add(3, 2);
        repair.SetIDMap(map);
        CPDE_ElementParser parser(page, CPDE_ElementParser::BuildAll);
        parser.AddProcessor(repair);
        parser.ParseAll();
        allocations += VX_AllocationCount() - before;
    }
    Finish(state, allocations);
}
BENCHMARK(BM_VerifyAndRepair)->Unit(benchmark::kMillisecond);

} // namespace
