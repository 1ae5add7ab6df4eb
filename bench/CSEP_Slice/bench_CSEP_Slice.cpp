// Separation slicing at scale.
//
// - A 100-Mpixel 8-bit CMYK image (400 MB of samples, Flate-encoded) split
//   into four Flate-encoded DeviceGray plates, with the plates in memory and
//   in temporary files; beside it, zlib inflating the same encoded samples
//   and deflating the 400 MB once (the codec work any split must do).
// - A mesh of 100,000 Coons patches in DeviceCMYK split into four one-
//   component meshes; beside it, reading the same mesh alone.
//
// Counters: MB/s of source samples (or mesh data), heap allocations per MB,
// and the process's peak resident set (VmHWM) after the run. One iteration.

#include <benchmark/benchmark.h>

#include "bench/support/VX_AllocCount.h"

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/image/CPDF_Image.h"
#include "CPDF/shading/CPDF_MeshEncoding.h"
#include "CPDF/shading/CPDF_MeshReader.h"
#include "CPDF/shading/CPDF_MeshVertex.h"
#include "CPDF/shading/CPDF_MeshWriter.h"
#include "CSEP/CSEP_SepJobContext.h"
#include "CSEP/CSEP_SliceConverter.h"
#include "FILT/FILT_FilterBuffer.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/stream/GLOB_StreamData.h"

