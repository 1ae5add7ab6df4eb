// Small generated pages, each cut down to the few objects that show a fault
// first met on a page of TeX Live's manuals (which CI does not install),
// trapped by vxtrap and measured as the manual pages are.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "testsupport/VX_Program.h"
#include "testsupport/VX_TestPdf.h"
#include "testsupport/VX_Tools.h"
#include "testsupport/VX_TrapEffect.h"

#include "VxtrapPlates.h"

namespace fs = std::filesystem;

namespace {

class VxtrapFixturePages : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Dir = fs::path(testing::TempDir()) /
                ("vxtrap-fixture-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(m_Dir);
        fs::create_directories(m_Dir);
    }
    void TearDown() override { fs::remove_all(m_Dir); }

    // A page of 200 x 200 points with this content as page.pdf, trapped
    // 1 point wide into trapped.pdf.
    void Trap(const std::string& content) const
    {
        std::ofstream(m_Dir / "page.pdf", std::ios::binary) << VX_MakePdf(
            {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
             "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R /Resources << >> >>",
             VX_PdfStream("", content)});
        const VX_ProgramResult result =
            VX_RunProgram(m_Dir.string(), VXTRAP_PROGRAM, {"--quiet", "--width", "1", "page.pdf", "trapped.pdf"});
        ASSERT_EQ(0, result.status) << result.err;
    }

    fs::path m_Dir;
};

// A closed ellipse round (CX, CY) of radii RX and RY, as four curves.
std::string Ellipse(double cx, double cy, double rx, double ry)
{
    const double k = 0.5523;
    char p[400];
    std::snprintf(p, sizeof p,
                  "%.3f %.3f m %.3f %.3f %.3f %.3f %.3f %.3f c %.3f %.3f %.3f %.3f %.3f %.3f c "
                  "%.3f %.3f %.3f %.3f %.3f %.3f c %.3f %.3f %.3f %.3f %.3f %.3f c h\n",
                  cx + rx, cy, cx + rx, cy + k * ry, cx + k * rx, cy + ry, cx, cy + ry, cx - k * rx, cy + ry, cx - rx,
                  cy + k * ry, cx - rx, cy, cx - rx, cy - k * ry, cx - k * rx, cy - ry, cx, cy - ry, cx + k * rx,
                  cy - ry, cx + rx, cy - k * ry, cx + rx, cy);
    return p;
}

// A node drawn as a lit three-dimensional graphic draws one: copies of its
// outline, each a step further down and to the right, their hue turning
// from step to step, then the node itself over them, filled with a gradient
// of STRIPS horizontal steps from cyan to blue, clipped to its outline.
std::string LitNode(double cx, double cy, double rx, double ry, int copies, double shift, int strips)
{
    std::string c;
    char line[200];
    for (int k = copies; k > 0; --k) {
        // Hue k / copies / 1.2, saturation 0.65, brightness 0.9, as CMYK.
        const double h = 6.0 * k / copies / 1.2, f = h - static_cast<int>(h);
        const double v = 0.9, lo = v * (1 - 0.65), down = v * (1 - 0.65 * f), up = v * (1 - 0.65 * (1 - f));
        double r = v, g = up, b = lo;
        switch (static_cast<int>(h) % 6) {
            case 1: r = down; g = v; b = lo; break;
            case 2: r = lo; g = v; b = up; break;
            case 3: r = lo; g = down; b = v; break;
            case 4: r = up; g = lo; b = v; break;
            case 5: r = v; g = lo; b = down; break;
            default: break;
        }
        const double kk = 1 - std::max(r, std::max(g, b));
        std::snprintf(line, sizeof line, "%.4f %.4f %.4f %.4f k\n", 1 - r - kk, 1 - g - kk, 1 - b - kk, kk);
        c += line + Ellipse(cx + shift * k, cy - shift * k, rx, ry) + "f\n";
    }
    c += "q " + Ellipse(cx, cy, rx, ry) + "W n\n";
    for (int k = 0; k < strips; ++k) {
        const double t = static_cast<double>(k) / strips, y = cy - ry + 2 * ry * t;
        std::snprintf(line, sizeof line, "1 %.4f 0 0 k %.3f %.3f %.3f %.3f re f\n", t, cx - rx, y, 2 * rx,
                      2 * ry / strips + 0.01);
        c += line;
    }
    return c + "Q\n";
}

}  // namespace

// The nodes of a tree drawn lit in three dimensions (pstricks' manual,
// page 252): each node's lit copies, their hue turning from step to step,
// make one blend, and the node's cyan-to-blue gradient over them another.
// The traps between them are painted with a blend's own image, which holds
// one step a sample: where a step's edge crosses a sample, the other step
// lost its ink there under both renderers (Ghostscript's plates and MuPDF's
// drawing alike), unless each sample takes the most ink of its neighbours.
TEST_F(VxtrapFixturePages, TrapsPaintedWithABlendsImageKeepTheInkAtItsStepsEdges)
{
    if (!VX_HaveTool("gs") || !VX_HaveTool("mutool"))
        GTEST_SKIP() << "gs or mutool missing";
    const struct {
        const char* name;
        int copies;
        double shift;
        int strips;
    } rows[] = {{"30 copies 0.2 pt apart", 30, 0.2, 200}, {"20 copies 0.3 pt apart", 20, 0.3, 120}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NO_FATAL_FAILURE(
            Trap("0 0 0 0 k 0 0 200 200 re f\n" + LitNode(100, 100, 30, 45, row.copies, row.shift, row.strips)));
        VX_TrapEffect e;
        ASSERT_TRUE(MeasureTrappedPage(m_Dir / "page.pdf", m_Dir / "trapped.pdf", e));
        EXPECT_GT(e.changed, 300);  // traps were made
        EXPECT_EQ(e.lost, e.lostOneRenderer) << "plate pixels that lost ink under both renderers";
        EXPECT_EQ(0, e.far - e.farFaint - e.farWeak);
    }
}
