// The properties editor: the selection summary and group captions, the
// floating dialog in the viewer and editor modes, object groups shown with
// their tints, densities and overprint, and the messages of Apply, Revert,
// closing and the unapplied-changes question.

#include <gtest/gtest.h>

#include "GLIB/GLIB_Callback.h"
#include "GLIB/GLIB_New.h"
#include "GLIB/GLIB_Observable.h"
#include "TRPR/TRPR_ApplyPropertiesMsg.h"
#include "TRPR/TRPR_ObjectKey.h"
#include "TRPR/TRPR_PropertiesDialog.h"
#include "TRPR/TRPR_PropertiesEditorCloseMsg.h"
#include "TRPR/TRPR_PropertiesTexts.h"
#include "TRPR/TRPR_RevertPropertiesMsg.h"
#include "TRPR_TrapSetTestSupport.h"
#include "TRPR/TRPR_TrapColorsTable.h"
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
    TREE_Grid& grid = *table.GetCore()->Grid();
    auto type = [&](std::int32_t row, const char* text) {
        grid.DoubleClick(row, TRPR_TrapColorsTable::kTrapColumn);
        TREE_EditControl* edit = TREE_EditControl::FromWindow(table.GetCore()->GetEditor());
        if (!edit)
            return false;
        edit->SetText(text);
        grid.Notify(TREE_Notification::kEditConfirmed);
        return table.GetCore()->GetEditor() == nullptr;
    };
    ASSERT_TRUE(type(0, "50"));
    EXPECT_EQ(table.GetCellText(0, TRPR_TrapColorsTable::kTrapColumn), "50.0");
    const TPDF_SelectionList edited = dialog->GetSelection();
    const TPDF_TintList tints = edited.GetGroupTrapMark(edited.GetSelectedGroup()).GetColors();
    ASSERT_FALSE(tints.empty());
    EXPECT_DOUBLE_EQ(tints[0].m_Tint, 0.5);
    EXPECT_EQ(tints[0].m_Flags & 1, 1);
    EXPECT_FALSE(type(1, "#"));  // the sides have no "#" entries
    EXPECT_EQ(WIN_MessageBoxes().back().text, "The value must be between 0% and 100% .");
    grid.Notify(TREE_Notification::kEditCancelled);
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
}  // namespace
