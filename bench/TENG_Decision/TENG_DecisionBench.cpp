// Trap decisions over random pairs of colours in four process and two spot
// inks: the cost of one decision once its buffers are warm, and the cost of
// scheduling and averaging the samples of one image boundary.

#include <benchmark/benchmark.h>

#include <array>
#include <random>
#include <vector>

#include "TENG/trapgen/TENG_DecisionSides.h"
#include "TENG/trapgen/TENG_SideColorRules.h"
#include "TPDF/TPDF_EnumNames.h"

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

}  // namespace
