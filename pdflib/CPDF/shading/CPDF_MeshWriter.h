#pragma once
// CPDF_MeshWriter: writes stored mesh records (types 4 to 7) as bit-packed
// integers, most significant bit first, each record closed to a byte. Output
// collects in a buffer (4096 bytes by default) that is passed to the stream
// data whole; a started byte is never passed on until it is complete.

#include <cstddef>
#include <cstdint>

#include "CPDF/shading/CPDF_MeshEncoding.h"
#include "FILT/FILT_FilterBuffer.h"
#include "GLOB/stream/GLOB_StreamData.h"

class CPDF_MeshVertex;

class CPDF_MeshWriter {
public:
    CPDF_MeshWriter();
    CPDF_MeshWriter(const GLOB_StreamData& stream, const CPDF_MeshEncoding& encoding, size_t size = 4096);
    // Flushes the complete bytes still buffered; a failure is logged, not
    // thrown.
    ~CPDF_MeshWriter();
    CPDF_MeshWriter(const CPDF_MeshWriter&) = delete;
    CPDF_MeshWriter& operator=(const CPDF_MeshWriter&) = delete;

    void SetEncoding(const CPDF_MeshEncoding& encoding) { m_Encoding = encoding; }
    // Flushes into the current stream data, then writes into the new one.
    void SetStream(const GLOB_StreamData& stream);
    void SetBufferSize(size_t size);

    // The flag, each point (x, y), each colour's values, then a byte close.
    void WriteVertex(const CPDF_MeshVertex& vertex);
    // Writes n bits of the value: n is 0, 1, 2, 4, 8, 12, 16, 24 or 32; any
    // other width is a fatal error.
    void WriteBits(uint32_t value, int32_t n);
    void AlignToByte();
    // Passes every complete byte to the stream data.
    void Flush();
    GLOB_StreamData GetStreamData();

private:
    void EnsureRoom(size_t bytes);

    CPDF_MeshEncoding m_Encoding;
    int32_t m_BitPos = 0;
    GLOB_StreamData m_Stream;
    FILT_FilterBuffer m_Buffer;
};
