// Dialog locking around message boxes: every registered modeless dialog is
// locked while a box is open and unlocked after it, nested boxes announce
// once, the registry lives while dialogs or locks need it; and the boxes
// themselves (title, style, answers, host frame, texts by number).

#include <gtest/gtest.h>

#include "ADMC/ADMC_Utils.h"
#include "ADMC/ADMC_WinLockDialogs.h"
#include "ADMC_TestSupport.h"
#include "GLIB/GLIB_Exception.h"
#include "testsupport/VX_LogCapture.h"
#include "win/WIN_Api.h"

#include <cmath>
#include <limits>
#include <memory>

#include <stdexcept>

namespace
{
class ADMC_LockDialogsTest : public ::testing::Test
{
protected:
    ADMC_TestHost host;
    // Whether the dialogs were locked while each box was shown.
    std::vector<std::vector<bool>> lockedDuringBox;
    std::vector<ADMC_RecordingDialog*> watched;

    void SetUp() override
    {
        WIN_SetMessageBoxSink([this](const WIN_MessageBoxRecord&) {
            std::vector<bool> states;
            for (ADMC_RecordingDialog* d : watched)
                states.push_back(d->IsLocked());
            lockedDuringBox.push_back(states);
        });
    }
    void TearDown() override { WIN_SetMessageBoxSink(nullptr); }
};

TEST_F(ADMC_LockDialogsTest, ABoxLocksEveryRegisteredDialogWhileItIsOpen)
{
    ADMC_RecordingDialog first, second;
    watched = {&first, &second};
    WIN_ScriptMessageBox(IDNO);
    EXPECT_EQ(ADMC_AskQuestionID(100), 0);
    EXPECT_EQ(lockedDuringBox, (std::vector<std::vector<bool>>{{true, true}}));
    EXPECT_EQ(first.locks, (std::vector<bool>{true, false}));
    EXPECT_EQ(second.locks, (std::vector<bool>{true, false}));
    EXPECT_FALSE(first.IsLocked());
    EXPECT_EQ(ADMC_WinLockDialogs::Instance().GetLockCount(), 0);
    EXPECT_EQ(ADMC_WinLockDialogs::Instance().GetRegisteredDialogs(), 2);
}

TEST_F(ADMC_LockDialogsTest, ANestedBoxAnnouncesNothingOfItsOwn)
{
    ADMC_RecordingDialog dialog;
    watched = {&dialog};
    bool nested = false;
    // The dialog's reaction to the lock opens a second box.
    dialog.onLock = [&](bool lock) {
        if (lock && !nested)
        {
            nested = true;
            ADMC_AlertNote("inner");
        }
    };
    ADMC_AlertError("outer");
    EXPECT_EQ(dialog.locks, (std::vector<bool>{true, false}));
    const auto& boxes = WIN_MessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "inner");
    EXPECT_EQ(boxes[1].text, "outer");
    EXPECT_EQ(lockedDuringBox, (std::vector<std::vector<bool>>{{true}, {true}}));
    EXPECT_EQ(ADMC_WinLockDialogs::Instance().GetLockCount(), 0);
}

TEST_F(ADMC_LockDialogsTest, TheRegistryLivesWhileDialogsOrLocksNeedIt)
{
    {
        ADMC_RecordingDialog only;
    }
    EXPECT_FALSE(ADMC_WinLockDialogs::Exists());

    // A box with no dialog: counts only; the registry stays.
    ADMC_AlertNote("alone");
    ASSERT_TRUE(ADMC_WinLockDialogs::Exists());
    EXPECT_EQ(ADMC_WinLockDialogs::Instance().GetLockCount(), 0);

    // The last dialog goes while a box is open: the registry survives the
    // dialog, and the closing unlock finds no one to tell.
    auto dialog = std::make_unique<ADMC_RecordingDialog>();
    dialog->Create("d", 0, 1, 0);
    bool registryDuringBox = false;
    WIN_SetMessageBoxSink([&](const WIN_MessageBoxRecord&) {
        dialog.reset();
        registryDuringBox = ADMC_WinLockDialogs::Exists();
    });
    ADMC_AlertNote("closing");
    EXPECT_TRUE(registryDuringBox);
    EXPECT_EQ(ADMC_WinLockDialogs::Instance().GetRegisteredDialogs(), 0);
    EXPECT_EQ(ADMC_WinLockDialogs::Instance().GetLockCount(), 0);
    EXPECT_TRUE(ADM_GetModel().dialogs.empty());  // the window went with its dialog
    {
        ADMC_RecordingDialog last;
    }
    EXPECT_FALSE(ADMC_WinLockDialogs::Exists());
}

