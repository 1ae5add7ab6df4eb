// The separation viewer from vxhost's command line: the tool button, Update,
// the resolution and magnification lists, clicks on the plate list and the
// colour picker answered by the dialog script; the separation's progress in
// whole per cents; a page that cannot be separated is one line and exit
// status 1, and so are a script's cancel and Ctrl-C ("cancelled"). No run
// leaves a temporary file. The view window's pictures: each plate alone
// against Ghostscript's plate of its ink, the recombined view against the
// product of Ghostscript's plates, the grey surround of a page area with
// every plate hidden, and a view magnified 16 times.

#include <gtest/gtest.h>

#include "EXCS_TestPages.h"
#include "testsupport/VX_Png.h"
#include "testsupport/VX_TestPdf.h"
#include "testsupport/VX_Tiffsep.h"
#include "testsupport/VX_Tools.h"

#include <filesystem>
#include <fstream>
#include <set>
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
        // A watcher that waits for a progress line in it must not find the
        // last run's: it would send its Ctrl-C before this run's shell has
        // even started the program.
        std::filesystem::remove(errFile);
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

    // 80,000 small squares, cyan and yellow in turn, in layers over each
    // other: Ctrl-C once the first progress line is out (at most a minute's
    // wait). The release build separates 20,000 of them before a watcher
    // polling every tenth of a second sees that line.
    std::string content;
    for (int i = 0; i < 80000; ++i)
        content += (i % 2 ? "0 0 1 0 k " : "1 0 0 0 k ") + std::to_string(10 + (i % 200) * 3) + " " +
                   std::to_string(10 + (i / 200) % 100 * 7) + " 4 4 re f\n";
    const std::string large = Write("large.pdf", OnePage(content, "<< >>"));
    const std::string errFile = (folder / "err.txt").string();
    EXPECT_EQ(Host(large, "--press VAXO:EXCS_ColorDialog:1022", &err, nullptr,
                   "for i in $(seq 3000); do grep -q '%$' " + errFile + " && break; sleep 0.02; done; kill -INT $pid"),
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

// The click on plate k's swatch, and on its visibility box (entries of 16 pixels).
std::string Swatch(int k) { return "--click VAXO:EXCS_ColorDialog:1003:10," + std::to_string(16 * k + 8) + " "; }
std::string Box(int k) { return "--click VAXO:EXCS_ColorDialog:1003:30," + std::to_string(16 * k + 8) + " "; }

TEST_F(EXCS_Vxhost, PicturesOfPlatesTheirProductTheSurroundAndMagnification)
{
    if (!VX_HaveTool("gs"))
        GTEST_SKIP() << "ghostscript is not installed";
    const std::string pdf = Write("plates.pdf", EXCS_PlatesPage());
    const std::vector<std::string> names = {"Cyan", "Magenta", "Yellow", "Black", "Gold", "Teal"};
    int runs = 0;
    // The view window after Update at the resolution choice, centred on the
    // page point by a click on the page view; the picker's answers from the script.
    auto picture = [&](int choice, const std::string& centre, const std::string& before, const std::string& after,
                       const std::string& colours) {
        const std::string script = Write("colours.txt", colours);
        const std::string png = (folder / ("view" + std::to_string(++runs) + ".png")).string();
        std::string err;
        EXPECT_EQ(Host(pdf,
                       "--set VAXO:EXCS_ColorDialog:1002=#" + std::to_string(choice) + " --page-click " + centre +
                           " " + before + "--press VAXO:EXCS_ColorDialog:1022 " + after + "--dialog-script " +
                           script + " --dialog-png VAXO:SeparationViewer=" + png,
                       &err),
                  0)
            << err;
        EXPECT_EQ(err, "");
        VX_Picture view;
        EXPECT_TRUE(VX_ReadPng(png, view)) << png;
        return view;
    };
    auto grey = [](const VX_Picture& view, int x, int y) {
        const unsigned rgb = view.At(x, y);
        return (rgb >> 16 & 0xFF) == (rgb & 0xFF) && (rgb >> 8 & 0xFF) == (rgb & 0xFF) ? static_cast<int>(rgb & 0xFF)
                                                                                         : -1;
    };
    for (int choice : {1, 2})
    {
        const int dpi = choice == 1 ? 150 : 300;
        SCOPED_TRACE(dpi);
        const auto oracle = VX_TiffsepPlates(pdf, dpi);
        ASSERT_EQ(oracle.size(), names.size());
        // View pixel (x, y) shows the page point (300 + (x - 125) / s, 312 - (y - 125) / s), s = dpi / 72:
        // Ghostscript's pixel (x + 108 s - 125, y + 96 s - 125) from the page's top left.
        const int dx = 108 * dpi / 72 - 125, dy = 96 * dpi / 72 - 125;
        auto gs = [&](int k, int x, int y) {
            const VX_TiffsepPlate& plate = oracle.at(names[k]);
            return static_cast<int>(plate.gray[static_cast<std::size_t>(y + dy) * plate.width + (x + dx)]);
        };

        // Each plate alone in black: its grey plane.
        std::vector<VX_Picture> alone;
        for (int k = 0; k < 6; ++k)
        {
            SCOPED_TRACE(names[k]);
            std::string hide;
            for (int j = 0; j < 6; ++j)
                hide += j == k ? "" : Box(j);
            alone.push_back(picture(choice, "300,312", Swatch(k) + hide, "", "color 0 0 0\n"));
            ASSERT_EQ(alone.back().width, 250);
            ASSERT_EQ(alone.back().height, 250);
            long sum = 0, far = 0;
            for (int y = 0; y < 250; ++y)
                for (int x = 0; x < 250; ++x)
                {
                    const int diff = std::abs(grey(alone.back(), x, y) - gs(k, x, y));
                    sum += diff;
                    far += diff > 40;
                }
            EXPECT_LT(sum / 62500.0, 3.0);
            EXPECT_LT(far / 62500.0, 0.01) << far;
        }

        // Cyan in black, magenta in grey 128 and gold in grey 191 (k = 1 - 256 v / 65535 for
        // the picker's 8-bit v), the others hidden: at a pixel of inks t the view is
        // 255 x the product of 1 - k t, computed from Ghostscript's plates; pixels
        // where a plate alone is off Ghostscript's are left out.
        const double shade[6] = {1, 1 - 128 * 256 / 65535.0, 0, 0, 1 - 191 * 256 / 65535.0, 0};
        const VX_Picture recombined =
            picture(choice, "300,312", Swatch(0) + Swatch(1) + Swatch(4) + Box(2) + Box(3) + Box(5), "",
                    "color 0 0 0\ncolor 32896 32896 32896\ncolor 49087 49087 49087\n");
        long compared = 0, off = 0;
        for (int y = 0; y < 250; ++y)
            for (int x = 0; x < 250; ++x)
            {
                double product = 255;
                bool agrees = true;
                for (int k : {0, 1, 4})
                {
                    agrees = agrees && std::abs(grey(alone[k], x, y) - gs(k, x, y)) <= 1;
                    product *= 1 - shade[k] * (255 - gs(k, x, y)) / 255.0;
                }
                if (!agrees)
                    continue;
                ++compared;
                off += std::abs(grey(recombined, x, y) - product) > 1.0;
            }
        EXPECT_GT(compared, 62500 * 97 / 100);
        EXPECT_EQ(off, 0);
    }

    // Every plate hidden, centred on the page's bottom left corner (192, 216) at
    // 150 dpi: the page area is the top right quarter, white, grey (100, 100,
    // 100) around it. In the 16.16 matrix s is 136533 / 65536, so the left edge
    // falls at (136533 x 192 - 18022400) / 65536 = 124.999 and the bottom edge
    // at (37683200 - 136533 x 216) / 65536 = 125.001: columns 124 on and rows
    // to 125 are covered.
    std::string hideAll;
    for (int k = 0; k < 6; ++k)
        hideAll += Box(k);
    const VX_Picture hidden = picture(1, "192,216", hideAll, "", "");
    long wrong = 0;
    for (int y = 0; y < 250; ++y)
        for (int x = 0; x < 250; ++x)
            wrong += hidden.At(x, y) != (x >= 124 && y <= 125 ? 0xFFFFFFu : 0x646464u);
    EXPECT_EQ(wrong, 0);

    // Magnified 16 times: the centred part of the view, 15 of its 250 pixels
    // from pixel 117 each way, each shown as a block of 16 or 17 pixels
    // (250 / 15), the block of item pixel X being view pixel 117 + 15 X / 250.
    // Centred where the image meets the teal band (x 302.4).
    const VX_Picture plain = picture(1, "303,283", "", "", "");
    const VX_Picture magnified = picture(1, "303,283", "", "--set VAXO:EXCS_ColorDialog:1020=#4 ", "");
    long outside = 0;
    for (int y = 0; y < 250; ++y)
        for (int x = 0; x < 250; ++x)
            outside += magnified.At(x, y) != plain.At(117 + 15 * x / 250, 117 + 15 * y / 250);
    EXPECT_EQ(outside, 0);
    std::set<unsigned> colours;
    for (int x = 0; x < 250; ++x)
        colours.insert(magnified.At(x, 125));
    EXPECT_GT(colours.size(), 1u);  // the middle row crosses from the image to the teal band
    // The surround magnified with the page: at the corner, grey where the
    // block's view pixel is outside the page area.
    const VX_Picture corner = picture(1, "192,216", hideAll, "--set VAXO:EXCS_ColorDialog:1020=#4 ", "");
    outside = 0;
    for (int y = 0; y < 250; ++y)
        for (int x = 0; x < 250; ++x)
            outside += corner.At(x, y) != hidden.At(117 + 15 * x / 250, 117 + 15 * y / 250);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(LeftInTmp(), std::vector<std::string>{});
}
}  // namespace
