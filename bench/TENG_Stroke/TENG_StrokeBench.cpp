// Stroking, offsetting and the net at page scale, fixed seed, beside
// independent libraries in the same run:
// - 10,000 dashed round-capped, round-joined strokes of random polylines
//   with a curve, beside Clipper's ClipperOffset of the same centre lines
//   (open, round ends; Clipper cannot dash, so it offsets the whole line),
//   one offset per line since the stroker does not unite either;
// - offsets of 1,000 polygons by 2 points with round joins, beside
//   ClipperOffset of the same polygons, one by one;
// - point and box queries on the net of a 5,000-object page, beside a GEOS
//   STRtree of the same segments.
// Counters: heap allocations per iteration (operator new and the engine
// tables' C heap together).
//
// The stroker writes every outline of a call into one target whose tables a
// page's strokes reuse: each run grows them once before it is timed (growing
// 100 MB of fresh tables costs seconds on a machine whose page faults are
// slow, and measures the machine); the cold figure is reported beside it.

#include <benchmark/benchmark.h>

#include <geos_c.h>
#include <polyclipping/clipper.hpp>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

#include "CPDF/gstate/CPDF_DashPattern.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "TENG/core/TENG_GVec.h"
#include "TENG/core/TENG_IdSet.h"
#include "TENG/core/TENG_NetGrid.h"
#include "TENG/geometry/TENG_PathSet.h"
#include "TENG/geometry/TENG_StrokeStretch.h"
#include "TENG/geometry/TENG_StrokeSubPaths.h"
#include "TENG/geometry/TENG_SubPathBuilding.h"
#include "bench/support/VX_AllocCount.h"

