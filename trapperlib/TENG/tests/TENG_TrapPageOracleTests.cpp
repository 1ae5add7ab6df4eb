// Whole pages trapped through the display list and saved through the
// stand-in host, checked by outside tools: qpdf checks the file, Ghostscript
// (tiffsep, read with libtiff) and MuPDF (CMYK) render the plates before and
// after trapping, and GEOS places every trap along the colour boundary,
// within its width, on the side the decision chose.
//
// Pages are 200 x 200 points, rendered at 72 dpi without anti-aliasing;
// pixels within 1.5 points of an edge of the artwork or of a trap are not
// compared. Tolerance: 3 of 255.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <unistd.h>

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
#include "CPDF/content/CPDF_Path.h"
#include "GFIL/GFIL_FileSpec.h"
#include "GRPH/GRPH_PathOperator.h"
#include "TENG/TENG_DisplayList.h"
#include "TENG/core/TENG_EngineGlobals.h"
#include "TENG/iTENG_DisplayListCore.h"
#include "TPDF/parameters/TPDF_ColorantDetails.h"
#include "TPDF/mark/TPDF_MarkUtils.h"
#include "TPDF/mark/TPDF_TrapMark.h"
#include "TPDF/parameters/TPDF_TrappingParameters.h"
#include "TENG_PlateOracle.h"
#include "TENG_TrapPageFile.h"
#include "testsupport/VX_TestPdf.h"
#include "testsupport/VX_Tools.h"

namespace {

constexpr int kPageSize = 200;
constexpr double kInkTolerance = 3.0 / 255.0;
constexpr double kTrapWidth = 6.0;

using Plate = std::vector<double>;  // ink 0..1 per pixel, rows from the top
using Plates = std::map<std::string, Plate>;

std::string Marked(int32_t id, const std::string& body)
{
    return "/VAXO_o" + std::to_string(id) + " BMC " + body + " EMC\n";
}

std::string PagePdf(const std::string& content, const std::string& resources = "<< >>")
{
    return VX_MakePdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                       "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources " + resources +
                           " /Contents 4 0 R >>",
                       VX_PdfStream("", content)});
}

// The traps of the saved page: every path element that carries a trap mark.
struct WrittenTrap {
    TPDF_TrapMark mark;
    CPDF_Path path;
};

// GEOS geometry of a path of straight lines (curves by their end points):
// the symmetric difference of its rings, which is what the non-zero rule
// fills for rings that nest without crossing, as a band's outlines do.
GEOSGeometry* PathGeometry(GEOSContextHandle_t geos, const CPDF_Path& path)
{
    std::vector<GEOSGeometry*> parts;
    std::vector<std::pair<double, double>> ring;
    auto flush = [&] {
        if (ring.size() >= 3) {
            ring.push_back(ring.front());
            GEOSCoordSequence* seq = GEOSCoordSeq_create_r(geos, static_cast<unsigned>(ring.size()), 2);
            for (std::size_t k = 0; k < ring.size(); ++k)
                GEOSCoordSeq_setXY_r(geos, seq, static_cast<unsigned>(k), ring[k].first, ring[k].second);
            GEOSGeometry* polygon = GEOSGeom_createPolygon_r(geos, GEOSGeom_createLinearRing_r(geos, seq), nullptr, 0);
            parts.push_back(GEOSMakeValid_r(geos, polygon));
            GEOSGeom_destroy_r(geos, polygon);
        }
        ring.clear();
    };
    int point = 0;
    for (int i = 0; i < path.GetOperatorCount(); ++i) {
        const int32_t op = path.GetOperator(i);
        const int n = GRPH_PointsPerOperator(op);
        if (op == GRPH_PathOperator::MoveTo)
            flush();
        if (op == GRPH_PathOperator::Rect) {
            flush();
            const GRPH_Point& p = path.GetPoint(point);
            const GRPH_Point& q = path.GetPoint(point + 2);
            const GRPH_Point& r = path.GetPoint(point + 1);
            ring = {{p.x, p.y}, {r.x, r.y}, {r.x, q.y}, {p.x, q.y}};
            flush();
        } else if (n > 0) {
            const GRPH_Point& e = path.GetPoint(point + n - 1);
            ring.emplace_back(e.x, e.y);
        }
        point += n;
    }
    flush();
    GEOSGeometry* area = GEOSGeom_createEmptyPolygon_r(geos);
    for (GEOSGeometry* part : parts) {
        GEOSGeometry* next = GEOSSymDifference_r(geos, area, part);
        GEOSGeom_destroy_r(geos, area);
        GEOSGeom_destroy_r(geos, part);
        area = next;
    }
    return area;
}

