// What the trap editor shows, written by vxhost's --dialog-png: the page area
// of its page view against MuPDF's drawing of the same page (mutool draw,
// which applies the page's /Rotate and does not share the host's poppler
// drawing), at 100 % and 250 % and every right-angle rotation, and the view's
// grey around the page; in process, the dialog's picture holds the render
// cache's image unchanged.

#include <gtest/gtest.h>

#include "TRPR/view/TRPR_PageViewItem.h"
#include "TRPR/view/TRPR_Render.h"
#include "TRPR_SelectionTestSupport.h"
#include "XUTL/XUTL_OffscreenImage.h"
#include "adm/ADM_Model.h"
#include "testsupport/VX_Png.h"
#include "win/WIN_WindowPicture.h"
#include "testsupport/VX_TestPdf.h"
#include "testsupport/VX_Tools.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <unordered_map>
#include <string>

#include <unistd.h>

namespace
{
// The editor, placed by the plug-in's window arrangement on the stand-in's
// 1024 x 768 screen, is 660 x 768; its page view item lies at (30, 32) to
// (647, 729) of the window.
constexpr int kViewLeft = 30, kViewTop = 32, kViewRight = 647, kViewBottom = 729;
constexpr unsigned kViewGrey = 0x646464;

// The host shows the whole page (at 50 %), so the editor opens centred on
// the page and at the host's zoom; the zoom box then sets the scale.
const std::string kEditor = "--zoom 0.5 --button VAXO:TRPR_TrapEditorToolButton ";

// A letter page of fills, URW text and a 16 x 16 image whose neighbouring
// samples differ by 16 in one channel.
std::string GeneratedPage()
{
    std::string samples;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            samples += {static_cast<char>(x * 16), static_cast<char>(y * 16), static_cast<char>(0x80)};
    const std::string content = "1 0 0 RG 0 0.5 1 rg 72 500 200 150 re f\n"
                                "0.9 0.6 0.1 rg 320 480 220 260 re f\n"
                                "0 0 0 rg BT /F1 28 Tf 80 700 Td (Trapping and text) Tj ET\n"
                                "q 180 0 0 180 100 120 cm /Im1 Do Q\n"
                                "0 G 4 w 350 150 m 550 400 l S\n";
    return VX_MakePdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                       "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << /Font "
                       "<< /F1 5 0 R >> /XObject << /Im1 6 0 R >> >> >>",
                       VX_PdfStream("", content),
                       "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
                       VX_PdfStream("/Type /XObject /Subtype /Image /Width 16 /Height 16 /ColorSpace /DeviceRGB "
                                    "/BitsPerComponent 8",
                                    samples)});
}

class TRPR_EditorPictureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!VX_HaveTool("mutool") || !VX_HaveTool("qpdf"))
            GTEST_SKIP() << "mutool and qpdf are needed";
        folder = testing::TempDir() + "trpr-picture-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" + std::to_string(getpid());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override
    {
        if (!folder.empty())
            std::filesystem::remove_all(folder);
    }

    // The input turned by the rotation (qpdf sets the page's /Rotate).
    std::string Rotated(const std::string& input, int rotation)
    {
        const std::string out = folder + "/rotated-" + std::to_string(rotation) + ".pdf";
        EXPECT_EQ(VX_RunTool("qpdf " + input + " --rotate=" + std::to_string(rotation) + ":1 " + out), 0);
        return out;
    }

    // vxhost's picture of the editor on the input after the arguments; the
    // exit status of the run.
    int Picture(const std::string& input, const std::string& arguments, VX_Picture& picture)
    {
        const std::string png = folder + "/editor.png";
        std::filesystem::remove(png);
        // A fresh configuration: the plug-in arranges its windows as on its first run.
        std::filesystem::remove_all(folder + "/config");
        const int status = VX_RunTool("LSAN_OPTIONS=${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0 "
                                      "XDG_CONFIG_HOME=" + folder + "/config " TRPR_VXHOST " --plugin " TRPR_TRAPWRIGHT_PLUGIN
                                      " " + input + " " + kEditor + arguments + " --dialog-png VAXO:TrapEditor=" + png +
                                      " 2>" + folder + "/err.txt >/dev/null");
        EXPECT_TRUE(VX_ReadPng(png, picture)) << VX_ReadHostErrors(folder + "/err.txt");
        return status;
    }

    std::string folder;
};

int ChannelSum(unsigned a, unsigned b)
{
    int sum = 0;
    for (int shift = 0; shift <= 16; shift += 8)
        sum += std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
    return sum;
}

