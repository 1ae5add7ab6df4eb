// The locator through the stand-in host's front end: a report link followed
// with --follow-link on host versions 5 and 7, the dialog stepped with
// --press, and the outlined page of the checked file as --view-png shows it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "PFLC_TestReports.h"
#include "PPRP/PPRP_XmlIF.h"
#include "testsupport/VX_Png.h"
#include "testsupport/VX_Ppm.h"
#include "testsupport/VX_Tools.h"

using namespace pflc_test;
namespace fs = std::filesystem;

namespace {

// The checked file: three pages of 612 x 792 points, the first with a grey
// bar (so the picture shows which document is in front).
std::string CheckedPages()
{
    return VX_MakePdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 >>",
                       "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 6 0 R >>",
                       "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>",
                       "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>",
                       VX_PdfStream("", "0.5 g 200 300 150 60 re f")});
}

// A report of checked.pdf: on its first page a small-text problem with three
// occurrences, named as the report's links name the file.
std::string Report(const std::string& file)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<vaxo_pfc_report>\n"
           "<global_doc_info full_path=\"" + file + "\" name_to_display=\"checked.pdf\" pfc_profile_name=\"Sheetfed\"/>\n"
           "<page_info pageId=\"Page 1\">\n<TextInfo>\n" +
           ProblemText("Detected_Small_Text", 1464010, "Error", "No", "Text smaller than 5 pt", file, "0",
                       {{100, 200, 150, 220}, {300.5, 400.25, 320, 410}, {10, 20, 30, 40}}) +
           "</TextInfo>\n</page_info>\n</vaxo_pfc_report>\n";
}

// The same report as the preflight's own writer writes it.
std::string WrittenReport(const std::string& file)
{
    PPRP_XmlIF writer;
    writer.SetDisplayName("checked.pdf");
    writer.WriteGlobalDocInfo(file);
    writer.AddPageInfo(0);
    EXPECT_TRUE(writer.AddCategory(4));
    PPRP_XmlElementTag problem("Detected_Small_Text");
    problem.SetAttribute("PPTL_ErrorCode", "1464010");
    problem.SetAttribute("ReportLevel", "Error");
    problem.SetAttribute("Fix", "No");
    EXPECT_TRUE(writer.AddProblem(problem));
    EXPECT_TRUE(writer.SetMessageText(L"Text smaller than 5 pt"));
    EXPECT_TRUE(writer.AddBoundingBox(100, 200, 150, 220));
    EXPECT_TRUE(writer.AddBoundingBox(300.5, 400.25, 320, 410));
    EXPECT_TRUE(writer.AddBoundingBox(10, 20, 30, 40));
    std::ostringstream out;
    writer.Write(out);
    return out.str();
}

struct Device {
    int left, top, right, bottom;  // right and bottom exclusive
};

class FlawscoutVxhost : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("pflc-vxhost-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        std::ofstream(dir / "checked.pdf", std::ios::binary) << CheckedPages();
    }
    void TearDown() override { fs::remove_all(dir); }

    void WriteReport(const std::string& action, const std::string& xml)
    {
        std::ofstream(dir / "report.pdf", std::ios::binary) << ReportPdfOf(xml, {action});
    }
    // vxhost run in the folder; standard error in *err, standard output in *out.
    int Run(const std::string& args, std::string* err, std::string* out = nullptr)
    {
        const std::string command = "cd " + dir.string() + " && " PFLC_VXHOST " --plugin " PFLC_FLAWSCOUT_PLUGIN
                                    " report.pdf " + args + " 2>.err >.out";
        const int status = VX_RunTool(command);
        std::ifstream in(dir / ".err");
        err->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (out) {
            std::ifstream text(dir / ".out");
            out->assign(std::istreambuf_iterator<char>(text), std::istreambuf_iterator<char>());
        }
        return status;
    }

    fs::path dir;
};

