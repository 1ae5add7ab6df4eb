// Scan conversion at print resolution: one A4 page at 300 dpi (2480 x 3508)
// receives 100,000 small triangles and quadrilaterals, a third of them
// crossing the page edge, into a one-bit mask and a four-component raster.
// Time is per page; "pixels" counts the pixels the primitives reach (with
// their overlaps), so its rate is the fill rate in pixels per second.

#include "REND/REND_BitmapGraphics.h"
#include "REND/REND_FullColorBitmap.h"
#include "REND/REND_OneBitBitmap.h"
#include "REND/REND_TrivialColorMap.h"

#include "../support/VX_BenchPolygons.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

constexpr int kWidth = 2480, kHeight = 3508, kPrimitives = 100000;

using Primitive = VX_BenchPolygon;

const std::vector<Primitive>& Primitives() {
    static const std::vector<Primitive> primitives = VX_MakeBenchPolygons(kWidth, kHeight, kPrimitives);
    return primitives;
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

void Report(benchmark::State& state) {
    state.counters["pixels"] = benchmark::Counter(static_cast<double>(PixelsReached()),
                                                  benchmark::Counter::kIsIterationInvariantRate);
    state.counters["primitives"] = benchmark::Counter(kPrimitives, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_FillPolygon_OneBit(benchmark::State& state) {
    REND_OneBitBitmap bitmap;
    bitmap.SetSize(kWidth, kHeight, 1, 0, 0);
    bitmap.Clear();
    REND_BitmapGraphics g;
    g.SetBitmap(&bitmap);
    const REND_FixedPoint colour[1] = {REND_ONE};
    const std::vector<Primitive>& prims = Primitives();
    for (auto _ : state) {
        for (const Primitive& prim : prims) g.FillPolygon(prim.p, colour, prim.count);
        benchmark::DoNotOptimize(bitmap.GetData());
    }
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
    for (auto _ : state) {
        for (const Primitive& prim : prims) g.FillPolygon(prim.p, colour, prim.count);
        benchmark::DoNotOptimize(bitmap.GetData());
    }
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
    for (auto _ : state) {
        for (const Primitive& prim : prims) g.FillShadedPolygon(prim.v, map, prim.count);
        benchmark::DoNotOptimize(bitmap.GetData());
    }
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
    for (auto _ : state) {
        for (const Primitive& prim : prims) g.FillShadedPolygon(prim.v, map, prim.count);
        benchmark::DoNotOptimize(bitmap.GetData());
    }
    Report(state);
}

}  // namespace

BENCHMARK(BM_FillPolygon_OneBit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillPolygon_FourComponents)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillShadedPolygon_FourComponents)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillShadedPolygon_OneBit)->Unit(benchmark::kMillisecond);
