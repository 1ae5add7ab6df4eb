// A page of flat fills in DeviceCMYK, DeviceGray and a spot ink, with and
// without overprint, separated into plate pages through the host: qpdf
// checks the file, and every plate under poppler's gray rendering matches
// Ghostscript's tiffsep separation of the source page.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "COSF/COSF_PDFLibrary.h"
#include "COSF/tests/COSF_TestHost.h"
#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "CPDF/document/CPDF_PDFL_Impl.h"
#include "CPDF/document/CPDF_Page.h"
#include "CPDF/resource/CPDF_ResourcesDict.h"
#include "CSEP/CSEP_ContentSeparator.h"
#include "CSEP/CSEP_ResourceCache.h"
#include "CSEP/CSEP_SepJobContext.h"
#include "CSEP/tests/CSEP_PlateOracleSupport.h"
#include "GFIL/GFIL_FileSpec.h"
#include "GLIB/GLIB_TextConversion.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GRPH/GRPH_Rect.h"
#include "testsupport/VX_TestPdf.h"
#include "testsupport/VX_Ppm.h"
#include "testsupport/VX_Tools.h"

namespace {

// Magenta under a cyan fill that overprints (mode 1 keeps the magenta),
// black, a process mix, gray, a spot fill that knocks out, and a spot fill
// right after cs, painted in the space's initial colour (full tint).
const char* const kContent =
    "0 1 0 0 k 0 0 100 40 re f q /OP1 gs 1 0 0 0 k 0 0 50 40 re f Q "
    "0 0 0 1 k 0 40 50 30 re f 0.2 0.4 0.6 0 k 50 40 50 30 re f 0.3 g 0 70 30 30 re f "
    "/Spot cs 0.5 sc 30 70 40 30 re f 0 g /Spot cs 70 70 30 30 re f";
const char* const kExtGState = "<< /OP1 << /Type /ExtGState /op true /OPM 1 >> >>";
const char* const kSpot =
    "[/Separation /Spot /DeviceCMYK << /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [0 0.5 1 0] /N 1 >>]";

TEST(CSEP_ContentOracle, PlatesMatchGhostscriptSeparations)
{
    for (const char* tool : {"gs", "qpdf", "pdftoppm"})
        if (!VX_HaveTool(tool))
            GTEST_SKIP() << tool << " is not installed";
    const std::string resources =
        std::string("<< /ExtGState ") + kExtGState + " /ColorSpace << /Spot " + kSpot + " >> >>";

    VX_TempPath composite("csep", ".pdf");
    composite.Write(VX_MakePdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Resources " + resources +
                                    " /Contents 4 0 R >>",
                                VX_PdfStream("", kContent)}));
    const std::string separations = composite.Path() + ".tif";
    const std::string base = separations.substr(0, separations.size() - 4);
    ASSERT_NO_FATAL_FAILURE(CSEP_RunGhostscriptSeparations(composite.Path(), separations));
    std::string output;

    COSF_TestHost host;
    CPDF_Doc target = CPDF_NewPDFLDoc();
    target.Create();
    GLOB_Doc sourceDoc = GLOB_NewMemoryDoc();
    const GLOB_Object sourceResources = sourceDoc.ParseObject(resources.c_str(), 0);
    std::vector<GLOB_Object> plates;
    {
        CSEP_SepJobContext context;
        context.Init(target, {"Spot"});
        CSEP_ContentSeparator separator;
        separator.SetJobContext(context);
        CSEP_ResourceCache cache;
        ASSERT_TRUE(separator.Separate(GLOB_StreamData(std::string(kContent)), CPDF_ResourcesDict(sourceResources),
                                       CPDF_GraphicsState(), plates, cache));
    }
    ASSERT_EQ(plates.size(), 5u);
    for (uint32_t k = 0; k < 5; ++k) {
        const CPDF_Page page = target.NewPage(k, GRPH_Rect(0, 0, 100, 100));
        page.SetResources(target.ParseObject((std::string("<< /ExtGState ") + kExtGState + " >>").c_str(), 0));
        page.SetContents(plates[k]);
    }
    VX_TempPath platesFile("csep", ".pdf");
    target.SaveAs(GFIL_FileSpec(platesFile.Path()), 0);
    target.Close();
    ASSERT_EQ(VX_RunTool("qpdf --check '" + platesFile.Path() + "' 2>&1", &output), 0) << output;

    const char* const inks[] = {"Cyan", "Magenta", "Yellow", "Black", "Spot"};
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(inks[k]);
        int width = 0, height = 0;
        std::vector<unsigned char> plate, separation;
        const std::string sepPath = base + "(" + inks[k] + ").tif";
        ASSERT_NO_FATAL_FAILURE(
            CSEP_ReadPlateAndSeparation(platesFile.Path(), k + 1, sepPath, width, height, plate, separation));
        // Tolerance: flat fills on pixel boundaries; 1 level for rounding,
        // and at most one pixel row or column of each edge may differ.
        size_t off = 0;
        for (size_t i = 0; i < plate.size(); ++i)
            off += std::abs(plate[i] - separation[i]) > 1 ? 1 : 0;
        EXPECT_LE(off, static_cast<size_t>(2 * (width + height))) << off << " pixels differ";
    }
    std::remove(separations.c_str());
    std::remove((base + ".tif").c_str());
}


