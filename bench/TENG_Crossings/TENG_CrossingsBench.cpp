// The crossing search of a path set on 1k, 10k and 100k segments (fixed
// seed): a grid of abutting rectangles (every inner edge shared by two of
// them) with every fifth rectangle shifted across its neighbours, so that
// shared edges, crossings and touches all occur. GEOS nodes the same segments
// (GEOSNode) in the same run. Heap calls per call once the tables have grown
// are counted (the engine's C heap through its reallocator hook, operator new
// for the rest).

#include <benchmark/benchmark.h>

#include <geos_c.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

#include "TENG/core/TENG_GVec.h"
#include "TENG/geometry/TENG_PathSet.h"
#include "TENG/geometry/TENG_SubPathBuilding.h"
#include "TENG/geometry/TENG_SubPathIntersection.h"
#include "bench/support/VX_AllocCount.h"

namespace {

uint64_t g_CrossingsHeapCalls = 0;
void* CountingCrossingsRealloc(void* old, std::size_t bytes)
{
    ++g_CrossingsHeapCalls;
    return std::realloc(old, bytes);
}

// segments / 4 rectangles of 10 x 10 on a square grid.
void FillGrid(TENG_PathSet& ps, int64_t segments)
{
    const int rects = static_cast<int>(segments / 4);
    const int side = static_cast<int>(std::ceil(std::sqrt(rects)));
    std::mt19937 random(15103);
    std::uniform_real_distribution<double> shift(2, 8);
    for (int k = 0; k < rects; ++k) {
        double x = 10.0 * (k % side), y = 10.0 * (k / side);
        if (k % 5 == 4)
            x += shift(random);
        const TENG_Point pts[4] = {{x, y}, {x, y + 10}, {x + 10, y + 10}, {x + 10, y}};
        TENG_PathSet::BeginSubPath(ps);
        const int32_t owner = ps.subPathCount - 1;
        for (int i = 0; i < 4; ++i) {
            TENG_LineRec& l = TENG_AppendIndexedRecord(ps.segments, ps.lines, owner, i);
            l = TENG_LineRec{{pts[i], pts[(i + 1) % 4]}};
        }
        ps.SubPath(owner).segCount = 4;
    }
}

void BM_IntersectSubPaths(benchmark::State& state)
{
    TENG_PathSet ps(TENG_PathSetSteps{256, 1024, 1024, 16, 16, 16, 16, 16, 1024, 16, 16, 16});
    FillGrid(ps, state.range(0));
    TENG_IntersectSubPaths(ps, 0.03, 1e-10, 1.0, 1.0, 1, 1, nullptr);  // grows once
    const TENG_GVecReallocator previous = TENG_SetGVecReallocator(&CountingCrossingsRealloc);
    const uint64_t before = g_CrossingsHeapCalls + VX_AllocationCount();
    for (auto _ : state) {
        TENG_IntersectSubPaths(ps, 0.03, 1e-10, 1.0, 1.0, 1, 1, nullptr);
        benchmark::DoNotOptimize(ps.crossings.count);
    }
    const uint64_t calls = g_CrossingsHeapCalls + VX_AllocationCount() - before;
    TENG_SetGVecReallocator(previous);
    state.counters["crossings"] = ps.crossings.count;
    state.counters["heap_calls_per_call"] = static_cast<double>(calls) / static_cast<double>(state.iterations());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_IntersectSubPaths)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_GeosNode(benchmark::State& state)
{
    TENG_PathSet ps(TENG_PathSetSteps{256, 1024, 1024, 16, 16, 16, 16, 16, 16, 16, 16, 16});
    FillGrid(ps, state.range(0));
    GEOSContextHandle_t geos = GEOS_init_r();
    std::vector<GEOSGeometry*> lines;
    for (int32_t s = 0; s < ps.segments.count; ++s) {
        const TENG_LineRec& l = ps.Line(ps.Segment(s).geom);
        GEOSCoordSequence* seq = GEOSCoordSeq_create_r(geos, 2, 2);
        GEOSCoordSeq_setXY_r(geos, seq, 0, l.p[0].x, l.p[0].y);
        GEOSCoordSeq_setXY_r(geos, seq, 1, l.p[1].x, l.p[1].y);
        lines.push_back(GEOSGeom_createLineString_r(geos, seq));
    }
    GEOSGeometry* all = GEOSGeom_createCollection_r(geos, GEOS_MULTILINESTRING, lines.data(),
                                                    static_cast<unsigned>(lines.size()));
    int noded = 0;
    for (auto _ : state) {
        GEOSGeometry* result = GEOSNode_r(geos, all);
        noded = result ? GEOSGetNumGeometries_r(geos, result) : -1;
        GEOSGeom_destroy_r(geos, result);
    }
    state.counters["noded_lines"] = noded;
    state.SetComplexityN(state.range(0));
    GEOSGeom_destroy_r(geos, all);
    GEOS_finish_r(geos);
}
BENCHMARK(BM_GeosNode)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