// Share of the view's pixels on the reference (its top left at (x, y) of the
// view) that are off. The editor shows the page's colours as they will print
// (through the plug-in's conversion to the plates' inks), MuPDF converts
// colours by a formula of its own: each colour of MuPDF's picture is matched
// to the colour the editor shows most often where MuPDF has it, and a pixel
// is off when the editor's differs from that match by more than 60 in the
// sum of the channels. Placement, scale and rotation are checked as they
// stand; covered counts the view's pixels the page covers. Every step-th row
// and column is looked at.
double OffShare(const VX_Picture& view, const VX_Picture& reference, int x, int y, int step, long* covered)
{
    std::unordered_map<unsigned, std::unordered_map<unsigned, long>> seen;
    auto each = [&](const std::function<void(unsigned, unsigned)>& visit) {
        for (int row = kViewTop; row < kViewBottom; row += step)
            for (int col = kViewLeft; col < kViewRight; col += step)
            {
                const int rx = col - kViewLeft - x, ry = row - kViewTop - y;
                if (rx >= 0 && ry >= 0 && rx < reference.width && ry < reference.height)
                    visit(reference.At(rx, ry), view.At(col, row));
            }
    };
    each([&](unsigned ref, unsigned shown) { ++seen[ref][shown]; });
    std::unordered_map<unsigned, unsigned> match;
    for (const auto& [ref, counts] : seen)
        match[ref] = std::max_element(counts.begin(), counts.end(),
                                      [](const auto& a, const auto& b) { return a.second < b.second; })
                         ->first;
    long off = 0, count = 0;
    each([&](unsigned ref, unsigned shown) {
        ++count;
        off += ChannelSum(match[ref], shown) > 60;
    });
    *covered = count;
    return count ? static_cast<double>(off) / static_cast<double>(count) : 1.0;
}
}  // namespace

TEST_F(TRPR_EditorPictureTest, PageAreaMatchesMuPdfAtEveryRotationAndZoom)
{
    const std::string generated = folder + "/generated.pdf";
    std::ofstream(generated, std::ios::binary) << GeneratedPage();
    const std::string sample = std::string(VX_SOURCE_ROOT_FOR_TEST) + "/samples/trap-sample.pdf";
    for (const std::string& input : {sample, generated})
        for (int rotation : {0, 90, 180, 270})
            for (int zoom : {100, 250})
            {
                SCOPED_TRACE(input + " /Rotate " + std::to_string(rotation) + " at " + std::to_string(zoom) + " %");
                const std::string turned = Rotated(input, rotation);
                VX_Picture view;
                const std::string set = "--set VAXO:TrapEditor:1252=" + std::to_string(zoom) + "%";
                ASSERT_EQ(Picture(turned, set, view), 0);
                ASSERT_EQ(view.width, 660);
                ASSERT_EQ(view.height, 768);
                const std::string reference = folder + "/reference.png";
                ASSERT_EQ(VX_RunTool("mutool draw -q -r " + std::to_string(72.0 * zoom / 100.0) + " -o " + reference + " " +
                                     turned + " 1 2>/dev/null"),
                          0);
                VX_Picture page;
                ASSERT_TRUE(VX_ReadPng(reference, page));
                // The view is centred on the page: the page's middle at the view's.
                const int x = ((kViewRight - kViewLeft) - page.width) / 2, y = ((kViewBottom - kViewTop) - page.height) / 2;
                // Half a pixel either way is a matter of rounding: the best of
                // the places a pixel around, chosen on every third pixel.
                double least = 2.0;
                int bestX = x, bestY = y;
                long covered = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if (const double share = OffShare(view, page, x + dx, y + dy, 3, &covered); share < least)
                            least = share, bestX = x + dx, bestY = y + dy;
                EXPECT_LE(OffShare(view, page, bestX, bestY, 1, &covered), 0.01);
                EXPECT_GT(covered, 200000);  // the page fills most of the view
                // Where the page does not reach, the view shows its grey.
                if (x > 2)
                {
                    EXPECT_EQ(view.At(kViewLeft, (kViewTop + kViewBottom) / 2), kViewGrey);
                    EXPECT_EQ(view.At(kViewRight - 1, (kViewTop + kViewBottom) / 2), kViewGrey);
                }
                if (y > 2)
                {
                    EXPECT_EQ(view.At((kViewLeft + kViewRight) / 2, kViewTop), kViewGrey);
                    EXPECT_EQ(view.At((kViewLeft + kViewRight) / 2, kViewBottom - 1), kViewGrey);
                }
            }
}

