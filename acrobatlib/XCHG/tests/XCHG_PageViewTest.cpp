// The page-view geometry of the later revision (the matrix for each page
// rotation, the zoom cap, scroll offsets, the update rectangle), window
// titles, and the shared menu of the maker's tools on version-7 hosts.
#include "XCHG_TestHost.h"

#include "GLIB/GLIB_FatalException.h"
#include "PDFL/PDFL_ASCalls5.h"
#include "PDFL/PDFL_PDCalls5.h"
#include "XCHG/XCHG_AVCalls5.h"
#include "XCHG/XCHG_AVMenuItemObj.h"
#include "XCHG/XCHG_MainToolBar.h"
#include "XCHG/XCHG_PageView.h"
#include "XCHG/XCHG_Plugin.h"
#include "host/HOST_PageViewModel.h"
#include "testsupport/VX_LogCapture.h"
#include "testsupport/VX_TestPdf.h"
#include "testsupport/VX_Tools.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class PageViewPlugin : public XCHG_Plugin
{
public:
    const char* GetExtensionName() override { return "VAXO_PageView"; }
};

class XCHG_PageViewTest : public ::testing::Test
{
protected:
    ~XCHG_PageViewTest() override { Close(); }
    void Close()
    {
        if (doc)
            PDFL_PDCall71(doc);
        doc = nullptr;
    }
    // One page with the given page-dictionary entries in front.
    void Show(const std::string& pageEntries)
    {
        file.Write(VX_MakePdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                               "<< /Type /Page /Parent 2 0 R " + pageEntries + " >>"}));
        Close();
        HOST_FileSysRec* fileSys = PDFL_ASCall21();
        HOST_Path path = PDFL_ASCall23(fileSys, file.Path().c_str(), 0);
        doc = PDFL_PDCall66(path, fileSys, 0, 0);
        PDFL_ASCall25(fileSys, path);
        host.session.Viewer().SetFrontDocument(doc);
    }
    HOST_PageViewModel& View() { return host.session.Viewer().PageView(); }

    XCHG_TestHost host;
    VX_TempPath file{"xchg-pageview", ".pdf"};
    HOST_PDDoc doc = nullptr;
    VX_LogCapture log;
};

TEST_F(XCHG_PageViewTest, MatrixPutsThePageCornerAtTheViewOrigin)
{
    // Page box (0, 0, 612, 792), scales 1, no scroll: (a, b, c, d, e, f) by hand.
    const struct
    {
        int rotate;
        GRPH_Matrix expected;
    } cases[] = {
        {0, {1, 0, 0, -1, 0, 792}},
        {90, {0, 1, 1, 0, 0, 0}},
        {180, {-1, 0, 0, 1, 612, 0}},
        {270, {0, -1, -1, 0, 792, 612}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.rotate);
        Show("/MediaBox [0 0 612 792] /Rotate " + std::to_string(c.rotate));
        const XCHG_PageView view(HOST_PageViewModel::kPageView);
        const GRPH_Matrix m = view.GetDrawParams().GetMatrix();
        for (auto [got, want] : {std::pair{m.a, c.expected.a}, {m.b, c.expected.b}, {m.c, c.expected.c},
                                 {m.d, c.expected.d}, {m.e, c.expected.e}, {m.f, c.expected.f}})
            EXPECT_NEAR(got, want, 1.0 / 65535);
        EXPECT_EQ(view.GetDrawParams().GetRecord().flags, XCHG_PageView::kDrawFlags);
    }
}

TEST_F(XCHG_PageViewTest, PageBoxIsTheMediaBoxClippedToTheCropBox)
{
    Show("/MediaBox [0 0 612 792] /CropBox [10 20 900 780]");
    const XCHG_PageView view(HOST_PageViewModel::kPageView);
    EXPECT_EQ(view.GetPageBox(), GRPH_Rect(10, 20, 612, 780));
    // The whole page is in view: the update rectangle is the page box.
    const GRPH_Rect update = view.GetDrawParams().GetUpdateRect();
    EXPECT_NEAR(update.x0, 10, 1e-4);
    EXPECT_NEAR(update.y0, 20, 1e-4);
    EXPECT_NEAR(update.x1, 612, 1e-4);
    EXPECT_NEAR(update.y1, 780, 1e-4);
}

TEST_F(XCHG_PageViewTest, ZoomIsCappedToKeepDeviceCoordinatesIn16Bits)
{
    const struct
    {
        const char* box;
        double zoom;
        double scale, ratio;
    } cases[] = {
        {"[0 0 31968 100]", 2, 1, 0.5},    // limit 1: the scales are cut to it
        {"[0 0 100 100]", 2, 2, 1},        // limit 319.68: not reached
        {"[0 0 100 100]", 319.68, 319.68, 1},  // at the limit, bounds included
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.box);
        Show(std::string("/MediaBox ") + c.box);
        View().SetZoom(c.zoom);
        const XCHG_PageView view(HOST_PageViewModel::kPageView);
        double sx = 0, sy = 0, rx = 0, ry = 0;
        view.GetScales(sx, sy, rx, ry);
        EXPECT_NEAR(sx, c.scale, 1e-3);
        EXPECT_NEAR(sy, c.scale, 1e-3);
        EXPECT_NEAR(rx, c.ratio, 1e-6);
        EXPECT_NEAR(ry, c.ratio, 1e-6);
        View().SetZoom(1);
    }
}

