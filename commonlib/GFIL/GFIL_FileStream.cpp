#include "GFIL/GFIL_FileStream.h"

#include "GFIL/GFIL_FileSystem.h"

#include <algorithm>
#include <cstring>
#include <utility>

GFIL_FileStream::GFIL_FileStream(const GFIL_FileSpec& spec) noexcept
{
    Attach(spec);
}

GFIL_FileStream::GFIL_FileStream(const GFIL_FileStream& other) noexcept
{
    Attach(other.m_file);
}

GFIL_FileStream& GFIL_FileStream::operator=(const GFIL_FileStream& other) noexcept
{
    if (this != &other)
        Attach(other.m_file);
    return *this;
}

GFIL_FileStream::~GFIL_FileStream()
{
    Detach();
}

void GFIL_FileStream::Attach(const GFIL_FileSpec& spec) noexcept
{
    // Attach first: the file object stays open when it is the same one.
    GFIL_FileSpec file = spec;
    if (file)
        file->AttachStream();
    Detach();
    m_file = std::move(file);
}

void GFIL_FileStream::Detach() noexcept
{
    if (m_file) {
        const GFIL_FileSpec file = m_file;
        m_file.Release();
        file->DetachStream();
    }
}

GFIL_FileBuffer GFIL_FileStream::ReadBlock()
{
    GFIL_FileBuffer buffer = m_file->Read(m_position);
    m_position += buffer.GetLength();
    return buffer;
}

GFIL_FileBuffer GFIL_FileStream::GetBuffer()
{
    return m_file->AllocateBuffer();
}

void GFIL_FileStream::WriteBlock(GFIL_FileBuffer& buffer)
{
    const std::uint32_t length = buffer.GetLength();
    m_file->Write(buffer, m_position);
    m_position += length;
}

std::uint32_t GFIL_FileStream::Read(void* destination, std::uint32_t& count)
{
    const std::uint32_t wanted = count;
    count = 0;
    m_file->BeginRead();
    m_file->PrepareRead(*this, wanted);
    auto* out = static_cast<std::uint8_t*>(destination);
    while (count < wanted) {
        GFIL_FileBuffer block = ReadBlock();
        const std::uint32_t take = std::min(block.GetLength(), wanted - count);
        if (take > 0)
            std::memcpy(out + count, block.GetData(), take);
        // Step back over what the block held beyond the request, so that the
        // next read starts right after the last byte delivered.
        m_position -= block.GetLength() - take;
        count += take;
        if (block.IsEndOfFile())
            break;
    }
    return count;
}

std::uint32_t GFIL_FileStream::Write(const void* source, std::uint32_t& count)
{
    const std::uint32_t wanted = count;
    count = 0;
    const auto* in = static_cast<const std::uint8_t*>(source);
    while (count < wanted) {
        GFIL_FileBuffer buffer = GetBuffer();
        buffer.Reset();
        const std::uint32_t take = std::min(buffer.GetCapacity(), wanted - count);
        std::memcpy(buffer.GetStorage(), in + count, take);
        buffer.SetLength(take);
        WriteBlock(buffer);
        count += take;
    }
    m_file->EndWrite();
    return count;
}
