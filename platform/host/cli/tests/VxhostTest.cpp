// The command-line front end run as a user runs it: its messages and exit
// codes, and every copy it saves checked by qpdf.
#include "testsupport/VX_Png.h"
#include "testsupport/VX_Ppm.h"
#include "testsupport/VX_TestPdf.h"
#include "testsupport/VX_Tools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace
{
struct Result
{
    int status = -1;
    std::string out;
    std::string err;
};

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// Runs a program in a folder; its output is caught in files of that folder.
Result RunIn(const fs::path& folder, const std::string& program, const std::vector<std::string>& args)
{
    fs::path out = folder / ".stdout", err = folder / ".stderr";
    pid_t child = ::fork();
    if (child == 0)
    {
        if (::chdir(folder.c_str()) != 0)
            ::_exit(127);
        int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (o < 0 || e < 0 || ::dup2(o, 1) < 0 || ::dup2(e, 2) < 0)
            ::_exit(127);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        ::execvp(program.c_str(), argv.data());
        ::_exit(127);
    }
    Result result;
    int status = 0;
    if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status))
        result.status = WEXITSTATUS(status);
    result.out = ReadFile(out);
    result.err = ReadFile(err);
    return result;
}

// The lines of a listing that describe pages.
std::string PageLines(const std::string& listing)
{
    std::istringstream in(listing);
    std::string line, pages;
    while (std::getline(in, line))
        if (line.rfind("page ", 0) == 0)
            pages += line + "\n";
    return pages;
}

bool HaveQpdf() { return std::system("qpdf --version >/dev/null 2>&1") == 0; }

// A one-page PDF whose page tree states other counts than its kids hold: the
// root says 9 (it holds 3 pages), the inner node says 0 (it holds 2).
std::string WrongCounts()
{
    return VX_MakePdf({"<< /Type /Catalog /Pages 2 0 R >>",
                       "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 9 >>",
                       "<< /Type /Pages /Parent 2 0 R /Kids [5 0 R 6 0 R] /Count 0 >>",
                       "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 300] >>",
                       "<< /Type /Page /Parent 3 0 R /MediaBox [0 0 100 100] >>",
                       "<< /Type /Page /Parent 3 0 R /MediaBox [0 0 200 200] >>"});
}

class Vxhost : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Dir = fs::temp_directory_path() /
                ("vxhost-test-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_Dir);
        fs::create_directories(m_Dir / "folder");
        fs::copy_file(fs::path(VX_SOURCE_ROOT) / "samples/trap-sample.pdf", m_Dir / "sample.pdf");
        // Encrypted with an RC4 key and no /Length; user password "u", owner password "o".
        fs::copy_file(fs::path(VXHOST_TEST_DATA) / "rc4-no-length.pdf", m_Dir / "secret.pdf");
        // The same with an RC4 crypt filter (version 4).
        fs::copy_file(fs::path(VXHOST_TEST_DATA) / "crypt-filter-no-length.pdf", m_Dir / "filtered.pdf");
        WriteFile(m_Dir / "notes.txt", "Not a PDF at all.\n");
        WriteFile(m_Dir / "x.pdf", "%PDF-1.4\nnothing that qpdf could make a document of\n");
        WriteFile(m_Dir / "counts.pdf", WrongCounts());
    }
    void TearDown() override { fs::remove_all(m_Dir); }

    Result Run(const std::vector<std::string>& args) { return RunIn(m_Dir, VXHOST_PROGRAM, args); }
    Result Qpdf(const std::vector<std::string>& args) { return RunIn(m_Dir, "qpdf", args); }

    // qpdf finds no fault in a saved copy and decodes every one of its streams.
    void ExpectQpdfAccepts(const std::string& file, const std::string& password)
    {
        std::vector<std::string> pw;
        if (!password.empty())
            pw.push_back("--password=" + password);
        std::vector<std::string> check{"--check"};
        check.insert(check.end(), pw.begin(), pw.end());
        check.push_back(file);
        Result checked = Qpdf(check);
        EXPECT_EQ(checked.status, 0) << file << ": " << checked.out << checked.err;
        EXPECT_NE(checked.out.find("No syntax or stream encoding errors"), std::string::npos) << checked.out;

        std::vector<std::string> decode{"--decode-level=all"};
        decode.insert(decode.end(), pw.begin(), pw.end());
        decode.push_back(file);
        decode.push_back(".decoded.pdf");
        Result decoded = Qpdf(decode);
        EXPECT_EQ(decoded.status, 0) << file << ": " << decoded.err;  // 3 would be warnings
        EXPECT_EQ(decoded.err, "") << file;
    }

    fs::path m_Dir;
};

