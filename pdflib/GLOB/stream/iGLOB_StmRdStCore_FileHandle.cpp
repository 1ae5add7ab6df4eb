#include "GLOB/stream/iGLOB_StmRdStCore_FileHandle.h"

#include "GFIL/GFIL_FileSystem.h"

iGLOB_StmRdStCore_FileHandle::iGLOB_StmRdStCore_FileHandle(const GFIL_FileStream& file, uint32_t rangeStart,
                                                           uint64_t rangeLength)
    : m_File(file), m_RangeStart(rangeStart), m_RangeLength(rangeLength), m_Remaining(rangeLength)
{
}

iGLOB_StmRdStCore_FileHandle::~iGLOB_StmRdStCore_FileHandle()
{
    // The raw buffer may still point into the block: empty it first.
    Reset();
}

void iGLOB_StmRdStCore_FileHandle::Rewind()
{
    Reset();
    m_Block.Release();
    m_HasBlock = false;
    m_File->BeginRead();
    m_File.SetPosition(m_RangeStart);
    m_Remaining = m_RangeLength;
}

void iGLOB_StmRdStCore_FileHandle::HandOver(uint8_t* bytes, uint32_t count, bool end)
{
    // A zero-length window still has storage, so that a decoder can flush.
    static uint8_t s_NoBytes = 0;
    FILT_FilterBuffer window(bytes ? bytes : &s_NoBytes, count, false);
    window.Produce(count);
    window.SetEndOfData(end);
    CopyBuffer(window);
    AddRawTotal(count);
}

void iGLOB_StmRdStCore_FileHandle::ReadBlock()
{
    if (m_HasBlock && m_Block.IsEndOfFile()) {
        HandOver(nullptr, 0, true);
        return;
    }
    if (!m_HasBlock)
        m_File->PrepareRead(m_File, m_Remaining > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(m_Remaining));
    // The raw buffer points into the block about to be released.
    CopyBuffer(FILT_FilterBuffer());
    m_Block = m_File.ReadBlock();
    m_HasBlock = true;
    const uint32_t length = m_Block.GetLength();
    if (length >= m_Remaining) {
        const uint32_t count = static_cast<uint32_t>(m_Remaining);
        m_Remaining = 0;
        HandOver(m_Block.GetData(), count, true);
    } else if (m_Block.IsEndOfFile()) {
        m_Remaining = 0;
        HandOver(m_Block.GetData(), length, true);
    } else {
        m_Remaining -= length;
        HandOver(m_Block.GetData(), length, false);
    }
}

void iGLOB_StmRdStCore_FileHandle::SeekRaw(uint32_t offset)
{
    FILT_FilterBuffer& raw = GetRawBuffer();
    if (m_HasBlock && !raw.IsExhausted()) {
        // The part of the block handed over ends where the unread range begins.
        const uint32_t delivered = static_cast<uint32_t>(raw.GetWritePos() - raw.GetStorageStart());
        const uint64_t blockStart = m_RangeLength - m_Remaining - delivered;
        if (offset >= blockStart && offset - blockStart < delivered) {
            raw.SetReadOffset(static_cast<size_t>(offset - blockStart));
            return;
        }
    }
    CopyBuffer(FILT_FilterBuffer());
    m_Block.Release();
    m_HasBlock = false;
    m_File->BeginRead();
    const uint32_t target = offset < m_RangeLength ? offset : static_cast<uint32_t>(m_RangeLength);
    m_File.SetPosition(static_cast<uint64_t>(m_RangeStart) + target);
    m_Remaining = m_RangeLength - target;
    // Bytes before the target count as consumed, as they do after a seek
    // inside a block.
    SetRawTotal(target);
}
