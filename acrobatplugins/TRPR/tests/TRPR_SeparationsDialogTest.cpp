// The separations palette driven through the dialog manager's stand-in: the
// tint ramps it builds, the operator's clicks and drags on the list, the
// compact buttons, and what it tells the plug-in.

#include <gtest/gtest.h>

#include "GLIB/GLIB_Callback.h"
#include "TRPR/messages/TRPR_SeparationViewerCloseMsg.h"
#include "TRPR/editor/TRPR_SeparationsDialog.h"
#include "TRPR/messages/TRPR_UpdateSeparationsMsg.h"
#include "TRPR_TestSupport.h"
#include "XCHG/XCHG_PluginPreferences.h"

#include <algorithm>

namespace
{
using Dialog = TRPR_SeparationsDialog;
constexpr std::int32_t kMove = 1;

struct Counter : GLIB_MessageTarget
{
    void OnUpdate(const TRPR_UpdateSeparationsMsg&) { ++updates; }
    void OnClose(const TRPR_SeparationViewerCloseMsg&) { ++closes; }
    int updates = 0;
    int closes = 0;
};

class TRPR_SeparationsDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Dialog::RegisterResource();
        dialog = std::make_unique<Dialog>(TRPR_kTrapEditorMode);
        dialog->AddCallback(GLIB_NEW GLIB_Callback<Counter, TRPR_UpdateSeparationsMsg>(&counter, &Counter::OnUpdate));
        dialog->AddCallback(
            GLIB_NEW GLIB_Callback<Counter, TRPR_SeparationViewerCloseMsg>(&counter, &Counter::OnClose));
        ASSERT_NE(dialog->Create(nullptr, "VAXO:SeparationsDialog", Dialog::kResourceID, dialog->GetStyle()),
                  nullptr);
        list = dialog->GetItem(Dialog::kListItem);
        ASSERT_NE(list, nullptr);
        dialog->SetSeparations({"Cyan", "Gold", "Black"}, names, colors);
    }
    void TearDown() override { dialog.reset(); }

    // One tracker action on the list at x inside entry row.
    void Track(std::int32_t action, std::int32_t row, std::int32_t x, std::int32_t y = 10)
    {
        ADM_TrackAction(list, action, ADM_Point{x, row * Dialog::kEntryHeight + y});
    }
    std::vector<std::string> Visible() const
    {
        std::vector<std::string> out;
        for (const TRPR_SeparationState& state : dialog->GetSeparationStates())
            out.push_back(state.name);
        return out;
    }

    TRPR_TestHost host;
    Counter counter;
    std::unique_ptr<Dialog> dialog;
    ADMItemRef list = nullptr;
    const std::vector<std::string> names{"Cyan", "Magenta", "Yellow", "Black", "Gold"};
    const std::vector<CPDF_Color> colors{CPDF_Color({1, 0, 0, 0}), CPDF_Color({0, 1, 0, 0}), CPDF_Color({0, 0, 1, 0}),
                                         CPDF_Color({0, 0, 0, 1}), CPDF_Color({0, 0.2, 0.9, 0.1})};
};
}  // namespace