namespace {

constexpr int kStrokes = 10'000;
constexpr int kPolygons = 1'000;
constexpr int kObjects = 5'000;
constexpr int kQueries = 100'000;
constexpr double kClipperScale = 1000.0;  // Clipper works on integers: 1/1000 point

std::uint64_t g_TableAllocations = 0;
void* CountingRealloc(void* old, std::size_t bytes)
{
    ++g_TableAllocations;
    return std::realloc(old, bytes);
}

std::uint64_t Allocations() { return VX_AllocationCount() + g_TableAllocations; }

constexpr TENG_PathSetSteps kBenchSteps{64, 1024, 1024, 256, 4, 4, 4, 4, 4, 4, 4, 4};

struct Centre {
    std::vector<TENG_Point> points;  // start, then per step: line end, or 3 curve points
    std::vector<bool> curve;
};

// Random centre lines on an A4 page: three lines and a curve each.
const std::vector<Centre>& StrokeCentres()
{
    static const std::vector<Centre> centres = [] {
        std::mt19937 random(60117);
        std::uniform_real_distribution<double> x(20, 575), y(20, 822), reach(-40, 40);
        std::vector<Centre> v(kStrokes);
        for (Centre& c : v) {
            TENG_Point at{x(random), y(random)};
            c.points.push_back(at);
            for (int i = 0; i < 4; ++i) {
                const bool curve = i == 2;
                c.curve.push_back(curve);
                for (int k = 0; k < (curve ? 3 : 1); ++k) {
                    at = {at.x + reach(random), at.y + reach(random)};
                    c.points.push_back(at);
                }
            }
        }
        return v;
    }();
    return centres;
}

void AddCentre(TENG_PathSet& ps, const Centre& c)
{
    TENG_PathSet::BeginSubPath(ps);
    const int32_t owner = ps.subPathCount - 1;
    std::size_t p = 1;
    TENG_Point at = c.points[0];
    for (std::size_t i = 0; i < c.curve.size(); ++i) {
        if (c.curve[i]) {
            TENG_CurveRec& r = TENG_AppendCurveRecord(ps.segments, ps.curves, owner, static_cast<int32_t>(i));
            r = TENG_CurveRec{{at, c.points[p], c.points[p + 1], c.points[p + 2]}};
            at = c.points[p + 2];
            p += 3;
        } else {
            TENG_LineRec& r = TENG_AppendIndexedRecord(ps.segments, ps.lines, owner, static_cast<int32_t>(i));
            r = TENG_LineRec{{at, c.points[p]}};
            at = c.points[p];
            p += 1;
        }
    }
    ps.SubPath(owner).segCount = static_cast<int32_t>(c.curve.size());
}

// The centre line as a Clipper path, the curve sampled at 16 points.
ClipperLib::Path ClipperCentre(const Centre& c)
{
    ClipperLib::Path path;
    const auto add = [&path](const TENG_Point& p) {
        path.push_back(ClipperLib::IntPoint(static_cast<ClipperLib::cInt>(p.x * kClipperScale),
                                            static_cast<ClipperLib::cInt>(p.y * kClipperScale)));
    };
    add(c.points[0]);
    std::size_t p = 1;
    TENG_Point at = c.points[0];
    for (bool curve : c.curve) {
        if (curve) {
            const TENG_Point q[4] = {at, c.points[p], c.points[p + 1], c.points[p + 2]};
            for (int k = 1; k <= 16; ++k) {
                const double t = k / 16.0, u = 1 - t;
                add({u * u * u * q[0].x + 3 * u * u * t * q[1].x + 3 * u * t * t * q[2].x + t * t * t * q[3].x,
                     u * u * u * q[0].y + 3 * u * u * t * q[1].y + 3 * u * t * t * q[2].y + t * t * t * q[3].y});
            }
            at = q[3];
            p += 3;
        } else {
            add(c.points[p]);
            at = c.points[p];
            p += 1;
        }
    }
    return path;
}

void BM_DashedRoundStrokes(benchmark::State& state)
{
    TENG_SetGVecReallocator(CountingRealloc);
    TENG_PathSet source(kBenchSteps), target(kBenchSteps);
    source.pardlim = target.pardlim = 0.03;
    for (const Centre& c : StrokeCentres())
        AddCentre(source, c);
    CPDF_GraphicsState gs;
    gs.SetLineWidth(2.0);
    gs.SetLineCap(1);
    gs.SetLineJoin(1);
    gs.SetDashPattern(CPDF_DashPattern(0.0, std::vector<double>{6.0, 3.0}));
    std::uint64_t allocations = 0;
    {
        const auto start = std::chrono::steady_clock::now();
        int32_t mode = 0;
        TENG_StrokeSubPaths(source, 0, -1, target, gs, 1.0, 1.0, 0, &mode);
        state.counters["cold_ms"] =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    for (auto _ : state) {
        target.Clear();
        const std::uint64_t before = Allocations();
        int32_t mode = 0;
        TENG_StrokeSubPaths(source, 0, -1, target, gs, 1.0, 1.0, 0, &mode);
        allocations = Allocations() - before;
        benchmark::DoNotOptimize(target.subPathCount);
    }
    state.counters["outlines"] = target.subPathCount;
    state.counters["segments"] = target.segments.count;
    state.counters["curves"] = target.curves.count;
    state.counters["allocs"] = static_cast<double>(allocations);
    TENG_SetGVecReallocator(nullptr);
}

void BM_ClipperOpenRoundStrokes(benchmark::State& state)
{
    ClipperLib::Paths centres;
    for (const Centre& c : StrokeCentres())
        centres.push_back(ClipperCentre(c));
    std::uint64_t allocations = 0;
    std::size_t out = 0;
    for (auto _ : state) {
        const std::uint64_t before = Allocations();
        out = 0;
        for (const ClipperLib::Path& centre : centres) {
            ClipperLib::ClipperOffset offset(2.0, 0.03 * kClipperScale);
            offset.AddPath(centre, ClipperLib::jtRound, ClipperLib::etOpenRound);
            ClipperLib::Paths solution;
            offset.Execute(solution, 1.0 * kClipperScale);
            out += solution.size();
            benchmark::DoNotOptimize(solution.data());
        }
        allocations = Allocations() - before;
    }
    state.counters["outlines"] = static_cast<double>(out);
    state.counters["allocs"] = static_cast<double>(allocations);
}

// 1,000 star-shaped polygons of 12 vertices, clockwise.
const std::vector<std::vector<TENG_Point>>& BenchPolygons()
{
    static const std::vector<std::vector<TENG_Point>> polys = [] {
        std::mt19937 random(60121);
        std::uniform_real_distribution<double> x(40, 555), y(40, 802), r(8, 30);
        std::vector<std::vector<TENG_Point>> v(kPolygons);
        for (auto& poly : v) {
            const TENG_Point c{x(random), y(random)};
            for (int i = 0; i < 12; ++i) {
                const double a = -2 * M_PI * i / 12, rr = r(random);
                poly.push_back({c.x + rr * std::cos(a), c.y + rr * std::sin(a)});
            }
        }
        return v;
    }();
    return polys;
}

void BM_PolygonOffsets(benchmark::State& state)
{
    TENG_SetGVecReallocator(CountingRealloc);
    TENG_PathSet source(kBenchSteps), target(kBenchSteps);
    source.pardlim = target.pardlim = 0.03;
    for (const auto& poly : BenchPolygons()) {
        TENG_PathSet::BeginSubPath(source);
        const int32_t owner = source.subPathCount - 1;
        for (std::size_t i = 0; i < poly.size(); ++i) {
            TENG_LineRec& l = TENG_AppendIndexedRecord(source.segments, source.lines, owner, static_cast<int32_t>(i));
            l = TENG_LineRec{{poly[i], poly[(i + 1) % poly.size()]}};
        }
        source.SubPath(owner).segCount = static_cast<int32_t>(poly.size());
        source.SubPath(owner).closure = 2;
    }
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        target.Clear();
        const std::uint64_t before = Allocations();
        for (int32_t i = 0; i < source.subPathCount; ++i) {
            TENG_StrokeRequest rq;
            rq.source = &source;
            rq.subPath = i;
            rq.target = &target;
            rq.wholeLoop = 1;
            rq.leftDistance = 2.0;  // the outside of a clockwise polygon
            rq.rightDistance = -1.0;
            rq.join = TENG_kJoinRound;
            rq.strokeTolerance = 0.015;
            rq.measuringTolerance = 0.03;
            int32_t mode = 0;
            rq.modeWord = &mode;
            TENG_StrokeStretch(rq);
        }
        allocations = Allocations() - before;
        benchmark::DoNotOptimize(target.subPathCount);
    }
    state.counters["outlines"] = target.subPathCount;
    state.counters["allocs"] = static_cast<double>(allocations);
    TENG_SetGVecReallocator(nullptr);
}

void BM_ClipperPolygonOffsets(benchmark::State& state)
{
    ClipperLib::Paths polys;
    for (const auto& poly : BenchPolygons()) {
        ClipperLib::Path p;
        for (const TENG_Point& q : poly)
            p.push_back(ClipperLib::IntPoint(static_cast<ClipperLib::cInt>(q.x * kClipperScale),
                                             static_cast<ClipperLib::cInt>(q.y * kClipperScale)));
        polys.push_back(p);
    }
    std::uint64_t allocations = 0;
    std::size_t out = 0;
    for (auto _ : state) {
        const std::uint64_t before = Allocations();
        out = 0;
        for (const ClipperLib::Path& poly : polys) {
            ClipperLib::ClipperOffset offset(2.0, 0.03 * kClipperScale);
            offset.AddPath(poly, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
            ClipperLib::Paths solution;
            offset.Execute(solution, 2.0 * kClipperScale);
            out += solution.size();
            benchmark::DoNotOptimize(solution.data());
        }
        allocations = Allocations() - before;
    }
    state.counters["outlines"] = static_cast<double>(out);
    state.counters["allocs"] = static_cast<double>(allocations);
}

// A 5,000-object page: each object a closed outline of 8 segments (lines and
// a curve) of about 20 points.
struct NetPage {
    TENG_PathSet paths{kBenchSteps};
    std::vector<TENG_Point> points;  // query points
    std::vector<TENG_Box> boxes;     // query boxes
    NetPage()
    {
        paths.pardlim = 0.03;
        std::mt19937 random(60127);
        std::uniform_real_distribution<double> x(10, 585), y(10, 832), r(3, 15), qx(0, 595), qy(0, 842), qs(2, 30);
        for (int o = 0; o < kObjects; ++o) {
            const TENG_Point c{x(random), y(random)};
            std::vector<TENG_Point> pts;
            for (int i = 0; i < 8; ++i) {
                const double a = -2 * M_PI * i / 8, rr = r(random);
                pts.push_back({c.x + rr * std::cos(a), c.y + rr * std::sin(a)});
            }
            TENG_PathSet::BeginSubPath(paths);
            const int32_t owner = paths.subPathCount - 1;
            for (int i = 0; i < 8; ++i) {
                const TENG_Point a = pts[i], b = pts[(i + 1) % 8];
                if (i == 3) {
                    TENG_CurveRec& cr = TENG_AppendCurveRecord(paths.segments, paths.curves, owner, i);
                    cr = TENG_CurveRec{{a, {a.x + (b.x - a.x) / 3 + 2, a.y + (b.y - a.y) / 3},
                                        {a.x + 2 * (b.x - a.x) / 3, a.y + 2 * (b.y - a.y) / 3 + 2}, b}};
                } else {
                    TENG_LineRec& l = TENG_AppendIndexedRecord(paths.segments, paths.lines, owner, i);
                    l = TENG_LineRec{{a, b}};
                }
            }
            paths.SubPath(owner).segCount = 8;
        }
        for (int q = 0; q < kQueries; ++q) {
            points.push_back({qx(random), qy(random)});
            const double s = qs(random), bx = qx(random), by = qy(random);
            boxes.push_back(TENG_Box{bx, bx + s, by, by + s});
        }
    }
};

const NetPage& Page()
{
    static const NetPage page;
    return page;
}

// The net as the engine context lays it: square cells of side
// sqrt(area / 750000) clamped to [1, 4], over the page widened by 1.
void BuildNet(TENG_NetGrid& grid)
{
    const double side = std::clamp(std::sqrt(597.0 * 844.0 / 750000.0), 1.0, 4.0);
    grid.Init(-1, -1, 596, 843, side, side);
    TENG_GVec scratch;
    scratch.Init(sizeof(TENG_CellId), 64, 1, 0);
    const NetPage& page = Page();
    for (int32_t s = 0; s < page.paths.segments.count; ++s)
        grid.AddSegment(page.paths, s, page.paths.pardlim, scratch);
}

void BM_NetBuild(benchmark::State& state)
{
    Page();
    TENG_SetGVecReallocator(CountingRealloc);
    std::uint64_t allocations = 0;
    int64_t bytes = 0;
    for (auto _ : state) {
        const std::uint64_t before = Allocations();
        TENG_NetGrid grid;
        BuildNet(grid);
        allocations = Allocations() - before;
        bytes = grid.MemoryBytes();
        benchmark::DoNotOptimize(grid.cells.count);
        state.counters["slots"] = grid.segSlots.count;
        state.counters["cells"] = grid.cells.count;
    }
    state.counters["allocs"] = static_cast<double>(allocations);
    state.counters["MB"] = static_cast<double>(bytes) / (1 << 20);
    TENG_SetGVecReallocator(nullptr);
}

void NetQueries(benchmark::State& state, bool boxes)
{
    const NetPage& page = Page();
    TENG_NetGrid grid;
    BuildNet(grid);
    TENG_IdSet seen;
    seen.Init();
    TENG_GVec segments;
    segments.Init(sizeof(int32_t), 4096, 1, 0);
    std::int64_t found = 0;
    for (auto _ : state) {
        found = 0;
        if (!boxes) {
            for (const TENG_Point& p : page.points) {
                int32_t count = 0;
                for (int32_t v = grid.FirstSegment(grid.CellAt(p.x, p.y), count); count > 0 && v >= 0;
                     v = grid.NextSegment())
                    ++found;
            }
        } else {
            for (const TENG_Box& b : page.boxes) {
                seen.Clear();
                segments.count = 0;
                found += grid.BoxSegments(b.xmin, b.xmax, b.ymin, b.ymax, seen, segments);
            }
        }
        benchmark::DoNotOptimize(found);
    }
    state.counters["hits"] = static_cast<double>(found);
    state.SetItemsProcessed(state.iterations() * kQueries);
}

void BM_NetPointQueries(benchmark::State& state) { NetQueries(state, false); }
void BM_NetBoxQueries(benchmark::State& state) { NetQueries(state, true); }

void GeosCount(void* item, void* userdata)
{
    (void)item;
    ++*static_cast<std::int64_t*>(userdata);
}

void BM_GeosStrtreeBuild(benchmark::State& state)
{
    const NetPage& page = Page();
    GEOSContextHandle_t ctx = GEOS_init_r();
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = Allocations();
        GEOSSTRtree* tree = GEOSSTRtree_create_r(ctx, 10);
        std::vector<GEOSGeometry*> envelopes;
        for (int32_t s = 0; s < page.paths.segments.count; ++s) {
            TENG_Box b;
            const int32_t g = page.paths.Segment(s).geom;
            if (g > 0)
                for (const TENG_Point& p : page.paths.Line(g).p)
                    TENG_BoxAddPoint(p.x, p.y, b);
            else
                for (const TENG_Point& p : page.paths.Curve(-g).p)
                    TENG_BoxAddPoint(p.x, p.y, b);
            GEOSGeometry* env = GEOSGeom_createRectangle_r(ctx, b.xmin - 0.03, b.ymin - 0.03, b.xmax + 0.03, b.ymax + 0.03);
            envelopes.push_back(env);
            GEOSSTRtree_insert_r(ctx, tree, env, reinterpret_cast<void*>(static_cast<std::intptr_t>(s)));
        }
        // The tree is built on its first query.
        std::int64_t hits = 0;
        GEOSGeometry* probe = GEOSGeom_createPointFromXY_r(ctx, 300, 400);
        GEOSSTRtree_query_r(ctx, tree, probe, GeosCount, &hits);
        GEOSGeom_destroy_r(ctx, probe);
        allocations = Allocations() - before;
        GEOSSTRtree_destroy_r(ctx, tree);
        for (GEOSGeometry* e : envelopes)
            GEOSGeom_destroy_r(ctx, e);
    }
    state.counters["allocs"] = static_cast<double>(allocations);
    GEOS_finish_r(ctx);
}

void GeosQueries(benchmark::State& state, bool boxes)
{
    const NetPage& page = Page();
    GEOSContextHandle_t ctx = GEOS_init_r();
    GEOSSTRtree* tree = GEOSSTRtree_create_r(ctx, 10);
    std::vector<GEOSGeometry*> envelopes;
    for (int32_t s = 0; s < page.paths.segments.count; ++s) {
        TENG_Box b;
        const int32_t g = page.paths.Segment(s).geom;
        if (g > 0)
            for (const TENG_Point& p : page.paths.Line(g).p)
                TENG_BoxAddPoint(p.x, p.y, b);
        else
            for (const TENG_Point& p : page.paths.Curve(-g).p)
                TENG_BoxAddPoint(p.x, p.y, b);
        GEOSGeometry* env = GEOSGeom_createRectangle_r(ctx, b.xmin - 0.03, b.ymin - 0.03, b.xmax + 0.03, b.ymax + 0.03);
        envelopes.push_back(env);
        GEOSSTRtree_insert_r(ctx, tree, env, reinterpret_cast<void*>(static_cast<std::intptr_t>(s)));
    }
    std::vector<GEOSGeometry*> pointQueries, boxQueries;
    for (const TENG_Point& p : page.points)
        pointQueries.push_back(GEOSGeom_createPointFromXY_r(ctx, p.x, p.y));
    for (const TENG_Box& b : page.boxes)
        boxQueries.push_back(GEOSGeom_createRectangle_r(ctx, b.xmin, b.ymin, b.xmax, b.ymax));
    std::int64_t found = 0;
    for (auto _ : state) {
        found = 0;
        for (GEOSGeometry* q : boxes ? boxQueries : pointQueries)
            GEOSSTRtree_query_r(ctx, tree, q, GeosCount, &found);
        benchmark::DoNotOptimize(found);
    }
    state.counters["hits"] = static_cast<double>(found);
    state.SetItemsProcessed(state.iterations() * kQueries);
    for (GEOSGeometry* g : pointQueries)
        GEOSGeom_destroy_r(ctx, g);
    for (GEOSGeometry* g : boxQueries)
        GEOSGeom_destroy_r(ctx, g);
    GEOSSTRtree_destroy_r(ctx, tree);
    for (GEOSGeometry* e : envelopes)
        GEOSGeom_destroy_r(ctx, e);
    GEOS_finish_r(ctx);
}

void BM_GeosStrtreePointQueries(benchmark::State& state) { GeosQueries(state, false); }
void BM_GeosStrtreeBoxQueries(benchmark::State& state) { GeosQueries(state, true); }

} // namespace

BENCHMARK(BM_DashedRoundStrokes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClipperOpenRoundStrokes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PolygonOffsets)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClipperPolygonOffsets)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NetBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GeosStrtreeBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NetPointQueries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GeosStrtreePointQueries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NetBoxQueries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GeosStrtreeBoxQueries)->Unit(benchmark::kMillisecond);
