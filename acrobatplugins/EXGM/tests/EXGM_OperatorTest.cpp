// Boxsmith driven from vxhost's command line: boxes typed into the Page
// Geometry palette and applied to this, all, the even or the odd pages, the
// trim box dragged with the trim tool at every page rotation, the stamp of the
// change, the page view's picture of the edited box, and a host error in the
// trim tool's drag. What was saved is read with poppler's pdfinfo and with
// qpdf.

#include <gtest/gtest.h>

#include "testsupport/VX_Png.h"
#include "testsupport/VX_TestPdf.h"
#include "testsupport/VX_Tools.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{
struct HostRun
{
    int status = 0;
    std::string err;
    std::string progress;  // the progress lines
    bool saved = false;
};

class EXGM_OperatorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!VX_HaveTool("qpdf") || !VX_HaveTool("pdfinfo"))
            GTEST_SKIP() << "qpdf or pdfinfo is not installed";
        // The process id keeps runs of the suite from two trees apart.
        folder = testing::TempDir() + "exgm-operator-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" + std::to_string(getpid());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string WritePdf(const std::string& name, const std::vector<std::string>& bodies)
    {
        const std::string path = folder + "/" + name;
        std::ofstream(path, std::ios::binary) << VX_MakePdf(bodies);
        return path;
    }

    // Five pages inheriting their media box from the page tree.
    std::string FivePages()
    {
        return WritePdf("five.pdf", {"<< /Type /Catalog /Pages 2 0 R >>",
                                     "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R 6 0 R 7 0 R] /Count 5 "
                                     "/MediaBox [0 0 612 792] >>",
                                     "<< /Type /Page /Parent 2 0 R >>", "<< /Type /Page /Parent 2 0 R >>",
                                     "<< /Type /Page /Parent 2 0 R >>", "<< /Type /Page /Parent 2 0 R >>",
                                     "<< /Type /Page /Parent 2 0 R >>"});
    }

    // vxhost with Boxsmith on the input, saving out; environment: assignments
    // put before the command.
    HostRun Host(const std::string& input, const std::string& arguments, const std::string& out,
                 const std::string& environment = "")
    {
        HostRun run;
        const std::string errFile = folder + "/err.txt";
        std::filesystem::remove(out);
        run.status = VX_RunTool(environment +
                                    " LSAN_OPTIONS=${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0 XDG_CONFIG_HOME=" +
                                    folder + "/config " EXGM_VXHOST " --plugin " EXGM_PLUGIN_FILE " " + input + " " +
                                    arguments + " --save " + out + " 2>" + errFile + " >/dev/null",
                                nullptr);
        run.err = VX_ReadHostErrors(errFile, &run.progress);
        run.saved = std::filesystem::exists(out);
        return run;
    }

    std::string folder;
};

// pdfinfo's box of each page ("100 50 500 700"), as poppler reads it.
std::vector<std::string> PopplerBoxes(const std::string& file, const std::string& box, int pages)
{
    std::string text;
    VX_RunTool("pdfinfo -box -f 1 -l " + std::to_string(pages) + " " + file, &text);
    std::vector<std::string> boxes;
    const std::regex line("Page +[0-9]+ " + box + ": +([-0-9.]+) +([-0-9.]+) +([-0-9.]+) +([-0-9.]+)");
    for (std::sregex_iterator it(text.begin(), text.end(), line), end; it != end; ++it)
    {
        std::string b;
        for (int i = 1; i <= 4; ++i)
            b += (i > 1 ? " " : "") + std::to_string(static_cast<int>(std::stod((*it)[i].str())));
        boxes.push_back(b);
    }
    return boxes;
}

// The file as qpdf writes it in its QDF form: one object a block, pages
// marked "%% Page N".
std::string Qdf(const std::string& file)
{
    std::string text;
    VX_RunTool("qpdf --qdf --object-streams=disable " + file + " -", &text);
    return text;
}

// The dictionary text of page n (from 1) in QDF text.
std::string PageDict(const std::string& qdf, int n)
{
    const std::string mark = "%% Page " + std::to_string(n) + "\n";
    const std::size_t at = qdf.find(mark);
    if (at == std::string::npos)
        return "";
    return qdf.substr(at, qdf.find("endobj", at) - at);
}

