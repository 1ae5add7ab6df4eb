// The viewer's control dialog and its views, driven in process: the dialog's
// states, Fit turning magnification off, the swatch colours and the clicks
// on a plate entry, the highest resolution a page allows, and the ten views
// kept least recently used first (a recycled view keeps its place), dropped
// one at a time by a full save and all at once when their document closes;
// no page, a cached ready page shown again, the window widened and a drag of
// the viewed area below a tenth of a point, Fit on quarter-turned pages, and
// a close box that hides both windows until the tool is chosen again; the
// plate file, private to its owner, gone after a Stop, a page that cannot be
// separated and a change of the page's contents.

#include <gtest/gtest.h>

#include "ADMW/ADMW_Utils.h"
#include "EXCS/EXCS_ColorDialog.h"
#include "EXCS/EXCS_ColorSepTool.h"
#include "EXCS/EXCS_Plugin.h"
#include "EXCS/EXCS_ImageWindowItem.h"
#include "EXCS/EXCS_View.h"
#include "EXCS/EXCS_ViewWindow.h"
#include "PDFL/PDFL_PDCalls5.h"
#include "EXCS_TestPages.h"
#include "XCHG_TestHost.h"
#include "adm/ADM_Suites.h"
#include "host/HOST_Operator.h"
#include "host/HOST_PluginLoader.h"
#include "testsupport/VX_TestPdf.h"
#include "testsupport/VX_Tiffsep.h"
#include "testsupport/VX_Tools.h"
#include "win/WIN_Input.h"
#include "win/WIN_Script.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

extern const char* gXCHG_TestExtraResources;

namespace
{
// Twelve pages: the first 8000 points wide, the others 200 x 200 with a spot fill.
std::string TwelvePages()
{
    std::vector<std::string> bodies = {"<< /Type /Catalog /Pages 2 0 R >>", ""};
    std::string kids;
    for (int i = 0; i < 12; ++i)
    {
        kids += std::to_string(3 + i) + " 0 R ";
        std::string box = i == 0 ? "[0 0 8000 100]" : "[0 0 200 200]";
        bodies.push_back("<< /Type /Page /Parent 2 0 R /MediaBox " + box +
                         " /Contents 15 0 R /Resources << /ColorSpace << /CS0 [/Separation /Gold /DeviceCMYK "
                         "<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [0 0.3 1 0] /N 1 >>] >> >> >>");
    }
    bodies[1] = "<< /Type /Pages /Kids [" + kids + "] /Count 12 >>";
    bodies.push_back(VX_PdfStream("", "/CS0 cs 1 scn 10 10 50 50 re f"));
    return VX_MakePdf(bodies);
}

class EXCS_ViewerControls : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gXCHG_TestFactory = [this]() -> XCHG_Plugin* {
            if (!plugin)
                plugin = new EXCS_Plugin;
            return plugin;
        };
        gXCHG_TestExtraResources = EXCS_ResourceText();
        std::string error;
        ASSERT_TRUE(loader.Load(&XCHG_TestPlugInMain, "TestPlug.api", nullptr, &error)) << error;
        gXCHG_TestExtraResources = nullptr;
        file.Write(TwelvePages());
        HOST_Path path = host.session.MakePath(host.session.DefaultFileSystem(), file.Path().c_str());
        doc = PDFL_PDCall66(path, host.session.DefaultFileSystem(), 0, 0);
        host.session.ReleasePath(path);
        for (int i = 0; i < 12; ++i)
            pages.push_back(PDFL_PDCall84(doc, i));
        Tool().Activate();
        dialog = Tool().GetColorDialog();
        ASSERT_NE(dialog, nullptr);
    }
    void TearDown() override
    {
        loader.Finish();
        delete plugin;
        for (HOST_PDPage page : pages)
            PDFL_PDCall138(page);
        if (doc)
            PDFL_PDCall71(doc);
    }
    EXCS_ColorSepTool& Tool() { return plugin->GetTool(); }
    std::string Text(std::int32_t item) { return ADMW_GetItemText(dialog->GetDialogRef(), item); }
    void Choose(std::int32_t list, std::int32_t index)
    {
        ADMW_SelectListEntry(dialog->GetDialogRef(), list, index);
        ADM_SendNotification(dialog->GetDialogRef(), ADM_DialogGetItem(dialog->GetDialogRef(), list),
                             kADMUserChangedNotifier);
    }

    XCHG_TestHost host;
    EXCS_Plugin* plugin = nullptr;
    HOST_PluginLoader loader;
    VX_TempPath file{"excs", ".pdf"};
    HOST_PDDoc doc = nullptr;
    std::vector<HOST_PDPage> pages;
    EXCS_ColorDialog* dialog = nullptr;
};

