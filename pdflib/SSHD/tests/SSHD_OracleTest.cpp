// Shading outlines against two independent renderers: each shading is drawn
// by poppler's pdftoppm and MuPDF's mutool without anti-aliasing, and so is
// its outline, written as a PDF path and filled with the nonzero rule. The
// filled outline must cover every pixel the shading paints, and may reach at
// most one pixel beyond it; this holds the unpainted holes of radial
// shadings (the inner disc of concentric circles, the region common to two
// overlapping circles) to account as well.
//
// The outline is computed in an output space given by a matrix (identity, a
// mirroring one like a device's, a rotation with scaling) and drawn back
// through the matrix's inverse. The page has a margin around the square
// that is compared, and everything is clipped to that square: MuPDF's
// unantialiased mode misplaces rows of paths that cross the page edge.

#include "SSHD/SSHD_ShadingToPath.h"

#include "SSHD_TestShadings.h"
#include "testsupport/VX_TestPdf.h"
#include "testsupport/VX_Tools.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr int kSize = 64;
constexpr int kMargin = 16;

using Raster = std::vector<std::vector<bool>>;

struct Case {
    std::string name;
    std::string dict;  // PDF text of the shading dictionary
    std::string data;  // mesh data: the shading is a stream when not empty
    // Poppler misdraws a few extended radial shadings (the extension of a
    // larger start circle, two overlapping circles both extended, the cone
    // short of its apex); MuPDF and the shading's definition agree there.
    bool popplerWrong = false;
};

// The function-based case needs a function of two inputs, a stream: "FUNC"
// in its dictionary stands for it. The outline does not read the function,
// so the in-memory shading gets a one-input function in its place.
const char* const kTwoInputFunction = "{ add 0.15 mul 0.2 add }";
const char* const kOneInputFunction = "<< /FunctionType 2 /Domain [0 1] /C0 [0.2] /C1 [0.5] /N 1 >>";

std::string Replace(std::string text, const std::string& what, const std::string& by) {
    const std::size_t at = text.find(what);
    return at == std::string::npos ? text : text.replace(at, what.size(), by);
}

const char* const kGrey = "/Function << /FunctionType 2 /Domain [0 1] /C0 [0.1] /C1 [0.6] /N 1 >>";

Case Radial(const std::string& name, const std::string& coords, const std::string& extend,
            bool popplerWrong = false) {
    return {name,
            "<< /ShadingType 3 /ColorSpace /DeviceGray /Coords [" + coords + "] /Extend [" + extend + "] " + kGrey +
                " >>",
            "", popplerWrong};
}

Case Axial(const std::string& name, const std::string& coords, const std::string& extend) {
    return {name,
            "<< /ShadingType 2 /ColorSpace /DeviceGray /Coords [" + coords + "] /Extend [" + extend + "] " + kGrey +
                " >>",
            ""};
}

const char* const kMeshEncoding =
    "/ColorSpace /DeviceGray /BitsPerCoordinate 8 /BitsPerComponent 8 /Decode [0 64 0 64 0 1]";

// Points on a 1/4 grid (coordinates 0 to 63.75 in 8 bits), grey 0 to 0.6.
void Point(SSHD_BitWriter& w, double x, double y) {
    w.Put(static_cast<std::uint32_t>(x * 4), 8);
    w.Put(static_cast<std::uint32_t>(y * 4), 8);
}

