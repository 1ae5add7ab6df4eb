#ifndef GFIL_FILESYSTEM_H
#define GFIL_FILESYSTEM_H

#include "GFIL/GFIL_FileBuffer.h"
#include "GFIL/GFIL_FileSpec.h"

#include <cstdint>
#include <string>
#include <vector>

class GFIL_FileStream;

// One file or folder of the local file system, shared through GFIL_FileSpec
// handles and kept open while GFIL_FileStream objects are attached to it.
class GFIL_FileSystem {
public:
    // Mode bits of Create and Open.
    static constexpr std::uint32_t kReplace = 0x1;        // Create: replace an existing file
    static constexpr std::uint32_t kTemporary = 0x2;      // delete when the last stream detaches
    static constexpr std::uint32_t kCreationMask = 0xFF;
    static constexpr std::uint32_t kRead = 0x10000;
    static constexpr std::uint32_t kWrite = 0x20000;
    static constexpr std::uint32_t kReadWrite = 0x30000;
    static constexpr std::uint32_t kSharedSequential = 0x100000;
    static constexpr std::uint32_t kAccessMask = 0xFF0000;

    GFIL_FileSystem() = default;
    GFIL_FileSystem(const GFIL_FileSystem&) = delete;
    GFIL_FileSystem& operator=(const GFIL_FileSystem&) = delete;
    virtual ~GFIL_FileSystem();

    virtual const std::wstring& GetPath() const = 0;
    virtual bool HasPath() const = 0;
    virtual bool Exists() const = 0;
    virtual bool IsDirectory() const = 0;
    virtual bool IsFile() const = 0;
    virtual bool IsRoot() const = 0;
    virtual std::wstring GetName() const = 0;
    virtual GFIL_FileSpec GetParent() const = 0;
    virtual bool HasChild(const std::wstring& name) const = 0;
    virtual GFIL_FileSpec GetChild(const std::wstring& name) const = 0;
    virtual void Create(std::uint32_t mode) = 0;
    virtual void Open(std::uint32_t mode) = 0;
    virtual bool Close() = 0;
    virtual void Delete() = 0;
    virtual std::uint64_t GetSize() const = 0;
    virtual void SetSize(std::uint64_t size) = 0;
    virtual GFIL_FileBuffer Read(std::uint64_t position) = 0;
    virtual void PrepareRead(GFIL_FileStream& stream, std::uint32_t count) = 0;
    virtual void BeginRead() = 0;
    virtual GFIL_FileBuffer AllocateBuffer() = 0;
    virtual void FreeBuffer(GFIL_FileBuffer& buffer) = 0;
    virtual void Write(GFIL_FileBuffer& buffer, std::uint64_t position) = 0;
    virtual bool WriteQuery() = 0;
    virtual void EndWrite() = 0;
    virtual bool Flush() = 0;
    virtual std::vector<GFIL_FileSpec> ListDirectory() const = 0;
    virtual int& GetHandle() = 0;

    bool IsOpen() const noexcept { return m_open; }
    std::uint32_t GetMode() const noexcept { return m_mode; }
    std::int32_t GetReferenceCount() const noexcept { return m_refCount; }
    std::int32_t GetAttachCount() const noexcept { return m_attachCount; }

    // Counted holders (GFIL_FileSpec).
    void AddReference() noexcept { ++m_refCount; }
    void RemoveReference() noexcept;
    // Streams. The last detach closes the file and, for a temporary file,
    // deletes it; failures there are logged, never thrown.
    void AttachStream() noexcept { ++m_attachCount; }
    void DetachStream() noexcept;

    // Size of the blocks that file objects lend when they have none of their own.
    static std::uint32_t GetDefaultBlockSize() noexcept;
    static void SetDefaultBlockSize(std::uint32_t size) noexcept;

protected:
    std::int32_t m_refCount = 0;
    std::int32_t m_attachCount = 0;
    bool m_open = false;
    std::uint32_t m_mode = 0;
};

#endif
