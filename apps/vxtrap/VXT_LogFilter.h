#pragma once
// VXT_LogFilter: keeps the libraries' diagnostic log away from the user. The
// log is meant for the engine's developers: a page that traps fine can log
// hundreds of lines. While a filter is installed every log line is caught:
// with --verbose it goes to standard error, with --log FILE into that file,
// and otherwise nowhere. Each line starts with the prefix the front end
// sets (the input file and the page), so that lines of several runs
// interleaved in one batch can be told apart. Only one filter is installed
// at a time: it holds the process-wide log handler.

#include <cstdio>
#include <string>

class VXT_LogFilter {
public:
    // verbose: lines to standard error; logFile: lines into that file
    // (opened for appending, null when none).
    VXT_LogFilter(bool verbose, std::FILE* logFile);
    ~VXT_LogFilter();
    VXT_LogFilter(const VXT_LogFilter&) = delete;
    VXT_LogFilter& operator=(const VXT_LogFilter&) = delete;

    // "FILE: page 3: " for the lines that follow.
    void SetPrefix(const std::string& prefix) { m_Prefix = prefix; }

private:
    static void Handle(unsigned level, const wchar_t* text, const char* file, int line);

    bool m_Verbose;
    std::FILE* m_LogFile;
    std::string m_Prefix;
    void (*m_Previous)(unsigned, const wchar_t*, const char*, int);
};