std::vector<Case> Cases() {
    std::vector<Case> cases = {
        Axial("axial", "10 20 50 40", "false false"),
        Axial("axial extended", "20 10 40 50", "true true"),
        Axial("axial start extended", "44 30 20 34", "true false"),
        Radial("concentric, hole", "32 32 8 32 32 24", "false false"),
        Radial("nested, larger extended", "32 32 24 30 34 6", "true false"),
        Radial("nested, smaller extended", "28 30 6 34 32 26", "true false"),
        Radial("cone up to the apex", "16 32 12 40 32 4", "false true", true),
        Radial("wedge beyond the larger circle", "20 32 10 44 32 5", "true false", true),
        Radial("overlapping, lens hole", "24 32 14 40 32 14", "false false"),
        Radial("overlapping, both extended", "24 30 16 36 34 8", "true true", true),
        Radial("separate", "14 20 8 46 40 10", "false false"),
        {"function-based",
         "<< /ShadingType 1 /ColorSpace /DeviceGray /Domain [0 1 0 1] /Matrix [30 10 -10 30 20 8] /Function FUNC "
         ">>",
         ""},
    };
    {
        SSHD_BitWriter w;
        const double tri[2][3][2] = {{{4, 4}, {40, 10}, {10, 50}}, {{60, 60}, {30, 56}, {56, 20}}};
        for (const auto& t : tri)
            for (const auto& v : t) {
                w.Put(0, 8);
                Point(w, v[0], v[1]);
                w.Put(100, 8);
            }
        cases.push_back({"free-form triangles", std::string("<< /ShadingType 4 /BitsPerFlag 8 ") + kMeshEncoding + " >>",
                         w.Bytes()});
    }
    {
        SSHD_BitWriter w;
        for (double y : {6.0, 30.0, 58.0})
            for (double x : {6.0, 24.0, 50.0}) {
                Point(w, x + y / 8, y + x / 10);
                w.Put(static_cast<std::uint32_t>(x + y), 8);
            }
        cases.push_back({"lattice", std::string("<< /ShadingType 5 /VerticesPerRow 3 ") + kMeshEncoding + " >>",
                         w.Bytes()});
    }
    {
        // A Coons patch with bulging and pinched sides, and a second one
        // sharing its right side (flag 2: the previous p33 ... p30).
        SSHD_BitWriter w;
        w.Put(0, 8);
        const double ring[12][2] = {{6, 6},   {2, 20},  {10, 30}, {6, 44},  {16, 50}, {24, 40},
                                    {32, 46}, {28, 34}, {36, 20}, {30, 8},  {22, 2},  {14, 10}};
        for (const auto& p : ring) Point(w, p[0], p[1]);
        for (int k = 0; k < 4; ++k) w.Put(40 * k, 8);
        w.Put(2, 8);
        const double more[8][2] = {{44, 6}, {50, 16}, {58, 8}, {60, 30}, {52, 40}, {60, 50}, {48, 56}, {40, 48}};
        for (const auto& p : more) Point(w, p[0], p[1]);
        w.Put(20, 8);
        w.Put(150, 8);
        cases.push_back({"Coons patches", std::string("<< /ShadingType 6 /BitsPerFlag 8 ") + kMeshEncoding + " >>",
                         w.Bytes()});
    }
    {
        SSHD_BitWriter w;
        w.Put(0, 8);
        const double ring[12][2] = {{8, 8},   {8, 24},  {4, 40},  {8, 56},  {24, 60}, {40, 52},
                                    {56, 56}, {52, 40}, {60, 24}, {56, 8},  {40, 4},  {24, 12}};
        for (const auto& p : ring) Point(w, p[0], p[1]);
        const double inner[4][2] = {{20, 20}, {24, 44}, {44, 40}, {40, 24}};
        for (const auto& p : inner) Point(w, p[0], p[1]);
        for (int k = 0; k < 4; ++k) w.Put(30 * k, 8);
        cases.push_back({"tensor patch", std::string("<< /ShadingType 7 /BitsPerFlag 8 ") + kMeshEncoding + " >>",
                         w.Bytes()});
    }
    return cases;
}

std::string Number(double v) {
    std::ostringstream os;
    os.precision(12);
    os << (std::fabs(v) < 1e-12 ? 0.0 : v);
    return os.str();
}

std::string PathOperators(const GRPH_Path& path) {
    std::string s;
    int point = 0;
    auto pt = [&]() {
        const GRPH_Point& p = path.GetPoint(point++);
        return Number(p.x) + " " + Number(p.y) + " ";
    };
    for (int k = 0; k < path.GetOperatorCount(); ++k) {
        switch (path.GetOperator(k)) {
        case GRPH_PathOperator::MoveTo:
            s += pt() + "m\n";
            break;
        case GRPH_PathOperator::LineTo:
            s += pt() + "l\n";
            break;
        case GRPH_PathOperator::CurveTo: {
            const std::string a = pt(), b = pt(), c = pt();
            s += a + b + c + "c\n";
            break;
        }
        case GRPH_PathOperator::ClosePath:
            s += "h\n";
            break;
        default:
            ADD_FAILURE() << "unexpected operator " << path.GetOperator(k);
        }
    }
    return s;
}

