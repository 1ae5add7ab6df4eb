// The host error bridge and the callback guard, against the stand-in host.
#include "PDFL/PDFL_ASCalls5.h"
#include "PDFL/PDFL_ExceptionHandler.h"
#include "PDFL/PDFL_HostBinding.h"
#include "PDFL/PDFL_HostCall.h"
#include "PDFL/PDFL_HostCallbackGuard.h"
#include "host/HOST_Raise.h"
#include "host/HOST_Session.h"

#include "GLIB/GLIB_BadAllocException.h"
#include "GLIB/GLIB_Exception.h"
#include "testsupport/VX_HostCallback.h"
#include "testsupport/VX_LogCapture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace
{
class Bridge : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(binding.Imported()); }

    HOST_Session session;
    PDFL_HostBinding binding{session};
    VX_LogCapture log;
};

TEST_F(Bridge, CodesAreUnsetUntilInitialisationRegistersTheTextTwice)
{
    EXPECT_EQ(PDFL_GetPendingExceptionCode(), -1);
    EXPECT_EQ(PDFL_GetOutOfMemoryCode(), -1);
    PDFL_InitExceptionHandler();
    HOST_ErrorCode pending = PDFL_GetPendingExceptionCode();
    HOST_ErrorCode outOfMemory = PDFL_GetOutOfMemoryCode();
    EXPECT_NE(pending, -1);
    EXPECT_NE(outOfMemory, -1);
    EXPECT_NE(pending, outOfMemory);
    EXPECT_EQ(session.ErrorText(pending), PDFL_kOutOfMemoryText);
    EXPECT_EQ(session.ErrorText(outOfMemory), PDFL_kOutOfMemoryText);
    EXPECT_EQ(PDFL_GetExceptionMapper(), &PDFL_DefaultExceptionMapper);
    EXPECT_EQ(PDFL_GetOutOfMemoryCodeSource(), &PDFL_DefaultOutOfMemoryCodeSource);
}

TEST_F(Bridge, CallbackLevelCountsNesting)
{
    PDFL_EnterHostCallback();
    PDFL_EnterHostCallback();
    EXPECT_EQ(PDFL_GetCallbackLevel(), 2);
    EXPECT_EQ(PDFL_LeaveHostCallback(), 1);
    EXPECT_EQ(PDFL_LeaveHostCallback(), 0);
}

TEST_F(Bridge, DefaultMapperGivesThePendingCodeOnlyForOutOfMemory)
{
    PDFL_InitExceptionHandler();
    struct Case
    {
        int code;
        HOST_ErrorCode expected;
    } cases[] = {{1125002, PDFL_GetPendingExceptionCode()},
                 {1127011, PDFL_kOtherExceptionCode},
                 {1158002, PDFL_kOtherExceptionCode},
                 {0, PDFL_kOtherExceptionCode}};
    for (const Case& c : cases)
        EXPECT_EQ(PDFL_DefaultExceptionMapper(GLIB_Exception(c.code, "m", "f", 1)), c.expected) << c.code;
}

TEST_F(Bridge, FailuresAreReportedOnlyAtTheOutermostCallbackAndEachLowersTheLevelOnce)
{
    PDFL_InitExceptionHandler();
    GLIB_Exception failure(1158002, "gone", "file.cpp", 12);

    PDFL_EnterHostCallback();
    PDFL_EnterHostCallback();  // nested: not reported
    EXPECT_EQ(PDFL_OutOfMemoryToHostError("XCHG_Plugin", "Inner"), PDFL_GetOutOfMemoryCode());
    EXPECT_EQ(PDFL_GetCallbackLevel(), 1);
    EXPECT_TRUE(log.Texts().empty());

    EXPECT_EQ(PDFL_OutOfMemoryToHostError("XCHG_Plugin", "ExportHFTs"), PDFL_GetOutOfMemoryCode());
    EXPECT_EQ(PDFL_GetCallbackLevel(), 0);
    PDFL_EnterHostCallback();
    EXPECT_EQ(PDFL_ExceptionToHostError(failure, "XCHG_Plugin", "Idle"), PDFL_kOtherExceptionCode);
    EXPECT_EQ(PDFL_GetCallbackLevel(), 0);

    ASSERT_EQ(log.Size(), 2u);
    EXPECT_EQ(log.Texts()[0], "XCHG_Plugin::ExportHFTs out of memory: ");
    EXPECT_EQ(log.Texts()[1].rfind("XCHG_Plugin::Idle caught an exception: code = 1158002; developer-speak message = 'gone'", 0), 0u);
    EXPECT_EQ(log.Lines()[0].level, 2u);
}

