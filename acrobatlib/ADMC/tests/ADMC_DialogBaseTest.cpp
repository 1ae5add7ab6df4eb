// The dialog base over the headless dialog manager: which callbacks the
// procedure flags install, placement written to and read from a preference
// section (minimum sizes, screen fitting, resizable and fixed styles), the
// throttled window update and the host window properties by style.

#include <gtest/gtest.h>

#include "ADMC/ADMC_Utils.h"
#include "ADMC_TestSupport.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_FatalException.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "GLOB/preferences/GLOB_PreferencesDoc.h"
#include "GLOB/progress/GLOB_ProcessClock.h"
#include "win/WIN_Api.h"

#include <functional>

namespace
{
constexpr std::int32_t kResource = 700;

std::uint32_t gFakeMilliseconds = 0;
std::uint32_t FakeClock() { return gFakeMilliseconds; }

// Counts the paints of a dialog window.
int gPaints = 0;
LRESULT CountingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT)
        ++gPaints;
    return DefWindowProcA(window, message, wParam, lParam);
}

class ADMC_DialogBaseTest : public ::testing::Test
{
protected:
    ADMC_TestHost host;
    GLOB_Doc doc = GLOB_NewMemoryDoc();
    GLOB_PreferencesDoc prefs{doc, "Locator"};

    void SetUp() override
    {
        ADM_DialogTemplate t;
        t.width = 300;
        t.height = 200;
        t.minWidth = 200;
        t.minHeight = 150;
        ADM_GetModel().AddDialogResource(kResource, t);
        ADM_GetModel().screens = {ADM_Rect{0, 0, 1024, 768}, ADM_Rect{1024, 0, 2048, 768}};
    }

    // Stores a placement under the dialog's name in the section.
    void Store(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h)
    {
        GLOB_Object dict = doc.CopyObject(GLOB_MakeDict(), true);
        dict.PutInteger("PosX", x);
        dict.PutInteger("PosY", y);
        dict.PutInteger("SizeX", w);
        dict.PutInteger("SizeY", h);
        prefs.GetSection().PutPath("Placed", dict);
    }
};

// A modeless dialog whose placement lives in the test's section.
class PlacedDialog : public ADMC_RecordingDialog
{
public:
    PlacedDialog(std::int32_t style, GLOB_PreferencesDoc* section) : ADMC_RecordingDialog(style, "Placed")
    {
        m_Section = section;
    }
    void PreInit() override
    {
        // The dialog's own section is the one restored by the init callback.
        RestoreSettings(m_Section);
    }

private:
    GLOB_PreferencesDoc* m_Section = nullptr;
};

TEST_F(ADMC_DialogBaseTest, InitInstallsTheCallbacksTheFlagsAsk)
{
    struct Case
    {
        std::uint32_t flags;
        bool notified, tracked, drawn, destroyed;
    };
    for (const Case& c : {Case{0, false, false, false, false}, Case{1, true, false, false, false},
                          Case{2 | 4, false, true, true, false}, Case{1 | 8, true, false, false, true}})
    {
        ADMC_RecordingDialog dialog;
        ADMDialogRef ref = dialog.Create("VAXO:Test", kResource, c.flags, 0);
        ASSERT_EQ(dialog.GetDialogRef(), ref);
        EXPECT_EQ(dialog.inits, std::vector<bool>{true}) << c.flags;
        EXPECT_EQ(dialog.preInits, 1);
        ADM_SendNotification(ref, nullptr, kADMUserChangedNotifier);
        EXPECT_EQ(dialog.notifications.size(), c.notified ? 1u : 0u) << c.flags;
        EXPECT_EQ(ADM_TrackDialog(ref, kADMButtonDownAction), c.tracked) << c.flags;
        EXPECT_EQ(dialog.tracks.size(), c.tracked ? 1u : 0u) << c.flags;
        ADM_DrawDialog(ref);
        EXPECT_EQ(dialog.draws, c.drawn ? 1 : 0) << c.flags;
        dialog.DestroyDialog();
        EXPECT_EQ(dialog.GetDialogRef(), nullptr);
        EXPECT_EQ(dialog.destroys, c.destroyed ? 1 : 0) << c.flags;
    }
    EXPECT_TRUE(ADM_GetModel().dialogs.empty());
}

TEST_F(ADMC_DialogBaseTest, AHandleOfAnotherObjectIsIgnored)
{
    int foreign = 0;
    ADMDialogRef ref = ADM_DialogCreate(nullptr, "x", kResource, 4, nullptr, &foreign);
    ADMC_RecordingDialog dialog;
    // The base's callbacks on a dialog whose user data is no dialog base.
    struct Probe : ADMC_DialogBase
    {
        Probe() : ADMC_DialogBase(4, nullptr) {}
        std::int32_t Init() override { return 5; }
        static std::int32_t RunInit(ADMDialogRef d) { return InitProc(d); }
        static bool RunTrack(ADMDialogRef d) { return TrackProc(d, nullptr); }
    };
    EXPECT_EQ(Probe::RunInit(ref), 0);
    EXPECT_FALSE(Probe::RunTrack(ref));
    ADM_DialogDestroy(ref);
}

