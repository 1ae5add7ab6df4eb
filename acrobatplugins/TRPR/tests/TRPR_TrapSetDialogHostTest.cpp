// The trap set dialog host: the starting status from the page's parameter
// sets, the texts of page and selection trapping, switching between the two
// dialogs with position, parameters and status carried along, Cancel and OK,
// and the dialog shown first after the settings were saved and restored.

#include <gtest/gtest.h>

#include "TRPR/dialogs/TRPR_AdvTrapSetDialog.h"
#include "TRPR/TRPR_OperationType.h"
#include "TRPR/dialogs/TRPR_SimpleTrapSetDialog.h"
#include "TRPR/dialogs/TRPR_TrapSetDialogHost.h"
#include "TRPR_TrapSetTestSupport.h"
#include "XCHG/XCHG_PluginPreferences.h"

#include <functional>

namespace
{
using Simple = TRPR_SimpleTrapSetDialog;
using Advanced = TRPR_AdvTrapSetDialog;

class TRPR_TrapSetDialogHostTest : public ::testing::Test
{
protected:
    TRPR_TrapSetTestHost host;
    TPDF_TrappingParameters defaults{static_cast<const GLOB_Doc*>(nullptr)};
    TRPR_TrapSetDialogHost dialogs;
    TPDF_TrappingInfo page = TRPR_TestInfo();

    void SetUp() override { dialogs.Create(0); }

