// The screening properties editor driven through the headless dialog manager:
// the popups and labels it shows for the page and for groups, the screening
// it writes into the edited selection, the refusals, Apply to All, the
// messages it sends, the colour angles table, and the group list of the
// shared base (marks, painters, press-and-hold highlight).

#include <gtest/gtest.h>

#include "ADMT/ADMT_GridClass.h"
#include "ADMW/ADMW_Utils.h"
#include "GLIB/GLIB_Callback.h"
#include "GLIB/GLIB_New.h"
#include "TRPR/editor/TSHR_GroupEntryPainters.h"
#include "TRPR/messages/TSHR_PropertiesEditorHighlightGrpMsg.h"
#include "TRPR/screening/TTSL_ApplyPageScreenMsg.h"
#include "TRPR/screening/TTSL_ApplyPropertiesMsg.h"
#include "TRPR/screening/TTSL_ObjectColorAnglesTable.h"
#include "TRPR/screening/TTSL_ObjectKey.h"
#include "TRPR/screening/TTSL_PropertiesDialog.h"
#include "TRPR/screening/TTSL_PropertiesEditorCloseMsg.h"
#include "TRPR/screening/TTSL_RevertPropertiesMsg.h"
#include "TRPR_TestSupport.h"
#include "TSIF/TSIF_ScreeningTables.h"
#include "adm/ADM_ListEntries.h"
#include "testsupport/VX_LogCapture.h"
#include "tree/TREE_Grid.h"

#include <map>

namespace
{
using Dialog = TTSL_PropertiesDialog;

// Positions in the tables below.
constexpr std::int32_t kRound = 0;       // "Alpha 150": angles, curve "Press" may be overwritten, CMYK locked
constexpr std::int32_t kStochastic = 1;  // "Beta FM": patterns, curve "Linear" fixed, angles free
constexpr std::int32_t kLinear = 0, kAuto = 1, kPress = 2;

TSIF_ScreenSystem MakeSystem(const std::string& display, const std::string& family, std::int32_t type,
                         const std::string& curve, bool overwrite, bool reassign,
                         const std::vector<TSIF_ColorantEntry>& colorants)
{
    return TSIF_ScreenSystem(display, "", family, type, "", 150, 2400, 2400, curve, overwrite, "", reassign, colorants,
                             0, 0, 0, "", "", "");
}

void FillScreeningTables()
{
    TSIF_ClearTables();
    for (const char* curve : {"Linear", "%% AUTO %%", "Press"})
        TSIF_AddCalibrationName(curve);
    TSIF_AddScreenSystem(MakeSystem("Alpha 150", "Round", 0, "Press", true, false,
                                {{"Cyan", "Cyan", "", 15}, {"Magenta", "Magenta", "", 75},
                                 {"Yellow", "Yellow", "", 0}, {"Black", "Black", "", 45},
                                 {"Default", "Black", "", 45}}));
    TSIF_AddScreenSystem(MakeSystem("Beta FM", "FM", 1, "Linear", false, true, {{"Default", "", "P1", 0}}));
    for (auto [name, angle] : {std::pair{"Cyan", 15.0}, {"Magenta", 75.0}, {"Yellow", 0.0}, {"Black", 45.0}})
        TSIF_AddTemplateColorant("Round", name, angle);
    TSIF_AddTemplateColorant("FM", "P1", 0);
    TSIF_AddTemplateColorant("FM", "P2", 0);
}

// What a picture painter draws into a recording drawer over the entry.
std::vector<ADM_DrawOp> DrawnPicture(std::int32_t id, const ADM_Rect& entry)
{
    std::vector<ADM_DrawOp> ops;
    ADM_DrawerRec drawer;
    drawer.ops = &ops;
    TSHR_DrawPictureSwatch(id, entry, &drawer);
    return ops;
}

// The filled rectangles of a drawing with their colours, in order.
std::vector<std::string> PictureFills(const std::vector<ADM_DrawOp>& ops)
{
    std::vector<std::string> fills;
    for (const ADM_DrawOp& op : ops)
        if (op.kind == ADM_DrawOp::kFillRect)
            fills.push_back(std::to_string(op.rect.left) + "," + std::to_string(op.rect.top) + "," +
                            std::to_string(op.rect.right) + "," + std::to_string(op.rect.bottom) + " " +
                            std::to_string(op.color.red) + "/" + std::to_string(op.color.green) + "/" +
                            std::to_string(op.color.blue));
    return fills;
}

std::string PixelsText(const std::map<std::pair<std::int32_t, std::int32_t>, ADM_RGBColor>& pixels)
{
    std::string text;
    for (const auto& [at, color] : pixels)
        text += std::to_string(color.red) + "/" + std::to_string(color.green) + "/" + std::to_string(color.blue) + " ";
    return text;
}

class ScreeningListener : public GLIB_MessageTarget
{
public:
    void OnApply(const TTSL_ApplyPropertiesMsg&) { log.push_back("apply"); }
    void OnRevert(const TTSL_RevertPropertiesMsg& m) { log.push_back("revert " + std::to_string(m.lastSelectedGroup)); }
    void OnPage(const TTSL_ApplyPageScreenMsg& m)
    {
        std::string angles;
        for (std::int32_t a : m.pageScreen.GetAngles())
            angles += " " + std::to_string(a);
        log.push_back("page " + std::to_string(m.pageScreen.GetScreenID()) + " " +
                      std::to_string(m.pageScreen.GetCalibrationID()) + angles);
    }
    void OnClose(const TTSL_PropertiesEditorCloseMsg&) { log.push_back("close"); }
    void OnHighlight(const TSHR_PropertiesEditorHighlightGrpMsg& m)
    {
        log.push_back(std::string("highlight ") + (m.selectedOnly ? "only " : "all ") + std::to_string(m.index));
    }
    std::vector<std::string> log;
};

const std::vector<std::string> kPageColorants{"Cyan", "Magenta", "Yellow", "Black", "Gold"};
const std::vector<CPDF_Color> kPageColors{CPDF_Color({1, 0, 0, 0}), CPDF_Color({0, 1, 0, 0}), CPDF_Color({0, 0, 1, 0}),
                                      CPDF_Color({0, 0, 0, 1}), CPDF_Color({0, 0.2, 0.9, 0.1})};

TPDF_TintList OneTint(std::size_t colorant, double tint)
{
    TPDF_TintList tints(kPageColorants.size(), TPDF_TintRecord{0, 0, 0});
    tints[colorant] = {tint, 1, 0};
    return tints;
}

class TTSL_PropertiesDialogTest : public ::testing::Test
{
protected:
    TRPR_TestHost host;
    ScreeningListener listener;

