// vxtrap in a production batch: a page that cannot be read or trapped costs
// that page, never the file; every line names its file; errors say what a
// person can do something about; the copy's mode follows the umask; the
// display pages, progress lines, trap-set files and the batch line of the
// README behave as --help says.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <zlib.h>

#include "testsupport/VX_Program.h"
#include "testsupport/VX_QpdfView.h"
#include "testsupport/VX_TestPdf.h"
#include "testsupport/VX_Tools.h"

namespace fs = std::filesystem;

namespace {

void WriteFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A cyan square on a yellow one: the smallest page that traps.
const char kSquares[] = "0 0 1 0 k 40 40 120 120 re f\n1 0 0 0 k 80 80 40 40 re f\n";

// A page of the squares whose content is a Flate stream that decodes the
// squares, then breaks: after a flushed block comes a block of the invalid
// type 3, so zlib fails after the good fills.
std::string DamagedFlate()
{
    const std::string content = std::string(kSquares) + kSquares;
    std::string out(256 + content.size() * 2, '\0');
    z_stream z{};
    deflateInit(&z, 9);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(content.data()));
    z.avail_in = static_cast<uInt>(content.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_SYNC_FLUSH);
    out.resize(out.size() - z.avail_out);
    deflateEnd(&z);
    return out + "\xff\xff\xff\xff";
}

// One page of a test file: its content stream (with its dictionary's extra
// entries) and the page's /Resources entry ("" for none).
struct Page {
    std::string content;
    std::string streamDict;
    std::string resources = "<< >>";
};

Page Good()
{
    return {kSquares, "", "<< >>"};
}

// Pages of 200 x 200, in order; extra objects follow the pages' (numbered
// from 3 + 2 * pages).
std::string PagesPdf(const std::vector<Page>& pages, const std::vector<std::string>& extra = {},
                     const std::string& header = "%PDF-1.4\n")
{
    std::vector<std::string> bodies = {"<< /Type /Catalog /Pages 2 0 R >>", ""};
    std::string kids;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const std::size_t page = 3 + 2 * i;
        kids += std::to_string(page) + " 0 R ";
        bodies.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents " +
                         std::to_string(page + 1) + " 0 R" +
                         (pages[i].resources.empty() ? std::string() : " /Resources " + pages[i].resources) + " >>");
        bodies.push_back(VX_PdfStream(pages[i].streamDict, pages[i].content));
    }
    bodies[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages.size()) + " >>";
    bodies.insert(bodies.end(), extra.begin(), extra.end());
    return VX_MakePdf(bodies, header);
}

// The decoded data of a page's content stream in its qpdf view (the stamp
// annotation of a trapped page has a /Contents text too, and the time it
// was made); empty without a content stream.
std::string Content(const std::string& view)
{
    // One stream, or an array of them: the data up to the page's next key
    // in sorted order that every page has.
    std::size_t at = view.find("\"/Contents\": ");
    const std::size_t end = view.find("\"/MediaBox\"", at);
    std::string data;
    const std::string key = "\"data\": \"";
    while (at != std::string::npos && (at = view.find(key, at)) != std::string::npos && at < end) {
        at += key.size();
        data += view.substr(at, view.find('"', at) - at);
    }
    return data;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class VxtrapBatch : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Dir = fs::path(testing::TempDir()) /
                ("vxtrap-batch-" + std::to_string(::getpid()) + "-" +
                 testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_Dir);
        fs::create_directories(m_Dir);
        m_Umask = ::umask(022);
    }
    void TearDown() override
    {
        ::umask(m_Umask);
        fs::permissions(m_Dir, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(m_Dir);
    }

    VX_ProgramResult Run(const std::vector<std::string>& args) const
    {
        return VX_RunProgram(m_Dir.string(), VXTRAP_PROGRAM, args);
    }
    std::string View(const std::string& file, int page) const { return VX_QpdfPageView((m_Dir / file).string(), page); }
    // The files of the folder whose names start with prefix.
    std::vector<std::string> Files(const std::string& prefix) const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_Dir)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(prefix, 0) == 0)
                names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    unsigned Mode(const std::string& file) const
    {
        struct stat info {};
        ::stat((m_Dir / file).c_str(), &info);
        return info.st_mode & 07777;
    }

    fs::path m_Dir;
    mode_t m_Umask = 022;
};

