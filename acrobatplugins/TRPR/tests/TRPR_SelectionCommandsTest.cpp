// The plug-in's answers to the selection, editing and window messages of a
// running tool mode, sent the way the mode's windows deliver them.

#include <gtest/gtest.h>

#include "TPDF/page/TPDF_PageTrapInfo.h"
#include "TRPR/core/TRPR_HostHelpers.h"
#include "host/HOST_DocTypes.h"
#include "host/HOST_SendNotification.h"
#include "TRPR/messages/TRPR_PanZoomMsg.h"
#include "TRPR/messages/TRPR_PerformOperationMsg.h"
#include "TRPR/messages/TRPR_SelectByPositionMsg.h"
#include "TRPR/messages/TRPR_SelectByPropertyMsg.h"
#include "TRPR/messages/TRPR_SelectTrapsOrBordersMsg.h"
#include "TRPR/messages/TRPR_DeleteTrapsMsg.h"
#include "TRPR/messages/TRPR_ApplyTrapPathEditMsg.h"
#include "TRPR/messages/TRPR_UndoRedoOperationMsg.h"
#include "TRPR/messages/TRPR_SeparationViewerCloseMsg.h"
#include "TRPR/messages/TRPR_TrapEditorActivatedMsg.h"
#include "TRPR/messages/TRPR_TrapEditorCloseMsg.h"
#include "TRPR/screening/TTSL_ApplyPageScreenMsg.h"
#include "TRPR/screening/TTSL_PropertiesEditorCloseMsg.h"
#include "TRPR_SelectionTestSupport.h"
#include "testsupport/VX_Tools.h"

#include <functional>
#include "GRPH/GRPH_PathOperator.h"
#include <memory>

