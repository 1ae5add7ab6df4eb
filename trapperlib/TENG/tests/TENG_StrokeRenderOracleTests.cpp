// Stroke outlines against two PDF rasterisers: random centre lines (lines,
// gentle and tight curves, open and closed) with every cap and join, dashed
// and not, are written once as a PDF stroke and once as our outlines filled
// with the nonzero rule. MuPDF's mutool draw and poppler's pdftoppm, without
// anti-aliasing at 600 dpi, must paint both pages alike except within one
// pixel of an edge.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "CPDF/gstate/CPDF_DashPattern.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "TENG/geometry/TENG_PlanarAnalysis.h"
#include "TENG/geometry/TENG_StrokeRequest.h"
#include "TENG/geometry/TENG_StrokeSubPaths.h"
#include "TENG/tests/TENG_StrokeTestSupport.h"
#include "testsupport/VX_Ppm.h"
#include "testsupport/VX_TestPdf.h"
#include "testsupport/VX_Tools.h"

using namespace teng_stroke_test;

namespace {

struct RenderCase {
    TENG_Point start;
    std::vector<PathStep> steps;
    bool closed;
    double width, miterLimit, phase;
    int cap, join;
    std::vector<double> dashes;
};

// The smallest |B'(t)| over the curve.
double MinSpeed(const TENG_CurveRec& c)
{
    double best = 1e300;
    for (int k = 0; k <= 200; ++k) {
        const double t = k / 200.0, u = 1 - t;
        const double dx = 3 * (u * u * (c.p[1].x - c.p[0].x) + 2 * u * t * (c.p[2].x - c.p[1].x) + t * t * (c.p[3].x - c.p[2].x));
        const double dy = 3 * (u * u * (c.p[1].y - c.p[0].y) + 2 * u * t * (c.p[2].y - c.p[1].y) + t * t * (c.p[3].y - c.p[2].y));
        best = std::min(best, std::hypot(dx, dy));
    }
    return best;
}

std::string Num(double v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6f", v);
    return buf;
}

std::string Pt(const TENG_Point& p) { return Num(p.x) + " " + Num(p.y); }

std::string StrokeContent(const RenderCase& c)
{
    std::ostringstream s;
    s << Num(c.width) << " w " << c.cap << " J " << c.join << " j " << Num(c.miterLimit) << " M [";
    for (double d : c.dashes)
        s << Num(d) << " ";
    s << "] " << Num(c.phase) << " d\n" << Pt(c.start) << " m\n";
    for (const PathStep& st : c.steps) {
        if (st.curve)
            s << Pt(st.c1) << " " << Pt(st.c2) << " " << Pt(st.to) << " c\n";
        else
            s << Pt(st.to) << " l\n";
    }
    s << (c.closed ? "s\n" : "S\n");
    return s.str();
}

std::string OutlineContent(const TENG_PathGeometry& g)
{
    std::ostringstream s;
    for (int32_t i = 0; i < g.subPathCount; ++i) {
        const TENG_SubPath& sp = g.SubPath(i);
        for (int32_t k = 0; k < sp.segCount; ++k) {
            const int32_t geom = g.Segment(sp.firstSeg + k).geom;
            if (geom > 0) {
                const TENG_LineRec& l = g.Line(geom);
                if (k == 0)
                    s << Pt(l.p[0]) << " m\n";
                s << Pt(l.p[1]) << " l\n";
            } else {
                const TENG_CurveRec& c = g.Curve(-geom);
                if (k == 0)
                    s << Pt(c.p[0]) << " m\n";
                s << Pt(c.p[1]) << " " << Pt(c.p[2]) << " " << Pt(c.p[3]) << " c\n";
            }
        }
        s << "h\n";
    }
    s << "f\n";
    return s.str();
}

std::string TwoPageDocument(const std::string& first, const std::string& second, double w, double h)
{
    const std::string box = "[0 0 " + Num(w) + " " + Num(h) + "]";
    return VX_MakePdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
                       "<< /Type /Page /Parent 2 0 R /MediaBox " + box + " /Contents 5 0 R >>",
                       "<< /Type /Page /Parent 2 0 R /MediaBox " + box + " /Contents 6 0 R >>",
                       VX_PdfStream("", first), VX_PdfStream("", second)});
}

} // namespace

