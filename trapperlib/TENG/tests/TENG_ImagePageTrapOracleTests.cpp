// Whole pages with an image beside vector art, trapped through the display
// list and saved through the stand-in host, checked by outside tools: qpdf
// checks the file; Ghostscript (tiffsep, read with libtiff) and MuPDF (CMYK)
// render the plates before and after trapping; GEOS places the traps along
// the image's outline, within the trap width, on the side the decision
// chose.
//
// Each page holds a 2 x 2 CMYK image of one colour (so its average colour is
// its colour everywhere) and a vector square of another, one inside the
// other. Pages are 200 x 200 points, rendered at 72 dpi without
// anti-aliasing; pixels within 1.5 points of an edge of the artwork or of
// the trap band are not compared. Tolerance: 3 of 255.
//
// A trap over or beside an image keeps the inks under it by overprint.
// Ghostscript's separations simulate overprint as a press prints it, so
// they judge the inks everywhere. MuPDF draws overprinted fills in CMYK as
// knock-outs, so from it the test takes that nothing outside the band
// changes.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <geos_c.h>

#include "COSF/COSF_PDFL_Impl.h"
#include "COSF/tests/COSF_TestHost.h"
#include "CPDE/CPDE_ContentRewriter.h"
#include "CPDE/CPDE_Element.h"
#include "CPDE/CPDE_ElementParser.h"
#include "CPDE/CPDE_PathElement.h"
#include "CPDF/content/CPDF_ContentWriter.h"
#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/document/CPDF_PDFL_Impl.h"
#include "CPDF/document/CPDF_Page.h"
#include "GFIL/GFIL_FileSpec.h"
#include "TENG/TENG_DisplayList.h"
#include "TENG/core/TENG_EngineGlobals.h"
#include "TENG/iTENG_DisplayListCore.h"
#include "TPDF/parameters/TPDF_ColorantDetails.h"
#include "TPDF/TPDF_EnumNames.h"
#include "TPDF/mark/TPDF_MarkUtils.h"
#include "TPDF/mark/TPDF_TrapMark.h"
#include "TPDF/parameters/TPDF_TrappingParameters.h"
#include "TENG_GeosTestSupport.h"
#include "TENG_PlateOracle.h"
#include "TENG_TrapPageFile.h"
#include "testsupport/VX_TestPdf.h"
#include "testsupport/VX_Tools.h"

namespace {

constexpr int kImagePageSize = 200;
constexpr double kImageInkTolerance = 3.0 / 255.0;
constexpr double kImageTrapWidth = 6.0;

using ImagePlates = std::map<std::string, std::vector<double>>;

// One page: the artwork in painting order, which square is the image and
// where the trap must go.
struct ImagePageCase {
    const char* name;
    const char* vectorColour;  // "c m y k k"
    std::string imageSamples;  // one CMYK pixel, repeated 4 times
    bool imageOnTop;           // the image is the inner square over the vector one; else the vector is
    bool trapInsideInner;      // the trap lies inside the inner square (else outside it)
    int32_t trapSideObject;    // the object whose side the trap mark names
};

std::string ImagePixel(unsigned char c, unsigned char m, unsigned char y, unsigned char k)
{
    std::string px;
    for (int i = 0; i < 4; ++i)
        px += std::string{static_cast<char>(c), static_cast<char>(m), static_cast<char>(y), static_cast<char>(k)};
    return px;
}

std::string ImagePagePdf(const ImagePageCase& k)
{
    const std::string vector =
        std::string(k.vectorColour) + (k.imageOnTop ? " 40 40 120 120 re f" : " 80 80 40 40 re f");
    const std::string image = k.imageOnTop ? "q 40 0 0 40 80 80 cm /Im1 Do Q" : "q 120 0 0 120 40 40 cm /Im1 Do Q";
    const std::string first = k.imageOnTop ? vector : image, second = k.imageOnTop ? image : vector;
    const std::string content = "/VAXO_o1 BMC " + first + " EMC\n/VAXO_o2 BMC " + second + " EMC\n";
    return VX_MakePdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                       "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << /XObject << /Im1 5 0 R >> "
                       ">> /Contents 4 0 R >>",
                       VX_PdfStream("", content),
                       VX_PdfStream("/Type /XObject /Subtype /Image /Width 2 /Height 2 /BitsPerComponent 8 "
                                    "/ColorSpace /DeviceCMYK",
                                    k.imageSamples)});
}

// Whether (x, y) lies inside the square lo..hi x lo..hi, and its distance
// from the square's outline, inside or out.
bool ImageInSquare(double x, double y, double lo, double hi) { return x > lo && x < hi && y > lo && y < hi; }
double ImageSquareEdge(double x, double y, double lo, double hi)
{
    const double outside = std::max({lo - x, x - hi, lo - y, y - hi});
    if (outside > 0)
        return std::hypot(std::max({lo - x, 0.0, x - hi}), std::max({lo - y, 0.0, y - hi}));
    return -outside;
}