TEST_F(EXCS_ViewerControls, DialogStates)
{
    struct Case
    {
        int state;
        const char* status;
        const char* button;
        bool enabled;
    };
    for (const Case& c : {Case{0, "Needs Update", "Update", true}, Case{1, "Ready", "Update", false},
                          Case{2, "Separating Page...", "Stop", true}, Case{3, "Rendering...", "Stop", true},
                          Case{7, "Ready", "Update", false}})
    {
        SCOPED_TRACE(c.state);
        dialog->SetStatus(c.state);
        EXPECT_EQ(Text(EXCS_ColorDialog::kStatusText), c.status);
        EXPECT_EQ(Text(EXCS_ColorDialog::kButton), c.button);
        EXPECT_EQ(ADM_ItemIsEnabled(ADM_DialogGetItem(dialog->GetDialogRef(), EXCS_ColorDialog::kButton)), c.enabled);
    }
    // "Stop" only sets the cancel flag.
    dialog->SetStatus(2);
    Tool().SetCancelled(false);
    ADM_ClickItem(ADM_DialogGetItem(dialog->GetDialogRef(), EXCS_ColorDialog::kButton));
    EXPECT_TRUE(Tool().IsCancelled());
    EXPECT_EQ(dialog->GetStatus(), 2);
}

TEST_F(EXCS_ViewerControls, FitTurnsMagnificationOffAndDragging)
{
    Tool().ShowPage(pages[1]);
    EXCS_View& view = *Tool().GetCurrentView();
    Choose(EXCS_ColorDialog::kMagnificationList, 2);
    EXPECT_EQ(view.GetMagnification(), 4);
    Choose(EXCS_ColorDialog::kResolutionList, 0);
    EXPECT_EQ(view.GetResolutionIndex(), 0);
    EXPECT_EQ(view.GetMagnificationIndex(), 0);
    EXPECT_EQ(ADMW_GetSelectedListEntry(dialog->GetDialogRef(), EXCS_ColorDialog::kMagnificationList), 0);
    EXPECT_FALSE(ADM_ItemIsEnabled(ADM_DialogGetItem(dialog->GetDialogRef(), EXCS_ColorDialog::kMagnificationList)));
    EXPECT_FALSE(Tool().IsDragEnabled());
    // Under Fit the centre is the page's middle.
    EXPECT_EQ(view.GetCenterX(), 100);
    EXPECT_EQ(view.GetCenterY(), 100);
    Choose(EXCS_ColorDialog::kResolutionList, 2);
    EXPECT_EQ(view.GetResolution(250, 250), 300);
    EXPECT_TRUE(ADM_ItemIsEnabled(ADM_DialogGetItem(dialog->GetDialogRef(), EXCS_ColorDialog::kMagnificationList)));
    EXPECT_TRUE(Tool().IsDragEnabled());
}

TEST_F(EXCS_ViewerControls, WidePageAllowsOnlyTheLowestResolution)
{
    Tool().ShowPage(pages[0]);
    EXCS_View& view = *Tool().GetCurrentView();
    EXPECT_EQ(view.GetMaxResolutionIndex(), 1);
    EXPECT_EQ(view.GetResolutionIndex(), 1);
    EXPECT_EQ(view.GetResolution(250, 250), 150);
    EXPECT_TRUE(dialog->IsResolutionEnabled(0));
    EXPECT_TRUE(dialog->IsResolutionEnabled(1));
    for (int i = 2; i <= 5; ++i)
        EXPECT_FALSE(dialog->IsResolutionEnabled(i)) << i;
    // Fit: the wide page's width against the image width.
    view.SetResolutionIndex(0);
    EXPECT_EQ(view.GetResolution(800, 250), static_cast<int>(800 * 72.0 / 8000));
}

