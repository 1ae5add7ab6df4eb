// The boxes over the page view, read from what the stand-in viewer records:
// every box draws its guide lines across the page in its dimmed colour, the
// box being edited also its outline on top; the edit tool draws them on each
// redraw while its palette is shown and only in single-page layout; erasing
// invalidates the strips along the box edges. Dragging moves the edges under
// the click with inverted bands as feedback, and edges the drag left alone
// keep their exact page values at every page rotation.

#include <gtest/gtest.h>

#include "EXGM/EXGM_GeomTool.h"
#include "EXGM/EXGM_RectTool.h"
#include "EXGM/EXGM_Resources.h"
#include "EXGM_TestSupport.h"
#include "XCHG/XCHG_AVCalls5.h"

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace
{
using PvRect = std::tuple<int, int, int, int>;

PvRect AsTuple(const HOST_DevRect& r) { return {r.left, r.top, r.right, r.bottom}; }

bool SameColour(const HOST_ColorValue& a, const HOST_ColorValue& b)
{
    return a.space == b.space && a.value[0] == b.value[0] && a.value[1] == b.value[1] && a.value[2] == b.value[2];
}

constexpr HOST_Fixed Fx(double v) { return static_cast<HOST_Fixed>(v * 65536.0); }

struct PvListener : EXGM_GeometryListener
{
    std::vector<HOST_FixedRect> seen;
    void OnGeometryChanged(const HOST_FixedRect& rect, int) override { seen.push_back(rect); }
};

class EXGM_PageViewTest : public ::testing::Test
{
protected:
    EXGM_DocHost host{EXGM_ResourceText()};
    HOST_PDDoc doc = nullptr;

    // A 300 x 400 page whose boxes all differ, shown unscrolled at zoom 1:
    // device x = x, device y = 400 - y.
    void SetUp() override
    {
        doc = host.OpenObjects({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 400] /CropBox [5 5 295 395]"
                                " /TrimBox [20 30 280 370] /ArtBox [40 50 260 350] /BleedBox [10 15 290 385] >>"});
        ASSERT_TRUE(EXGM_DocHost::Check(host.PathIn("in.pdf")));
        host.session.Viewer().SetFrontDocument(doc);
        View().SetPageBox(0, 0, 300, 400);
        View().SetScroll(0, 0);
        View().SetZoom(1.0);
    }
    void TearDown() override
    {
        host.session.Viewer().SetFrontDocument(nullptr);
        PDFL_PDCall71(doc);
    }
    HOST_PageViewModel& View() { return host.session.Viewer().PageView(); }
    static HOST_Word PageView() { return HOST_PageViewModel::kPageView; }
};

TEST_F(EXGM_PageViewTest, ABoxDrawsItsGuidesAndWhileActiveItsOutline)
{
    EXGM_RectTool* trim = EXGM_GetBoxTool(2);
    trim->LoadColour();
    ASSERT_FALSE(trim->IsActive());
    View().ClearRecord();
    trim->DrawBox(PageView());
    const auto& outlines = View().Outlines();
    ASSERT_EQ(outlines.size(), 2u);
    EXPECT_EQ(AsTuple(outlines[0].rect), PvRect(20, -2, 280, 402));
    EXPECT_EQ(AsTuple(outlines[1].rect), PvRect(-2, 30, 302, 370));
    for (const auto& outline : outlines)
    {
        EXPECT_EQ(outline.width, 1);
        EXPECT_TRUE(SameColour(outline.color, trim->GetDimColour()));
    }
    // The box as read from the page.
    EXPECT_EQ(trim->GetCurrentBox().left, 20 << 16);
    EXPECT_EQ(trim->GetCurrentBox().top, 370 << 16);

    // Erasing invalidates the four 1-pixel strips along the edges.
    trim->EraseBox(PageView());
    std::vector<PvRect> strips;
    for (const HOST_DevRect& r : View().Invalidated())
        strips.push_back(AsTuple(r));
    EXPECT_EQ(strips, (std::vector<PvRect>{{20, -1, 21, 401}, {279, -1, 280, 401}, {-1, 30, 301, 31},
                                           {-1, 369, 301, 370}}));
}

