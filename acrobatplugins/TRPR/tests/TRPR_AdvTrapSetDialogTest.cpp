// The advanced trap set dialog run modally through the headless dialog
// manager: its panels, number, percent, choice and box items against their
// parameters, the Geometry items of the advanced editor, and the inks table:
// rows in trapping order, typed cells checked and formatted, the column-wide
// header edits, treat-as-black, the arrow steps, and a pending refused cell
// that holds the panel and the buttons.

#include <gtest/gtest.h>

#include "ADMW/ADMW_StringEntryDialog.h"
#include "TRPR/dialogs/TRPR_AdvTrapSetDialog.h"
#include "TRPR/editor/TRPR_ColorsTable.h"
#include "TRPR/resources/TRPR_Resources.h"
#include "TRPR_TrapSetTestSupport.h"
#include "XUTL/XUTL_BlendColors.h"
#include "tree/TREE_EditControl.h"
#include "tree/TREE_Grid.h"
#include "win/WIN_Api.h"
#include "win/WIN_Input.h"
#include "testsupport/VX_LogCapture.h"

#include <functional>

namespace
{
using Dialog = TRPR_AdvTrapSetDialog;
using Inks = TRPR_AdvTrapSetInksTable;

class TRPR_AdvTrapSetDialogTest : public ::testing::Test
{
protected:
    TRPR_TrapSetTestHost host;
    TPDF_TrappingInfo page = TRPR_TestInfo();
    Dialog dialog{"TrapSet"};
    std::int32_t x = 0, y = 0;
    std::int32_t status = 0;
    std::string name;

    void SetUp() override { page.SetTrapParams(TPDF_TrappingParameters(static_cast<const GLOB_Doc*>(nullptr))); }

    std::int32_t Run(std::function<void(ADMDialogRef)> operatorActions)
    {
        ADM_GetModel().PushModalScript(std::move(operatorActions));
        return dialog.Run(page, x, y, "Trap Page", "Delete existing traps", false, status, name);
    }
    TPDF_TrappingParameters Working() const { return dialog.GetTrappingInfo().GetTrapParams(); }

    // The operator picks a panel in the list.
    void Pick(ADMDialogRef d, std::int32_t panel)
    {
        ADMItemRef list = TRPR_Item(d, Dialog::kPanelList);
        ADM_EntryActivate(ADM_ListIndexEntry(ADM_ItemGetList(list), panel), true);
        ADM_SendNotification(d, list, kADMUserChangedNotifier);
    }
    void Choose(ADMDialogRef d, std::int32_t item, std::int32_t index)
    {
        ADMW_SelectListEntry(d, item, index);
        ADM_SendNotification(d, TRPR_Item(d, item), kADMUserChangedNotifier);
    }
    Inks& Table() { return *dialog.GetInksTable(); }
    TREE_Grid& Grid() { return *Table().GetCore()->Grid(); }
    // Types into a cell and confirms; whether the editor closed (accepted).
    bool Type(std::int32_t row, std::int32_t column, const std::string& text)
    {
        Grid().DoubleClick(row, column);
        TREE_EditControl* edit = TREE_EditControl::FromWindow(Table().GetCore()->GetEditor());
        if (!edit)
            return false;
        edit->SetText(text);
        Grid().Notify(TREE_Notification::kEditConfirmed);
        return Table().GetCore()->GetEditor() == nullptr;
    }
    std::vector<std::string> Column(std::int32_t column)
    {
        std::vector<std::string> cells;
        for (std::int32_t row = 0; row < Table().GetRowCount(); ++row)
            cells.push_back(Table().GetCellText(row, column));
        return cells;
    }
    std::vector<std::string> BoxTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& box : WIN_MessageBoxes())
            texts.push_back(box.text);
        return texts;
    }
};

