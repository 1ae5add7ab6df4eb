// The band geometry (wide bands kept as one simple outline where it holds,
// shapes whose first widened band met only the boundary's two regions left
// without the second pass) against the traps that the per-segment outlines,
// united pairwise through both shaping passes, wrote for the same generated
// pages (tests/data/bands, recorded from that geometry). The two agree when
// they write the same content operator for operator (order, marks, colours,
// graphics state) and every path within the engine's distance tolerance of
// the recorded one, as GEOS measures it (TENG_TrapContentCompare.h).

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "CPDE/CPDE_ContentRewriter.h"
#include "CPDE/CPDE_ElementParser.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "TENG/TENG_DisplayList.h"
#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_EngineGlobals.h"
#include "TENG/iTENG_DisplayListCore.h"
#include "TENG/tests/TENG_GeneratedPageSupport.h"
#include "TENG/trapgen/TENG_ShapeScratch.h"
#include "TENG_TrapContentCompare.h"
#include "TPDF/parameters/TPDF_ColorantDetails.h"
#include "TPDF/parameters/TPDF_TrappingParameters.h"
#include "bench/support/VX_BenchHardPages.h"
#include "bench/support/VX_BenchTrapPage.h"
#include "testsupport/VX_StreamBytes.h"

namespace {

// A generated page built into a display list.
struct GeneratedPage : TENG_GeneratedPage {
    explicit GeneratedPage(const std::string& content) { EXPECT_EQ(Build(content), 0); }

