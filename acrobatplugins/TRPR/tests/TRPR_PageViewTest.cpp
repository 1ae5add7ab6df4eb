// The page view's geometry: the magnification model, fitting and centring,
// the transforms between page and view for every rotation, the matrix handed
// to the host's page drawing, scrolling and the equality the render cache
// keys on, the 16.16 conversions and boxes at the ends of the host's range.
// Expected values are worked out by hand for a letter page
// (0, 0, 612, 792) in an 800 x 600 view.

#include "GLIB/GLIB_FatalException.h"
#include "TRPR/view/TRPR_FixedPoint.h"
#include "TRPR/view/TRPR_Magnification.h"
#include "TRPR/view/TRPR_PageView.h"
#include "testsupport/VX_LogCapture.h"
#include "TRPR_OutlandishBoxes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
const GRPH_Rect kLetter(0, 0, 612, 792);

TRPR_PageView LetterView(double m, int rotation, GRPH_Point centre = GRPH_Point(306, 396))
{
    TRPR_PageView view;
    view.SetUp(centre, m, kLetter, 800, 600, rotation);
    return view;
}
}  // namespace

TEST(TRPR_MagnificationTest, LargestSafeMagnificationAndOvershoot)
{
    TRPR_Magnification model;
    EXPECT_FALSE(model.IsValid());
    EXPECT_EQ(model.GetMagnification(), 1.0);
    model.SetPageRect(kLetter);
    EXPECT_TRUE(model.IsValid());
    EXPECT_DOUBLE_EQ(model.GetMaxMagnification(), 31968.0 / 792.0);  // 40.36
    model.SetMagnification(64);
    EXPECT_NEAR(model.GetOvershootRatio(), 1.5856, 0.0001);
    EXPECT_DOUBLE_EQ(model.GetRenderMagnification(), 31968.0 / 792.0);
    model.SetMagnification(2);
    EXPECT_EQ(model.GetOvershootRatio(), 1.0);

    // Negative corners count by their size; an empty page allows everything.
    model.SetPageRect(GRPH_Rect(-1000, 0, 10, 10));
    EXPECT_DOUBLE_EQ(model.GetMaxMagnification(), 31.968);
    model.SetPageRect(GRPH_Rect());
    EXPECT_EQ(model.GetMaxMagnification(), 64.0);

    // Out-of-range requests are clamped silently.
    for (auto [asked, kept] : {std::pair{0.0001, 0.001}, {-3.0, 0.001}, {100.0, 64.0}, {NAN, 0.001}})
    {
        model.SetMagnification(asked);
        EXPECT_EQ(model.GetMagnification(), kept) << asked;
    }
}

TEST(TRPR_MagnificationTest, ZoomSteps)
{
    struct Case
    {
        double from, in, out;
    };
    const Case cases[] = {
        {0.001, 0.25, 0.12}, {0.12, 0.25, 0.12}, {0.25, 0.5, 0.12}, {0.3, 0.5, 0.25}, {1, 2, 0.5},
        {1.5, 2, 1},         {32, 64, 16},       {40, 64, 32},      {64, 64, 32},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(TRPR_Magnification::NextZoomIn(c.from), c.in) << c.from;
        EXPECT_EQ(TRPR_Magnification::NextZoomOut(c.from), c.out) << c.from;
    }
}

TEST(TRPR_PageViewTest, FitMagnificationsFollowTheRotation)
{
    struct Case
    {
        int rotation;
        double width, height;
    };
    // (W - 10) over the page extent that lies across, (H - 10) over the one that lies down.
    const Case cases[] = {{0, 790.0 / 612, 590.0 / 792},
                          {180, 790.0 / 612, 590.0 / 792},
                          {90, 790.0 / 792, 590.0 / 612},
                          {270, 790.0 / 792, 590.0 / 612}};
    for (const Case& c : cases)
    {
        TRPR_PageView view = LetterView(1, c.rotation);
        EXPECT_DOUBLE_EQ(view.GetFitWidthZoom(), c.width) << c.rotation;
        EXPECT_DOUBLE_EQ(view.GetFitHeightZoom(), c.height) << c.rotation;
        EXPECT_DOUBLE_EQ(view.GetFitPageZoom(), std::min(c.width, c.height)) << c.rotation;
    }

    TRPR_PageView unset;
    EXPECT_EQ(unset.GetFitWidthZoom(), 1.0);
    EXPECT_EQ(unset.GetFitPageZoom(), 1.0);
    EXPECT_EQ(unset.GetVisiblePageRect(), GRPH_Rect());

    TRPR_PageView tilted = LetterView(1, 0);
    VX_LogCapture log;
    tilted.SetRotation(0);
    EXPECT_THROW(tilted.SetRotation(45), GLIB_FatalException);
    ASSERT_FALSE(log.Texts().empty());
    EXPECT_EQ(log.Texts().back(), "Unexpected value for page rotate: 45");
}