TEST_F(ADMC_DialogBaseTest, PlacementIsSavedUnderTheSettingsNameAndRestored)
{
    {
        ADMC_RecordingDialog unnamed;
        unnamed.Create("u", kResource, 1, 0);
        unnamed.SaveSettings(&prefs);
        unnamed.SaveSettings(nullptr);  // no section of its own
        EXPECT_TRUE(prefs.GetSection().Get("Placed").IsEmpty());
    }
    PlacedDialog dialog(4, &prefs);
    dialog.Create("p", kResource, 1, 0);
    ADM_OperatorMoveDialog(dialog.GetDialogRef(), {100, 50, 420, 290}, true);
    dialog.SaveSettings(&prefs);
    GLOB_Object stored = prefs.GetSection().Get("Placed");
    ASSERT_EQ(stored.GetType(), GLOB_TypeDict);
    EXPECT_EQ(stored.GetRequiredInteger("PosX"), 100);
    EXPECT_EQ(stored.GetRequiredInteger("PosY"), 50);
    EXPECT_EQ(stored.GetRequiredInteger("SizeX"), 320);
    EXPECT_EQ(stored.GetRequiredInteger("SizeY"), 240);

    PlacedDialog again(4, &prefs);
    again.Create("p", kResource, 1, 0);
    EXPECT_EQ(again.GetBoundsRect(), (ADM_Rect{100, 50, 420, 290}));
}

TEST_F(ADMC_DialogBaseTest, StoredPlacementsAreFittedOntoTheirScreen)
{
    struct Case
    {
        const char* what;
        std::int32_t style, x, y, w, h;
        ADM_Rect expected;
    };
    const Case cases[] = {
        {"inside", 4, 10, 20, 250, 180, {10, 20, 260, 200}},
        {"below minimum", 4, 10, 20, 50, 40, {10, 20, 210, 170}},
        {"off the right edge", 4, 900, 10, 250, 180, {774, 10, 1024, 190}},
        {"off the bottom edge", 5, 10, 700, 250, 180, {10, 588, 260, 768}},
        {"off the left and top", 10, -40, -30, 250, 180, {0, 0, 250, 180}},
        {"wider than the screen", 4, 0, 0, 1500, 180, {0, 0, 944, 180}},
        {"taller than the screen", 4, 0, 0, 250, 900, {0, 0, 250, 688}},
        {"second screen", 4, 2000, 10, 250, 180, {1798, 10, 2048, 190}},
        {"no size: current bounds on the chosen screen", 4, 1100, 10, 0, 0, {1024, 0, 1324, 200}},
        {"fixed style only moves", 0, 900, 10, 250, 180, {774, 10, 1074, 210}},
    };
    for (const Case& c : cases)
    {
        Store(c.x, c.y, c.w, c.h);
        PlacedDialog dialog(c.style, &prefs);
        dialog.Create("p", kResource, 1, 0);
        EXPECT_EQ(dialog.GetBoundsRect(), c.expected) << c.what;
    }
}

TEST_F(ADMC_DialogBaseTest, APlacementThatCannotBeReadKeepsTheDefaultBounds)
{
    struct Case
    {
        const char* what;
        std::function<void(GLOB_Object&)> damage;
    };
    const Case cases[] = {
        {"no SizeX", [](GLOB_Object& d) { d.RemovePath("SizeX"); }},
        {"no SizeY", [](GLOB_Object& d) { d.RemovePath("SizeY"); }},
        {"SizeX a real", [](GLOB_Object& d) { d.PutReal("SizeX", 250.5); }},
        {"PosY a text", [](GLOB_Object& d) { d.PutText("PosY", "Top"); }},
    };
    for (const Case& c : cases)
    {
        GLOB_Object stored = doc.CopyObject(GLOB_MakeDict(), true);
        stored.PutInteger("PosX", 10);
        stored.PutInteger("PosY", 20);
        stored.PutInteger("SizeX", 250);
        stored.PutInteger("SizeY", 180);
        c.damage(stored);
        prefs.GetSection().PutPath("Placed", stored);
        // Restored by the init callback: the dialog initialises and keeps the
        // template's bounds.
        PlacedDialog dialog(4, &prefs);
        EXPECT_NO_THROW(dialog.Create("p", kResource, 1, 0)) << c.what;
        EXPECT_EQ(dialog.inits, std::vector<bool>{true}) << c.what;
        EXPECT_EQ(dialog.GetBoundsRect(), (ADM_Rect{0, 0, 300, 200})) << c.what;
    }
    // Without PosY nothing is read either.
    PlacedDialog dialog(4, nullptr);
    dialog.Create("p", kResource, 1, 0);
    GLOB_Object dict = doc.CopyObject(GLOB_MakeDict(), true);
    dict.PutInteger("PosX", 5);
    EXPECT_NO_THROW(dialog.ReadPlacement(dict));
    EXPECT_EQ(dialog.GetBoundsRect(), (ADM_Rect{0, 0, 300, 200}));
}

