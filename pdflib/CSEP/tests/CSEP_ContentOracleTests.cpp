// A page of flat fills in DeviceCMYK, DeviceGray and a spot ink, with and
// without overprint, separated into plate pages through the host: qpdf
// checks the file, and every plate under poppler's gray rendering matches
// Ghostscript's tiffsep separation of the source page.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "COSF/COSF_PDFLibrary.h"
#include "COSF/tests/COSF_TestHost.h"
#include "CPDF/CPDF_Doc.h"
#include "CPDF/CPDF_GraphicsState.h"
#include "CPDF/CPDF_PDFL_Impl.h"
#include "CPDF/CPDF_Page.h"
#include "CPDF/CPDF_ResourcesDict.h"
#include "CSEP/CSEP_ContentSeparator.h"
#include "CSEP/CSEP_ResourceCache.h"
#include "CSEP/CSEP_SepJobContext.h"
#include "CSEP/tests/CSEP_PlateOracleSupport.h"
#include "GFIL/GFIL_FileSpec.h"
#include "GLIB/GLIB_TextConversion.h"
#include "GLOB/GLOB_Memory_Impl.h"
#include "GRPH/GRPH_Rect.h"
#include "testsupport/VX_TestPdf.h"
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

}  // namespace