// A page that cannot be read or trapped is put back as it was (qpdf's view
// of its objects unchanged), named on one warning line with the reason, and
// the other pages are trapped: exit 3, the copy saved, no temporary file.
TEST_F(VxtrapBatch, ABadPageIsLeftAsItWasAndTheOthersAreTrapped)
{
    const Page flate{DamagedFlate(), "/Filter /FlateDecode", "<< >>"};
    const Page noResources{kSquares, "", ""};
    // An inline image whose data runs to the end of the content: no EI. The
    // analysis takes it, and rewrites the page; the trap step does not.
    const Page noEI{std::string(kSquares) + "BI /W 2 /H 2 /CS /G /BPC 8 /F /AHx ID 00010203", "", "<< >>"};
    const struct {
        const char* name;
        std::vector<Page> pages;
        int bad;             // the page left as it was (0-based)
        const char* reason;  // the warning's reason starts so
    } cases[] = {
        {"flate.pdf", {Good(), flate, Good()}, 1, "Analyzing Page: damaged Flate data in a stream"},
        {"no-resources.pdf", {noResources, Good()}, 0, "Page missing resource dictionary."},
        {"no-ei.pdf", {Good(), noEI}, 1, "Trapping Page: Error parsing page contents in state Inline Image Object"},
        {"twelve.pdf", {Good(), flate, Good(), Good(), Good(), Good(), Good(), Good(), Good(), Good(), Good(), Good()},
         1, "Analyzing Page: damaged Flate data in a stream"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(m_Dir / c.name, PagesPdf(c.pages));
        const std::string out = std::string("out-") + c.name;
        const VX_ProgramResult result = Run({"--quiet", c.name, out});
        EXPECT_EQ(3, result.status) << result.err;
        const std::string warning = std::string(c.name) + ": page " + std::to_string(c.bad + 1) +
                                    ": warning: left as it was: " + c.reason;
        ASSERT_EQ(1u, Lines(result.err).size()) << result.err;
        EXPECT_EQ(0u, result.err.rfind(warning, 0)) << result.err;
        const std::size_t pages = c.pages.size();
        EXPECT_EQ(0u, result.out.rfind(out + ": " + std::to_string(pages - 1) + (pages == 2 ? " page" : " pages") +
                                           " trapped, 1 left as it was, ",
                                       0))
            << result.out;
        EXPECT_EQ(std::vector<std::string>{out}, Files(out)) << "no temporary file left";
        for (std::size_t i = 0; i < pages; ++i) {
            const std::string before = View(c.name, static_cast<int>(i)), after = View(out, static_cast<int>(i));
            ASSERT_EQ(std::string::npos, before.find("qpdf:")) << before;
            if (static_cast<int>(i) == c.bad)
                EXPECT_EQ(before, after) << "page " << i + 1;
            else
                EXPECT_NE(before, after) << "page " << i + 1;
        }
    }

    // A form that draws text in a font only the page's resources hold:
    // whether the reader finds it or not, it costs at most that page.
    const std::string form = VX_PdfStream("/Type /XObject /Subtype /Form /BBox [0 0 200 200] /Resources << >>",
                                          "BT /F1 12 Tf 50 50 Td (Hi) Tj ET");
    WriteFile(m_Dir / "form.pdf",
              PagesPdf({Good(), {std::string(kSquares) + "/Fx Do", "",
                                 "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> "
                                 "/XObject << /Fx 7 0 R >> >>"}},
                       {form}));
    const VX_ProgramResult formed = Run({"--quiet", "form.pdf", "out-form.pdf"});
    EXPECT_TRUE(formed.status == 0 || formed.status == 3) << formed.err;
    EXPECT_NE(View("form.pdf", 0), View("out-form.pdf", 0));
    if (formed.status == 3) {
        EXPECT_EQ(0u, formed.err.rfind("form.pdf: page 2: warning: left as it was: ", 0)) << formed.err;
        EXPECT_EQ(View("form.pdf", 1), View("out-form.pdf", 1));
    }
}

// Every line on standard error starts with the input file; --quiet leaves
// the warning lines alone; the libraries' log lines come only with --verbose
// (named too) or in the --log file, never as counts.
TEST_F(VxtrapBatch, EveryLineNamesItsFile)
{
    // An RGB page the engine refuses (it logs while it does), then a bad one.
    const Page rgb{"1 1 0 rg 40 40 120 120 re f\n0 1 1 rg 80 80 40 40 re f\n", "", "<< >>"};
    WriteFile(m_Dir / "mixed.pdf", PagesPdf({rgb, Good(), {DamagedFlate(), "/Filter /FlateDecode", "<< >>"}}));
    const struct {
        std::vector<std::string> options;
        const char* kept;  // every line holds this (after the file name), or ""
    } cases[] = {
        {{}, ""},
        {{"--quiet"}, ": warning: "},
        {{"--verbose"}, ""},
        {{"--log", "run.log"}, ""},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.options;
        args.insert(args.end(), {"mixed.pdf", "out.pdf"});
        SCOPED_TRACE(args.front());
        const VX_ProgramResult result = Run(args);
        EXPECT_EQ(3, result.status) << result.err;
        const std::vector<std::string> lines = Lines(result.err);
        ASSERT_FALSE(lines.empty());
        for (const std::string& line : lines) {
            EXPECT_EQ(0u, line.rfind("mixed.pdf: ", 0)) << line;
            EXPECT_NE(std::string::npos, line.find(c.kept)) << line;
            EXPECT_EQ(std::string::npos, line.find("log lines")) << line;
        }
        const bool verbose = args.front() == "--verbose";
        EXPECT_EQ(verbose, result.err.find(": ERROR: ") != std::string::npos) << result.err;
        EXPECT_EQ(2, std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
                      return line.find(": warning: left as it was: ") != std::string::npos;
                  }));
        EXPECT_NE(std::string::npos,
                  result.err.find("mixed.pdf: page 1: warning: left as it was: DeviceRGB color spaces are not "
                                  "supported"))
            << result.err;
        EXPECT_NE(std::string::npos, result.err.find("mixed.pdf: page 3: warning: left as it was: ")) << result.err;
    }
    const std::vector<std::string> logged = Lines(ReadFile(m_Dir / "run.log"));
    ASSERT_FALSE(logged.empty());
    for (const std::string& line : logged)
        EXPECT_EQ(0u, line.rfind("mixed.pdf: ", 0)) << line;
}

