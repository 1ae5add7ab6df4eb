// Drives the sample filters whose geometry comes from image dictionaries
// (widths, heights, bit depths, colour keys, palettes, regions, margins,
// steps) with parameters and data taken from the fuzz input, in small and
// varying windows. Every filter must end its output once its input has
// ended, and must never touch bytes outside its buffers.
#include "FILT/FILT_ColorMask.h"
#include "FILT/FILT_ComponentFilter.h"
#include "FILT/FILT_FilterBuffer.h"
#include "FILT/FILT_From8BitFilter.h"
#include "FILT/FILT_MarginAdjuster.h"
#include "FILT/FILT_RegionFilter.h"
#include "FILT/FILT_SubSampler.h"
#include "FILT/FILT_TableMapper.h"
#include "FILT/FILT_To8BitFilter.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_FatalException.h"
#include "GLIB/GLIB_Log.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace {

struct Input {
    const uint8_t* data;
    size_t size;
    size_t pos = 0;
    unsigned Byte() { return pos < size ? data[pos++] : 0; }
    // Up to 12 bits: large enough for odd geometry, small enough to allocate.
    uint32_t Dim() { return ((Byte() << 8) | Byte()) & 0x0FFF; }
    uint32_t Small() { return Byte() & 0x0F; }
};

void Quiet(unsigned, const wchar_t*, const char*, int) {}

void Run(FILT_Filter& filter, Input& in)
{
    const unsigned inWindow = 1 + in.Small();
    const unsigned outWindow = 1 + in.Small();
    std::vector<uint8_t> data(in.data + in.pos, in.data + in.size);
    std::vector<uint8_t> inStore(16), outStore(16);
    size_t pos = 0;
    FILT_FilterBuffer input(inStore.data(), inStore.size(), false);
    if (data.empty())
        input.SetEndOfData(true);
    for (int idle = 0; idle < 1000;) {
        bool moved = false;
        if (input.IsExhausted() && !input.IsEndOfData()) {
            input.Rewind();
            const size_t n = std::min<size_t>(inWindow, data.size() - pos);
            std::memcpy(input.GetWritePos(), data.data() + pos, n);
            input.Produce(n);
            pos += n;
            input.SetEndOfData(pos == data.size());
            moved = true;
        }
        FILT_FilterBuffer output(outStore.data(), outWindow, false);
        const size_t before = input.DataAvailable();
        filter.ProcessBytes(input, output);
        if (output.IsEndOfData())
            return;
        if (output.DataAvailable() > 0 || input.DataAvailable() != before)
            moved = true;
        idle = moved ? 0 : idle + 1;
    }
    // The input has ended and the filter stopped moving without ending.
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (GLIB_SetLogHandler(Quiet), true);
    (void)quiet;
    Input in{data, size};
    const unsigned which = in.Byte() % 8;
    try {
        std::unique_ptr<FILT_Filter> filter;
        switch (which) {
        case 0: {
            const uint32_t h = in.Dim(), w = in.Dim();
            const unsigned bpc = in.Small();
            std::vector<int32_t> ranges(in.Small());
            for (int32_t& r : ranges)
                r = static_cast<int32_t>(in.Byte()) - 8;
            filter = std::make_unique<FILT_ColorMask>(h, w, bpc, ranges);
            break;
        }
        case 1: {
            const uint32_t entries = in.Small(), components = in.Small();
            const int32_t perComponent = static_cast<int32_t>(in.Byte() % 3);
            const bool complement = in.Byte() & 1;
            std::vector<uint8_t> table(entries * components);
            for (uint8_t& t : table)
                t = static_cast<uint8_t>(in.Byte());
            filter = std::make_unique<FILT_TableMapper>(table.data(), entries, components, perComponent, complement);
            break;
        }
        case 2: {
            const uint32_t rowLength = in.Dim(), height = in.Dim(), c = in.Small();
            const uint32_t x = in.Dim(), y = in.Dim(), w = in.Dim(), h = in.Dim();
            filter = std::make_unique<FILT_RegionFilter>(rowLength, height, c, x, y, w, h);
            break;
        }
        case 3: {
            const uint32_t w = in.Dim(), h = in.Dim(), c = in.Small();
            filter = std::make_unique<FILT_MarginAdjuster>(w, h, c, in.Small(), in.Small(), in.Small(), in.Small());
            break;
        }
        case 4: {
            const uint32_t w = in.Dim(), h = in.Dim(), c = in.Small();
            filter = std::make_unique<FILT_SubSampler>(w, h, c, in.Small(), in.Small());
            break;
        }
        case 5: {
            auto f = std::make_unique<FILT_To8BitFilter>();
            const uint32_t perRow = in.Dim();
            const unsigned bits = in.Small();
            f->Configure(perRow, bits, in.Byte() & 1);
            filter = std::move(f);
            break;
        }
        case 6: {
            auto f = std::make_unique<FILT_From8BitFilter>();
            const uint32_t perRow = in.Dim();
            f->Configure(perRow, in.Small());
            filter = std::move(f);
            break;
        }
        default: {
            std::vector<uint8_t> selection(in.Small());
            for (uint8_t& s : selection)
                s = static_cast<uint8_t>(in.Byte() & 1);
            filter = std::make_unique<FILT_ComponentFilter>(selection);
            break;
        }
        }
        Run(*filter, in);
    } catch (const GLIB_Exception&) {
    } catch (const GLIB_FatalException&) {
    }
    return 0;
}
