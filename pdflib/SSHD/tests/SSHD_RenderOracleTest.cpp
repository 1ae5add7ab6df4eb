// Shadings of every type in DeviceGray and DeviceCMYK, rendered here and by
// two independent rasterisers without anti-aliasing: MuPDF's mutool draw
// (-A 0, gray and CMYK output) and poppler's pdftoppm (-aa no, gray output).
// Coverage within one pixel both ways: every pixel an oracle paints lies
// within one pixel (its eight neighbours) of pixels painted here, and every
// pixel painted here within one pixel of pixels the oracles paint (the
// polygon fill here is conservative, the oracles sample pixel centres).
// Colours: where a pixel and its eight neighbours are painted by both, every
// component agrees within kTolerance steps of 255 (see below); poppler's
// colours are compared for gray only, since it renders CMYK as gray here.
//
// The shadings never paint white (gray at most 0.85, CMYK black at least
// 0.2), so the oracles' painted pixels are the ones that are not white.

#include "SSHD/SSHD_RenderShading.h"

#include "CPDF/shading/CPDF_Shading.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "REND/REND_BitmapGraphics.h"
#include "REND/REND_CarbonCopyBitmap.h"
#include "REND/REND_FullColorBitmap.h"

#include "testsupport/VX_TestPdf.h"
#include "testsupport/VX_Tools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kSize = 64;    // the device square, one pixel per unit
constexpr int kMargin = 16;  // page margin around it (MuPDF misplaces rows at page edges)
// Colour agreement in 8-bit steps: the oracle's colour at a pixel against
// ours at that pixel or one of its eight neighbours. The oracles sample the
// shading at pixel centres and evaluate functions exactly or with their own
// tables and patch subdivisions; here spans start from pixel corners, with a
// 512-sample table (axial, radial) or a 64 x 64 grid (function-based), and
// patches are cut into flat bilinear pieces. The largest differences (up to
// 12) are on the steep radial gradients of these 64-pixel cases.
constexpr int kTolerance = 12;

struct Space {
    const char* name;
    int n;
    std::vector<std::vector<double>> palette;  // never white
    const char* calculator;                    // two inputs to n outputs
};

const Space kGray{"DeviceGray", 1, {{0.1}, {0.8}, {0.45}, {0.25}, {0.65}}, "{ add 0.35 mul 0.05 add }"};
const Space kCmyk{"DeviceCMYK",
                  4,
                  {{0.9, 0.1, 0, 0.2}, {0.1, 0.8, 0.5, 0.5}, {0.3, 0.3, 0.9, 0.3}, {0, 0, 0.2, 0.9}, {0.6, 0.2, 0.4, 0.25}},
                  "{ 2 copy mul 0.5 mul 3 1 roll 0.8 mul exch 0.8 mul exch 3 -1 roll 0.3 }"};

std::string Array(const std::vector<double>& values) {
    std::ostringstream out;
    out << "[";
    for (double v : values) out << " " << v;
    out << " ]";
    return out.str();
}

struct Vertex {
    double x, y;
    std::vector<double> colour;  // n values, or one t
};

// A mesh stream's data: 8-bit flags (when flagged), 16-bit coordinates over
// [0 64] and 16-bit colour values over [0 1].
std::string MeshData(const std::vector<std::pair<int, std::vector<Vertex>>>& records) {
    std::string data;
    auto put16 = [&](double v, double range) {
        const auto q = static_cast<std::uint32_t>(std::lround(v / range * 65535));
        data += static_cast<char>(q >> 8);
        data += static_cast<char>(q & 0xFF);
    };
    for (const auto& [flag, vertices] : records) {
        if (flag >= 0) data += static_cast<char>(flag);
        // Coons and tensor patches: all points first, then the colours.
        for (const Vertex& v : vertices) {
            put16(v.x, kSize);
            put16(v.y, kSize);
            if (vertices.size() <= 1)
                for (double c : v.colour) put16(c, 1);
        }
        if (vertices.size() > 1)
            for (const Vertex& v : vertices)
                for (double c : v.colour) put16(c, 1);
    }
    return data;
}

