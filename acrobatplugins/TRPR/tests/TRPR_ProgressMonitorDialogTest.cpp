// The progress monitor driven through the headless dialog manager with
// operations of the test's own and a process clock the test sets: when the
// dialog shows, the columns and bars of the groups, cancel, the hooks that
// keep the operator out of other windows, and the notes taken from user
// messages.

#include <gtest/gtest.h>

#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_LogUserMessage.h"
#include "GLOB/progress/GLOB_ProcessClock.h"
#include "GNRC/GNRC_CancelCallback.h"
#include "GNRC/GNRC_OperationCore.h"
#include "TINF/TINF_OperationResults.h"
#include "TINF/TINF_ResultKeys.h"
#include "TRPR/dialogs/TRPR_ProgressMonitorDialog.h"
#include "TRPR_TestSupport.h"
#include "adm/ADM_Suites.h"
#include "testsupport/VX_LogCapture.h"
#include "win/WIN_Api.h"
#include "win/WIN_Input.h"

#include <functional>
#include <string>
#include <vector>

namespace
{
std::uint32_t gNow = 0;
std::uint32_t TestClock() { return gNow; }

// An operation whose work is the test's function; a cancel ends it with false.
class ScriptedOp : public GNRC_OperationCore
{
public:
    ScriptedOp(const std::string& name, const std::wstring& description, std::function<void(ScriptedOp&)> work)
        : GNRC_OperationCore(name, description, nullptr, 0.0), m_Work(std::move(work))
    {
    }
    bool Execute(GNRC_AtomDict*) override
    {
        try
        {
            m_Work(*this);
            return true;
        }
        catch (const GLIB_Exception& e)
        {
            if (e.GetCode() == GNRC_kCancelCode)
                return false;
            throw;
        }
    }

private:
    std::function<void(ScriptedOp&)> m_Work;
};

GNRC_Operation Op(const std::string& name, std::function<void(ScriptedOp&)> work,
                  const std::wstring& description = L"Cancel")
{
    return GNRC_Operation(new ScriptedOp(name, description, std::move(work)));
}

// Reports the fractions, each after the given milliseconds.
std::function<void(ScriptedOp&)> Reports(std::vector<std::pair<std::uint32_t, double>> steps)
{
    return [steps](ScriptedOp& op) {
        for (const auto& [ms, fraction] : steps)
        {
            gNow += ms;
            op.NotifyProgress(fraction);
        }
    };
}

std::vector<ADMItemRef> ItemsOfType(ADMDialogRef dialog, const char* type)
{
    std::vector<ADMItemRef> items;
    for (const auto& item : dialog->items)
        if (item->type == type)
            items.push_back(item.get());
    return items;
}

std::string ProgressItemText(ADMItemRef item)
{
    char buffer[256] = {};
    ADM_ItemGetText(item, buffer, sizeof buffer);
    return buffer;
}

class TRPR_ProgressMonitorDialogTest : public ::testing::Test
{
protected:
    TRPR_TestHost host;
    TRPR_ProgressMonitorDialog monitor;
    TINF_OperationResults results;
    GLOB_ClockFunction previousClock = nullptr;

    void SetUp() override
    {
        gNow = 1000;
        previousClock = GLOB_SetProcessClock(&TestClock);
        monitor.Open();
    }
    void TearDown() override { GLOB_SetProcessClock(previousClock); }

