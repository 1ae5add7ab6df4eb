#pragma once
// Generated pages on which trapping is slowest for their size, each the
// shape of a kind of real page: outlines that lie on one another, share
// their edges or cross themselves. Every object carries its object tag,
// numbered from 1, as on the generated rectangle pages (VX_BenchTrapPage.h).

#include <cmath>
#include <cstdio>
#include <string>

#include "TPDF/mark/TPDF_MarkUtils.h"

enum class VX_HardPage {
    Halo,       // two labels, each over a halo of 400 white copies of itself
    Dot,        // one dot drawn 120 times in the same place
    Facets,     // 500 facets of a mesh, each filled and outlined, sharing edges
    Grids,      // a plot over a grid over a finer grid
    Crossings,  // one stroked path crossing itself 100,000 times
};

inline const char* VX_HardPageName(VX_HardPage page)
{
    switch (page) {
    case VX_HardPage::Halo:
        return "halo";
    case VX_HardPage::Dot:
        return "dot";
    case VX_HardPage::Facets:
        return "facets";
    case VX_HardPage::Grids:
        return "grids";
    case VX_HardPage::Crossings:
        return "crossings";
    }
    return "";
}

// Appends the tagged object `body` (a whole object: colour and painting).
inline void VX_HardPageObject(std::string& content, int& tag, const std::string& body)
{
    content += "/" + TPDF_MakeObjectTag(++tag, 0) + " BMC " + body + " EMC\n";
}

// A label as glyphs draw it: an outline "S" of curves 18 pt high, and a
// ring (an "o": outer and inner contour) beside it, at (x, y).
inline std::string VX_HardPageLabel(double x, double y)
{
    // Operators and their points, relative to (x, y).
    struct Step {
        char op;
        double p[6];
    };
    static const Step steps[] = {
        {'m', {10, 16}}, {'c', {6, 19, 1, 17, 1, 13}}, {'c', {1, 9, 10, 9, 10, 5}}, {'c', {10, 2, 4, 1, 1, 3}},
        {'l', {1, 0.5}}, {'c', {4, -1.5, 12, -1, 12, 5}}, {'c', {12, 10, 3, 10, 3, 13}},
        {'c', {3, 16, 7, 17, 10, 14}}, {'h', {}},
        // the "o": outer contour counter-clockwise, inner clockwise
        {'m', {22, 6}}, {'c', {22, 14, 32, 14, 32, 6}}, {'c', {32, -2, 22, -2, 22, 6}}, {'h', {}},
        {'m', {24, 6}}, {'c', {24, -0.5, 30, -0.5, 30, 6}}, {'c', {30, 12, 24, 12, 24, 6}}, {'h', {}},
    };
    std::string path;
    char text[40];
    for (const Step& step : steps) {
        const int points = step.op == 'c' ? 3 : step.op == 'h' ? 0 : 1;
        for (int k = 0; k < points; ++k) {
            std::snprintf(text, sizeof text, "%.3f %.3f ", x + step.p[2 * k], y + step.p[2 * k + 1]);
            path += text;
        }
        path += step.op;
        path += ' ';
    }
    return path;
}

// A circle of radius r about (x, y) as four curves.
inline std::string VX_HardPageDisc(double x, double y, double r)
{
    const double k = 0.5523 * r;
    char text[400];
    std::snprintf(text, sizeof text,
                  "%.3f %.3f m %.3f %.3f %.3f %.3f %.3f %.3f c %.3f %.3f %.3f %.3f %.3f %.3f c "
                  "%.3f %.3f %.3f %.3f %.3f %.3f c %.3f %.3f %.3f %.3f %.3f %.3f c h",
                  x + r, y, x + r, y + k, x + k, y + r, x, y + r, x - k, y + r, x - r, y + k, x - r, y, x - r, y - k,
                  x - k, y - r, x, y - r, x + k, y - r, x + r, y - k, x + r, y);
    return text;
}

// The size of each hard page; the defaults are the benchmark's pages. Tests
// in a sanitizer build take smaller pages of the same kind.
struct VX_HardPageScale {
    int haloCopies = 400;        // white copies around each label
    const char* haloInk = "0 0 0 0";  // the copies' CMYK (a tint traps against the ground beneath)
    int dotCopies = 120;         // times the dot is drawn
    int facetRows = 20;          // rows of 25 facets
    int gridWidth = 400;         // the frame's width in points (a multiple of 40), its height 3/4 of it
    int starPoints = 1001;       // the star polygon {starPoints/starStep}, the two prime to each
    int starStep = 101;          // other: starPoints * (starStep - 1) crossings
    // Each facet's outline its own object after its fill, as the page input
    // hands the engine a path filled and stroked in two colours (a path that
    // is one object traps nothing against its own outline).
    bool facetOutlinesApart = false;
};

