#pragma once
// Runs a program of the project as a user runs it, in a folder of the test's
// own, with its standard output and error caught; optionally sends it SIGINT
// as soon as its standard error shows a given text (Ctrl-C at a moment the
// test picks).

#include <string>
#include <vector>

struct VX_ProgramResult {
    int status = -1;       // exit status; -1 when it did not exit normally
    std::string out;
    std::string err;
    bool interrupted = false;  // SIGINT was sent
};

VX_ProgramResult VX_RunProgram(const std::string& folder, const std::string& program,
                               const std::vector<std::string>& args, const std::string& interruptAt = "");
