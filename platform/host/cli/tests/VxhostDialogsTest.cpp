// The plug-ins' dialogs as vxhost --dialog-png draws them: the separation
// viewer's colour dialog, Flawscout's locator, Platemend's palette and the
// trap set dialog (a modal one, pictured as it is answered). Every item that
// has a text holds ink in its rectangle (the rectangles worked out by hand
// from the dialog resources), and the palette shows as many list rows as
// --show lists entries. Then --list and the open dialogs an unknown one names.

#include <gtest/gtest.h>

#include "PFLC_TestReports.h"
#include "testsupport/VX_Png.h"
#include "testsupport/VX_TestPdf.h"
#include "testsupport/VX_Tools.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{
struct Area
{
    int left, top, right, bottom;
};

// Pixels that differ from the area's most common colour (its background).
int Ink(const VX_Picture& p, const Area& a)
{
    std::map<std::uint32_t, int> colours;
    for (int y = a.top; y < a.bottom; ++y)
        for (int x = a.left; x < a.right; ++x)
            ++colours[p.At(x, y)];
    int most = 0, total = 0;
    for (const auto& [colour, count] : colours)
    {
        most = std::max(most, count);
        total += count;
    }
    return total - most;
}

// Dialog units of the stand-in window system (6 x 13 pixels per 4 x 8 units):
// left and width cut separately, as the resources do.
Area Units(int x, int y, int w, int h)
{
    const int left = x * 6 / 4, top = y * 13 / 8;
    return {left, top, left + w * 6 / 4, top + h * 13 / 8};
}

Area Inset(const Area& a, int by) { return {a.left + by, a.top + by, a.right - by, a.bottom - by}; }

class VxhostDialogs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = std::filesystem::temp_directory_path() /
                 ("vxhost-dialogs-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                  "-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

public:
    std::string Path(const std::string& name) const { return (folder / name).string(); }

    std::string Write(const std::string& name, const std::string& content) const
    {
        std::ofstream(Path(name), std::ios::binary) << content;
        return Path(name);
    }

    // vxhost in the folder; standard output in *out, standard error in *err.
    int Host(const std::string& arguments, std::string* out, std::string* err) const
    {
        const int status = VX_RunTool("cd " + folder.string() +
                                      " && LSAN_OPTIONS=${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0 "
                                      "XDG_CONFIG_HOME=" + Path("config") + " " VXHOST_PROGRAM " " + arguments +
                                      " >out.txt 2>err.txt");
        std::ifstream o(Path("out.txt")), e(Path("err.txt"));
        out->assign(std::istreambuf_iterator<char>(o), std::istreambuf_iterator<char>());
        *err = VX_ReadHostErrors(Path("err.txt"));
        return status;
    }

    std::filesystem::path folder;
};

// Four plate pages in two plate sets, as Platemend's own tests make them.
std::string SeparatedFile()
{
    return VX_MakePdf({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R 6 0 R] /Count 4 /MediaBox [0 0 100 100] >>",
        "<< /Type /Page /Parent 2 0 R /SeparationInfo << /Pages 7 0 R /DeviceColorant /Cyan >> >>",
        "<< /Type /Page /Parent 2 0 R /SeparationInfo << /Pages 8 0 R /DeviceColorant /Cyan >> >>",
        "<< /Type /Page /Parent 2 0 R /SeparationInfo << /Pages 7 0 R /DeviceColorant /Magenta >> >>",
        "<< /Type /Page /Parent 2 0 R /SeparationInfo << /Pages 8 0 R /DeviceColorant /Magenta >> >>",
        "[3 0 R 5 0 R]",
        "[4 0 R 6 0 R]",
    });
}

struct Dialog
{
    const char* name;
    std::function<std::string(const VxhostDialogs&)> arguments;  // the run that opens it
    std::vector<std::pair<const char*, Area>> texts;              // where each item's text stands
};