    void SetUp() override
    {
        FillScreeningTables();
        host.OpenDocument();
    }
    void TearDown() override { TSIF_ClearTables(); }

    std::unique_ptr<Dialog> Open(const TPDF_PageScreenInfo& page = TPDF_PageScreenInfo())
    {
        auto dialog = std::make_unique<Dialog>(0xFF0000);
        dialog->AddCallback(GLIB_NEW GLIB_Callback<ScreeningListener, TTSL_ApplyPropertiesMsg>(&listener, &ScreeningListener::OnApply));
        dialog->AddCallback(GLIB_NEW GLIB_Callback<ScreeningListener, TTSL_RevertPropertiesMsg>(&listener, &ScreeningListener::OnRevert));
        dialog->AddCallback(GLIB_NEW GLIB_Callback<ScreeningListener, TTSL_ApplyPageScreenMsg>(&listener, &ScreeningListener::OnPage));
        dialog->AddCallback(
            GLIB_NEW GLIB_Callback<ScreeningListener, TTSL_PropertiesEditorCloseMsg>(&listener, &ScreeningListener::OnClose));
        dialog->AddCallback(GLIB_NEW GLIB_Callback<ScreeningListener, TSHR_PropertiesEditorHighlightGrpMsg>(
            &listener, &ScreeningListener::OnHighlight));
        dialog->Create(nullptr, "VAXO:PropertiesDialog", Dialog::kResourceID, dialog->GetStyle());
        dialog->SetPageScreen(page);
        dialog->SetColorants({"Black", "Cyan", "Magenta", "Yellow", "Gold"}, kPageColorants, kPageColors);
        return dialog;
    }

