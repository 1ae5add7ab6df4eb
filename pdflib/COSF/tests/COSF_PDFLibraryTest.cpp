// The object layer's host binding: host codes become the layer's exceptions,
// and exceptions caught in host callbacks come back through the host.
#include "COSF/COSF_PDFLibrary.h"

#include "PDFL/PDFL_ASCalls5.h"
#include "PDFL/PDFL_ExceptionHandler.h"
#include "PDFL/PDFL_HostBinding.h"
#include "PDFL/PDFL_HostCall.h"
#include "PDFL/PDFL_HostCallbackGuard.h"
#include "host/HOST_Raise.h"
#include "host/HOST_Session.h"

#include "GLIB/GLIB_BadAllocException.h"
#include "GLIB/GLIB_DerivedException.h"
#include "GLIB/GLIB_Exception.h"
#include "testsupport/VX_HostCallback.h"
#include "testsupport/VX_LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{
class HostBinding : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(binding.Imported());
        COSF_InitPDFLibrary(false);
    }
    void TearDown() override { COSF_ResetPDFLibrary(); }

    HOST_Session session;
    PDFL_HostBinding binding{session};
    VX_LogCapture log;
};

void RaiseIn2(HOST_Session& session, HOST_ErrorCode code)
{
    static HOST_ErrorCode raised;
    raised = code;
    session.Support().Install<HOST_SupportEntry<2>>(+[](HOST_Word, HOST_Word) -> HOST_Word { HOST_RaiseError(raised); });
}

TEST_F(HostBinding, InitialisationActsOnceAndInstallsHandlerAndMapper)
{
    EXPECT_EQ(PDFL_GetHostErrorHandler(), &COSF_HostErrorHandler);
    EXPECT_EQ(PDFL_GetExceptionMapper(), &COSF_ExceptionToHostCode);
    HOST_ErrorCode pending = PDFL_GetPendingExceptionCode();
    PDFL_SetExceptionMapper(&PDFL_DefaultExceptionMapper);
    COSF_InitPDFLibrary(false);
    COSF_InitPDFLibrary(true);
    EXPECT_EQ(PDFL_GetExceptionMapper(), &PDFL_DefaultExceptionMapper);  // nothing acted again
    EXPECT_EQ(PDFL_GetPendingExceptionCode(), pending);
}

TEST_F(HostBinding, HostCodesMapToTheLayersCodes)
{
    struct Case
    {
        int system, number, expected;
    } cases[] = {
        {1, 1, 1127005},  {1, 3, 1127005},  {1, 4, 1127007},  {1, 5, 1127008},  {1, 27, 1127003},
        {1, 2, 1127011},  {2, 1, 1127005},  {2, 3, 1127005},  {2, 4, 1127011},  {3, 4, 1127004},
        {3, 29, 1127007}, {3, 39, 1127003}, {3, 40, 1127003}, {3, 41, 1127003}, {3, 38, 1127011},
        {3, 42, 1127011}, {0, 1, 1127011},  {4, 4, 1127011},
    };
    for (const Case& c : cases)
        EXPECT_EQ(COSF_MapHostErrorCode(HOST_MakeErrorCode(c.system, c.number)), c.expected)
            << c.system << ":" << c.number;
}

TEST_F(HostBinding, ARaiseInsideAWrapperComesBackAsTheMappedExceptionWithTheWrappersPosition)
{
    RaiseIn2(session, HOST_kErrFileNotFound);
    try
    {
        PDFL_ASCall2(0, 0);
        FAIL() << "no exception";
    }
    catch (const GLIB_Exception& e)
    {
        EXPECT_EQ(e.GetCode(), 1127004);
        EXPECT_EQ(e.GetNarrowMessage(), "PDF Library Error: File not found (" + std::to_string(HOST_kErrFileNotFound) + ")");
        EXPECT_EQ(e.GetParameter(0), std::to_wstring(HOST_kErrFileNotFound));
        std::wstring file = e.GetSourceFile();
        EXPECT_NE(file.find(L"PDFL_ASCalls5.cpp"), std::wstring::npos);
        EXPECT_GT(e.GetLine(), 0);
    }
    EXPECT_EQ(session.Frames().Pushes(), session.Frames().Pops());
    EXPECT_EQ(session.Frames().Depth(), 0);
}

TEST_F(HostBinding, TheOutOfMemoryCodeComesBackAsAnAllocationFailure)
{
    RaiseIn2(session, PDFL_GetOutOfMemoryCode());
    try
    {
        PDFL_ASCall2(0, 0);
        FAIL() << "no exception";
    }
    catch (const std::bad_alloc& e)
    {
        EXPECT_STREQ(e.what(), "bad allocation");
    }
}

