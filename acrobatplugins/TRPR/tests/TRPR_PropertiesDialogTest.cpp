// The properties editor: the selection summary and group captions, the
// floating dialog in the viewer and editor modes, object groups shown with
// their tints, densities and overprint, and the messages of Apply, Revert,
// closing and the unapplied-changes question.

#include <gtest/gtest.h>

#include "GLIB/GLIB_Callback.h"
#include "GLIB/GLIB_New.h"
#include "GLIB/GLIB_Observable.h"
#include "TRPR/messages/TRPR_ApplyPropertiesMsg.h"
#include "TRPR/core/TRPR_ObjectKey.h"
#include "TRPR/editor/TRPR_PropertiesDialog.h"
#include "TRPR/messages/TRPR_PropertiesEditorCloseMsg.h"
#include "TRPR/editor/TRPR_PropertiesTexts.h"
#include "TRPR/messages/TRPR_RevertPropertiesMsg.h"
#include "TRPR_TrapSetTestSupport.h"
#include "TRPR/editor/TRPR_TrapColorsTable.h"
#include "GLIB/GLIB_FatalException.h"
#include "adm/ADM_ListEntries.h"
#include "tree/TREE_EditControl.h"
#include "tree/TREE_Grid.h"
#include "win/WIN_Api.h"

