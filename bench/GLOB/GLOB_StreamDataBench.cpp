// Reading 50 MB of Flate stream data through stream data, against inflating
// the same bytes with zlib directly into a buffer of the same size.
#include <benchmark/benchmark.h>

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "FILT/FILT_FilterBuffer.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "GLOB/stream/GLOB_StreamData.h"

namespace {

constexpr size_t kPlainSize = 50u * 1024u * 1024u;
constexpr size_t kChunk = 0x20000;  // the decoded buffer size stream data settles on

const std::string& Packed()
{
    static const std::string packed = [] {
        std::string plain(kPlainSize, '\0');
        uint32_t x = 1;
        for (size_t i = 0; i < plain.size(); ++i) {
            x = x * 1103515245u + 12345u;
            plain[i] = static_cast<char>((i % 5 == 0) ? (x >> 16) & 0xFF : 'a' + (i / 17) % 26);
        }
        uLongf size = compressBound(static_cast<uLong>(plain.size()));
        std::string out(size, '\0');
        compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(plain.data()),
                  static_cast<uLong>(plain.size()), Z_DEFAULT_COMPRESSION);
        out.resize(size);
        return out;
    }();
    return packed;
}

void BM_StreamDataFlateRead(benchmark::State& state)
{
    const std::string& packed = Packed();
    const GLOB_StreamData data(packed.data(), static_cast<uint32_t>(packed.size()), GLOB_SourceModeReference,
                               GLOB_NewDefaultDocName("FlateDecode"), GLOB_Object());
    for (auto _ : state) {
        size_t total = 0;
        const GLOB_StreamReadState read = data.OpenRead(0);
        for (;;) {
            FILT_FilterBuffer& chunk = data.Read(read);
            if (chunk.IsExhausted() && chunk.IsEndOfData())
                break;
            total += chunk.DataAvailable();
            benchmark::DoNotOptimize(*chunk.GetReadPos());
            chunk.Consume(chunk.DataAvailable());
        }
        data.CloseRead(read);
        if (total != kPlainSize)
            state.SkipWithError("wrong decoded size");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kPlainSize));
}

void BM_RawZlibInflate(benchmark::State& state)
{
    const std::string& packed = Packed();
    std::vector<unsigned char> out(kChunk);
    for (auto _ : state) {
        size_t total = 0;
        z_stream z{};
        inflateInit(&z);
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
        z.avail_in = static_cast<uInt>(packed.size());
        int result = Z_OK;
        while (result != Z_STREAM_END) {
            z.next_out = out.data();
            z.avail_out = static_cast<uInt>(out.size());
            result = inflate(&z, Z_NO_FLUSH);
            if (result != Z_OK && result != Z_STREAM_END) {
                state.SkipWithError("inflate failed");
                break;
            }
            total += out.size() - z.avail_out;
            benchmark::DoNotOptimize(out[0]);
        }
        inflateEnd(&z);
        if (total != kPlainSize)
            state.SkipWithError("wrong decoded size");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kPlainSize));
}

}  // namespace

BENCHMARK(BM_StreamDataFlateRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawZlibInflate)->Unit(benchmark::kMillisecond);