    // Group 0: two cyan paths on the page's screen; group 1: a magenta text
    // on "Alpha 150" with curve "Press"; group 2: a copydot image.
    static TPDF_SelectionList Selection()
    {
        TPDF_SelectionList list(static_cast<std::int32_t>(kPageColorants.size()), TPDF_ObjectKeyMaker(new TTSL_ObjectKey));
        list.ToggleObject(TSIF_ObjectSpec(1, 0, true, OneTint(0, 0.5), 0, -2, -2, {}));
        list.ToggleObject(TSIF_ObjectSpec(2, 0, true, OneTint(0, 0.5), 0, -2, -2, {}));
        list.ToggleObject(TSIF_ObjectSpec(3, 2, true, OneTint(1, 1.0), 0, kRound, kPress, {0, 1, 2, 3, 3}));
        list.ToggleObject(TSIF_ObjectSpec(4, 6, true, OneTint(3, 1.0), 0, -2, -2, {}));
        return list;
    }
    // The group of the selection whose objects are of that kind.
    static std::uint32_t GroupOfKind(const TPDF_SelectionList& list, std::int32_t kind)
    {
        for (std::uint32_t g = 0; g < list.GetNumGroups(); ++g)
            if (list.GetGroupObjectSpec(g).GetKind() == kind)
                return g;
        ADD_FAILURE() << "no group of kind " << kind;
        return 0;
    }
    static TPDF_PageScreenInfo GroupScreening(Dialog& dialog, std::int32_t kind)
    {
        const TPDF_SelectionList list = dialog.GetSelection();
        return list.GetGroupObjectSpec(GroupOfKind(list, kind)).GetScreens();
    }
    static ADMDialogRef Ref(Dialog& d) { return d.GetDialogRef(); }
    static std::vector<std::string> Entries(ADMDialogRef d, std::int32_t item)
    {
        std::vector<std::string> texts;
        ADMListRef list = ADM_ItemGetList(ADM_DialogGetItem(d, item));
        for (std::int32_t i = 0; i < ADM_ListNumberOfEntries(list); ++i)
        {
            char text[128] = {};
            ADM_EntryGetText(ADM_ListIndexEntry(list, i), text, sizeof text);
            texts.push_back(text);
        }
        return texts;
    }
    static void Choose(ADMDialogRef d, std::int32_t item, std::int32_t entry)
    {
        ADMW_SelectListEntry(d, item, entry);
        ADM_SendNotification(d, ADM_DialogGetItem(d, item), kADMUserChangedNotifier);
    }
    static std::string Text(ADMDialogRef d, std::int32_t item) { return ADMW_GetItemText(d, item); }
    static bool Enabled(ADMDialogRef d, std::int32_t item) { return ADM_ItemIsEnabled(ADM_DialogGetItem(d, item)); }
    static bool Visible(ADMDialogRef d, std::int32_t item) { return ADM_ItemIsVisible(ADM_DialogGetItem(d, item)); }
    // Makes the group current as a click on its list entry does.
    static void Pick(Dialog& dialog, std::uint32_t group)
    {
        ADMListRef list = ADM_ItemGetList(ADM_DialogGetItem(Ref(dialog), Dialog::kGroupListItem));
        ADM_TrackListEntry(list, static_cast<std::int32_t>(group), kADMButtonDownAction);
        ADM_TrackListEntry(list, static_cast<std::int32_t>(group), kADMButtonUpAction);
    }
};

TEST_F(TTSL_PropertiesDialogTest, InitFillsThePopupsFromTheScreeningTables)
{
    auto dialog = Open();
    ADMDialogRef d = Ref(*dialog);
    EXPECT_EQ(dialog->GetSettingsName(), "Props");
    EXPECT_EQ(dialog->GetStyle(), 2);
    EXPECT_EQ(ADM_ItemGetItemType(ADM_DialogGetItem(d, Dialog::kGroupListItem)), std::string(kADMListBoxType));
    EXPECT_EQ(Entries(d, Dialog::kScreenItem), (std::vector<std::string>{"From Process Plan", "Alpha 150", "Beta FM"}));
    EXPECT_EQ(Entries(d, Dialog::kCalibrationItem), (std::vector<std::string>{"Linear", "%% AUTO %%", "Press"}));
    for (std::int32_t item : {Dialog::kCalibrationItem, Dialog::kApplyItem, Dialog::kRevertItem, Dialog::kApplyToAllItem})
        EXPECT_FALSE(Enabled(d, item)) << item;
    EXPECT_EQ(d->defaultItemID, Dialog::kApplyItem);
    EXPECT_EQ(d->cancelItemID, Dialog::kCancelItem);
    // Nothing selected: the page's screening.
    EXPECT_TRUE(Visible(d, Dialog::kPageLabelItem));
    EXPECT_FALSE(Visible(d, Dialog::kGroupLabelItem));
    EXPECT_EQ(Text(d, Dialog::kPageLabelItem), "Default Screen");
    EXPECT_EQ(Text(d, Dialog::kScreenItem), "From Process Plan");
}

TEST_F(TTSL_PropertiesDialogTest, WithoutAPageViewEveryControlIsHidden)
{
    auto dialog = Open();
    dialog->SetSelection(Selection(), false, 0);
    host.CloseDocument();
    dialog->UpdateControls();
    ADMDialogRef d = Ref(*dialog);
    for (std::int32_t item : {Dialog::kScreenItem, Dialog::kCalibrationItem, Dialog::kPageLabelItem,
                              Dialog::kGroupLabelItem, Dialog::kObjectCountItem, Dialog::kScreenLabelItem})
        EXPECT_FALSE(Visible(d, item)) << item;
    for (std::int32_t item : {Dialog::kApplyItem, Dialog::kRevertItem, Dialog::kApplyToAllItem})
        EXPECT_FALSE(Enabled(d, item)) << item;
}

TEST_F(TTSL_PropertiesDialogTest, ThePageScreeningIsEditedAppliedAndReverted)
{
    auto dialog = Open();
    ADMDialogRef d = Ref(*dialog);
    Choose(d, Dialog::kScreenItem, kRound + 1);
    // The screen system brings its curve and the template entries of the page's colorants.
    EXPECT_EQ(dialog->GetEditedPageScreen(), TPDF_PageScreenInfo(kRound, kPress, {0, 1, 2, 3, 3}));
    EXPECT_EQ(dialog->GetAppliedPageScreen(), TPDF_PageScreenInfo());
    EXPECT_EQ(Text(d, Dialog::kPageLabelItem), "Default Screen ( Modified/Unapplied ) ");
    EXPECT_EQ(Text(d, Dialog::kCalibrationItem), "Press");
    EXPECT_TRUE(Enabled(d, Dialog::kCalibrationItem));  // "Press" may be overwritten
    EXPECT_TRUE(Enabled(d, Dialog::kApplyItem));
    EXPECT_TRUE(dialog->HasChanges());

    Choose(d, Dialog::kApplyItem, 0);
    EXPECT_EQ(listener.log, (std::vector<std::string>{"page 0 2 0 1 2 3 3"}));
    EXPECT_EQ(dialog->GetAppliedPageScreen(), dialog->GetEditedPageScreen());
    EXPECT_EQ(Text(d, Dialog::kPageLabelItem), "Default Screen");
    EXPECT_FALSE(Enabled(d, Dialog::kApplyItem));

    // A curve that may not be overwritten leaves its popup disabled; Revert goes back.
    Choose(d, Dialog::kScreenItem, kStochastic + 1);
    EXPECT_EQ(dialog->GetEditedPageScreen(), TPDF_PageScreenInfo(kStochastic, kLinear, {0, 0, 0, 0, 0}));
    EXPECT_FALSE(Enabled(d, Dialog::kCalibrationItem));
    Choose(d, Dialog::kRevertItem, 0);
    EXPECT_EQ(dialog->GetEditedPageScreen(), TPDF_PageScreenInfo(kRound, kPress, {0, 1, 2, 3, 3}));
    EXPECT_EQ(listener.log.size(), 1u);  // the page's revert sends nothing
    EXPECT_FALSE(dialog->HasChanges());
}

TEST_F(TTSL_PropertiesDialogTest, GroupsShowTheirLabelCountSwatchAndScreening)
{
    auto dialog = Open(TPDF_PageScreenInfo(kStochastic, kLinear, {}));
    ADMDialogRef d = Ref(*dialog);
    const TPDF_SelectionList selection = Selection();
    dialog->SetSelection(selection, false, static_cast<std::int32_t>(GroupOfKind(selection, 0)));
    EXPECT_EQ(Text(d, Dialog::kObjectCountItem), "4 Objects");
    EXPECT_EQ(Text(d, Dialog::kGroupLabelItem), "2 Path Objects");
    EXPECT_TRUE(Visible(d, Dialog::kGroupLabelItem));
    EXPECT_FALSE(Visible(d, Dialog::kPageLabelItem));
    // The page's own screen names entry 0 while groups are shown.
    EXPECT_EQ(Entries(d, Dialog::kScreenItem)[0], "Default Screen ( Beta FM ) ");
    EXPECT_EQ(Text(d, Dialog::kScreenItem), "Default Screen ( Beta FM ) ");
    EXPECT_TRUE(Enabled(d, Dialog::kScreenItem));
    EXPECT_FALSE(Enabled(d, Dialog::kCalibrationItem));

    Pick(*dialog, GroupOfKind(selection, 1));
    EXPECT_EQ(Text(d, Dialog::kGroupLabelItem), "1 Text Object");
    EXPECT_EQ(Text(d, Dialog::kScreenItem), "Alpha 150");
    EXPECT_EQ(Text(d, Dialog::kCalibrationItem), "Press");
    EXPECT_TRUE(Enabled(d, Dialog::kCalibrationItem));

    // A copydot image cannot be screened.
    Pick(*dialog, GroupOfKind(selection, 4));
    EXPECT_EQ(Text(d, Dialog::kGroupLabelItem), "1 Copydot image\n(not screenable)");
    EXPECT_FALSE(Enabled(d, Dialog::kScreenItem));
    EXPECT_FALSE(Enabled(d, Dialog::kCalibrationItem));

    // One object counts in the singular, and so do none.
    TPDF_SelectionList one(static_cast<std::int32_t>(kPageColorants.size()), TPDF_ObjectKeyMaker(new TTSL_ObjectKey));
    one.ToggleObject(TSIF_ObjectSpec(9, 3, true, OneTint(2, 0.2), 0, -2, -2, {}));
    dialog->SetSelection(one, false, 0);
    EXPECT_EQ(Text(d, Dialog::kObjectCountItem), "1 Object");
    EXPECT_EQ(Text(d, Dialog::kGroupLabelItem), "1 Image");
    dialog->SetSelection(TPDF_SelectionList(), false, -1);
    EXPECT_EQ(Text(d, Dialog::kObjectCountItem), "0 Object");
}

TEST_F(TTSL_PropertiesDialogTest, GroupLabelsUseTheKindsStringsSingularUpToOne)
{
    struct Case
    {
        std::int32_t count, kind;
        const char* text;
    };
    const Case cases[] = {{0, 0, "0 Path Object"},    {1, 0, "1 Path Object"}, {2, 0, "2 Path Objects"},
                          {3, 1, "3 Text Objects"},   {2, 2, "2 Images"},      {1, 3, "1 Gradient"},
                          {2, 5, "2 CT/LW images"},   {1, 6, "1 PS Bypass"},  {2, 6, "2 PS Bypasses"},
                          {2, 7, "2 OPI Bypasses"},   {2, 4, "2 Copydot images\n(not screenable)"},
                          {2, 9, "2 Objects"},        {1, -1, "1 Object"}};
    for (const Case& c : cases)
        EXPECT_EQ(TTSL_FormatGroupLabel(c.count, c.kind), c.text) << c.kind;
}

TEST_F(TTSL_PropertiesDialogTest, ChoosingScreensForAGroup)
{
    auto dialog = Open();
    ADMDialogRef d = Ref(*dialog);
    const TPDF_SelectionList selection = Selection();
    const std::uint32_t text = GroupOfKind(selection, 1);
    dialog->SetSelection(selection, false, static_cast<std::int32_t>(text));

    // Entry 0 sets the page's screen and leaves curve and assignment.
    Choose(d, Dialog::kScreenItem, 0);
    EXPECT_EQ(GroupScreening(*dialog, 1), TPDF_PageScreenInfo(-2, kPress, {0, 1, 2, 3, 3}));
    EXPECT_TRUE(Enabled(d, Dialog::kApplyItem));
    EXPECT_TRUE(Enabled(d, Dialog::kRevertItem));
    EXPECT_TRUE(dialog->HasChanges());

    // The changed group's entry is marked.
    ADMListRef list = ADM_ItemGetList(ADM_DialogGetItem(d, Dialog::kGroupListItem));
    EXPECT_TRUE(ADM_EntryIsMarked(ADM_ListIndexEntry(list, static_cast<std::int32_t>(text))));
    ADM_DrawListEntry(list, static_cast<std::int32_t>(text));
    const auto& ops = ADM_ListIndexEntry(list, static_cast<std::int32_t>(text))->drawing;
    EXPECT_TRUE(std::any_of(ops.begin(), ops.end(),
                            [](const ADM_DrawOp& op) { return op.kind == ADM_DrawOp::kText && op.text == "*"; }));

    Choose(d, Dialog::kScreenItem, kStochastic + 1);
    EXPECT_EQ(GroupScreening(*dialog, 1), TPDF_PageScreenInfo(kStochastic, kLinear, {0, 0, 0, 0, 0}));

    // Apply and Revert are messages; the plug-in answers with a new selection.
    Choose(d, Dialog::kApplyItem, 0);
    Choose(d, Dialog::kRevertItem, 0);
    EXPECT_EQ(listener.log, (std::vector<std::string>{"apply", "revert " + std::to_string(text)}));
}

TEST_F(TTSL_PropertiesDialogTest, AnUnknownScreenGetsItsEntryWhichChangesNothing)
{
    auto dialog = Open();
    ADMDialogRef d = Ref(*dialog);
    TPDF_SelectionList list(static_cast<std::int32_t>(kPageColorants.size()), TPDF_ObjectKeyMaker(new TTSL_ObjectKey));
    list.ToggleObject(TSIF_ObjectSpec(1, 0, true, OneTint(0, 1), 0, -1, -1, {}));
    list.ToggleObject(TSIF_ObjectSpec(2, 0, true, OneTint(1, 1), 0, kRound, kPress, {0, 1, 2, 3, 3}));
    dialog->SetSelection(list, false, static_cast<std::int32_t>(GroupOfKind(list, 0)));
    for (std::uint32_t g = 0; g < list.GetNumGroups(); ++g)
        if (list.GetGroupObjectSpec(g).GetScreenID() == -1)
            Pick(*dialog, g);
    EXPECT_EQ(Entries(d, Dialog::kScreenItem).back(), "Unknown");
    EXPECT_EQ(Text(d, Dialog::kScreenItem), "Unknown");
    EXPECT_EQ(Text(d, Dialog::kCalibrationItem), "");
    EXPECT_FALSE(Enabled(d, Dialog::kApplyToAllItem));  // an unknown screen is not copied

    Choose(d, Dialog::kScreenItem, 3);
    EXPECT_FALSE(dialog->HasChanges());
    EXPECT_FALSE(Enabled(d, Dialog::kApplyItem));
}

TEST_F(TTSL_PropertiesDialogTest, TheAutomaticCurveIsRefused)
{
    auto dialog = Open();
    ADMDialogRef d = Ref(*dialog);
    const TPDF_SelectionList selection = Selection();
    dialog->SetSelection(selection, false, static_cast<std::int32_t>(GroupOfKind(selection, 1)));
    Choose(d, Dialog::kCalibrationItem, kAuto);
    EXPECT_EQ(WIN_MessageBoxes().back().text, "%% AUTO %% is a Lustrane Curve and may not be set from Tessela.");
    EXPECT_EQ(GroupScreening(*dialog, 1).GetCalibrationID(), kPress);
    EXPECT_EQ(Text(d, Dialog::kCalibrationItem), "Press");  // the popup is put back
    EXPECT_FALSE(dialog->HasChanges());

    Choose(d, Dialog::kCalibrationItem, kLinear);
    EXPECT_EQ(GroupScreening(*dialog, 1).GetCalibrationID(), kLinear);
}

TEST_F(TTSL_PropertiesDialogTest, BadScreenIndexesAreLoggedAndLeaveTheControls)
{
    auto dialog = Open();
    TPDF_SelectionList list(static_cast<std::int32_t>(kPageColorants.size()), TPDF_ObjectKeyMaker(new TTSL_ObjectKey));
    list.ToggleObject(TSIF_ObjectSpec(1, 0, true, OneTint(0, 1), 0, -3, -3, {}));
    VX_LogCapture log;
    dialog->SetSelection(list, false, 0);
    ASSERT_FALSE(log.Texts().empty());
    EXPECT_EQ(log.Texts().back(), "Screen index contains bad value : -3");
}

TEST_F(TTSL_PropertiesDialogTest, LockedProcessAnglesAreRefusedButASpotMayMove)
{
    auto dialog = Open();
    ADMDialogRef d = Ref(*dialog);
    const TPDF_SelectionList selection = Selection();
    dialog->SetSelection(selection, false, static_cast<std::int32_t>(GroupOfKind(selection, 1)));
    TTSL_ObjectColorAnglesTable* table = dialog->GetAnglesTable();
    ASSERT_NE(table, nullptr);
    // Rows: Black, Cyan, Magenta, Yellow, Gold.
    EXPECT_EQ(table->GetAssignment(), (std::vector<std::int32_t>{0, 1, 2, 3, 3}));
    table->SetCellChoice(1, table->GetAngleColumn(), 3);  // Cyan to the Black angle
    dialog->OnTableChanged();
    EXPECT_EQ(WIN_MessageBoxes().back().text,
              "CMYK angles for this screen instance have been locked in Tessela Composer and cannot be changed.");
    EXPECT_EQ(GroupScreening(*dialog, 1).GetAngles(), (std::vector<std::int32_t>{0, 1, 2, 3, 3}));
    EXPECT_EQ(table->GetCellText(1, table->GetAngleColumn()), "[ 15.0 ] Cyan");  // the table is restored

    table->SetCellChoice(4, table->GetAngleColumn(), 1);  // Gold to the Magenta angle
    dialog->OnTableChanged();
    EXPECT_EQ(GroupScreening(*dialog, 1).GetAngles(), (std::vector<std::int32_t>{0, 1, 2, 3, 1}));
    EXPECT_TRUE(Enabled(d, Dialog::kApplyItem));
}

TEST_F(TTSL_PropertiesDialogTest, ApplyToAllCopiesTheScreeningToScreenableGroups)
{
    auto dialog = Open();
    ADMDialogRef d = Ref(*dialog);
    const TPDF_SelectionList selection = Selection();
    dialog->SetSelection(selection, false, static_cast<std::int32_t>(GroupOfKind(selection, 1)));
    EXPECT_TRUE(Enabled(d, Dialog::kApplyToAllItem));
    Choose(d, Dialog::kApplyToAllItem, 0);
    EXPECT_EQ(GroupScreening(*dialog, 0), TPDF_PageScreenInfo(kRound, kPress, {0, 1, 2, 3, 3}));
    EXPECT_EQ(GroupScreening(*dialog, 4), TPDF_PageScreenInfo(-2, -2, {}));  // copydot stays
    EXPECT_EQ(listener.log, (std::vector<std::string>{"apply"}));
    EXPECT_FALSE(Enabled(d, Dialog::kApplyToAllItem));

    // A single group has nothing to copy to; nor has a copydot group.
    TPDF_SelectionList one(static_cast<std::int32_t>(kPageColorants.size()), TPDF_ObjectKeyMaker(new TTSL_ObjectKey));
    one.ToggleObject(TSIF_ObjectSpec(1, 0, true, OneTint(0, 1), 0, kRound, kPress, {}));
    dialog->SetSelection(one, false, 0);
    EXPECT_FALSE(Enabled(d, Dialog::kApplyToAllItem));
    dialog->SetSelection(selection, false, static_cast<std::int32_t>(GroupOfKind(selection, 4)));
    EXPECT_FALSE(Enabled(d, Dialog::kApplyToAllItem));
}

TEST_F(TTSL_PropertiesDialogTest, ClosingAsksAboutUnappliedChangesAndNeverStays)
{
    struct Case
    {
        int answer;
        bool groups;
        std::vector<std::string> log;
    };
    const Case cases[] = {{IDYES, true, {"apply", "close"}},
                          {IDNO, true, {"revert 1", "close"}},
                          {IDYES, false, {"page 1 0 0 0 0 0 0", "close"}},
                          {IDNO, false, {"close"}}};
    for (const Case& c : cases)
    {
        listener.log.clear();
        auto dialog = Open();
        ADMDialogRef d = Ref(*dialog);
        if (c.groups)
            dialog->SetSelection(Selection(), false, 1);
        Choose(d, Dialog::kScreenItem, kStochastic + 1);
        const std::size_t boxes = WIN_MessageBoxes().size();
        WIN_ScriptMessageBox(c.answer);
        ADM_SendNotification(d, nullptr, "ADM Close Hit Notifier");
        ASSERT_EQ(WIN_MessageBoxes().size(), boxes + 1);
        EXPECT_EQ(WIN_MessageBoxes().back().text,
                  c.groups ? "You have unapplied changes for the selected objects.\n\nDo you want to apply these "
                             "changes to the selected object's group ?"
                           : "You have unapplied changes for the page.\n\nDo you want to apply these changes ?");
        EXPECT_EQ(listener.log, c.log) << c.answer << c.groups;
    }
    // Without changes nothing is asked.
    listener.log.clear();
    auto dialog = Open();
    const std::size_t boxes = WIN_MessageBoxes().size();
    ADM_SendNotification(Ref(*dialog), nullptr, "ADM Close Hit Notifier");
    EXPECT_EQ(WIN_MessageBoxes().size(), boxes);
    EXPECT_EQ(listener.log, (std::vector<std::string>{"close"}));
}

TEST_F(TTSL_PropertiesDialogTest, HoldingAGroupEntryHighlightsItUntilReleased)
{
    auto dialog = Open();
    dialog->SetSelection(Selection(), false, 0);
    ADMListRef list = ADM_ItemGetList(ADM_DialogGetItem(Ref(*dialog), Dialog::kGroupListItem));

    // Released before 500 ms: no message, and the press picked the group.
    ADM_TrackListEntry(list, 2, kADMButtonDownAction);
    ADM_ElapseTimers(499);
    ADM_TrackListEntry(list, 2, kADMButtonUpAction);
    EXPECT_TRUE(listener.log.empty());
    EXPECT_EQ(dialog->GetSelection().GetSelectedGroup(), 2u);
    EXPECT_EQ(ADM_PendingTimers(ADM_DialogGetItem(Ref(*dialog), Dialog::kGroupListItem)), 0u);

    ADM_TrackListEntry(list, 1, kADMButtonDownAction);
    ADM_ElapseTimers(500);
    ADM_TrackListEntry(list, 1, kADMButtonUpAction);
    EXPECT_EQ(listener.log, (std::vector<std::string>{"highlight only 1", "highlight all -1"}));
}

// An editor that refuses to leave its group.
class StickyDialog : public Dialog
{
public:
    using Dialog::Dialog;
    bool CanChangeGroup() override { return false; }
};

TEST_F(TTSL_PropertiesDialogTest, AGroupThatCannotBeLeftKeepsTheListSelection)
{
    StickyDialog dialog(0xFF0000);
    dialog.Create(nullptr, "VAXO:PropertiesDialog", Dialog::kResourceID, dialog.GetStyle());
    dialog.SetColorants(kPageColorants, kPageColorants, kPageColors);
    dialog.SetSelection(Selection(), false, 0);
    ADMListRef list = ADM_ItemGetList(ADM_DialogGetItem(dialog.GetDialogRef(), Dialog::kGroupListItem));
    EXPECT_FALSE(ADM_TrackListEntry(list, 2, kADMButtonDownAction));
    EXPECT_EQ(dialog.GetSelection().GetSelectedGroup(), 0u);
    EXPECT_EQ(ADM_ListGetActiveEntry(list), ADM_ListIndexEntry(list, 0));
}

TEST_F(TTSL_PropertiesDialogTest, SetSelectionPicksTheLastGroupForAnIndexPastTheEnd)
{
    auto dialog = Open();
    dialog->SetSelection(Selection(), false, 9);
    EXPECT_EQ(dialog->GetSelection().GetSelectedGroup(), 2u);
    ADMListRef list = ADM_ItemGetList(ADM_DialogGetItem(Ref(*dialog), Dialog::kGroupListItem));
    EXPECT_EQ(ADM_ListNumberOfEntries(list), 3);
    EXPECT_EQ(ADM_ListGetActiveEntry(list), ADM_ListIndexEntry(list, 2));
    dialog->SetSelection(TPDF_SelectionList(), false, 4);
    EXPECT_EQ(ADM_ListNumberOfEntries(list), 0);
    EXPECT_EQ(ADM_ListGetActiveEntry(list), nullptr);
}

TEST_F(TTSL_PropertiesDialogTest, GroupEntriesArePaintedByKind)
{
    auto dialog = Open();
    TPDF_SelectionList list(static_cast<std::int32_t>(kPageColorants.size()), TPDF_ObjectKeyMaker(new TTSL_ObjectKey));
    const std::pair<std::int32_t, std::int32_t> typesAndPictures[] = {{3, 3650}, {6, 3654}, {7, 3653},
                                                                       {9, 3651}, {10, 3652}};
    std::uintptr_t object = 1;
    for (auto [type, picture] : typesAndPictures)
        list.ToggleObject(TSIF_ObjectSpec(object++, type, true, OneTint(0, 1), 0, -2, -2, {}));
    list.ToggleObject(TSIF_ObjectSpec(object++, 2, true, OneTint(0, 1), 0, -2, -2, {}));  // text
    list.ToggleObject(TSIF_ObjectSpec(object++, 0, true, OneTint(0, 1), 0, -2, -2, {}));  // path
    list.ToggleObject(TSIF_ObjectSpec(object++, 5, true, OneTint(0, 1), 0, -2, -2, {}));  // gradient
    dialog->SetSelection(list, false, 0);
    ADMListRef entries = ADM_ItemGetList(ADM_DialogGetItem(Ref(*dialog), Dialog::kGroupListItem));
    const TPDF_SelectionList shown = dialog->GetSelection();
    for (std::uint32_t g = 0; g < shown.GetNumGroups(); ++g)
    {
        ADM_DrawListEntry(entries, static_cast<std::int32_t>(g));
        std::vector<ADM_DrawOp::Kind> kinds;
        for (const ADM_DrawOp& op : ADM_ListIndexEntry(entries, static_cast<std::int32_t>(g))->drawing)
            kinds.push_back(op.kind);
        const std::int32_t kind = shown.GetGroupObjectSpec(g).GetKind();
        const auto has = [&](ADM_DrawOp::Kind k) { return std::count(kinds.begin(), kinds.end(), k); };
        switch (kind)
        {
        case 0:
            EXPECT_EQ(has(ADM_DrawOp::kFillOval), 1);
            break;
        case 1:
            EXPECT_EQ(has(ADM_DrawOp::kFillPolygon), 1);
            EXPECT_EQ(has(ADM_DrawOp::kFramePolygon), 1);
            break;
        case 3:
            EXPECT_EQ(has(ADM_DrawOp::kFillRect), 1 + 5);  // the entry's background, then the ramp
            break;
        default:
            for (auto [type, expected] : typesAndPictures)
            {
                if (TSIF_ObjectSpec(1, type, false, {}, 0, -2, -2, {}).GetKind() == kind)
                {
                    // The entry shows that picture: what the painter draws of it, after the background.
                    const auto& drawn = ADM_ListIndexEntry(entries, static_cast<std::int32_t>(g))->drawing;
                    const ADM_Rect rect = ADM_EntryGetLocalRect(ADM_ListIndexEntry(entries, static_cast<std::int32_t>(g)));
                    std::vector<std::string> fills = PictureFills(drawn);
                    ASSERT_FALSE(fills.empty());
                    fills.erase(fills.begin());
                    EXPECT_EQ(fills, PictureFills(DrawnPicture(expected, rect))) << kind;
                }
            }
        }
    }
}

// The pixels of the bitmap kinds' pictures: 3650 image, 3651 PS bypass,
// 3652 OPI bypass, 3653 CT/LW, 3654 copydot. Each is 32 by 16 pixels with
// its top-left corner 8 pixels right of the entry's, every pixel painted
// once, and no two are alike.
TEST(TTSL_GroupPicturesTest, EachBitmapKindIsADistinct32By16Picture)
{
    const ADM_Rect entry{0, 30, 120, 45};
    std::vector<std::map<std::pair<std::int32_t, std::int32_t>, ADM_RGBColor>> pictures;
    for (std::int32_t id = 3650; id <= 3654; ++id)
    {
        SCOPED_TRACE(id);
        std::map<std::pair<std::int32_t, std::int32_t>, ADM_RGBColor> pixels;
        int painted = 0;
        for (const ADM_DrawOp& op : DrawnPicture(id, entry))
        {
            ASSERT_EQ(op.kind, ADM_DrawOp::kFillRect);
            for (std::int32_t y = op.rect.top; y < op.rect.bottom; ++y)
                for (std::int32_t x = op.rect.left; x < op.rect.right; ++x)
                {
                    EXPECT_TRUE(x >= 8 && x < 40 && y >= 30 && y < 46) << x << "," << y;
                    pixels[{x, y}] = op.color;
                    ++painted;
                }
        }
        EXPECT_EQ(painted, 32 * 16);
        EXPECT_EQ(pixels.size(), 32u * 16u);
        for (const auto& earlier : pictures)
            EXPECT_NE(PixelsText(earlier), PixelsText(pixels));
        pictures.push_back(pixels);
    }
}

class TTSL_AnglesTableTest : public ::testing::Test
{
protected:
    TRPR_TestHost host;
    ADMDialogRef dialog = nullptr;