TEST_F(EXCS_ViewerControls, SwatchesAndPlateEntryClicks)
{
    std::uint16_t rgb[3];
    EXCS_ColorDialog::SwatchColor(1, 0, 0, 0, rgb);
    EXPECT_EQ(rgb[0], 0);
    EXPECT_EQ(rgb[1], 65535);
    EXPECT_EQ(rgb[2], 65535);
    EXCS_ColorDialog::SwatchColor(0.5, 0.2, 0, 0.6, rgb);  // clipped sums: 1.1 -> 1, 0.8, 0.6
    EXPECT_EQ(rgb[0], 0);
    EXPECT_EQ(rgb[1], static_cast<std::uint16_t>((1 - 0.8) * 65535));
    EXPECT_EQ(rgb[2], static_cast<std::uint16_t>((1 - 0.6) * 65535));

    Tool().ShowPage(pages[1]);
    ASSERT_EQ(dialog->GetPlateRecords().size(), 5u);
    EXCS_View& view = *Tool().GetCurrentView();
    ADMItemRef list = ADM_DialogGetItem(dialog->GetDialogRef(), EXCS_ColorDialog::kPlateList);
    // Between swatch and box: nothing; on the box of entry 4 (Gold): hidden, then shown again.
    ADM_TrackAction(list, kADMButtonUpAction, ADM_Point{20, 4 * 16 + 8});
    EXPECT_TRUE(view.IsPlateVisible(4));
    ADM_TrackAction(list, kADMButtonDownAction, ADM_Point{30, 4 * 16 + 8});
    EXPECT_TRUE(view.IsPlateVisible(4));
    ADM_TrackAction(list, kADMButtonUpAction, ADM_Point{30, 4 * 16 + 8});
    EXPECT_FALSE(view.IsPlateVisible(4));
    EXPECT_EQ(dialog->GetPlateRecords()[4].visible, 0);
    ADM_TrackAction(list, kADMButtonUpAction, ADM_Point{30, 4 * 16 + 8});
    EXPECT_TRUE(view.IsPlateVisible(4));
    // The gold's display colour is its alternate at full tint.
    CPDF_Color gold = view.GetPlateColor(4);
    EXPECT_NEAR(gold.GetComponent(1), 0.3, 1e-4);
    EXPECT_NEAR(gold.GetComponent(2), 1.0, 1e-4);

    // The picker confirmed with the swatch's own colour (8 bits a channel)
    // changes nothing; red (255 a channel, 65280 in 16 bits) makes the plate
    // C 0, M 1 - k, Y 1 - k, K k with k = 1 - 65280 / 65535.
    const EXCS_ColorDialog::PlateRecord shown = dialog->GetPlateRecords()[4];
    WIN_ScriptChooseColor(RGB(shown.red >> 8, shown.green >> 8, shown.blue >> 8));
    ADM_TrackAction(list, kADMButtonUpAction, ADM_Point{10, 4 * 16 + 8});
    EXPECT_EQ(view.GetPlateColor(4).GetComponent(1), gold.GetComponent(1));
    EXPECT_EQ(view.GetPlateColor(4).GetComponent(2), gold.GetComponent(2));
    EXPECT_EQ(dialog->GetPlateRecords()[4].red, shown.red);
    WIN_ScriptChooseColor(RGB(255, 0, 0));
    ADM_TrackAction(list, kADMButtonUpAction, ADM_Point{10, 4 * 16 + 8});
    const double k = 255.0 / 65535, red[4] = {0, 1 - k, 1 - k, k};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(view.GetPlateColor(4).GetComponent(i), red[i], 1e-9) << i;
}

TEST_F(EXCS_ViewerControls, TheDialogsSetUpThenTheViewsOwnChoices)
{
    // Activated without a document: the set-up's choices and status.
    ADMDialogRef ref = dialog->GetDialogRef();
    auto selectedText = [&](std::int32_t item) {
        ADMListRef list = ADM_ItemGetList(ADM_DialogGetItem(ref, item));
        char text[64] = "";
        ADM_EntryGetText(ADM_ListIndexEntry(list, ADMW_GetSelectedListEntry(ref, item)), text, sizeof text);
        return std::string(text);
    };
    EXPECT_EQ(selectedText(EXCS_ColorDialog::kResolutionList), "  300 dpi");
    EXPECT_EQ(selectedText(EXCS_ColorDialog::kMagnificationList), "       1x");
    EXPECT_EQ(Text(EXCS_ColorDialog::kStatusText), "Needs Update");
    // The 8000-point page's own choice, 150 dpi, once shown.
    Tool().ShowPage(pages[0]);
    EXPECT_EQ(selectedText(EXCS_ColorDialog::kResolutionList), "  150 dpi");
}

TEST(EXCS_ImageWindowItem, MagnifiedSourceIsTheCentredPart)
{
    struct Case
    {
        int m, width, height;
        int x, y, w, h;
    };
    // W / m by H / m pixels from (m - 1) W / 2m, (m - 1) H / 2m.
    for (const Case& c : {Case{1, 250, 250, 0, 0, 250, 250}, Case{2, 250, 200, 62, 50, 125, 100},
                          Case{16, 256, 256, 120, 120, 16, 16}, Case{16, 1000, 800, 468, 375, 62, 50}})
    {
        int x, y, w, h;
        EXCS_ImageWindowItem::SourceRect(c.m, c.width, c.height, x, y, w, h);
        EXPECT_EQ(std::vector<int>({x, y, w, h}), std::vector<int>({c.x, c.y, c.w, c.h})) << c.m << " " << c.width;
    }
}

