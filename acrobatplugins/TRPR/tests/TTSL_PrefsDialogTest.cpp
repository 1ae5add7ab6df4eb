// The screening preferences dialog driven through the headless dialog
// manager: the swatches it shows, what Defaults, the colour chooser and the
// warnings box change, and that the result is a copy of its own.

#include <gtest/gtest.h>

#include "GLIB/GLIB_Exception.h"
#include "TRPR/TRPR_Preferences.h"
#include "TRPR/screening/TTSL_PrefsDialog.h"
#include "TRPR_TestSupport.h"
#include "adm/ADM_Suites.h"

#include <functional>

namespace
{
using Dialog = TTSL_PrefsDialog;

const ADM_RGBColor kGreen{0, 65535, 0}, kRed{65535, 0, 0}, kCyan{0, 65535, 65535}, kNoColor{1, 1, 1};

// The colour a swatch shows, read from the record its draw handler leaves.
ADM_RGBColor ShownSwatchColor(ADMDialogRef dialog, std::int32_t id)
{
    ADMItemRef item = ADM_DialogGetItem(dialog, id);
    ADM_DrawItem(item);
    for (const ADM_DrawOp& op : item->drawing)
        if (op.kind == ADM_DrawOp::kFillRect)
            return op.color;
    return kNoColor;
}

void PressItem(ADMDialogRef dialog, std::int32_t id)
{
    ADM_SendNotification(dialog, ADM_DialogGetItem(dialog, id), kADMUserChangedNotifier);
}

// The colour stored under the key, read back through the plug-in's colour reader.
ADM_RGBColor StoredColor(const GLOB_Object& dict, const char* key) { return TRPR_GetColorPref(dict, key, kNoColor); }

class TTSL_PrefsDialogTest : public ::testing::Test
{
protected:
    TRPR_TestHost host;

