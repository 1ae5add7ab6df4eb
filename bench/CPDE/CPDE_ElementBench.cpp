// Elements are made for every operator group of every page and copied
// freely: making, copying and passing one through a chain, and writing a
// page of path elements back, with the heap allocations of each.

#include <benchmark/benchmark.h>

#include "CPDE/CPDE_AppendElement.h"
#include "CPDE/CPDE_Element.h"
#include "CPDE/CPDE_ProcessorChain.h"
#include "CPDF/content/CPDF_ContentWriter.h"
#include "CPDF/gstate/CPDF_GraphicsStateStack.h"
#include "CPDF/content/CPDF_Path.h"
#include "CPDF/resource/CPDF_ResourceCache.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/syntax/GLOB_OperandStack.h"
#include "GRPH/GRPH_PathOperator.h"
#include "bench/support/VX_AllocCount.h"

namespace {

CPDF_Path Rect(double x, double y)
{
    GLOB_OperandStack ops;
    for (double v : {x, y, 10.0, 10.0})
        ops.PushReal(v);
    CPDF_Path path;
    path.AddOperatorFromOperands(GRPH_PathOperator::Rect, ops);
    return path;
}

class PassOn : public CPDE_ElementProcessorBase {
public:
    CPDE_ElementProcessorBase* Clone() const override { return new PassOn(*this); }
};

void BM_MakeCopyAndChain(benchmark::State& state)
{
    const CPDF_GraphicsState gs;
    const CPDF_MarkList marks;
    const CPDF_ResourcesDict resources;
    const CPDF_Path path = Rect(0, 0);
    CPDE_ElementList out;
    out.reserve(1 << 20);
    CPDE_ProcessorChain chain;
    for (int i = 0; i < 4; ++i)
        chain.Append(PassOn());
    chain.Append(CPDE_AppendElement(&out));
    const std::uint64_t before = VX_AllocationCount();
    for (auto _ : state)
    {
        CPDE_Element e = CPDE_Element::MakePath(22, -1, path, gs, marks, resources);
        CPDE_Element copy = e;
        chain.Process(copy);
        if (out.size() == out.capacity())
            out.clear();
    }
    state.counters["allocs/element"] =
        benchmark::Counter(static_cast<double>(VX_AllocationCount() - before) / state.iterations());
}
BENCHMARK(BM_MakeCopyAndChain);

void BM_WritePathPage(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    CPDE_ElementList elements;
    CPDF_GraphicsState gs;
    for (int i = 0; i < n; ++i)
    {
        CPDF_GraphicsState s = gs;
        s.SetLineWidth(1 + i % 3);
        elements.push_back(CPDE_Element::MakePath(i % 2 ? 22 : 48, i % 7 == 0 ? 69 : -1, Rect(i % 50, i / 50), s,
                                                  CPDF_MarkList(), CPDF_ResourcesDict()));
    }
    GLOB_Doc doc(new GLOB_Memory_Impl());
    doc.Create("%PDF-1.4", 0);
    for (auto _ : state)
    {
        CPDF_ResourcesDict resources(doc.NewDict(0, false), CPDF_RCO_All);
        CPDF_GraphicsStateStack written;
        CPDF_MarkList open;
        GLOB_StreamData data(GLOB_Object(), GLOB_Object(), 0);
        CPDF_ContentWriter writer(data);
        for (const CPDE_Element& e : elements)
            e.Write(writer, resources, written, open);
        writer.Close();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_WritePathPage)->Arg(1000);

}  // namespace
