// The preflight messages, their one dispatcher and the per-code limit.

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <unistd.h>

#include "CPDF/document/CPDF_Page.h"
#include "GFIL/GFIL_FileSpec.h"
#include "GLIB/GLIB_Callback.h"
#include "GLIB/GLIB_ExceptionMessage.h"
#include "GLIB/GLIB_MessageTarget.h"
#include "GLIB/GLIB_New.h"
#include "GLIB/GLIB_UserMessage.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "PPTL/PPTL_ElementMessage.h"
#include "PPTL/PPTL_ExceptionWrapperMessage.h"
#include "PPTL/PPTL_FileContextMessage.h"
#include "PPTL/PPTL_MessageDispatcher.h"
#include "PPTL/PPTL_MessageMap.h"
#include "PPTL/PPTL_PageContextMessage.h"
#include "PPTL/PPTL_ProgressMessage.h"

namespace {
// Records what it receives; registers for every preflight message class.
class MessagesReceiver : public GLIB_MessageTarget {
public:
    MessagesReceiver()
    {
        PPTL_MessageDispatcher::AddCallback(
            GLIB_NEW GLIB_Callback<MessagesReceiver, GLIB_UserMessage>(this, &MessagesReceiver::OnUser));
        PPTL_MessageDispatcher::AddCallback(
            GLIB_NEW GLIB_Callback<MessagesReceiver, GLIB_ExceptionMessage>(this, &MessagesReceiver::OnException));
        PPTL_MessageDispatcher::AddCallback(GLIB_NEW GLIB_Callback<MessagesReceiver, PPTL_ExceptionWrapperMessage>(
            this, &MessagesReceiver::OnWrapper));
        PPTL_MessageDispatcher::AddCallback(
            GLIB_NEW GLIB_Callback<MessagesReceiver, PPTL_ProgressMessage>(this, &MessagesReceiver::OnProgress));
        PPTL_MessageDispatcher::AddCallback(
            GLIB_NEW GLIB_Callback<MessagesReceiver, PPTL_PageContextMessage>(this, &MessagesReceiver::OnPage));
        PPTL_MessageDispatcher::AddCallback(
            GLIB_NEW GLIB_Callback<MessagesReceiver, PPTL_ElementMessage>(this, &MessagesReceiver::OnElement));
    }

    void OnUser(const GLIB_UserMessage& m) { user.push_back(m.GetId()); }
    void OnException(const GLIB_ExceptionMessage& m) { exceptions.push_back(m.GetException().GetCode()); }
    void OnWrapper(const PPTL_ExceptionWrapperMessage& m)
    {
        wrapped.push_back(m.GetCode());
        wrappedSecond = m.GetSecondValue();
        wrappedElementKind = m.GetElement().GetKind();
    }
    void OnProgress(const PPTL_ProgressMessage& m) { progress.push_back(m.GetCount()); }
    void OnPage(const PPTL_PageContextMessage& m)
    {
        pageDescription = m.Describe();
        art = m.GetArtBox();
        media = m.GetMediaBox();
    }
    void OnElement(const PPTL_ElementMessage& m)
    {
        elementDescription = m.Describe();
        elementParameters = m.GetParameters();
    }

    std::vector<int> user, exceptions;
    std::vector<uint32_t> wrapped;
    std::vector<int32_t> progress;
    uint32_t wrappedSecond = 0;
    int32_t wrappedElementKind = -1;
    std::string pageDescription, elementDescription = "unset";
    GLIB_WStringList elementParameters;
    GRPH_Rect art, media;
};

class PPTL_Messages : public ::testing::Test {
protected:
    void SetUp() override
    {
        PPTL_MessageMap::Instance().Reset();
        PPTL_MessageMap::Instance().SetLimit(200);
    }
    void TearDown() override
    {
        PPTL_MessageMap::Instance().Reset();
        PPTL_MessageMap::Instance().SetLimit(200);
    }
};
}  // namespace

TEST_F(PPTL_Messages, EachCodePassesUpToTheLimit)
{
    MessagesReceiver receiver;
    for (int i = 0; i < 201; ++i)
        PPTL_MessageDispatcher::SendUserMessage(1464017);
    PPTL_MessageDispatcher::SendUserMessage(1464018, GLIB_StringList{"a"});
    EXPECT_EQ(receiver.user.size(), 201u);  // 200 of 1464017, one of 1464018
    EXPECT_EQ(std::count(receiver.user.begin(), receiver.user.end(), 1464017), 200);
    EXPECT_EQ(PPTL_MessageMap::Instance().GetCount(1464017), 201u);
    EXPECT_EQ(PPTL_MessageMap::Instance().GetCount(1464019), 0u);

    // Reset gives every code its full quota again.
    PPTL_MessageMap::Instance().Reset();
    PPTL_MessageDispatcher::SendUserMessage(1464017, GLIB_WStringList{L"x"});
    EXPECT_EQ(receiver.user.size(), 202u);
}