TEST(TRPR_PageViewTest, FitCodesAndCentring)
{
    // Fit page: the magnification follows the view, the page is centred.
    TRPR_PageView view = LetterView(TRPR_PageView::kFitPageCode, 0, GRPH_Point(10, 10));
    EXPECT_EQ(view.GetFitState(), TRPR_PageView::kFitPage);
    EXPECT_DOUBLE_EQ(view.GetMagnification(), 590.0 / 792);
    EXPECT_EQ(view.GetCenter(), GRPH_Point(306, 396));
    view.SetViewSize(400, 1000);
    EXPECT_DOUBLE_EQ(view.GetMagnification(), 390.0 / 612);

    // Fit width: centred across, y kept and clamped.
    view.SetMagnification(TRPR_PageView::kFitWidthCode);
    EXPECT_EQ(view.GetFitState(), TRPR_PageView::kFitWidth);
    view.SetViewSize(800, 600);
    EXPECT_DOUBLE_EQ(view.GetMagnification(), 790.0 / 612);
    view.SetCenter(GRPH_Point(0, 900));
    EXPECT_EQ(view.GetCenter(), GRPH_Point(306, 792));

    // An explicit magnification too large either way: the centre is clamped into the page.
    view.SetMagnification(2);
    EXPECT_EQ(view.GetFitState(), TRPR_PageView::kFitNone);
    view.SetCenter(GRPH_Point(1000, -50));
    EXPECT_EQ(view.GetCenter(), GRPH_Point(612, 0));

    // Small enough both ways: always the page's middle.
    view.SetMagnification(0.5);
    view.SetCenter(GRPH_Point(1, 2));
    EXPECT_EQ(view.GetCenter(), GRPH_Point(306, 396));

    // Fits only vertically (a tall narrow view): centred vertically, x clamped.
    TRPR_PageView tall;
    tall.SetUp(GRPH_Point(700, 10), 1, kLetter, 300, 900, 0);
    EXPECT_EQ(tall.GetCenter(), GRPH_Point(612, 396));
}

TEST(TRPR_PageViewTest, PageToViewAndBackForEveryRotation)
{
    struct Case
    {
        int rotation;
        GRPH_Point view;
    };
    // The page point (316, 406), 10 points right of and above the centre, at m = 2.
    const Case cases[] = {{0, {420, 280}}, {90, {420, 320}}, {180, {380, 320}}, {270, {380, 280}}};
    for (const Case& c : cases)
    {
        TRPR_PageView view = LetterView(2, c.rotation);
        EXPECT_EQ(view.PageToView(GRPH_Point(316, 406)), c.view) << c.rotation;
        const GRPH_Point back = view.ViewToPage(c.view);
        EXPECT_NEAR(back.x, 316, 1e-9) << c.rotation;
        EXPECT_NEAR(back.y, 406, 1e-9) << c.rotation;
    }
}

TEST(TRPR_PageViewTest, VisibleRectAndPageAreaInView)
{
    EXPECT_EQ(LetterView(2, 0).GetVisiblePageRect(), GRPH_Rect(106, 246, 506, 546));
    EXPECT_EQ(LetterView(2, 180).GetVisiblePageRect(), GRPH_Rect(106, 246, 506, 546));
    EXPECT_EQ(LetterView(2, 90).GetVisiblePageRect(), GRPH_Rect(156, 196, 456, 596));

    // At 0.5 the whole page shows in the middle: (0, 0) at (247, 498), (612, 792) at (553, 102).
    EXPECT_EQ(LetterView(0.5, 0).GetPageRectInView(), GRPH_Rect(247, 102, 553, 498));
    EXPECT_EQ(LetterView(0.5, 90).GetPageRectInView(), GRPH_Rect(202, 147, 598, 453));
    // Larger than the view: clipped to it.
    EXPECT_EQ(LetterView(2, 270).GetPageRectInView(), GRPH_Rect(0, 0, 800, 600));
}

