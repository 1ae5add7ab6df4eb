// Colour throughput: decoding 10 million 8-bit, 4-component pixels through a
// decode array. Bytes processed are sample bytes; allocations are counted per
// call.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

#include "CPDF/CPDF_DecodeArray.h"

// The replaced global operators pair malloc with free; the compiler cannot see
// that pairing through inlined callers.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<uint64_t> g_Allocations{0};
}

void* operator new(std::size_t size)
{
    g_Allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int32_t kPixels = 10'000'000;
constexpr int32_t kComponents = 4;

void BM_DecodeByteSamples(benchmark::State& state)
{
    std::vector<uint8_t> samples(static_cast<size_t>(kPixels) * kComponents);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<uint8_t>(i * 31 + (i >> 11));
    std::vector<double> values(samples.size());
    const double pairs[] = {0, 1, 1, 0, -1, 1, 0, 100};
    const CPDF_DecodeArray decode(pairs, kComponents);
    uint64_t allocations = 0, calls = 0;
    for (auto _ : state) {
        const uint64_t before = g_Allocations.load();
        decode.DecodeByteSamples(samples.data(), values.data(), 8, kPixels);
        allocations += g_Allocations.load() - before;
        ++calls;
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * samples.size()));
    state.counters["allocs_per_call"] = static_cast<double>(allocations) / static_cast<double>(calls);
}
BENCHMARK(BM_DecodeByteSamples)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
