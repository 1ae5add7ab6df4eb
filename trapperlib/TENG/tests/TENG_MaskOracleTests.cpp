// Mask traps written into a real page and checked by outside tools: qpdf
// checks the file and Ghostscript's tiffsep device renders every plate (read
// with libtiff). A stencil mask of 8 x 8 pixels (10 units each) paints a
// pattern in black; a path trap in cyan across it must mark cyan only where
// the trap and the mask both paint, and a bitmap trap in magenta made from
// the mask spread by one pixel must mark magenta exactly where the spread
// mask paints.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "COSF/tests/COSF_TestHost.h"
#include "TENG/input/TENG_OneBitSpread.h"
#include "TENG/input/iTENG_MaskProcessorCore.h"
#include "TENG_PlateOracle.h"
#include "TENG_ProcessorTestSupport.h"
#include "testsupport/VX_TestPdf.h"
#include "testsupport/VX_Tools.h"

namespace {

constexpr int kPage = 100;

// Rows of the 8 x 8 mask, '#' painted (sample 0 under the default Decode).
const char* const kMaskRows[8] = {"##......", "##......", "..####..", "..#..#..",
                                  "..#..#..", "..####..", "......##", "#.....##"};

bool MaskPainted(int col, int row)
{
    return col >= 0 && row >= 0 && col < 8 && row < 8 && kMaskRows[row][col] == '#';
}

std::string MaskBytes()
{
    std::string bytes;
    for (const char* r : kMaskRows) {
        unsigned b = 0;
        for (int x = 0; x < 8; ++x)
            if (r[x] != '#')
                b |= 0x80u >> x;
        bytes.push_back(static_cast<char>(b));
    }
    return bytes;
}

}  // namespace

TEST(TENG_MaskOracle, MaskTrapsPaintOnlyWhereTheMaskDoes)
{
    if (const std::string missing = teng_plate_oracle::MissingTool(); !missing.empty())
        GTEST_SKIP() << missing << " not installed";
    COSF_TestHost host;
    const std::string pdf = VX_MakePdf({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Resources << /XObject << /Im1 4 0 R >> >> "
        "/Contents 5 0 R >>",
        VX_PdfStream("/Type /XObject /Subtype /Image /Width 8 /Height 8 /ImageMask true", MaskBytes()),
        VX_PdfStream("", "q 0 0 0 1 k 80 0 0 80 10 10 cm /Im1 Do Q\n"),
    });
    VX_TempPath input("teng_mask_in", ".pdf"), output("teng_mask_out", ".pdf");
    input.Write(pdf);

    const TENG_TestSeparations s = TENG_CMYKSeparations();
    teng_plate_oracle::RewritePages(
        input.Path(), output.Path(),
        {[&](CPDF_Doc&, const std::vector<CPDE_Element>& elements, CPDF_ResourcesDict& resources,
             std::vector<CPDE_Element>& added) {
            const CPDE_Element mask = elements.back();
            ASSERT_EQ(mask.GetKind(), CPDE_EK_ImageXObject);
            iTENG_MaskProcessorCore core(s.names, s.spaces, s.colors, mask, 72);
            // Weights 0: the traps keep their own tints on the fill's plates.
            CPDF_Color weights(4);
            for (int32_t k = 0; k < 4; ++k)
                weights.SetComponent(k, 0.0);
            // Path trap: a band over columns 2 .. 4 (x 30 .. 60), cyan 0.6.
            std::vector<CPDE_Element> traps, bitmapTraps;
            core.WriteTrap(TENG_RectPath(30, 0, 30, 100), GRPH_Point(0, 0), 72, 0, TENG_Tints(4, {0}, 0.6), &weights,
                           resources, traps);
            // Bitmap trap: the mask spread by one pixel, magenta 0.4.
            int32_t ox = 0, oy = 0;
            const REND_OneBitBitmap spread = TENG_SpreadOneBitBitmap(core.GetMaskBitmap(), 1, 1, ox, oy, 0);
            core.WriteBitmapTrap(spread, GRPH_Point(0, 0), 72, GRPH_Point(ox, oy), TENG_Tints(4, {1}, 0.4), &weights,
                                 resources, bitmapTraps);
            ASSERT_FALSE(traps.empty());
            ASSERT_FALSE(bitmapTraps.empty());
            added = traps;
            added.insert(added.end(), bitmapTraps.begin(), bitmapTraps.end());
        }});

    const teng_plate_oracle::Renderings rendered(output.Path(), kPage);
    std::string report;
    EXPECT_EQ(rendered.Check(report), 0) << report;
    ASSERT_EQ(rendered.Separate(report), 0) << report;
    const teng_plate_oracle::Plate cyan = rendered.Separation(1, "Cyan"), magenta = rendered.Separation(1, "Magenta"),
                                   black = rendered.Separation(1, "Black");
    ASSERT_EQ(cyan.size(), static_cast<size_t>(kPage * kPage));
    ASSERT_EQ(magenta.size(), cyan.size());
    ASSERT_EQ(black.size(), cyan.size());

    int compared = 0;
    for (int y = 0; y < kPage; ++y) {
        for (int x = 0; x < kPage; ++x) {
            const double px = x + 0.5, py = kPage - y - 0.5;
            // Skip pixels within 1.5 units of a mask cell edge.
            const double fx = std::fmod(px, 10.0), fy = std::fmod(py, 10.0);
            if (fx < 1.5 || fx > 8.5 || fy < 1.5 || fy > 8.5)
                continue;
            const int col = static_cast<int>(std::floor((px - 10) / 10)), row = static_cast<int>(std::floor((90 - py) / 10));
            const bool painted = MaskPainted(col, row);
            bool spreadPainted = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    spreadPainted = spreadPainted || MaskPainted(col + dx, row + dy);
            const bool inBand = px > 30 && px < 60;
            const size_t i = static_cast<size_t>(y * kPage + x);
            EXPECT_NEAR(black[i], painted ? 1.0 : 0.0, 0.02) << px << "," << py;
            EXPECT_NEAR(cyan[i], painted && inBand ? 0.6 : 0.0, 0.02) << px << "," << py;
            EXPECT_NEAR(magenta[i], spreadPainted ? 0.4 : 0.0, 0.02) << px << "," << py;
            ++compared;
        }
    }
    EXPECT_GT(compared, 4000);
}
