#include "TENG/core/TENG_TrialJournals.h"

#include <initializer_list>
#include <utility>
#include <vector>

#include "TENG/core/TENG_CrossingPoint.h"
#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_Ring.h"
#include "TENG/geometry/TENG_SubPathBuilding.h"
#include "TENG/geometry/TENG_SubPathPositions.h"

void TENG_TableCheckpoint::Save(const TENG_EngineContext& context)
{
    objects = context.objects.count;
    spaths = context.subPaths.count;
    segments = context.segments.count;
    points = context.lines.count;
    curves = context.curves.count;
}

void TENG_TableCheckpoint::Restore(TENG_EngineContext& context) const
{
    context.objects.count = objects;
    context.subPaths.count = spaths;
    context.segments.count = segments;
    context.lines.count = points;
    context.curves.count = curves;
    context.subPathCount = spaths;
}

void TENG_ResetSpathJournal(TENG_EngineContext& context, int32_t step)
{
    TENG_GVec& j = context.spathJournal;
    // A journal that has grown keeps its storage: trial after trial reuses it.
    if (j.recordSize == static_cast<int32_t>(sizeof(TENG_SpathJournalRecord)) && j.allocated >= step) {
        j.count = 0;
        return;
    }
    j.Reinit(static_cast<int32_t>(sizeof(TENG_SpathJournalRecord)), step, 1, 0);
}

void TENG_JournalSpath(TENG_EngineContext& context, int32_t spath)
{
    TENG_GVec& j = context.spathJournal;
    if (j.count > 0 && j.At<TENG_SpathJournalRecord>(j.count - 1).spath == spath)
        return;
    const TENG_SpathRecord& s = context.Spath(spath);
    j.Append<TENG_SpathJournalRecord>(TENG_SpathJournalRecord{spath, s.firstArc, s.lastArc, s.context, s.arcCount,
                                                              s.countedArcs, s.positionIndex});
}

void TENG_RestoreSpaths(TENG_EngineContext& context)
{
    TENG_GVec& j = context.spathJournal;
    for (int32_t k = j.count - 1; k >= 0; --k) {
        const TENG_SpathJournalRecord& r = j.At<TENG_SpathJournalRecord>(k);
        TENG_SpathRecord& s = context.Spath(r.spath);
        s.firstArc = r.firstArc;
        s.lastArc = r.lastArc;
        s.context = r.context;
        s.arcCount = r.arcCount;
        s.countedArcs = r.countedArcs;
        s.positionIndex = r.positionIndex;
    }
    j.count = 0;
    // Rings put back as they were: no walk's hint holds.
    context.arcTable.DropLiveHints();
}

void TENG_TransformSpaths(TENG_EngineContext& context, int32_t first, int32_t count, const double m[6])
{
    TENG_TransformSubPaths(context, first, count, m);
}

bool TENG_SameCrossingCluster(const TENG_EngineContext& context, int32_t i, int32_t j)
{
    if (i == j || i < 0 || j < 0)
        return false;
    const int32_t a = context.crossingPoints.At<TENG_CrossingPoint>(i).cluster;
    return a >= 0 && a == context.crossingPoints.At<TENG_CrossingPoint>(j).cluster;
}

void TENG_MarkShortArcsBetweenClusters(TENG_EngineContext& context, int32_t i, int32_t j, double limit)
{
    if (i == j)
        return;
    TENG_GVec& points = context.crossingPoints;
    auto clusterOf = [&](int32_t x) { return points.At<TENG_CrossingPoint>(x).cluster; };
    auto sizeOf = [&](int32_t x) {
        const int32_t g = clusterOf(x);
        return g >= 0 ? context.clusters.MemberCount(g) : 1;
    };
    if (clusterOf(i) >= 0 && clusterOf(i) == clusterOf(j))
        return;
    if (sizeOf(i) > sizeOf(j))
        std::swap(i, j);
    const int32_t gj = clusterOf(j);
    auto atJ = [&](int32_t x) { return x >= 0 && (gj >= 0 ? clusterOf(x) == gj : x == j); };

    // Kept from call to call: marking never comes back here.
    static std::vector<int32_t> members;
    members.clear();
    if (clusterOf(i) >= 0) {
        for (int32_t m = context.clusters.First(clusterOf(i)); m >= 0; m = context.clusters.Next())
            members.push_back(m);
    } else {
        members.push_back(i);
    }
    for (int32_t c : members) {
        const TENG_CrossingPoint cp = points.At<TENG_CrossingPoint>(c);
        for (int side = 0; side < 2; ++side) {
            if (cp.arc[side] < 0 || cp.spath[side] < 0)
                continue;
            TENG_Ring ring(context, cp.spath[side]);
            const int32_t begins = cp.arc[side];
            const int32_t ends = ring.PreviousArc(begins, false);
            for (int32_t a : {ends, begins}) {
                TENG_ArcRecord& arc = context.arcTable.At(a);
                if (arc.incl != 0)
                    continue;
                const TENG_ArcRecord& next = context.arcTable.At(ring.Successor(a));
                const int32_t far = a == begins ? next.xp : arc.xp;
                if (!atJ(far))
                    continue;
                const double length = TENG_DistanceAlong(ring.Spath().path, arc.position, next.position, context,
                                                         context.pardlim);
                // Saved in both cases: a trial's rollback must undo either mark.
                if (cp.spath[side] < TENG_JournalLimit(context))
                    context.arcTable.SaveArc(a);
                arc.incl = (length > limit || length <= 1e-15) ? -1 : 1;
            }
        }
    }
}

int32_t TENG_JournalLimit(const TENG_EngineContext& context)
{
    return context.JournalLimit();
}