TEST_F(TRPR_SeparationsDialogTest, RampsRunFromWhiteThroughTheInkToDark)
{
    ASSERT_EQ(dialog->Entries().size(), 3u);
    EXPECT_EQ(ADM_ListNumberOfEntries(ADM_ItemGetList(list)), 3);
    const ADM_RGBColor white{0xFFFF, 0xFFFF, 0xFFFF};
    for (const auto& entry : dialog->Entries())
    {
        SCOPED_TRACE(entry->name);
        EXPECT_TRUE(entry->visible);
        EXPECT_EQ(entry->step, Dialog::kMiddleStep);
        EXPECT_EQ(entry->colors[0], white);
        EXPECT_EQ(entry->current, entry->colors[Dialog::kMiddleStep]);
        EXPECT_DOUBLE_EQ(entry->factors[0], 0.0);
        EXPECT_DOUBLE_EQ(entry->factors[12], 0.5);
        EXPECT_DOUBLE_EQ(entry->factors[Dialog::kMiddleStep], 1.0);
        EXPECT_DOUBLE_EQ(entry->factors[48], 48.0 / 49.0 * 2.0);
        // The dark half keeps the hue and lowers the value: the brightest
        // channel falls to (2 - f) of the ink's.
        const ADM_RGBColor& ink = entry->colors[Dialog::kMiddleStep];
        const ADM_RGBColor& dark = entry->colors[48];
        const double inkMax = std::max({ink.red, ink.green, ink.blue});
        const double darkMax = std::max({dark.red, dark.green, dark.blue});
        EXPECT_NEAR(darkMax, inkMax * (2.0 - entry->factors[48]), 1.0);
        EXPECT_LE(dark.red, ink.red);
        EXPECT_LE(dark.green, ink.green);
        EXPECT_LE(dark.blue, ink.blue);
    }
    // Black: every step a grey.
    const auto& black = *dialog->Entries()[2];
    EXPECT_EQ(black.index, 3);
    for (const ADM_RGBColor& c : black.colors)
        EXPECT_TRUE(c.red == c.green && c.green == c.blue);
    EXPECT_LT(black.colors[Dialog::kMiddleStep].red, 0x2000);

    // A separation that the page does not name takes the first colorant's colour.
    dialog->SetSeparations({"Cyan", "Unknown"}, names, colors);
    ASSERT_EQ(dialog->Entries().size(), 2u);
    EXPECT_EQ(dialog->Entries()[1]->index, 0);
    EXPECT_EQ(dialog->Entries()[1]->colors, dialog->Entries()[0]->colors);
    EXPECT_EQ(ADM_ListNumberOfEntries(ADM_ItemGetList(list)), 2);
}

TEST_F(TRPR_SeparationsDialogTest, VisibilityBoxTogglesOnAReleaseInsideIt)
{
    // Released outside the box: nothing changes, nothing is sent.
    Track(kADMButtonDownAction, 1, 10);
    Track(kMove, 1, 40);
    Track(kADMButtonUpAction, 1, 40);
    EXPECT_EQ(counter.updates, 0);
    EXPECT_EQ(Visible(), (std::vector<std::string>{"Cyan", "Gold", "Black"}));

    Track(kADMButtonDownAction, 1, 10);
    Track(kADMButtonUpAction, 1, 12);
    EXPECT_EQ(counter.updates, 1);
    EXPECT_EQ(Visible(), (std::vector<std::string>{"Cyan", "Black"}));
    EXPECT_FALSE(dialog->CompactButton(1)->IsChecked());

    Track(kADMButtonDownAction, 1, 10);
    Track(kADMButtonUpAction, 1, 10);
    EXPECT_EQ(counter.updates, 2);
    EXPECT_EQ(Visible(), (std::vector<std::string>{"Cyan", "Gold", "Black"}));

    // A disabled palette ignores the mouse.
    dialog->SetEnabled(false);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_FALSE(dialog->CompactButton(i)->IsEnabled()) << i;
    Track(kADMButtonDownAction, 0, 10);
    Track(kADMButtonUpAction, 0, 10);
    EXPECT_EQ(counter.updates, 2);
    EXPECT_EQ(Visible().size(), 3u);
}

