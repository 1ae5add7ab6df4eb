#include "TENG/trapgen/TENG_CollectBoundaryRuns.h"

#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_RegionAlgebra.h"
#include "TENG/core/TENG_RegionIds.h"
#include "TENG/trapgen/TENG_BoundaryRuns.h"
#include "TENG/trapgen/TENG_DecisionObjects.h"
#include "TENG/trapgen/TENG_DecisionScratch.h"

namespace {

struct CollectPair {
    const TENG_EngineContext* context;
    int32_t b, c;
};

bool AnyGenerated(int32_t a, int32_t b, int32_t c, int32_t d)
{
    return TENG_IsGeneratedId(a) || TENG_IsGeneratedId(b) || TENG_IsGeneratedId(c) || TENG_IsGeneratedId(d);
}

bool StartSame(const TENG_RunPart& u, const TENG_RunPart& v, const void* data)
{
    const TENG_EngineContext& c = *static_cast<const CollectPair*>(data)->context;
    if (!TENG_SameRegion(c, u.first, v.first, false) || !TENG_SameRegion(c, u.second, v.second, false))
        return false;
    return !AnyGenerated(u.first, u.second, v.first, v.second) ||
           TENG_SameGeneratedSides(c, u.first, u.second, v.first, v.second, true);
}

bool Extends(const TENG_RunPart& current, const TENG_RunPart& next, const void* data)
{
    const TENG_EngineContext& c = *static_cast<const CollectPair*>(data)->context;
    return TENG_SameRegionPairOfSides(c, next.first, next.second, current.first, current.second);
}

bool Accepts(const TENG_RunPart& current, const void* data)
{
    const CollectPair& p = *static_cast<const CollectPair*>(data);
    return TENG_SameRegionPairOfSides(*p.context, current.first, current.second, p.b, p.c) ||
           TENG_SameRegionPairOfSides(*p.context, current.first, current.second, p.c, p.b);
}

} // namespace

bool TENG_SameRegionPairOfSides(const TENG_EngineContext& context, int32_t a, int32_t b, int32_t c, int32_t d)
{
    if (TENG_SameRegion(context, a, c, true) && TENG_SameRegion(context, b, d, true))
        return true;
    if (!AnyGenerated(a, b, c, d))
        return false;
    return TENG_SameRegion(context, a, c, false) && TENG_SameRegion(context, b, d, false) &&
           TENG_SameGeneratedSides(context, a, b, c, d, true);
}

void TENG_CollectBoundaryRuns(TENG_EngineContext& context, int32_t object, int32_t b, int32_t c, TENG_GVec& runs)
{
    if (!TENG_IsObjectIndex(context, object))
        return;
    TENG_DecisionScratch& scratch = TENG_DecisionScratch::Of(context);
    const CollectPair pair{&context, b, c};
    TENG_RunRules rules;
    rules.startSame = StartSame;
    rules.extend = Extends;
    rules.accept = Accepts;
    rules.data = &pair;

    const TENG_ObjectRecord& record = context.Object(object);
    for (int32_t k = 0; k < record.spathCount; ++k) {
        const int32_t spath = record.firstSpath + k;
        if (spath < 0 || spath >= context.subPaths.count)
            break;
        if (context.Spath(spath).flag != 0 || !TENG_CopySpathRing(context, spath, scratch.ringParts, scratch.ringArcs))
            continue;
        const TENG_RingView ring{scratch.ringParts.data(), static_cast<int32_t>(scratch.ringParts.size()), 0, spath};
        const int32_t before = runs.count;
        TENG_WalkRingRuns(ring, rules, runs);
        for (int32_t r = before; r < runs.count; ++r) {
            TENG_BoundaryRun& run = runs.At<TENG_BoundaryRun>(r);
            run.firstPart = scratch.ringArcs[static_cast<std::size_t>(run.firstPart)];
            run.endPart = scratch.ringArcs[static_cast<std::size_t>(run.endPart)];
        }
    }
}

bool TENG_CopySpathRing(TENG_EngineContext& context, int32_t spath, std::vector<TENG_RunPart>& parts,
                        std::vector<int32_t>& arcs)
{
    parts.clear();
    arcs.clear();
    const int32_t arcCount = context.arcTable.Count();
    const TENG_SpathRecord& sp = context.Spath(spath);
    if (sp.firstArc < 0 || sp.firstArc >= arcCount)
        return false;
    for (int32_t a = sp.firstArc; a >= 0 && a < arcCount && arcs.size() <= static_cast<std::size_t>(arcCount);
         a = context.arcTable.At(a).next) {
        const TENG_ArcRecord& arc = context.arcTable.At(a);
        arcs.push_back(a);
        parts.push_back(TENG_RunPart{arc.right, arc.left, arc.incl, arc.spec, static_cast<int32_t>(parts.size()) + 1});
    }
    if (parts.empty())
        return false;
    parts.back().next = -1;
    return true;
}
