// Page lookup by index in a 10,000-page tree: a balanced tree of nodes with
// ten kids each, and a flat tree with all pages under the root for comparison.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/document/CPDF_Page.h"
#include "CPDF/CPDF_PdfKeys.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"

namespace {

constexpr int32_t kPages = 10000;

int32_t Fill(const CPDF_Doc& doc, const GLOB_Object& node, int levels, int fanout, int32_t& next)
{
    GLOB_Impl* impl = node.GetImpl();
    const GLOB_Object kids = node.Get(CPDF_PdfKeyKids);
    int32_t count = 0;
    for (int i = 0; i < fanout && next < kPages; ++i) {
        if (levels == 1) {
            const GLOB_Object page = doc.NewDict(0, true);
            impl->DictPut(page, CPDF_PdfKeyType, doc.NewName(CPDF_PdfKeyPage));
            impl->DictPut(page, CPDF_PdfKeyParent, node);
            page.PutInteger("Id", next++);
            impl->ArrayPut(kids, impl->ArrayLength(kids), page);
            ++count;
        } else {
            const GLOB_Object child = doc.NewDict(0, true);
            impl->DictPut(child, CPDF_PdfKeyType, doc.NewName(CPDF_PdfKeyPages));
            impl->DictPut(child, CPDF_PdfKeyKids, doc.NewArray());
            impl->DictPut(child, CPDF_PdfKeyParent, node);
            impl->ArrayPut(kids, impl->ArrayLength(kids), child);
            count += Fill(doc, child, levels - 1, fanout, next);
        }
    }
    node.PutInteger(CPDF_PdfKeyCount, count);
    return count;
}

CPDF_Doc MakeDoc(int levels, int fanout)
{
    CPDF_Doc doc(new GLOB_Memory_Impl(), nullptr);
    doc.Create();
    int32_t next = 0;
    Fill(doc, doc.GetPagesRoot(), levels, fanout, next);
    return doc;
}

void LookUpEveryPage(benchmark::State& state, const CPDF_Doc& doc)
{
    uint32_t index = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(doc.GetPage(index));
        index = (index + 7919) % kPages;  // a stride that visits every page
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_GetPageBalancedTree(benchmark::State& state)
{
    const CPDF_Doc doc = MakeDoc(4, 10);
    LookUpEveryPage(state, doc);
}
BENCHMARK(BM_GetPageBalancedTree);

void BM_GetPageFlatTree(benchmark::State& state)
{
    const CPDF_Doc doc = MakeDoc(1, kPages);
    LookUpEveryPage(state, doc);
}
BENCHMARK(BM_GetPageFlatTree);

void BM_GetPageCount(benchmark::State& state)
{
    const CPDF_Doc doc = MakeDoc(4, 10);
    for (auto _ : state)
        benchmark::DoNotOptimize(doc.GetPageCount());
}
BENCHMARK(BM_GetPageCount);

}  // namespace