// Errors a person can act on: one line naming the file at fault, exit 1,
// nothing written; the detail (codes, source places) only with --verbose.
TEST_F(VxtrapBatch, FailuresSayWhatIsWrongWithWhichFile)
{
    WriteFile(m_Dir / "good.pdf", PagesPdf({Good()}));
    const std::string whole = ReadFile(m_Dir / "good.pdf");
    WriteFile(m_Dir / "truncated.pdf", whole.substr(0, whole.size() / 3));
    WriteFile(m_Dir / "notes.txt", "Not a PDF at all.\n");
    WriteFile(m_Dir / "locked.pdf", whole);
    fs::permissions(m_Dir / "locked.pdf", fs::perms::none);
    fs::create_directories(m_Dir / "folder");
    // A header whose version does not fit an integer: the file opens and its
    // page is trapped, but the writer, which compares that version with the
    // one the copy needs, cannot: the save fails on the input's account.
    WriteFile(m_Dir / "version.pdf", PagesPdf({Good()}, {}, "%PDF-1.99999999999999999999\n"));
    struct Row {
        std::vector<std::string> args;
        std::string err;  // the whole of standard error
    };
    std::vector<Row> rows = {
        {{"missing.pdf", "out.pdf"}, "missing.pdf: no such file\n"},
        {{"folder", "out.pdf"}, "folder: is a folder, not a PDF file\n"},
        {{"notes.txt", "out.pdf"}, "notes.txt: not a PDF file\n"},
        {{"truncated.pdf", "out.pdf"}, "truncated.pdf: damaged beyond repair\n"},
        {{"--params", "missing.vxp", "good.pdf", "out.pdf"}, "missing.vxp: no such file\n"},
        {{"--params", "folder", "good.pdf", "out.pdf"}, "folder: is a folder, not a file\n"},
        {{"--details", "missing.vxd", "good.pdf", "out.pdf"}, "missing.vxd: no such file\n"},
        {{"good.pdf", "nowhere/out.pdf"}, "nowhere/out.pdf: no such folder\n"},
        {{"--quiet", "version.pdf", "out.pdf"}, "version.pdf: damaged beyond repair (the copy could not be written)\n"},
    };
    // Root reads whatever the mode says: the unreadable file is no failure.
    if (::geteuid() != 0) {
        rows.push_back({{"locked.pdf", "out.pdf"}, "locked.pdf: permission denied\n"});
        rows.push_back({{"--params", "locked.pdf", "good.pdf", "out.pdf"}, "locked.pdf: permission denied\n"});
    }
    for (const Row& row : rows) {
        SCOPED_TRACE(row.err);
        const VX_ProgramResult result = Run(row.args);
        EXPECT_EQ(1, result.status);
        EXPECT_EQ(row.err, result.err);
        EXPECT_EQ("", result.out);
        EXPECT_TRUE(Files("out").empty());
        // --verbose: the same first line, then the detail, named too.
        std::vector<std::string> verbose = row.args;
        verbose.insert(verbose.begin(), "--verbose");
        const VX_ProgramResult detailed = Run(verbose);
        EXPECT_EQ(0u, detailed.err.rfind(row.err, 0)) << detailed.err;
        for (const std::string& line : Lines(detailed.err))
            EXPECT_EQ(0u, line.rfind(row.err.substr(0, row.err.find(": ") + 2), 0)) << line;
    }
    const VX_ProgramResult truncated = Run({"--verbose", "truncated.pdf", "out.pdf"});
    EXPECT_NE(std::string::npos, truncated.err.find("truncated.pdf: detail: code = ")) << truncated.err;
    EXPECT_EQ(std::string::npos, Run({"truncated.pdf", "out.pdf"}).err.find("CosDoc"));
}

