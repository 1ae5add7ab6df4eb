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
//
// The Real benchmarks build generated pages through the display list with the
// engine's own page input and insertion: A4 pages of 500, 5,000 and 50,000
// marked fills (rectangles, triangles and curved blobs of a few process
// colours, overlapping about twice over at every size), the same queries and
// a cancel on the real 5,000-object page, and the visible bounds of 1,000
// objects beside Clipper's union of their visible parts in the same run.

#include <benchmark/benchmark.h>

#include <polyclipping/clipper.hpp>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "CPDE/CPDE_Element.h"
#include "CPDE/CPDE_ElementParser.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "CPDF/colour/CPDF_Color.h"
#include "CPDF/colour/CPDF_ColorSpace.h"
#include "GNRC/GNRC_CancelCallback.h"
#include "GRPH/GRPH_Path.h"
#include "TENG/TENG_DisplayList.h"
#include "TENG/iTENG_DisplayListCore.h"
#include "TENG/core/TENG_EngineGlobals.h"
#include "TENG/core/TENG_GVec.h"
#include "TENG/core/TENG_BoundaryColours.h"
#include "TENG/core/TENG_BoundaryQueries.h"
#include "TENG/core/TENG_BuildDriver.h"
#include "TENG/core/TENG_CrossingPoint.h"
#include "TENG/core/TENG_EngineServices.h"
#include "TENG/core/TENG_ProgressScope.h"
#include "TENG/core/TENG_RegionIds.h"
#include "TENG/core/TENG_Selection.h"
#include "TENG/tests/TENG_RegionTestSupport.h"
#include "TPDF/TPDF_BoundaryID.h"
#include "TPDF/parameters/TPDF_ColorantDetails.h"
#include "TPDF/parameters/TPDF_DeviceColorant.h"
#include "TPDF/TPDF_EnumNames.h"
#include "bench/support/VX_AllocCount.h"
#include "bench/support/VX_BenchMapDigest.h"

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


// --- Real pages: the display list over the engine's own input ---------------

// One generated object: its flattened outline (for Clipper, times 1000) and
// its content.
struct RealShape {
    ClipperLib::Path flat;
    double cx, cy;
};

struct RealPage {
    GLOB_Doc doc{new GLOB_Memory_Impl()};
    GLOB_Object resources;
    std::string content;
    std::vector<RealShape> shapes;

    explicit RealPage(int32_t n)
    {
        doc.Create("%PDF-1.4", 0);
        resources = doc.NewDict(0, false);
        std::mt19937 rng(71u + static_cast<uint32_t>(n));
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        // Every object covers twice its share of the page on average.
        const double side = std::sqrt(2.0 * kPageWidth * kPageHeight / n);
        const char* colours[] = {"0.6 0 0 0 k", "0 0.5 0.2 0 k", "0 0 0 0.8 k", "0.3 0.3 0 0.1 k", "0 0 1 0 k"};
        const auto at = [](double v) { return static_cast<ClipperLib::cInt>(std::llround(v * 1000)); };
        for (int32_t id = 1; id <= n; ++id) {
            RealShape shape{};
            const double w = side * (0.5 + unit(rng)), h = side * (0.5 + unit(rng));
            const double x = unit(rng) * (kPageWidth - w), y = unit(rng) * (kPageHeight - h);
            shape.cx = x + w / 2;
            shape.cy = y + h / 2;
            std::string path;
            const int kind = id % 3;
            if (kind == 0) {
                path = std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(w) + " " +
                       std::to_string(h) + " re";
                shape.flat = {{at(x), at(y)}, {at(x + w), at(y)}, {at(x + w), at(y + h)}, {at(x), at(y + h)}};
            } else if (kind == 1) {
                const double px[3] = {x, x + w, x + w * 0.3}, py[3] = {y, y + h * 0.4, y + h};
                for (int k = 0; k < 3; ++k) {
                    path += std::to_string(px[k]) + " " + std::to_string(py[k]) + (k ? " l " : " m ");
                    shape.flat.push_back({at(px[k]), at(py[k])});
                }
                path += "h";
            } else {
                // A blob of two curves over the box's diagonal.
                const double x0 = x, y0 = y, x1 = x + w, y1 = y + h;
                path = std::to_string(x0) + " " + std::to_string(y0) + " m " + std::to_string(x1) + " " +
                       std::to_string(y0) + " " + std::to_string(x1) + " " + std::to_string(y0) + " " +
                       std::to_string(x1) + " " + std::to_string(y1) + " c " + std::to_string(x0) + " " +
                       std::to_string(y1) + " " + std::to_string(x0) + " " + std::to_string(y1) + " " +
                       std::to_string(x0) + " " + std::to_string(y0) + " c h";
                const auto curve = [&](double ax, double ay, double bx, double by, double cx2, double cy2, double dx,
                                       double dy) {
                    for (int t = 1; t <= 32; ++t) {
                        const double u = t / 32.0, v = 1 - u;
                        shape.flat.push_back({at(v * v * v * ax + 3 * v * v * u * bx + 3 * v * u * u * cx2 + u * u * u * dx),
                                              at(v * v * v * ay + 3 * v * v * u * by + 3 * v * u * u * cy2 + u * u * u * dy)});
                    }
                };
                shape.flat.push_back({at(x0), at(y0)});
                curve(x0, y0, x1, y0, x1, y0, x1, y1);
                curve(x1, y1, x0, y1, x0, y1, x0, y0);
                shape.flat.pop_back();
            }
            content += "/VAXO_o" + std::to_string(id) + " BMC " + colours[id % 5] + " " + path + " f EMC\n";
            shapes.push_back(std::move(shape));
        }
    }
};

