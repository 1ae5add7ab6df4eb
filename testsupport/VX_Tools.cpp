#include "testsupport/VX_Tools.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

int VX_RunTool(const std::string& command, std::string* output, const std::string* input)
{
    std::string line = command;
    char inName[] = "/tmp/vx_tool_inXXXXXX";
    bool haveInput = false;
    if (input != nullptr) {
        const int fd = mkstemp(inName);
        if (fd < 0)
            return -1;
        FILE* f = fdopen(fd, "wb");
        if (f == nullptr) {
            close(fd);
            std::remove(inName);
            return -1;
        }
        const bool written = std::fwrite(input->data(), 1, input->size(), f) == input->size();
        std::fclose(f);
        haveInput = true;
        if (!written) {
            std::remove(inName);
            return -1;
        }
        line = "(" + line + ") < " + inName;
    }
    int result = -1;
    if (FILE* pipe = popen(line.c_str(), "r")) {
        char block[65536];
        std::size_t n;
        while ((n = std::fread(block, 1, sizeof block, pipe)) > 0)
            if (output != nullptr)
                output->append(block, n);
        const int status = pclose(pipe);
        result = status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    if (haveInput)
        std::remove(inName);
    return result;
}

bool VX_HaveTool(const std::string& name)
{
    return VX_RunTool("command -v '" + name + "' >/dev/null 2>&1") == 0;
}

VX_TempPath::VX_TempPath(const char* stem, const char* suffix)
{
    static int serial = 0;
    const char* dir = std::getenv("TMPDIR");
    m_Path = std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/" + stem + "_" +
             std::to_string(getpid()) + "_" + std::to_string(++serial) + suffix;
}

VX_TempPath::~VX_TempPath()
{
    std::remove(m_Path.c_str());
}

void VX_TempPath::Write(const std::string& bytes) const
{
    std::ofstream(m_Path, std::ios::binary) << bytes;
}

namespace
{
// "NAME: N%", N a whole number.
bool IsProgressLine(const std::string& line)
{
    const std::size_t colon = line.rfind(": ");
    if (colon == std::string::npos || colon == 0 || line.size() < colon + 4 || line.back() != '%')
        return false;
    for (std::size_t i = colon + 2; i + 1 < line.size(); ++i)
        if (line[i] < '0' || line[i] > '9')
            return false;
    return true;
}
}  // namespace

std::string VX_ReadHostErrors(const std::string& file, std::string* progress)
{
    std::string errors;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
    {
        if (line.find("(--verbose shows them)") != std::string::npos)
            continue;
        if (IsProgressLine(line))
        {
            if (progress)
                *progress += line + "\n";
            continue;
        }
        errors += line + "\n";
    }
    return errors;
}
