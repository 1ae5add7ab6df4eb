// The engine's fast geometry (TENG_EngineParameters::fastGeometry) against
// its plain path on the generated pages of the trapping benchmarks, shaping
// off and on: the same traps in the same order, each with the same mark and
// colour (every line the trap writes but its outline, compared as text), and
// outlines that GEOS finds equal within the engine's tolerance: the
// symmetric difference under 1e-6 of the area plus 1e-4 square points, the
// Hausdorff distance under the distance tolerance.

#include <gtest/gtest.h>
#include <geos_c.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "CPDE/CPDE_ContentRewriter.h"
#include "CPDE/CPDE_ElementParser.h"
#include "CPDF/document/CPDF_Page.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Memory_Impl.h"
#include "GLOB/GLOB_StreamData.h"
#include "GRPH/GRPH_Path.h"
#include "GRPH/GRPH_PathOperator.h"
#include "TENG/TENG_DisplayList.h"
#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_EngineGlobals.h"
#include "TENG/iTENG_DisplayListCore.h"
#include "TENG/trapgen/TENG_ShapeScratch.h"
#include "TENG_GeosTestSupport.h"
#include "TPDF/TPDF_ColorantDetails.h"
#include "TPDF/TPDF_TrappingParameters.h"
#include "bench/support/VX_BenchTrapPage.h"
#include "testsupport/VX_StreamBytes.h"

namespace {

// One trap as written: every line but those of its outline, and the outline.
struct WrittenTrap {
    std::string lines;
    GRPH_Path outline;
};

// Splits written trap content into traps, one per marked-content block.
// Path operators (m, l, c, h, re) build the outline; "f" ends it.
std::vector<WrittenTrap> SplitTraps(const std::string& content)
{
    std::vector<WrittenTrap> traps;
    WrittenTrap current;
    std::istringstream in(content);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string s; words >> s;)
            w.push_back(s);
        if (w.empty())
            continue;
        const std::string& op = w.back();
        const auto at = [&](std::size_t k) { return GRPH_Point{std::atof(w[k].c_str()), std::atof(w[k + 1].c_str())}; };
        if (op == "m" && w.size() == 3) {
            current.outline.AddPointOperator(GRPH_PathOperator::MoveTo, at(0));
        } else if (op == "l" && w.size() == 3) {
            current.outline.AddPointOperator(GRPH_PathOperator::LineTo, at(0));
        } else if (op == "c" && w.size() == 7) {
            current.outline.AddCurveOperator(GRPH_PathOperator::CurveTo, at(0), at(2), at(4));
        } else if (op == "h") {
            current.outline.AddOperator(GRPH_PathOperator::ClosePath);
        } else {
            current.lines += line + "\n";
            if (op == "EMC") {
                traps.push_back(current);
                current = WrittenTrap{};
            }
        }
    }
    return traps;
}

struct TrapRun {
    std::vector<WrittenTrap> traps;
    int64_t trialsSkipped = 0;
    double tolerance = 0.0;
};

// The generated page of n objects, built once and trapped 0.5 pt wide.
class GeneratedPage
{
public:
    explicit GeneratedPage(int n)
    {
        doc.Create("%PDF-1.4", 0);
        resources = doc.NewDict(0, false);
        page = CPDF_Page(doc.ParseObject("<< /Type /Page /MediaBox [0 0 595 842] /Resources << >> >>", 0));
        const std::string content = VX_TrapPageContent(VX_TrapPageRects(n));
        const double box[4] = {0, 0, VX_TrapPageWidth, VX_TrapPageHeight};
        list = std::make_unique<TENG_DisplayList>(box, TPDF_ColorantDetails(page, &doc), 1, 30.0);
        CPDE_ElementParser source(GLOB_StreamData(content), resources, CPDE_ElementParser::BuildAll);
        list->Build(&source, nullptr);
    }
    ~GeneratedPage()
    {
        list.reset();
        TENG_EngineGlobals::ResetForTests();
    }

