// Resource dialogs as host windows: the entry-value table of list boxes, the
// control helpers, command dispatch and failures, and the about box.

#include <gtest/gtest.h>

#include "GLIB/GLIB_Exception.h"
#include "XCHG/XCHG_AVCalls5.h"
#include "XCHG/XCHG_AboutMenuItem.h"
#include "XCHG/XCHG_Dialog.h"
#include "XCHG/XCHG_FreebieAboutDialog.h"
#include "XCHG/XCHG_PluginKit.h"
#include "XCHG_TestHost.h"
#include "win/WIN_Api.h"
#include "win/WIN_Script.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{
constexpr int kList = 11;
constexpr int kCombo = 12;
constexpr int kEdit = 13;
constexpr int kCheck = 14;
constexpr int kOtherList = 15;

const char* const kResources = "VXRES 1\n"
                               "DIALOG 100 10 10 200 100 \"Settings\"\n"
                               "CONTROL 100 11 LISTBOX 5 5 80 60 \"\"\n"
                               "CONTROL 100 12 COMBOBOX 90 5 80 60 \"\"\n"
                               "CONTROL 100 13 EDIT 5 70 40 12 \"  -42 apples\"\n"
                               "CONTROL 100 14 CHECKBOX 50 70 40 12 \"Check\"\n"
                               "CONTROL 100 15 LISTBOX 90 70 40 12 \"\"\n";

class SettingsDialog : public XCHG_Dialog
{
public:
    std::vector<int> commands;
    int failWith = 0;
    void OnCommand(int item, int) override
    {
        if (failWith)
            throw GLIB_Exception(failWith, "command failed", __FILE__, __LINE__);
        commands.push_back(item);
    }
};

struct XCHG_DialogTest : ::testing::Test
{
    XCHG_TestHost host{kResources};
};

TEST_F(XCHG_DialogTest, ADeferredDialogMakesNoWindow)
{
    SettingsDialog dialog;
    dialog.Create(100, 0, true, 0);
    EXPECT_TRUE(dialog.IsDeferred());
    EXPECT_EQ(dialog.GetWindow(), nullptr);
    EXPECT_EQ(dialog.GetResourceModule(), nullptr);
    EXPECT_EQ(WIN_LiveWindows(), 0u);
}