struct Case {
    std::string name;
    std::string dict;  // the shading dictionary without Length
    std::string data;  // stream data for meshes
    // Poppler 22 paints a radial cone whose smaller end circle is extended
    // before circle 0 instead of beyond circle 1 (MuPDF and the PDF rule
    // agree on beyond circle 1): such cases are compared with MuPDF only.
    bool poppler = true;
};

std::vector<Case> MakeCases(const Space& s) {
    const auto& P = s.palette;
    const std::string cs = std::string("/ColorSpace /") + s.name + " ";
    const std::string ramp = "/Function << /FunctionType 2 /Domain [0 1] /C0 " + Array(P[0]) + " /C1 " + Array(P[1]) +
                             " /N 1 >> ";
    std::string meshDecode = "/Decode [0 64 0 64";
    for (int k = 0; k < s.n; ++k) meshDecode += " 0 1";
    meshDecode += "] /BitsPerCoordinate 16 /BitsPerComponent 16 ";
    std::vector<Case> cases;
    cases.push_back({"function-based", "<< /ShadingType 1 " + cs + "/Domain [0 1 0 1] /Matrix [48 0 0 40 8 12] /Function CALC >>", ""});
    cases.push_back({"axial", "<< /ShadingType 2 " + cs + "/Coords [8 10 56 50] " + ramp + ">>", ""});
    cases.push_back({"axial extended", "<< /ShadingType 2 " + cs + "/Coords [20 30 44 26] /Extend [true true] " + ramp + ">>", ""});
    cases.push_back({"radial nested", "<< /ShadingType 3 " + cs + "/Coords [28 30 4 34 34 24] " + ramp + ">>", ""});
    cases.push_back({"radial cone", "<< /ShadingType 3 " + cs + "/Coords [16 20 10 44 40 6] /Extend [false true] " + ramp + ">>", "", false});
    cases.push_back({"radial extended", "<< /ShadingType 3 " + cs + "/Coords [32 32 6 36 30 20] /Extend [true true] " + ramp + ">>", ""});

    const std::string mesh4 = MeshData({{0, {{6, 6, P[0]}}}, {0, {{58, 10, P[1]}}}, {0, {{20, 58, P[2]}}},
                                        {0, {{58, 20, P[3]}}}, {0, {{60, 60, P[4]}}}, {0, {{30, 60, P[0]}}}});
    cases.push_back({"free-form triangles", "<< /ShadingType 4 " + cs + "/BitsPerFlag 8 " + meshDecode + ">>", mesh4});
    std::vector<std::pair<int, std::vector<Vertex>>> lattice;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            lattice.push_back({-1, {{8.0 + 24 * c + (r == 1 ? 6 : 0), 8.0 + 24 * r, P[(r + 2 * c) % 5]}}});
    cases.push_back({"lattice", "<< /ShadingType 5 " + cs + "/VerticesPerRow 3 " + meshDecode + ">>", MeshData(lattice)});

    // p00 p01 p02 p03 p13 p23 p33 p32 p31 p30 p20 p10, then p11 p12 p22 p21.
    const std::vector<std::pair<double, double>> ring = {{8, 8},   {4, 24},  {12, 40}, {8, 56},  {24, 60}, {40, 52},
                                                         {56, 56}, {60, 40}, {52, 24}, {56, 8},  {40, 4},  {24, 12}};
    const std::vector<std::pair<double, double>> inner = {{22, 26}, {26, 40}, {42, 38}, {38, 22}};
    auto patch = [&](bool tensor, const std::vector<std::vector<double>>& corners) {
        std::vector<Vertex> points;
        for (const auto& [x, y] : ring) points.push_back({x, y, {}});
        if (tensor)
            for (const auto& [x, y] : inner) points.push_back({x, y, {}});
        // Colours follow the points: p00, p03, p33, p30.
        std::string data = MeshData({{0, points}});
        std::string colours;
        for (const auto& c : corners)
            for (double v : c) {
                const auto q = static_cast<std::uint32_t>(std::lround(v * 65535));
                colours += static_cast<char>(q >> 8);
                colours += static_cast<char>(q & 0xFF);
            }
        return data + colours;
    };
    cases.push_back({"coons", "<< /ShadingType 6 " + cs + "/BitsPerFlag 8 " + meshDecode + ">>",
                     patch(false, {P[0], P[1], P[2], P[3]})});
    cases.push_back({"tensor", "<< /ShadingType 7 " + cs + "/BitsPerFlag 8 " + meshDecode + ">>",
                     patch(true, {P[4], P[2], P[1], P[0]})});
    cases.push_back({"coons with function",
                     "<< /ShadingType 6 " + cs + "/BitsPerFlag 8 /Decode [0 64 0 64 0 1] /BitsPerCoordinate 16 "
                     "/BitsPerComponent 16 " + ramp + ">>",
                     patch(false, {{0}, {0.3}, {1}, {0.6}})});
    for (Case& c : cases) {
        const std::size_t at = c.dict.find("CALC");
        if (at != std::string::npos) c.dict.replace(at, 4, "CALC_STREAM");
    }
    return cases;
}

