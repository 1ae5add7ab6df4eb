// The host-call pattern, the handler slot and the handshake, against the stand-in host.
#include "PDFL/PDFL_ASCalls5.h"
#include "PDFL/PDFL_CorCalls5.h"
#include "PDFL/PDFL_HostBinding.h"
#include "PDFL/PDFL_HostCall.h"
#include "host/HOST_Raise.h"
#include "host/HOST_Session.h"

#include "GLIB/GLIB_Exception.h"
#include "testsupport/VX_TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace
{
using Event = HOST_FrameEvent;

struct HandlerCall
{
    HOST_ErrorCode code;
    std::string file;
    int line;
};
std::vector<HandlerCall> gHandlerCalls;

struct HandlerThrown
{
    HOST_ErrorCode code;
};

void ThrowingHandler(HOST_ErrorCode code, const char* file, int line)
{
    gHandlerCalls.push_back({code, file, line});
    throw HandlerThrown{code};
}

void ReturningHandler(HOST_ErrorCode code, const char* file, int line) { gHandlerCalls.push_back({code, file, line}); }

class HostCall : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gHandlerCalls.clear();
        ASSERT_TRUE(binding.Imported());
        session.Frames().SetTrace(&trace);
    }
    void TearDown() override { session.Frames().SetTrace(nullptr); }

    // Line 'line' of 'file', for checking the source position a wrapper reports.
    static std::string SourceLine(const std::string& file, int line)
    {
        std::ifstream in(VX_CompiledFilePath(file));
        std::string text;
        for (int i = 0; i < line && std::getline(in, text); ++i)
        {
        }
        return text;
    }

    HOST_Session session;
    PDFL_HostBinding binding{session};
    std::vector<Event> trace;
};

HOST_ErrorCode kRaised = HOST_MakeErrorCode(3, 39);

TEST_F(HostCall, WithoutHandlerARaiseTakesTheHostsOwnWayAndNoFrameIsTouched)
{
    session.Support().Install<HOST_SupportEntry<2>>(+[](HOST_Word, HOST_Word) -> HOST_Word { HOST_RaiseError(kRaised); });
    HOST_ErrorCode code = session.CallProtected([] { PDFL_ASCall2(1, 2); });
    EXPECT_EQ(code, kRaised);
    // Only the host's own frame around the call: the wrapper pushed, popped and read nothing.
    EXPECT_EQ(trace, (std::vector<Event>{Event::Push, Event::Raise, Event::Pop}));
    EXPECT_TRUE(gHandlerCalls.empty());
}

TEST_F(HostCall, WithHandlerASuccessfulCallPushesAndPopsOnceAndReturnsTheResultUnchanged)
{
    PDFL_SetHostErrorHandler(&ThrowingHandler);
    session.Support().Install<HOST_SupportEntry<2>>(+[](HOST_Word a, HOST_Word b) -> HOST_Word { return a ^ b; });
    session.Support().Install<HOST_SupportEntry<46>>(+[](HOST_Word, HOST_Word) -> std::uint16_t { return 0xBEEF; });

    const HOST_Word wide = static_cast<HOST_Word>(0xFEDCBA9876543210ull);
    EXPECT_EQ(PDFL_ASCall2(wide, 0), wide);
    EXPECT_EQ(PDFL_ASCall46(0, 0), 0xBEEF);
    EXPECT_EQ(trace, (std::vector<Event>{Event::Push, Event::Pop, Event::Push, Event::Pop}));
    EXPECT_TRUE(gHandlerCalls.empty());
    EXPECT_EQ(session.Frames().Depth(), 0);
}