// The picture's green pixels are exactly the frame of one device rectangle,
// one pixel wide; everything else is the page as pdftoppm draws it.
void ExpectOutlinedPage(const fs::path& png, const fs::path& reference, const Device& d)
{
    VX_Picture picture;
    ASSERT_TRUE(VX_ReadPng(png.string(), picture));
    VX_Picture page;
    ASSERT_TRUE(VX_ReadPpm(reference.string(), page.width, page.height, page.rgb));
    ASSERT_EQ(picture.width, 612);
    ASSERT_EQ(picture.height, 792);
    ASSERT_EQ(page.width, 612);
    ASSERT_EQ(page.height, 792);
    int frame = 0, far = 0;
    double sum = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const std::size_t at = (std::size_t(y) * picture.width + x) * 3;
            const bool inside = x >= d.left && x < d.right && y >= d.top && y < d.bottom;
            const bool onFrame =
                inside && (x == d.left || x == d.right - 1 || y == d.top || y == d.bottom - 1);
            const bool green =
                picture.rgb[at] == 0 && picture.rgb[at + 1] == 255 && picture.rgb[at + 2] == 0;
            EXPECT_EQ(green, onFrame) << x << "," << y;
            if (onFrame) {
                ++frame;
                continue;
            }
            for (int c = 0; c < 3; ++c) {
                const int diff = std::abs(int(picture.rgb[at + c]) - int(page.rgb[at + c]));
                sum += diff;
                far += diff > 40;
            }
            if (::testing::Test::HasFailure()) {
                return;
            }
        }
    }
    EXPECT_GT(frame, 0);
    EXPECT_LT(sum / (3.0 * picture.width * picture.height), 2.0);
    EXPECT_LT(far, picture.width * picture.height * 3 / 100);
}

}  // namespace

TEST_F(FlawscoutVxhost, FollowedLinkOutlinesTheProblemAndStepsOnHostVersions5And7)
{
    if (!VX_HaveTool("pdftoppm") || !VX_HaveTool("qpdf")) {
        GTEST_SKIP() << "pdftoppm or qpdf is not installed";
    }
    const std::string file = (dir / "checked.pdf").string();
    WriteReport("<< /S /GoToR /ID 1464010 /F << /Type /Filespec /F (" + file +
                    ") >> /D [0 /FitR 300.5 400.25 320 410] >>",
                WrittenReport(file));
    for (const char* pdf : {"report.pdf", "checked.pdf"}) {
        std::string out;
        EXPECT_EQ(VX_RunTool("qpdf --check " + (dir / pdf).string(), &out), 0) << out;
    }
    ASSERT_EQ(VX_RunTool("pdftoppm -r 72 -f 1 -l 1 -singlefile " + file + " " + (dir / "ref").string()), 0);
    for (const char* version : {"5.0", "7.0"}) {
        SCOPED_TRACE(version);
        std::string err;
        // The link's own occurrence, the second, is outlined.
        ASSERT_EQ(Run(std::string("--host-version ") + version + " --zoom 1 --follow-link 1:1 --view-png view.png", &err),
                  0)
            << err;
        EXPECT_EQ(err, "");
        ExpectOutlinedPage(dir / "view.png", dir / "ref.ppm", {301, 382, 320, 392});
        // Next: the third occurrence alone.
        ASSERT_EQ(Run(std::string("--host-version ") + version +
                          " --zoom 1 --follow-link 1:1 --press VAXO:PFLC_ADMDialog:1002 --view-png view.png",
                      &err),
                  0)
            << err;
        ExpectOutlinedPage(dir / "view.png", dir / "ref.ppm", {10, 752, 30, 772});
        // What the dialog says, before and after the step.
        std::string out;
        ASSERT_EQ(Run(std::string("--host-version ") + version +
                          " --follow-link 1:1 --show VAXO:PFLC_ADMDialog --press VAXO:PFLC_ADMDialog:1002"
                          " --show VAXO:PFLC_ADMDialog",
                      &err, &out),
                  0)
            << err;
        const std::string d = "VAXO:PFLC_ADMDialog:";
        const std::string list = d + "1005 list: \n" + d + "1005 #0: 1\n" + d + "1005 #1 selected: 2\n" + d +
                                 "1005 #2: 3\n";
        const std::string listAfter = d + "1005 list: \n" + d + "1005 #0: 1\n" + d + "1005 #1: 2\n" + d +
                                      "1005 #2 selected: 3\n";
        const std::size_t second = out.find(d + "1011", out.find(d + "1004"));
        ASSERT_NE(second, std::string::npos) << out;
        const std::string first = out.substr(0, second), after = out.substr(second);
        for (const std::string& line : {d + "1006 text: Error:\n", d + "1007 text: Text smaller than 5 pt\n",
                                        d + "1008 text: Page: 1\n", d + "1001 button: Previous\n"}) {
            EXPECT_NE(first.find(line), std::string::npos) << line << out;
            EXPECT_NE(after.find(line), std::string::npos) << line << out;
        }
        EXPECT_NE(first.find(list), std::string::npos) << out;
        EXPECT_NE(first.find(d + "1002 button: Next\n"), std::string::npos) << out;
        // The last occurrence: Next is disabled.
        EXPECT_NE(after.find(listAfter), std::string::npos) << out;
        EXPECT_NE(after.find(d + "1002 button disabled: Next\n"), std::string::npos) << out;
    }
}

