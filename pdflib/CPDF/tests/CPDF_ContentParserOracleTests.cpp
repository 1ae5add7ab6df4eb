// The content parser against independent readers: pages made by Ghostscript
// and by hand parse to the end, and the graphics state, glyph origins and
// inline images found agree with MuPDF's trace device and poppler's image
// list; a page written back through the writers renders like the original.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CPDF/content/CPDF_ContentParser.h"
#include "CPDF/image/CPDF_InlineImage.h"
#include "CPDF/content/CPDF_TextString.h"
#include "CPDF_ContentTestSupport.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_TextConversion.h"
#include "GLOB/writer/GLOB_ObjectWriterBase.h"
#include "testsupport/VX_TestPaths.h"

namespace {

const char* const kFontResources =
    "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica /FirstChar 32 /LastChar 66 "
    "/Widths [250 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 500 600] >> >> >>";

// A one-page PDF with the content stream and the resources as given.
std::string MakePdf(const std::string& content, const std::string& resources, int size = 200)
{
    const std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + std::to_string(size) + " " + std::to_string(size) +
            "] /Resources " + resources + " /Contents 4 0 R >>",
        "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream"};
    std::string out = "%PDF-1.4\n";
    std::vector<size_t> offsets;
    for (size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(out.size());
        out += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const size_t xref = out.size();
    out += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const size_t offset : offsets) {
        char line[32];
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        out += line;
    }
    out += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return out;
}

