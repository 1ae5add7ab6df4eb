// Plates of a sliced image and shading, saved through the host, against
// Ghostscript's own separations of the source page: qpdf checks the file,
// poppler renders each plate in gray, and every pixel's gray level must
// match Ghostscript's tiffsep plate of that ink (also a gray level, 255 no
// ink).

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "COSF/COSF_PDFLibrary.h"
#include "COSF/tests/COSF_TestHost.h"
#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/image/CPDF_Image.h"
#include "CPDF/document/CPDF_PDFL_Impl.h"
#include "CPDF/document/CPDF_Page.h"
#include "CSEP/CSEP_SepJobContext.h"
#include "CSEP/tests/CSEP_PlateOracleSupport.h"
#include "CSEP/tests/CSEP_SliceTestSupport.h"
#include "GFIL/GFIL_FileSpec.h"
#include "GRPH/GRPH_Rect.h"
#include "testsupport/VX_TestPdf.h"
#include "testsupport/VX_Tools.h"

namespace {

// Four regions of 50 by 100 points: an 8-bit image, an axial shading, a
// 1-bit image and a triangle mesh.
const char* const kContent = "q 50 0 0 100 0 0 cm /Im0 Do Q q 50 0 50 100 re W n /Sh0 sh Q"
                             " q 50 0 0 100 100 0 cm /Im1 Do Q q 150 0 50 100 re W n /Sh1 sh Q";
const char* const kBitImageDict =
    "/Type /XObject /Subtype /Image /Width 8 /Height 2 /ColorSpace /DeviceCMYK /BitsPerComponent 1";
const char* const kMeshDict =
    "/ShadingType 4 /ColorSpace /DeviceCMYK /BitsPerCoordinate 8 /BitsPerComponent 8 /BitsPerFlag 8"
    " /Decode [0 255 0 255 0 1 0 1 0 1 0 1]";
const char* const kImageDict =
    "/Type /XObject /Subtype /Image /Width 2 /Height 2 /ColorSpace /DeviceCMYK /BitsPerComponent 8";
const char* const kShading =
    "<< /ShadingType 2 /ColorSpace /DeviceCMYK /Coords [50 0 100 0] /Function << /FunctionType 2"
    " /Domain [0 1] /C0 [0 0.2 0.4 0.6] /C1 [1 0.8 0.6 0.4] /N 1 >> >>";

std::string BytesOf(std::initializer_list<int> values)
{
    std::string bytes;
    for (int v : values)
        bytes.push_back(static_cast<char>(v));
    return bytes;
}

// Two rows of 8 pixels of 4 one-bit components.
std::string BitImageSamples() { return BytesOf({0x12, 0x48, 0xC3, 0xF0, 0x0F, 0x5A, 0xA5, 0x81}); }

// Two triangles covering x 150..200, y 0..100 (flag, x, y, C, M, Y, K).
std::string MeshSamples()
{
    return BytesOf({0, 150, 0, 0, 255, 100, 0,   0, 200, 0, 255, 0, 50, 60,   0, 150, 100, 128, 128, 200, 255,
                    1, 200, 100, 30, 60, 90, 120});
}

std::string ImageSamples()
{
    const int values[] = {0, 64, 128, 255, 255, 0, 30, 0, 10, 200, 0, 90, 0, 0, 255, 40};
    std::string samples;
    for (int v : values)
        samples.push_back(static_cast<char>(v));
    return samples;
}

TEST(CSEP_SliceOracle, PlatesMatchGhostscriptSeparations)
{
    for (const char* tool : {"gs", "qpdf", "pdftoppm"})
        if (!VX_HaveTool(tool))
            GTEST_SKIP() << tool << " is not installed";

    // The composite page, and Ghostscript's separations of it.
    VX_TempPath composite("csep", ".pdf");
    composite.Write(VX_MakePdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Resources << /XObject"
                                " << /Im0 5 0 R /Im1 6 0 R >> /Shading << /Sh0 " + std::string(kShading) +
                                    " /Sh1 7 0 R >> >> /Contents 4 0 R >>",
                                VX_PdfStream("", kContent), VX_PdfStream(kImageDict, ImageSamples()),
                                VX_PdfStream(kBitImageDict, BitImageSamples()),
                                VX_PdfStream(kMeshDict, MeshSamples())}));
    const std::string separations = composite.Path() + ".tif";
    const std::string base = separations.substr(0, separations.size() - 4);
    ASSERT_NO_FATAL_FAILURE(CSEP_RunGhostscriptSeparations(composite.Path(), separations));
    std::string output;

    // The plates, sliced into a host document and saved by the host.
    COSF_TestHost host;
    CPDF_Doc target = CPDF_NewPDFLDoc();
    target.Create();
    GLOB_Doc sourceDoc = GLOB_NewMemoryDoc();
    const std::string samples = ImageSamples();
    const GLOB_Object image = sourceDoc.NewStream(
        GLOB_StreamData(samples.data(), static_cast<uint32_t>(samples.size()), GLOB_SourceModeCopy, GLOB_Object(),
                        GLOB_Object()),
        sourceDoc.ParseObject((std::string("<< ") + kImageDict + " >>").c_str(), 0));
    const GLOB_Object shading = sourceDoc.ParseObject(kShading, 0);
    const std::string bits = BitImageSamples(), mesh = MeshSamples();
    const GLOB_Object bitImage = sourceDoc.NewStream(
        GLOB_StreamData(bits.data(), static_cast<uint32_t>(bits.size()), GLOB_SourceModeCopy, GLOB_Object(),
                        GLOB_Object()),
        sourceDoc.ParseObject((std::string("<< ") + kBitImageDict + " >>").c_str(), 0));
    const GLOB_Object meshShading = sourceDoc.NewStream(
        GLOB_StreamData(mesh.data(), static_cast<uint32_t>(mesh.size()), GLOB_SourceModeCopy, GLOB_Object(),
                        GLOB_Object()),
        sourceDoc.ParseObject((std::string("<< ") + kMeshDict + " >>").c_str(), 0));
    std::vector<GLOB_Object> images, shadings, bitImages, meshes;
    {
        CSEP_SepJobContext context;
        context.Init(target, {});
        CSEP_TestSliceConverter converter;
        converter.SetJobContext(context);
        converter.SliceImage(CPDF_Image(image), images);
        converter.SliceShading(shading, shadings);
        converter.SliceImage(CPDF_Image(bitImage), bitImages);
        converter.SliceShading(meshShading, meshes);
    }
    ASSERT_EQ(images.size(), 4u);
    ASSERT_EQ(shadings.size(), 4u);
    ASSERT_EQ(bitImages.size(), 4u);
    ASSERT_EQ(meshes.size(), 4u);
    for (uint32_t k = 0; k < 4; ++k) {
        const CPDF_Page page = target.NewPage(k, GRPH_Rect(0, 0, 200, 100));
        const GLOB_Object resources = target.NewDict(2, false);
        const GLOB_Object xobjects = target.NewDict(1, false);
        const GLOB_Object shadingResources = target.NewDict(1, false);
        xobjects.GetImpl()->DictPut(xobjects, "Im0", images[k]);
        xobjects.GetImpl()->DictPut(xobjects, "Im1", bitImages[k]);
        shadingResources.GetImpl()->DictPut(shadingResources, "Sh0", shadings[k]);
        shadingResources.GetImpl()->DictPut(shadingResources, "Sh1", meshes[k]);
        resources.GetImpl()->DictPut(resources, "XObject", xobjects);
        resources.GetImpl()->DictPut(resources, "Shading", shadingResources);
        page.SetResources(resources);
        page.SetContents(target.NewStream(GLOB_StreamData(std::string(kContent)), target.NewDict(0, false)));
    }
    VX_TempPath plates("csep", ".pdf");
    target.SaveAs(GFIL_FileSpec(plates.Path()), 0);
    target.Close();

    ASSERT_EQ(VX_RunTool("qpdf --check '" + plates.Path() + "' 2>&1", &output), 0) << output;
    EXPECT_NE(output.find("No syntax or stream encoding errors"), std::string::npos) << output;

    const char* const inks[] = {"Cyan", "Magenta", "Yellow", "Black"};
    int inked[4] = {0, 0, 0, 0};  // pixels with ink, per region
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(inks[k]);
        int width = 0, height = 0;
        std::vector<unsigned char> plate, separation;
        const std::string sepPath = base + "(" + inks[k] + ").tif";
        ASSERT_NO_FATAL_FAILURE(
            CSEP_ReadPlateAndSeparation(plates.Path(), k + 1, sepPath, width, height, plate, separation));
        // Tolerance: the images' pixels agree exactly (1 level for
        // rounding); the shadings step up to about 10 levels per pixel at
        // this resolution, and the two renderers sample them at places up
        // to a pixel apart (a whole pixel at a ramp's end), so each shading
        // pixel may differ by one step, 11 levels.
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const size_t i = static_cast<size_t>(y * width + x);
                const int difference = std::abs(plate[i] - separation[i]);
                const bool image = x < width / 4 || (x >= width / 2 && x < 3 * width / 4);
                EXPECT_LE(difference, image ? 1 : 11) << "x " << x << " y " << y;
                inked[x * 4 / width] += plate[i] < 200 ? 1 : 0;
            }
        }
    }
    for (int region = 0; region < 4; ++region)
        EXPECT_GT(inked[region], 0) << "region " << region << " has no ink on any plate";
    std::remove(separations.c_str());
}

}  // namespace