TEST_F(EXGM_PageViewTest, TheEditToolDrawsEveryBoxWithTheEditedOneLast)
{
    EXGM_GeomTool geom;
    geom.Register();
    EXPECT_EQ(View().DrawProcCount(), 1u);

    // Before the palette is shown a redraw makes it (hidden) and draws nothing.
    View().ClearRecord();
    EXPECT_EQ(View().Draw(), 0);
    EXPECT_TRUE(View().Outlines().empty());
    EXPECT_TRUE(geom.GetDialog().IsOpen());

    // Activating draws the trim box outline at once.
    View().ClearRecord();
    XCHG_AVCall21(geom.GetRecord(), 1);
    ASSERT_TRUE(geom.GetDialog().IsShown());
    ASSERT_FALSE(View().Outlines().empty());
    EXPECT_EQ(AsTuple(View().Outlines().back().rect), PvRect(20, 30, 280, 370));

    View().ClearRecord();
    EXPECT_EQ(View().Draw(), 0);
    const auto& outlines = View().Outlines();
    ASSERT_EQ(outlines.size(), 11u);
    // Guides of media, crop, art and bleed, then the trim box's guides and outline.
    const std::vector<PvRect> expected = {
        {0, -2, 300, 402},  {-2, 0, 302, 400},   {5, -2, 295, 402},  {-2, 5, 302, 395},
        {40, -2, 260, 402}, {-2, 50, 302, 350},  {10, -2, 290, 402}, {-2, 15, 302, 385},
        {20, -2, 280, 402}, {-2, 30, 302, 370},  {20, 30, 280, 370}};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(AsTuple(outlines[i].rect), expected[i]) << i;
    EXPECT_TRUE(SameColour(outlines[0].color, EXGM_GetBoxTool(0)->GetDimColour()));
    EXPECT_TRUE(SameColour(outlines[10].color, EXGM_GetBoxTool(2)->GetColour()));
    EXPECT_FALSE(SameColour(outlines[9].color, outlines[10].color));

    // Another layout mode: nothing.
    View().SetLayoutMode(2);
    View().ClearRecord();
    geom.DrawAllBoxes(PageView());
    EXPECT_TRUE(View().Outlines().empty());
    View().SetLayoutMode(1);

    // Erasing all: four strips per box, then one redraw that draws them again.
    View().ClearRecord();
    geom.EraseAllBoxes(PageView());
    EXPECT_EQ(View().Invalidated().size(), 20u);
    EXPECT_EQ(View().Outlines().size(), 11u);

    // Closing the palette erases the boxes; a hidden palette draws nothing.
    View().ClearRecord();
    geom.GetDialog().OnWillClose(false);
    ASSERT_FALSE(geom.GetDialog().IsShown());
    EXPECT_EQ(View().Invalidated().size(), 20u);
    EXPECT_GE(View().Redraws(), 1);
    View().ClearRecord();
    View().Draw();
    EXPECT_TRUE(View().Outlines().empty());

    // Showing it again draws them at once.
    XCHG_AVCall21(geom.GetRecord(), 1);
    ASSERT_TRUE(geom.GetDialog().IsShown());
    EXPECT_GE(View().Outlines().size(), 11u);
    XCHG_AVCall21(host.session.Viewer().DefaultTool(), 1);

    geom.Unregister();
    EXPECT_EQ(View().DrawProcCount(), 0u);
}

class EXGM_DragTest : public EXGM_PageViewTest
{
protected:
    // A trim box off the pixel grid: device (20, 30, 281, 370).
    const HOST_FixedRect kTrim{Fx(20.25), Fx(370.125), Fx(280.75), Fx(30.5)};
    EXGM_GeomTool geom;
    PvListener listener;

    void SetUp() override
    {
        EXGM_PageViewTest::SetUp();
        geom.Register();
        XCHG_AVCall21(geom.GetRecord(), 1);
        ResetTrim();
        EXGM_GetBoxTool(2)->AddListener(&listener);
    }
    void TearDown() override
    {
        EXGM_GetBoxTool(2)->RemoveListener(&listener);
        XCHG_AVCall21(host.session.Viewer().DefaultTool(), 1);
        geom.Unregister();
        EXGM_PageViewTest::TearDown();
    }
    void ResetTrim()
    {
        HOST_PDPage page = PDFL_PDCall84(doc, 0);
        EXGM_GetBoxTool(2)->SetBox(page, kTrim);
        PDFL_PDCall138(page);
        EXGM_GetBoxTool(2)->DrawBox(PageView());
        View().ClearRecord();
        listener.seen.clear();
    }
    // The saved document's objects as qpdf lists them.
    std::string SavedObjects()
    {
        const std::string saved = host.Save(doc);
        EXPECT_TRUE(EXGM_DocHost::Check(saved));
        std::string all;
        for (int object = 1; object < 12; ++object)
            all += EXGM_DocHost::ShowObject(saved, object) + "\n";
        return all;
    }
    // Presses at (x, y), moves through the positions and releases.
    bool Drag(std::int16_t x, std::int16_t y, std::vector<std::pair<std::int16_t, std::int16_t>> moves)
    {
        View().ScriptMouse(std::move(moves));
        return geom.OnClick(PageView(), x, y, 0, 1);
    }
};

