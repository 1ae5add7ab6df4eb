// The separation viewer: Ruzuzazezod loaded as a library into the stand-in
// host (host versions, its button and items, no preference file), and the
// viewer tool driven in process through its control dialog: one "Update" on
// a page of CMYK and spot fills gives one plane per plate, checked against
// MuPDF's CMYK rendering of the page, and the temporary plate file is gone
// once the views close.

#include <gtest/gtest.h>

#include "EXCS/EXCS_ColorDialog.h"
#include "EXCS/EXCS_ColorSepTool.h"
#include "EXCS/EXCS_Plugin.h"
#include "EXCS/EXCS_View.h"
#include "ADMW/ADMW_Utils.h"
#include "PDFL/PDFL_ASCalls5.h"
#include "PDFL/PDFL_PDCalls5.h"
#include "XCHG_TestHost.h"
#include "adm/ADM_Suites.h"
#include "host/HOST_Session.h"
#include "host/HOST_PluginLoader.h"
#include "testsupport/VX_LogCapture.h"
#include "testsupport/VX_Ppm.h"
#include "testsupport/VX_TestPdf.h"
#include "testsupport/VX_Tools.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// The in-process test host's extra resources (XCHG_TestHost.cpp).
extern const char* gXCHG_TestExtraResources;

namespace
{
std::filesystem::path FreshFolder(const std::string& name)
{
    auto path = std::filesystem::temp_directory_path() / ("excs_" + std::to_string(::getpid()) + "_" + name);
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    return path;
}

std::size_t FilesIn(const std::filesystem::path& folder)
{
    std::size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        count += entry.is_regular_file() ? 1 : 0;
    return count;
}

TEST(EXCS_PluginLoad, StartUpByHostVersion)
{
    auto config = FreshFolder("config");
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    struct Case
    {
        std::uint16_t major, minor;
        bool full;  // a tool bar without room
        bool initialized;
        bool button;
        bool helpAndAbout;
    };
    for (const Case& c : {Case{3, 0, false, false, false, false}, Case{4, 0, false, true, true, true},
                          Case{5, 0, false, true, true, true}, Case{5, 0, true, true, false, true},
                          Case{6, 0, false, true, false, false}})
    {
        SCOPED_TRACE(std::to_string(c.major) + "." + std::to_string(c.minor) + (c.full ? " full" : ""));
        HOST_Session host;
        host.Viewer().SetVersion(c.major, c.minor);
        HOST_ToolBarSet& bars = host.Viewer().ToolBars();
        HOST_Word end = bars.NewButton("endToolsGroup", 0, true);
        bars.AddButton(bars.HostBar(), end, false, 0);
        bars.AddButton(bars.HostBar(), bars.NewButton("afterEnd", 0, false), false, 0);
        for (std::size_t i = 2; c.full && i < HOST_ToolBarSet::kCapacity; ++i)
            bars.AddButton(bars.HostBar(), bars.NewButton("Host" + std::to_string(i), 0, false), false, 0);
        HOST_MenuBar& menus = host.Viewer().Menus();
        auto itemsIn = [&](const char* menu) {
            HOST_Word found = menus.FindMenu(menu);
            return found ? menus.GetMenu(found)->items.size() : 0u;
        };
        const std::size_t helpItems = itemsIn("UsingExtensions"), aboutItems = itemsIn("AboutExtensionsMenu");
        HOST_PluginLoader loader;
        std::string error;
        ASSERT_TRUE(loader.Load(EXCS_RUZUZAZEZOD_PLUGIN, &error)) << error;
        EXPECT_EQ(loader.Plugins()[0]->initialized, c.initialized);
        HOST_Word button = bars.FindButton(bars.HostBar(), "VAXO:EXCS_ColorSepToolButton");
        EXPECT_EQ(button != 0, c.button);
        EXPECT_EQ(host.Viewer().Tools().size(), c.button ? 1u : 0u);  // the viewer tool only with its button
        EXPECT_EQ(itemsIn("UsingExtensions"), helpItems + (c.helpAndAbout ? 1 : 0));
        EXPECT_EQ(itemsIn("AboutExtensionsMenu"), aboutItems + (c.helpAndAbout ? 1 : 0));
        // The registered tool's draw and cursor procedures on the page view.
        EXPECT_EQ(HOST_Session::Current().Viewer().PageView().DrawProcCount(), c.button ? 1u : 0u);
        EXPECT_EQ(HOST_Session::Current().Viewer().PageView().CursorProcCount(), c.button ? 1u : 0u);
        if (button)
        {
            // Right after "endToolsGroup", the separator after it.
            const auto& order = bars.GetBar(bars.HostBar())->buttons;
            auto at = std::find(order.begin(), order.end(), end);
            ASSERT_LT(at + 2, order.end());
            EXPECT_EQ(*(at + 1), button);
            EXPECT_EQ(bars.GetButton(*(at + 2))->name, "VAXO:EXCS_Separator");
        }
        loader.StartupFinished();
        loader.Finish();
        EXPECT_EQ(bars.FindButton(bars.HostBar(), "VAXO:EXCS_ColorSepToolButton"), 0u);
        EXPECT_EQ(HOST_Session::Current().Viewer().PageView().DrawProcCount(), 0u);
        EXPECT_EQ(HOST_Session::Current().Viewer().PageView().CursorProcCount(), 0u);
    }
    // No preference file, at start-up or at quit.
    EXPECT_FALSE(std::filesystem::exists(config / "vaxo") && !std::filesystem::is_empty(config / "vaxo"));
    ::unsetenv("XDG_CONFIG_HOME");
    std::filesystem::remove_all(config);
}

TEST(EXCS_View, HighestResolutionByLongerSide)
{
    struct Case
    {
        double side;
        int index;
    };
    // 2301696 / side, truncated, against 2400, 1200, 600 and 300 dpi.
    for (const Case& c : {Case{612, 5}, Case{959, 5}, Case{960, 4}, Case{1000, 4}, Case{1918, 4}, Case{1919, 3},
                          Case{3836, 3}, Case{3837, 2}, Case{7672, 2}, Case{7673, 1}, Case{8000, 1}})
        EXPECT_EQ(EXCS_View::MaxResolutionIndexFor(c.side), c.index) << c.side;
}

// A 125 x 125 point page: process fills, overlapping, and a spot fill.
std::string CmykSpotPage()
{
    std::string content = "0.5 0 0 0 k 10 10 50 40 re f "
                          "0 1 0 0.2 k 40 30 60 30 re f "
                          "/CS0 cs 0.8 scn 20 80 80 30 re f";
    return VX_MakePdf({"<< /Type /Catalog /Pages 2 0 R >>",
                       "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                       "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 125 125] /Contents 4 0 R "
                       "/Resources << /ColorSpace << /CS0 [/Separation /Gold /DeviceCMYK "
                       "<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [0 0.3 1 0] /N 1 >>] >> >> >>",
                       VX_PdfStream("", content)});
}

