// Scan conversion at print resolution: one A4 page at 300 dpi (2480 x 3508)
// receives 100,000 small triangles and quadrilaterals, a third of them
// crossing the page edge, into a one-bit mask and a four-component raster.
// Time is per page; "Mpixels/s" counts the pixels the primitives reach (with
// their overlaps), so its rate is the fill rate in pixels per second.
//
// Each benchmark runs a fixed number of rounds, alternately with MuPDF
// (VX_RaceMutool: mutool draw -r 300 -A 0 -c cmyk of a page of the same
// content, less its empty page): the one-colour fills race a page of the
// polygons filled in their colours, the shaded fills a page holding them as a
// free-form triangle shading. "x_mutool" is the median per-round ratio of CPU
// times, "x_min" and "x_max" its spread.

#include "REND/REND_BitmapGraphics.h"
#include "REND/REND_FullColorBitmap.h"
#include "REND/REND_OneBitBitmap.h"
#include "REND/REND_TrivialColorMap.h"

#include "../support/VX_BenchPolygons.h"
#include "../support/VX_MutoolRace.h"
#include "testsupport/VX_TestPdf.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 2480, kHeight = 3508, kPrimitives = 100000;
// Rounds of every benchmark: our page and MuPDF's, alternately.
constexpr int kRounds = 7;

using Primitive = VX_BenchPolygon;

const std::vector<Primitive>& Primitives() {
    static const std::vector<Primitive> primitives = VX_MakeBenchPolygons(kWidth, kHeight, kPrimitives);
    return primitives;
}

// The reference PDF: page 1 empty, 2 the polygons filled, 3 the polygons as
// a triangle shading; A4 at 300 dpi, pixel space onto the page by "cm".
const std::string& PdfPath() {
    static const std::string path = [] {
        if (!VX_HaveMutool()) return std::string();
        const double s = 72.0 / 300.0;
        const std::string box = "/MediaBox [0 0 " + std::to_string(kWidth * s) + " " + std::to_string(kHeight * s) + "]";
        const std::string mesh = VX_BenchPolygonsMesh(Primitives(), kWidth, kHeight);
        const std::string shadingPage = "q " + std::to_string(s) + " 0 0 " + std::to_string(-s) + " 0 " +
                                        std::to_string(kHeight * s) + " cm /Sh0 sh Q\n";
        const std::vector<std::string> bodies = {
            "<< /Type /Catalog /Pages 2 0 R >>",
            "<< /Type /Pages /Kids [3 0 R 5 0 R 7 0 R] /Count 3 >>",
            "<< /Type /Page /Parent 2 0 R " + box + " /Resources << >> /Contents 4 0 R >>",
            VX_PdfStream("", ""),
            "<< /Type /Page /Parent 2 0 R " + box + " /Resources << >> /Contents 6 0 R >>",
            VX_PdfStream("", VX_BenchPolygonsContent(Primitives(), kHeight)),
            "<< /Type /Page /Parent 2 0 R " + box + " /Resources << /Shading << /Sh0 9 0 R >> >> /Contents 8 0 R >>",
            VX_PdfStream("", shadingPage),
            VX_PdfStream(VX_BenchPolygonsMeshDict(kWidth, kHeight), mesh)};
        return VX_WriteTemporaryPdf(VX_MakePdf(bodies, "%PDF-1.7\n"), "rend_bench");
    }();
    return path;
}

// Counts the pixels that spans reach, keeping nothing.
class CountingBitmap : public REND_Bitmap {
public:
    CountingBitmap() {
        m_Width = kWidth;
        m_Height = kHeight;
    }
    std::uint8_t* GetData() override { return nullptr; }
    const std::uint8_t* GetData() const override { return nullptr; }
    void WritePixel(const REND_FixedPoint*) override { ++pixels; }
    void FillSpan(std::int32_t row, const REND_FixedPoint& x0, const REND_FixedPoint& x1,
                  const REND_FixedPoint*) override {
        if (row < 0 || row >= kHeight) return;
        std::int64_t lo = std::min(x0, x1), hi = std::max(x0, x1);
        std::int64_t first = lo < 0 ? 0 : lo >> 16, last = std::min<std::int64_t>(hi >> 16, kWidth - 1);
        if (hi >= 0 && last >= first) pixels += last - first + 1;
    }
    void FillSpanShaded(std::int32_t row, const REND_ShadedVertex& a, const REND_ShadedVertex& b,
                        const REND_ColorMap&) override {
        FillSpan(row, a.x, b.x, nullptr);
    }
    void MoveTo(std::int32_t, std::int32_t) override {}
    void SetPixel(std::int32_t, std::int32_t, const REND_FixedPoint*) override { ++pixels; }
    void Advance() override {}
    std::size_t GetDataSize() const override { return 0; }
    std::int64_t pixels = 0;
};