TEST_F(Vxhost, ErrorsNameTheFileAndThePlainReason)
{
    struct Case
    {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"input.pdf"}, "input.pdf: no such file\n"},
        {{"sample.pdf", "--save", "out/copy.pdf"}, "out/: folder does not exist\n"},
        {{"sample.pdf", "--save", "sample.pdf/copy.pdf"}, "sample.pdf/: is not a folder\n"},
        {{"secret.pdf"}, "secret.pdf: a password is needed (--password)\n"},
        {{"--password", "guess", "secret.pdf"}, "secret.pdf: wrong password\n"},
        {{"notes.txt"}, "notes.txt: not a PDF file\n"},
        {{"x.pdf"}, "x.pdf: damaged beyond repair\n"},
        {{"folder"}, "folder: is a folder, not a PDF file\n"},
        {{"sample.pdf", "--save", "folder"}, "folder: is a folder; --save needs a file name\n"},
    };
    for (const Case& c : cases)
    {
        std::string line = c.args.back();
        Result result = Run(c.args);
        EXPECT_EQ(result.status, 1) << line;
        EXPECT_EQ(result.err, c.message) << line;
        EXPECT_FALSE(fs::exists(m_Dir / "out")) << line;

        // --verbose adds the full coded description of a failure the host reported.
        std::vector<std::string> verbose = c.args;
        verbose.push_back("--verbose");
        Result detailed = Run(verbose);
        EXPECT_EQ(detailed.status, 1) << line;
        EXPECT_EQ(detailed.err.compare(0, c.message.size(), c.message), 0) << detailed.err;
    }
    Result damaged = Run({"--verbose", "x.pdf"});
    EXPECT_TRUE(std::regex_search(damaged.err, std::regex("\n  code = 1127011;.*source file = .*line number = [0-9]+")))
        << damaged.err;
    // Both share the library's code for an error it does not translate; the
    // line before it gives the host's own code (system 4, error 1: damaged;
    // error 2: not a PDF) and where the host raised it, for a damaged file
    // with what qpdf said of it.
    EXPECT_TRUE(std::regex_search(damaged.err, std::regex("\n  host error [0-9]+ \\(system 4, error 1\\) raised at "
                                                          "HOST_PDModelTable\\.cpp:[0-9]+: x\\.pdf: .*trailer")))
        << damaged.err;
    Result text = Run({"--verbose", "notes.txt"});
    EXPECT_TRUE(std::regex_search(text.err, std::regex("\n  host error [0-9]+ \\(system 4, error 2\\) raised at "
                                                       "HOST_PDModelTable\\.cpp:[0-9]+\n")))
        << text.err;
}

TEST_F(Vxhost, WrongCommandLinesShowTheUsage)
{
    for (std::vector<std::string> args : {std::vector<std::string>{}, {"--bogus", "sample.pdf"},
                                          {"sample.pdf", "--user-password", "u"}, {"sample.pdf", "--save"},
                                          {"sample.pdf", "other.pdf"}})
    {
        Result result = Run(args);
        EXPECT_EQ(result.status, 2);
        EXPECT_NE(result.err.find("usage: vxhost"), std::string::npos) << result.err;
        EXPECT_EQ(result.out, "");
    }
}

TEST_F(Vxhost, HelpAndVersionGoToStandardOutput)
{
    Result help = Run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    for (const char* option : {"--password", "--save", "--user-password", "--owner-password", "--no-print",
                               "--no-edit", "--no-copy", "--no-notes", "--verbose", "--help", "--version"})
        EXPECT_NE(help.out.find(std::string("\n  ") + option + " "), std::string::npos) << option;

    Result version = Run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("vxhost ", 0), 0u) << version.out;
}