TEST_F(VxhostDialogs, EveryItemsTextIsDrawnInItsRectangle)
{
    const std::string sample = VX_SOURCE_ROOT "/samples/trap-sample.pdf";
    // Resource pixels: the colour dialog at two pixels a unit, the locator and
    // the palette in dialog units, the trap set dialog in pixels.
    auto two = [](int x, int y, int w, int h) { return Area{2 * x, 2 * y, 2 * (x + w), 2 * (y + h)}; };
    auto px = [](int x, int y, int w, int h) { return Area{x, y, x + w, y + h}; };
    const Dialog dialogs[] = {
        {"VAXO:EXCS_ColorDialog",
         [&](const VxhostDialogs&) {
             return "--plugin " VXHOST_RUZUZAZEZOD " " + sample +
                    " --button VAXO:EXCS_ColorSepToolButton --press VAXO:EXCS_ColorDialog:1022";
         },
         {{"1001 Resolution", two(37, 7, 33, 9)},
          {"1002 300 dpi", Area{two(76, 4, 45, 72).left + 3, 11, two(76, 4, 45, 72).right - 20, 27}},
          {"1019 Magnification", two(30, 21, 43, 9)},
          {"1020 1x", Area{two(76, 19, 45, 60).left + 3, 41, two(76, 19, 45, 60).right - 20, 57}},
          // The plate list: five plates of 16 pixels, each name from x = 41.
          {"1003 Cyan", Area{4 + 41, 70, 246, 70 + 16}},
          {"1003 Magenta", Area{4 + 41, 86, 246, 102}},
          {"1003 Yellow", Area{4 + 41, 102, 246, 118}},
          {"1003 Black", Area{4 + 41, 118, 246, 134}},
          {"1003 PANTONE 185 C", Area{4 + 41, 134, 246, 150}},
          {"1021 Ready", two(3, 125, 64, 8)},
          {"1022 Update", Inset(two(70, 123, 50, 14), 3)}}},
        {"VAXO:PFLC_ADMDialog",
         [](const VxhostDialogs& t) {
             const std::string checked = t.Write("checked.pdf", VX_MakePdf({"<< /Type /Catalog /Pages 2 0 R >>",
                                                                            "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                                                            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>"}));
             const std::string xml =
                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<vaxo_pfc_report>\n<global_doc_info full_path=\"" +
                 checked + "\" name_to_display=\"checked.pdf\" pfc_profile_name=\"Sheetfed\"/>\n"
                 "<page_info pageId=\"Page 1\">\n<TextInfo>\n" +
                 pflc_test::ProblemText("Detected_Small_Text", 1464010, "Error", "No", "Text smaller than 5 pt",
                                        checked, "0", {{100, 200, 150, 220}, {300, 400, 320, 410}}) +
                 "</TextInfo>\n</page_info>\n</vaxo_pfc_report>\n";
             t.Write("report.pdf", pflc_test::ReportPdfOf(xml, {"<< /S /GoToR /ID 1464010 /F << /Type /Filespec /F (" +
                                                               checked + ") >> /D [0 /FitR 300 400 320 410] >>"}));
             return std::string("--plugin " VXHOST_FLAWSCOUT " report.pdf --host-version 7.0 --follow-link 1:1");
         },
         {{"1006 Error:", Units(7, 14, 40, 12)},
          {"1007 Text smaller than 5 pt", Units(54, 13, 233, 17)},
          {"1008 Page: 1", Units(295, 14, 48, 8)},
          {"1005 occurrence 2", Area{Units(8, 38, 48, 18).left + 3, Units(8, 38, 48, 18).top + 3,
                                   Units(8, 38, 48, 18).right - 20, Units(8, 38, 48, 18).top + 18}},
          {"1001 Previous", Inset(Units(63, 38, 34, 13), 3)},
          {"1002 Next", Inset(Units(101, 38, 34, 13), 3)},
          {"1003 Show all", Inset(Units(145, 38, 39, 13), 3)},
          {"1004 Go to report", Inset(Units(293, 39, 50, 13), 3)}}},
        {"128",
         [](const VxhostDialogs& t) {
             t.Write("separated.pdf", SeparatedFile());
             return std::string("--plugin " VXHOST_PLATEMEND " separated.pdf --button VAXO:EXSR_ToolButton");
         },
         {{"1002 Group", Inset(Units(7, 148, 50, 14), 3)}, {"1001 Go To Page", Inset(Units(65, 148, 50, 14), 3)}}},
        {"VAXO:SimpleTrapSetDialog",
         [&](const VxhostDialogs&) {
             return "--plugin " VXHOST_TRAPWRIGHT " " + sample +
                    " --zoom 0.5 --button VAXO:TRPR_TrapEditorToolButton --press VAXO:TrapEditor:1317 --dialog-defaults";
         },
         {{"1854 Trap Size", px(14, 8, 80, 14)},
          {"1850 Width", px(16, 24, 50, 14)},
          {"1851 0.250 pt", Inset(px(70, 22, 70, 18), 3)},
          {"1852 Height", px(156, 24, 50, 14)},
          {"1853 0.250 pt", Inset(px(210, 22, 70, 18), 3)},
          {"1861 Trapping Threshold", px(14, 70, 120, 14)},
          {"1856 Use trapper threshold setting", px(34, 86, 220, 14)},
          {"1859 Low", px(16, 132, 40, 14)},
          {"1860 High", px(260, 132, 40, 14)},
          {"1804 Trap Set", px(14, 160, 80, 14)},
          {"1800 Default", px(16, 174, 284, 14)},
          {"1801 Process Plan's", Inset(px(16, 194, 90, 20), 3)},
          {"1802 Load...", Inset(px(112, 194, 90, 20), 3)},
          {"1803 Save...", Inset(px(208, 194, 90, 20), 3)},
          {"1807 Trapping Options", px(14, 226, 120, 14)},
          {"1805 Delete existing traps", px(32, 240, 264, 14)},
          {"1808 Show Detailed", Inset(px(8, 286, 110, 22), 3)},
          {"1809 Trap Page", Inset(px(128, 286, 90, 22), 3)},
          {"1810 Cancel", Inset(px(224, 286, 84, 22), 3)}}},
    };
    for (const Dialog& d : dialogs)
    {
        SCOPED_TRACE(d.name);
        std::string out, err;
        const std::string png = Path("dialog.png");
        std::filesystem::remove(png);
        // A floating dialog's texts are shown too; a modal one is gone by then.
        const bool modal = d.name == std::string("VAXO:SimpleTrapSetDialog");
        ASSERT_EQ(Host(d.arguments(*this) + (modal ? "" : std::string(" --show ") + d.name) + " --dialog-png " + d.name +
                           "=" + png,
                       &out, &err),
                  0)
            << err;
        VX_Picture picture;
        ASSERT_TRUE(VX_ReadPng(png, picture));
        for (const auto& [item, area] : d.texts)
        {
            SCOPED_TRACE(item);
            ASSERT_LE(area.right, picture.width);
            ASSERT_LE(area.bottom, picture.height);
            EXPECT_GT(Ink(picture, area), 15);
        }
        if (d.name != std::string("128"))
            continue;
        // The palette's list: one row of 13 pixels for each entry --show lists,
        // from the list's inside top (its field's border is 2 pixels).
        int entries = 0;
        for (std::size_t at = out.find("128:1003 #"); at != std::string::npos; at = out.find("128:1003 #", at + 1))
            ++entries;
        EXPECT_EQ(entries, 6) << out;
        const Area list = Units(7, 7, 108, 139);
        int rows = 0;
        for (int top = list.top + 2; top + 13 <= list.bottom - 2; top += 13)
            rows += Ink(picture, Area{list.left + 3, top, list.right - 3, top + 13}) > 15;
        EXPECT_EQ(rows, entries);
    }
}