TEST(TENG_StrokeRenderOracleTest, OutlinesFillWhatTheRasterisersStroke)
{
    const bool haveMu = VX_HaveTool("mutool"), havePoppler = VX_HaveTool("pdftoppm");
    if (!haveMu && !havePoppler)
        GTEST_SKIP() << "neither mutool (mupdf-tools) nor pdftoppm (poppler-utils) is installed";
    std::mt19937 random(60117);
    std::uniform_real_distribution<double> unit(0, 1);
    const double cell = 48;
    std::vector<RenderCase> cases;
    for (int dashed = 0; dashed < 2; ++dashed)
        for (int cap = 0; cap < 3; ++cap)
            for (int join = 0; join < 3; ++join) {
                RenderCase c;
                const int index = static_cast<int>(cases.size());
                const double ox = (index % 6) * cell + 6, oy = (index / 6) * cell + 6, span = cell - 12;
                const auto at = [&](double u, double v) { return TENG_Point{ox + u * span, oy + v * span}; };
                c.start = at(unit(random), unit(random));
                c.closed = !dashed && join % 2 == 1;
                for (int i = 0; i < 4; ++i) {
                    const TENG_Point to = at(unit(random), unit(random));
                    if (i % 2 == 1) {
                        // Gentle or tight, loops included, but no near-cusp:
                        // there the true sweep of the pen fans out, which both
                        // rasterisers' flattening skips.
                        const TENG_Point from = c.steps.empty() ? c.start : c.steps.back().to;
                        TENG_CurveRec curve;
                        do {
                            curve = TENG_CurveRec{{from, at(unit(random), unit(random)),
                                                   at(unit(random), unit(random)), to}};
                        } while (MinSpeed(curve) < 0.5 * span);
                        c.steps.push_back(CurveTo(curve.p[1].x, curve.p[1].y, curve.p[2].x, curve.p[2].y, to.x, to.y));
                    } else {
                        c.steps.push_back(LineTo(to.x, to.y));
                    }
                }
                c.width = 1.5 + 4 * unit(random);
                c.miterLimit = 1.5 + 8 * unit(random);
                c.cap = cap;
                c.join = join;
                c.phase = dashed ? 10 * unit(random) : 0.0;
                if (dashed)
                    c.dashes = {1 + 6 * unit(random), 1 + 4 * unit(random), 0.5 + 3 * unit(random),
                                1 + 4 * unit(random)};
                cases.push_back(c);
            }
    std::string strokes, outlines;
    for (const RenderCase& c : cases) {
        TENG_PathSet source, target;
        InitStrokeSet(source);
        InitStrokeSet(target);
        AddCentreLine(source, c.start, c.steps, c.closed ? 1 : 0);
        CPDF_GraphicsState gs;
        gs.SetLineWidth(c.width);
        gs.SetLineCap(c.cap);
        gs.SetLineJoin(c.join);
        gs.SetMiterLimit(c.miterLimit);
        gs.SetDashPattern(CPDF_DashPattern(c.phase, c.dashes));
        int32_t mode = TENG_kStrokeTrial;
        TENG_StrokeSubPaths(source, 0, -1, target, gs, 1.0, 1.0, c.closed ? 1 : 0, &mode);
        strokes += StrokeContent(c);
        // Outlines abut and overlap along many shared edges (per-segment
        // outlines, dashes, untrimmed corners), which a rasteriser without
        // anti-aliasing may crack along; the engine unites them into regions
        // by the nonzero rule, and so does this before writing them.
        TENG_PathSet united;
        InitStrokeSet(united);
        target.sameDirOverlapFactor = target.oppositeDirOverlapFactor = 0.5;
        target.groupSplit = 0;
        ASSERT_EQ(simplify_path(target, united, 0, 1, TENG_kRuleNonZero, TENG_kRuleNonZero, 1, nullptr), 1);
        outlines += OutlineContent(united);
    }
    VX_TempPath pdf("teng_stroke_oracle", ".pdf");
    pdf.Write(TwoPageDocument(strokes, outlines, 6 * cell, 3 * cell));
    const std::string stem = pdf.Path() + "-out";
    struct Render {
        std::string tool, page1, page2;
    };
    std::vector<Render> renders;
    if (haveMu) {
        ASSERT_EQ(VX_RunTool("mutool draw -q -A 0 -r 600 -c gray -o '" + stem + "-m%d.pgm' '" + pdf.Path() +
                             "' 2>/dev/null"),
                  0);
        renders.push_back({"mutool", stem + "-m1.pgm", stem + "-m2.pgm"});
    }
    if (havePoppler) {
        ASSERT_EQ(VX_RunTool("pdftoppm -aa no -aaVector no -r 600 -gray '" + pdf.Path() + "' '" + stem + "-p'"), 0);
        renders.push_back({"pdftoppm", stem + "-p-1.pgm", stem + "-p-2.pgm"});
    }
    struct Pages {
        int w = 0, h = 0;
        std::vector<unsigned char> stroke, fill;
    };
    std::vector<Pages> pages(renders.size());
    for (std::size_t k = 0; k < renders.size(); ++k) {
        int w2 = 0, h2 = 0;
        ASSERT_TRUE(VX_ReadPgm(renders[k].page1, pages[k].w, pages[k].h, pages[k].stroke)) << renders[k].tool;
        ASSERT_TRUE(VX_ReadPgm(renders[k].page2, w2, h2, pages[k].fill)) << renders[k].tool;
        std::remove(renders[k].page1.c_str());
        std::remove(renders[k].page2.c_str());
        ASSERT_EQ(pages[k].w, w2);
        ASSERT_EQ(pages[k].h, h2);
        ASSERT_EQ(pages[k].w, pages[0].w);
        ASSERT_EQ(pages[k].h, pages[0].h);
    }
    // A pixel counts where the rasterisers agree on the stroke (they flatten
    // curves and measure dashes each their own way) and not within one pixel
    // of an edge of either page. Per case, so that a failure names it.
    const int w = pages[0].w, h = pages[0].h;
    const auto ink = [w](const std::vector<unsigned char>& img, int x, int y) { return img[y * w + x] < 128; };
    const auto near = [&](const std::vector<unsigned char>& img, int x, int y, bool value) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int xx = x + dx, yy = y + dy;
                if (xx >= 0 && yy >= 0 && xx < w && yy < h && ink(img, xx, yy) == value)
                    return true;
            }
        return false;
    };
    const double scale = 600.0 / 72.0;
    const int size = static_cast<int>(cell * scale);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const int x0 = static_cast<int>((i % 6) * cell * scale);
        const int y1 = h - static_cast<int>((i / 6) * cell * scale);
        std::vector<int> bad(pages.size(), 0);
        for (int y = std::max(0, y1 - size); y < y1; ++y) {
            for (int x = x0; x < std::min(w, x0 + size); ++x) {
                const bool reference = ink(pages[0].stroke, x, y);
                bool agreed = true;
                for (const Pages& p : pages)
                    agreed = agreed && ink(p.stroke, x, y) == reference;
                if (!agreed)
                    continue;
                for (std::size_t k = 0; k < pages.size(); ++k) {
                    const bool ours = ink(pages[k].fill, x, y);
                    if (ours != reference && !(near(pages[k].stroke, x, y, ours) && near(pages[k].fill, x, y, reference)))
                        ++bad[k];
                }
            }
        }
        // MuPDF may leave a hairline crack (a dozen pixels) where two
        // contours of the united outline meet along a shared edge; a
        // misplaced dash end or a wrong join costs hundreds.
        for (std::size_t k = 0; k < pages.size(); ++k)
            EXPECT_LE(bad[k], 16) << renders[k].tool << " case " << i << " cap " << cases[i].cap << " join "
                                 << cases[i].join << (cases[i].dashes.empty() ? "" : " dashed")
                                 << (cases[i].closed ? " closed" : "");
    }
}
