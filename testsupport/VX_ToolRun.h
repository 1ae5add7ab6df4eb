#pragma once
// Running an outside tool (qpdf, python3, ...) from a test and the temporary
// files such a run reads or writes.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

// A path under $TMPDIR (else /tmp), unique within the process, removed when
// the object goes.
class VX_TempPath {
public:
    VX_TempPath(const char* stem, const char* suffix)
    {
        static int serial = 0;
        const char* dir = std::getenv("TMPDIR");
        m_Path = std::string(dir ? dir : "/tmp") + "/" + stem + "_" + std::to_string(getpid()) + "_" +
                 std::to_string(++serial) + suffix;
    }
    ~VX_TempPath() { std::remove(m_Path.c_str()); }
    VX_TempPath(const VX_TempPath&) = delete;
    VX_TempPath& operator=(const VX_TempPath&) = delete;

    const std::string& Path() const { return m_Path; }
    void Write(const std::string& bytes) const { std::ofstream(m_Path, std::ios::binary) << bytes; }

private:
    std::string m_Path;
};

// Runs a shell command; its standard output goes to output when given. The
// result is the command's wait status (0 for success), -1 when it could not run.
inline int VX_RunCommand(const std::string& command, std::string* output)
{
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return -1;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        if (output)
            output->append(buffer, n);
    return pclose(pipe);
}

inline bool VX_HaveTool(const char* name)
{
    return VX_RunCommand(std::string("command -v ") + name + " >/dev/null 2>&1", nullptr) == 0;
}
