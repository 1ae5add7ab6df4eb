// The page view filters written into real pages and checked by independent
// renderers: overlays under poppler and MuPDF hold only the four grays, in
// the right places; base pages separated by Ghostscript show, plate by
// plate, which inks were hidden.

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "COSF/COSF_PDFL_Impl.h"
#include "COSF/tests/COSF_TestHost.h"
#include "CPDE/CPDE_ContentRewriter.h"
#include "CPDE/CPDE_ElementParser.h"
#include "CPDF/content/CPDF_ContentWriter.h"
#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/document/CPDF_PDFL_Impl.h"
#include "CPDF/document/CPDF_Page.h"
#include "GFIL/GFIL_FileSpec.h"
#include "TPDF/display/TPDF_BasePageFilter.h"
#include "TPDF/display/TPDF_HighlightOverlayFilter.h"
#include "testsupport/VX_Ppm.h"
#include "testsupport/VX_TestPdf.h"
#include "testsupport/VX_Tools.h"

namespace {

const char* const kViewResources =
    "/Resources << /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> "
    "/ExtGState << /OP1 << /op true /OP true /OPM 1 >> /OP0 << /op true /OP true /OPM 0 >> "
    "/NoOP << /op false /OP false /OPM 0 >> >> "
    "/ColorSpace << /Black [/Separation /Black /DeviceCMYK << /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] "
    "/C1 [0 0 0 1] /N 1 >>] /Varnish [/Separation /Varnish /DeviceCMYK << /FunctionType 2 /Domain [0 1] "
    "/C0 [0 0 0 0] /C1 [0 0 0.2 0] /N 1 >>] >> "
    "/Pattern << /Tile 5 0 R >> /XObject << /Gray 6 0 R /CV 8 0 R >> >>";

// A one-page file whose page holds the content; its tiling pattern paints
// cyan cells; its images are 2x2 DeviceGray and 1x1 [Cyan Varnish] at
// (0.5, 1).
std::string SourcePdf(const std::string& content)
{
    return VX_MakePdf({"<< /Type /Catalog /Pages 2 0 R >>",
                       "<< /Type /Pages /Kids [3 0 R] /Count 1 /MediaBox [0 0 200 200] >>",
                       std::string("<< /Type /Page /Parent 2 0 R ") + kViewResources + " /Contents 4 0 R >>",
                       VX_PdfStream("", content),
                       VX_PdfStream("/PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 10 10] /XStep 10 "
                                    "/YStep 10 /Resources << >>",
                                    "1 0 0 0 k 0 0 5 5 re f"),
                       VX_PdfStream("/Type /XObject /Subtype /Image /Width 2 /Height 2 /ColorSpace /DeviceGray "
                                    "/BitsPerComponent 8",
                                    "\x40\x80\x80\x40"),
                       VX_PdfStream("/FunctionType 4 /Domain [0 1 0 1] /Range [0 1 0 1 0 1 0 1]",
                                    "{ 0.2 mul 0 exch 0 }"),
                       VX_PdfStream("/Type /XObject /Subtype /Image /Width 1 /Height 1 /ColorSpace [/DeviceN "
                                    "[/Cyan /Varnish] /DeviceCMYK 7 0 R] /BitsPerComponent 8",
                                    "\x80\xff")});
}

// Writes the file with the source content as page 1 and, as page 2, what
// the filters (a processor for each page made, given that page) let through.
template <typename MakeFilters>
void WriteView(const std::string& content, const std::string& out, MakeFilters&& makeFilters)
{
    VX_TempPath source("tpdf_view_in", ".pdf");
    source.Write(SourcePdf(content));
    CPDF_Doc doc = CPDF_NewPDFLDoc();
    doc.Open(GFIL_FileSpec(source.Path()), COSF_OpenWritable, "");
    const CPDF_Page page = doc.GetPage(0);
    const CPDF_Page view = doc.NewPage(1, GRPH_Rect(0, 0, 200, 200));
    CPDE_ElementParser parser(page, CPDE_ElementParser::BuildAll);
    makeFilters(view, parser);
    CPDE_ContentRewriter rewriter(view, CPDF_ContentWriteMode::Replace, GLOB_Object(), GLOB_Object(), GLOB_Object(),
                                  CPDE_ContentRewriter::ResourceOptions | CPDE_ContentRewriter::NewResources);
    while (parser.Next()) {
        CPDE_Element element = parser.Current();
        rewriter.ProcessElement(element);
    }
    rewriter.Finish();
    doc.SaveAs(GFIL_FileSpec(out), 0);
    doc.Close();
}

const std::vector<std::string> kProcess = {"Cyan", "Magenta", "Yellow", "Black"};

struct GrayImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;
    // The pixel under page point (x, y) at 72 dpi.
    int At(int x, int y) const { return pixels[static_cast<size_t>((height - 1 - y) * width + x)]; }
};

