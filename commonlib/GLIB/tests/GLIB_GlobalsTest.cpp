#include "GLIB/GLIB_Callback.h"
#include "GLIB/GLIB_FatalException.h"
#include "GLIB/GLIB_Globals.h"
#include "GLIB/GLIB_GlobalsMessage.h"
#include "GLIB/GLIB_LogUserMessage.h"
#include "GLIB/GLIB_UserMessageCallback.h"
#include "GLIB/GLIB_UserMessageCallbackRegistration.h"
#include "testsupport/VX_LogCapture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct Watcher : GLIB_MessageTarget
{
    Watcher()
    {
        GLIB_Globals::Instance()->AddCallback(
            GLIB_NEW GLIB_Callback<Watcher, GLIB_GlobalsMessage>(this, &Watcher::OnGlobals));
    }
    void OnGlobals(const GLIB_GlobalsMessage& m)
    {
        ++count;
        last = m.m_TempVariableName;
        callbacks = m.m_UserMessageCallbacks.size();
    }
    int count = 0;
    std::string last;
    std::size_t callbacks = 0;
};

struct Recorder : GLIB_UserMessageCallback
{
    explicit Recorder(std::string n, std::vector<std::string>& t) : name(std::move(n)), trace(t) {}
    void HandleUserMessage(const char* file, int line, int severity, int code,
                           const GLIB_WStringArray& parameters) override
    {
        trace.push_back(name + " " + file + ":" + std::to_string(line) + " s" + std::to_string(severity) +
                        " c" + std::to_string(code) + " p" + std::to_string(parameters.size()));
        if (onMessage)
            onMessage();
    }
    std::string name;
    std::vector<std::string>& trace;
    std::function<void()> onMessage;
};

std::wstring Brackets(int code, const GLIB_WStringArray&)
{
    return L"[" + std::to_wstring(code) + L"]";
}

void Quiet(unsigned, const wchar_t*, const char*, int) {}

class GlobalsTest : public ::testing::Test
{
protected:
    void TearDown() override { GLIB_Globals::ResetForTests(); }
};

TEST_F(GlobalsTest, DefaultsAfterReset)
{
    GLIB_Globals::ResetForTests();
    GLIB_Globals* g = GLIB_Globals::Instance();
    EXPECT_EQ(g, GLIB_Globals::Instance());
    EXPECT_EQ(g->GetTempVariableName(), "TEMP");
    EXPECT_EQ(g->GetLogHandler(), &GLIB_DefaultLogHandler);
    EXPECT_EQ(g->GetOutOfMemoryHandler(), &GLIB_DefaultOutOfMemoryHandler);
    EXPECT_EQ(g->GetUserMessageFormatter(), &GLIB_DefaultUserMessageFormatter);
    EXPECT_TRUE(g->GetUserMessageCallbacks().empty());
}

TEST_F(GlobalsTest, EachSetterAnnouncesOnce)
{
    Watcher w;
    GLIB_Globals* g = GLIB_Globals::Instance();
    std::vector<std::string> trace;
    Recorder r("r", trace);

    g->SetTempVariableName("TMPDIR");
    EXPECT_EQ(w.count, 1);
    EXPECT_EQ(w.last, "TMPDIR");
    g->SetLogHandler(&Quiet);
    GLIB_SetUserMessageFormatter(&Brackets);
    g->SetOutOfMemoryHandler(&GLIB_DefaultOutOfMemoryHandler);
    EXPECT_EQ(w.count, 4);
    GLIB_AddUserMessageCallback(&r);
    EXPECT_EQ(w.count, 5);
    EXPECT_EQ(w.callbacks, 1u);
    GLIB_AddUserMessageCallback(nullptr);
    Recorder other("o", trace);
    GLIB_RemoveUserMessageCallback(&other); // not registered: nothing announced
    EXPECT_EQ(w.count, 5);
    GLIB_RemoveUserMessageCallback(&r);
    EXPECT_EQ(w.count, 6);
    EXPECT_EQ(w.callbacks, 0u);

    GLIB_GlobalsMessage snapshot;
    snapshot.m_TempVariableName = "X";
    snapshot.m_LogHandler = &Quiet;
    g->ApplySnapshot(snapshot);
    EXPECT_EQ(w.count, 7);
    EXPECT_EQ(g->GetTempVariableName(), "X");
    EXPECT_EQ(g->GetLogHandler(), &Quiet);
    EXPECT_EQ(g->GetUserMessageFormatter(), &GLIB_DefaultUserMessageFormatter);
    EXPECT_EQ(snapshot.Describe(), "GLIB_GlobalsMessage");
}

