// The faster band geometry (wide bands kept as one simple outline, shapes
// whose first widened band met only the boundary's two regions left without
// the second) against the per-segment outlines united pairwise and both
// shaping passes, over the generated trap pages (parts of them, so that the sanitizer build
// stays quick): the traps written must be the same content operator for
// operator (order, marks, colours, graphics state), and every
// path of it the same area within the engine's distance tolerance, as GEOS
// measures it: the symmetric difference under 1e-6 of the area plus
// 1e-4 pt^2, the Hausdorff distance under 0.03 pt.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "CPDE/CPDE_ContentRewriter.h"
#include "CPDE/CPDE_ElementParser.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Memory_Impl.h"
#include "GLOB/GLOB_StreamData.h"
#include "TENG/TENG_DisplayList.h"
#include "TENG/TENG_EngineParameters.h"
#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_EngineGlobals.h"
#include "TENG/iTENG_DisplayListCore.h"
#include "TENG/trapgen/TENG_ShapeScratch.h"
#include "TENG_TrapContentCompare.h"
#include "TPDF/TPDF_ColorantDetails.h"
#include "TPDF/TPDF_TrappingParameters.h"
#include "bench/support/VX_BenchTrapPage.h"
#include "testsupport/VX_StreamBytes.h"

namespace {

// The generated page, built into a display list with the geometry chosen.
struct GeneratedPage {
    GLOB_Doc doc{new GLOB_Memory_Impl()};
    GLOB_Object resources;
    CPDF_Page page;
    std::unique_ptr<TENG_DisplayList> list;

    // The rectangles of the page of that many objects that meet the window
    // (x0, y0, x1, y1).
    GeneratedPage(int objects, const double (&window)[4], bool fast)
    {
        std::vector<VX_TrapPageRect> rects;
        for (const VX_TrapPageRect& r : VX_TrapPageRects(objects))
            if (r.x < window[2] && r.y < window[3] && r.x + r.w > window[0] && r.y + r.h > window[1])
                rects.push_back(r);
        doc.Create("%PDF-1.4", 0);
        resources = doc.NewDict(0, false);
        page = CPDF_Page(doc.ParseObject("<< /Type /Page /MediaBox [0 0 595 842] /Resources << >> >>", 0));
        const double box[4] = {0, 0, VX_TrapPageWidth, VX_TrapPageHeight};
        TENG_SetFastGeometryDefault(fast);
        list = std::make_unique<TENG_DisplayList>(box, TPDF_ColorantDetails(page, &doc), 1, 30.0);
        CPDE_ElementParser source(GLOB_StreamData(VX_TrapPageContent(rects)), resources,
                                  CPDE_ElementParser::BuildAll);
        list->Build(&source, nullptr);
        TENG_ResetFastGeometryDefault();
    }
    ~GeneratedPage()
    {
        list.reset();
        TENG_EngineGlobals::ResetForTests();
    }

    // The traps written, and how many boundaries were trapped.
    std::string Trap(double width, int32_t shaping, int32_t& traps)
    {
        TPDF_TrappingParameters parameters(&doc);
        parameters.SetTrapWidth(width);
        parameters.SetTrapShaping(shaping);
        CPDE_ContentRewriter rewriter(GLOB_StreamData(GLOB_Object(), GLOB_Object(), 0), resources,
                                      CPDE_ContentRewriter::ResourceOptions);
        traps = list->GetCore().TrapPage(parameters, rewriter, nullptr);
        rewriter.Finish();
        return VX_ReadWholeStream(rewriter.GetStreamData());
    }

    const TENG_ShapeScratch* Store() const
    {
        return dynamic_cast<const TENG_ShapeScratch*>(list->GetCore().GetEngine()->shapeScratch.get());
    }
    int64_t SimpleOutlines() const { return Store() ? Store()->simpleOutlines : 0; }
    int64_t NarrowPassesSkipped() const { return Store() ? Store()->narrowPassesSkipped : 0; }
};

struct PageCase {
    int objects;
    double window[4];  // the part of the page kept (tests run under the sanitizers)
    double width;
    int32_t shaping;
};

class TENG_FastGeometry : public ::testing::TestWithParam<PageCase> {};

TEST_P(TENG_FastGeometry, WritesTheTrapsOfThePerSegmentOutlines)
{
    const PageCase& k = GetParam();
    int32_t oldTraps = 0, newTraps = 0;
    std::string before, after;
    int64_t kept = 0, skipped = 0;
    {
        GeneratedPage page(k.objects, k.window, false);
        ASSERT_TRUE(page.list->GetCore().GetEngine() != nullptr);
        EXPECT_FALSE(page.list->GetCore().GetEngine()->parameters.fastGeometry);
        before = page.Trap(k.width, k.shaping, oldTraps);
        EXPECT_EQ(page.SimpleOutlines(), 0);
        EXPECT_EQ(page.NarrowPassesSkipped(), 0);
    }
    {
        GeneratedPage page(k.objects, k.window, true);
        EXPECT_TRUE(page.list->GetCore().GetEngine()->parameters.fastGeometry);
        after = page.Trap(k.width, k.shaping, newTraps);
        kept = page.SimpleOutlines();
        skipped = page.NarrowPassesSkipped();
    }
    EXPECT_GT(oldTraps, 0);
    EXPECT_EQ(newTraps, oldTraps);
    // The faster ways were taken, or the comparison proves nothing.
    EXPECT_GT(kept, 0);
    if (k.shaping) {
        EXPECT_GT(skipped, 0);
    }
    int paths = 0;
    EXPECT_EQ(CompareContent(before, after, paths), "");
    EXPECT_GT(paths, 0);
}

INSTANTIATE_TEST_SUITE_P(GeneratedPages, TENG_FastGeometry,
                         ::testing::Values(PageCase{500, {0, 0, 595, 842}, 2.0, 0},
                                           PageCase{500, {0, 0, 300, 420}, 2.0, 1},
                                           PageCase{500, {0, 0, 300, 420}, 4.0, 0},
                                           PageCase{5000, {200, 300, 380, 500}, 2.0, 0},
                                           PageCase{5000, {240, 350, 330, 440}, 2.0, 1}),
                         [](const ::testing::TestParamInfo<PageCase>& info) {
                             return std::to_string(info.param.objects) + "Objects" +
                                    std::to_string(static_cast<int>(info.param.width)) + "Pt" +
                                    (info.param.shaping ? "Shaped" : "Plain");
                         });

// The comparison itself must see a moved corner and a changed operator.
TEST(TENG_FastGeometryCompare, FindsAMovedCornerAndAChangedColour)
{
    const std::string square = "/VAXO_t1 BMC 0 0 1 0 k 10 10 m 20 10 l 20 20 l 10 20 l h f EMC\n";
    int paths = 0;
    EXPECT_EQ(CompareContent(square, "/VAXO_t1 BMC 0 0 1 0 k 10 10 m 20 10 l 20 20 l 10.00001 20 l h f EMC\n", paths),
              "");
    EXPECT_EQ(paths, 1);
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

} // namespace