// The stamp: the catalog's indirect "VAXO_Tools" dictionary holding a direct
// "Geometry" dictionary with its "ModDate" date string. Empty: no stamp.
std::string Stamp(const std::string& qdf)
{
    std::smatch tools;
    if (!std::regex_search(qdf, tools, std::regex("/VAXO_Tools ([0-9]+) 0 R")))
        return "";
    const std::size_t at = qdf.find("\n" + tools[1].str() + " 0 obj\n");
    if (at == std::string::npos)
        return "";
    const std::string object = qdf.substr(at, qdf.find("endobj", at) - at);
    std::smatch date;
    if (!std::regex_search(object, date, std::regex("/Geometry <<\\s*/ModDate \\((D:[0-9]{14}[-+Z][^)]*)\\)\\s*>>")))
        return "";
    return date[1].str();
}

bool QpdfChecks(const std::string& file)
{
    std::string out;
    return VX_RunTool("qpdf --check " + file, &out) == 0 && out.find("No syntax or stream encoding errors") != std::string::npos;
}

const std::string kGeometry = "--button VAXO:EXGM_GeomToolButton ";
const std::string kMedia = "0 0 612 792";
}  // namespace

TEST_F(EXGM_OperatorTest, TypedBoxesGoToThePagesOfTheScope)
{
    // The view shows page 1.
    const std::string input = FivePages();
    // The trim box in coordinates: right 500, top 700, left 100, bottom 50.
    const std::string typed = "--set 128:1006=#2 --set 128:1009=#1 --set 128:1002=500 --set 128:1003=700 "
                              "--set 128:1004=100 --set 128:1005=50 ";
    const std::string box = "100 50 500 700";
    struct Case
    {
        const char* scope;
        std::vector<bool> set;  // per page
        bool stamped;           // only the page in view is stamped
    };
    const Case cases[] = {
        {"#0", {true, false, false, false, false}, true},
        {"#1", {true, true, true, true, true}, true},
        {"#2", {false, true, false, true, false}, false},
        {"#3", {true, false, true, false, true}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.scope);
        const std::string out = folder + "/out.pdf";
        HostRun run = Host(input, kGeometry + typed + "--set 128:1007=" + c.scope + " --press 128:1001", out);
        ASSERT_EQ(run.status, 0) << run.err;
        std::vector<std::string> expected;
        for (bool set : c.set)
            expected.push_back(set ? box : kMedia);  // an unset trim box falls back to the inherited media box
        EXPECT_EQ(PopplerBoxes(out, "TrimBox", 5), expected);
        EXPECT_EQ(PopplerBoxes(out, "MediaBox", 5), std::vector<std::string>(5, kMedia));
        const std::string qdf = Qdf(out);
        for (int page = 1; page <= 5; ++page)
        {
            const std::string dict = PageDict(qdf, page);
            // The trim box goes under both keys.
            EXPECT_EQ(dict.find("/TrimBox [\n    100\n    50\n    500\n    700\n  ]") != std::string::npos, c.set[page - 1])
                << dict;
            EXPECT_EQ(dict.find("/VAXO_TrimBox [\n    100\n    50\n    500\n    700\n  ]") != std::string::npos,
                      c.set[page - 1])
                << dict;
        }
        EXPECT_EQ(!Stamp(qdf).empty(), c.stamped) << qdf;
        EXPECT_TRUE(QpdfChecks(out));
    }
}

TEST_F(EXGM_OperatorTest, ASecondChangeReplacesTheStamp)
{
    const std::string input = WritePdf(
        "one.pdf", {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                    "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /TrimBox [36 36 576 756] >>"});
    const std::string first = folder + "/first.pdf";
    const std::string second = folder + "/second.pdf";
    ASSERT_EQ(Host(input, "--button VAXO:EXGM_TrimToolButton --page-drag 306,36:306,100", first).status, 0);
    const std::string firstQdf = Qdf(first);
    ASSERT_FALSE(Stamp(firstQdf).empty());
    sleep(1);  // the stamp has whole seconds
    ASSERT_EQ(Host(first, "--button VAXO:EXGM_TrimToolButton --page-drag 306,100:306,120", second).status, 0);
    const std::string secondQdf = Qdf(second);
    EXPECT_NE(Stamp(secondQdf), Stamp(firstQdf));
    EXPECT_FALSE(Stamp(secondQdf).empty());
    // One stamp holder with one date: replaced, not added.
    EXPECT_EQ(secondQdf.find("/ModDate", secondQdf.find("/ModDate") + 1), std::string::npos);
    EXPECT_EQ(PopplerBoxes(second, "TrimBox", 1), std::vector<std::string>{"36 120 576 756"});
    EXPECT_TRUE(QpdfChecks(second));
}

