// The log tally of the front ends: counts by kind, the summary line, and the
// kinds read from the plug-ins' debug output lines.
#include "host/HOST_LogTally.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
TEST(HOST_LogTally, SummaryListsTheKindsMostSevereFirst)
{
    struct Case
    {
        std::vector<unsigned> levels;
        std::string line;
    } cases[] = {
        {{}, ""},
        {{2}, "page 3: 1 ERROR log line (--verbose shows them)"},
        {{3, 2, 2}, "page 3: 2 ERROR and 1 WARNING log lines (--verbose shows them)"},
        {{5, 3, 2, 9}, "page 3: 1 ERROR, 1 WARNING, 1 DEBUG and 1 INFO log lines (--verbose shows them)"},
    };
    for (const Case& c : cases)
    {
        HOST_LogTally tally;
        for (unsigned level : c.levels)
            tally.Count(level);
        EXPECT_EQ(tally.Total(), static_cast<long>(c.levels.size()));
        EXPECT_EQ(tally.TakeLine("page 3"), c.line);
        EXPECT_EQ(tally.Total(), 0);  // taking the line starts again
    }
}

// The plug-ins' debug output: time stamp, indentation, the kind in eight
// columns, the source and the text.
TEST(HOST_LogTally, DebugLinesCountByTheirKind)
{
    HOST_LogTally tally;
    EXPECT_TRUE(tally.CountDebugLine("10:01:02.345 Error    TENG_Stroke      line 183:Inconsistent\r\n"));
    EXPECT_TRUE(tally.CountDebugLine("10:01:02.345     Warning  TRPR             line  12:x\r\n"));
    EXPECT_FALSE(tally.CountDebugLine("10:01:02.345 Entering TRPR_Plugin::Init\r\n"));
    EXPECT_FALSE(tally.CountDebugLine("10:01:02.345 Errors are fine\r\n"));
    EXPECT_EQ(tally.Summary(), "1 ERROR and 1 WARNING log lines");
}
}  // namespace
