// The host's page drawing (PDModel entry 371) against MuPDF: a page with
// solid rectangles on grid-aligned edges, unrotated and with /Rotate 90,
// drawn into a memory device context at 2x and compared pixel for pixel
// with `mutool draw` of the same file; and the update rectangle, the cancel
// procedure and a context without a bitmap; and the image alternates that
// entry 345 chooses, which a plug-in's replacement of the entry changes.
#include "host/HOST_CosEntries.h"
#include "host/HOST_PDModelEntries.h"
#include "host/HOST_PageDrawing.h"
#include "host/HOST_Session.h"
#include "testsupport/VX_DibCanvas.h"
#include "testsupport/VX_Ppm.h"
#include "testsupport/VX_TestPdf.h"
#include "testsupport/VX_Tools.h"
#include "win/WIN_Api.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
template <int N>
auto PD() { return HOST_Session::Current().PDModel().Get<HOST_PDModelEntry<N>>(); }

// A 100 x 60 page: red block at (10, 10)-(40, 30), blue block at (60, 20)-(90, 50).
std::string PagePdf(int rotate)
{
    std::string content = "1 0 0 rg 10 10 30 20 re f 0 0 1 rg 60 20 30 30 re f";
    return VX_MakePdf({"<< /Type /Catalog /Pages 2 0 R >>",
                       "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                       "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 60] /Rotate " + std::to_string(rotate) +
                           " /Contents 4 0 R >>",
                       VX_PdfStream("", content)});
}

using Canvas = VX_DibCanvas;

class HostPageDrawing : public ::testing::Test
{
protected:
    HOST_PDPage Open(const VX_TempPath& file)
    {
        HOST_Path path = host.MakePath(host.DefaultFileSystem(), file.Path().c_str());
        doc = PD<66>()(path, host.DefaultFileSystem(), 0, 0);
        host.ReleasePath(path);
        return PD<84>()(doc, 0);
    }
    void TearDown() override
    {
        if (doc)
            PD<71>()(doc);
    }
    HOST_Session host;
    HOST_PDDoc doc = nullptr;
};

HOST_Fixed Fx(double v) { return static_cast<HOST_Fixed>(v * 65536.0); }

TEST_F(HostPageDrawing, MatchesMutoolUnrotatedAndRotated)
{
    if (!VX_HaveTool("mutool"))
        GTEST_SKIP() << "mutool is not installed";
    struct Case
    {
        int rotate;
        HOST_FixedMatrix matrix;  // page to device at 2x
        int width, height;
    };
    const Case cases[] = {
        {0, {Fx(2), 0, 0, Fx(-2), 0, Fx(120)}, 200, 120},
        {90, {0, Fx(2), Fx(2), 0, 0, 0}, 120, 200},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("rotate " + std::to_string(c.rotate));
        VX_TempPath file("drawing", ".pdf");
        file.Write(PagePdf(c.rotate));
        VX_TempPath ppm("drawing", ".ppm");
        ASSERT_EQ(VX_RunTool("mutool draw -q -r 144 -o " + ppm.Path() + " " + file.Path() + " 1 2>&1"), 0);
        int w = 0, h = 0;
        std::vector<unsigned char> rgb;
        ASSERT_TRUE(VX_ReadPpm(ppm.Path(), w, h, rgb));
        ASSERT_EQ(w, c.width);
        ASSERT_EQ(h, c.height);

        HOST_PDPage page = Open(file);
        Canvas canvas(c.width, c.height);
        HOST_FixedRect update{0, Fx(60), Fx(100), 0};
        ASSERT_EQ(host.CallProtected([&] {
            PD<371>()(page, 0, canvas.dc, 0, &c.matrix, 0, &update, nullptr, nullptr);
        }), 0);
        int differing = 0, inked = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
            {
                std::uint32_t p = canvas.At(x, y);
                const unsigned char* m = &rgb[(static_cast<std::size_t>(y) * w + x) * 3];
                int dr = std::abs(int((p >> 16) & 0xFF) - m[0]);
                int dg = std::abs(int((p >> 8) & 0xFF) - m[1]);
                int db = std::abs(int(p & 0xFF) - m[2]);
                differing += (dr > 16 || dg > 16 || db > 16);
                inked += (m[0] != 255 || m[1] != 255 || m[2] != 255);
            }
        EXPECT_EQ(differing, 0);
        EXPECT_EQ(inked, 4 * (600 + 900));  // both blocks, four pixels per square point
        PD<138>()(page);
        PD<71>()(doc);
        doc = nullptr;
    }
}

