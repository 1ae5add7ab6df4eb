// The renderer at print resolution: one A4 page at 300 dpi (2480 x 3508).
//
// - Polygons: the 100,000 small triangles and quadrilaterals of the scan
//   conversion benchmark (same seed), filled and recorded as outline by the
//   clip-path graphics, into a four-component raster and in path-only mode.
// - Shadings: every type over the whole page (an extended axial and an
//   extended radial, 200 free-form triangles, an 11 x 11 lattice, 100 Coons
//   and 100 tensor patches), DeviceCMYK, into four-component and one-bit
//   bitmaps.
// - Bleeding: an A4 CMYK raster bled at windows 16 and 32 over an edge-heavy
//   mask (4 x 4 squares on a 7-pixel grid) and a sparse one (a few discs).
//
// Every benchmark runs a fixed number of rounds and reports our CPU time per
// page beside MuPDF's for a page of the same content, measured alternately in
// the same run (VX_RaceMutool: mutool draw -r 300 -A 0 -c cmyk, less its
// empty page; "x_mutool" is the median per-round ratio, "x_min" and "x_max"
// its spread), Mpixel/s, and "x_memset", the time over one memset of the
// same bitmap (best of 20, same run). Bleeding and the path-only recording
// have no MuPDF counterpart (x_mutool 0).

#include "SSHD/SSHD_BleedImageEdges.h"
#include "SSHD/SSHD_RenderShading.h"

#include "CPDF/shading/CPDF_Shading.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "REND/REND_BitmapClipPathGraphics.h"
#include "REND/REND_FullColorBitmap.h"
#include "REND/REND_OneBitBitmap.h"
#include "REND/REND_TrivialColorMap.h"

#include "../support/VX_BenchPolygons.h"
#include "../support/VX_MutoolRace.h"
#include "testsupport/VX_TestPdf.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>


