// The painted colorants of a 4-ink DeviceN colour (type 4 tint transform) on
// a 6-plate list, one million calls per iteration, and the function evaluator
// over an array of three one-output functions, 512 samples per call (a
// shading's sampled colour map). Counters: ns per call and heap allocations
// per call.

#include <benchmark/benchmark.h>

#include "bench/support/VX_AllocCount.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/colour/CPDF_ColorUtils.h"
#include "CPDF/function/CPDF_FunctionEvaluator.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/stream/GLOB_StreamData.h"

namespace {

const GLOB_Doc& Doc()
{
    static const GLOB_Doc doc = GLOB_NewMemoryDoc();
    return doc;
}

GLOB_Object Parse(const std::string& text) { return Doc().ParseObject(text.c_str(), 0); }

void BM_PaintedColorantsDeviceN(benchmark::State& state)
{
    GLOB_Object array = Parse("[/DeviceN [/Cyan /Magenta /Gold /Silver] /DeviceCMYK 0]");
    array.GetImpl()->ArrayPut(
        array, 3,
        Doc().NewStream(GLOB_StreamData(std::string("{ 2 index 0.3 mul add 3 1 roll 0.8 mul add exch pop 0 }")),
                        Parse("<< /FunctionType 4 /Domain [0 1 0 1 0 1 0 1] /Range [0 1 0 1 0 1 0 1] >>")));
    const CPDF_ColorSpace space(array);
    const std::vector<std::string> plates = {"Cyan", "Magenta", "Yellow", "Black", "Gold", "Silver"};
    const CPDF_Color colour(std::vector<double>{0.2, 0.4, 0.6, 0.8});
    const GLOB_Object transfer = CPDF_GraphicsState::IdentityFunction();
    std::vector<CPDF_PaintedColorant> answers;
    answers.reserve(plates.size());
    constexpr int kCalls = 1000000;
    std::uint64_t allocations = 0;
    double sum = 0;
    for (auto _ : state) {
        const std::uint64_t before = VX_AllocationCount();
        for (int i = 0; i < kCalls; ++i) {
            CPDF_ColorUtils::GetPaintedColorants(answers, plates, space, colour, transfer, false, 0, 0);
            sum += answers[4].tint;
        }
        allocations += VX_AllocationCount() - before;
    }
    benchmark::DoNotOptimize(sum);
    const double calls = static_cast<double>(state.iterations()) * kCalls;
    state.counters["ns_per_call"] = benchmark::Counter(calls, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_call"] = static_cast<double>(allocations) / calls;
}

void BM_EvaluatorThreeFunctions(benchmark::State& state)
{
    GLOB_Object functions = Parse("[<< /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >> "
                                  "<< /FunctionType 2 /Domain [0 1] /C0 [1] /C1 [0.2] /N 2.2 >> 0]");
    functions.GetImpl()->ArrayPut(functions, 2,
                                  Doc().NewStream(GLOB_StreamData(std::string("{ dup mul 1 exch sub }")),
                                                  Parse("<< /FunctionType 4 /Domain [0 1] /Range [0 1] >>")));
    const CPDF_FunctionEvaluator evaluator(functions);
    constexpr std::size_t kSamples = 512;
    constexpr int kCalls = 10000;
    std::vector<double> in(kSamples), out(kSamples * 3);
    for (std::size_t i = 0; i < kSamples; ++i)
        in[i] = static_cast<double>(i) / (kSamples - 1);
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = VX_AllocationCount();
        for (int i = 0; i < kCalls; ++i)
            evaluator.Evaluate(in.data(), out.data(), kSamples);
        allocations += VX_AllocationCount() - before;
    }
    benchmark::DoNotOptimize(out.data());
    const double calls = static_cast<double>(state.iterations()) * kCalls;
    state.counters["ns_per_call"] = benchmark::Counter(calls, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["ns_per_sample"] =
        benchmark::Counter(calls * kSamples, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_call"] = static_cast<double>(allocations) / calls;
}

BENCHMARK(BM_PaintedColorantsDeviceN)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EvaluatorThreeFunctions)->Unit(benchmark::kMillisecond);

}  // namespace
