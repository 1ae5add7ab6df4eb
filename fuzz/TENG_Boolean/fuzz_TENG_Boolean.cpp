// Fuzzed polygons and curves through the engine's boolean operation on
// regions (simplify_path, with the rule pair and group flags taken from the
// input) and through the batched unions. The input is a byte stream of
// commands: new sub-path (optionally starting group 2), line to, curve to,
// with coordinates on a coarse or fine grid (so that points and edges
// coincide: shared edges, touching corners, stacked copies) or as raw
// doubles. Every call must end with 1, 0 or the FATAL of a broken invariant
// (GLIB_FatalException); a failed call leaves its output set's counts as they
// were, and every contour it writes names real segments. One input holds at
// most 40 segments, 6 of them curves.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "../FuzzGeometryInput.h"
#include "GLIB/GLIB_FatalException.h"
#include "TENG/geometry/TENG_BatchedUnion.h"
#include "TENG/geometry/TENG_PathSet.h"
#include "TENG/geometry/TENG_PlanarAnalysis.h"
#include "TENG/geometry/TENG_SubPathBuilding.h"

namespace {

[[noreturn]] void BooleanFail(int line)
{
    std::fprintf(stderr, "fuzz_TENG_Boolean: unexpected outcome at line %d\n", line);
    std::abort();
}


constexpr int32_t kMaxSegments = 40;
constexpr int32_t kMaxCurves = 6;
constexpr TENG_PathSetSteps kFuzzSteps{8, 32, 32, 16, 16, 16, 16, 16, 64, 16, 16, 16};

void SetTolerances(TENG_PathSet& ps)
{
    ps.pardlim = 0.03;
    ps.sameDirOverlapFactor = 1.0;
    ps.oppositeDirOverlapFactor = 1.0;
}

// Every contour of the output names segments that exist, from first on.
void CheckContours(const TENG_PathSet& out, int32_t first)
{
    if (out.subPathCount != out.subPaths.count)
        BooleanFail(__LINE__);
    for (int32_t s = first; s < out.subPathCount; ++s) {
        const TENG_SubPath& sp = out.SubPath(s);
        if (sp.segCount <= 0 || sp.firstSeg < 0 || sp.firstSeg + sp.segCount > out.segments.count)
            BooleanFail(__LINE__);
        for (int32_t k = 0; k < sp.segCount; ++k) {
            const int32_t geom = out.Segment(sp.firstSeg + k).geom;
            if (geom > 0 ? geom >= out.lines.count : (geom == 0 || -geom >= out.curves.count))
                BooleanFail(__LINE__);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2 || size > 4096)
        return 0;
    FuzzGeometryInput in{data, size, 0.05, 1e7};
    const uint8_t header = in.Byte();
    TENG_PathSet ps(kFuzzSteps);
    SetTolerances(ps);
    TENG_Point pen{0, 0};
    int32_t segments = 0, curves = 0;
    while (in.More() && segments < kMaxSegments) {
        const uint8_t op = in.Byte();
        if (op % 3 == 0 || ps.subPathCount == 0) {
            TENG_PathSet::BeginSubPath(ps);
            ps.SubPath(ps.subPathCount - 1).closure = 1;
            pen = {in.Coord(), in.Coord()};
            if (op % 6 == 3 && ps.groupSplit == 0)
                ps.groupSplit = ps.subPathCount - 1;
            continue;
        }
        const int32_t owner = ps.subPathCount - 1;
        if (op % 3 == 1 || curves >= kMaxCurves) {
            const TENG_Point q{in.Coord(), in.Coord()};
            TENG_LineRec& l = TENG_AppendIndexedRecord(ps.segments, ps.lines, owner, ps.SubPath(owner).segCount);
            l = TENG_LineRec{{pen, q}};
            pen = q;
        } else {
            ++curves;
            const TENG_Point c1{in.Coord(), in.Coord()}, c2{in.Coord(), in.Coord()}, q{in.Coord(), in.Coord()};
            TENG_CurveRec& c = TENG_AppendCurveRecord(ps.segments, ps.curves, owner, ps.SubPath(owner).segCount);
            c = TENG_CurveRec{{pen, c1, c2, q}};
            pen = q;
        }
        ps.SubPath(owner).segCount += 1;
        ++segments;
    }
    // Close every sub-path back to its start.
    for (int32_t s = 0; s < ps.subPathCount; ++s) {
        TENG_SubPath& sp = ps.SubPath(s);
        if (sp.segCount == 0 || sp.firstSeg + sp.segCount != ps.segments.count)
            continue;
        const int32_t g0 = ps.Segment(sp.firstSeg).geom;
        const int32_t g1 = ps.Segment(sp.firstSeg + sp.segCount - 1).geom;
        const TENG_Point start = g0 > 0 ? ps.Line(g0).p[0] : ps.Curve(-g0).p[0];
        const TENG_Point end = g1 > 0 ? ps.Line(g1).p[1] : ps.Curve(-g1).p[3];
        TENG_LineRec& l = TENG_AppendIndexedRecord(ps.segments, ps.lines, s, sp.segCount);
        l = TENG_LineRec{{end, start}};
        ps.SubPath(s).segCount += 1;
    }
    // Drop sub-paths without segments (only the last can be one).
    while (ps.subPathCount > 0 && ps.SubPath(ps.subPathCount - 1).segCount == 0)
        --ps.subPathCount, --ps.subPaths.count;
    if (ps.groupSplit > ps.subPathCount)
        ps.groupSplit = ps.subPathCount;
    if (ps.subPathCount == 0)
        return 0;

    const int32_t rule1 = 1 + (header & 3), rule2 = 1 + ((header >> 2) & 3);
    const int32_t flag = (header & 0x10) ? -1 : 1;
    try {
        TENG_PathSet out(kFuzzSteps);
        SetTolerances(out);
        TENG_AddBoxSubPath(TENG_Box{0, 1, 0, 1}, out);
        const int32_t subs = out.subPathCount, segs = out.segments.count, lines = out.lines.count;
        const int r = simplify_path(ps, out, flag, flag, rule1, rule2, 1, nullptr);
        if (r != 0 && r != 1)
            BooleanFail(__LINE__);
        if (r == 0 && (out.subPathCount != subs || out.segments.count != segs || out.lines.count != lines))
            BooleanFail(__LINE__);
        CheckContours(out, subs);
        if (TENG_PlanarAnalysisState::Instance().retrying != 0)
            BooleanFail(__LINE__);
    } catch (const GLIB_FatalException&) {
        TENG_PlanarAnalysisState::Reset();
    }
    // The batched unions over the same outlines.
    try {
        TENG_PathSet s1(kFuzzSteps), s2(kFuzzSteps), s3(kFuzzSteps);
        SetTolerances(s1), SetTolerances(s2), SetTolerances(s3);
        TENG_PathSet copy(kFuzzSteps);
        SetTolerances(copy);
        TENG_PathSet::AppendSubPaths(copy, ps, 0, -1);
        copy.groupSplit = ps.groupSplit;
        const int32_t before = copy.subPathCount;
        const int r = (header & 0x20) ? TENG_UnionInBatches(copy, s1, s2, 1 + (header >> 6))
                                      : simplify_incr2(copy, s1, s2, s3, 2, 0, 0, nullptr);
        if (r != 0 && r != 1)
            BooleanFail(__LINE__);
        if (r == 0 && copy.subPathCount != before)
            BooleanFail(__LINE__);
        CheckContours(copy, copy.groupSplit);
    } catch (const GLIB_FatalException&) {
        TENG_PlanarAnalysisState::Reset();
    }
    return 0;
}
