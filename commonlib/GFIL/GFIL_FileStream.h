#ifndef GFIL_FILESTREAM_H
#define GFIL_FILESTREAM_H

#include "GFIL/GFIL_FileBuffer.h"
#include "GFIL/GFIL_FileSpec.h"

#include <cstdint>

// A 64-bit position on one file object. The stream is attached to the file
// object while it lives, so the file stays open; the last stream to go closes
// it (and deletes it when it was created temporary). Reads and writes move
// whole blocks of the file object's block size.
class GFIL_FileStream {
public:
    GFIL_FileStream() noexcept = default;
    explicit GFIL_FileStream(const GFIL_FileSpec& spec) noexcept;
    // A copy starts at position 0 on the same file object.
    GFIL_FileStream(const GFIL_FileStream& other) noexcept;
    // Attaches to the other's file object and keeps its own position.
    GFIL_FileStream& operator=(const GFIL_FileStream& other) noexcept;
    ~GFIL_FileStream();

    void Attach(const GFIL_FileSpec& spec) noexcept;
    GFIL_FileSpec GetFileSpec() const noexcept { return m_file; }
    GFIL_FileSystem* operator->() const noexcept { return m_file.Get(); }

    std::uint64_t GetPosition() const noexcept { return m_position; }
    void SetPosition(std::uint64_t position) noexcept { m_position = position; }

    GFIL_FileBuffer ReadBlock();
    GFIL_FileBuffer GetBuffer();
    void WriteBlock(GFIL_FileBuffer& buffer);
    // count: in, the bytes wanted; out, the bytes moved (also returned).
    std::uint32_t Read(void* destination, std::uint32_t& count);
    std::uint32_t Write(const void* source, std::uint32_t& count);

private:
    void Detach() noexcept;

    std::uint64_t m_position = 0;
    GFIL_FileSpec m_file;
};

#endif