    static void Script(std::function<void(ADMDialogRef)> action) { ADM_GetModel().PushModalScript(std::move(action)); }
    static TPDF_TrappingParameters SetWithWidth(double width)
    {
        TPDF_TrappingParameters set(static_cast<const GLOB_Doc*>(nullptr));
        set.SetTrapWidth(width);
        return set;
    }
};

TEST_F(TRPR_TrapSetDialogHostTest, StartingStatusComesFromThePagesParameterSets)
{
    struct Case
    {
        const char* what;
        bool trapParams;
        double trapWidth;
        bool processPlan;
        const char* status;
        double shownWidth;
    };
    const Case cases[] = {
        {"no sets", false, 0, false, "Default", 0.25},
        {"page set equal to the defaults", true, 0.25, false, "Default", 0.25},
        {"page set of its own", true, 0.5, false, "From PDF file", 0.5},
        {"process plan only", false, 0, true, "From process plan", 0.75},
        {"page set before the process plan", true, 0.5, true, "From PDF file", 0.5},
    };
    for (const Case& c : cases)
    {
        page = TRPR_TestInfo();
        if (c.trapParams)
            page.SetTrapParams(SetWithWidth(c.trapWidth));
        if (c.processPlan)
            page.SetParameterSet("JTPPARAMS", SetWithWidth(0.75));
        Script([&](ADMDialogRef d) {
            EXPECT_EQ(d->resourceID, Simple::kResourceID) << c.what;
            EXPECT_EQ(TRPR_Text(d, Simple::kStatusItem), c.status) << c.what;
            EXPECT_FLOAT_EQ(TRPR_Value(d, Simple::kWidthItem), static_cast<float>(c.shownWidth)) << c.what;
            TRPR_Click(d, Simple::kOKItem);
        });
        EXPECT_TRUE(dialogs.Run(page, defaults, TRPR_kTrapPage)) << c.what;
        EXPECT_DOUBLE_EQ(dialogs.GetTrappingInfo().GetTrapParams().GetTrapWidth(), c.shownWidth) << c.what;
        EXPECT_EQ(page.HasTrapParams(), c.trapParams) << c.what;  // the page itself is never changed
    }
}

TEST_F(TRPR_TrapSetDialogHostTest, SelectionTrappingHasItsOwnTextsAndTheCommonBordersOption)
{
    Script([](ADMDialogRef d) {
        EXPECT_EQ(d->title, u"Trap Selection");
        EXPECT_EQ(TRPR_Text(d, Simple::kOKItem), "Trap Selection");
        EXPECT_EQ(TRPR_Text(d, Simple::kDeleteTrapsItem), "Delete traps in selection");
        EXPECT_TRUE(ADM_ItemIsVisible(TRPR_Item(d, Simple::kCommonBordersItem)));
        TRPR_Click(d, Simple::kOKItem);
    });
    EXPECT_TRUE(dialogs.Run(page, defaults, TRPR_kTrapSelection));
    Script([](ADMDialogRef d) {
        EXPECT_EQ(TRPR_Text(d, Simple::kOKItem), "Trap Page");
        EXPECT_EQ(TRPR_Text(d, Simple::kDeleteTrapsItem), "Delete existing traps");
        EXPECT_FALSE(ADM_ItemIsVisible(TRPR_Item(d, Simple::kCommonBordersItem)));
    });
    EXPECT_FALSE(dialogs.Run(page, defaults, 1));  // any other operation traps the page
}

TEST_F(TRPR_TrapSetDialogHostTest, SwitchingCarriesPositionParametersAndStatusAndCancelReturnsFalse)
{
    Script([](ADMDialogRef d) {
        TRPR_Enter(d, Simple::kHeightItem, 0.6f);
        TRPR_Click(d, Simple::kSwitchItem);
    });
    Script([](ADMDialogRef d) {
        EXPECT_EQ(d->resourceID, Advanced::kResourceID);
        EXPECT_EQ(TRPR_Text(d, Advanced::kStatusItem), "Modified/unsaved");
        EXPECT_FLOAT_EQ(TRPR_Value(d, 1913), 0.6f);
        ADM_OperatorMoveDialog(d, {200, 150, 200 + d->bounds.Width(), 150 + d->bounds.Height()}, true);
        TRPR_Click(d, Advanced::kSwitchItem);
    });
    Script([](ADMDialogRef d) {
        EXPECT_EQ(d->resourceID, Simple::kResourceID);
        EXPECT_EQ(d->bounds.left, 200);
        EXPECT_EQ(d->bounds.top, 150);
        EXPECT_EQ(TRPR_Text(d, Simple::kStatusItem), "Modified/unsaved");
        EXPECT_FLOAT_EQ(TRPR_Value(d, Simple::kHeightItem), 0.6f);
        TRPR_Click(d, Simple::kCancelItem);
    });
    EXPECT_FALSE(dialogs.Run(page, defaults, TRPR_kTrapPage));
    EXPECT_FALSE(dialogs.IsAdvancedShown());
    // The next run starts again from the page.
    Script([](ADMDialogRef d) {
        EXPECT_EQ(TRPR_Text(d, Simple::kStatusItem), "Default");
        EXPECT_FLOAT_EQ(TRPR_Value(d, Simple::kHeightItem), 0.25f);
        TRPR_Click(d, Simple::kOKItem);
    });
    EXPECT_TRUE(dialogs.Run(page, defaults, TRPR_kTrapPage));
}

TEST_F(TRPR_TrapSetDialogHostTest, TheDialogShownLastOpensFirstAfterARestart)
{
    Script([](ADMDialogRef d) { TRPR_Click(d, Simple::kSwitchItem); });
    Script([](ADMDialogRef d) { TRPR_Click(d, Advanced::kOKItem); });
    EXPECT_TRUE(dialogs.Run(page, defaults, TRPR_kTrapPage));
    {
        XCHG_PluginPreferences store;
        store.Load(nullptr, "TrapperPrefs");
        dialogs.SaveSettings(store);
        store.Save();
    }
    XCHG_PluginPreferences store;
    store.Load(nullptr, "TrapperPrefs");
    GLOB_Object saved = store.Get("TrapSet");
    ASSERT_FALSE(saved.IsEmpty());
    EXPECT_TRUE(saved.GetBoolean("TrapSetAdv", false));
    EXPECT_FALSE(saved.Get("Thresholds").IsEmpty());
    EXPECT_FALSE(saved.Get("TrapSetDir").IsEmpty());

    TRPR_TrapSetDialogHost restarted;
    restarted.Create(4);
    restarted.RestoreSettings(store);
    EXPECT_TRUE(restarted.IsAdvancedShown());
    EXPECT_TRUE(restarted.GetAdvancedDialog()->IsAdvancedEditor());
    Script([](ADMDialogRef d) { EXPECT_EQ(d->resourceID, Advanced::kResourceID); });
    EXPECT_FALSE(restarted.Run(page, defaults, TRPR_kTrapPage));

    XCHG_PluginPreferences empty;
    empty.Load(nullptr, "NoSuchPrefs");
    TRPR_TrapSetDialogHost fresh;
    fresh.Create(2);
    fresh.RestoreSettings(empty);
    EXPECT_FALSE(fresh.IsAdvancedShown());
    EXPECT_FALSE(fresh.GetAdvancedDialog()->IsAdvancedEditor());
}
}  // namespace