TEST_F(EXCS_ViewerControls, TenViewsLeastRecentlyUsedFirst)
{
    for (int i = 0; i < 10; ++i)
        Tool().ShowPage(pages[i]);
    EXPECT_EQ(Tool().GetViews().size(), 10u);
    // Showing page 0 again makes it the most recent; page 1 is now the oldest.
    Tool().ShowPage(pages[0]);
    EXPECT_EQ(Tool().GetCurrentView()->GetState(), 0);
    Tool().ShowPage(pages[10]);
    EXPECT_EQ(Tool().GetViews().size(), 10u);
    EXPECT_EQ(Tool().FindView(pages[1], false), nullptr);
    EXPECT_NE(Tool().FindView(pages[0], false), nullptr);
    EXPECT_NE(Tool().FindView(pages[10], false), nullptr);
    // A recycled view stays where it was: the twelfth page takes the same one again.
    Tool().ShowPage(pages[11]);
    EXPECT_EQ(Tool().FindView(pages[10], false), nullptr);
    EXPECT_NE(Tool().FindView(pages[2], false), nullptr);
    EXPECT_NE(Tool().FindView(pages[11], false), nullptr);
    EXPECT_EQ(Tool().GetViews().size(), 10u);

    // An incremental save keeps them all; a full save drops exactly one.
    HOST_PDSaveRec save;
    Tool().OnDocWillSave(doc, &save);
    EXPECT_EQ(Tool().GetViews().size(), 10u);
    save.flags = HOST_kPDSaveFull;
    Tool().OnDocWillSave(doc, &save);
    EXPECT_EQ(Tool().GetViews().size(), 9u);
}
TEST_F(EXCS_ViewerControls, ClosingADocumentDropsEveryViewOfIt)
{
    const std::size_t livePages = host.session.LivePages();
    HOST_Path path = host.session.MakePath(host.session.DefaultFileSystem(), file.Path().c_str());
    HOST_PDDoc closing = PDFL_PDCall66(path, host.session.DefaultFileSystem(), 0, 0);
    host.session.ReleasePath(path);
    for (int i = 0; i < 10; ++i)
    {
        HOST_PDPage page = PDFL_PDCall84(closing, i + 1);
        Tool().ShowPage(page);
        PDFL_PDCall138(page);
    }
    // One view of the other document, shown last: it stays.
    Tool().ShowPage(pages[3]);
    ASSERT_EQ(Tool().GetViews().size(), 10u);
    ASSERT_GT(host.session.LivePages(), livePages);

    // The viewer closes its front document (notification 7), then the document goes.
    host.session.Viewer().SetFrontDocument(closing);
    host.session.Viewer().SendWith(7, HOST_ViewerModel::kFrontViewerDocument);
    ASSERT_EQ(Tool().GetViews().size(), 1u);
    EXPECT_EQ(Tool().GetViews().front()->GetPage(), Tool().FindView(pages[3], false)->GetPage());
    PDFL_PDCall71(closing);
    host.session.Viewer().SetFrontDocument(doc);
    EXPECT_EQ(host.session.LivePages(), livePages);  // the kept view's page is one of the fixture's

    // The next Update, on the other document, separates its page afresh.
    Tool().ShowPage(pages[5]);
    ASSERT_NE(Tool().GetCurrentView(), nullptr);
    EXPECT_EQ(Tool().GetCurrentView()->GetSeparatedDoc(), nullptr);
    Tool().Update(true);
    EXPECT_NE(Tool().GetCurrentView()->GetSeparatedDoc(), nullptr);
    EXPECT_EQ(Tool().GetCurrentView()->GetState(), 5);
    EXPECT_EQ(host.AlertTexts(), std::vector<std::string>{});
    Tool().CloseWindows();
}
TEST_F(EXCS_ViewerControls, NoPageThenACachedReadyPageShownAgain)
{
    // Activated without a document: no view, no plates, one grey image; Update does nothing.
    EXPECT_EQ(Tool().GetCurrentView(), nullptr);
    EXPECT_TRUE(dialog->GetPlateRecords().empty());
    auto uniform = [&] {
        const std::uint32_t* bits = Tool().GetDisplayImage().GetBits();
        const int row = Tool().GetDisplayImage().GetBytesPerRow() / 4;
        for (int y = 0; y < Tool().GetImageHeight(); ++y)
            for (int x = 0; x < Tool().GetImageWidth(); ++x)
                if (bits[y * row + x] != bits[0])
                    return false;
        return true;
    };
    EXPECT_TRUE(uniform());
    Tool().Update(true);
    EXPECT_TRUE(Tool().GetViews().empty());

    // Separated and ready, left and shown again: "Needs Update" and a blank image;
    // Update draws it again from the same plate document.
    Tool().ShowPage(pages[1]);
    Tool().Update(true);
    ASSERT_EQ(Tool().GetCurrentView()->GetState(), 5);
    const HOST_PDDoc plates = Tool().GetCurrentView()->GetSeparatedDoc();
    ASSERT_NE(plates, nullptr);
    Tool().ShowPage(pages[2]);
    Tool().ShowPage(pages[1]);
    EXPECT_EQ(Text(EXCS_ColorDialog::kStatusText), "Needs Update");
    EXPECT_TRUE(uniform());
    const std::uint32_t blank = Tool().GetDisplayImage().GetBits()[0];
    Tool().Update(false);
    EXPECT_EQ(Tool().GetCurrentView()->GetState(), 5);
    EXPECT_EQ(Tool().GetCurrentView()->GetSeparatedDoc(), plates);
    EXPECT_NE(Tool().GetDisplayImage().GetBits()[0], blank);  // the page's white in place of the blank
    Tool().CloseWindows();
}

