// The preferences dialog driven through the headless dialog manager: what it
// shows for a user dictionary, what each control changes in its copy, and
// that nothing reaches the dictionary it was given.

#include <gtest/gtest.h>

#include "ADMW/ADMW_Utils.h"
#include "GFIL/GFIL_FileSpec.h"
#include "TPDF/parameters/TPDF_TrapSetFile.h"
#include "TPDF/parameters/TPDF_TrappingParameters.h"
#include "TRPR/TRPR_Preferences.h"
#include "TRPR/dialogs/TRPR_PrefsDialog.h"
#include "TRPR_TestSupport.h"
#include "adm/ADM_Suites.h"
#include "win/WIN_Script.h"

#include <fstream>
#include <functional>

namespace
{
struct PrefsShown
{
    ADM_RGBColor object, trap, border, highlights;
    bool boxChecked = false, boxEnabled = false;
    std::int32_t units = -2;
    std::string unitTexts;
    std::string trapSet;
};

std::string PrefsItemText(ADMDialogRef dialog, std::int32_t id) { return ADMW_GetItemText(dialog, id); }

// The colour a swatch shows, read from the record its draw handler leaves.
ADM_RGBColor SwatchColor(ADMDialogRef dialog, std::int32_t id)
{
    ADMItemRef item = ADM_DialogGetItem(dialog, id);
    ADM_DrawItem(item);
    for (const ADM_DrawOp& op : item->drawing)
        if (op.kind == ADM_DrawOp::kFillRect)
            return op.color;
    return ADM_RGBColor{1, 1, 1};
}

void UserChanged(ADMDialogRef dialog, std::int32_t id)
{
    ADM_SendNotification(dialog, ADM_DialogGetItem(dialog, id), kADMUserChangedNotifier);
}

void TypeText(ADMDialogRef dialog, std::int32_t id, const std::string& text)
{
    ADM_ItemSetText(ADM_DialogGetItem(dialog, id), text.c_str());
    UserChanged(dialog, id);
}

class TRPR_PrefsDialogTest : public ::testing::Test
{
protected:
    TRPR_TestHost host;

    // Runs the dialog on the dictionary; the script acts, then presses the button.
    bool Run(const GLOB_Object& user, std::int32_t button, const std::function<void(ADMDialogRef)>& act,
             GLOB_Object* result = nullptr)
    {
        ADM_GetModel().PushModalScript([&](ADMDialogRef dialog) {
            act(dialog);
            UserChanged(dialog, button);
        });
        TRPR_PrefsDialog dialog;
        const bool ok = dialog.Run(user);
        if (result)
            *result = dialog.GetResult();
        return ok;
    }

