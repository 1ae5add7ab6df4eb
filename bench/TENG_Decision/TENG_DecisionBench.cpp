// Trap decisions over random pairs of colours in four process and two spot
// inks: the cost of one decision once its buffers are warm (the rules alone,
// and a million decisions through the engine context), the cost of
// scheduling and averaging the samples of one image boundary, and the side
// colours of 10,000 image boundaries sampled along their outlines, with the
// colour cache cold (every boundary sampled) and warm (every boundary found
// in the cache). Allocations are counted per decision and per boundary.
//
// The sampling source is a synthetic gradient whose colour at a point costs
// a few multiplications, so the figures are the decision's own cost.

#include <benchmark/benchmark.h>

#include <array>
#include <random>
#include <vector>

#include <cstring>
#include <memory>

#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_Ring.h"
#include "TENG/geometry/TENG_SubPathPositions.h"
#include "TENG/input/iTENG_ProcessorCoreBase.h"
#include "TENG/trapgen/TENG_DecideTrap.h"
#include "TENG/trapgen/TENG_DecisionScratch.h"
#include "TENG/trapgen/TENG_DecisionSides.h"
#include "TENG/trapgen/TENG_SideColorRules.h"
#include "TENG/trapgen/TENG_SideColors.h"
#include "TPDF/TPDF_EnumNames.h"
#include "bench/support/VX_AllocCount.h"