GEOSGeometry* Box(GEOSContextHandle_t geos, double x0, double y0, double x1, double y1)
{
    GEOSCoordSequence* seq = GEOSCoordSeq_create_r(geos, 5, 2);
    const double xs[5] = {x0, x1, x1, x0, x0}, ys[5] = {y0, y0, y1, y1, y0};
    for (unsigned k = 0; k < 5; ++k)
        GEOSCoordSeq_setXY_r(geos, seq, k, xs[k], ys[k]);
    return GEOSGeom_createPolygon_r(geos, GEOSGeom_createLinearRing_r(geos, seq), nullptr, 0);
}

class TENG_TrapPageOracle : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* tool : {"qpdf", "gs", "mutool"})
            if (!VX_HaveTool(tool))
                GTEST_SKIP() << tool << " not installed";
        dir = testing::TempDir() + "teng_trappage_" + std::to_string(getpid());
        VX_RunTool("mkdir -p '" + dir + "'");
    }
    void TearDown() override
    {
        VX_RunTool("rm -rf '" + dir + "'");
        TENG_EngineGlobals::ResetForTests();
    }

    using Trapper = std::function<void(TENG_DisplayList&, const TPDF_TrappingParameters&, CPDE_ContentRewriter&)>;

    // Builds the display list of the page, rewrites the page with its own
    // elements followed by what `trap` writes, saves it and checks it.
    void TrapFile(const std::string& input, const std::string& output, const Trapper& trap)
    {
        ASSERT_TRUE(TENG_TrapPageFile(input, output, kPageSize, kTrapWidth, trap));
        std::string report;
        EXPECT_EQ(VX_RunTool("qpdf --check '" + output + "' 2>&1", &report), 0) << report;
    }

    std::vector<WrittenTrap> TrapsOf(const std::string& file)
    {
        std::vector<WrittenTrap> traps;
        CPDF_Doc doc = CPDF_NewPDFLDoc();
        doc.Open(GFIL_FileSpec(file), 0, "");
        CPDE_ElementParser parser(doc.GetPage(0), CPDE_ElementParser::BuildAll);
        while (parser.Next()) {
            const CPDE_Element& e = parser.Current();
            const TPDF_TrapMark mark = TPDF_GetElementTrapMark(e);
            if (e.GetKind() == CPDE_EK_Path && !mark.m_Boundary.IsEmpty())
                traps.push_back({mark, e.AsPathElement()->GetPath()});
        }
        doc.Close();
        return traps;
    }

    Plates Ghostscript(const std::string& file, const std::string& stem)
    {
        std::string report;
        EXPECT_EQ(VX_RunTool("gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=tiffsep -r72 -dGraphicAlphaBits=1 "
                             "-dTextAlphaBits=1 -o '" + dir + "/" + stem + ".tif' '" + file + "' 2>&1",
                             &report),
                  0)
            << report;
        Plates plates;
        for (const char* name : {"Cyan", "Magenta", "Yellow", "Black"})
            plates[name] =
                teng_plate_oracle::ReadSeparation(dir + "/" + stem + "(" + name + ").tif", kPageSize);
        return plates;
    }

    Plates MuPdf(const std::string& file, const std::string& stem)
    {
        std::string report;
        EXPECT_EQ(VX_RunTool("mutool draw -q -A 0 -r 72 -c cmyk -o '" + dir + "/" + stem + ".pam' '" + file +
                                 "' 1 2>&1",
                             &report),
                  0)
            << report;
        const std::vector<Plate> cmyk = teng_plate_oracle::ReadCmykPam(dir + "/" + stem + ".pam", kPageSize);
        Plates plates;
        const char* names[4] = {"Cyan", "Magenta", "Yellow", "Black"};
        for (std::size_t k = 0; k < cmyk.size(); ++k)
            plates[names[k]] = cmyk[k];
        return plates;
    }

    std::string dir;
    COSF_TestHost host;
};

