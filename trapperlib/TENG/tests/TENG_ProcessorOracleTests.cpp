// Traps written by the image and shading cores into a real page, checked by
// outside tools: qpdf checks the file, Ghostscript's tiffsep device renders
// every plate (read with libtiff), and MuPDF's mutool renders CMYK. Each trap
// must mark only its own plates and only inside its path, with the object's
// own plate values there, or the flat tint where its weight is 0.
//
// The page is 100 x 100 points, rendered at 72 dpi without anti-aliasing;
// pixels within a pixel of an edge are not compared. Tolerance: 3 of 255.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "COSF/tests/COSF_TestHost.h"
#include "CPDE/CPDE_ShadingElement.h"
#include "TENG/input/iTENG_ImageProcessorCore.h"
#include "TENG/input/iTENG_ShadingProcessorCore.h"
#include "TENG_PlateOracle.h"
#include "TENG_ProcessorTestSupport.h"
#include "testsupport/VX_TestPdf.h"
#include "testsupport/VX_Tools.h"

namespace {

constexpr int kSize = 100;
constexpr double kTolerance = 3.0 / 255.0;

using teng_plate_oracle::Plate;

// The 4 x 4 image at (10,10)-(90,90): cyan 40 + 50 column + 10 row, magenta
// 200 - 40 row, yellow 30, black 60 + 30 column (of 255).
int ImageSample(int column, int row, int component)
{
    switch (component) {
    case 0:
        return 40 + 50 * column + 10 * row;
    case 1:
        return 200 - 40 * row;
    case 2:
        return 30;
    default:
        return 60 + 30 * column;
    }
}

std::string ImageBytes()
{
    std::string bytes;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            for (int k = 0; k < 4; ++k)
                bytes.push_back(static_cast<char>(ImageSample(column, row, k)));
    return bytes;
}

std::string PagePdf()
{
    const std::string image = VX_PdfStream(
        "/Type /XObject /Subtype /Image /Width 4 /Height 4 /BitsPerComponent 8 /ColorSpace /DeviceCMYK", ImageBytes());
    const std::string imageContent = "q 80 0 0 80 10 10 cm /Im1 Do Q\n";
    const std::string shadingContent = "/Sh1 sh\n";
    return VX_MakePdf({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 6 0 R] /Count 2 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Resources << /XObject << /Im1 4 0 R >> >> "
        "/Contents 5 0 R >>",
        image,
        VX_PdfStream("", imageContent),
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Resources << /Shading << /Sh1 7 0 R >> >> "
        "/Contents 8 0 R >>",
        "<< /ShadingType 2 /ColorSpace /DeviceCMYK /Coords [0 0 100 0] /Function << /FunctionType 2 /Domain [0 1] "
        "/C0 [0 0 0 0] /C1 [1 0 0 0] /N 1 >> >>",
        VX_PdfStream("", shadingContent),
    });
}

struct PageTraps {
    CPDF_Path trap;
    std::function<void(std::vector<CPDE_Element>&, const CPDE_Element&, CPDF_ResourcesDict&)> write;
};

// Pixel centre (x + 0.5, 99.5 - y) in page units; false near any of the edges.
bool AwayFromEdges(int x, int y, const std::vector<double>& xs, const std::vector<double>& ys)
{
    const double px = x + 0.5, py = kSize - y - 0.5;
    for (double e : xs)
        if (std::fabs(px - e) < 1.5)
            return false;
    for (double e : ys)
        if (std::fabs(py - e) < 1.5)
            return false;
    return true;
}

}  // namespace

class TENG_ProcessorOracle : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const std::string missing = teng_plate_oracle::MissingTool(); !missing.empty())
            GTEST_SKIP() << missing << " not installed";
    }

    // Rewrites each page with its traps appended after the page's own elements.
    static void WriteTraps(const std::string& input, const std::string& output, const std::vector<PageTraps>& pages)
    {
        std::vector<teng_plate_oracle::PageWriter> writers;
        for (const PageTraps& page : pages)
            writers.push_back([&page](CPDF_Doc&, const std::vector<CPDE_Element>& elements,
                                      CPDF_ResourcesDict& resources, std::vector<CPDE_Element>& added) {
                page.write(added, elements.back(), resources);
            });
        teng_plate_oracle::RewritePages(input, output, writers);
    }

    COSF_TestHost host;
};