inline std::string VX_HardPageContent(VX_HardPage page, const VX_HardPageScale& scale = {})
{
    std::string content;
    int tag = 0;
    char text[200];
    const double pi = std::acos(-1.0);
    switch (page) {
    case VX_HardPage::Halo:
        // A light tint with a disc beside, then each label over its halo.
        VX_HardPageObject(content, tag, "0.1 0.05 0 0 k 100 300 300 200 re f");
        VX_HardPageObject(content, tag, "0 0.8 0.6 0 k " + VX_HardPageDisc(330, 400, 40) + " f");
        for (const double y : {340.0, 420.0}) {
            for (int k = 0; k < scale.haloCopies; ++k) {
                const double a = 2 * pi * k / scale.haloCopies;
                VX_HardPageObject(content, tag,
                                  std::string(scale.haloInk) + " k " +
                                      VX_HardPageLabel(150 + 1.2 * std::cos(a), y + 1.2 * std::sin(a)) + " f");
            }
            VX_HardPageObject(content, tag, "0 0 0 1 k " + VX_HardPageLabel(150, y) + " f");
        }
        break;
    case VX_HardPage::Dot:
        VX_HardPageObject(content, tag, "0 0 1 0 k 200 300 200 200 re f");
        for (int k = 0; k < scale.dotCopies; ++k)
            VX_HardPageObject(content, tag, "0.9 0 0 0 k " + VX_HardPageDisc(300, 400, 2.5) + " f");
        break;
    case VX_HardPage::Facets: {
        // A wavy 25 x 20 mesh; each facet filled in one of four tints and
        // outlined 0.2 pt, the next facets drawing over the shared edges.
        static const char* tints[4] = {"0 0.45 0.9 0", "0 0.2 0.9 0", "0 0.6 1 0.1", "0 0.1 0.7 0"};
        const auto at = [&](int i, int j, double& x, double& y) {
            x = 100 + 16 * i + 3 * std::sin(0.7 * j + 0.3 * i);
            y = 250 + 16 * j + 3 * std::cos(0.5 * i - 0.2 * j);
        };
        for (int j = 0; j < scale.facetRows; ++j)
            for (int i = 0; i < 25; ++i) {
                double x[4], y[4];
                at(i, j, x[0], y[0]);
                at(i + 1, j, x[1], y[1]);
                at(i + 1, j + 1, x[2], y[2]);
                at(i, j + 1, x[3], y[3]);
                std::snprintf(text, sizeof text, "%.3f %.3f m %.3f %.3f l %.3f %.3f l %.3f %.3f l h", x[0], y[0], x[1],
                              y[1], x[2], y[2], x[3], y[3]);
                const std::string tint = tints[(i + 2 * j) % 4];
                if (scale.facetOutlinesApart) {
                    VX_HardPageObject(content, tag, tint + " k " + text + " f");
                    VX_HardPageObject(content, tag, std::string("0 0 0 0.8 K 0.2 w ") + text + " S");
                } else {
                    VX_HardPageObject(content, tag, tint + " k 0 0 0 0.8 K 0.2 w " + text + " B");
                }
            }
        break;
    }
    case VX_HardPage::Grids: {
        // A 0.25 pt grid every 2 pt, a 0.5 pt grid every 10 pt over it, then
        // a plot of 2,000 points, 1 pt wide, over a tinted frame (400 by 300
        // pt; a smaller frame keeps the grids' spacing and has fewer lines
        // and points).
        const int w = scale.gridWidth, h = scale.gridWidth * 3 / 4;
        std::snprintf(text, sizeof text, "0.05 0 0.1 0 k 100 300 %d %d re f", w, h);
        VX_HardPageObject(content, tag, text);
        for (int pass = 0; pass < 2; ++pass) {
            const double step = pass == 0 ? 2.0 : 10.0;
            const char* ink = pass == 0 ? "0 0 0 0.3 K 0.25 w" : "0 0 0 0.6 K 0.5 w";
            for (double x = 100; x <= 100 + w + 0.001; x += step) {
                std::snprintf(text, sizeof text, "%s %.3f 300 m %.3f %d l S", ink, x, x, 300 + h);
                VX_HardPageObject(content, tag, text);
            }
            for (double y = 300; y <= 300 + h + 0.001; y += step) {
                std::snprintf(text, sizeof text, "%s 100 %.3f m %d %.3f l S", ink, y, 100 + w, y);
                VX_HardPageObject(content, tag, text);
            }
        }
        std::string plot = "1 0 0.2 0 K 1 w 1 j";
        for (int k = 0; k <= 5 * w; ++k) {
            const double x = 100 + 0.2 * k,
                         y = 300 + h / 2 + (h / 10 * 4) * std::sin(x / 17.0) * std::cos(x / 53.0);
            std::snprintf(text, sizeof text, " %.3f %.3f %s", x, y, k == 0 ? "m" : "l");
            plot += text;
        }
        VX_HardPageObject(content, tag, plot + " S");
        break;
    }
    case VX_HardPage::Crossings: {
        // The star polygon {1001/101}: 1,001 chords, each crossing 200 others
        // (100,100 crossings), stroked 0.3 pt over a tint.
        VX_HardPageObject(content, tag, "0 0.1 0.3 0 k 50 200 500 500 re f");
        std::string star = "0.8 0.3 0 0 K 0.3 w 1 j";
        const int n = scale.starPoints, step = scale.starStep;
        for (int k = 0; k <= n; ++k) {
            const double a = 2 * pi * ((static_cast<long>(k) * step) % n) / n;
            std::snprintf(text, sizeof text, " %.3f %.3f %s", 300 + 240 * std::cos(a), 450 + 240 * std::sin(a),
                          k == 0 ? "m" : "l");
            star += text;
        }
        VX_HardPageObject(content, tag, star + " S");
        break;
    }
    }
    return content;
}
