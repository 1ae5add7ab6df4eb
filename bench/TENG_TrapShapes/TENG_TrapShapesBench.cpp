// Trap bands of a generated A4 page of 5,000 objects (rectangles and
// diamonds, every place covered about three times): one band along every
// visible boundary between two objects, on the side of the upper object,
// 0.5 pt wide, with Trap Shaping off and on; beside Clipper offsetting the
// same base paths (open, butt ends, mitred joins) and clipping each to the
// same region (the object's polygon less the polygons of the objects painted
// above it that meet the band). The page is built once, outside the timing;
// Clipper's candidate lists of overlapping objects are found outside the
// timing as well, so its figure is a lower bound.
//
// Counters: bands per second, the share of the time spent in trial
// insertions, allocations per band, bands made; the label is a hash of every
// point of every band made, so that a change meant to keep the bands as they
// were can be checked bit for bit.

#include <benchmark/benchmark.h>

#include <polyclipping/clipper.hpp>

#include <chrono>
#include <cmath>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "TENG/TENG_TrapSettings.h"
#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_EngineGlobals.h"
#include "TENG/core/TENG_InsertObject.h"
#include "TENG/core/TENG_RegionAlgebra.h"
#include "TENG/geometry/TENG_ContourExtraction.h"
#include "TENG/geometry/TENG_PathSet.h"
#include "TENG/trapgen/TENG_ShapeScratch.h"
#include "TENG/trapgen/TENG_TrapShape.h"
#include "bench/support/VX_AllocCount.h"

namespace {

constexpr double kWidth = 595.0, kHeight = 842.0;
constexpr double kTrapWidth = 0.5;
constexpr int kObjects = 5000;
constexpr double kClipperScale = 1000.0;

using Ring = std::vector<TENG_Point>;

std::vector<Ring> ShapesPage(int n)
{
    std::mt19937 rng(static_cast<unsigned>(n));
    const double side = std::sqrt(3.0 * kWidth * kHeight / n);
    std::uniform_real_distribution<double> x(0.0, kWidth), y(0.0, kHeight), s(0.3 * side, 1.7 * side);
    std::uniform_int_distribution<int> kind(0, 4);
    std::vector<Ring> rings;
    for (int i = 0; i < n; ++i) {
        const double x0 = x(rng), y0 = y(rng), w = s(rng), h = s(rng);
        if (kind(rng) == 0)
            rings.push_back({{x0, y0 + h / 2}, {x0 + w / 2, y0 + h}, {x0 + w, y0 + h / 2}, {x0 + w / 2, y0}});
        else
            rings.push_back({{x0, y0}, {x0, y0 + h}, {x0 + w, y0 + h}, {x0 + w, y0}});
    }
    return rings;
}

// One boundary: the arc, its upper object (the trap's region) and side.
struct ShapesBoundary {
    int32_t arc;
    int32_t side;  // 0: the region on the arc's left, 1: on its right
    int32_t region;
    std::vector<TENG_Point> base;     // the arc's stretch, for Clipper
    std::vector<int32_t> above;       // objects above the region meeting the band
};

struct ShapesPageMap {
    TENG_EngineContext c;
    TENG_PathSet paths{TENG_PathSetSteps{40, 200, 200, 200, 100, 200, 100, 100, 1000, 100, 100, 100}};
    TENG_PathSet result{TENG_PathSetSteps{40, 200, 200, 200, 100, 200, 100, 100, 1000, 100, 100, 100}};
    TENG_PathSet scratch{TENG_PathSetSteps{40, 200, 200, 200, 100, 200, 100, 100, 1000, 100, 100, 100}};
    std::vector<Ring> rings;
    std::vector<ShapesBoundary> boundaries;

    ShapesPageMap()
    {
        c.SetLimits(100, 500, 1000, 1000, 1000, 1000, 1000, 15, 1000, 1000, 100);
        c.parameters.separationRecords.assign(4, TENG_SeparationRecord{});
        for (auto& r : c.parameters.separationRecords)
            r.colorantType = 1;
        c.InitForPage(4, 0.03, 1.0, 1.0, -1.0, -1.0, kWidth + 1.0, kHeight + 1.0, 8.0, 8.0);
        c.pardlim = 0.03;
        rings = ShapesPage(kObjects);
        const float colour[4] = {0.5f, 0.2f, 0.0f, 1.0f};
        int32_t id = 1;
        for (const Ring& ring : rings) {
            paths.Clear();
            paths.pardlim = c.pardlim;
            paths.zeroTolerance = c.zeroTolerance;
            paths.sameDirOverlapFactor = paths.oppositeDirOverlapFactor = 1.0;
            const int32_t first = paths.segments.count;
            const int32_t n = static_cast<int32_t>(ring.size());
            for (int32_t i = 0; i < n; ++i) {
                paths.lines.Append<TENG_LineRec>(TENG_LineRec{{ring[static_cast<std::size_t>(i)],
                                                               ring[static_cast<std::size_t>((i + 1) % n)]}});
                paths.segments.Append<TENG_Segment>(TENG_Segment{0, i, paths.lines.count - 1});
            }
            TENG_SubPath& s = paths.subPaths.Append<TENG_SubPath>(TENG_SubPath{});
            s.segCount = n;
            s.firstSeg = first;
            s.closure = 2;
            paths.subPathCount = 1;
            TENG_InsertObjectPaths(paths, c, -1, -1, 1, 1, id, nullptr, id, colour, nullptr);
            ++id;
        }
        for (TENG_PathSet* s : {&result, &scratch}) {
            s->pardlim = c.pardlim;
            s->zeroTolerance = c.zeroTolerance;
            s->sameDirOverlapFactor = s->oppositeDirOverlapFactor = 1.0;
        }
        Collect();
    }
    ~ShapesPageMap()
    {
        c.shapeScratch.reset();
        TENG_RegionScratch::ResetForTests();
        TENG_EngineGlobals::ResetForTests();
    }