TPDF_DeviceColorant RealInk(const GLOB_Doc& doc, const std::string& name, int k)
{
    std::vector<double> c(4, 0.0);
    c[static_cast<std::size_t>(k)] = 1.0;
    return TPDF_DeviceColorant(name, 0.5 + 0.3 * k, TPDF_CT_Normal, CPDF_ColorSpace::MakeDeviceCMYK(), CPDF_Color(c),
                               &doc);
}

class RealCancel : public GNRC_CancelCallback {
public:
    int32_t polls = 0, cancelAt = -1;
    std::chrono::steady_clock::time_point armedAt;
    bool ReportProgress(double) override
    {
        if (cancelAt >= 0 && ++polls == cancelAt)
            armedAt = std::chrono::steady_clock::now();
        return cancelAt >= 0 && polls >= cancelAt;
    }
};

// Builds the page's display list with the engine's own services.
TENG_DisplayList BuildReal(const RealPage& page, GNRC_CancelCallback* cancel = nullptr)
{
    TENG_EngineServices::ResetForTests();
    const double box[4] = {0, 0, kPageWidth, kPageHeight};
    const TPDF_ColorantDetails inks(
        std::vector<TPDF_DeviceColorant>{RealInk(page.doc, "Cyan", 0), RealInk(page.doc, "Magenta", 1),
                                         RealInk(page.doc, "Yellow", 2), RealInk(page.doc, "Black", 3)},
        {}, &page.doc);
    TENG_DisplayList list(box, inks, 1, 30.0);
    CPDE_ElementParser parser(GLOB_StreamData(page.content), page.resources, CPDE_ElementParser::BuildAll);
    list.Build(&parser, cancel);
    return list;
}

uint64_t g_RealGVecCalls = 0;
void* CountingRealRealloc(void* old, std::size_t bytes)
{
    ++g_RealGVecCalls;
    return std::realloc(old, bytes);
}

void BM_RealBuild(benchmark::State& state)
{
    const int32_t n = static_cast<int32_t>(state.range(0));
    const RealPage page(n);
    uint64_t allocations = 0, tableCalls = 0;
    int32_t objects = 0;
    const TENG_GVecReallocator previous = TENG_SetGVecReallocator(&CountingRealRealloc);
    for (auto _ : state) {
        const uint64_t before = VX_AllocationCount(), tablesBefore = g_RealGVecCalls;
        {
            TENG_DisplayList list = BuildReal(page);
            objects = list.HasEngine() ? list.GetCore().GetEngine()->objects.count - 1 : -1;
            if (list.HasEngine())
                VX_BenchReportDigest("real build", n, *list.GetCore().GetEngine());
        }
        allocations += VX_AllocationCount() - before;
        tableCalls += g_RealGVecCalls - tablesBefore;
    }
    TENG_SetGVecReallocator(previous);
    const double iterations = static_cast<double>(state.iterations());
    state.counters["new_per_page"] = static_cast<double>(allocations) / iterations;
    state.counters["table_reallocs_per_page"] = static_cast<double>(tableCalls) / iterations;
    state.counters["objects"] = objects;
    state.SetComplexityN(n);
}
BENCHMARK(BM_RealBuild)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Complexity()->Iterations(1)
    ->Repetitions(1);

// From the cancel's first answer (at the 2,500th poll) to the end of the
// failed build. It runs before the query page is made: the engine holds one
// page at a time.
void BM_RealCancelLatency(benchmark::State& state)
{
    const RealPage page(5000);
    double latency = 0.0;
    int32_t polls = 0;
    for (auto _ : state) {
        RealCancel cancel;
        cancel.cancelAt = 2500;
        bool cancelled = false;
        try {
            TENG_DisplayList list = BuildReal(page, &cancel);
        } catch (...) {
            cancelled = true;
        }
        if (!cancelled || cancel.polls < cancel.cancelAt) {
            state.SkipWithError("the build was not cancelled at the 2,500th poll");
            return;
        }
        latency += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - cancel.armedAt).count();
        polls = cancel.polls;
    }
    state.counters["cancel_latency_us"] = latency / static_cast<double>(state.iterations());
    state.counters["polls"] = polls;
}
BENCHMARK(BM_RealCancelLatency)->Unit(benchmark::kMillisecond)->Iterations(3);

