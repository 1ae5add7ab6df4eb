// A page written through the content writer with paths, marks and text-state
// changes, saved and checked by qpdf and by MuPDF's trace device.

#include <gtest/gtest.h>

#include "CPDF/CPDF_MarkList.h"
#include "CPDF/CPDF_Path.h"
#include "CPDF/CPDF_ResourceCache.h"
#include "CPDF/CPDF_ResourcesDict.h"
#include "CPDF/CPDF_TextState.h"
#include "CPDF_ContentTestSupport.h"
#include "CPDF_TestFont.h"
#include "CPDF_TestPdfWriter.h"
#include "GLOB/GLOB_OperandStack.h"
#include "GRPH/GRPH_Matrix.h"
#include "GRPH/GRPH_PathOperator.h"

namespace {

CPDF_Path Rect(double x, double y, double w, double h)
{
    GLOB_OperandStack ops;
    for (double v : {x, y, w, h})
        ops.PushReal(v);
    CPDF_Path path;
    path.AddOperatorFromOperands(GRPH_PathOperator::Rect, ops);
    return path;
}

TEST(CPDF_ContentOracleTest, WrittenPageIsValidAndTracesAsWritten)
{
    if (!CPDF_HaveTool("qpdf") || !CPDF_HaveTool("mutool"))
        GTEST_SKIP() << "qpdf or mutool not installed";
    CPDF_OnePageDoc pdf;
    CPDF_Page page(pdf.page);
    CPDF_ResourcesDict resources(pdf.page.Get("Resources"), CPDF_RCO_Font | CPDF_RCO_Properties);
    CPDF_ContentWriter writer(page, CPDF_ContentWriteMode::Replace, GLOB_Object(), GLOB_Object(), GLOB_Object());

    // Marks: an optional-content-like sequence named by a resource around
    // everything, an inline one around the text.
    const GLOB_Object props = pdf.doc.ParseObject("<< /Name (Layer) >>", 0xFFFFFFFFu);
    const CPDF_Mark outer("Layer", props, false), inner("Span", pdf.doc.ParseObject("<< /MCID 0 >>", 0), true);
    CPDF_MarkList open, wanted;
    wanted.AddMark(outer);
    wanted.WriteChanges(writer, resources, open);

    Rect(100, 100, 50, 40).Write(writer, true);
    writer.WriteOperator("f");
    CPDF_Path rotated = Rect(0, 0, 20, 20);
    rotated.Transform(GRPH_Matrix(0.6, 0.8, -0.8, 0.6, 300, 300));
    rotated.Write(writer, true);
    writer.WriteOperator("S");

    wanted.AddMark(inner);
    wanted.WriteChanges(writer, resources, open);
    writer.WriteOperator("BT");
    CPDF_TextState written, text;
    text.SetFont(CPDF_MakeTestFont(pdf.doc, "Helvetica"));
    text.SetFontSize(12);
    text.SetLeading(14);
    const double lines[][2] = {{72, 700}, {72, 686}, {100, 600}};
    for (const auto& at : lines) {
        text.SetTextMatrix(GRPH_Matrix(1, 0, 0, 1, at[0], at[1]));
        text.WriteChanges(writer, resources, written);
        writer.WriteString("Hi");
        writer.WriteOperator("Tj");
    }
    text.SetTextMatrix(GRPH_Matrix(2, 0, 0, 2, 200, 200));
    text.WriteChanges(writer, resources, written);
    writer.WriteString("Big");
    writer.WriteOperator("Tj");
    writer.WriteOperator("ET");
    CPDF_MarkList().WriteChanges(writer, resources, open);
    writer.Close();

    const std::string content = CPDF_ReadAllBytes(page.GetContents().GetStreamData());
    EXPECT_EQ(content, "/Layer /Prop1 BDC\n"
                       "100 100 50 40 re\nf\n"
                       "300 300 m\n312 316 l\n296 328 l\n284 312 l\nh\nS\n"
                       "/Span << /MCID 0 >> BDC\n"
                       "BT\n14 TL\n/F1 12 Tf\n72 700 Td\n(Hi) Tj\nT*\n(Hi) Tj\n28 -86 Td\n(Hi) Tj\n"
                       "2 0 0 2 200 200 Tm\n(Big) Tj\nET\nEMC\nEMC\n");

    const std::string file = ::testing::TempDir() + "cpdf_content_oracle.pdf";
    CPDF_TestPdfWriter(pdf.doc).Write(file);
    std::string check;
    EXPECT_EQ(CPDF_RunCommand("qpdf --check '" + file + "' 2>&1", &check), 0) << check;
    EXPECT_NE(check.find("No syntax or stream encoding errors"), std::string::npos) << check;

    std::string trace;
    ASSERT_EQ(CPDF_RunCommand("mutool trace '" + file + "' 2>&1", &trace), 0) << trace;
    // The filled rectangle and the rotated square, as MuPDF read them.
    EXPECT_NE(trace.find("<fill_path"), std::string::npos) << trace;
    EXPECT_NE(trace.find("<moveto x=\"100\" y=\"100\"/>"), std::string::npos) << trace;
    EXPECT_NE(trace.find("<lineto x=\"150\" y=\"140\"/>"), std::string::npos) << trace;
    EXPECT_NE(trace.find("<stroke_path"), std::string::npos) << trace;
    EXPECT_NE(trace.find("<lineto x=\"296\" y=\"328\"/>"), std::string::npos) << trace;
    // Every line of text where the text state put it, at its size.
    const char* const glyphs[] = {"glyph=\"H\" x=\"72\" y=\"700\"", "glyph=\"H\" x=\"72\" y=\"686\"",
                                  "glyph=\"H\" x=\"100\" y=\"600\"", "glyph=\"B\" x=\"200\" y=\"200\""};
    for (const char* glyph : glyphs)
        EXPECT_NE(trace.find(glyph), std::string::npos) << glyph << "\n" << trace;
    EXPECT_NE(trace.find("trm=\"12 0 0 12\""), std::string::npos) << trace;
    EXPECT_NE(trace.find("trm=\"24 0 0 24\""), std::string::npos) << trace;
    EXPECT_NE(trace.find("<layer name=\"Span\"/>"), std::string::npos) << trace;
}

}  // namespace
