#pragma once
// Drives one decoder over fuzz input the way a stream reader does: the first
// byte picks the window sizes, the rest is the stream. Filter exceptions are
// the expected end of damaged data; a filter that stops making progress
// before its end is a fault and aborts the run.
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

inline void QuietLog(unsigned, const wchar_t*, const char*, int) {}

inline void Drive(FILT_Filter& filter, const uint8_t* data, size_t size)
{
    GLIB_SetLogHandler(QuietLog);
    if (size == 0)
        return;
    static const size_t kSizes[] = {1, 2, 3, 4, 7, 64, 1000, 16384};
    const size_t inChunk = kSizes[data[0] & 7];
    const size_t outChunk = kSizes[(data[0] >> 3) & 7];
    ++data;
    --size;

    std::vector<uint8_t> inStore(inChunk), outStore(outChunk);
    FILT_FilterBuffer in(inStore.data(), inStore.size(), false);
    FILT_FilterBuffer out(outStore.data(), outStore.size(), false);
    size_t pos = 0;
    size_t total = 0;
    int idle = 0;
    if (size == 0)
        in.SetEndOfData(true);
    try {
        while (total < (size_t(1) << 22)) {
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
            // Output windows below a unit (4 bytes for ASCII85) may idle.
            if (idle > 100 && outChunk >= 16)
                __builtin_trap();
            if (idle > 100)
                return;
        }
    } catch (const GLIB_Exception&) {
    }
}

} // namespace filt_fuzz