TEST(TRPR_ColorantSwatchTest, SwatchesFollowTheInksCMYK)
{
    struct Case
    {
        std::vector<double> cmyk;
        std::array<std::uint8_t, 3> rgb;
    };
    const Case cases[] = {
        {{1, 0, 0, 0}, {0, 255, 255}},       {{0, 0, 0, 1}, {0, 0, 0}},        {{0.3, 1, 1, 1}, {0, 0, 0}},
        {{0.5, 0.2, 0, 0}, {127, 204, 255}}, {{2, 0, 0, 0}, {0, 255, 255}},    {{0, 0, 0.25}, {255, 255, 191}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(TRPR_ColorantSwatchUnblended(CPDF_Color(c.cmyk)), c.rgb);
        std::array<std::uint8_t, 3> blended = c.rgb;
        XUTL_BlendColors(blended[0], blended[1], blended[2]);
        EXPECT_EQ(TRPR_ColorantSwatch(CPDF_Color(c.cmyk)), blended);
    }
}

TEST_F(TRPR_AdvTrapSetDialogTest, PanelListShowsOnePanelAtATimeAndKeepsItAcrossRuns)
{
    Run([&](ADMDialogRef d) {
        EXPECT_EQ(TRPR_Item(d, Dialog::kListPlaceholder), nullptr);
        EXPECT_EQ(TRPR_Item(d, Dialog::kPanelPlaceholder), nullptr);
        ADMListRef list = ADM_ItemGetList(TRPR_Item(d, Dialog::kPanelList));
        ASSERT_EQ(ADM_ListNumberOfEntries(list), 7);
        char text[32];
        ADM_EntryGetText(ADM_ListIndexEntry(list, 6), text, sizeof text);
        EXPECT_STREQ(text, "Thin Lines");
        EXPECT_TRUE(ADM_ItemIsVisible(TRPR_Item(d, 1912)));
        EXPECT_FALSE(ADM_ItemIsVisible(TRPR_Item(d, 1936)));
        EXPECT_FALSE(ADM_ItemIsVisible(TRPR_Item(d, 1963)));
        Pick(d, TRPR_kPanelBlack);
        EXPECT_FALSE(ADM_ItemIsVisible(TRPR_Item(d, 1912)));
        EXPECT_TRUE(ADM_ItemIsVisible(TRPR_Item(d, 1936)));
        EXPECT_EQ(d->defaultItemID, Dialog::kOKItem);
        TRPR_Click(d, Dialog::kCancelItem);
    });
    EXPECT_EQ(dialog.GetCurrentPanel(), TRPR_kPanelBlack);
    Run([](ADMDialogRef d) { EXPECT_TRUE(ADM_ItemIsVisible(TRPR_Item(d, 1936))); });
}

TEST_F(TRPR_AdvTrapSetDialogTest, ItemsShowAndSetTheirParametersPercentFieldsTimesHundred)
{
    TPDF_TrappingParameters set = page.GetTrapParams();
    set.SetSlidingTrapLimit(0.7);
    set.SetImageResolution(300);
    set.SetBitmapTrapping(2);
    Run([&](ADMDialogRef d) {
        EXPECT_FLOAT_EQ(TRPR_Value(d, 1919), 70.0f);
        EXPECT_EQ(TRPR_Item(d, 1919)->units, kADMPercentUnits);
        EXPECT_FLOAT_EQ(TRPR_Item(d, 1919)->maxValue, 100.0f);
        TRPR_Enter(d, 1916, 2.5f);
        TRPR_Enter(d, 1919, 40.0f);
        EXPECT_EQ(TRPR_Text(d, Dialog::kStatusItem), "Modified/unsaved");
        Pick(d, TRPR_kPanelBlack);
        TRPR_Enter(d, 1936, 80.0f);
        TRPR_Click(d, 1938);
        Pick(d, TRPR_kPanelImages);
        EXPECT_FLOAT_EQ(TRPR_Value(d, 1955), 300.0f);
        EXPECT_EQ(ADMW_GetSelectedListEntry(d, 1958), 2);
        Choose(d, 1953, 3);
        Pick(d, TRPR_kPanelThinLines);
        TRPR_Enter(d, 1986, 2.0f);
        TRPR_Click(d, Dialog::kOKItem);
    });
    const TPDF_TrappingParameters w = Working();
    EXPECT_DOUBLE_EQ(w.GetCommonDensityLimit(), 2.5);
    EXPECT_NEAR(w.GetSlidingTrapLimit(), 0.4, 1e-7);
    EXPECT_NEAR(w.GetBlackColorLimit(), 0.8, 1e-7);
    EXPECT_NEAR(w.GetOpacityColorLimit(), 0.8, 1e-7);
    EXPECT_NE(w.GetBlackFillOverprint(), set.GetBlackFillOverprint());
    EXPECT_EQ(w.GetImageTrapPlacement(), 3);
    EXPECT_DOUBLE_EQ(w.GetBlackStrokeWidthOverprintLimit(), 2.0);
}

TEST_F(TRPR_AdvTrapSetDialogTest, WidthCarriesTheHeightAlongWhileTypedAndWhenCommitted)
{
    Run([&](ADMDialogRef d) {
        ADMItemRef width = TRPR_Item(d, 1912);
        ADM_SendNotification(d, width, "ADM Text Selection Change Notification");
        ADM_ItemSetText(width, "0.9");
        ADM_SendNotification(d, width, "ADM Intermediate Changed Notifier");
        EXPECT_EQ(TRPR_Text(d, 1913), "0.9");
        TRPR_Enter(d, 1912, 1.25f);
        EXPECT_FLOAT_EQ(TRPR_Value(d, 1913), 1.25f);
        TRPR_Click(d, Dialog::kOKItem);
    });
    EXPECT_DOUBLE_EQ(Working().GetTrapWidth(), 1.25);
    EXPECT_DOUBLE_EQ(Working().GetTrapHeight(), 1.25);
}

TEST_F(TRPR_AdvTrapSetDialogTest, GeometryIsTheAdvancedEditorsAndMiterLimitFollowsTheJoin)
{
    Run([&](ADMDialogRef d) {
        Pick(d, TRPR_kPanelGeometry);
        for (std::int32_t item : {1923, 1925, 1927, 1928, 1929})
            EXPECT_FALSE(TRPR_Enabled(d, item)) << item;
    });
    dialog.SetAdvancedEditor(true);
    page.GetTrapParams().SetLineJoinStyle(0);
    Run([&](ADMDialogRef d) {
        EXPECT_TRUE(TRPR_Enabled(d, 1925));
        EXPECT_EQ(ADMW_GetSelectedListEntry(d, 1925), 0);
        EXPECT_TRUE(TRPR_Enabled(d, 1927));
        Choose(d, 1925, 1);
        EXPECT_FALSE(TRPR_Enabled(d, 1927));
        Choose(d, 1925, 0);
        EXPECT_TRUE(TRPR_Enabled(d, 1927));
        Choose(d, 1925, 2);
        TRPR_Click(d, Dialog::kOKItem);
    });
    EXPECT_EQ(Working().GetLineJoinStyle(), 2);
}

TEST_F(TRPR_AdvTrapSetDialogTest, InksTableListsInksInTrappingOrderWithTheirValues)
{
    page = TRPR_TestInfo({"Black", "Cyan"});
    page.SetTrapParams(TPDF_TrappingParameters(static_cast<const GLOB_Doc*>(nullptr)));
    page.GetTrapParams().SetColorantZoneDetails("Cyan", TPDF_ColorantZoneDetail(0.3, 0.5));
    Run([&](ADMDialogRef d) {
        Pick(d, TRPR_kPanelInks);
        EXPECT_EQ(Column(Inks::kColorantColumn), (std::vector<std::string>{"Black", "Cyan", "Magenta", "Yellow"}));
        EXPECT_EQ(Column(Inks::kTypeColumn), (std::vector<std::string>(4, "Normal")));
        EXPECT_EQ(Column(Inks::kDensityColumn),
                  (std::vector<std::string>{"1.700", "0.610", "0.760", "0.160"}));
        EXPECT_EQ(Column(Inks::kStepLimitColumn), (std::vector<std::string>{"25", "30", "25", "25"}));
        EXPECT_EQ(Column(Inks::kScalingColumn), (std::vector<std::string>{"100", "50", "100", "100"}));
        // Black's density 1.7 is at least the black density limit; the others are not.
        EXPECT_TRUE(Table().GetCheckState(0, Inks::kBlackColumn));
        EXPECT_FALSE(Table().GetCheckState(1, Inks::kBlackColumn));
        TRPR_Click(d, Dialog::kCancelItem);
    });
}

TEST_F(TRPR_AdvTrapSetDialogTest, TypedCellsAreCheckedFormattedAndStored)
{
    Run([&](ADMDialogRef d) {
        Pick(d, TRPR_kPanelInks);
        EXPECT_TRUE(Type(0, Inks::kDensityColumn, "0.5"));
        EXPECT_EQ(Table().GetCellText(0, Inks::kDensityColumn), "0.500");
        EXPECT_EQ(TRPR_Text(d, Dialog::kStatusItem), "Modified/unsaved");
        EXPECT_TRUE(Type(1, Inks::kStepLimitColumn, "50"));
        EXPECT_TRUE(Type(2, Inks::kScalingColumn, "75.4"));
        EXPECT_EQ(Table().GetCellText(2, Inks::kScalingColumn), "75");
        struct Refused
        {
            std::int32_t column;
            const char* text;
            const char* message;
        };
        const Refused refused[] = {
            {Inks::kDensityColumn, "12", "The value must be between 0 and 10."},
            {Inks::kDensityColumn, "abc", "The value must be between 0 and 10."},
            {Inks::kStepLimitColumn, "102", "The value must be between 0% and 101%."},
            {Inks::kStepLimitColumn, "", "The value must be between 0% and 101%."},
            {Inks::kScalingColumn, "101", "The value must be between 0% and 100%."},
        };
        for (const Refused& r : refused)
        {
            const std::size_t shown = BoxTexts().size();
            EXPECT_FALSE(Type(3, r.column, r.text)) << r.text;
            ASSERT_EQ(BoxTexts().size(), shown + 1) << r.text;
            EXPECT_EQ(BoxTexts().back(), r.message) << r.text;
            Grid().Notify(TREE_Notification::kEditCancelled);
        }
        TRPR_Click(d, Dialog::kOKItem);
    });
    const TPDF_TrappingInfo info = dialog.GetTrappingInfo();
    EXPECT_DOUBLE_EQ(info.GetTrappingDetails().FindColorant("Cyan").GetNeutralDensity(), 0.5);
    EXPECT_DOUBLE_EQ(Working().GetColorantZoneDetails("Magenta").GetStepLimit(), 0.5);
    EXPECT_DOUBLE_EQ(Working().GetColorantZoneDetails("Yellow").GetTrapColorScaling(), 0.75);
    EXPECT_DOUBLE_EQ(Working().GetColorantZoneDetails("Black").GetStepLimit(), 0.25);
}

TEST_F(TRPR_AdvTrapSetDialogTest, APendingRefusedCellHoldsThePanelAndEveryButton)
{
    std::int32_t result = Run([&](ADMDialogRef d) {
        Pick(d, TRPR_kPanelInks);
        EXPECT_FALSE(Type(0, Inks::kStepLimitColumn, "150"));
        Pick(d, TRPR_kPanelGeneral);
        EXPECT_EQ(dialog.GetCurrentPanel(), TRPR_kPanelInks);
        ADMListRef list = ADM_ItemGetList(TRPR_Item(d, Dialog::kPanelList));
        EXPECT_TRUE(ADM_EntryIsSelected(ADM_ListIndexEntry(list, TRPR_kPanelInks)));
        EXPECT_FALSE(ADM_EntryIsSelected(ADM_ListIndexEntry(list, TRPR_kPanelGeneral)));
        TRPR_Click(d, Dialog::kOKItem);
        TRPR_Click(d, Dialog::kSwitchItem);
        EXPECT_FALSE(d->ended);
        TREE_EditControl::FromWindow(Table().GetCore()->GetEditor())->SetText("40");
        Grid().Notify(TREE_Notification::kEditConfirmed);
        TRPR_Click(d, Dialog::kOKItem);
    });
    EXPECT_EQ(result, Dialog::kResultOK);
    EXPECT_DOUBLE_EQ(Working().GetColorantZoneDetails("Cyan").GetStepLimit(), 0.4);
}

TEST_F(TRPR_AdvTrapSetDialogTest, HeaderEntrySetsEveryInkAndTheDefaultStepLimit)
{
    Run([&](ADMDialogRef d) {
        Pick(d, TRPR_kPanelInks);
        ADM_GetModel().PushModalScript([](ADMDialogRef entry) {
            ADM_ItemSetText(ADM_DialogGetItem(entry, ADMW_StringEntryDialog::kEditItem), "40");
            ADM_ClickItem(ADM_DialogGetItem(entry, ADMW_StringEntryDialog::kOKItem));
        });
        HWND grid = Table().GetCore()->GetGridWindow();
        SendMessageA(grid, WM_LBUTTONDOWN, 0, Grid().TitlePoint(Inks::kStepLimitColumn));
        SendMessageA(grid, WM_LBUTTONUP, 0, Grid().TitlePoint(Inks::kStepLimitColumn));
        EXPECT_EQ(Column(Inks::kStepLimitColumn), std::vector<std::string>(4, "40"));
        TRPR_Click(d, Dialog::kOKItem);
    });
    for (const char* ink : {"Cyan", "Magenta", "Yellow", "Black"})
        EXPECT_DOUBLE_EQ(Working().GetColorantZoneDetails(ink).GetStepLimit(), 0.4) << ink;
    EXPECT_DOUBLE_EQ(Working().GetDefaultStepLimit(), 0.4);
}

TEST_F(TRPR_AdvTrapSetDialogTest, TreatAsBlackStoresAnOverrideOnlyAgainstTheDensityRule)
{
    Run([&](ADMDialogRef d) {
        Pick(d, TRPR_kPanelInks);
        Grid().Click(3, Inks::kBlackColumn);  // Black, ticked by its density: cleared
        EXPECT_FALSE(Table().GetCheckState(3, Inks::kBlackColumn));
        TRPR_Click(d, Dialog::kOKItem);
    });
    EXPECT_TRUE(Working().GetColorantZoneDetails("Black").HasTreatAsBlack());
    EXPECT_FALSE(Working().GetColorantZoneDetails("Black").GetTreatAsBlack());
    page = dialog.GetTrappingInfo();
    Run([&](ADMDialogRef d) {
        EXPECT_FALSE(Table().GetCheckState(3, Inks::kBlackColumn));
        Grid().Click(3, Inks::kBlackColumn);
        TRPR_Click(d, Dialog::kOKItem);
    });
    EXPECT_FALSE(Working().GetColorantZoneDetails("Black").HasTreatAsBlack());
}

TEST_F(TRPR_AdvTrapSetDialogTest, ArrowsSwapNeighbouringInksInTheTrappingOrder)
{
    Run([&](ADMDialogRef d) {
        Pick(d, TRPR_kPanelInks);
        Grid().Click(0, Inks::kColorantColumn);
        EXPECT_FALSE(TRPR_Enabled(d, Dialog::kUpItem));
        EXPECT_TRUE(TRPR_Enabled(d, Dialog::kDownItem));
        TRPR_Click(d, Dialog::kUpItem);  // disabled: nothing happens
        EXPECT_EQ(TRPR_Text(d, Dialog::kStatusItem), "Default");
        Grid().Click(1, Inks::kColorantColumn);
        EXPECT_TRUE(TRPR_Enabled(d, Dialog::kColorantOrderLabel));
        TRPR_Click(d, Dialog::kUpItem);
        EXPECT_EQ(Column(Inks::kColorantColumn), (std::vector<std::string>{"Magenta", "Cyan", "Yellow", "Black"}));
        EXPECT_EQ(Table().GetSelectedRow(), 0);
        EXPECT_FALSE(TRPR_Enabled(d, Dialog::kUpItem));
        EXPECT_EQ(TRPR_Text(d, Dialog::kStatusItem), "Modified/unsaved");
        TRPR_Click(d, Dialog::kOKItem);
    });
    EXPECT_EQ(dialog.GetTrappingInfo().GetTrappingDetails().GetTrapOrder(),
              (std::vector<std::string>{"Magenta", "Cyan", "Yellow", "Black"}));
}

TEST_F(TRPR_AdvTrapSetDialogTest, SwitchingFromTheInksPanelStoresTheTableFirst)
{
    EXPECT_EQ(Run([&](ADMDialogRef d) {
                  Pick(d, TRPR_kPanelInks);
                  EXPECT_TRUE(Type(0, Inks::kStepLimitColumn, "60"));
                  TRPR_Click(d, Dialog::kSwitchItem);
              }),
              Dialog::kResultSwitch);
    EXPECT_DOUBLE_EQ(Working().GetColorantZoneDetails("Cyan").GetStepLimit(), 0.6);
    EXPECT_EQ(status, TRPR_kTrapSetModified);
}

TEST(TRPR_AdvTrapSetDialogBundleTest, ThePluginsOwnResourcesCarryTheTablesCheckBoxPictures)
{
    // The plug-in's resource bundle as it ships, not the tests' own.
    TRPR_TrapSetTestHost host(TRPR_GetResourceText());
    TPDF_TrappingInfo page = TRPR_TestInfo();
    page.SetTrapParams(TPDF_TrappingParameters(static_cast<const GLOB_Doc*>(nullptr)));
    Dialog dialog{"TrapSet"};
    std::int32_t x = 0, y = 0, status = 0;
    std::string name;
    VX_LogCapture log;
    bool tableMade = false;
    ADM_GetModel().PushModalScript([&](ADMDialogRef d) {
        ADMItemRef list = TRPR_Item(d, Dialog::kPanelList);
        ADM_EntryActivate(ADM_ListIndexEntry(ADM_ItemGetList(list), TRPR_kPanelInks), true);
        ADM_SendNotification(d, list, kADMUserChangedNotifier);
        tableMade = dialog.GetInksTable() && dialog.GetInksTable()->GetRowCount() == 4;
        TRPR_Click(d, Dialog::kCancelItem);
    });
    dialog.Run(page, x, y, "Trap Page", "Delete existing traps", false, status, name);
    EXPECT_TRUE(tableMade);
    for (const std::string& text : log.Texts())
        EXPECT_EQ(text.find("Failed to load checkbox"), std::string::npos) << text;
}

TEST_F(TRPR_AdvTrapSetDialogTest, APageWithoutInksShowsAnEmptyTable)
{
    page = TPDF_TrappingInfo(static_cast<const GLOB_Doc*>(nullptr));
    page.SetTrapParams(TPDF_TrappingParameters(static_cast<const GLOB_Doc*>(nullptr)));
    Run([&](ADMDialogRef d) {
        Pick(d, TRPR_kPanelInks);
        EXPECT_EQ(Table().GetRowCount(), 0);
        TRPR_Click(d, Dialog::kOKItem);
    });
}
}  // namespace