std::string TempFile(const std::string& name, const std::string& bytes)
{
    const std::string path = ::testing::TempDir() + "cpdf_parser_" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

std::string Attribute(const std::string& line, const std::string& name)
{
    const std::string key = " " + name + "=\"";
    const size_t at = line.find(key);
    if (at == std::string::npos)
        return std::string();
    const size_t start = at + key.size();
    return line.substr(start, line.find('"', start) - start);
}

std::vector<double> Numbers(const std::string& text)
{
    std::istringstream in(text);
    std::vector<double> out;
    double v;
    while (in >> v)
        out.push_back(v);
    return out;
}

// One painting operation: fill or stroke, its transformation (CTM then the
// trace device's flip), colour space, colour and clip depth.
struct Paint {
    bool fill;
    std::vector<double> transform;
    std::string space;
    std::vector<double> color;
    int clips;
};

std::vector<Paint> TracePaints(const std::string& trace)
{
    std::vector<Paint> out;
    std::istringstream lines(trace);
    std::string line;
    int clips = 0;
    while (std::getline(lines, line)) {
        if (line.find("<clip_path") != std::string::npos)
            ++clips;
        else if (line.find("<pop_clip") != std::string::npos)
            --clips;
        const bool fill = line.find("<fill_path") != std::string::npos;
        if (fill || line.find("<stroke_path") != std::string::npos)
            out.push_back({fill, Numbers(Attribute(line, "transform")), Attribute(line, "colorspace"),
                           Numbers(Attribute(line, "color")), clips});
    }
    return out;
}

std::vector<Paint> ParsedPaints(const std::string& content, const GLOB_Object& resources, int32_t options,
                                double height)
{
    GLOB_StreamData data(content);
    CPDF_ContentParser parser(options);
    parser.Begin(data, resources);
    std::vector<Paint> out;
    while (parser.ParseNextOperator()) {
        const int32_t code = parser.GetOperatorCode();
        const bool fill = code == 22 || code == 24;
        const bool stroke = code == 47 || code == 48;
        if (!fill && !stroke)
            continue;
        const CPDF_GraphicsState gs = parser.GetGraphicsState();
        const GRPH_Matrix m = GRPH_Matrix::Multiply(gs.GetCTM(), GRPH_Matrix(1, 0, 0, -1, 0, height));
        const CPDF_Color& color = fill ? gs.GetFillColor() : gs.GetStrokeColor();
        std::vector<double> components(color.GetComponents(), color.GetComponents() + color.GetNumComponents());
        out.push_back({fill, {m.a, m.b, m.c, m.d, m.e, m.f},
                       (fill ? gs.GetFillColorSpace() : gs.GetStrokeColorSpace()).GetFamilyName(), components,
                       static_cast<int>(gs.GetClipPath().GetCount())});
    }
    EXPECT_TRUE(parser.AtEnd());
    return out;
}

void ExpectSamePaints(const std::vector<Paint>& traced, const std::vector<Paint>& parsed, bool clips)
{
    ASSERT_EQ(traced.size(), parsed.size());
    for (size_t i = 0; i < traced.size(); ++i) {
        EXPECT_EQ(traced[i].fill, parsed[i].fill) << i;
        ASSERT_EQ(traced[i].transform.size(), 6u) << i;
        for (size_t k = 0; k < 6; ++k)
            EXPECT_NEAR(traced[i].transform[k], parsed[i].transform[k], 1e-3) << i;
        EXPECT_EQ(traced[i].space, parsed[i].space) << i;
        ASSERT_EQ(traced[i].color.size(), parsed[i].color.size()) << i;
        for (size_t k = 0; k < traced[i].color.size(); ++k)
            EXPECT_NEAR(traced[i].color[k], parsed[i].color[k], 1e-3) << i;
        if (clips) {
            EXPECT_EQ(traced[i].clips, parsed[i].clips) << i;
        }
    }
}

std::string Tool(const std::string& command)
{
    std::string output;
    EXPECT_EQ(CPDF_RunCommand(command, &output), 0) << command << "\n" << output;
    return output;
}

const char* const kPostScript = R"(%!PS
<< /PageSize [200 200] >> setpagedevice
1 0 0 setrgbcolor 10 10 50 50 rectfill
gsave 20 30 translate 2 2 scale 0 0 1 setrgbcolor
newpath 0 0 moveto 30 0 lineto 0 30 lineto closepath clip 0 0 40 40 rectfill
gsave 1 1 translate newpath 0 0 10 10 rectclip 0.2 setgray 0 0 20 20 rectfill grestore
grestore
0.5 setgray 100 100 moveto 150 120 lineto 4 setlinewidth stroke
0 1 0 0 setcmykcolor newpath 120 20 30 0 360 arc fill
0 0.5 0 setrgbcolor 30 rotate 80 0 moveto 120 0 lineto 2 setlinewidth stroke
showpage
)";

TEST(CPDF_ContentParserOracleTest, GhostscriptPageAgreesWithTheTrace)
{
    if (!CPDF_HaveTool("ps2pdf") || !CPDF_HaveTool("mutool"))
        GTEST_SKIP() << "ps2pdf or mutool not installed";
    const std::string ps = TempFile("gs.ps", kPostScript);
    const std::string pdf = ::testing::TempDir() + "cpdf_parser_gs.pdf";
    Tool("ps2pdf -dCompressPages=false '" + ps + "' '" + pdf + "' 2>&1");
    const std::string content = Tool("mutool show -b '" + pdf + "' pages/1/Contents");
    const std::vector<Paint> traced = TracePaints(Tool("mutool trace '" + pdf + "' 2>&1"));
    ASSERT_GE(traced.size(), 5u);
    const GLOB_Doc doc = CPDF_NewContentTestDoc();
    const GLOB_Object resources = doc.ParseObject("<< >>", 0);
    ExpectSamePaints(traced, ParsedPaints(content, resources, 3, 200), true);
    ExpectSamePaints(traced, ParsedPaints(content, resources, 0, 200), false);
}

const char* const kTextContent =
    "BT /F1 12 Tf 72 150 Td (AB A) Tj 3 Ts 50 Tz [(A) -250 (B)] TJ 100 Tz 0 Ts 1 Tc 2 Tw 0 -20 Td (A AB) Tj "
    "14 TL T* (BA) ' 1 0.5 (AB) \" 2 0 0 2 10 10 cm [(B) 500 ( A)] TJ ET";

