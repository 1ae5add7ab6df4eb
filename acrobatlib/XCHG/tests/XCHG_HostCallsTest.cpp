// The viewer host-call wrappers: results unchanged, frames pushed and popped
// once per call with the error hook and not at all without it, a host error
// handed to the hook after the pop with the wrapper's own source line, and
// exceptions from callbacks passing through unchanged, nested calls included.

#include <gtest/gtest.h>

#include "COSF/COSF_PDFLibrary.h"
#include "GLIB/GLIB_Exception.h"
#include "PDFL/PDFL_HostCall.h"
#include "XCHG/XCHG_AVCalls5.h"
#include "XCHG/XCHG_HostCallbackGuard.h"
#include "XCHG/XCHG_WinCalls5.h"
#include "XCHG_TestHost.h"
#include "host/HOST_AcroViewEntries.h"
#include "host/HOST_Raise.h"

#include <string>
#include <type_traits>
#include <vector>

namespace
{
// The widths of a few wrappers, as the table gives them.
static_assert(std::is_same_v<decltype(XCHG_AVCall1(0)), HOST_Bool>);
static_assert(std::is_same_v<decltype(XCHG_AVCall2(0)), HOST_Word>);
static_assert(std::is_same_v<decltype(XCHG_AVCall392(0)), void>);
static_assert(std::is_same_v<decltype(XCHG_AVCall146(0)), std::uint64_t>);
static_assert(std::is_same_v<decltype(XCHG_AVCall365(0, 0, 0, 0)), double>);
static_assert(std::is_same_v<decltype(XCHG_AVCall353(0, 0, 0, 0, 0, 0, 0, 0, 0)), HOST_Word>);
static_assert(std::is_same_v<decltype(XCHG_AVCall359(0, 0, 0, 0, 0, 0, 0, 0, 0, 0)), void>);
static_assert(std::is_same_v<decltype(XCHG_WinCall5()), HOST_Word>);

struct HookCall
{
    HOST_ErrorCode code;
    std::string file;
    int line;
    int depthAtHook;
};
std::vector<HookCall> gHookCalls;

struct HookError
{
    HOST_ErrorCode code;
};

void RecordingHook(HOST_ErrorCode code, const char* file, int line)
{
    gHookCalls.push_back({code, file, line, HOST_Session::Current().Frames().Depth()});
    throw HookError{code};
}

class XCHG_HostCallsTest : public ::testing::Test
{
protected:
    XCHG_TestHost host;
    PDFL_HostErrorHandler previous = nullptr;

