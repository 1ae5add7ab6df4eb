// Throughput of the sample filters on a 10,000 x 10,000 image: widening the
// 1-bit image to 8 bits, cutting a region out of the 8-bit image, 4 x 4
// sub-sampling it, and the three chained in a pipe. Data moves through
// 64 KiB windows as a stream reader moves it. Bytes processed are input bytes.
#include "FILT/FILT_FilterBuffer.h"
#include "FILT/FILT_FilterPipe.h"
#include "FILT/FILT_RegionFilter.h"
#include "FILT/FILT_SubSampler.h"
#include "FILT/FILT_To8BitFilter.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

constexpr uint32_t kSide = 10000;
constexpr size_t kWindow = 64 * 1024;

const std::vector<uint8_t>& OneBitImage()
{
    static const std::vector<uint8_t> image = [] {
        std::vector<uint8_t> v(static_cast<size_t>(kSide) * ((kSide + 7) / 8));
        std::mt19937 rng(1);
        for (auto& b : v)
            b = static_cast<uint8_t>(rng());
        return v;
    }();
    return image;
}

const std::vector<uint8_t>& EightBitImage()
{
    static const std::vector<uint8_t> image = [] {
        std::vector<uint8_t> v(static_cast<size_t>(kSide) * kSide);
        for (size_t i = 0; i < v.size(); ++i)
            v[i] = static_cast<uint8_t>(i * 31 + (i >> 13));
        return v;
    }();
    return image;
}

// Streams the whole source through the filter; returns the output size.
size_t Stream(FILT_Filter& filter, const std::vector<uint8_t>& source)
{
    static std::vector<uint8_t> inStore(kWindow), outStore(kWindow);
    FILT_FilterBuffer in(inStore.data(), inStore.size(), false);
    FILT_FilterBuffer out(outStore.data(), outStore.size(), false);
    size_t pos = 0, produced = 0;
    for (;;) {
        if (in.IsExhausted() && !in.IsEndOfData()) {
            in.Rewind();
            const size_t n = std::min(kWindow, source.size() - pos);
            std::memcpy(in.GetWritePos(), source.data() + pos, n);
            in.Produce(n);
            pos += n;
            in.SetEndOfData(pos == source.size());
        }
        filter.ProcessBytes(in, out);
        produced += out.DataAvailable();
        benchmark::DoNotOptimize(outStore.data());
        if (out.IsEndOfData())
            return produced;
        out.Rewind();
    }
}

void BM_To8Bit(benchmark::State& state)
{
    const auto& image = OneBitImage();
    for (auto _ : state) {
        FILT_To8BitFilter f;
        f.Configure(kSide, 1, false);
        benchmark::DoNotOptimize(Stream(f, image));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * image.size()));
}

void BM_Region(benchmark::State& state)
{
    const auto& image = EightBitImage();
    for (auto _ : state) {
        FILT_RegionFilter f(kSide, kSide, 1, 1000, 1000, 8000, 8000);
        benchmark::DoNotOptimize(Stream(f, image));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * image.size()));
}

void BM_SubSample4x4(benchmark::State& state)
{
    const auto& image = EightBitImage();
    for (auto _ : state) {
        FILT_SubSampler f(kSide, kSide, 1, 4, 4);
        benchmark::DoNotOptimize(Stream(f, image));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * image.size()));
}

void BM_To8BitRegionSubSamplePipe(benchmark::State& state)
{
    const auto& image = OneBitImage();
    for (auto _ : state) {
        FILT_FilterPipe pipe(kWindow);
        auto* to8 = new FILT_To8BitFilter;
        to8->Configure(kSide, 1, false);
        pipe.Append(to8);
        pipe.Append(new FILT_RegionFilter(kSide, kSide, 1, 1000, 1000, 8000, 8000));
        pipe.Append(new FILT_SubSampler(8000, 8000, 1, 4, 4));
        benchmark::DoNotOptimize(Stream(pipe, image));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * image.size()));
}

} // namespace

BENCHMARK(BM_To8Bit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Region)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SubSample4x4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_To8BitRegionSubSamplePipe)->Unit(benchmark::kMillisecond);
