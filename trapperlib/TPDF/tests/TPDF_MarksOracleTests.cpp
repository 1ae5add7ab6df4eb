// Object, trap and screening marks written into a real page through the
// content rewriter: qpdf checks the file and shows the marked-content bytes,
// the marks read back as the same records, and pdftoppm renders the marked
// page exactly like the unmarked one.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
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
#include "GLOB/GLOB_ObjectFactory.h"
#include "TPDF/mark/TPDF_MarkUtils.h"
#include "testsupport/VX_Ppm.h"
#include "testsupport/VX_TestPdf.h"
#include "testsupport/VX_Tools.h"

namespace {

using Ids = std::vector<int32_t>;

const char* const kContent =
    "1 0 0 rg 10 10 80 80 re f 0 0 1 rg 50 50 80 80 re f 0 0.6 0 rg 60 110 40 40 re f "
    "0 g 2 w 20 180 m 180 180 l S";

std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The trap mark of the test: owner 12, the boundary between objects 1 and 2.
TPDF_TrapMark TrapRecord()
{
    TPDF_TrapMark mark;
    mark.Set(TPDF_BoundaryID(Ids{1}, Ids{2}), 0, 0.25, 0.25, 1, 0, 4.0, 1, 0, 1, 0,
             {TPDF_TintRecord{1.0, 1, 1}, TPDF_TintRecord{0.0, 0, 0}}, 12);
    return mark;
}

class TPDF_MarksOracle : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* tool : {"qpdf", "pdftoppm"})
            if (!VX_HaveTool(tool))
                GTEST_SKIP() << tool << " not installed";
    }

    // Every element of the page, marked by its position.
    void Mark(const std::string& input, const std::string& output)
    {
        CPDF_Doc doc = CPDF_NewPDFLDoc();
        doc.Open(GFIL_FileSpec(input), COSF_OpenWritable, "");
        const CPDF_Page page = doc.GetPage(0);
        CPDE_ElementParser parser(page, CPDE_ElementParser::BuildAll);
        CPDE_ContentRewriter rewriter(page, CPDF_ContentWriteMode::Replace, GLOB_Object(), GLOB_Object(),
                                      GLOB_Object(), CPDE_ContentRewriter::ResourceOptions);
        int position = 0;
        while (parser.Next()) {
            CPDE_Element element = parser.Current();
            switch (position++) {
            case 0:
                EXPECT_TRUE(TPDF_SetElementObjectTag(TPDF_MakeObjectTag(1, 0), element));
                break;
            case 1:
                EXPECT_TRUE(TPDF_SetElementObjectTag(TPDF_MakeObjectTag(2, 2), element));
                break;
            case 2:
                TPDF_MakeTrapMark(TrapRecord(), element);
                break;
            default: {
                const GLOB_Object properties = GLOB_GetDefaultDoc().NewDict(1);
                properties.PutText("VAXO_TesselaScreenName", "Fine");
                EXPECT_TRUE(TPDF_SetElementObjectTag(TPDF_MakeObjectTag(3, 0), element));
                TPDF_SetElementScreened(element, properties);
                break;
            }
            }
            rewriter.ProcessElement(element);
        }
        rewriter.Finish();
        doc.SaveAs(GFIL_FileSpec(output), 0);
        doc.Close();
    }

    COSF_TestHost host;
};

} // namespace

TEST_F(TPDF_MarksOracle, MarkedPageChecksReadsBackAndRendersUnchanged)
{
    VX_TempPath original("tpdf_marks_in", ".pdf");
    original.Write(VX_MakePdf({"<< /Type /Catalog /Pages 2 0 R >>",
                               "<< /Type /Pages /Kids [3 0 R] /Count 1 /MediaBox [0 0 200 200] >>",
                               "<< /Type /Page /Parent 2 0 R /Resources << >> /Contents 4 0 R >>",
                               VX_PdfStream("", kContent)}));
    VX_TempPath marked("tpdf_marks_out", ".pdf");
    Mark(original.Path(), marked.Path());

    std::string log;
    EXPECT_EQ(VX_RunTool("qpdf --check '" + marked.Path() + "' 2>&1", &log), 0) << log;

    // The content as qpdf shows it, uncompressed.
    VX_TempPath qdf("tpdf_marks_qdf", ".pdf");
    ASSERT_EQ(VX_RunTool("qpdf --qdf --object-streams=disable '" + marked.Path() + "' '" + qdf.Path() + "' 2>&1",
                         &log),
              0)
        << log;
    const std::string text = ReadWholeFile(qdf.Path());
    for (const char* expected :
         {"/VAXO_o1 BMC\n10 10 80 80 re\nf\nEMC\n", "/VAXO_obl2 BMC\n50 50 80 80 re\nf\nEMC\n",
          "/VAXO_t1_2 << /P (!!12 0.25 0.25 4 .+*+~/1~*0) >> BDC\n60 110 40 40 re\nf\nEMC\n",
          "/VAXO_o3 BMC\n/VAXO_ElementScreened << /VAXO_TesselaScreenName (Fine) >> BDC\n20 180 m\n180 180 l\nS\n"
          "EMC\nEMC\n"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;

    // The marks read back as written.
    {
        CPDF_Doc doc = CPDF_NewPDFLDoc();
        doc.Open(GFIL_FileSpec(marked.Path()), 0, "");
        CPDE_ElementParser parser(doc.GetPage(0), CPDE_ElementParser::BuildAll);
        std::vector<CPDE_Element> elements;
        while (parser.Next())
            elements.push_back(parser.Current());
        ASSERT_EQ(elements.size(), 4u);
        int32_t kind = -1;
        EXPECT_EQ(TPDF_GetElementObjectID(elements[0], &kind), 1);
        EXPECT_EQ(kind, 0);
        EXPECT_EQ(TPDF_GetElementObjectID(elements[1], &kind), 2);
        EXPECT_EQ(kind, 2);
        const TPDF_TrapMark trap = TPDF_GetElementTrapMark(elements[2]);
        EXPECT_EQ(trap, TrapRecord());
        EXPECT_EQ(trap.m_OwnerID, 12);
        EXPECT_EQ(trap.m_TrapShaping, 1);
        EXPECT_FALSE(TPDF_HasObjectTag(elements[2]));
        std::string name;
        EXPECT_TRUE(TPDF_IsElementScreened(elements[3], &name));
        EXPECT_EQ(name, "Fine");
        EXPECT_EQ(TPDF_GetElementObjectID(elements[3]), 3);
        doc.Close();
    }

    // Marks paint nothing.
    std::vector<unsigned char> pixels[2];
    int width[2] = {0, 0};
    int height[2] = {0, 0};
    const std::string* files[2] = {&original.Path(), &marked.Path()};
    for (int i = 0; i < 2; ++i) {
        VX_TempPath ppm("tpdf_marks_render", ".ppm");
        const std::string stem = ppm.Path().substr(0, ppm.Path().size() - 4);
        ASSERT_EQ(VX_RunTool("pdftoppm -r 150 -aa no -singlefile '" + *files[i] + "' '" + stem + "' 2>&1", &log), 0)
            << log;
        ASSERT_TRUE(VX_ReadPpm(ppm.Path(), width[i], height[i], pixels[i]));
    }
    EXPECT_EQ(width[0], width[1]);
    EXPECT_EQ(height[0], height[1]);
    EXPECT_TRUE(pixels[0] == pixels[1]);
    EXPECT_NE(std::count(pixels[0].begin(), pixels[0].end(), 255), static_cast<long>(pixels[0].size()));
}
