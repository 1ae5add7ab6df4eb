#include "testsupport/VX_Program.h"

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

VX_ProgramResult VX_RunProgram(const std::string& folder, const std::string& program,
                               const std::vector<std::string>& args, const std::string& interruptAt)
{
    const std::string out = folder + "/.stdout";
    int pipeEnds[2] = {-1, -1};
    if (::pipe(pipeEnds) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        if (::chdir(folder.c_str()) != 0)
            ::_exit(127);
        const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (o < 0 || ::dup2(o, 1) < 0 || ::dup2(pipeEnds[1], 2) < 0)
            ::_exit(127);
        ::close(pipeEnds[0]);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        ::execvp(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(pipeEnds[1]);
    VX_ProgramResult result;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0) {
        result.err.append(buffer, static_cast<std::size_t>(n));
        if (!interruptAt.empty() && !result.interrupted && result.err.find(interruptAt) != std::string::npos) {
            ::kill(child, SIGINT);
            result.interrupted = true;
        }
    }
    ::close(pipeEnds[0]);
    int status = 0;
    if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status))
        result.status = WEXITSTATUS(status);
    result.out = ReadAll(out);
    ::unlink(out.c_str());
    return result;
}
