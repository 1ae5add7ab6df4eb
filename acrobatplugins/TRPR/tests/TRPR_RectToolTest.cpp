// The rectangle of the view tools on the host's page view: drawing it from
// the draw procedure, the cursor over it, and dragging it with the mouse
// (page view at zoom 1, page height 792, so a page point (x, y) shows at
// device (x, 792 - y); the page's box is the visible area 0, 0, 612, 792).

#include <gtest/gtest.h>

#include "ADMW/ADMW_Utils.h"
#include "GLIB/GLIB_Exception.h"
#include "PDFL/PDFL_ExceptionHandler.h"
#include "TRPR/tools/TRPR_RectTool.h"
#include "TRPR_TestSupport.h"
#include "XCHG/XCHG_AVCalls5.h"

#include <stdexcept>

namespace
{
constexpr HOST_Word kRectToolPageView = HOST_PageViewModel::kPageView;
constexpr HOST_Fixed kOne = 0x10000;

HOST_FixedRect PageRect(int left, int top, int right, int bottom)
{
    return HOST_FixedRect{left * kOne, top * kOne, right * kOne, bottom * kOne};
}

bool Same(const HOST_FixedRect& a, const HOST_FixedRect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool Same(const HOST_DevRect& a, int left, int top, int right, int bottom)
{
    return a.left == left && a.top == top && a.right == right && a.bottom == bottom;
}

// A rectangle tool whose rectangle the test sets and whose reports it records.
class RecordingRectTool : public TRPR_RectTool
{
public:
    HOST_Atom GetToolType() override { return 0; }
    unsigned GetOutlineColorID() override { return 1034; }
    void GetTrackRect(HOST_Word, HOST_FixedRect& rect) override { rect = shown; }
    void OnTrackRect(HOST_Word, const HOST_FixedRect& rect, bool dragging) override
    {
        reports.push_back({rect, dragging});
    }
    bool IsTrackingOn(HOST_Word pageView) override
    {
        if (failing == 1)
            throw GLIB_Exception(1234567, "no track", __FILE__, __LINE__);
        if (failing == 2)
            throw std::runtime_error("no track");
        return tracking && pageView == kRectToolPageView;
    }

    HOST_FixedRect shown = PageRect(100, 700, 300, 500);  // device 100, 92, 300, 292
    bool tracking = true;
    int failing = 0;  // 1: a library exception, 2: another exception
    std::vector<std::pair<HOST_FixedRect, bool>> reports;
};

class TRPR_RectToolTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host.OpenDocument();
        tool.Register();
        // Shown once, so that the tool holds its rectangle.
        tool.DrawTrackRect(kRectToolPageView);
        host.PageView().ClearRecord();
    }
    void TearDown() override { tool.Unregister(); }

    TRPR_TestHost host;
    RecordingRectTool tool;
};
}  // namespace

TEST_F(TRPR_RectToolTest, DrawProcedureDrawsTheOutlineOnlyInSinglePageLayout)
{
    EXPECT_TRUE(tool.HasDrawProc());
    EXPECT_EQ(host.PageView().Draw(), 0);
    ASSERT_EQ(host.PageView().Outlines().size(), 1u);
    EXPECT_TRUE(Same(host.PageView().Outlines()[0].rect, 100, 92, 300, 292));
    EXPECT_EQ(host.PageView().Color().space, 1);
    EXPECT_EQ(host.PageView().Color().value[1], kOne);

    host.PageView().ClearRecord();
    host.PageView().SetLayoutMode(2);
    EXPECT_EQ(host.PageView().Draw(), 0);
    EXPECT_TRUE(host.PageView().Outlines().empty());

    // A press switches the layout to single pages.
    host.PageView().ScriptMouse({});
    EXPECT_TRUE(tool.OnClick(kRectToolPageView, 150, 150, 0, 1));
    EXPECT_EQ(host.PageView().LayoutMode(), 1);

    host.PageView().ClearRecord();
    tool.tracking = false;
    EXPECT_EQ(host.PageView().Draw(), 0);
    EXPECT_TRUE(host.PageView().Outlines().empty());

    // Unregistering removes the draw procedure from the host.
    std::size_t before = host.PageView().DrawProcCount();
    tool.Unregister();
    EXPECT_FALSE(tool.HasDrawProc());
    EXPECT_EQ(host.PageView().DrawProcCount(), before - 1);
    tool.Register();
}