    const TENG_ShapeScratch* Store() const
    {
        return dynamic_cast<const TENG_ShapeScratch*>(list->GetCore().GetEngine()->shapeScratch.get());
    }
    int64_t SimpleOutlines() const { return Store() ? Store()->simpleOutlines : 0; }
    int64_t NarrowPassesSkipped() const { return Store() ? Store()->narrowPassesSkipped : 0; }
};

// The rectangles of the generated page of that many objects that meet the
// window (x0, y0, x1, y1): parts of the large page keep the sanitizer build
// quick.
std::string RectanglesIn(int objects, double x0, double y0, double x1, double y1)
{
    std::vector<VX_TrapPageRect> rects;
    for (const VX_TrapPageRect& r : VX_TrapPageRects(objects))
        if (r.x < x1 && r.y < y1 && r.x + r.w > x0 && r.y + r.h > y0)
            rects.push_back(r);
    return VX_TrapPageContent(rects);
}

// Labels of glyph-like outlines (short curves, a counter) in three inks over
// four grounds: the narrow shaping passes are left out along them.
std::string LabelPage()
{
    std::string content;
    int tag = 0;
    static const char* grounds[4] = {"1 0 0 0", "0 1 0 0", "0 0 1 0", "0.2 0.1 0 0"};
    static const char* inks[3] = {"0 0 0 1", "0 0.9 0.9 0", "0.8 0.6 0 0.2"};
    for (int k = 0; k < 4; ++k)
        VX_HardPageObject(content, tag,
                          std::string(grounds[k]) + " k " + std::to_string(60 + 120 * k) + " 300 120 200 re f");
    for (int k = 0; k < 24; ++k)
        VX_HardPageObject(content, tag,
                          std::string(inks[k % 3]) + " k " + VX_HardPageLabel(40 + 20 * k, 320 + (k % 6) * 28) + " f");
    return content;
}

struct BandCase {
    const char* name;
    std::function<std::string()> content;
    double width;
    int32_t shaping;
    const char* recorded;  // the file of tests/data/bands
    int32_t traps;         // the boundaries trapped when it was recorded
    bool simpleOutlines;   // wide bands kept as one outline on this page
    bool skipsNarrowPasses;
};

std::string Recorded(const char* file) { return TENG_RecordedBands(file); }

class TENG_BandGeometry : public ::testing::TestWithParam<BandCase> {};

TEST_P(TENG_BandGeometry, WritesTheTrapsOfThePerSegmentOutlines)
{
    const BandCase& k = GetParam();
    const std::string recorded = Recorded(k.recorded);
    ASSERT_FALSE(recorded.empty()) << k.recorded;
    GeneratedPage page(k.content());
    ASSERT_TRUE(page.list->GetCore().GetEngine() != nullptr);
    int32_t traps = 0;
    const std::string written = page.Trap(k.width, k.shaping, traps);
    EXPECT_EQ(traps, k.traps);
    // The faster ways were taken, or the comparison proves nothing.
    if (k.simpleOutlines) {
        EXPECT_GT(page.SimpleOutlines(), 0);
    }
    if (k.skipsNarrowPasses) {
        EXPECT_GT(page.NarrowPassesSkipped(), 0);
    }
    int paths = 0;
    EXPECT_EQ(CompareContent(recorded, written, paths), "");
    EXPECT_GT(paths, 0);
}

INSTANTIATE_TEST_SUITE_P(
    GeneratedPages, TENG_BandGeometry,
    ::testing::Values(
        BandCase{"Rects500Wide2Pt", [] { return RectanglesIn(500, 0, 0, 595, 842); }, 2.0, 0, "rects500-2pt.txt", 880,
                 true, false},
        BandCase{"Rects500Wide2PtShaped", [] { return RectanglesIn(500, 0, 0, 300, 420); }, 2.0, 1,
                 "rects500-2pt-shaped.txt", 222, true, true},
        BandCase{"Rects500Wide4Pt", [] { return RectanglesIn(500, 0, 0, 300, 420); }, 4.0, 0, "rects500-4pt.txt", 222,
                 true, false},
        BandCase{"Rects5000Wide2Pt", [] { return RectanglesIn(5000, 200, 300, 380, 500); }, 2.0, 0,
                 "rects5000-2pt.txt", 821, true, false},
        BandCase{"Rects5000Wide2PtShaped", [] { return RectanglesIn(5000, 240, 350, 330, 440); }, 2.0, 1,
                 "rects5000-2pt-shaped.txt", 227, true, true},
        BandCase{"Labels2PtShaped", LabelPage, 2.0, 1, "labels-2pt-shaped.txt", 22, false, true},
        BandCase{"Labels2Pt", LabelPage, 2.0, 0, "labels-2pt.txt", 22, false, false},
        BandCase{"Labels1Pt", LabelPage, 1.0, 0, "labels-1pt.txt", 22, false, false}),
    [](const ::testing::TestParamInfo<BandCase>& info) { return std::string(info.param.name); });

// The comparison itself must see a moved corner and a changed colour.
TEST(TENG_BandGeometryCompare, FindsAMovedCornerAndAChangedColour)
{
    const std::string square = "/VAXO_t1 BMC 0 0 1 0 k 10 10 m 20 10 l 20 20 l 10 20 l h f EMC\n";
    int paths = 0;
    EXPECT_EQ(CompareContent(square, "/VAXO_t1 BMC 0 0 1 0 k 10 10 m 20 10 l 20 20 l 10.00001 20 l h f EMC\n", paths),
              "");
    EXPECT_EQ(paths, 1);
    // A corner moved 0.02 pt: within the tolerance.
    EXPECT_EQ(CompareContent(square, "/VAXO_t1 BMC 0 0 1 0 k 10 10 m 20 10 l 20 20 l 10.02 20 l h f EMC\n", paths),
              "");
    EXPECT_NE(CompareContent(square, "/VAXO_t1 BMC 0 0 1 0 k 10 10 m 20 10 l 20 20 l 10.05 20 l h f EMC\n", paths),
              "");
    // A spike 0.1 pt tall and 0.001 pt wide: 5e-5 pt^2 of area, but too far out.
    EXPECT_NE(CompareContent(square,
                             "/VAXO_t1 BMC 0 0 1 0 k 10 10 m 20 10 l 20 20 l 15.0005 20 l 15 20.1 l 14.9995 20 l "
                             "10 20 l h f EMC\n",
                             paths),
              "");
    EXPECT_NE(CompareContent(square, "/VAXO_t1 BMC 0 0 0.5 0 k 10 10 m 20 10 l 20 20 l 10 20 l h f EMC\n", paths),
              "");
    EXPECT_NE(CompareContent(square, "/VAXO_t2 BMC 0 0 1 0 k 10 10 m 20 10 l 20 20 l 10 20 l h f EMC\n", paths),
              "");
    // The same square as a rectangle operator, drawn from another corner.
    EXPECT_EQ(CompareContent(square, "/VAXO_t1 BMC 0 0 1 0 k 10 10 10 10 re f EMC\n", paths), "");
}

}  // namespace