TEST_F(FlawscoutVxhost, AFitRLinkFillsTheWindowAndNextScrollsToTheOccurrence)
{
    if (!VX_HaveTool("pdftoppm")) {
        GTEST_SKIP() << "pdftoppm is not installed";
    }
    // Marks of the page under the link's rectangle and under the third
    // occurrence: a blue box, a red hairline and a grey square.
    const std::string file = (dir / "checked.pdf").string();
    std::ofstream(file, std::ios::binary) << VX_MakePdf(
        {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R >>",
         VX_PdfStream("", "0 0 1 rg 305 402 10 5 re f 1 0 0 RG 0.3 w 302 401 m 318 409 l S "
                          "0.5 g 12 22 6 6 re f")});
    WriteReport("<< /S /GoToR /ID 1464010 /F << /Type /Filespec /F (" + file +
                    ") >> /D [0 /FitR 300.5 400.25 320 410] >>",
                WrittenReport(file));
    // The window is 612 x 792 pixels; the rectangle, 19.5 x 9.75 points,
    // fits its width: zoom 612 / 19.5 = 31.3846 (2259.69 dpi). Its centre
    // (310.25, 405.125) is at view pixel (9737.08, 12141.92), so the view
    // scrolls by (9431, 11746) to put it at the window's centre (306, 396),
    // and the rectangle lies on device (0, 243) to (612, 549).
    const std::string fitted = "pdftoppm -r 2259.6923076923 -f 1 -l 1 -singlefile " + file + " ";
    ASSERT_EQ(VX_RunTool(fitted + "-x 9431 -y 11746 -W 612 -H 792 " + (dir / "fit").string()), 0);
    // Next: the third occurrence (10, 20, 30, 40) lies on device (-9117,
    // 11855) to (-8489, 12483), wider than the window less its 5-pixel
    // margins: its left edge goes 5 pixels inside, its bottom 5 pixels above
    // the window's: scroll (309, 23442), the occurrence on (5, 159) to (633, 787).
    ASSERT_EQ(VX_RunTool(fitted + "-x 309 -y 23442 -W 612 -H 792 " + (dir / "next").string()), 0);
    for (const char* version : {"5.0", "7.0"}) {
        SCOPED_TRACE(version);
        std::string err;
        ASSERT_EQ(Run(std::string("--host-version ") + version + " --follow-link 1:1 --window-png window.png", &err),
                  0)
            << err;
        EXPECT_EQ(err, "");
        ExpectOutlinedPage(dir / "window.png", dir / "fit.ppm", {0, 243, 612, 549});
        ASSERT_EQ(Run(std::string("--host-version ") + version +
                          " --follow-link 1:1 --press VAXO:PFLC_ADMDialog:1002 --window-png window.png",
                      &err),
                  0)
            << err;
        ExpectOutlinedPage(dir / "window.png", dir / "next.ppm", {5, 159, 633, 787});
    }
}

