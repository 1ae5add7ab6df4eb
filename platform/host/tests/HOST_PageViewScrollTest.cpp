// The page view's window: a rectangle fitted in it (zoom and scroll), and
// the least scroll that brings a device rectangle into it. The view shows a
// 612 x 792 point page in a 612 x 792 pixel window; expected values are
// worked out by hand in the comments.
#include <gtest/gtest.h>

#include "host/HOST_PageViewModel.h"

#include <cmath>

namespace
{
HOST_FixedRect Points(double left, double bottom, double right, double top)
{
    auto f = [](double v) { return static_cast<HOST_Fixed>(std::lround(v * 65536)); };
    return HOST_FixedRect{f(left), f(top), f(right), f(bottom)};
}
}  // namespace

TEST(HOST_PageViewScroll, ARectangleFillsTheWindowCentred)
{
    struct Case
    {
        const char* name;
        std::int32_t rotation;
        HOST_FixedRect rect;
        double zoom;
        std::int32_t scrollX, scrollY;
    };
    const Case cases[] = {
        // 19.5 x 9.75 pt: 612 / 19.5 = 31.3846 fits the width; the centre
        // (310.25, 405.125) is at view pixel (9737.08, 12141.92), less the
        // window's centre (306, 396).
        {"wide", 0, Points(300.5, 400.25, 320, 410), 612 / 19.5, 9431, 11746},
        // The full height of the page fits at 1; the 10 pt strip is centred across.
        {"tall", 0, Points(0, 0, 10, 792), 1.0, 5 - 306, 0},
        // Turned a quarter: the rectangle shows 9.75 wide and 19.5 high, so
        // 792 / 19.5 = 40.6154 fits; the centre is at view (405.125 z, 310.25 z).
        {"turned", 90, Points(300.5, 400.25, 320, 410), 792 / 19.5, 16148, 12205},
        // A point-sized rectangle stops at the largest zoom, 64: its centre
        // at view (32, 791.5 * 64 = 50656).
        {"tiny", 0, Points(0, 0, 1, 1), 64.0, 32 - 306, 50656 - 396},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        HOST_PageViewModel view;
        view.SetRotation(c.rotation);
        ASSERT_TRUE(view.FitRect(c.rect));
        EXPECT_NEAR(view.Zoom(), c.zoom, 1e-9);
        EXPECT_EQ(view.ScrollX(), c.scrollX);
        EXPECT_EQ(view.ScrollY(), c.scrollY);
    }
    // Without area there is nothing to fit: the view stays as it was.
    HOST_PageViewModel view;
    view.SetScroll(7, 9);
    EXPECT_FALSE(view.FitRect(Points(100, 100, 100, 200)));
    EXPECT_EQ(view.Zoom(), 1.0);
    EXPECT_EQ(view.ScrollX(), 7);
    EXPECT_EQ(view.ScrollY(), 9);
}

TEST(HOST_PageViewScroll, ScrollingIntoViewMovesByTheLeastAmount)
{
    struct Case
    {
        const char* name;
        double zoom;
        HOST_DevRect rect;  // left, top, right, bottom
        bool allowOffscreen, favorLeft;
        std::int32_t scrollX, scrollY;
    };
    const Case cases[] = {
        {"already in view", 1, {100, 100, 200, 200}, true, true, 0, 0},
        // Its right edge 750 goes to 612 - 5.
        {"right of the window", 1, {700, 100, 750, 150}, true, true, 143, 0},
        // Its top edge -300 goes to 5.
        {"above the window", 1, {100, -300, 150, -250}, true, true, 0, -305},
        // 900 wide does not fit in 612 - 2 x 5: one edge is shown.
        {"too wide, left edge", 1, {-100, 100, 800, 150}, true, true, -105, 0},
        {"too wide, right edge", 1, {-100, 100, 800, 150}, true, false, 193, 0},
        // Kept on the page: at zoom 1 the page fills the window, no scroll.
        {"page edge at zoom 1", 1, {100, -300, 150, -250}, false, true, 0, 0},
        // At zoom 2 the page is 1224 x 1584: scrolls at most 612 across.
        {"on the page at zoom 2", 2, {700, 100, 750, 150}, false, true, 143, 0},
        {"page edge at zoom 2", 2, {1300, 100, 1350, 150}, false, true, 612, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        HOST_PageViewModel view;
        view.SetZoom(c.zoom);
        view.ScrollTo(c.rect, c.allowOffscreen, c.favorLeft, 5);
        EXPECT_EQ(view.ScrollX(), c.scrollX);
        EXPECT_EQ(view.ScrollY(), c.scrollY);
        // A scroll repaints the view; no scroll leaves it as it was.
        EXPECT_EQ(view.Redraws(), c.scrollX != 0 || c.scrollY != 0 ? 1 : 0);
        ASSERT_EQ(view.ScrolledTo().size(), 1u);
    }
}
