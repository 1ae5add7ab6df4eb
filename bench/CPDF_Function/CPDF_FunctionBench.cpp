// Evaluation of 10 million points per function type, one point per call as
// the colour spaces call them: type 0 with 4 inputs and 4 outputs at 8 and 16
// bits, type 2, type 3 of three pieces, a type 4 CMYK-to-RGB program, and
// EvaluateBytes over the type 4 program in runs of 4096 pixels. Counters: ns
// per point and heap allocations per evaluation call.

#include <benchmark/benchmark.h>

#include "bench/support/VX_AllocCount.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "CPDF/function/CPDF_Function.h"
#include "CPDF/function/CPDF_SampleTable.h"
#include "CPDF/function/CPDF_SampledFunction.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/stream/GLOB_StreamData.h"

namespace {

constexpr int kPoints = 10000000;

const GLOB_Doc& Doc()
{
    static const GLOB_Doc doc = GLOB_NewMemoryDoc();
    return doc;
}

CPDF_Function Read(const std::string& text) { return CPDF_Function(Doc().ParseObject(text.c_str(), 0)); }

CPDF_Function ReadStream(const std::string& dict, const std::string& data)
{
    return CPDF_Function(Doc().NewStream(GLOB_StreamData(data), Doc().ParseObject(dict.c_str(), 0)));
}

// A 4-in, 4-out table of Size 9 per input sampled from a calculator mix.
CPDF_Function Sampled(uint32_t bits)
{
    const CPDF_Function mix = ReadStream("<< /FunctionType 4 /Domain [0 1 0 1 0 1 0 1] /Range [0 1 0 1 0 1 0 1] >>",
                                         "{ 4 copy add add add 0.25 mul 5 1 roll 2 index mul 4 1 roll "
                                         "0.5 mul 4 1 roll 0.7 mul 4 1 roll 0.9 mul 4 1 roll pop }");
    const CPDF_SampleTable table(mix, {9, 9, 9, 9}, bits, 0);
    return CPDF_Function(CPDF_SampledFunction(table));
}

void Run(benchmark::State& state, const CPDF_Function& f)
{
    const int n = f.GetCore()->GetNumInputs();
    const int m = f.GetCore()->GetNumOutputs();
    std::vector<double> in(static_cast<std::size_t>(n)), out(static_cast<std::size_t>(m));
    const CPDF_FunctionCore* core = f.GetCore();
    double sum = 0.0;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = VX_AllocationCount();
        for (int k = 0; k < kPoints; ++k) {
            for (int i = 0; i < n; ++i)
                in[static_cast<std::size_t>(i)] = ((k * (i + 3)) % 1021) / 1020.0;
            core->Evaluate(in.data(), out.data(), 1);
            sum += out[0];
        }
        allocations += VX_AllocationCount() - before;
    }
    benchmark::DoNotOptimize(sum);
    const double calls = static_cast<double>(state.iterations()) * kPoints;
    state.counters["ns_per_point"] = benchmark::Counter(calls, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_call"] = static_cast<double>(allocations) / calls;
}

CPDF_Function CmykToRgb()
{
    // Each of C, M, Y plus K, taken from 1 and clamped at 0.
    return ReadStream("<< /FunctionType 4 /Domain [0 1 0 1 0 1 0 1] /Range [0 1 0 1 0 1] >>",
                      "{ 4 -1 roll 1 index add 1 exch sub dup 0 lt { pop 0 } if "
                      "4 -1 roll 2 index add 1 exch sub dup 0 lt { pop 0 } if "
                      "4 -1 roll 3 index add 1 exch sub dup 0 lt { pop 0 } if "
                      "4 -1 roll pop }");
}

void BM_Sampled8(benchmark::State& state) { Run(state, Sampled(8)); }
void BM_Sampled16(benchmark::State& state) { Run(state, Sampled(16)); }
void BM_Exponential(benchmark::State& state)
{
    Run(state, Read("<< /FunctionType 2 /Domain [0 1] /N 1.8 /C0 [1 1 1] /C1 [0.2 0.5 0.9] /Range [0 1 0 1 0 1] >>"));
}
void BM_Stitching(benchmark::State& state)
{
    Run(state, Read("<< /FunctionType 3 /Domain [0 1] /Bounds [0.3 0.7] /Encode [0 1 0 1 0 1] /Functions [ "
                    "<< /FunctionType 2 /Domain [0 1] /N 1 /C0 [1 1 1] /C1 [0.8 0.6 0.1] >> "
                    "<< /FunctionType 2 /Domain [0 1] /N 2 /C0 [0.8 0.6 0.1] /C1 [0.2 0.4 0.9] >> "
                    "<< /FunctionType 2 /Domain [0 1] /N 1 /C0 [0.2 0.4 0.9] /C1 [0 0 0] >> ] >>"));
}
void BM_Calculator(benchmark::State& state) { Run(state, CmykToRgb()); }

void BM_EvaluateBytes(benchmark::State& state)
{
    const CPDF_Function f = CmykToRgb();
    constexpr std::size_t kRun = 4096;
    std::vector<std::uint8_t> in(kRun * 4), out(kRun * 3);
    for (std::size_t i = 0; i < in.size(); ++i)
        in[i] = static_cast<std::uint8_t>((i * 37) & 0xFF);
    std::uint64_t allocations = 0, calls = 0;
    for (auto _ : state) {
        const std::uint64_t before = VX_AllocationCount();
        for (std::size_t done = 0; done < static_cast<std::size_t>(kPoints); done += kRun) {
            f.GetCore()->EvaluateBytes(in.data(), out.data(), kRun);
            ++calls;
        }
        allocations += VX_AllocationCount() - before;
    }
    benchmark::DoNotOptimize(out.data());
    const double points = static_cast<double>(state.iterations()) * kPoints;
    state.counters["ns_per_point"] = benchmark::Counter(points, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_call"] = static_cast<double>(allocations) / static_cast<double>(calls);
}

BENCHMARK(BM_Sampled8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sampled16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Exponential)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stitching)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Calculator)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EvaluateBytes)->Unit(benchmark::kMillisecond);

}  // namespace