TEST(CPDF_ContentParserOracleTest, GlyphOriginsAgreeWithTheTrace)
{
    if (!CPDF_HaveTool("mutool"))
        GTEST_SKIP() << "mutool not installed";
    const std::string pdf = TempFile("text.pdf", MakePdf(kTextContent, kFontResources));
    std::vector<std::pair<double, double>> traced;
    std::istringstream lines(Tool("mutool trace '" + pdf + "' 2>&1"));
    std::string line;
    while (std::getline(lines, line))
        if (line.find("<g ") != std::string::npos)
            traced.emplace_back(std::stod(Attribute(line, "x")), std::stod(Attribute(line, "y")));
    ASSERT_EQ(traced.size(), 17u);

    const GLOB_Doc doc = CPDF_NewContentTestDoc();
    const GLOB_Object resources = doc.ParseObject(kFontResources, 0);
    GLOB_StreamData data{std::string(kTextContent)};
    CPDF_ContentParser parser(3);
    parser.Begin(data, resources);
    std::vector<std::pair<double, double>> parsed;
    while (parser.ParseNextOperator()) {
        const int32_t code = parser.GetOperatorCode();
        if (code != 58 && code != 59 && code != 72 && code != 73)
            continue;
        for (CPDF_TextString::GlyphIterator it(parser.GetTextString()); it.HasGlyph(); it.Next()) {
            // The trace gives glyph origins in user space, before the CTM.
            const GRPH_Matrix m = it.GetGlyphMatrix(false);
            parsed.emplace_back(m.e, m.f);
        }
    }
    ASSERT_EQ(parsed.size(), traced.size());
    for (size_t i = 0; i < parsed.size(); ++i) {
        EXPECT_NEAR(parsed[i].first, traced[i].first, 1e-3) << i;
        EXPECT_NEAR(parsed[i].second, traced[i].second, 1e-3) << i;
    }
}

const char kImageContent[] =
    "q 50 0 0 50 10 10 cm BI /W 4 /H 2 /BPC 8 /CS /RGB ID \n"
    "\xff\x00\x00\x00\xff\x00\x00\x00\xff\xff\xff\xff\x10\x20\x30\x40\x50\x60\x70\x80\x90\xa0\xb0\xc0\n"
    "EI Q q 50 0 0 50 70 10 cm BI /W 3 /H 3 /BPC 8 /CS /G /F /AHx ID 00 80 FF 40 C0 20 E0 10 F0> EI Q "
    "q 50 0 0 50 130 10 cm BI /W 2 /H 2 /BPC 1 /CS [/I /RGB 1 <FF0000 0000FF>] ID \x40\x80 EI Q "
    "q 1 0 0 rg 50 0 0 50 10 100 cm BI /IM true /W 8 /H 2 /D [1 0] ID \x0f\xf0 EI Q "
    "q 50 0 0 50 70 100 cm BI /Width 2 /Height 1 /BitsPerComponent 8 /ColorSpace /DeviceCMYK ID "
    "\x00\x00\x00\xff\xff\x00\x00\x00 EI Q";