TEST_F(TRPR_EditorPictureTest, APictureThatCannotBeWrittenEndsTheRun)
{
    const std::string sample = std::string(VX_SOURCE_ROOT_FOR_TEST) + "/samples/trap-sample.pdf";
    struct Case
    {
        std::string arguments;
        std::string err;
    };
    const Case cases[] = {
        {kEditor + "--dialog-png VAXO:TrapEditor=" + folder + "/missing/editor.png",
         folder + "/missing/editor.png: No such file or directory\n"},
        {"--dialog-png VAXO:TrapEditor=" + folder + "/editor.png", "VAXO:TrapEditor: no such dialog open (none is open)\n"},
    };
    for (const Case& c : cases)
    {
        const std::string err = folder + "/err.txt";
        EXPECT_EQ(VX_RunTool("LSAN_OPTIONS=${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0 XDG_CONFIG_HOME=" +
                             folder + "/config " TRPR_VXHOST " --plugin " TRPR_TRAPWRIGHT_PLUGIN " " +
                             sample + " " + c.arguments + " 2>" + err + " >/dev/null"),
                  1);
        EXPECT_EQ(VX_ReadHostErrors(err), c.err);
    }
}

TEST_F(TRPR_EditorPictureTest, APageTurnedByNoRightAngleIsRefusedWithoutAPicture)
{
    // /Rotate 45 has no picture to match: MuPDF turns the page to the
    // nearest right angle, poppler leaves it unturned. The plug-in refuses
    // the page when it binds to it and again when it shows the page once
    // more after that failure; the mode then ends, with no editor left.
    const std::string turned = folder + "/turned.pdf";
    std::ofstream(turned, std::ios::binary) << VX_MakePdf(
        {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Rotate 45 /Contents 4 0 R /Resources << >> >>",
         VX_PdfStream("", "0 0 1 0 k 40 40 120 120 re f")});
    const std::string png = folder + "/editor.png", err = folder + "/err.txt";
    EXPECT_EQ(VX_RunTool("LSAN_OPTIONS=${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0 XDG_CONFIG_HOME=" + folder +
                         "/config " TRPR_VXHOST " --plugin " TRPR_TRAPWRIGHT_PLUGIN " " + turned + " " + kEditor +
                         "--dialog-png VAXO:TrapEditor=" + png + " 2>" + err + " >/dev/null"),
              1);
    const std::string refused =
        "error: An unrecoverable error has occurred.  Details: Invalid page rotation found: 45\n";
    EXPECT_EQ(VX_ReadHostErrors(err), refused + refused);
    EXPECT_FALSE(std::filesystem::exists(png));
}

TEST(TRPR_EditorPictureInProcessTest, TheViewShowsTheCachesImagePixelForPixel)
{
    SelectionHost s(6, "0 0 1 0 k 100 300 200 200 re f 1 0 0 0 k 350 100 150 500 re f");
    s.StartTrapEditor();
    TRPR_TrapEditorDialog* editor = s.plugin->GetTrapEditor();
    ASSERT_NE(editor, nullptr);
    WIN_Picture picture;
    ASSERT_TRUE(ADM_ComposeDialog(editor->GetDialogRef(), &picture));
    const ADM_Rect view = ADM_ItemGetBoundsRect(editor->GetPageView()->GetItemRef());
    const GRPH_Rect page = editor->GetPageView()->GetPageView().GetPageRectInView();
    XUTL_OffscreenImage& image = TRPR_Render::GetInstance()->GetImage();
    XUTL_ImageLock lock(image);
    const std::size_t stride = static_cast<std::size_t>(image.GetBytesPerRow() / 4);
    // At a scale of at most 1 the view copies the image where the page lies
    // and shows its grey elsewhere.
    long same = 0, grey = 0, other = 0;
    for (int y = 0; y < view.Height(); ++y)
        for (int x = 0; x < view.Width(); ++x)
        {
            const std::uint32_t shown = picture.pixels[static_cast<std::size_t>(view.top + y) * picture.width +
                                                       static_cast<std::size_t>(view.left + x)];
            const bool onPage = x >= std::ceil(page.x0) && x < std::floor(page.x1) && y >= std::ceil(page.y0) &&
                                y < std::floor(page.y1);
            if (onPage)
                (shown == (lock.Bits()[static_cast<std::size_t>(y) * stride + x] & 0xFFFFFFu) ? same : other) += 1;
            else if (x < page.x0 - 1 || x >= page.x1 + 1 || y < page.y0 - 1 || y >= page.y1 + 1)
                (shown == 0x646464u ? grey : other) += 1;
        }
    EXPECT_EQ(other, 0);
    EXPECT_GT(same, 100000);
    EXPECT_GT(grey, 0);
}