// The copy gets 0666 less the umask, or the mode of the OUTPUT.pdf it
// replaces; an OUTPUT.pdf the user may not write is refused, not replaced.
TEST_F(VxtrapBatch, TheCopyTakesTheModeOfANewFileOrOfTheFileItReplaces)
{
    WriteFile(m_Dir / "good.pdf", PagesPdf({Good()}));
    const struct {
        mode_t umask;
        unsigned expected;
    } masks[] = {{022, 0644}, {077, 0600}, {002, 0664}};
    for (const auto& m : masks) {
        ::umask(m.umask);
        fs::remove(m_Dir / "out.pdf");
        ASSERT_EQ(0, Run({"--quiet", "--display-options", "show-traps", "good.pdf", "out.pdf"}).status);
        EXPECT_EQ(m.expected, Mode("out.pdf")) << std::oct << m.umask;
        EXPECT_EQ(m.expected, Mode("out-base.pdf")) << std::oct << m.umask;
        fs::remove(m_Dir / "out-base.pdf");
        fs::remove(m_Dir / "out-overlay.pdf");
    }
    ::umask(022);
    // A replaced file keeps its mode.
    ::chmod((m_Dir / "out.pdf").c_str(), 0640);
    ASSERT_EQ(0, Run({"--quiet", "good.pdf", "out.pdf"}).status);
    EXPECT_EQ(0640u, Mode("out.pdf"));

    // Read-only: refused before any work, left alone. Root may write any
    // file, so the mode's write bits decide for root too.
    WriteFile(m_Dir / "kept.pdf", "as it was");
    ::chmod((m_Dir / "kept.pdf").c_str(), 0444);
    const VX_ProgramResult refused = Run({"good.pdf", "kept.pdf"});
    EXPECT_EQ(1, refused.status);
    EXPECT_EQ("kept.pdf: permission denied\n", refused.err);
    EXPECT_EQ("as it was", ReadFile(m_Dir / "kept.pdf"));
    EXPECT_EQ((std::vector<std::string>{"kept.pdf"}), Files("kept"));
}