// Pixel centre in page coordinates.
double Px(int x) { return x + 0.5; }
double Py(int y) { return kPageSize - y - 0.5; }

// The distance from (x, y) to the outline of the box.
double DistanceToBoxOutline(double x, double y, double x0, double y0, double x1, double y1)
{
    const bool inside = x > x0 && x < x1 && y > y0 && y < y1;
    if (inside)
        return std::min({x - x0, x1 - x, y - y0, y1 - y});
    const double dx = std::max({x0 - x, 0.0, x - x1}), dy = std::max({y0 - y, 0.0, y - y1});
    return std::hypot(dx, dy);
}

TEST_F(TENG_TrapPageOracle, CyanOverYellowSpreadsYellowIntoTheCyanSquare)
{
    const std::string content = Marked(1, "0 0 1 0 k 40 40 120 120 re f") + Marked(2, "1 0 0 0 k 80 80 40 40 re f");
    const std::string input = dir + "/in.pdf", output = dir + "/out.pdf";
    {
        std::ofstream(input, std::ios::binary) << PagePdf(content);
    }
    int32_t first = -1, second = -1;
    TrapFile(input, output, [&](TENG_DisplayList& list, const TPDF_TrappingParameters& p, CPDE_ContentRewriter& r) {
        TPDF_TrappingParameters once = p;
        once.SetRetrapCommonBoundaries(false);
        first = list.GetCore().TrapPage(once, r, nullptr);
        // Nothing changed on the page and Retrap Common Boundaries is off.
        second = list.GetCore().TrapPage(once, r, nullptr);
    });
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);

    // GEOS: the traps lie in the cyan square, along its outline, within the
    // trap width, and cover that band.
    const std::vector<WrittenTrap> traps = TrapsOf(output);
    ASSERT_FALSE(traps.empty());
    GEOSContextHandle_t geos = GEOS_init_r();
    GEOSGeometry* cyan = Box(geos, 80, 80, 120, 120);
    GEOSGeometry* inside = GEOSBuffer_r(geos, cyan, 0.05, 8);
    GEOSGeometry* outline = GEOSBoundary_r(geos, cyan);
    GEOSGeometry* band = GEOSBuffer_r(geos, outline, kTrapWidth + 0.05, 8);
    double total = 0.0;
    ASSERT_EQ(traps.size(), 1u);
    for (const WrittenTrap& t : traps) {
        // The side code names the side of the cyan square (object 2).
        std::vector<int32_t> side1, side2;
        t.mark.m_Boundary.GetSides(&side1, &side2);
        ASSERT_TRUE(t.mark.m_Direction == 0 || t.mark.m_Direction == 1);
        EXPECT_EQ(t.mark.m_Direction == 0 ? side1 : side2, std::vector<int32_t>{2});
        GEOSGeometry* g = PathGeometry(geos, t.path);
        EXPECT_EQ(GEOSWithin_r(geos, g, inside), 1) << "trap outside the cyan square";
        EXPECT_EQ(GEOSWithin_r(geos, g, band), 1) << "trap wider than its width";
        double area = 0.0;
        GEOSArea_r(geos, g, &area);
        total += area;
        GEOSGeom_destroy_r(geos, g);
    }
    // The band inside a 40-point square: 40^2 - 28^2.
    EXPECT_NEAR(total, 40.0 * 40.0 - 28.0 * 28.0, 8.0);
    for (GEOSGeometry* g : {cyan, inside, outline, band})
        GEOSGeom_destroy_r(geos, g);
    GEOS_finish_r(geos);

    // The renderers: yellow gains ink in the band inside the cyan square and
    // nowhere else; no other plate changes.
    for (int renderer = 0; renderer < 2; ++renderer) {
        SCOPED_TRACE(renderer == 0 ? "gs" : "mutool");
        const Plates before = renderer == 0 ? Ghostscript(input, "a") : MuPdf(input, "a");
        const Plates after = renderer == 0 ? Ghostscript(output, "b") : MuPdf(output, "b");
        int banded = 0, compared = 0;
        for (const auto& [name, plate] : before) {
            const Plate& changed = after.at(name);
            ASSERT_EQ(plate.size(), static_cast<std::size_t>(kPageSize * kPageSize)) << name;
            ASSERT_EQ(changed.size(), plate.size()) << name;
            for (int y = 0; y < kPageSize; ++y)
                for (int x = 0; x < kPageSize; ++x) {
                    const double d = DistanceToBoxOutline(Px(x), Py(y), 80, 80, 120, 120);
                    const double dOuter = DistanceToBoxOutline(Px(x), Py(y), 40, 40, 160, 160);
                    if (std::fabs(d) < 1.5 || std::fabs(d - kTrapWidth) < 1.5 || dOuter < 1.5)
                        continue;
                    const bool inBand = Px(x) > 80 && Px(x) < 120 && Py(y) > 80 && Py(y) < 120 && d < kTrapWidth;
                    const std::size_t i = static_cast<std::size_t>(y * kPageSize + x);
                    const double expected = name == "Yellow" && inBand ? 1.0 : plate[i];
                    EXPECT_NEAR(changed[i], expected, kInkTolerance) << name << " at " << Px(x) << "," << Py(y);
                    banded += inBand && name == "Yellow" ? 1 : 0;
                    ++compared;
                }
        }
        EXPECT_GT(banded, 400);
        EXPECT_GT(compared, 4 * 30000);
    }
}

