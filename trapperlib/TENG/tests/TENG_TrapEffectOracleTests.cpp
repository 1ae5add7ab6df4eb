// Small pages of shapes met on real artwork, trapped through the display
// list and judged by what the traps do to Ghostscript's plates (tiffsep at
// 144 dpi, as the trap-quality check separates pages): the colour gaps a
// press out of register by the trap width opens, before and after, and the
// pixels changed far from every colour edge of the original
// (testsupport/VX_TrapEffect.h).

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "COSF/tests/COSF_TestHost.h"
#include "CPDE/CPDE_ContentRewriter.h"
#include "TENG/TENG_DisplayList.h"
#include "TENG/core/TENG_EngineGlobals.h"
#include "TENG/iTENG_DisplayListCore.h"
#include "TENG_TrapPageFile.h"
#include "testsupport/VX_TestPdf.h"
#include "testsupport/VX_Tiffsep.h"
#include "testsupport/VX_Tools.h"
#include "testsupport/VX_TrapEffect.h"

namespace {

// An object of the page as the base page marks it.
std::string Marked(int id, const std::string& body)
{
    return "/VAXO_o" + std::to_string(id) + " BMC " + body + " EMC\n";
}

constexpr double kTrapWidth = 1.0;  // points: 2 pixels at 144 dpi
constexpr int kWidthPixels = 2;

class TENG_TrapEffectOracle : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* tool : {"qpdf", "gs"})
            if (!VX_HaveTool(tool))
                GTEST_SKIP() << tool << " not installed";
        dir = testing::TempDir() + "teng_trapeffect_" + std::to_string(getpid());
        VX_RunTool("mkdir -p '" + dir + "'");
    }
    void TearDown() override
    {
        VX_RunTool("rm -rf '" + dir + "'");
        TENG_EngineGlobals::ResetForTests();
    }

    // The process plates of page 1 at 144 dpi, ink 0 (none) to 255.
    static bool Plates(const std::string& pdf, VX_Plates& plates)
    {
        const auto tiffsep = VX_TiffsepPlates(pdf, 144);
        plates = VX_Plates{};
        for (const char* name : {"Cyan", "Magenta", "Yellow", "Black"}) {
            const auto plate = tiffsep.find(name);
            if (plate == tiffsep.end())
                return false;
            plates.width = plate->second.width;
            plates.height = plate->second.height;
            std::vector<unsigned char> ink = plate->second.gray;
            for (unsigned char& v : ink)
                v = static_cast<unsigned char>(255 - v);
            plates.ink.push_back(std::move(ink));
        }
        return true;
    }

    // Traps a square page of side `size` drawing `content` and measures it.
    VX_TrapEffect Trapped(const std::string& name, double size, const std::string& content)
    {
        const std::string side = std::to_string(static_cast<int>(size));
        const std::string in = dir + "/" + name + ".pdf", out = dir + "/" + name + "-trapped.pdf";
        std::ofstream(in, std::ios::binary)
            << VX_MakePdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                           "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + side + " " + side +
                               "] /Resources << >> /Contents 4 0 R >>",
                           VX_PdfStream("", content)});
        EXPECT_TRUE(TENG_TrapPageFile(in, out, size, kTrapWidth,
                                      [](TENG_DisplayList& list, TPDF_TrappingParameters& parameters,
                                         CPDE_ContentRewriter& rewriter) {
                                          list.GetCore().TrapPage(parameters, rewriter, nullptr);
                                      }));
        std::string report;
        EXPECT_EQ(VX_RunTool("qpdf --check '" + out + "' 2>&1", &report), 0) << report;
        VX_Plates before, after;
        EXPECT_TRUE(Plates(in, before));
        EXPECT_TRUE(Plates(out, after));
        if (before.ink.empty() || after.ink.empty() || before.width != after.width || before.height != after.height)
            return {};
        return VX_MeasureTrapEffect(before, after, kWidthPixels);
    }

    std::string dir;
    COSF_TestHost host;
};

// A pink square, then a white sliver whose tip lies inside it: two curves
// that meet at the tip at about 4 degrees, the curve leaving the tip with its
// first control point on the tip. Its control polygon winds the other way
// round than the sliver itself does (the control points of the outer curve
// reach out past the inner one). The square keeps its traps all round but
// under the sliver, as it does with that control point 0.3 pt off the tip.
TEST_F(TENG_TrapEffectOracle, ACuspSliverOnAFillLeavesItsTraps)
{
    const std::string square = "0 0.55 0.5 0 k 100 100 m 200 100 l 200 200 l 100 200 l h f";
    const std::string outline = "0 0 0 1 K 1.1 w 100 100 m 200 100 l 200 200 l 100 200 l h S";
    const auto sliver = [](int id, const std::string& tipControl) {
        return Marked(id, "0 0 0 0 k 150 230 m 156 231 l 158 229 176 228 162 170 c " + tipControl +
                              " 172 230 150 230 c f");
    };
    const std::string cyan = Marked(1, "1 0 0 0 k 50 50 200 200 re f");
    const struct {
        const char* name;
        std::string content;
    } rows[] = {
        {"outlined-cusp", Marked(1, square) + Marked(2, outline) + sliver(3, "162 170")},
        {"outlined-near", Marked(1, square) + Marked(2, outline) + sliver(3, "162.3 170.3")},
        {"on-cyan-cusp", cyan + Marked(2, square) + sliver(3, "162 170")},
        {"on-cyan-near", cyan + Marked(2, square) + sliver(3, "162.3 170.3")},
    };
    VX_TrapEffect cusp;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const VX_TrapEffect e = Trapped(row.name, 300, row.content);
        ASSERT_GT(e.opened, 1000);
        // The square's edges, 400 pixels each, trapped but for the few the
        // sliver covers: most of the gap is closed, nothing far from an edge.
        EXPECT_LT(e.remaining, e.opened / 2) << e.remaining << " of " << e.opened << " gap pixels left";
        EXPECT_GT(e.changed, 1000);
        EXPECT_EQ(e.far, 0);
        if (std::string(row.name).find("near") == std::string::npos) {
            cusp = e;
            continue;
        }
        // The tip off by 0.3 pt traps the same.
        EXPECT_NEAR(cusp.remaining, e.remaining, 20);
        EXPECT_NEAR(cusp.changed, e.changed, 40);
    }
}

// A red frame stroked on the page box, then a green border round the
// middle panel, clipped to the panel: inside the panel the green covers the
// frame's half on the page, and its other half lies beyond the page edge. No
// trap draws the hidden frame over the green along the edge: nothing changes
// farther than the trap width from a colour edge, clipped or not.
TEST_F(TENG_TrapEffectOracle, AFrameHiddenUnderAClippedBorderGetsNoTrapAlongThePageEdge)
{
    const std::string frame = Marked(1, "0 1 1 0 K 5 w 0 0 400 400 re S");
    const std::string border = Marked(2, "0.8 0 1 0.4 K 14 w 100 0 200 400 re S");
    const struct {
        const char* name;
        std::string content;
    } rows[] = {
        {"clipped", frame + "q 100 0 m 100 400 l 300 400 l 300 0 l h W n\n" + border + "Q\n"},
        {"unclipped", frame + border},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const VX_TrapEffect e = Trapped(row.name, 400, row.content);
        EXPECT_TRUE(e.boundaries);
        EXPECT_GT(e.changed, 0) << "the frame is trapped where it shows beside the border";
        EXPECT_EQ(e.far, 0) << e.far << " of " << e.changed << " changed pixels far from every colour edge";
        EXPECT_EQ(e.lost, 0);
    }
}

}  // namespace
