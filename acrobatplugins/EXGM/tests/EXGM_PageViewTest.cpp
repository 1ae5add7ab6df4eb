// The boxes over the page view, read from what the stand-in viewer records:
// every box draws its guide lines across the page in its dimmed colour, the
// box being edited also its outline on top; the edit tool draws them on each
// redraw while its palette is shown and only in single-page layout; erasing
// invalidates the strips along the box edges.

#include <gtest/gtest.h>

#include "EXGM/EXGM_GeomTool.h"
#include "EXGM/EXGM_RectTool.h"
#include "EXGM/EXGM_Resources.h"
#include "EXGM_TestSupport.h"
#include "XCHG/XCHG_AVCalls5.h"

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

    // A hidden palette draws nothing.
    geom.GetDialog().OnWillClose(false);
    ASSERT_FALSE(geom.GetDialog().IsShown());
    View().ClearRecord();
    View().Draw();
    EXPECT_TRUE(View().Outlines().empty());

    geom.Unregister();
    EXPECT_EQ(View().DrawProcCount(), 0u);
}
}  // namespace