namespace
{
using Dialog = TRPR_PropertiesDialog;

TEST(TRPR_PropertiesTextsTest, SummariesAndCaptionsCountWithSingularAndPlural)
{
    TRPR_TrapSetTestHost host;
    struct Case
    {
        std::int32_t objects, traps, borders;
        const char* text;
    };
    const Case cases[] = {
        {0, 0, 0, ""},
        {3, 0, 0, "3 Objects"},
        {1, 0, 0, "1 Object"},
        {0, 1, 1, "1 Trap, 1 Border"},
        {2, 5, 0, "2 Objects, 5 Traps"},
        {1, 2, 3, "1 Object, 2 Traps, 3 Borders"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TRPR_FormatSelectionSummary(c.objects, c.traps, c.borders), c.text);
    EXPECT_EQ(TRPR_FormatObjectGroupCaption(1, 0), "1 Filled Object");
    EXPECT_EQ(TRPR_FormatObjectGroupCaption(2, 2), "2 Text Objects");
    EXPECT_EQ(TRPR_FormatObjectGroupCaption(4, 3), "4 Images");
    EXPECT_EQ(TRPR_FormatObjectGroupCaption(2, 8), "2 Complex Bitmaps");
    EXPECT_EQ(TRPR_FormatObjectGroupCaption(2, 99), "2 Objects");
}

class Listener : public GLIB_MessageTarget
{
public:
    void OnApply(const TRPR_ApplyPropertiesMsg&) { log.push_back("apply"); }
    void OnRevert(const TRPR_RevertPropertiesMsg& m) { log.push_back("revert " + std::to_string(m.lastSelectedGroup)); }
    void OnClose(const TRPR_PropertiesEditorCloseMsg&) { log.push_back("close"); }
    std::vector<std::string> log;
};

class TRPR_PropertiesDialogTest : public ::testing::Test
{
protected:
    TRPR_TrapSetTestHost host;
    Listener listener;
    const std::vector<std::string> names{"Cyan", "Magenta", "Yellow", "Black"};
    const std::vector<CPDF_Color> colors{CPDF_Color({1, 0, 0, 0}), CPDF_Color({0, 1, 0, 0}),
                                         CPDF_Color({0, 0, 1, 0}), CPDF_Color({0, 0, 0, 1})};

    std::unique_ptr<Dialog> Open(std::uint32_t mode)
    {
        auto dialog = std::make_unique<Dialog>(mode);
        dialog->AddCallback(GLIB_NEW GLIB_Callback<Listener, TRPR_ApplyPropertiesMsg>(&listener, &Listener::OnApply));
        dialog->AddCallback(GLIB_NEW GLIB_Callback<Listener, TRPR_RevertPropertiesMsg>(&listener, &Listener::OnRevert));
        dialog->AddCallback(
            GLIB_NEW GLIB_Callback<Listener, TRPR_PropertiesEditorCloseMsg>(&listener, &Listener::OnClose));
        dialog->Create(nullptr, "VAXO:PropertiesDialog", Dialog::kResourceID, dialog->GetStyle());
        dialog->SetPageColorants(TRPR_TestInfo().GetTrappingDetails(), names, colors);
        return dialog;
    }
    // Two cyan filled objects and one magenta text object.
    static TPDF_SelectionList Selection()
    {
        TPDF_SelectionList list(4, TPDF_ObjectKeyMaker(new TRPR_ObjectKey));
        const TPDF_TintList cyan{{0.5, 1, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
        const TPDF_TintList magenta{{0, 0, 0}, {1.0, 1, 0}, {0, 0, 0}, {0, 0, 0}};
        list.ToggleObject(TSIF_ObjectSpec(1, 0, true, cyan, 0, 0, 0, {}));
        list.ToggleObject(TSIF_ObjectSpec(2, 0, true, cyan, 0, 0, 0, {}));
        list.ToggleObject(TSIF_ObjectSpec(3, 2, true, magenta, 0, 0, 0, {}));
        return list;
    }
    // One untrapped border between a full cyan and a full magenta object.
    static TPDF_SelectionList CyanMagentaBorder()
    {
        TPDF_SelectionList list(4, TPDF_ObjectKeyMaker(new TRPR_ObjectKey));
        const TPDF_TintList cyan{{1.0, 1, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
        const TPDF_TintList magenta{{0, 0, 0}, {1.0, 1, 0}, {0, 0, 0}, {0, 0, 0}};
        EXPECT_TRUE(list.ToggleBoundary(TPDF_BoundaryID(std::vector<std::int32_t>{1}, std::vector<std::int32_t>{2}),
                                        cyan, magenta));
        return list;
    }
    static ADMDialogRef Ref(Dialog& d) { return d.GetDialogRef(); }
};

TEST_F(TRPR_PropertiesDialogTest, TheViewerOpensEmptyWithItsOwnTitle)
{
    auto dialog = Open(1);
    ADMDialogRef d = Ref(*dialog);
    EXPECT_EQ(d->title, u"Properties Viewer");
    EXPECT_EQ(ADM_ItemGetItemType(TRPR_Item(d, Dialog::kGroupListItem)), std::string(kADMListBoxType));
    for (std::int32_t item : {2115, 2121, 2128, 2133, 2126})
        EXPECT_FALSE(ADM_ItemIsVisible(TRPR_Item(d, item))) << item;
    EXPECT_FALSE(TRPR_Enabled(d, Dialog::kApplyItem));
    EXPECT_FALSE(TRPR_Enabled(d, Dialog::kRevertItem));
    EXPECT_FALSE(TRPR_Enabled(d, Dialog::kWidthItem));
    EXPECT_EQ(d->defaultItemID, Dialog::kApplyItem);
    EXPECT_EQ(d->cancelItemID, Dialog::kEditCancelItem);
    dialog->SetSelection(TPDF_SelectionList(), false, -1);
    EXPECT_EQ(TRPR_Text(d, Dialog::kSummaryItem), "");
}

TEST_F(TRPR_PropertiesDialogTest, AnObjectGroupShowsItsCaptionTintsAndDensity)
{
    auto dialog = Open(2);
    ADMDialogRef d = Ref(*dialog);
    EXPECT_NE(d->title, u"Properties Viewer");
    dialog->SetSelection(Selection(), false, 0);
    EXPECT_EQ(TRPR_Text(d, Dialog::kSummaryItem), "3 Objects");
    EXPECT_EQ(ADM_ListNumberOfEntries(ADM_ItemGetList(TRPR_Item(d, Dialog::kGroupListItem))), 2);
    const std::uint32_t group = dialog->GetSelection().GetSelectedGroup();
    const bool cyanFirst = dialog->GetSelection().GetNumObjectsInGroup(group) == 2;
    EXPECT_EQ(TRPR_Text(d, Dialog::kCaptionItem), cyanFirst ? "2 Filled Objects" : "1 Text Object");
    EXPECT_TRUE(ADM_ItemIsVisible(TRPR_Item(d, Dialog::kCaptionItem)));
    EXPECT_FALSE(ADM_ItemIsVisible(TRPR_Item(d, Dialog::kWidthItem)));
    // Cyan (density 0.61) at 50 %: -1.7 log10(1 - 0.5 (1 - 10^-0.366)) = 0.2466...
    // Magenta (0.76) at 100 %: 0.76 x 0.6 x 1.7 = 0.7752.
    EXPECT_EQ(TRPR_Text(d, Dialog::kDensity1Item), cyanFirst ? "0.25" : "0.78");
    // The other group through the list.
    ADMItemRef list = TRPR_Item(d, Dialog::kGroupListItem);
    ADM_EntryActivate(ADM_ListIndexEntry(ADM_ItemGetList(list), cyanFirst ? 1 : 0), true);
    ADM_SendNotification(d, list, kADMUserChangedNotifier);
    EXPECT_EQ(TRPR_Text(d, Dialog::kCaptionItem), cyanFirst ? "1 Text Object" : "2 Filled Objects");
    EXPECT_EQ(listener.log, std::vector<std::string>{});
}

TEST_F(TRPR_PropertiesDialogTest, ApplyRevertAndClosingAreMessagesToThePlugin)
{
    auto dialog = Open(2);
    ADMDialogRef d = Ref(*dialog);
    dialog->SetSelection(Selection(), false, 1);
    ADMW_EnableItem(d, Dialog::kApplyItem, true, false);
    TRPR_Click(d, Dialog::kApplyItem);
    EXPECT_FALSE(TRPR_Enabled(d, Dialog::kApplyItem));
    ADMW_EnableItem(d, Dialog::kRevertItem, true, false);
    TRPR_Click(d, Dialog::kRevertItem);
    ADM_SendNotification(d, nullptr, "ADM Close Hit Notifier");
    EXPECT_EQ(listener.log, (std::vector<std::string>{"apply", "revert 1", "close"}));
}

TEST_F(TRPR_PropertiesDialogTest, UnappliedChangesAreAppliedOrRevertedOnTheOperatorsAnswer)
{
    auto dialog = Open(2);
    TPDF_SelectionList changed = Selection();
    changed.ApplyObjectPropertiesToGroup(
        0, TSIF_ObjectSpec(1, 0, true, {{0.5, 1, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, 1, 0, 0, {}));
    ASSERT_TRUE(changed.HasChanges());
    dialog->SetSelection(changed, false, 0);
    WIN_ScriptMessageBox(IDYES);
    dialog->SetSelection(Selection(), true, 0);
    WIN_ScriptMessageBox(IDNO);
    dialog->SetSelection(changed, false, 0);
    dialog->SetSelection(Selection(), true, 0);
    EXPECT_EQ(listener.log, (std::vector<std::string>{"apply", "revert 0"}));
    EXPECT_EQ(WIN_MessageBoxes().back().text,
              "You have unapplied changes for the selected traps and/or objects.\n\nDo you want to apply these changes?");
    dialog->SetSelection(Selection(), true, 0);  // nothing to ask
    EXPECT_EQ(listener.log.size(), 2u);
}

TEST_F(TRPR_PropertiesDialogTest, ViewerPutsTheOverprintBoxBack)
{
    auto dialog = Open(1);
    ADMDialogRef d = Ref(*dialog);
    TPDF_SelectionList list = Selection();
    list.SetObjectOpMask(TSIF_ObjectSpec(1, 0, true, {{0.5, 1, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, 1, 0, 0, {}));
    dialog->SetSelection(list, false, 0);
    ADMItemRef box = TRPR_Item(d, Dialog::kOverprintItem);
    HWND window = ADM_ItemGetWindowRef(box);
    const LRESULT before = SendMessageA(window, ADM_kGetCheckMessage, 0, 0);
    SendMessageA(window, ADM_kSetCheckMessage, before == 1 ? 0 : 1, 0);
    ADM_SendNotification(d, box, kADMUserChangedNotifier);
    EXPECT_EQ(SendMessageA(window, ADM_kGetCheckMessage, 0, 0), before);
    EXPECT_FALSE(dialog->GetSelection().HasChanges());
}

TEST_F(TRPR_PropertiesDialogTest, AnUntrappedBorderIsEditedAndApplyListsWhatIsMissing)
{
    auto dialog = Open(2);
    ADMDialogRef d = Ref(*dialog);
    TPDF_SelectionList list(4, TPDF_ObjectKeyMaker(new TRPR_ObjectKey));
    const TPDF_TintList cyan{{1.0, 1, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    const TPDF_TintList magenta{{0, 0, 0}, {1.0, 1, 0}, {0, 0, 0}, {0, 0, 0}};
    ASSERT_TRUE(list.ToggleBoundary(TPDF_BoundaryID(std::vector<std::int32_t>{1}, std::vector<std::int32_t>{2}), cyan,
                                    magenta));
    dialog->SetSelection(list, false, 0);
    EXPECT_EQ(TRPR_Text(d, Dialog::kSummaryItem), "1 Border");
    EXPECT_EQ(TRPR_Text(d, Dialog::kCaptionItem), "1 Border");
    EXPECT_TRUE(ADM_ItemIsVisible(TRPR_Item(d, Dialog::kWidthItem)));
    EXPECT_EQ(TRPR_Text(d, Dialog::kWidthItem), "");  // not set
    EXPECT_TRUE(TRPR_Enabled(d, Dialog::kWidthItem));
    EXPECT_FALSE(TRPR_Enabled(d, Dialog::kLineJoinItem));  // the advanced editor's
    // A full tint gives 1.02 times the ink's density: cyan 0.61 -> 0.6222, magenta 0.76 -> 0.7752.
    EXPECT_EQ(TRPR_Text(d, Dialog::kDensity1Item), "0.62");
    EXPECT_EQ(TRPR_Text(d, Dialog::kDensity2Item), "0.78");

    TRPR_Enter(d, Dialog::kWidthItem, 0.5f);
    EXPECT_FLOAT_EQ(TRPR_Value(d, Dialog::kHeightItem), 0.5f);
    EXPECT_TRUE(TRPR_Enabled(d, Dialog::kRevertItem));
    EXPECT_FALSE(TRPR_Enabled(d, Dialog::kApplyItem));
    EXPECT_TRUE(dialog->GetSelection().HasChanges());

    ADMW_EnableItem(d, Dialog::kApplyItem, true, false);
    TRPR_Click(d, Dialog::kApplyItem);
    EXPECT_EQ(listener.log, std::vector<std::string>{});
    const std::string box = WIN_MessageBoxes().back().text;
    EXPECT_EQ(box.rfind("All trap properties must be specified when untrapped borders are selected.\n"
                        "The following trap properties need to be entered:\n",
                        0),
              0u)
        << box;
    EXPECT_NE(box.find("\nthe trap direction"), std::string::npos) << box;
    EXPECT_EQ(box.find("\nthe trap width"), std::string::npos) << box;
    EXPECT_EQ(box.find("\nthe trap trimming"), std::string::npos) << box;  // basic editor

    // A trap tint typed into the trap column becomes the record's entry.
    TRPR_TrapColorsTable& table = *dialog->GetTrapTable();
    auto type = [&](std::int32_t row, const char* text) { return TRPR_TypeTrapTint(table, row, text); };
    ASSERT_TRUE(type(0, "50"));
    EXPECT_EQ(table.GetCellText(0, TRPR_TrapColorsTable::kTrapColumn), "50.0");
    const TPDF_SelectionList edited = dialog->GetSelection();
    const TPDF_TintList tints = edited.GetGroupTrapMark(edited.GetSelectedGroup()).GetColors();
    ASSERT_FALSE(tints.empty());
    EXPECT_DOUBLE_EQ(tints[0].m_Tint, 0.5);
    EXPECT_EQ(tints[0].m_Flags & 1, 1);
    EXPECT_FALSE(type(1, "#"));  // the sides have no "#" entries
    EXPECT_EQ(WIN_MessageBoxes().back().text, "The value must be between 0% and 100% .");
}

TEST_F(TRPR_PropertiesDialogTest, PlacementKeepsTheVisibleFlag)
{
    auto dialog = Open(2);
    GLOB_Object dict = GLOB_MakeDict();
    dialog->WritePlacement(dict);
    EXPECT_TRUE(dict.GetBoolean("Visible", false));
    EXPECT_EQ(dialog->GetSettingsName(), "Props");
    dict.PutBoolean("Visible", false);
    dialog->ReadPlacement(dict);
    EXPECT_FALSE(dialog->IsVisible());
}

TEST(TRPR_EffectiveTrapTintsTest, SymbolicTrapEntriesTakeTheirKindFromTheSides)
{
    TRPR_TrapSetTestHost host;
    const TPDF_TintRecord hashA{0.5, 1, 2}, hashB{0.7, 1, 2}, plainA{0.2, 1, 0}, plainB{0.6, 1, 0}, zero{0, 1, 0};
    const TPDF_TintRecord approxA{0.2, 1, 3}, approxB{0.4, 1, 1}, unset{0, 0, 0};
    const TPDF_TintRecord hashTrap{0, 3, 2}, approxTrap{0, 3, 1}, typed{0.3, 1, 0};
    struct Case
    {
        const char* name;
        TPDF_TintRecord a, b, t;
        bool oneSided;
        TPDF_TintRecord expected;
    };
    const Case cases[] = {
        {"# larger side", hashA, hashB, hashTrap, false, {0.7, 3, 2}},
        {"# one-sided takes side 1", hashA, hashB, hashTrap, true, {0.5, 3, 2}},
        {"# tie takes side 1", hashA, {0.5, 1, 2}, hashTrap, false, {0.5, 3, 2}},
        {"# only one side has it", hashA, plainB, hashTrap, false, {0.5, 3, 2}},
        {"# neither side", plainA, plainB, hashTrap, false, {0, 2, 2}},
        {"~ larger side", approxA, approxB, approxTrap, false, {0.4, 3, 1}},
        {"a typed value stays", hashA, hashB, typed, false, typed},
        {"unset: larger side", plainA, plainB, unset, false, plainB},
        {"unset: side 1 unless 2 is larger", plainB, plainB, unset, false, plainB},
        {"unset one-sided: symbolic side 1", plainA, unset, unset, true, {0.2, 3, 0}},
        {"unset one-sided at 0: unset", zero, unset, unset, true, {0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        const TPDF_TintList result = TRPR_EffectiveTrapTints({c.a}, {c.b}, {c.t}, c.oneSided);
        ASSERT_EQ(result.size(), 1u) << c.name;
        EXPECT_EQ(result[0], c.expected) << c.name;
    }
    EXPECT_THROW(TRPR_EffectiveTrapTints({hashA}, {hashB}, {{0, 3, 5}}, false), GLIB_FatalException);
}

TEST_F(TRPR_PropertiesDialogTest, AOneSidedTrapGroupShowsOneSideAndNoShapeSettings)
{
    auto dialog = Open(4);
    ADMDialogRef d = Ref(*dialog);
    TPDF_SelectionList list(4, TPDF_ObjectKeyMaker(new TRPR_ObjectKey));
    // A complex bitmap ("#" entry) on side 1, nothing on side 2.
    const TPDF_TintList bitmap{{0.8, 1, 2}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    const TPDF_TintList nothing{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    ASSERT_TRUE(list.ToggleBoundary(TPDF_BoundaryID(std::vector<std::int32_t>{1}, std::vector<std::int32_t>{}),
                                    bitmap, nothing));
    dialog->SetSelection(list, false, 0);
    ASSERT_TRUE(dialog->IsShownGroupOneSided());
    EXPECT_FALSE(ADM_ItemIsVisible(TRPR_Item(d, Dialog::kSwatch2Item)));
    EXPECT_TRUE(ADM_ItemIsVisible(TRPR_Item(d, Dialog::kSwatch1Item)));
    EXPECT_EQ(TRPR_Text(d, Dialog::kDensity2Item), "");
    EXPECT_EQ(TRPR_Text(d, Dialog::kTrimmingItem), "");
    EXPECT_EQ(TRPR_Text(d, Dialog::kLineJoinItem), "");
    EXPECT_EQ(TRPR_Text(d, Dialog::kMiterLimitItem), "");
    // Even the advanced editor leaves the shape of a one-sided trap alone.
    for (std::int32_t item : {Dialog::kTrimmingItem, Dialog::kLineJoinItem, Dialog::kMiterLimitItem,
                              Dialog::kMiteredCornersItem, Dialog::kClippedChokesItem})
        EXPECT_FALSE(TRPR_Enabled(d, item)) << item;
    EXPECT_TRUE(TRPR_Enabled(d, Dialog::kWidthItem));
    // The unset trap entry takes side 1's "#" entry, symbolically.
    TRPR_TrapColorsTable& table = *dialog->GetTrapTable();
    EXPECT_EQ(table.GetCellText(0, TRPR_TrapColorsTable::kSide1Column), "#80.0");
    EXPECT_EQ(table.GetCellText(0, TRPR_TrapColorsTable::kTrapColumn), "#");
}

TEST_F(TRPR_PropertiesDialogTest, ClickingTheDirectionOfAnUntrappedBorderFillsTheBasicEditorsShape)
{
    auto dialog = Open(2);
    ADMDialogRef d = Ref(*dialog);
    const TPDF_SelectionList list = CyanMagentaBorder();
    dialog->SetSelection(list, false, 0);
    ADMItemRef swatch = TRPR_Item(d, Dialog::kTrapSwatchItem);
    ADM_SendNotification(d, swatch, "ADM Intermediate Changed Notifier");
    ADM_SendNotification(d, swatch, kADMUserChangedNotifier);

    const TPDF_SelectionList edited = dialog->GetSelection();
    const TPDF_TrapMark mark = edited.GetGroupTrapMark(edited.GetSelectedGroup());
    EXPECT_EQ(mark.m_Direction, 2);
    EXPECT_EQ(mark.m_TrapShaping, 0);
    EXPECT_EQ(mark.m_LineJoin, 2);
    EXPECT_DOUBLE_EQ(mark.m_MiterLimit, 5.0);
    EXPECT_EQ(mark.m_MiteredCorners, 0);
    EXPECT_EQ(mark.m_ClippedChokes, 0);
    // The trap takes the stronger side of each colorant.
    const TPDF_TintList tints = mark.GetColors();
    ASSERT_GE(tints.size(), 2u);
    EXPECT_DOUBLE_EQ(tints[0].m_Tint, 1.0);
    EXPECT_DOUBLE_EQ(tints[1].m_Tint, 1.0);
    EXPECT_TRUE(TRPR_Enabled(d, Dialog::kRevertItem));
}

TEST_F(TRPR_PropertiesDialogTest, ASelectionWithoutGroupsHidesEveryGroupItemAndKeepsTheSummary)
{
    auto dialog = Open(4);
    ADMDialogRef d = Ref(*dialog);
    const TPDF_SelectionList list = CyanMagentaBorder();
    dialog->SetSelection(list, false, 0);
    ASSERT_TRUE(ADM_ItemIsVisible(TRPR_Item(d, Dialog::kWidthItem)));
    ASSERT_TRUE(ADM_ItemIsVisible(dialog->GetTrapTable()->GetItemRef()));

    dialog->SetSelection(TPDF_SelectionList(4, TPDF_ObjectKeyMaker(new TRPR_ObjectKey)), false, -1);
    // Caption, swatches, densities, overprint, size, trimming, join, miter, corners, chokes, 3-colour frame.
    std::vector<std::int32_t> items{2115, 2117, 2118, 2119, 2120, 2121, 2122, 2123, 2126, 2138, 2139, 2140};
    for (std::int32_t item = 2127; item <= 2137; ++item)
        items.push_back(item);
    for (std::int32_t item : items)
        EXPECT_FALSE(ADM_ItemIsVisible(TRPR_Item(d, item))) << item;
    EXPECT_FALSE(ADM_ItemIsVisible(dialog->GetTrapTable()->GetItemRef()));
    EXPECT_TRUE(ADM_ItemIsVisible(TRPR_Item(d, Dialog::kSummaryItem)));
    EXPECT_EQ(TRPR_Text(d, Dialog::kSummaryItem), "");
    EXPECT_FALSE(TRPR_Enabled(d, Dialog::kApplyItem));
}

TEST_F(TRPR_PropertiesDialogTest, AValidationFailingOnlyOnTheTrapKindShowsTheTwoHeaderLines)
{
    auto dialog = Open(2);
    const TPDF_SelectionList list = CyanMagentaBorder();
    dialog->SetSelection(list, false, 0);
    // A click on the direction fills the default size and the basic editor's
    // shape; the kind of an untrapped border stays unset (code 2).
    ADMItemRef swatch = TRPR_Item(Ref(*dialog), Dialog::kTrapSwatchItem);
    ADM_SendNotification(Ref(*dialog), swatch, "ADM Intermediate Changed Notifier");
    ADM_SendNotification(Ref(*dialog), swatch, kADMUserChangedNotifier);
    const TPDF_SelectionList edited = dialog->GetSelection();
    std::vector<std::int32_t> failed;
    ASSERT_FALSE(edited.GetGroupTrapMark(edited.GetSelectedGroup()).Validate(false, &failed));
    ASSERT_EQ(failed, std::vector<std::int32_t>{2});

    const std::size_t boxes = WIN_MessageBoxes().size();
    EXPECT_FALSE(dialog->ValidateTrapGroup(edited.GetSelectedGroup()));
    ASSERT_EQ(WIN_MessageBoxes().size(), boxes + 1);
    EXPECT_EQ(WIN_MessageBoxes().back().text,
              "All trap properties must be specified when untrapped borders are selected.\n"
              "The following trap properties need to be entered:\n");
}

TEST_F(TRPR_PropertiesDialogTest, GroupEntriesDrawObjectKindsAndTrapSides)
{
    auto dialog = Open(2);
    ADMDialogRef d = Ref(*dialog);
    TPDF_SelectionList list(4, TPDF_ObjectKeyMaker(new TRPR_ObjectKey));
    const TPDF_TintList cyan{{1.0, 1, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    const TPDF_TintList magenta{{0, 0, 0}, {1.0, 1, 0}, {0, 0, 0}, {0, 0, 0}};
    list.ToggleObject(TSIF_ObjectSpec(1, 6, true, cyan, 0, 0, 0, {}));  // copydot
    ASSERT_TRUE(list.ToggleBoundary(TPDF_BoundaryID(std::vector<std::int32_t>{1}, std::vector<std::int32_t>{2}), cyan,
                                    magenta));
    dialog->SetSelection(list, false, 0);
    ADMListRef entries = ADM_ItemGetList(TRPR_Item(d, Dialog::kGroupListItem));
    const TPDF_SelectionList shown = dialog->GetSelection();
    for (std::uint32_t g = 0; g < shown.GetNumGroups(); ++g)
    {
        ADM_DrawListEntry(entries, static_cast<std::int32_t>(g));
        const auto& ops = ADM_ListIndexEntry(entries, static_cast<std::int32_t>(g))->drawing;
        if (shown.GetNumObjectsInGroup(g) > 0)
        {
            EXPECT_TRUE(std::any_of(ops.begin(), ops.end(), [](const ADM_DrawOp& op) {
                return op.kind == ADM_DrawOp::kPicture && op.pictureID == 2272;
            }));
            continue;
        }
        // Background, then side 1 (cyan), trap, side 2 (magenta) from left to right.
        std::vector<ADM_DrawOp> fills;
        for (const ADM_DrawOp& op : ops)
            if (op.kind == ADM_DrawOp::kFillRect)
                fills.push_back(op);
        ASSERT_EQ(fills.size(), 4u);
        EXPECT_LT(fills[1].rect.left, fills[2].rect.left);
        EXPECT_LT(fills[2].rect.left, fills[3].rect.left);
        EXPECT_GT(fills[1].color.blue, fills[1].color.red);   // cyan
        EXPECT_GT(fills[3].color.red, fills[3].color.green);  // magenta
    }
}

TEST_F(TRPR_PropertiesDialogTest, ATypedTrapTintKeepsItsValueWhileUnsetOnesComeFromTheSides)
{
    auto dialog = Open(2);
    TPDF_SelectionList list(4, TPDF_ObjectKeyMaker(new TRPR_ObjectKey));
    const TPDF_TintList cyan{{1.0, 1, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    const TPDF_TintList magenta{{0, 0, 0}, {0.4, 1, 0}, {0, 0, 0}, {0, 0, 0}};
    ASSERT_TRUE(list.ToggleBoundary(TPDF_BoundaryID(std::vector<std::int32_t>{1}, std::vector<std::int32_t>{2}), cyan,
                                    magenta));
    dialog->SetSelection(list, false, 0);
    TRPR_TrapColorsTable& table = *dialog->GetTrapTable();
    TREE_Grid& grid = *table.GetCore()->Grid();
    grid.DoubleClick(0, TRPR_TrapColorsTable::kTrapColumn);
    TREE_EditControl* edit = TREE_EditControl::FromWindow(table.GetCore()->GetEditor());
    ASSERT_NE(edit, nullptr);
    edit->SetText("50");
    grid.Notify(TREE_Notification::kEditConfirmed);

    const TPDF_SelectionList edited = dialog->GetSelection();
    const TPDF_TintList tints = edited.GetGroupTrapMark(edited.GetSelectedGroup()).GetColors();
    ASSERT_GE(tints.size(), 2u);
    EXPECT_DOUBLE_EQ(tints[0].m_Tint, 0.5);  // typed
    EXPECT_DOUBLE_EQ(tints[1].m_Tint, 0.4);  // magenta's side
    EXPECT_EQ(tints[1].m_Flags & 1, 1);
    // Cyan (0.61) at 50 % and magenta (0.76) at 40 %: 0.2474 + -1.7 log10(1 - 0.4 (1 - 10^-0.456)) = 0.2474 + 0.2223.
    EXPECT_EQ(TRPR_Text(Ref(*dialog), Dialog::kTrapDensityItem), "0.47");
}

TEST_F(TRPR_PropertiesDialogTest, TypingAWidthTypesTheHeightAndAnOutOfRangeWidthIsTakenByBoth)
{
    auto dialog = Open(2);
    ADMDialogRef d = Ref(*dialog);
    const TPDF_SelectionList list = CyanMagentaBorder();
    dialog->SetSelection(list, false, 0);
    ADMItemRef width = TRPR_Item(d, Dialog::kWidthItem);
    ADM_ItemSetText(width, "0.7");
    ADM_SendNotification(d, width, "ADM Intermediate Changed Notifier");
    EXPECT_EQ(TRPR_Text(d, Dialog::kHeightItem), "0.7");
    EXPECT_FALSE(dialog->GetSelection().HasChanges());  // nothing stored while typing

    // The dialog manager puts an out-of-range width back into its range and reports it.
    ADM_ItemSetFloatValue(width, 15.0f);
    ADM_ItemSetText(width, "15.000");
    ADM_SendNotification(d, width, "ADM Number Out Of Bounds Notifier");
    EXPECT_FLOAT_EQ(TRPR_Value(d, Dialog::kHeightItem), 15.0f);
    const TPDF_SelectionList edited = dialog->GetSelection();
    const TPDF_TrapMark mark = edited.GetGroupTrapMark(edited.GetSelectedGroup());
    EXPECT_DOUBLE_EQ(mark.m_Width, 15.0);
    EXPECT_DOUBLE_EQ(mark.m_Height, 15.0);
}
}  // namespace