TEST_F(VxhostDialogs, ListNamesMenusButtonsAndOpenDialogs)
{
    Write("separated.pdf", SeparatedFile());
    std::string out, err;
    ASSERT_EQ(Host("--plugin " VXHOST_PLATEMEND " separated.pdf --button VAXO:EXSR_ToolButton --list", &out, &err), 0)
        << err;
    // After the page lines: the button, then the palette and its items as --show prints them.
    const std::size_t button = out.find("\nbutton VAXO:EXSR_ToolButton\n");
    const std::size_t dialog = out.find("\ndialog 128\n128:1003 list: \n128:1003 #0: PAGE 1\n");
    ASSERT_NE(button, std::string::npos) << out;
    ASSERT_NE(dialog, std::string::npos) << out;
    EXPECT_LT(button, dialog);
    EXPECT_NE(out.find("\n128:1002 button: Group\n128:1001 button: Go To Page\n"), std::string::npos) << out;
    // An unknown dialog names the open ones, or says none is.
    EXPECT_EQ(Host("--plugin " VXHOST_PLATEMEND " separated.pdf --button VAXO:EXSR_ToolButton --show nope", &out, &err),
              1);
    EXPECT_EQ(err, "nope: no such dialog open (open: 128)\n");
    EXPECT_EQ(Host("--plugin " VXHOST_PLATEMEND " separated.pdf --press 128:1002", &out, &err), 1);
    EXPECT_EQ(err, "128: no such dialog open (none is open)\n");
}

}  // namespace
