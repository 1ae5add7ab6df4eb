// Colour-key conversion: a 5000 x 5000 8-bit RGB image with a colour-key
// mask turned into a Flate-compressed stencil mask, against zlib deflating
// the same mask bytes alone (default level) in the same run. Bytes processed
// are the image's sample bytes for the conversion and the mask bytes for zlib;
// the ratio of the two times is the cost of the conversion over compression.

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "CPDF/image/CPDF_Image.h"
#include "FILT/FILT_FilterBuffer.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/stream/GLOB_StreamData.h"

namespace {

constexpr int kWidth = 5000;
constexpr int kHeight = 5000;

// Smooth gradients with noise, so that about a third of the pixels are keyed out.
const std::string& Samples()
{
    static const std::string samples = [] {
        std::string s(static_cast<size_t>(kWidth) * kHeight * 3, '\0');
        uint32_t seed = 1;
        size_t i = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                seed = seed * 1664525u + 1013904223u;
                s[i++] = static_cast<char>((x * 255 / kWidth + (seed >> 28)) & 0xFF);
                s[i++] = static_cast<char>((y * 255 / kHeight + (seed >> 24 & 15)) & 0xFF);
                s[i++] = static_cast<char>(seed >> 16);
            }
        return s;
    }();
    return samples;
}

std::string ReadAll(const GLOB_StreamData& data, int32_t raw)
{
    std::string bytes;
    const GLOB_StreamReadState state = data.OpenRead(raw);
    for (;;) {
        FILT_FilterBuffer& chunk = data.Read(state);
        if (chunk.IsExhausted() && chunk.IsEndOfData())
            break;
        bytes.append(reinterpret_cast<const char*>(chunk.GetReadPos()), chunk.DataAvailable());
        chunk.Consume(chunk.DataAvailable());
    }
    data.CloseRead(state);
    return bytes;
}

void BM_ConvertColorKeyMask(benchmark::State& state)
{
    const GLOB_Doc doc = GLOB_NewMemoryDoc();
    const GLOB_Object dict = doc.ParseObject("<< /Type /XObject /Subtype /Image /Width 5000 /Height 5000 "
                                             "/BitsPerComponent 8 /ColorSpace /DeviceRGB /Mask [0 170 0 255 0 255] >>",
                                             0);
    const std::string& samples = Samples();
    const CPDF_Image image(doc.NewStream(GLOB_StreamData(samples, static_cast<uint32_t>(samples.size() + 1)), dict));
    size_t compressed = 0;
    for (auto _ : state) {
        const CPDF_Image mask = image.ConvertColorMaskToImageMask(&doc);
        compressed = mask.GetStreamData().GetRawLength();
        benchmark::DoNotOptimize(compressed);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(samples.size()));
    state.counters["mask_bytes_compressed"] = static_cast<double>(compressed);
}
BENCHMARK(BM_ConvertColorKeyMask)->Unit(benchmark::kMillisecond);

void BM_ZlibDeflateMaskOnly(benchmark::State& state)
{
    const GLOB_Doc doc = GLOB_NewMemoryDoc();
    const GLOB_Object dict = doc.ParseObject("<< /Width 5000 /Height 5000 /BitsPerComponent 8 /ColorSpace /DeviceRGB "
                                             "/Mask [0 170 0 255 0 255] >>",
                                             0);
    const std::string& samples = Samples();
    const CPDF_Image image(doc.NewStream(GLOB_StreamData(samples, static_cast<uint32_t>(samples.size() + 1)), dict));
    const std::string mask = ReadAll(image.ConvertColorMaskToImageMask(&doc).GetStreamData(), 0);
    std::vector<Bytef> out(compressBound(static_cast<uLong>(mask.size())));
    uLongf length = 0;
    for (auto _ : state) {
        length = static_cast<uLongf>(out.size());
        compress2(out.data(), &length, reinterpret_cast<const Bytef*>(mask.data()), static_cast<uLong>(mask.size()),
                  Z_DEFAULT_COMPRESSION);
        benchmark::DoNotOptimize(length);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(mask.size()));
    state.counters["mask_bytes"] = static_cast<double>(mask.size());
    state.counters["mask_bytes_compressed"] = static_cast<double>(length);
}
BENCHMARK(BM_ZlibDeflateMaskOnly)->Unit(benchmark::kMillisecond);

} // namespace