TEST_F(EXCS_ViewerControls, AWiderWindowMovesTheCentreAndTinyDragsChangeNothing)
{
    host.session.Viewer().SetFrontDocument(doc);
    host.session.Viewer().PageView().SetPageNumber(1);
    const HOST_Word pageView = HOST_PageViewModel::kPageView;
    Tool().SetPageView(pageView);
    EXCS_View* view = Tool().GetCurrentView();
    ASSERT_NE(view, nullptr);
    Choose(EXCS_ColorDialog::kResolutionList, 2);     // 300 dpi
    Choose(EXCS_ColorDialog::kMagnificationList, 1);  // 2x
    ASSERT_EQ(view->GetMagnification(), 2);
    const double x = view->GetCenterX(), y = view->GetCenterY();

    // 100 pixels wider: 100 x 72 / 300 / 2 / 2 = 6 points to the right.
    ADMDialogRef window = Tool().GetViewWindow()->GetDialogRef();
    ADM_Rect bounds = ADM_DialogGetBoundsRect(window);
    bounds.right += 100;
    ADM_DialogSetBoundsRect(window, bounds);
    Tool().OnWindowResized();  // as the window's bounds-changed notifier does
    EXPECT_NEAR(view->GetCenterX(), x + 6, 1e-9);
    EXPECT_NEAR(view->GetCenterY(), y, 1e-9);

    // A drag of the viewed area by 0.05 point each way changes nothing; by a point it moves.
    HOST_FixedRect rect;
    ASSERT_TRUE(Tool().GetViewRect(pageView, rect));
    const double cx = view->GetCenterX(), cy = view->GetCenterY();
    const HOST_Fixed tiny = 3277;  // 0.05 point
    HOST_FixedRect moved{rect.left + tiny, rect.top + tiny, rect.right + tiny, rect.bottom + tiny};
    Tool().OnRectMoved(pageView, moved);
    EXPECT_EQ(view->GetCenterX(), cx);
    EXPECT_EQ(view->GetCenterY(), cy);
    moved = {rect.left + 65536, rect.top, rect.right + 65536, rect.bottom};
    Tool().OnRectMoved(pageView, moved);
    EXPECT_NEAR(view->GetCenterX(), cx + 1, 1e-4);
    Tool().CloseWindows();
    host.session.Viewer().SetFrontDocument(nullptr);
}
TEST_F(EXCS_ViewerControls, FitOnAQuarterTurnedPageTakesItsHeightAcrossTheWidth)
{
    VX_TempPath turned{"excs", ".pdf"};
    turned.Write(VX_MakePdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 >>",
                             "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 400] /Resources << >> >>",
                             "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 400] /Rotate 90 /Resources << >> >>",
                             "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 400] /Rotate 270 /Resources << >> >>"}));
    HOST_Path path = host.session.MakePath(host.session.DefaultFileSystem(), turned.Path().c_str());
    HOST_PDDoc turnedDoc = PDFL_PDCall66(path, host.session.DefaultFileSystem(), 0, 0);
    host.session.ReleasePath(path);
    // An 800 x 250 image: upright min(800 x 72 / 100, 250 x 72 / 400) = 45;
    // turned, 400 wide and 100 high: min(800 x 72 / 400, 250 x 72 / 100) = 144.
    const int expected[] = {45, 144, 144};
    for (int i = 0; i < 3; ++i)
    {
        HOST_PDPage page = PDFL_PDCall84(turnedDoc, i);
        {
            EXCS_View view;
            view.SetPage(page);
            view.SetResolutionIndex(0);
            EXPECT_EQ(view.GetResolution(800, 250), expected[i]) << i;
        }
        PDFL_PDCall138(page);
    }
    PDFL_PDCall71(turnedDoc);
}

TEST_F(EXCS_ViewerControls, EitherCloseBoxHidesBothUntilTheToolIsChosenAgain)
{
    host.session.Viewer().SetFrontDocument(doc);
    host.session.Viewer().PageView().SetPageNumber(4);
    for (bool viewWindow : {true, false})
    {
        SCOPED_TRACE(viewWindow ? "view window" : "control dialog");
        Tool().Activate();
        ASSERT_TRUE(Tool().GetViewWindow()->IsVisible());
        ASSERT_TRUE(dialog->IsVisible());
        ADM_SendNotification(viewWindow ? Tool().GetViewWindow()->GetDialogRef() : dialog->GetDialogRef(), nullptr,
                             "ADM Close Hit Notifier");
        EXPECT_FALSE(Tool().GetViewWindow()->IsVisible());
        EXPECT_FALSE(dialog->IsVisible());
        EXPECT_EQ(host.session.Viewer().ActiveTool(), host.session.Viewer().DefaultTool());
        // Chosen again: both shown, for the page the front document shows.
        Tool().Activate();
        EXPECT_TRUE(Tool().GetViewWindow()->IsVisible());
        EXPECT_TRUE(dialog->IsVisible());
        ASSERT_NE(Tool().GetCurrentView(), nullptr);
        EXPECT_EQ(Tool().GetCurrentView()->GetPage(), pages[4]);
    }
    Tool().CloseWindows();
    host.session.Viewer().SetFrontDocument(nullptr);
}

// The files a folder holds.
std::vector<std::filesystem::path> FilesOf(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files.push_back(entry.path());
    return files;
}

