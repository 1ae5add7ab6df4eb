// vxtrap run as a user runs it: its lines and exit statuses, what it saves
// (checked by qpdf) and what it leaves behind when it fails or is cancelled.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "testsupport/VX_Png.h"
#include "testsupport/VX_Ppm.h"
#include "testsupport/VX_Program.h"
#include "testsupport/VX_QpdfView.h"
#include "testsupport/VX_TestPdf.h"
#include "testsupport/VX_Tiffsep.h"
#include "testsupport/VX_Tools.h"
#include "testsupport/VX_TrapEffect.h"

#include "VxtrapPlates.h"

namespace fs = std::filesystem;

namespace {

void WriteFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// A PDF of one page of 200 x 200 per content, in order.
std::string PagesPdf(const std::vector<std::string>& contents)
{
    std::vector<std::string> bodies = {"<< /Type /Catalog /Pages 2 0 R >>", ""};
    std::string kids;
    for (std::size_t i = 0; i < contents.size(); ++i) {
        const std::size_t page = 3 + 2 * i;
        kids += std::to_string(page) + " 0 R ";
        bodies.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents " +
                         std::to_string(page + 1) + " 0 R /Resources << >> >>");
        bodies.push_back(VX_PdfStream("", contents[i]));
    }
    bodies[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(contents.size()) + " >>";
    return VX_MakePdf(bodies);
}

// A cyan square on a yellow one: the smallest page that traps.
const char kSquares[] = "0 0 1 0 k 40 40 120 120 re f\n1 0 0 0 k 80 80 40 40 re f\n";
// The same in DeviceRGB, which the engine refuses.
const char kRgbSquares[] = "1 1 0 rg 40 40 120 120 re f\n0 1 1 rg 80 80 40 40 re f\n";

// A page of many abutting cells of alternating inks: long enough to trap
// that a Ctrl-C reaches it while it runs.
std::string ManyCells()
{
    std::string content;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            content += ((x + y) % 2 ? "1 0 0 0 k " : "0 0 1 0 k ") + std::to_string(x * 5) + " " +
                       std::to_string(y * 5) + " 5 5 re f\n";
    return content;
}

class Vxtrap : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A parameterised test's name holds a '/', which would leave an empty
        // parent folder behind; the folder is one level under the temporary one.
        std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        m_Dir = fs::path(testing::TempDir()) / ("vxtrap-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(m_Dir);
        fs::create_directories(m_Dir / "folder");
        fs::copy_file(fs::path(VX_SOURCE_ROOT) / "samples/trap-sample.pdf", m_Dir / "sample.pdf");
        WriteFile(m_Dir / "notes.txt", "Not a PDF at all.\n");
        WriteFile(m_Dir / "squares.pdf", PagesPdf({kSquares}));
        WriteFile(m_Dir / "mixed.pdf", PagesPdf({kRgbSquares, kSquares}));
    }
    void TearDown() override { fs::remove_all(m_Dir); }

    VX_ProgramResult Run(const std::vector<std::string>& args, const std::string& interruptAt = "") const
    {
        return VX_RunProgram(m_Dir.string(), VXTRAP_PROGRAM, args, interruptAt);
    }
    // The files of the folder, apart from the fixtures.
    std::vector<std::string> NewFiles() const
    {
        static const std::vector<std::string> kFixtures = {"sample.pdf", "notes.txt", "squares.pdf", "mixed.pdf",
                                                           "folder", "cells.pdf", "secret.pdf"};
        // (the plate test's files are its own)
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_Dir)) {
            const std::string name = entry.path().filename().string();
            if (std::find(kFixtures.begin(), kFixtures.end(), name) == kFixtures.end())
                names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    // qpdf's view of one page: its dictionary with decoded streams, without
    // the back reference to the page tree; "qpdf: N" when qpdf fails.
    std::string PageView(const std::string& file, int page) const
    {
        return VX_QpdfPageView((m_Dir / file).string(), page);
    }
    // The page's content stream in qpdf's view (a trapped page's stamp
    // annotation carries the time it was made; its content does not).
    std::string PageContent(const std::string& file, int page) const
    {
        const std::string view = PageView(file, page), key = "\"/Contents\": {\"data\": \"";
        const std::size_t at = view.find(key);
        return at == std::string::npos ? view : view.substr(at, view.find('"', at + key.size()) - at);
    }
    int QpdfCheck(const std::string& file) const
    {
        return VX_RunTool("qpdf --check '" + (m_Dir / file).string() + "' >/dev/null 2>&1");
    }

    fs::path m_Dir;
};

TEST_F(Vxtrap, WrongCommandLinesExitTwo)
{
    const struct {
        std::vector<std::string> args;
        std::string line;  // the first line of standard error
    } cases[] = {
        {{"--run", "TrapAll", "sample.pdf", "out.pdf"},
         "vxtrap: unknown entry TrapAll (known: CreateDisplayList, CreateBasePage, TrapPage, DeleteTraps, KeepAway, "
         "ScanForScreen, DeleteScreens, SeparatePage, CommitScreening)"},
        {{"sample.pdf", "sample.pdf"}, "vxtrap: OUTPUT.pdf is INPUT.pdf: write the trapped copy to another file"},
        {{"sample.pdf", "./sample.pdf"}, "vxtrap: OUTPUT.pdf is INPUT.pdf: write the trapped copy to another file"},
        {{"sample.pdf"}, "vxtrap: INPUT.pdf and OUTPUT.pdf are needed"},
        {{"--page", "0", "sample.pdf", "out.pdf"}, "vxtrap: --page needs a page number from 1 or all"},
        {{"--width", "0", "sample.pdf", "out.pdf"}, "vxtrap: --width needs a trap width above 0 and at most 100 points"},
        {{"--page-time", "0", "sample.pdf", "out.pdf"}, "vxtrap: --page-time needs a number of seconds above 0"},
        {{"--page-time", "5s", "sample.pdf", "out.pdf"}, "vxtrap: --page-time needs a number of seconds above 0"},
        {{"--display-options", "show-traps,glow", "sample.pdf", "out.pdf"},
         "vxtrap: --display-options takes hide-transparent, hide-traps, show-overprint, show-traps"},
        {{"--bogus", "sample.pdf", "out.pdf"}, "vxtrap: unknown option --bogus"},
    };
    for (const auto& c : cases) {
        const VX_ProgramResult result = Run(c.args);
        EXPECT_EQ(2, result.status) << c.line;
        EXPECT_EQ(c.line, result.err.substr(0, result.err.find('\n')));
        EXPECT_EQ("", result.out);
        EXPECT_TRUE(NewFiles().empty()) << c.line;
    }
}

TEST_F(Vxtrap, FailuresAreOneLineAndWriteNothing)
{
    // Encrypted with RC4: user password "u".
    fs::copy_file(fs::path(VX_SOURCE_ROOT) / "platform/host/cli/tests/data/rc4-no-length.pdf", m_Dir / "secret.pdf");
    const struct {
        std::vector<std::string> args;
        std::string err;  // the whole of standard error
    } cases[] = {
        {{"missing.pdf", "out.pdf"}, "missing.pdf: no such file\n"},
        {{"secret.pdf", "out.pdf"}, "secret.pdf: a password is needed (--password)\n"},
        {{"--password", "guess", "secret.pdf", "out.pdf"}, "secret.pdf: wrong password\n"},
        {{"folder", "out.pdf"}, "folder: is a folder, not a PDF file\n"},
        {{"sample.pdf", "folder"}, "folder: is a folder; OUTPUT.pdf needs a file name\n"},
        {{"--page", "2", "sample.pdf", "out.pdf"}, "sample.pdf: no page 2 (the file has 1 page)\n"},
        {{"--params", "notes.txt", "sample.pdf", "out.pdf"}, "notes.txt: not a trap-set file\n"},
        {{"--params", "squares.pdf", "sample.pdf", "out.pdf"}, "squares.pdf: not a trap-set file\n"},
        {{"--details", "squares.pdf", "sample.pdf", "out.pdf"}, "squares.pdf: not a trapping-details file\n"},
    };
    for (const auto& c : cases) {
        const std::string line = c.args[c.args.size() - 2];
        const VX_ProgramResult result = Run(c.args);
        EXPECT_EQ(1, result.status) << line;
        EXPECT_EQ(c.err, result.err) << line;
        EXPECT_EQ("", result.out) << line;
        EXPECT_TRUE(NewFiles().empty()) << line;
    }
    const VX_ProgramResult text = Run({"notes.txt", "out.pdf"});
    EXPECT_EQ(1, text.status);
    EXPECT_EQ("notes.txt: not a PDF file\n", text.err);
    EXPECT_TRUE(NewFiles().empty());
}

TEST_F(Vxtrap, TrapsTheSampleAndSavesACleanCopy)
{
    const VX_ProgramResult result = Run({"sample.pdf", "out.pdf"});
    ASSERT_EQ(0, result.status) << result.err;
    EXPECT_NE(std::string::npos, result.err.find("sample.pdf: page 1 of 1: Analyzing Page 0%\n")) << result.err;
    EXPECT_NE(std::string::npos, result.err.find("sample.pdf: page 1 of 1: Trapping Page 100%\n")) << result.err;
    EXPECT_EQ(std::string::npos, result.err.find("warning:")) << result.err;
    ASSERT_EQ(0u, result.out.rfind("out.pdf: 1 page trapped, 0 left as they were, ", 0)) << result.out;
    EXPECT_EQ(std::string::npos, result.out.find(" 0 traps")) << result.out;
    EXPECT_EQ(std::vector<std::string>{"out.pdf"}, NewFiles()) << "no temporary file left";
    EXPECT_EQ(0, QpdfCheck("out.pdf"));

    // Quiet: the summary alone.
    const VX_ProgramResult quiet = Run({"--quiet", "--page", "all", "sample.pdf", "quiet.pdf"});
    EXPECT_EQ(0, quiet.status);
    EXPECT_EQ("", quiet.err);

    // Display options: the base page and the overlay beside the copy.
    const VX_ProgramResult shown = Run({"--quiet", "--display-options", "hide-traps,show-traps", "squares.pdf",
                                        "shown.pdf"});
    EXPECT_EQ(0, shown.status) << shown.err;
    EXPECT_EQ(0, QpdfCheck("shown-base.pdf"));
    EXPECT_EQ(0, QpdfCheck("shown-overlay.pdf"));
}

