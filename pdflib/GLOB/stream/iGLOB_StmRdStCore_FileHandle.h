#pragma once
// iGLOB_StmRdStCore_FileHandle: read state of a file-range source. It reads
// the range block by block at a position of its own and lends each block to
// its raw buffer without copying.

#include <cstdint>

#include "GFIL/GFIL_FileBuffer.h"
#include "GFIL/GFIL_FileStream.h"
#include "GLOB/stream/iGLOB_StreamReadStateCore.h"

class iGLOB_StmRdStCore_FileHandle : public iGLOB_StreamReadStateCore {
public:
    iGLOB_StmRdStCore_FileHandle(const GFIL_FileStream& file, uint32_t rangeStart, uint64_t rangeLength);
    ~iGLOB_StmRdStCore_FileHandle() override;

    // Back to the start of the range, buffers emptied.
    void Rewind();
    // Hands the next block of the range to the raw buffer.
    void ReadBlock();
    // Moves to an offset counted from the range start (at most its end).
    void SeekRaw(uint32_t offset);

    uint64_t GetFilePosition() const { return m_File.GetPosition(); }
    uint64_t GetRemaining() const { return m_Remaining; }

private:
    void HandOver(uint8_t* bytes, uint32_t count, bool end);

    GFIL_FileStream m_File;
    GFIL_FileBuffer m_Block;
    bool m_HasBlock = false;
    uint32_t m_RangeStart;
    uint64_t m_RangeLength;
    uint64_t m_Remaining;
};
