// The faster band geometry against the older one on a real page of the TeX
// Live documentation (texlive-pictures-doc, skipped when not installed):
// glyph outlines of short curved segments, trapped 2 pt wide with shaping on
// as the trap command traps them. The traps written must be the same by the
// rules of TENG_TrapContentCompare.

#include <gtest/gtest.h>

#include <string>

#include <unistd.h>

#include "COSF/tests/COSF_TestHost.h"
#include "CPDE/CPDE_ContentRewriter.h"
#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/document/CPDF_PDFL_Impl.h"
#include "CPDF/document/CPDF_Page.h"
#include "GFIL/GFIL_FileSpec.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/GLOB_StreamData.h"
#include "TENG/TENG_EngineParameters.h"
#include "TENG/core/TENG_EngineContext.h"
#include "TENG/iTENG_DisplayListCore.h"
#include "TENG/tests/TENG_TrapContentCompare.h"
#include "TENG/trapgen/TENG_ShapeScratch.h"
#include "TINF/TINF_DisplayList.h"
#include "TPDF/TPDF_ColorantDetails.h"
#include "TPDF/TPDF_TrappingParameters.h"
#include "bench/CorpusCheck/VX_TrapCommandSteps.h"
#include "testsupport/VX_StreamBytes.h"

namespace {

constexpr const char* kGanttManual = "/usr/share/doc/texlive-doc/latex/pgfgantt/pgfgantt.pdf";

// The traps of one page (index from 0), written alone, with the geometry
// chosen; traps gets the number of boundaries trapped, skipped the second
// shaping passes left out.
std::string TrapRealPage(const char* path, int32_t pageIndex, int32_t shaping, bool fast, int32_t& traps,
                         int64_t& skipped)
{
    traps = 0;
    skipped = 0;
    std::string written;
    CPDF_Doc doc = CPDF_NewPDFLDoc();
    doc.Open(GFIL_FileSpec(path), 0, "");  // read only
    {
        const CPDF_Page page = doc.GetPage(static_cast<uint32_t>(pageIndex));
        // The manual's pages are transparency groups blended in RGB, with
        // see-through states in their resources: trapping refuses them. The
        // geometry does not depend on it; the group goes, in memory only.
        page.GetDict().GetImpl()->DictRemove(page.GetDict(), "Group");
        TPDF_TrappingParameters parameters(nullptr);
        parameters.SetTrapWidth(2.0);
        parameters.SetTrapShaping(shaping);
        TENG_SetFastGeometryDefault(fast);
        TINF_DisplayList list(doc, pageIndex, TPDF_ColorantDetails(page, nullptr), 1, 30.0);
        const bool analysed = VX_AnalysePage(parameters, list) && list.HasEngine();
        TENG_ResetFastGeometryDefault();
        EXPECT_TRUE(analysed);
        if (analysed) {
            CPDE_ContentRewriter rewriter(GLOB_StreamData(GLOB_Object(), GLOB_Object(), 0), doc.NewDict(0, false),
                                          CPDE_ContentRewriter::ResourceOptions);
            traps = list.TrapPage(parameters, rewriter, nullptr);
            rewriter.Finish();
            written = VX_ReadWholeStream(rewriter.GetStreamData());
            const auto* store =
                dynamic_cast<const TENG_ShapeScratch*>(list.GetCore().GetEngine()->shapeScratch.get());
            skipped = store ? store->narrowPassesSkipped : 0;
        }
    }
    doc.Close();
    return written;
}

// Page 25: glyph outlines of short curved segments, where the faster
// geometry leaves out second shaping passes. Page 16: traps whose outlines
// GEOS cannot take the symmetric difference of, even with themselves (the
// same path written twice agrees without it).
TEST(TINF_FastGeometryRealPage, GanttManualPagesShaped)
{
    if (access(kGanttManual, R_OK) != 0)
        GTEST_SKIP() << "texlive-pictures-doc is not installed";
    COSF_TestHost host;
    for (const int32_t page : {25, 16}) {
        SCOPED_TRACE(page);
        int32_t oldTraps = 0, newTraps = 0;
        int64_t oldSkipped = 0, newSkipped = 0;
        const std::string before = TrapRealPage(kGanttManual, page - 1, 1, false, oldTraps, oldSkipped);
        const std::string after = TrapRealPage(kGanttManual, page - 1, 1, true, newTraps, newSkipped);
        EXPECT_GT(oldTraps, 0);
        EXPECT_EQ(oldSkipped, 0);
        if (page == 25) {
            EXPECT_GT(newSkipped, 0);
        }
        EXPECT_EQ(newTraps, oldTraps);
        int paths = 0;
        EXPECT_EQ(CompareContent(before, after, paths), "");
        EXPECT_GT(paths, 0);
    }
}

}  // namespace