namespace {

constexpr int32_t kInks = 6;
constexpr int32_t kPairs = 4096;

struct DecisionBenchData {
    TENG_TrapSettings settings;
    std::array<TENG_SeparationRecord, kInks> records{};
    std::vector<std::array<float, kInks>> colours;
    DecisionBenchData() {
        settings.stepLimitAbsolute = 0.05;
        settings.commonDensityLimit = 1.6;
        settings.slidingTrapLimit = 0.7;
        settings.trapWidth = 0.25;
        settings.trapHeight = 0.25;
        settings.blackWidthScaling = 1.5;
        settings.blackColorLimit = 0.8;
        settings.opacityColorLimit = 0.95;
        settings.imageToObjectTrapping = true;
        settings.colorantSettings.assign(kInks, TENG_ColorantSettings{0.25, 0.7, false});
        settings.colorantSettings[3].treatAsBlack = true;
        const double weights[kInks] = {0.53, 0.66, 0.13, 0.84, 0.6, 0.4};
        for (int32_t i = 0; i < kInks; ++i) records[static_cast<size_t>(i)] = {weights[i], TPDF_CT_Normal, i};
        std::mt19937 rng(42);
        std::uniform_real_distribution<float> tint(0.0f, 1.0f);
        std::bernoulli_distribution blank(0.4);
        colours.resize(2 * kPairs);
        for (auto& c : colours)
            for (float& t : c) t = blank(rng) ? 0.0f : tint(rng);
    }
};

void BM_Decision(benchmark::State& state) {
    DecisionBenchData data;
    const TENG_DecisionObject objA{1, 0, 0, 0.0, 0.0f, 0};
    const TENG_DecisionObject objB{2, 0, 0, 0.0, 0.0f, 0};
    std::array<float, kInks> tints{};
    std::array<uint8_t, kInks> flags{};
    std::array<uint8_t, kInks> eligible{};
    TENG_TrapDecisionOutput out;
    out.tints = tints.data();
    out.flags = flags.data();
    int64_t traps = 0;
    size_t i = 0;
    for (auto _ : state) {
        const TENG_DecisionSide a{1, data.colours[2 * i].data(), &objA, 1};
        const TENG_DecisionSide b{2, data.colours[2 * i + 1].data(), &objB, 1};
        traps += TENG_DecideSides(kInks, data.records.data(), data.settings, a, b, eligible.data(), out);
        i = (i + 1) % kPairs;
    }
    benchmark::DoNotOptimize(traps);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Decision);

// One image boundary of runs between 0.5 and 40 pt: schedule and average.
void BM_BoundarySampling(benchmark::State& state) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> length(0.5, 40.0);
    std::vector<double> runs(4);
    for (double& r : runs) r = length(rng);
    std::array<float, kInks> tints{};
    const std::array<uint8_t, kInks> needs{1, 1, 1, 1, 0, 0};
    for (auto _ : state) {
        TENG_SampleSchedule schedule;
        int32_t samples = 0;
        for (double r : runs) samples += schedule.Next(r).count;
        for (int32_t i = 0; i < 4; ++i) tints[static_cast<size_t>(i)] = 0.5f * static_cast<float>(samples);
        benchmark::DoNotOptimize(TENG_AverageSampledTints(kInks, needs.data(), schedule.TotalWeight(), tints.data()));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BoundarySampling);

// A sampling source whose colour varies over the page.
class DecisionBenchGradient : public iTENG_ProcessorCoreBase
{
public:
    DecisionBenchGradient() : iTENG_ProcessorCoreBase({}, {}, {}, GLOB_Object(), GLOB_Object()) {}
    int32_t GetElementKind() const override { return 2; }
    bool IsEquivalent(const iTENG_ProcessorCoreBase&) const override { return false; }
    bool GetFillOverprint() const override { return false; }
    GRPH_Matrix GetMatrix() override { return GRPH_Matrix(1200, 0, 0, 1200, 0, 0); }
    GRPH_Matrix GetInverseMatrix() override { return GRPH_Matrix(1.0 / 1200, 0, 0, 1.0 / 1200, 0, 0); }
    CPDF_GraphicsState GetGraphicsState() const override { return CPDF_GraphicsState(); }
    void GetNominalColor(TENG_TintVector& out) const override { out.assign(kInks, {}); }
    void GetAverageColor(TENG_TintVector& out) override { out.assign(kInks, {}); }
    void GetColorAt(const GRPH_Point& p, TENG_TintVector& out) override
    {
        out.resize(kInks);
        for (int32_t i = 0; i < kInks; ++i)
            out[static_cast<size_t>(i)] = CPDF_PaintedColorant{i < 4 ? (p.x + p.y * i) * 0.25 : 0.0, i < 4 ? 1 : 0, 1};
    }
    void WriteTrap(const CPDF_Path&, const GRPH_Point&, double, int32_t, const TENG_TintVector&, const CPDF_Color*,
                   CPDF_ResourcesDict&, std::vector<CPDE_Element>&) override
    {
    }
    uint64_t GetRasterSize() const override { return 0; }
    void ReleaseRaster() override {}
};

// An engine context of six inks holding flat objects of random colours and
// image objects: 10 x 10 pt squares whose left edge lies on paper and whose
// other edges border one flat object, all sampled from one gradient.
struct DecisionBenchPage {
    DecisionBenchPage(int32_t flats, int32_t images)
    {
        c.SetLimits(1000, 20000, 20000, 20000, 1000, 1000, 1000, 15, 1000, 1000, 100);
        c.parameters.separationRecords.assign(kInks, TENG_SeparationRecord{});
        const double weights[kInks] = {0.53, 0.66, 0.13, 0.84, 0.6, 0.4};
        for (int32_t i = 0; i < kInks; ++i)
            c.parameters.separationRecords[static_cast<size_t>(i)] = {weights[i], TPDF_CT_Normal, i};
        c.InitForPage(kInks, 0.03, 1.0, 1.0, -1.0, -1.0, 1201.0, 1201.0, 24.0, 24.0);
        c.pardlim = 0.03;
        std::mt19937 rng(42);
        std::uniform_real_distribution<float> tint(0.0f, 1.0f);
        std::bernoulli_distribution blank(0.4);
        std::array<float, kInks> colour{};
        for (int32_t i = 0; i < flats; ++i) {
            for (float& t : colour) t = blank(rng) ? 0.0f : tint(rng);
            flatObjects.push_back(Object(colour, 0));
        }
        if (images == 0) return;
        c.samplingSources.push_back(TENG_SamplingSource{std::make_shared<DecisionBenchGradient>(), 0.0, 0.0});
        const int32_t around = flatObjects.empty() ? 0 : flatObjects[0];
        colour.fill(0.5f);
        for (int32_t i = 0; i < images; ++i) {
            const int32_t o = Object(colour, 4);
            c.Object(o).imagePlacement = 0;
            const double x = 12.0 * (i % 100), y = 12.0 * (i / 100);
            Square(o, x, y, around);
            imageObjects.push_back(o);
        }
        flatAround = around;
    }

    int32_t Object(const std::array<float, kInks>& colour, int32_t type)
    {
        std::memcpy(c.objectColours.AppendRaw(), colour.data(), sizeof colour);
        TENG_ObjectRecord r{};
        r.externalId = c.objects.count;
        r.order = c.objects.count;
        r.description[0] = type;
        r.colourRow = c.objectColours.count - 1;
        r.imagePlacement = -1;
        r.firstSpath = c.subPaths.count;
        c.objects.Append<TENG_ObjectRecord>(r);
        return c.objects.count - 1;
    }

