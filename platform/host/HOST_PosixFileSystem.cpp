#include "host/HOST_PosixFileSystem.h"

#include "host/HOST_Records.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
struct iHOST_PosixFile
{
    int fd;
    HOST_FilePos position;
};

iHOST_PosixFile* AsFile(HOST_FsFile file) { return static_cast<iHOST_PosixFile*>(file); }

HOST_ErrorCode Open(HOST_Path path, std::uint32_t mode, HOST_FsFile* outFile)
{
    if (!path || !outFile)
        return HOST_kErrBadParameter;
    int flags = (mode & HOST_kOpenWrite) ? O_RDWR : O_RDONLY;
    if (mode & HOST_kOpenCreate)
        flags |= O_CREAT;
    int fd = ::open(HOST_PathText(path), flags | O_CLOEXEC, 0666);
    if (fd < 0)
        return HOST_PosixFileSystem::ErrorFromErrno(errno);
    *outFile = new iHOST_PosixFile{fd, 0};
    return HOST_kNoError;
}

HOST_ErrorCode Close(HOST_FsFile file)
{
    int result = ::close(AsFile(file)->fd);
    int error = errno;
    delete AsFile(file);
    return result == 0 ? HOST_kNoError : HOST_PosixFileSystem::ErrorFromErrno(error);
}

HOST_ErrorCode Flush(HOST_FsFile file)
{
    return ::fsync(AsFile(file)->fd) == 0 ? HOST_kNoError : HOST_PosixFileSystem::ErrorFromErrno(errno);
}

HOST_ErrorCode SetPos(HOST_FsFile file, HOST_FilePos position)
{
    AsFile(file)->position = position;
    return HOST_kNoError;
}

HOST_ErrorCode GetPos(HOST_FsFile file, HOST_FilePos* outPosition)
{
    if (outPosition)
        *outPosition = AsFile(file)->position;
    return HOST_kNoError;
}

HOST_ErrorCode SetEof(HOST_FsFile file, HOST_FilePos size)
{
    return ::ftruncate(AsFile(file)->fd, size) == 0 ? HOST_kNoError : HOST_PosixFileSystem::ErrorFromErrno(errno);
}

HOST_ErrorCode GetEof(HOST_FsFile file, HOST_FilePos* outSize)
{
    struct stat info;
    if (::fstat(AsFile(file)->fd, &info) != 0)
        return HOST_PosixFileSystem::ErrorFromErrno(errno);
    if (info.st_size > static_cast<off_t>(UINT32_MAX))
        return HOST_kErrBadFile;  // beyond what a 32-bit file position can address
    if (outSize)
        *outSize = static_cast<HOST_FilePos>(info.st_size);
    return HOST_kNoError;
}

HOST_Size Read(void* buffer, HOST_Size itemSize, HOST_Size count, HOST_FsFile file, HOST_ErrorCode* outError)
{
    std::uint64_t wanted = std::uint64_t(itemSize) * count;
    iHOST_PosixFile* f = AsFile(file);
    std::uint64_t got = 0;
    while (got < wanted)
    {
        ssize_t n = ::pread(f->fd, static_cast<char*>(buffer) + got, wanted - got, off_t(f->position) + off_t(got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
        {
            if (outError)
                *outError = HOST_kErrFileRead;
            break;
        }
        if (n == 0)
            break;
        got += static_cast<std::uint64_t>(n);
    }
    f->position += static_cast<HOST_FilePos>(got);
    return static_cast<HOST_Size>(got);
}

HOST_Size Write(const void* buffer, HOST_Size itemSize, HOST_Size count, HOST_FsFile file, HOST_ErrorCode* outError)
{
    std::uint64_t wanted = std::uint64_t(itemSize) * count;
    iHOST_PosixFile* f = AsFile(file);
    std::uint64_t put = 0;
    while (put < wanted)
    {
        ssize_t n =
            ::pwrite(f->fd, static_cast<const char*>(buffer) + put, wanted - put, off_t(f->position) + off_t(put));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
        {
            if (outError)
                *outError = (n < 0 && errno == ENOSPC) ? HOST_kErrDiskFull : HOST_kErrFileWrite;
            break;
        }
        put += static_cast<std::uint64_t>(n);
    }
    f->position += static_cast<HOST_FilePos>(put);
    return static_cast<HOST_Size>(put);
}

HOST_ErrorCode Remove(HOST_Path path)
{
    return ::unlink(HOST_PathText(path)) == 0 ? HOST_kNoError : HOST_PosixFileSystem::ErrorFromErrno(errno);
}
}  // namespace

HOST_FileSysRec HOST_PosixFileSystem::Record()
{
    HOST_FileSysRec record;
    record.open = &Open;
    record.close = &Close;
    record.flush = &Flush;
    record.setPos = &SetPos;
    record.getPos = &GetPos;
    record.setEof = &SetEof;
    record.getEof = &GetEof;
    record.read = &Read;
    record.write = &Write;
    record.remove = &Remove;
    return record;
}

HOST_ErrorCode HOST_PosixFileSystem::ErrorFromErrno(int error)
{
    switch (error)
    {
    case ENOENT:
    case ENOTDIR:
        return HOST_kErrFileNotFound;
    case EBUSY:
    case ETXTBSY:
    case EAGAIN:
        return HOST_kErrFileBusy;
    case ENOSPC:
        return HOST_kErrDiskFull;
    default:
        return HOST_kErrFileOther;
    }
}
