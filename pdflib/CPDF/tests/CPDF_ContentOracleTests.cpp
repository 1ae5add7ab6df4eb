// A page written through the content writer with paths, marks and text-state
// changes, saved and checked by qpdf and by MuPDF's trace device.

#include <gtest/gtest.h>

#include <sstream>

#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "CPDF/gstate/CPDF_GraphicsStateStack.h"
#include "CPDF/content/CPDF_MarkList.h"
#include "CPDF/content/CPDF_Path.h"
#include "CPDF/resource/CPDF_ResourceCache.h"
#include "CPDF/resource/CPDF_ResourcesDict.h"
#include "CPDF/gstate/CPDF_TextState.h"
#include "CPDF_ContentTestSupport.h"
#include "CPDF_TestFont.h"
#include "CPDF_TestPdfWriter.h"
#include "GLOB/syntax/GLOB_OperandStack.h"
#include "GRPH/GRPH_Matrix.h"
#include "GRPH/GRPH_PathOperator.h"

namespace {

CPDF_Path Rect(double x, double y, double w, double h, int32_t rule = GRPH_Path::kNonZero)
{
    GLOB_OperandStack ops;
    for (double v : {x, y, w, h})
        ops.PushReal(v);
    CPDF_Path path;
    path.AddOperatorFromOperands(GRPH_PathOperator::Rect, ops);
    path.SetFillRule(rule);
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

// Fills painted under a sequence of states: clip, CTM, colours of several
// families and dashes, each written as changes from the state before.
TEST(CPDF_ContentOracleTest, StatesWrittenAsChangesTraceAsWanted)
{
    if (!CPDF_HaveTool("qpdf") || !CPDF_HaveTool("mutool"))
        GTEST_SKIP() << "qpdf or mutool not installed";
    CPDF_OnePageDoc pdf;
    CPDF_Page page(pdf.page);
    CPDF_ResourcesDict resources(pdf.page.Get("Resources"),
                                 CPDF_RCO_ColorSpace | CPDF_RCO_ExtGState | CPDF_RCO_Pattern);
    CPDF_ContentWriter writer(page, CPDF_ContentWriteMode::Replace, GLOB_Object(), GLOB_Object(), GLOB_Object());
    CPDF_GraphicsStateStack stack;
    auto colour = [](std::initializer_list<double> v) { return CPDF_Color(v.begin(), static_cast<int32_t>(v.size())); };
    auto paint = [&](const CPDF_GraphicsState& state, const char* op) {
        state.WriteChanges(writer, resources, stack, CPDF_GSW_All);
        Rect(10, 10, 20, 20).Write(writer, true);
        writer.WriteOperator(op);
    };

    CPDF_GraphicsState a;  // clipped, red
    a.IntersectClipPath(Rect(0, 0, 100, 100));
    a.SetFillColorSpace(CPDF_ColorSpace::MakeDeviceRGB());
    a.SetFillColor(colour({1, 0, 0}));
    paint(a, "f");
    CPDF_GraphicsState b = a;  // the same clip, scaled, CMYK, overprinting
    b.SetCTM(GRPH_Matrix(2, 0, 0, 2, 100, 100));
    b.SetFillColorSpace(CPDF_ColorSpace::MakeDeviceCMYK());
    b.SetFillColor(colour({0, 1, 0, 0}));
    b.SetFillOverprint(true);
    paint(b, "f");
    CPDF_GraphicsState c;  // another clip, a Separation ink, dashed stroke
    c.IntersectClipPath(Rect(200, 200, 300, 300, GRPH_Path::kEvenOdd));
    c.SetCTM(GRPH_Matrix(1, 0, 0, 1, 200, 200));
    c.SetFillColorSpace(CPDF_ColorSpace(pdf.doc.ParseObject(
        "[/Separation /Spot /DeviceCMYK << /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [0 0 1 0] /N 1 >>]",
        0)));
    c.SetFillColor(colour({0.5}));
    c.SetDashPattern(CPDF_DashPattern(0, {4, 2}));
    paint(c, "B");
    paint(CPDF_GraphicsState(), "f");  // back to the page's own state
    while (stack.GetDepth() > 1) {
        writer.WriteOperator("Q");
        stack.Pop();
    }
    writer.Close();

    const std::string content = CPDF_ReadAllBytes(page.GetContents().GetStreamData());
    EXPECT_EQ(content, "q\n0 0 100 100 re\nW\nn\n1 0 0 rg\n10 10 20 20 re\nf\n"
                       "2 0 0 2 100 100 cm\n0 1 0 0 k\n/GS1 gs\n10 10 20 20 re\nf\n"
                       "Q\nq\n200 200 300 300 re\nW*\nn\n1 0 0 1 200 200 cm\n[ 4 2 ] 0 d\n/CS1 cs\n0.5 scn\n"
                       "10 10 20 20 re\nB\n"
                       "Q\n10 10 20 20 re\nf\n");

    const std::string file = ::testing::TempDir() + "cpdf_state_oracle.pdf";
    CPDF_TestPdfWriter(pdf.doc).Write(file);
    std::string check;
    EXPECT_EQ(CPDF_RunCommand("qpdf --check '" + file + "' 2>&1", &check), 0) << check;
    std::string trace;
    ASSERT_EQ(CPDF_RunCommand("mutool trace '" + file + "' 2>&1", &trace), 0) << trace;
    // Each clip, fill and stroke as MuPDF met it, with the state it had.
    const std::vector<std::string> expected = {
        "clip_path winding=nonzero",
        "fill_path colorspace=DeviceRGB color=1 0 0 op=0 transform=1 0 0 -1 0 792",
        "fill_path colorspace=DeviceCMYK color=0 1 0 0 op=1 transform=2 0 0 -2 100 692",
        "pop_clip",
        "clip_path winding=eofill",
        "fill_path colorspace=Separation(DeviceCMYK,Spot) color=.5 op=0 transform=1 0 0 -1 200 592",
        "stroke_path colorspace=DeviceGray color=0 op=0 transform=1 0 0 -1 200 592 dash=4 2",
        "pop_clip",
        "fill_path colorspace=DeviceGray color=0 op=0 transform=1 0 0 -1 0 792",
    };
    std::vector<std::string> seen;
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        const size_t open = line.find('<');
        if (open == std::string::npos)
            continue;
        const std::string tag = line.substr(open + 1, line.find_first_of(" />", open + 1) - open - 1);
        if (tag != "clip_path" && tag != "fill_path" && tag != "stroke_path" && tag != "pop_clip")
            continue;
        std::string summary = tag;
        for (const char* attribute : {"winding", "colorspace", "color", "op", "transform", "dash"}) {
            if (tag == "clip_path" && std::string(attribute) != "winding")
                continue;
            if (tag != "clip_path" && std::string(attribute) == "winding")
                continue;
            const std::string key = std::string(" ") + attribute + "=\"";
            const size_t at = line.find(key);
            if (at != std::string::npos) {
                const size_t from = at + key.size();
                summary += std::string(" ") + attribute + "=" + line.substr(from, line.find('"', from) - from);
            }
        }
        seen.push_back(summary);
    }
    EXPECT_EQ(seen, expected) << trace;
}

}  // namespace
