// The preferences command, chosen from the plug-in's menu items: the dialog
// runs on the store's user dictionary; OK stores, applies and saves the
// result, Cancel leaves store, units and warnings alone, and Browse reaches
// the trap set dialogs' file dialog.

#include <gtest/gtest.h>

#include "ADMW/ADMW_Utils.h"
#include "GFIL/GFIL_FileSpec.h"
#include "TPDF/parameters/TPDF_TrapSetFile.h"
#include "TPDF/parameters/TPDF_TrappingParameters.h"
#include "TRPR/dialogs/TRPR_ModalTrapSetDialog.h"
#include "TRPR/TRPR_Preferences.h"
#include "TRPR/dialogs/TRPR_PrefsDialog.h"
#include "TRPR/screening/TTSL_PrefsDialog.h"
#include "TRPR/dialogs/TRPR_WarningDialog.h"
#include "TRPR_TestSupport.h"
#include "adm/ADM_Suites.h"
#include "win/WIN_Script.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>

namespace
{
class TRPR_PreferencesCommandTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host.WritePrefs("TrapperPrefs", "<< /Units /in >>");
        ASSERT_TRUE(host.Load());
        host.loader.StartupFinished();
        ADMW_SetUnits(ADMW_kInches);
        // One warning switched off in this session.
        GLOB_Object warnings = TRPR_MakeEmptyPrefDict();
        warnings.PutBoolean("W1", false);
        TRPR_SetWarningPrefs(warnings);
    }
    void TearDown() override
    {
        TRPR_SetWarningPrefs(TRPR_MakeEmptyPrefDict());
        ADMW_SetUnits(ADMW_kPoints);
    }

    // Chooses the menu item; the script acts on the dialog, then presses the button.
    void Choose(const char* item, std::int32_t button, const std::function<void(ADMDialogRef)>& act)
    {
        ADM_GetModel().PushModalScript([&](ADMDialogRef dialog) {
            act(dialog);
            Press(dialog, button);
        });
        std::string reason;
        ASSERT_TRUE(host.Viewer().Menus().Choose(std::string("VAXO_Trapwright:") + item, &reason)) << reason;
    }
    static void Press(ADMDialogRef dialog, std::int32_t id)
    {
        ADM_SendNotification(dialog, ADM_DialogGetItem(dialog, id), kADMUserChangedNotifier);
    }
    GLOB_Object StoredUser() { return host.plugin->TrapperPrefs().Get("User"); }
    std::string SavedStore()
    {
        std::ifstream in(host.PathIn("appdata/TrapperPrefs.pref"), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    TRPR_TestHost host;
};

TEST_F(TRPR_PreferencesCommandTest, OKStoresAppliesAndSavesTheResult)
{
    bool boxEnabled = false, boxChecked = true;
    Choose("Preferences", TRPR_PrefsDialog::kOKItem, [&](ADMDialogRef dialog) {
        // The dialog sees the warnings switched off so far.
        ADMItemRef box = ADM_DialogGetItem(dialog, TRPR_PrefsDialog::kEnableWarningsBox);
        boxEnabled = ADM_ItemIsEnabled(box);
        boxChecked = ADM_ItemGetBooleanValue(box);
        ADM_ClickItem(box);
        ADMW_SelectListEntry(dialog, TRPR_PrefsDialog::kUnitsList, ADMW_kMillimetres);
        Press(dialog, TRPR_PrefsDialog::kUnitsList);
    });
    EXPECT_TRUE(boxEnabled);
    EXPECT_FALSE(boxChecked);

    EXPECT_EQ(StoredUser().GetName("Units", ""), "mm");
    EXPECT_FALSE(StoredUser().KnownPath("DisabledWarnings"));
    EXPECT_EQ(ADMW_GetUnits(), ADMW_kMillimetres);
    // Every warning shows again.
    EXPECT_FALSE(TRPR_GetWarningPrefs().KnownPath("W1"));
    EXPECT_NE(SavedStore().find("/Units /mm"), std::string::npos) << SavedStore();
}

TEST_F(TRPR_PreferencesCommandTest, CancelChangesNothing)
{
    const std::string savedBefore = SavedStore();
    Choose("Preferences", TRPR_PrefsDialog::kCancelItem, [&](ADMDialogRef dialog) {
        ADM_ClickItem(ADM_DialogGetItem(dialog, TRPR_PrefsDialog::kEnableWarningsBox));
        ADMW_SelectListEntry(dialog, TRPR_PrefsDialog::kUnitsList, ADMW_kMillimetres);
        Press(dialog, TRPR_PrefsDialog::kUnitsList);
        Press(dialog, TRPR_PrefsDialog::kDefaultsButton);
    });
    EXPECT_EQ(StoredUser().GetName("Units", ""), "in");
    EXPECT_EQ(ADMW_GetUnits(), ADMW_kInches);
    EXPECT_TRUE(TRPR_GetWarningPrefs().KnownPath("W1"));
    // The store carries the session's switched-off warnings, but nothing was saved.
    EXPECT_TRUE(TRPR_HasDisabledWarningsPref(StoredUser()));
    EXPECT_EQ(SavedStore(), savedBefore);
}

TEST_F(TRPR_PreferencesCommandTest, BrowseChoosesTheDefaultTrapSetInTheTrapSetFileDialog)
{
    TRPR_ModalTrapSetDialog::SetTrapSetFolder(GFIL_FileSpec(host.PathIn("TrapParams")));
    const std::string good = host.PathIn("Fine.par");
    std::string reason;
    ASSERT_TRUE(TPDF_WriteTrapSetFile(GFIL_FileSpec(good), TPDF_TrappingParameters(nullptr), &reason)) << reason;
    const std::string notASet = host.PathIn("notes.par");
    std::ofstream(notASet) << "just text\n";

    std::vector<std::string> shown;
    ADM_GetModel().PushFileDialogAnswer(notASet);
    ADM_GetModel().PushFileDialogAnswer(good);
    Choose("Preferences", TRPR_PrefsDialog::kOKItem, [&](ADMDialogRef dialog) {
        Press(dialog, TRPR_PrefsDialog::kBrowseButton);  // refused: not a trap set
        shown.push_back(ADMW_GetItemText(dialog, TRPR_PrefsDialog::kTrapSetText));
        Press(dialog, TRPR_PrefsDialog::kBrowseButton);
        shown.push_back(ADMW_GetItemText(dialog, TRPR_PrefsDialog::kTrapSetText));
    });
    EXPECT_EQ(shown, (std::vector<std::string>{"", good}));
    ASSERT_EQ(ADM_GetModel().fileDialogs.size(), 2u);
    EXPECT_FALSE(ADM_GetModel().fileDialogs[0].save);
    EXPECT_EQ(ADM_GetModel().fileDialogs[0].pattern, "*.par");
    EXPECT_EQ(ADM_GetModel().fileDialogs[0].folder, host.PathIn("TrapParams"));
    ASSERT_EQ(WIN_MessageBoxes().size(), 1u);
    EXPECT_EQ(WIN_MessageBoxes()[0].text, "Invalid trap set file pathname: " + notASet);
    EXPECT_EQ(TRPR_GetDefaultTrapSetPref(StoredUser()), good);
}

TEST_F(TRPR_PreferencesCommandTest, ANewDefaultTrapSetReachesTheRunningPropertiesEditorAtOnce)
{
    TRPR_ModalTrapSetDialog::SetTrapSetFolder(GFIL_FileSpec(host.PathIn("TrapParams")));
    const std::string wide = host.PathIn("Wide.par");
    TPDF_TrappingParameters wideSet(nullptr);
    wideSet.SetTrapWidth(0.75);
    std::string reason;
    ASSERT_TRUE(TPDF_WriteTrapSetFile(GFIL_FileSpec(wide), wideSet, &reason)) << reason;
    const std::string gone = host.PathIn("Gone.par");
    ASSERT_TRUE(TPDF_WriteTrapSetFile(GFIL_FileSpec(gone), TPDF_TrappingParameters(nullptr), &reason)) << reason;

    host.OpenDocument();
    host.Viewer().SetActiveTool(host.plugin->TrapEditorTool().GetRecord(), true);
    ASSERT_TRUE(host.plugin->IsToolModeRunning());
    TRPR_PropertiesDialog* editor = host.plugin->GetPropertiesDialog();
    ASSERT_NE(editor, nullptr);
    const double builtIn = TPDF_TrappingParameters(nullptr).GetTrapWidth();
    ASSERT_NE(builtIn, 0.75);

    ADM_GetModel().PushFileDialogAnswer(wide);
    Choose("Preferences", TRPR_PrefsDialog::kOKItem,
           [&](ADMDialogRef dialog) { Press(dialog, TRPR_PrefsDialog::kBrowseButton); });
    EXPECT_EQ(host.plugin->GetDefaultTrapping().GetTrapWidth(), 0.75);
    EXPECT_EQ(editor->GetDefaultTrapping().GetTrapWidth(), 0.75);

    // A set that is gone by the time OK is pressed: an error box, the defaults stay.
    ADM_GetModel().PushFileDialogAnswer(gone);
    Choose("Preferences", TRPR_PrefsDialog::kOKItem, [&](ADMDialogRef dialog) {
        Press(dialog, TRPR_PrefsDialog::kBrowseButton);
        std::remove(gone.c_str());
    });
    std::vector<std::string> boxes;
    for (const WIN_MessageBoxRecord& box : WIN_MessageBoxes())
        boxes.push_back(box.text);
    for (const std::string& alert : host.AlertTexts())
        boxes.push_back(alert);
    EXPECT_EQ(std::count(boxes.begin(), boxes.end(), "Failed to load trap set defaults from file '" + gone + "'"), 1);
    EXPECT_EQ(editor->GetDefaultTrapping().GetTrapWidth(), 0.75);
    host.plugin->EndToolMode(false);
}

TEST_F(TRPR_PreferencesCommandTest, ScreeningItemEditsTheScreeningStoreThroughItsOwnDialog)
{
    // Cancel: only the warnings of the session reach the store.
    Choose("TesselaPreferences", TTSL_PrefsDialog::kCancelItem, [](ADMDialogRef) {});
    GLOB_Object user = host.plugin->TesselaPrefs().Get("User");
    ASSERT_FALSE(user.IsEmpty());
    EXPECT_TRUE(user.GetPath("DisabledWarnings").KnownPath("W1"));
    EXPECT_FALSE(user.KnownPath("KnownScreenSelectionColor"));

    // Defaults and OK: the screening colours are stored, the trapping store and units stay.
    Choose("TesselaPreferences", TTSL_PrefsDialog::kOKItem,
           [](ADMDialogRef dialog) { Press(dialog, TTSL_PrefsDialog::kDefaultsButton); });
    user = host.plugin->TesselaPrefs().Get("User");
    EXPECT_TRUE(user.KnownPath("KnownScreenSelectionColor"));
    EXPECT_TRUE(user.GetPath("DisabledWarnings").KnownPath("W1"));
    EXPECT_EQ(StoredUser().GetName("Units", ""), "in");
    EXPECT_EQ(ADMW_GetUnits(), ADMW_kInches);
}
}  // namespace
