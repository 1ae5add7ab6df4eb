#pragma once
// Outside tools for the tests: run a shell command, see whether a tool is
// installed (tests that need one skip cleanly without it).

#include <string>

// Runs a shell command. Its standard output goes to output when given (add
// " 2>&1" to the command for its errors too); input, when given, is fed to
// its standard input. Returns the exit status, or -1 when the command could
// not be run or did not exit normally.
int VX_RunTool(const std::string& command, std::string* output = nullptr, const std::string* input = nullptr);

// Whether a program of that name is on the search path.
bool VX_HaveTool(const std::string& name);