// The square lo..hi x lo..hi for GEOS.
GEOSGeometry* ImageSquare(const TENG_GeosOracle& geos, double lo, double hi)
{
    GEOSCoordSequence* seq = GEOSCoordSeq_create_r(geos.h, 5, 2);
    const double xs[5] = {lo, hi, hi, lo, lo}, ys[5] = {lo, lo, hi, hi, lo};
    for (unsigned i = 0; i < 5; ++i)
        GEOSCoordSeq_setXY_r(geos.h, seq, i, xs[i], ys[i]);
    return GEOSGeom_createPolygon_r(geos.h, GEOSGeom_createLinearRing_r(geos.h, seq), nullptr, 0);
}

class TENG_ImagePageTrapOracle : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const std::string missing = teng_plate_oracle::MissingTool();
        if (!missing.empty())
            GTEST_SKIP() << missing << " not installed";
        dir = testing::TempDir() + "teng_imagepage_" + std::to_string(getpid());
        VX_RunTool("mkdir -p '" + dir + "'");
    }
    void TearDown() override
    {
        VX_RunTool("rm -rf '" + dir + "'");
        TENG_EngineGlobals::ResetForTests();
    }

    // Builds the display list of the page, traps it, rewrites the page with
    // its own elements followed by the traps and saves it. The trap count.
    int32_t TrapFile(const std::string& input, const std::string& output)
    {
        int32_t count = -1;
        TENG_TrapPageFile(input, output, kImagePageSize, kImageTrapWidth,
                          [&](TENG_DisplayList& list, TPDF_TrappingParameters& parameters, CPDE_ContentRewriter& rewriter) {
                              // Mitred corners: the band along a square is a square ring.
                              parameters.SetLineJoinStyle(TPDF_LJS_Miter);
                              count = list.GetCore().TrapPage(parameters, rewriter, nullptr);
                          });
        return count;
    }

    // Every element of the saved page that carries a trap mark.
    std::vector<CPDE_Element> TrapsOf(const std::string& file)
    {
        std::vector<CPDE_Element> traps;
        CPDF_Doc doc = CPDF_NewPDFLDoc();
        doc.Open(GFIL_FileSpec(file), 0, "");
        CPDE_ElementParser parser(doc.GetPage(0), CPDE_ElementParser::BuildAll);
        while (parser.Next()) {
            const CPDE_Element& e = parser.Current();
            if (!TPDF_GetElementTrapMark(e).m_Boundary.IsEmpty())
                traps.push_back(e);
        }
        doc.Close();
        return traps;
    }

    ImagePlates Render(const std::string& file, const std::string& stem, bool ghostscript)
    {
        std::string report;
        ImagePlates plates;
        const char* names[4] = {"Cyan", "Magenta", "Yellow", "Black"};
        if (ghostscript) {
            EXPECT_EQ(VX_RunTool("gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=tiffsep -r72 -dGraphicAlphaBits=1 "
                                 "-dTextAlphaBits=1 -o '" + dir + "/" + stem + ".tif' '" + file + "' 2>&1",
                                 &report),
                      0)
                << report;
            for (const char* name : names)
                plates[name] = teng_plate_oracle::ReadSeparation(dir + "/" + stem + "(" + name + ").tif",
                                                                 kImagePageSize);
            return plates;
        }
        EXPECT_EQ(VX_RunTool("mutool draw -q -A 0 -r 72 -c cmyk -o '" + dir + "/" + stem + ".pam' '" + file +
                                 "' 1 2>&1",
                             &report),
                  0)
            << report;
        const std::vector<std::vector<double>> cmyk =
            teng_plate_oracle::ReadCmykPam(dir + "/" + stem + ".pam", kImagePageSize);
        for (std::size_t i = 0; i < cmyk.size(); ++i)
            plates[names[i]] = cmyk[i];
        return plates;
    }

    std::string dir;
    COSF_TestHost host;
};

