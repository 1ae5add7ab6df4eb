#include "FILT/FILT_FilterBuffer.h"

#include "FILT/FILT_Memory.h"

#include <algorithm>
#include <cstring>

FILT_FilterBuffer::FILT_FilterBuffer(size_t size)
{
    if (size > 0) {
        m_start = FILT_AllocateBytes(size, __LINE__, __FILE__);
        m_end = m_start + size;
        m_owned = 1;
    }
    m_read = m_write = m_start;
    Reset();
}

FILT_FilterBuffer::FILT_FilterBuffer(uint8_t* storage, size_t size, bool owned)
{
    SetStorage(storage, size, owned);
}

FILT_FilterBuffer::FILT_FilterBuffer(const FILT_FilterBuffer& other)
    : m_start(other.m_start),
      m_consumed(other.m_consumed),
      m_produced(other.m_produced),
      m_streamOffset(0),
      m_endOfData(other.m_endOfData),
      m_end(other.m_end),
      m_read(other.m_read),
      m_write(other.m_write),
      m_owned(0)
{
}

FILT_FilterBuffer& FILT_FilterBuffer::operator=(const FILT_FilterBuffer& other)
{
    if (this == &other)
        return *this;
    Free();
    m_start = other.m_start;
    m_end = other.m_end;
    m_read = other.m_read;
    m_write = other.m_write;
    m_consumed = other.m_consumed;
    m_produced = other.m_produced;
    m_streamOffset = other.m_streamOffset;
    m_endOfData = other.m_endOfData;
    m_owned = 0;
    return *this;
}

FILT_FilterBuffer::~FILT_FilterBuffer()
{
    Free();
}

void FILT_FilterBuffer::Free()
{
    if (m_owned == 1 && m_start != nullptr) {
        FILT_FreeBytes(m_start);
        m_start = m_end = m_read = m_write = nullptr;
        m_owned = 0;
    }
    m_streamOffset = 0;
    m_consumed = 0;
    m_produced = 0;
}

void FILT_FilterBuffer::SetStorage(uint8_t* storage, size_t size, bool owned)
{
    Free();
    m_owned = owned ? 1 : 0;
    if (storage == nullptr && size > 0) {
        storage = FILT_AllocateBytes(size, __LINE__, __FILE__);
        m_owned = 1;
    }
    m_start = m_read = m_write = storage;
    m_end = storage == nullptr ? nullptr : storage + size;
    Reset();
}

void FILT_FilterBuffer::Rewind()
{
    if (m_start != nullptr) {
        m_streamOffset += static_cast<uint32_t>(m_read - m_start);
        m_read = m_write = m_start;
    } else {
        m_streamOffset = 0;
        m_read = m_write = nullptr;
    }
    m_endOfData = 0;
}

void FILT_FilterBuffer::Reset()
{
    Rewind();
    m_consumed = 0;
    m_produced = 0;
}

size_t FILT_FilterBuffer::MoveTo(FILT_FilterBuffer& target)
{
    const size_t n = std::min(DataAvailable(), target.SpaceRemaining());
    if (n == 0)
        return 0;
    std::memcpy(target.m_write, m_read, n);
    Consume(n);
    target.Produce(n);
    return n;
}

size_t FILT_FilterBuffer::MoveFrom(FILT_FilterBuffer& source)
{
    return source.MoveTo(*this);
}

void FILT_FilterBuffer::SetReadOffset(uint32_t streamPosition)
{
    m_read = m_start + static_cast<uint32_t>(streamPosition - m_streamOffset);
    if (m_write < m_read)
        m_write = m_read;
}

void FILT_FilterBuffer::SetWriteOffset(uint32_t streamPosition)
{
    m_write = m_start + static_cast<uint32_t>(streamPosition - m_streamOffset);
    if (m_read > m_write)
        m_read = m_write;
}

void FILT_FilterBuffer::ShiftData(size_t n)
{
    if (n == 0)
        return;
    const size_t unread = DataAvailable();
    if (unread > 0)
        std::memmove(m_read + n, m_read, unread);
    m_read += n;
    m_write += n;
    m_streamOffset -= static_cast<uint32_t>(n);
}
