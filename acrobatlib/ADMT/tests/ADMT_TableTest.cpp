// The table widget over the headless grid control: table operations, in-place
// text and drop-down edits with their reports, column-wide edits through the
// title editor and through header buttons (string-entry dialog), swatch
// pictures that stay with their rows, and the grid class registration.

#include <gtest/gtest.h>

#include "ADMT/ADMT_GridClass.h"
#include "ADMT/ADMT_Table.h"
#include "ADMW/ADMW_StringEntryDialog.h"
#include "GLIB/GLIB_FatalException.h"
#include "XCHG/tests/XCHG_TestHost.h"
#include "adm/ADM_Suites.h"
#include "testsupport/VX_LogCapture.h"
#include "tree/TREE_EditControl.h"
#include "win/WIN_Api.h"
#include "win/WIN_Input.h"
#include "win/WIN_Script.h"

#include <set>

namespace
{
const char* kTableResources = R"(VXRES 1
STRING 19000 "An unrecoverable error has occurred.  Details: %s"
STRING 20100 "Set All ?"
BITMAP 20000
BITMAP 20001
)";

constexpr std::int32_t kGridID = 4000;
constexpr std::int32_t kEditorID = 4001;
constexpr std::int32_t kText = 0, kCheck = 1, kChoice = 2, kColor = 3;

class Recorder : public ADMT_TableCallbacks
{
public:
    std::vector<std::string> events;
    std::set<std::string> refused;

    bool AcceptValue(std::int32_t row, std::int32_t column, const std::string& text) override
    {
        events.push_back("accept " + std::to_string(row) + " " + std::to_string(column) + " " + text);
        return refused.count(text) == 0;
    }
    void OnCaretRow(std::int32_t row) override { events.push_back("caret " + std::to_string(row)); }
    void OnCellChanged(std::int32_t row, std::int32_t column) override
    {
        events.push_back("changed " + std::to_string(row) + " " + std::to_string(column));
    }
    void OnEditBegin(std::int32_t row, std::int32_t column) override
    {
        events.push_back("begin " + std::to_string(row) + " " + std::to_string(column));
    }
    void OnEditEnd(std::int32_t row, std::int32_t column) override
    {
        events.push_back("end " + std::to_string(row) + " " + std::to_string(column));
    }
    void OnTableChanged() override { events.push_back("table"); }
    int TableChanges() const { return static_cast<int>(std::count(events.begin(), events.end(), "table")); }
};

class InkTable : public ADMT_Table
{
public:
    using ADMT_Table::ADMT_Table;
    void GetTableSettings(ADMT_TableSettings& settings) override
    {
        settings.gridLines = true;
        settings.header = 1;
    }
    void GetColumns(std::vector<ADMT_ColumnDesc>& columns) override
    {
        ADMT_ColumnDesc name(80, 80, ADMT_ColumnDesc::kText, true);
        name.title = "Ink";
        name.dialogTitle = "Ink";
        name.dialogPrompt = "Name:";
        ADMT_ColumnDesc print(40, 40, ADMT_ColumnDesc::kCheckBox, false);
        ADMT_ColumnDesc type(60, 90, ADMT_ColumnDesc::kDropDown, false);
        type.choices = {"Normal", "Transparent", "Opaque"};
        ADMT_ColumnDesc color(30, 30, ADMT_ColumnDesc::kColor, false);
        columns = {name, print, type, color};
    }
};

class ADMT_TableTest : public ::testing::Test
{
protected:
    XCHG_TestHost host{kTableResources};
    Recorder recorder;
    ADMDialogRef dialog = nullptr;
    std::unique_ptr<InkTable> table;

