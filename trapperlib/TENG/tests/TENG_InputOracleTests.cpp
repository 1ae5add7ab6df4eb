// Element input against a renderer: each object of a generated page is
// handed to input, and the regions entered (its regions cut by its clip
// group) are filled and rendered by poppler beside the object as the page
// draws it in its clip. The two renderings must agree except within one
// pixel of an edge of either (the renderer rounds clips and fills apart).

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "TENG_InputTestSupport.h"
#include "testsupport/VX_Ppm.h"
#include "testsupport/VX_TestPdf.h"
#include "testsupport/VX_Tools.h"

namespace {

constexpr const char* kOracleFont = "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >>";

std::string OracleNum(double v)
{
    char text[64];
    std::snprintf(text, sizeof(text), "%.6f", v);
    return text;
}

// The regions as path operators, filled with the non-zero rule.
std::string RegionsContent(const TENG_PathSet& ps)
{
    std::string out = "0 g\n";
    for (int32_t i = 0; i < ps.subPathCount; ++i) {
        const TENG_SubPath& sp = ps.SubPath(i);
        for (int32_t s = 0; s < sp.segCount; ++s) {
            const int32_t geom = ps.Segment(sp.firstSeg + s).geom;
            if (geom > 0) {
                const TENG_LineRec& l = ps.Line(geom);
                if (s == 0)
                    out += OracleNum(l.p[0].x) + " " + OracleNum(l.p[0].y) + " m\n";
                out += OracleNum(l.p[1].x) + " " + OracleNum(l.p[1].y) + " l\n";
            } else {
                const TENG_CurveRec& c = ps.Curve(-geom);
                if (s == 0)
                    out += OracleNum(c.p[0].x) + " " + OracleNum(c.p[0].y) + " m\n";
                for (int k = 1; k < 4; ++k)
                    out += OracleNum(c.p[k].x) + " " + OracleNum(c.p[k].y) + " ";
                out += "c\n";
            }
        }
        out += "h\n";
    }
    return out + "f\n";
}

// Both pages have the font and the extra resources ("/Key << ... >>").
std::string TwoPagePdf(const std::string& reference, const std::string& regions, const std::string& resources)
{
    std::string font(kOracleFont);
    font.insert(font.size() - 2, resources + " ");
    const std::string page = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources " + font + " /Contents ";
    return VX_MakePdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 5 0 R] /Count 2 >>",
                       page + "4 0 R >>", VX_PdfStream("", reference), page + "6 0 R >>",
                       VX_PdfStream("", regions)});
}

class TENG_InputOracle : public ::testing::Test, public TENG_InputPage {
protected:
    void SetUp() override
    {
        if (!VX_HaveTool("pdftoppm"))
            GTEST_SKIP() << "pdftoppm not installed";
    }