TEST_F(GlobalsTest, DefaultFormatter)
{
    struct Case
    {
        GLIB_WStringArray parameters;
        const wchar_t* text;
    };
    const Case cases[] = {
        {{}, L"( code = 1158001 )"},
        {{L"", L""}, L"( code = 1158001 )"},
        {{L"", L"abc"}, L"( code = 1158001; param[1] = 'abc' )"},
        {{L"a", L"", L"c"}, L"( code = 1158001; param[0] = 'a'; param[2] = 'c' )"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GLIB_DefaultUserMessageFormatter(1158001, c.parameters), c.text);
    EXPECT_EQ(GLIB_SetUserMessageFormatter(&Brackets), &GLIB_DefaultUserMessageFormatter);
    EXPECT_EQ(GLIB_FormatUserMessage(3, {}), L"[3]");
    EXPECT_EQ(GLIB_SetUserMessageFormatter(nullptr), &Brackets);
    EXPECT_EQ(GLIB_GetUserMessageFormatter(), &GLIB_DefaultUserMessageFormatter);
}

TEST_F(GlobalsTest, UserMessageWithoutCallbacksGoesToTheLog)
{
    VX_LogCapture log;
    GLIB_LogUserMessage("TENG_Bitmap.cpp", 321, GLIB_USER_WARNING, 1227004, {L"12", L"", L"x"});
    GLIB_LogUserMessage("a.cpp", 1, GLIB_USER_ERROR, 5);
    GLIB_LogUserMessage("b.cpp", 2, GLIB_USER_INFORMATION, 6);
    EXPECT_EQ(log.Formatted(), (std::vector<std::string>{
                                   "WARNING: TENG_Bitmap.cpp(321): ( code = 1227004; param[0] = '12'; param[2] = 'x' )",
                                   "ERROR: a.cpp(1): ( code = 5 )",
                                   "INFO: b.cpp(2): ( code = 6 )"}));
}

TEST_F(GlobalsTest, InvalidSeverityIsFatal)
{
    VX_LogCapture log;
    EXPECT_THROW(GLIB_LogUserMessage("a.cpp", 1, 7, 5), GLIB_FatalException);
    EXPECT_EQ(log.Formatted(),
              std::vector<std::string>{"FATAL: GLIB_LogUserMessage(89): Invalid user message severity"});
}

TEST_F(GlobalsTest, CallbacksReceiveInOrderAndMayUnregisterWhileRunning)
{
    VX_LogCapture log;
    std::vector<std::string> trace;
    Recorder first("first", trace), second("second", trace);
    GLIB_UserMessageCallbackRegistration r1(&first);
    {
        GLIB_UserMessageCallbackRegistration r2(&second);
        first.onMessage = [&] { GLIB_RemoveUserMessageCallback(&first); };
        GLIB_LogUserMessage("f.cpp", 9, GLIB_USER_ERROR, 1, {L"p"});
        EXPECT_EQ(trace, (std::vector<std::string>{"first f.cpp:9 s0 c1 p1", "second f.cpp:9 s0 c1 p1"}));
        trace.clear();
        GLIB_LogUserMessage("f.cpp", 10, GLIB_USER_ERROR, 2);
        EXPECT_EQ(trace, (std::vector<std::string>{"second f.cpp:10 s0 c2 p0"}));
    }
    EXPECT_TRUE(GLIB_Globals::Instance()->GetUserMessageCallbacks().empty());
    EXPECT_EQ(log.Size(), 0u);
}

} // namespace