// MuPDF's CMYK rendering: width x height pixels of four bytes.
bool ReadCmykPam(const std::string& path, int& width, int& height, std::vector<unsigned char>& cmyk)
{
    int depth = 0;
    return VX_ReadPam(path, width, height, depth, cmyk) && depth == 4;
}

TEST(EXCS_Viewer, OneUpdateFromTheButtonToPlates)
{
    if (!VX_HaveTool("mutool"))
        GTEST_SKIP() << "mutool is not installed";
    VX_TempPath pdf("excs", ".pdf");
    pdf.Write(CmykSpotPage());
    VX_TempPath pam("excs", ".pam");
    std::string output;
    ASSERT_EQ(VX_RunTool("mutool draw -q -r 144 -c cmyk -o " + pam.Path() + " " + pdf.Path() + " 1 2>&1", &output),
              0)
        << output;
    int mw = 0, mh = 0;
    std::vector<unsigned char> cmyk;
    ASSERT_TRUE(ReadCmykPam(pam.Path(), mw, mh, cmyk));
    ASSERT_EQ(mw, 250);
    ASSERT_EQ(mh, 250);

    // The plate file and the cache's spill files go to a folder of the test's own.
    const char* oldTmp = std::getenv("TMPDIR");
    std::string savedTmp = oldTmp ? oldTmp : "";
    auto tmp = FreshFolder("tmp");
    ::setenv("TMPDIR", tmp.c_str(), 1);
    {
        XCHG_TestHost host(EXCS_ResourceText());
        EXCS_Plugin* plugin = nullptr;
        gXCHG_TestFactory = [&]() -> XCHG_Plugin* {
            if (!plugin)
                plugin = new EXCS_Plugin;
            return plugin;
        };
        // The kit registers the module again at the plug-in's start: with the viewer's resources.
        gXCHG_TestExtraResources = EXCS_ResourceText();
        HOST_PluginLoader loader;
        std::string error;
        ASSERT_TRUE(loader.Load(&XCHG_TestPlugInMain, "TestPlug.api", nullptr, &error)) << error;
        gXCHG_TestExtraResources = nullptr;
        ASSERT_NE(plugin, nullptr);
        EXCS_ColorSepTool& tool = plugin->GetTool();

        HOST_Path path = host.session.MakePath(host.session.DefaultFileSystem(), pdf.Path().c_str());
        HOST_PDDoc doc = PDFL_PDCall66(path, host.session.DefaultFileSystem(), 0, 0);
        host.session.ReleasePath(path);
        HOST_PDPage page = PDFL_PDCall84(doc, 0);

        tool.Activate();
        EXCS_ColorDialog* dialog = tool.GetColorDialog();
        ASSERT_NE(dialog, nullptr);
        // No document in front: the status of the dialog's set-up.
        EXPECT_EQ(ADMW_GetItemText(dialog->GetDialogRef(), EXCS_ColorDialog::kStatusText), "Needs Update");
        tool.ShowPage(page);
        ASSERT_NE(tool.GetCurrentView(), nullptr);
        EXPECT_EQ(tool.GetCurrentView()->GetPlateNames(),
                  (std::vector<std::string>{"Cyan", "Magenta", "Yellow", "Black", "Gold"}));
        EXPECT_EQ(ADMW_GetItemText(dialog->GetDialogRef(), EXCS_ColorDialog::kStatusText), "Needs Update");
        // Fit: the 125-point page fills the 250-pixel image at 144 dpi.
        tool.SetResolution(0);
        EXPECT_EQ(tool.GetCurrentView()->GetResolution(250, 250), 144);

        VX_LogCapture log;
        ADM_ClickItem(ADM_DialogGetItem(dialog->GetDialogRef(), EXCS_ColorDialog::kButton));
        EXPECT_EQ(log.Texts(), std::vector<std::string>{});
        EXPECT_EQ(tool.GetCurrentView()->GetState(), 5);
        EXPECT_EQ(ADMW_GetItemText(dialog->GetDialogRef(), EXCS_ColorDialog::kStatusText), "Ready");
        EXPECT_EQ(ADMW_GetItemText(dialog->GetDialogRef(), EXCS_ColorDialog::kButton), "Update");
        EXPECT_EQ(host.AlertTexts(), std::vector<std::string>{});
        ASSERT_EQ(tool.GetPlateCount(), 5);
        // The plate document's file, while the view holds it.
        int plateFiles = 0;
        for (const auto& entry : std::filesystem::directory_iterator(tmp))
        {
            std::ifstream in(entry.path(), std::ios::binary);
            char head[5] = {};
            in.read(head, 5);
            plateFiles += std::string(head, 5) == "%PDF-";
        }
        EXPECT_EQ(plateFiles, 1);

        // Process plates against MuPDF's CMYK channels where no gold is printed;
        // the gold plate at 80 % inside its block and empty elsewhere.
        std::vector<std::vector<std::uint8_t>> planes;
        for (int k = 0; k < 5; ++k)
        {
            const std::uint8_t* plane = tool.GetPlatePlane(k);
            ASSERT_NE(plane, nullptr);
            planes.emplace_back(plane, plane + 250 * 250);
        }
        int processDiffering = 0, goldInked = 0, goldWrong = 0;
        for (int y = 0; y < 250; ++y)
            for (int x = 0; x < 250; ++x)
            {
                std::size_t i = static_cast<std::size_t>(y) * 250 + x;
                bool inGold = x >= 40 && x < 200 && y >= 30 && y < 90;  // (20, 80)-(100, 110) at 2x
                if (inGold)
                {
                    goldInked += std::abs(planes[4][i] - 51) <= 3;
                    continue;
                }
                goldWrong += planes[4][i] != 255;
                for (int k = 0; k < 4; ++k)
                    processDiffering += std::abs(int(planes[k][i]) - (255 - int(cmyk[i * 4 + k]))) > 3;
            }
        EXPECT_EQ(processDiffering, 0);
        EXPECT_EQ(goldInked, 160 * 60);
        EXPECT_EQ(goldWrong, 0);
        // Cyan at 50 % where only the cyan block lies (page point 20, 24.75).
        EXPECT_NEAR(planes[0][static_cast<std::size_t>(200) * 250 + 40], 127, 1);

        // Every plate hidden: nothing painted, the whole image one colour.
        for (int k = 0; k < 5; ++k)
            tool.SetPlateVisible(k, false);
        const std::uint32_t* bits = tool.GetDisplayImage().GetBits();
        int row = tool.GetDisplayImage().GetBytesPerRow() / 4;
        bool uniform = true;
        for (int y = 0; y < 250; ++y)
            for (int x = 0; x < 250; ++x)
                uniform = uniform && bits[y * row + x] == bits[0];
        EXPECT_TRUE(uniform);

        tool.CloseWindows();
        loader.Finish();
        delete plugin;
        PDFL_PDCall138(page);
        PDFL_PDCall71(doc);
    }
    EXPECT_EQ(FilesIn(tmp), 0u);
    if (savedTmp.empty())
        ::unsetenv("TMPDIR");
    else
        ::setenv("TMPDIR", savedTmp.c_str(), 1);
    std::filesystem::remove_all(tmp);
}
}  // namespace