TEST_F(TENG_TrapPageOracle, PageWithoutColourBoundariesStaysPixelForPixel)
{
    // A cyan square on paper and a second one of the same cyan touching it.
    const std::string content = Marked(1, "1 0 0 0 k 40 40 60 60 re f") + Marked(2, "1 0 0 0 k 100 40 60 60 re f");
    const std::string input = dir + "/in.pdf", output = dir + "/out.pdf";
    {
        std::ofstream(input, std::ios::binary) << PagePdf(content);
    }
    int32_t count = -1;
    TrapFile(input, output, [&](TENG_DisplayList& list, const TPDF_TrappingParameters& p, CPDE_ContentRewriter& r) {
        count = list.GetCore().TrapPage(p, r, nullptr);
    });
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(TrapsOf(output).empty());
    const Plates before = Ghostscript(input, "a"), after = Ghostscript(output, "b");
    for (const auto& [name, plate] : before)
        EXPECT_EQ(after.at(name), plate) << name;
}

TEST_F(TENG_TrapPageOracle, KeepAwayRemovesInkAndAddsNone)
{
    const std::string content = Marked(1, "0 1 0 0 k 40 40 120 120 re f") + Marked(2, "1 0 0 0 k 80 80 40 40 re f");
    const std::string input = dir + "/in.pdf", output = dir + "/out.pdf";
    {
        std::ofstream(input, std::ios::binary) << PagePdf(content);
    }
    int32_t count = -1;
    TrapFile(input, output, [&](TENG_DisplayList& list, const TPDF_TrappingParameters& p, CPDE_ContentRewriter& r) {
        TPDF_TrappingParameters keepAway = p;
        keepAway.SetKeepAwayEnabled(true);
        count = list.GetCore().KeepAway(keepAway, r, nullptr);
    });
    EXPECT_EQ(count, 1);
    ASSERT_FALSE(TrapsOf(output).empty());
    const Plates before = Ghostscript(input, "a"), after = Ghostscript(output, "b");
    int removed = 0;
    for (const auto& [name, plate] : before) {
        const Plate& changed = after.at(name);
        ASSERT_EQ(changed.size(), plate.size());
        for (std::size_t i = 0; i < plate.size(); ++i) {
            EXPECT_LE(changed[i], plate[i] + kInkTolerance) << name << " gained ink at " << i;
            removed += changed[i] < plate[i] - 0.5 ? 1 : 0;
            const int x = static_cast<int>(i % kPageSize), y = static_cast<int>(i / kPageSize);
            if (changed[i] < plate[i] - kInkTolerance) {
                EXPECT_LE(DistanceToBoxOutline(Px(x), Py(y), 80, 80, 120, 120), kTrapWidth + 1.5)
                    << name << " lost ink away from the boundary at " << Px(x) << "," << Py(y);
            }
        }
    }
    EXPECT_GT(removed, 200);
}

}  // namespace