TEST(TRPR_PageViewTest, DeviceMatrixInFixedPoint)
{
    HOST_FixedMatrix m;
    HOST_FixedRect r;
    LetterView(2, 0).GetDeviceMatrix(m, r);
    // a = 2, d = -2 (truncation of -131071.5), h = -612 + 400, v = 792 + 300.
    EXPECT_EQ(m.a, 131072);
    EXPECT_EQ(m.b, 0);
    EXPECT_EQ(m.c, 0);
    EXPECT_EQ(m.d, -131071);
    EXPECT_EQ(m.h, -40108031 + 400 * 65536);
    EXPECT_EQ(m.v, (792 + 300) * 65536);
    // The page area the view covers: 106..506 across, 246..546 up.
    EXPECT_EQ(r.left, 106 * 65536);
    EXPECT_EQ(r.bottom, 246 * 65536);
    EXPECT_EQ(r.right, 506 * 65536);
    EXPECT_EQ(r.top, 546 * 65536);

    LetterView(2, 90).GetDeviceMatrix(m, r);
    EXPECT_EQ(m.a, 0);
    EXPECT_EQ(m.b, 131072);
    EXPECT_EQ(m.c, 131072);
    EXPECT_EQ(m.d, 0);
    EXPECT_EQ(r.left, 156 * 65536);
    EXPECT_EQ(r.bottom, 196 * 65536);
    EXPECT_EQ(r.right, 456 * 65536);
    EXPECT_EQ(r.top, 596 * 65536);

    // Every rotation: the matrix puts a page point where the view shows it.
    for (int rotation : {0, 90, 180, 270})
    {
        TRPR_PageView view = LetterView(2, rotation);
        view.GetDeviceMatrix(m, r);
        const GRPH_Point p(316, 406), v = view.PageToView(p);
        EXPECT_NEAR((m.a * p.x + m.c * p.y + m.h) / 65536.0, v.x, 0.01) << rotation;
        EXPECT_NEAR((m.b * p.x + m.d * p.y + m.v) / 65536.0, v.y, 0.01) << rotation;
    }

    // Above the safe magnification the page is drawn at the safe one.
    LetterView(64, 0).GetDeviceMatrix(m, r);
    EXPECT_EQ(m.a, static_cast<HOST_Fixed>(31968.0 / 792.0 * 65536 + 0.5));
}

TEST(TRPR_PageViewTest, ScrollByMovesThePointAgainstTheContent)
{
    struct Case
    {
        int rotation;
        GRPH_Point moved;
    };
    // Content 20 pixels right and 10 down at m = 2: 10 and 5 points.
    const Case cases[] = {{0, {296, 401}}, {90, {301, 386}}, {180, {316, 391}}, {270, {311, 406}}};
    for (const Case& c : cases)
    {
        TRPR_PageView view = LetterView(2, c.rotation);
        GRPH_Point p(306, 396);
        view.ScrollBy(20, 10, p, true, true);
        EXPECT_EQ(p, c.moved) << c.rotation;
    }

    TRPR_PageView view = LetterView(2, 0);
    GRPH_Point p(306, 396);
    view.ScrollBy(2000, -2000, p, false, true);
    EXPECT_EQ(p, GRPH_Point(0, 0));
    p = GRPH_Point(306, 396);
    view.ScrollBy(2000, -2000, p, false, false);
    EXPECT_EQ(p, GRPH_Point(-694, -604));

    // A page that fits: the point goes to the page's middle whatever the delta.
    TRPR_PageView small = LetterView(0.5, 0);
    p = GRPH_Point(0, 0);
    small.ScrollBy(20, 10, p, true, true);
    EXPECT_EQ(p, GRPH_Point(306, 396));
}

TEST(TRPR_PageViewTest, ClampScrollDeltaStopsTheCentreAtThePageEdge)
{
    struct Case
    {
        int rotation;
        int dx, dy;
        int clampedX, clampedY;
    };
    const Case cases[] = {
        // Within the page: unchanged.
        {0, 40, -40, 40, -40},
        // 500 points past the left and bottom edges: back to 306 and 396 points.
        {0, 1000, -1000, 612, -792},
        // Rotated a quarter: dy moves x and dx moves y.
        {90, 1000, 1000, 792, 612},
        {180, -1000, 1000, -612, 792},
    };
    for (const Case& c : cases)
    {
        TRPR_PageView view = LetterView(2, c.rotation);
        int dx = c.dx, dy = c.dy;
        EXPECT_TRUE(view.ClampScrollDelta(dx, dy)) << c.rotation;
        EXPECT_EQ(dx, c.clampedX) << c.rotation << " " << c.dx;
        EXPECT_EQ(dy, c.clampedY) << c.rotation << " " << c.dy;
    }

    int dx = 50, dy = 50;
    EXPECT_FALSE(LetterView(0.5, 0).ClampScrollDelta(dx, dy));
    // Fit width: only vertical panning.
    TRPR_PageView wide = LetterView(TRPR_PageView::kFitWidthCode, 0);
    dx = 50, dy = 50;
    EXPECT_TRUE(wide.ClampScrollDelta(dx, dy));
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(dy, 50);
}