// The report that ships with the sample page (samples/preflight-report.pdf):
// each link's finding outlined on its box of the sample, in the whole-page
// picture, at zoom 1 and 2 and at the link's own "FitR" zoom, which scrolls
// the view to the finding.
TEST_F(FlawscoutVxhost, TheSampleReportsFindingsAreOutlinedOnTheirBoxesAtEveryZoom)
{
    if (!VX_HaveTool("pdftoppm")) {
        GTEST_SKIP() << "pdftoppm is not installed";
    }
    fs::copy_file(PFLC_SAMPLES "/preflight-report.pdf", dir / "report.pdf", fs::copy_options::overwrite_existing);
    fs::copy_file(PFLC_SAMPLES "/trap-sample.pdf", dir / "trap-sample.pdf", fs::copy_options::overwrite_existing);
    struct Finding {
        int link;
        Box box;
        double fit;  // the window's 612 x 792 pixels over the box's width or height, the smaller
    };
    // The image (160 x 90 pt: 612 / 160) and the spot-colour band (500 x 50 pt: 612 / 500).
    const Finding findings[] = {{1, {380, 60, 540, 150}, 3.825}, {2, {56, 200, 556, 250}, 1.224}};
    for (const Finding& f : findings) {
        for (const double zoom : {1.0, 2.0, f.fit}) {
            SCOPED_TRACE("link " + std::to_string(f.link) + " zoom " + std::to_string(zoom));
            const std::string zoomOption = zoom == f.fit ? "" : " --zoom " + std::to_string(zoom);
            std::string err;
            ASSERT_EQ(Run("--host-version 7.0" + zoomOption + " --follow-link 1:" + std::to_string(f.link) +
                              " --view-png view.png",
                          &err),
                      0)
                << err;
            char resolution[32];
            std::snprintf(resolution, sizeof resolution, "%.4f", 72 * zoom);
            ASSERT_EQ(VX_RunTool(std::string("pdftoppm -r ") + resolution + " -singlefile " +
                                 (dir / "trap-sample.pdf").string() + " " + (dir / "ref").string()),
                      0);
            VX_Picture picture, page;
            ASSERT_TRUE(VX_ReadPng((dir / "view.png").string(), picture));
            ASSERT_TRUE(VX_ReadPpm((dir / "ref.ppm").string(), page.width, page.height, page.rgb));
            // The problem box in pdftoppm's pixels: x * zoom across, (792 - y) * zoom down.
            const double left = f.box.left * zoom, right = f.box.right * zoom;
            const double top = (792 - f.box.top) * zoom, bottom = (792 - f.box.bottom) * zoom;
            int x0 = picture.width, y0 = picture.height, x1 = -1, y1 = -1;
            double sum = 0;
            long compared = 0;
            for (int y = 0; y < std::min(picture.height, page.height); ++y) {
                for (int x = 0; x < std::min(picture.width, page.width); ++x) {
                    const std::size_t at = (std::size_t(y) * picture.width + x) * 3;
                    if (picture.rgb[at] == 0 && picture.rgb[at + 1] == 255 && picture.rgb[at + 2] == 0) {
                        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
                        continue;
                    }
                    const std::size_t ref = (std::size_t(y) * page.width + x) * 3;
                    for (int c = 0; c < 3; ++c) {
                        sum += std::abs(int(picture.rgb[at + c]) - int(page.rgb[ref + c]));
                    }
                    ++compared;
                }
            }
            ASSERT_GE(x1, 0) << "no outline";
            EXPECT_NEAR(x0, left, 2);
            EXPECT_NEAR(x1 + 1, right, 2);
            EXPECT_NEAR(y0, top, 2);
            EXPECT_NEAR(y1 + 1, bottom, 2);
            // Under the outline, the page as pdftoppm draws it.
            EXPECT_LT(sum / (3.0 * compared), 2.0);
        }
    }
}