    // Pixels that differ away from the reference's edges.
    void Compare(const std::string& content, const std::string& resources = "")
    {
        SCOPED_TRACE(content);
        TENG_EnteredObjects().clear();
        int32_t id = 1;
        for (const CPDE_Element& e : Elements(Page(content, resources)))
            Input(e, id++);
        ASSERT_EQ(TENG_EnteredObjects().size(), 1u);
        TENG_PathSet regions;
        ASSERT_EQ(TENG_EnteredRegions(TENG_EnteredObjects()[0], regions), 1);
        ASSERT_GT(regions.subPathCount, 0);

        VX_TempPath pdf("teng_input_oracle", ".pdf");
        pdf.Write(TwoPagePdf(content, RegionsContent(regions), resources));
        VX_TempPath page1("teng_input_oracle", "-1.pgm"), page2("teng_input_oracle", "-2.pgm");
        const std::string prefix = page1.Path().substr(0, page1.Path().size() - 6);
        // Both pages go to one prefix; the names pdftoppm makes are moved
        // onto the temporary paths so that they are removed afterwards.
        std::string report;
        ASSERT_EQ(VX_RunTool("pdftoppm -r 144 -gray -aa no -aaVector no '" + pdf.Path() + "' '" + prefix +
                                 "x' 2>&1 && mv '" + prefix + "x-1.pgm' '" + page1.Path() + "' && mv '" + prefix +
                                 "x-2.pgm' '" + page2.Path() + "'",
                             &report),
                  0)
            << report;
        int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
        std::vector<unsigned char> reference, ours;
        ASSERT_TRUE(VX_ReadPgm(page1.Path(), w1, h1, reference));
        ASSERT_TRUE(VX_ReadPgm(page2.Path(), w2, h2, ours));
        ASSERT_EQ(w1, w2);
        ASSERT_EQ(h1, h2);
        const auto ink = [&](const std::vector<unsigned char>& img, int x, int y) {
            return img[static_cast<std::size_t>(y * w1 + x)] < 128;
        };
        int inked = 0, away = 0;
        for (int y = 0; y < h1; ++y)
            for (int x = 0; x < w1; ++x) {
                const bool r = ink(reference, x, y);
                inked += r ? 1 : 0;
                if (r == ink(ours, x, y))
                    continue;
                bool edge = false;
                for (int dy = -1; dy <= 1 && !edge; ++dy)
                    for (int dx = -1; dx <= 1 && !edge; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx >= 0 && ny >= 0 && nx < w1 && ny < h1 &&
                            (ink(reference, nx, ny) != r || ink(ours, nx, ny) == r))
                            edge = true;
                    }
                away += edge ? 0 : 1;
            }
        EXPECT_GT(inked, 100);
        EXPECT_EQ(away, 0);
    }
};

}  // namespace

TEST_F(TENG_InputOracle, FillsUnderBothRules)
{
    Compare("0 0 0 1 k 20 20 m 180 40 l 60 180 l 100 10 l 30 150 l h f*");
    Compare("0 0 0 1 k 20 20 m 180 40 l 60 180 l 100 10 l 30 150 l h f");
    Compare("0 0 0 1 k 100 20 m 144 20 180 56 180 100 c 180 144 144 180 100 180 c 56 180 20 144 20 100 c "
            "20 56 56 20 100 20 c h 100 60 m 78 60 60 78 60 100 c 60 122 78 140 100 140 c 122 140 140 122 140 100 c "
            "140 78 122 60 100 60 c h f*");
}

TEST_F(TENG_InputOracle, StrokesCapsJoinsDashesAndScales)
{
    Compare("0 0 0 1 K 12 w 1 J 1 j 30 30 m 170 60 l 40 170 l S");
    Compare("0 0 0 1 K 10 w 0 J 0 j 30 30 m 170 60 l 40 170 l h S");
    Compare("0 0 0 1 K 8 w 2 J [20 10] 0 d 20 100 m 100 20 180 180 180 100 c S");
    Compare("3 0 0 1 0 0 cm 0 0 0 1 K 6 w 10 20 m 50 180 l 20 100 l S");
    Compare("0 0 0 1 K 0 0 0 1 k 10 w 2 j 50 50 100 100 re 80 80 m 120 80 l 100 120 l h B");
}

TEST_F(TENG_InputOracle, TextFilledAndStroked)
{
    if (!VX_HaveTool("fc-match"))
        GTEST_SKIP() << "fontconfig tools not installed";
    std::string match;
    VX_RunTool("fc-match Helvetica", &match);
    if (match.find("Nimbus") == std::string::npos)
        GTEST_SKIP() << "Helvetica is not mapped to the URW fonts: " << match;
    Compare("BT /F1 60 Tf 20 80 Td 0 0 0 1 k (Trap) Tj ET");
    Compare("BT /F1 50 Tf 0.8 0 0.3 1.2 15 60 Tm -3 Tc 0 0 0 1 k (AVA) Tj ET");
    Compare("BT /F1 60 Tf 1 Tr 20 80 Td 0 0 0 1 K 2 w (Ok) Tj ET");
}