    void SetUp() override
    {
        ADM_ResetModel();
        ADMT_RegisterGridClass();
        ADM_GetModel().AddDialogResource(900, ADM_DialogTemplate{400, 300, 0, 0, {}});
        dialog = ADM_DialogCreate(nullptr, "Inks", 900, kADMFloatingDialogStyle, nullptr, nullptr);
        table = std::make_unique<InkTable>(dialog, 10, 10, 310, 210, kGridID, kEditorID, &recorder);
        table->Create();
        table->SetRowCount(4);
        for (int row = 0; row < 4; ++row)
            table->SetCellText(row, kText, "Ink " + std::to_string(row));
    }
    void TearDown() override
    {
        table.reset();
        ADM_ResetModel();
        ADMT_UnregisterGridClass();
        WIN_ResetInput();
    }

    iADMT_TableCoreWin32& Core() { return *table->GetCore(); }
    TREE_Grid& Grid() { return *Core().Grid(); }
    TREE_EditControl* Edit() { return TREE_EditControl::FromWindow(Core().GetEditor()); }
    TREE_ComboControl* Combo() { return TREE_ComboControl::FromWindow(Core().GetEditor()); }
    void Confirm() { Grid().Notify(TREE_Notification::kEditConfirmed); }
    LRESULT Mouse(UINT message, LPARAM point) { return SendMessageA(Core().GetGridWindow(), message, 0, point); }
};

TEST_F(ADMT_TableTest, TableOperations)
{
    EXPECT_EQ(table->GetColumnCount(), 4);
    EXPECT_EQ(table->GetRowCount(), 4);
    table->SetSelectedCell(2, 3);
    std::int32_t row = 0, column = 0;
    table->GetSelectedCell(&row, &column);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(column, -1);

    table->SetCellText(1, kChoice, "Spot");
    EXPECT_EQ(table->GetCellChoice(1, kChoice), 3);  // absent: the number of choices
    table->SetCellChoice(1, kChoice, 2);
    EXPECT_EQ(table->GetCellText(1, kChoice), "Opaque");
    EXPECT_EQ(table->GetCellChoice(1, kChoice), 2);

    table->SetCellText(-1, kText, "Name");
    EXPECT_EQ(table->GetCellText(-1, kText), "Name");
    table->SetCellText(0, kText, std::string(300, 'x'));
    EXPECT_EQ(table->GetCellText(0, kText).size(), 255u);

    table->SetCheckState(3, kCheck, true);
    EXPECT_TRUE(table->GetCheckState(3, kCheck));
    EXPECT_FALSE(table->GetCheckState(2, kCheck));
    EXPECT_NE(Grid().GetCellPicture(3, kCheck), Grid().GetCellPicture(2, kCheck));

    VX_LogCapture log;
    table->SetCellBackground(1, kText, 1);
    EXPECT_EQ(Grid().GetCellBackground(1, kText), RGB(192, 192, 192));
    table->SetCellBackground(1, kText, 2);
    EXPECT_EQ(Grid().GetCellBackground(1, kText), RGB(255, 255, 255));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, GLIB_LOG_ERROR);
    EXPECT_EQ(log.Lines()[0].text, L"Invalid cell background color: 2");

    ADM_ItemSetBoundsRect(table->GetItemRef(), {10, 10, 210, 110});
    ADM_SendNotification(dialog, table->GetItemRef(), kADMBoundsChangedNotifier);
    EXPECT_EQ(Grid().GetRect(), (TREE_Rect{0, 0, 198, 98}));

    table->SetRowCount(0);
    EXPECT_EQ(table->GetRowCount(), 0);
    EXPECT_EQ(host.session.Viewer().IdleProcs().size(), 1u);
    EXPECT_EQ(host.session.Viewer().IdleProcs()[0].period, 10);
    const std::size_t callbacks = host.session.LiveCallbacks();
    table.reset();
    EXPECT_TRUE(host.session.Viewer().IdleProcs().empty());
    EXPECT_EQ(host.session.LiveCallbacks(), callbacks - 1);
}

