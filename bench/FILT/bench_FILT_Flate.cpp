// Decoding 50 MB of Flate data through a filter pipe, with and without a PNG
// predictor behind the decoder, against raw zlib inflating the same bytes.
//
// Run: build/release/bench/FILT/bench_FILT_Flate
// The ratio of interest is Pipe*/RawZlib* for the same data set.
#include "FILT/FILT_FilterBuffer.h"
#include "FILT/FILT_FilterPipe.h"
#include "FILT/FILT_FlateDecode.h"
#include "FILT/FILT_FlateEncode.h"
#include "FILT/FILT_PredictDecode.h"
#include "FILT/FILT_PredictEncode.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstring>
#include <random>
#include <stdexcept>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

constexpr size_t kDataSize = 50u << 20;
constexpr size_t kWindow = 1 << 16;
constexpr int kColumns = 1024;
constexpr int kColors = 3;

// Image-like samples: smooth gradients with some noise, as in scanned pages
// and photographs, whose Flate data has a typical compression ratio.
Bytes MakeSamples()
{
    Bytes data(kDataSize);
    std::mt19937 rng(1);
    const size_t row = size_t(kColumns) * kColors;
    for (size_t i = 0; i < data.size(); ++i) {
        const size_t y = i / row, x = (i % row) / kColors, c = i % kColors;
        const unsigned noise = rng() & 7;
        data[i] = static_cast<uint8_t>((x / 4 + y / 3 + c * 40 + noise) & 0xFF);
    }
    return data;
}

// Runs a filter over the whole input with 64 KiB windows on both sides.
Bytes RunFilter(FILT_Filter& filter, const Bytes& input, size_t expected)
{
    Bytes output;
    output.reserve(expected);
    Bytes inStore(kWindow), outStore(kWindow);
    FILT_FilterBuffer in(inStore.data(), inStore.size(), false), out(outStore.data(), outStore.size(), false);
    size_t pos = 0;
    for (;;) {
        if (in.IsExhausted() && !in.IsEndOfData()) {
            in.Rewind();
            const size_t n = std::min(in.SpaceRemaining(), input.size() - pos);
            std::memcpy(in.GetWritePos(), input.data() + pos, n);
            in.Produce(n);
            pos += n;
            if (pos == input.size())
                in.SetEndOfData(true);
        }
        out.Reset();
        filter.ProcessBytes(in, out);
        output.insert(output.end(), out.GetReadPos(), out.GetWritePos());
        if (out.IsEndOfData())
            return output;
    }
}

struct DataSet {
    Bytes plain;      // the samples
    Bytes flate;      // zlib data of the samples
    Bytes pngFlate;   // zlib data of the PNG-predicted samples
};

const DataSet& Data()
{
    static const DataSet set = [] {
        DataSet d;
        d.plain = MakeSamples();
        uLongf size = compressBound(static_cast<uLong>(d.plain.size()));
        d.flate.resize(size);
        if (compress2(d.flate.data(), &size, d.plain.data(), static_cast<uLong>(d.plain.size()), 6) != Z_OK)
            throw std::runtime_error("compress2 failed");
        d.flate.resize(size);

        FILT_FilterPipe pipe(16384);
        auto* predict = new FILT_PredictEncode;
        predict->SetPredictor(15);
        predict->SetColumns(kColumns);
        predict->SetColors(kColors);
        pipe.Append(predict);
        pipe.Append(new FILT_FlateEncode);
        d.pngFlate = RunFilter(pipe, d.plain, d.plain.size());
        return d;
    }();
    return set;
}

// Inflates into 64 KiB windows, the way a reader without filters would.
size_t RawInflate(const Bytes& z)
{
    z_stream s;
    std::memset(&s, 0, sizeof s);
    inflateInit(&s);
    static Bytes window(kWindow);
    s.next_in = const_cast<uint8_t*>(z.data());
    s.avail_in = static_cast<uInt>(z.size());
    size_t total = 0;
    int rc = Z_OK;
    while (rc == Z_OK) {
        s.next_out = window.data();
        s.avail_out = static_cast<uInt>(window.size());
        rc = inflate(&s, Z_NO_FLUSH);
        total += window.size() - s.avail_out;
        benchmark::DoNotOptimize(window.data());
    }
    inflateEnd(&s);
    if (rc != Z_STREAM_END)
        throw std::runtime_error("inflate failed");
    return total;
}

// Drives the pipe with 64 KiB windows and drops the output as a reader that
// consumes it in place would.
size_t PipeDecode(FILT_Filter& filter, const Bytes& input)
{
    Bytes inStore(kWindow), outStore(kWindow);
    FILT_FilterBuffer in(inStore.data(), inStore.size(), false), out(outStore.data(), outStore.size(), false);
    size_t pos = 0, total = 0;
    for (;;) {
        if (in.IsExhausted() && !in.IsEndOfData()) {
            in.Rewind();
            const size_t n = std::min(in.SpaceRemaining(), input.size() - pos);
            std::memcpy(in.GetWritePos(), input.data() + pos, n);
            in.Produce(n);
            pos += n;
            if (pos == input.size())
                in.SetEndOfData(true);
        }
        out.Reset();
        filter.ProcessBytes(in, out);
        total += out.DataAvailable();
        benchmark::DoNotOptimize(out.GetReadPos());
        if (out.IsEndOfData())
            return total;
    }
}

void RawZlib(benchmark::State& state, const Bytes DataSet::*member)
{
    const Bytes& z = Data().*member;
    for (auto _ : state)
        benchmark::DoNotOptimize(RawInflate(z));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kDataSize));
}

void PipeFlate(benchmark::State& state, bool png)
{
    const Bytes& z = png ? Data().pngFlate : Data().flate;
    for (auto _ : state) {
        FILT_FilterPipe pipe(16384);
        pipe.Append(new FILT_FlateDecode);
        if (png) {
            auto* predict = new FILT_PredictDecode;
            predict->SetPredictor(15);
            predict->SetColumns(kColumns);
            predict->SetColors(kColors);
            pipe.Append(predict);
        }
        const size_t n = PipeDecode(pipe, z);
        if (n != kDataSize)
            state.SkipWithError("wrong output size");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kDataSize));
}

void BM_RawZlib_Flate(benchmark::State& s) { RawZlib(s, &DataSet::flate); }
void BM_Pipe_Flate(benchmark::State& s) { PipeFlate(s, false); }
void BM_RawZlib_PngFlate(benchmark::State& s) { RawZlib(s, &DataSet::pngFlate); }
void BM_Pipe_PngFlate(benchmark::State& s) { PipeFlate(s, true); }

BENCHMARK(BM_RawZlib_Flate)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Pipe_Flate)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RawZlib_PngFlate)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Pipe_PngFlate)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
