#pragma once
// HOST_LogTally: the log lines of the engine and the plug-ins, counted by kind
// for a front end that shows them only on request. A trap job can log
// hundreds of lines meant for the engine's developer ("ERROR: TENG_Stroke(183):
// ...") on a page that traps fine; the front ends print one line per page
// with the count of each kind instead, and the lines themselves only with
// --verbose or into a log file the user names. A line that means a page was
// not trapped as asked is not a log line: the front end reports it as a
// warning of its own, whatever the setting.
//
// Kinds are the level names of the foundation log (GLIB_LogLevelName:
// "FATAL", "ASSERT", "ERROR", "WARNING", "TRACE", "DEBUG", "INFO"); the
// summary lists them in that order, the most severe first.

#include <array>
#include <string>

class HOST_LogTally
{
public:
    // Counts one line of the log level (0 FATAL .. 6 INFO; larger is INFO).
    void Count(unsigned level);
    // Counts one line of the plug-ins' debug output by the kind it starts
    // with ("Error", "Warning", "Trace", "Debug", "Info" after the time stamp
    // and indentation); false, counting nothing, for a line without a kind.
    bool CountDebugLine(const std::string& line);

    long Total() const;
    long CountOf(unsigned level) const { return m_Counts[level < kKinds ? level : kKinds - 1]; }

    // "2 ERROR and 1 WARNING log lines", "1 ERROR log line"; empty when none
    // were counted.
    std::string Summary() const;
    // The summary line of a page or a step, "page 3: 2 ERROR and 1 WARNING log
    // lines (--verbose shows them)", empty when none were counted; then
    // starts counting again.
    std::string TakeLine(const std::string& what, const std::string& hint = "--verbose shows them");
    void Clear() { m_Counts.fill(0); }

private:
    static constexpr unsigned kKinds = 7;
    std::array<long, kKinds> m_Counts{};
};
