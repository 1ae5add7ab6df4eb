#include "TENG/geometry/TENG_OffsetRegions.h"

#include <cmath>
#include <exception>

#include "TENG/core/TENG_GVec.h"
#include "TENG/geometry/TENG_BatchedUnion.h"
#include "TENG/geometry/TENG_PathSet.h"
#include "TENG/geometry/TENG_PlanarAnalysis.h"
#include "TENG/geometry/TENG_StrokeStretch.h"
#include "TENG/geometry/TENG_SubPathMeasures.h"

namespace {

// The range list of TENG_OffsetRegions: (first, last) pairs ended by -1.
TENG_GVec& OffsetRangeList()
{
    static TENG_GVec list;
    if (list.recordSize == 0)
        list.Init(static_cast<int32_t>(sizeof(int32_t)), 100, 1, 0);
    return list;
}

// One boundary stroke of sub-path i of p into target: a line band for an open
// stretch, a loop otherwise.
void OffsetStroke(TENG_PathSet& p, int32_t i, TENG_PathSet& target, double left, double right, double tolerance,
                  int32_t* mode)
{
    const TENG_SubPath& sp = p.SubPath(i);
    TENG_StrokeRequest rq;
    rq.source = &p;
    rq.subPath = i;
    rq.target = &target;
    rq.wholeLoop = sp.mark != 0 ? 0 : 1;
    rq.startSeg = 0;
    rq.startPiece = TENG_WholeCurve;
    rq.startT = 0.0;
    rq.endSeg = sp.segCount - 1;
    rq.endPiece = TENG_WholeCurve;
    rq.endT = 1.0;
    rq.leftDistance = left;
    rq.rightDistance = right;
    rq.cap = TENG_kCapButt;
    rq.join = TENG_kJoinBevel;
    rq.miterCosLimit = 0.0;
    rq.strokeTolerance = tolerance;
    rq.measuringTolerance = p.pardlim;
    rq.modeWord = mode;
    rq.smoothing = 0;
    TENG_StrokeStretch(rq);
}

} // namespace

void TENG_ScratchPathSets::SetOverlapFactors(double sameDirection, double oppositeDirection)
{
    for (TENG_PathSet* s : sets)
        if (s != nullptr) {
            s->sameDirOverlapFactor = sameDirection;
            s->oppositeDirOverlapFactor = oppositeDirection;
        }
}

void TENG_ScratchPathSets::SetPardlim(double pardlim)
{
    for (TENG_PathSet* s : sets)
        if (s != nullptr)
            s->pardlim = pardlim;
}

void TENG_CutPathSet(TENG_PathSet& p, int32_t start)
{
    if (start <= 0) {
        p.Clear();
        return;
    }
    if (start >= p.subPathCount)
        return;
    const int32_t firstSeg = p.SubPath(start).firstSeg;
    int32_t lowLine = -1, lowCurve = -1;
    for (int32_t s = firstSeg; s < p.segments.count && (lowLine < 0 || lowCurve < 0); ++s) {
        const int32_t g = p.Segment(s).geom;
        if (g > 0 && lowLine < 0)
            lowLine = g;
        if (g <= 0 && lowCurve < 0)
            lowCurve = -g;
    }
    // Later segments use later records: the first of each kind is the lowest.
    if (lowLine > 0)
        p.lines.count = lowLine;
    if (lowCurve > 0)
        p.curves.count = lowCurve;
    p.segments.count = firstSeg;
    p.subPathCount = start;
    p.subPaths.count = start;
    if (p.groupSplit > start)
        p.groupSplit = start;
}

int widen_thinloops(TENG_PathSet& p, int32_t start, double a, TENG_PathSet& s)
{
    s.Reset();
    s.pardlim = p.pardlim;
    s.zeroTolerance = p.zeroTolerance;
    const double d = std::fabs(a);
    for (int32_t i = start; i < p.subPathCount; ++i) {
        int32_t mode = 0;
        if (p.SubPath(i).mark != 0) {
            if (a <= 0)
                continue;
            OffsetStroke(p, i, s, a, a, 0.2 * a, &mode);
        } else if (a > 0) {
            OffsetStroke(p, i, s, d, -1.0, 0.2 * d, &mode);
        } else {
            OffsetStroke(p, i, s, -1.0, d, 0.2 * d, &mode);
        }
    }
    TENG_CutPathSet(p, start);
    s.groupSplit = 0;
    if (simplify_path(s, p, 0, 1, TENG_kRuleNonZero, TENG_kRuleNonZero, 1, nullptr))
        return 1;
    TENG_CutPathSet(p, start);
    const double sLim = s.pardlim, pLim = p.pardlim;
    s.pardlim *= 0.1;
    p.pardlim *= 0.1;
    const int ok = simplify_path(s, p, 0, 1, TENG_kRuleNonZero, TENG_kRuleNonZero, 1, nullptr);
    s.pardlim = sLim;
    p.pardlim = pLim;
    if (ok)
        return 1;
    TENG_CutPathSet(p, start);
    return 0;
}

