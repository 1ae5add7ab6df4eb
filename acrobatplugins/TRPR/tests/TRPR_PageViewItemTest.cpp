// The page view item's mouse and key handling: the modes that modifier keys
// give, selection clicks and drags, zooming, panning, trap path editing and
// the debug capture, each observed through the messages the item sends.
// The item is driven without a dialog: an 800 x 600 view of a letter page.

#include "GLIB/GLIB_Callback.h"
#include "GLIB/GLIB_New.h"
#include "GLIB/GLIB_Observable.h"
#include "GRPH/GRPH_PathOperator.h"
#include "TRPR/messages/TRPR_DebugTrapMsg.h"
#include "TRPR/messages/TRPR_MagnificationMsg.h"
#include "TRPR/view/TRPR_PageViewItem.h"
#include "TRPR/messages/TRPR_PanZoomMsg.h"
#include "TRPR/messages/TRPR_SelectByPositionMsg.h"
#include "TRPR/messages/TRPR_UpdateTrapPathMsg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Item = TRPR_PageViewItem;

class Receiver : public GLIB_MessageTarget
{
public:
    void OnPanZoom(const TRPR_PanZoomMsg& m) { panZooms.push_back(m); }
    void OnMagnification(const TRPR_MagnificationMsg& m) { magnifications.push_back(m.magnification); }
    void OnTrapPath(const TRPR_UpdateTrapPathMsg&) { ++trapPathUpdates; }
    void OnSelect(const TRPR_SelectByPositionMsg& m) { selections.push_back(m); }
    void OnDebug(const TRPR_DebugTrapMsg& m) { debug.push_back((m.on ? "on:" : "off:") + m.command); }

    std::vector<TRPR_PanZoomMsg> panZooms;
    std::vector<double> magnifications;
    int trapPathUpdates = 0;
    std::vector<TRPR_SelectByPositionMsg> selections;
    std::vector<std::string> debug;
};

class TRPR_PageViewItemTest : public ::testing::Test
{
protected:
    TRPR_PageViewItemTest()
    {
        sender.AddCallback(GLIB_NEW GLIB_Callback<Receiver, TRPR_PanZoomMsg>(&receiver, &Receiver::OnPanZoom));
        sender.AddCallback(
            GLIB_NEW GLIB_Callback<Receiver, TRPR_MagnificationMsg>(&receiver, &Receiver::OnMagnification));
        sender.AddCallback(
            GLIB_NEW GLIB_Callback<Receiver, TRPR_UpdateTrapPathMsg>(&receiver, &Receiver::OnTrapPath));
        sender.AddCallback(GLIB_NEW GLIB_Callback<Receiver, TRPR_SelectByPositionMsg>(&receiver, &Receiver::OnSelect));
        sender.AddCallback(GLIB_NEW GLIB_Callback<Receiver, TRPR_DebugTrapMsg>(&receiver, &Receiver::OnDebug));
        item.SetInterfaces(nullptr, nullptr, sender.GetDispatcher());
        Show(1.0);
    }

    void Show(double m, GRPH_Point centre = GRPH_Point(306, 396))
    {
        item.GetPageView().SetUp(centre, m, GRPH_Rect(0, 0, 612, 792), 800, 600, 0);
    }
    bool Event(std::int32_t action, double x, double y, std::uint32_t modifiers = 0, char character = 0)
    {
        return item.HandleEvent(action, GRPH_Point(x, y), character, modifiers);
    }
    // Button down at one point, a move and button up at another.
    bool Drag(double x0, double y0, double x1, double y1, std::uint32_t modifiers = 0)
    {
        Event(Item::kButtonDown, x0, y0, modifiers);
        Event(Item::kMouseDrag, x1, y1, modifiers);
        return Event(Item::kButtonUp, x1, y1, modifiers);
    }

    GLIB_Observable sender;
    Receiver receiver;
    Item item{TRPR_kTrapEditorMode};
};
}  // namespace

