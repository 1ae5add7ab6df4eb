#include "GLIB/GLIB_Assert.h"
#include "GLIB/GLIB_FatalException.h"
#include "GLIB/GLIB_Globals.h"
#include "GLIB/GLIB_Log.h"
#include "testsupport/VX_LogCapture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <poll.h>
#include <pty.h>
#include <sstream>
#include <unistd.h>

namespace {

class LogTest : public ::testing::Test
{
protected:
    void TearDown() override { GLIB_Globals::ResetForTests(); }
};

TEST_F(LogTest, LevelNames)
{
    const std::pair<unsigned, const char*> cases[] = {
        {0, "FATAL"}, {1, "ASSERT"}, {2, "ERROR"}, {3, "WARNING"}, {4, "TRACE"},
        {5, "DEBUG"}, {6, "INFO"},   {7, "INFO"},  {4294967295u, "INFO"}};
    for (const auto& [level, name] : cases)
        EXPECT_STREQ(GLIB_LogLevelName(level), name) << level;
}

TEST_F(LogTest, DefaultHandlerWritesOneUncolouredLineWithoutTerminal)
{
    ::testing::internal::CaptureStderr();
    GLIB_LogMessage(GLIB_LOG_WARNING, "caf\xE9", "dir/file.cpp", 12);
    GLIB_LogMessageWide(7, L"wide \u4E2D", "x.cpp", -1);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "WARNING: dir/file.cpp(12): caf\xE9\nINFO: x.cpp(-1): wide ?\n");
}

TEST_F(LogTest, DefaultHandlerColoursLinesOnATerminal)
{
    int master = -1;
    int slave = -1;
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0)
        GTEST_SKIP() << "no pseudo-terminal available";
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    dup2(slave, STDERR_FILENO);
    GLIB_DefaultLogHandler(GLIB_LOG_WARNING, L"warn", "f.cpp", 1);
    GLIB_DefaultLogHandler(GLIB_LOG_ERROR, L"err", "f.cpp", 2);
    dup2(saved, STDERR_FILENO);
    close(saved);
    close(slave);
    std::string received;
    pollfd fd{master, POLLIN, 0};
    char chunk[256];
    while (poll(&fd, 1, 200) > 0)
    {
        const ssize_t n = read(master, chunk, sizeof chunk);
        if (n <= 0)
            break;
        received.append(chunk, static_cast<std::size_t>(n));
    }
    close(master);
    // The terminal turns each end of line into CR LF.
    EXPECT_EQ(received, "\033[93mWARNING: f.cpp(1): warn\033[0m\r\n\033[91mERROR: f.cpp(2): err\033[0m\r\n");
}

TEST_F(LogTest, FatalCallsHandlerOnceThenThrows)
{
    VX_LogCapture log;
    try
    {
        GLIB_LogMessage(GLIB_LOG_FATAL, "the end", "f.cpp", 3);
        FAIL() << "no exception";
    }
    catch (const GLIB_FatalException& e)
    {
        EXPECT_EQ(e.GetText(), L"the end");
        std::ostringstream out;
        GLIB_WriteFatalException(out, e);
        EXPECT_EQ(out.str(), "the end");
    }
    EXPECT_EQ(log.Formatted(), std::vector<std::string>{"FATAL: f.cpp(3): the end"});
    // Below FATAL nothing is thrown.
    EXPECT_NO_THROW(GLIB_LogMessage(GLIB_LOG_ERROR, "e", "f.cpp", 4));
}

TEST_F(LogTest, FatalExceptionIsCaughtByCatchEverythingGuard)
{
    bool caught = false;
    try
    {
        VX_LogCapture log;
        GLIB_LogMessage(GLIB_LOG_FATAL, "x", "f", 1);
    }
    catch (...)
    {
        caught = true;
    }
    EXPECT_TRUE(caught);
}

TEST_F(LogTest, SetLogHandlerReturnsPreviousAndNullRestoresDefault)
{
    EXPECT_EQ(GLIB_GetLogHandler(), &GLIB_DefaultLogHandler);
    {
        VX_LogCapture log;
        EXPECT_NE(GLIB_GetLogHandler(), &GLIB_DefaultLogHandler);
        GLIB_LogHandler mine = GLIB_GetLogHandler();
        EXPECT_EQ(GLIB_SetLogHandler(nullptr), mine);
        EXPECT_EQ(GLIB_GetLogHandler(), &GLIB_DefaultLogHandler);
        GLIB_SetLogHandler(mine);
    }
    EXPECT_EQ(GLIB_GetLogHandler(), &GLIB_DefaultLogHandler);
}

TEST_F(LogTest, NestedCapturesRestoreEachOther)
{
    VX_LogCapture outer;
    {
        VX_LogCapture inner;
        GLIB_LogMessage(GLIB_LOG_DEBUG, "in", "a", 1);
        EXPECT_EQ(inner.Texts(), std::vector<std::string>{"in"});
    }
    GLIB_LogMessage(GLIB_LOG_DEBUG, "out", "a", 2);
    EXPECT_EQ(outer.Formatted(), std::vector<std::string>{"DEBUG: a(2): out"});
}

TEST_F(LogTest, FailedAssertionLogsWritesAndThrows)
{
    VX_LogCapture log;
    const int value = 3;
    ::testing::internal::CaptureStderr();
    int line = 0;
    try
    {
        line = __LINE__ + 1;
        GLIB_ASSERT(value == 4);
        FAIL() << "no exception";
    }
    catch (const GLIB_FatalException& e)
    {
        EXPECT_EQ(e.GetText(), L"value == 4");
    }
    const std::string file = __FILE__;
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Assertion failed, value == 4, file " + file + ", line " + std::to_string(line) + "\n");
    EXPECT_EQ(log.Formatted(), std::vector<std::string>{"ASSERT: GLIB_Assert(78): value == 4 in " + file + ":" +
                                                        std::to_string(line)});
    EXPECT_NO_THROW(GLIB_ASSERT(value == 3));
}

int g_AssertCalls = 0;
void CountingAssertHandler(const wchar_t*, const char*, int)
{
    ++g_AssertCalls;
}

TEST_F(LogTest, AssertHandlerIsReplaceable)
{
    EXPECT_EQ(GLIB_SetAssertHandler(&CountingAssertHandler), &GLIB_DefaultAssertHandler);
    GLIB_AssertFailed("x", "f", 1);
    EXPECT_EQ(g_AssertCalls, 1);
    EXPECT_EQ(GLIB_SetAssertHandler(nullptr), &CountingAssertHandler);
    EXPECT_EQ(GLIB_GetAssertHandler(), &GLIB_DefaultAssertHandler);
}

TEST_F(LogTest, FatalAssertionLogsFatalAndThrows)
{
    VX_LogCapture log;
    EXPECT_THROW(GLIB_FatalAssertion("a < b", "p.cpp", 8), GLIB_FatalException);
    EXPECT_EQ(log.Formatted(), std::vector<std::string>{"FATAL: GLIB_Assert(117): a < b in p.cpp:8"});
}

} // namespace
