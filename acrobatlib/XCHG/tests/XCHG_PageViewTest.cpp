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
#include "testsupport/VX_Png.h"
#include "testsupport/VX_TestPdf.h"
#include "testsupport/VX_Tools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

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
// --- through vxhost: outlines in the picture, drags in page points ---

// A blank page of 300 x 400 points with the crop box (10, 20)-(290, 380).
std::string CroppedPage(int rotate)
{
    return VX_MakePdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                       "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 400] /CropBox [10 20 290 380] /Rotate " +
                           std::to_string(rotate) + " >>"});
}

struct PixelRect
{
    int left, top, right, bottom;  // right and bottom exclusive
};

// The one-pixel frame of the rectangle is in the colour; the pixels just
// inside and just outside it are not.
void ExpectFrame(const VX_Picture& picture, PixelRect r, unsigned colour)
{
    const int mx = (r.left + r.right) / 2, my = (r.top + r.bottom) / 2;
    for (auto [x, y] : {std::pair{r.left, r.top}, {r.right - 1, r.top}, {r.left, r.bottom - 1},
                        {r.right - 1, r.bottom - 1}, {mx, r.top}, {mx, r.bottom - 1}, {r.left, my}, {r.right - 1, my}})
        EXPECT_EQ(picture.At(x, y), colour) << x << "," << y;
    for (auto [x, y] : {std::pair{r.left + 1, r.top + 1}, {r.right - 2, r.bottom - 2}, {r.left - 1, my},
                        {r.right, my}, {mx, r.top - 1}, {mx, r.bottom}})
        EXPECT_NE(picture.At(x, y), colour) << x << "," << y;
}

std::vector<std::pair<double, double>> NotedPoints(const std::string& out, std::vector<std::string>* kinds)
{
    std::vector<std::pair<double, double>> points;
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line))
    {
        char kind[16] = {0};
        double x = 0, y = 0;
        if (std::sscanf(line.c_str(), "note: %15s %lf,%lf", kind, &x, &y) == 3)
        {
            kinds->push_back(kind);
            points.emplace_back(x, y);
        }
    }
    return points;
}

TEST(XCHG_VxhostPageViewTest, OutlinesLieOnThePageViewsDeviceRectanglesAtEveryRotation)
{
    // At zoom 2 over the crop box: a page point (X, Y) is at device
    // (2(X - 10), 2(380 - Y)) unrotated, (2(Y - 20), 2(X - 10)) at 90,
    // (2(290 - X), 2(Y - 20)) at 180 and (2(380 - Y), 2(290 - X)) at 270.
    struct Case
    {
        int rotate;
        PixelRect drawn;    // the draw procedure's (50, 60)-(150, 120), red
        PixelRect dragged;  // the drag's (60, 70)-(140, 110), blue
    };
    const Case cases[] = {
        {0, {80, 520, 280, 640}, {100, 540, 260, 620}},
        {90, {80, 80, 200, 280}, {100, 100, 180, 260}},
        {180, {280, 80, 480, 200}, {300, 100, 460, 180}},
        {270, {520, 280, 640, 480}, {540, 300, 620, 460}},
    };
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("xchg-view-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (const Case& c : cases)
    {
        SCOPED_TRACE("rotate " + std::to_string(c.rotate));
        const std::string pdf = (dir / "page.pdf").string(), png = (dir / "view.png").string();
        {
            std::ofstream(pdf, std::ios::binary) << CroppedPage(c.rotate);
        }
        std::string out;
        ASSERT_EQ(VX_RunTool(XCHG_VXHOST
                             " --plugin " XCHG_PAGE_VIEW_PLUGIN " " + pdf +
                                 " --zoom 2 --button VAXO:PageViewButton --page-drag 60,70:140,110 --view-png " + png +
                                 " 2>&1",
                             &out),
                  0)
            << out;
        VX_Picture picture;
        ASSERT_TRUE(VX_ReadPng(png, picture));
        EXPECT_EQ(picture.width, c.rotate % 180 ? 720 : 560);
        ExpectFrame(picture, c.drawn, 0xFF0000u);
        ExpectFrame(picture, c.dragged, 0x0000FFu);

        // A drag between points off the pixel grid: the press, four moves and
        // the release come back in page points within half a device pixel
        // (a quarter point at zoom 2), the keys held as given.
        out.clear();
        ASSERT_EQ(VX_RunTool(XCHG_VXHOST
                             " --plugin " XCHG_PAGE_VIEW_PLUGIN " " + pdf +
                                 " --zoom 2 --button VAXO:PageViewButton --page-drag 60.3,70.2:140.1,110.4+shift 2>&1",
                             &out),
                  0)
            << out;
        EXPECT_NE(out.find(" modifiers 2\n"), std::string::npos) << out;
        std::vector<std::string> kinds;
        const auto points = NotedPoints(out, &kinds);
        EXPECT_EQ(kinds, (std::vector<std::string>{"press", "move", "move", "move", "move", "release"}));
        ASSERT_EQ(points.size(), 6u);
        for (std::size_t i = 0; i < points.size(); ++i)
        {
            const double step = i == 0 ? 0 : std::min<double>(i, 4) / 4;
            EXPECT_NEAR(points[i].first, 60.3 + (140.1 - 60.3) * step, 0.25) << i;
            EXPECT_NEAR(points[i].second, 70.2 + (110.4 - 70.2) * step, 0.25) << i;
        }
    }
    std::filesystem::remove_all(dir);
}
}  // namespace
