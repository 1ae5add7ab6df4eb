#include "XCHG/XCHG_DebugOutput.h"

#include "XCHG/XCHG_HostTables.h"
#include "host/HOST_ViewerTypes.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

namespace
{
constexpr std::size_t kLineLimit = 509;

struct DebugState
{
    char line[512] = {};
    std::size_t fill = 0;
    int fd = -1;
    int level = 0;
    std::string path;
};

DebugState& State()
{
    static DebugState state;
    return state;
}

std::string DefaultLogPath()
{
    if (const char* configured = std::getenv("VX_DEBUG_LOG"); configured && *configured)
        return configured;
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state && state[0] == '/')
        return std::string(state) + "/vaxo/Debug.log";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return std::string(home) + "/.local/state/vaxo/Debug.log";
    return "";
}

// Opens the file for writing, emptied; a link in its place is refused.
int OpenLog(const std::string& path)
{
    if (path.empty())
        return -1;
    std::string::size_type slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0)
        mkdir(path.substr(0, slash).c_str(), 0700);  // the last folder only; failures show at open
    return open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
}

bool WriteAll(int fd, const char* text, std::size_t length)
{
    while (length > 0)
    {
        ssize_t written = write(fd, text, length);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        text += written;
        length -= static_cast<std::size_t>(written);
    }
    return true;
}

void WriteLine()
{
    DebugState& s = State();
    char line[sizeof s.line + 2];
    std::memcpy(line, s.line, s.fill);
    line[s.fill] = '\r';
    line[s.fill + 1] = '\n';
    line[s.fill + 2] = '\0';
    s.fill = 0;
    if (s.fd < 0)
        s.fd = OpenLog(s.path.empty() ? DefaultLogPath() : s.path);

    struct timeval now;
    gettimeofday(&now, nullptr);
    std::time_t seconds = now.tv_sec;
    struct tm local;
    localtime_r(&seconds, &local);
    char clock[16];
    std::strftime(clock, sizeof clock, "%H:%M:%S", &local);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%.8s.%03u ", clock, static_cast<unsigned>(now.tv_usec / 1000));

    int depth = s.level < 0 ? 0 : s.level > 10 ? 10 : s.level;
    char indent[21];
    std::memset(indent, ' ', static_cast<std::size_t>(2 * depth));
    indent[2 * depth] = '\0';

    if (HOST_Table table = gXCHG_HostTables.debugWindow)
        if (auto print = reinterpret_cast<HOST_DebugWindowPrintProc>(table[3]))
        {
            print(stamp);
            print(indent);
            print(line);
        }
    if (s.fd >= 0)
    {
        bool written = WriteAll(s.fd, stamp, std::strlen(stamp)) && WriteAll(s.fd, indent, std::strlen(indent)) &&
                       WriteAll(s.fd, line, std::strlen(line));
        if (!written)
        {
            close(s.fd);
            s.fd = -1;
        }
    }
}
}  // namespace

void XCHG_DebugWrite(const char* text)
{
    if (!gXCHG_HostTables.debugWindow || !text)
        return;
    DebugState& s = State();
    for (const char* p = text; *p; ++p)
    {
        if (*p == '\n')
        {
            WriteLine();
            continue;
        }
        if (s.fill >= kLineLimit)
            WriteLine();
        s.line[s.fill++] = *p;
    }
}

void XCHG_DebugPrintf(const char* format, ...)
{
    if (!gXCHG_HostTables.debugWindow || !format)
        return;
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    XCHG_DebugWrite(text);
}

void XCHG_DebugIndent() { ++State().level; }
void XCHG_DebugOutdent() { --State().level; }

void XCHG_SetDebugLogPath(const std::string& path)
{
    DebugState& s = State();
    s.path = path;
    if (s.fd >= 0)
        close(s.fd);
    s.fd = -1;
}

std::string XCHG_GetDebugLogPath()
{
    const std::string& path = State().path;
    return path.empty() ? DefaultLogPath() : path;
}

void XCHG_ResetDebugOutput()
{
    DebugState& s = State();
    if (s.fd >= 0)
        close(s.fd);
    s.fd = -1;
    s.fill = 0;
    s.level = 0;
    s.path.clear();
}