// The real 5,000-object page, built once for the queries.
struct RealQueryPage {
    RealPage page{5000};
    TENG_DisplayList list = BuildReal(page);
};
RealQueryPage& RealQueries()
{
    static RealQueryPage* q = new RealQueryPage;
    return *q;
}

void BM_RealSelectAtPoint(benchmark::State& state)
{
    RealQueryPage& q = RealQueries();
    TENG_DisplayList::IDList ids;
    std::size_t k = 0;
    for (auto _ : state) {
        k = (k + 37) % q.page.shapes.size();
        q.list.SelectAtPoint(q.page.shapes[k].cx, q.page.shapes[k].cy, ids);
        benchmark::DoNotOptimize(ids.data());
    }
}
BENCHMARK(BM_RealSelectAtPoint)->Unit(benchmark::kMicrosecond);

void BM_RealBoundaryNearestTo(benchmark::State& state)
{
    RealQueryPage& q = RealQueries();
    const double box[4] = {0, 0, kPageWidth, kPageHeight};
    TENG_DisplayList::BoundaryList trapped, untrapped;
    std::size_t k = 0, found = 0, calls = 0;
    for (auto _ : state) {
        k = (k + 37) % q.page.shapes.size();
        trapped.clear();
        untrapped.clear();
        found += q.list.BoundaryNearestTo(q.page.shapes[k].cx, q.page.shapes[k].cy, box, 3.0, trapped, &untrapped);
        ++calls;
    }
    state.counters["found_share"] = calls ? static_cast<double>(found) / static_cast<double>(calls) : 0.0;
}
BENCHMARK(BM_RealBoundaryNearestTo)->Unit(benchmark::kMicrosecond);

void BM_RealGetSimilarBoundaries(benchmark::State& state)
{
    RealQueryPage& q = RealQueries();
    TENG_EngineServices::Instance().TENG_ResolveBoundaryID = &BenchResolve;
    TENG_DisplayList::BoundaryList trapped, untrapped;
    for (auto _ : state) {
        q.list.GetSimilarBoundaries(TPDF_BoundaryID({42}, {}), false, &trapped, &untrapped);
        benchmark::DoNotOptimize(untrapped.data());
    }
    state.counters["similar"] = static_cast<double>(untrapped.size());
    TENG_EngineServices::Instance().TENG_ResolveBoundaryID = nullptr;
}
BENCHMARK(BM_RealGetSimilarBoundaries)->Unit(benchmark::kMicrosecond);

// The visible parts of objects 1 .. count by Clipper. With every object
// knocking out every separation, a point shows one of them exactly when some
// of them holds it and no later object does: the union of the first count
// objects less the union of the rest.
double ClipperVisibleUnionArea(const RealPage& page, int32_t count)
{
    ClipperLib::Paths first, rest;
    for (std::size_t i = 0; i < page.shapes.size(); ++i)
        (static_cast<int32_t>(i) < count ? first : rest).push_back(page.shapes[i].flat);
    ClipperLib::Clipper clipper;
    clipper.AddPaths(first, ClipperLib::ptSubject, true);
    clipper.AddPaths(rest, ClipperLib::ptClip, true);
    ClipperLib::Paths visible;
    clipper.Execute(ClipperLib::ctDifference, visible, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    double area = 0.0;
    for (const ClipperLib::Path& p : visible)
        area += ClipperLib::Area(p);
    return area * 1e-6;
}

void BM_RealVisibleBounds1000(benchmark::State& state)
{
    RealQueryPage& q = RealQueries();
    if (!TENG_EngineServices::Instance().TENG_TraceVisibleOutline) {
        state.SkipWithError("no visible-outline tracer in this build");
        return;
    }
    TENG_DisplayList::IDList ids;
    for (int32_t id = 1; id <= 1000; ++id)
        ids.push_back(id);
    GRPH_Path path;
    bool ok = true;
    for (auto _ : state) {
        ok = q.list.GetVisibleBounds(ids, path) && ok;
        benchmark::DoNotOptimize(path.GetOperatorCount());
    }
    state.counters["ok"] = ok ? 1 : 0;
}
BENCHMARK(BM_RealVisibleBounds1000)->Unit(benchmark::kMillisecond);

void BM_ClipperVisibleUnion1000(benchmark::State& state)
{
    RealQueryPage& q = RealQueries();
    double area = 0.0;
    for (auto _ : state)
        area = ClipperVisibleUnionArea(q.page, 1000);
    state.counters["area"] = area;
}
BENCHMARK(BM_ClipperVisibleUnion1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