namespace {

constexpr int kWidth = 2480, kHeight = 3508, kPrimitives = 100000;
constexpr double kPixels = double(kWidth) * kHeight;
// Rounds of every benchmark: our page and MuPDF's, alternately.
constexpr int kRounds = 7;
// Times a shading page of the reference PDF draws its shading: a single
// draw costs MuPDF little beside writing its raster.
constexpr int kShadingRepeats = 8;

// ---- The polygon set (as in the scan conversion benchmark) ----

using Primitive = VX_BenchPolygon;

const std::vector<Primitive>& Primitives() {
    static const std::vector<Primitive> primitives = VX_MakeBenchPolygons(kWidth, kHeight, kPrimitives);
    return primitives;
}

// ---- Shadings over the page, in a 1000 x 1000 unit space ----

struct ShadingCase {
    std::string name;
    std::string dict;  // with CALC for the calculator function
    std::string data;  // mesh data
};

std::string Put16(double v, double range) {
    const auto q = static_cast<std::uint32_t>(std::lround(std::clamp(v / range, 0.0, 1.0) * 65535));
    return {static_cast<char>(q >> 8), static_cast<char>(q & 0xFF)};
}

std::string Colour(std::mt19937& rng) {
    std::string c;
    for (int k = 0; k < 4; ++k) c += Put16((rng() % 1000) / 1000.0, 1);
    return c;
}

const std::vector<ShadingCase>& Shadings() {
    static const std::vector<ShadingCase> cases = [] {
        std::mt19937 rng(7);
        const std::string cs = "/ColorSpace /DeviceCMYK ";
        const std::string ramp =
            "/Function << /FunctionType 2 /Domain [0 1] /C0 [1 0 0.2 0] /C1 [0 0.8 1 0.4] /N 1 >> ";
        const std::string mesh = "/Decode [0 1000 0 1000 0 1 0 1 0 1 0 1] /BitsPerCoordinate 16 /BitsPerComponent 16 ";
        std::vector<ShadingCase> list;
        list.push_back({"1 function-based", "<< /ShadingType 1 " + cs + "/Domain [0 1 0 1] /Matrix [1000 0 0 1000 0 0] /Function CALC >>", ""});
        list.push_back({"2 axial extended", "<< /ShadingType 2 " + cs + "/Coords [200 300 800 700] /Extend [true true] " + ramp + ">>", ""});
        list.push_back({"3 radial extended", "<< /ShadingType 3 " + cs + "/Coords [300 400 50 600 600 400] /Extend [true true] " + ramp + ">>", ""});
        // 10 x 10 cells of two triangles each.
        std::string tri;
        for (int j = 0; j < 10; ++j)
            for (int i = 0; i < 10; ++i) {
                const double x0 = i * 100, y0 = j * 100, x1 = x0 + 100, y1 = y0 + 100;
                const double corners[2][3][2] = {{{x0, y0}, {x1, y0}, {x1, y1}}, {{x0, y0}, {x1, y1}, {x0, y1}}};
                for (const auto& t : corners)
                    for (const auto& p : t) tri += std::string(1, '\0') + Put16(p[0], 1000) + Put16(p[1], 1000) + Colour(rng);
            }
        list.push_back({"4 free-form triangles", "<< /ShadingType 4 " + cs + "/BitsPerFlag 8 " + mesh + ">>", tri});
        std::string lattice;
        for (int j = 0; j <= 10; ++j)
            for (int i = 0; i <= 10; ++i) lattice += Put16(i * 100, 1000) + Put16(j * 100, 1000) + Colour(rng);
        list.push_back({"5 lattice", "<< /ShadingType 5 " + cs + "/VerticesPerRow 11 " + mesh + ">>", lattice});
        // 10 x 10 patches with bulging edges; tensor patches add inner points.
        for (int type : {6, 7}) {
            std::string patches;
            for (int j = 0; j < 10; ++j)
                for (int i = 0; i < 10; ++i) {
                    const double x = i * 100, y = j * 100, b = 8;
                    const double ring[12][2] = {{x, y}, {x - b, y + 33}, {x + b, y + 67}, {x, y + 100},
                                                {x + 33, y + 100 + b}, {x + 67, y + 100 - b}, {x + 100, y + 100},
                                                {x + 100 + b, y + 67}, {x + 100 - b, y + 33}, {x + 100, y},
                                                {x + 67, y - b}, {x + 33, y + b}};
                    patches += '\0';
                    for (const auto& p : ring) patches += Put16(p[0], 1000) + Put16(p[1], 1000);
                    if (type == 7) {
                        const double inner[4][2] = {{x + 30, y + 35}, {x + 35, y + 70}, {x + 70, y + 65}, {x + 65, y + 30}};
                        for (const auto& p : inner) patches += Put16(p[0], 1000) + Put16(p[1], 1000);
                    }
                    for (int c = 0; c < 4; ++c) patches += Colour(rng);
                }
            list.push_back({type == 6 ? "6 coons, 100 patches" : "7 tensor, 100 patches",
                            "<< /ShadingType " + std::to_string(type) + " " + cs + "/BitsPerFlag 8 " + mesh + ">>", patches});
        }
        return list;
    }();
    return cases;
}

const char* const kCalculator = "{ 2 copy mul 3 1 roll 0.9 mul exch 0.7 mul exch 3 -1 roll 0.2 }";
const char* const kCalculatorDict = "<< /FunctionType 4 /Domain [0 1 0 1] /Range [0 1 0 1 0 1 0 1] >>";

GLOB_Doc& Doc() {
    static GLOB_Doc doc = GLOB_NewMemoryDoc();
    return doc;
}

CPDF_Shading MakeShading(const ShadingCase& c) {
    std::string dict = c.dict;
    const std::size_t at = dict.find("CALC");
    GLOB_Object calc;
    if (at != std::string::npos) {
        dict.replace(at, 4, "null");
        calc = Doc().NewStream(GLOB_StreamData(std::string(kCalculator)), Doc().ParseObject(kCalculatorDict, 0));
    }
    GLOB_Object object = Doc().ParseObject(dict.c_str(), 0);
    if (!calc.IsEmpty()) object.GetImpl()->DictPut(object, "Function", calc);
    if (!c.data.empty()) object = Doc().NewStream(GLOB_StreamData(c.data), object);
    return CPDF_Shading(object);
}

// Shading space (1000 x 1000) onto the page, rows downwards.
const GRPH_Matrix kShadingToDevice(kWidth / 1000.0, 0, 0, -kHeight / 1000.0, 0, kHeight);

// ---- MuPDF and memset references ----

// A PDF of A4 pages: 1 empty, 2 the polygons, 3.. the shadings in order,
// each drawn kShadingRepeats times.
std::string MakePdf() {
    std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R >>", ""};
    std::vector<std::pair<std::string, std::string>> pages;  // content, resources
    pages.push_back({"", "<< >>"});
    const double s = 72.0 / 300.0;
    pages.push_back({VX_BenchPolygonsContent(Primitives(), kHeight), "<< >>"});
    std::string draws;
    for (int r = 0; r < kShadingRepeats; ++r)
        draws += "q " + std::to_string(kWidth * s / 1000) + " 0 0 " + std::to_string(kHeight * s / 1000) +
                 " 0 0 cm /Sh0 sh Q\n";
    for (std::size_t k = 0; k < Shadings().size(); ++k) pages.push_back({draws, "SHADING"});
    std::string kids;
    std::vector<std::string> bodies = objects;
    for (std::size_t k = 0; k < pages.size(); ++k) {
        const int page = static_cast<int>(bodies.size()) + 1;
        kids += std::to_string(page) + " 0 R ";
        std::string resources = pages[k].second;
        if (resources == "SHADING") resources = "<< /Shading << /Sh0 " + std::to_string(page + 2) + " 0 R >> >>";
        bodies.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + std::to_string(kWidth * s) + " " +
                         std::to_string(kHeight * s) + "] /Resources " + resources + " /Contents " +
                         std::to_string(page + 1) + " 0 R >>");
        bodies.push_back("<< /Length " + std::to_string(pages[k].first.size()) + " >>\nstream\n" + pages[k].first +
                         "endstream");
        if (k >= 2) {
            const ShadingCase& c = Shadings()[k - 2];
            std::string dict = c.dict;
            const std::size_t at = dict.find("CALC");
            if (at != std::string::npos) dict.replace(at, 4, std::to_string(page + 3) + " 0 R");
            if (c.data.empty())
                bodies.push_back(dict);
            else
                bodies.push_back(dict.substr(0, dict.size() - 2) + "/Length " + std::to_string(c.data.size()) +
                                 " >>\nstream\n" + c.data + "\nendstream");
            const std::string program = kCalculator;
            bodies.push_back(std::string(kCalculatorDict).substr(0, std::strlen(kCalculatorDict) - 2) + "/Length " +
                             std::to_string(program.size()) + " >>\nstream\n" + program + "\nendstream");
        }
    }
    bodies[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages.size()) + " >>";
    return VX_MakePdf(bodies, "%PDF-1.7\n");
}

