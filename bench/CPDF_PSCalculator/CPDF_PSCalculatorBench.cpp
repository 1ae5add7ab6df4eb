// A 4-ink DeviceN-to-CMYK type 4 program (about forty operators with three
// conditionals and a roll) run over 10^6 varying samples: our calculator,
// and poppler's PostScriptFunction on the same text when it is installed.
// Counters: ns per sample, and heap allocations per sample.

#include <benchmark/benchmark.h>

#include "bench/support/VX_AllocCount.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>

#include "CPDF/function/CPDF_PSCalculator.h"
#include "CPDF/function/CPDF_PSCalculatorStack.h"
#include "GLOB/stream/GLOB_StreamData.h"

#ifdef VX_HAVE_POPPLER
// poppler's headers include each other by bare name.
#include <Object.h>
#include <Array.h>
#include <Dict.h>
#include <Function.h>
#include <Stream.h>
#endif

namespace {

// Cyan, Magenta, an orange (0 0.5 1 0) and a green (1 0 1 0.2) to CMYK.
const char* const kProgram =
    "{ 3 index 1 index 1.0 mul add dup 1 gt { pop 1 } if "
    "3 index 3 index 0.5 mul add dup 1 gt { pop 1 } if "
    "3 index 1.0 mul 3 index 1.0 mul add dup 1 gt { pop 1 } if "
    "3 index 0.2 mul "
    "8 4 roll pop pop pop pop }";

constexpr int kSamples = 1000000;

// Sample k of the run: four inks that change from sample to sample.
inline void Inks(int k, double* in)
{
    in[0] = (k % 97) / 96.0;
    in[1] = (k % 89) / 88.0;
    in[2] = (k % 83) / 82.0;
    in[3] = (k % 79) / 78.0;
}

inline double Clip(double v) { return v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v); }

void BM_Calculator(benchmark::State& state)
{
    CPDF_PSCalculator calc;
    if (!calc.Compile(GLOB_StreamData(std::string(kProgram)))) {
        state.SkipWithError("compile failed");
        return;
    }
    CPDF_PSCalculatorStack stack;
    double in[4], out[4], sum = 0.0;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = VX_AllocationCount();
        for (int k = 0; k < kSamples; ++k) {
            Inks(k, in);
            stack.Clear();
            for (double v : in)
                stack.Push(CPDF_PSCode::MakeFixed(v));
            calc.Execute(stack);
            for (int i = 0; i < 4; ++i)
                out[i] = Clip(stack.GetNumber(3 - i));
            sum += out[0] + out[3];
        }
        allocations += VX_AllocationCount() - before;
    }
    benchmark::DoNotOptimize(sum);
    state.counters["ns_per_sample"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kSamples,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_sample"] =
        static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * kSamples);
}
BENCHMARK(BM_Calculator)->Unit(benchmark::kMillisecond);

#ifdef VX_HAVE_POPPLER
void BM_PopplerPostScriptFunction(benchmark::State& state)
{
    static std::string text = kProgram;
    Dict* dict = new Dict(static_cast<XRef*>(nullptr));
    dict->add("FunctionType", Object(4));
    Array* domain = new Array(static_cast<XRef*>(nullptr));
    Array* range = new Array(static_cast<XRef*>(nullptr));
    for (int i = 0; i < 4; ++i) {
        domain->add(Object(0.0));
        domain->add(Object(1.0));
        range->add(Object(0.0));
        range->add(Object(1.0));
    }
    dict->add("Domain", Object(domain));
    dict->add("Range", Object(range));
    Object stream(static_cast<Stream*>(new MemStream(text.data(), 0, static_cast<Goffset>(text.size()), Object(dict))));
    Function* function = Function::parse(&stream);
    if (!function || !function->isOk()) {
        state.SkipWithError("poppler could not parse the program");
        delete function;
        return;
    }
    double in[4], out[4], sum = 0.0;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = VX_AllocationCount();
        for (int k = 0; k < kSamples; ++k) {
            Inks(k, in);
            function->transform(in, out);
            sum += out[0] + out[3];
        }
        allocations += VX_AllocationCount() - before;
    }
    benchmark::DoNotOptimize(sum);
    delete function;
    state.counters["ns_per_sample"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kSamples,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_sample"] =
        static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * kSamples);
}
BENCHMARK(BM_PopplerPostScriptFunction)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