TEST_F(TRPR_SeparationsDialogTest, DraggingTheMarkerSetsTheDisplayFactor)
{
    struct Case
    {
        std::int32_t releaseX;
        std::int32_t step;
    };
    const std::int32_t middle = 24 + Dialog::kMiddleStep;
    // Within 3 pixels of the middle the marker snaps to it; the ends clamp.
    const Case cases[] = {{middle + 2, 24}, {middle - 3, 24}, {middle + 4, 28}, {middle - 10, 14}, {200, 48}, {0, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.releaseX);
        const int before = counter.updates;
        Track(kADMButtonDownAction, 0, middle);
        Track(kMove, 0, c.releaseX);
        Track(kADMButtonUpAction, 0, c.releaseX);
        const Dialog::Entry& cyan = *dialog->Entries()[0];
        EXPECT_EQ(cyan.step, c.step);
        EXPECT_EQ(cyan.current, cyan.colors[static_cast<std::size_t>(c.step)]);
        EXPECT_EQ(counter.updates, before + 1);
        const auto states = dialog->GetSeparationStates();
        ASSERT_FALSE(states.empty());
        EXPECT_EQ(states[0], (TRPR_SeparationState{"Cyan", cyan.factors[static_cast<std::size_t>(c.step)]}));
    }

    // The drag of a hidden separation changes its colour but tells nobody.
    Track(kADMButtonDownAction, 2, 10);
    Track(kADMButtonUpAction, 2, 10);
    const int before = counter.updates;
    Track(kADMButtonDownAction, 2, middle);
    Track(kADMButtonUpAction, 2, middle + 10);
    EXPECT_EQ(dialog->Entries()[2]->step, 34);
    EXPECT_EQ(counter.updates, before);
}

TEST_F(TRPR_SeparationsDialogTest, PlugInSetsVisibilityWithoutAnUpdate)
{
    dialog->SetVisibleSeparations({"Cyan", "Gold", "Black"}, names, {0, 0, 0, 1, 0});
    EXPECT_EQ(Visible(), (std::vector<std::string>{"Black"}));
    EXPECT_FALSE(dialog->CompactButton(0)->IsChecked());
    EXPECT_TRUE(dialog->CompactButton(2)->IsChecked());
    EXPECT_EQ(counter.updates, 0);

    ADM_SendNotification(dialog->GetDialogRef(), nullptr, "ADM Close Hit Notifier");
    EXPECT_EQ(counter.closes, 1);
}

TEST_F(TRPR_SeparationsDialogTest, SmallPaletteShowsButtonsThatToggleSeparations)
{
    EXPECT_TRUE(dialog->IsListMode());
    EXPECT_FALSE(ADM_ItemIsVisible(dialog->CompactButton(0)->GetItemRef()));
    const ADM_Rect bounds = dialog->GetBoundsRect();
    ADM_OperatorMoveDialog(dialog->GetDialogRef(), ADM_Rect{bounds.left, bounds.top, bounds.left + 120, bounds.top + 50},
                           false);
    EXPECT_FALSE(dialog->IsListMode());
    EXPECT_FALSE(ADM_ItemIsVisible(list));
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(ADM_ItemIsVisible(dialog->CompactButton(i)->GetItemRef()));
    // Four buttons fit in a row of 120 pixels: the third stands beside the second.
    EXPECT_EQ(ADM_ItemGetBoundsRect(dialog->CompactButton(2)->GetItemRef()).left,
              ADM_ItemGetBoundsRect(dialog->CompactButton(1)->GetItemRef()).left + 28);

    ASSERT_TRUE(ADM_TrackAction(dialog->CompactButton(1)->GetItemRef(), kADMButtonUpAction));
    EXPECT_EQ(counter.updates, 1);
    EXPECT_EQ(Visible(), (std::vector<std::string>{"Cyan", "Black"}));

    ADM_OperatorMoveDialog(dialog->GetDialogRef(), bounds, false);
    EXPECT_TRUE(dialog->IsListMode());
    EXPECT_TRUE(ADM_ItemIsVisible(list));
}

TEST_F(TRPR_SeparationsDialogTest, PlacementKeepsWhetherThePaletteWasShown)
{
    XCHG_PluginPreferences store;
    store.Load(nullptr, "SeparationsPrefs");
    ADM_DialogShow(dialog->GetDialogRef(), true);
    ADM_OperatorMoveDialog(dialog->GetDialogRef(), ADM_Rect{40, 50, 240, 250}, true);
    dialog->SaveSettings(store);
    EXPECT_TRUE(store.Get("Seps").GetBoolean("Visible", false));

    ADM_DialogShow(dialog->GetDialogRef(), false);
    dialog->RestoreSettings(store);
    EXPECT_TRUE(ADM_DialogIsVisible(dialog->GetDialogRef()));
    EXPECT_EQ(dialog->GetBoundsRect().left, 40);
}