    void SetUp() override
    {
        FillScreeningTables();
        ADMT_RegisterGridClass();
        ADM_GetModel().AddDialogResource(3501, ADM_DialogTemplate{400, 400, 0, 0, {}});
        dialog = ADM_DialogCreate(nullptr, "VAXO:Angles", 3501, kADMFloatingDialogStyle, nullptr, nullptr);
    }
    void TearDown() override
    {
        ADM_ResetModel();
        ADMT_UnregisterGridClass();
        TSIF_ClearTables();
    }
    static std::vector<std::pair<std::string, std::int32_t>> Columns(TTSL_ObjectColorAnglesTable& table)
    {
        std::vector<std::pair<std::string, std::int32_t>> columns;
        for (const TREE_Column& column : table.GetCore()->Grid()->GetColumns())
            columns.emplace_back(column.title, column.width);
        return columns;
    }
};

TEST_F(TTSL_AnglesTableTest, ColumnsFollowWhatIsGivenAndAlwaysSpan232)
{
    TTSL_ObjectColorAnglesTable table(dialog, {10, 10, 250, 160}, 3518, 3526, nullptr);
    table.Create();
    table.FillRows({"Cyan", "Gold"}, kPageColorants, kPageColors);
    table.Update(nullptr, nullptr);
    EXPECT_EQ(Columns(table), (std::vector<std::pair<std::string, std::int32_t>>{{"Colorant", 232}}));

    const TPDF_TintList tints{{0.5, 1, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0.25, 1, 1}};
    const TPDF_PageScreenInfo round(kRound, kPress, {0, 1, 2, 3, 3});
    table.Update(&tints, &round);
    EXPECT_EQ(Columns(table), (std::vector<std::pair<std::string, std::int32_t>>{
                                  {"Colorant", 87}, {"Tint", 45}, {"Screen Angle", 100}}));
    EXPECT_EQ(table.GetCellText(0, 1), "50.0");
    EXPECT_EQ(table.GetCellText(1, 1), "~25.0");
    EXPECT_EQ(table.GetCellText(0, 2), "[ 15.0 ] Cyan");
    EXPECT_EQ(table.GetCellText(1, 2), "[ 45.0 ] Black");
    // Rows for Cyan and Gold only: the others keep what they were given.
    table.SetCellChoice(1, 2, 1);
    EXPECT_EQ(table.GetAssignment(), (std::vector<std::int32_t>{0, 1, 2, 3, 1}));

    table.Update(&tints, nullptr);
    EXPECT_EQ(Columns(table), (std::vector<std::pair<std::string, std::int32_t>>{{"Colorant", 187}, {"Tint", 45}}));
    table.Update(nullptr, &round);
    EXPECT_EQ(Columns(table),
              (std::vector<std::pair<std::string, std::int32_t>>{{"Colorant", 132}, {"Screen Angle", 100}}));
}

TEST_F(TTSL_AnglesTableTest, TheSameUpdateRewritesTheCellsAndKeepsTheColumns)
{
    TTSL_ObjectColorAnglesTable table(dialog, {10, 10, 250, 160}, 3518, 3526, nullptr);
    table.Create();
    table.FillRows({"Cyan", "Gold"}, kPageColorants, kPageColors);
    const TPDF_TintList tints{{0.5, 1, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0.25, 1, 0}};
    // The tint text of the colour entries themselves: Gold mixed.
    const TPDF_TintList others{{0.1, 1, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0.75, 1, 2}};
    const TPDF_PageScreenInfo round(kRound, kPress, {0, 1, 2, 3, 3});
    table.Update(&tints, &round);
    // Marks that a rebuild of the columns would wipe out, and a cell choice that an update rewrites.
    table.GetCore()->Grid()->SetColumnTitle(1, "kept");
    table.SetCellChoice(0, 2, 2);
    table.Update(&others, &round);
    EXPECT_EQ(table.GetCore()->Grid()->GetColumnTitle(1), "kept");
    EXPECT_EQ(table.GetCellText(0, 1), "10.0");
    EXPECT_EQ(table.GetCellText(1, 1), "#75.0");
    EXPECT_EQ(table.GetCellText(0, 2), "[ 15.0 ] Cyan");
    // A mixed tint without one number, and a tint that is not set (no dash here).
    const TPDF_TintList symbols{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0.5, 3, 2}};
    table.Update(&symbols, &round);
    EXPECT_EQ(table.GetCellText(0, 1), "0.0");
    EXPECT_EQ(table.GetCellText(1, 1), "#");
    // Another screen rebuilds them.
    const TPDF_PageScreenInfo fm(kStochastic, kLinear, {0, 0, 0, 0, 0});
    table.Update(&others, &fm);
    EXPECT_EQ(table.GetCore()->Grid()->GetColumnTitle(1), "Tint");
}

