#include "GFIL/GFIL_FileBuffer.h"

#include "GFIL/GFIL_FileSystem.h"

#include <utility>

GFIL_FileBuffer::GFIL_FileBuffer(GFIL_FileSystem* owner, std::uint8_t* storage, std::uint32_t capacity) noexcept
    : m_owner(owner), m_storage(storage), m_capacity(capacity)
{
}

GFIL_FileBuffer::GFIL_FileBuffer(GFIL_FileBuffer& other) noexcept
{
    TakeFrom(other);
}

GFIL_FileBuffer::GFIL_FileBuffer(GFIL_FileBuffer&& other) noexcept
{
    TakeFrom(other);
}

GFIL_FileBuffer& GFIL_FileBuffer::operator=(GFIL_FileBuffer& other) noexcept
{
    if (this != &other) {
        Release();
        TakeFrom(other);
    }
    return *this;
}

GFIL_FileBuffer& GFIL_FileBuffer::operator=(GFIL_FileBuffer&& other) noexcept
{
    return *this = static_cast<GFIL_FileBuffer&>(other);
}

GFIL_FileBuffer::~GFIL_FileBuffer()
{
    Release();
}

void GFIL_FileBuffer::TakeFrom(GFIL_FileBuffer& other) noexcept
{
    m_owner = std::move(other.m_owner);
    m_storage = std::exchange(other.m_storage, nullptr);
    m_capacity = std::exchange(other.m_capacity, 0);
    m_offset = std::exchange(other.m_offset, 0);
    m_length = std::exchange(other.m_length, 0);
    m_endOfFile = std::exchange(other.m_endOfFile, false);
}

void GFIL_FileBuffer::Reset() noexcept
{
    m_offset = 0;
    m_length = 0;
    m_endOfFile = false;
}

void GFIL_FileBuffer::SetRange(std::uint32_t offset, std::uint32_t length) noexcept
{
    m_offset = offset;
    m_length = length;
}

void GFIL_FileBuffer::Skip(std::uint32_t count) noexcept
{
    m_offset += count;
    m_length -= count;
}

void GFIL_FileBuffer::Release() noexcept
{
    if (m_storage && m_owner) {
        // Keep the owner alive while it takes the storage back: this buffer
        // may hold the last reference to it.
        const GFIL_FileSpec owner = m_owner;
        owner->FreeBuffer(*this); // frees the storage and calls Clear
    }
    Clear();
}

void GFIL_FileBuffer::Clear() noexcept
{
    m_owner.Release();
    m_storage = nullptr;
    m_capacity = 0;
    m_offset = 0;
    m_length = 0;
    m_endOfFile = false;
}