// Page 2 rendered in gray at 72 dpi without anti-aliasing, by poppler or MuPDF.
GrayImage RenderView(const std::string& pdf, bool mupdf)
{
    VX_TempPath pgm("tpdf_view", ".pgm");
    std::string log;
    const std::string stem = pgm.Path().substr(0, pgm.Path().size() - 4);
    const std::string command =
        mupdf ? "mutool draw -q -A 0 -r 72 -c gray -o '" + pgm.Path() + "' '" + pdf + "' 2 2>&1"
              : "pdftoppm -gray -r 72 -aa no -aaVector no -f 2 -l 2 -singlefile '" + pdf + "' '" + stem + "' 2>&1";
    GrayImage image;
    EXPECT_EQ(VX_RunTool(command, &log), 0) << log;
    EXPECT_TRUE(VX_ReadPgm(pgm.Path(), image.width, image.height, image.pixels)) << log;
    return image;
}

void HighlightOverprinted(const CPDF_Page& view, CPDE_ElementParser& parser)
{
    parser.AddProcessor(TPDF_BasePageFilter({}, false, view));
    parser.AddProcessor(TPDF_HighlightOverlayFilter(true, false, GRPH_Rect(0, 0, 200, 200), kProcess,
                                                    view.GetDict().GetDoc()));
}

} // namespace

TEST(TPDF_PageViewOracle, OverlaysHoldOnlyTheFourGrays)
{
    for (const char* tool : {"pdftoppm", "mutool"})
        if (!VX_HaveTool(tool))
            GTEST_SKIP() << tool << " not installed";
    COSF_TestHost host;
    // Left column: a dark backdrop; over it a CMYK black under overprint
    // mode 0 and a tiling-pattern fill (both white). Right: CMYK black under
    // mode 1, Black separation text with fill overprint, and a gray image
    // under overprint drawn as a parallelogram.
    const std::string content = "/OP1 gs 0 0 0 1 k 10 10 80 180 re f "
                                "/OP0 gs 20 20 30 30 re f "
                                "/OP1 gs /Pattern cs /Tile scn 20 120 30 30 re f "
                                "/OP1 gs 0 0 0 1 k 110 10 30 30 re f "
                                "/Black cs 1 scn BT /F1 48 Tf 110 60 Td (H) Tj ET "
                                "q 60 0 20 40 110 140 cm /Gray Do Q";
    VX_TempPath overlay("tpdf_overlay", ".pdf");
    WriteView(content, overlay.Path(), HighlightOverprinted);
    const std::set<int> grays = {42, 128, 213, 255};
    for (const bool mupdf : {false, true}) {
        SCOPED_TRACE(mupdf ? "mutool" : "pdftoppm");
        const GrayImage image = RenderView(overlay.Path(), mupdf);
        ASSERT_EQ(image.width, 200);
        std::set<int> seen(image.pixels.begin(), image.pixels.end());
        for (const int value : seen)
            EXPECT_TRUE(grays.count(value)) << "gray " << value;
        EXPECT_EQ(image.At(60, 100), 42);   // the backdrop
        EXPECT_EQ(image.At(35, 35), 255);   // overprint mode 0
        EXPECT_EQ(image.At(35, 135), 255);  // tiling pattern
        EXPECT_EQ(image.At(125, 25), 42);   // overprint mode 1
        EXPECT_EQ(image.At(130, 160), 42);  // inside the parallelogram
        EXPECT_EQ(image.At(112, 178), 255); // above its slanted edge
        // The H: dark stems with mid outlines.
        int dark = 0, mid = 0;
        for (int y = 60; y < 100; ++y)
            for (int x = 110; x < 150; ++x) {
                dark += image.At(x, y) == 42;
                mid += image.At(x, y) == 128;
            }
        EXPECT_GT(dark, 50);
        EXPECT_GT(mid, 20);
    }
}

TEST(TPDF_PageViewOracle, TrapsOverlayOfAnUntrappedPageIsEmpty)
{
    for (const char* tool : {"pdftoppm", "mutool"})
        if (!VX_HaveTool(tool))
            GTEST_SKIP() << tool << " not installed";
    COSF_TestHost host;
    VX_TempPath overlay("tpdf_traps_overlay", ".pdf");
    WriteView("/VAXO_o1 BMC 0 0 0 1 k 10 10 80 80 re f EMC BT /F1 24 Tf 10 120 Td (T) Tj ET /Gray Do",
              overlay.Path(), [](const CPDF_Page&, CPDE_ElementParser& parser) {
                  parser.AddProcessor(TPDF_HighlightOverlayFilter(false, true, GRPH_Rect(0, 0, 200, 200), kProcess));
              });
    for (const bool mupdf : {false, true}) {
        const GrayImage image = RenderView(overlay.Path(), mupdf);
        EXPECT_EQ(std::set<int>(image.pixels.begin(), image.pixels.end()), std::set<int>{255});
    }
}