// A folder the user may not write into is refused before any work.
TEST_F(VxtrapBatch, AFolderTheUserMayNotWriteIsRefused)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into a read-only folder: this case needs another user";
    WriteFile(m_Dir / "good.pdf", PagesPdf({Good()}));
    fs::create_directories(m_Dir / "shut");
    ::chmod((m_Dir / "shut").c_str(), 0555);
    const VX_ProgramResult shut = Run({"good.pdf", "shut/out.pdf"});
    EXPECT_EQ(1, shut.status);
    EXPECT_EQ("shut/out.pdf: permission denied\n", shut.err);
}

// Every display option writes the base page and the overlay: the base page
// hides what a hide- value names, the overlay draws what a show- value names
// (and is empty without one).
TEST_F(VxtrapBatch, EveryDisplayOptionWritesTheBasePageAndTheOverlay)
{
    WriteFile(m_Dir / "good.pdf", PagesPdf({Good()}));
    const struct {
        const char* list;
        bool baseIsTrappedPage;  // nothing hidden
        bool overlayDraws;
    } cases[] = {
        {"hide-traps", false, false},
        {"hide-transparent", false, false},
        {"show-traps", true, true},
        {"show-overprint", true, false},
        {"show-traps,show-overprint", true, true},
        {"hide-traps,show-traps", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        const VX_ProgramResult result = Run({"--quiet", "--display-options", c.list, "good.pdf", "out.pdf"});
        ASSERT_EQ(0, result.status) << result.err;
        ASSERT_EQ((std::vector<std::string>{"out-base.pdf", "out-overlay.pdf", "out.pdf"}), Files("out"));
        for (const char* file : {"out-base.pdf", "out-overlay.pdf"})
            EXPECT_EQ(0, VX_RunTool("qpdf --check '" + (m_Dir / file).string() + "' >/dev/null 2>&1")) << file;
        const std::string trapped = Content(View("out.pdf", 0)), base = Content(View("out-base.pdf", 0));
        EXPECT_FALSE(trapped.empty());
        EXPECT_EQ(c.baseIsTrappedPage, trapped == base);
        // An empty page has no content stream, or an empty one.
        const std::string overlay = Content(View("out-overlay.pdf", 0));
        EXPECT_EQ(c.overlayDraws, overlay.size() > 64) << overlay;
        fs::remove(m_Dir / "out.pdf");
        fs::remove(m_Dir / "out-base.pdf");
        fs::remove(m_Dir / "out-overlay.pdf");
    }
}

// Progress: "FILE: page N of M: Operation P%" per step of 10 %, each step's
// 100 % line last, the pages in order.
TEST_F(VxtrapBatch, ProgressLinesNameTheFileThePageAndThePageCount)
{
    WriteFile(m_Dir / "two.pdf", PagesPdf({Good(), Good()}));
    const VX_ProgramResult result = Run({"two.pdf", "out.pdf"});
    ASSERT_EQ(0, result.status) << result.err;
    const std::regex line("two\\.pdf: page ([12]) of 2: ([A-Za-z ]+) (\\d+)%");
    std::string page, step;
    int last = -1;
    std::vector<std::string> ended;
    for (const std::string& text : Lines(result.err)) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(text, m, line)) << text;
        const int percent = std::stoi(m[3]);
        EXPECT_EQ(0, percent % 10) << text;
        if (m[1] != page || m[2] != step) {
            EXPECT_TRUE(page.empty() || last == 100) << "the step before " << text << " did not end";
            EXPECT_EQ(0, percent) << text;
            page = m[1];
            step = m[2];
        } else {
            EXPECT_GT(percent, last) << text;
        }
        last = percent;
        if (percent == 100)
            ended.push_back(page + " " + step);
    }
    EXPECT_EQ(100, last);
    EXPECT_EQ((std::vector<std::string>{"1 Analyzing Page", "1 Trapping Page", "2 Analyzing Page",
                                        "2 Trapping Page"}),
              ended);
}

