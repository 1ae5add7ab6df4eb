// The edit tools in the stand-in viewer: activating one makes its palette
// once and shows it with the current box tool active, the palette follows
// the box tools, the geometry palette's region choice switches the box tool,
// and closing a palette hides it and hands the host back its default tool;
// the buttons and the palette follow the page view's layout.

#include <gtest/gtest.h>

#include "EXGM/EXGM_GeomTool.h"
#include "EXGM/EXGM_RectTool.h"
#include "EXGM/EXGM_SPMToolButtonTool.h"
#include "EXGM/EXGM_Resources.h"
#include "EXGM/EXGM_TrimTool.h"
#include "EXGM_TestSupport.h"
#include "XCHG/XCHG_AVCalls5.h"

namespace
{
class EXGM_EditToolTest : public ::testing::Test
{
protected:
    EXGM_DocHost host{EXGM_ResourceText()};
    HOST_PDDoc doc = nullptr;

    void SetUp() override
    {
        doc = host.OpenObjects({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 400] >>"});
        host.session.Viewer().SetFrontDocument(doc);
    }
    void TearDown() override
    {
        host.session.Viewer().SetFrontDocument(nullptr);
        PDFL_PDCall71(doc);
    }
    HOST_ToolRecord* Active() { return host.session.Viewer().ActiveTool(); }
};

TEST_F(EXGM_EditToolTest, ActivationMakesAndShowsThePaletteOnce)
{
    EXGM_GeomTool geom;
    geom.Register();
    XCHG_AVCall21(geom.GetRecord(), 1);
    EXPECT_EQ(Active(), geom.GetRecord());
    EXGM_EditDialog& palette = geom.GetDialog();
    ASSERT_TRUE(palette.IsOpen());
    EXPECT_TRUE(palette.IsShown());
    EXPECT_EQ(palette.GetOwnerTool(), &geom);
    EXPECT_EQ(geom.GetCurrentIndex(), 2);
    EXPECT_TRUE(EXGM_GetBoxTool(2)->IsActive());
    EXPECT_TRUE(palette.IsEnabled());  // the front document's page is shown

    // The palette follows its box type only.
    palette.RefreshFromPage(nullptr);
    HOST_PDPage page = PDFL_PDCall84(doc, 0);
    palette.RefreshFromPage(page);
    PDFL_PDCall138(page);
    EXGM_GetBoxTool(2)->NotifyListeners({0, 100 << 16, 50 << 16, 0});
    EXPECT_EQ(palette.GetRect().right, 50 << 16);
    EXGM_GetBoxTool(0)->NotifyListeners({0, 1 << 16, 1 << 16, 0});
    EXPECT_EQ(palette.GetRect().right, 50 << 16);

    // The region list switches the box tool.
    palette.SetComboSelection(EXGM_EditDialog::kBoxChoice, 4);
    palette.OnCommand(EXGM_EditDialog::kBoxChoice, 0);
    EXPECT_EQ(geom.GetCurrentIndex(), 4);
    EXPECT_TRUE(EXGM_GetBoxTool(4)->IsActive());
    EXPECT_FALSE(EXGM_GetBoxTool(2)->IsActive());

    // Closing hides the palette and the host's default tool comes back.
    EXPECT_FALSE(palette.OnWillClose(false));
    EXPECT_TRUE(palette.IsOpen());
    EXPECT_FALSE(palette.IsShown());
    EXPECT_EQ(Active(), host.session.Viewer().DefaultTool());
    EXPECT_TRUE(palette.OnWillClose(true));

    // Activated again: the same palette, shown again.
    XCHG_AVCall21(geom.GetRecord(), 1);
    EXPECT_EQ(&geom.GetDialog(), &palette);
    EXPECT_TRUE(palette.IsShown());
    XCHG_AVCall21(host.session.Viewer().DefaultTool(), 1);
    geom.Unregister();
}

TEST_F(EXGM_EditToolTest, ClosingOnePaletteHandsOverToTheOtherShownOne)
{
    EXGM_GeomTool geom;
    EXGM_TrimTool trim;
    geom.Register();
    trim.Register();
    XCHG_AVCall21(geom.GetRecord(), 1);
    XCHG_AVCall21(trim.GetRecord(), 1);
    EXPECT_EQ(trim.GetCurrentIndex(), 0);
    EXPECT_TRUE(geom.GetDialog().IsShown());  // deactivating leaves the palette on screen
    trim.GetDialog().OnWillClose(false);
    EXPECT_EQ(Active(), geom.GetRecord());
    XCHG_AVCall21(host.session.Viewer().DefaultTool(), 1);
    geom.Unregister();
    trim.Unregister();
}
TEST_F(EXGM_EditToolTest, AnotherLayoutDisablesTheButtonsAndHidesThePalette)
{
    HOST_PageViewModel& view = host.session.Viewer().PageView();
    EXGM_SPMToolButtonTool button;
    EXPECT_TRUE(button.OnComputeEnabled());
    view.SetLayoutMode(2);
    EXPECT_FALSE(button.OnComputeEnabled());
    view.SetLayoutMode(1);

    EXGM_GeomTool geom;
    geom.Register();
    XCHG_AVCall21(geom.GetRecord(), 1);
    ASSERT_TRUE(geom.GetDialog().IsShown());
    // Single pages still: the palette stays; a continuous layout: it goes.
    geom.GetDialog().OnPageViewChanged(HOST_PageViewModel::kPageView, 2);
    EXPECT_TRUE(geom.GetDialog().IsShown());
    view.SetLayoutMode(2);
    geom.GetDialog().OnPageViewChanged(HOST_PageViewModel::kPageView, 0);
    EXPECT_FALSE(geom.GetDialog().IsShown());
    EXPECT_EQ(Active(), host.session.Viewer().DefaultTool());
    view.SetLayoutMode(1);
    geom.Unregister();
}
}  // namespace