TEST_F(EXGM_OperatorTest, DraggingTheBottomEdgeMovesOnlyItAtEveryRotation)
{
    struct Case
    {
        int rotate;
        const char* drag;
        std::string trim;
        bool stamped;
    };
    // The drag is in page points: the bottom edge of the page's own space at every rotation.
    const Case cases[] = {
        {0, "306,36:306,100", "36 100 576 756", true},
        {90, "306,36:306,100", "36 100 576 756", true},
        {180, "306,36:306,100", "36 100 576 756", true},
        {270, "306,36:306,100", "36 100 576 756", true},
        // Pressed and released in place: no change, no stamp.
        {0, "306,36:306,36", "36 36 576 756", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.rotate) + " " + c.drag);
        const std::string input =
            WritePdf("page.pdf", {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                  "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /TrimBox [36 36 576 756] /Rotate " +
                                      std::to_string(c.rotate) + " >>"});
        const std::string out = folder + "/out.pdf";
        HostRun run = Host(input, "--button VAXO:EXGM_TrimToolButton --page-drag " + std::string(c.drag), out);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(PopplerBoxes(out, "TrimBox", 1), std::vector<std::string>{c.trim});
        EXPECT_EQ(!Stamp(Qdf(out)).empty(), c.stamped);
        EXPECT_TRUE(QpdfChecks(out));
    }
}

TEST_F(EXGM_OperatorTest, ThePageViewPictureOutlinesTheDraggedBox)
{
    const std::string input = WritePdf(
        "page.pdf", {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                     "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /TrimBox [36 36 576 756] >>"});
    const std::string png = folder + "/view.png";
    HostRun run = Host(input, "--button VAXO:EXGM_TrimToolButton --page-drag 306,36:306,100 --view-png " + png,
                       folder + "/out.pdf");
    ASSERT_EQ(run.status, 0) << run.err;
    VX_Picture picture;
    ASSERT_TRUE(VX_ReadPng(png, picture));
    ASSERT_EQ(picture.width, 612);
    ASSERT_EQ(picture.height, 792);
    // Zoom 1: page point (x, y) is pixel (x, 792 - y). The new bottom edge at
    // y 100 is outlined; the old one at y 36 is gone, and the page between is white.
    auto marked = [&](int x, int row) {
        for (int y = row - 1; y <= row + 1; ++y)
            if (picture.At(x, y) != 0xFFFFFF)
                return true;
        return false;
    };
    EXPECT_TRUE(marked(306, 792 - 100));
    EXPECT_FALSE(marked(306, 792 - 36));
    EXPECT_EQ(picture.At(306, 400), 0xFFFFFFu);
    EXPECT_TRUE(marked(200, 792 - 100));
}

TEST_F(EXGM_OperatorTest, AnInvalidFieldIsAnErrorBoxAndNothingIsSaved)
{
    const std::string input = WritePdf(
        "one.pdf", {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                    "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>"});
    const std::string out = folder + "/out.pdf";
    HostRun run = Host(input, kGeometry + "--set 128:1006=#2 --set 128:1002=wide --press 128:1001", out);
    EXPECT_EQ(run.status, 1);
    EXPECT_FALSE(run.saved);
    // The palette's error box: the message, an empty line and the field's label.
    EXPECT_EQ(run.err, "error: The following field does not contain a valid number:\n\nWidth\n\n");
}

TEST_F(EXGM_OperatorTest, ACropBoxRightOfTheMediaBoxShowsAStripAndKeepsTheTypedBox)
{
    // The page's right edge: red below y 396, blue above.
    const std::string input = WritePdf(
        "one.pdf", {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                    "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R >>",
                    VX_PdfStream("", "1 0 0 rg 600 0 12 396 re f 0 0 1 rg 600 396 12 396 re f")});
    const std::string out = folder + "/out.pdf";
    const std::string png = folder + "/view.png";
    // The crop box in coordinates: right 800, top 792, left 700, bottom 0.
    HostRun run = Host(input,
                       kGeometry + "--set 128:1006=#1 --set 128:1009=#1 --set 128:1002=800 --set 128:1003=792 "
                                   "--set 128:1004=700 --set 128:1005=0 --press 128:1001 --view-png " + png,
                       out);
    ASSERT_EQ(run.status, 0) << run.err;
    // The dictionary gets the box as typed.
    EXPECT_NE(PageDict(Qdf(out), 1).find("/CropBox [\n    700\n    0\n    800\n    792\n  ]"), std::string::npos);
    EXPECT_EQ(PopplerBoxes(out, "MediaBox", 1), std::vector<std::string>{kMedia});
    EXPECT_TRUE(QpdfChecks(out));
    // The host was given the 3 pt strip at the media box's right edge
    // (609 to 612): at zoom 1 the view is 3 x 792 pixels of the page's edge,
    // the box's guides on its border and the page in the middle column.
    VX_Picture picture;
    ASSERT_TRUE(VX_ReadPng(png, picture));
    ASSERT_EQ(picture.width, 3);
    ASSERT_EQ(picture.height, 792);
    EXPECT_EQ(picture.At(1, 10), 0x0000FFu);
    EXPECT_EQ(picture.At(1, 395), 0x0000FFu);
    EXPECT_EQ(picture.At(1, 396), 0xFF0000u);
    EXPECT_EQ(picture.At(1, 780), 0xFF0000u);
}