TEST_F(ADMT_TableTest, ARefusedValueKeepsTheEditorOpenWithTheStartText)
{
    Grid().DoubleClick(1, kText);
    ASSERT_NE(Edit(), nullptr);
    EXPECT_EQ(Edit()->GetText(256), "Ink 1");
    EXPECT_EQ(GetFocus(), Core().GetEditor());
    recorder.refused = {"Bad"};
    Edit()->SetText("Bad");
    Confirm();
    ASSERT_NE(Edit(), nullptr);
    EXPECT_EQ(Edit()->GetText(256), "Ink 1");
    EXPECT_EQ(Edit()->SelectionStart(), 0);
    EXPECT_EQ(Edit()->SelectionEnd(), 5);
    EXPECT_FALSE(table->IsEditSettled());
    EXPECT_EQ(table->GetCellText(1, kText), "Ink 1");

    Edit()->SetText("Good");
    Confirm();
    EXPECT_EQ(Core().GetEditor(), nullptr);
    EXPECT_TRUE(table->IsEditSettled());
    EXPECT_EQ(table->GetCellText(1, kText), "Good");
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"begin 1 0", "accept 1 0 Bad", "accept 1 0 Good",
                                                         "changed 1 0", "table", "end 1 0"}));
}

TEST_F(ADMT_TableTest, AnUnchangedConfirmReportsOnlyTheEditEnd)
{
    Grid().DoubleClick(2, kText);
    Confirm();
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"begin 2 0", "end 2 0"}));
    EXPECT_EQ(Grid().GetEnsuredRow(), 2);
    Grid().DoubleClick(2, kText);
    Grid().Notify(TREE_Notification::kEditCancelled);  // focus lost: nothing stored
    EXPECT_EQ(Core().GetEditor(), nullptr);
    EXPECT_EQ(recorder.events.back(), "end 2 0");
}

TEST_F(ADMT_TableTest, AnEditKeepsTheCellsWholeTwoHundredFiftyFiveCharacters)
{
    Grid().DoubleClick(0, kText);
    const std::string text(255, 'k');
    Edit()->SetText(text + "beyond");
    Confirm();
    EXPECT_EQ(table->GetCellText(0, kText), text);
}

TEST_F(ADMT_TableTest, ADropDownAlwaysReportsTableChanged)
{
    table->SetCellChoice(0, kChoice, 1);
    Grid().Click(0, kChoice);
    ASSERT_NE(Combo(), nullptr);
    EXPECT_TRUE(Combo()->IsDroppedDown());
    EXPECT_EQ(Combo()->GetCurSel(), 1);
    EXPECT_EQ(Combo()->Entries().size(), 3u);
    EXPECT_EQ(Combo()->Width(), 11 * 6);  // "Transparent" in dialog base units
    EXPECT_EQ(Combo()->Height(), 3 * 4 * 13);
    Confirm();
    EXPECT_EQ(table->GetCellText(0, kChoice), "Transparent");
    EXPECT_EQ(recorder.TableChanges(), 1);

    Grid().Click(0, kChoice);
    Combo()->SetCurSel(2);
    Confirm();
    EXPECT_EQ(table->GetCellText(0, kChoice), "Opaque");
    EXPECT_EQ(recorder.TableChanges(), 2);
    EXPECT_EQ(Core().GetEditor(), nullptr);
}

TEST_F(ADMT_TableTest, ACheckBoxClickFlipsAndReports)
{
    Grid().Click(1, kCheck);
    EXPECT_TRUE(table->GetCheckState(1, kCheck));
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"caret 1", "table"}));
    Grid().Click(1, kColor);  // not editable
    EXPECT_EQ(recorder.TableChanges(), 1);
}

TEST_F(ADMT_TableTest, TheTitleEditorSetsTheWholeColumnWithoutReports)
{
    Core().BeginEdit(-1, kText);
    ASSERT_NE(Edit(), nullptr);
    EXPECT_EQ(Edit()->GetText(256), "Set All ?");
    EXPECT_EQ(SendMessageA(Core().GetGridWindow(), WM_CTLCOLOREDIT, 0, 0), 1);
    recorder.refused = {"No"};
    Edit()->SetText("No");
    Confirm();
    ASSERT_NE(Edit(), nullptr);
    EXPECT_EQ(Edit()->GetText(256), "Set All ?");
    Edit()->SetText("Black");
    Confirm();
    EXPECT_EQ(Core().GetEditor(), nullptr);
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(table->GetCellText(row, kText), "Black");
    EXPECT_EQ(recorder.TableChanges(), 0);
    EXPECT_EQ(SendMessageA(Core().GetGridWindow(), WM_CTLCOLOREDIT, 0, 0), 0);  // the procedure is back
}

