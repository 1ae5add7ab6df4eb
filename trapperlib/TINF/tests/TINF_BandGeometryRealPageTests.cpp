// The band geometry on real pages of the TeX Live documentation
// (texlive-pictures-doc, skipped when not installed): glyph outlines of short
// curved segments, trapped 2 pt wide with shaping on as the trap command
// traps them, against the traps that the per-segment outlines united
// pairwise wrote for the same pages (tests/data, recorded from that
// geometry, compressed by xz). They must agree by the rules of
// TENG_TrapContentCompare. The generated label page of TENG_BandGeometry
// pins the same on every run.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include <unistd.h>

#include "COSF/tests/COSF_TestHost.h"
#include "CPDE/CPDE_ContentRewriter.h"
#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/document/CPDF_PDFL_Impl.h"
#include "CPDF/document/CPDF_Page.h"
#include "GFIL/GFIL_FileSpec.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "TENG/core/TENG_EngineContext.h"
#include "TENG/iTENG_DisplayListCore.h"
#include "TENG/tests/TENG_TrapContentCompare.h"
#include "TENG/trapgen/TENG_ShapeScratch.h"
#include "TINF/TINF_DisplayList.h"
#include "TPDF/parameters/TPDF_ColorantDetails.h"
#include "TPDF/parameters/TPDF_TrappingParameters.h"
#include "bench/CorpusCheck/VX_TrapCommandSteps.h"
#include "testsupport/VX_StreamBytes.h"
#include "testsupport/VX_Tools.h"

namespace {

constexpr const char* kGanttManual = "/usr/share/doc/texlive-doc/latex/pgfgantt/pgfgantt.pdf";

// The traps of one page (index from 0), written alone; traps gets the number
// of boundaries trapped, skipped the second shaping passes left out.
std::string TrapRealPage(const char* path, int32_t pageIndex, int32_t shaping, int32_t& traps, int64_t& skipped)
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
        TINF_DisplayList list(doc, pageIndex, TPDF_ColorantDetails(page, nullptr), 1, 30.0);
        const bool analysed = VX_AnalysePage(parameters, list) && list.HasEngine();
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

// The recorded traps of a page, uncompressed.
std::string Recorded(const std::string& file)
{
    std::string text;
    FILE* pipe = popen(("xz -dc '" + std::string(TINF_TEST_DATA) + "/" + file + "'").c_str(), "r");
    if (!pipe)
        return text;
    char buffer[65536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        text.append(buffer, n);
    pclose(pipe);
    return text;
}

// Page 25: glyph outlines of short curved segments, where the second
// shaping passes are left out. Page 16: traps whose outlines GEOS cannot
// take the symmetric difference of, even with themselves.
TEST(TINF_BandGeometryRealPage, GanttManualPagesShaped)
{
    if (access(kGanttManual, R_OK) != 0)
        GTEST_SKIP() << "texlive-pictures-doc is not installed";
    if (!VX_HaveTool("xz"))
        GTEST_SKIP() << "xz is not installed";
    COSF_TestHost host;
    struct Row {
        int32_t page;
        int32_t traps;  // when recorded
        const char* recorded;
    };
    for (const Row& row : {Row{25, 20, "pgfgantt-p25-2pt-shaped.txt.xz"}, Row{16, 6, "pgfgantt-p16-2pt-shaped.txt.xz"}}) {
        SCOPED_TRACE(row.page);
        const std::string recorded = Recorded(row.recorded);
        ASSERT_FALSE(recorded.empty()) << row.recorded;
        int32_t traps = 0;
        int64_t skipped = 0;
        const std::string written = TrapRealPage(kGanttManual, row.page - 1, 1, traps, skipped);
        EXPECT_EQ(traps, row.traps);
        EXPECT_GT(skipped, 0);
        int paths = 0;
        EXPECT_EQ(CompareContent(recorded, written, paths), "");
        EXPECT_GT(paths, 0);
    }
}

}  // namespace
