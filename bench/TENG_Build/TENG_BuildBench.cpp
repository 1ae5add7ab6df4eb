// A page in the trap engine: the build driver over A4 pages of 500, 5,000 and
// 50,000 marked elements (ms and operator new calls per page), and on the
// 5,000-object page the editor's queries (TENG_SelectAtPoint,
// TENG_ObjectsInBox, TENG_BoundaryNearestTo, TENG_GetSimilarBoundaries, µs per
// call) and the latency of a cancel during the build.
//
// The page input and the geometry rebuild are stand-ins here: each element
// becomes one square object entered by hand (its ring and grid lists), so the
// figures measure the driver, the whole-page analysis and the queries, not
// the crossing search of a real insertion. The squares are disjoint, on a
// regular lattice, in four colours.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "CPDE/CPDE_Element.h"
#include "CPDE/CPDE_ElementParser.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Memory_Impl.h"
#include "GLOB/GLOB_StreamData.h"
#include "GNRC/GNRC_CancelCallback.h"
#include "TENG/core/TENG_BoundaryColours.h"
#include "TENG/core/TENG_BoundaryQueries.h"
#include "TENG/core/TENG_BuildDriver.h"
#include "TENG/core/TENG_EngineServices.h"
#include "TENG/core/TENG_ProgressScope.h"
#include "TENG/core/TENG_RegionIds.h"
#include "TENG/core/TENG_Selection.h"
#include "TENG/tests/TENG_RegionTestSupport.h"
#include "TPDF/TPDF_BoundaryID.h"
#include "bench/support/VX_AllocCount.h"