TEST_F(ADMT_TableTest, AHeaderButtonEditReportsAChangeOnceAndNoneWhenNothingChanges)
{
    table->SetRowCount(12);
    for (int row = 0; row < 12; ++row)
        table->SetCellText(row, kText, row < 3 ? "Cyan" : "Ink");
    auto headerEdit = [&](const char* value) {
        ADM_GetModel().PushModalScript([value](ADMDialogRef d) {
            ADM_ItemSetText(ADM_DialogGetItem(d, ADMW_StringEntryDialog::kEditItem), value);
            ADM_ClickItem(ADM_DialogGetItem(d, ADMW_StringEntryDialog::kOKItem));
        });
        Mouse(WM_LBUTTONDOWN, Grid().TitlePoint(kText));
        EXPECT_EQ(GetCapture(), Core().GetGridWindow());
        Mouse(WM_LBUTTONUP, Grid().TitlePoint(kText));
        EXPECT_EQ(GetCapture(), nullptr);
    };
    headerEdit("Cyan");
    for (int row = 0; row < 12; ++row)
        EXPECT_EQ(table->GetCellText(row, kText), "Cyan");
    EXPECT_EQ(recorder.TableChanges(), 1);
    EXPECT_EQ(recorder.events.front(), "begin -1 0");
    headerEdit("Cyan");
    EXPECT_EQ(recorder.TableChanges(), 1);
    EXPECT_EQ(ADM_GetModel().shownModalBounds.size(), 2u);
}

TEST_F(ADMT_TableTest, ARefusedHeaderValueAsksAgainAndCancelChangesNothing)
{
    recorder.refused = {"Bad"};
    for (const char* value : {"Bad", ""})
        ADM_GetModel().PushModalScript([value](ADMDialogRef d) {
            ADMItemRef edit = ADM_DialogGetItem(d, ADMW_StringEntryDialog::kEditItem);
            EXPECT_EQ(edit->text, u"Ink 0");  // the initial value each time
            if (*value)
            {
                ADM_ItemSetText(edit, value);
                ADM_ClickItem(ADM_DialogGetItem(d, ADMW_StringEntryDialog::kOKItem));
            }
            else
                ADM_ClickItem(ADM_DialogGetItem(d, ADMW_StringEntryDialog::kCancelItem));
        });
    Mouse(WM_LBUTTONDOWN, Grid().TitlePoint(kText));
    Mouse(WM_LBUTTONUP, Grid().TitlePoint(kText));
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"begin -1 0", "accept -1 0 Bad", "end -1 0"}));
    EXPECT_EQ(table->GetCellText(3, kText), "Ink 3");
}

TEST_F(ADMT_TableTest, ADragOutOfAPressedHeaderStartsNothing)
{
    const TREE_Rect title = Grid().GetTitleRect(kText);
    const LPARAM outside = WIN_MakePointParam((title.left + title.right) / 2, 100);
    Mouse(WM_LBUTTONDOWN, Grid().TitlePoint(kText));
    const int redraws = Grid().TitleRedraws(kText);
    Mouse(WM_MOUSEMOVE, outside);
    EXPECT_EQ(Grid().TitleRedraws(kText), redraws + 1);
    Mouse(WM_LBUTTONUP, outside);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(ADM_GetModel().shownModalBounds.empty());
    EXPECT_TRUE(recorder.events.empty());
    // A title without the header button flag redraws but edits nothing.
    Mouse(WM_LBUTTONDOWN, Grid().TitlePoint(kChoice));
    Mouse(WM_LBUTTONUP, Grid().TitlePoint(kChoice));
    EXPECT_TRUE(ADM_GetModel().shownModalBounds.empty());
}