    int32_t Next(int32_t a) const
    {
        const TENG_ArcRecord& arc = c.arcTable.At(a);
        return arc.next >= 0 ? arc.next : c.subPaths.At<TENG_SpathRecord>(arc.spath).firstArc;
    }

    void Collect()
    {
        TENG_PathSet stretch{TENG_PathSetSteps{4, 16, 16, 4, 4, 4, 4, 4, 4, 4, 4, 4}};
        for (int32_t a = 0; a < c.arcTable.Count(); ++a) {
            const TENG_ArcRecord& arc = c.arcTable.At(a);
            if (arc.spec != 0 || arc.incl > 0 || arc.right <= 0 || arc.left <= 0 || arc.right == arc.left)
                continue;
            ShapesBoundary b;
            b.arc = a;
            b.side = arc.left > arc.right ? 0 : 1;
            b.region = std::max(arc.left, arc.right);
            stretch.Clear();
            TENG_PathSet::BeginSubPath(stretch);
            TENG_AppendArcStretch(c, arc.spath, arc.position, c.arcTable.At(Next(a)).position, 1, stretch,
                                  stretch.SubPath(0));
            const TENG_SubPath& sp = stretch.SubPath(0);
            if (sp.segCount <= 0)
                continue;
            b.base.push_back(stretch.Line(stretch.Segment(sp.firstSeg).geom).p[0]);
            for (int32_t k = 0; k < sp.segCount; ++k)
                b.base.push_back(stretch.Line(stretch.Segment(sp.firstSeg + k).geom).p[1]);
            double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
            for (const TENG_Point& p : b.base) {
                x0 = std::min(x0, p.x - 2 * kTrapWidth);
                x1 = std::max(x1, p.x + 2 * kTrapWidth);
                y0 = std::min(y0, p.y - 2 * kTrapWidth);
                y1 = std::max(y1, p.y + 2 * kTrapWidth);
            }
            for (int32_t o = b.region + 1; o <= static_cast<int32_t>(rings.size()); ++o) {
                const Ring& r = rings[static_cast<std::size_t>(o - 1)];
                double rx0 = 1e9, rx1 = -1e9, ry0 = 1e9, ry1 = -1e9;
                for (const TENG_Point& p : r) {
                    rx0 = std::min(rx0, p.x);
                    rx1 = std::max(rx1, p.x);
                    ry0 = std::min(ry0, p.y);
                    ry1 = std::max(ry1, p.y);
                }
                if (rx0 <= x1 && rx1 >= x0 && ry0 <= y1 && ry1 >= y0)
                    b.above.push_back(o);
            }
            boundaries.push_back(std::move(b));
        }
    }
};

// FNV-1a over the bytes of every point of the set, sub-path by sub-path.
void HashBand(const TENG_PathSet& set, std::uint64_t& hash)
{
    const auto mix = [&hash](const void* data, std::size_t size) {
        const unsigned char* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i)
            hash = (hash ^ bytes[i]) * 1099511628211ull;
    };
    for (int32_t i = 0; i < set.subPathCount; ++i) {
        const TENG_SubPath& sp = set.SubPath(i);
        mix(&sp.segCount, sizeof sp.segCount);
        for (int32_t k = 0; k < sp.segCount; ++k) {
            const int32_t geom = set.Segment(sp.firstSeg + k).geom;
            if (geom > 0)
                mix(&set.Line(geom), sizeof(TENG_LineRec));
            else
                mix(&set.Curve(-geom), sizeof(TENG_CurveRec));
        }
    }
}

ShapesPageMap& SharedPage()
{
    static std::unique_ptr<ShapesPageMap> page = std::make_unique<ShapesPageMap>();
    return *page;
}