TEST(TRPR_PageViewTest, EqualityToleratesRoundingNoiseOnly)
{
    const TRPR_PageView base = LetterView(2, 0, GRPH_Point(300, 300));
    EXPECT_TRUE(base == LetterView(2, 0, GRPH_Point(300 + 1.0 / 70000, 300)));
    EXPECT_FALSE(base == LetterView(2, 0, GRPH_Point(300 + 1.0 / 60000, 300)));
    EXPECT_FALSE(base == LetterView(2 + 1e-12, 0, GRPH_Point(300, 300)));
    EXPECT_FALSE(base == LetterView(2, 180, GRPH_Point(300, 300)));

    TRPR_PageView other;
    other.SetUp(GRPH_Point(300, 300), 2, GRPH_Rect(0, 0, 612.01, 792), 800 + 1e-7, 600, 0);
    EXPECT_TRUE(base == other);
    other.SetUp(GRPH_Point(300, 300), 2, GRPH_Rect(0, 0, 612.02, 792), 800, 600, 0);
    EXPECT_FALSE(base == other);

    TRPR_PageView cleared = base;
    cleared.Clear();
    EXPECT_FALSE(base == cleared);
    EXPECT_FALSE(cleared.IsUsable());
}

TEST(TRPR_FixedPointTest, BothRoundingsHoldEveryValueInTheWord)
{
    constexpr HOST_Fixed kMax = 2147483647, kMin = -2147483647 - 1;
    const double nan = std::nan("");
    struct Case
    {
        double value;
        HOST_Fixed truncated, nearest;
    };
    const Case cases[] = {
        {0.5, 32768, 32768},
        {1.5 / 65536, 2, 2},           // 2.0 cut; 1.5 away from zero
        {-1.5 / 65536, -1, -2},        // -1.0 cut toward zero; -1.5 away from zero
        {-1.5, -98303, -98304},        // -98303.5 cut toward zero
        {32767.99, 2147482993, 2147482993},  // 2147482992.64 (+ 0.5)
        {32768, kMax, kMax},           // one past the range
        {-32768, -2147483647, kMin},   // -2147483647.5 cut toward zero
        {-32769, kMin, kMin},
        {1e300, kMax, kMax},
        {-INFINITY, kMin, kMin},
        {nan, 0, 0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(TRPR_FixedTruncated(c.value), c.truncated) << c.value;
        EXPECT_EQ(TRPR_FixedNearest(c.value), c.nearest) << c.value;
    }
    EXPECT_EQ(TRPR_FixedHeld(std::int64_t(kMax) + 1), kMax);
    EXPECT_EQ(TRPR_FixedHeld(std::int64_t(kMin) - 1), kMin);
}

TEST(TRPR_PageViewTest, OutlandishBoxesGiveFiniteHeldGeometry)
{
    constexpr HOST_Fixed kMax = 2147483647, kMin = -2147483647 - 1;
    for (const TRPR_OutlandishBox& c : TRPR_OutlandishBoxes())
        for (int rotation : {0, 90, 180, 270})
            for (double asked : {1.0, 64.0})
            {
                SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(rotation) + ", asked " + std::to_string(asked));
                // The largest view: half of 1920 x 1080 is added to the offsets.
                TRPR_PageView view;
                view.SetUp(c.centre, asked, c.box, 1920, 1080, rotation);
                const double largest = view.GetMagnificationModel().GetMaxMagnification();
                EXPECT_TRUE(std::isfinite(largest));
                EXPECT_GT(largest, 0.0);
                EXPECT_LE(largest, 64.0);
                HOST_FixedMatrix m;
                HOST_FixedRect r;
                view.GetDeviceMatrix(m, r);
                EXPECT_LE(r.left, r.right);
                EXPECT_LE(r.bottom, r.top);
                const GRPH_Rect visible = view.GetVisiblePageRect();
                EXPECT_TRUE(std::isfinite(visible.x0) && std::isfinite(visible.x1) && std::isfinite(visible.y0) &&
                            std::isfinite(visible.y1));
            }

    // At the corner of the host's largest box, at its largest magnification
    // 31968 / 32767, the offset 31968 + 960 points and the area's left edge
    // -32767 - 984 points lie beyond the word: both are held at its ends.
    TRPR_PageView corner;
    corner.SetUp(GRPH_Point(-32767, -32767), 64, GRPH_Rect(-32767, -32767, 32767, 32767), 1920, 1080, 0);
    HOST_FixedMatrix m;
    HOST_FixedRect r;
    corner.GetDeviceMatrix(m, r);
    EXPECT_EQ(m.h, kMax);
    EXPECT_EQ(r.left, kMin);
    EXPECT_EQ(r.bottom, kMin);
}