TEST_F(TRPR_RectToolTest, CursorShowsOverTheRectangleAndItsEdges)
{
    const HOST_Word arrow = XCHG_AVCall159(0);
    struct Case
    {
        std::int16_t x, y;
        bool over;
    };
    const Case cases[] = {{200, 200, true}, {100, 92, true}, {99, 150, true},  {301, 292, true},
                          {98, 150, false}, {200, 90, false}, {400, 400, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_TRUE(tool.OnAdjustCursor(kRectToolPageView, c.x, c.y));
        if (c.over)
            EXPECT_NE(host.Viewer().Cursor(), arrow);
        else
            EXPECT_EQ(host.Viewer().Cursor(), arrow);
    }
}

TEST_F(TRPR_RectToolTest, DragMovesTheRectangleAndReportsItsPlaces)
{
    struct Case
    {
        const char* what;
        std::int16_t x, y;
        std::vector<std::pair<std::int16_t, std::int16_t>> mouse;
        HOST_DevRect final;  // device rectangle after the release
        std::size_t moves;   // reports while dragging
    };
    const Case cases[] = {
        {"press inside, move by 10, 20", 150, 150, {{150, 150}, {160, 170}}, {110, 112, 310, 312}, 1},
        {"press on the left edge, release at once", 100, 150, {}, {100, 92, 300, 292}, 0},
        {"press outside centres the rectangle there", 500, 600, {}, {400, 500, 600, 700}, 0},
        {"press beyond the page is clamped to its box", 700, 900, {}, {512, 692, 712, 892}, 0},
        // The centre stops one unit inside the box: 99 = 200 * 0.5 - 0.5 beyond its edge.
        {"drag far out stops with the centre at the box", 150, 150, {{-1000, -1000}}, {-99, -99, 101, 101}, 1},
        {"drag far down and right", 150, 150, {{2000, 2000}}, {511, 691, 711, 891}, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        tool.reports.clear();
        tool.shown = PageRect(100, 700, 300, 500);
        tool.DrawTrackRect(kRectToolPageView);
        host.PageView().ClearRecord();
        host.PageView().ScriptMouse(c.mouse);

        ASSERT_TRUE(tool.OnClick(kRectToolPageView, c.x, c.y, 0, 1));
        const HOST_DevRect& f = c.final;
        // Page space of the final place, normalised: left <= right, top >= bottom.
        HOST_FixedRect expected = PageRect(f.left, 792 - f.top, f.right, 792 - f.bottom);
        ASSERT_EQ(tool.reports.size(), c.moves + 1);
        for (std::size_t i = 0; i < c.moves; ++i)
            EXPECT_TRUE(tool.reports[i].second);
        EXPECT_FALSE(tool.reports.back().second);
        EXPECT_TRUE(Same(tool.reports.back().first, expected));
        EXPECT_TRUE(Same(tool.GetRect(), expected));

        // The inverted outline is drawn and removed in pairs, ending removed.
        const auto& inverted = host.PageView().Inverted();
        ASSERT_EQ(inverted.size(), 2 + 2 * c.moves);
        EXPECT_TRUE(Same(inverted.back(), f.left, f.top, f.right, f.bottom));
        // Four bands of the old outline, then four of the new one.
        const auto& bands = host.PageView().Invalidated();
        ASSERT_EQ(bands.size(), 8u);
        EXPECT_TRUE(Same(bands[0], 100, 92, 300, 93));
        EXPECT_TRUE(Same(bands[1], 100, 291, 300, 292));
        EXPECT_TRUE(Same(bands[2], 100, 92, 101, 292));
        EXPECT_TRUE(Same(bands[3], 299, 92, 300, 292));
        EXPECT_TRUE(Same(bands[4], f.left, f.top, f.right, f.top + 1));
        EXPECT_TRUE(Same(bands[7], f.right - 1, f.top, f.right, f.bottom));
    }
}

TEST_F(TRPR_RectToolTest, PressIsLeftToTheHostWhenNotTracking)
{
    tool.tracking = false;
    EXPECT_FALSE(tool.OnClick(kRectToolPageView, 150, 150, 0, 1));
    tool.tracking = true;
    EXPECT_FALSE(tool.OnClick(0x1234, 150, 150, 0, 1));
    tool.Unregister();
    EXPECT_FALSE(tool.OnClick(kRectToolPageView, 150, 150, 0, 1));
    EXPECT_FALSE(tool.OnAdjustCursor(kRectToolPageView, 150, 150));
    tool.Register();
    EXPECT_TRUE(tool.reports.empty());
}

TEST_F(TRPR_RectToolTest, DrawProcedureTurnsAFailureIntoAHostError)
{
    // The host sees a raised error, not an exception, and its frames balance;
    // also for an exception that is not the library's own.
    for (int failing : {1, 2})
    {
        tool.failing = failing;
        EXPECT_EQ(host.PageView().Draw(), 1);
        EXPECT_EQ(host.session.Frames().Depth(), 0);
        EXPECT_EQ(host.session.Frames().Pushes(), host.session.Frames().Pops());
        EXPECT_EQ(PDFL_GetCallbackLevel(), 0);
    }
    tool.failing = 0;
    EXPECT_EQ(host.PageView().Draw(), 0);
}