TEST_F(Vxtrap, RefusedPageStaysAsItWasAndTheOthersAreTrapped)
{
    const VX_ProgramResult result = Run({"--quiet", "mixed.pdf", "out.pdf"});
    EXPECT_EQ(3, result.status) << result.err;
    EXPECT_EQ(0u, result.err.rfind("mixed.pdf: page 1: warning: left as it was: DeviceRGB color spaces are not "
                                   "supported",
                                   0))
        << result.err;
    EXPECT_EQ(std::string::npos, result.err.find("warning:", result.err.find("warning:") + 1)) << result.err;
    EXPECT_EQ(0u, result.out.rfind("out.pdf: 1 page trapped, 1 left as it was, ", 0)) << result.out;
    EXPECT_EQ(0, QpdfCheck("out.pdf"));
    EXPECT_EQ(PageView("mixed.pdf", 0), PageView("out.pdf", 0));
    EXPECT_NE(PageView("mixed.pdf", 1), PageView("out.pdf", 1));

    // The engine's log lines are neither shown nor counted unless asked
    // for; the warning comes whatever the setting.
    EXPECT_EQ(std::string::npos, result.err.find("log lines")) << result.err;
    EXPECT_EQ(std::string::npos, result.err.find("ERROR:")) << result.err;
    const VX_ProgramResult verbose = Run({"--quiet", "--verbose", "mixed.pdf", "verbose.pdf"});
    EXPECT_EQ(3, verbose.status);
    EXPECT_NE(std::string::npos, verbose.err.find("ERROR: ")) << verbose.err;
    EXPECT_NE(std::string::npos, verbose.err.find("mixed.pdf: page 1: warning: left as it was: ")) << verbose.err;
    EXPECT_EQ(std::string::npos, verbose.err.find("log lines")) << verbose.err;
    const VX_ProgramResult logged = Run({"--quiet", "--log", "run.log", "mixed.pdf", "logged.pdf"});
    EXPECT_EQ(3, logged.status);
    std::ifstream log(m_Dir / "run.log");
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(std::string::npos, text.find("ERROR: ")) << text;
    EXPECT_EQ(std::string::npos, logged.err.find("ERROR:")) << logged.err;
}

// A page composited in RGB or grey reaches the plates through that space,
// where a trap laid over its neighbour by overprint would take the
// neighbour's inks away: it is refused as an RGB page is, but only when it
// composites something; its group alone changes nothing under a renderer.
TEST_F(Vxtrap, PagesCompositedInRgbOrGreyAreLeftAsTheyWere)
{
    struct Row {
        const char* group;      // the page's /Group, or ""
        const char* resources;  // the page's /Resources
        const char* paint;      // painted after the squares
        const char* refusal;    // the warning's reason, or nullptr when trapped
    };
    const Row rows[] = {
        {"<< /S /Transparency /CS /DeviceRGB /I true >>", "<< /ExtGState << /T << /ca 0.5 >> >> >>",
         "q /T gs 0 0 0 1 k 170 170 20 20 re f Q\n",
         "Transparency blended in DeviceRGB is not supported - file requires color matching"},
        {"<< /S /Transparency /CS /DeviceRGB >>", "<< >>", "", nullptr},
        {"<< /S /Transparency /CS /DeviceCMYK >>", "<< /ExtGState << /T << /ca 0.5 >> >> >>",
         "q /T gs 0 0 0 1 k 170 170 20 20 re f Q\n", nullptr},
        {"<< /S /Transparency /CS /DeviceGray >>",
         "<< /XObject << /G 13 0 R >> >>", "/G Do\n",
         "Transparency blended in DeviceGray is not supported - file requires color matching"},
    };
    std::vector<std::string> bodies = {"<< /Type /Catalog /Pages 2 0 R >>",
                                       "<< /Type /Pages /Kids [3 0 R 5 0 R 7 0 R 9 0 R] /Count 4 >>"};
    for (const Row& row : rows) {
        bodies.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents " +
                         std::to_string(bodies.size() + 2) + " 0 R /Resources " + row.resources +
                         (*row.group ? std::string(" /Group ") + row.group : std::string()) + " >>");
        bodies.push_back(VX_PdfStream("", std::string(kSquares) + row.paint));
    }
    bodies.push_back("<< >>");  // 11: unused
    bodies.push_back("<< >>");  // 12: unused
    bodies.push_back(VX_PdfStream("/Type /XObject /Subtype /Form /BBox [0 0 200 200] "
                                  "/Group << /S /Transparency >> /Resources << >>",
                                  "0 0 0 1 k 170 170 20 20 re f"));
    WriteFile(m_Dir / "groups.pdf", VX_MakePdf(bodies));

    const VX_ProgramResult result = Run({"--quiet", "groups.pdf", "out.pdf"});
    EXPECT_EQ(3, result.status) << result.err;
    EXPECT_EQ(0u, result.out.rfind("out.pdf: 2 pages trapped, 2 left as they were, ", 0)) << result.out;
    EXPECT_EQ(0, QpdfCheck("out.pdf"));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const std::string warning = "groups.pdf: page " + std::to_string(i + 1) + ": warning: left as it was: ";
        if (rows[i].refusal) {
            EXPECT_NE(std::string::npos, result.err.find(warning + rows[i].refusal + "\n")) << result.err;
            EXPECT_EQ(PageView("groups.pdf", static_cast<int>(i)), PageView("out.pdf", static_cast<int>(i))) << i;
        } else {
            EXPECT_EQ(std::string::npos, result.err.find(warning)) << result.err;
            EXPECT_NE(PageView("groups.pdf", static_cast<int>(i)), PageView("out.pdf", static_cast<int>(i))) << i;
        }
    }
}

TEST_F(Vxtrap, CtrlCCancelsAndSavesNothing)
{
    WriteFile(m_Dir / "cells.pdf", PagesPdf({ManyCells()}));
    const VX_ProgramResult result = Run({"cells.pdf", "out.pdf"}, "cells.pdf: page 1 of 1: Analyzing Page 0%");
    ASSERT_TRUE(result.interrupted) << result.err;
    EXPECT_EQ(1, result.status) << result.err;
    EXPECT_NE(std::string::npos, result.err.find("interrupted")) << result.err;
    EXPECT_EQ("", result.out);
    EXPECT_TRUE(NewFiles().empty());
}

// A page past its time limit is put back and the run goes on with the next:
// with a limit no page can keep, every page is left as it was.
TEST_F(Vxtrap, PagesPastTheirTimeLimitAreLeftAsTheyWere)
{
    WriteFile(m_Dir / "two.pdf", PagesPdf({ManyCells(), kSquares}));
    const VX_ProgramResult result = Run({"--quiet", "--page-time", "0.000001", "two.pdf", "out.pdf"});
    EXPECT_EQ(3, result.status) << result.err;
    EXPECT_NE(std::string::npos,
              result.err.find("two.pdf: page 1: warning: left as it was: not done within 1e-06 s (--page-time)\n"))
        << result.err;
    EXPECT_NE(std::string::npos,
              result.err.find("two.pdf: page 2: warning: left as it was: not done within 1e-06 s (--page-time)\n"))
        << result.err;
    EXPECT_EQ(0u, result.out.rfind("out.pdf: 0 pages trapped, 2 left as they were, 0 traps made, ", 0)) << result.out;
    EXPECT_EQ(0, QpdfCheck("out.pdf"));
    EXPECT_EQ(PageView("two.pdf", 0), PageView("out.pdf", 0));
    EXPECT_EQ(PageView("two.pdf", 1), PageView("out.pdf", 1));
    // The progress shows each page's start and no end.
    const VX_ProgramResult shown = Run({"--page-time", "0.000001", "two.pdf", "shown.pdf"});
    EXPECT_EQ(3, shown.status) << shown.err;
    EXPECT_EQ(0u, shown.err.rfind("two.pdf: page 1 of 2: Analyzing Page 0%\ntwo.pdf: page 1: warning: left as it was: ",
                                  0))
        << shown.err;
    EXPECT_NE(std::string::npos,
              shown.err.find("\ntwo.pdf: page 2 of 2: Analyzing Page 0%\ntwo.pdf: page 2: warning: left as it was: "))
        << shown.err;
    EXPECT_EQ(std::string::npos, shown.err.find("100%")) << shown.err;

    // A limit the page keeps changes nothing.
    const VX_ProgramResult kept = Run({"--quiet", "--page-time", "600", "two.pdf", "kept.pdf"});
    const VX_ProgramResult plain = Run({"--quiet", "two.pdf", "plain.pdf"});
    EXPECT_EQ(0, kept.status) << kept.err;
    EXPECT_EQ(PageContent("plain.pdf", 1), PageContent("kept.pdf", 1));
    EXPECT_NE(PageContent("two.pdf", 1), PageContent("kept.pdf", 1));
}

TEST_F(Vxtrap, HelpAndVersionGoToStandardOutput)
{
    const VX_ProgramResult help = Run({"--help"});
    EXPECT_EQ(0, help.status);
    EXPECT_EQ(0u, help.out.rfind("usage: vxtrap [OPTIONS] INPUT.pdf OUTPUT.pdf\n", 0));
    EXPECT_NE(std::string::npos, help.out.find("--display-options LIST"));
    const VX_ProgramResult version = Run({"--version"});
    EXPECT_EQ(0, version.status);
    EXPECT_EQ(0u, version.out.rfind("vxtrap ", 0));
    EXPECT_EQ("", help.err + version.err);
}

// The plates of page 1 as Ghostscript's tiffsep device separates them at
// 72 dpi without anti-aliasing, by colorant name (255 no ink, rows from the
// top); empty when gs is missing or fails.
std::map<std::string, std::vector<unsigned char>> TiffsepPlates(const fs::path& pdf)
{
    std::map<std::string, std::vector<unsigned char>> plates;
    for (auto& [name, plate] : VX_TiffsepPlates(pdf.string(), 72))
        plates[name] = std::move(plate.gray);
    return plates;
}

// A trap-set file holding a trap width and keep-away on.
std::string KeepAwaySet(double width)
{
    return VX_MakePdf({"<< /Type /Catalog /VAXO_Preferences << /TW " + std::to_string(width) +
                           " /VAXO_KEEPAWAY true >> >>"},
                      "%VaxoTrapParams-1.0\n");
}