TEST_F(HostBinding, MapperStoresThePendingExceptionAndSendsUntranslatedHostCodesBackUnchanged)
{
    GLIB_Exception stored(1158002, "missing", "a.cpp", 9);
    stored.SetParameter(1u, "p1");
    EXPECT_EQ(COSF_ExceptionToHostCode(stored), PDFL_GetPendingExceptionCode());
    GLIB_Exception taken = COSF_TakePendingException();
    EXPECT_EQ(taken.GetCode(), 1158002);
    EXPECT_EQ(taken.GetParameter(1), L"p1");
    EXPECT_EQ(taken.GetLine(), 9);
    EXPECT_EQ(COSF_TakePendingException().GetCode(), 0);  // the store is empty again

    GLIB_Exception untranslated(1127011, "PDF Library Error", "b.cpp", 1);
    untranslated.SetParameter(0u, std::to_string(HOST_kErrFileOther));
    EXPECT_EQ(COSF_ExceptionToHostCode(untranslated), HOST_kErrFileOther);
}

struct Tag_TEST_Exception
{
};

TEST_F(HostBinding, AnExceptionThrownInAHostCallbackComesBackAtTheOuterWrapper)
{
    try
    {
        VX_ReadThroughHost("TEST_Reader", []() -> std::int32_t {
            throw GLIB_DerivedException<Tag_TEST_Exception>(1158003, "locked", "reader.cpp", 33);
        });
        FAIL() << "no exception";
    }
    catch (const GLIB_Exception& e)
    {
        EXPECT_EQ(e.GetCode(), 1158003);
        EXPECT_EQ(e.GetNarrowMessage(), "locked");
        EXPECT_EQ(e.GetSourceFile(), L"reader.cpp");
        EXPECT_EQ(e.GetLine(), 33);
    }
    EXPECT_EQ(PDFL_GetCallbackLevel(), 0);
    EXPECT_EQ(session.Frames().Depth(), 0);
    EXPECT_EQ(session.Frames().Pushes(), session.Frames().Pops());
    ASSERT_EQ(log.Size(), 1u);
    EXPECT_NE(log.Texts()[0].find("TEST_Reader::Read caught an exception: code = 1158003"), std::string::npos);
}

TEST_F(HostBinding, AFailureInANestedCallbackIsReportedOnceAtTheOutermost)
{
    struct Case
    {
        const char* name;
        void (*thrower)();
        const char* report;
    } cases[] = {
        {"exception", [] { throw GLIB_Exception(1158002, "gone", "f.cpp", 2); }, "caught an exception: code = 1158002"},
        {"allocation", [] { throw GLIB_BadAllocException(64, "f.cpp", 3); }, "out of memory"},
    };
    for (const Case& c : cases)
    {
        log.Clear();
        bool outOfMemory = false;
        try
        {
            VX_ReadThroughHost("TEST_Reader", [&]() -> std::int32_t {
                return VX_ReadThroughHost("TEST_Reader", [&]() -> std::int32_t {
                    c.thrower();
                    return 0;
                });
            });
            ADD_FAILURE() << c.name << ": no exception";
        }
        catch (const GLIB_Exception& e)
        {
            EXPECT_EQ(e.GetCode(), 1158002) << c.name;
        }
        catch (const std::bad_alloc&)
        {
            outOfMemory = true;
        }
        EXPECT_EQ(outOfMemory, std::string(c.name) == "allocation");
        ASSERT_EQ(log.Size(), 1u) << c.name;
        EXPECT_NE(log.Texts()[0].find(c.report), std::string::npos) << log.Texts()[0];
        EXPECT_EQ(PDFL_GetCallbackLevel(), 0) << c.name;
        EXPECT_EQ(session.Frames().Depth(), 0) << c.name;
    }
}

TEST_F(HostBinding, APendingCodeWithNothingStoredIsReportedAsAHostError)
{
    RaiseIn2(session, PDFL_GetPendingExceptionCode());
    try
    {
        PDFL_ASCall2(0, 0);
        FAIL() << "no exception";
    }
    catch (const GLIB_Exception& e)
    {
        EXPECT_EQ(e.GetCode(), 1127011);
        EXPECT_EQ(e.GetParameter(0), std::to_wstring(PDFL_GetPendingExceptionCode()));
    }
}
}  // namespace
