// The conservative polygon fill against two independent rasterisers: random
// convex polygons, some crossing the page edge, are written as PDF paths and
// rendered without anti-aliasing by poppler's pdftoppm and MuPDF's mutool at
// the same device size. Every pixel they paint must be painted here, and
// nothing painted here may lie more than one pixel beyond their painting.

#include "REND/REND_BitmapGraphics.h"
#include "REND/REND_OneBitBitmap.h"

#include "testsupport/VX_TestPdf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr int kSize = 48;
constexpr int kPolygons = 100;

struct Pt {
    double x, y;
};

double Cross(const Pt& o, const Pt& a, const Pt& b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Andrew's monotone chain.
std::vector<Pt> Hull(std::vector<Pt> p) {
    std::sort(p.begin(), p.end(), [](const Pt& a, const Pt& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<Pt> h(2 * p.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && Cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    for (std::size_t i = p.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && Cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    h.resize(k - 1);
    return h;
}

double Area(const std::vector<Pt>& p) {
    double a = 0;
    for (std::size_t i = 0; i < p.size(); ++i) a += Cross({0, 0}, p[i], p[(i + 1) % p.size()]);
    return a / 2;
}

// Random convex polygons in device space, coordinates on a 1/64 grid so that
// the PDF text and the fixed-point values are exactly the same numbers.
std::vector<std::vector<Pt>> MakePolygons() {
    std::mt19937 rng(20261217);
    auto coord = [&](double lo, double hi) { return lo + (hi - lo) * (rng() % 4097) / 4096.0; };
    std::vector<std::vector<Pt>> polygons;
    while (static_cast<int>(polygons.size()) < kPolygons) {
        int n = 3 + static_cast<int>(rng() % 6);
        double cx = coord(-4, kSize + 4), cy = coord(-4, kSize + 4), r = coord(2, 20);
        std::vector<Pt> pts;
        for (int i = 0; i < n; ++i)
            pts.push_back({std::round((cx + coord(-r, r)) * 64) / 64, std::round((cy + coord(-r, r)) * 64) / 64});
        std::vector<Pt> hull = Hull(pts);
        if (hull.size() >= 3 && std::fabs(Area(hull)) > 6) polygons.push_back(hull);
    }
    return polygons;
}

// One page per polygon; the page is the device square grown by margin on
// every side, the content in the device square's PDF coordinates.
std::string MakeDocument(const std::vector<std::vector<Pt>>& polygons, int margin) {
    std::vector<std::string> bodies = {"<< /Type /Catalog /Pages 2 0 R >>", ""};
    std::string kids;
    for (const auto& poly : polygons) {
        std::ostringstream content;
        content.precision(10);
        for (std::size_t i = 0; i < poly.size(); ++i)
            content << poly[i].x << " " << kSize - poly[i].y << (i == 0 ? " m\n" : " l\n");
        content << "h f\n";
        int page = static_cast<int>(bodies.size()) + 1;
        kids += std::to_string(page) + " 0 R ";
        const std::string lo = std::to_string(-margin), hi = std::to_string(kSize + margin);
        bodies.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [" + lo + " " + lo + " " + hi + " " + hi +
                         "] /Contents " + std::to_string(page + 1) + " 0 R >>");
        bodies.push_back("<< /Length " + std::to_string(content.str().size()) + " >>\nstream\n" + content.str() +
                         "endstream");
    }
    bodies[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(polygons.size()) + " >>";
    return VX_MakePdf(bodies);
}

// The device square of a PBM (P4) file whose page had the given margin, as
// rows of booleans; empty when unreadable.
std::vector<std::vector<bool>> ReadPbm(const std::string& path, int margin) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    in >> magic;
    if (magic != "P4") return {};
    auto number = [&]() {
        in >> std::ws;
        while (in.peek() == '#') {
            std::string comment;
            std::getline(in, comment);
            in >> std::ws;
        }
        int v = 0;
        in >> v;
        return v;
    };
    int w = number(), h = number();
    in.get();
    std::vector<std::vector<bool>> rows(h, std::vector<bool>(w));
    std::vector<char> line((w + 7) / 8);
    for (int y = 0; y < h; ++y) {
        in.read(line.data(), static_cast<std::streamsize>(line.size()));
        for (int x = 0; x < w; ++x) rows[y][x] = (line[x / 8] >> (7 - x % 8)) & 1;
    }
    if (!in || w < kSize + 2 * margin || h < kSize + 2 * margin) return {};
    std::vector<std::vector<bool>> square(kSize, std::vector<bool>(kSize));
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) square[y][x] = rows[y + margin][x + margin];
    return square;
}

bool HaveTool(const char* command) { return std::system((std::string(command) + " > /dev/null 2>&1").c_str()) == 0; }

using Raster = std::vector<std::vector<bool>>;

TEST(REND_Oracle, ConservativeFillCoversPopplerAndMuPdf) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/rend_oracle_XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    ASSERT_NE(mkdtemp(buf.data()), nullptr);
    const std::string dir = buf.data();
    const std::vector<std::vector<Pt>> polygons = MakePolygons();
    // Poppler renders the device square itself, so polygons cross its page
    // edges. MuPDF's unantialiased mode misplaces rows of paths that cross
    // the page edge (its own antialiased rendering disagrees with it), so it
    // gets a page with a margin around the square.
    const int muMargin = 32;
    std::ofstream(dir + "/polygons.pdf", std::ios::binary) << MakeDocument(polygons, 0);
    std::ofstream(dir + "/margin.pdf", std::ios::binary) << MakeDocument(polygons, muMargin);

    // Each tool's raster of every page.
    std::vector<std::pair<std::string, std::vector<Raster>>> oracles;
    if (HaveTool("pdftoppm -v")) {
        EXPECT_EQ(std::system(("pdftoppm -aa no -aaVector no -r 72 -mono '" + dir + "/polygons.pdf' '" + dir + "/p'").c_str()), 0);
        std::vector<Raster> pages;
        for (int k = 1; k <= kPolygons; ++k) {
            char name[16];
            // pdftoppm pads page numbers to the width of the last one.
            std::snprintf(name, sizeof name, "/p-%0*d.pbm", static_cast<int>(std::to_string(kPolygons).size()), k);
            pages.push_back(ReadPbm(dir + name, 0));
        }
        oracles.emplace_back("pdftoppm", pages);
    }
    if (HaveTool("mutool -v")) {
        EXPECT_EQ(std::system(("mutool draw -q -A 0 -r 72 -c mono -o '" + dir + "/m-%d.pbm' '" + dir + "/margin.pdf' 2>/dev/null").c_str()), 0);
        std::vector<Raster> pages;
        for (int k = 1; k <= kPolygons; ++k) pages.push_back(ReadPbm(dir + "/m-" + std::to_string(k) + ".pbm", muMargin));
        oracles.emplace_back("mutool", pages);
    }
    std::system(("rm -rf '" + dir + "'").c_str());
    if (oracles.empty()) GTEST_SKIP() << "neither pdftoppm (poppler-utils) nor mutool (mupdf-tools) is installed";

    std::vector<int> oraclePixels(oracles.size());
    for (int k = 0; k < kPolygons; ++k) {
        REND_OneBitBitmap bitmap;
        bitmap.SetSize(kSize, kSize, 1, 0, 0);
        bitmap.Clear();
        REND_BitmapGraphics g;
        g.SetBitmap(&bitmap);
        std::vector<REND_FixedPoint2> pts;
        for (const Pt& p : polygons[k]) pts.push_back({REND_FixFromDouble(p.x), REND_FixFromDouble(p.y)});
        const REND_FixedPoint on[1] = {REND_ONE};
        g.FillPolygon(pts.data(), on, static_cast<int>(pts.size()));

        Raster painted(kSize, std::vector<bool>(kSize));  // by any oracle
        for (std::size_t t = 0; t < oracles.size(); ++t) {
            const std::string& tool = oracles[t].first;
            const Raster& oracle = oracles[t].second[k];
            ASSERT_EQ(oracle.size(), static_cast<std::size_t>(kSize)) << tool << " page " << k + 1;
            for (int y = 0; y < kSize; ++y)
                for (int x = 0; x < kSize; ++x) {
                    if (!oracle[y][x]) continue;
                    painted[y][x] = true;
                    ++oraclePixels[t];
                    EXPECT_TRUE(bitmap.GetPixel(x, y)) << tool << " paints (" << x << ", " << y << ") of polygon " << k;
                }
        }
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                if (!bitmap.GetPixel(x, y)) continue;
                bool near = false;
                for (int dy = -1; dy <= 1 && !near; ++dy)
                    for (int dx = -1; dx <= 1 && !near; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        near = nx >= 0 && ny >= 0 && nx < kSize && ny < kSize && painted[ny][nx];
                    }
                EXPECT_TRUE(near) << "(" << x << ", " << y << ") of polygon " << k << " lies beyond the oracles";
            }
    }
    for (std::size_t t = 0; t < oracles.size(); ++t) EXPECT_GT(oraclePixels[t], kPolygons * 4) << oracles[t].first;
}

}  // namespace