namespace
{
// A page with a cyan square (100..300) under a magenta one (200..400).
const char* const kOverlappingSquares = "1 0 0 0 k 100 100 200 200 re f 0 1 0 0 k 200 200 200 200 re f";

// The number of trap marks in a saved, uncompressed document.
int TrapMarks(const std::string& text)
{
    int count = 0;
    for (std::size_t at = text.find("/VAXO_t"); at != std::string::npos; at = text.find("/VAXO_t", at + 1))
        ++count;
    return count;
}

// The first trap's marked content, its drawing included.
std::string FirstTrap(const std::string& text)
{
    const std::size_t begin = text.find("/VAXO_t");
    if (begin == std::string::npos)
        return "";
    const std::size_t end = text.find("EMC", begin);
    return text.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

const GRPH_Rect kWholePage(0, 0, 612, 792);

// "ScreensHaveChange" of the page's screening state.
bool ScreensHaveChange(const CPDF_Page& page)
{
    GLOB_Object tools = TPDF_PageTrapInfo(page).GetTrapInfoDict();
    if (tools.IsEmpty())
        return false;
    GLOB_Object screening = tools.Get("TesselaInfo");
    return !screening.IsEmpty() && screening.GetBoolean("ScreensHaveChange", false);
}
}  // namespace

TEST(TRPR_SelectionCommandsTest, CloseMessagesEndTheToolModeOnlyWhereTheyShould)
{
    enum class Tool { TrapEditor, SeparationViewer };
    struct Case
    {
        const char* name;
        std::uint16_t major;
        Tool tool;
        std::function<std::unique_ptr<GLIB_Message>()> message;
        bool endsMode;
    };
    const Case cases[] = {
        {"trap editor closed", 5, Tool::TrapEditor, [] { return std::make_unique<TRPR_TrapEditorCloseMsg>(); }, true},
        {"screening editor closed", 5, Tool::TrapEditor,
         [] { return std::make_unique<TTSL_PropertiesEditorCloseMsg>(); }, true},
        {"separations closed, viewer on a new host", 6, Tool::SeparationViewer,
         [] { return std::make_unique<TRPR_SeparationViewerCloseMsg>(); }, true},
        {"separations closed, viewer on version 5", 5, Tool::SeparationViewer,
         [] { return std::make_unique<TRPR_SeparationViewerCloseMsg>(); }, false},
        {"separations closed in the trap editor", 6, Tool::TrapEditor,
         [] { return std::make_unique<TRPR_SeparationViewerCloseMsg>(); }, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SelectionHost s(c.major);
        s.Activate(c.tool == Tool::TrapEditor ? static_cast<TRPR_ViewTool&>(s.plugin->TrapEditorTool())
                                              : static_cast<TRPR_ViewTool&>(s.plugin->SepsViewTool()));
        ASSERT_TRUE(s.plugin->IsToolModeRunning());
        s.Deliver(*c.message());
        EXPECT_EQ(s.plugin->IsToolModeRunning(), !c.endsMode);
    }
}

TEST(TRPR_SelectionCommandsTest, ActivatingTheTrapEditorGivesTheHostTheModesToolAgain)
{
    SelectionHost s;
    s.Activate(s.plugin->TrapEditorTool());
    s.host.Viewer().SetActiveTool(s.host.Viewer().DefaultTool(), true);
    ASSERT_TRUE(s.plugin->IsToolModeRunning());
    s.Deliver(TRPR_TrapEditorActivatedMsg());
    EXPECT_EQ(s.host.Viewer().ActiveTool(), s.plugin->TrapEditorTool().GetRecord());
    EXPECT_TRUE(s.plugin->IsToolModeRunning());
}

TEST(TRPR_SelectionCommandsTest, APanRedrawsTheHostRectangleOnceWhenItEnds)
{
    SelectionHost s;
    s.Activate(s.plugin->TrapEditorTool());
    const std::size_t before = s.host.PageView().Outlines().size();
    s.Deliver(TRPR_PanZoomMsg(GRPH_Rect(0, 0, 100, 100), true));
    s.Deliver(TRPR_PanZoomMsg(GRPH_Rect(0, 10, 100, 110), true));
    EXPECT_EQ(s.host.PageView().Outlines().size(), before);
    s.Deliver(TRPR_PanZoomMsg(GRPH_Rect(0, 20, 100, 120), false));
    EXPECT_EQ(s.host.PageView().Outlines().size(), before + 1);
}

TEST(TRPR_SelectionCommandsTest, OnlyTheFirstScreeningEditMarksThePageAndTellsTheHost)
{
    SelectionHost s;
    s.Activate(s.plugin->TrapEditorTool());
    CPDF_Page page = s.plugin->GetDisplayList().GetPageObject();
    ASSERT_FALSE(ScreensHaveChange(page));
    ASSERT_TRUE(s.plugin->AreScreensChanged());
    s.Deliver(TTSL_ApplyPageScreenMsg());
    EXPECT_TRUE(ScreensHaveChange(page));
    EXPECT_FALSE(s.plugin->AreScreensChanged());

    TPDF_PageTrapInfo(page).GetOrCreateScreenInfoDict().RemovePath("ScreensHaveChange");
    ASSERT_FALSE(ScreensHaveChange(page));
    s.Deliver(TTSL_ApplyPageScreenMsg());
    EXPECT_FALSE(ScreensHaveChange(page));
}

TEST(TRPR_SelectionCommandsTest, EachDocumentsFirstScreeningEditMarksItsPageUntilItIsSaved)
{
    constexpr std::int32_t kFrontDocDidChange = 2;
    SelectionHost s;
    const HOST_PDDoc first = s.host.document;
    s.Activate(s.plugin->TrapEditorTool());
    CPDF_Page firstPage = s.plugin->GetDisplayList().GetPageObject();
    s.Deliver(TTSL_ApplyPageScreenMsg());
    ASSERT_TRUE(ScreensHaveChange(firstPage));
    EXPECT_NE(PDFL_PDCall74(first) & HOST_kPDDocNeedsSave, 0);

    // A second document's first edit marks its own page and tells the host too.
    s.OpenPage("1 0 0 0 k 10 10 80 80 re f");
    const HOST_PDDoc second = s.host.document;
    ASSERT_NE(second, first);
    EXPECT_EQ(HOST_SendNotification(kFrontDocDidChange, reinterpret_cast<HOST_Word>(second)), 0);
    CPDF_Page secondPage = s.plugin->GetDisplayList().GetPageObject();
    ASSERT_FALSE(ScreensHaveChange(secondPage));
    ASSERT_EQ(PDFL_PDCall74(second) & HOST_kPDDocNeedsSave, 0);
    EXPECT_TRUE(s.plugin->AreScreensChanged());
    s.Deliver(TTSL_ApplyPageScreenMsg());
    EXPECT_TRUE(ScreensHaveChange(secondPage));
    EXPECT_NE(PDFL_PDCall74(second) & HOST_kPDDocNeedsSave, 0);
    EXPECT_FALSE(s.plugin->AreScreensChanged());

    // The second document's save re-arms only the second.
    EXPECT_EQ(HOST_SendNotification(56, reinterpret_cast<HOST_Word>(second), HOST_Word(0)), 0);
    EXPECT_TRUE(s.plugin->AreScreensChanged());
    s.host.Viewer().SetFrontDocument(first);
    EXPECT_EQ(HOST_SendNotification(kFrontDocDidChange, reinterpret_cast<HOST_Word>(first)), 0);
    EXPECT_FALSE(s.plugin->AreScreensChanged());
}

TEST(TRPR_SelectionCommandsTest, ClicksAndBoxesSelectTheObjectsUnderThemShiftAdds)
{
    SelectionHost s(5, kOverlappingSquares);
    s.StartTrapEditor();
    struct Step
    {
        const char* name;
        TRPR_SelectByPositionMsg message;
        std::int32_t objects;
    };
    const Step steps[] = {
        {"cyan only", ClickAt(150, 150, 0, 0), 1},
        {"shift adds magenta", ClickAt(350, 350, 0, 1), 2},
        {"shift on an empty spot keeps both", ClickAt(500, 700, 0, 1), 2},
        {"shift on a selected object takes it out", ClickAt(150, 150, 0, 1), 1},
        {"an empty spot clears", ClickAt(500, 700, 0, 0), 0},
        {"where both overlap one is picked", ClickAt(250, 250, 0, 0), 1},
        {"a box over the page", Box(kWholePage, 0, 0), 2},
        {"a box with nothing in it clears", Box(GRPH_Rect(450, 450, 600, 600), 0, 0), 0},
        {"an unknown mode still clears first", Box(kWholePage, 0, 0), 2},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        s.Deliver(step.message);
        EXPECT_EQ(s.plugin->GetSelection().GetNumObjects(), step.objects);
        EXPECT_EQ(s.plugin->GetSelection().GetNumTraps(), 0);
    }
    s.Deliver(ClickAt(150, 150, 7, 1));
    EXPECT_EQ(s.plugin->GetSelection().GetNumObjects(), 2);
    s.Deliver(ClickAt(150, 150, 7, 0));
    EXPECT_EQ(s.plugin->GetSelection().GetNumObjects(), 0);
    EXPECT_TRUE(s.host.AlertTexts().empty());
}

TEST(TRPR_SelectionCommandsTest, TrapAndBorderModesSelectOnlyTheirKind)
{
    SelectionHost s(5, kOverlappingSquares);
    s.StartTrapEditor();
    s.Deliver(Box(kWholePage, 2, 0));
    const std::int32_t borders = s.plugin->GetSelection().GetNumBoundaries();
    EXPECT_GT(borders, 0);
    EXPECT_EQ(s.plugin->GetSelection().GetNumTraps(), 0);
    EXPECT_EQ(s.plugin->GetSelection().GetNumObjects(), 0);
    s.Deliver(Box(kWholePage, 1, 0));  // nothing trapped yet
    EXPECT_EQ(s.plugin->GetSelection().GetNumBoundaries(), 0);

    s.TrapPage();
    s.Deliver(Box(kWholePage, 1, 0));
    EXPECT_GT(s.plugin->GetSelection().GetNumTraps(), 0);
    EXPECT_EQ(s.plugin->GetSelection().GetNumObjects(), 0);
    EXPECT_TRUE(s.host.AlertTexts().empty());
}

TEST(TRPR_SelectionCommandsTest, DeletingTrapsTakesThemOffTheSavedPageAndUndoPutsThemBack)
{
    if (!VX_HaveTool("qpdf"))
        GTEST_SKIP() << "qpdf is not installed";
    SelectionHost s(5, kOverlappingSquares);
    s.StartTrapEditor();
    EXPECT_EQ(TrapMarks(s.SavedText()), 0);
    s.TrapPage();
    const int trapped = TrapMarks(s.SavedText());
    ASSERT_GT(trapped, 0);

    s.Deliver(TRPR_DeleteTrapsMsg(TRPR_DisplayOptions(), false));
    EXPECT_EQ(TrapMarks(s.SavedText()), 0);
    EXPECT_EQ(s.plugin->GetSelection().GetNumTraps(), 0);
    s.Deliver(TRPR_UndoRedoOperationMsg(true));
    EXPECT_EQ(TrapMarks(s.SavedText()), trapped);
    s.Deliver(TRPR_UndoRedoOperationMsg(false));
    EXPECT_EQ(TrapMarks(s.SavedText()), 0);
    EXPECT_TRUE(s.host.AlertTexts().empty());
}

TEST(TRPR_SelectionCommandsTest, PropertyAndTrapQueriesSelectWhatTheMenuEntriesSay)
{
    SelectionHost s(5, kOverlappingSquares);
    s.StartTrapEditor();
    s.TrapPage();
    TENG_DisplayList::IDList ids;
    ASSERT_TRUE(s.plugin->GetDisplayList().GetObjectsAtPoint(150, 150, false, ids));
    TSIF_ObjectSpec cyan;
    s.plugin->GetDisplayList().GetObjectProperties(ids.front(), cyan);

    struct Case
    {
        const char* name;
        std::function<void()> send;
        std::int32_t objects, traps;
    };
    auto property = [&](std::int32_t type, std::int32_t action) {
        return [&s, &cyan, type, action] { s.Deliver(TRPR_SelectByPropertyMsg(type, action, cyan)); };
    };
    auto trapsOrBorders = [&](std::int32_t type, std::int32_t action) {
        return [&s, type, action] { s.Deliver(TRPR_SelectTrapsOrBordersMsg(type, action, {}, {})); };
    };
    const Case cases[] = {
        {"select object", property(0, 0), 1, 0},
        {"its traps for the selected objects, shift keeps the object", trapsOrBorders(3, 1), 1, 1},
        {"deselect all", trapsOrBorders(6, 1), 0, 0},
        {"select object's traps", property(1, 0), 0, 1},
        {"same colour as cyan: only cyan", property(5, 0), 1, 0},
        {"same type as cyan: both squares", property(4, 0), 2, 0},
        {"traps for the selected objects replace them", trapsOrBorders(3, 0), 0, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.send();
        EXPECT_EQ(s.plugin->GetSelection().GetNumObjects(), c.objects);
        EXPECT_EQ(s.plugin->GetSelection().GetNumTraps() > 0 ? 1 : 0, c.traps);
    }
    EXPECT_TRUE(s.host.AlertTexts().empty());
}

TEST(TRPR_SelectionCommandsTest, APathEditReshapesTheSelectedTrapAndUndoRestoresIt)
{
    if (!VX_HaveTool("qpdf"))
        GTEST_SKIP() << "qpdf is not installed";
    SelectionHost s(5, kOverlappingSquares);
    s.StartTrapEditor();
    s.TrapPage();
    const std::string trapped = s.SavedText();
    s.Deliver(Box(GRPH_Rect(190, 240, 210, 260), 1, 0));
    ASSERT_GT(s.plugin->GetSelection().GetNumTraps(), 0);

    // A square across the trap's edge, merged into it.
    GRPH_Path square;
    square.AddPointOperator(GRPH_PathOperator::MoveTo, GRPH_Point(195, 240));
    square.AddPointOperator(GRPH_PathOperator::LineTo, GRPH_Point(215, 240));
    square.AddPointOperator(GRPH_PathOperator::LineTo, GRPH_Point(215, 260));
    square.AddPointOperator(GRPH_PathOperator::LineTo, GRPH_Point(195, 260));
    square.AddOperator(GRPH_PathOperator::ClosePath);
    s.Deliver(TRPR_ApplyTrapPathEditMsg(square, false));
    for (auto a : s.host.AlertTexts()) ADD_FAILURE() << a;
    const std::string edited = s.SavedText();
    EXPECT_EQ(TrapMarks(edited), TrapMarks(trapped));
    EXPECT_NE(FirstTrap(edited), FirstTrap(trapped));
    EXPECT_NE(FirstTrap(edited).find("215 "), std::string::npos) << FirstTrap(edited);
    EXPECT_EQ(FirstTrap(edited).find("100 "), std::string::npos) << FirstTrap(edited);

    s.Deliver(TRPR_UndoRedoOperationMsg(true));
    EXPECT_EQ(FirstTrap(s.SavedText()), FirstTrap(trapped));
    EXPECT_TRUE(s.host.AlertTexts().empty());
}
