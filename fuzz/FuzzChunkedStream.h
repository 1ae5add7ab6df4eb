#pragma once
// Shared by the fuzz targets that parse content: stream data whose bytes come
// in chunks of a given size, as a file or a filter hands them over, so that
// tokens, inline images and operators are cut at every possible place. The
// chunk size comes from the input (see VX_FuzzChunkSize).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FILT/FILT_FilterBuffer.h"
#include "GLIB/GLIB_New.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "GLOB/stream/iGLOB_StreamData_Impl.h"
#include "GLOB/stream/iGLOB_StreamReadStateCore.h"

class VX_FuzzChunkedSource : public iGLOB_StreamData_Impl {
public:
    VX_FuzzChunkedSource(std::string bytes, uint32_t chunk) : m_Bytes(std::move(bytes)), m_Chunk(chunk ? chunk : 1) {}

    bool IsSameSource(const iGLOB_StreamData_Impl& other) const override { return &other == this; }
    uint32_t GetRawPosition() const override { return 0; }
    uint32_t GetRawLength() const override { return static_cast<uint32_t>(m_Bytes.size()); }
    bool IsShareable() const override { return true; }
    bool CanSeekRaw() const override { return true; }
    iGLOB_StreamReadStateCore* OpenReadState(int32_t raw, const GLOB_Object& filter,
                                             const GLOB_Object& parameters) override
    {
        auto* state = GLIB_NEW iGLOB_StreamReadStateCore();
        if (raw == 0)
            state->SetFilters(filter, parameters);
        if (filter.IsEmpty() || filter.GetType() == GLOB_TypeNull)
            SetDecodedLength(GetRawLength());
        return state;
    }
    void RewindReadState(iGLOB_StreamReadStateCore& state) override { state.Reset(); }
    // The next chunk after the bytes delivered so far.
    void Read(iGLOB_StreamReadStateCore& state) override { HandOver(state, state.GetRawTotal()); }
    void SeekRaw(iGLOB_StreamReadStateCore& state, uint32_t offset) override
    {
        state.SetRawTotal(std::min(offset, GetRawLength()));
        HandOver(state, state.GetRawTotal());
    }
    void CloseReadState(iGLOB_StreamReadStateCore& state) override { state.Reset(); }

private:
    void HandOver(iGLOB_StreamReadStateCore& state, uint32_t from)
    {
        // A zero-length window still has storage, so that a decoder can flush.
        static uint8_t s_NoBytes = 0;
        const uint32_t length = GetRawLength();
        const uint32_t count = from < length ? std::min(m_Chunk, length - from) : 0;
        uint8_t* bytes = count ? reinterpret_cast<uint8_t*>(m_Bytes.data()) + from : &s_NoBytes;
        FILT_FilterBuffer window(bytes, count, false);
        window.Produce(count);
        window.SetEndOfData(from + count >= length);
        state.CopyBuffer(window);
        state.AddRawTotal(count);
    }

    std::string m_Bytes;
    uint32_t m_Chunk;
};

// Stream data over the bytes in chunks of the given size; 0 gives them all at once.
inline GLOB_StreamData VX_FuzzChunkedData(const std::string& bytes, uint32_t chunk)
{
    if (chunk == 0)
        return GLOB_StreamData(bytes);
    return GLOB_StreamData(nullptr, GLIB_NEW VX_FuzzChunkedSource(bytes, chunk));
}

// A chunk size taken from one byte of the input: 0 (all at once), 1 to 15,
// or a few larger sizes.
inline uint32_t VX_FuzzChunkSize(uint8_t byte)
{
    static const uint32_t kLarge[] = {16, 64, 256, 4096};
    const uint32_t pick = byte % 20;
    return pick < 16 ? pick : kLarge[pick - 16];
}
