#pragma once
// CPDF_MeshReader: reads the decoded data of a mesh shading (types 4 to 7)
// as one sequence of bits, most significant bit first, whatever the chunks it
// arrives in. It gives the stored records (ReadVertex) or the triangles and
// patches they describe (ReadElement), into a record the caller owns and
// passes to every call.

#include <cstddef>
#include <cstdint>

#include "CPDF/shading/CPDF_MeshEncoding.h"
#include "CPDF/shading/CPDF_MeshVertex.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "GLOB/stream/GLOB_StreamReadState.h"

class CPDF_MeshReader {
public:
    CPDF_MeshReader();
    CPDF_MeshReader(const GLOB_StreamData& data, int32_t shadingType, const CPDF_MeshEncoding& encoding);
    virtual ~CPDF_MeshReader();
    CPDF_MeshReader(const CPDF_MeshReader&) = delete;
    CPDF_MeshReader& operator=(const CPDF_MeshReader&) = delete;

    void Attach(const GLOB_StreamData& data, int32_t shadingType, const CPDF_MeshEncoding& encoding);
    void Reset();
    bool AtEnd() const { return m_Final && m_Pos >= m_End; }

    // One stored record; false when none is left or the data ends inside it.
    bool ReadVertex(CPDF_MeshVertex& record);
    // The next triangle or patch; false as for ReadVertex.
    bool ReadElement(CPDF_MeshVertex& record);

    int32_t GetNumPoints(int32_t flag) const;
    int32_t GetNumColors(int32_t flag) const;

    // The next n-bit value (n is 0, 1, 2, 4, 8, 12, 16, 24 or 32); throws
    // 1128030 when the data ends first.
    uint32_t ReadBits(int32_t n);
    void AlignToByte();

protected:
    // Starts reading an already chunked source: the reader asks NextChunk
    // for every further chunk.
    void AttachChunks(int32_t shadingType, const CPDF_MeshEncoding& encoding);
    // The next chunk of decoded data and whether it is the final one. The
    // default reads the stream data; the bytes stay valid until the next call.
    virtual void NextChunk(const uint8_t** data, size_t* size, bool* final);

private:
    void FetchChunk();
    void SkipEmptyChunks();
    void ReadPoint(GRPH_Point& point);
    void ReadColor(CPDF_Color& color);
    void ReadLatticeRow(CPDF_MeshVertex& row);
    bool ReadTriangle(CPDF_MeshVertex& record);
    bool ReadLatticeTriangle(CPDF_MeshVertex& record);
    bool ReadPatch(CPDF_MeshVertex& record);
    void CloseState();

    GLOB_StreamData m_Data;
    GLOB_StreamReadState m_State;
    bool m_StateOpen = false;
    FILT_FilterBuffer* m_Chunk = nullptr;
    const uint8_t* m_Pos = nullptr;
    const uint8_t* m_End = nullptr;
    bool m_Final = true;
    uint8_t m_Carry[8] = {};
    int32_t m_BitPos = 0;
    int32_t m_Type = 0;
    CPDF_MeshEncoding m_Encoding;
    int32_t m_State32 = 0;
    int32_t m_Direction = 1;
    CPDF_MeshVertex m_RowA;
    CPDF_MeshVertex m_RowB;
};