TEST_F(Vxtrap, DeleteTrapsAndKeepAwayOnATrappedPage)
{
    if (!VX_HaveTool("gs") || !VX_HaveTool("qpdf"))
        GTEST_SKIP() << "ghostscript or qpdf not installed";
    WriteFile(m_Dir / "keepaway.vxp", KeepAwaySet(4.0));
    // The page as the display-list operation leaves it, and trapped.
    ASSERT_EQ(0, Run({"--quiet", "--run", "CreateDisplayList", "squares.pdf", "analysed.pdf"}).status);
    const VX_ProgramResult trapped = Run({"--quiet", "--width", "4", "squares.pdf", "trapped.pdf"});
    ASSERT_EQ(0, trapped.status) << trapped.err;

    const VX_ProgramResult deleted = Run({"--quiet", "--run", "DeleteTraps", "trapped.pdf", "untrapped.pdf"});
    ASSERT_EQ(0, deleted.status) << deleted.err;
    EXPECT_EQ(0u, deleted.out.rfind("untrapped.pdf: 1 page trapped, 0 left as they were, 0 traps made", 0))
        << deleted.out;
    EXPECT_EQ(0, QpdfCheck("untrapped.pdf"));
    const auto analysed = TiffsepPlates(m_Dir / "analysed.pdf");
    ASSERT_EQ(4u, analysed.size());
    EXPECT_NE(analysed, TiffsepPlates(m_Dir / "trapped.pdf")) << "the traps paint nothing";
    EXPECT_EQ(analysed, TiffsepPlates(m_Dir / "untrapped.pdf"));

    const VX_ProgramResult kept = Run({"--quiet", "--run", "KeepAway", "--params", "keepaway.vxp", "trapped.pdf",
                                       "keptaway.pdf"});
    ASSERT_EQ(0, kept.status) << kept.err;
    EXPECT_EQ(0, QpdfCheck("keptaway.pdf"));
    // Ink is taken away only along the cyan square's outline (80..120 on a
    // page of 200, rows from the top), within the keep-away width.
    const auto away = TiffsepPlates(m_Dir / "keptaway.pdf");
    ASSERT_EQ(analysed.size(), away.size());
    int lighter = 0;
    int outside = 0;
    for (const auto& [name, plate] : analysed) {
        const std::vector<unsigned char>& other = away.at(name);
        ASSERT_EQ(plate.size(), other.size());
        for (std::size_t i = 0; i < plate.size(); ++i) {
            if (other[i] <= plate[i])
                continue;
            ++lighter;
            const int x = static_cast<int>(i % 200);
            const int y = 199 - static_cast<int>(i / 200);
            const int inside = std::min(std::min(x - 80, 119 - x), std::min(y - 80, 119 - y));
            outside += std::abs(inside) > 5 ? 1 : 0;
        }
    }
    EXPECT_GT(lighter, 0) << "no ink was kept away";
    EXPECT_EQ(0, outside);

    // Without a trap set, or with a file that holds none: one line, nothing saved.
    const std::vector<std::string> before = NewFiles();
    const struct {
        std::vector<std::string> args;
        std::string err;
    } refused[] = {
        {{"--run", "KeepAway", "trapped.pdf", "none.pdf"},
         "vxtrap: --run KeepAway needs the keep-away trap set of --params FILE\n"},
        {{"--run", "KeepAway", "--params", "squares.pdf", "trapped.pdf", "none.pdf"},
         "squares.pdf: not a trap-set file\n"},
    };
    for (const auto& c : refused) {
        const VX_ProgramResult result = Run(c.args);
        // Without --params the command line is wrong.
        EXPECT_EQ(c.err[0] == 'v' ? 2 : 1, result.status);
        EXPECT_EQ(c.err, result.err.substr(0, c.err.size()));
        EXPECT_EQ(before, NewFiles());
    }
}

// Two squares, the cyan one with a halftone of its own marked as an object
// screen, on a page whose screening entries say it has object screens.
std::string ScreenedPdf()
{
    return VX_MakePdf(
        {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R /Resources << /ExtGState << /GS1 5 0 R "
         ">> >> /VAXO_Tools << /TesselaInfo << /HasObjectScreens true /HasCustomScreens true >> >> >>",
         VX_PdfStream("", "0 0 1 0 k 40 40 120 120 re f\n/VAXO_ElementScreened << /VAXO_TesselaScreenName (Round 60) "
                          ">> BDC /GS1 gs 1 0 0 0 k 80 80 40 40 re f EMC\n"),
         "<< /Type /ExtGState /HT << /HalftoneType 1 /Frequency 60 /Angle 45 /SpotFunction /Round >> >>"});
}