// On a terminal the progress is one line per step rewritten in place: each
// per cent starts again at the line's start ("\r") and clears what is left
// of the line before it; the step's line ends, at its 100 %, with a newline.
// The same run off a terminal gives a line per 10 %.
TEST_F(VxtrapBatch, OnATerminalEachStepIsOneLineRewrittenInPlace)
{
    if (!VX_HaveTool("python3"))
        GTEST_SKIP() << "python3 not installed";
    WriteFile(m_Dir / "two.pdf", PagesPdf({Good(), Good()}));
    // Standard error on a pseudo-terminal whose output is passed on as it
    // is (no newline turned into "\r\n"); its bytes come back on standard
    // output. Exit 77: the machine has no pseudo-terminals.
    WriteFile(m_Dir / "on-terminal.py",
              "import os, pty, subprocess, sys, termios\n"
              "try:\n"
              "    master, slave = pty.openpty()\n"
              "except OSError:\n"
              "    sys.exit(77)\n"
              "mode = termios.tcgetattr(slave)\n"
              "mode[1] &= ~termios.OPOST\n"
              "termios.tcsetattr(slave, termios.TCSANOW, mode)\n"
              "run = subprocess.Popen(sys.argv[1:], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, "
              "stderr=slave)\n"
              "os.close(slave)\n"
              "seen = b''\n"
              "while True:\n"
              "    try:\n"
              "        data = os.read(master, 65536)\n"
              "    except OSError:\n"
              "        break\n"
              "    if not data:\n"
              "        break\n"
              "    seen += data\n"
              "sys.stdout.buffer.write(seen)\n"
              "sys.exit(run.wait())\n");
    std::string terminal;
    const int status = VX_RunTool(
        "cd '" + m_Dir.string() + "' && python3 on-terminal.py '" + std::string(VXTRAP_PROGRAM) + "' two.pdf out.pdf",
        &terminal);
    if (status == 77)
        GTEST_SKIP() << "no pseudo-terminal on this machine";
    ASSERT_EQ(0, status) << terminal;
    ASSERT_FALSE(terminal.empty());
    EXPECT_EQ('\n', terminal.back());
    const std::regex shown("two\\.pdf: page ([12]) of 2: ([A-Za-z]+(?: [A-Za-z]+)*) +(\\d+)%\033\\[K");
    std::vector<std::string> ended;
    for (const std::string& line : Lines(terminal)) {
        SCOPED_TRACE(line);
        // Every per cent shown begins at the start of the line.
        ASSERT_EQ('\r', line.front());
        std::string step;
        int last = -1;
        std::size_t rewrites = 0;
        for (std::size_t at = 1, next; at <= line.size(); at = next + 1) {
            next = std::min(line.find('\r', at), line.size());
            std::smatch m;
            const std::string text = line.substr(at, next - at);
            ASSERT_TRUE(std::regex_match(text, m, shown)) << text;
            const std::string here = std::string(m[1]) + " " + std::string(m[2]);
            EXPECT_TRUE(step.empty() || here == step) << "one step per line";
            step = here;
            EXPECT_GT(std::stoi(m[3]), last);
            last = std::stoi(m[3]);
            ++rewrites;
        }
        EXPECT_EQ(100, last) << "the line ends at its step's 100 %";
        EXPECT_GE(rewrites, 2u);
        ended.push_back(step);
    }
    const std::vector<std::string> steps = {"1 Analyzing Page", "1 Trapping Page", "2 Analyzing Page",
                                            "2 Trapping Page"};
    EXPECT_EQ(steps, ended);

    // Off a terminal: a line per step of 10 %, no "\r" and no clearing.
    const VX_ProgramResult plain = Run({"two.pdf", "out.pdf"});
    ASSERT_EQ(0, plain.status) << plain.err;
    EXPECT_EQ(std::string::npos, plain.err.find_first_of("\r\033")) << plain.err;
    std::vector<std::string> hundreds;
    for (const std::string& line : Lines(plain.err))
        if (line.size() > 5 && line.compare(line.size() - 5, 5, " 100%") == 0)
            hundreds.push_back(line.substr(std::string("two.pdf: page ").size(), 1) + " " +
                               line.substr(line.rfind(": ") + 2, line.size() - line.rfind(": ") - 7));
    EXPECT_EQ(steps, hundreds);
}

