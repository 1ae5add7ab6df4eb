#pragma once
// Helpers of the filter tests: drive a filter the way a stream reader does,
// with input and output windows of chosen or random sizes.
#include "FILT/FILT_Filter.h"
#include "FILT/FILT_FilterBuffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>
#include "testsupport/VX_Tools.h"

namespace filt_test {

using Bytes = std::vector<uint8_t>;

inline Bytes ToBytes(const std::string& s)
{
    return Bytes(s.begin(), s.end());
}

inline std::string ToString(const Bytes& b)
{
    return std::string(b.begin(), b.end());
}

inline Bytes Hex(const std::string& hex)
{
    Bytes out;
    for (size_t i = 0; i + 1 < hex.size();) {
        if (hex[i] == ' ') {
            ++i;
            continue;
        }
        out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
        i += 2;
    }
    return out;
}

inline Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Chooses a window size for each call.
using ChunkFn = std::function<size_t()>;

inline ChunkFn Fixed(size_t n)
{
    return [n] { return n; };
}

// Sizes from 1 byte up to 64 KiB, spread evenly over the powers of two.
inline ChunkFn RandomChunks(std::mt19937& rng)
{
    return [&rng] {
        const unsigned bits = std::uniform_int_distribution<unsigned>(0, 16)(rng);
        return std::uniform_int_distribution<size_t>(1, size_t(1) << bits)(rng);
    };
}

struct DriveResult {
    Bytes output;
    bool finished = false;
};

// Feeds `data` to the filter in windows of inChunk() bytes (end of data with
// the last window) and collects its output through windows of outChunk()
// free bytes until the output carries the end-of-data flag. Fails the test
// instead of spinning when the filter stops making progress.
inline DriveResult Drive(FILT_Filter& filter, const Bytes& data, const ChunkFn& inChunk, const ChunkFn& outChunk)
{
    DriveResult result;
    Bytes inStore(1 << 17), outStore(1 << 17);
    FILT_FilterBuffer in(inStore.data(), inStore.size(), false);
    FILT_FilterBuffer out;
    size_t pos = 0;
    int idle = 0;
    if (data.empty())
        in.SetEndOfData(true);
    while (idle < 2000) {
        bool moved = false;
        if (in.IsExhausted() && !in.IsEndOfData()) {
            in.Rewind();
            const size_t n = std::min({inChunk(), data.size() - pos, in.SpaceRemaining()});
            std::memcpy(in.GetWritePos(), data.data() + pos, n);
            in.Produce(n);
            pos += n;
            if (pos == data.size())
                in.SetEndOfData(true);
            moved = n > 0;
        }
        const size_t room = std::min(outChunk(), outStore.size());
        out.SetStorage(outStore.data(), room, false);
        const size_t before = in.DataAvailable();
        filter.ProcessBytes(in, out);
        result.output.insert(result.output.end(), out.GetReadPos(), out.GetWritePos());
        if (out.DataAvailable() > 0 || in.DataAvailable() != before)
            moved = true;
        if (out.IsEndOfData()) {
            result.finished = true;
            return result;
        }
        idle = moved ? 0 : idle + 1;
    }
    ADD_FAILURE() << filter.GetName() << " stopped making progress";
    return result;
}

inline Bytes DriveAll(FILT_Filter& filter, const Bytes& data, size_t inChunk = 1 << 16, size_t outChunk = 1 << 16)
{
    DriveResult r = Drive(filter, data, Fixed(inChunk), Fixed(outChunk));
    EXPECT_TRUE(r.finished);
    return r.output;
}

inline Bytes RandomBytes(std::mt19937& rng, size_t n, int alphabet = 256)
{
    Bytes b(n);
    std::uniform_int_distribution<int> d(0, alphabet - 1);
    for (auto& x : b)
        x = static_cast<uint8_t>(d(rng));
    return b;
}

// Data with runs, repeats and noise, the shapes that exercise every codec.
inline Bytes MixedBytes(std::mt19937& rng, size_t n)
{
    Bytes b;
    b.reserve(n);
    std::uniform_int_distribution<int> kind(0, 3), len(1, 300), byte(0, 255);
    while (b.size() < n) {
        const int k = kind(rng);
        const size_t l = std::min<size_t>(len(rng), n - b.size());
        const uint8_t v = static_cast<uint8_t>(byte(rng));
        for (size_t i = 0; i < l; ++i) {
            switch (k) {
            case 0: b.push_back(v); break;                                   // run
            case 1: b.push_back(static_cast<uint8_t>(byte(rng))); break;     // noise
            case 2: b.push_back(0); break;                                   // zeros
            default: b.push_back(static_cast<uint8_t>(v + (i & 3))); break;  // small cycle
            }
        }
    }
    return b;
}

// Runs a shell command, feeding `input` on its standard input when given, and
// returns its standard output; sets ok to false when it fails.
inline Bytes RunTool(const std::string& command, bool& ok, const Bytes* input = nullptr)
{
    std::string out;
    const std::string in = input != nullptr ? std::string(input->begin(), input->end()) : std::string();
    ok = VX_RunTool(command, &out, input != nullptr ? &in : nullptr) == 0;
    return Bytes(out.begin(), out.end());
}

inline bool HaveTool(const std::string& name)
{
    return VX_HaveTool(name);
}

// A new predictor filter (FILT_PredictEncode or FILT_PredictDecode) with
// its four parameters set.
template <class T>
T* Predictor(int predictor, int columns, int colors, int bits)
{
    auto* f = new T;
    f->SetPredictor(predictor);
    f->SetColumns(columns);
    f->SetColors(colors);
    f->SetBitsPerComponent(bits);
    return f;
}

} // namespace filt_test