TEST_F(EXGM_DragTest, DraggingTheBottomEdgeMovesOnlyItAndIsSavedExactly)
{
    ASSERT_TRUE(Drag(150, 370, {{150, 380}, {150, 390}}));
    // Feedback: the band above the dragged bottom edge, inverted and erased at each step.
    std::vector<PvRect> inverted;
    for (const HOST_DevRect& r : View().Inverted())
        inverted.push_back(AsTuple(r));
    EXPECT_EQ(inverted, (std::vector<PvRect>{{-2, -2, 302, 370}, {-2, -2, 302, 370}, {-2, -2, 302, 380},
                                             {-2, -2, 302, 380}, {-2, -2, 302, 390}, {-2, -2, 302, 390}}));
    // The listener saw each step, then the final box once more.
    ASSERT_EQ(listener.seen.size(), 3u);
    EXPECT_EQ(listener.seen[0].bottom, Fx(20));
    const HOST_FixedRect& box = EXGM_GetBoxTool(2)->GetCurrentBox();
    EXPECT_EQ(box.left, kTrim.left);
    EXPECT_EQ(box.top, kTrim.top);
    EXPECT_EQ(box.right, kTrim.right);
    EXPECT_EQ(box.bottom, Fx(10));
    EXPECT_EQ(geom.GetDialog().GetRect().bottom, Fx(10));
    // The old bottom edge was repainted across the page.
    ASSERT_FALSE(View().Invalidated().empty());
    EXPECT_EQ(AsTuple(View().Invalidated()[0]), PvRect(-2, 369, 302, 370));
    EXPECT_GE(View().Redraws(), 1);

    // Saved exactly, and the document stamped.
    const std::string objects = SavedObjects();
    EXPECT_NE(objects.find("/TrimBox [ 20.25 10 280.75 370.125 ]"), std::string::npos) << objects;
    EXPECT_NE(objects.find("/Geometry << /ModDate (D:"), std::string::npos) << objects;
}

TEST_F(EXGM_DragTest, TheClickPointDecidesWhichEdgesMove)
{
    struct Case
    {
        std::int16_t x, y;
        double left, top, right, bottom;  // the page box after a drag by (+5, +5)
    };
    const Case cases[] = {
        {17, 200, 25, 370.125, 280.75, 30.5},   // 3 pixels left of the left edge
        {16, 200, 20.25, 370.125, 280.75, 30.5},  // 4 pixels: nothing
        {284, 200, 20.25, 370.125, 286, 30.5},   // right edge
        {150, 27, 20.25, 365, 280.75, 30.5},     // 3 pixels above the top edge
        {20, 30, 25, 365, 280.75, 30.5},         // top-left corner
        {150, 200, 25, 365, 286, 25},            // inside: the whole box
    };
    for (const Case& c : cases)
    {
        ResetTrim();
        const int x = c.x;
        const int y = c.y;
        ASSERT_TRUE(Drag(c.x, c.y, {{static_cast<std::int16_t>(x + 5), static_cast<std::int16_t>(y + 5)}}));
        const HOST_FixedRect& box = EXGM_GetBoxTool(2)->GetCurrentBox();
        EXPECT_EQ(box.left, Fx(c.left)) << x << "," << y;
        EXPECT_EQ(box.top, Fx(c.top)) << x << "," << y;
        EXPECT_EQ(box.right, Fx(c.right)) << x << "," << y;
        EXPECT_EQ(box.bottom, Fx(c.bottom)) << x << "," << y;
    }
}

TEST_F(EXGM_DragTest, ReleasingWithoutMovingChangesNothing)
{
    const std::size_t before = host.session.Viewer().PageView().Invalidated().size();
    ASSERT_TRUE(Drag(150, 370, {}));
    EXPECT_TRUE(listener.seen.empty());  // no box set
    EXPECT_EQ(SavedObjects().find("/Geometry"), std::string::npos);  // no stamp
    EXPECT_EQ(View().Invalidated().size(), before);
    EXPECT_EQ(View().Inverted().size(), 2u);  // shown and erased

    // An inactive box tool takes no clicks.
    EXGM_RectTool* media = EXGM_GetBoxTool(0);
    ASSERT_FALSE(media->IsActive());
    EXPECT_FALSE(media->OnClick(PageView(), 0, 0, 0, 1));
    EXPECT_FALSE(media->OnAdjustCursor(PageView(), 0, 0));
    EXPECT_TRUE(geom.OnAdjustCursor(PageView(), 150, 200));
}