TEST_F(XCHG_PageViewTest, ScrollOffsetsMoveTheOriginOnlyWhenPositive)
{
    Show("/MediaBox [0 0 612 792]");
    // The view record's offsets: 24 = -(scroll x), 28 = scroll y.
    View().SetScroll(-30, 40);
    GRPH_Matrix m = XCHG_PageView(HOST_PageViewModel::kPageView).GetDrawParams().GetMatrix();
    EXPECT_NEAR(m.e, -30, 1.0 / 65535);  // dx = -30
    EXPECT_NEAR(m.f, 792 - 40, 1.0 / 65535);
    View().SetScroll(30, -40);  // offsets -30 and -40: no shift
    m = XCHG_PageView(HOST_PageViewModel::kPageView).GetDrawParams().GetMatrix();
    EXPECT_NEAR(m.e, 0, 1.0 / 65535);
    EXPECT_NEAR(m.f, 792, 1.0 / 65535);
}

TEST_F(XCHG_PageViewTest, ValueSemanticsAndUnexpectedRotation)
{
    Show("/MediaBox [0 0 612 792] /Rotate 90");
    XCHG_PageView view(HOST_PageViewModel::kPageView);
    const XCHG_PageView copy = view;
    EXPECT_EQ(copy, view);
    EXPECT_NE(view, XCHG_PageView());
    // A rotation outside the four is fatal; the matrix stays the old one.
    Show("/MediaBox [0 0 612 792] /Rotate 45");
    const GRPH_Matrix before = view.GetDrawParams().GetMatrix();
    EXPECT_THROW(view.Update(HOST_PageViewModel::kPageView), GLIB_FatalException);
    EXPECT_EQ(view.GetDrawParams().GetMatrix().a, before.a);
    EXPECT_EQ(view.GetDrawParams().GetMatrix().b, before.b);
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_EQ(log.Lines().back().text, L"Unexpected value for page rotate: 45");
}

TEST(XCHG_WindowTitleTest, TitleOfAHostWindow)
{
    XCHG_TestHost host;
    EXPECT_EQ(XCHG_GetWindowTitle(0), "");
    HOST_WindowHandlerRecord handlers;
    HOST_WindowSet& windows = host.session.Viewer().Windows();
    const HOST_Word window = windows.NewWindow(&handlers, nullptr, nullptr);
    windows.SetTitle(window, "Report \xE9t\xE9");
    EXPECT_EQ(XCHG_GetWindowTitle(window), "Report \xE9t\xE9");
    windows.Release(window);
}

TEST(XCHG_SharedToolsMenuTest, MakersPlugInsShareOneMenuOnVersion7Hosts)
{
    XCHG_TestHost host{"VXRES 1\nSTRING 100 \"First\"\nSTRING 101 \"Second\"\nSTRING 20028 \"Vaxo Tools\"\n"};
    PageViewPlugin plugin;
    host.session.Viewer().SetVersion(7, 0);
    HOST_MenuBar& bar = host.session.Viewer().Menus();
    const HOST_Word advanced = bar.AddStandardMenu("Advanced");
    bar.Insert(advanced, bar.NewItem("Before", "firstItem", 0), 9999);
    bar.Insert(advanced, bar.NewItem("-", "endTooldGroup1", 0), 9999);
    XCHG_AVMenuItemObj first, second;
    first.Create(100, "First", 0, 0, 0);
    second.Create(101, "Second", 0, 0, 0);
    XCHG_MainToolBar toolBar;
    toolBar.AddMenuItem(first);
    toolBar.AddMenuItem(second);

    std::vector<std::string> inAdvanced;
    for (HOST_Word item : bar.GetMenu(advanced)->items)
        inAdvanced.push_back(bar.GetItem(item)->title);
    EXPECT_EQ(inAdvanced, (std::vector<std::string>{"Before", "Vaxo Tools", "-"}));
    const HOST_Word shared = bar.FindMenu("VAXO:VaxoToolsSubMenuName");
    ASSERT_NE(shared, 0u);
    std::vector<std::string> inShared;
    for (HOST_Word item : bar.GetMenu(shared)->items)
        inShared.push_back(bar.GetItem(item)->title);
    EXPECT_EQ(inShared, (std::vector<std::string>{"Second", "First"}));
}
}  // namespace
