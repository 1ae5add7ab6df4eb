// Pages written from elements render, under pdftoppm, exactly as the same
// pages written by hand. Each page holds the elements of one kind next to
// the state changes, clips and marks they need; the hand-written page uses
// the same resource objects under the names the elements are given (XObject
// names of both prefixes count on from one number in the category).

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "CPDE/CPDE_Element.h"
#include "CPDE/CPDE_RawOperator.h"
#include "CPDE_TestSupport.h"
#include "CPDF/colour/CPDF_Color.h"
#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/content/CPDF_ContentOperators.h"
#include "CPDF/content/CPDF_TextString.h"
#include "CPDF/image/CPDF_InlineImage.h"
#include "CPDF/shading/CPDF_Shading.h"
#include "testsupport/VX_Tools.h"

namespace {

// A one-page PDF of 100 x 100 points: the content and the resources
// dictionary as text, and further objects numbered from 5 on.
std::string MakePdf(const std::string& content, const std::string& resources,
                    const std::vector<std::string>& objects)
{
    std::vector<std::string> all = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Resources " + resources + " /Contents 4 0 R >>",
        "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream"};
    all.insert(all.end(), objects.begin(), objects.end());
    std::ostringstream out;
    out << "%PDF-1.4\n";
    std::vector<size_t> offsets;
    for (size_t i = 0; i < all.size(); ++i)
    {
        offsets.push_back(out.str().size());
        out << i + 1 << " 0 obj\n" << all[i] << "\nendobj\n";
    }
    const size_t xref = out.str().size();
    out << "xref\n0 " << all.size() + 1 << "\n0000000000 65535 f \n";
    for (size_t offset : offsets)
    {
        char line[32];
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        out << line;
    }
    out << "trailer\n<< /Size " << all.size() + 1 << " /Root 1 0 R >>\nstartxref\n" << xref << "\n%%EOF\n";
    return out.str();
}

// The page rendered at 72 dpi as PPM bytes; empty when pdftoppm failed.
std::string Render(const std::string& pdf, const std::string& stem)
{
    const std::string dir = testing::TempDir();
    const std::string base = dir + "/cpde_" + stem + "_" + std::to_string(getpid());
    std::ofstream(base + ".pdf", std::ios::binary) << pdf;
    std::string output;
    if (VX_RunTool("pdftoppm -r 72 -singlefile " + base + ".pdf " + base + " 2>&1", &output) != 0)
        return std::string();
    std::ifstream in(base + ".ppm", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::remove((base + ".pdf").c_str());
    std::remove((base + ".ppm").c_str());
    return bytes.str();
}

// Writes the elements in order through one output and closes what is open.
std::string WriteElements(CPDE_Output& out, const std::vector<CPDE_Element>& elements)
{
    GLOB_StreamData data(GLOB_Object(), GLOB_Object(), 0);
    CPDF_ContentWriter writer(data);
    for (const CPDE_Element& e : elements)
        e.Write(writer, out.resources, out.written, out.open);
    CPDF_MarkList().WriteChanges(writer, out.resources, out.open);
    while (out.written.GetDepth() > 1)
    {
        writer.WriteOperator("Q");
        out.written.Pop();
    }
    writer.Close();
    return VX_ReadWholeStream(data);
}

class RenderOracle : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!VX_HaveTool("pdftoppm"))
            GTEST_SKIP() << "pdftoppm (poppler-utils) not installed";
    }

    void ExpectSamePage(const std::string& stem, const std::string& fromElements, const std::string& byHand,
                        const std::string& resources = "<< >>", const std::vector<std::string>& objects = {})
    {
        const std::string a = Render(MakePdf(fromElements, resources, objects), stem + "_e");
        const std::string b = Render(MakePdf(byHand, resources, objects), stem + "_h");
        ASSERT_FALSE(a.empty());
        EXPECT_TRUE(a == b) << "written from elements:\n" << fromElements << "\nby hand:\n" << byHand;
    }

    CPDE_Output out;
    CPDF_ResourcesDict source;
};

CPDF_GraphicsState Filled(const CPDF_GraphicsState& base, double r, double g, double b)
{
    CPDF_GraphicsState s = base;
    s.SetFillColorSpace(CPDF_ColorSpace::MakeDeviceRGB());
    const double rgb[3] = {r, g, b};
    s.SetFillColor(CPDF_Color(rgb, 3));
    return s;
}

}  // namespace

TEST_F(RenderOracle, PathsWithClipsStrokesAndMarks)
{
    const CPDF_GraphicsState base = out.written.Top();
    CPDF_GraphicsState clipped = Filled(base, 1, 0, 0);
    CPDF_Path clip = CPDE_Rect(10, 10, 50, 50);
    clip.SetFillRule(1);
    CPDF_GraphicsState stroked = base;
    stroked.SetLineWidth(4);
    const CPDF_Path tri = CPDE_Polyline({{60, 60}, {90, 60}, {75, 90}}, true);
    CPDF_GraphicsState inside = Filled(base, 0, 0, 1);
    inside.IntersectClipPath(clip);
    const std::vector<CPDE_Element> elements = {
        CPDE_Element::MakePath(39, 69, CPDE_Rect(10, 10, 50, 50), base, CPDE_Marks({"A"}), source),
        CPDE_Element::MakePath(22, -1, CPDE_Rect(0, 0, 40, 40), inside, CPDE_Marks({"A", "B"}), source),
        CPDE_Element::MakePath(0, -1, tri, stroked, CPDF_MarkList(), source),
        CPDE_Element::MakePath(48, -1, CPDF_Path(), stroked, CPDF_MarkList(), source),
    };
    ExpectSamePage("paths", WriteElements(out, elements),
                   "q /A BMC 10 10 50 50 re W n 0 0 1 rg /B BMC 0 0 40 40 re f EMC EMC Q "
                   "4 w 60 60 m 90 60 l 75 90 l h b");
}