namespace {

constexpr double kPageWidth = 595.0, kPageHeight = 842.0;

// The lattice of n squares over the page.
struct BuildLattice {
    int32_t columns;
    double step, size;
    explicit BuildLattice(int32_t n)
    {
        columns = static_cast<int32_t>(std::ceil(std::sqrt(static_cast<double>(n) * kPageWidth / kPageHeight)));
        step = kPageWidth / columns;
        size = step * 0.8;
    }
    double X(int32_t k) const { return (k % columns) * step + 0.5; }
    double Y(int32_t k) const { return (k / columns) * step + 0.5; }
};

struct BuildBenchState {
    BuildLattice lattice{500};
    TENG_GVec scratch;
    int64_t cancelArmedAt = 0;
    int32_t cancelAfter = -1;
    bool cancelArmed = false;
};

BuildBenchState& Bench()
{
    static BuildBenchState state;
    return state;
}

// Enters the element's square as object `id` (the stand-in of page input).
int BenchInput(const CPDE_Element&, const CPDE_Element*, TENG_EngineContext& c, int32_t id, int32_t& order,
               const std::vector<std::string>&, TENG_PathSet&, TENG_PathSet&, float*, uint8_t*)
{
    BuildBenchState& b = Bench();
    const int32_t k = id - 1;
    const double x = b.lattice.X(k), y = b.lattice.Y(k), s = b.lattice.size;
    TENG_ObjectRecord r{};
    r.externalId = id;
    r.order = ++order;
    r.firstSpath = c.subPaths.count;
    r.imagePlacement = -1;
    float colour[2] = {0.25f * static_cast<float>(k % 4), 0.5f};
    std::memcpy(c.objectColours.AppendRaw(), colour, sizeof(colour));
    r.colourRow = c.objectColours.count - 1;
    r.box[0] = static_cast<float>(x);
    r.box[1] = static_cast<float>(x + s);
    r.box[2] = static_cast<float>(y);
    r.box[3] = static_cast<float>(y + s);
    c.objects.Append<TENG_ObjectRecord>(r);
    const int32_t object = c.objects.count - 1;
    const TENG_Point p[4] = {{x, y}, {x, y + s}, {x + s, y + s}, {x + s, y}};
    const int32_t spath = c.subPaths.count;
    const int32_t firstSeg = c.segments.count;
    for (int32_t i = 0; i < 4; ++i) {
        c.lines.Append<TENG_LineRec>(TENG_LineRec{{p[i], p[(i + 1) % 4]}});
        c.segments.Append<TENG_Segment>(TENG_Segment{spath, i, c.lines.count - 1});
    }
    TENG_SpathRecord& sp = c.subPaths.Append<TENG_SpathRecord>(TENG_SpathRecord{});
    sp.path.segCount = 4;
    sp.path.firstSeg = firstSeg;
    sp.context = &c;
    sp.object = object;
    c.subPathCount = c.subPaths.count;
    TENG_InitSpathRing(c, object, spath);
    c.Object(object).spathCount = 1;
    c.grid.AddItemAt(spath, x, y);
    for (int32_t i = 0; i < 4; ++i)
        c.grid.AddSegment(c, firstSeg + i, 0.03, b.scratch);
    if (b.cancelAfter >= 0 && id == b.cancelAfter) {
        b.cancelArmed = true;
        b.cancelArmedAt = std::chrono::duration_cast<std::chrono::nanoseconds>(
                              std::chrono::steady_clock::now().time_since_epoch())
                              .count();
    }
    return 1;
}

class BenchCancel : public GNRC_CancelCallback {
public:
    bool ReportProgress(double) override { return Bench().cancelArmed; }
};

std::vector<CPDE_Element> MarkedElements(int32_t n)
{
    GLOB_Doc doc(new GLOB_Memory_Impl());
    doc.Create("%PDF-1.4", 0);
    std::string content;
    for (int32_t id = 1; id <= n; ++id)
        content += "/VAXO_o" + std::to_string(id) + " BMC 0 0 1 1 re f EMC\n";
    CPDE_ElementParser parser(GLOB_StreamData(content), doc.NewDict(0, false), CPDE_ElementParser::BuildAll);
    std::vector<CPDE_Element> out;
    while (parser.Next())
        out.push_back(parser.Current());
    return out;
}

// A context for the A4 page with cells of 4 points and two separations.
void SetUpPage(TENG_EngineContext& c)
{
    c.SetLimits(100, 500, 1000, 1000, 1000, 1000, 1000, 15, 1000, 1000, 100);
    c.parameters.separationRecords.assign(2, TENG_SeparationRecord{});
    for (auto& r : c.parameters.separationRecords)
        r.colorantType = 1;
    c.InitForPage(2, 0.03, 1.0, 1.0, -1.0, -1.0, kPageWidth + 1, kPageHeight + 1, 1.0, 1.0);
    c.pardlim = 0.03;
}

void Drive(TENG_EngineContext& c, const std::vector<CPDE_Element>& elements)
{
    std::size_t next = 0;
    TENG_BuildFromElements(
        [&](CPDE_Element& e) {
            if (next >= elements.size())
                return false;
            e = elements[next++];
            return true;
        },
        c, {"Cyan", "Black"});
}

void InstallBenchServices(int32_t n)
{
    Bench().lattice = BuildLattice(n);
    Bench().scratch.Init(static_cast<int32_t>(sizeof(TENG_CellId)), 16, 1, 0);
    TENG_EngineServices::Instance().TENG_InputElement = &BenchInput;
}

void BM_BuildDriver(benchmark::State& state)
{
    const int32_t n = static_cast<int32_t>(state.range(0));
    const std::vector<CPDE_Element> elements = MarkedElements(n);
    InstallBenchServices(n);
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = VX_AllocationCount();
        {
            TENG_EngineContext c;
            SetUpPage(c);
            Drive(c, elements);
            benchmark::DoNotOptimize(c.objects.count);
        }
        allocations += VX_AllocationCount() - before;
    }
    state.counters["new_per_page"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.SetComplexityN(n);
}
BENCHMARK(BM_BuildDriver)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity();

// The built 5,000-object page, shared by the query benchmarks.
TENG_EngineContext& QueryPage()
{
    static TENG_EngineContext* page = [] {
        InstallBenchServices(5000);
        auto* c = new TENG_EngineContext;
        SetUpPage(*c);
        Drive(*c, MarkedElements(5000));
        return c;
    }();
    return *page;
}

void BM_SelectAtPoint(benchmark::State& state)
{
    TENG_EngineContext& c = QueryPage();
    const BuildLattice& l = Bench().lattice;
    std::vector<int32_t> ids;
    int32_t k = 0;
    for (auto _ : state) {
        ids.clear();
        k = (k + 37) % 5000;
        TENG_SelectAtPoint(c, l.X(k) + l.size / 2, l.Y(k) + l.size / 2, ids);
        benchmark::DoNotOptimize(ids.data());
    }
}
BENCHMARK(BM_SelectAtPoint)->Unit(benchmark::kMicrosecond);

void BM_ObjectsInBox(benchmark::State& state)
{
    TENG_EngineContext& c = QueryPage();
    std::vector<int32_t> ids;
    const double rect[4] = {100, 100, 140, 140};
    for (auto _ : state) {
        ids.clear();
        TENG_ObjectsInBox(c, rect, false, ids);
        benchmark::DoNotOptimize(ids.data());
    }
}
BENCHMARK(BM_ObjectsInBox)->Unit(benchmark::kMicrosecond);

void BM_BoundaryNearestTo(benchmark::State& state)
{
    TENG_EngineContext& c = QueryPage();
    const BuildLattice& l = Bench().lattice;
    const double page[4] = {0, 0, kPageWidth, kPageHeight};
    std::vector<TPDF_BoundaryID> trapped, untrapped;
    int32_t k = 0;
    for (auto _ : state) {
        trapped.clear();
        untrapped.clear();
        k = (k + 37) % 5000;
        TENG_BoundaryNearestTo(c, l.X(k) + l.size / 2, l.Y(k) + l.size * 0.9, page, 3.0, trapped, &untrapped);
        benchmark::DoNotOptimize(untrapped.data());
    }
}
BENCHMARK(BM_BoundaryNearestTo)->Unit(benchmark::kMicrosecond);

bool BenchResolve(const TPDF_BoundaryID& id, TENG_EngineContext& c, int32_t& owner, int32_t& a, int32_t& b,
                  int32_t& side)
{
    std::vector<int32_t> s1, s2;
    id.GetSides(&s1, &s2);
    owner = s1.empty() ? 0 : TENG_GenIDToIndex(c, s1[0]);
    a = owner;
    b = 0;
    side = 1;
    return owner > 0;
}

void BM_GetSimilarBoundaries(benchmark::State& state)
{
    TENG_EngineContext& c = QueryPage();
    TENG_EngineServices::Instance().TENG_ResolveBoundaryID = &BenchResolve;
    std::vector<TPDF_BoundaryID> trapped, untrapped;
    for (auto _ : state) {
        TENG_GetSimilarBoundaries(c, TPDF_BoundaryID({42}, {}), false, &trapped, &untrapped);
        benchmark::DoNotOptimize(untrapped.data());
    }
    state.counters["similar"] = static_cast<double>(untrapped.size());
}
BENCHMARK(BM_GetSimilarBoundaries)->Unit(benchmark::kMicrosecond);

// From the cancel's arrival (at element 2,500 of 5,000) to the build's end.
void BM_CancelLatency(benchmark::State& state)
{
    const std::vector<CPDE_Element> elements = MarkedElements(5000);
    InstallBenchServices(5000);
    double latency = 0.0;
    for (auto _ : state) {
        Bench().cancelAfter = 2500;
        Bench().cancelArmed = false;
        BenchCancel cancel;
        TENG_EngineContext c;
        SetUpPage(c);
        try {
            TENG_ProgressScope scope(&cancel);
            Drive(c, elements);
        } catch (...) {
        }
        const int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                std::chrono::steady_clock::now().time_since_epoch())
                                .count();
        latency += static_cast<double>(now - Bench().cancelArmedAt) * 1e-3;
    }
    Bench().cancelAfter = -1;
    state.counters["cancel_latency_us"] = latency / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CancelLatency)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