std::string Stream(const std::string& dict, const std::string& data) {
    // The dictionary text ends in ">>": the length goes in before it.
    return dict.substr(0, dict.size() - 2) + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data +
           "\nendstream";
}

// Pages in pairs: the shading, then its outline (one string each).
std::string MakeDocument(const std::vector<Case>& cases, const std::vector<std::string>& outlines) {
    std::vector<std::string> bodies = {"<< /Type /Catalog /Pages 2 0 R >>", ""};
    std::string kids;
    const std::string lo = std::to_string(-kMargin), hi = std::to_string(kSize + kMargin);
    const std::string clip = "0 0 " + std::to_string(kSize) + " " + std::to_string(kSize) + " re W n\n";
    auto page = [&](const std::string& content, const std::string& resources) {
        const int number = static_cast<int>(bodies.size()) + 1;
        kids += std::to_string(number) + " 0 R ";
        bodies.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [" + lo + " " + lo + " " + hi + " " + hi +
                         "] /Resources " + resources + " /Contents " + std::to_string(number + 1) + " 0 R >>");
        bodies.push_back(Stream("<< >>", "q " + clip + content + "Q\n"));
    };
    for (std::size_t k = 0; k < outlines.size(); ++k) {
        const Case& c = cases[k % cases.size()];
        std::string dict = c.dict;
        if (dict.find("FUNC") != std::string::npos) {
            dict = Replace(dict, "FUNC", std::to_string(bodies.size() + 1) + " 0 R");
            bodies.push_back(Stream("<< /FunctionType 4 /Domain [0 1 0 1] /Range [0 1] >>", kTwoInputFunction));
        }
        const int shadingObject = static_cast<int>(bodies.size()) + 1;
        bodies.push_back(c.data.empty() ? dict : Stream(dict, c.data));
        page("/Sh0 sh\n", "<< /Shading << /Sh0 " + std::to_string(shadingObject) + " 0 R >> >>");
        page(outlines[k], "<< >>");
    }
    bodies[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(2 * outlines.size()) + " >>";
    return VX_MakePdf(bodies);
}

// The compared square of a PGM (P5) page: set where the grey is below the
// threshold; empty when unreadable.
Raster ReadPgm(const std::string& path, int threshold) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    in >> magic;
    if (magic != "P5") return {};
    int w = 0, h = 0, maxval = 0;
    in >> w >> h >> maxval;
    in.get();
    std::vector<unsigned char> pixels(static_cast<std::size_t>(w) * h);
    in.read(reinterpret_cast<char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
    if (!in || w < kSize + 2 * kMargin || h < kSize + 2 * kMargin) return {};
    Raster square(kSize, std::vector<bool>(kSize));
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            square[y][x] = pixels[static_cast<std::size_t>(y + kMargin) * w + x + kMargin] < threshold;
    return square;
}

bool Near(const Raster& r, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx >= 0 && ny >= 0 && nx < kSize && ny < kSize && r[ny][nx]) return true;
        }
    return false;
}

