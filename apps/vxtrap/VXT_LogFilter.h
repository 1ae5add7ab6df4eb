#pragma once
// VXT_LogFilter: keeps the libraries' diagnostic log away from the user. The
// log is meant for the engine's developers: a page that traps fine can log
// hundreds of lines. While a filter is installed every log line is counted
// by its level; with --verbose the lines go to standard error as they come,
// with --log FILE into that file, and otherwise the front end prints one line
// per page with the counts (TakeLine, the host's HOST_LogTally). Only one
// filter is installed at a time: it holds the process-wide log handler.

#include <cstdio>
#include <string>

#include "host/HOST_LogTally.h"

class VXT_LogFilter {
public:
    // verbose: lines to standard error; logFile: lines into that file
    // (opened for appending, null when it cannot be opened).
    VXT_LogFilter(bool verbose, std::FILE* logFile);
    ~VXT_LogFilter();
    VXT_LogFilter(const VXT_LogFilter&) = delete;
    VXT_LogFilter& operator=(const VXT_LogFilter&) = delete;

    // "page 3: 12 ERROR and 3 WARNING log lines (HINT)" for the lines since
    // the last call; empty when nothing was logged.
    std::string TakeLine(const std::string& what, const std::string& hint) { return m_Tally.TakeLine(what, hint); }

private:
    static void Handle(unsigned level, const wchar_t* text, const char* file, int line);

    bool m_Verbose;
    std::FILE* m_LogFile;
    HOST_LogTally m_Tally;
    void (*m_Previous)(unsigned, const wchar_t*, const char*, int);
};
