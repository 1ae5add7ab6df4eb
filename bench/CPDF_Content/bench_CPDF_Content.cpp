// Writing graphics-state changes: 100,000 content elements drawn from a pool
// of 64 states (clip depth 0 to 8, four colour families, three CTMs, changing
// overprint, stroke adjustment, smoothness and transfer), each written as the
// changes from the state before into one content stream, with a resources
// dictionary whose lookup cache finds the ExtGStates and colour spaces it
// already holds. Counters: elements per second, heap allocations per element,
// and the resources in the dictionary at the end (flat when states repeat).

#include <benchmark/benchmark.h>

#include "bench/support/VX_AllocCount.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

#include "CPDF/content/CPDF_ContentWriter.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "CPDF/gstate/CPDF_GraphicsStateStack.h"
#include "CPDF/resource/CPDF_ResourceCache.h"
#include "CPDF/resource/CPDF_ResourcesDict.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/syntax/GLOB_OperandStack.h"
#include "GRPH/GRPH_PathOperator.h"

namespace {

constexpr int kPool = 64;

CPDF_Path Rect(double x, double y, double w, double h)
{
    GLOB_OperandStack ops;
    for (double v : {x, y, w, h})
        ops.PushReal(v);
    CPDF_Path path;
    path.AddOperatorFromOperands(GRPH_PathOperator::Rect, ops);
    path.SetFillRule(GRPH_Path::kNonZero);
    return path;
}

std::vector<CPDF_GraphicsState> MakePool(const GLOB_Doc& doc)
{
    std::vector<CPDF_Path> clips;
    for (int d = 0; d < 8; ++d)
        clips.push_back(Rect(d * 5.0, d * 5.0, 500 - d * 10.0, 700 - d * 10.0));
    const CPDF_ColorSpace spaces[] = {
        CPDF_ColorSpace::MakeDeviceGray(), CPDF_ColorSpace::MakeDeviceRGB(), CPDF_ColorSpace::MakeDeviceCMYK(),
        CPDF_ColorSpace(doc.ParseObject("[/Separation /Spot /DeviceCMYK << /FunctionType 2 /Domain [0 1] "
                                        "/C0 [0 0 0 0] /C1 [0 0 1 0] /N 1 >>]",
                                        0))};
    const int32_t components[] = {1, 3, 4, 1};
    const GLOB_Object transfer = doc.ParseObject("<< /FunctionType 2 /Domain [0 1] /C0 [1] /C1 [0] /N 1 >>", 0);
    std::vector<CPDF_GraphicsState> pool;
    for (int k = 0; k < kPool; ++k) {
        CPDF_GraphicsState s;
        for (int d = 0; d < k % 9; ++d)
            s.IntersectClipPath(clips[static_cast<size_t>(d)]);
        s.SetCTM(GRPH_Matrix(1 + k % 3, 0, 0, 1 + k % 3, 10.0 * (k % 3), 0));
        const int family = k % 4;
        s.SetFillColorSpace(spaces[family]);
        std::vector<double> values(static_cast<size_t>(components[family]), (k % 5) / 4.0);
        s.SetFillColor(CPDF_Color(values.data(), components[family]));
        s.SetStrokeColorSpace(spaces[(family + 1) % 4]);
        std::vector<double> strokeValues(static_cast<size_t>(components[(family + 1) % 4]), (k % 3) / 2.0);
        s.SetStrokeColor(CPDF_Color(strokeValues.data(), components[(family + 1) % 4]));
        s.SetLineWidth(0.5 + k % 4);
        s.SetStrokeOverprint(k % 2 == 1);
        s.SetFillOverprint(k % 4 == 1);
        s.SetStrokeAdjustment(k % 3 == 0);
        s.SetSmoothness(k % 5 == 0 ? 0.1 : 0.02);
        if (k % 7 == 0)
            s.SetTransfer(transfer);
        if (k % 6 == 0)
            s.SetDashPattern(CPDF_DashPattern(0, {3, 2}));
        pool.push_back(s);
    }
    return pool;
}

int32_t CountResources(const CPDF_ResourcesDict& resources)
{
    int32_t count = 0;
    for (const char* category : {"ExtGState", "ColorSpace"}) {
        const GLOB_Object dict = resources.GetCategoryDictionary(category);
        if (dict.GetType() == GLOB_TypeDict)
            count += dict.GetImpl()->DictCountKeys(dict);
    }
    return count;
}

void BM_WriteStateChanges(benchmark::State& state)
{
    GLOB_Doc doc(new GLOB_Memory_Impl());
    doc.Create("%PDF-1.4", 0);
    const std::vector<CPDF_GraphicsState> pool = MakePool(doc);
    uint64_t allocations = 0, elements = 0;
    int32_t resourceCount = 0;
    const int kElements = static_cast<int>(state.range(0));
    for (auto _ : state) {
        CPDF_ResourcesDict resources(doc.NewDict(0, true), CPDF_RCO_ColorSpace | CPDF_RCO_ExtGState |
                                                               CPDF_RCO_TransferFunctions);
        GLOB_StreamData data(GLOB_Object(), GLOB_Object(), 0);
        CPDF_ContentWriter writer(data);
        CPDF_GraphicsStateStack stack;
        const uint64_t before = VX_AllocationCount();
        for (int i = 0; i < kElements; ++i)
            pool[static_cast<size_t>((i * 7 + i / kPool) % kPool)].WriteChanges(writer, resources, stack,
                                                                                   CPDF_GSW_All);
        allocations += VX_AllocationCount() - before;
        elements += kElements;
        writer.Close();
        resourceCount = CountResources(resources);
    }
    state.SetItemsProcessed(static_cast<int64_t>(elements));
    state.counters["allocs_per_element"] = static_cast<double>(allocations) / static_cast<double>(elements);
    state.counters["resources"] = resourceCount;
}
// 1,000 and 10,000 elements for comparison: the resource count levels off once
// every transition between pool states has been met.
BENCHMARK(BM_WriteStateChanges)->Arg(1000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
