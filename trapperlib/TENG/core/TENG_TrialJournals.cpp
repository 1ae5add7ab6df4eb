#include "TENG/core/TENG_TrialJournals.h"

#include "TENG/core/TENG_CrossingPoint.h"
#include "TENG/core/TENG_EngineContext.h"
#include "TENG/geometry/TENG_SubPathBuilding.h"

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
    if (j.recordSize && step == j.allocated) {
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