namespace {

constexpr uint32_t kWidth = 10000;
constexpr uint32_t kHeight = 10000;
constexpr uint64_t kSampleBytes = uint64_t{kWidth} * kHeight * 4;
constexpr int kPatches = 100000;

class BenchSliceConverter : public CSEP_SliceConverter {
public:
    void ConvertColor(const CPDF_Color&, CPDF_Color&) override {}
    const char* GetName() const override { return "BenchSliceConverter"; }
};

double PeakRssMB()
{
    FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return 0;
    char line[256];
    double kb = 0;
    while (std::fgets(line, sizeof line, status))
        if (std::strncmp(line, "VmHWM:", 6) == 0)
            kb = std::strtod(line + 6, nullptr);
    std::fclose(status);
    return kb / 1024.0;
}

// One row of samples: a gradient per component that also varies by row.
void FillRow(std::vector<uint8_t>& row, uint32_t y)
{
    for (uint32_t x = 0; x < kWidth; ++x)
        for (uint32_t c = 0; c < 4; ++c)
            row[x * 4 + c] = static_cast<uint8_t>((x * (c + 1) + y * 3 + (x * y >> 7)) & 0xFF);
}

// The image's samples, Flate-encoded, made once.
const GLOB_StreamData& EncodedSamples()
{
    static const GLOB_StreamData data = [] {
        GLOB_Doc names = GLOB_NewMemoryDoc();
        GLOB_StreamData encoded(names.NewName("FlateDecode"), GLOB_Object(), 1);
        std::vector<uint8_t> row(kWidth * 4);
        FILT_FilterBuffer buffer(row.data(), row.size(), false);
        for (uint32_t y = 0; y < kHeight; ++y) {
            FillRow(row, y);
            buffer.Reset();
            buffer.Produce(row.size());
            encoded.Write(buffer);
        }
        encoded.FinishWriting();
        return encoded;
    }();
    return data;
}

void SliceImage(benchmark::State& state, bool spool)
{
    const GLOB_StreamData& samples = EncodedSamples();
    for (auto _ : state) {
        GLOB_Doc source = GLOB_NewMemoryDoc();
        GLOB_Doc targetCos = GLOB_NewMemoryDoc();
        const GLOB_Object dict = source.ParseObject(
            ("<< /Type /XObject /Subtype /Image /Width " + std::to_string(kWidth) + " /Height " +
             std::to_string(kHeight) + " /ColorSpace /DeviceCMYK /BitsPerComponent 8 >>")
                .c_str(),
            0);
        const GLOB_Object image = source.NewStream(samples, dict);
        CSEP_SepJobContext context;
        context.Init(CPDF_Doc(targetCos.GetImpl(), nullptr), {});
        context.SetUseTempFiles(spool ? 1 : 0);
        BenchSliceConverter converter;
        converter.SetJobContext(context);
        std::vector<GLOB_Object> plates;
        const uint64_t before = VX_AllocationCount();
        converter.SliceImage(CPDF_Image(image), plates);
        const uint64_t allocations = VX_AllocationCount() - before;
        benchmark::DoNotOptimize(plates.data());
        state.counters["allocs/MB"] = static_cast<double>(allocations) / (kSampleBytes / 1e6);
    }
    state.counters["MB/s"] = benchmark::Counter(static_cast<double>(kSampleBytes) / 1e6 * state.iterations(),
                                                benchmark::Counter::kIsRate);
    state.counters["peakRSS_MB"] = PeakRssMB();
}

void BM_SliceImageInMemory(benchmark::State& state) { SliceImage(state, false); }
void BM_SliceImageTempFiles(benchmark::State& state) { SliceImage(state, true); }

// zlib alone: inflate the encoded samples chunk by chunk and deflate them
// once, the codec work of one plate set.
void BM_ZlibInflateDeflate(benchmark::State& state)
{
    const GLOB_StreamData& samples = EncodedSamples();
    for (auto _ : state) {
        z_stream deflater{};
        deflateInit(&deflater, 1);  // the level of the product's Flate encoder
        std::vector<uint8_t> out(1 << 16);
        const GLOB_StreamReadState read = samples.OpenRead(0);
        uint64_t total = 0;
        for (;;) {
            FILT_FilterBuffer& chunk = samples.Read(read);
            if (chunk.IsExhausted() && chunk.IsEndOfData())
                break;
            deflater.next_in = chunk.GetReadPos();
            deflater.avail_in = static_cast<uInt>(chunk.DataAvailable());
            total += chunk.DataAvailable();
            while (deflater.avail_in > 0) {
                deflater.next_out = out.data();
                deflater.avail_out = static_cast<uInt>(out.size());
                deflate(&deflater, Z_NO_FLUSH);
            }
            chunk.Consume(chunk.DataAvailable());
        }
        samples.CloseRead(read);
        int result = Z_OK;
        while (result != Z_STREAM_END) {
            deflater.next_out = out.data();
            deflater.avail_out = static_cast<uInt>(out.size());
            result = deflate(&deflater, Z_FINISH);
        }
        deflateEnd(&deflater);
        benchmark::DoNotOptimize(total);
    }
    state.counters["MB/s"] = benchmark::Counter(static_cast<double>(kSampleBytes) / 1e6 * state.iterations(),
                                                benchmark::Counter::kIsRate);
}

CPDF_MeshEncoding MeshEncoding()
{
    const double ranges[] = {0, 1000, 0, 1000, 0, 1, 0, 1, 0, 1, 0, 1};
    return CPDF_MeshEncoding(8, 16, 8, CPDF_DecodeArray(ranges, 6), 0);
}

const std::string& MeshBytes()
{
    static const std::string bytes = [] {
        GLOB_StreamData data(GLOB_Object(), GLOB_Object(), 0);
        {
            CPDF_MeshWriter writer(data, MeshEncoding());
            CPDF_MeshVertex patch;
            patch.Resize(0, 12, 4, 4);
            for (int i = 0; i < kPatches; ++i) {
                for (size_t p = 0; p < patch.points.size(); ++p)
                    patch.points[p] = GRPH_Point(static_cast<double>((p * 37 + i) % 1000),
                                                 static_cast<double>((p * 91 + i) % 1000));
                for (size_t c = 0; c < patch.colors.size(); ++c)
                    patch.colors[c].SetComponent(static_cast<int32_t>(c), 0.5);
                writer.WriteVertex(patch);
            }
            writer.Flush();
        }
        data.FinishWriting();
        std::string out;
        const GLOB_StreamReadState state = data.OpenRead(0);
        for (;;) {
            FILT_FilterBuffer& chunk = data.Read(state);
            if (chunk.IsExhausted() && chunk.IsEndOfData())
                break;
            out.append(reinterpret_cast<const char*>(chunk.GetReadPos()), chunk.DataAvailable());
            chunk.Consume(chunk.DataAvailable());
        }
        data.CloseRead(state);
        return out;
    }();
    return bytes;
}

void BM_SliceMesh(benchmark::State& state)
{
    const std::string& bytes = MeshBytes();
    for (auto _ : state) {
        GLOB_Doc source = GLOB_NewMemoryDoc();
        GLOB_Doc targetCos = GLOB_NewMemoryDoc();
        const GLOB_Object mesh = source.NewStream(
            GLOB_StreamData(bytes.data(), static_cast<uint32_t>(bytes.size()), GLOB_SourceModeReference,
                            GLOB_Object(), GLOB_Object()),
            source.ParseObject("<< /ShadingType 6 /ColorSpace /DeviceCMYK /BitsPerCoordinate 16"
                               " /BitsPerComponent 8 /BitsPerFlag 8"
                               " /Decode [0 1000 0 1000 0 1 0 1 0 1 0 1] >>",
                               0));
        CSEP_SepJobContext context;
        context.Init(CPDF_Doc(targetCos.GetImpl(), nullptr), {});
        BenchSliceConverter converter;
        converter.SetJobContext(context);
        std::vector<GLOB_Object> plates;
        const uint64_t before = VX_AllocationCount();
        converter.SliceShading(mesh, plates);
        state.counters["allocs/patch"] = static_cast<double>(VX_AllocationCount() - before) / kPatches;
        benchmark::DoNotOptimize(plates.data());
    }
    state.counters["MB/s"] = benchmark::Counter(static_cast<double>(bytes.size()) / 1e6 * state.iterations(),
                                                benchmark::Counter::kIsRate);
}

void BM_ReadMeshAlone(benchmark::State& state)
{
    const std::string& bytes = MeshBytes();
    for (auto _ : state) {
        const GLOB_StreamData data(bytes.data(), static_cast<uint32_t>(bytes.size()), GLOB_SourceModeReference,
                                   GLOB_Object(), GLOB_Object());
        CPDF_MeshReader reader(data, 6, MeshEncoding());
        CPDF_MeshVertex record;
        int count = 0;
        while (reader.ReadVertex(record))
            ++count;
        benchmark::DoNotOptimize(count);
    }
    state.counters["MB/s"] = benchmark::Counter(static_cast<double>(bytes.size()) / 1e6 * state.iterations(),
                                                benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_ZlibInflateDeflate)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SliceImageInMemory)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SliceImageTempFiles)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadMeshAlone)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SliceMesh)->Iterations(1)->Unit(benchmark::kMillisecond);
