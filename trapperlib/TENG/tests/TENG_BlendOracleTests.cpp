// Rendered blends checked by outside tools: a 3-step and a 300-step blend are
// rendered at the engine's 100 dpi, written as image elements on a page that
// qpdf checks, and drawn per plate by Ghostscript's tiffsep device and by
// MuPDF in CMYK at 72 dpi. Away from step edges (1.5 points) every plate
// shows the step's colour, within the palette's rounding.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "COSF/tests/COSF_TestHost.h"
#include "TENG/input/TENG_RenderBlend.h"
#include "TENG_BlendTestSupport.h"
#include "TENG_PlateOracle.h"
#include "testsupport/VX_TestPdf.h"
#include "testsupport/VX_Tools.h"

using namespace teng_blend_test;

namespace {

constexpr int kPage = 100;

struct OracleBlend {
    BlendSteps steps;
    std::vector<CPDF_Color> colours;
    TENG_Box box;
    std::vector<double> edges;                  // x of step edges
    std::function<std::vector<double>(double)> expected;  // CMYK at an x inside the box
    double tolerance;
};

CPDF_Color Cmyk(double c, double m, double y, double k)
{
    const double v[4] = {c, m, y, k};
    return CPDF_Color(v, 4);
}

// A palette byte as the blend writes it, read back as a tint.
double PaletteTint(double v) { return std::trunc(v * 255.99) / 255.0; }

}  // namespace

class TENG_BlendOracle : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const std::string missing = teng_plate_oracle::MissingTool(); !missing.empty())
            GTEST_SKIP() << missing << " not installed";
    }
    COSF_TestHost host;
};