std::int64_t PixelsReached() {
    static const std::int64_t pixels = [] {
        CountingBitmap counter;
        REND_BitmapGraphics g;
        g.SetBitmap(&counter);
        const REND_FixedPoint colour[1] = {REND_ONE};
        for (const Primitive& prim : Primitives()) g.FillPolygon(prim.p, colour, prim.count);
        return counter.pixels;
    }();
    return pixels;
}

// Rates from our median page time (the rounds also hold MuPDF's runs).
void Report(benchmark::State& state) {
    const double seconds = state.counters["ms"] / 1e3;
    state.counters["Mpixels/s"] = seconds > 0 ? static_cast<double>(PixelsReached()) / seconds / 1e6 : 0;
    state.counters["kprimitives/s"] = seconds > 0 ? kPrimitives / seconds / 1e3 : 0;
}

void BM_FillPolygon_OneBit(benchmark::State& state) {
    REND_OneBitBitmap bitmap;
    bitmap.SetSize(kWidth, kHeight, 1, 0, 0);
    bitmap.Clear();
    REND_BitmapGraphics g;
    g.SetBitmap(&bitmap);
    const REND_FixedPoint colour[1] = {REND_ONE};
    const std::vector<Primitive>& prims = Primitives();
    VX_RaceMutool(state, PdfPath(), 2, 1, [&] {
        for (const Primitive& prim : prims) g.FillPolygon(prim.p, colour, prim.count);
        benchmark::DoNotOptimize(bitmap.GetData());
    });
    Report(state);
}

void BM_FillPolygon_FourComponents(benchmark::State& state) {
    REND_FullColorBitmap bitmap;
    bitmap.SetSize(kWidth, kHeight, 4, 1, 0);
    bitmap.Clear();
    REND_BitmapGraphics g;
    g.SetBitmap(&bitmap);
    const REND_FixedPoint colour[4] = {10 << 16, 80 << 16, 160 << 16, 240 << 16};
    const std::vector<Primitive>& prims = Primitives();
    VX_RaceMutool(state, PdfPath(), 2, 1, [&] {
        for (const Primitive& prim : prims) g.FillPolygon(prim.p, colour, prim.count);
        benchmark::DoNotOptimize(bitmap.GetData());
    });
    Report(state);
}

void BM_FillShadedPolygon_FourComponents(benchmark::State& state) {
    REND_FullColorBitmap bitmap;
    bitmap.SetSize(kWidth, kHeight, 4, 1, 0);
    bitmap.Clear();
    REND_BitmapGraphics g;
    g.SetBitmap(&bitmap);
    REND_TrivialColorMap map;
    map.SetNumComponents(4);
    const std::vector<Primitive>& prims = Primitives();
    VX_RaceMutool(state, PdfPath(), 3, 1, [&] {
        for (const Primitive& prim : prims) g.FillShadedPolygon(prim.v, map, prim.count);
        benchmark::DoNotOptimize(bitmap.GetData());
    });
    Report(state);
}

void BM_FillShadedPolygon_OneBit(benchmark::State& state) {
    REND_OneBitBitmap bitmap;
    bitmap.SetSize(kWidth, kHeight, 1, 0, 0);
    bitmap.Clear();
    REND_BitmapGraphics g;
    g.SetBitmap(&bitmap);
    REND_TrivialColorMap map;
    const std::vector<Primitive>& prims = Primitives();
    VX_RaceMutool(state, PdfPath(), 3, 1, [&] {
        for (const Primitive& prim : prims) g.FillShadedPolygon(prim.v, map, prim.count);
        benchmark::DoNotOptimize(bitmap.GetData());
    });
    Report(state);
}

}  // namespace

BENCHMARK(BM_FillPolygon_OneBit)->Iterations(kRounds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillPolygon_FourComponents)->Iterations(kRounds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillShadedPolygon_FourComponents)->Iterations(kRounds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillShadedPolygon_OneBit)->Iterations(kRounds)->Unit(benchmark::kMillisecond);
