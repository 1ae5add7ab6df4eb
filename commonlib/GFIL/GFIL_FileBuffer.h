#ifndef GFIL_FILEBUFFER_H
#define GFIL_FILEBUFFER_H

#include "GFIL/GFIL_FileSpec.h"

#include <cstdint>

// One block of file data lent by a file object. A buffer is the only owner of
// its storage: copying or assigning moves the storage and the owner to the
// target and leaves the source empty. Releasing a buffer that holds storage
// gives the storage back to its owner.
class GFIL_FileBuffer {
public:
    GFIL_FileBuffer() noexcept = default;
    GFIL_FileBuffer(GFIL_FileSystem* owner, std::uint8_t* storage, std::uint32_t capacity) noexcept;
    GFIL_FileBuffer(GFIL_FileBuffer& other) noexcept;
    GFIL_FileBuffer(GFIL_FileBuffer&& other) noexcept;
    GFIL_FileBuffer& operator=(GFIL_FileBuffer& other) noexcept;
    GFIL_FileBuffer& operator=(GFIL_FileBuffer&& other) noexcept;
    ~GFIL_FileBuffer();

    void Reset() noexcept;
    void SetLength(std::uint32_t length) noexcept { m_length = length; }
    void SetRange(std::uint32_t offset, std::uint32_t length) noexcept;
    void Skip(std::uint32_t count) noexcept;
    void SetEndOfFile(bool eof) noexcept { m_endOfFile = eof; }
    // Gives the storage back to the owner and leaves the buffer empty.
    void Release() noexcept;
    // Used by the owner when it takes the storage back: empties the buffer
    // without calling the owner.
    void Clear() noexcept;

    GFIL_FileSystem* GetOwner() const noexcept { return m_owner.Get(); }
    std::uint8_t* GetStorage() const noexcept { return m_storage; }
    std::uint8_t* GetData() const noexcept { return m_storage + m_offset; }
    std::uint32_t GetCapacity() const noexcept { return m_capacity; }
    std::uint32_t GetOffset() const noexcept { return m_offset; }
    std::uint32_t GetLength() const noexcept { return m_length; }
    bool IsEndOfFile() const noexcept { return m_endOfFile; }
    bool IsEmpty() const noexcept { return m_storage == nullptr; }

private:
    void TakeFrom(GFIL_FileBuffer& other) noexcept;

    GFIL_FileSpec m_owner;
    std::uint8_t* m_storage = nullptr;
    std::uint32_t m_capacity = 0;
    std::uint32_t m_offset = 0;
    std::uint32_t m_length = 0;
    bool m_endOfFile = false;
};

#endif