// Rows of n-byte pixels.
struct Image {
    int width = 0, height = 0, n = 0;
    std::vector<std::uint8_t> bytes;
    const std::uint8_t* At(int x, int y) const { return &bytes[static_cast<std::size_t>((y * width + x) * n)]; }
};

// A binary PGM (P5) or PAM (P7) file; empty when unreadable.
Image ReadNetpbm(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    Image image;
    std::string magic;
    in >> magic;
    int maxval = 0;
    if (magic == "P5") {
        in >> image.width >> image.height >> maxval;
        in.get();
        image.n = 1;
    } else if (magic == "P7") {
        std::string key;
        while (in >> key && key != "ENDHDR") {
            if (key == "WIDTH") in >> image.width;
            else if (key == "HEIGHT") in >> image.height;
            else if (key == "DEPTH") in >> image.n;
            else if (key == "MAXVAL") in >> maxval;
            else {
                std::string rest;
                std::getline(in, rest);
            }
        }
        in.get();
    } else {
        return {};
    }
    if (maxval != 255 || image.width <= 0 || image.height <= 0 || image.n <= 0) return {};
    image.bytes.resize(static_cast<std::size_t>(image.width * image.height * image.n));
    in.read(reinterpret_cast<char*>(image.bytes.data()), static_cast<std::streamsize>(image.bytes.size()));
    if (!in) return {};
    return image;
}