// Text in a Type 3 font and in Helvetica, where overprint leaves plates
// unmarked by some shows (they must still advance alike), inline images in
// CMYK, gray, a spot ink and DeviceN, DeviceN and RGB fills. Ghostscript
// converts RGB with its fast conversion and the page's full black
// generation and undercolour removal only in its second run, which ignores
// CMYK overprint: the RGB band is judged against that run.
constexpr char kTextContent[] =
    "/GCR gs BT /T3 24 Tf 30 TL 10 160 Td /OP1 gs 0 1 0 0 k (AB) Tj 1 0 0 0 k (A) Tj 0 0 0 1 k 4 Tc (A) ' ET "
    "BT /F1 28 Tf 10 100 Td 0 0 1 0 k (Hem) Tj 1 0 0 0 k (Tw) Tj 0 0.5 0 0 k 6 10 (Hi) \" ET /Off gs "
    "q 40 0 0 40 10 10 cm BI /W 2 /H 2 /CS /DeviceCMYK /BPC 8 ID \x10\x20\x30\x40\xff\x00\x00\x00\x00\xc0\x00\x00"
    "\x00\x00\x00\x80 EI Q "
    "q /OP1 gs 40 0 0 40 55 10 cm BI /W 2 /H 1 /CS /G /BPC 8 ID \x30\xa0 EI Q "
    "q /OP1 gs 40 0 0 40 100 10 cm BI /W 2 /H 1 /CS /Spot /BPC 8 ID \x30\xd0 EI Q "
    "q 40 0 0 40 145 10 cm BI /W 2 /H 2 /CS /DN /BPC 8 ID \x10\xf0\xf0\x10\x80\x80\x00\xff EI Q "
    "q /OP1 gs /DN cs 0.3 0.9 sc 150 60 40 30 re f Q "
    "1 0 0 rg 0 180 100 20 re f 0.2 0.2 0.2 rg 100 180 100 20 re f";
const char* const kTextResources =
    "<< /ExtGState << /OP1 << /op true /OP true /OPM 1 >> /Off << /op false /OP false >> "
    "/GCR << /BG << /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >> "
    "/UCR << /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >> >> >> "
    "/ColorSpace << /Spot [/Separation /Spot /DeviceCMYK << /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] "
    "/C1 [0 0.5 1 0] /N 1 >>] /DN [/DeviceN [/Spot /Magenta] /DeviceCMYK 6 0 R] >> "
    "/Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> "
    "/T3 << /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] /FontMatrix [0.001 0 0 0.001 0 0] "
    "/CharProcs << /sq 5 0 R >> /Encoding << /Type /Encoding /Differences [65 /sq /sq] >> /FirstChar 65 "
    "/LastChar 66 /Widths [900 900] >> >> >>";
const char* const kGlyph = "1000 0 0 0 800 800 d1 0 0 800 800 re f";