TEST_F(TENG_InputOracle, NestedClips)
{
    Compare("q 30 30 140 140 re W n 100 40 m 180 100 l 100 180 l 20 100 l h W* n 0 0 0 1 k 0 0 200 200 re f Q");
    Compare("q 0 0 100 200 re W n 0 0 0 1 K 10 w 20 20 m 180 180 l S Q");
    Compare("q 100 20 m 144 20 180 56 180 100 c 180 144 144 180 100 180 c 56 180 20 144 20 100 c 20 56 56 20 100 20 "
            "c h W n 60 0 80 200 re W n 0 100 200 50 re W n BT /F1 90 Tf 10 90 Td 0 0 0 1 k (Wm) Tj ET Q");
}

TEST_F(TENG_InputOracle, PixelObjectsAndBlends)
{
    // An axial shading, dark all over, as a shading and as a pattern.
    const std::string axial = "<< /ShadingType 2 /ColorSpace /DeviceGray /Coords [0 0 200 0] /Extend [true true] "
                              "/Function << /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [0.3] /N 1 >> >>";
    const std::string resources =
        "/Shading << /Sh " + axial + " >> /Pattern << /P << /PatternType 2 /Shading " + axial + " >> >>";
    // Image mask rows (clear bits paint): a ring with a bar.
    Compare("q 0 0 0 1 k 160 0 0 120 20 40 cm BI /W 8 /H 6 /IM true /F /AHx ID 00 7E 66 66 7E 00> EI Q");
    Compare("q 30 30 140 140 re W n q 120 0 0 80 60 10 cm BI /W 2 /H 2 /BPC 8 /CS /CMYK /F /AHx ID "
            "C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0C0> EI Q Q");
    Compare("q 40 20 m 180 60 l 100 180 l h W n /Sh sh Q", resources);
    Compare("/Pattern cs /P scn 100 20 m 144 20 180 56 180 100 c 180 144 144 180 100 180 c 56 180 20 144 20 100 c "
            "20 56 56 20 100 20 c h f",
            resources);
    Compare("/VAXO_obe7 BMC 0 0 0 0.7 k 20 30 50 140 re f EMC /VAXO_obe7 BMC 0 0 0 0.8 k 70 30 50 140 re f EMC "
            "/VAXO_obl7 BMC 0 0 0 0.9 k 120 30 50 140 re f EMC");
}

TEST_F(TENG_InputOracle, ATinyCurveThatDoublesBackStaysWithinHalfTheWidth)
{
    // A curve a fifth of a point long that turns back on itself, stroked
    // 33.59 wide: every region stays within 16.79 of the curve's control
    // box (x 65.30..65.59, y 100.386..100.405), nothing runs off along its
    // tangent.
    TENG_EnteredObjects().clear();
    int32_t id = 1;
    for (const CPDE_Element& e :
         Elements(Page("0.1 0 0 0.1 0 0 cm 0 0 0 1 K 335.893 w 653.039 1003.86 m 655.898 1004.05 654.641 1003.97 "
                       "655.059 1004 c S")))
        Input(e, id++);
    ASSERT_EQ(TENG_EnteredObjects().size(), 1u);
    TENG_PathSet regions;
    ASSERT_EQ(TENG_EnteredRegions(TENG_EnteredObjects()[0], regions), 1);
    ASSERT_GT(regions.subPathCount, 0);
    TENG_Box box;
    for (int32_t i = 0; i < regions.subPathCount; ++i) {
        TENG_Box one;
        TENG_SubPathBounds(regions.SubPath(i), regions, one, 0);
        TENG_BoxAddPoint(one.xmin, one.ymin, box);
        TENG_BoxAddPoint(one.xmax, one.ymax, box);
    }
    const double reach = 33.5893 / 2 + 0.05;
    EXPECT_GE(box.xmin, 65.3039 - reach);
    EXPECT_LE(box.xmax, 65.5898 + reach);
    EXPECT_GE(box.ymin, 100.386 - reach);
    EXPECT_LE(box.ymax, 100.405 + reach);
}