    TrapRun Trap(bool shaping, bool fast)
    {
        TPDF_TrappingParameters parameters(&doc);
        parameters.SetTrapWidth(0.5);
        parameters.SetTrapShaping(shaping ? 1 : 0);
        TENG_EngineContext& engine = *list->GetCore().GetEngine();
        engine.parameters.fastGeometry = fast;
        const int64_t skippedBefore = TENG_ShapeScratch::Of(engine).trialsSkipped;
        CPDE_ContentRewriter rewriter(GLOB_StreamData(GLOB_Object(), GLOB_Object(), 0), resources,
                                      CPDE_ContentRewriter::ResourceOptions);
        list->GetCore().TrapPage(parameters, rewriter, nullptr);
        rewriter.Finish();
        TrapRun run;
        run.traps = SplitTraps(VX_ReadWholeStream(rewriter.GetStreamData()));
        run.trialsSkipped = TENG_ShapeScratch::Of(engine).trialsSkipped - skippedBefore;
        run.tolerance = engine.pardlim;
        engine.parameters.fastGeometry = false;
        return run;
    }

private:
    GLOB_Doc doc{new GLOB_Memory_Impl()};
    GLOB_Object resources;
    CPDF_Page page;
    std::unique_ptr<TENG_DisplayList> list;
};

void ExpectSameTraps(const TrapRun& plain, const TrapRun& fast)
{
    ASSERT_EQ(plain.traps.size(), fast.traps.size());
    TENG_GeosOracle geos;
    int unequal = 0;
    for (std::size_t i = 0; i < plain.traps.size(); ++i) {
        const WrittenTrap& a = plain.traps[i];
        const WrittenTrap& b = fast.traps[i];
        EXPECT_EQ(a.lines, b.lines) << "trap " << i;
        GEOSGeometry* ga = geos.Area(a.outline);
        GEOSGeometry* gb = geos.Area(b.outline);
        GEOSGeometry* diff = GEOSSymDifference_r(geos.h, ga, gb);
        const double area = geos.AreaOf(ga);
        const double apart = diff ? geos.AreaOf(diff) : 1e300;
        double hausdorff = 1e300;
        if (GEOSHausdorffDistance_r(geos.h, ga, gb, &hausdorff) != 1)
            hausdorff = 1e300;
        const bool equal = apart < 1e-6 * area + 1e-4 && hausdorff < plain.tolerance;
        EXPECT_TRUE(equal || unequal >= 5) << "trap " << i << " (" << a.lines.substr(0, a.lines.find('\n', a.lines.find("BDC")))
                           << "): area " << area << ", apart " << apart << ", Hausdorff " << hausdorff;
        unequal += equal ? 0 : 1;
        geos.Free(diff);
        geos.Free(ga);
        geos.Free(gb);
    }
    EXPECT_EQ(unequal, 0) << "of " << plain.traps.size() << " traps";
}

struct PageCase {
    int objects;
    bool shaping;
};

class TENG_FastGeometry : public ::testing::TestWithParam<PageCase>
{
};

// A band that meets no outline but its own regions' is clipped along them
// without a trial insertion; every other band takes the trial as before.
TEST_P(TENG_FastGeometry, GivesThePlainPathsTraps)
{
    GeneratedPage page(GetParam().objects);
    const TrapRun plain = page.Trap(GetParam().shaping, false);
    const TrapRun fast = page.Trap(GetParam().shaping, true);
    EXPECT_EQ(plain.trialsSkipped, 0);
    EXPECT_GT(fast.trialsSkipped, static_cast<int64_t>(plain.traps.size() / 20));
    ASSERT_GT(plain.traps.size(), 100u);
    ExpectSameTraps(plain, fast);
}

INSTANTIATE_TEST_SUITE_P(FiveHundredObjects, TENG_FastGeometry,
                         ::testing::Values(PageCase{500, false}, PageCase{500, true}));
// A minute and more under the sanitizers: run by name in the release build
// (--gtest_also_run_disabled_tests).
INSTANTIATE_TEST_SUITE_P(DISABLED_FiveThousandObjects, TENG_FastGeometry,
                         ::testing::Values(PageCase{5000, false}, PageCase{5000, true}));

}  // namespace
