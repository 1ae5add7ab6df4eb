// Swiftpane from vxhost's command line: the page view's picture of a page
// whose image has a view alternate, with the switch pressed on or left off,
// against poppler's rendering of the page with the alternate put in the
// image's place or of the page as it is. A value under either key that is no
// image XObject leaves the image itself.

#include <gtest/gtest.h>

#include "testsupport/VX_Png.h"
#include "testsupport/VX_TestPdf.h"
#include "testsupport/VX_Tools.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

namespace
{
class EXVE_OperatorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!VX_HaveTool("pdftoppm"))
            GTEST_SKIP() << "pdftoppm is not installed";
        // The process id keeps runs of the suite from two trees apart.
        folder = testing::TempDir() + "exve-operator-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" + std::to_string(getpid());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // A 100 x 100 point page filled with the image object 5 (2 x 2 pixels:
    // red, blue / green, yellow) or, when shown is 6, with object 6 (black,
    // magenta / cyan, grey). entry: what the image's dictionary adds.
    std::string WritePage(const std::string& name, int shown, const std::string& entry)
    {
        const std::string image("\xFF\x00\x00\x00\x00\xFF\x00\xFF\x00\xFF\xFF\x00", 12);
        const std::string alternate("\x00\x00\x00\xFF\x00\xFF\x00\xFF\xFF\x80\x80\x80", 12);
        const std::string kind = "/Type /XObject /Subtype /Image /Width 2 /Height 2 /ColorSpace /DeviceRGB /BitsPerComponent 8";
        const std::string path = folder + "/" + name;
        std::ofstream(path, std::ios::binary) << VX_MakePdf({
            "<< /Type /Catalog /Pages 2 0 R >>",
            "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Resources << /XObject << /Im1 " +
                std::to_string(shown) + " 0 R >> >> /Contents 4 0 R >>",
            VX_PdfStream("", "q 100 0 0 100 0 0 cm /Im1 Do Q"),
            VX_PdfStream(kind + " " + entry, image),
            VX_PdfStream(kind, alternate),
            "<< /Subtype /Image /Width 2 >>",
        });
        return path;
    }

    // vxhost's page view picture at zoom 1, the switch pressed on or not, in
    // a fresh configuration folder (the switch starts off).
    std::string View(const std::string& input, bool on, const std::string& name)
    {
        const std::string png = folder + "/" + name + ".png";
        const std::string config = folder + "/config-" + name;
        const int status = VX_RunTool(
            "LSAN_OPTIONS=${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0 XDG_CONFIG_HOME=" + config +
                " " EXVE_VXHOST " --plugin " EXVE_SWIFTPANE_PLUGIN " " + input +
                (on ? " --button VAXO:EXVE_AccelButton" : "") + " --view-png " + png + " >/dev/null 2>&1",
            nullptr);
        EXPECT_EQ(status, 0);
        return png;
    }

    std::string Poppler(const std::string& input, const std::string& name)
    {
        const std::string stem = folder + "/" + name;
        EXPECT_EQ(VX_RunTool("pdftoppm -r 72 -png -singlefile " + input + " " + stem), 0);
        return stem + ".png";
    }

    std::string folder;
};

// The drawing tolerance of the host's page drawing: mean difference under 2
// levels and under 1 % of the pixels off by more than 40 in a channel.
void ExpectSamePicture(const std::string& ours, const std::string& theirs)
{
    VX_Picture a, b;
    ASSERT_TRUE(VX_ReadPng(ours, a));
    ASSERT_TRUE(VX_ReadPng(theirs, b));
    ASSERT_EQ(a.width, b.width);
    ASSERT_EQ(a.height, b.height);
    double sum = 0;
    int off = 0;
    for (std::size_t i = 0; i < a.rgb.size(); i += 3)
    {
        int worst = 0;
        for (int c = 0; c < 3; ++c)
        {
            const int d = std::abs(int(a.rgb[i + c]) - int(b.rgb[i + c]));
            sum += d;
            worst = std::max(worst, d);
        }
        off += worst > 40;
    }
    const double pixels = double(a.rgb.size() / 3);
    EXPECT_LT(sum / double(a.rgb.size()), 2.0);
    EXPECT_LT(off / pixels, 0.01);
}
}  // namespace

TEST_F(EXVE_OperatorTest, TheSwitchDrawsTheViewAlternateOfAnImage)
{
    const std::string original = Poppler(WritePage("original.pdf", 5, ""), "original");
    const std::string inPlace = Poppler(WritePage("in-place.pdf", 6, ""), "in-place");
    struct Case
    {
        const char* name;
        std::string entry;  // of the image's dictionary
        bool on;
        bool alternate;     // the alternate is drawn
    };
    const Case cases[] = {
        {"view alternate, on", "/VAXO_ViewAlternate 6 0 R", true, true},
        {"view alternate, off", "/VAXO_ViewAlternate 6 0 R", false, false},
        {"composite-only alternate, on", "/VAXO_CompositeOnlyViewAlternate 6 0 R", true, true},
        // No image XObject under the key: the image itself.
        {"a number", "/VAXO_ViewAlternate 6", true, false},
        {"a name", "/VAXO_CompositeOnlyViewAlternate /Im2", true, false},
        {"a dictionary that says image", "/VAXO_ViewAlternate 7 0 R", true, false},
        {"a stream that is no image", "/VAXO_CompositeOnlyViewAlternate 4 0 R", true, false},
    };
    int n = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string name = "case" + std::to_string(n++);
        const std::string input = WritePage(name + ".pdf", 5, c.entry);
        ExpectSamePicture(View(input, c.on, name), c.alternate ? inPlace : original);
    }
    // The two pictures differ, so the comparison tells them apart.
    VX_Picture a, b;
    ASSERT_TRUE(VX_ReadPng(original, a));
    ASSERT_TRUE(VX_ReadPng(inPlace, b));
    EXPECT_NE(a.At(10, 10), b.At(10, 10));
}

// The switch's state as --show prints it: off in a fresh configuration,
// on once pressed, and on in the next run, which reads it back from the
// preference file.
TEST_F(EXVE_OperatorTest, ShowPrintsTheSwitchStateWhichTheNextRunKeeps)
{
    const std::string input = WritePage("plain.pdf", 5, "");
    const std::string config = folder + "/config";
    auto run = [&](const std::string& arguments) {
        const std::string out = folder + "/out.txt";
        EXPECT_EQ(VX_RunTool("LSAN_OPTIONS=${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0 XDG_CONFIG_HOME=" +
                                 config + " " EXVE_VXHOST " --plugin " EXVE_SWIFTPANE_PLUGIN " " + input + " " +
                                 arguments + " 2>/dev/null | grep '^VAXO' >" + out,
                             nullptr),
                  0);
        std::ifstream in(out);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::string line = "VAXO:EXVE_AccelButton button ";
    EXPECT_EQ(run("--show VAXO:EXVE_AccelButton --button VAXO:EXVE_AccelButton --show VAXO:EXVE_AccelButton"),
              line + "off: Ostravel Swiftpane Tool\n" + line + "on: Ostravel Swiftpane Tool\n");
    EXPECT_EQ(run("--show VAXO:EXVE_AccelButton"), line + "on: Ostravel Swiftpane Tool\n");
}