// What qpdf --json says of page 1: how many graphics states its content
// selects that carry a halftone, and its "HasObjectScreens" entry.
std::string ScreenView(const fs::path& pdf)
{
    const std::string script =
        "import base64, json, re, sys\n"
        "doc = json.load(sys.stdin)\n"
        "objs = doc['qpdf'][1]\n"
        "def get(v):\n"
        "    while isinstance(v, str) and v.endswith(' R'):\n"
        "        o = objs['obj:' + v]\n"
        "        v = o['stream'] if 'stream' in o else o['value']\n"
        "    return v\n"
        "page = get(doc['pages'][0]['object'])\n"
        "contents = get(page['/Contents'])\n"
        "contents = contents if isinstance(contents, list) else [page['/Contents']]\n"
        "text = b''.join(base64.b64decode(get(c)['data']) for c in contents).decode('latin-1')\n"
        "states = get(get(page.get('/Resources', {})).get('/ExtGState', {}))\n"
        "used = re.findall(r'/([^\\s/]+)\\s+gs', text)\n"
        "halftones = sum(1 for n in used if '/HT' in get(states.get('/' + n, {})))\n"
        "info = get(get(page.get('/VAXO_Tools', {})).get('/TesselaInfo', {}))\n"
        "print('halftones=%d HasObjectScreens=%s' % (halftones, info.get('/HasObjectScreens')))\n";
    const fs::path file = pdf.parent_path() / "screens.py";
    WriteFile(file, script);
    std::string text;
    VX_RunTool("qpdf --json=2 --json-stream-data=inline --decode-level=generalized '" + pdf.string() +
                   "' | python3 '" + file.string() + "'",
               &text);
    fs::remove(file);
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

TEST_F(Vxtrap, DeletedScreensLeaveNoObjectScreen)
{
    if (!VX_HaveTool("qpdf") || !VX_HaveTool("python3"))
        GTEST_SKIP() << "qpdf or python3 not installed";
    WriteFile(m_Dir / "screened.pdf", ScreenedPdf());
    ASSERT_EQ("halftones=1 HasObjectScreens=True", ScreenView(m_Dir / "screened.pdf"));
    const struct {
        const char* output;
        std::vector<std::string> first;
    } cases[] = {
        {"unscreened.pdf", {}},
        {"analysed.pdf", {"--run", "CreateDisplayList"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.first;
        for (const char* entry : {"ScanForScreen", "DeleteScreens", "CommitScreening"})
            args.insert(args.end(), {"--run", entry});
        args.insert(args.end(), {"--quiet", "screened.pdf", c.output});
        const VX_ProgramResult result = Run(args);
        ASSERT_EQ(0, result.status) << c.output << ": " << result.err;
        EXPECT_EQ(0, QpdfCheck(c.output));
        EXPECT_EQ("halftones=0 HasObjectScreens=False", ScreenView(m_Dir / c.output)) << c.output;
    }
}

// CMYK fills, the spot colours Gold and Teal, a DeviceCMYK image and black
// text on a page of 200 x 200.
std::string PlatesPdf()
{
    const std::string image("\xff\x00\x00\x00\x00\xff\x00\x00\x00\x00\xff\x00\x30\x30\x30\x80", 16);
    return VX_MakePdf(
        {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R /Resources << /ColorSpace << /CS0 "
         "[/Separation /Gold /DeviceCMYK 5 0 R] /CS1 [/Separation /Teal /DeviceCMYK 6 0 R] >> /Font << /F1 7 0 R >> "
         "/XObject << /Im1 8 0 R >> >> >>",
         VX_PdfStream("", "0.2 0.4 0 0 k 10 10 180 60 re f\n0 0.7 0.9 0 k 10 80 60 60 re f\n"
                          "/CS0 cs 0.8 scn 80 80 50 50 re f\n/CS1 cs 0.5 scn 140 80 50 50 re f\n"
                          "q 80 0 0 40 100 150 cm /Im1 Do Q\nBT /F1 30 Tf 0 0 0 1 k 20 150 Td (Ag) Tj ET\n"),
         "<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [0 0.2 1 0] /N 1 >>",
         "<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [0.9 0 0.4 0] /N 1 >>",
         "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
         VX_PdfStream("/Type /XObject /Subtype /Image /Width 2 /Height 2 /ColorSpace /DeviceCMYK /BitsPerComponent 8",
                      image)});
}

TEST_F(Vxtrap, SeparatePageWritesPlatesThatHoldTheirData)
{
    if (!VX_HaveTool("gs") || !VX_HaveTool("pdftoppm") || !VX_HaveTool("qpdf"))
        GTEST_SKIP() << "ghostscript, poppler-utils or qpdf not installed";
    WriteFile(m_Dir / "plates.pdf", PlatesPdf());
    const VX_ProgramResult result =
        Run({"--quiet", "--run", "SeparatePage", "--plates", "pictures", "plates.pdf", "out.pdf"});
    ASSERT_EQ(0, result.status) << result.err;
    // The job and its files are gone with the program: the plates file holds
    // everything it needs.
    EXPECT_EQ(0, QpdfCheck("out-plates.pdf"));
    const auto source = TiffsepPlates(m_Dir / "plates.pdf");
    const std::vector<std::string> names = {"Cyan", "Magenta", "Yellow", "Black", "Gold", "Teal"};
    ASSERT_EQ(names.size(), source.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        const std::string page = std::to_string(i + 1);
        ASSERT_EQ(0, VX_RunTool("pdftoppm -gray -aa no -aaVector no -r 72 -singlefile -f " + page + " -l " + page +
                                " '" + (m_Dir / "out-plates.pdf").string() + "' '" + (m_Dir / "plate").string() +
                                "'"));
        int width = 0;
        int height = 0;
        std::vector<unsigned char> gray;
        ASSERT_TRUE(VX_ReadPgm((m_Dir / "plate.pgm").string(), width, height, gray));
        fs::remove(m_Dir / "plate.pgm");
        const std::vector<unsigned char>& ink = source.at(names[i]);
        ASSERT_EQ(ink.size(), gray.size());
        // The two renderers place the outlines of images and glyphs by rules
        // of their own: only pixels inside an area of one ink are compared.
        int off = 0;
        int compared = 0;
        for (int y = 1; y + 1 < height; ++y)
            for (int x = 1; x + 1 < width; ++x) {
                const std::size_t k = static_cast<std::size_t>(y * width + x);
                bool inside = true;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        inside = inside && ink[k + static_cast<std::size_t>(dy * width + dx)] == ink[k];
                if (!inside)
                    continue;
                ++compared;
                off += std::abs(int(gray[k]) - int(ink[k])) > 1 ? 1 : 0;
            }
        EXPECT_GT(compared, width * height / 2);
        EXPECT_EQ(0, off) << "pixels more than one grey level from the source's plate";
        // Its picture beside it.
        std::ifstream png(m_Dir / "pictures" / ("page1-" + names[i] + ".png"), std::ios::binary);
        char signature[8] = {};
        png.read(signature, 8);
        EXPECT_EQ(std::string("\x89PNG\r\n\x1a\n", 8), std::string(signature, 8));
    }

    // Before and after trapping.
    ASSERT_EQ(0, Run({"--quiet", "--run", "SeparatePage", "--run", "TrapPage", "--run", "SeparatePage", "--plates",
                      "both", "squares.pdf", "trapped.pdf"})
                     .status);
    for (const char* picture : {"page1-Cyan.png", "page1-trapped-Cyan.png", "page1-Yellow.png",
                                "page1-trapped-Yellow.png"})
        EXPECT_TRUE(fs::exists(m_Dir / "both" / picture)) << picture;
    EXPECT_EQ(0, QpdfCheck("trapped-plates.pdf"));

    // The plates asked for; a name the details lack is one line, nothing saved.
    ASSERT_EQ(0, Run({"--quiet", "--run", "SeparatePage", "--colorants", "Teal", "plates.pdf", "teal.pdf"}).status);
    std::string pages;
    VX_RunTool("qpdf --show-npages '" + (m_Dir / "teal-plates.pdf").string() + "'", &pages);
    EXPECT_EQ("1\n", pages);
    const std::vector<std::string> before = NewFiles();
    const VX_ProgramResult unknown =
        Run({"--run", "SeparatePage", "--colorants", "Gold,Nope", "plates.pdf", "nope.pdf"});
    EXPECT_EQ(1, unknown.status);
    EXPECT_EQ("--colorants: Nope is no colorant of the trapping details\n", unknown.err);
    EXPECT_EQ(before, NewFiles());
}

// The plates file of a two-page input: every plate's separation info names
// the plates of its own page (pages from 1, as qpdf numbers them), as the
// separation regrouper reads them, with and without --colorants.
TEST_F(Vxtrap, SeparatePageOfTwoPagesNamesEachPagesPlatesInItsSeparationInfo)
{
    if (!VX_HaveTool("qpdf") || !VX_HaveTool("python3"))
        GTEST_SKIP() << "qpdf or python3 not installed";
    WriteFile(m_Dir / "one.pdf", PlatesPdf());
    ASSERT_EQ(0, VX_RunTool("cd '" + m_Dir.string() + "' && qpdf --empty --pages one.pdf one.pdf -- two.pdf"));
    WriteFile(m_Dir / "groups.py",
              "import json, sys\n"
              "doc = json.load(open(sys.argv[1]))\n"
              "objects = doc['qpdf'][1]\n"
              "pages = [p['object'] for p in doc['pages']]\n"
              "def value(v):\n"
              "    return objects['obj:' + v]['value'] if isinstance(v, str) and v.endswith(' R') else v\n"
              "for p in pages:\n"
              "    info = value(value(p).get('/SeparationInfo', {}))\n"
              "    group = [pages.index(q) + 1 for q in value(info.get('/Pages', []))]\n"
              "    print(info.get('/DeviceColorant'), ' '.join(map(str, group)))\n");
    const struct {
        std::vector<std::string> colorants;
        std::string groups;
    } cases[] = {
        {{},
         "/Cyan 1 2 3 4 5 6\n/Magenta 1 2 3 4 5 6\n/Yellow 1 2 3 4 5 6\n/Black 1 2 3 4 5 6\n/Gold 1 2 3 4 5 6\n"
         "/Teal 1 2 3 4 5 6\n/Cyan 7 8 9 10 11 12\n/Magenta 7 8 9 10 11 12\n/Yellow 7 8 9 10 11 12\n"
         "/Black 7 8 9 10 11 12\n/Gold 7 8 9 10 11 12\n/Teal 7 8 9 10 11 12\n"},
        {{"--colorants", "Teal,Black"}, "/Black 1 2\n/Teal 1 2\n/Black 3 4\n/Teal 3 4\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"--quiet", "--run", "SeparatePage"};
        args.insert(args.end(), c.colorants.begin(), c.colorants.end());
        args.insert(args.end(), {"two.pdf", "out.pdf"});
        const VX_ProgramResult result = Run(args);
        ASSERT_EQ(0, result.status) << result.err;
        EXPECT_EQ(0, QpdfCheck("out-plates.pdf"));
        ASSERT_EQ(0, VX_RunTool("cd '" + m_Dir.string() + "' && qpdf --json=2 out-plates.pdf plates.json"));
        std::string groups;
        VX_RunTool("cd '" + m_Dir.string() + "' && python3 groups.py plates.json", &groups);
        EXPECT_EQ(c.groups, groups);
    }
}

// Ghostscript's plates of a page, by ink: 200 x 200 pixels at 72 dpi, one
// pixel a point, row 0 at the top; values are ink (0 none, 255 full).
struct Plates {
    std::map<std::string, std::vector<unsigned char>> ink;
    int At(const std::string& name, int x, int yFromBottom) const
    {
        return ink.at(name)[static_cast<std::size_t>((199 - yFromBottom) * 200 + x)];
    }
};

bool Separate(const fs::path& dir, const std::string& file, Plates& plates)
{
    const std::string out = (dir / (file + ".tif")).string();
    if (VX_RunTool("gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=tiffsep -r72 -dTextAlphaBits=1 -dGraphicsAlphaBits=1 "
                   "-sCompression=none -sOutputFile='" + out + "' '" + (dir / file).string() + "'") != 0)
        return false;
    for (const char* name : {"Cyan", "Magenta", "Yellow", "Black"}) {
        int width = 0, height = 0;
        std::vector<unsigned char> grey;
        if (!VX_ReadGrayTiff((dir / (file + "(" + name + ").tif")).string(), width, height, grey) || width != 200 ||
            height != 200)
            return false;
        for (unsigned char& v : grey)
            v = static_cast<unsigned char>(255 - v);
        plates.ink[name] = grey;
    }
    return true;
}

// Fixtures trapped with a trap width of 4 points and separated by
// Ghostscript before and after.
TEST_F(Vxtrap, TrapsChangeThePlatesWhereTheyShould)
{
    if (!VX_HaveTool("gs") || !VX_HaveTool("qpdf"))
        GTEST_SKIP() << "gs or qpdf missing";
    const std::string helvetica = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>";
    const std::string spot = "[/Separation /Spot /DeviceCMYK << /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] "
                             "/C1 [0 0.9 0.7 0] /N 1 >>]";
    WriteFile(m_Dir / "text.pdf",
              VX_MakePdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                          "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R "
                          "/Resources << /Font << /F1 " + helvetica + " >> >> >>",
                          VX_PdfStream("", "0.3 0 0 0 k 20 20 160 160 re f\n"
                                           "BT /F1 60 Tf 0 0 0 1 k 30 80 Td (IH) Tj ET\n")}));
    WriteFile(m_Dir / "spot.pdf",
              VX_MakePdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                          "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R "
                          "/Resources << /ColorSpace << /CS0 " + spot + " >> >> >>",
                          VX_PdfStream("", "0 0.6 0.6 0 k 20 60 160 80 re f\n/CS0 cs 1 scn 10 90 180 20 re f\n")}));
    WriteFile(m_Dir / "plain.pdf", PagesPdf({"0.5 0 0 0 k 40 40 120 120 re f\n"}));
    for (const char* name : {"squares", "text", "spot", "plain"}) {
        SCOPED_TRACE(name);
        const std::string in = std::string(name) + ".pdf", out = std::string(name) + "-trapped.pdf";
        const VX_ProgramResult result = Run({"--quiet", "--width", "4", in, out});
        ASSERT_EQ(0, result.status) << result.err;
        EXPECT_EQ(0, QpdfCheck(out));
        Plates before, after;
        ASSERT_TRUE(Separate(m_Dir, in, before));
        ASSERT_TRUE(Separate(m_Dir, out, after));
        const std::string kind = name;
        if (kind == "squares") {
            // Yellow spreads into the cyan square (80..120) by the trap
            // width along every side; the middle stays clear, cyan stays.
            for (const auto& [x, y] : std::vector<std::pair<int, int>>{{81, 100}, {118, 100}, {100, 81}, {100, 118}}) {
                EXPECT_EQ(0, before.At("Yellow", x, y)) << x << "," << y;
                EXPECT_GT(after.At("Yellow", x, y), 0) << x << "," << y;
            }
            EXPECT_EQ(0, after.At("Yellow", 100, 100));
            EXPECT_EQ(0, after.At("Yellow", 90, 100)) << "wider than the trap width";
            EXPECT_EQ(before.ink.at("Cyan"), after.ink.at("Cyan"));
        } else if (kind == "text") {
            // Black text overprints: the cyan tint is whole under it.
            int holesBefore = 0, holesAfter = 0;
            for (int y = 21; y < 179; ++y)
                for (int x = 21; x < 179; ++x) {
                    holesBefore += before.At("Cyan", x, y) == 0;
                    holesAfter += after.At("Cyan", x, y) == 0;
                }
            EXPECT_GT(holesBefore, 100) << "the text knocks the tint out before";
            EXPECT_EQ(0, holesAfter);
        } else if (kind == "spot") {
            // The band's edges (y 90 and 110, x 10..190) carry traps; no
            // pixel changes farther than the trap width from them.
            int changed = 0;
            for (const char* ink : {"Cyan", "Magenta", "Yellow", "Black"})
                for (int y = 0; y < 200; ++y)
                    for (int x = 0; x < 200; ++x)
                        if (before.At(ink, x, y) != after.At(ink, x, y)) {
                            ++changed;
                            const bool nearEdge = std::abs(y - 90) <= 5 || std::abs(y - 110) <= 5 ||
                                                  std::abs(x - 20) <= 5 || std::abs(x - 180) <= 5;
                            EXPECT_TRUE(nearEdge) << ink << " " << x << "," << y;
                        }
            EXPECT_GT(changed, 0);
        } else {
            EXPECT_EQ(before.ink, after.ink) << "a page without colour boundaries is unchanged";
        }
    }
}

// Type 3 text keeps its place and size: black glyphs of a font whose matrix
// is [0.0001 0 0 0.0001 0 0] (16.16 holds it as 7/65536, 6.8 % large) on a
// yellow tint, an uncoloured glyph written back as text and a coloured one
// that trapping draws as its own paths. The black overprints and no trap
// is black, so the Black plate comes out as it went in; text moved along
// the line or drawn larger changes it.
TEST_F(Vxtrap, Type3TextKeepsItsPlaceAndSize)
{
    if (!VX_HaveTool("gs") || !VX_HaveTool("qpdf"))
        GTEST_SKIP() << "gs or qpdf missing";
    const struct {
        const char* name;
        const char* glyph;
    } cases[] = {{"uncoloured", "10000 0 0 0 6000 7000 d1 0 0 6000 7000 re f"},
                 {"coloured", "10000 0 d0 0 0 0 1 k 0 0 6000 7000 re f"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string in = std::string(c.name) + ".pdf", out = std::string(c.name) + "-trapped.pdf";
        WriteFile(m_Dir / in,
                  VX_MakePdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                              "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R "
                              "/Resources << /Font << /T3 5 0 R >> >> >>",
                              VX_PdfStream("", "0 0 0.5 0 k 10 10 180 180 re f\n"
                                               "BT /T3 50 Tf 0 0 0 1 k 20 80 Td (AAA) Tj ET\n"),
                              "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 6000 7000] "
                              "/FontMatrix [0.0001 0 0 0.0001 0 0] /CharProcs << /box 6 0 R >> "
                              "/Encoding << /Type /Encoding /Differences [65 /box] >> /FirstChar 65 "
                              "/LastChar 65 /Widths [10000] /Resources << >> >>",
                              VX_PdfStream("", c.glyph)}));
        const VX_ProgramResult result = Run({"--quiet", "--width", "1", in, out});
        ASSERT_EQ(0, result.status) << result.err;
        EXPECT_EQ(0, QpdfCheck(out));
        Plates before, after;
        ASSERT_TRUE(Separate(m_Dir, in, before));
        ASSERT_TRUE(Separate(m_Dir, out, after));
        // Three boxes of 30 x 35 pt at x 20, 70 and 120.
        EXPECT_EQ(3 * 30 * 35, std::count(before.ink["Black"].begin(), before.ink["Black"].end(), 255));
        EXPECT_TRUE(before.ink["Black"] == after.ink["Black"]);
        EXPECT_NE(before.ink["Yellow"], after.ink["Yellow"]) << "the boxes are trapped";
    }
}

