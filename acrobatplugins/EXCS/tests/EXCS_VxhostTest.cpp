// The separation viewer from vxhost's command line: the tool button, Update,
// the resolution and magnification lists, clicks on the plate list and the
// colour picker answered by the dialog script; the separation's progress in
// whole per cents; a page that cannot be separated is one line and exit
// status 1, and so are a script's cancel and Ctrl-C ("cancelled"). No run
// leaves a temporary file.

#include <gtest/gtest.h>

#include "testsupport/VX_TestPdf.h"
#include "testsupport/VX_Tools.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{
class EXCS_Vxhost : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = std::filesystem::path(testing::TempDir()) /
                 ("excs-vxhost-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                  std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "tmp");
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string Write(const std::string& name, const std::string& content)
    {
        const std::string path = (folder / name).string();
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    // vxhost with the viewer on the input, its temporary folder of the test's
    // own; then (in the shell, with the program's process id in $pid) after.
    int Host(const std::string& input, const std::string& arguments, std::string* err,
             std::string* progress = nullptr, const std::string& after = "")
    {
        const std::string errFile = (folder / "err.txt").string();
        std::string command = "LSAN_OPTIONS=${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0 TMPDIR=" +
                              (folder / "tmp").string() + " XDG_CONFIG_HOME=" + (folder / "config").string() +
                              " " EXCS_VXHOST " --plugin " EXCS_RUZUZAZEZOD_PLUGIN " " + input +
                              " --button VAXO:EXCS_ColorSepToolButton " + arguments + " 2>" + errFile + " >/dev/null";
        if (!after.empty())
            command += " & pid=$!; " + after + "; wait $pid";
        const int status = VX_RunTool(command, nullptr);
        *err = VX_ReadHostErrors(errFile, progress);
        return status;
    }

    std::vector<std::string> LeftInTmp() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder / "tmp"))
            names.push_back(entry.path().filename().string());
        return names;
    }

    std::filesystem::path folder;
};

// One page of 125 x 125 points with the given content and resources.
std::string OnePage(const std::string& content, const std::string& resources)
{
    return VX_MakePdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                       "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 125 125] /Contents 4 0 R /Resources " +
                           resources + " >>",
                       VX_PdfStream("", content)});
}

const char kGold[] = "<< /ColorSpace << /CS0 [/Separation /Gold /DeviceCMYK << /FunctionType 2 /Domain [0 1] "
                     "/C0 [0 0 0 0] /C1 [0 0.3 1 0] /N 1 >>] >> >>";

TEST_F(EXCS_Vxhost, UpdateAndTheDialogsChoices)
{
    const std::string pdf = Write("page.pdf", OnePage("0.5 0 0 0 k 10 10 50 40 re f /CS0 cs 0.8 scn 20 80 80 30 re f",
                                                      kGold));
    const std::string script = Write("answers.txt", "color 65535 0 0\n");
    // 150 dpi and 4x, Update, the box of plate 1 (Magenta) and the swatch of
    // plate 4 (Gold), whose picker takes the script's red.
    std::string err, progress;
    EXPECT_EQ(Host(pdf,
                   "--set VAXO:EXCS_ColorDialog:1002=#1 --set VAXO:EXCS_ColorDialog:1020=#2 "
                   "--press VAXO:EXCS_ColorDialog:1022 --click VAXO:EXCS_ColorDialog:1003:30,24 "
                   "--click VAXO:EXCS_ColorDialog:1003:10,72 --dialog-script " + script,
                   &err, &progress),
              0)
        << err;
    EXPECT_EQ(err, "");
    EXPECT_EQ(LeftInTmp(), std::vector<std::string>{});
    // The host's progress bar of the separation, named after the input: rising
    // whole per cents (as often as the run reports), ending at 100.
    ASSERT_GE(progress.size(), pdf.size() + 7) << progress;
    EXPECT_EQ(progress.substr(progress.size() - pdf.size() - 7), pdf + ": 100%\n") << progress;
    std::istringstream lines(progress);
    int last = -1;
    for (std::string line; std::getline(lines, line);)
    {
        ASSERT_EQ(line.rfind(pdf + ": ", 0), 0u) << line;
        const int percent = std::stoi(line.substr(pdf.size() + 2));
        EXPECT_GT(percent, last) << progress;
        last = percent;
    }
}

TEST_F(EXCS_Vxhost, ACancelAndCtrlCStopTheRunAndLeaveNoFile)
{
    // Cancel at the first progress report: Stop is pressed at the next event pump.
    const std::string small = Write("small.pdf", OnePage("0.5 0 0 0 k 10 10 50 40 re f", kGold));
    const std::string script = Write("cancel.txt", "cancel 1\n");
    std::string err;
    EXPECT_EQ(Host(small, "--press VAXO:EXCS_ColorDialog:1022 --dialog-script " + script, &err), 1);
    EXPECT_EQ(err, "cancelled\n");
    EXPECT_EQ(LeftInTmp(), std::vector<std::string>{});

    // 20,000 small squares, cyan and yellow in turn: Ctrl-C once the first
    // progress line is out (at most a minute's wait).
    std::string content;
    for (int i = 0; i < 20000; ++i)
        content += (i % 2 ? "0 0 1 0 k " : "1 0 0 0 k ") + std::to_string(10 + (i % 200) * 3) + " " +
                   std::to_string(10 + (i / 200) * 7) + " 4 4 re f\n";
    const std::string large = Write("large.pdf", OnePage(content, "<< >>"));
    const std::string errFile = (folder / "err.txt").string();
    EXPECT_EQ(Host(large, "--press VAXO:EXCS_ColorDialog:1022", &err, nullptr,
                   "for i in $(seq 600); do grep -q '%$' " + errFile + " && break; sleep 0.1; done; kill -INT $pid"),
              1);
    EXPECT_EQ(err, "cancelled\n");
    EXPECT_EQ(LeftInTmp(), std::vector<std::string>{});
}

TEST_F(EXCS_Vxhost, APageThatCannotBeSeparatedIsOneLine)
{
    struct Case
    {
        const char* name;
        std::string content;
        std::string resources;
        const char* err;
    };
    const Case cases[] = {
        {"indexed inline image", std::string("q 50 0 0 50 10 10 cm BI /W 1 /H 1 /CS [/I /RGB 0 <FF0000>] /BPC 8 ID ") +
                                     '\0' + " EI Q",
         "<< >>",
         "note: The Separation Viewer is not able to separate some objects on this page. The page must be run "
         "through the Ostravel Tonebridge before it can be viewed with the Separation Viewer.\n"},
        {"missing colour space", "/CS9 cs 0.5 scn 10 10 50 50 re f", "<< >>",
         "note: An error occured trying to separate this page.\n"},
        {"unknown colour space family", "/CS0 cs 0.5 scn 10 10 50 50 re f", "<< /ColorSpace << /CS0 [/Bogus 1] >> >>",
         "note: An error occured trying to separate this page.\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string pdf = Write("page.pdf", OnePage(c.content, c.resources));
        std::string err;
        EXPECT_EQ(Host(pdf, "--press VAXO:EXCS_ColorDialog:1022", &err), 1) << err;
        EXPECT_EQ(err, c.err);
        EXPECT_EQ(LeftInTmp(), std::vector<std::string>{});
    }
}
}  // namespace