TEST_F(EXGM_DragTest, DrawingIsSuspendedForTheDragAndResumedAfterAHostError)
{
    EXGM_HostStateListener state;
    EXGM_GetBoxTool(2)->AddListener(&state);
    ASSERT_TRUE(Drag(150, 370, {{150, 380}}));
    ASSERT_FALSE(state.seen.empty());
    EXPECT_EQ(state.seen[0].suspended, 1);
    EXPECT_EQ(View().Suspensions(), 1);
    EXPECT_EQ(View().DrawingSuspended(), 0);

    // A host error while the mouse is tracked (a page view the host does not know).
    ResetTrim();
    state.seen.clear();
    state.atFirstChange = [] { XCHG_AVCall109(0); };
    EXPECT_TRUE(EXGM_RaisesHostError([&] { Drag(150, 370, {{150, 380}, {150, 390}}); }));
    EXGM_GetBoxTool(2)->RemoveListener(&state);
    EXPECT_EQ(state.seen.size(), 1u);
    EXPECT_EQ(View().Suspensions(), 1);
    EXPECT_EQ(View().DrawingSuspended(), 0);
    EXPECT_EQ(View().UnmatchedResumes(), 0);
}

TEST_F(EXGM_DragTest, TheCursorShowsWhatAClickWouldDrag)
{
    // Device box (20, 30, 281, 370); 0 stands for the host's arrow.
    const std::tuple<int, int, unsigned> cases[] = {
        {150, 30, 1004},  {150, 372, 1004}, {17, 200, 1003},  {283, 200, 1003}, {20, 30, 1001},
        {281, 370, 1001}, {20, 370, 1002},  {281, 30, 1002},  {150, 200, 1005}, {16, 200, 0},
        {290, 200, 0},
    };
    // The same cursor for the same shape, a different one for each other shape.
    const HOST_Word arrow = XCHG_AVCall159(0);
    std::map<unsigned, HOST_Word> shown{{0u, arrow}};
    std::set<HOST_Word> distinct{arrow};
    for (const auto& [x, y, id] : cases)
    {
        host.session.Viewer().SetCursor(0);
        EXPECT_TRUE(geom.OnAdjustCursor(PageView(), static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)));
        const HOST_Word cursor = host.session.Viewer().Cursor();
        ASSERT_NE(cursor, 0u);
        auto [known, added] = shown.emplace(id, cursor);
        if (added)
        {
            EXPECT_TRUE(distinct.insert(cursor).second) << x << "," << y;
        }
        EXPECT_EQ(known->second, cursor) << x << "," << y;
    }
    EXPECT_EQ(distinct.size(), 6u);
}

TEST_F(EXGM_PageViewTest, EdgesTheDragLeftAloneKeepTheirPageValuesAtEveryRotation)
{
    // Device edge bottom moved; which page edge it shows depends on the rotation.
    struct Case
    {
        int rotation;
        bool left, top, right, bottom;  // kept from the start
    };
    const Case cases[] = {{0, true, true, true, false},
                          {90, true, true, false, true},
                          {180, true, false, true, true},
                          {270, false, true, true, true}};
    const HOST_FixedRect start{Fx(1.5), Fx(9.5), Fx(7.5), Fx(3.5)};
    const HOST_DevRect d0{20, 30, 280, 370};
    HOST_DevRect moved = d0;
    moved.bottom = 380;
    for (const Case& c : cases)
    {
        const std::string name = "rot" + std::to_string(c.rotation) + ".pdf";
        HOST_PDDoc rotated = host.OpenObjects(
            {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
             "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 400] /Rotate " + std::to_string(c.rotation) + " >>"},
            name);
        host.session.Viewer().SetFrontDocument(rotated);
        const HOST_FixedRect r = EXGM_RectTool::DeviceToPageRect(PageView(), moved, d0, start);
        EXPECT_EQ(r.left == start.left, c.left) << c.rotation;
        EXPECT_EQ(r.top == start.top, c.top) << c.rotation;
        EXPECT_EQ(r.right == start.right, c.right) << c.rotation;
        EXPECT_EQ(r.bottom == start.bottom, c.bottom) << c.rotation;
        host.session.Viewer().SetFrontDocument(doc);
        PDFL_PDCall71(rotated);
    }
}
}  // namespace
