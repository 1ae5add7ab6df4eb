// A page holding every colour family with and without overprint, images
// (CMYK with a colour-key mask, 1-bit DeviceN, Separation with Decode
// [1 0], stencil masks; inline and XObject), axial and mesh shadings,
// transparency-group forms (one of them painted at half opacity), both pattern
// kinds and a Type 3 font, separated
// into six plate pages through the host: qpdf checks the saved file, and
// every plate rendered in gray by poppler and by MuPDF matches Ghostscript's
// tiffsep separation of the source page.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "COSF/COSF_PDFL_Impl.h"
#include "COSF/COSF_PDFLibrary.h"
#include "COSF/tests/COSF_TestHost.h"
#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/document/CPDF_PDFL_Impl.h"
#include "CPDF/document/CPDF_Page.h"
#include "CPDF/document/CPDF_SeparationInfo.h"
#include "CSEP/CSEP_PDFSeparator.h"
#include "CSEP/CSEP_SepJobContext.h"
#include "CSEP/tests/CSEP_PlateOracleSupport.h"
#include "GFIL/GFIL_FileSpec.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_TextConversion.h"
#include "testsupport/VX_TestPdf.h"
#include "testsupport/VX_Tools.h"

namespace {

std::string Bytes(std::initializer_list<int> values)
{
    std::string out;
    for (int v : values)
        out.push_back(static_cast<char>(v));
    return out;
}

// 4 x 4 CMYK samples: cyan across, magenta up, yellow in a checker; the
// corner pixel is all zero, which the colour key masks.
std::string CmykSamples()
{
    std::string out;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            out += x == 0 && y == 0 ? Bytes({0, 0, 0, 0}) : Bytes({60 * x, 60 * y, (x + y) % 2 ? 128 : 40, 0});
    return out;
}

const char* const kGold =
    "[/Separation /Gold /DeviceCMYK << /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [0 0.3 0.9 0.1] /N 1 >>]";
const char* const kViolet =
    "[/Separation /Violet /DeviceCMYK << /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [0.6 0.8 0 0] /N 1 >>]";
const char* const kIdentity = "<< /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >>";

std::string Composite()
{
    const std::string gv = "[/DeviceN [/Gold /Violet] /DeviceCMYK 6 0 R]";
    const std::string id = kIdentity;
    const std::string resources =
        std::string("<< /ExtGState << /OP1 << /OP true /op true /OPM 1 >> /OP0 << /op true /OPM 0 >> "
                    "/Half << /ca 0.5 >> /GCR << /BG ") + id + " /UCR " + id + " /TR [" + id + " " + id + " " + id + " " + id +
        "] /HT << /HalftoneType 5 /Default << /HalftoneType 1 /Frequency 60 /Angle 45 /SpotFunction /Round >> "
        "/Gold << /HalftoneType 1 /Frequency 50 /Angle 0 /SpotFunction /Round >> >> >> >> "
        "/ColorSpace << /Gold " + kGold + " /Violet " + kViolet + " /GV " + gv + " /PCMYK [/Pattern /DeviceCMYK] >> "
        "/XObject << /ImCMYK 7 0 R /ImDN 8 0 R /ImSep 9 0 R /Stencil 10 0 R /FmG 11 0 R /FmH 16 0 R >> "
        "/Pattern << /Stripes 12 0 R /Dots 13 0 R /AxPat << /PatternType 2 /Shading << /ShadingType 2 "
        "/ColorSpace /DeviceCMYK /Coords [240 0 280 0] /Function << /FunctionType 2 /Domain [0 1] "
        "/C0 [0 0.2 0 0] /C1 [0 0.2 0.8 0.3] /N 1 >> /Extend [true true] >> >> >> "
        "/Shading << /ShAx << /ShadingType 2 /ColorSpace /DeviceCMYK /Coords [0 0 60 0] /Function << "
        "/FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [1 0.5 0 0] /N 1 >> /Extend [true true] >> "
        "/ShMesh 15 0 R >> "
        "/Font << /T3 << /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] /FontMatrix [0.001 0 0 0.001 0 0] "
        "/CharProcs << /sq 14 0 R >> /Encoding << /Type /Encoding /Differences [65 /sq /sq] >> /FirstChar 65 "
        "/LastChar 66 /Widths [1000 1000] /Resources << >> >> "
        "/F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >>";

    const std::string inlineCmyk = Bytes({0, 0, 0, 0, 255, 0, 0, 0, 0, 128, 255, 0, 0, 0, 0, 192});
    const std::string inlineMask = Bytes({0x0f, 0x0f, 0x0f, 0x0f, 0xf0, 0xf0, 0xf0, 0xf0});
    const std::string content =
        "/GCR gs 0.2 0 0 1 k 0 240 40 48 re f q /OP1 gs 0 0.7 0 0 k 10 250 20 20 re f Q "
        "0.4 g 40 240 40 48 re f 1 0 0 rg 80 240 40 48 re f 0.2 0.2 0.2 rg 120 240 40 48 re f "
        "/Gold cs 0.8 sc 160 240 40 48 re f q /OP0 gs /Violet cs 1 sc 170 250 20 20 re f Q "
        "/GV cs 0.5 0.5 sc 200 240 40 48 re f 0 0 0 0.5 K 4 w 244 244 36 36 re S "
        "q 48 0 0 48 0 184 cm /ImCMYK Do Q q 48 0 0 48 52 184 cm /ImDN Do Q "
        "q 48 0 0 48 104 184 cm /ImSep Do Q q /Violet cs 1 sc 48 0 0 48 156 184 cm /Stencil Do Q "
        "q 48 0 0 48 208 184 cm BI /W 2 /H 2 /CS /DeviceCMYK /BPC 8 ID " + inlineCmyk + " EI Q "
        "q 0 0.5 0.5 0 k 24 0 0 24 260 190 cm BI /W 8 /H 8 /IM true ID " + inlineMask + " EI Q "
        "q 0 120 60 50 re W n /ShAx sh Q q /ShMesh sh Q "
        "/Pattern cs /Stripes scn 140 120 40 50 re f /PCMYK cs 0 0 0 0.8 /Dots scn 190 120 40 50 re f "
        "/Pattern cs /AxPat scn 240 120 40 50 re f "
        "q 1 0 0 1 10 30 cm /FmG Do Q q /Half gs 1 0 0 1 238 30 cm /FmH Do Q "
        "BT 0 0.6 0.6 0 k /T3 40 Tf 90 40 Td (AB) Tj ET BT 0 0 0 1 k /F1 30 Tf 190 40 Td (Hi) Tj ET";

    const std::string gvFunction = VX_PdfStream(
        "/FunctionType 4 /Domain [0 1 0 1] /Range [0 1 0 1 0 1 0 1]",
        "{ dup 0.6 mul 2 index 0.3 mul 2 index 0.8 mul add dup 1 gt { pop 1 } if 3 index 0.9 mul 4 index 0.1 mul "
        "6 4 roll pop pop }");
    std::string dnSamples;  // 8 x 8, two 1-bit components: gold in the left half, violet in the top half
    for (int y = 0; y < 8; ++y) {
        unsigned bits = 0;
        for (int x = 0; x < 8; ++x)
            bits = (bits << 2) | (x < 4 ? 2u : 0u) | (y < 4 ? 1u : 0u);
        dnSamples += Bytes({static_cast<int>(bits >> 8), static_cast<int>(bits & 0xff)});
    }
    const std::string mesh = Bytes({0, 70, 120, 0, 0, 0, 0, 0, 130, 120, 255, 0, 0, 0, 0, 100, 170, 0, 255, 128, 0,
                                    0, 130, 120, 255, 0, 0, 0, 0, 130, 170, 0, 0, 255, 128, 0, 160, 170, 0, 0, 0, 200});
    return VX_MakePdf({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 288 288] /Resources 5 0 R /Contents 4 0 R >>",
        VX_PdfStream("", content),
        resources,
        gvFunction,
        VX_PdfStream("/Type /XObject /Subtype /Image /Width 4 /Height 4 /ColorSpace /DeviceCMYK /BitsPerComponent 8 "
                     "/Mask [0 20 0 20 0 20 0 20]",
                     CmykSamples()),
        VX_PdfStream("/Type /XObject /Subtype /Image /Width 8 /Height 8 /ColorSpace " + gv + " /BitsPerComponent 1",
                     dnSamples),
        VX_PdfStream(std::string("/Type /XObject /Subtype /Image /Width 4 /Height 1 /ColorSpace ") + kGold +
                         " /BitsPerComponent 8 /Decode [1 0]",
                     Bytes({0, 85, 170, 255})),
        VX_PdfStream("/Type /XObject /Subtype /Image /Width 8 /Height 8 /ImageMask true /BitsPerComponent 1",
                     Bytes({0xff, 0x81, 0xbd, 0xa5, 0xa5, 0xbd, 0x81, 0xff})),
        VX_PdfStream("/Type /XObject /Subtype /Form /BBox [0 0 60 60] /Group << /S /Transparency >> "
                     "/Resources << /ColorSpace << /GV " + gv + " >> >>",
                     "0.5 0 0 0.2 k 0 0 60 30 re f /GV cs 0.5 1 sc 0 30 60 30 re f"),
        VX_PdfStream(std::string("/Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 20 20] "
                                 "/XStep 20 /YStep 20 /Resources << /ColorSpace << /Gold ") + kGold + " >> >>",
                     "0 0 0.6 0 k 0 0 10 20 re f /Gold cs 0.7 sc 10 0 10 20 re f"),
        VX_PdfStream("/PatternType 1 /PaintType 2 /TilingType 1 /BBox [0 0 16 16] /XStep 16 /YStep 16 /Resources << >>",
                     "0 0 8 8 re f"),
        VX_PdfStream("", "1000 0 0 0 800 800 d1 0 0 800 800 re f"),
        VX_PdfStream("/ShadingType 4 /ColorSpace /DeviceCMYK /BitsPerCoordinate 8 /BitsPerComponent 8 /BitsPerFlag 8 "
                     "/Decode [0 255 0 255 0 1 0 1 0 1 0 1]",
                     mesh),
        // A group painted at half opacity: its two fills are composited
        // within it and the group as one, so where they overlap the page
        // gets no more ink than where they do not.
        VX_PdfStream("/Type /XObject /Subtype /Form /BBox [0 0 45 40] /Group << /S /Transparency /I true >> "
                     "/Resources << >>",
                     "0 0.6 0 0.3 k 0 0 40 40 re f 5 0 40 40 re f"),
    });
}

