#include "GNRC/GNRC_BasicIO.h"

#include "GLIB/GLIB_Exception.h"
#include "GNRC/GNRC_WinBasicIO.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

GNRC_BasicIO::GNRC_BasicIO(const char* folder, const char* name, int mode)
    : m_mode(mode), m_name(name ? name : ""), m_folder(folder ? folder : ""), m_hasFolder(folder != nullptr)
{
}

GNRC_BasicIO::~GNRC_BasicIO()
{
    if (m_status == kOpen && m_fd >= 0)
        ::close(m_fd);
}

void GNRC_BasicIO::Fail(const char* operation, const std::string& text, int line) const
{
    const std::string message = std::string("GNRC_BasicIO ") + operation + " : " + text + " : " + m_folder + "\\" + m_name;
    throw GLIB_Exception(1206001, message.c_str(), __FILE__, line);
}

void GNRC_BasicIO::Fail(const char* operation, int error, int line) const
{
    Fail(operation, std::strerror(error), line);
}

bool GNRC_BasicIO::Open()
{
    if (!GNRC_MakeSpillPath(m_hasFolder ? m_folder.c_str() : nullptr, m_name.c_str(), m_fullPath))
        Fail("Open", std::string("error retreiving TMP dir"), __LINE__);
    // Names and paths too long for the platform are refused, never cut.
    if (m_name.size() > NAME_MAX || m_fullPath.size() >= PATH_MAX)
        Fail("Open", ENAMETOOLONG, __LINE__);
    int fd = -1;
    if (m_mode == kRead)
        fd = ::open(m_fullPath.c_str(), O_RDONLY | O_CLOEXEC);
    else if (m_mode == kWrite)
        fd = ::open(m_fullPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    else
        errno = EINVAL;
    if (fd < 0)
        Fail("Open", errno, __LINE__);
    if (m_status == kOpen && m_fd >= 0)
        ::close(m_fd);
    m_fd = fd;
    m_status = kOpen;
    return true;
}

bool GNRC_BasicIO::Close()
{
    if (m_status != kOpen)
        return true;
    const int fd = m_fd;
    m_fd = -1;
    m_status = kClosed;
    if (::close(fd) != 0)
        Fail("Close", errno, __LINE__);
    return true;
}

bool GNRC_BasicIO::Delete()
{
    if (m_status == kOpen)
        Close();
    if (m_fullPath.empty() &&
        !GNRC_MakeSpillPath(m_hasFolder ? m_folder.c_str() : nullptr, m_name.c_str(), m_fullPath))
        Fail("Delete", std::string("error retreiving TMP dir"), __LINE__);
    if (::unlink(m_fullPath.c_str()) != 0)
        Fail("Delete", errno, __LINE__);
    m_status = kDeleted;
    return true;
}

bool GNRC_BasicIO::Read(void* buffer, std::uint32_t length)
{
    auto* out = static_cast<char*>(buffer);
    std::uint32_t done = 0;
    while (done < length) {
        const ssize_t n = ::read(m_fd, out + done, length - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            Fail("Read", errno, __LINE__);
        if (n == 0)
            Fail("Read", EIO, __LINE__); // the file ended early
        done += static_cast<std::uint32_t>(n);
    }
    return true;
}

bool GNRC_BasicIO::Write(const void* buffer, std::uint32_t length)
{
    const auto* in = static_cast<const char*>(buffer);
    std::uint32_t done = 0;
    while (done < length) {
        const ssize_t n = ::write(m_fd, in + done, length - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            Fail("Write", errno, __LINE__);
        if (n == 0)
            Fail("Write", EIO, __LINE__);
        done += static_cast<std::uint32_t>(n);
    }
    return true;
}

bool GNRC_BasicIO::Seek(std::int64_t offset)
{
    if (::lseek(m_fd, static_cast<off_t>(offset), SEEK_SET) < 0)
        Fail("Seek", errno, __LINE__);
    return true;
}