// The trap sets of samples/: the defaults written out trap as the default
// set does; the keep-away set makes keep-away traps. Mistakes in --params,
// --run KeepAway and SOURCE_DATE_EPOCH are usage errors or name the file.
TEST_F(VxtrapBatch, SampleTrapSetsAndTheirMistakes)
{
    const fs::path samples = fs::path(VX_SOURCE_ROOT) / "samples";
    WriteFile(m_Dir / "good.pdf", PagesPdf({Good()}));
    ASSERT_EQ(0, Run({"--quiet", "good.pdf", "plain.pdf"}).status);
    const VX_ProgramResult defaults =
        Run({"--quiet", "--params", (samples / "trap-set-defaults.vxp").string(), "good.pdf", "defaults.pdf"});
    ASSERT_EQ(0, defaults.status) << defaults.err;
    const auto content = [this](const std::string& file) { return Content(View(file, 0)); };
    EXPECT_EQ(content("plain.pdf"), content("defaults.pdf"));
    const VX_ProgramResult away = Run({"--quiet", "--run", "TrapPage", "--run", "KeepAway", "--params",
                                       (samples / "trap-set-keep-away.vxp").string(), "good.pdf", "away.pdf"});
    ASSERT_EQ(0, away.status) << away.err;
    EXPECT_NE(content("plain.pdf"), content("away.pdf"));
    EXPECT_EQ(std::string::npos, away.out.find(" 0 traps made")) << away.out;

    const struct {
        std::vector<std::string> args;
        const char* epoch;
        std::string line;
    } usage[] = {
        {{"--run", "KeepAway", "good.pdf", "out.pdf"}, nullptr,
         "vxtrap: --run KeepAway needs the keep-away trap set of --params FILE"},
        {{"good.pdf", "out.pdf"}, "abc", "vxtrap: SOURCE_DATE_EPOCH=abc is not a whole number of seconds since 1970"},
        {{"good.pdf", "out.pdf"}, "1.5", "vxtrap: SOURCE_DATE_EPOCH=1.5 is not a whole number of seconds since 1970"},
        {{"good.pdf", "out.pdf"}, "-5", "vxtrap: SOURCE_DATE_EPOCH=-5 is not a whole number of seconds since 1970"},
    };
    for (const auto& u : usage) {
        SCOPED_TRACE(u.line);
        if (u.epoch)
            ::setenv("SOURCE_DATE_EPOCH", u.epoch, 1);
        const VX_ProgramResult result = Run(u.args);
        ::unsetenv("SOURCE_DATE_EPOCH");
        EXPECT_EQ(2, result.status);
        EXPECT_EQ(u.line, Lines(result.err).at(0));
        EXPECT_TRUE(Files("out").empty());
    }
    // A whole number is taken: two copies made with it are the same bytes.
    ::setenv("SOURCE_DATE_EPOCH", "1700000000", 1);
    const int first = Run({"--quiet", "good.pdf", "out1.pdf"}).status;
    const int second = Run({"--quiet", "good.pdf", "out2.pdf"}).status;
    ::unsetenv("SOURCE_DATE_EPOCH");
    EXPECT_EQ(0, first);
    EXPECT_EQ(0, second);
    EXPECT_EQ(ReadFile(m_Dir / "out1.pdf"), ReadFile(m_Dir / "out2.pdf"));
}