TEST_F(TRPR_PageViewItemTest, ModifiersPickTheModeBetweenPresses)
{
    struct Case
    {
        std::uint32_t modifiers;
        TRPR_PageViewMode mode;
        int cursor;
    };
    const Case cases[] = {
        {0, TRPR_kSelectObjectsMode, 1400},
        {Item::kSpaceKey, TRPR_kPanMode, 1406},
        {Item::kSpaceKey | Item::kControlKey, TRPR_kZoomInMode, 1403},
        {Item::kSpaceKey | Item::kControlKey | Item::kAltKey, TRPR_kZoomOutMode, 1404},
        {Item::kControlKey | Item::kAltKey, TRPR_kSelectBordersMode, 1402},
        {Item::kAltKey, TRPR_kSelectTrapsMode, 1401},
        {Item::kControlKey, TRPR_kSelectObjectsMode, 1400},
        {Item::kShiftKey, TRPR_kEditTrapPathMode, 1409},
    };
    item.SetMode(TRPR_kEditTrapPathMode);
    for (const Case& c : cases)
    {
        Event(Item::kMouseMove, 10, 10, c.modifiers);
        const TRPR_PageViewMode expected = c.modifiers == 0 ? TRPR_kEditTrapPathMode : c.mode;
        EXPECT_EQ(item.GetEffectiveMode(), expected) << c.modifiers;
        EXPECT_EQ(item.GetCursorId(), c.modifiers == 0 ? 1409 : c.cursor) << c.modifiers;
    }

    // Alt held at the press selects traps for the whole drag; Alt pressed during a drag changes nothing.
    item.SetMode(TRPR_kSelectObjectsMode);
    Drag(100, 100, 300, 300, Item::kAltKey);
    ASSERT_NE(item.GetPendingSelection(), nullptr);
    EXPECT_EQ(item.GetPendingSelection()->mode, TRPR_SelectByPositionMsg::kSelectTraps);
    Event(Item::kButtonDown, 100, 100);
    Event(Item::kMouseDrag, 300, 300, Item::kAltKey);
    Event(Item::kButtonUp, 300, 300, Item::kAltKey);
    EXPECT_EQ(item.GetPendingSelection()->mode, TRPR_SelectByPositionMsg::kSelectObjects);

    // Outside the trapper modes the modifiers only pick object selection.
    Item screening(TRPR_kScreeningMode);
    screening.GetPageView().SetUp(GRPH_Point(306, 396), 1, GRPH_Rect(0, 0, 612, 792), 800, 600, 0);
    screening.SetMode(TRPR_kZoomInMode);
    screening.HandleEvent(Item::kMouseMove, GRPH_Point(1, 1), 0, Item::kAltKey);
    EXPECT_EQ(screening.GetEffectiveMode(), TRPR_kSelectObjectsMode);
}

TEST_F(TRPR_PageViewItemTest, ClicksAndDragsBuildSelections)
{
    // 5 by 5 pixels: a click at the middle (102, 102), page (8, 594).
    EXPECT_TRUE(Drag(100, 100, 105, 105, Item::kShiftKey));
    const TRPR_SelectByPositionMsg* click = item.GetPendingSelection();
    ASSERT_NE(click, nullptr);
    EXPECT_TRUE(click->pointSelection);
    EXPECT_EQ(click->point, GRPH_Point(8, 594));
    EXPECT_EQ(click->region, GRPH_Rect(-94, 96, 706, 696));  // the visible page rectangle
    EXPECT_DOUBLE_EQ(click->selectionDistance, 50.0);
    EXPECT_EQ(click->action, TRPR_SelectByPositionMsg::kAdd);
    EXPECT_TRUE(click->includeUnselectable);

    // 5 by 50 pixels: a region, corner by corner.
    item.SetExcludeUnselectable(true);
    EXPECT_TRUE(Drag(100, 100, 105, 150));
    const TRPR_SelectByPositionMsg* region = item.GetPendingSelection();
    EXPECT_FALSE(region->pointSelection);
    EXPECT_EQ(region->point, GRPH_Point(0, 0));
    EXPECT_EQ(region->region, GRPH_Rect(6, 546, 11, 596));
    EXPECT_EQ(region->selectionDistance, 0.0);
    EXPECT_EQ(region->action, TRPR_SelectByPositionMsg::kReplace);
    EXPECT_FALSE(region->includeUnselectable);
    // Nothing is sent before the dialog manager reports the change.
    EXPECT_TRUE(receiver.selections.empty());

    // Without a page nothing happens.
    item.Clear();
    EXPECT_FALSE(Drag(10, 10, 300, 300));
}