TEST_F(Vxhost, ListsPagesWithPermissionsByName)
{
    Result result = Run({"sample.pdf"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "sample.pdf: PDF 1.4, 1 page, permissions: print, modify, copy, annotate\n"
                          "page 1: rotate 0 MediaBox [0 0 612 792] CropBox [0 0 612 792] TrimBox [36 36 576 756]\n");

    ASSERT_EQ(Run({"sample.pdf", "--save", "locked.pdf", "--user-password", "u", "--owner-password", "o",
                   "--no-print", "--no-notes"})
                  .status,
              0);
    Result user = Run({"--password", "u", "locked.pdf"});
    EXPECT_EQ(user.status, 0) << user.err;
    EXPECT_NE(user.out.find("permissions: modify, copy (not print, annotate)\n"), std::string::npos) << user.out;
    Result owner = Run({"--password", "o", "locked.pdf"});
    EXPECT_NE(owner.out.find("permissions: print, modify, copy, annotate\n"), std::string::npos) << owner.out;
}

// With SOURCE_DATE_EPOCH set a copy is written reproducibly: the same input
// saved twice gives the same bytes, and its /ID is the one qpdf derives from
// the content (qpdf --deterministic-id, writing streams as stored, gives the
// very same file). An encrypted copy is left random.
TEST_F(Vxhost, SavedCopiesAreReproducibleUnderSourceDateEpoch)
{
    if (!HaveQpdf())
        GTEST_SKIP() << "qpdf is not installed";
    ::setenv("SOURCE_DATE_EPOCH", "1700000000", 1);
    Result first = Run({"sample.pdf", "--save", "first.pdf"});
    Result second = Run({"sample.pdf", "--save", "second.pdf"});
    Result locked = Run({"sample.pdf", "--save", "locked.pdf", "--user-password", "u"});
    ::unsetenv("SOURCE_DATE_EPOCH");
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(second.status, 0) << second.err;
    ASSERT_EQ(locked.status, 0) << locked.err;
    const std::string bytes = ReadFile(m_Dir / "first.pdf");
    EXPECT_EQ(bytes, ReadFile(m_Dir / "second.pdf"));
    Result reference =
        Qpdf({"--deterministic-id", "--decode-level=none", "--compress-streams=n", "sample.pdf", "qpdf.pdf"});
    ASSERT_EQ(reference.status, 0) << reference.err;
    EXPECT_TRUE(bytes == ReadFile(m_Dir / "qpdf.pdf")) << "the copy is not qpdf's deterministic one";
    ExpectQpdfAccepts("locked.pdf", "u");
}

TEST_F(Vxhost, SavedCopiesAreWholeUnderQpdf)
{
    if (!HaveQpdf())
        GTEST_SKIP() << "qpdf is not installed";
    struct Case
    {
        std::vector<std::string> args;
        std::string saved;     // the line that reports the save
        std::string password;  // what opens the copy
    } cases[] = {
        {{"sample.pdf", "--save", "plain.pdf"}, "saved plain.pdf\n", ""},
        {{"sample.pdf", "--save", "aes.pdf", "--user-password", "u", "--owner-password", "o", "--no-print"},
         "saved aes.pdf (encrypted, AES-256)\n", "u"},
        // Encryption kept: the key length the file really uses, not /Length 0.
        {{"--password", "u", "secret.pdf", "--save", "kept.pdf"},
         "saved kept.pdf (still encrypted: the input's passwords open it)\n", "u"},
        {{"--password", "o", "secret.pdf", "--save", "kept-owner.pdf"},
         "saved kept-owner.pdf (still encrypted: the input's passwords open it)\n", "o"},
        {{"--password", "u", "filtered.pdf", "--save", "kept-filter.pdf"},
         "saved kept-filter.pdf (still encrypted: the input's passwords open it)\n", "u"},
        {{"counts.pdf", "--save", "counts-out.pdf"}, "saved counts-out.pdf\n", ""},
        // Saved over its own file.
        {{"counts.pdf", "--save", "counts.pdf"}, "saved counts.pdf\n", ""},
    };
    for (const Case& c : cases)
    {
        std::string copy = c.saved.substr(6, c.saved.find_first_of(" \n", 6) - 6);
        Result result = Run(c.args);
        ASSERT_EQ(result.status, 0) << copy << ": " << result.err;
        EXPECT_EQ(result.out.substr(result.out.rfind("saved ")), c.saved);
        ExpectQpdfAccepts(copy, c.password);

        // The host reads its own copy back, with the same pages.
        std::vector<std::string> reopen{copy};
        if (!c.password.empty())
            reopen.insert(reopen.begin(), {"--password", c.password});
        Result again = Run(reopen);
        EXPECT_EQ(again.status, 0) << copy << ": " << again.err;
        EXPECT_EQ(PageLines(again.out), PageLines(result.out)) << copy;
    }
    Result aes = Qpdf({"--show-encryption", "--password=u", "aes.pdf"});
    EXPECT_NE(aes.out.find("print low resolution: not allowed"), std::string::npos) << aes.out;
    Result kept = Qpdf({"--show-encryption", "--password=u", "kept.pdf"});
    EXPECT_NE(kept.out.find("R = 3"), std::string::npos) << kept.out;
}

TEST_F(Vxhost, SavedPageTreeCountsThePagesItHolds)
{
    if (!HaveQpdf())
        GTEST_SKIP() << "qpdf is not installed";
    ASSERT_EQ(Run({"counts.pdf", "--save", "counts-out.pdf"}).status, 0);
    Result objects = Qpdf({"--json=2", "--json-key=qpdf", "counts-out.pdf"});
    ASSERT_EQ(objects.status, 0) << objects.err;
    std::vector<std::string> counts;
    std::regex count("\"/Count\": ([0-9]+)");
    for (auto it = std::sregex_iterator(objects.out.begin(), objects.out.end(), count); it != std::sregex_iterator();
         ++it)
        counts.push_back((*it)[1]);
    std::sort(counts.begin(), counts.end());
    EXPECT_EQ(counts, (std::vector<std::string>{"2", "3"}));
    Result pages = Qpdf({"--show-npages", "counts-out.pdf"});
    EXPECT_EQ(pages.out, "3\n");
}
}  // namespace