TEST_F(TTSL_AnglesTableTest, PatternSystemsListNamesAndUnknownTemplatesNothing)
{
    TTSL_ObjectColorAnglesTable table(dialog, {10, 10, 250, 160}, 3518, 3526, nullptr);
    table.Create();
    table.FillRows(kPageColorants, kPageColorants, kPageColors);
    const TPDF_PageScreenInfo fm(kStochastic, kLinear, {1, 0, 0, 0, 0});
    table.Update(nullptr, &fm);
    EXPECT_EQ(Columns(table).back().first, "Screen Pattern");
    EXPECT_EQ(table.GetCellText(0, 1), "P2");
    EXPECT_EQ(table.GetCellText(1, 1), "P1");

    // A system whose family has no template: a column without choices, and
    // assignments that name no choice are not shown.
    TSIF_AddScreenSystem(MakeSystem("Gamma", "NoSuchFamily", 0, "Linear", false, false, {}));
    const std::int32_t gamma = TSIF_FindScreenSystemIndex("Gamma");
    const TPDF_PageScreenInfo none(gamma, kLinear, {-1, 0, 7, 0x10000, 0});
    table.Update(nullptr, &none);
    for (std::int32_t row = 0; row < table.GetRowCount(); ++row)
        EXPECT_EQ(table.GetCellText(row, 1), "") << row;
}
}  // namespace