TEST_F(TENG_ImagePageTrapOracle, ImageBesideVectorArtGetsInkOnlyAlongItsOutline)
{
    const ImagePageCase cases[] = {
        // The lighter yellow spreads into the darker image: the trap lies
        // inside the image.
        {"cyan image on yellow", "0 0 1 0 k", ImagePixel(255, 0, 0, 0), true, true, 2},
        // The lighter image spreads into the darker vector fill around it.
        {"yellow image on cyan", "1 0 0 0 k", ImagePixel(0, 0, 255, 0), true, false, 1},
        // A lighter vector square over a darker image spreads into the image
        // around it.
        {"yellow square over a cyan image", "0 0 1 0 k", ImagePixel(255, 0, 0, 0), false, false, 1},
    };
    for (const ImagePageCase& k : cases) {
        SCOPED_TRACE(k.name);
        const std::string input = dir + "/in.pdf", output = dir + "/out.pdf";
        {
            std::ofstream(input, std::ios::binary) << ImagePagePdf(k);
        }
        EXPECT_EQ(TrapFile(input, output), 1);
        std::string report;
        EXPECT_EQ(VX_RunTool("qpdf --check '" + output + "' 2>&1", &report), 0) << report;

        // GEOS: the filled traps within the trap width of the inner
        // square's outline, on the decided side, covering that band. Every
        // trap element (image content too) names the decided side.
        const std::vector<CPDE_Element> traps = TrapsOf(output);
        ASSERT_FALSE(traps.empty());
        const double lo = k.trapInsideInner ? 80.0 + kImageTrapWidth : 80.0 - kImageTrapWidth;
        const double hi = k.trapInsideInner ? 120.0 - kImageTrapWidth : 120.0 + kImageTrapWidth;
        const TENG_GeosOracle geos;
        GEOSGeometry* inner = ImageSquare(geos, 80, 120);
        GEOSGeometry* other = ImageSquare(geos, lo, hi);
        GEOSGeometry* band = k.trapInsideInner ? geos.Difference(inner, other) : geos.Difference(other, inner);
        GEOSGeometry* near = GEOSBuffer_r(geos.h, band, 0.05, 8);
        GEOSGeometry* fills = geos.Empty();
        for (const CPDE_Element& e : traps) {
            const TPDF_TrapMark mark = TPDF_GetElementTrapMark(e);
            std::vector<int32_t> side1, side2;
            mark.m_Boundary.GetSides(&side1, &side2);
            ASSERT_TRUE(mark.m_Direction == 0 || mark.m_Direction == 1);
            EXPECT_EQ(mark.m_Direction == 0 ? side1 : side2, std::vector<int32_t>{k.trapSideObject});
            // A filled trap, or an image's content clipped to the trap (the
            // inks the image adds to the band, painted with no flat fill
            // when the receiving side's own inks are all there is besides).
            GEOSGeometry* g = nullptr;
            if (e.GetKind() == CPDE_EK_Path && e.AsPathElement()->IsFillOperator()) {
                g = geos.Area(e.AsPathElement()->GetPath());
            } else {
                const CPDF_PathList clip = e.GetGraphicsState().GetClipPath();
                if (clip.GetCount() == 0)
                    continue;
                g = geos.Area(clip.GetPathConst(clip.GetCount() - 1));
            }
            EXPECT_EQ(GEOSWithin_r(geos.h, g, near), 1) << "trap off its band";
            GEOSGeometry* both = geos.Union(fills, g);
            geos.Free(fills);
            geos.Free(g);
            fills = both;
        }
        EXPECT_NEAR(geos.AreaOf(fills), geos.AreaOf(band), 0.01 * geos.AreaOf(band));
        for (GEOSGeometry* g : {inner, other, band, near, fills})
            geos.Free(g);

        // The renderers, pixel for pixel: Ghostscript puts yellow ink in the
        // band and changes nothing else; MuPDF changes nothing outside it.
        for (const bool ghostscript : {true, false}) {
            SCOPED_TRACE(ghostscript ? "gs" : "mutool");
            const ImagePlates before = Render(input, "a", ghostscript);
            const ImagePlates after = Render(output, "b", ghostscript);
            int banded = 0, compared = 0;
            for (const auto& [name, plate] : before) {
                const std::vector<double>& changed = after.at(name);
                ASSERT_EQ(plate.size(), static_cast<std::size_t>(kImagePageSize * kImagePageSize)) << name;
                ASSERT_EQ(changed.size(), plate.size()) << name;
                for (int y = 0; y < kImagePageSize; ++y)
                    for (int x = 0; x < kImagePageSize; ++x) {
                        const double px = x + 0.5, py = kImagePageSize - y - 0.5;
                        if (ImageSquareEdge(px, py, 80, 120) < 1.5 || ImageSquareEdge(px, py, lo, hi) < 1.5 ||
                            ImageSquareEdge(px, py, 40, 160) < 1.5)
                            continue;
                        const bool inBand = ImageInSquare(px, py, 80, 120) != ImageInSquare(px, py, lo, hi);
                        if (inBand && !ghostscript)
                            continue;
                        const std::size_t i = static_cast<std::size_t>(y * kImagePageSize + x);
                        const double expected = name == "Yellow" && inBand ? 1.0 : plate[i];
                        EXPECT_NEAR(changed[i], expected, kImageInkTolerance) << name << " at " << px << "," << py;
                        banded += inBand && name == "Yellow" ? 1 : 0;
                        ++compared;
                    }
            }
            if (ghostscript) {
                EXPECT_GT(banded, 400);
            }
            EXPECT_GT(compared, 4 * 30000);
        }
    }
}

} // namespace