TEST_F(TENG_BlendOracle, RenderedBlendsShowTheirStepsOnEveryPlate)
{
    std::vector<OracleBlend> blends(2);
    {
        // Three bands over 10.2 .. 89.8 x 60.2 .. 89.8.
        OracleBlend& b = blends[0];
        const double xs[4] = {10.2, 40.2, 70.2, 89.8};
        b.colours = {Cmyk(0.2, 0, 0, 0), Cmyk(0.5, 0.3, 0, 0), Cmyk(0.9, 0.6, 0.2, 0.1)};
        for (int n = 0; n < 3; ++n)
            b.steps.AddRect(xs[n], 60.2, xs[n + 1], 89.8);
        b.box = TENG_Box{10.2, 89.8, 60.2, 89.8};
        b.edges = {xs[0], xs[1], xs[2], xs[3]};
        const std::vector<std::vector<double>> v = {{0.2, 0, 0, 0}, {0.5, 0.3, 0, 0}, {0.9, 0.6, 0.2, 0.1}};
        b.expected = [v, xs](double x) {
            const std::vector<double>& c = v[x < xs[1] ? 0 : x < xs[2] ? 1 : 2];
            return std::vector<double>{PaletteTint(c[0]), PaletteTint(c[1]), PaletteTint(c[2]), PaletteTint(c[3])};
        };
        b.tolerance = 3.0 / 255;
    }
    {
        // 300 bands over 10 .. 90 x 10.2 .. 49.8, cyan rising, magenta falling.
        OracleBlend& b = blends[1];
        const double w = 80.0 / 300;
        for (int n = 0; n < 300; ++n) {
            b.steps.AddRect(10 + n * w, 10.2, 10 + (n + 1) * w, 49.8);
            b.colours.push_back(Cmyk(n / 299.0, 1 - n / 299.0, 0, 0));
        }
        b.box = TENG_Box{10, 90, 10.2, 49.8};
        b.edges = {10, 90};
        b.expected = [](double x) {
            const double t = (x - 10) / 80;
            return std::vector<double>{t, 1 - t, 0, 0};
        };
        // One pixel holds 3.75 steps; the palette joins about 1.2 steps.
        b.tolerance = 1.0 / 80 + 2.0 / 299 + 3.0 / 255;
    }

    VX_TempPath input("teng_blend_in", ".pdf"), output("teng_blend_out", ".pdf");
    input.Write(VX_MakePdf({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Resources << >> /Contents 4 0 R >>",
        VX_PdfStream("", "0 0 0 0 k 0 0 1 1 re f\n"),
    }));
    teng_plate_oracle::RewritePages(
        input.Path(), output.Path(),
        {[&](CPDF_Doc& doc, const std::vector<CPDE_Element>& elements, CPDF_ResourcesDict& resources,
             std::vector<CPDE_Element>& added) {
            ASSERT_EQ(elements.size(), 1u);
            for (OracleBlend& b : blends) {
                TENG_BlendRenderInput in;
                in.objectBox = b.box;
                in.resolution = 100.0;
                in.bleed = 15.0;
                TENG_PathSet scratch(teng_bool_test::kBoolSteps);
                TENG_Box clip;
                CPDE_Element blend;
                double coverage = 0;
                ASSERT_TRUE(TENG_RenderBlend(in, doc, static_cast<int32_t>(b.steps.ranges.size()), b.steps.paths,
                                             b.steps.ranges.data(), CPDF_ColorSpace::MakeDeviceCMYK(), b.colours,
                                             scratch, clip, blend, coverage));
                const GLOB_Object image = blend.AsImageXObjectElement()->GetImage().GetObject();
                const std::string name = resources.AddXObject(image, "Im");
                added.push_back(CPDE_Element::MakeImageXObject(name, image, blend.GetGraphicsState(),
                                                               CPDF_MarkList(), resources));
            }
        }});

    const teng_plate_oracle::Renderings rendered(output.Path(), kPage);
    std::string report;
    EXPECT_EQ(rendered.Check(report), 0) << report;
    ASSERT_EQ(rendered.Separate(report), 0) << report;
    ASSERT_EQ(rendered.DrawCmyk(report), 0) << report;
    std::vector<teng_plate_oracle::Plate> gsPlates;
    for (const char* plate : {"Cyan", "Magenta", "Yellow", "Black"}) {
        gsPlates.push_back(rendered.Separation(1, plate));
        ASSERT_EQ(gsPlates.back().size(), static_cast<std::size_t>(kPage * kPage)) << plate;
    }
    const std::vector<teng_plate_oracle::Plate> muPlates = rendered.Cmyk(1);
    ASSERT_EQ(muPlates.size(), 4u);

    const char* plateNames[4] = {"cyan", "magenta", "yellow", "black"};
    int compared = 0;
    for (int y = 0; y < kPage; ++y) {
        for (int x = 0; x < kPage; ++x) {
            const double px = x + 0.5, py = kPage - y - 0.5;
            std::vector<double> want = {0, 0, 0, 0};
            double tolerance = 3.0 / 255;
            bool skip = false;
            for (const OracleBlend& b : blends) {
                const bool nearBox = px > b.box.xmin - 2.5 && px < b.box.xmax + 2.5 && py > b.box.ymin - 2.5 &&
                                     py < b.box.ymax + 2.5;
                const bool inside = px > b.box.xmin + 1.5 && px < b.box.xmax - 1.5 && py > b.box.ymin + 1.5 &&
                                    py < b.box.ymax - 1.5;
                bool nearEdge = false;
                for (double e : b.edges)
                    nearEdge |= std::fabs(px - e) < 1.5;
                if (inside && !nearEdge) {
                    want = b.expected(px);
                    tolerance = b.tolerance;
                } else if (nearBox) {
                    skip = true;
                }
            }
            if (skip)
                continue;
            const std::size_t i = static_cast<std::size_t>(y * kPage + x);
            for (int k = 0; k < 4; ++k) {
                EXPECT_NEAR(gsPlates[static_cast<std::size_t>(k)][i], want[static_cast<std::size_t>(k)], tolerance)
                    << "Ghostscript " << plateNames[k] << " at " << px << "," << py;
                EXPECT_NEAR(muPlates[static_cast<std::size_t>(k)][i], want[static_cast<std::size_t>(k)], tolerance)
                    << "MuPDF " << plateNames[k] << " at " << px << "," << py;
            }
            ++compared;
        }
    }
    EXPECT_GT(compared, 7000);
}