TEST_F(HostCall, WithHandlerARaiseIsPoppedThenReadThenHandedToTheHandlerWithTheWrappersPosition)
{
    PDFL_SetHostErrorHandler(&ThrowingHandler);
    session.Support().Install<HOST_SupportEntry<2>>(+[](HOST_Word, HOST_Word) -> HOST_Word { HOST_RaiseError(kRaised); });

    EXPECT_THROW(PDFL_ASCall2(1, 2), HandlerThrown);
    EXPECT_EQ(trace, (std::vector<Event>{Event::Push, Event::Raise, Event::Pop, Event::ReadCode}));
    ASSERT_EQ(gHandlerCalls.size(), 1u);
    EXPECT_EQ(gHandlerCalls[0].code, kRaised);
    const std::string& file = gHandlerCalls[0].file;
    EXPECT_EQ(file.substr(file.size() - std::string("PDFL_ASCalls5.cpp").size()), "PDFL_ASCalls5.cpp");
    EXPECT_NE(SourceLine(file, gHandlerCalls[0].line).find("PDFL_ASCall2("), std::string::npos);
    EXPECT_EQ(session.Frames().Pushes(), session.Frames().Pops());
    EXPECT_EQ(session.Frames().Underflows(), 0);
}

TEST_F(HostCall, AHandlerThatReturnsLeavesAnEmptyResult)
{
    PDFL_SetHostErrorHandler(&ReturningHandler);
    session.Support().Install<HOST_SupportEntry<2>>(+[](HOST_Word, HOST_Word) -> HOST_Word { HOST_RaiseError(kRaised); });
    EXPECT_EQ(PDFL_ASCall2(1, 2), 0u);
    EXPECT_EQ(session.Frames().Depth(), 0);
}

struct CallbackThrown
{
    int id;
};

TEST_F(HostCall, AnExceptionFromInsideTheHostCallLeavesUnchangedAfterOnePop)
{
    PDFL_SetHostErrorHandler(&ThrowingHandler);
    static std::exception_ptr thrown;
    thrown = std::make_exception_ptr(CallbackThrown{7});
    session.Support().Install<HOST_SupportEntry<2>>(
        +[](HOST_Word, HOST_Word) -> HOST_Word { std::rethrow_exception(thrown); });
    try
    {
        PDFL_ASCall2(1, 2);
        FAIL() << "no exception";
    }
    catch (...)
    {
        EXPECT_EQ(std::current_exception(), thrown);  // the same object
    }
    EXPECT_EQ(trace, (std::vector<Event>{Event::Push, Event::Pop}));
    EXPECT_TRUE(gHandlerCalls.empty());
}

TEST_F(HostCall, ArgumentsArriveUnchangedAndInOrder)
{
    PDFL_SetHostErrorHandler(&ThrowingHandler);
    static std::vector<HOST_Word> seen;
    seen.clear();
    session.Support().Install<HOST_SupportEntry<81>>(+[](HOST_Word a, HOST_Word b, HOST_Word c, HOST_Word d, HOST_Word e) {
        seen = {a, b, c, d, e};
    });
    const HOST_Word big = ~HOST_Word(0) - 5;
    PDFL_ASCall81(big, 2, 3, 4, reinterpret_cast<HOST_Word>(&seen));
    EXPECT_EQ(seen, (std::vector<HOST_Word>{big, 2, 3, 4, reinterpret_cast<HOST_Word>(&seen)}));
}

TEST_F(HostCall, NestedWrappersKeepTheirOwnFramesAndTheRaiseReachesTheInnermost)
{
    PDFL_SetHostErrorHandler(&ThrowingHandler);
    session.Support().Install<HOST_SupportEntry<2>>(+[](HOST_Word, HOST_Word) -> HOST_Word { HOST_RaiseError(kRaised); });
    // Entry 12 runs a "callback" that calls entry 2 through its wrapper and swallows the result.
    session.Support().Install<HOST_SupportEntry<12>>(+[](HOST_Word, HOST_Word) -> HOST_Word {
        try
        {
            PDFL_ASCall2(0, 0);
        }
        catch (const HandlerThrown&)
        {
            return 5;
        }
        return 0;
    });
    EXPECT_EQ(PDFL_ASCall12(0, 0), 5u);
    EXPECT_EQ(gHandlerCalls.size(), 1u);
    EXPECT_EQ(session.Frames().Pushes(), 2);
    EXPECT_EQ(session.Frames().Pops(), 2);
}