    // Runs the dialog on the dictionary; the script acts, then presses the button.
    bool Run(const GLOB_Object& user, std::int32_t button, const std::function<void(ADMDialogRef)>& act,
             GLOB_Object* result = nullptr)
    {
        ADM_GetModel().PushModalScript([&](ADMDialogRef dialog) {
            act(dialog);
            PressItem(dialog, button);
        });
        Dialog dialog;
        const bool ok = dialog.Run(user);
        if (result)
            *result = dialog.GetResult();
        return ok;
    }
};

TEST_F(TTSL_PrefsDialogTest, WithoutStoredColoursTheSwatchesShowGreenRedAndCyan)
{
    std::vector<ADM_RGBColor> shown;
    bool boxChecked = false, boxEnabled = true, groupEnabled = true;
    ADM_DialogRec seen;
    EXPECT_FALSE(Run(TRPR_MakeEmptyPrefDict(), Dialog::kCancelItem, [&](ADMDialogRef dialog) {
        seen.name = dialog->name;
        seen.resourceID = dialog->resourceID;
        seen.defaultItemID = dialog->defaultItemID;
        seen.cancelItemID = dialog->cancelItemID;
        for (std::int32_t id : {Dialog::kUnscreenedSwatch, Dialog::kKnownSwatch, Dialog::kUnknownSwatch})
            shown.push_back(ShownSwatchColor(dialog, id));
        boxChecked = ADM_ItemGetBooleanValue(ADM_DialogGetItem(dialog, Dialog::kEnableWarningsBox));
        boxEnabled = ADM_ItemIsEnabled(ADM_DialogGetItem(dialog, Dialog::kEnableWarningsBox));
        groupEnabled = ADM_ItemIsEnabled(ADM_DialogGetItem(dialog, Dialog::kColorsGroup));
    }));
    EXPECT_EQ(shown, (std::vector<ADM_RGBColor>{kGreen, kRed, kCyan}));
    // Nothing switched off: the box is ticked and cannot be changed.
    EXPECT_TRUE(boxChecked);
    EXPECT_FALSE(boxEnabled);
    EXPECT_FALSE(groupEnabled);
    EXPECT_EQ(seen.name, "VAXO:TesselaPrefsDialog");
    EXPECT_EQ(seen.resourceID, 3700);
    EXPECT_EQ(seen.defaultItemID, Dialog::kOKItem);
    EXPECT_EQ(seen.cancelItemID, Dialog::kCancelItem);
}

TEST_F(TTSL_PrefsDialogTest, DefaultsThenOKStoresTheThreeDefaultColoursUnderTheirKeys)
{
    GLOB_Object user = TRPR_MakeEmptyPrefDict();
    TRPR_SetColorPref(user, "UnscreenedSelectionColor", ADM_RGBColor{1, 2, 3});
    TRPR_SetColorPref(user, "UknownScreenSelectionColor", ADM_RGBColor{4, 5, 6});
    std::vector<ADM_RGBColor> before, after;
    GLOB_Object result;
    EXPECT_TRUE(Run(
        user, Dialog::kOKItem,
        [&](ADMDialogRef dialog) {
            before.push_back(ShownSwatchColor(dialog, Dialog::kUnscreenedSwatch));
            before.push_back(ShownSwatchColor(dialog, Dialog::kUnknownSwatch));
            PressItem(dialog, Dialog::kDefaultsButton);
            for (std::int32_t id : {Dialog::kUnscreenedSwatch, Dialog::kKnownSwatch, Dialog::kUnknownSwatch})
                after.push_back(ShownSwatchColor(dialog, id));
        },
        &result));
    EXPECT_EQ(before, (std::vector<ADM_RGBColor>{{1, 2, 3}, {4, 5, 6}}));
    EXPECT_EQ(after, (std::vector<ADM_RGBColor>{kGreen, kRed, kCyan}));
    EXPECT_EQ(StoredColor(result, "UnscreenedSelectionColor"), kGreen);
    EXPECT_EQ(StoredColor(result, "KnownScreenSelectionColor"), kRed);
    EXPECT_EQ(StoredColor(result, "UknownScreenSelectionColor"), kCyan);
    EXPECT_EQ(StoredColor(user, "UnscreenedSelectionColor"), (ADM_RGBColor{1, 2, 3}));  // the given one is untouched
    EXPECT_FALSE(user.KnownPath("KnownScreenSelectionColor"));
}

TEST_F(TTSL_PrefsDialogTest, TheColourChooserSetsOneSwatchAndACancelledOneKeepsIt)
{
    GLOB_Object result;
    ADM_RGBColor shownKnown;
    EXPECT_TRUE(Run(
        TRPR_MakeEmptyPrefDict(), Dialog::kOKItem,
        [&](ADMDialogRef dialog) {
            ADM_GetModel().nextPickedColor = ADM_RGBColor{7, 8, 9};
            PressItem(dialog, Dialog::kKnownSwatch);
            PressItem(dialog, Dialog::kUnknownSwatch);  // the chooser is cancelled
            shownKnown = ShownSwatchColor(dialog, Dialog::kKnownSwatch);
        },
        &result));
    EXPECT_EQ(ADM_GetModel().colorPickerTitles.size(), 2u);
    EXPECT_EQ(shownKnown, (ADM_RGBColor{7, 8, 9}));
    EXPECT_EQ(StoredColor(result, "KnownScreenSelectionColor"), (ADM_RGBColor{7, 8, 9}));
    EXPECT_EQ(StoredColor(result, "UknownScreenSelectionColor"), kCyan);
    EXPECT_FALSE(result.KnownPath("UnscreenedSelectionColor"));
}

TEST_F(TTSL_PrefsDialogTest, TickingEnableAllWarningsClearsThemOnOKOnly)
{
    GLOB_Object user = TRPR_MakeEmptyPrefDict();
    user.PutPath("DisabledWarnings", TRPR_MakeEmptyPrefDict());
    user.GetPath("DisabledWarnings").PutBoolean("B", false);
    auto tick = [](ADMDialogRef dialog) {
        ADMItemRef box = ADM_DialogGetItem(dialog, Dialog::kEnableWarningsBox);
        EXPECT_FALSE(ADM_ItemGetBooleanValue(box));
        EXPECT_TRUE(ADM_ItemIsEnabled(box));
        ADM_ClickItem(box);
    };
    GLOB_Object result;
    EXPECT_TRUE(Run(user, Dialog::kOKItem, tick, &result));
    EXPECT_FALSE(result.KnownPath("DisabledWarnings"));
    EXPECT_TRUE(TRPR_HasDisabledWarningsPref(user));

    // Cancel answers false: the caller stores nothing.
    EXPECT_FALSE(Run(user, Dialog::kCancelItem, tick));
    // Left unticked, the switched-off warnings stay.
    EXPECT_TRUE(Run(user, Dialog::kOKItem, [](ADMDialogRef) {}, &result));
    EXPECT_TRUE(TRPR_HasDisabledWarningsPref(result));
}

TEST_F(TTSL_PrefsDialogTest, EachResultIsADeepCopyOfTheEditedPreferences)
{
    ADM_GetModel().PushModalScript([](ADMDialogRef dialog) { PressItem(dialog, Dialog::kOKItem); });
    Dialog dialog;
    ASSERT_TRUE(dialog.Run(TRPR_MakeEmptyPrefDict()));
    GLOB_Object first = dialog.GetResult();
    TRPR_SetColorPref(first, "KnownScreenSelectionColor", ADM_RGBColor{3, 3, 3});
    EXPECT_FALSE(dialog.GetResult().KnownPath("KnownScreenSelectionColor"));
    EXPECT_EQ(TTSL_GetKnownScreenSelectionColorPref(dialog.GetPreferences()), kRed);
}

TEST(TTSL_PreferencesTest, AccessorsReadDefaultsAndWriteTheirOwnKeys)
{
    TRPR_TestHost host;
    const TTSL_Preferences prefs;
    EXPECT_EQ(TTSL_GetUnscreenedSelectionColorPref(prefs), kGreen);
    EXPECT_EQ(TTSL_GetKnownScreenSelectionColorPref(prefs), kRed);
    EXPECT_EQ(TTSL_GetUnknownScreenSelectionColorPref(prefs), kCyan);
    // A copy shares the dictionary.
    const TTSL_Preferences copy = prefs;
    TTSL_SetUnknownScreenSelectionColorPref(copy, ADM_RGBColor{5, 6, 7});
    EXPECT_EQ(StoredColor(prefs.GetDict(), "UknownScreenSelectionColor"), (ADM_RGBColor{5, 6, 7}));
    EXPECT_FALSE(prefs.GetDict().KnownPath("UnscreenedSelectionColor"));

    // A stored colour of the wrong kind is refused as the plug-in's colour reader refuses it.
    const TTSL_Preferences bad;
    bad.GetDict().PutInteger("KnownScreenSelectionColor", 7);
    try
    {
        TTSL_GetKnownScreenSelectionColorPref(bad);
        ADD_FAILURE() << "a number was read as a colour";
    }
    catch (const GLIB_Exception& e)
    {
        EXPECT_EQ(e.GetCode(), 1151007);
    }
}
}  // namespace
