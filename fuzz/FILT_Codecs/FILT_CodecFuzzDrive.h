#pragma once
// Drives an image decoder over fuzz input: the given byte picks the input
// and output window sizes, the rest is the stream. Filter exceptions are the
// expected end of damaged data; a decoder that stops making progress before
// its end is a fault and aborts the run.
#include "FILT/FILT_Filter.h"
#include "FILT/FILT_FilterBuffer.h"

#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_Log.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace filt_codec_fuzz
{
inline void QuietLog(unsigned, const wchar_t*, const char*, int) {}

inline void Drive(FILT_Filter& filter, uint8_t sizes, const uint8_t* data, size_t size)
{
    static const size_t kSizes[] = {1, 2, 3, 7, 64, 1000, 4096, 65536};
    const size_t inChunk = kSizes[sizes & 7];
    const size_t outChunk = kSizes[(sizes >> 3) & 7];

    std::vector<uint8_t> inStore(inChunk), outStore(outChunk);
    FILT_FilterBuffer in(inStore.data(), inStore.size(), false);
    FILT_FilterBuffer out(outStore.data(), outStore.size(), false);
    size_t pos = 0;
    size_t total = 0;
    int idle = 0;
    if (size == 0)
        in.SetEndOfData(true);
    try
    {
        while (total < (size_t(1) << 24))
        {
            bool moved = false;
            if (in.IsExhausted() && !in.IsEndOfData())
            {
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
            if (idle > 100)
                __builtin_trap();
        }
    }
    catch (const GLIB_Exception&)
    {
    }
}
}  // namespace filt_codec_fuzz