void RunBands(benchmark::State& state, int32_t shaping)
{
    ShapesPageMap& page = SharedPage();
    TENG_TrapSettings settings;
    settings.lineJoinStyle = 0;
    settings.miterLimit = 4.0;
    settings.trapShaping = shaping;
    std::uint64_t allocations = 0;
    int64_t bands = 0, made = 0, regionClips = 0, trials = 0;
    std::uint64_t hash = 14695981039346656037ull;
    double seconds = 0.0, trialSeconds = 0.0;
    for (auto _ : state) {
        TENG_ShapeScratch& store = TENG_ShapeScratch::Of(page.c);
        const int64_t trialBefore = store.trialNanoseconds;
        const int64_t clipsBefore = store.regionClips, trialsBefore = store.trialInsertions;
        const std::uint64_t before = VX_AllocationCount();
        const auto started = std::chrono::steady_clock::now();
        for (const ShapesBoundary& b : page.boundaries) {
            const TENG_ArcRecord& from = page.c.arcTable.At(b.arc);
            const int32_t one = TENG_MakeTrapShape(page.c, from.spath, from, page.c.arcTable.At(page.Next(b.arc)),
                                                   b.side, -1, nullptr, 0, kTrapWidth, kTrapWidth, settings,
                                                   page.result, page.scratch);
            made += one;
            if (one)
                HashBand(page.result, hash);
            ++bands;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        allocations += VX_AllocationCount() - before;
        trialSeconds += static_cast<double>(store.trialNanoseconds - trialBefore) * 1e-9;
        regionClips += store.regionClips - clipsBefore;
        trials += store.trialInsertions - trialsBefore;
    }
    state.counters["trials"] = static_cast<double>(trials) / static_cast<double>(state.iterations());
    state.counters["region_clips"] = static_cast<double>(regionClips) / static_cast<double>(state.iterations());
    state.counters["bands_per_s"] = static_cast<double>(bands) / seconds;
    state.counters["trial_share"] = trialSeconds / seconds;
    state.counters["allocs_per_band"] = static_cast<double>(allocations) / static_cast<double>(bands);
    state.counters["bands"] = static_cast<double>(page.boundaries.size());
    state.counters["made"] = static_cast<double>(made) / static_cast<double>(state.iterations());
    char label[40];
    std::snprintf(label, sizeof label, "bands %016" PRIx64, hash);
    state.SetLabel(label);
}

void BM_TrapBandsShapingOff(benchmark::State& state) { RunBands(state, 0); }
void BM_TrapBandsShapingOn(benchmark::State& state) { RunBands(state, 1); }

ClipperLib::Path ShapesClipperPath(const std::vector<TENG_Point>& pts)
{
    ClipperLib::Path path;
    for (const TENG_Point& p : pts)
        path.push_back(ClipperLib::IntPoint(static_cast<ClipperLib::cInt>(std::llround(p.x * kClipperScale)),
                                            static_cast<ClipperLib::cInt>(std::llround(p.y * kClipperScale))));
    return path;
}

void BM_ClipperBands(benchmark::State& state)
{
    ShapesPageMap& page = SharedPage();
    std::vector<ClipperLib::Path> bases, rings;
    for (const ShapesBoundary& b : page.boundaries)
        bases.push_back(ShapesClipperPath(b.base));
    for (const Ring& r : page.rings)
        rings.push_back(ShapesClipperPath(r));
    int64_t bands = 0;
    double seconds = 0.0;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        for (std::size_t k = 0; k < page.boundaries.size(); ++k) {
            const ShapesBoundary& b = page.boundaries[k];
            ClipperLib::ClipperOffset offset(4.0, 0.25 * kClipperScale * 0.03);
            offset.AddPath(bases[k], ClipperLib::jtMiter, ClipperLib::etOpenButt);
            ClipperLib::Paths band;
            offset.Execute(band, kTrapWidth * kClipperScale);
            ClipperLib::Clipper clip;
            clip.AddPaths(band, ClipperLib::ptSubject, true);
            clip.AddPath(rings[static_cast<std::size_t>(b.region - 1)], ClipperLib::ptClip, true);
            ClipperLib::Paths inside;
            clip.Execute(ClipperLib::ctIntersection, inside, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
            if (!b.above.empty() && !inside.empty()) {
                ClipperLib::Clipper cut;
                cut.AddPaths(inside, ClipperLib::ptSubject, true);
                for (int32_t o : b.above)
                    cut.AddPath(rings[static_cast<std::size_t>(o - 1)], ClipperLib::ptClip, true);
                ClipperLib::Paths visible;
                cut.Execute(ClipperLib::ctDifference, visible, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
                benchmark::DoNotOptimize(visible.size());
            }
            ++bands;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    }
    state.counters["bands_per_s"] = static_cast<double>(bands) / seconds;
    state.counters["bands"] = static_cast<double>(page.boundaries.size());
}

} // namespace

BENCHMARK(BM_TrapBandsShapingOff)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TrapBandsShapingOn)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ClipperBands)->Unit(benchmark::kMillisecond)->Iterations(1);