TEST_F(RenderOracle, FormShadingAndImage)
{
    const GLOB_Object form = out.doc.NewStream(
        GLOB_StreamData(std::string("0 1 0 rg 0 0 10 10 re f")),
        out.doc.ParseObject("<< /Type /XObject /Subtype /Form /BBox [0 0 10 10] >>", 0));
    const GLOB_Object shading = out.doc.ParseObject(
        "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 100 0] "
        "/Function << /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >> >>",
        0);
    const GLOB_Object stencil = out.doc.NewStream(
        GLOB_StreamData(std::string("\xF0\x0F", 2)),
        out.doc.ParseObject("<< /Type /XObject /Subtype /Image /Width 8 /Height 2 /ImageMask true >>", 0));
    const CPDF_GraphicsState base = out.written.Top();
    CPDF_GraphicsState scaled = base;
    scaled.SetCTM(GRPH_Matrix(3, 0, 0, 3, 5, 5));
    CPDF_GraphicsState lower = base;
    CPDF_Path half = CPDE_Rect(0, 0, 100, 40);
    half.SetFillRule(1);
    lower.IntersectClipPath(half);
    CPDF_GraphicsState imaged = Filled(base, 1, 0, 1);
    imaged.SetCTM(GRPH_Matrix(40, 0, 0, 20, 50, 60));
    const CPDF_ResourcesDict none;
    const CPDF_InlineImage inlined(out.doc.ParseObject("<< /W 2 /H 1 /BPC 8 /CS /G >>", 0), none,
                                   GLOB_StreamData(std::string("\x20\xE0", 2)));
    CPDF_GraphicsState small = base;
    small.SetCTM(GRPH_Matrix(20, 0, 0, 10, 70, 5));
    const std::vector<CPDE_Element> elements = {
        CPDE_Element::MakeShading("S", CPDF_Shading(shading), lower, CPDF_MarkList(), source),
        CPDE_Element::MakeFormXObject("F", form, scaled, CPDF_MarkList(), source),
        CPDE_Element::MakeImageXObject("I", stencil, imaged, CPDF_MarkList(), source),
        CPDE_Element::MakeInlineImage(inlined, small, CPDF_MarkList(), none),
        CPDE_Element::MakeRaw(CPDE_RawOperator(), base, CPDF_MarkList(), source),
    };
    const std::string written = WriteElements(out, elements);
    ASSERT_NE(written.find("/Sh1 sh"), std::string::npos) << written;
    ASSERT_NE(written.find("/Fm1 Do"), std::string::npos) << written;
    ASSERT_NE(written.find("/Im2 Do"), std::string::npos) << written;
    ExpectSamePage("xobjects", written,
                   "q 0 0 100 40 re W n /Sh1 sh Q q 3 0 0 3 5 5 cm /Fm1 Do Q "
                   "q 40 0 0 20 50 60 cm 1 0 1 rg /Im2 Do Q "
                   "q 20 0 0 10 70 5 cm BI /W 2 /H 1 /BPC 8 /CS /G ID \x20\xE0\nEI Q",
                   "<< /XObject << /Fm1 5 0 R /Im2 6 0 R >> /Shading << /Sh1 7 0 R >> >>",
                   {"<< /Type /XObject /Subtype /Form /BBox [0 0 10 10] /Length 23 >>\nstream\n"
                    "0 1 0 rg 0 0 10 10 re f\nendstream",
                    "<< /Type /XObject /Subtype /Image /Width 8 /Height 2 /ImageMask true /Length 2 >>\nstream\n"
                    "\xF0\x0F\nendstream",
                    "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 100 0] "
                    "/Function << /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >> >>"});
}

TEST_F(RenderOracle, TextObjects)
{
    const GLOB_Object fontDict =
        out.doc.ParseObject("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>", 0);
    CPDF_GraphicsState text = Filled(out.written.Top(), 0, 0.5, 0);
    text.GetTextState().SetFont(CPDF_Font(fontDict));
    text.GetTextState().SetFontSize(30);
    text.GetTextState().SetTextMatrix(GRPH_Matrix(1, 0, 0, 1, 5, 60));
    text.GetTextState().SetLineMatrix(GRPH_Matrix(1, 0, 0, 1, 5, 60));
    GLOB_OperandStack hi;
    hi.PushString("Hi");
    const CPDE_Element first = CPDE_Element::MakeTextString(
        CPDF_TextString(CPDF_GetContentOperatorCode("Tj"), hi, text), CPDE_Marks({"Span"}), source);
    CPDF_GraphicsState second = Filled(text, 0, 0, 1);
    second.GetTextState().SetTextMatrix(GRPH_Matrix(1, 0, 0, 1, 5, 20));
    second.GetTextState().SetLineMatrix(GRPH_Matrix(1, 0, 0, 1, 5, 20));
    second.GetTextState().SetRenderMode(1);
    const CPDE_Element next = CPDE_Element::MakeTextString(
        CPDF_TextString(CPDF_GetContentOperatorCode("Tj"), hi, second), CPDF_MarkList(), source);
    const std::string written =
        WriteElements(out, {CPDE_Element::MakeTextObject({first, next}, out.written.Top(), CPDF_MarkList(), source)});
    ASSERT_NE(written.find("/F1 30 Tf"), std::string::npos) << written;
    ExpectSamePage("text", written,
                   "BT /F1 30 Tf 0 0.5 0 rg /Span BMC 5 60 Td (Hi) Tj EMC 0 0 1 rg 1 Tr 0 -40 Td (Hi) Tj ET",
                   "<< /Font << /F1 5 0 R >> >>", {"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"});
}
