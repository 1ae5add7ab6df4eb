// Colour throughput: decoding 10 million 8-bit, 4-component pixels through a
// decode array; mapping a 10-Mpixel 8-bit Indexed image to RGB through the
// table mapper (64 KiB windows, as a stream reader moves data); converting a
// million four-ink DeviceN colours to their alternate colours. Bytes
// processed are input bytes; allocations are counted per call or conversion.

#include <benchmark/benchmark.h>

#include "bench/support/VX_AllocCount.h"

#include <atomic>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <new>
#include <vector>

#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/CPDF_DecodeArray.h"
#include "FILT/FILT_FilterBuffer.h"
#include "FILT/FILT_TableMapper.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"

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
        const uint64_t before = VX_AllocationCount();
        decode.DecodeByteSamples(samples.data(), values.data(), 8, kPixels);
        allocations += VX_AllocationCount() - before;
        ++calls;
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * samples.size()));
    state.counters["allocs_per_call"] = static_cast<double>(allocations) / static_cast<double>(calls);
}
BENCHMARK(BM_DecodeByteSamples)->Unit(benchmark::kMillisecond);

void BM_IndexedTableMapper(benchmark::State& state)
{
    const GLOB_Doc doc = GLOB_NewMemoryDoc();
    std::string lookup;
    for (int i = 0; i < 256 * 3; ++i)
        lookup += static_cast<char>(i * 7);
    const CPDF_IndexedColorSpace space(CPDF_ColorSpace::MakeDeviceRGB(), 256, doc.NewString(lookup));
    std::vector<uint8_t> image(static_cast<size_t>(kPixels));
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<uint8_t>(i * 31 + (i >> 13));
    constexpr size_t kWindow = 64 * 1024;
    std::vector<uint8_t> outStore(3 * kWindow);
    uint64_t allocations = 0, calls = 0;
    for (auto _ : state) {
        std::unique_ptr<FILT_TableMapper> mapper(CPDF_MakeIndexedTableMapper(space, nullptr));
        const uint64_t before = VX_AllocationCount();
        size_t produced = 0;
        for (size_t offset = 0; offset < image.size(); offset += kWindow) {
            const size_t n = std::min(kWindow, image.size() - offset);
            FILT_FilterBuffer in(image.data() + offset, n, false);
            in.Produce(n);
            in.SetEndOfData(offset + n == image.size());
            while (in.DataAvailable() > 0) {
                FILT_FilterBuffer out(outStore.data(), outStore.size(), false);
                mapper->ProcessBytes(in, out);
                produced += out.DataAvailable();
            }
        }
        allocations += VX_AllocationCount() - before;
        ++calls;
        benchmark::DoNotOptimize(produced);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * image.size()));
    state.counters["allocs_per_image"] = static_cast<double>(allocations) / static_cast<double>(calls);
}
BENCHMARK(BM_IndexedTableMapper)->Unit(benchmark::kMillisecond);

void BM_DeviceNToAlternate(benchmark::State& state)
{
    const GLOB_Doc doc = GLOB_NewMemoryDoc();
    const std::vector<CPDF_Color> inks{CPDF_Color(std::vector<double>{1, 0, 0, 0}),
                                       CPDF_Color(std::vector<double>{0, 1, 0, 0}),
                                       CPDF_Color(std::vector<double>{0, 0.6, 0.9, 0}),
                                       CPDF_Color(std::vector<double>{0.3, 0, 0.1, 0.2})};
    const CPDF_DeviceNColorSpace devn(doc, {"Cyan", "Magenta", "Orange", "Teal"}, CPDF_ColorSpace::MakeDeviceCMYK(),
                                      inks, false);
    constexpr int kColours = 1'000'000;
    CPDF_Color tints(4);
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = VX_AllocationCount();
        for (int i = 0; i < kColours; ++i) {
            tints.SetComponent(0, (i & 255) / 255.0);
            tints.SetComponent(1, ((i >> 8) & 255) / 255.0);
            tints.SetComponent(2, ((i >> 4) & 255) / 255.0);
            tints.SetComponent(3, ((i >> 12) & 255) / 255.0);
            benchmark::DoNotOptimize(devn.ConvertToAlternateColor(tints));
        }
        allocations += VX_AllocationCount() - before;
    }
    state.SetItemsProcessed(state.iterations() * kColours);
    state.counters["ns_per_colour"] =
        benchmark::Counter(static_cast<double>(state.iterations() * kColours),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_conversion"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations() * kColours);
}
BENCHMARK(BM_DeviceNToAlternate)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
