// The faster band geometry against the older one on a real page of the TeX
// Live documentation (texlive-pictures-doc, skipped when not installed):
// glyph outlines of short curved segments, trapped 2 pt wide with shaping on
// as the trap command traps them. The traps written must be the same by the
// rules of TENG_TrapContentCompare. The page takes minutes under the
// sanitizers; it runs in the release build's tests.

#include <gtest/gtest.h>

#include <string>

#include <unistd.h>

#include "COSF/tests/COSF_TestHost.h"
#include "CPDE/CPDE_ContentRewriter.h"
#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/document/CPDF_PDFL_Impl.h"
#include "CPDF/document/CPDF_Page.h"
#include "GFIL/GFIL_FileSpec.h"
#include "GLOB/GLOB_StreamData.h"
#include "TENG/TENG_EngineParameters.h"
#include "TENG/tests/TENG_TrapContentCompare.h"
#include "TINF/TINF_DisplayList.h"
#include "TPDF/TPDF_ColorantDetails.h"
#include "TPDF/TPDF_TrappingParameters.h"
#include "bench/CorpusCheck/VX_TrapCommandSteps.h"
#include "testsupport/VX_StreamBytes.h"

namespace {

constexpr const char* kGanttManual = "/usr/share/doc/texlive-doc/latex/pgfgantt/pgfgantt.pdf";

// The traps of one page (index from 0), written alone, with the geometry
// chosen; traps gets the number of boundaries trapped.
std::string TrapRealPage(const char* path, int32_t pageIndex, int32_t shaping, bool fast, int32_t& traps)
{
    traps = 0;
    std::string written;
    CPDF_Doc doc = CPDF_NewPDFLDoc();
    doc.Open(GFIL_FileSpec(path), 0, "");  // read only
    {
        const CPDF_Page page = doc.GetPage(static_cast<uint32_t>(pageIndex));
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
        }
    }
    doc.Close();
    return written;
}

TEST(TINF_FastGeometryRealPage, GanttManualPageTwentyFiveShaped)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "too slow under the sanitizers";
#endif
    if (access(kGanttManual, R_OK) != 0)
        GTEST_SKIP() << "texlive-pictures-doc is not installed";
    COSF_TestHost host;
    int32_t oldTraps = 0, newTraps = 0;
    const std::string before = TrapRealPage(kGanttManual, 24, 1, false, oldTraps);
    const std::string after = TrapRealPage(kGanttManual, 24, 1, true, newTraps);
    EXPECT_GT(oldTraps, 0);
    EXPECT_EQ(newTraps, oldTraps);
    int paths = 0;
    EXPECT_EQ(CompareContent(before, after, paths), "");
    EXPECT_GT(paths, 0);
}

}  // namespace
