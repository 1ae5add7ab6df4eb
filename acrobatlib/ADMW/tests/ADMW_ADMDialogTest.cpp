// Dialog placement saved to and restored from a real preference file: zeros
// for a dialog never moved, minimum size, fitting into the screen area (with
// absurd stored values), style-dependent sizing, and which notifications
// record the bounds.

#include <gtest/gtest.h>

#include "ADMW/ADMW_ADMDialog.h"
#include "ADMW_TestSupport.h"
#include "GLIB/GLIB_Exception.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "XCHG/XCHG_Plugin.h"
#include "XCHG/XCHG_PluginPreferences.h"

#include <filesystem>
#include <limits>

namespace
{
class DialogPrefsPlugin : public XCHG_Plugin
{
public:
    const char* GetExtensionName() override { return "VAXO_Dialogs"; }
};

class PlacedDialog : public ADMW_ADMDialog
{
public:
    explicit PlacedDialog(std::int32_t style) : m_Style(style) {}
    std::int32_t Init() override { return 0; }
    void Destroy() override {}
    std::int32_t GetStyle() const override { return m_Style; }
    std::string GetSettingsName() override { return "PlacedDialog"; }

private:
    std::int32_t m_Style;
};

constexpr std::int32_t kResource = 600;

class ADMW_ADMDialogTest : public ::testing::Test
{
protected:
    ADMW_TestHost host;
    DialogPrefsPlugin plugin;

    void SetUp() override
    {
        ADM_DialogTemplate t;
        t.width = 300;
        t.height = 200;
        t.minWidth = 200;
        t.minHeight = 150;
        ADM_GetModel().AddDialogResource(kResource, t);
    }