TEST_F(XCHG_DialogTest, ListValuesFollowTheirEntries)
{
    SettingsDialog dialog;
    dialog.Create(100, 0, false, 0);
    ASSERT_NE(dialog.GetWindow(), nullptr);
    EXPECT_TRUE(dialog.IsOpen());
    EXPECT_EQ(dialog.GetResourceModule(), gXCHG_Kit.module);

    EXPECT_EQ(dialog.AddListString(kList, "a"), 0);
    EXPECT_EQ(dialog.AddListString(kList, "b"), 1);
    dialog.SetListValue(kList, 1, 42);
    EXPECT_EQ(dialog.InsertListString(kList, 0, "z"), 0);  // shifts the later values
    EXPECT_EQ(dialog.GetListValue(kList, 0), 0);
    EXPECT_EQ(dialog.GetListValue(kList, 2), 42);
    dialog.DeleteListString(kList, 0);
    EXPECT_EQ(dialog.GetListValue(kList, 1), 42);
    EXPECT_EQ(dialog.GetListCount(kList), 2);
    dialog.ResetList(kList);
    EXPECT_EQ(dialog.GetListValue(kList, 1), 0);
    EXPECT_EQ(dialog.GetListCount(kList), 0);

    // Entries made behind the table's back: an insertion past the row pads it
    // with zeros; a deletion outside the row still deletes the entry.
    for (const char* text : {"p", "q", "r"})
        SendDlgItemMessageA(dialog.GetWindow(), kOtherList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    EXPECT_EQ(dialog.GetListValue(kOtherList, 0), 0);  // no row at all
    EXPECT_EQ(dialog.InsertListString(kOtherList, 2, "s"), 2);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(dialog.GetListValue(kOtherList, i), 0) << i;
    dialog.SetListValue(kOtherList, 2, 7);
    dialog.DeleteListString(kOtherList, 3);  // the row holds 0..2
    EXPECT_EQ(dialog.GetListCount(kOtherList), 3);
    EXPECT_EQ(dialog.GetListValue(kOtherList, 2), 7);
    dialog.SetListValue(kOtherList, 9, 5);  // grows with zeros
    EXPECT_EQ(dialog.GetListValue(kOtherList, 8), 0);
    EXPECT_EQ(dialog.GetListValue(kOtherList, 9), 5);
    EXPECT_EQ(dialog.GetListValue(999, 0), 0);

    dialog.SelectListEntry(kOtherList, 1);
    EXPECT_TRUE(dialog.IsListEntrySelected(kOtherList, 1));
    EXPECT_FALSE(dialog.IsListEntrySelected(kOtherList, 0));
    int selected[4] = {};
    EXPECT_EQ(dialog.GetListSelItems(kOtherList, 4, selected), 1);
    EXPECT_EQ(selected[0], 1);
}

TEST_F(XCHG_DialogTest, ControlHelpers)
{
    SettingsDialog dialog;
    dialog.Create(100, 0, false, 0);
    EXPECT_EQ(dialog.GetItemInt(kEdit), -42);
    dialog.SetItemInt(kEdit, -7);
    char text[16];
    EXPECT_EQ(dialog.GetItemText(kEdit, text, sizeof text), 2u);
    EXPECT_STREQ(text, "-7");

    EXPECT_FALSE(dialog.IsChecked(kCheck));
    EXPECT_TRUE(dialog.ToggleCheck(kCheck));
    EXPECT_TRUE(dialog.IsChecked(kCheck));
    EXPECT_FALSE(dialog.ToggleCheck(kCheck));

    EXPECT_EQ(dialog.AddComboString(kCombo, "beta"), 0);
    EXPECT_EQ(dialog.AddComboString(kCombo, "alpha"), 1);  // at the end, never sorted
    dialog.SetComboItemData(kCombo, 1, 77);
    EXPECT_EQ(dialog.GetComboItemData(kCombo, 1), 77);
    dialog.SetComboSelection(kCombo, 1);
    EXPECT_EQ(dialog.GetComboSelection(kCombo), 1);
    // A buffer exactly as long as the text has no room for the zero: nothing is copied.
    char exact[5];
    std::memset(exact, 'x', sizeof exact);
    EXPECT_EQ(dialog.GetComboEntryText(kCombo, 1, exact, 5), 5);
    EXPECT_EQ(std::string(exact, 5), "xxxxx");
    char roomy[6];
    EXPECT_EQ(dialog.GetComboEntryText(kCombo, 1, roomy, 6), 5);
    EXPECT_STREQ(roomy, "alpha");

    dialog.HideItem(kCheck);
    EXPECT_FALSE(IsWindowVisible(dialog.GetItem(kCheck)));
    dialog.DisableItem(kCheck);
    EXPECT_FALSE(IsWindowEnabled(dialog.GetItem(kCheck)));
}

TEST_F(XCHG_DialogTest, CommandsActivationAndFailures)
{
    SettingsDialog dialog;
    dialog.Create(100, 0, false, 0);
    HWND window = dialog.GetWindow();
    // Notification codes 0 and 1 reach OnCommand; every command answers 1.
    for (int code : {0, 1, 2, 5})
        EXPECT_EQ(SendMessageA(window, WM_COMMAND, static_cast<WPARAM>(MAKELPARAM(kCheck, code)), 0), 1) << code;
    EXPECT_EQ(dialog.commands, (std::vector<int>{kCheck, kCheck}));
    EXPECT_EQ(SendMessageA(window, WM_USER, 0, 0), 0);

    // Activation hands the host window to the host.
    SendMessageA(window, WM_ACTIVATE, 1, 0);
    EXPECT_EQ(host.session.Viewer().Windows().Active(), dialog.GetHostWindow());

    // The host destroying the platform thing leaves a dialog's window alone.
    host.session.Viewer().Windows().DestroyPlatformThing(dialog.GetHostWindow(), window);
    EXPECT_TRUE(IsWindow(window));

    // A failing command is raised into the host as a host error of its code.
    dialog.failWith = 1234;
    HOST_ErrorCode raised = host.session.CallProtected(
        [&] { SendMessageA(window, WM_COMMAND, static_cast<WPARAM>(MAKELPARAM(kCheck, 0)), 0); });
    EXPECT_EQ(raised, 1234);
    EXPECT_EQ(host.session.Frames().Depth(), 0);

    // The 100-millisecond timer reaches the dialog's messages; destroying the
    // window closes the host window.
    DestroyWindow(window);
    EXPECT_FALSE(dialog.IsOpen());
    EXPECT_TRUE(WIN_Timers().empty());
}

TEST(XCHG_AboutDialogTest, TheAboutBoxShowsTheVersionAndHoldsOneBitmap)
{
    XCHG_TestHost host;
    struct Seen
    {
        std::string version;
        std::vector<bool> visible;
        HANDLE picture = nullptr;
    };
    std::vector<Seen> seen;
    auto look = [&](HWND dialog) {
        Seen s;
        char text[128] = {};
        GetDlgItemTextA(dialog, XCHG_FreebieAboutDialog::kVersionItem, text, sizeof text);
        s.version = text;
        for (int item : {20015, 20016, 20017, 20018})
            s.visible.push_back(IsWindowVisible(GetDlgItem(dialog, item)) != 0);
        s.picture = reinterpret_cast<HANDLE>(SendDlgItemMessageA(dialog, 20015, STM_GETIMAGE, 0, 0));
        seen.push_back(s);
    };
    std::size_t objects = WIN_LiveGdiObjects();
    {
        XCHG_FreebieAboutDialog about;
        WIN_ScriptDialog(look);
        EXPECT_EQ(about.ShowModal(), IDCANCEL);  // the operator's Escape
        ASSERT_NE(about.GetBitmap(), nullptr);
        EXPECT_EQ(WIN_LiveGdiObjects(), objects + 1);
        // A click in the box ends it with OK.
        WIN_ScriptDialog([&](HWND dialog) {
            look(dialog);
            host.session.Viewer().Windows().MouseDown(about.GetHostWindow(), 5, 5);
        });
        EXPECT_EQ(about.ShowModal(), IDOK);
        EXPECT_EQ(WIN_LiveGdiObjects(), objects + 1);  // opened twice, one bitmap
        EXPECT_FALSE(about.IsOpen());
    }
    EXPECT_EQ(WIN_LiveGdiObjects(), objects);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].version, std::string("Ostravel Version ") + XCHG_BUILD_VERSION_FOR_TEST);
    EXPECT_EQ(seen[0].visible, (std::vector<bool>{true, false, false, false}));
    EXPECT_NE(seen[0].picture, nullptr);
    EXPECT_EQ(host.session.Viewer().Windows().Count(), 0u);
}

TEST(XCHG_AboutDialogTest, TheAboutItemOpensTheAboutBox)
{
    XCHG_TestHost host;
    XCHG_FreebieAboutDialog about;
    XCHG_AboutMenuItem item;
    item.CreateWithDialog(20019, &about);
    EXPECT_EQ(item.GetDialog(), &about);
    std::string reason;
    HOST_MenuBar& bar = host.session.Viewer().Menus();
    ASSERT_TRUE(bar.Choose(bar.GetItem(item.GetMenuItem())->name, &reason)) << reason;
    EXPECT_EQ(WIN_DialogsRun(), std::vector<UINT>{XCHG_FreebieAboutDialog::kDialogId});
    EXPECT_TRUE(host.AlertTexts().empty());
    item.Release();
    EXPECT_EQ(item.GetDialog(), nullptr);
}
}  // namespace