    // The object's square spath: its left edge on paper, the rest on `other`.
    void Square(int32_t object, double x, double y, int32_t other)
    {
        const TENG_Point points[4] = {{x, y}, {x, y + 10}, {x + 10, y + 10}, {x + 10, y}};
        const int32_t spath = c.subPaths.count;
        const int32_t firstSeg = c.segments.count;
        for (int32_t i = 0; i < 4; ++i) {
            c.lines.Append<TENG_LineRec>(TENG_LineRec{{points[i], points[(i + 1) % 4]}});
            c.segments.Append<TENG_Segment>(TENG_Segment{spath, i, c.lines.count - 1});
        }
        TENG_SpathRecord& s = c.subPaths.Append<TENG_SpathRecord>(TENG_SpathRecord{});
        s.path.segCount = 4;
        s.path.firstSeg = firstSeg;
        s.context = &c;
        s.object = object;
        c.subPathCount = c.subPaths.count;
        TENG_InitSpathRing(c, object, spath);
        c.Object(object).firstSpath = spath;
        c.Object(object).spathCount = 1;
        TENG_Ring ring(c, spath);
        for (int32_t seg : {0, 1}) {
            const TENG_PathPosition p{seg, TENG_WholeCurve, 0.0};
            TENG_Point at;
            TENG_SubPathPointAt(at, spath, p, c);
            ring.SplitArc(ring.FindArcAtPosition(p), p, at, -1, 0);
        }
        const int32_t first = c.Spath(spath).firstArc;
        c.arcTable.At(first).left = 0;
        c.arcTable.At(c.arcTable.At(first).next).left = other;
    }

    TENG_EngineContext c;
    std::vector<int32_t> flatObjects, imageObjects;
    int32_t flatAround = 0;
};

void ReportAllocations(benchmark::State& state, uint64_t allocations, const char* name)
{
    state.counters[name] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

// A million decisions between flat objects of the engine context.
void BM_ContextDecision(benchmark::State& state)
{
    DecisionBenchPage page(2 * kPairs, 0);
    const TENG_TrapSettings settings = DecisionBenchData().settings;
    std::array<float, kInks> tints{};
    std::array<uint8_t, kInks> flags{};
    TENG_TrapDecisionOutput out;
    out.tints = tints.data();
    out.flags = flags.data();
    TENG_DecideTrap(page.c, 0, page.flatObjects[0], page.flatObjects[1], settings, out);  // warm
    int64_t traps = 0;
    size_t i = 0;
    const uint64_t before = VX_AllocationCount();
    for (auto _ : state) {
        traps += TENG_DecideTrap(page.c, 0, page.flatObjects[2 * i], page.flatObjects[2 * i + 1], settings, out);
        i = (i + 1) % kPairs;
    }
    ReportAllocations(state, VX_AllocationCount() - before, "allocs_per_decision");
    benchmark::DoNotOptimize(traps);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ContextDecision)->Iterations(1000000);

// The side colours of 10,000 image boundaries: one iteration is one
// boundary. Cold: the cache is emptied before each pass over the page, so
// every boundary is sampled (21 samples along its 30 pt run). Warm: every
// boundary is found in the cache.
void BM_ImageBoundarySides(benchmark::State& state)
{
    constexpr int32_t kBoundaries = 10000;
    const bool warm = state.range(0) != 0;
    DecisionBenchPage page(1, kBoundaries);
    std::array<float, kInks> a{}, b{};
    auto pass = [&] {
        for (int32_t o : page.imageObjects)
            TENG_SideColors(page.c, o, o, page.flatAround, a.data(), b.data(), TENG_SCM_ExtrasByPaintingOrder);
    };
    pass();  // warm scratch and cache
    int32_t k = 0;
    uint64_t allocations = 0;
    for (auto _ : state) {
        if (!warm && k == 0) {
            state.PauseTiming();
            page.c.colourMap.Clear();
            state.ResumeTiming();
        }
        const int32_t o = page.imageObjects[static_cast<size_t>(k)];
        const uint64_t before = VX_AllocationCount();
        benchmark::DoNotOptimize(
            TENG_SideColors(page.c, o, o, page.flatAround, a.data(), b.data(), TENG_SCM_ExtrasByPaintingOrder));
        allocations += VX_AllocationCount() - before;
        k = (k + 1) % kBoundaries;
    }
    ReportAllocations(state, allocations, "allocs_per_boundary");
    state.counters["samples_per_boundary"] = benchmark::Counter(
        static_cast<double>(TENG_DecisionScratch::Of(page.c).samplePoints) /
        static_cast<double>(std::max<int64_t>(TENG_DecisionScratch::Of(page.c).sampledBoundaries, 1)));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ImageBoundarySides)->Arg(0)->Arg(1)->ArgName("warm")->Iterations(100000);

}  // namespace
