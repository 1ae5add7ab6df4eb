#include "host/HOST_LogTally.h"

#include <cstring>

namespace
{
const char* const kKindNames[] = {"FATAL", "ASSERT", "ERROR", "WARNING", "TRACE", "DEBUG", "INFO"};
}  // namespace

void HOST_LogTally::Count(unsigned level) { ++m_Counts[level < kKinds ? level : kKinds - 1]; }

bool HOST_LogTally::CountDebugLine(const std::string& line)
{
    // "hh:mm:ss.mmm ", the indentation, then the kind padded to eight columns.
    std::size_t at = line.find(' ');
    at = at == std::string::npos ? 0 : at;
    while (at < line.size() && line[at] == ' ')
        ++at;
    static const struct
    {
        const char* word;
        unsigned level;
    } kWords[] = {{"Error", 2}, {"Warning", 3}, {"Trace", 4}, {"Debug", 5}, {"Info", 6}};
    for (const auto& word : kWords)
    {
        const std::size_t length = std::strlen(word.word);
        if (line.compare(at, length, word.word) == 0 && at + length < line.size() && line[at + length] == ' ')
        {
            Count(word.level);
            return true;
        }
    }
    return false;
}

long HOST_LogTally::Total() const
{
    long total = 0;
    for (long count : m_Counts)
        total += count;
    return total;
}

std::string HOST_LogTally::Summary() const
{
    std::string text;
    unsigned parts = 0, listed = 0;
    for (long count : m_Counts)
        parts += count > 0;
    for (unsigned kind = 0; kind < kKinds; ++kind)
    {
        if (m_Counts[kind] == 0)
            continue;
        ++listed;
        if (listed > 1)
            text += listed == parts ? " and " : ", ";
        text += std::to_string(m_Counts[kind]) + " " + kKindNames[kind];
    }
    if (text.empty())
        return text;
    return text + (Total() == 1 ? " log line" : " log lines");
}

std::string HOST_LogTally::TakeLine(const std::string& what, const std::string& hint)
{
    std::string summary = Summary();
    Clear();
    if (summary.empty())
        return summary;
    return what + ": " + summary + (hint.empty() ? "" : " (" + hint + ")");
}