std::uint32_t CentrePixel(HBITMAP bitmap)
{
    BITMAP info;
    EXPECT_NE(GetObjectA(bitmap, sizeof info, &info), 0);
    return static_cast<const std::uint32_t*>(info.bmBits)[8 * 16 + 8] & 0xFFFFFF;
}

TEST_F(ADMT_TableTest, DeletingMiddleRowsKeepsSwatchesOnTheirRows)
{
    table->SetRowCount(5);
    const int colors[5][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}, {0, 255, 255}};
    for (int row = 0; row < 5; ++row)
        table->SetCellColor(row, kColor, colors[row][0], colors[row][1], colors[row][2], nullptr);
    table->InsertRows(nullptr, 2, 1);  // an empty row in the middle first
    table->SetCellColor(2, kColor, 9, 9, 9, "grey");
    EXPECT_EQ(table->GetCellText(2, kColor), "grey");
    const HBITMAP released[3] = {Grid().GetCellPicture(1, kColor), Grid().GetCellPicture(2, kColor),
                                 Grid().GetCellPicture(3, kColor)};
    table->DeleteRows(1, 3);  // rows green, grey and blue
    BITMAP gone;
    for (HBITMAP picture : released)
        EXPECT_EQ(GetObjectA(picture, sizeof gone, &gone), 0);
    ASSERT_EQ(table->GetRowCount(), 3);
    EXPECT_EQ(CentrePixel(Grid().GetCellPicture(0, kColor)), 0xFF0000u);
    EXPECT_EQ(CentrePixel(Grid().GetCellPicture(1, kColor)), 0xFFFF00u);
    EXPECT_EQ(CentrePixel(Grid().GetCellPicture(2, kColor)), 0x00FFFFu);
    // A swatch is white-edged and framed in black.
    BITMAP info;
    GetObjectA(Grid().GetCellPicture(0, kColor), sizeof info, &info);
    EXPECT_EQ(static_cast<const std::uint32_t*>(info.bmBits)[0] & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(static_cast<const std::uint32_t*>(info.bmBits)[17] & 0xFFFFFF, 0u);
    const HBITMAP replaced = Grid().GetCellPicture(0, kColor);
    table->SetCellColor(0, kColor, 1, 2, 3, nullptr);  // replacing releases the old one
    EXPECT_EQ(GetObjectA(replaced, sizeof gone, &gone), 0);
    EXPECT_EQ(CentrePixel(Grid().GetCellPicture(0, kColor)), 0x010203u);
}

TEST_F(ADMT_TableTest, MessagesReachTheCommandHandler)
{
    ADMT_TableWinMessage caret(WM_COMMAND, (5u << 16) | kGridID, 0);
    Grid().SetCaret(3, kText);
    EXPECT_TRUE(table->HandleMessage(caret));
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"caret 3"}));
    ADMT_TableWinMessage other(WM_COMMAND, (5u << 16) | (kGridID + 1), 0);
    EXPECT_TRUE(table->HandleMessage(other));
    ADMT_TableWinMessage extent(WM_COMMAND, (12u << 16) | kGridID, 0);
    EXPECT_FALSE(table->HandleMessage(extent));
    EXPECT_EQ(Grid().ExtentRecalcs(), 1);
}

TEST(ADMT_GridClassTest, RegistrationIsCountedAndAFailureIsFatal)
{
    ADMT_RegisterGridClass();
    ADMT_RegisterGridClass();
    ADMT_UnregisterGridClass();
    EXPECT_TRUE(TREE_Grid::ClassesRegistered());
    EXPECT_TRUE(TREE_Grid::AppRegistered());
    ADMT_UnregisterGridClass();
    EXPECT_FALSE(TREE_Grid::ClassesRegistered());
    EXPECT_FALSE(TREE_Grid::AppRegistered());
    TREE_Grid::FailNextRegistration();
    VX_LogCapture log;
    EXPECT_THROW(ADMT_RegisterGridClass(), GLIB_FatalException);
    EXPECT_EQ(log.Lines().back().text, L"Error registering SftTree class");
}
}  // namespace
