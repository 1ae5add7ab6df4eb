// Fuzzed lines and curves through the crossing search of a path set and the
// band crossings of every segment. The input is a byte stream of commands:
// new sub-path, line to, curve to, repeat an earlier segment (copies of
// one edge; hundreds of them are a unit test), with coordinates on a coarse grid (so that points and
// edges coincide) or as raw doubles (huge values included; non-finite ones
// become 0, as the page reader refuses them).
// The crossings then go through the processing along sub-paths: clean-up,
// side pairs, their merge, the crossings on them and their sequence. Every
// call must end with records, 0, a coded result or the FATAL of a broken
// overlap pair (GLIB_FatalException); the crossing table stays within its cap
// and every record names real segments at a parameter within them. One input holds at most 48 segments,
// 6 of them curves, so that a campaign covers many thousands of inputs.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "../FuzzGeometryInput.h"
#include "GLIB/GLIB_FatalException.h"
#include "TENG/geometry/TENG_BandCrossings.h"
#include "TENG/geometry/TENG_CrossingCleanup.h"
#include "TENG/geometry/TENG_CrossingEnds.h"
#include "TENG/geometry/TENG_PathSet.h"
#include "TENG/geometry/TENG_SidePairGroups.h"
#include "TENG/geometry/TENG_SidePairSequence.h"
#include "TENG/geometry/TENG_SubPathBuilding.h"
#include "TENG/geometry/TENG_SubPathIntersection.h"