// --- the page view ---

namespace
{
// How far two pictures of one size lie apart: the mean difference of the
// channels, and the share of pixels with a channel off by more than 40.
struct Difference
{
    double mean = 0;
    double farShare = 0;
};

Difference Compare(const VX_Picture& a, const VX_Picture& b)
{
    Difference d;
    std::size_t far = 0;
    double sum = 0;
    for (std::size_t i = 0; i < a.rgb.size(); i += 3)
    {
        int worst = 0;
        for (std::size_t c = 0; c < 3; ++c)
        {
            const int delta = std::abs(int(a.rgb[i + c]) - int(b.rgb[i + c]));
            sum += delta;
            worst = std::max(worst, delta);
        }
        far += worst > 40;
    }
    d.mean = sum / double(a.rgb.size());
    d.farShare = double(far) / double(a.rgb.size() / 3);
    return d;
}

// A 300 x 400 page with a crop box of 280 x 360: a filled rectangle, a stroked
// line, text in a standard font (drawn with URW's) and a 6 x 4 RGB image.
std::string ViewPage(int rotate)
{
    std::string image;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            image += {static_cast<char>(x * 40), static_cast<char>(y * 60), static_cast<char>(128)};
    const std::string content = "0.2 0.6 0.9 rg 20 30 120 80 re f 1 0 0 RG 4 w 40 200 m 250 350 l S "
                                "BT /F1 24 Tf 0 0 0 rg 30 150 Td (Hello URW) Tj ET q 60 0 0 40 180 60 cm /Im1 Do Q";
    return VX_MakePdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                       "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 400] /CropBox [10 20 290 380] /Rotate " +
                           std::to_string(rotate) +
                           " /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> /XObject << /Im1 6 0 R >> >> >>",
                       VX_PdfStream("", content), "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
                       VX_PdfStream("/Type /XObject /Subtype /Image /Width 6 /Height 4 /ColorSpace /DeviceRGB "
                                    "/BitsPerComponent 8",
                                    image)});
}
}  // namespace

