#include "TENG/geometry/TENG_PlanarAnalysis.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "TENG/core/TENG_BailOutState.h"
#include "TENG/geometry/TENG_ArcBuilding.h"
#include "TENG/geometry/TENG_ContourExtraction.h"
#include "TENG/geometry/TENG_CrossingCleanup.h"
#include "TENG/geometry/TENG_CrossingEnds.h"
#include "TENG/geometry/TENG_SidePairGroups.h"
#include "TENG/geometry/TENG_SidePairSequence.h"
#include "TENG/geometry/TENG_SubPathIntersection.h"
#include "TENG/geometry/TENG_Windings.h"

namespace {

bool BudgetTimedOut(const TENG_PathSet& ps)
{
    return ps.budget != nullptr && ps.budget->aborted != 0;
}

double OverlapFactor(double f)
{
    return f < 0 ? 1.0 : f;
}

struct OutputCounts {
    int32_t subPathCount, subPaths, segments, lines, curves;
};

OutputCounts SaveCounts(const TENG_PathSet& out)
{
    return {out.subPathCount, out.subPaths.count, out.segments.count, out.lines.count, out.curves.count};
}

void RestoreCounts(TENG_PathSet& out, const OutputCounts& c)
{
    out.subPathCount = c.subPathCount;
    out.subPaths.count = c.subPaths;
    out.segments.count = c.segments;
    out.lines.count = c.lines;
    out.curves.count = c.curves;
}

}  // namespace

TENG_PlanarAnalysisState& TENG_PlanarAnalysisState::Instance()
{
    static TENG_PlanarAnalysisState state;
    return state;
}

void TENG_PlanarAnalysisState::Reset()
{
    Instance() = TENG_PlanarAnalysisState{};
}

void TENG_ResetArcStates(TENG_PathSet& ps)
{
    for (int32_t a = 0; a < ps.arcs.count; ++a)
        TENG_ArcAt(ps, a).state = 0;
    for (int32_t n = 0; n < ps.nodes.count; ++n)
        TENG_NodeAt(ps, n).state = 2;
}

int TENG_ProcessCrossings(TENG_PathSet& ps, double pardlim, double zero, double snapDistance, double overlapDistance)
{
    TENG_ResetPathTable(ps.crossingEnds, false);
    TENG_ResetPathTable(ps.arcs, false);
    TENG_ResetPathTable(ps.nodeArcs, false);
    TENG_ResetPathTable(ps.nodes, false);
    TENG_ResetPathTable(ps.pairLinks, false);
    TENG_ResetPathTable(ps.sidePairs, false);
    for (int32_t s = 0; s < ps.subPathCount; ++s) {
        ps.SubPath(s).pairCount = 0;
        ps.SubPath(s).firstPairLink = -1;
    }
    if (ps.crossings.count == 0) {
        TENG_BuildArcs(ps, snapDistance, overlapDistance, pardlim, zero);
        return 1;
    }
    int32_t selfSame = 0;
    for (int32_t i = 0; i < ps.crossings.count; ++i) {
        TENG_Crossing& c = ps.Crossing(i);
        ps.crossingEnds.Append<TENG_CrossingEnd>(TENG_CrossingEnd{i, {0, 0}, 1});
        if ((c.dir == 2 || c.dir == -2) && i + 1 < ps.crossings.count) {
            c.partner = i + 1;
            ps.Crossing(i + 1).partner = i;
        }
        if (c.spath[0] == c.spath[1]) {
            ps.crossingEnds.Append<TENG_CrossingEnd>(TENG_CrossingEnd{i, {0, 0}, 2});
            if (c.dir == 2)
                selfSame = 1;
        }
    }
    TENG_SortCrossingEnds(ps.crossingEnds.Data<TENG_CrossingEnd>(), ps.crossingEnds.count, ps.crossings);
    const auto subPathOf = [&ps](int32_t k) {
        const TENG_CrossingEnd& e = ps.CrossingEnd(k);
        return ps.Crossing(e.ref).spath[e.end == 2 ? 1 : 0];
    };
    int32_t pairs = 0;
    const int32_t endCount = ps.crossingEnds.count;
    for (int32_t i = 0; i < endCount;) {
        int32_t j = i + 1;
        while (j < endCount && subPathOf(j) == subPathOf(i))
            ++j;
        if (j - i >= 2) {
            int32_t dropped = 0, self = selfSame;
            TENG_ResolveCrossingClusters(ps, &ps.CrossingEnd(i), j - i, zero, pardlim, overlapDistance, dropped, self);
            if (self) {
                int32_t made = 0;
                extract_pairs(ps, &ps.CrossingEnd(i), j - i, made);
                pairs += made;
            }
        }
        i = j;
    }
    if (pairs > 0) {
        int32_t linked = 0;
        TENG_LinkSidePairs(ps, linked);
        int32_t remaining = pairs;
        if (pairs >= 2) {
            if (!TENG_MergeSidePairs(ps, overlapDistance, pardlim, remaining))
                return 0;
        }
        if (remaining > 0) {
            int32_t dropped = 0;
            TENG_ApplyCrossingsToPairs(ps, pardlim, overlapDistance, dropped);
        }
        if (pairs >= 2)
            TENG_SequenceSidePairs(ps, pardlim, zero);
    }
    TENG_BuildArcs(ps, snapDistance, std::max(snapDistance, overlapDistance), pardlim, zero);
    return 1;
}

