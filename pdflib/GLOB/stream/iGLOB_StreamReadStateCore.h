#pragma once
// iGLOB_StreamReadStateCore: one reader's position in a stream. It holds the
// raw bytes its source delivered, the decode filter chain (made on first need)
// and the decoded bytes. Sources that need more state per reader derive from it.

#include <cstdint>

#include "FILT/FILT_FilterBuffer.h"
#include "GLOB/GLOB_Object.h"

class FILT_Filter;

class iGLOB_StreamReadStateCore {
public:
    iGLOB_StreamReadStateCore();
    iGLOB_StreamReadStateCore(const iGLOB_StreamReadStateCore&) = delete;
    iGLOB_StreamReadStateCore& operator=(const iGLOB_StreamReadStateCore&) = delete;
    virtual ~iGLOB_StreamReadStateCore();

    // Keeps copies, made in the default document, of the stream's filter
    // specification; a Null or absent filter reads raw bytes and keeps neither.
    void SetFilters(const GLOB_Object& filter, const GLOB_Object& parameters);
    // Takes the window of the given buffer as the raw buffer (not owning it).
    void CopyBuffer(const FILT_FilterBuffer& buffer);
    // Drops the decoder, empties both buffers and zeroes both totals; the
    // filter objects stay.
    void Reset();
    // Decodes what it can and returns the buffer the reader takes bytes from:
    // the decoded buffer when there is a decoder, else the raw buffer.
    FILT_FilterBuffer& GetOutput();
    uint32_t GetRawConsumed() const;
    uint32_t GetDecodedConsumed() const;
    bool HasFilters() const;

    FILT_FilterBuffer& GetRawBuffer() { return m_Raw; }
    void AddRawTotal(uint32_t count) { m_RawTotal += count; }
    void SetRawTotal(uint32_t count) { m_RawTotal = count; }
    uint32_t GetRawTotal() const { return m_RawTotal; }
    uint32_t GetDecodedTotal() const { return m_DecodedTotal; }
    bool HasDecoder() const { return m_Decoder != nullptr; }
    const FILT_FilterBuffer& GetDecodedBuffer() const { return m_Decoded; }
    // The buffer GetOutput would return, without decoding anything.
    const FILT_FilterBuffer& PeekOutput() const { return m_Decoder ? m_Decoded : m_Raw; }

private:
    void Decode();

    FILT_FilterBuffer m_Raw;
    GLOB_Object m_Filter;
    GLOB_Object m_Parameters;
    FILT_Filter* m_Decoder = nullptr;
    FILT_FilterBuffer m_Decoded;
    uint32_t m_DecodedTotal = 0;
    uint32_t m_RawTotal = 0;
};