    static PrefsShown Read(ADMDialogRef dialog)
    {
        PrefsShown s;
        s.object = SwatchColor(dialog, TRPR_PrefsDialog::kObjectSelectionSwatch);
        s.trap = SwatchColor(dialog, TRPR_PrefsDialog::kTrapSelectionSwatch);
        s.border = SwatchColor(dialog, TRPR_PrefsDialog::kBorderSelectionSwatch);
        s.highlights = SwatchColor(dialog, TRPR_PrefsDialog::kHighlightsSwatch);
        ADMItemRef box = ADM_DialogGetItem(dialog, TRPR_PrefsDialog::kEnableWarningsBox);
        s.boxChecked = ADM_ItemGetBooleanValue(box);
        s.boxEnabled = ADM_ItemIsEnabled(box);
        s.units = ADMW_GetSelectedListEntry(dialog, TRPR_PrefsDialog::kUnitsList);
        ADMListRef list = ADM_ItemGetList(ADM_DialogGetItem(dialog, TRPR_PrefsDialog::kUnitsList));
        for (std::int32_t i = 0; i < ADM_ListNumberOfEntries(list); ++i)
        {
            char text[64] = {};
            ADM_EntryGetText(ADM_ListIndexEntry(list, i), text, sizeof text);
            s.unitTexts += std::string(i ? "|" : "") + text;
        }
        s.trapSet = PrefsItemText(dialog, TRPR_PrefsDialog::kTrapSetText);
        return s;
    }
};

TEST_F(TRPR_PrefsDialogTest, NoStoredPreferencesShowTheDefaults)
{
    PrefsShown shown;
    EXPECT_FALSE(Run(TRPR_MakeEmptyPrefDict(), TRPR_PrefsDialog::kCancelItem,
                     [&](ADMDialogRef dialog) { shown = Read(dialog); }));
    EXPECT_EQ(shown.object, (ADM_RGBColor{0, 65535, 0}));
    EXPECT_EQ(shown.trap, (ADM_RGBColor{65535, 0, 0}));
    EXPECT_EQ(shown.border, (ADM_RGBColor{0, 65535, 65535}));
    EXPECT_EQ(shown.highlights, (ADM_RGBColor{65535, 65535, 0}));
    EXPECT_EQ(shown.units, 0);
    EXPECT_EQ(shown.unitTexts, "Points (pt)|Inches (in)|Millimeters (mm)");
    EXPECT_EQ(shown.trapSet, "");
    EXPECT_TRUE(shown.boxChecked);
    EXPECT_FALSE(shown.boxEnabled);
}

TEST_F(TRPR_PrefsDialogTest, TickingEnableAllWarningsClearsThemOnOK)
{
    GLOB_Object user = TRPR_MakeEmptyPrefDict();
    user.PutPath("DisabledWarnings", TRPR_MakeEmptyPrefDict());
    user.GetPath("DisabledWarnings").PutBoolean("B", false);
    TRPR_SetUnitsPref(user, ADMW_kMillimetres);

    PrefsShown shown;
    GLOB_Object result;
    EXPECT_TRUE(Run(
        user, TRPR_PrefsDialog::kOKItem,
        [&](ADMDialogRef dialog) {
            shown = Read(dialog);
            ADM_ClickItem(ADM_DialogGetItem(dialog, TRPR_PrefsDialog::kEnableWarningsBox));
        },
        &result));
    EXPECT_FALSE(shown.boxChecked);
    EXPECT_TRUE(shown.boxEnabled);
    EXPECT_EQ(shown.units, ADMW_kMillimetres);
    EXPECT_FALSE(result.KnownPath("DisabledWarnings"));
    EXPECT_TRUE(TRPR_HasDisabledWarningsPref(user));  // the given dictionary is untouched

    // Left unticked, the switched-off warnings stay.
    EXPECT_TRUE(Run(user, TRPR_PrefsDialog::kOKItem, [](ADMDialogRef) {}, &result));
    EXPECT_TRUE(TRPR_HasDisabledWarningsPref(result));
}

TEST_F(TRPR_PrefsDialogTest, ColoursUnitsAndDefaultsChangeTheCopyOnly)
{
    GLOB_Object user = TRPR_MakeEmptyPrefDict();
    TRPR_SetSelectedTrapColorPref(user, ADM_RGBColor{1, 2, 3});
    TRPR_SetHighlightsColorPref(user, ADM_RGBColor{4, 5, 6});

    GLOB_Object result;
    ADM_RGBColor shownTrap;
    EXPECT_TRUE(Run(
        user, TRPR_PrefsDialog::kOKItem,
        [&](ADMDialogRef dialog) {
            ADM_GetModel().nextPickedColor = ADM_RGBColor{7, 8, 9};
            UserChanged(dialog, TRPR_PrefsDialog::kObjectSelectionSwatch);
            UserChanged(dialog, TRPR_PrefsDialog::kBorderSelectionSwatch);  // the picker is cancelled
            ADMW_SelectListEntry(dialog, TRPR_PrefsDialog::kUnitsList, ADMW_kInches);
            UserChanged(dialog, TRPR_PrefsDialog::kUnitsList);
            shownTrap = SwatchColor(dialog, TRPR_PrefsDialog::kTrapSelectionSwatch);
        },
        &result));
    EXPECT_EQ(ADM_GetModel().colorPickerTitles, (std::vector<std::string>{"Select a color:", "Select a color:"}));
    EXPECT_EQ(shownTrap, (ADM_RGBColor{1, 2, 3}));
    EXPECT_EQ(TRPR_GetSelectedObjectColorPref(result), (ADM_RGBColor{7, 8, 9}));
    EXPECT_EQ(TRPR_GetSelectedBoundaryColorPref(result), TRPR_DefaultSelectedBoundaryColor());
    EXPECT_EQ(TRPR_GetUnitsPref(result), ADMW_kInches);
    EXPECT_FALSE(user.KnownPath("SelectedObjectColor"));
    EXPECT_FALSE(user.KnownPath("Units"));

    // "Defaults" resets the four colours in the dialog.
    ADM_RGBColor shownHighlights;
    EXPECT_TRUE(Run(
        user, TRPR_PrefsDialog::kOKItem,
        [&](ADMDialogRef dialog) {
            UserChanged(dialog, TRPR_PrefsDialog::kDefaultsButton);
            shownHighlights = SwatchColor(dialog, TRPR_PrefsDialog::kHighlightsSwatch);
        },
        &result));
    EXPECT_EQ(shownHighlights, TRPR_DefaultHighlightsColor());
    EXPECT_EQ(TRPR_GetSelectedTrapColorPref(result), TRPR_DefaultSelectedTrapColor());
    EXPECT_EQ(TRPR_GetHighlightsColorPref(result), TRPR_DefaultHighlightsColor());
    EXPECT_EQ(TRPR_GetSelectedTrapColorPref(user), (ADM_RGBColor{1, 2, 3}));
}

TEST_F(TRPR_PrefsDialogTest, ATypedTrapSetPathIsKeptOnlyWhenItReadsAsATrapSet)
{
    const std::string good = host.PathIn("Fine.par");
    std::string reason;
    ASSERT_TRUE(TPDF_WriteTrapSetFile(GFIL_FileSpec(good), TPDF_TrappingParameters(nullptr), &reason)) << reason;
    const std::string notASet = host.PathIn("notes.par");
    std::ofstream(notASet) << "just text\n";
    const std::string missing = host.PathIn("missing.par");

    GLOB_Object result;
    std::vector<std::string> texts;
    EXPECT_TRUE(Run(
        TRPR_MakeEmptyPrefDict(), TRPR_PrefsDialog::kOKItem,
        [&](ADMDialogRef dialog) {
            TypeText(dialog, TRPR_PrefsDialog::kTrapSetText, good);
            texts.push_back(PrefsItemText(dialog, TRPR_PrefsDialog::kTrapSetText));
            TypeText(dialog, TRPR_PrefsDialog::kTrapSetText, missing);
            texts.push_back(PrefsItemText(dialog, TRPR_PrefsDialog::kTrapSetText));
            TypeText(dialog, TRPR_PrefsDialog::kTrapSetText, notASet);
            texts.push_back(PrefsItemText(dialog, TRPR_PrefsDialog::kTrapSetText));
        },
        &result));
    EXPECT_EQ(texts, (std::vector<std::string>{good, good, good}));
    EXPECT_EQ(TRPR_GetDefaultTrapSetPref(result), good);
    const auto& boxes = WIN_MessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "Invalid trap set file pathname: " + missing);
    EXPECT_EQ(boxes[1].text.rfind("Invalid trap set file pathname: " + notASet, 0), 0u) << boxes[1].text;

    // An emptied text clears the default trap set.
    EXPECT_TRUE(Run(
        result, TRPR_PrefsDialog::kOKItem,
        [&](ADMDialogRef dialog) {
            texts.push_back(PrefsItemText(dialog, TRPR_PrefsDialog::kTrapSetText));
            TypeText(dialog, TRPR_PrefsDialog::kTrapSetText, "");
        },
        &result));
    EXPECT_EQ(texts.back(), good);
    EXPECT_EQ(TRPR_GetDefaultTrapSetPref(result), "");
}
}  // namespace