TEST_F(EXCS_ViewerControls, ThePlateFileGoesOnEveryPath)
{
    // A page the separator cannot take apart (an indexed inline image).
    VX_TempPath indexed{"excs", ".pdf"};
    indexed.Write(VX_MakePdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                              "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Contents 4 0 R "
                              "/Resources << >> >>",
                              VX_PdfStream("", std::string("q 50 0 0 50 10 10 cm BI /W 1 /H 1 /CS [/I /RGB 0 "
                                                           "<FF0000>] /BPC 8 ID ") +
                                                   '\0' + " EI Q")}));
    const std::filesystem::path tmp =
        std::filesystem::temp_directory_path() / ("excs-plates-" + std::to_string(::getpid()));
    std::filesystem::remove_all(tmp);
    std::filesystem::create_directories(tmp);
    const char* old = std::getenv("TMPDIR");
    const std::string saved = old ? old : "";
    ::setenv("TMPDIR", tmp.c_str(), 1);
    ADMItemRef button = ADM_DialogGetItem(dialog->GetDialogRef(), EXCS_ColorDialog::kButton);

    // Stop pressed while the page is being separated: silent, back to "Needs Update", no file.
    Tool().ShowPage(pages[1]);
    int pumps = 0;
    WIN_ScriptPump([&] {
        if (pumps++ == 0)
            ADM_ClickItem(button);
    });
    ADM_ClickItem(button);
    WIN_ScriptPump(nullptr);
    EXPECT_GT(pumps, 0);
    EXPECT_EQ(Tool().GetCurrentView()->GetSeparatedDoc(), nullptr);
    EXPECT_EQ(Text(EXCS_ColorDialog::kStatusText), "Needs Update");
    EXPECT_EQ(Tool().GetDisplayImage().GetBits()[0], 0x33333333u);  // the blank image: every byte 51
    EXPECT_EQ(host.AlertTexts(), std::vector<std::string>{});
    EXPECT_EQ(FilesOf(tmp), std::vector<std::filesystem::path>{});

    // The operator's interrupt (Ctrl-C at the host) presses Stop at the first event pump.
    HOST_OperatorTable interrupting;
    interrupting.interrupted = [] { return true; };
    const HOST_OperatorTable* previous = WIN_Operator();
    WIN_ConnectOperator(&interrupting);
    ADM_ClickItem(button);
    WIN_ConnectOperator(previous);
    EXPECT_EQ(Tool().GetCurrentView()->GetSeparatedDoc(), nullptr);
    EXPECT_EQ(Text(EXCS_ColorDialog::kStatusText), "Needs Update");
    EXPECT_EQ(FilesOf(tmp), std::vector<std::filesystem::path>{});

    // The page that cannot be separated: the alert, no file.
    HOST_Path path = host.session.MakePath(host.session.DefaultFileSystem(), indexed.Path().c_str());
    HOST_PDDoc indexedDoc = PDFL_PDCall66(path, host.session.DefaultFileSystem(), 0, 0);
    host.session.ReleasePath(path);
    HOST_PDPage indexedPage = PDFL_PDCall84(indexedDoc, 0);
    Tool().ShowPage(indexedPage);
    ADM_ClickItem(button);
    ASSERT_EQ(host.AlertTexts().size(), 1u);
    EXPECT_EQ(host.AlertTexts()[0].rfind("The Separation Viewer is not able to \nseparate", 0), 0u);
    EXPECT_EQ(Tool().GetCurrentView()->GetSeparatedDoc(), nullptr);
    EXPECT_EQ(FilesOf(tmp), std::vector<std::filesystem::path>{});
    PDFL_PDCall138(indexedPage);
    host.session.Viewer().SetFrontDocument(indexedDoc);
    host.session.Viewer().SendWith(7, HOST_ViewerModel::kFrontViewerDocument);
    host.session.Viewer().SetFrontDocument(nullptr);
    PDFL_PDCall71(indexedDoc);

    // Separated: the plate document's file and the job's own temporary files,
    // each private to its owner, while the view keeps them; a change of the
    // page's contents drops the plates and every one of those files.
    Tool().ShowPage(pages[1]);
    ADM_ClickItem(button);
    ASSERT_NE(Tool().GetCurrentView()->GetSeparatedDoc(), nullptr);
    int plateFiles = 0, runFiles = 0;
    for (const auto& file : FilesOf(tmp))
    {
        if (file.filename().string().rfind("GLGC", 0) == 0)
            continue;  // the plate cache's spill files
        ++runFiles;
        std::ifstream in(file, std::ios::binary);
        char head[5] = {};
        in.read(head, 5);
        plateFiles += std::string(head, 5) == "%PDF-";
        struct stat info;
        ASSERT_EQ(::stat(file.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u) << file;
    }
    EXPECT_EQ(plateFiles, 1);
    EXPECT_GT(runFiles, 1);
    Tool().OnPageContentsChanged(pages[1]);
    EXPECT_EQ(Tool().GetCurrentView()->GetSeparatedDoc(), nullptr);
    for (const auto& file : FilesOf(tmp))
        EXPECT_EQ(file.filename().string().rfind("GLGC", 0), 0u) << file;
    // Closing the windows frees the cache and its spill files.
    Tool().CloseWindows();
    EXPECT_EQ(FilesOf(tmp), std::vector<std::filesystem::path>{});
    if (saved.empty())
        ::unsetenv("TMPDIR");
    else
        ::setenv("TMPDIR", saved.c_str(), 1);
    std::filesystem::remove_all(tmp);
}