// A form whose own resources lack the font and two of the images its content
// names, which the page's resources hold (Ghostscript and poppler draw them
// from there): the page is trapped, and its plates keep the three images
// and the text.
TEST_F(Vxtrap, FormsDrawWithThePageResourcesTheirOwnLack)
{
    if (!VX_HaveTool("gs") || !VX_HaveTool("qpdf"))
        GTEST_SKIP() << "gs or qpdf missing";
    WriteFile(m_Dir / "form.pdf", VX_FormUsingPageResourcesPdf());
    const VX_ProgramResult result = Run({"--quiet", "--width", "1", "form.pdf", "form-trapped.pdf"});
    ASSERT_EQ(0, result.status) << result.err;
    EXPECT_EQ(0, QpdfCheck("form-trapped.pdf"));
    for (const char* file : {"form.pdf", "form-trapped.pdf"}) {
        SCOPED_TRACE(file);
        const auto plates = VX_TiffsepPlates((m_Dir / file).string(), 72);
        ASSERT_EQ(plates.count("Black"), 1u);
        auto ink = [&](const char* name, int x, int y) {
            const VX_TiffsepPlate& plate = plates.at(name);
            return 255 - plate.gray[static_cast<std::size_t>((plate.height - 1 - y) * plate.width + x)];
        };
        // The centres of the cyan, magenta and yellow squares.
        EXPECT_EQ(ink("Cyan", 40, 40), 255);
        EXPECT_EQ(ink("Magenta", 110, 40), 255);
        EXPECT_EQ(ink("Yellow", 180, 40), 255);
        int text = 0;  // "FORM" in full black between x 10 and 75, y 150 and 168
        for (int y = 150; y < 168; ++y)
            for (int x = 10; x < 75; ++x)
                text += ink("Black", x, y) == 255 ? 1 : 0;
        EXPECT_GT(text, 100);
    }
}

// The generated artwork of the trap-quality check, trapped at 1 pt and
// judged as that check judges a page: Ghostscript's plates at 144 dpi before
// and after, each process plate shifted by the trap width (2 px) in four
// directions. No ink is lost (keep-away is off), nothing changes farther
// than the trap width and a pixel from a colour edge of the original, and a
// page without colour boundaries (the rich black on paper and on white, the
// stroke hidden under the border, lines of text set word by word) stays
// pixel for pixel as it was under Ghostscript (and MuPDF where it has no
// text: trapping embeds the URW program of a standard face the file does not
// embed, and MuPDF draws the bare face with glyphs of its own). The artwork states stroke adjustment itself, so
// that the plates show what the traps do, not how a renderer adjusts
// strokes when a page says nothing.
namespace {

// Plates of HEIGHT equal rows, pixel i inked 255 on plate k where bit k of
// INKS[i] is set (1 cyan, 2 magenta, 4 yellow, 8 black).
VX_Plates InkRows(const std::vector<unsigned>& inks, int height)
{
    VX_Plates plates;
    plates.width = static_cast<int>(inks.size());
    plates.height = height;
    plates.ink.assign(4, std::vector<unsigned char>(inks.size() * static_cast<std::size_t>(height), 0));
    for (int y = 0; y < height; ++y)
        for (std::size_t i = 0; i < inks.size(); ++i)
            for (std::size_t k = 0; k < 4; ++k)
                if (inks[i] & (1u << k))
                    plates.ink[k][static_cast<std::size_t>(y) * inks.size() + i] = 255;
    return plates;
}

}  // namespace

// The measure on a row of six pixels, shift 2, worked out by hand: yellow,
// yellow, a black hairline, then blue (cyan and magenta). Before: the yellow
// plate moved left opens pixels 0 (from the hairline at 2) and 1 (from the
// blue at 3, across the hairline), the black plate moved either way opens
// the hairline (from yellow at 0, from blue at 4): 4 gaps, 1 across. After
// the hairline overprints the blue's inks, only the two yellow ones open.
TEST(TrapEffect, GapsAcrossAThirdColourAreCountedApart)
{
    const unsigned C = 1, M = 2, Y = 4, K = 8;
    const VX_Plates before = InkRows({Y, Y, K, C | M, C | M, C | M}, 1);
    const VX_Plates after = InkRows({Y, Y, C | M | K, C | M, C | M, C | M}, 1);
    const VX_TrapEffect e = VX_MeasureTrapEffect(before, after, 2);
    EXPECT_EQ(4, e.opened);
    EXPECT_EQ(1, e.openedAcross);
    EXPECT_EQ(2, e.remaining);
    EXPECT_EQ(1, e.remainingAcross);
    EXPECT_EQ(0, e.moved);
    EXPECT_EQ(0, e.lost);
    EXPECT_DOUBLE_EQ(0.5, e.Closed());
    EXPECT_DOUBLE_EQ(2.0 / 3.0, e.ClosedWhereColoursMeet());
}

// Colours the coarse drawing shows side by side but a finer one shows
// apart: a row of black, black, red, red (red: magenta and yellow), shift
// 2, worked by hand. The black plate moved left opens pixels 0 and 1 (from
// the red at 2 and 3); after a trap of red over pixel 1 only pixel 0 opens.
// Twice as fine (8 x 2), the black and the red either meet between fine
// pixels 3 and 4, or a fine pixel of paper lies between them (a slit of a
// quarter pixel): then every one of those gaps is apart, and of the gaps
// where the colours meet none is left.
TEST(TrapEffect, GapsBetweenColoursAFinerDrawingShowsApartAreCountedApart)
{
    const unsigned M = 2, Y = 4, K = 8, R = M | Y;
    const VX_Plates before = InkRows({K, K, R, R}, 1), after = InkRows({K, K | R, R, R}, 1);
    struct Case {
        const char* fine;
        std::vector<unsigned> row;
        long openedApart, remainingApart;
        double closedWhereColoursMeet;
    };
    for (const Case& c : {Case{"meeting", {K, K, K, K, R, R, R, R}, 0, 0, 0.5},
                          Case{"a slit of paper", {K, K, K, 0, R, R, R, R}, 2, 1, 1.0}}) {
        SCOPED_TRACE(c.fine);
        const VX_TrapEffect e = VX_MeasureTrapEffect(before, after, 2, InkRows(c.row, 2), 2);
        EXPECT_EQ(2, e.opened);
        EXPECT_EQ(1, e.remaining);
        EXPECT_EQ(0, e.openedAcross);
        EXPECT_EQ(c.openedApart, e.openedApart);
        EXPECT_EQ(c.remainingApart, e.remainingApart);
        EXPECT_DOUBLE_EQ(c.closedWhereColoursMeet, e.ClosedWhereColoursMeet());
        EXPECT_EQ(0, e.far);
    }
    // Without the finer drawing nothing is apart.
    EXPECT_EQ(0, VX_MeasureTrapEffect(before, after, 2).openedApart);
}