TEST_F(ADMC_LockDialogsTest, BoxesShowTheirTextTitleAndStyleInTheHostFrame)
{
    host.session.Viewer().SetCursor(77);
    host.session.Viewer().SetBusy(true);
    struct Case
    {
        int answer;
        int expected;
    };
    for (const Case& c : {Case{IDYES, 1}, Case{IDNO, 0}, Case{IDCANCEL, 2}, Case{IDOK, 2}})
    {
        WIN_ScriptMessageBox(c.answer);
        EXPECT_EQ(ADMC_AskQuestionID(100), c.expected) << c.answer;
    }
    WIN_ScriptMessageBox(IDYES);
    EXPECT_TRUE(ADMC_AskWarningIDFormatted(101, "Trap.par", "the folder"));
    WIN_ScriptMessageBox(IDNO);
    EXPECT_FALSE(ADMC_AskWarning("Really?"));
    ADMC_AlertErrorIDWithText(200, std::string(400, 'z').c_str());

    const auto& boxes = WIN_MessageBoxes();
    ASSERT_EQ(boxes.size(), 7u);
    EXPECT_EQ(boxes[0].text, "Continue?");
    EXPECT_EQ(boxes[0].caption, "Vaxo Host");
    EXPECT_EQ(boxes[0].type, 0x23u);
    EXPECT_EQ(boxes[0].owner, nullptr);  // no document, no parent
    EXPECT_EQ(boxes[4].text, "Replace Trap.par in the folder?");
    EXPECT_EQ(boxes[4].type, 0x34u);
    EXPECT_EQ(boxes[6].type, 0x10u);
    EXPECT_EQ(boxes[6].text.size(), 255u);
    EXPECT_EQ(boxes[6].text.substr(0, 15), "Cannot read zzz");
    EXPECT_EQ(host.session.Viewer().ModalDepth(), 0);
    EXPECT_EQ(host.session.Viewer().Cursor(), 77u);
    EXPECT_FALSE(host.session.Viewer().Busy());
}

TEST_F(ADMC_LockDialogsTest, ABoxThatThrowsLeavesTheCursorLocksAndModalStateAsTheyWere)
{
    ADMC_RecordingDialog dialog;
    host.session.Viewer().SetCursor(77);
    host.session.Viewer().SetBusy(true);
    WIN_SetMessageBoxSink([&](const WIN_MessageBoxRecord&) {
        host.session.Viewer().SetCursor(5);  // the box changes the cursor, then fails
        throw std::runtime_error("box failed");
    });
    EXPECT_THROW(ADMC_AlertErrorID(200), std::runtime_error);
    EXPECT_THROW(ADMC_AskWarningID(101), std::runtime_error);
    WIN_SetMessageBoxSink(nullptr);
    EXPECT_EQ(host.session.Viewer().Cursor(), 77u);
    EXPECT_FALSE(host.session.Viewer().Busy());
    EXPECT_EQ(host.session.Viewer().ModalDepth(), 0);
    EXPECT_EQ(ADMC_WinLockDialogs::Instance().GetLockCount(), 0);
    EXPECT_FALSE(dialog.IsLocked());
}

TEST_F(ADMC_LockDialogsTest, ExceptionsAndMissingStrings)
{
    VX_LogCapture log;
    ADMC_ReportException(GLIB_Exception(1539001, "no report", __FILE__, __LINE__));
    ADMC_AlertNoteID(4242);
    const auto& boxes = WIN_MessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "An unrecoverable error has occurred.  Details: no report");
    EXPECT_EQ(boxes[0].type, 0x10u);
    EXPECT_EQ(boxes[1].text, "");
    EXPECT_EQ(boxes[1].type, 0x40u);
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_EQ(log.Lines().back().level, GLIB_LOG_ERROR);
    EXPECT_EQ(log.Lines().back().text, L"Cannot load resource string id [4242] due to ADM error [1]");
    EXPECT_EQ(ADMC_FormatResourceString(4242, 1), "");
}

TEST(ADMC_ConversionsTest, RectanglesAndColours)
{
    const double big = 1e12;
    EXPECT_EQ(ADMC_RectToIntRect({-2.9, 2.9, big, -big}),
              (ADM_Rect{-2, 2, std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min()}));
    EXPECT_EQ(ADMC_RectToIntRect({std::nan(""), 0, 0, 0}).left, 0);
    EXPECT_EQ(ADMC_PackRGB({0x12FF, 0x3400, 0xABCD}), 0x1234ABu);
}
}  // namespace