TEST_F(PPTL_Messages, ALimitOfZeroStillLetsTheFirstMessageOfACodeThrough)
{
    MessagesReceiver receiver;
    PPTL_MessageMap::Instance().SetLimit(0);
    PPTL_MessageDispatcher::SendUserMessage(7);
    PPTL_MessageDispatcher::SendUserMessage(7);
    PPTL_MessageDispatcher::SendUserMessage(8);
    EXPECT_EQ(receiver.user, (std::vector<int>{7, 8}));
    EXPECT_EQ(PPTL_MessageMap::Instance().GetLimit(), 0u);
}

TEST_F(PPTL_Messages, MessageClassesShareTheCountOfACode)
{
    MessagesReceiver receiver;
    PPTL_MessageMap::Instance().SetLimit(2);
    PPTL_MessageDispatcher::SendUserMessage(1464030);
    PPTL_MessageDispatcher::SendExceptionMessage(GLIB_Exception(1464030, "m", "f", 1));
    PPTL_MessageDispatcher::SendElementMessage(1464030, {L"p"}, CPDE_Element());
    EXPECT_EQ(receiver.user.size(), 1u);
    EXPECT_EQ(receiver.exceptions.size(), 1u);
    EXPECT_EQ(receiver.elementDescription, "unset");  // the third was dropped
    EXPECT_EQ(PPTL_MessageMap::Instance().GetCount(1464030), 3u);
}

TEST_F(PPTL_Messages, AWrappedExceptionIsCountedUnderTheRecordsCode)
{
    MessagesReceiver receiver;
    PPTL_ExceptionRecord record{GLIB_Exception(1464021, "missing", "f", 2), 5, 99};
    PPTL_MessageDispatcher::SendExceptionWrapper(record);
    EXPECT_EQ(PPTL_MessageMap::Instance().GetCount(5), 1u);
    EXPECT_EQ(PPTL_MessageMap::Instance().GetCount(1464021), 0u);
    EXPECT_EQ(receiver.wrapped, (std::vector<uint32_t>{5}));
    EXPECT_EQ(receiver.wrappedSecond, 99u);
    EXPECT_EQ(receiver.wrappedElementKind, 0);
}

TEST_F(PPTL_Messages, UngatedSendsCarryProgressPageAndElementFields)
{
    MessagesReceiver receiver;
    PPTL_MessageMap::Instance().SetLimit(0);
    PPTL_MessageDispatcher::SendProgress(0, 1, 37);
    PPTL_MessageDispatcher::SendProgress(2, 1, 37);
    PPTL_MessageDispatcher::SendProgress(0, 0, 37);
    EXPECT_EQ(receiver.progress, (std::vector<int32_t>{37, 1, 37}));

    const GLOB_Doc doc = GLOB_NewMemoryDoc();
    const CPDF_Page page(doc.ParseObject("<</Type/Page/MediaBox[0 0 612 792]/ArtBox[10 20 30 40]>>", 0));
    PPTL_MessageDispatcher::SendPageContext("P1", page);
    EXPECT_EQ(receiver.pageDescription, "Page name is: P1");
    EXPECT_EQ(receiver.art.x0, 10.0);
    EXPECT_EQ(receiver.art.y1, 40.0);
    EXPECT_EQ(receiver.media.x1, 612.0);

    PPTL_MessageDispatcher::SendElementMessage(11, {L"a", L"b"}, CPDE_Element());
    EXPECT_EQ(receiver.elementDescription, "");
    EXPECT_EQ(receiver.elementParameters, (GLIB_WStringList{L"a", L"b"}));
}

TEST_F(PPTL_Messages, APageWithoutAMediaBoxSendsNothing)
{
    MessagesReceiver receiver;
    const GLOB_Doc doc = GLOB_NewMemoryDoc();
    const CPDF_Page page(doc.ParseObject("<</Type/Page>>", 0));
    EXPECT_ANY_THROW(PPTL_MessageDispatcher::SendPageContext("P2", page));
    EXPECT_EQ(receiver.pageDescription, "");
}

TEST(PPTL_MessagesText, FileContextDescribesThePath)
{
    EXPECT_EQ(PPTL_FileContextMessage(GFIL_FileSpec("/tmp/checked.pdf")).Describe(),
              "Current File is: /tmp/checked.pdf");
}

namespace {
void SendAfterTheMapIsGone()
{
    try {
        PPTL_MessageDispatcher::SendUserMessage(1);
    } catch (const std::runtime_error& e) {
        _exit(std::string(e.what()) == "Dead Reference Detected. Try to refer to dead PPTL_MessageMap." ? 3 : 4);
    }
    _exit(5);
}

void MakeMapThenExit()
{
    // Handlers registered before the map runs after it was destroyed.
    std::atexit(SendAfterTheMapIsGone);
    PPTL_MessageMap::Instance();
    std::exit(0);
}
}  // namespace

TEST(PPTL_MessagesDeathTest, AGatedSendDuringExitAfterTheMapIsGoneThrows)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(MakeMapThenExit(), ::testing::ExitedWithCode(3), "");
}