double Seconds(const std::function<void()>& run) { return VX_CpuSecondsOf(run); }

// The reference PDF, written once.
const std::string& PdfPath() {
    static const std::string path = VX_HaveMutool() ? VX_WriteTemporaryPdf(MakePdf(), "sshd_bench") : std::string();
    return path;
}

double MemsetSeconds(std::size_t bytes) {
    static std::map<std::size_t, double> cache;
    auto found = cache.find(bytes);
    if (found != cache.end()) return found->second;
    std::vector<std::uint8_t> block(bytes, 1);
    double best = 1e9;
    for (int k = 0; k < 20; ++k)
        best = std::min(best, Seconds([&] {
            std::memset(block.data(), k, bytes);
            benchmark::DoNotOptimize(block.data());
            benchmark::ClobberMemory();
        }));
    return cache[bytes] = best;
}

// Races the body against MuPDF's page (VX_RaceMutool) and adds the page
// rate and the ratio to one memset of the bitmap.
template <class Body>
void Run(benchmark::State& state, std::size_t bitmapBytes, int mutoolPage, Body&& body) {
    const double memset = MemsetSeconds(bitmapBytes);
    VX_RaceMutool(state, mutoolPage > 0 ? PdfPath() : std::string(), mutoolPage, 1, body,
                  mutoolPage > 2 ? kShadingRepeats : 1);
    state.counters["Mpix/s"] = state.counters["ms"] > 0 ? kPixels / 1e3 / state.counters["ms"] : 0;
    state.counters["x_memset"] = state.counters["ms"] / 1e3 / memset;
}

// ---- Polygons recorded by the clip-path graphics ----

void BM_ClipPathPolygons_FourComponents(benchmark::State& state) {
    REND_FullColorBitmap bitmap;
    bitmap.SetSize(kWidth, kHeight, 4, 1, 0);
    bitmap.Clear();
    REND_TrivialColorMap map;
    map.SetNumComponents(4);
    Run(state, bitmap.GetDataSize(), 2, [&] {
        REND_BitmapClipPathGraphics g;
        g.SetBitmap(&bitmap);
        for (const Primitive& prim : Primitives()) g.FillShadedPolygon(prim.v, map, prim.count);
        benchmark::DoNotOptimize(g.GetPath().GetPointCount());
    });
}

