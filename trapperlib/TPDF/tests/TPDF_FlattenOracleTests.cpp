// A page flattened through the content rewriter, strings as written:
// qpdf checks the file and pdftoppm renders it exactly like the original.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "COSF/COSF_PDFL_Impl.h"
#include "COSF/tests/COSF_TestHost.h"
#include "CPDE/CPDE_ContentRewriter.h"
#include "CPDE/CPDE_ElementParser.h"
#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/document/CPDF_PDFL_Impl.h"
#include "CPDF/document/CPDF_Page.h"
#include "GFIL/GFIL_FileSpec.h"
#include "TPDF/processor/TPDF_FlattenProcessor.h"
#include "testsupport/VX_Ppm.h"
#include "testsupport/VX_TestPdf.h"
#include "testsupport/VX_Tools.h"

namespace {

const char* const kFlattenContent =
    "1 0 0 rg 0 0 1 RG 4 w 20 20 60 60 re B "
    "0 g 0 G 30 100 60 30 re B "
    "BT /F1 18 Tf 20 160 Td 2 Tr 1 0 0 rg 0 0 1 RG 0.5 w [(Tra) -300 (ps)] TJ ET "
    "BT /F1 14 Tf 100 40 Td 6 Tr 0 g 0 G (Clip) Tj 0 Tr 0 0 1 rg ( me) Tj ET "
    "0 1 0 rg 90 30 100 30 re f";

std::vector<unsigned char> Render(const std::string& pdf, int& width, int& height)
{
    VX_TempPath ppm("tpdf_flatten_render", ".ppm");
    const std::string stem = ppm.Path().substr(0, ppm.Path().size() - 4);
    std::string log;
    EXPECT_EQ(VX_RunTool("pdftoppm -r 150 -aa no -aaVector no -singlefile '" + pdf + "' '" + stem + "' 2>&1", &log),
              0)
        << log;
    std::vector<unsigned char> pixels;
    EXPECT_TRUE(VX_ReadPpm(ppm.Path(), width, height, pixels));
    return pixels;
}

} // namespace

TEST(TPDF_FlattenOracle, FlattenedPageRendersUnchanged)
{
    for (const char* tool : {"qpdf", "pdftoppm"})
        if (!VX_HaveTool(tool))
            GTEST_SKIP() << tool << " not installed";
    COSF_TestHost host;
    VX_TempPath original("tpdf_flatten_in", ".pdf");
    original.Write(VX_MakePdf({"<< /Type /Catalog /Pages 2 0 R >>",
                               "<< /Type /Pages /Kids [3 0 R] /Count 1 /MediaBox [0 0 200 200] >>",
                               "<< /Type /Page /Parent 2 0 R /Resources << /Font << /F1 << /Type /Font "
                               "/Subtype /Type1 /BaseFont /Helvetica >> >> >> /Contents 4 0 R >>",
                               VX_PdfStream("", kFlattenContent)}));
    int width0 = 0, height0 = 0;
    const std::vector<unsigned char> before = Render(original.Path(), width0, height0);
    for (int32_t grouping : {0, 1, 2, 3}) {
        SCOPED_TRACE(grouping);
        VX_TempPath flattened("tpdf_flatten_out", ".pdf");
        {
            CPDF_Doc doc = CPDF_NewPDFLDoc();
            doc.Open(GFIL_FileSpec(original.Path()), COSF_OpenWritable, "");
            const CPDF_Page page = doc.GetPage(0);
            CPDE_ElementParser parser(page, CPDE_ElementParser::BuildAll);
            parser.AddProcessor(TPDF_FlattenProcessor(grouping));
            CPDE_ContentRewriter rewriter(page, CPDF_ContentWriteMode::Replace, GLOB_Object(), GLOB_Object(),
                                          GLOB_Object(), CPDE_ContentRewriter::ResourceOptions);
            while (parser.Next()) {
                CPDE_Element element = parser.Current();
                rewriter.ProcessElement(element);
            }
            rewriter.Finish();
            doc.SaveAs(GFIL_FileSpec(flattened.Path()), 0);
            doc.Close();
        }
        std::string log;
        EXPECT_EQ(VX_RunTool("qpdf --check '" + flattened.Path() + "' 2>&1", &log), 0) << log;
        int width = 0, height = 0;
        const std::vector<unsigned char> after = Render(flattened.Path(), width, height);
        EXPECT_EQ(width, width0);
        EXPECT_EQ(height, height0);
        size_t differing = 0;
        for (size_t i = 0; i < before.size() && i < after.size(); ++i)
            differing += before[i] != after[i];
        EXPECT_EQ(differing, 0u) << "grouping " << grouping;
    }
}
