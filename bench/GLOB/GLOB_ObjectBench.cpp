// Deep copy and deep comparison of an in-memory tree of about 100,000 objects,
// and dictionary lookups.

#include <benchmark/benchmark.h>

#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"

namespace {

// A page-tree-like tree: indirect dictionaries that share a resource
// dictionary, each with scalars, a name, a string and an array of numbers.
// Returns the root and counts the objects made.
GLOB_Object MakeTree(const GLOB_Doc& doc, int targetObjects, int& made)
{
    const GLOB_Object resources = doc.NewDict(2, true);
    resources.PutText("ProcSet", "PDF");
    made = 2;
    const GLOB_Object kids = doc.NewArray(0, true);
    const GLOB_Object root = doc.NewDict(2, true);
    root.GetImpl()->DictPut(root, "Kids", kids);
    made += 2;
    GLOB_Impl* impl = doc.GetImpl();
    for (int32_t i = 0; made < targetObjects; ++i) {
        const GLOB_Object page = doc.NewDict(8, true);
        impl->DictPut(page, "Type", doc.NewName("Page"));
        impl->DictPut(page, "Parent", root);
        impl->DictPut(page, "Resources", resources);
        page.PutInteger("Rotate", i % 4 * 90);
        page.PutReal("UserUnit", 1.5);
        page.PutText("Label", "page");
        const GLOB_Object box = doc.NewArray(16);
        for (int32_t j = 0; j < 16; ++j)
            impl->ArrayPut(box, j, doc.NewReal(j * 0.5));
        impl->DictPut(page, "MediaBox", box);
        impl->ArrayPut(kids, i, page);
        made += 24;
    }
    return root;
}

void BM_DeepCopy100k(benchmark::State& state)
{
    const GLOB_Doc source = GLOB_NewMemoryDoc();
    int made = 0;
    const GLOB_Object root = MakeTree(source, 100000, made);
    for (auto _ : state) {
        const GLOB_Doc target = GLOB_NewMemoryDoc();
        benchmark::DoNotOptimize(target.CopyObject(root, true));
    }
    state.counters["objects"] = made;
    state.SetItemsProcessed(state.iterations() * made);
}
BENCHMARK(BM_DeepCopy100k)->Unit(benchmark::kMillisecond);

void BM_DeepCompare100k(benchmark::State& state)
{
    const GLOB_Doc source = GLOB_NewMemoryDoc();
    const GLOB_Doc target = GLOB_NewMemoryDoc();
    int made = 0;
    const GLOB_Object root = MakeTree(source, 100000, made);
    const GLOB_Object copy = target.CopyObject(root, true);
    for (auto _ : state) {
        const bool equal = GLOB_Object::CompareDeep(root, copy);
        if (!equal)
            state.SkipWithError("copies differ");
        benchmark::DoNotOptimize(equal);
    }
    state.counters["objects"] = made;
    state.SetItemsProcessed(state.iterations() * made);
}
BENCHMARK(BM_DeepCompare100k)->Unit(benchmark::kMillisecond);

void BM_DictLookup(benchmark::State& state)
{
    const GLOB_Doc doc = GLOB_NewMemoryDoc();
    const GLOB_Object dict = doc.NewDict(8);
    const std::string keys[] = {"Type", "Parent", "Resources", "MediaBox", "CropBox", "Rotate", "Contents", "Annots"};
    for (const std::string& key : keys)
        dict.PutInteger(key, 1);
    GLOB_Impl* impl = doc.GetImpl();
    GLOB_Object out;
    for (auto _ : state) {
        for (const std::string& key : keys)
            benchmark::DoNotOptimize(impl->DictGetIfKnown(dict, key, out));
    }
    state.SetItemsProcessed(state.iterations() * 8);
}
BENCHMARK(BM_DictLookup);

}  // namespace