TEST(CPDF_ContentParserOracleTest, InlineImagesAgreeWithTheImageList)
{
    if (!CPDF_HaveTool("pdfimages"))
        GTEST_SKIP() << "pdfimages not installed";
    const std::string content(kImageContent, sizeof kImageContent - 1);
    const std::string pdf = TempFile("images.pdf", MakePdf(content, "<< >>"));
    std::istringstream lines(Tool("pdfimages -list '" + pdf + "' 2>&1"));
    std::string line;
    std::vector<std::string> listed;
    std::getline(lines, line);
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string page, num, type, width, height, color, comp, bpc;
        fields >> page >> num >> type >> width >> height >> color >> comp >> bpc;
        listed.push_back(width + "x" + height + " " + color + " " + comp + " " + bpc);
    }

    const GLOB_Doc doc = CPDF_NewContentTestDoc();
    GLOB_StreamData data(content);
    CPDF_ContentParser parser(0);
    parser.Begin(data, doc.ParseObject("<< >>", 0));
    std::vector<std::string> parsed;
    while (parser.ParseNextOperator()) {
        if (parser.GetOperatorCode() != 30)
            continue;
        const CPDF_InlineImage image = parser.GetInlineImage();
        const CPDF_InlineImage::Params& p = image.GetImageObjects();
        std::string color = p.imageMask ? "-" : "gray";
        int32_t comp = 1;
        if (!p.imageMask) {
            switch (p.colorSpace.GetFamily()) {
            case CPDF_CST_DeviceRGB: color = "rgb"; comp = 3; break;
            case CPDF_CST_DeviceCMYK: color = "cmyk"; comp = 4; break;
            case CPDF_CST_Indexed: color = "index"; break;
            default: break;
            }
        }
        parsed.push_back(std::to_string(p.width) + "x" + std::to_string(p.height) + " " + color + " " +
                         std::to_string(comp) + " " + std::to_string(p.bitsPerComponent));
    }
    EXPECT_TRUE(parser.AtEnd());
    EXPECT_EQ(parsed, listed);
}

// Every operator written back: text records and inline images by their own
// writers, everything else as operands and operator.
std::string WrittenBack(const std::string& content, const GLOB_Object& resources, int32_t options)
{
    GLOB_StreamData data(content);
    CPDF_ContentParser parser(options);
    parser.Begin(data, resources);
    CPDF_ResourcesDict written(resources);
    return CPDF_WrittenText([&](CPDF_ContentWriter& writer) {
        while (parser.ParseNextOperator()) {
            const int32_t code = parser.GetOperatorCode();
            if (code == 58 || code == 59 || code == 72 || code == 73) {
                parser.GetTextString().Write(writer);
            } else if (code == 30) {
                parser.GetInlineImage().Write(writer, written);
            } else if (code != 5 && code != 18) {
                writer.WriteOperands(parser.GetOperandStack());
                writer.WriteOperator(parser.GetOperatorName());
            }
        }
    });
}

TEST(CPDF_ContentParserOracleTest, WrittenBackPageRendersLikeTheOriginal)
{
    if (!CPDF_HaveTool("pdftoppm") || !CPDF_HaveTool("qpdf"))
        GTEST_SKIP() << "pdftoppm or qpdf not installed";
    const std::string content = std::string(kImageContent, sizeof kImageContent - 1) + " " + kTextContent +
                                " q 0 0 1 RG 3 w 20 20 m 180 180 l S 0 1 0 rg 150 150 30 20 re W n 140 140 50 50 re f Q";
    const GLOB_Doc doc = CPDF_NewContentTestDoc();
    const GLOB_Object resources = doc.ParseObject(kFontResources, 0);
    for (const int32_t options : {0, 3}) {
        std::string back;
        try {
            back = WrittenBack(content, resources, options);
        } catch (const GLIB_Exception& e) {
            FAIL() << e.GetCode() << " " << GLIB_WideToNarrow(e.GetMessage());
        }
        const std::string original = TempFile("orig.pdf", MakePdf(content, kFontResources));
        const std::string copy = TempFile("back.pdf", MakePdf(back, kFontResources));
        Tool("qpdf --check '" + copy + "' 2>&1");
        const std::string a = Tool("pdftoppm -r 72 '" + original + "' 2>/dev/null");
        const std::string b = Tool("pdftoppm -r 72 '" + copy + "' 2>/dev/null");
        ASSERT_FALSE(a.empty());
        EXPECT_TRUE(a == b) << "renders differ; written:\n" << back;
    }
}

}  // namespace