TEST_F(TRPR_PageViewItemTest, ZoomTools)
{
    struct Case
    {
        TRPR_PageViewMode mode;
        double m;
        int x0, y0, x1, y1;
        double sent;  // 0: nothing sent
    };
    const Case cases[] = {
        {TRPR_kZoomInMode, 1, 100, 100, 100, 100, 2},
        // Exactly 10 pixels wide: one step at the top-left corner.
        {TRPR_kZoomInMode, 1, 100, 100, 110, 200, 2},
        // 200 x 100 pixels in an 800 x 600 view: four times.
        {TRPR_kZoomInMode, 1, 100, 100, 300, 200, 4},
        {TRPR_kZoomInMode, 0.12, 100, 100, 100, 100, 0.25},
        {TRPR_kZoomInMode, 64, 100, 100, 100, 100, 0},
        {TRPR_kZoomOutMode, 1, 100, 100, 100, 100, 0.5},
        {TRPR_kZoomOutMode, 40, 100, 100, 100, 100, 32},
        {TRPR_kZoomOutMode, 0.12, 100, 100, 100, 100, 0},
    };
    for (const Case& c : cases)
    {
        receiver.magnifications.clear();
        Show(c.m);
        item.SetMode(c.mode);
        Drag(c.x0, c.y0, c.x1, c.y1);
        if (c.sent == 0)
            EXPECT_TRUE(receiver.magnifications.empty()) << c.mode << " " << c.m;
        else
            EXPECT_EQ(receiver.magnifications, std::vector<double>{c.sent}) << c.mode << " " << c.m;
    }

    // A rectangle zoom brings the rectangle's middle to the view's: (200, 150) is page (206, 471) at m = 2.
    Show(2);
    item.SetMode(TRPR_kZoomInMode);
    Drag(150, 100, 250, 200);
    EXPECT_EQ(item.GetPageView().GetCenter(), GRPH_Point(206, 471));
}

TEST_F(TRPR_PageViewItemTest, PanningShiftsTheImageUntilTheButtonIsReleased)
{
    item.SetMode(TRPR_kPanMode);
    // The whole page fits: no pan.
    Show(0.5);
    Drag(100, 100, 150, 150);
    EXPECT_TRUE(receiver.panZooms.empty());

    Show(2);
    Event(Item::kButtonDown, 100, 100);
    EXPECT_TRUE(item.IsPanning());
    EXPECT_EQ(item.GetCursorId(), 1406);
    Event(Item::kMouseDrag, 140, 120);
    EXPECT_EQ(item.GetScrollDX(), 40);
    EXPECT_EQ(item.GetScrollDY(), 20);
    EXPECT_EQ(item.GetPageView().GetCenter(), GRPH_Point(306, 396));  // only the image moved
    ASSERT_EQ(receiver.panZooms.size(), 1u);
    EXPECT_TRUE(receiver.panZooms[0].intermediate);
    EXPECT_EQ(receiver.panZooms[0].viewRect, GRPH_Rect(86, 256, 486, 556));
    // The same delta again sends nothing.
    Event(Item::kMouseDrag, 140, 120);
    EXPECT_EQ(receiver.panZooms.size(), 1u);

    Event(Item::kButtonUp, 140, 120);
    EXPECT_FALSE(item.IsPanning());
    EXPECT_EQ(item.GetPageView().GetCenter(), GRPH_Point(286, 406));
    ASSERT_EQ(receiver.panZooms.size(), 2u);
    EXPECT_FALSE(receiver.panZooms[1].intermediate);
    EXPECT_TRUE(receiver.panZooms[1].refreshScrollBars);
}

