// Text in four kinds of font, rebuilt as painted paths one glyph at a time
// through GlyphToContent, renders in poppler like the text itself.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "CPDF/font/CPDF_CIDType2Font.h"
#include "CPDF/content/CPDF_ContentParser.h"
#include "CPDF/font/CPDF_Font.h"
#include "CPDF/font/CPDF_FontDescriptor.h"
#include "CPDF/font/CPDF_FontFile.h"
#include "CPDF/font/CPDF_TrueTypeFont.h"
#include "CPDF_ContentTestSupport.h"
#include "CPDF_TestPdfWriter.h"
#include "FONT/tests/FONT_TestSupport.h"
#include "GLIB/GLIB_Exception.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "testsupport/VX_Ppm.h"

namespace {

GLOB_Object Obj(const GLOB_Doc& doc, const std::string& text) { return doc.ParseObject(text.c_str(), 0); }

void WriteColor(GLOB_ObjectWriterBase& writer, const CPDF_Color& color, bool fill)
{
    const int32_t n = color.GetNumComponents();
    for (int32_t i = 0; i < n; ++i)
        writer.WriteReal(color.GetComponent(i));
    static const char* const kFill[] = {"", "g", "", "rg", "k"};
    static const char* const kStroke[] = {"", "G", "", "RG", "K"};
    if (n == 1 || n == 3 || n == 4)
        writer.WriteOperator(fill ? kFill[n] : kStroke[n]);
}

bool IsPaint(const std::string& op)
{
    for (const char* p : {"f", "F", "f*", "S", "s", "B", "B*", "b", "b*"})
        if (op == p)
            return true;
    return false;
}

// The content with every text-showing operator replaced by the painted paths
// of its glyphs, each in its own q/Q with the CTM and colours in force.
std::string TextAsPaths(const std::string& content, const GLOB_Object& resources, int& glyphs)
{
    GLOB_StreamData data(content);
    CPDF_ContentParser parser(CPDF_CPO_BuildPaths | CPDF_CPO_BuildText);
    parser.Begin(data, resources);
    return CPDF_WrittenText([&](CPDF_ContentWriter& writer) {
        while (parser.ParseNextOperator()) {
            const int32_t code = parser.GetOperatorCode();
            if (code != 58 && code != 59 && code != 72 && code != 73)
                continue;
            const CPDF_TextString& record = parser.GetTextString();
            for (CPDF_TextString::GlyphIterator it(record); it.HasGlyph(); it.Next()) {
                ++glyphs;
                CPDF_ContentParser glyph(CPDF_CPO_BuildPaths);
                it.GlyphToContent(record.GetGraphicsStateRef(), resources, CPDF_TextState(), glyph, nullptr);
                while (glyph.ParseNextOperator()) {
                    const std::string op = glyph.GetOperatorName();
                    // A space is a lone "h": nothing to paint.
                    if (!IsPaint(op) || glyph.GetCurrentPath().GetPointCount() == 0)
                        continue;
                    const CPDF_GraphicsState gs = glyph.GetGraphicsState();
                    writer.WriteOperator("q");
                    const GRPH_Matrix& m = gs.GetCTM();
                    writer.WriteMatrix(m.a, m.b, m.c, m.d, m.e, m.f);
                    writer.WriteOperator("cm");
                    WriteColor(writer, gs.GetFillColor(), true);
                    WriteColor(writer, gs.GetStrokeColor(), false);
                    writer.WriteReal(gs.GetLineWidth());
                    writer.WriteOperator("w");
                    glyph.GetCurrentPath().Write(writer, true);
                    writer.WriteOperator(op);
                    writer.WriteOperator("Q");
                }
            }
        }
    });
}

std::string Hex2(const std::vector<int>& gids)
{
    static const char* const digits = "0123456789abcdef";
    std::string out = "<";
    for (int g : gids)
        for (int shift : {12, 8, 4, 0})
            out += digits[(g >> shift) & 15];
    return out + ">";
}

}  // namespace

