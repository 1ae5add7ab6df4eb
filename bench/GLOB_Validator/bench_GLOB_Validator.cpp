// Validation of a preferences dictionary of 400 keys of mixed kinds
// (integers and reals with bounds, names from a list, strings, booleans,
// arrays of numbers, nested dictionaries) against its schema, 1,000 times
// per iteration. Its peer in the same run is a deep comparison of the same
// dictionary with a copy: a walk that reads every value the check reads.
// Counters: microseconds and allocations per validation, microseconds per
// peer walk, and the ratio of the two.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "GLIB/GLIB_TextConversion.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/preferences/GLOB_PreferencesValidator.h"
#include "bench/support/VX_AllocCount.h"

namespace {

constexpr int kKeys = 400;
constexpr int kValidations = 1000;

// The schema's entry and the value of key i, by its kind (i % 7).
void AddKey(int i, std::string& spec, std::string& value)
{
    const std::string key = "/K" + std::to_string(i);
    const std::string n = std::to_string(i);
    switch (i % 7) {
    case 0:
        spec += key + " << /Required true /Types [/Integer] /Values << /Integer << /Minimum 0 /Maximum 100000 >> >> >> ";
        value += key + " " + n + " ";
        break;
    case 1:
        spec += key + " << /Required true /Types [/Real] /Values << /Real << /Minimum -1.0 /Maximum 1000.0 >> >> >> ";
        value += key + " " + n + ".5 ";
        break;
    case 2:
        spec += key + " << /Required true /Types [/Name] /Values << /Name [/Alpha /Beta /Gamma /Delta] >> >> ";
        value += key + (i % 2 ? " /Beta " : " /Delta ");
        break;
    case 3:
        spec += key + " << /Required false /Types [/String] >> ";
        value += key + " (value " + n + ") ";
        break;
    case 4:
        spec += key + " << /Required true /Types [/Boolean] >> ";
        value += key + (i % 2 ? " true " : " false ");
        break;
    case 5:
        spec += key + " << /Required true /Types [/Array] /Values << /Array << /* << /Required false /Types [/Real "
                      "/Integer] >> >> >> >> ";
        value += key + " [1 2.5 3 4.25] ";
        break;
    default:
        spec += key + " << /Required true /Types [/Dict] /Values << /Dict << /Name << /Required true /Types [/Name] "
                      ">> /Tint << /Required false /Types [/Real] /Values << /Real << /Minimum 0.0 /Maximum 1.0 >> >> >> "
                      ">> >> >> ";
        value += key + " << /Name /Cyan /Tint 0.5 >> ";
        break;
    }
}

void BM_ValidateDictionary400Keys(benchmark::State& state)
{
    std::string spec = "<< /T << /Types [/Dict] /Values << /Dict << ";
    std::string text = "<< ";
    for (int i = 0; i < kKeys; ++i)
        AddKey(i, spec, text);
    spec += ">> >> >> >>";
    text += ">>";
    const GLOB_Doc doc = GLOB_NewMemoryDoc();
    const GLOB_Object value = doc.ParseObject(text.c_str(), 0);
    const GLOB_Doc other = GLOB_NewMemoryDoc();
    const GLOB_Object copy = other.CopyObject(value, true);
    GLOB_PreferencesValidator validator(spec);
    if (!validator.Validate(value, "T")) {
        std::string first;
        if (validator.GetErrorCount() > 0) {
            const GLIB_Exception e = validator.GetError(0);
            first = e.GetNarrowMessage();
            for (unsigned p = 0; p < e.GetParameterCount(); ++p)
                first += " " + GLIB_WideToNarrow(e.GetParameter(p));
        }
        state.SkipWithError(("the generated dictionary does not pass: " + first).c_str());
        return;
    }
    if (!GLOB_Object::CompareDeep(value, copy)) {
        state.SkipWithError("the copy differs");
        return;
    }
    using Clock = std::chrono::steady_clock;
    Clock::duration validating{}, walking{};
    uint64_t allocations = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        const uint64_t before = VX_AllocationCount();
        for (int k = 0; k < kValidations; ++k)
            benchmark::DoNotOptimize(validator.Validate(value, "T"));
        allocations += VX_AllocationCount() - before;
        const Clock::time_point middle = Clock::now();
        for (int k = 0; k < kValidations; ++k)
            benchmark::DoNotOptimize(GLOB_Object::CompareDeep(value, copy));
        walking += Clock::now() - middle;
        validating += middle - start;
    }
    const double validations = static_cast<double>(state.iterations()) * kValidations;
    const double validateUs = std::chrono::duration<double, std::micro>(validating).count() / validations;
    const double walkUs = std::chrono::duration<double, std::micro>(walking).count() / validations;
    state.counters["us_per_validation"] = validateUs;
    state.counters["allocs_per_validation"] = static_cast<double>(allocations) / validations;
    state.counters["us_per_peer_walk"] = walkUs;
    state.counters["validation_over_walk"] = walkUs > 0 ? validateUs / walkUs : 0.0;
}
BENCHMARK(BM_ValidateDictionary400Keys)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