TEST_F(TRPR_EditorPictureTest, FitWidthAfterAZoomShowsThePageAcrossTheView)
{
    const std::string sample = std::string(VX_SOURCE_ROOT_FOR_TEST) + "/samples/trap-sample.pdf";
    VX_Picture view;
    ASSERT_EQ(Picture(sample, "--set VAXO:TrapEditor:1252=150% --press VAXO:TrapEditor:1361", view), 0);
    // Fit width leaves 5 pixels each side: 612 points across 617 - 10 pixels.
    const double resolution = 72.0 * (kViewRight - kViewLeft - 10) / 612.0;
    const std::string reference = folder + "/reference.png";
    ASSERT_EQ(VX_RunTool("mutool draw -q -r " + std::to_string(resolution) + " -o " + reference + " " + sample +
                         " 1 2>/dev/null"),
              0);
    VX_Picture page;
    ASSERT_TRUE(VX_ReadPng(reference, page));
    const int x = ((kViewRight - kViewLeft) - page.width) / 2, y = ((kViewBottom - kViewTop) - page.height) / 2;
    double least = 2.0;
    long covered = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            least = std::min(least, OffShare(view, page, x + dx, y + dy, 1, &covered));
    EXPECT_LE(least, 0.01);
}

TEST_F(TRPR_EditorPictureTest, SelectingAllTextObjectsColoursTheTextAndNothingElse)
{
    // The sample's black title "Trap sample" (two text objects, set to knock
    // out) over a light cyan band. At 100 % the page is centred in the view:
    // page pixel (x, y) at 72 dpi is window pixel (x + 32.5, y - 15.5).
    const std::string sample = std::string(VX_SOURCE_ROOT_FOR_TEST) + "/samples/trap-sample.pdf";
    const std::string pick = folder + "/pick.txt";
    // The object under the point is the title's first word; its menu: Select
    // object, its traps, its traps and borders, then "Select all text objects
    // set to knock out".
    std::ofstream(pick) << "menu 0,3\n";
    VX_Picture view;
    // Selections show while a highlight box is on; before any trapping
    // nothing of the page overprints, so no highlight covers them.
    ASSERT_EQ(Picture(sample,
                      "--set VAXO:TrapEditor:1252=100% --press VAXO:TrapEditor:1286 "
                      "--click VAXO:TrapEditor:1250:101,32+right --dialog-script " + pick,
                      view),
              0);
    const std::string reference = folder + "/reference.png";
    ASSERT_EQ(VX_RunTool("mutool draw -q -r 72 -o " + reference + " " + sample + " 1 2>/dev/null"), 0);
    VX_Picture page;
    ASSERT_TRUE(VX_ReadPng(reference, page));
    // The title's pixels: dark in MuPDF's drawing, inside the band (page y
    // 690 to 740, rows 52 to 102 from the top).
    auto text = [&](int x, int y) {
        if (y < 52 || y > 102)
            return false;
        const unsigned p = page.At(x, y);
        return p != 0xFF000000u && ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 300;
    };
    // The selected-object colour, green (the preference's default), and its
    // contrast colour in the dot pattern: same hue, brightness halved, 0x007F00.
    auto selected = [&](int x, int y) {
        const unsigned p = view.At(x, y);
        return p == 0x00FF00u || p == 0x007F00u;
    };
    auto near = [](int x, int y, int reach, const std::function<bool(int, int)>& test) {
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx)
                if (test(x + dx, y + dy))
                    return true;
        return false;
    };
    long textPixels = 0, covered = 0, colouredPixels = 0, stray = 0;
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x)
            if (text(x, y))
            {
                ++textPixels;
                covered += near(x + 32, y - 16, 1, selected) ? 1 : 0;
            }
    for (int y = 0; y < view.height; ++y)
        for (int x = 0; x < view.width; ++x)
            if (selected(x, y))
            {
                ++colouredPixels;
                // Half a pixel of placement and the outline's own pixel.
                stray += near(x - 32, y + 16, 2, text) ? 0 : 1;
            }
    ASSERT_GT(textPixels, 500);
    // Both words: the first alone would cover under half of the title.
    EXPECT_GE(covered, textPixels * 9 / 10) << covered << " of " << textPixels;
    EXPECT_GT(colouredPixels, 0);
    EXPECT_EQ(stray, 0) << "of " << colouredPixels;
}