TEST_F(HostCall, SetHostErrorHandlerReturnsTheHandlerItReplaces)
{
    EXPECT_EQ(PDFL_SetHostErrorHandler(&ThrowingHandler), nullptr);
    EXPECT_EQ(PDFL_SetHostErrorHandler(&ReturningHandler), &ThrowingHandler);
    EXPECT_EQ(PDFL_GetHostErrorHandler(), &ReturningHandler);
}

TEST_F(HostCall, AnEntryTheStandInDoesNotServeRaisesUnsupported)
{
    PDFL_SetHostErrorHandler(&ThrowingHandler);
    EXPECT_THROW(PDFL_ASCall76(), HandlerThrown);
    ASSERT_EQ(gHandlerCalls.size(), 1u);
    EXPECT_EQ(gHandlerCalls[0].code, HOST_kErrUnsupported);
}

TEST_F(HostCall, ACallThroughAnUnboundTableIsAConsistencyFailure)
{
    PDFL_ResetHostTables();
    try
    {
        PDFL_ASCall1(8);
        FAIL() << "no exception";
    }
    catch (const GLIB_Exception& e)
    {
        EXPECT_EQ(e.GetCode(), 1125003);
    }
}

TEST_F(HostCall, CoreWrappersReachAtomsConfigurationTablesAndTheFileName)
{
    HOST_Atom atom = PDFL_CorCall5("CanEdit");
    EXPECT_EQ(PDFL_CorCall5("CanEdit"), atom);
    EXPECT_STREQ(PDFL_CorCall7(atom), "CanEdit");
    EXPECT_EQ(PDFL_CorCall11(atom), 1u);
    EXPECT_EQ(PDFL_CorCall10(PDFL_CorCall5("AcroSupport"), 0x40000), session.Support().Entries());
    EXPECT_EQ(PDFL_CorCall10(PDFL_CorCall5("AcroSupport"), 0x10000), nullptr);
    char name[260];
    PDFL_CorCall13(binding.Extension(), name, sizeof name);
    EXPECT_STREQ(name, "test.api");
}

TEST(HostTables, ImportTakesTheFirstGrantedVersionAndRefusesWithoutTheSupportTable)
{
    HOST_Session session;
    HOST_ExtensionID extension = session.AddExtension("Test", "test.api");
    EXPECT_TRUE(PDFL_ImportHostTables(session.CoreTable(), extension));
    EXPECT_EQ(gPDFL_HostTables.support, session.Support().Entries());
    EXPECT_EQ(gPDFL_HostTables.extension, extension);
    EXPECT_EQ(gPDFL_HostTables.pdModel, session.PDModel().Entries());
    EXPECT_EQ(gPDFL_HostTables.cos, session.Cos().Entries());
    EXPECT_EQ(gPDFL_HostTables.asExtra, session.ASExtra().Entries());

    // A host without "ASExtra": loading goes on without it.
    static HOST_CoreEntry<10>::Proc find;
    find = session.Core().Get<HOST_CoreEntry<10>>();
    session.Core().Install<HOST_CoreEntry<10>>(+[](HOST_Atom name, std::uint32_t version) -> HOST_Table {
        return std::string(HOST_Session::Current().Atoms().Text(name)) == "ASExtra" ? nullptr : find(name, version);
    });
    EXPECT_TRUE(PDFL_ImportHostTables(session.CoreTable(), extension));
    EXPECT_EQ(gPDFL_HostTables.asExtra, nullptr);
    EXPECT_NE(gPDFL_HostTables.cos, nullptr);

    // A host whose support table answers under another name only.
    session.Core().Install<HOST_CoreEntry<10>>(+[](HOST_Atom, std::uint32_t) -> HOST_Table { return nullptr; });
    EXPECT_FALSE(PDFL_ImportHostTables(session.CoreTable(), extension));
    EXPECT_EQ(gPDFL_HostTables.support, nullptr);
    PDFL_ResetHostTables();
}
}  // namespace