    ADMDialogRef Dialog() const { return monitor.GetDialogRef(); }
    bool Visible() const { return ADM_DialogIsVisible(Dialog()); }
};

TEST_F(TRPR_ProgressMonitorDialogTest, AShortRunNeverShowsTheDialog)
{
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_FALSE(Visible());
    bool cancelled = true;
    const std::int32_t stopped =
        monitor.Start({Op("Trapping", Reports({{100, 0.5}, {100, 1.0}})), Op("Trapping", Reports({{900, 1.0}})),
                       Op("Overprint", Reports({{900, 0.9}}))},
                      &results, cancelled);
    EXPECT_EQ(stopped, -1);
    EXPECT_FALSE(cancelled);
    EXPECT_FALSE(Visible());
    EXPECT_EQ(Dialog()->updates, 0);
    EXPECT_EQ(WIN_HookCount(WH_MOUSE), 0u);
    EXPECT_EQ(WIN_HookCount(WH_KEYBOARD), 0u);
}

TEST_F(TRPR_ProgressMonitorDialogTest, ALongEstimateOrThreeSecondsShowTheDialog)
{
    bool cancelled = false;
    // 10 operations, 0.01 after 200 ms: an estimate of 200,000 ms.
    std::vector<GNRC_Operation> ten{Op("Trapping", [this](ScriptedOp& op) {
        gNow += 200;
        op.NotifyProgress(0.01);
        EXPECT_TRUE(Visible());
    })};
    for (int i = 1; i < 10; ++i)
        ten.push_back(Op("Trapping", Reports({{1, 1.0}})));
    EXPECT_EQ(monitor.Start(ten, &results, cancelled), -1);
    EXPECT_FALSE(Visible());  // hidden again at the end

    // Estimated short, but past three seconds.
    monitor.Start({Op("Trapping", [this](ScriptedOp& op) {
                      gNow += 2999;
                      op.NotifyProgress(0.9);
                      EXPECT_FALSE(Visible());
                      gNow += 2;
                      op.NotifyProgress(0.95);
                      EXPECT_TRUE(Visible());
                  })},
                  &results, cancelled);
}

TEST_F(TRPR_ProgressMonitorDialogTest, GroupsOfLikeNamedOperationsShareAColumnAndABar)
{
    std::vector<float> firstBar;
    std::vector<std::string> cancelLabels;
    auto step = [&](ScriptedOp& op) {
        gNow += 4000;
        op.NotifyProgress(0.5);
        firstBar.push_back(ADM_ItemGetFloatValue(ItemsOfType(Dialog(), "ADM Progress Bar Type")[0]));
        cancelLabels.push_back(ProgressItemText(ADM_DialogGetItem(Dialog(), TRPR_ProgressMonitorDialog::kCancelItem)));
    };
    bool cancelled = false;
    EXPECT_EQ(monitor.Start({Op("Trapping", step, L"Stop"), Op("Trapping", step), Op("Trapping", step),
                             Op("Overprint", step, L"Cancel")},
                            &results, cancelled),
              -1);
    EXPECT_EQ(firstBar, (std::vector<float>{16, 50, 83, 100}));
    EXPECT_EQ(cancelLabels, (std::vector<std::string>{"Stop", "Stop", "Stop", "Cancel"}));

    const auto bars = ItemsOfType(Dialog(), "ADM Progress Bar Type");
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(ADM_ItemGetFloatValue(bars[1]), 100);
    // Two columns 4 pixels apart across the bar row.
    const ADM_Rect left = ADM_ItemGetBoundsRect(bars[0]);
    const ADM_Rect right = ADM_ItemGetBoundsRect(bars[1]);
    EXPECT_EQ(left.Width(), right.Width());
    EXPECT_EQ(right.left - left.right, 4);
    std::vector<std::string> names;
    for (ADMItemRef text : ItemsOfType(Dialog(), kADMTextStaticType))
        if (ADM_ItemIsVisible(text))
            names.push_back(ProgressItemText(text));
    EXPECT_EQ(names, (std::vector<std::string>{"Trapping", "Overprint"}));

    // The next run replaces the columns.
    monitor.Start({Op("Deleting", Reports({{1, 1.0}}))}, &results, cancelled);
    EXPECT_EQ(ItemsOfType(Dialog(), "ADM Progress Bar Type").size(), 1u);
}

TEST_F(TRPR_ProgressMonitorDialogTest, CancelStopsTheRunAtOnce)
{
    int executed = 0;
    auto work = [&](ScriptedOp& op) {
        ++executed;
        gNow += 5000;
        op.NotifyProgress(0.2);
        if (executed == 2)
        {
            // The operator presses Cancel while the run pumps events.
            WIN_ScriptPump([this] {
                ADM_ClickItem(ADM_DialogGetItem(Dialog(), TRPR_ProgressMonitorDialog::kCancelItem));
                EXPECT_FALSE(Visible());
                EXPECT_EQ(WIN_HookCount(WH_MOUSE), 0u);
                WIN_ScriptPump(nullptr);
            });
            op.NotifyProgress(0.4);
            ADD_FAILURE() << "the cancel did not end the operation";
        }
    };
    bool cancelled = false;
    EXPECT_EQ(monitor.Start({Op("Trapping", work), Op("Trapping", work), Op("Trapping", work)}, &results, cancelled),
              1);
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(executed, 2);
    EXPECT_FALSE(Visible());

    // The next run starts without the cancel.
    EXPECT_EQ(monitor.Start({Op("Trapping", Reports({{1, 1.0}}))}, &results, cancelled), -1);
    EXPECT_FALSE(cancelled);
}

TEST_F(TRPR_ProgressMonitorDialogTest, HooksKeepTheOperatorOutWhileARunPumps)
{
    HWND other = WIN_CreateWindow(&DefWindowProcA);
    std::vector<bool> swallowed;
    bool cancelShown = true;
    monitor.SetCancelAllowed(false);
    bool cancelled = false;
    monitor.Start({Op("Trapping",
                      [&](ScriptedOp&) {
                          cancelShown = ADM_ItemIsVisible(
                              ADM_DialogGetItem(Dialog(), TRPR_ProgressMonitorDialog::kCancelItem));
                          swallowed.push_back(WIN_ScriptMouseEvent(other, WM_LBUTTONUP));
                          swallowed.push_back(WIN_ScriptMouseEvent(Dialog()->window, WM_LBUTTONUP));
                          swallowed.push_back(WIN_ScriptKeyEvent(VK_TAB, true));
                          swallowed.push_back(WIN_ScriptKeyEvent(VK_CONTROL, true));
                          swallowed.push_back(WIN_ScriptKeyEvent(VK_TAB, true));
                          swallowed.push_back(WIN_ScriptKeyEvent(VK_CONTROL, false));
                          swallowed.push_back(WIN_ScriptKeyEvent(VK_TAB, true));
                      })},
                  &results, cancelled);
    EXPECT_FALSE(cancelShown);
    EXPECT_EQ(swallowed, (std::vector<bool>{true, false, false, false, true, false, false}));
    // After the run nothing is held back.
    EXPECT_FALSE(WIN_ScriptMouseEvent(other, WM_LBUTTONUP));
    monitor.SetCancelAllowed(true);
    monitor.Start({Op("Trapping", [&](ScriptedOp&) {
                      cancelShown = ADM_ItemIsVisible(
                          ADM_DialogGetItem(Dialog(), TRPR_ProgressMonitorDialog::kCancelItem));
                  })},
                  &results, cancelled);
    EXPECT_TRUE(cancelShown);
    DestroyWindow(other);
}

TEST_F(TRPR_ProgressMonitorDialogTest, AHookThatCannotBeRemovedStopsFilteringAndGoesAtTheNextRun)
{
    HWND other = WIN_CreateWindow(&DefWindowProcA);
    bool cancelled = false;
    bool swallowedDuringRun = false;
    auto probe = [&](ScriptedOp&) { swallowedDuringRun = WIN_ScriptMouseEvent(other, WM_LBUTTONUP); };
    VX_LogCapture log;
    WIN_FailNextUnhook(5);  // ERROR_ACCESS_DENIED
    monitor.Start({Op("Trapping", probe)}, &results, cancelled);
    EXPECT_TRUE(swallowedDuringRun);
    ASSERT_EQ(log.Size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, GLIB_LOG_ERROR);
    EXPECT_EQ(log.Texts()[0], "Cannot unhook windows mouse hook! Error: 5");
    // The hook stays installed but the operator reaches every window again.
    EXPECT_EQ(WIN_HookCount(WH_MOUSE), 1u);
    EXPECT_FALSE(WIN_ScriptMouseEvent(other, WM_LBUTTONUP));
    EXPECT_FALSE(WIN_ScriptKeyEvent(VK_CONTROL, true));
    EXPECT_FALSE(WIN_ScriptKeyEvent(VK_TAB, true));
    EXPECT_FALSE(WIN_ScriptKeyEvent(VK_CONTROL, false));

    // The next run retries the removal first and still keeps the operator in.
    swallowedDuringRun = false;
    monitor.Start({Op("Trapping", probe)}, &results, cancelled);
    EXPECT_TRUE(swallowedDuringRun);
    EXPECT_EQ(WIN_HookCount(WH_MOUSE), 0u);
    EXPECT_EQ(WIN_HookCount(WH_KEYBOARD), 0u);
    EXPECT_EQ(log.Size(), 1u);

    // A hook whose retry fails as well serves the run and is logged only once.
    WIN_FailNextUnhook(5);
    monitor.Start({Op("Trapping", probe)}, &results, cancelled);
    WIN_FailNextUnhook(5);
    swallowedDuringRun = false;
    monitor.Start({Op("Trapping", probe)}, &results, cancelled);
    EXPECT_TRUE(swallowedDuringRun);
    EXPECT_EQ(WIN_HookCount(WH_MOUSE), 0u);
    EXPECT_EQ(log.Size(), 2u);
    DestroyWindow(other);
}

TEST_F(TRPR_ProgressMonitorDialogTest, UserMessagesOfTheEngineAreNotedInTheResults)
{
    auto note = [&](int code, GLIB_WStringArray parameters) {
        return [=](ScriptedOp&) { GLIB_LogUserMessage(__FILE__, __LINE__, 1, code, parameters); };
    };
    bool noteShown = false;
    bool cancelled = false;
    VX_LogCapture log;
    monitor.Start({Op("Trapping", note(1222004, {})), Op("Trapping", note(1227004, {L"12"})),
                   Op("Trapping", note(1227003, {})), Op("Trapping",
                                                         [&](ScriptedOp&) {
                                                             noteShown = ADM_ItemIsVisible(ADM_DialogGetItem(
                                                                 Dialog(), TRPR_ProgressMonitorDialog::kNoteTextItem));
                                                         }),
                   Op("Trapping", note(1206099, {L"other"}))},
                  &results, cancelled);
    EXPECT_TRUE(noteShown);
    EXPECT_TRUE(results.GetBoolean(TINF_KeyTilingPatternIgnored, false));
    EXPECT_TRUE(results.GetBoolean(TINF_KeyComplexBitmaps, false));
    EXPECT_EQ(results.GetInteger(TINF_KeyNumSkippedBitmaps, -1), 12);
    EXPECT_EQ(results.GetInteger("1206099", -1), -1);

    // The note stays until the next run hides it; outside a run the monitor listens to nothing.
    EXPECT_TRUE(ADM_ItemIsVisible(ADM_DialogGetItem(Dialog(), TRPR_ProgressMonitorDialog::kNoteTextItem)));
    TINF_OperationResults later;
    monitor.Start({Op("Trapping", note(1227004, {L"x"}))}, &later, cancelled);
    EXPECT_FALSE(ADM_ItemIsVisible(ADM_DialogGetItem(Dialog(), TRPR_ProgressMonitorDialog::kNoteTextItem)));
    EXPECT_EQ(later.GetInteger(TINF_KeyNumSkippedBitmaps, -1), 0);
}

TEST_F(TRPR_ProgressMonitorDialogTest, AnExceptionPassesOnAfterTheCleanUp)
{
    bool cancelled = false;
    EXPECT_THROW(monitor.Start({Op("Trapping",
                                   [](ScriptedOp& op) {
                                       gNow += 5000;
                                       op.NotifyProgress(0.5);
                                       throw GLIB_Exception(1227001, "engine failed", __FILE__, __LINE__);
                                   })},
                               &results, cancelled),
                 GLIB_Exception);
    EXPECT_FALSE(Visible());
    EXPECT_EQ(WIN_HookCount(WH_MOUSE), 0u);
    EXPECT_EQ(WIN_HookCount(WH_KEYBOARD), 0u);
}
}  // namespace