TEST_F(TRPR_PageViewItemTest, TrapPathEditing)
{
    Show(2);
    item.SetMode(TRPR_kEditTrapPathMode);
    auto click = [&](double x, double y) {
        Event(Item::kButtonDown, x, y);
        Event(Item::kButtonUp, x, y);
    };
    // Move-to, one line-to, back to the start: two operators cannot close.
    click(100, 100);
    click(300, 100);
    click(101, 101);
    EXPECT_EQ(item.GetTrapPath().GetOperatorCount(), 2);
    EXPECT_EQ(item.GetSelectedOperator(), 0);
    // A second line-to, then the start point closes the shape.
    click(300, 300);
    click(101, 101);
    ASSERT_EQ(item.GetTrapPath().GetOperatorCount(), 4);
    EXPECT_EQ(item.GetTrapPath().GetOperator(3), GRPH_PathOperator::ClosePath);
    EXPECT_EQ(receiver.trapPathUpdates, 5);

    // Dragging the selected point moves it; points stay on the page.
    Event(Item::kButtonDown, 300, 300);
    Event(Item::kMouseDrag, 5000, 5000);
    Event(Item::kButtonUp, 5000, 5000);
    EXPECT_EQ(item.GetTrapPath().GetPoint(2), GRPH_Point(612, 0));

    // Backspace removes the selected point and selects what the removal names.
    Event(Item::kKeyStroke, 0, 0, 0, 8);
    EXPECT_EQ(item.GetTrapPath().GetOperatorCount(), 3);
    // Delete drops the path.
    Event(Item::kKeyStroke, 0, 0, 0, 127);
    EXPECT_TRUE(item.GetTrapPath().IsEmpty());
    EXPECT_EQ(item.GetSelectedOperator(), -1);

    // Backspace with no point selected leaves the path whole.
    click(100, 100);
    click(300, 100);
    item.ClearTrapPath();
    click(100, 100);
    click(300, 100);
    Event(Item::kKeyStroke, 0, 0, 0, 8);
    Event(Item::kKeyStroke, 0, 0, 0, 8);
    Event(Item::kKeyStroke, 0, 0, 0, 8);
    EXPECT_EQ(item.GetSelectedOperator(), -1);
    const int left = item.GetTrapPath().GetOperatorCount();
    Event(Item::kKeyStroke, 0, 0, 0, 8);
    EXPECT_EQ(item.GetTrapPath().GetOperatorCount(), left);

    // Choosing a selection tool drops the path.
    click(200, 200);
    ASSERT_FALSE(item.GetTrapPath().IsEmpty());
    item.SetMode(TRPR_kSelectTrapsMode);
    EXPECT_TRUE(item.GetTrapPath().IsEmpty());
}

TEST_F(TRPR_PageViewItemTest, DebugCaptureKeys)
{
    const std::uint32_t shiftControl = Item::kShiftKey | Item::kControlKey;
    Event(Item::kKeyStroke, 0, 0, shiftControl, 14);
    for (char c : std::string("trap"))
        Event(Item::kKeyStroke, 0, 0, 0, c);
    EXPECT_EQ(item.GetDebugText(), "trap");
    Event(Item::kKeyStroke, 0, 0, shiftControl, 15);
    EXPECT_EQ(receiver.debug, (std::vector<std::string>{"on:", "off:"}));
    EXPECT_FALSE(item.IsDebugCapture());
    EXPECT_TRUE(item.GetDebugText().empty());
}

TEST_F(TRPR_PageViewItemTest, ScrollPreviewAndPageArea)
{
    Show(2);
    item.PreviewScrollTo(GRPH_Point(316, 386));
    EXPECT_TRUE(item.IsPanning());
    EXPECT_EQ(item.GetScrollDX(), -20);
    EXPECT_EQ(item.GetScrollDY(), -20);
    EXPECT_EQ(item.GetPageView().GetCenter(), GRPH_Point(306, 396));

    // Fit width: only the vertical offset.
    item.GetPageView().SetMagnification(TRPR_PageView::kFitWidthCode);
    item.PreviewScrollTo(GRPH_Point(316, 386));
    EXPECT_EQ(item.GetScrollDX(), 0);
    EXPECT_NE(item.GetScrollDY(), 0);

    EXPECT_DOUBLE_EQ(item.PixelsToPage(6), 6 / item.GetPageView().GetMagnification());
    item.SetMagnification(0.5);
    EXPECT_EQ(item.GetPageLeft(), 247);
    EXPECT_EQ(item.GetPageTop(), 102);
    EXPECT_EQ(item.GetPageRight(), 553);
    EXPECT_EQ(item.GetPageBottom(), 498);
}