TEST_F(HostPageDrawing, UpdateRectangleCancelAndMissingBitmap)
{
    VX_TempPath file("drawing", ".pdf");
    file.Write(PagePdf(0));
    HOST_PDPage page = Open(file);
    HOST_FixedMatrix matrix{Fx(1), 0, 0, Fx(-1), 0, Fx(60)};
    // Only the left half: the blue block (x 60-90) stays white, the red one is drawn.
    {
        Canvas canvas(100, 60);
        HOST_FixedRect left{0, Fx(60), Fx(50), 0};
        PD<371>()(page, 0, canvas.dc, 0, &matrix, 0, &left, nullptr, nullptr);
        EXPECT_EQ(canvas.At(20, 40), 0x00FF0000u);
        EXPECT_EQ(canvas.At(75, 25), 0x00FFFFFFu);
    }
    // A cancel procedure that answers true leaves the bitmap alone.
    {
        Canvas canvas(100, 60);
        int asked = 0;
        struct Ask
        {
            static HOST_Bool Yes(void* data)
            {
                ++*static_cast<int*>(data);
                return 1;
            }
        };
        PD<371>()(page, 0, canvas.dc, 0, &matrix, 0, nullptr, &Ask::Yes, &asked);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(canvas.At(20, 40), 0x00FFFFFFu);
    }
    // A context without a bitmap is refused.
    HDC bare = CreateCompatibleDC(nullptr);
    EXPECT_EQ(host.CallProtected([&] { PD<371>()(page, 0, bare, 0, &matrix, 0, nullptr, nullptr, nullptr); }),
              HOST_kErrBadParameter);
    DeleteDC(bare);
    PD<138>()(page);
}

TEST_F(HostPageDrawing, TheFailureSwitchFailsTheNextDrawingsOnly)
{
    VX_TempPath file("drawing", ".pdf");
    file.Write(PagePdf(0));
    HOST_PDPage page = Open(file);
    HOST_FixedMatrix matrix{Fx(1), 0, 0, Fx(-1), 0, Fx(60)};
    Canvas canvas(100, 60);
    auto draw = [&] {
        return host.CallProtected([&] { PD<371>()(page, 0, canvas.dc, 0, &matrix, 0, nullptr, nullptr, nullptr); });
    };
    HOST_FailNextPageDrawings(2);
    EXPECT_EQ(draw(), HOST_kErrBadPDF);
    EXPECT_EQ(draw(), HOST_kErrBadPDF);
    EXPECT_EQ(canvas.At(20, 40), 0x00FFFFFFu);  // untouched
    EXPECT_EQ(draw(), 0);
    EXPECT_EQ(canvas.At(20, 40), 0x00FF0000u);
    HOST_FailNextPageDrawings(5);
    HOST_FailNextPageDrawings(0);
    EXPECT_EQ(draw(), 0);
    PD<138>()(page);
}
// A 100 x 60 page: a red image on (10, 10)-(40, 30) and, through a form, a
// green one on (60, 20)-(90, 50). Each names another image under /Alt: blue
// for the red, yellow for the green.
std::string ImagePagePdf()
{
    auto image = [](const std::string& rgb, const std::string& more) {
        return VX_PdfStream("/Type /XObject /Subtype /Image /Width 1 /Height 1 /ColorSpace /DeviceRGB "
                            "/BitsPerComponent 8 /Filter /ASCIIHexDecode" + more,
                            rgb + ">");
    };
    return VX_MakePdf({"<< /Type /Catalog /Pages 2 0 R >>",
                       "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                       "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 60] /Contents 4 0 R "
                       "/Resources << /XObject << /Im0 5 0 R /Fm0 6 0 R >> >> >>",
                       VX_PdfStream("", "q 30 0 0 20 10 10 cm /Im0 Do Q q 1 0 0 1 60 20 cm /Fm0 Do Q"),
                       image("FF0000", " /Alt 7 0 R"),
                       VX_PdfStream("/Type /XObject /Subtype /Form /BBox [0 0 30 30] "
                                    "/Resources << /XObject << /Im1 8 0 R >> >>",
                                    "q 30 0 0 30 0 0 cm /Im1 Do Q"),
                       image("0000FF", ""),
                       image("00FF00", " /Alt 9 0 R"),
                       image("FFFF00", "")});
}

// A plug-in's replacement of entry 345: for display, the image under /Alt.
std::vector<std::uint16_t> gAskedFlags;
HOST_CosObj SelectAlt(HOST_Word a, HOST_Word b, HOST_Word flag, HOST_Word, HOST_Word status, HOST_Word)
{
    gAskedFlags.push_back(static_cast<std::uint16_t>(flag));
    *reinterpret_cast<std::uint16_t*>(status) = 0;
    HOST_CosObj image{static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b)};
    HOST_Session& host = HOST_Session::Current();
    HOST_Atom alt = host.Atoms().Intern("Alt");
    if (flag != 0 || !host.Cos().Get<HOST_CosEntry<24>>()(image, alt))
        return image;
    return host.Cos().Get<HOST_CosEntry<21>>()(image, alt);
}

