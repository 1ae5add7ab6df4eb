// The properties editor on the selections the plug-in makes of a page it
// trapped: a trap clicked with the trap tool, edited, applied and reverted;
// the object keys the selection groups objects by; and trap marks damaged by
// hand, read back from the saved file.

#include <gtest/gtest.h>

#include "TRPR/core/TRPR_ObjectKey.h"
#include "TRPR/editor/TRPR_PropertiesDialog.h"
#include "TRPR/editor/TRPR_TrapColorsTable.h"
#include "TRPR/messages/TRPR_ApplyPropertiesMsg.h"
#include "TRPR_SelectionTestSupport.h"
#include "TRPR_TrapSetTestSupport.h"
#include "win/WIN_Api.h"

#include <algorithm>
#include <cstring>

namespace
{
using Editor = TRPR_PropertiesDialog;

// A cyan square (150..250 by 350..450) over a yellow one (100..300 by
// 300..500), inside the part of the page the editor's view shows: trapped
// with a width of 1 point, the trap is a band along the cyan square's inside.
const char* const kCyanOverYellow = "0 0 1 0 k 100 300 200 200 re f 1 0 0 0 k 150 350 100 100 re f";
// The trap mark that page gets: owner 2, width and height 1, miter limit 5,
// bevel joins, direction 0, kind 0, no shaping, then four set entries.
const char* const kTrapProperties = "(!!2 1 1 5 ,***~.0~.1~.0~.1)";

// The trapped page, its trap selected by a click of the trap tool on the band.
struct TrappedPage : SelectionHost
{
    explicit TrappedPage(const std::string& content = kCyanOverYellow, bool isFile = false)
        : SelectionHost(5, content, isFile)
    {
        StartTrapEditor();
        if (!isFile)
        {
            plugin->GetDefaultTrapping().SetTrapWidth(1.0);
            TrapPage();
        }
    }
    void ClickTrap() { Deliver(ClickAt(150.5, 400, TRPR_SelectByPositionMsg::kSelectTraps, 0)); }
    Editor& PropertiesEditor() { return *plugin->GetPropertiesDialog(); }
    ADMDialogRef Ref() { return PropertiesEditor().GetDialogRef(); }
    // The trap column's text in the row of the colorant.
    std::string TrapCell(const std::string& colorant)
    {
        TRPR_TrapColorsTable& table = *PropertiesEditor().GetTrapTable();
        const auto& rows = table.GetRowNames();
        const auto row = std::find(rows.begin(), rows.end(), colorant);
        if (row == rows.end())
            return "no row " + colorant;
        return table.GetCellText(static_cast<std::int32_t>(row - rows.begin()), TRPR_TrapColorsTable::kTrapColumn);
    }
    // Types into the trap column of the colorant's row; true when the cell took it.
    bool TypeTrapTint(const std::string& colorant, const char* text)
    {
        TRPR_TrapColorsTable& table = *PropertiesEditor().GetTrapTable();
        const auto& rows = table.GetRowNames();
        const auto row = std::find(rows.begin(), rows.end(), colorant) - rows.begin();
        return TRPR_TypeTrapTint(table, static_cast<std::int32_t>(row), text);
    }
};

const char* const kRefusedTint = "The value must be between 0% and 100% .";

TEST(TRPR_PropertiesEditorPageTest, AClickedTrapIsEditedAppliedAndReverted)
{
    TrappedPage page;
    int applied = 0;
    TPDF_SelectionList atApply;
    page.plugin->SetWindowMessageHook(typeid(TRPR_ApplyPropertiesMsg), [&](const GLIB_Message&) {
        ++applied;
        atApply = page.PropertiesEditor().GetSelection();
    });
    page.ClickTrap();
    const TPDF_SelectionList given = page.plugin->GetSelection();
    ASSERT_EQ(given.GetNumTraps(), 1);
    ASSERT_EQ(given.GetNumGroups(), 1u);
    ADMDialogRef d = page.Ref();
    EXPECT_EQ(TRPR_Text(d, Editor::kSummaryItem), "1 Trap");
    EXPECT_EQ(TRPR_Text(d, Editor::kWidthItem), "1.000");
    // The trap takes both inks in full: cyan (density 0.61) and yellow (0.16),
    // 1.7 x 0.6 x density each at 100 %: 0.6222 + 0.1632.
    EXPECT_EQ(page.TrapCell("Cyan"), "100.0");
    EXPECT_EQ(page.TrapCell("Yellow"), "100.0");
    EXPECT_EQ(page.TrapCell("Magenta"), "0.0");
    EXPECT_EQ(TRPR_Text(d, Editor::kTrapDensityItem), "0.79");

    TRPR_Enter(d, Editor::kWidthItem, 3.0f);
    ASSERT_TRUE(TRPR_Enabled(d, Editor::kApplyItem));
    TRPR_Click(d, Editor::kApplyItem);
    EXPECT_EQ(applied, 1);
    // The edit is the group's size (the height follows the width); nothing else changed.
    const TPDF_TrapMark before = given.GetGroupTrapMark(0);
    TPDF_TrapMark after = atApply.GetGroupTrapMark(0);
    EXPECT_DOUBLE_EQ(after.m_Width, 3.0);
    EXPECT_DOUBLE_EQ(after.m_Height, 3.0);
    after.m_Width = before.m_Width;
    after.m_Height = before.m_Height;
    EXPECT_TRUE(after == before);
    EXPECT_EQ(atApply.GetNumGroups(), given.GetNumGroups());
    EXPECT_EQ(atApply.GetNumTraps(), given.GetNumTraps());
    EXPECT_TRUE(atApply.GroupHasChanges(0));
    EXPECT_FALSE(given.GroupHasChanges(0));

    // Revert: the plug-in hands its own selection back.
    TRPR_Enter(d, Editor::kWidthItem, 2.0f);
    ASSERT_TRUE(TRPR_Enabled(d, Editor::kRevertItem));
    TRPR_Click(d, Editor::kRevertItem);
    EXPECT_EQ(TRPR_Text(d, Editor::kWidthItem), "1.000");
    EXPECT_FALSE(page.PropertiesEditor().GetSelection().HasChanges());

    // A tint above 100 % is refused with the range note; Apply stays blocked.
    const std::size_t boxes = WIN_MessageBoxes().size();
    EXPECT_FALSE(page.TypeTrapTint("Cyan", "101"));
    ASSERT_EQ(WIN_MessageBoxes().size(), boxes + 1);
    EXPECT_EQ(WIN_MessageBoxes().back().text, kRefusedTint);
    EXPECT_FALSE(TRPR_Enabled(d, Editor::kApplyItem));
    EXPECT_EQ(page.TrapCell("Cyan"), "100.0");
    EXPECT_EQ(applied, 1);
    EXPECT_TRUE(page.host.AlertTexts().empty());
}

TEST(TRPR_PropertiesEditorPageTest, ObjectsOfOneTypeAndColourShareTheKeyOfTheirGroup)
{
    // A second cyan square away from the first.
    TrappedPage page(std::string(kCyanOverYellow) + " 1 0 0 0 k 400 420 50 50 re f");
    const TINF_DisplayList& list = page.plugin->GetDisplayList();
    auto objectAt = [&](double x, double y) {
        page.Deliver(ClickAt(x, y, TRPR_SelectByPositionMsg::kSelectObjects, 0));
        const TPDF_ObjectIDList ids = page.plugin->GetSelection().GetObjectIDs(false);
        TSIF_ObjectSpec spec;
        if (ids && ids->size() == 1)
            list.GetObjectProperties(ids->front(), spec);
        return spec;
    };
    const TSIF_ObjectSpec cyan = objectAt(200, 400);
    const TSIF_ObjectSpec yellow = objectAt(110, 310);
    const TSIF_ObjectSpec otherCyan = objectAt(425, 445);
    ASSERT_NE(cyan.GetObjectID(), 0);
    ASSERT_NE(otherCyan.GetObjectID(), cyan.GetObjectID());

    // The click on the first cyan square built one group; its key is the
    // one MakeKey makes of the engine's properties of the square.
    page.Deliver(ClickAt(200, 400, TRPR_SelectByPositionMsg::kSelectObjects, 0));
    const TPDF_SelectionList one = page.plugin->GetSelection();
    ASSERT_EQ(one.GetNumGroups(), 1u);
    EXPECT_EQ(one.GetGroupOfObject(cyan), 0u);
    const TRPR_ObjectKey maker;
    const TPDF_ObjectKey key = maker.MakeKey(cyan, 0);
    std::int32_t type = -1;
    TPDF_TintList color;
    one.GetGroupTypeAndColor(0, type, color);
    EXPECT_EQ(key.GetWord(0), 1);
    EXPECT_EQ(key.GetWord(1), type);
    EXPECT_EQ(color, cyan.GetColorants());
    EXPECT_EQ(one.GetGroupOfObject(otherCyan), 0u);  // same key, before it is even selected
    EXPECT_EQ(maker.MakeKey(otherCyan, 0), key);

    // Shift adds the other cyan square to the group and yellow as a group of its own.
    page.Deliver(ClickAt(425, 445, TRPR_SelectByPositionMsg::kSelectObjects, 1));
    page.Deliver(ClickAt(110, 310, TRPR_SelectByPositionMsg::kSelectObjects, 1));
    const TPDF_SelectionList three = page.plugin->GetSelection();
    ASSERT_EQ(three.GetNumGroups(), 2u);
    EXPECT_EQ(three.GetNumObjectsInGroup(three.GetGroupOfObject(cyan)), 2);
    EXPECT_NE(three.GetGroupOfObject(yellow), three.GetGroupOfObject(cyan));
    EXPECT_EQ(TRPR_Text(page.Ref(), Editor::kSummaryItem), "3 Objects");
}

// Trap marks whose properties text was changed by hand in the saved file,
// read back by a new session: nothing outside its range reaches the editor,
// and a typed tint out of range is refused.
TEST(TRPR_PropertiesEditorPageTest, DamagedTrapMarksShowInRangeAndRefuseOutOfRangeEdits)
{
    if (!VX_HaveTool("fix-qdf"))
        GTEST_SKIP() << "qpdf is not installed";
    std::string saved;
    {
        TrappedPage page;
        saved = page.SavedText();
        ASSERT_NE(saved.find(kTrapProperties), std::string::npos) << saved;
    }
    struct Case
    {
        const char* name;
        const char* properties;
        const char* cyan;    // the trap cells shown
        const char* yellow;
    };
    const Case cases[] = {
        {"as written", kTrapProperties, "100.0", "100.0"},
        {"a tint of 1.5", "(!!2 1 1 5 ,***~.0~.1.5~.0~.1)", "100.0", "100.0"},
        {"a direction of 7", "(!!2 1 1 5 ,1**~.0~.1~.0~.1)", "100.0", "100.0"},
        {"entry codes 3 below the alphabet", "(!!2 1 1 5 ,***~'0~'1~.0~.1)", nullptr, nullptr},
        {"two entries for four colorants", "(!!2 1 1 5 ,***~.0~.1)", "100.0", "0.0"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string text = saved;
        text.replace(text.find(kTrapProperties), std::strlen(kTrapProperties), c.properties);
        const std::string dir = testing::TempDir();
        const std::string edited = dir + "/edited-marks.qdf", fixed = dir + "/edited-marks.pdf";
        std::ofstream(edited, std::ios::binary) << text;
        ASSERT_EQ(VX_RunTool("fix-qdf '" + edited + "' > '" + fixed + "'", nullptr), 0);
        TrappedPage page(fixed, true);
        page.ClickTrap();
        ASSERT_EQ(page.plugin->GetSelection().GetNumTraps(), 1);
        ADMDialogRef d = page.Ref();
        EXPECT_EQ(TRPR_Text(d, Editor::kWidthItem), "1.000");
        if (c.cyan)
        {
            EXPECT_EQ(page.TrapCell("Cyan"), c.cyan);
            EXPECT_EQ(page.TrapCell("Yellow"), c.yellow);
        }
        const TPDF_TrapMark mark = page.PropertiesEditor().GetSelection().GetGroupTrapMark(0);
        EXPECT_GE(mark.m_Direction, 0);
        EXPECT_LE(mark.m_Direction, 3);
        for (const TPDF_TintRecord& entry : mark.m_Colors)
        {
            EXPECT_GE(entry.m_Tint, 0.0);
            EXPECT_LE(entry.m_Tint, 1.0);
        }
        EXPECT_FALSE(page.TypeTrapTint("Cyan", "150"));
        EXPECT_EQ(WIN_MessageBoxes().back().text, kRefusedTint);
        EXPECT_FALSE(TRPR_Enabled(d, Editor::kApplyItem));
        EXPECT_TRUE(page.host.AlertTexts().empty());
    }
}
}  // namespace