TEST_F(Bridge, SystemExceptionsAreReportedAtEveryLevel)
{
    PDFL_InitExceptionHandler();
    PDFL_EnterHostCallback();
    PDFL_EnterHostCallback();
    PDFL_SystemExceptionCaught("TRAP_PageView", "Draw");
    EXPECT_EQ(PDFL_GetCallbackLevel(), 1);
    PDFL_SystemExceptionCaught("TRAP_PageView", "Draw");
    EXPECT_EQ(PDFL_GetCallbackLevel(), 0);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>(2, "TRAP_PageView::Draw caught a system exception: ")));
}

int gViewerReports = 0;
void ViewerOutOfMemoryLogger(const char*, const char*) { ++gViewerReports; }

TEST_F(Bridge, InitialisationKeepsLoggersInstalledBeforeIt)
{
    gViewerReports = 0;
    PDFL_SetOutOfMemoryLogger(&ViewerOutOfMemoryLogger);
    PDFL_InitExceptionHandler();
    PDFL_EnterHostCallback();
    PDFL_OutOfMemoryToHostError("XCHG_Plugin", "Init");
    EXPECT_EQ(gViewerReports, 1);
    EXPECT_TRUE(log.Texts().empty());
}

// --- the guard ---

TEST_F(Bridge, GuardRaisesTheMappedCodeToTheHostForEveryKindOfException)
{
    PDFL_InitExceptionHandler();
    struct Case
    {
        const char* name;
        void (*thrower)();
        HOST_ErrorCode expected;
    } cases[] = {
        {"GLIB_Exception", [] { throw GLIB_Exception(1158002, "x", "f", 1); }, PDFL_kOtherExceptionCode},
        {"out of memory code", [] { throw GLIB_Exception(1125002, "x", "f", 1); }, PDFL_GetPendingExceptionCode()},
        {"allocation failure", [] { throw GLIB_BadAllocException(8, "f", 1); }, PDFL_GetOutOfMemoryCode()},
        {"other exception", [] { throw std::runtime_error("x"); }, PDFL_kOtherExceptionCode},
        {"not even std::exception", [] { throw 42; }, PDFL_kOtherExceptionCode},
    };
    for (const Case& c : cases)
    {
        HOST_ErrorCode code = session.CallProtected([&] {
            VX_ReadThroughHost("TEST_Stream", [&]() -> std::int32_t {
                c.thrower();
                return 0;
            });
        });
        EXPECT_EQ(code, c.expected) << c.name;
        EXPECT_EQ(PDFL_GetCallbackLevel(), 0) << c.name;
        EXPECT_EQ(session.Frames().Depth(), 0) << c.name;
    }
}

TEST_F(Bridge, GuardReturnsTheWorkResultAndBalancesTheLevel)
{
    EXPECT_EQ(VX_ReadThroughHost("TEST_Stream", []() -> std::int32_t { return 0; }), 0);
    EXPECT_EQ(PDFL_GetCallbackLevel(), 0);
}

TEST_F(Bridge, AHostRaiseFromInsideTheWorkPassesTheGuardUnchanged)
{
    HOST_ErrorCode code = session.CallProtected([] {
        VX_ReadThroughHost("TEST_Stream", []() -> std::int32_t { HOST_RaiseError(HOST_kErrFileBusy); });
    });
    EXPECT_EQ(code, HOST_kErrFileBusy);
    EXPECT_EQ(PDFL_GetCallbackLevel(), 0);
    EXPECT_TRUE(log.Texts().empty());
}

void RethrowingHandler(HOST_ErrorCode code, const char* file, int line)
{
    throw GLIB_Exception(7000000 + HOST_ErrorNumber(code), "from host", file, line);
}

TEST_F(Bridge, ARaiseFromTheGuardComesBackThroughTheOuterWrapperAsTheHandlersException)
{
    PDFL_InitExceptionHandler();
    PDFL_SetHostErrorHandler(&RethrowingHandler);
    try
    {
        VX_ReadThroughHost("TEST_Stream", []() -> std::int32_t { throw std::runtime_error("boom"); });
        FAIL() << "no exception";
    }
    catch (const GLIB_Exception& e)
    {
        EXPECT_EQ(e.GetCode(), 7000000 + HOST_ErrorNumber(PDFL_kOtherExceptionCode));
    }
    EXPECT_EQ(PDFL_GetCallbackLevel(), 0);
    EXPECT_EQ(session.Frames().Pushes(), session.Frames().Pops());
    EXPECT_EQ(session.Frames().Depth(), 0);
}
}  // namespace