TEST(CSEP_ContentOracle, TextInlineImagesDeviceNAndRgbMatchGhostscriptSeparations)
{
    for (const char* tool : {"gs", "qpdf", "pdftoppm"})
        if (!VX_HaveTool(tool))
            GTEST_SKIP() << tool << " is not installed";
    const std::string content(kTextContent, sizeof kTextContent - 1);  // holds NUL bytes
    // DeviceN (Spot, Magenta): its alternate matters only to composite
    // viewers; tiffsep keeps both colorants as they are.
    const std::string function = "{ pop pop 0 0 0 0 }";
    VX_TempPath composite("csep", ".pdf");
    composite.Write(VX_MakePdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                std::string("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources ") +
                                    kTextResources + " /Contents 4 0 R >>",
                                VX_PdfStream("", content), VX_PdfStream("", kGlyph),
                                VX_PdfStream("/FunctionType 4 /Domain [0 1 0 1] /Range [0 1 0 1 0 1 0 1]", function)}));
    const std::string separations = composite.Path() + ".tif";
    const std::string base = separations.substr(0, separations.size() - 4);
    const std::string fastSeparations = composite.Path() + ".fast.tif";
    const std::string fastBase = fastSeparations.substr(0, fastSeparations.size() - 4);
    ASSERT_NO_FATAL_FAILURE(CSEP_RunGhostscriptSeparations(composite.Path(), separations));
    ASSERT_NO_FATAL_FAILURE(CSEP_RunGhostscriptSeparations(composite.Path(), fastSeparations, "-dUseFastColor=true"));

    COSF_TestHost host;
    CPDF_Doc target = CPDF_NewPDFLDoc();
    target.Create();
    GLOB_Doc sourceDoc = GLOB_NewMemoryDoc();
    std::string resourcesText = kTextResources;
    resourcesText.replace(resourcesText.find("5 0 R"), 5, "null");
    resourcesText.replace(resourcesText.find("6 0 R"), 5, "null");
    const GLOB_Object sourceResources = sourceDoc.ParseObject(resourcesText.c_str(), 0);
    const GLOB_Object t3 = sourceResources.Get("Font").Get("T3");
    t3.Get("CharProcs").PutCopied("sq", sourceDoc.NewStream(GLOB_StreamData(std::string(kGlyph)), sourceDoc.NewDict()));
    const GLOB_Object dn = sourceResources.Get("ColorSpace").Get("DN");
    dn.GetImpl()->ArrayPut(dn, 3,
                           sourceDoc.NewStream(GLOB_StreamData(function),
                                               sourceDoc.ParseObject("<< /FunctionType 4 /Domain [0 1 0 1] "
                                                                     "/Range [0 1 0 1 0 1 0 1] >>",
                                                                     0)));
    std::vector<GLOB_Object> plates;
    {
        CSEP_SepJobContext context;
        context.Init(target, {"Spot"});
        CSEP_ContentSeparator separator;
        separator.SetJobContext(context);
        CSEP_ResourceCache cache;
        ASSERT_TRUE(separator.Separate(GLOB_StreamData(content), CPDF_ResourcesDict(sourceResources),
                                       CPDF_GraphicsState(), plates, cache));
    }
    ASSERT_EQ(plates.size(), 5u);
    for (uint32_t k = 0; k < 5; ++k) {
        const CPDF_Page page = target.NewPage(k, GRPH_Rect(0, 0, 200, 200));
        const GLOB_Object resources = target.NewDict(2, false);
        resources.PutCopied("ExtGState", target.ParseObject(
                                             "<< /OP1 << /op true /OP true /OPM 1 >> /Off << /op false /OP false >> "
                                             "/GCR << >> >>",
                                             0));
        resources.PutCopied("Font", sourceResources.Get("Font"));
        page.SetResources(resources);
        page.SetContents(plates[k]);
    }
    VX_TempPath platesFile("csep", ".pdf");
    target.SaveAs(GFIL_FileSpec(platesFile.Path()), 0);
    target.Close();
    std::string output;
    ASSERT_EQ(VX_RunTool("qpdf --check '" + platesFile.Path() + "' 2>&1", &output), 0) << output;

    const char* const inks[] = {"Cyan", "Magenta", "Yellow", "Black", "Spot"};
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(inks[k]);
        int width = 0, height = 0, fwidth = 0, fheight = 0;
        std::vector<unsigned char> plate, separation, fast;
        ASSERT_NO_FATAL_FAILURE(CSEP_ReadPlateAndSeparation(platesFile.Path(), k + 1, base + "(" + inks[k] + ").tif",
                                                            width, height, plate, separation));
        const std::string fastPath = fastBase + "(" + inks[k] + ").tif";
        ASSERT_TRUE(VX_ReadGrayTiff(fastPath, fwidth, fheight, fast));
        std::remove(fastPath.c_str());
        ASSERT_EQ(fast.size(), separation.size());
        for (int y = 0; y < 10; ++y)  // the RGB band: the top 20 points
            for (int x = 0; x < width; ++x)
                separation[static_cast<size_t>(y * width + x)] = fast[static_cast<size_t>(y * width + x)];
        // Tolerance: a pixel is off when it differs by more than 24 levels
        // from every separation pixel next to it (renderers place glyph and
        // image edges up to a pixel apart); at most 1% of the page.
        size_t off = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                int nearest = 255;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if (y + dy >= 0 && y + dy < height && x + dx >= 0 && x + dx < width)
                            nearest = std::min(nearest, std::abs(plate[static_cast<size_t>(y * width + x)] -
                                                                 separation[static_cast<size_t>((y + dy) * width + x + dx)]));
                off += nearest > 24 ? 1 : 0;
            }
        EXPECT_LE(off, plate.size() / 100) << off << " pixels off";
    }
    std::remove(separations.c_str());
    std::remove((base + ".tif").c_str());
    std::remove(fastSeparations.c_str());
}

}  // namespace
