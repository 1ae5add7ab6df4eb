#pragma once

#include "GLIB/GLIB_Log.h"

#include <string>
#include <vector>

// One log message as the log handler received it.
struct VX_LogLine
{
    unsigned level = 0;
    std::wstring text;
    std::string file;
    int line = 0;

    // The line as the default handler writes it, without colour and end of
    // line: "LEVEL: file(line): text", the text narrowed.
    std::string Format() const;

    bool operator==(const VX_LogLine& other) const = default;
};

// Installs a log handler that records every message for as long as it lives,
// then restores the handler that was installed before. Captures may nest; the
// innermost one receives the messages. Nothing is written to the standard
// error stream while a capture is active.
//
//   VX_LogCapture log;
//   RunSomething();
//   EXPECT_EQ(log.Formatted(), std::vector<std::string>{"WARNING: x.cpp(12): text"});
class VX_LogCapture
{
public:
    VX_LogCapture();
    ~VX_LogCapture();
    VX_LogCapture(const VX_LogCapture&) = delete;
    VX_LogCapture& operator=(const VX_LogCapture&) = delete;

    const std::vector<VX_LogLine>& Lines() const { return m_Lines; }
    // Every line formatted with VX_LogLine::Format.
    std::vector<std::string> Formatted() const;
    // The texts only, narrowed.
    std::vector<std::string> Texts() const;
    std::size_t Size() const { return m_Lines.size(); }
    void Clear() { m_Lines.clear(); }

private:
    static void Handler(unsigned level, const wchar_t* text, const char* file, int line);

    std::vector<VX_LogLine> m_Lines;
    GLIB_LogHandler m_PreviousHandler;
    VX_LogCapture* m_PreviousCapture;
};