int TENG_OffsetRegions(TENG_PathSet& p, int32_t start, double a, TENG_ScratchPathSets& w)
{
    TENG_PathSet& q = *w.sets[0];
    TENG_PathSet& r = *w.sets[1];
    const double d = std::fabs(a);
    q.Clear();
    TENG_PathSet::AppendSubPaths(q, p, start, -1);
    TENG_CompactSubPaths(q);
    const int32_t f = q.subPathCount;
    TENG_GVec& ranges = OffsetRangeList();
    ranges.count = 0;
    if (f > 0) {
        ranges.Append<int32_t>(0);
        ranges.Append<int32_t>(f - 1);
    }
    for (int32_t i = start; i < p.subPathCount; ++i) {
        r.Clear();
        int32_t mode = 2;
        if (p.SubPath(i).mark != 0) {
            if (a <= 0)
                continue;
            OffsetStroke(p, i, r, a, a, 0.2 * a, &mode);
        } else {
            OffsetStroke(p, i, r, d, d, 0.2 * d, &mode);
        }
        if (r.subPathCount == 0)
            continue;
        const int32_t c0 = q.subPathCount;
        if (mode == 1) {
            if (!simplify_incr2(r, *w.sets[2], *w.sets[3], *w.sets[4], 2, 0, 0, nullptr))
                return 0;
            TENG_PathSet::AppendSubPaths(q, r, 0, -1);
        } else {
            r.groupSplit = 0;
            if (!simplify_path(r, q, 0, 1, TENG_kRuleNonZero, TENG_kRuleNonZero, 1, nullptr))
                return 0;
        }
        if (q.subPathCount > c0) {
            ranges.Append<int32_t>(c0);
            ranges.Append<int32_t>(q.subPathCount - 1);
        }
    }
    TENG_CutPathSet(p, start);
    ranges.Append<int32_t>(-1);
    int32_t bandRule = TENG_kRuleNonZero;
    q.groupSplit = 0;
    if (a < 0) {
        q.groupSplit = f;
        bandRule = TENG_kRuleOutsideNonZero;
    }
    return simplify_path(q, p, 0, 0, TENG_kRuleNonZero, bandRule, 1, ranges.Data<int32_t>()) != 0;
}

int TENG_RepairThinParts(TENG_PathSet& p, int32_t start, double b, TENG_ScratchPathSets& w)
{
    TENG_PathSet backup(TENG_PathSetSteps{p.subPaths.initialStep, p.segments.initialStep, p.lines.initialStep,
                                          p.curves.initialStep, 4, 4, 4, 4, 4, 4, 4, 4});
    backup.pardlim = p.pardlim;
    backup.zeroTolerance = p.zeroTolerance;
    TENG_PathSet::AppendSubPaths(backup, p, 0, -1);
    const int32_t backupSplit = p.groupSplit;

    const double pardlim = p.pardlim;
    const double same = p.sameDirOverlapFactor, opposite = p.oppositeDirOverlapFactor;
    const bool coarse = 2 * pardlim > b;
    if (coarse) {
        p.pardlim = b / 2;
        w.SetPardlim(b / 2);
        if (same >= 0.01) {
            p.sameDirOverlapFactor = p.oppositeDirOverlapFactor = 0.01;
            w.SetOverlapFactors(0.01, 0.01);
        }
    }
    int result = 0;
    std::exception_ptr failure;
    try {
        result = TENG_OffsetRegions(p, start, b, w) && TENG_OffsetRegions(p, start, -b, w) ? 1 : 0;
    } catch (...) {
        failure = std::current_exception();  // restored below, then raised again
    }
    if (coarse) {
        p.pardlim = pardlim;
        w.SetPardlim(pardlim);
        p.sameDirOverlapFactor = same;
        p.oppositeDirOverlapFactor = opposite;
        w.SetOverlapFactors(same, opposite);
    }
    if (result != 1) {
        p.Clear();
        TENG_PathSet::AppendSubPaths(p, backup, 0, -1);
        p.groupSplit = backupSplit;
        if (failure)
            std::rethrow_exception(failure);
    }
    return result;
}