TEST(SSHD_Oracle, OutlinesCoverWhatTheShadingPaints) {
    const bool poppler = VX_HaveTool("pdftoppm"), mupdf = VX_HaveTool("mutool");
    if (!poppler && !mupdf) GTEST_SKIP() << "neither pdftoppm (poppler-utils) nor mutool (mupdf-tools) is installed";

    const std::vector<Case> cases = Cases();
    // Output spaces: the page itself, rows downwards, and a turned and scaled one.
    const GRPH_Matrix matrices[] = {GRPH_Matrix(), GRPH_Matrix(1, 0, 0, -1, 0, kSize),
                                    GRPH_Matrix(1.2, 0.9, -0.9, 1.2, 10, -20)};
    SSHD_TestDoc t;
    std::vector<std::string> outlines;
    for (const GRPH_Matrix& m : matrices) {
        GRPH_Rect area(0, 0, kSize, kSize);
        area.Transform(m);
        area.Normalize();
        const GRPH_Matrix back = m.Invert();
        for (const Case& c : cases) {
            const std::string dict = Replace(c.dict, "FUNC", kOneInputFunction);
            const CPDF_Shading shading = c.data.empty() ? t.Dict(dict) : t.Stream(dict, c.data);
            const CPDF_Path path = SSHD_ShadingToPath(shading, m, area, 0);
            outlines.push_back(Number(back.a) + " " + Number(back.b) + " " + Number(back.c) + " " + Number(back.d) +
                               " " + Number(back.e) + " " + Number(back.f) + " cm\n" + PathOperators(path) + "f\n");
        }
    }

    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/sshd_oracle_XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    ASSERT_NE(mkdtemp(buf.data()), nullptr);
    const std::string dir = buf.data();
    std::ofstream(dir + "/outlines.pdf", std::ios::binary) << MakeDocument(cases, outlines);
    const int pages = static_cast<int>(2 * outlines.size());

    struct Oracle {
        std::string tool;
        std::vector<std::string> files;
    };
    std::vector<Oracle> oracles;
    if (poppler) {
        EXPECT_EQ(VX_RunTool("pdftoppm -gray -aa no -aaVector no -r 72 '" + dir + "/outlines.pdf' '" + dir + "/p'"), 0);
        Oracle o{"pdftoppm", {}};
        const int width = static_cast<int>(std::to_string(pages).size());
        for (int k = 1; k <= pages; ++k) {
            char name[32];
            std::snprintf(name, sizeof name, "/p-%0*d.pgm", width, k);
            o.files.push_back(dir + name);
        }
        oracles.push_back(o);
    }
    if (mupdf) {
        EXPECT_EQ(VX_RunTool("mutool draw -q -A 0 -r 72 -c gray -o '" + dir + "/m-%d.pgm' '" + dir +
                             "/outlines.pdf' 2>/dev/null"),
                  0);
        Oracle o{"mutool", {}};
        for (int k = 1; k <= pages; ++k) o.files.push_back(dir + "/m-" + std::to_string(k) + ".pgm");
        oracles.push_back(o);
    }

    for (const Oracle& o : oracles) {
        for (std::size_t k = 0; k < outlines.size(); ++k) {
            const std::string what = o.tool + ": " + cases[k % cases.size()].name + ", matrix " +
                                     std::to_string(k / cases.size());
            // The shading's greys stay below 0.65; the outline is black.
            const Raster painted = ReadPgm(o.files[2 * k], 250);
            const Raster filled = ReadPgm(o.files[2 * k + 1], 128);
            ASSERT_EQ(painted.size(), static_cast<std::size_t>(kSize)) << what;
            ASSERT_EQ(filled.size(), static_cast<std::size_t>(kSize)) << what;
            if (o.tool == "pdftoppm" && cases[k % cases.size()].popplerWrong) continue;
            // Within a pixel both ways: neither tool's shading raster matches
            // its own path fill more closely (MuPDF's unantialiased shadings
            // sit up to a row lower than its fills, poppler's circles reach a
            // pixel further). The two outermost rings, where the clip meets
            // the shading, are not judged.
            int paintedCount = 0, reported = 0;
            for (int y = 2; y < kSize - 2; ++y)
                for (int x = 2; x < kSize - 2; ++x) {
                    if (painted[y][x]) ++paintedCount;
                    if (painted[y][x] && !Near(filled, x, y) && reported++ < 4)
                        ADD_FAILURE() << what << ": painted (" << x << ", " << y << ") lies outside the outline";
                    if (filled[y][x] && !Near(painted, x, y) && reported++ < 4)
                        ADD_FAILURE() << what << ": outline pixel (" << x << ", " << y
                                      << ") lies more than a pixel beyond the painting";
                }
            EXPECT_GT(paintedCount, 100) << what;
        }
    }
    VX_RunTool("rm -rf '" + dir + "'");
}

}  // namespace