TEST_F(EXCS_ViewerControls, AbsurdBoxesAndManyInksStayWithinTheLimits)
{
    // A DeviceN of 32 inks whose alternate keeps the last four components.
    std::string inks, tints, domain, pops;
    for (int i = 0; i < 32; ++i)
    {
        inks += "/Ink" + std::to_string(i) + " ";
        tints += "0.5 ";
        domain += "0 1 ";
        pops += i < 28 ? "pop " : "";
    }
    struct Case
    {
        const char* name;
        std::string box;
        std::string resources;
        std::string content;
        std::size_t plates;
        int fitDpi;  // at most 2301696
    };
    const std::string cyan = "0.5 0 0 0 k 0 0 100 100 re f";
    const std::vector<Case> cases = {
        // Far from the origin and huge: page points beyond the 16.16 range of the host's matrices.
        {"far", "[1000000000 1000000000 1000000612 1000000792]", "<< >>", cyan, 4, 22},
        {"huge", "[0 0 1000000000 1000000000]", "<< >>", cyan, 4, 0},
        // A thousandth of a point: Fit would ask for 18,000,000 dpi.
        {"tiny", "[0 0 0.001 0.001]", "<< >>", cyan, 4, 2301696},
        {"empty", "[0 0 0 0]", "<< >>", cyan, 4, 150},
        {"32 inks", "[0 0 200 200]",
         "<< /ColorSpace << /CS0 [/DeviceN [" + inks + "] /DeviceCMYK 5 0 R] >> >>",
         "/CS0 cs " + tints + "scn 10 10 50 50 re f", 36, 90},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        VX_TempPath pdf{"excs", ".pdf"};
        pdf.Write(VX_MakePdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                              "<< /Type /Page /Parent 2 0 R /MediaBox " + c.box + " /Contents 4 0 R /Resources " +
                                  c.resources + " >>",
                              VX_PdfStream("", c.content),
                              VX_PdfStream("/FunctionType 4 /Domain [" + domain + "] /Range [0 1 0 1 0 1 0 1]",
                                           "{ " + pops + "}")}));
        HOST_Path path = host.session.MakePath(host.session.DefaultFileSystem(), pdf.Path().c_str());
        HOST_PDDoc absurd = PDFL_PDCall66(path, host.session.DefaultFileSystem(), 0, 0);
        host.session.ReleasePath(path);
        HOST_PDPage page = PDFL_PDCall84(absurd, 0);
        host.session.Viewer().SetFrontDocument(absurd);
        host.session.Viewer().PageView().SetPageNumber(0);
        Tool().SetPageView(HOST_PageViewModel::kPageView);
        EXCS_View* view = Tool().GetCurrentView();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->GetPlateNames().size(), c.plates);
        // Fit, the viewed-area rectangle and an Update: no overflow, a ready view.
        Choose(EXCS_ColorDialog::kResolutionList, 0);
        EXPECT_EQ(view->GetResolution(250, 250), c.fitDpi);
        HOST_FixedRect rect;
        EXPECT_TRUE(Tool().GetViewRect(HOST_PageViewModel::kPageView, rect));
        Choose(EXCS_ColorDialog::kResolutionList, 1);
        Tool().Update(true);
        EXPECT_EQ(view->GetState(), 5);
        EXPECT_EQ(Tool().GetPlateCount(), static_cast<int>(c.plates));
        EXPECT_EQ(host.AlertTexts(), std::vector<std::string>{});
        PDFL_PDCall138(page);
        host.session.Viewer().SendWith(7, HOST_ViewerModel::kFrontViewerDocument);
        host.session.Viewer().SetFrontDocument(nullptr);
        PDFL_PDCall71(absurd);
    }
    Tool().CloseWindows();
}