TEST_F(HostPageDrawing, AReplacedAlternateSelectionChangesWhatIsDrawn)
{
    VX_TempPath file("drawing", ".pdf");
    file.Write(ImagePagePdf());
    HOST_PDPage page = Open(file);
    HOST_FixedMatrix matrix{Fx(1), 0, 0, Fx(-1), 0, Fx(60)};
    auto near = [](std::uint32_t pixel, std::uint32_t rgb) {
        for (int shift : {0, 8, 16})
            if (std::abs(int((pixel >> shift) & 0xFF) - int((rgb >> shift) & 0xFF)) > 16)
                return false;
        return true;
    };
    // The host's own selection: each image itself. Centres: (25, 40) and (75, 25) on the device.
    {
        Canvas canvas(100, 60);
        ASSERT_EQ(host.CallProtected([&] { PD<371>()(page, 0, canvas.dc, 0, &matrix, 0, nullptr, nullptr, nullptr); }),
                  0);
        EXPECT_TRUE(near(canvas.At(25, 40), 0xFF0000)) << std::hex << canvas.At(25, 40);
        EXPECT_TRUE(near(canvas.At(75, 25), 0x00FF00)) << std::hex << canvas.At(75, 25);
        EXPECT_EQ(canvas.At(50, 5), 0x00FFFFFFu);
    }
    // Replaced as a plug-in replaces it: asked once per image for display, the alternates drawn.
    HOST_Table pdModel = host.Registry().Find(host.Atoms().Intern("PDModel"), 0x50000);
    ASSERT_NE(pdModel, nullptr);
    HOST_Proc original = pdModel[345];
    host.Registry().ReplaceEntry(pdModel, 345, reinterpret_cast<HOST_Proc>(&SelectAlt));
    gAskedFlags.clear();
    {
        Canvas canvas(100, 60);
        ASSERT_EQ(host.CallProtected([&] { PD<371>()(page, 0, canvas.dc, 0, &matrix, 0, nullptr, nullptr, nullptr); }),
                  0);
        EXPECT_TRUE(near(canvas.At(25, 40), 0x0000FF)) << std::hex << canvas.At(25, 40);
        EXPECT_TRUE(near(canvas.At(75, 25), 0xFFFF00)) << std::hex << canvas.At(75, 25);
        EXPECT_EQ(canvas.At(50, 5), 0x00FFFFFFu);
    }
    EXPECT_EQ(gAskedFlags, (std::vector<std::uint16_t>{0, 0}));
    host.Registry().ReplaceEntry(pdModel, 345, original);
    // The document itself is unchanged: drawn again, the originals.
    {
        Canvas canvas(100, 60);
        PD<371>()(page, 0, canvas.dc, 0, &matrix, 0, nullptr, nullptr, nullptr);
        EXPECT_TRUE(near(canvas.At(25, 40), 0xFF0000)) << std::hex << canvas.At(25, 40);
    }
    PD<138>()(page);
}

// A form whose field tree is `depth` levels of fields above one widget on the
// page, each field's /Kids naming its child `twice` or once; the page draws a
// blue block.
std::string FormPdf(int depth, bool twice)
{
    std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [5 0 R] >> >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 60] /Contents 4 0 R /Annots [" +
            std::to_string(5 + depth) + " 0 R] >>",
        VX_PdfStream("", "0 0 1 rg 60 20 30 30 re f")};
    for (int k = 0; k < depth; ++k)
    {
        const std::string child = std::to_string(6 + k) + " 0 R";
        objects.push_back("<< /T (f" + std::to_string(k) + ")" +
                          (k ? " /Parent " + std::to_string(4 + k) + " 0 R" : "") + " /Kids [" + child +
                          (twice ? " " + child : "") + "] >>");
    }
    objects.push_back("<< /Type /Annot /Subtype /Widget /FT /Tx /T (leaf) /Rect [5 5 40 20] /P 3 0 R /Parent " +
                      std::to_string(4 + depth) + " 0 R >>");
    return VX_MakePdf(objects);
}

// The blue block and a text in Helvetica, not embedded: poppler looks for a
// font through fontconfig, whose allocations the leak checker of a sanitized
// program is told to leave alone (the program must exit cleanly).
std::string TextPdf()
{
    return VX_MakePdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                       "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 60] /Contents 4 0 R"
                       " /Resources << /Font << /F1 5 0 R >> >> >>",
                       VX_PdfStream("", "0 0 1 rg 60 20 30 30 re f BT /F1 12 Tf 5 5 Td (Hello) Tj ET"),
                       "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"});
}

