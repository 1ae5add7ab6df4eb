#include "TENG/input/iTENG_StreamPump.h"

#include "FILT/FILT_Filter.h"
#include "FILT/FILT_FilterBuffer.h"
#include "GLOB/stream/GLOB_StreamData.h"

namespace {

// Calls without progress after which a stalled filter chain counts as ended.
constexpr int kPumpIdleCalls = 3;

}  // namespace

std::size_t iTENG_PumpStream(const GLOB_StreamData& data, int32_t raw, FILT_Filter& filter, uint8_t* out, std::size_t size)
{
    FILT_FilterBuffer sink(out, size, false);
    const GLOB_StreamReadState state = data.OpenRead(raw);
    struct Closer {
        const GLOB_StreamData& data;
        const GLOB_StreamReadState& state;
        ~Closer() { data.CloseRead(state); }
    } closer{data, state};
    FILT_FilterBuffer* input = &data.Read(state);
    int idle = 0;
    while (!sink.IsFull() && !sink.IsEndOfData()) {
        const std::size_t available = input->DataAvailable(), written = sink.DataAvailable();
        const bool ended = input->IsEndOfData();
        filter.ProcessBytes(*input, sink);
        if (sink.IsFull() || sink.IsEndOfData())
            break;
        if (input->IsExhausted() && !ended) {
            input = &data.Read(state);
            idle = 0;
            continue;
        }
        if (input->DataAvailable() != available || sink.DataAvailable() != written)
            idle = 0;
        else if (++idle >= kPumpIdleCalls)
            break;
    }
    return sink.DataAvailable();
}