int TENG_AnalyzeArrangement(TENG_PathSet& ps, int32_t flag1, int32_t flag2, const int32_t* ranges)
{
    const double pardlim = ps.pardlim;
    const double zero = TENG_AnalysisZero(ps);
    const double snap = 0.1 * pardlim;
    const bool planar = ranges == nullptr && flag1 == -1 && flag2 == -1;
    if (planar)
        flag1 = flag2 = 0;
    // The set's own factors come back whatever happens below.
    struct FactorGuard {
        TENG_PathSet& ps;
        double same, opposite;
        ~FactorGuard()
        {
            ps.sameDirOverlapFactor = same;
            ps.oppositeDirOverlapFactor = opposite;
        }
    } guard{ps, ps.sameDirOverlapFactor, ps.oppositeDirOverlapFactor};
    double same = OverlapFactor(ps.sameDirOverlapFactor);
    double opposite = OverlapFactor(ps.oppositeDirOverlapFactor);
    if (!TENG_IntersectSubPaths(ps, pardlim, zero, same, opposite, flag1, flag2, ranges))
        return 0;
    if (ps.crossings.count > 1000) {
        int32_t overlaps = 0;
        for (int32_t i = 0; i < ps.crossings.count; ++i)
            overlaps += ps.Crossing(i).dir > 1 ? 1 : 0;
        const double segs = ps.segments.count;
        if (overlaps > 400 && (overlaps > 2 * segs || (overlaps > 2000 && overlaps > 0.75 * segs)) &&
            overlaps > 8 * ps.subPathCount) {
            same *= 0.0001;
            opposite *= 0.0001;
            ps.sameDirOverlapFactor = same;
            ps.oppositeDirOverlapFactor = opposite;
            ps.reducedOverlaps = 1;
            if (!TENG_IntersectSubPaths(ps, pardlim, zero, same, opposite, flag1, flag2, ranges))
                return 0;
        }
    }
    if (!TENG_ProcessCrossings(ps, pardlim, zero, snap, pardlim * std::max(same, opposite)))
        return 0;
    return TENG_ComputeWindings(ps, pardlim, planar ? 1 : 0);
}

int simplify_path(TENG_PathSet& ps, TENG_PathSet& out, int32_t flag1, int32_t flag2, int32_t rule1, int32_t rule2,
                  int32_t option, const int32_t* ranges)
{
    TENG_PlanarAnalysisState& state = TENG_PlanarAnalysisState::Instance();
    const double entryPardlim = ps.pardlim;
    try {
        for (;;) {
            ps.reducedOverlaps = state.retrying;
            bool ok = TENG_AnalyzeArrangement(ps, flag1, flag2, ranges) != 0;
            if (ok) {
                const OutputCounts saved = SaveCounts(out);
                if (!TENG_ExtractContours(ps, rule1, rule2, out, option)) {
                    ok = false;
                    if (!BudgetTimedOut(ps)) {
                        TENG_ResetArcStates(ps);
                        RestoreCounts(out, saved);
                        ps.repairMode = 1;
                        const bool planar = ranges == nullptr && flag1 == -1 && flag2 == -1;
                        const int walked = TENG_ComputeWindings(ps, ps.pardlim, planar ? 1 : 0);
                        ps.repairMode = 0;
                        if (walked) {
                            ok = TENG_ExtractContours(ps, rule1, rule2, out, option) != 0;
                            if (!ok)
                                RestoreCounts(out, saved);
                        }
                    }
                }
            }
            if (state.retrying)
                ps.pardlim = state.savedPardlim;
            if (ok) {
                state.retrying = 0;
                return 1;
            }
            if (state.retrying || BudgetTimedOut(ps)) {
                state.retrying = 0;
                return 0;
            }
            state.retrying = 1;
            ps.ResetAnalysis();
            state.savedPardlim = ps.pardlim;
            ps.pardlim *= 0.05;
        }
    } catch (...) {
        ps.pardlim = entryPardlim;
        ps.repairMode = 0;
        TENG_PlanarAnalysisState::Reset();
        throw;
    }
}