// A PDF with one page per case, each painting its shading with sh over the
// device square's coordinates, the page grown by the margin on every side.
std::string MakeDocument(const std::vector<Case>& cases, const Space& space) {
    std::vector<std::string> bodies = {"<< /Type /Catalog /Pages 2 0 R >>", ""};
    std::string kids;
    for (const Case& c : cases) {
        const int page = static_cast<int>(bodies.size()) + 1;
        kids += std::to_string(page) + " 0 R ";
        const std::string lo = std::to_string(-kMargin), hi = std::to_string(kSize + kMargin);
        bodies.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [" + lo + " " + lo + " " + hi + " " + hi +
                         "] /Resources << /Shading << /Sh0 " + std::to_string(page + 2) + " 0 R >> >> /Contents " +
                         std::to_string(page + 1) + " 0 R >>");
        const std::string content = "/Sh0 sh\n";
        bodies.push_back("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "endstream");
        std::string dict = c.dict;
        const std::size_t at = dict.find("CALC_STREAM");
        if (at != std::string::npos) dict.replace(at, 11, std::to_string(page + 3) + " 0 R");
        if (c.data.empty()) {
            bodies.push_back(dict);
        } else {
            dict.insert(dict.size() - 2, "/Length " + std::to_string(c.data.size()) + " ");
            bodies.push_back(dict + "\nstream\n" + c.data + "\nendstream");
        }
        const std::string program = space.calculator;
        bodies.push_back("<< /FunctionType 4 /Domain [0 1 0 1] /Range [" + std::string(space.n == 1 ? "0 1" : "0 1 0 1 0 1 0 1") +
                         "] /Length " + std::to_string(program.size()) + " >>\nstream\n" + program + "\nendstream");
    }
    bodies[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(cases.size()) + " >>";
    return VX_MakePdf(bodies);
}

// The same shading as an object of a memory document.
CPDF_Shading MakeShading(const GLOB_Doc& doc, const Case& c, const Space& space) {
    std::string dict = c.dict;
    const std::size_t at = dict.find("CALC_STREAM");
    if (at != std::string::npos) {
        const GLOB_Object calc = doc.NewStream(
            GLOB_StreamData(std::string(space.calculator)),
            doc.ParseObject((std::string("<< /FunctionType 4 /Domain [0 1 0 1] /Range [") + (space.n == 1 ? "0 1" : "0 1 0 1 0 1 0 1") + "] >>").c_str(), 0));
        dict.replace(at, 11, "<< >>");
        const GLOB_Object object = doc.ParseObject(dict.c_str(), 0);
        object.GetImpl()->DictPut(object, "Function", calc);
        return CPDF_Shading(object);
    }
    const GLOB_Object object = doc.ParseObject(dict.c_str(), 0);
    if (c.data.empty()) return CPDF_Shading(object);
    return CPDF_Shading(doc.NewStream(GLOB_StreamData(c.data), object));
}

bool White(const Image& image, int x, int y) {
    const std::uint8_t* p = image.At(x + kMargin, y + kMargin);
    if (image.n == 1) return p[0] == 255;
    for (int k = 0; k < image.n; ++k)
        if (p[k] != 0) return false;
    return true;
}

void Compare(const Space& space) {
    const bool haveMu = VX_HaveTool("mutool"), havePoppler = VX_HaveTool("pdftoppm");
    if (!haveMu && !havePoppler) GTEST_SKIP() << "neither mutool (mupdf-tools) nor pdftoppm (poppler-utils) is installed";
    const std::vector<Case> cases = MakeCases(space);
    VX_TempPath pdf("sshd_oracle", ".pdf");
    pdf.Write(MakeDocument(cases, space));
    const std::string stem = pdf.Path() + "-out";

    struct Oracle {
        std::string tool;
        bool colours;
        std::vector<Image> pages;
    };
    std::vector<Oracle> oracles;
    if (haveMu) {
        const std::string ext = space.n == 1 ? ".pgm" : ".pam";
        const std::string mode = space.n == 1 ? "gray" : "cmyk";
        EXPECT_EQ(VX_RunTool("mutool draw -q -A 0 -r 72 -c " + mode + " -o '" + stem + "-m%d" + ext + "' '" + pdf.Path() + "' 2>/dev/null"), 0);
        Oracle o{"mutool", true, {}};
        for (std::size_t k = 1; k <= cases.size(); ++k) {
            const std::string path = stem + "-m" + std::to_string(k) + ext;
            o.pages.push_back(ReadNetpbm(path));
            std::remove(path.c_str());
        }
        oracles.push_back(o);
    }
    if (havePoppler) {
        EXPECT_EQ(VX_RunTool("pdftoppm -aa no -aaVector no -r 72 -gray '" + pdf.Path() + "' '" + stem + "-p'"), 0);
        Oracle o{"pdftoppm", space.n == 1, {}};
        for (std::size_t k = 1; k <= cases.size(); ++k) {
            char name[32];
            std::snprintf(name, sizeof name, "-p-%0*d.pgm", static_cast<int>(std::to_string(cases.size()).size()),
                          static_cast<int>(k));
            o.pages.push_back(ReadNetpbm(stem + name));
            std::remove((stem + name).c_str());
        }
        oracles.push_back(o);
    }

    GLOB_Doc doc = GLOB_NewMemoryDoc();
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const Case& c = cases[k];
        SCOPED_TRACE(std::string(space.name) + " " + c.name);
        REND_FullColorBitmap raster;
        raster.SetSize(kSize, kSize, space.n, 1, 0);
        raster.Clear();
        REND_CarbonCopyBitmap copy;
        copy.SetTarget(&raster, 1);
        REND_BitmapGraphics graphics;
        graphics.SetBitmap(&copy);
        graphics.SetCTM(GRPH_Matrix(1, 0, 0, -1, 0, kSize));
        SSHD_RenderShading(graphics, MakeShading(doc, c, space), true);
        const REND_OneBitBitmap coverage = copy.GetCoverage();
        auto ours = [&](int x, int y) { return x >= 0 && y >= 0 && x < kSize && y < kSize && coverage.GetPixel(x, y); };

        // Pixels painted by any oracle that renders this case.
        std::vector<bool> any(kSize * kSize);
        auto anyAt = [&](int x, int y) { return x >= 0 && y >= 0 && x < kSize && y < kSize && any[y * kSize + x]; };
        auto near = [&](auto&& painted, int x, int y) {
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (painted(x + dx, y + dy)) return true;
            return false;
        };
        int used = 0;
        for (const Oracle& o : oracles) {
            if (o.tool == "pdftoppm" && !c.poppler) continue;
            ++used;
            const Image& page = o.pages[k];
            ASSERT_EQ(page.width, kSize + 2 * kMargin) << o.tool;
            ASSERT_EQ(page.height, kSize + 2 * kMargin) << o.tool;
            auto theirs = [&](int x, int y) { return x >= 0 && y >= 0 && x < kSize && y < kSize && !White(page, x, y); };
            int missed = 0, painted = 0, worst = 0;
            for (int y = 0; y < kSize; ++y)
                for (int x = 0; x < kSize; ++x) {
                    if (!theirs(x, y)) continue;
                    ++painted;
                    any[y * kSize + x] = true;
                    if (!near(ours, x, y)) ++missed;
                    if (!o.colours) continue;
                    bool interior = true;
                    for (int dy = -1; dy <= 1 && interior; ++dy)
                        for (int dx = -1; dx <= 1 && interior; ++dx)
                            interior = ours(x + dx, y + dy) && theirs(x + dx, y + dy);
                    if (!interior) continue;
                    // The oracle's colour here against ours here or one pixel away.
                    const std::uint8_t* b = page.At(x + kMargin, y + kMargin);
                    int best = 255;
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx) {
                            const std::uint8_t* a = raster.GetData() + ((y + dy) * kSize + x + dx) * space.n;
                            int diff = 0;
                            for (int i = 0; i < space.n; ++i) diff = std::max(diff, std::abs(a[i] - b[i]));
                            best = std::min(best, diff);
                        }
                    worst = std::max(worst, best);
                }
            EXPECT_GT(painted, 0) << o.tool;
            EXPECT_EQ(missed, 0) << o.tool << ": pixels painted more than one pixel beyond ours";
            EXPECT_LE(worst, kTolerance) << o.tool << ": largest colour difference";
        }
        if (used == 0) continue;
        int extra = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                if (ours(x, y) && !near(anyAt, x, y)) ++extra;
        EXPECT_EQ(extra, 0) << "pixels painted here more than one pixel beyond the oracles";
    }
}

TEST(SSHD_RenderOracle, GrayShadingsMatchMuPdfAndPoppler) { Compare(kGray); }
TEST(SSHD_RenderOracle, CmykShadingsMatchMuPdfAndPoppler) { Compare(kCmyk); }

}  // namespace