// Gaps a line thinner than half a pixel opens: yellow, yellow, then black,
// shift 2, nothing trapped, the fine drawing four times as fine (16 x 4,
// yellow over fine columns 0 to 7 and 8 to 10 where the case says so).
// Worked by hand: with black in pixel 2 alone, the black plate moved right
// opens pixel 2 (from the yellow at 0) and the yellow plate moved left opens
// pixel 0 (from the black at 2): 2 gaps. Black one fine column wide is a
// hairline: no 2 x 2 square of fine pixels fits in it, so both gaps are
// thin, the black's own and the yellow's, which the hole the hairline
// knocks out of the yellow opens; two columns wide neither is. Black over
// pixels 2 and 3 opens 4 gaps; its ink reaching one fine column into pixel 2
// is the edge of a wider area, so
// none of them is thin.
TEST(TrapEffect, GapsALineThinnerThanHalfAPixelOpensAreCountedApart)
{
    const unsigned Y = 4, K = 8;
    // HAIR marks the coarse pixels a stroke too thin for the engine covers:
    // of the thin gaps, those within a pixel of one (at the gap or where
    // the moved plate comes from) count as hairline gaps too; a line the
    // fine drawing shows wider is no thin gap, marked or not.
    struct Case {
        const char* what;
        std::vector<unsigned> coarse, fine;
        std::vector<unsigned char> hair;
        long opened, thin, hairline;
    };
    const Case cases[] = {
        {"a hairline", {Y, Y, K, 0}, {Y, Y, Y, Y, Y, Y, Y, Y, K, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0}, 2, 2, 0},
        {"a hairline the engine leaves out", {Y, Y, K, 0}, {Y, Y, Y, Y, Y, Y, Y, Y, K, 0, 0, 0, 0, 0, 0, 0},
         {0, 0, 1, 0}, 2, 2, 2},
        {"a line half a pixel wide", {Y, Y, K, 0}, {Y, Y, Y, Y, Y, Y, Y, Y, K, K, 0, 0, 0, 0, 0, 0}, {0, 0, 1, 0}, 2, 0,
         0},
        {"the edge of a wider area", {Y, Y, K, K}, {Y, Y, Y, Y, Y, Y, Y, Y, Y, Y, Y, K, K, K, K, K}, {0, 0, 0, 0}, 4, 0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const VX_Plates page = InkRows(c.coarse, 1), fine = InkRows(c.fine, 4);
        const VX_TrapEffect e = VX_MeasureTrapEffect(page, page, 2, &fine, 4, nullptr, nullptr, nullptr, &c.hair);
        EXPECT_EQ(c.opened, e.opened);
        EXPECT_EQ(c.opened, e.remaining);
        EXPECT_EQ(0, e.openedAcross + e.openedApart);
        EXPECT_EQ(c.thin, e.openedThin);
        EXPECT_EQ(c.thin, e.remainingThin);
        EXPECT_EQ(c.hairline, e.openedHairline);
        EXPECT_EQ(c.hairline, e.remainingHairline);
    }
}

// Plates of WIDTH x HEIGHT pixels, full on the plates named (0 cyan ..
// 3 black) and empty on the others.
VX_Plates SolidPlates(int width, int height, std::initializer_list<std::size_t> full)
{
    VX_Plates plates;
    plates.width = width;
    plates.height = height;
    plates.ink.assign(4, std::vector<unsigned char>(static_cast<std::size_t>(width * height), 0));
    for (std::size_t k : full)
        plates.ink[k].assign(plates.ink[k].size(), 255);
    return plates;
}

// A slit the coarse drawing fills: a red row of 10 pixels whose pixel 2
// gains black after trapping, no colour edge anywhere on it, so the pixel
// is far. The fine drawing (twice as fine, 20 x 2) holds a grey slit one
// pixel wide in column S: its edge pixels are S - 1, S and S + 1. Trap width
// 1 px, so the pixel is judged against fine pixels within (1 + 1) x 2 = 4
// of its own, columns 4 and 5: columns 0 to 9. Slit at 10: edge pixel 9
// is within reach; at 11 the nearest, 10, is not.
TEST(TrapEffect, FarPixelsBesideASlitOfTheFineDrawingAreCountedApart)
{
    const auto page = [](int width, int height) { return SolidPlates(width, height, {1, 2}); };  // red
    VX_Plates before = page(10, 1), after = page(10, 1);
    after.ink[3][2] = 255;
    EXPECT_EQ(1, VX_MeasureTrapEffect(before, after, 1).far);
    struct Case {
        int slit;
        long far, farFine;
    };
    for (const Case c : {Case{10, 0, 1}, Case{11, 1, 0}}) {
        SCOPED_TRACE(c.slit);
        VX_Plates fine = page(20, 2);
        for (int y = 0; y < 2; ++y) {
            const std::size_t i = static_cast<std::size_t>(y * 20 + c.slit);
            fine.ink[1][i] = fine.ink[2][i] = 0;
            fine.ink[3][i] = 64;
        }
        const VX_TrapEffect e = VX_MeasureTrapEffect(before, after, 1, fine, 2);
        EXPECT_EQ(c.far, e.far);
        EXPECT_EQ(c.farFine, e.farFine);
        EXPECT_EQ(1, e.changed);
    }
}

// Two steps of two blends meet: a row of 12 pixels in cyan 223, magenta 195
// left of column 6 and 203 from it on, a step too weak (under 5 %) to count
// as a colour edge, so every changed pixel is far. Trap width 1 px: a pixel
// that takes a colour the original has within 2 pixels of it is counted
// apart, as a trap between the two steps; one that takes a colour found
// only farther away, or none of the row's, is not.
TEST(TrapEffect, FarPixelsTakingTheColourOfAWeakEdgeBesideThemAreCountedApart)
{
    VX_Plates before = SolidPlates(12, 1, {0, 1});
    before.ink[0].assign(12, 223);
    for (int x = 0; x < 12; ++x)
        before.ink[1][static_cast<std::size_t>(x)] = x < 6 ? 195 : 203;
    struct Case {
        const char* what;
        int x, magenta;
        long farWeak, farFaint;
    };
    const Case cases[] = {
        {"the step moved by two pixels", 4, 203, 1, 0},
        {"the step's colour three pixels off", 3, 203, 0, 0},
        {"a colour the row does not hold", 4, 240, 0, 0},
        {"within two levels", 4, 197, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VX_Plates after = before;
        after.ink[1][static_cast<std::size_t>(c.x)] = static_cast<unsigned char>(c.magenta);
        const VX_TrapEffect e = VX_MeasureTrapEffect(before, after, 1);
        EXPECT_EQ(1, e.far);
        EXPECT_EQ(c.farWeak, e.farWeak);
        EXPECT_EQ(c.farFaint, e.farFaint);
        // The far pixel that is neither is listed, to be judged again on a
        // finer drawing.
        using At = std::vector<std::pair<int, int>>;
        const At left = c.farWeak + c.farFaint == 0 ? At{{c.x, 0}} : At{};
        EXPECT_EQ(left, e.farLeftAt);
    }
}

// A window of the original drawn much finer holds a colour edge when two
// neighbouring pixels differ in their inked plates or by 5 % (13 of 255) in
// one plate's ink: a sliver of orange one pixel wide in black does, 12
// levels of magenta do not.
TEST(TrapEffect, AWindowHoldsAColourEdgeWhereTwoNeighboursDiffer)
{
    struct Case {
        const char* what;
        std::size_t plate;
        int ink;
        bool edge;
    };
    for (const Case& c : {Case{"a sliver of yellow", 2, 200, true}, Case{"a step of 5 % in black", 3, 212, true},
                          Case{"12 levels of black", 3, 213, false}}) {
        SCOPED_TRACE(c.what);
        VX_Plates window = SolidPlates(5, 5, {3});
        window.ink[3].assign(25, 225);
        window.ink[c.plate][static_cast<std::size_t>(2 * 5 + 4)] = static_cast<unsigned char>(c.ink);
        EXPECT_EQ(c.edge, VX_HasColourEdge(window));
    }
    EXPECT_FALSE(VX_HasColourEdge(VX_Plates{}));
}

// A row of 10 black pixels over yellow, no colour edge on it; pixel 5
// changes. Ink added under full black on both pages (black overprint
// keeping the yellow and adding cyan) is counted apart; under black that is
// not full, or with ink taken away, it is far; and faint as well when no
// plate changed by more than 2 of 255.
TEST(TrapEffect, InkAddedUnderFullBlackIsCountedApartFromFarChanges)
{
    struct Case {
        const char* what;
        int blackBefore, blackAfter, cyanAfter, yellowAfter;
        long far, underBlack, farFaint;
    };
    const Case cases[] = {
        {"cyan added under full black", 255, 255, 128, 200, 0, 1, 0},
        {"cyan added under 90 % black", 230, 230, 128, 200, 1, 0, 0},
        {"black made full over the yellow", 230, 255, 0, 200, 1, 0, 0},
        {"yellow taken from under full black", 255, 255, 0, 100, 1, 0, 0},
        {"two levels of cyan under 90 % black", 230, 230, 2, 200, 1, 0, 1},
        {"two levels of cyan, one of black", 230, 231, 2, 200, 1, 0, 1},
        {"three levels of cyan", 230, 230, 3, 200, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VX_Plates before;
        before.width = 10;
        before.height = 1;
        before.ink.assign(4, std::vector<unsigned char>(10, 0));
        before.ink[2].assign(10, 200);
        before.ink[3].assign(10, static_cast<unsigned char>(c.blackBefore));
        VX_Plates after = before;
        after.ink[0][5] = static_cast<unsigned char>(c.cyanAfter);
        after.ink[2][5] = static_cast<unsigned char>(c.yellowAfter);
        after.ink[3][5] = static_cast<unsigned char>(c.blackAfter);
        const VX_TrapEffect e = VX_MeasureTrapEffect(before, after, 1);
        EXPECT_EQ(1, e.changed);
        EXPECT_EQ(c.far, e.far);
        EXPECT_EQ(c.underBlack, e.underBlack);
        EXPECT_EQ(c.farFaint, e.farFaint);
    }
}

// Ink one renderer loses and another does not: on a row of 10 black
// pixels, pixel 5 loses its black under Ghostscript. MuPDF's drawings of
// the two pages, read from PAM files as mutool writes them (CMYK, with and
// without alpha), either lose it too, or keep it (counted apart), or are of
// another size: a pixel taller is a renderer's rounding and compared from
// the top left corner, two pixels wider is left out.
TEST(TrapEffect, InkLostUnderOneRendererOnlyIsCountedApart)
{
    VX_Plates before;
    before.width = 10;
    before.height = 1;
    before.ink.assign(4, std::vector<unsigned char>(10, 0));
    before.ink[3].assign(10, 255);
    VX_Plates after = before;
    after.ink[3][5] = 0;
    ASSERT_EQ(1, VX_MeasureTrapEffect(before, after, 1).lost);

    const fs::path dir = fs::path(testing::TempDir()) / ("trap-effect-pam-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // A W x H drawing, black everywhere but at pixel 5 of row 0 when LOSE.
    const auto pam = [&](const std::string& name, int w, int h, int depth, bool lose) {
        std::ofstream out(dir / name, std::ios::binary);
        out << "P7\nWIDTH " << w << "\nHEIGHT " << h << "\nDEPTH " << depth << "\nMAXVAL 255\nTUPLTYPE "
            << (depth == 5 ? "CMYK_ALPHA" : "CMYK") << "\nENDHDR\n";
        for (int i = 0; i < w * h; ++i)
            for (int k = 0; k < depth; ++k)
                out.put(static_cast<char>(k == 3 ? (lose && i == 5 ? 0 : 255) : k == 4 ? 255 : 0));
        return (dir / name).string();
    };
    struct Case {
        const char* what;
        int width, height, depth;
        bool loses;
        long oneRenderer;
    };
    for (const Case& c : {Case{"MuPDF loses it too", 10, 1, 4, true, 0}, Case{"MuPDF keeps it", 10, 1, 4, false, 1},
                          Case{"with alpha, a pixel taller", 10, 2, 5, false, 1},
                          Case{"two pixels wider", 12, 1, 4, false, 0}}) {
        SCOPED_TRACE(c.what);
        VX_Plates otherBefore, otherAfter;
        ASSERT_TRUE(VX_ReadCmykPam(pam("before.pam", c.width, c.height, c.depth, false), otherBefore));
        ASSERT_TRUE(VX_ReadCmykPam(pam("after.pam", c.width, c.height, c.depth, c.loses), otherAfter));
        const VX_TrapEffect e = VX_MeasureTrapEffect(before, after, 1, nullptr, 1, &otherBefore, &otherAfter);
        EXPECT_EQ(1, e.lost);
        EXPECT_EQ(c.oneRenderer, e.lostOneRenderer);
    }
    VX_Plates rgb;
    EXPECT_FALSE(VX_ReadCmykPam(pam("rgb.pam", 2, 2, 3, false), rgb));
    fs::remove_all(dir);
}

// A black row of 4 pixels whose pixel 2 loses its black, and the same row
// drawn three times finer (12 x 3): the loss at the finer drawing covers
// the given columns of pixel 2's block (6, 7, 8), on all three rows. Lost
// on one column of three (3 of 9 fine pixels) is a strip narrower than half
// a pixel; on two columns (6 of 9) it is ink lost. A loss MuPDF does not
// see is counted there, not again as thin; a finer drawing of another size
// is left out.
TEST(TrapEffect, InkLostInAStripNarrowerThanHalfAPixelIsCountedApart)
{
    const auto row = [](int w, int h) { return SolidPlates(w, h, {3}); };  // black
    const VX_Plates before = row(4, 1), fine = row(12, 3);
    VX_Plates after = before;
    after.ink[3][2] = 0;
    struct Case {
        const char* what;
        std::vector<int> fineColumns;
        bool otherKeeps;
        int fineWidth;
        long thin, oneRenderer;
    };
    for (const Case& c : {Case{"one fine column", {6}, false, 12, 1, 0}, Case{"two fine columns", {6, 7}, false, 12, 0, 0},
                          Case{"none at all", {}, false, 12, 1, 0}, Case{"MuPDF keeps it", {6}, true, 12, 0, 1},
                          Case{"finer drawing of another size", {6}, false, 13, 0, 0}}) {
        SCOPED_TRACE(c.what);
        VX_Plates fineBefore = c.fineWidth == 12 ? fine : row(c.fineWidth, 3), fineAfter = fineBefore;
        for (int u : c.fineColumns)
            for (int v = 0; v < 3; ++v)
                fineAfter.ink[3][static_cast<std::size_t>(v * c.fineWidth + u)] = 0;
        if (c.fineWidth != 12)
            fineAfter = fine;
        const VX_Plates otherAfter = c.otherKeeps ? before : after;
        const VX_TrapEffect e = VX_MeasureTrapEffect(before, after, 1, &fineBefore, 3, &before, &otherAfter, &fineAfter);
        EXPECT_EQ(1, e.lost);
        EXPECT_EQ(c.thin, e.lostThin);
        EXPECT_EQ(c.oneRenderer, e.lostOneRenderer);
    }
}

class VxtrapArtwork : public Vxtrap, public ::testing::WithParamInterface<bool> {};

TEST_P(VxtrapArtwork, TrapsCloseTheGapsAndChangeNothingElse)
{
    if (!VX_HaveTool("gs") || !VX_HaveTool("mutool") || !VX_HaveTool("python3"))
        GTEST_SKIP() << "gs, mutool or python3 missing";
    const fs::path art = m_Dir / "art";
    ASSERT_EQ(0, VX_RunTool("python3 '" + (fs::path(VX_SOURCE_ROOT) / "scripts/make-trap-artwork.py").string() +
                            "' --stroke-adjust false '" + art.string() + "' >/dev/null"));
    struct Row {
        const char* name;
        bool boundaries;   // two colours meet on the original
        long lostAllowed;  // plate pixels
        bool untouched;    // nothing may change
        double closedAtLeast = 0.95;
        long openedAtLeast = 1000;  // gap pixels before trapping
        bool faintLossAllowed = false;  // ink lost by at most 2/255: samples rounded to bytes
        bool fine = false;  // judged with the original drawn at 720 dpi, as the trap-quality check judges
                            // a page with gaps: the share closed is that of the gaps where the colours meet
    };
    // A see-through object is never trapped: a trap painted over it at full
    // strength would darken all of a thin one. Nor is its black set to
    // overprint, which would keep the colours below it at full strength. A transparency group painted
    // see-through stays a group: its objects drawn one by one would come out
    // at full strength. A page that composites its group in RGB is left as
    // it was (exit 3): every colour reaches its plates through RGB, where a
    // trap's overprint keeps no ink and black set to overprint would come
    // back as another colour. A lighter colour spreads under a rich black, which
    // keeps its own C, M and Y in the band. The coil's trap against the grey
    // runs its whole length, between the discs too. Text in a bitmap Type 3
    // font comes back as text, every glyph where it was, and so do squares
    // that a Type 3 glyph fills as a path. The trap in a dot's outline takes
    // half the outline's width (0.2 pt: a trap never eats a thin line), so
    // it cannot close all of a gap of the full trap width; the pixels it
    // touches beyond the outline, in the fill, gain yellow and keep the
    // fill's own blue. A stroke whose path runs over its own edges again and
    // again is trapped like one drawn once. The grey face over the yellow
    // ones gets a band of the trap width along its edge, with no spike
    // along the yellow faces' edges it hides. Where two curves of
    // continuous colour meet, the trap painted with one curve's samples keeps
    // the ink of the other curve under it. A blend ends with its last step,
    // though that step has no area: the cylinder's side is trapped against
    // the field, and the teal blend after it, clipped to a line, is not taken
    // for a part of the side drawn without its clip. Black lines far thinner
    // than a pixel over faces are not trapped; the gaps they open, drawn a
    // pixel wide, are counted apart, and those between the faces close.
    const Row rows[] = {{"richblack", false, 0, true}, {"edgestroke", false, 0, true}, {"plain", false, 0, true},
                        {"tips", true, 0, false},      {"outline", true, 0, false},    {"darkstroke", true, 0, false},
                        {"bars", true, 0, false},      {"mosaic", true, 0, false},     {"stripes", true, 0, false},
                        {"textimage", true, 0, false}, {"words", false, 0, true},      {"seethrough", true, 0, true},
                        {"linetip", true, 0, false},   {"grid", true, 0, false},       {"group", true, 0, true},
                        {"rgbgroup", true, 0, true},   {"richtint", true, 0, false},   {"coil", true, 0, false},
                        {"bitmapfont", false, 0, true}, {"squares", false, 0, true},
                        {"ringdots", true, 0, false, 0.8}, {"retrace", true, 0, false},
                        {"facets", true, 0, false, 0.95, 200}, {"hues", true, 0, false, 0.95, 1000, true},
                        {"cylinder", true, 0, false, 0.95, 900},
                        {"hairlines", true, 0, false, 0.95, 5000, false, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const fs::path in = art / (std::string(row.name) + ".pdf"), out = art / (std::string(row.name) + "-trapped.pdf");
        std::vector<std::string> args = {"--quiet", "--width", "1", in.string(), out.string()};
        if (GetParam())
            args.insert(args.begin(), "--shaping");
        const VX_ProgramResult result = Run(args);
        ASSERT_EQ(std::string(row.name) == "rgbgroup" ? 3 : 0, result.status) << result.err;
        VX_Plates before, after;
        ASSERT_TRUE(Separate144(in, before));
        ASSERT_TRUE(Separate144(out, after));
        VX_Plates finer;
        ASSERT_TRUE(!row.fine || Separate144(in, finer, 720));
        const VX_TrapEffect e = row.fine ? VX_MeasureTrapEffect(before, after, 2, finer, 5)
                                         : VX_MeasureTrapEffect(before, after, 2);
        EXPECT_EQ(row.boundaries, e.boundaries);
        EXPECT_LE(e.lost + e.lostMoved - (row.faintLossAllowed ? e.lostFaint : 0), row.lostAllowed) << "ink lost";
        EXPECT_EQ(0, e.far + e.farMoved) << "changed away from every colour edge";
        if (row.untouched) {
            EXPECT_EQ(0, e.changed);
            // Only the page without text is compared under MuPDF (above).
            const std::string a = MupdfCmyk(in), b = MupdfCmyk(out);
            EXPECT_GT(a.size(), 1000u);
            if (std::string(row.name) == "edgestroke" || std::string(row.name) == "seethrough" ||
                std::string(row.name) == "group") {
                EXPECT_TRUE(a == b) << "MuPDF draws the page differently";
            }
        } else {
            EXPECT_GT(e.opened, row.openedAtLeast);
            EXPECT_GE(row.fine ? e.ClosedWhereColoursMeet() : e.Closed(), row.closedAtLeast)
                << e.remaining << " of " << e.opened << " gap pixels left";
            if (row.fine) {
                EXPECT_GT(e.openedThin, row.openedAtLeast) << "gaps along the thin lines";
                EXPECT_GT(e.opened - e.openedThin - e.openedAcross - e.openedApart, row.openedAtLeast)
                    << "gaps where the colours meet";
            }
            EXPECT_LE(e.gapMoved, e.opened / 50) << "gap pixels beside pixels drawn one pixel over";
        }
    }
}

// Page PAGE of a manual installed with TeX Live's documentation, converted to
// CMYK as the trap check converts its pages, as DIR/cmyk.pdf.
bool ManualPageInCmyk(const fs::path& dir, const fs::path& manual, int page)
{
    const fs::path single = dir / "page.pdf", cmyk = dir / "cmyk.pdf";
    return VX_RunTool("qpdf --empty --pages '" + manual.string() + "' " + std::to_string(page) + " -- '" +
                      single.string() + "'") == 0 &&
           VX_RunTool("gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=pdfwrite -dPDFSETTINGS=/prepress "
                      "-sColorConversionStrategy=CMYK -sProcessColorModel=DeviceCMYK -o '" +
                      cmyk.string() + "' '" + single.string() + "' >/dev/null 2>&1") == 0;
}

// The trap effect of DIR/trapped.pdf on DIR/cmyk.pdf.
bool MeasureTrappedManualPage(const fs::path& dir, VX_TrapEffect& effect)
{
    return MeasureTrappedPage(dir / "cmyk.pdf", dir / "trapped.pdf", effect);
}

bool HaveManualTools()
{
    return VX_HaveTool("gs") && VX_HaveTool("qpdf") && VX_HaveTool("mutool");
}

// The matrix plot of pstricks-add's manual (page 94), whose 3,000 dots of
// slowly reddening colour make one blend, over flat dots. Its traps against the flat
// dots keep the blend's ink: the blend's image shows each dot in its own
// colour, and a flat tint over it paints the blend raised to that tint. Before,
// dots sharing a palette entry took one another's colours, and 19 plate
// pixels lost up to 25/255 of magenta. What Ghostscript still loses there
// (a few pixels) is its rounding: MuPDF's drawings of the two pages lose
// none of it.
TEST_F(Vxtrap, AMatrixPlotsTrapsKeepTheInkOfItsDots)
{
    const fs::path manual = "/usr/share/doc/texlive-doc/generic/pstricks-add/pstricks-add-doc.pdf";
    if (!fs::exists(manual))
        GTEST_SKIP() << manual << " not installed (texlive-pstricks-doc)";
    if (!HaveManualTools())
        GTEST_SKIP() << "gs, qpdf or mutool missing";
    ASSERT_TRUE(ManualPageInCmyk(m_Dir, manual, 94));
    const VX_ProgramResult result =
        Run({"--quiet", "--width", "1", (m_Dir / "cmyk.pdf").string(), (m_Dir / "trapped.pdf").string()});
    ASSERT_EQ(0, result.status) << result.err;
    VX_TrapEffect e;
    ASSERT_TRUE(MeasureTrappedManualPage(m_Dir, e));
    EXPECT_GT(e.changed, 100);  // traps were made
    EXPECT_LE(e.lost, 8) << "plate pixels that lost ink under Ghostscript";
    EXPECT_EQ(e.lost, e.lostOneRenderer) << "plate pixels that lost ink under both renderers";
    EXPECT_EQ(0, e.far);
}

// Pages of the manuals whose traps took ink away that both renderers show,
// each for its own reason; every plate pixel Ghostscript still loses there
// is one MuPDF keeps (its rounding). A grey face of pst-light3d's lit letters
// shows between a black blend's steps and the magenta face drawn over them
// only in slivers far thinner than the engine's tolerance, and each sliver
// gets a trap of its grey into the magenta: the trap round a sliver lay on
// both of its sides, over the black blend too, and took a third of the black
// away. The others trap against blends, painted with the blend's own image:
// a sample there holds one step, where a step's edge crosses it the other
// step loses its ink, and the renderers draw the image smoothed between
// samples; rows of dots of many hues (pstricks-add page 93: a dot's yellow),
// gradient strokes that cross (page 42: black), a lit surface's gradients
// (pst-light3d page 5: yellow), a blended disc (pstricks-doc page 252).
TEST_F(Vxtrap, ManualPagesTrapsKeepTheirInk)
{
    if (!HaveManualTools())
        GTEST_SKIP() << "gs, qpdf or mutool missing";
    const std::string docs = "/usr/share/doc/texlive-doc/generic/";
    const struct {
        const char* manual;
        int page;
    } rows[] = {{"pst-light3d/pst-light3d-doc.pdf", 2},
                {"pst-light3d/pst-light3d-doc.pdf", 5},
                {"pstricks-add/pstricks-add-doc.pdf", 42},
                {"pstricks-add/pstricks-add-doc.pdf", 93},
                {"pstricks/pstricks-doc.pdf", 252},
                {"pstricks/pstricks-doc.pdf", 265}};
    // Skipped whole unless every manual is there (texlive-pstricks-doc):
    // what the pages pin runs always in VxtrapFixturePagesTest.
    for (const auto& row : rows)
        if (!fs::exists(docs + row.manual))
            GTEST_SKIP() << docs + row.manual << " not installed (texlive-pstricks-doc)";
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.manual) + " page " + std::to_string(row.page));
        const fs::path manual = docs + row.manual;
        ASSERT_TRUE(ManualPageInCmyk(m_Dir, manual, row.page));
        const VX_ProgramResult result =
            Run({"--quiet", "--width", "1", (m_Dir / "cmyk.pdf").string(), (m_Dir / "trapped.pdf").string()});
        ASSERT_EQ(0, result.status) << result.err;
        VX_TrapEffect e;
        ASSERT_TRUE(MeasureTrappedManualPage(m_Dir, e));
        EXPECT_GT(e.changed, 20);  // traps were made
        EXPECT_EQ(e.lost, e.lostOneRenderer) << "plate pixels that lost ink under both renderers";
        // Where two blends' steps meet, the trap between them gives one the
        // other's colour (the disc of page 252): a weak edge, not a far change.
        EXPECT_EQ(0, e.far - e.farFaint - e.farWeak);
    }
}

// The trap check draws pages with MuPDF from copies that keep only the
// annotations a printer draws (scripts/printed-annotations.js): a trapped
// page's stamp and its popup are shown on screen only, so the copy has
// none, and MuPDF draws it as the untrapped page wherever no trap lies.
TEST_F(Vxtrap, TheCheckDrawsTrappedPagesWithoutTheirScreenOnlyStamp)
{
    if (!VX_HaveTool("mutool") || !VX_HaveTool("qpdf") || !VX_HaveTool("python3"))
        GTEST_SKIP() << "mutool, qpdf or python3 missing";
    const fs::path art = m_Dir / "stamp";
    const fs::path scripts = fs::path(VX_SOURCE_ROOT) / "scripts";
    ASSERT_EQ(0, VX_RunTool("python3 '" + (scripts / "make-trap-artwork.py").string() + "' '" + art.string() +
                            "' tips >/dev/null"));
    const fs::path in = art / "tips.pdf", out = art / "trapped.pdf", printed = art / "printed.pdf";
    ASSERT_EQ(0, Run({"--quiet", "--width", "1", in.string(), out.string()}).status);
    ASSERT_EQ(0, VX_RunTool("mutool run '" + (scripts / "printed-annotations.js").string() + "' '" + out.string() +
                            "' '" + printed.string() + "' >/dev/null 2>&1"));
    // Every annotation the page holds, as the text of a QDF copy shows them.
    const auto annotations = [](const fs::path& pdf) {
        std::string qdf;
        VX_RunTool("qpdf --qdf --object-streams=disable '" + pdf.string() + "' -", &qdf);
        std::size_t n = 0;
        for (std::size_t at = qdf.find("/Type /Annot"); at != std::string::npos; at = qdf.find("/Type /Annot", at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(2u, annotations(out));  // the stamp and its popup
    EXPECT_EQ(0u, annotations(printed));
    EXPECT_EQ(0, VX_RunTool("qpdf --check '" + printed.string() + "' >/dev/null"));
}

// The trap check counts apart the gaps of strokes the engine leaves out as
// too thin to trap (scripts/hairlines.js draws them): narrower than 0.03 pt
// across and than 0.039 pt along the widest direction. Four lines across a
// page of 200 pt drawn at 72 dpi: 0.01 pt (left out), 0.25 pt (trapped),
// 0.01 pt under a CTM that stretches it to 0.05 pt across (trapped), and
// 0.05 pt under a CTM that halves it (left out).
TEST_F(Vxtrap, TheCheckMapsTheStrokesTooThinToTrap)
{
    if (!VX_HaveTool("mutool"))
        GTEST_SKIP() << "mutool missing";
    WriteFile(m_Dir / "lines.pdf", PagesPdf({"0 0 0 1 K 0.01 w 10 20 m 90 20 l S 0.25 w 10 40 m 90 40 l S\n"
                                             "q 1 0 0 5 0 0 cm 0.01 w 10 12 m 90 12 l S Q\n"
                                             "q 0.5 0 0 0.5 0 0 cm 0.05 w 20 160 m 180 160 l S Q\n"}));
    const fs::path map = m_Dir / "hairlines.png";
    ASSERT_EQ(0, VX_RunTool("mutool run '" + (fs::path(VX_SOURCE_ROOT) / "scripts" / "hairlines.js").string() + "' '" +
                            (m_Dir / "lines.pdf").string() + "' 1 72 '" + map.string() + "' >/dev/null 2>&1"));
    VX_Picture picture;
    ASSERT_TRUE(VX_ReadPng(map.string(), picture));
    ASSERT_EQ(200, picture.width);
    ASSERT_EQ(200, picture.height);
    // Whether a pixel of the rows within one of the line's row (from the
    // top) is dark.
    const auto marked = [&](int y) {
        for (int row = 200 - y - 1; row <= 200 - y + 1; ++row)
            for (int x = 0; x < picture.width; ++x)
                if ((picture.At(x, row) & 0xFF) < 128)
                    return true;
        return false;
    };
    EXPECT_TRUE(marked(20));
    EXPECT_FALSE(marked(40));
    EXPECT_FALSE(marked(60));
    EXPECT_TRUE(marked(80));
}

INSTANTIATE_TEST_SUITE_P(Shaping, VxtrapArtwork, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "On" : "Off"; });

} // namespace

namespace {

// The dark pixels (below half grey) of page 1 drawn by Ghostscript in grey
// at 72 dpi without anti-aliasing, inside x0 <= x < x1 and y0 <= y < y1
// (pixel rows from the top); -1 when gs fails.
int DarkPixels(const fs::path& pdf, int x0, int y0, int x1, int y1)
{
    const std::string out = pdf.string() + ".pgm";
    if (VX_RunTool("gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=pgmraw -r72 -dGraphicsAlphaBits=1 -o '" + out + "' '" +
                   pdf.string() + "' >/dev/null 2>&1") != 0)
        return -1;
    int width = 0, height = 0;
    std::vector<unsigned char> grey;
    const bool read = VX_ReadPgm(out, width, height, grey);
    fs::remove(out);
    if (!read)
        return -1;
    int dark = 0;
    for (int y = std::max(0, y0); y < std::min(height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(width, x1); ++x)
            dark += grey[static_cast<std::size_t>(y) * width + x] < 128;
    return dark;
}

}  // namespace

// Stroke adjustment as the page states it: a page that never sets it keeps
// the renderer's choice (the rewritten page sets no "/SA" of its own), a page
// that says "/SA false" keeps saying it, and Ghostscript draws a
// pixel-aligned stroke far from every trap as wide as in the original. The
// thin black stroke is set to overprint, and the summary counts it.
TEST_F(Vxtrap, RewrittenPageSetsNoStateTheOriginalDidNot)
{
    if (!VX_HaveTool("gs") || !VX_HaveTool("qpdf"))
        GTEST_SKIP() << "gs or qpdf missing";
    const std::string stroke = std::string("0 G 1 w 20.5 20 m 20.5 180 l S\n") + kSquares;
    WriteFile(m_Dir / "stroke.pdf", PagesPdf({stroke}));
    WriteFile(m_Dir / "stated.pdf",
              VX_MakePdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                          "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R "
                          "/Resources << /ExtGState << /S << /SA false >> >> >> >>",
                          VX_PdfStream("", "/S gs " + stroke)}));
    const struct {
        const char* name;
        const char* stated;  // what the copy's page says of SA, or null
    } cases[] = {{"stroke", nullptr}, {"stated", "\"/SA\": false"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string in = std::string(c.name) + ".pdf", out = std::string(c.name) + "-trapped.pdf";
        const VX_ProgramResult result = Run({"--quiet", in, out});
        ASSERT_EQ(0, result.status) << result.err;
        EXPECT_EQ(0u, result.out.rfind(out + ": 1 page trapped, 0 left as they were, 1 trap made, "
                                             "1 object set to overprint, ",
                                       0))
            << result.out;
        const std::string view = PageView(out, 0);
        if (c.stated)
            EXPECT_NE(std::string::npos, view.find(c.stated)) << view;
        else
            EXPECT_EQ(std::string::npos, view.find("/SA")) << view;
        const int original = DarkPixels(m_Dir / in, 10, 10, 32, 190);
        ASSERT_GT(original, 0);
        EXPECT_EQ(original, DarkPixels(m_Dir / out, 10, 10, 32, 190));
    }
}

namespace {

// The squares page as a file whose cross-reference table is damaged in a way
// qpdf repairs: the startxref offset points before the table, or every
// entry points seven bytes past its object.
std::string DamagedSquares(bool entries)
{
    std::string pdf = PagesPdf({kSquares});
    if (entries) {
        std::string fixed;
        std::istringstream lines(pdf);
        for (std::string line; std::getline(lines, line);) {
            if (line.size() == 19 && line.compare(10, 9, " 00000 n ") == 0)
                line = std::string(10 - std::to_string(std::stol(line.substr(0, 10)) + 7).size(), '0') +
                       std::to_string(std::stol(line.substr(0, 10)) + 7) + line.substr(10);
            fixed += line + "\n";
        }
        return fixed;
    }
    const std::size_t at = pdf.rfind("startxref\n") + 10;
    const std::size_t end = pdf.find('\n', at);
    return pdf.substr(0, at) + std::to_string(std::stol(pdf.substr(at, end - at)) - 13) + pdf.substr(end);
}

}  // namespace

// What qpdf opens, vxtrap opens, and it never writes to INPUT.pdf: a
// damaged cross-reference table is repaired with qpdf's own warnings on
// "warning:" lines, and a PDF 1.0 header is raised to 1.3 in the copy only.
TEST_F(Vxtrap, OpensWhatQpdfOpensAndLeavesTheInputAlone)
{
    if (!VX_HaveTool("qpdf"))
        GTEST_SKIP() << "qpdf missing";
    std::string old = PagesPdf({kSquares});
    old.replace(0, 8, "%PDF-1.0");
    WriteFile(m_Dir / "xref-offset.pdf", DamagedSquares(false));
    WriteFile(m_Dir / "xref-entries.pdf", DamagedSquares(true));
    WriteFile(m_Dir / "old.pdf", old);
    for (const char* name : {"xref-offset.pdf", "xref-entries.pdf", "old.pdf"}) {
        SCOPED_TRACE(name);
        const std::string input = (m_Dir / name).string();
        std::ifstream in(input, std::ios::binary);
        const std::string before((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string checked;
        // qpdf's "WARNING: PATH (offset N): text" as vxtrap's "NAME (offset N): warning: text".
        VX_RunTool("qpdf --check '" + input + "' 2>&1 >/dev/null | grep '^WARNING: ' | sed 's|^WARNING: [^:]*/" + name +
                       "\\([^:]*\\): |" + name + "\\1: warning: |'",
                   &checked);
        EXPECT_EQ(std::string(name) == "old.pdf", checked.empty()) << checked;
        const VX_ProgramResult result = Run({"--quiet", name, "copy.pdf"});
        ASSERT_EQ(0, result.status) << result.err;
        EXPECT_EQ(checked, result.err);
        EXPECT_EQ(0u, result.out.rfind("copy.pdf: 1 page trapped, 0 left as they were, 1 trap made", 0)) << result.out;
        EXPECT_EQ(0, QpdfCheck("copy.pdf"));
        std::ifstream again(input, std::ios::binary);
        EXPECT_EQ(before, std::string((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>()));
        std::ifstream copy((m_Dir / "copy.pdf").string(), std::ios::binary);
        std::string header(8, '\0');
        copy.read(header.data(), 8);
        EXPECT_EQ(std::string(name) == "old.pdf" ? "%PDF-1.3" : before.substr(0, 8), header);
    }
}
