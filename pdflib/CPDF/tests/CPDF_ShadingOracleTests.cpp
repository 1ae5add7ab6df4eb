// Built axial and radial shadings painted with "sh" on a saved page: qpdf
// checks the file and pdftoppm renders it; every painted pixel must lie within
// the shadings' computed bounds.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "CPDF/shading/CPDF_AxialShading.h"
#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/shading/CPDF_RadialShading.h"
#include "CPDF/resource/CPDF_ResourcesDict.h"
#include "CPDF/shading/CPDF_Shading.h"
#include "CPDF_ContentTestSupport.h"
#include "CPDF_TestPdfWriter.h"

namespace {

struct Raster {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;

    bool Painted(int x, int y) const
    {
        const unsigned char* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
        return p[0] < 250 || p[1] < 250 || p[2] < 250;
    }
};

// A binary PPM (P6, maxval 255) as pdftoppm writes it.
bool ReadPpm(const std::string& path, Raster& raster)
{
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxval = 0;
    in >> magic >> raster.width >> raster.height >> maxval;
    in.get();
    if (magic != "P6" || maxval != 255 || raster.width <= 0 || raster.height <= 0)
        return false;
    raster.rgb.resize(static_cast<size_t>(raster.width) * raster.height * 3);
    in.read(reinterpret_cast<char*>(raster.rgb.data()), static_cast<std::streamsize>(raster.rgb.size()));
    return static_cast<size_t>(in.gcount()) == raster.rgb.size();
}

TEST(CPDF_ShadingOracleTest, PaintedPixelsLieWithinTheBounds)
{
    if (!CPDF_HaveTool("pdftoppm") || !CPDF_HaveTool("qpdf"))
        GTEST_SKIP() << "pdftoppm or qpdf not installed";
    CPDF_OnePageDoc pdf;
    const GLOB_Object red2blue =
        pdf.doc.ParseObject("<< /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >>", 0);
    const GLOB_Object dark = pdf.doc.ParseObject("<< /FunctionType 2 /Domain [0 1] /C0 [0 0.5 0] /C1 [0.2 0.2 0.2] /N 1 >>", 0);
    // An axial band x 100 to 300 over the page's whole height, and two
    // circles side by side without Extend.
    const CPDF_AxialShading axial(pdf.doc, CPDF_ColorSpace::MakeDeviceRGB(), red2blue, GRPH_Point(100, 50),
                                  GRPH_Point(300, 50));
    const CPDF_RadialShading radial(pdf.doc, CPDF_ColorSpace::MakeDeviceRGB(), dark, GRPH_Point(420, 600), 40,
                                    GRPH_Point(480, 560), 70);
    const CPDF_Shading shadings[] = {CPDF_Shading::FromMeshShading(axial), CPDF_Shading::FromMeshShading(radial)};

    CPDF_ResourcesDict resources(pdf.page.Get("Resources"));
    std::string content;
    for (const CPDF_Shading& shading : shadings)
        content += "/" + resources.AddShading(shading.GetObject(), "Sh") + " sh\n";
    pdf.page.GetImpl()->DictPut(pdf.page, "Contents",
                                pdf.doc.NewStream(GLOB_StreamData(content), GLOB_Object()));

    const std::string file = ::testing::TempDir() + "cpdf_shading_oracle.pdf";
    const std::string image = ::testing::TempDir() + "cpdf_shading_oracle";
    CPDF_TestPdfWriter(pdf.doc).Write(file);
    std::string check;
    EXPECT_EQ(CPDF_RunCommand("qpdf --check '" + file + "' 2>&1", &check), 0) << check;
    ASSERT_EQ(CPDF_RunCommand("pdftoppm -r 72 -singlefile '" + file + "' '" + image + "' 2>&1", &check), 0)
        << check;
    Raster raster;
    ASSERT_TRUE(ReadPpm(image + ".ppm", raster));
    std::remove((image + ".ppm").c_str());
    ASSERT_EQ(raster.width, 612);
    ASSERT_EQ(raster.height, 792);

    const GRPH_Rect a = shadings[0].GetBounds(), r = shadings[1].GetBounds();
    EXPECT_EQ(a, GRPH_Rect(100, -32768, 300, 32767));
    EXPECT_EQ(r, GRPH_Rect(380, 490, 550, 640));
    // Pixel centres in page space; one pixel of slack for anti-aliasing.
    auto within = [](const GRPH_Rect& b, double x, double y) {
        return x >= b.x0 - 1 && x <= b.x1 + 1 && y >= b.y0 - 1 && y <= b.y1 + 1;
    };
    int painted = 0, outside = 0;
    for (int row = 0; row < raster.height; ++row)
        for (int col = 0; col < raster.width; ++col) {
            if (!raster.Painted(col, row))
                continue;
            ++painted;
            const double x = col + 0.5, y = 792 - (row + 0.5);
            if (!within(a, x, y) && !within(r, x, y))
                ++outside;
        }
    EXPECT_EQ(outside, 0);
    // Both shadings painted: the band fills its 200 x 792 area, the circles
    // a good part of theirs.
    EXPECT_GT(painted, 200 * 792);
    EXPECT_TRUE(raster.Painted(101, 5) && raster.Painted(298, 780));
    EXPECT_TRUE(raster.Painted(480, 792 - 560));
    EXPECT_FALSE(raster.Painted(50, 400));
    EXPECT_FALSE(raster.Painted(560, 792 - 560));
}

}  // namespace