TEST_F(Vxhost, PageViewValuesAreUsageErrorsBeforeAnythingRuns)
{
    WriteFile(m_Dir / "view.pdf", ViewPage(0));
    struct Case
    {
        std::vector<std::string> args;
        std::string reason;
    };
    const Case cases[] = {
        {{"view.pdf", "--page", "2"}, "vxhost: --page 2: the document has 1 page\n"},
        {{"view.pdf", "--page", "0"}, "vxhost: --page 0: needs a page number from 1\n"},
        {{"view.pdf", "--page", "1.5"}, "vxhost: --page 1.5: needs a page number from 1\n"},
        {{"view.pdf", "--page", "one"}, "vxhost: --page one: needs a page number from 1\n"},
        {{"view.pdf", "--zoom", "0"}, "vxhost: --zoom 0: needs a positive number up to 64 (1 is 100%)\n"},
        {{"view.pdf", "--zoom", "-2"}, "vxhost: --zoom -2: needs a positive number up to 64 (1 is 100%)\n"},
        {{"view.pdf", "--zoom", "nan"}, "vxhost: --zoom nan: needs a positive number up to 64 (1 is 100%)\n"},
        {{"view.pdf", "--zoom", "2x"}, "vxhost: --zoom 2x: needs a positive number up to 64 (1 is 100%)\n"},
        {{"view.pdf", "--page-click", "10"},
         "vxhost: --page-click 10: needs X,Y (page points), optionally +alt, +shift or +ctrl\n"},
        {{"view.pdf", "--page-click", "10,y"},
         "vxhost: --page-click 10,y: needs X,Y (page points), optionally +alt, +shift or +ctrl\n"},
        {{"view.pdf", "--page-click", "10,20+meta"},
         "vxhost: --page-click 10,20+meta: needs X,Y (page points), optionally +alt, +shift or +ctrl\n"},
        {{"view.pdf", "--page-drag", "10,20"},
         "vxhost: --page-drag 10,20: needs X1,Y1:X2,Y2 (page points), optionally +alt, +shift or +ctrl\n"},
        {{"view.pdf", "--page-drag", "10,20:30"},
         "vxhost: --page-drag 10,20:30: needs X1,Y1:X2,Y2 (page points), optionally +alt, +shift or +ctrl\n"},
        {{"--plugin", "none.api", "--view-png", "out.png"},
         "vxhost: --view-png needs INPUT.pdf: it shows the front document's page view\n"},
        {{"view.pdf", "--dialog-png", "VAXO:TrapEditor"}, "vxhost: --dialog-png VAXO:TrapEditor: needs DIALOG=FILE.png\n"},
        {{"view.pdf", "--dialog-png", "=view.png"}, "vxhost: --dialog-png =view.png: needs DIALOG=FILE.png\n"},
        {{"view.pdf", "--dialog-png", "VAXO:TrapEditor="}, "vxhost: --dialog-png VAXO:TrapEditor=: needs DIALOG=FILE.png\n"},
    };
    for (const Case& c : cases)
    {
        Result r = Run(c.args);
        SCOPED_TRACE(c.args.back());
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");  // nothing listed, nothing run
        EXPECT_EQ(r.err.substr(0, r.err.find('\n') + 1), c.reason);
        EXPECT_NE(r.err.find("Run \"vxhost --help\" for the options."), std::string::npos);
    }
    EXPECT_FALSE(fs::exists(m_Dir / "out.png"));
}