TEST_F(EXCS_ViewerControls, PlatesAndTheirProductMatchGhostscriptsPlates)
{
    if (!VX_HaveTool("gs"))
        GTEST_SKIP() << "ghostscript is not installed";
    VX_TempPath pdf{"excs-plates", ".pdf"};
    pdf.Write(EXCS_PlatesPage());
    HOST_Path path = host.session.MakePath(host.session.DefaultFileSystem(), pdf.Path().c_str());
    HOST_PDDoc letter = PDFL_PDCall66(path, host.session.DefaultFileSystem(), 0, 0);
    host.session.ReleasePath(path);
    HOST_PDPage page = PDFL_PDCall84(letter, 0);
    const std::vector<std::string> names = {"Cyan", "Magenta", "Yellow", "Black", "Gold", "Teal"};
    for (int choice : {1, 2})
    {
        const int dpi = choice == 1 ? 150 : 300;
        SCOPED_TRACE(dpi);
        const auto oracle = VX_TiffsepPlates(pdf.Path(), dpi);
        ASSERT_EQ(oracle.size(), names.size());
        Tool().ShowPage(page);
        EXCS_View* view = Tool().GetCurrentView();
        ASSERT_EQ(view->GetPlateNames(), names);
        Tool().SetResolution(choice);
        view->SetCenter(300, 312);
        Tool().Update(true);
        ASSERT_EQ(view->GetState(), 5);
        // Image pixel (x, y) shows the page point (300 + (x - 125) / s, 312 - (y - 125) / s),
        // s = dpi / 72: Ghostscript's pixel (x + 108 s - 125, y + 96 s - 125) from the box's top left.
        const int w = Tool().GetImageWidth(), h = Tool().GetImageHeight();
        const int dx = 108 * dpi / 72 - w / 2, dy = 96 * dpi / 72 - h / 2;
        for (std::size_t k = 0; k < names.size(); ++k)
        {
            SCOPED_TRACE(names[k]);
            const VX_TiffsepPlate& plate = oracle.at(names[k]);
            const std::uint8_t* plane = Tool().GetPlatePlane(static_cast<int>(k));
            ASSERT_NE(plane, nullptr);
            long sum = 0, far = 0, inked = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                {
                    const int expected = plate.gray[static_cast<std::size_t>(y + dy) * plate.width + (x + dx)];
                    const int diff = std::abs(int(plane[static_cast<std::size_t>(y) * w + x]) - expected);
                    sum += diff;
                    far += diff > 40;
                    inked += expected < 250;
                }
            EXPECT_LT(static_cast<double>(sum) / (w * h), 3.0);
            EXPECT_LT(static_cast<double>(far) / (w * h), 0.01) << far;
            EXPECT_GT(inked, 0);  // every plate has marks in view
        }

        // Recombined: cyan in black, magenta in half black, gold in a quarter,
        // the others hidden. Each visible plate at ink t multiplies the pixel
        // by 1 - k t (a grey, which the display adjustment keeps), so the view
        // is 255 x the product over the plates, computed from Ghostscript's
        // plates, within a level; pixels where a plate's plane is off
        // Ghostscript's (its edges, counted above) are left out.
        const double shade[6] = {1, 0.5, 0, 0, 0.25, 0};
        for (int k = 0; k < 6; ++k)
        {
            const double components[4] = {0, 0, 0, shade[k]};
            Tool().SetPlateColor(k, CPDF_Color(components, 4));
            Tool().SetPlateVisible(k, shade[k] > 0);
        }
        const std::uint32_t* bits = Tool().GetDisplayImage().GetBits();
        const int row = Tool().GetDisplayImage().GetBytesPerRow() / 4;
        long compared = 0, off = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                double product = 255;
                bool agrees = true;
                for (int k = 0; k < 6; ++k)
                {
                    if (shade[k] == 0)
                        continue;
                    const VX_TiffsepPlate& plate = oracle.at(names[k]);
                    const int gray = plate.gray[static_cast<std::size_t>(y + dy) * plate.width + (x + dx)];
                    const int plane = Tool().GetPlatePlane(k)[static_cast<std::size_t>(y) * w + x];
                    agrees = agrees && std::abs(plane - gray) <= 1;
                    product *= 1 - shade[k] * (255 - gray) / 255.0;
                }
                if (!agrees)
                    continue;
                ++compared;
                const std::uint32_t pixel = bits[static_cast<std::size_t>(y) * row + x];
                for (int shift : {0, 8, 16})
                    off += std::abs(static_cast<int>((pixel >> shift) & 0xFF) - product) > 1.0;
            }
        EXPECT_GT(compared, w * h * 97 / 100);
        EXPECT_EQ(off, 0);
    }
    PDFL_PDCall138(page);
    host.session.Viewer().SetFrontDocument(letter);
    host.session.Viewer().SendWith(7, HOST_ViewerModel::kFrontViewerDocument);
    host.session.Viewer().SetFrontDocument(nullptr);
    PDFL_PDCall71(letter);
    Tool().CloseWindows();
}

TEST_F(EXCS_ViewerControls, PlanesBeyondTheCacheBudgetComeBackFromDisk)
{
    // A 250 x 250 screen: a budget of four planes of the 250 x 250 view for
    // the five plates of the gold page.
    Tool().CloseWindows();
    WIN_SetScreenSize(250, 250);
    Tool().Activate();
    WIN_SetScreenSize(1920, 1080);
    Tool().ShowPage(pages[1]);
    Tool().Update(true);
    ASSERT_EQ(Tool().GetCurrentView()->GetState(), 5);
    const GNRC_GenCache* cache = Tool().GetPlateCache();
    ASSERT_NE(cache, nullptr);
    EXPECT_EQ(cache->GetBlockCount(), 4);
    EXPECT_EQ(cache->GetSpilledBytes(), 250u * 250u);  // the fifth plate took the first one's block
    const std::vector<std::uint32_t> drawn(Tool().GetDisplayImage().GetBits(),
                                           Tool().GetDisplayImage().GetBits() + 250 * 250);
    // Recomposited from the cache: the spilled plane read back, the same picture.
    Tool().Recomposite();
    EXPECT_GE(cache->GetReadBackBytes(), 250u * 250u);
    EXPECT_EQ(std::vector<std::uint32_t>(Tool().GetDisplayImage().GetBits(),
                                         Tool().GetDisplayImage().GetBits() + 250 * 250),
              drawn);
    Tool().CloseWindows();
}
}  // namespace