    // Writes the placement into the store's file, then restores it into the
    // dialog from a store read back from that file.
    void RestoreFromFile(ADMW_ADMDialog& dialog, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h)
    {
        {
            XCHG_PluginPreferences prefs;
            prefs.Load(nullptr, "DialogStore");
            GLOB_Object dict = prefs.GetOr("PlacedDialog", GLOB_MakeDict());
            dict.PutInteger("PosX", x);
            dict.PutInteger("PosY", y);
            dict.PutInteger("SizeX", w);
            dict.PutInteger("SizeY", h);
            prefs.SetObject("PlacedDialog", dict);
            prefs.Save();
        }
        XCHG_PluginPreferences prefs;
        prefs.Load(nullptr, "DialogStore");
        dialog.RestoreSettings(prefs);
    }
};

TEST_F(ADMW_ADMDialogTest, ANeverMovedDialogSavesZerosAndRestoringThemLeavesItWhereItIs)
{
    PlacedDialog dialog(kADMFloatingDialogStyle);
    dialog.Create(nullptr, "Placed", kResource, kADMFloatingDialogStyle);
    dialog.SetBoundsRect({40, 50, 340, 250});
    {
        XCHG_PluginPreferences prefs;
        prefs.Load(nullptr, "DialogStore");
        dialog.SaveSettings(prefs);
        prefs.Save();
    }
    ASSERT_TRUE(std::filesystem::exists(host.folder + "/appdata/DialogStore.pref"));
    XCHG_PluginPreferences prefs;
    prefs.Load(nullptr, "DialogStore");
    GLOB_Object saved = prefs.Get("PlacedDialog");
    ASSERT_FALSE(saved.IsEmpty());
    for (const char* key : {"PosX", "PosY", "SizeX", "SizeY"})
        EXPECT_EQ(saved.GetInteger(key, -1), 0) << key;
    dialog.RestoreSettings(prefs);
    EXPECT_EQ(dialog.GetBoundsRect(), (ADM_Rect{40, 50, 340, 250}));
}

TEST_F(ADMW_ADMDialogTest, StoredPlacementsEndInsideTheScreenArea)
{
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    struct Case
    {
        const char* what;
        std::int32_t style, x, y, w, h;
        ADM_Rect expected;
    };
    const Case cases[] = {
        {"below the minimum size", 4, 100, 100, 50, 40, {100, 100, 300, 250}},
        {"wider than the area", 4, 100, 100, 2000, 300, {80, 100, 1024, 400}},
        {"half off the right edge", 4, 900, 100, 300, 200, {724, 100, 1024, 300}},
        {"style 0 only moves", 0, 50, 60, 500, 400, {50, 60, 350, 260}},
        {"style 5 takes the size", 5, 10, 20, 400, 300, {10, 20, 410, 320}},
        {"absurdly large", 4, kMax, kMax, kMax, kMax, {80, 80, 1024, 768}},
        {"absurdly far up and left", 4, kMin, kMin, 100, 100, {0, 0, 200, 150}},
    };
    for (const Case& c : cases)
    {
        PlacedDialog dialog(c.style);
        dialog.Create(nullptr, "Placed", kResource, c.style);
        RestoreFromFile(dialog, c.x, c.y, c.w, c.h);
        EXPECT_EQ(dialog.GetBoundsRect(), c.expected) << c.what;
        if (c.style != 0)
        {
            EXPECT_EQ(dialog.GetLastBounds(), c.expected) << c.what;
        }
    }
}

TEST_F(ADMW_ADMDialogTest, WithoutADialogOnlyTheRecordedBoundsChange)
{
    PlacedDialog dialog(kADMFloatingDialogStyle);
    RestoreFromFile(dialog, 10, 20, 50, 40);  // no minimum without a dialog
    EXPECT_EQ(dialog.GetLastBounds(), (ADM_Rect{10, 20, 60, 60}));
    dialog.Create(nullptr, "Placed", kResource, kADMFloatingDialogStyle);
    EXPECT_EQ(dialog.GetBoundsRect(), (ADM_Rect{0, 0, 300, 200}));  // creating applies nothing
}

TEST_F(ADMW_ADMDialogTest, ASettingsEntryThatIsNoDictionaryIsReplaced)
{
    PlacedDialog dialog(kADMFloatingDialogStyle);
    dialog.Create(nullptr, "Placed", kResource, kADMFloatingDialogStyle);
    dialog.SetBoundsRect({40, 50, 340, 250});
    XCHG_PluginPreferences prefs;
    prefs.Load(nullptr, "DialogStore");
    prefs.SetInteger("PlacedDialog", 7);
    dialog.RestoreSettings(prefs);
    EXPECT_EQ(dialog.GetBoundsRect(), (ADM_Rect{40, 50, 340, 250}));
    ADM_OperatorMoveDialog(dialog.GetDialogRef(), {5, 6, 305, 206}, false);
    dialog.SaveSettings(prefs);
    EXPECT_EQ(prefs.Get("PlacedDialog").GetInteger("PosY", -1), 6);
}

TEST_F(ADMW_ADMDialogTest, AStoredPositionWithoutASizeThrows)
{
    PlacedDialog dialog(kADMFloatingDialogStyle);
    GLOB_Object dict = GLOB_MakeDict();
    dict.PutInteger("PosX", 5);
    dict.PutInteger("PosY", 5);
    EXPECT_THROW(dialog.ReadPlacement(dict), GLIB_Exception);
    GLOB_Object onlyX = GLOB_MakeDict();
    onlyX.PutInteger("PosX", 5);
    dialog.ReadPlacement(onlyX);  // nothing stored to apply
    EXPECT_EQ(dialog.GetLastBounds(), ADM_Rect{});
}

TEST_F(ADMW_ADMDialogTest, OnlyDialogBoundsNotificationsAreRecorded)
{
    PlacedDialog dialog(kADMFloatingDialogStyle);
    ADMDialogRef ref = dialog.Create(nullptr, "Placed", kResource, kADMFloatingDialogStyle);
    ADMItemRef numbered = ADM_ItemCreate(ref, 12, kADMButtonType, {0, 0, 10, 10});
    ADMItemRef unnumbered = ADM_ItemCreate(ref, 0, kADMUserType, {0, 0, 10, 10});

    ADM_DialogSetBoundsRect(ref, {1, 2, 301, 202});
    ADM_SendNotification(ref, numbered, kADMBoundsChangedNotifier);
    EXPECT_EQ(dialog.GetLastBounds(), ADM_Rect{});
    ADM_SendNotification(ref, nullptr, kADMUserChangedNotifier);
    EXPECT_EQ(dialog.GetLastBounds(), ADM_Rect{});
    ADM_SendNotification(ref, unnumbered, kADMBoundsChangedNotifier);
    EXPECT_EQ(dialog.GetLastBounds(), (ADM_Rect{1, 2, 301, 202}));
    ADM_OperatorMoveDialog(ref, {30, 40, 330, 240}, true);
    EXPECT_EQ(dialog.GetLastBounds(), (ADM_Rect{30, 40, 330, 240}));

    // The bounds survive the window and are what is saved.
    dialog.DestroyDialog();
    GLOB_Object dict = GLOB_MakeDict();
    dialog.WritePlacement(dict);
    EXPECT_EQ(dict.GetRequiredInteger("PosX"), 30);
    EXPECT_EQ(dict.GetRequiredInteger("SizeY"), 200);
}
}  // namespace