// A field tree that names a child twice at every level has 2^depth paths, and
// poppler reads each: such a form, or one deeper than the host reads, is left
// out of the drawing with a warning, and the page itself is drawn.
TEST_F(HostPageDrawing, FormFieldTreesThatCannotBeReadOnceAreLeftOut)
{
    struct Case
    {
        const char* name;
        int depth;
        bool twice;
        bool leftOut;
    };
    const Case cases[] = {
        {"25 levels, every child twice", 25, true, true},
        {"no form, text in a font the file does not embed", 0, false, false},
        {"40 levels", 40, false, true},
        {"3 levels", 3, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        VX_TempPath file("fields", ".pdf");
        file.Write(c.depth ? FormPdf(c.depth, c.twice) : TextPdf());
        HOST_PDPage page = Open(file);
        host.Viewer().ClearAlerts();
        Canvas canvas(100, 60);
        HOST_FixedMatrix matrix{Fx(1), 0, 0, Fx(-1), 0, Fx(60)};
        ASSERT_EQ(host.CallProtected([&] {
            PD<371>()(page, 0, canvas.dc, 0, &matrix, 0, nullptr, nullptr, nullptr);
        }), 0);
        EXPECT_EQ(canvas.At(75, 25), 0x000000FFu);
        const auto& alerts = host.Viewer().Alerts();
        ASSERT_EQ(alerts.size(), c.leftOut ? 1u : 0u);
        if (c.leftOut)
        {
            EXPECT_EQ(alerts[0].kind, 2);
            EXPECT_NE(alerts[0].text.find("without its form fields"), std::string::npos);
        }
        PD<138>()(page);
        PD<71>()(doc);
        doc = nullptr;
    }
}

// Drawing one page costs what that page reaches: a document whose page tree
// gives its two pages their media box and resources (an image of a red
// pixel), whose second page has a content stream of 1 MB and whose catalog
// holds an array of 400,000 nulls. Page 1 draws its image from the inherited
// resources in a file of a few kilobytes; page 2 needs its megabyte.
TEST_F(HostPageDrawing, APageIsDrawnFromWhatItReachesAlone)
{
    std::string nulls = "[";
    for (int i = 0; i < 400000; ++i)
        nulls += "null ";
    nulls += "]";
    std::string big = "0 0 1 rg 60 20 30 30 re f\n";
    while (big.size() < (1u << 20))
        big += "% filler of the second page's content, never drawn by the first\n";
    VX_TempPath file("reach", ".pdf");
    file.Write(VX_MakePdf({"<< /Type /Catalog /Pages 2 0 R /Junk 7 0 R >>",
                           "<< /Type /Pages /Kids [3 0 R 5 0 R] /Count 2 /MediaBox [0 0 100 60] "
                           "/Resources << /XObject << /Im 8 0 R >> >> >>",
                           "<< /Type /Page /Parent 2 0 R /Contents 4 0 R >>",
                           VX_PdfStream("", "q 30 0 0 20 10 10 cm /Im Do Q"),
                           "<< /Type /Page /Parent 2 0 R /Contents 6 0 R >>",
                           VX_PdfStream("", big),
                           nulls,
                           VX_PdfStream("/Type /XObject /Subtype /Image /Width 1 /Height 1 /ColorSpace /DeviceRGB "
                                        "/BitsPerComponent 8",
                                        std::string("\xFF\x00\x00", 3))}));
    HOST_Path path = host.MakePath(host.DefaultFileSystem(), file.Path().c_str());
    doc = PD<66>()(path, host.DefaultFileSystem(), 0, 0);
    host.ReleasePath(path);
    HOST_FixedMatrix matrix{Fx(1), 0, 0, Fx(-1), 0, Fx(60)};
    const struct
    {
        int index;
        int x, y;  // a pixel the page inks
        std::uint32_t colour;
        std::size_t least, most;
    } cases[] = {{0, 25, 40, 0x00FF0000u, 0, 4096}, {1, 75, 25, 0x000000FFu, 1u << 20, (1u << 20) + 4096}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE("page " + std::to_string(c.index + 1));
        HOST_PDPage page = PD<84>()(doc, c.index);
        Canvas canvas(100, 60);
        ASSERT_EQ(host.CallProtected([&] {
            PD<371>()(page, 0, canvas.dc, 0, &matrix, 0, nullptr, nullptr, nullptr);
        }), 0);
        EXPECT_EQ(canvas.At(c.x, c.y), c.colour);
        EXPECT_GE(HOST_LastPageFileSize(), c.least);
        EXPECT_LE(HOST_LastPageFileSize(), c.most);
        PD<138>()(page);
    }
}
}  // namespace
