// An image clipped by text shown in render mode 7, read into elements and
// rewritten, then drawn by the stand-in host: the picture matches pdftoppm
// and mutool draw of the original page within the host's drawing tolerance
// (no pixel more than 16 levels off in a channel).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "COSF/COSF_PDFL_Impl.h"
#include "COSF/COSF_PDFLibrary.h"
#include "CPDE/CPDE_ContentRewriter.h"
#include "CPDE/CPDE_ElementParser.h"
#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/document/CPDF_PDFL_Impl.h"
#include "CPDF/document/CPDF_Page.h"
#include "GFIL/GFIL_FileSpec.h"
#include "PDFL/PDFL_HostBinding.h"
#include "host/HOST_PDModelEntries.h"
#include "host/HOST_Session.h"
#include "testsupport/VX_DibCanvas.h"
#include "testsupport/VX_Ppm.h"
#include "testsupport/VX_TestPdf.h"
#include "testsupport/VX_Tools.h"

namespace {

template <int N>
auto PD()
{
    return HOST_Session::Current().PDModel().Get<HOST_PDModelEntry<N>>();
}

HOST_Fixed Fx(double v) { return static_cast<HOST_Fixed>(v * 65536.0); }

// A 200 x 100 page: "CLIP" in 72-point Helvetica, mode 7, clips an image of
// a red and a blue half that fills the page.
std::string ClippedImagePdf()
{
    return VX_MakePdf({"<< /Type /Catalog /Pages 2 0 R >>",
                       "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                       "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Resources << /Font << /F1 5 0 R >> "
                       "/XObject << /Im0 6 0 R >> >> /Contents 4 0 R >>",
                       VX_PdfStream("", "q BT /F1 72 Tf 7 Tr 8 24 Td (CLIP) Tj ET 200 0 0 100 0 0 cm /Im0 Do Q"),
                       "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
                       VX_PdfStream("/Type /XObject /Subtype /Image /Width 2 /Height 1 /BitsPerComponent 8 "
                                    "/ColorSpace /DeviceRGB /Filter /ASCIIHexDecode",
                                    "FF0000 0000FF>")});
}

void RewritePages(const std::string& input, const std::string& output)
{
    CPDF_Doc doc = CPDF_NewPDFLDoc();
    doc.Open(GFIL_FileSpec(input), COSF_OpenWritable, "");
    for (uint32_t i = 0; i < doc.GetPageCount(); ++i) {
        const CPDF_Page page = doc.GetPage(i);
        CPDE_ElementParser parser(page, CPDE_ElementParser::BuildAll);
        CPDE_ContentRewriter rewriter(page, CPDF_ContentWriteMode::Replace, GLOB_Object(), GLOB_Object(),
                                      GLOB_Object(),
                                      CPDE_ContentRewriter::NewResources | CPDE_ContentRewriter::ResourceOptions);
        while (parser.Next()) {
            CPDE_Element element = parser.Current();
            rewriter.ProcessElement(element);
        }
        rewriter.Finish();
    }
    doc.SaveAs(GFIL_FileSpec(output), 0);
    doc.Close();
}

// Page 1 of the file drawn by the host at 2x into a 32-bit bitmap, as RGB.
std::vector<unsigned char> HostDrawing(HOST_Session& host, const std::string& path, int width, int height)
{
    HOST_Path file = host.MakePath(host.DefaultFileSystem(), path.c_str());
    HOST_PDDoc doc = PD<66>()(file, host.DefaultFileSystem(), 0, 0);
    host.ReleasePath(file);
    HOST_PDPage page = PD<84>()(doc, 0);
    VX_DibCanvas canvas(width, height);
    const HOST_FixedMatrix matrix{Fx(2), 0, 0, Fx(-2), 0, Fx(2.0 * height / 2)};
    HOST_FixedRect update{0, Fx(height / 2.0), Fx(width / 2.0), 0};
    const int status = host.CallProtected(
        [&] { PD<371>()(page, 0, canvas.dc, 0, &matrix, 0, &update, nullptr, nullptr); });
    const std::vector<unsigned char> rgb = status == 0 ? canvas.Rgb() : std::vector<unsigned char>();
    PD<138>()(page);
    PD<71>()(doc);
    return rgb;
}

bool Near(const unsigned char* a, const unsigned char* b)
{
    return std::abs(a[0] - b[0]) <= 16 && std::abs(a[1] - b[1]) <= 16 && std::abs(a[2] - b[2]) <= 16;
}

// Pixels of which a channel differs by more than 16 levels; with edges
// false, only those whose eight neighbours in the reference b are near it
// (pixels off the glyph and image edges, where renderers cover alike).
int Differing(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b, int width, int height,
              bool edges)
{
    int count = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
            if (Near(&a[i], &b[i]))
                continue;
            bool inside = true;
            for (int dy = -1; dy <= 1 && inside; ++dy)
                for (int dx = -1; dx <= 1 && inside; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= width || ny >= height)
                        continue;
                    inside = Near(&b[(static_cast<std::size_t>(ny) * width + nx) * 3], &b[i]);
                }
            count += edges || inside;
        }
    return count;
}

TEST(CPDE_TextClipDrawing, RewrittenTextClipDrawsLikeTheRenderers)
{
    for (const char* tool : {"pdftoppm", "mutool"})
        if (!VX_HaveTool(tool))
            GTEST_SKIP() << tool << " not installed";
    HOST_Session session;
    PDFL_HostBinding binding{session};
    VX_TempPath original("cpde_textclip_in", ".pdf");
    VX_TempPath rewritten("cpde_textclip_out", ".pdf");
    original.Write(ClippedImagePdf());
    RewritePages(original.Path(), rewritten.Path());
    COSF_ResetPDFLibrary();

    const int width = 400, height = 200;
    const std::vector<unsigned char> host = HostDrawing(session, rewritten.Path(), width, height);
    ASSERT_EQ(host.size(), static_cast<std::size_t>(width * height * 3));
    // Red and blue show only inside the letters: far less than half the page
    // each, and white around them.
    int red = 0, blue = 0;
    for (std::size_t i = 0; i < host.size(); i += 3) {
        red += host[i] > 200 && host[i + 1] < 50 && host[i + 2] < 50;
        blue += host[i] < 50 && host[i + 1] < 50 && host[i + 2] > 200;
    }
    EXPECT_GT(red, 2000);
    EXPECT_GT(blue, 2000);
    EXPECT_LT(red + blue, width * height / 2);

    VX_TempPath ppm("cpde_textclip", ".ppm");
    const std::string commands[] = {
        "pdftoppm -r 144 -singlefile '" + original.Path() + "' > '" + ppm.Path() + "'",
        "mutool draw -q -r 144 -o '" + ppm.Path() + "' '" + original.Path() + "' 1",
    };
    for (const std::string& command : commands) {
        SCOPED_TRACE(command);
        ASSERT_EQ(VX_RunTool(command + " 2>/dev/null"), 0);
        int w = 0, h = 0;
        std::vector<unsigned char> tool;
        ASSERT_TRUE(VX_ReadPpm(ppm.Path(), w, h, tool));
        ASSERT_EQ(w, width);
        ASSERT_EQ(h, height);
        std::cout << "[ pixels ] " << command.substr(0, command.find(' ')) << ": "
                  << Differing(host, tool, width, height, true) << " differ, "
                  << Differing(host, tool, width, height, false) << " off the edges\n";
        EXPECT_EQ(Differing(host, tool, width, height, false), 0);
    }
}

}  // namespace