void BM_ClipPathPolygons_OneBit(benchmark::State& state) {
    REND_OneBitBitmap bitmap;
    bitmap.SetSize(kWidth, kHeight, 1, 0, 0);
    bitmap.Clear();
    const REND_FixedPoint on[1] = {REND_ONE};
    Run(state, bitmap.GetDataSize(), 2, [&] {
        REND_BitmapClipPathGraphics g;
        g.SetBitmap(&bitmap);
        for (const Primitive& prim : Primitives()) g.FillPolygon(prim.p, on, prim.count);
        benchmark::DoNotOptimize(g.GetPath().GetPointCount());
    });
}

void BM_ClipPathPolygons_PathOnly(benchmark::State& state) {
    const REND_FixedPoint on[1] = {REND_ONE};
    Run(state, static_cast<std::size_t>(kWidth) * kHeight * 4, 0, [&] {
        REND_BitmapClipPathGraphics g;
        g.SetNullTarget(kWidth, kHeight);
        for (const Primitive& prim : Primitives()) g.FillPolygon(prim.p, on, prim.count);
        benchmark::DoNotOptimize(g.GetPath().GetPointCount());
    });
}

// ---- Shadings ----

// The shading the benchmark's argument picks, rendered over the whole page
// into the (sized) bitmap.
void RunShading(benchmark::State& state, REND_Bitmap& bitmap) {
    const ShadingCase& c = Shadings()[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(c.name);
    const CPDF_Shading shading = MakeShading(c);
    bitmap.Clear();
    REND_BitmapGraphics g;
    g.SetBitmap(&bitmap);
    g.SetCTM(kShadingToDevice);
    Run(state, bitmap.GetDataSize(), 3 + static_cast<int>(state.range(0)), [&] {
        SSHD_RenderShading(g, shading, true);
        benchmark::DoNotOptimize(bitmap.GetData());
    });
}

void BM_Shading_FourComponents(benchmark::State& state) {
    REND_FullColorBitmap bitmap;
    bitmap.SetSize(kWidth, kHeight, 4, 1, 0);
    RunShading(state, bitmap);
}

void BM_Shading_OneBit(benchmark::State& state) {
    REND_OneBitBitmap bitmap;
    bitmap.SetSize(kWidth, kHeight, 1, 0, 0);
    RunShading(state, bitmap);
}

// ---- Bleeding ----

// 0: edge-heavy (4 x 4 squares on a 7-pixel grid), 1: sparse (20 discs of radius 40).
std::vector<std::uint8_t> MakeMask(int kind) {
    const std::size_t rowBytes = (kWidth + 7) / 8;
    std::vector<std::uint8_t> mask(rowBytes * kHeight, 0);
    auto set = [&](int x, int y) { mask[static_cast<std::size_t>(y) * rowBytes + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8)); };
    if (kind == 0) {
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (x % 7 < 4 && y % 7 < 4) set(x, y);
    } else {
        std::mt19937 rng(16);
        for (int d = 0; d < 20; ++d) {
            const int cx = static_cast<int>(rng() % kWidth), cy = static_cast<int>(rng() % kHeight);
            for (int y = std::max(0, cy - 40); y < std::min(kHeight, cy + 41); ++y)
                for (int x = std::max(0, cx - 40); x < std::min(kWidth, cx + 41); ++x)
                    if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= 1600) set(x, y);
        }
    }
    return mask;
}

void BM_Bleed(benchmark::State& state) {
    const int window = static_cast<int>(state.range(0)), kind = static_cast<int>(state.range(1));
    state.SetLabel(kind == 0 ? "edge-heavy" : "sparse");
    const std::vector<std::uint8_t> mask = MakeMask(kind);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kWidth) * kHeight * 4);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 31);
    Run(state, pixels.size(), 0, [&] {
        SSHD_BleedImageEdges(pixels.data(), mask.data(), 4, kWidth, kHeight, window);
        benchmark::DoNotOptimize(pixels.data());
    });
}

}  // namespace

BENCHMARK(BM_ClipPathPolygons_FourComponents)->Iterations(kRounds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClipPathPolygons_OneBit)->Iterations(kRounds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClipPathPolygons_PathOnly)->Iterations(kRounds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Shading_FourComponents)->DenseRange(0, 6)->Iterations(kRounds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Shading_OneBit)->DenseRange(0, 6)->Iterations(kRounds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bleed)->ArgsProduct({{16, 32}, {0, 1}})->Iterations(kRounds)->Unit(benchmark::kMillisecond);