namespace {

[[noreturn]] void CrossingsFail(int line)
{
    std::fprintf(stderr, "fuzz_TENG_Crossings: unexpected outcome at line %d\n", line);
    std::abort();
}


// The work one input may give: coincident curves cost the most (every copy
// meets every other piece by piece), so curves are counted apart.
constexpr int32_t kMaxSegments = 48;
constexpr int32_t kMaxCurves = 6;
constexpr int kMaxCopies = 8;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2 || size > 4096)
        return 0;
    FuzzGeometryInput in{data, size};
    const uint8_t header = in.Byte();
    TENG_PathSet ps(TENG_PathSetSteps{8, 32, 32, 16, 4, 4, 4, 4, 64, 4, 4, 4});
    ps.pardlim = 0.03;
    ps.zeroTolerance = 1e-11;
    TENG_Point pen{0, 0};
    int32_t segments = 0, curves = 0;
    while (in.More() && segments < kMaxSegments) {
        const uint8_t op = in.Byte();
        if (op % 4 == 0 || ps.subPathCount == 0) {
            TENG_PathSet::BeginSubPath(ps);
            pen = {in.Coord(), in.Coord()};
            if (op % 8 == 4)
                ps.groupSplit = ps.subPathCount - 1;
            continue;
        }
        const int32_t owner = ps.subPathCount - 1;
        TENG_SubPath& sp = ps.SubPath(owner);
        if (op % 4 == 1) {
            const TENG_Point q{in.Coord(), in.Coord()};
            TENG_LineRec& l = TENG_AppendIndexedRecord(ps.segments, ps.lines, owner, sp.segCount);
            l = TENG_LineRec{{pen, q}};
            pen = q;
        } else if (op % 4 == 2) {
            if (curves >= kMaxCurves)
                continue;
            ++curves;
            const TENG_Point c1{in.Coord(), in.Coord()}, c2{in.Coord(), in.Coord()}, q{in.Coord(), in.Coord()};
            TENG_CurveRec& c = TENG_AppendCurveRecord(ps.segments, ps.curves, owner, sp.segCount);
            c = TENG_CurveRec{{pen, c1, c2, q}};
            pen = q;
        } else {
            // Repeat an earlier segment many times as its own sub-paths.
            if (ps.segments.count == 0)
                continue;
            const int32_t source = in.Byte() % ps.segments.count;
            const bool curve = ps.Segment(source).geom <= 0;
            const int copies = 1 + in.Byte() % kMaxCopies;
            for (int k = 0; k < copies && segments < kMaxSegments && (!curve || curves < kMaxCurves);
                 ++k, ++segments, curves += curve ? 1 : 0) {
                TENG_PathSet::BeginSubPath(ps);
                TENG_AppendSegmentCopy(ps, ps, source);
            }
            continue;
        }
        ps.SubPath(owner).segCount += 1;
        ++segments;
    }
    if (ps.subPathCount > 0 && ps.SubPath(ps.subPathCount - 1).segCount == 0)
        --ps.subPathCount, --ps.subPaths.count;
    if (ps.groupSplit > ps.subPathCount)
        ps.groupSplit = ps.subPathCount;

    const double same = (header & 1) ? 1.0 : 0.5, opposite = (header & 2) ? 1.0 : 2.0;
    const int ok = TENG_IntersectSubPaths(ps, ps.pardlim, ps.zeroTolerance, same, opposite, (header >> 2) & 1,
                                          (header >> 3) & 1, nullptr);
    if (ok != 0 && ok != 1)
        CrossingsFail(__LINE__);
    if (ps.crossings.count < 0 || ps.crossings.count > TENG_kMaxCrossings)
        CrossingsFail(__LINE__);
    for (int32_t i = 0; i < ps.crossings.count; ++i) {
        const TENG_Crossing& c = ps.Crossing(i);
        for (int side = 0; side < 2; ++side) {
            if (c.spath[side] < 0 || c.spath[side] >= ps.subPathCount)
                CrossingsFail(__LINE__);
            if (c.seg[side] < 0 || c.seg[side] >= ps.SubPath(c.spath[side]).segCount)
                CrossingsFail(__LINE__);
            if (TENG_PieceOf(c.bpart[side]) < 1 || TENG_PieceOf(c.bpart[side]) > TENG_PiecesOf(c.bpart[side]))
                CrossingsFail(__LINE__);
            // A crossing has its place on both segments.
            if (!(c.l[side] >= 0 && c.l[side] <= 1))
                CrossingsFail(__LINE__);
        }
        if (c.partner >= ps.crossings.count)
            CrossingsFail(__LINE__);
    }

    // The crossing processing, sub-path by sub-path.
    if (ok == 1 && ps.crossings.count > 0) {
        try {
            std::vector<TENG_CrossingEnd> ends;
            bool sameWaySelfOverlap = false;  // the clean-up then guards its merges
            for (int32_t k = 0; k < ps.crossings.count; ++k) {
                ends.push_back(TENG_CrossingEnd{k, {0, 0}, 1});
                ends.push_back(TENG_CrossingEnd{k, {0, 0}, 2});
                const TENG_Crossing& c = ps.Crossing(k);
                sameWaySelfOverlap = sameWaySelfOverlap || (c.spath[0] == c.spath[1] && c.dir == 2);
            }
            TENG_SortCrossingEnds(ends.data(), static_cast<int32_t>(ends.size()), ps.crossings);
            std::vector<std::pair<size_t, size_t>> runs;
            for (size_t i = 0; i < ends.size();) {
                const auto subPathOf = [&](const TENG_CrossingEnd& e) { return ps.Crossing(e.ref).spath[e.end - 1]; };
                size_t j = i + 1;
                while (j < ends.size() && subPathOf(ends[j]) == subPathOf(ends[i]))
                    ++j;
                runs.emplace_back(i, j - i);
                i = j;
            }
            for (const auto& [at, n] : runs) {
                int32_t dropped = 0, outside = 0, flag = sameWaySelfOverlap ? 1 : 0;
                TENG_DropCrossingsInOverlaps(ps, ends.data() + at, static_cast<int32_t>(n), ps.pardlim, dropped,
                                             outside);
                TENG_ResolveCrossingClusters(ps, ends.data() + at, static_cast<int32_t>(n), ps.zeroTolerance,
                                             ps.pardlim, ps.pardlim, dropped, flag);
            }
            for (const auto& [at, n] : runs) {
                int32_t pairs = 0;
                extract_pairs(ps, ends.data() + at, static_cast<int32_t>(n), pairs);
            }
            if (ps.sidePairs.count > 0) {
                int32_t linked = 0;
                TENG_LinkSidePairs(ps, linked);
                int32_t pairs = ps.sidePairs.count / 2;
                if (TENG_MergeSidePairs(ps, ps.pardlim, ps.pardlim, pairs)) {
                    int32_t dropped = 0;
                    TENG_ApplyCrossingsToPairs(ps, ps.pardlim, ps.pardlim, dropped);
                    TENG_SequenceSidePairs(ps, ps.pardlim, ps.zeroTolerance);
                }
                if (ps.sidePairs.count > 100 * (ps.crossings.count + 1))
                    CrossingsFail(__LINE__);
            }
        } catch (const GLIB_FatalException&) {
            // A broken overlap pair: reported, never a crash.
        }
    }

    // Band crossings of every segment through a band of the header's height.
    const double y = static_cast<int8_t>(header) * 0.5;
    TENG_BandCrossing band[16];
    for (int32_t s = 0; s < ps.segments.count; ++s) {
        const int32_t geom = ps.Segment(s).geom;
        if (geom > 0) {
            TENG_LineBandCrossing(y, ps.Line(geom), band[0], 0.01);
            TENG_LineBandCrossingV(y, ps.Line(geom), band[0], 0.01);
        } else {
            const int n = TENG_CurveBandCrossings(y, ps.Curve(-geom), band, 16, 0.03, 0.01);
            const int v = TENG_CurveBandCrossingsV(y, ps.Curve(-geom), band, 16, 0.03, 0.01);
            if (n < -1 || n > 16 || v < -1 || v > 16)
                CrossingsFail(__LINE__);
        }
    }
    return 0;
}