TEST(TextAsPathsOracle, FourFontKindsRenderLikeTheirText)
{
    if (!CPDF_HaveTool("pdftoppm"))
        GTEST_SKIP() << "pdftoppm not installed";
    FONT_REQUIRE_FILE(font_test::kUrwType1 + "NimbusSans-Regular.t1");
    FONT_REQUIRE_FILE(font_test::kDejaVu);
    CPDF_OnePageDoc pdf;
    const GLOB_Doc& doc = pdf.doc;
    const GLOB_Object fonts = doc.NewDict(0, false);

    // A standard Type 1 font, embedded from fonts-urw-base35.
    const GLOB_Object helvetica =
        Obj(doc, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
    CPDF_Font type1(helvetica);
    ASSERT_TRUE(type1.EnsureEmbedded());
    fonts.PutCopied("F1", helvetica);

    // An embedded TrueType program (DejaVu Sans), widths measured from it.
    const std::string bytes = font_test::ReadFile(font_test::kDejaVu);
    const CPDF_FontFile file(2, doc.NewStream(GLOB_StreamData(bytes, 1u << 30), Obj(doc, "<< >>")));
    CPDF_FontDescriptor descriptor(928, 729, -236, CPDF_FontDescriptor::kNonsymbolic,
                                   GRPH_Rect(-1021, -463, 1793, 1232), "DejaVuSans", 0, 80, &doc);
    descriptor.SetFontFile(file);
    const GLOB_Object widths = doc.NewArray(95, true);
    for (int i = 0; i < 95; ++i)
        widths.GetImpl()->ArrayPut(widths, i, doc.NewInteger(0));
    CPDF_TrueTypeFont trueType("DejaVuSans", 32, 126, widths, descriptor, &doc);
    trueType.GetDict().PutCopied("Encoding", doc.NewName("WinAnsiEncoding"));
    std::vector<int> gids;
    {
        trueType.GetDict().GetImpl()->DictRemove(trueType.GetDict(), "Widths");
        CPDF_TrueTypeFont measure(trueType.GetDict());
        CPDF_DecodedString chars;
        std::string all;
        for (int c = 32; c <= 126; ++c)
            all += char(c);
        measure.DecodeString(all, chars);
        for (int i = 0; i < 95; ++i)
            widths.GetImpl()->ArrayPut(
                widths, i, doc.NewInteger(int(measure.GetCharAdvance(chars[uint32_t(i)], 0, 0).x * 1000 + 0.5)));
        trueType.GetDict().PutCopied("Widths", widths);
        measure.DecodeString("Glyphs 2", chars);
        for (uint32_t i = 0; i < chars.GetCount(); ++i)
            gids.push_back(chars[i].glyph.GetCID());
    }
    fonts.PutCopied("F2", trueType.GetDict());

    // A Type 0 font with Identity-H over the same program as CIDFontType2.
    CPDF_CIDType2Font cid("DejaVuSans", Obj(doc, "<< /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>"),
                          descriptor, &doc);
    cid.GetDict().PutCopied("DW", doc.NewInteger(640));
    const GLOB_Object type0 = Obj(doc, "<< /Type /Font /Subtype /Type0 /BaseFont /DejaVuSans-Identity-H "
                                       "/Encoding /Identity-H >>");
    const GLOB_Object descendants = doc.NewArray(1);
    descendants.GetImpl()->ArrayPut(descendants, 0, cid.GetDict());
    type0.PutCopied("DescendantFonts", descendants);
    fonts.PutCopied("F3", type0);

    // A Type 3 font: a filled square (A) and a stroked triangle (B).
    const GLOB_Object procs = doc.NewDict(2);
    procs.PutCopied("A", doc.NewStream(GLOB_StreamData(std::string("700 0 d0 50 0 600 600 re f")), Obj(doc, "<< >>")));
    procs.PutCopied("B", doc.NewStream(GLOB_StreamData(std::string("700 0 d0 60 w 50 50 m 600 50 l 325 600 l h S")),
                                       Obj(doc, "<< >>")));
    const GLOB_Object type3 = Obj(doc, "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 700 700] /FontMatrix "
                                       "[0.001 0 0 0.001 0 0] /FirstChar 65 /LastChar 66 /Widths [700 700] "
                                       "/Encoding << /Type /Encoding /Differences [65 /A /B] >> >>");
    type3.PutCopied("CharProcs", procs);
    fonts.PutCopied("F4", type3);

    const GLOB_Object resources = pdf.page.Get("Resources");
    resources.PutCopied("Font", fonts);
    const std::string content =
        "BT 0 0 1 rg /F1 40 Tf 40 700 Td (Hello, Type 1!) Tj ET\n"
        "BT 0 0.5 0 rg /F2 40 Tf 40 620 Td [(TrueType) -400 (text)] TJ ET\n"
        "BT 0 0.5 0 rg /F3 40 Tf 40 540 Td " + Hex2(gids) + " Tj ET\n"
        "BT 0.5 0 0.5 rg 0.5 0 0.5 RG /F4 40 Tf 40 460 Td (ABBA) Tj ET\n"
        "q 0.8 0.3 -0.3 0.8 200 100 cm BT 0 g 0 G /F1 30 Tf 80 Tz 2 Ts 1 Tc 6 Tw 0 200 Td (Scaled and turned) Tj "
        "/F4 20 Tf 0 -40 Td (ABAB) Tj ET Q\n";
    int glyphs = 0;
    std::string paths;
    try {
        paths = TextAsPaths(content, resources, glyphs);
    } catch (const GLIB_Exception& e) {
        FAIL() << e.GetCode() << " " << e.GetNarrowMessage();
    }
    EXPECT_GT(glyphs, 50);

    const std::string dir = ::testing::TempDir();
    std::vector<std::vector<unsigned char>> pixels(2);
    int width = 0, height = 0;
    const std::string contents[2] = {content, paths};
    for (int i = 0; i < 2; ++i) {
        pdf.page.PutCopied("Contents", doc.NewStream(GLOB_StreamData(contents[i]), GLOB_Object()));
        const std::string pdfFile = dir + "cpdf_text_as_paths_" + std::to_string(i) + ".pdf";
        const std::string stem = dir + "cpdf_text_as_paths_" + std::to_string(i);
        CPDF_TestPdfWriter(doc).Write(pdfFile);
        std::string output;
        ASSERT_EQ(CPDF_RunCommand("pdftoppm -r 150 -aa no -aaVector no -singlefile '" + pdfFile + "' '" + stem +
                                      "' 2>&1",
                                  &output),
                  0)
            << output;
        EXPECT_EQ(output, "") << i;
        ASSERT_TRUE(VX_ReadPpm(stem + ".ppm", width, height, pixels[i]));
    }
    ASSERT_EQ(pixels[0].size(), pixels[1].size());
    // A pixel of the original page differs from a neighbour up to two pixels
    // away: it lies on an edge of a glyph, where poppler's glyph rasterizing
    // (glyph origins snapped to whole pixels without anti-aliasing) and its
    // path filling may disagree.
    constexpr int kBand = 2;
    const std::vector<unsigned char>& a = pixels[0];
    const std::vector<unsigned char>& b = pixels[1];
    auto at = [&](const std::vector<unsigned char>& image, int x, int y) {
        const size_t p = (static_cast<size_t>(y) * width + x) * 3;
        return (image[p] << 16) | (image[p + 1] << 8) | image[p + 2];
    };
    auto onEdge = [&](int x, int y) {
        for (int dy = -kBand; dy <= kBand; ++dy)
            for (int dx = -kBand; dx <= kBand; ++dx) {
                const int nx = x + dx, ny = y + dy;
                if (nx >= 0 && ny >= 0 && nx < width && ny < height && at(a, nx, ny) != at(a, x, y))
                    return true;
            }
        return false;
    };
    size_t ink = 0, edges = 0, differ = 0, inner = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool edge = onEdge(x, y);
            ink += at(a, x, y) != 0xFFFFFF;
            edges += edge;
            if (at(a, x, y) != at(b, x, y)) {
                ++differ;
                inner += !edge;
            }
        }
    std::printf("text as paths: %d glyphs, %zu inked pixels, %zu edge pixels, %zu differing, %zu of them off "
                "the edges\n",
                glyphs, ink, edges, differ, inner);
    EXPECT_GT(ink, 20000u);
    // Glyph rasterizing and path filling differ only along the edges.
    EXPECT_EQ(inner, 0u);
    EXPECT_LE(differ, edges / 4);
}