TEST_F(FlawscoutVxhost, LinksTheLocatorDoesNotFollowGiveTheirOneLine)
{
    const std::string link = "/S /GoToR /ID 1464010 /D [0 /FitR 300.5 400.25 320 410]";
    const std::string spec = " /F << /Type /Filespec /F (checked.pdf) >>";
    std::string deep = "<vaxo_pfc_report>";
    for (int i = 0; i < 100; ++i) {
        deep += "<n" + std::to_string(i) + ">";
    }
    // Markup the reader does not take: attribute values in apostrophes are
    // not read, so no problem of the report matches the link.
    std::string apostrophes = Report("checked.pdf");
    std::replace(apostrophes.begin(), apostrophes.end(), '"', '\'');
    struct Case {
        const char* name;
        std::string action;
        std::string xml;
        bool withKey;
        std::string before;  // commands before following
        std::string err;
    };
    const Case cases[] = {
        {"ordinary PDF", "<< " + link + spec + " >>", Report("checked.pdf"), false, "", ""},
        {"string F", "<< " + link + " /F (checked.pdf) >>", Report("checked.pdf"), true, "", ""},
        {"invalid rectangle", "<< /S /GoToR /ID 1464010 /D [0 /FitR 0 0 0 0]" + spec + " >>", Report("checked.pdf"),
         true, "", "note:  Vaxo Flawscout detected that destination rectangle is invalid. \n"},
        {"switched off", "<< " + link + spec + " >>", Report("checked.pdf"), true,
         "--menu VAXO_Flawscout:PFLC_LocMenuItem ",
         "note:  Vaxo Flawscout has been disabled. To enable it, check menu entry again. \n"},
        {"nested too deeply", "<< " + link + spec + " >>", deep, true, "",
         "note: Error: Preflight xml report is nested too deeply. Vaxo Flawscout does not locate its elements.\n"},
        {"malformed report", "<< " + link + spec + " >>", apostrophes, true, "",
         "note: Warning: The specified PDF element(s) is(are) not found by Locator parser. Deactivate Vaxo "
         "Flawscout!\n"},
    };
    for (const char* version : {"5.0", "7.0"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " on " + version);
            std::ofstream(dir / "report.pdf", std::ios::binary) << ReportPdf("", Deflate(c.xml), {c.action}, c.withKey);
            std::string err;
            EXPECT_EQ(Run(std::string("--host-version ") + version + " " + c.before +
                              "--zoom 1 --follow-link 1:1 --view-png view.png",
                          &err),
                      0)
                << err;
            EXPECT_EQ(err, c.err);
            // The checked file is in front (its grey bar at 200..350 x 300..360
            // points: device rows 432..492), nothing outlined on it.
            VX_Picture picture;
            ASSERT_TRUE(VX_ReadPng((dir / "view.png").string(), picture));
            ASSERT_EQ(picture.width, 612);
            const std::size_t bar = (std::size_t(460) * 612 + 275) * 3;
            EXPECT_NEAR(picture.rgb[bar], 128, 2);
            for (std::size_t i = 0; i + 2 < picture.rgb.size(); i += 3) {
                ASSERT_FALSE(picture.rgb[i] == 0 && picture.rgb[i + 1] == 255 && picture.rgb[i + 2] == 0) << i / 3;
            }
        }
    }
}

TEST_F(FlawscoutVxhost, ACheckedFileWithANonAsciiNameIsFoundAndOutlined)
{
    // The file's name in UTF-8, as the file system holds it, in the report's
    // XML and in the link.
    const std::string file = (dir / "Pr\xC3\xBC" "fung.pdf").string();
    fs::copy_file(dir / "checked.pdf", file);
    WriteReport("<< /S /GoToR /ID 1464010 /F << /Type /Filespec /F (" + file +
                    ") >> /D [0 /FitR 300.5 400.25 320 410] >>",
                WrittenReport(file));
    std::string err, out;
    ASSERT_EQ(Run("--zoom 1 --follow-link 1:1 --show VAXO:PFLC_ADMDialog --view-png view.png", &err, &out), 0) << err;
    EXPECT_EQ(err, "");
    EXPECT_NE(out.find("VAXO:PFLC_ADMDialog:1007 text: Text smaller than 5 pt\n"), std::string::npos) << out;
    VX_Picture picture;
    ASSERT_TRUE(VX_ReadPng((dir / "view.png").string(), picture));
    ASSERT_EQ(picture.width, 612);
    // The link's occurrence is outlined: its top-left corner at device (301, 382).
    const std::size_t corner = (std::size_t(382) * 612 + 301) * 3;
    EXPECT_EQ(picture.rgb[corner], 0);
    EXPECT_EQ(picture.rgb[corner + 1], 255);
    EXPECT_EQ(picture.rgb[corner + 2], 0);
}

TEST_F(FlawscoutVxhost, LinkCommandErrorsAreOneLine)
{
    WriteReport("<< /S /GoToR /ID 1 /F (missing.pdf) /D [0 /FitR 1 2 3 4] >>", Report("checked.pdf"));
    struct Case {
        const char* args;
        int status;
        const char* err;
    };
    const Case cases[] = {
        {"--follow-link 1:2", 1, "report.pdf: link 2 of page 1: the page has 1 link(s)\n"},
        {"--follow-link 2:1", 1, "report.pdf: link 1 of page 2: the document has 1 page(s)\n"},
        {"--follow-link 1:1", 1, "missing.pdf: "},
        {"--follow-link 1", 2, "vxhost: --follow-link 1: needs PAGE:N, the N-th link of page PAGE (both from 1)\n"},
        {"--follow-link 0:1", 2, "vxhost: --follow-link 0:1: needs PAGE:N, the N-th link of page PAGE (both from 1)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        std::string err;
        EXPECT_EQ(Run(c.args, &err), c.status) << err;
        EXPECT_EQ(err.substr(0, std::strlen(c.err)), c.err);
        if (c.status == 1) {
            EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        }
    }
}