TEST_F(ADMC_DialogBaseTest, WindowUpdatesAreThrottled)
{
    GLOB_ClockFunction previous = GLOB_SetProcessClock(&FakeClock);
    ADMC_RecordingDialog dialog;
    dialog.Create("w", kResource, 1, 0);
    HWND window = dialog.GetWindowRef();
    ASSERT_NE(window, nullptr);
    MoveWindow(window, 0, 0, 100, 100, false);
    SetWindowLongA(window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&CountingProc));
    auto updatedAt = [&](std::uint32_t ms) {
        gFakeMilliseconds = ms;
        gPaints = 0;
        InvalidateRect(window, nullptr, true);
        dialog.UpdateWindow();
        return gPaints == 1;
    };
    constexpr std::uint32_t tick = 16;
    EXPECT_FALSE(updatedAt(100 * tick));  // the first call only starts the clock
    EXPECT_FALSE(updatedAt(105 * tick + tick - 1));  // 5 ticks later
    EXPECT_TRUE(updatedAt(106 * tick));              // 6 ticks
    EXPECT_FALSE(updatedAt(111 * tick));
    EXPECT_TRUE(updatedAt(112 * tick));
    GLOB_SetProcessClock(previous);
}

TEST_F(ADMC_DialogBaseTest, ItemHelpersReachTheItems)
{
    ADM_DialogTemplate t;
    t.width = 100;
    t.height = 100;
    t.items = {{1, kADMTextEditType, {0, 0, 50, 10}, "", 0}, {2, kADMPopupListType, {0, 20, 50, 30}, "", 0}};
    ADM_GetModel().AddDialogResource(kResource + 1, t);
    ADMC_RecordingDialog dialog;
    dialog.Create("i", kResource + 1, 1, 0);
    dialog.SetItemText(1, std::string(300, 'x'));
    EXPECT_EQ(dialog.GetItemText(1).size(), 255u);
    dialog.SetItemFloatRange(1, 0.5f, 2.0f, 1, true);
    ADMItemRef item = ADM_DialogGetItem(dialog.GetDialogRef(), 1);
    EXPECT_EQ(item->units, kADMPercentUnits);
    EXPECT_FLOAT_EQ(item->minValue, 50.0f);
    EXPECT_FLOAT_EQ(item->maxValue, 200.0f);
    EXPECT_EQ(item->precision, 1);
    dialog.EnableItem(1, false, true);
    EXPECT_FALSE(item->enabled);
    EXPECT_EQ(item->invalidations, 1);

    ADMListRef list = ADM_ItemGetList(ADM_DialogGetItem(dialog.GetDialogRef(), 2));
    for (int i = 0; i < 3; ++i)
        ADM_ListInsertEntry(list, i);
    dialog.SelectListEntry(2, 2);
    EXPECT_EQ(dialog.GetSelectedListEntry(2), 2);
    dialog.MoveItem(1, 7, 9);
    EXPECT_EQ(ADM_ItemGetBoundsRect(item), (ADM_Rect{7, 9, 57, 19}));
}

TEST(ADMC_HostWindowTest, FlagsAndLayersByStyle)
{
    constexpr std::uint32_t b25 = 1u << 25, b27 = 1u << 27, b28 = 1u << 28, b30 = 1u << 30, b31 = 1u << 31;
    EXPECT_EQ(ADMC_DialogBase::GetHostWindowFlags(0), b31 | b27 | b25);
    EXPECT_EQ(ADMC_DialogBase::GetHostWindowFlags(3), b30 | b28 | b27 | b25);
    EXPECT_EQ(ADMC_DialogBase::GetHostWindowFlags(5), b31 | b30 | b28 | b27 | b25);
    EXPECT_EQ(ADMC_DialogBase::GetHostWindowFlags(7), b28 | b27 | b25);
    EXPECT_EQ(ADMC_DialogBase::GetHostWindowLayer(0x10000), 3);
    EXPECT_EQ(ADMC_DialogBase::GetHostWindowLayer(7), 2);
    EXPECT_THROW(ADMC_DialogBase::GetHostWindowFlags(1), GLIB_FatalException);
    EXPECT_THROW(ADMC_DialogBase::GetHostWindowLayer(11), GLIB_FatalException);
}
}  // namespace
