#include "GFIL/GFIL_FileSystemWin32.h"

#include "GFIL/GFIL_Exception.h"
#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_New.h"
#include "GLIB/GLIB_TextConversion.h"
#include "GLIB/GLIB_WinUtil.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <new>

namespace {

constexpr std::uint64_t kLargestOffset = std::uint64_t(1) << 63;

[[noreturn]] void Throw(int code, const std::string& message, int line)
{
    throw GFIL_Exception(code, message.c_str(), __FILE__, line);
}

std::string ErrorText(int err)
{
    return GLIB_GetWin32ErrorString(err);
}

std::string Quoted(const std::wstring& path)
{
    return "\"" + GLIB_WideToNarrow(path) + "\"";
}

std::size_t Utf8Length(const std::wstring& text)
{
    std::string out;
    GLIB_WideToPath(text, out);
    return out.size();
}

bool IsBusyError(int err)
{
    return err == EACCES || err == EPERM || err == EBUSY || err == ETXTBSY || err == EWOULDBLOCK;
}

bool IsDiskFullError(int err)
{
    return err == ENOSPC || err == EDQUOT;
}

// Makes a path absolute and folds ".", ".." and repeated separators.
std::wstring ExpandPath(const std::wstring& given)
{
    auto fail = [&](int err, int line) {
        Throw(GFIL_ERR_BAD_PATH, "The path " + Quoted(given) + " cannot be expanded;" + ErrorText(err), line);
    };
    if (given.empty())
        fail(ENOENT, __LINE__);
    std::wstring joined = given;
    if (given[0] != L'/') {
        char cwd[PATH_MAX];
        if (!getcwd(cwd, sizeof cwd))
            fail(errno, __LINE__);
        joined = GLIB_PathToWide(cwd) + L"/" + given;
    }
    std::vector<std::wstring> parts;
    std::size_t start = 0;
    while (start <= joined.size()) {
        std::size_t end = joined.find(L'/', start);
        if (end == std::wstring::npos)
            end = joined.size();
        std::wstring part = joined.substr(start, end - start);
        if (part == L"..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != L".") {
            parts.push_back(std::move(part));
        }
        start = end + 1;
    }
    std::wstring full;
    for (const auto& part : parts)
        full += L"/" + part;
    if (full.empty())
        full = L"/";
    if (Utf8Length(full) >= PATH_MAX)
        fail(ENAMETOOLONG, __LINE__);
    return full;
}

bool IsBadCharacter(wchar_t c)
{
    std::string ignored;
    return static_cast<std::uint32_t>(c) < 32 || !GLIB_WideToPath(std::wstring(1, c), ignored);
}

} // namespace

bool GFIL_FileSystemWin32::IsValidName(const std::wstring& name)
{
    for (wchar_t c : name) {
        if (c == L'/' || IsBadCharacter(c))
            return false;
    }
    return Utf8Length(name) <= NAME_MAX;
}

GFIL_FileSystemWin32::GFIL_FileSystemWin32(const std::wstring& path)
{
    const std::wstring full = ExpandPath(path);
    const std::string shown = Quoted(full);
    for (wchar_t c : full) {
        if (IsBadCharacter(c)) {
            char code[16];
            std::snprintf(code, sizeof code, "%x", static_cast<unsigned>(c));
            Throw(GFIL_ERR_BAD_PATH, "The path " + shown + " contains the invalid character 0x" + code, __LINE__);
        }
    }
    std::size_t start = 1;
    while (start < full.size()) {
        std::size_t end = full.find(L'/', start);
        if (end == std::wstring::npos)
            end = full.size();
        const std::wstring component = full.substr(start, end - start);
        if (!IsValidName(component))
            Throw(GFIL_ERR_BAD_PATH,
                  "The path " + shown + " contains an invalid name component " + Quoted(component), __LINE__);
        start = end + 1;
    }
    m_path = full;
    GLIB_WideToPath(m_path, m_systemPath);
}

GFIL_FileSystemWin32::~GFIL_FileSystemWin32()
{
    // A descriptor still open here would otherwise be lost.
    if (m_fd >= 0)
        ::close(m_fd);
}

std::string GFIL_FileSystemWin32::GetNarrowPath() const
{
    return GLIB_WideToNarrow(m_path);
}

bool GFIL_FileSystemWin32::Exists() const
{
    struct stat st;
    return ::stat(m_systemPath.c_str(), &st) == 0;
}