TEST(CSEP_PageOracle, SixPlatesMatchGhostscriptSeparations)
{
    for (const char* tool : {"gs", "qpdf", "pdftoppm", "mutool"})
        if (!VX_HaveTool(tool))
            GTEST_SKIP() << tool << " is not installed";
    VX_TempPath composite("csep", ".pdf");
    composite.Write(Composite());
    const std::string separations = composite.Path() + ".tif";
    const std::string base = separations.substr(0, separations.size() - 4);
    ASSERT_NO_FATAL_FAILURE(CSEP_RunGhostscriptSeparations(composite.Path(), separations));
    // Ghostscript converts RGB through ICC profiles unless told to use its
    // fast conversion, which honours the page's black generation and
    // undercolour removal (set to full replacement, as the separation does)
    // but ignores CMYK overprint. The RGB fills are judged against that run.
    const std::string fastSeparations = composite.Path() + ".fast.tif";
    const std::string fastBase = fastSeparations.substr(0, fastSeparations.size() - 4);
    ASSERT_NO_FATAL_FAILURE(
        CSEP_RunGhostscriptSeparations(composite.Path(), fastSeparations, "-dUseFastColor=true"));

    COSF_TestHost host;
    CPDF_Doc source = CPDF_NewPDFLDoc();
    source.Open(GFIL_FileSpec(composite.Path()), COSF_OpenWritable, "");
    CPDF_Doc target = CPDF_NewPDFLDoc();
    target.Create();
    std::vector<GLOB_Object> plates;
    {
        CSEP_SepJobContext job;
        job.Init(target, {"Gold", "Violet"});
        CSEP_PDFSeparator separator;
        separator.SetJobContext(job);
        try {
            separator.Separate(source.GetPage(0), 0, plates);
        } catch (const GLIB_Exception& e) {
            FAIL() << e.GetCode() << " " << GLIB_WideToNarrow(e.GetMessage());
        }
    }
    ASSERT_EQ(plates.size(), 6u);
    VX_TempPath platesFile("csep", ".pdf");
    target.SaveAs(GFIL_FileSpec(platesFile.Path()), 0);
    target.Close();
    source.Close();
    std::string output;
    ASSERT_EQ(VX_RunTool("qpdf --check '" + platesFile.Path() + "' 2>&1", &output), 0) << output;

    const char* const inks[] = {"Cyan", "Magenta", "Yellow", "Black", "Gold", "Violet"};
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(inks[k]);
        int width = 0, height = 0, mwidth = 0, mheight = 0;
        std::vector<unsigned char> poppler, separation, mupdf;
        ASSERT_NO_FATAL_FAILURE(CSEP_ReadPlateAndSeparation(platesFile.Path(), k + 1, base + "(" + inks[k] + ").tif",
                                                            width, height, poppler, separation));
        ASSERT_NO_FATAL_FAILURE(CSEP_RenderPlateWithMuPDF(platesFile.Path(), k + 1, mwidth, mheight, mupdf));
        ASSERT_EQ(mwidth, width);
        ASSERT_EQ(mheight, height);
        int fwidth = 0, fheight = 0;
        std::vector<unsigned char> fast;
        const std::string fastPath = fastBase + "(" + inks[k] + ").tif";
        ASSERT_TRUE(VX_ReadGrayTiff(fastPath, fwidth, fheight, fast));
        std::remove(fastPath.c_str());
        ASSERT_EQ(fast.size(), separation.size());
        // The RGB fills: x 80 to 160, y 240 to 288 (rows from the top at 36 dpi).
        for (int y = 0; y < 24; ++y)
            for (int x = 40; x < 80; ++x)
                separation[static_cast<size_t>(y * width + x)] = fast[static_cast<size_t>(y * width + x)];
        for (const auto& [name, plate] : {std::pair{"poppler", &poppler}, std::pair{"mupdf", &mupdf}}) {
            SCOPED_TRACE(name);
            size_t off = 0;
            double sum = 0;
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    const int value = (*plate)[static_cast<size_t>(y * width + x)];
                    sum += std::abs(value - separation[static_cast<size_t>(y * width + x)]);
                    // Renderers place edges up to a pixel apart: a pixel is
                    // off when no separation pixel next to it is as dark.
                    int nearest = 255;
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx)
                            if (y + dy >= 0 && y + dy < height && x + dx >= 0 && x + dx < width)
                                nearest = std::min(
                                    nearest,
                                    std::abs(value - separation[static_cast<size_t>((y + dy) * width + x + dx)]));
                    off += nearest > 24 ? 1 : 0;
                }
            }
            // Tolerance: at most 1% of the page off (the cells of tiling
            // patterns and glyph and image edges the renderers sample
            // differently; a lost 40 x 48 fill is 2.3%), and a mean
            // difference of at most 2.5 levels.
            EXPECT_LE(off, plate->size() / 100) << off << " pixels off";
            EXPECT_LE(sum / static_cast<double>(plate->size()), 2.5);
        }
    }
    std::remove(separations.c_str());
    std::remove(fastSeparations.c_str());
}

}  // namespace
