#pragma once
// Drives one decoder over fuzz input the way a stream reader does: a sizes
// byte picks the input and output window sizes, the data is the stream.
// Filter exceptions are the expected end of damaged data; a filter that stops
// making progress before its end is a fault and aborts the run. Every decoder
// target runs under the same limits.
#include "FILT/FILT_Filter.h"
#include "FILT/FILT_FilterBuffer.h"

#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_Log.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace filt_fuzz {

// Window sizes, picked by three bits each for input and output.
inline constexpr size_t kWindowSizes[8] = {1, 2, 3, 4, 7, 64, 4096, 65536};
// Output beyond this ends a run (a small stream may decode to a large image,
// which through one-byte windows would take minutes).
inline constexpr size_t kMaxOutput = size_t(1) << 22;
// Calls beyond this end a run, however small the windows.
inline constexpr size_t kMaxCalls = size_t(1) << 20;
// Calls in a row that neither read nor write before a run counts as stuck.
inline constexpr int kMaxIdleCalls = 100;

inline void QuietLog(unsigned, const wchar_t*, const char*, int) {}

// outputUnit: the smallest output a decoder can hand over at once (4 for
// ASCII85); an output window below it may idle without a fault.
inline void Drive(FILT_Filter& filter, uint8_t sizes, const uint8_t* data, size_t size, size_t outputUnit = 1)
{
    GLIB_SetLogHandler(QuietLog);
    const size_t inChunk = kWindowSizes[sizes & 7];
    const size_t outChunk = kWindowSizes[(sizes >> 3) & 7];

    std::vector<uint8_t> inStore(inChunk), outStore(outChunk);
    FILT_FilterBuffer in(inStore.data(), inStore.size(), false);
    FILT_FilterBuffer out(outStore.data(), outStore.size(), false);
    size_t pos = 0;
    size_t total = 0;
    int idle = 0;
    if (size == 0)
        in.SetEndOfData(true);
    try {
        for (size_t calls = 0; total < kMaxOutput && calls < kMaxCalls; ++calls) {
            bool moved = false;
            if (in.IsExhausted() && !in.IsEndOfData()) {
                in.Rewind();
                const size_t n = std::min(in.SpaceRemaining(), size - pos);
                std::memcpy(in.GetWritePos(), data + pos, n);
                in.Produce(n);
                pos += n;
                if (pos == size)
                    in.SetEndOfData(true);
                moved = n > 0;
            }
            out.Reset();
            const size_t before = in.DataAvailable();
            filter.ProcessBytes(in, out);
            total += out.DataAvailable();
            if (out.IsEndOfData())
                return;
            if (out.DataAvailable() > 0 || in.DataAvailable() != before)
                moved = true;
            idle = moved ? 0 : idle + 1;
            if (idle > kMaxIdleCalls) {
                if (outChunk >= outputUnit)
                    __builtin_trap();
                return;
            }
        }
    } catch (const GLIB_Exception&) {
    }
}

// The first byte is the sizes byte, the rest the stream.
inline void Drive(FILT_Filter& filter, const uint8_t* data, size_t size, size_t outputUnit = 1)
{
    if (size == 0)
        return;
    Drive(filter, data[0], data + 1, size - 1, outputUnit);
}

} // namespace filt_fuzz
