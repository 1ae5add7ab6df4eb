#pragma once
// Every byte of stream data, for tests of the object layers and above. Header
// only: it needs the object layer, which only those tests link.

#include <cstdint>
#include <string>

#include "FILT/FILT_FilterBuffer.h"
#include "GLOB/stream/GLOB_StreamData.h"

// Reads an open read state to its end, consuming every chunk.
inline std::string VX_ReadStreamState(const GLOB_StreamData& data, const GLOB_StreamReadState& state)
{
    std::string bytes;
    for (;;) {
        FILT_FilterBuffer& chunk = data.Read(state);
        if (chunk.IsExhausted() && chunk.IsEndOfData())
            break;
        bytes.append(reinterpret_cast<const char*>(chunk.GetReadPos()), chunk.DataAvailable());
        chunk.Consume(chunk.DataAvailable());
    }
    return bytes;
}

// Every byte from the start, decoded (raw 0) or raw, through a read state of
// its own that is closed afterwards.
inline std::string VX_ReadWholeStream(const GLOB_StreamData& data, int32_t raw = 0)
{
    const GLOB_StreamReadState state = data.OpenRead(raw);
    std::string bytes = VX_ReadStreamState(data, state);
    data.CloseRead(state);
    return bytes;
}