TEST_F(EXGM_OperatorTest, APageThatCannotBeAcquiredEndsTheApplyWithDrawingResumed)
{
    const std::string input =
        WritePdf("three.pdf", {"<< /Type /Catalog /Pages 2 0 R >>",
                               "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 /MediaBox [0 0 612 792] >>",
                               "<< /Type /Page /Parent 2 0 R >>", "<< /Type /Page /Parent 2 0 R >>",
                               "<< /Type /Page /Parent 2 0 R >>"});
    const std::string out = folder + "/out.pdf";
    const std::string records = folder + "/records.txt";
    // All pages; the host cannot acquire the second.
    HostRun run = Host(input,
                       kGeometry + "--set 128:1006=#2 --set 128:1009=#1 --set 128:1002=500 --set 128:1003=700 "
                                   "--set 128:1004=100 --set 128:1005=50 --set 128:1007=#1 --press 128:1001",
                       out, "VX_FAIL_PAGE_ACQUIRE=1 VX_HOST_RECORDS=" + records);
    EXPECT_EQ(run.status, 1);
    EXPECT_FALSE(run.saved);
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find(": damaged beyond repair\n"), std::string::npos) << run.err;
    // Suspended once and resumed; the progress begun and ended.
    std::ifstream in(records);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "drawing suspended 0 after 1 suspensions\nprogress begun 1 ended 1\n");
}

TEST_F(EXGM_OperatorTest, AHostErrorInTheTrimToolsDragEndsTheRunWithDrawingResumed)
{
    const std::string input = WritePdf(
        "page.pdf", {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                     "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /TrimBox [36 36 576 756] >>"});
    const std::string out = folder + "/out.pdf";
    const std::string records = folder + "/records.txt";
    // The tool's activation acquires the page three times; the drag's change
    // acquires it again, and that fails inside the click.
    HostRun run = Host(input, "--button VAXO:EXGM_TrimToolButton --page-drag 306,36:306,100", out,
                       "VX_FAIL_PAGE_ACQUIRE=0:3 VX_HOST_RECORDS=" + records);
    EXPECT_EQ(run.status, 1);
    EXPECT_FALSE(run.saved);
    EXPECT_EQ(run.err, input + ": damaged beyond repair\n");
    std::ifstream in(records);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "drawing suspended 0 after 1 suspensions\nprogress begun 0 ended 0\n");
}

TEST_F(EXGM_OperatorTest, ApplyingToEveryPageShowsTheHostsProgressAndACancelSavesNothing)
{
    const std::string input = FivePages();
    const std::string apply = kGeometry + "--set 128:1006=#2 --set 128:1009=#1 --set 128:1002=500 --set 128:1003=700 "
                                          "--set 128:1004=100 --set 128:1005=50 --set 128:1007=#1 --press 128:1001";
    const std::string out = folder + "/out.pdf";
    // Five pages: the host's bar, named after the input, after each page.
    HostRun run = Host(input, apply, out);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    std::string expected;
    for (const char* percent : {"20", "40", "60", "80", "100"})
        expected += input + ": " + percent + "%\n";
    EXPECT_EQ(run.progress, expected);
    // The script's cancel at the second line: the run ends there, nothing is saved.
    const std::string script = folder + "/cancel.txt";
    std::ofstream(script) << "cancel 2\n";
    HostRun cancelled = Host(input, apply + " --dialog-script " + script, out);
    EXPECT_EQ(cancelled.status, 1);
    EXPECT_EQ(cancelled.err, "cancelled\n");
    EXPECT_EQ(cancelled.progress, input + ": 20%\n" + input + ": 40%\n");
    EXPECT_FALSE(cancelled.saved);
}