TEST_F(TENG_ProcessorOracle, ImageAndShadingTrapsOnTheirPlates)
{
    TENG_TestSeparations s = TENG_Separations({"Cyan", "Magenta", "Yellow", "Black", "Spot"});
    // The spot's stand-in colour has no cyan, so that a CMYK rendering's cyan
    // comes from the cyan trap alone.
    const double yellow[4] = {0, 0, 1, 0};
    s.colors[4] = CPDF_Color(yellow, 4);
    // Image trap: a band over column 1 reaching past the image's bottom and
    // top. Cyan from the image's samples, Black flat at 0.7 (weight 0),
    // Spot flat at 0.5 (the image has no Spot).
    const CPDF_Path imageTrap = TENG_RectPath(30, 0, 20, 100);
    // Shading trap: Cyan never below 0.5 (weight 1), Spot flat at 0.5.
    const CPDF_Path shadingTrap = TENG_RectPath(40, 20, 20, 60);
    std::vector<PageTraps> pages = {
        {imageTrap,
         [&](std::vector<CPDE_Element>& out, const CPDE_Element& element, CPDF_ResourcesDict& resources) {
             iTENG_ImageProcessorCore core(s.names, s.spaces, s.colors, element, 72);
             std::vector<CPDF_PaintedColorant> tints = TENG_Tints(5, {0, 3, 4}, 0.5);
             tints[0].tint = 0.0;
             tints[3].tint = 0.7;
             CPDF_Color weights(5);
             for (int32_t k = 0; k < 5; ++k)
                 weights.SetComponent(k, 1.0);
             weights.SetComponent(3, 0.0);
             // Mode 4: no Interpolate, so that the renderers show the samples as they are.
             core.WriteTrap(imageTrap, GRPH_Point(0, 0), 0, 4, tints, &weights, resources, out);
         }},
        {shadingTrap,
         [&](std::vector<CPDE_Element>& out, const CPDE_Element& element, CPDF_ResourcesDict& resources) {
             ASSERT_TRUE(TENG_IsSimpleShadingElement(element));
             CPDF_GraphicsState state = element.GetGraphicsState();
             const GRPH_Matrix ctm = state.GetCTM();
             state.SetCTM(GRPH_Matrix());
             iTENG_ShadingProcessorCore core(s.names, s.spaces, s.colors,
                                             *element.AsShadingElement()->GetShading(), state, ctm, 72);
             CPDF_Color weights(5);
             for (int32_t k = 0; k < 5; ++k)
                 weights.SetComponent(k, 1.0);
             core.WriteTrap(shadingTrap, GRPH_Point(0, 0), 0, 0, TENG_Tints(5, {0, 4}, 0.5), &weights, resources,
                            out);
         }},
    };

    VX_TempPath input("teng_oracle_in", ".pdf"), output("teng_oracle_out", ".pdf");
    input.Write(PagePdf());
    WriteTraps(input.Path(), output.Path(), pages);

    const teng_plate_oracle::Renderings rendered(output.Path(), kSize);
    std::string report;
    EXPECT_EQ(rendered.Check(report), 0) << report;

    // Ghostscript: every plate of both pages.
    ASSERT_EQ(rendered.Separate(report), 0) << report;
    auto plate = [&](int page, const char* name) { return rendered.Separation(page, name); };
    auto inImage = [](double px, double py) { return px > 10 && px < 90 && py > 10 && py < 90; };
    auto column = [](double px) { return std::clamp(static_cast<int>((px - 10) / 20), 0, 3); };
    auto row = [](double py) { return std::clamp(static_cast<int>((90 - py) / 20), 0, 3); };

    {
        const Plate cyan = plate(1, "Cyan"), magenta = plate(1, "Magenta"), black = plate(1, "Black"),
                    spot = plate(1, "Spot");
        ASSERT_EQ(cyan.size(), static_cast<std::size_t>(kSize * kSize));
        ASSERT_EQ(spot.size(), cyan.size());
        const std::vector<double> xs = {10, 30, 50, 70, 90}, ys = {10, 30, 50, 70, 90};
        int compared = 0;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                if (!AwayFromEdges(x, y, xs, ys))
                    continue;
                const double px = x + 0.5, py = kSize - y - 0.5;
                const bool trapped = px > 30 && px < 50;
                const bool image = inImage(px, py);
                const std::size_t i = static_cast<std::size_t>(y * kSize + x);
                const double c = (image || trapped) ? ImageSample(column(px), row(py), 0) / 255.0 : 0.0;
                const double m = image ? ImageSample(column(px), row(py), 1) / 255.0 : 0.0;
                const double k = trapped ? 0.7 : image ? ImageSample(column(px), row(py), 3) / 255.0 : 0.0;
                EXPECT_NEAR(cyan[i], c, kTolerance) << "cyan at " << px << "," << py;
                EXPECT_NEAR(magenta[i], m, kTolerance) << "magenta at " << px << "," << py;
                EXPECT_NEAR(black[i], k, kTolerance) << "black at " << px << "," << py;
                EXPECT_NEAR(spot[i], trapped ? 0.5 : 0.0, kTolerance) << "spot at " << px << "," << py;
                ++compared;
            }
        }
        EXPECT_GT(compared, 5000);
    }
    {
        const Plate cyan = plate(2, "Cyan"), magenta = plate(2, "Magenta"), spot = plate(2, "Spot");
        ASSERT_EQ(cyan.size(), static_cast<std::size_t>(kSize * kSize));
        const std::vector<double> xs = {40, 60}, ys = {20, 80};
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                if (!AwayFromEdges(x, y, xs, ys))
                    continue;
                const double px = x + 0.5, py = kSize - y - 0.5;
                const bool trapped = px > 40 && px < 60 && py > 20 && py < 80;
                const std::size_t i = static_cast<std::size_t>(y * kSize + x);
                const double own = px / 100.0;
                EXPECT_NEAR(cyan[i], trapped ? std::max(own, 0.5) : own, 2 * kTolerance) << px << "," << py;
                EXPECT_NEAR(magenta[i], 0.0, kTolerance) << px << "," << py;
                EXPECT_NEAR(spot[i], trapped ? 0.5 : 0.0, kTolerance) << px << "," << py;
            }
        }
    }

    // MuPDF in CMYK (it simulates overprint): the only cyan in the image band
    // is the cyan sample trap's, the object's own values, beyond the image's
    // edges too.
    ASSERT_EQ(rendered.DrawCmyk(report), 0) << report;
    const std::vector<Plate> cmyk = rendered.Cmyk(1);
    ASSERT_EQ(cmyk.size(), 4u);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 31; x < 49; ++x) {
            const double px = x + 0.5, py = kSize - y - 0.5;
            if (!AwayFromEdges(x, y, {30, 50}, {10, 30, 50, 70, 90}))
                continue;
            EXPECT_NEAR(cmyk[0][static_cast<std::size_t>(y * kSize + x)], ImageSample(1, row(py), 0) / 255.0,
                        kTolerance)
                << "mutool cyan at " << px << "," << py;
        }
    }
}