namespace {

// The plates of page 2 at 72 dpi, by ink; an ink Ghostscript did not
// separate reads as an empty plate.
class Plates {
public:
    explicit Plates(const std::string& pdf)
    {
        std::string log;
        EXPECT_EQ(VX_RunTool("gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=tiffsep -r72 -sCompression=none "
                             "-dFirstPage=2 -dLastPage=2 -sOutputFile='" + m_Stem + ".tif' '" + pdf + "' 2>&1",
                             &log),
                  0)
            << log;
    }
    ~Plates()
    {
        for (const char* ink : {"", "(Cyan)", "(Magenta)", "(Yellow)", "(Black)", "(Varnish)"})
            std::remove((m_Stem + ink + ".tif").c_str());
    }
    // Ink coverage 0..255 under page point (x, y).
    int Ink(const std::string& ink, int x, int y)
    {
        GrayImage image;
        if (!VX_ReadGrayTiff(m_Stem + "(" + ink + ").tif", image.width, image.height, image.pixels))
            return 0;
        return 255 - image.At(x, y);
    }
    bool IsEmpty(const std::string& ink)
    {
        GrayImage image;
        if (!VX_ReadGrayTiff(m_Stem + "(" + ink + ").tif", image.width, image.height, image.pixels))
            return true;
        return std::set<unsigned char>(image.pixels.begin(), image.pixels.end()) == std::set<unsigned char>{255};
    }

private:
    VX_TempPath m_Base{"tpdf_plates", ".tif"};
    std::string m_Stem = m_Base.Path().substr(0, m_Base.Path().size() - 4);
};

} // namespace

TEST(TPDF_PageViewOracle, BasePagePlatesUnderGhostscript)
{
    if (!VX_HaveTool("gs"))
        GTEST_SKIP() << "gs not installed";
    COSF_TestHost host;
    // A magenta backdrop; over it an overprinted and a knock-out varnish, a
    // cyan of (0.2 0 0 0) under overprint modes 1 and 0, a cyan trap, and a
    // path filled in overprinted varnish and stroked in yellow.
    const std::string content = "/NoOP gs 0 1 0 0 k 0 0 200 200 re f "
                                "/OP1 gs /Varnish cs 1 scn 10 10 30 30 re f "
                                "/NoOP gs /Varnish cs 1 scn 60 10 30 30 re f "
                                "/OP1 gs 0.2 0 0 0 k 10 60 30 30 re f "
                                "/OP0 gs 0.2 0 0 0 k 60 60 30 30 re f "
                                "/VAXO_t1_2 BMC /NoOP gs 1 0 0 0 k 10 110 30 30 re f EMC "
                                "/OP1 gs 8 w /Varnish cs 1 scn 0 0 1 0 K 110 110 60 60 re B";
    VX_TempPath base("tpdf_base", ".pdf");
    WriteView(content, base.Path(), [](const CPDF_Page& view, CPDE_ElementParser& parser) {
        parser.AddProcessor(TPDF_BasePageFilter({"Cyan", "Varnish"}, true, view));
    });
    Plates plates(base.Path());
    EXPECT_TRUE(plates.IsEmpty("Varnish"));
    EXPECT_TRUE(plates.IsEmpty("Cyan"));
    EXPECT_EQ(plates.Ink("Magenta", 25, 25), 255);  // the overprinted varnish vanished
    EXPECT_EQ(plates.Ink("Magenta", 75, 25), 0);    // the knock-out stays
    EXPECT_EQ(plates.Ink("Magenta", 25, 75), 255);  // dropped under overprint mode 1
    EXPECT_EQ(plates.Ink("Magenta", 75, 75), 0);    // white under overprint mode 0
    EXPECT_EQ(plates.Ink("Magenta", 25, 125), 255); // the trap is hidden
    EXPECT_EQ(plates.Ink("Yellow", 110, 140), 255); // the stroke keeps its plate
    EXPECT_EQ(plates.Ink("Magenta", 140, 140), 255);
}

TEST(TPDF_PageViewOracle, DeviceNImageKeepsItsOtherInks)
{
    if (!VX_HaveTool("gs"))
        GTEST_SKIP() << "gs not installed";
    COSF_TestHost host;
    VX_TempPath base("tpdf_base_devicen", ".pdf");
    WriteView("q 100 0 0 100 50 50 cm /CV Do Q", base.Path(), [](const CPDF_Page& view, CPDE_ElementParser& parser) {
        parser.AddProcessor(TPDF_BasePageFilter({"Varnish"}, false, view));
    });
    Plates plates(base.Path());
    EXPECT_TRUE(plates.IsEmpty("Varnish"));
    EXPECT_NEAR(plates.Ink("Cyan", 100, 100), 128, 2);
    EXPECT_TRUE(plates.IsEmpty("Yellow"));
}