bool GFIL_FileSystemWin32::IsDirectory() const
{
    struct stat st;
    return ::stat(m_systemPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool GFIL_FileSystemWin32::IsFile() const
{
    struct stat st;
    return ::stat(m_systemPath.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool GFIL_FileSystemWin32::IsRoot() const
{
    return m_path == L"/";
}

std::wstring GFIL_FileSystemWin32::GetName() const
{
    if (IsRoot())
        return m_path;
    return m_path.substr(m_path.rfind(L'/') + 1);
}

GFIL_FileSpec GFIL_FileSystemWin32::GetParent() const
{
    if (IsRoot())
        Throw(GFIL_ERR_BAD_PATH, "The file path " + Quoted(m_path) + " is the root object; cannot retrieve a parent.",
              __LINE__);
    const std::size_t slash = m_path.rfind(L'/');
    return GFIL_FileSpec(slash == 0 ? std::wstring(L"/") : m_path.substr(0, slash));
}

bool GFIL_FileSystemWin32::HasChild(const std::wstring& name) const
{
    return GetChild(name)->Exists();
}

GFIL_FileSpec GFIL_FileSystemWin32::GetChild(const std::wstring& name) const
{
    if (!IsValidName(name))
        Throw(GFIL_ERR_BAD_PATH, "The name " + Quoted(name) + " is invalid for the Win32 platform.", __LINE__);
    return GFIL_FileSpec(IsRoot() ? L"/" + name : m_path + L"/" + name);
}

namespace {

int AccessFlags(std::uint32_t mode)
{
    const bool read = (mode & GFIL_FileSystem::kRead) != 0;
    const bool write = (mode & GFIL_FileSystem::kWrite) != 0;
    return write ? (read ? O_RDWR : O_WRONLY) : O_RDONLY;
}

[[noreturn]] void ThrowOpenError(int err, bool create, const std::wstring& path, int line)
{
    const std::string shown = Quoted(path);
    const std::string text = ErrorText(err);
    if (err == EEXIST && create)
        Throw(GFIL_ERR_EXISTS, "Unable to create the file " + shown + " because it already exists; " + text, line);
    if (err == ENOENT || err == ENOTDIR)
        Throw(GFIL_ERR_NOT_FOUND, "Unable to find the file " + shown + "; " + text, line);
    if (IsBusyError(err) || err == EISDIR)
        Throw(GFIL_ERR_BUSY, "The file " + shown + " is busy or locked; " + text, line);
    if (IsDiskFullError(err))
        Throw(GFIL_ERR_DISK_FULL, "The target disk is full; " + text, line);
    Throw(GFIL_ERR_OTHER,
          std::string(create ? "Unable to create the file " : "Unable to open the file ") + shown +
              ". An unknown error occured; " + text,
          line);
}

} // namespace

void GFIL_FileSystemWin32::FinishOpen(int fd, std::uint32_t mode, bool create)
{
    struct stat st;
    int err = 0;
    if (::fstat(fd, &st) != 0)
        err = errno;
    else if (S_ISDIR(st.st_mode))
        err = EISDIR; // a folder is not opened as a file
    // Without the shared bit the file is opened exclusively: other openers
    // through this module fail as busy until it is closed.
    else if (::flock(fd, ((mode & kSharedSequential) ? LOCK_SH : LOCK_EX) | LOCK_NB) != 0)
        err = errno;
    // Replacing truncates only once the lock is held, so that a file that
    // another opener holds is never cut.
    else if (create && (mode & kReplace) && S_ISREG(st.st_mode) && ::ftruncate(fd, 0) != 0)
        err = errno;
    if (err != 0) {
        ::close(fd);
        ThrowOpenError(err, create, m_path, __LINE__);
    }
    ::posix_fadvise(fd, 0, 0, (mode & kSharedSequential) ? POSIX_FADV_SEQUENTIAL : POSIX_FADV_RANDOM);
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = fd;
    m_open = true;
}

void GFIL_FileSystemWin32::Create(std::uint32_t mode)
{
    const int flags = AccessFlags(mode) | O_CREAT | O_CLOEXEC | ((mode & kReplace) ? 0 : O_EXCL);
    const int fd = ::open(m_systemPath.c_str(), flags, 0666);
    if (fd < 0)
        ThrowOpenError(errno, true, m_path, __LINE__);
    FinishOpen(fd, mode, true);
    m_mode = (mode & kCreationMask) | (mode & kAccessMask);
}

void GFIL_FileSystemWin32::AdoptDescriptor(int fd, std::uint32_t mode)
{
    FinishOpen(fd, mode & ~kReplace, true);
    m_mode = (mode & kCreationMask) | (mode & kAccessMask);
}

void GFIL_FileSystemWin32::Open(std::uint32_t mode)
{
    const int fd = ::open(m_systemPath.c_str(), AccessFlags(mode) | O_CLOEXEC);
    if (fd < 0)
        ThrowOpenError(errno, false, m_path, __LINE__);
    FinishOpen(fd, mode, false);
    m_mode = (m_mode & kCreationMask) | (mode & kAccessMask);
}

bool GFIL_FileSystemWin32::Close()
{
    if (!m_open)
        return false;
    if (::close(m_fd) != 0) {
        const std::string message = "CloseHandle() caused an internal error; " + ErrorText(errno);
        GLIB_LogMessage(GLIB_LOG_ERROR, message.c_str(), __FILE__, __LINE__);
    }
    m_fd = -1;
    m_open = false;
    return true;
}

void GFIL_FileSystemWin32::Delete()
{
    if (::unlink(m_systemPath.c_str()) == 0)
        return;
    const int err = errno;
    if (err == ENOENT || err == ENOTDIR || IsBusyError(err))
        ThrowOpenError(err, false, m_path, __LINE__);
    Throw(GFIL_ERR_OTHER, "Unable to delete the file " + Quoted(m_path) + ". An unknown error occured; " + ErrorText(err),
          __LINE__);
}

std::uint64_t GFIL_FileSystemWin32::GetSize() const
{
    struct stat st;
    const int result = m_fd >= 0 ? ::fstat(m_fd, &st) : ::stat(m_systemPath.c_str(), &st);
    if (result != 0)
        Throw(GFIL_ERR_OTHER, "An unknown error occured; " + ErrorText(errno), __LINE__);
    return static_cast<std::uint64_t>(st.st_size);
}

void GFIL_FileSystemWin32::CheckOffset(std::uint64_t offset) const
{
    if (offset > kLargestOffset)
        GLIB_LogMessage(GLIB_LOG_FATAL, "Win32 cannot support file offsets greater than 2^63", __FILE__, __LINE__);
    // 2^63 itself passes the check but no file position can hold it.
    if (offset == kLargestOffset)
        Throw(GFIL_ERR_OTHER, "An unknown error occured during SetFilePointer(); " + ErrorText(EINVAL), __LINE__);
}

void GFIL_FileSystemWin32::SetSize(std::uint64_t size)
{
    CheckOffset(size);
    if (::ftruncate(m_fd, static_cast<off_t>(size)) == 0)
        return;
    const int err = errno;
    if (IsDiskFullError(err))
        Throw(GFIL_ERR_DISK_FULL, "The target disk is full; " + ErrorText(err), __LINE__);
    Throw(GFIL_ERR_OTHER, "An unknown error occured; " + ErrorText(err), __LINE__);
}

GFIL_FileBuffer GFIL_FileSystemWin32::AllocateBuffer()
{
    const std::uint32_t size = m_blockSize != 0 ? m_blockSize : GetDefaultBlockSize();
    auto* storage = GLIB_NEW std::uint8_t[size];
    return GFIL_FileBuffer(this, storage, size);
}

void GFIL_FileSystemWin32::FreeBuffer(GFIL_FileBuffer& buffer)
{
    delete[] buffer.GetStorage();
    buffer.Clear();
}

GFIL_FileBuffer GFIL_FileSystemWin32::Read(std::uint64_t position)
{
    CheckOffset(position);
    GFIL_FileBuffer buffer = AllocateBuffer();
    const std::uint32_t capacity = buffer.GetCapacity();
    std::uint32_t got = 0;
    while (got < capacity) {
        const ssize_t n = ::pread(m_fd, buffer.GetStorage() + got, capacity - got, static_cast<off_t>(position + got));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            Throw(GFIL_ERR_OTHER, "An unknown error occured during ReadFile() ; " + ErrorText(errno), __LINE__);
        }
        if (n == 0)
            break;
        got += static_cast<std::uint32_t>(n);
    }
    buffer.SetRange(0, got);
    buffer.SetEndOfFile(got < capacity);
    return buffer;
}

void GFIL_FileSystemWin32::PrepareRead(GFIL_FileStream&, std::uint32_t) {}

void GFIL_FileSystemWin32::BeginRead() {}

void GFIL_FileSystemWin32::EndWrite() {}

void GFIL_FileSystemWin32::Write(GFIL_FileBuffer& buffer, std::uint64_t position)
{
    struct Give {
        GFIL_FileBuffer& buffer;
        ~Give() { buffer.Release(); }
    } give{buffer};
    CheckOffset(position);
    const std::uint8_t* data = buffer.GetData();
    const std::uint32_t length = buffer.GetLength();
    std::uint32_t done = 0;
    // Every byte is written or the write fails: a short write is an error.
    while (done < length) {
        const ssize_t n = ::pwrite(m_fd, data + done, length - done, static_cast<off_t>(position + done));
        int err = 0;
        if (n < 0)
            err = errno;
        else if (n == 0)
            err = EIO;
        if (err == EINTR)
            continue;
        if (IsDiskFullError(err))
            Throw(GFIL_ERR_DISK_FULL, "The target disk is full; " + ErrorText(err), __LINE__);
        if (err != 0)
            Throw(GFIL_ERR_OTHER, "An unknown error occured during WriteFile(); " + ErrorText(err), __LINE__);
        done += static_cast<std::uint32_t>(n);
    }
}

bool GFIL_FileSystemWin32::Flush()
{
    if (::fsync(m_fd) == 0)
        return true;
    const std::string message = "FlushFileBuffers() generated an error; " + ErrorText(errno);
    GLIB_LogMessage(GLIB_LOG_ERROR, message.c_str(), __FILE__, __LINE__);
    return false;
}

std::vector<GFIL_FileSpec> GFIL_FileSystemWin32::ListDirectory() const
{
    std::vector<GFIL_FileSpec> entries;
    DIR* dir = ::opendir(m_systemPath.c_str());
    if (!dir)
        return entries;
    const std::wstring prefix = IsRoot() ? L"/" : m_path + L"/";
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        try {
            entries.emplace_back(prefix + GLIB_PathToWide(name));
        } catch (const GLIB_Exception&) {
            // A name that this module cannot name (a control character in
            // it) is left out of the listing.
        }
    }
    ::closedir(dir);
    return entries;
}