// The manual names every key of the defaults file (its options are checked
// by the docs' own ctest); --help gives the defaults.
TEST(VxtrapDocs, TheManualNamesEveryKeyOfATrapSet)
{
    const VX_ProgramResult help = VX_RunProgram(testing::TempDir(), VXTRAP_PROGRAM, {"--help"});
    ASSERT_EQ(0, help.status);
    EXPECT_NE(std::string::npos, help.out.find("trap width 0.25 pt")) << help.out;
    const std::string manual = ReadFile(fs::path(VX_SOURCE_ROOT) / "docs/vxtrap.md");
    ASSERT_FALSE(manual.empty());
    // The set's entries stand one a line: "/KEY value".
    std::set<std::string> keys;
    for (const std::string& text : Lines(ReadFile(fs::path(VX_SOURCE_ROOT) / "samples/trap-set-defaults.vxp"))) {
        const std::size_t at = text.find_first_not_of(' ');
        if (at != std::string::npos && text[at] == '/')
            keys.insert(text.substr(at + 1, text.find(' ', at) - at - 1));
    }
    EXPECT_GT(keys.size(), 30u);
    for (const std::string& name : keys)
        EXPECT_NE(std::string::npos, manual.find("`" + name + "`")) << name;
}

// The README's batch line over 30 files, 5 of them with one bad page each:
// every file saved, the 5 with exit 3 and a warning, no line without its
// file's name.
TEST_F(VxtrapBatch, TheReadmeBatchLineOverThirtyFiles)
{
    std::set<std::string> bad;
    for (int i = 0; i < 30; ++i) {
        const std::string name = "file" + std::to_string(i) + ".pdf";
        std::vector<Page> pages = {Good(), Good()};
        if (i % 6 == 2) {
            pages[i % 2] = {DamagedFlate(), "/Filter /FlateDecode", "<< >>"};
            bad.insert("./" + name);
        }
        WriteFile(m_Dir / name, PagesPdf(pages));
    }
    ASSERT_EQ(5u, bad.size());
    const std::string bin = fs::path(VXTRAP_PROGRAM).parent_path().string();
    const std::string line =
        "mkdir -p trapped && find . -maxdepth 1 -name '*.pdf' -print0 | xargs -0 -P 4 -I{} vxtrap --quiet {} "
        "trapped/{}";
    std::string err;
    const int status = VX_RunTool("cd '" + m_Dir.string() + "' && PATH='" + bin + "':$PATH && " + line +
                                      " 2>&1 >/dev/null",
                                  &err);
    EXPECT_NE(0, status) << "xargs exits 123 when a file exits other than 0";
    std::set<std::string> warned;
    for (const std::string& text : Lines(err)) {
        const std::size_t colon = text.find(": ");
        ASSERT_NE(std::string::npos, colon) << text;
        const std::string file = text.substr(0, colon);
        EXPECT_TRUE(fs::exists(m_Dir / file)) << text;
        EXPECT_NE(std::string::npos, text.find(": warning: left as it was: ")) << text;
        warned.insert(file);
    }
    EXPECT_EQ(bad, warned);
    std::vector<std::string> saved;
    for (const auto& entry : fs::directory_iterator(m_Dir / "trapped"))
        saved.push_back(entry.path().filename().string());
    EXPECT_EQ(30u, saved.size());
    // The exit status of each file.
    std::string statuses;
    VX_RunTool("cd '" + m_Dir.string() + "' && for f in ./*.pdf; do '" + std::string(VXTRAP_PROGRAM) +
                   "' --quiet \"$f\" \"trapped/$f\" 2>/dev/null >/dev/null; echo \"$f $?\"; done",
               &statuses);
    std::set<std::string> three;
    for (const std::string& text : Lines(statuses)) {
        const std::string file = text.substr(0, text.rfind(' ')), code = text.substr(text.rfind(' ') + 1);
        EXPECT_TRUE(code == "0" || code == "3") << text;
        if (code == "3")
            three.insert(file);
    }
    EXPECT_EQ(bad, three);
}

}  // namespace
