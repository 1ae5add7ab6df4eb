#ifndef GFIL_FILESYSTEMWIN32_H
#define GFIL_FILESYSTEMWIN32_H

#include "GFIL/GFIL_FileSystem.h"

// The local file system's file object, over POSIX descriptors with 64-bit
// offsets. The path is expanded to a full path and validated when the object
// is built (GFIL_Exception 1158001 on failure): relative paths are taken from
// the current folder, "." and ".." and repeated separators are folded, and a
// path or name too long for the platform is refused, never cut.
class GFIL_FileSystemWin32 : public GFIL_FileSystem {
public:
    explicit GFIL_FileSystemWin32(const std::wstring& path);
    ~GFIL_FileSystemWin32() override;

    const std::wstring& GetPath() const override { return m_path; }
    bool HasPath() const override { return !m_path.empty(); }
    bool Exists() const override;
    bool IsDirectory() const override;
    bool IsFile() const override;
    bool IsRoot() const override;
    std::wstring GetName() const override;
    GFIL_FileSpec GetParent() const override;
    bool HasChild(const std::wstring& name) const override;
    GFIL_FileSpec GetChild(const std::wstring& name) const override;
    void Create(std::uint32_t mode) override;
    void Open(std::uint32_t mode) override;
    bool Close() override;
    void Delete() override;
    std::uint64_t GetSize() const override;
    void SetSize(std::uint64_t size) override;
    GFIL_FileBuffer Read(std::uint64_t position) override;
    void PrepareRead(GFIL_FileStream& stream, std::uint32_t count) override;
    void BeginRead() override;
    GFIL_FileBuffer AllocateBuffer() override;
    void FreeBuffer(GFIL_FileBuffer& buffer) override;
    void Write(GFIL_FileBuffer& buffer, std::uint64_t position) override;
    bool WriteQuery() override { return false; }
    void EndWrite() override;
    bool Flush() override;
    std::vector<GFIL_FileSpec> ListDirectory() const override;
    int& GetHandle() override { return m_fd; }

    // Takes over a descriptor that the caller opened on this object's path
    // (temporary files made by exclusive creation) as if Create had opened it.
    void AdoptDescriptor(int fd, std::uint32_t mode);

    // True when name is a valid name of one folder entry.
    static bool IsValidName(const std::wstring& name);

    std::string GetNarrowPath() const; // for messages
    const std::string& GetSystemPath() const { return m_systemPath; }

private:
    void FinishOpen(int fd, std::uint32_t mode, bool create);
    void CheckOffset(std::uint64_t offset) const;

    std::uint32_t m_blockSize = 0;
    std::wstring m_path;
    std::string m_systemPath; // the path as handed to the operating system
    int m_fd = -1;
};

#endif