    void SetUp() override { gHookCalls.clear(); }
    void TearDown() override { PDFL_SetHostErrorHandler(previous); }
    void InstallHook() { previous = PDFL_SetHostErrorHandler(&RecordingHook); }
    HOST_ErrorFrameStack& Frames() { return host.session.Frames(); }
};

TEST_F(XCHG_HostCallsTest, SuccessfulCallReturnsTheHostsResultUnderOneFrame)
{
    host.session.Viewer().SetVersion(7, 3);
    std::uint16_t major = 0, minor = 0;
    XCHG_AVCall7(&major, &minor);
    EXPECT_EQ(Frames().Pushes(), 0);  // no hook: the direct path

    InstallHook();
    std::vector<HOST_FrameEvent> trace;
    Frames().SetTrace(&trace);
    major = minor = 0;
    XCHG_AVCall7(&major, &minor);
    Frames().SetTrace(nullptr);
    EXPECT_EQ(major, 7);
    EXPECT_EQ(minor, 3);
    EXPECT_EQ(trace, (std::vector<HOST_FrameEvent>{HOST_FrameEvent::Push, HOST_FrameEvent::Pop}));
    EXPECT_EQ(XCHG_AVCall159(0), 1u);  // a result of the host comes back unchanged
}

HOST_Bool RaisingEntry(HOST_Word) { HOST_RaiseError(HOST_kErrBadParameter); }

TEST_F(XCHG_HostCallsTest, HostErrorReachesTheHookAfterThePopWithTheWrappersLine)
{
    host.session.AcroView().Install<HOST_AcroViewEntry<1>>(&RaisingEntry);
    InstallHook();
    std::vector<HOST_FrameEvent> trace;
    Frames().SetTrace(&trace);
    EXPECT_THROW(XCHG_AVCall1(5), HookError);
    Frames().SetTrace(nullptr);
    // Pop first, then the code is read.
    EXPECT_EQ(trace, (std::vector<HOST_FrameEvent>{HOST_FrameEvent::Push, HOST_FrameEvent::Raise,
                                                   HOST_FrameEvent::Pop, HOST_FrameEvent::ReadCode}));
    ASSERT_EQ(gHookCalls.size(), 1u);
    EXPECT_EQ(gHookCalls[0].code, HOST_kErrBadParameter);
    EXPECT_EQ(gHookCalls[0].depthAtHook, 0);
    EXPECT_NE(gHookCalls[0].file.find("XCHG_AVCalls5.cpp"), std::string::npos);
    // Each wrapper reports its own line: entry 2's raises from a later line.
    host.session.AcroView().Install<HOST_AcroViewEntry<2>>([](HOST_Word) -> HOST_Word {
        HOST_RaiseError(HOST_kErrGeneral);
    });
    EXPECT_THROW(XCHG_AVCall2(0), HookError);
    ASSERT_EQ(gHookCalls.size(), 2u);
    EXPECT_LT(gHookCalls[0].line, gHookCalls[1].line);
    EXPECT_EQ(Frames().Depth(), 0);
    EXPECT_EQ(Frames().Pushes(), Frames().Pops());
}

TEST_F(XCHG_HostCallsTest, WithoutTheHookAHostErrorGoesToTheHostsOwnFrame)
{
    host.session.AcroView().Install<HOST_AcroViewEntry<1>>(&RaisingEntry);
    HOST_ErrorCode code = host.session.CallProtected([] { XCHG_AVCall1(0); });
    EXPECT_EQ(code, HOST_kErrBadParameter);
    EXPECT_EQ(Frames().Pushes(), 1);  // the host's own frame only
    EXPECT_EQ(Frames().Depth(), 0);
}

// Entry 14 calls a procedure of the system once for each open document; here
// once, with the client data.
void CallingBackEntry(HOST_Word procedure, HOST_Word clientData)
{
    reinterpret_cast<void (*)(void*)>(procedure)(reinterpret_cast<void*>(clientData));
}

TEST_F(XCHG_HostCallsTest, ExceptionFromACallbackPassesThroughUnchanged)
{
    host.session.AcroView().Install<HOST_AcroViewEntry<14>>(&CallingBackEntry);
    InstallHook();
    auto throwing = [](void*) { throw GLIB_Exception(4242, "from the callback", __FILE__, __LINE__); };
    void (*proc)(void*) = throwing;
    try
    {
        XCHG_AVCall14(reinterpret_cast<HOST_Word>(proc), 0);
        FAIL() << "no exception";
    }
    catch (const GLIB_Exception& e)
    {
        EXPECT_EQ(e.GetCode(), 4242);
        EXPECT_EQ(e.GetNarrowMessage(), "from the callback");
    }
    EXPECT_TRUE(gHookCalls.empty());
    EXPECT_EQ(Frames().Depth(), 0);
    EXPECT_EQ(Frames().Pushes(), Frames().Pops());
}

TEST_F(XCHG_HostCallsTest, NestedCallRaisesTheStoredExceptionAgain)
{
    COSF_InitPDFLibrary(false);  // the real hook and the pending-exception code
    host.session.AcroView().Install<HOST_AcroViewEntry<14>>(&CallingBackEntry);
    host.session.AcroView().Install<HOST_AcroViewEntry<1>>(&RaisingEntry);
    // The system's procedure calls a wrapper that raises; the guard hands the
    // exception to the host, and the outer wrapper raises it again.
    auto callback = [](void*) {
        XCHG_HostCallbackGuard("XCHG_Test", "Callback", [] { XCHG_AVCall1(0); });
    };
    void (*proc)(void*) = callback;
    try
    {
        XCHG_AVCall14(reinterpret_cast<HOST_Word>(proc), 0);
        FAIL() << "no exception";
    }
    catch (const GLIB_Exception& e)
    {
        // The host's error of the inner call, as the object layer codes it.
        EXPECT_GE(e.GetCode(), 1127003);
        EXPECT_LE(e.GetCode(), 1127011);
        EXPECT_NE(e.GetNarrowMessage().find("Bad parameter"), std::string::npos) << e.GetNarrowMessage();
    }
    EXPECT_EQ(Frames().Depth(), 0);
    EXPECT_EQ(Frames().Pushes(), Frames().Pops());
    EXPECT_EQ(PDFL_GetCallbackLevel(), 0);
}

TEST_F(XCHG_HostCallsTest, UnservedEntriesRaiseUnsupported)
{
    HOST_ErrorCode code = host.session.CallProtected([] { XCHG_AVCall264(0, 0); });
    EXPECT_EQ(code, HOST_kErrUnsupported);
    code = host.session.CallProtected([] { XCHG_WinCall6(); });
    EXPECT_EQ(code, HOST_kErrUnsupported);
}
}  // namespace