TEST_F(Vxhost, ViewPictureMatchesPopplerAndMupdfAtEveryRotationAndZoom)
{
    if (!VX_HaveTool("pdftoppm") || !VX_HaveTool("mutool"))
        GTEST_SKIP() << "pdftoppm or mutool is not installed";
    for (int rotate : {0, 90, 180, 270})
    {
        const std::string name = "view" + std::to_string(rotate) + ".pdf";
        WriteFile(m_Dir / name, ViewPage(rotate));
        for (const char* zoom : {"0.5", "1", "2"})
        {
            SCOPED_TRACE(name + " at zoom " + zoom);
            Result r = Run({name, "--zoom", zoom, "--view-png", "view.png"});
            ASSERT_EQ(r.status, 0) << r.err;
            VX_Picture view;
            ASSERT_TRUE(VX_ReadPng((m_Dir / "view.png").string(), view));
            // The crop box of 280 x 360 points, turned by the rotation.
            const bool turned = rotate % 180 != 0;
            const double z = std::stod(zoom);
            EXPECT_EQ(view.width, int(std::lround((turned ? 360 : 280) * z)));
            EXPECT_EQ(view.height, int(std::lround((turned ? 280 : 360) * z)));

            const std::string dpi = std::to_string(72 * z);
            const fs::path file = m_Dir / name;
            for (const std::string& command :
                 {"pdftoppm -cropbox -r " + dpi + " -singlefile " + file.string() + " " + (m_Dir / "ref").string(),
                  "mutool draw -q -r " + dpi + " -o " + (m_Dir / "ref.ppm").string() + " " + file.string() + " 1"})
            {
                SCOPED_TRACE(command.substr(0, command.find(' ')));
                ASSERT_EQ(VX_RunTool(command + " 2>/dev/null"), 0);
                VX_Picture reference;
                ASSERT_TRUE(VX_ReadPpm((m_Dir / "ref.ppm").string(), reference.width, reference.height, reference.rgb));
                ASSERT_EQ(reference.width, view.width);
                ASSERT_EQ(reference.height, view.height);
                const Difference d = Compare(view, reference);
                EXPECT_LT(d.mean, 2.0);
                EXPECT_LT(d.farShare, 0.01);
            }
        }
    }
}

TEST_F(Vxhost, ADamagedPageStillGivesItsPictureAndAnUnwritablePictureIsOneLine)
{
    // A content stream that does not inflate: the page draws as far as it
    // can (here: nothing) and the picture keeps the view's size.
    WriteFile(m_Dir / "damaged.pdf",
              VX_MakePdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                          "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 80] /Contents 4 0 R >>",
                          VX_PdfStream("/Filter /FlateDecode", "x\x9c not deflated at all")}));
    Result r = Run({"damaged.pdf", "--zoom", "2", "--view-png", "damaged.png"});
    EXPECT_EQ(r.status, 0) << r.err;
    VX_Picture picture;
    ASSERT_TRUE(VX_ReadPng((m_Dir / "damaged.png").string(), picture));
    EXPECT_EQ(picture.width, 200);
    EXPECT_EQ(picture.height, 160);
    EXPECT_TRUE(std::all_of(picture.rgb.begin(), picture.rgb.end(), [](unsigned char v) { return v == 255; }));

    r = Run({"damaged.pdf", "--view-png", "missing/damaged.png"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "missing/damaged.png: No such file or directory\n");
}

TEST_F(Vxhost, PagesTheHostCannotDrawAreOneLineAndThePictureKeepsTheViewSize)
{
    // Each page here makes the host's drawing raise; the picture is still
    // written, blank, at the view's size for the zoom asked.
    struct Case
    {
        const char* name;
        std::string pdf;
        std::string line;  // the first line on standard error
    };
    const Case cases[] = {
        // A leaf that holds an empty /Kids: the host's page tree sees a node
        // without pages (poppler still draws it as a page), so the page
        // shown does not exist.
        {"empty-kids.pdf",
         VX_MakePdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                     "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 80] /Kids [] >>"}),
         "empty-kids.pdf: page 1: PDF Library Error: No such page (1074003971); the picture shows what could be "
         "drawn\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        WriteFile(m_Dir / c.name, c.pdf);
        fs::remove(m_Dir / "out.png");
        Result r = Run({c.name, "--zoom", "0.5", "--view-png", "out.png"});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_EQ(r.err, c.line);
        VX_Picture picture;
        ASSERT_TRUE(VX_ReadPng((m_Dir / "out.png").string(), picture));
        // The default view box of 612 x 792 points at half size.
        EXPECT_EQ(picture.width, 306);
        EXPECT_EQ(picture.height, 396);
        EXPECT_TRUE(std::all_of(picture.rgb.begin(), picture.rgb.end(), [](unsigned char v) { return v == 255; }));
    }
}
