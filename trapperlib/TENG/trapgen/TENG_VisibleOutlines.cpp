#include "TENG/trapgen/TENG_VisibleOutlines.h"

#include <algorithm>
#include <utility>

#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_RegionAlgebra.h"
#include "TENG/core/TENG_Ring.h"
#include "TENG/geometry/TENG_PathSet.h"
#include "TENG/trapgen/TENG_NodeFan.h"
#include "TENG/trapgen/TENG_OutlineWriter.h"
#include "TENG/trapgen/TENG_RegionWalks.h"
#include "TENG/trapgen/TENG_WalkScratch.h"

namespace {

bool OutlineArcValid(const TENG_EngineContext& c, int32_t arc, int32_t spath)
{
    return arc >= 0 && arc < c.arcTable.Count() && spath >= 0 && spath < c.subPaths.count &&
           c.arcTable.At(arc).spath == spath;
}

} // namespace

int TENG_RegionHoldsMarkedObject(TENG_EngineContext& context, int32_t region, uint16_t key)
{
    if (region == 0)
        return 0;
    if (region > 0)
        return region < context.objects.count && context.Object(region).marker == key ? 1 : 0;
    std::vector<int32_t>& list = TENG_WalkScratch::Of(context).markObjects;
    const int32_t capacity = static_cast<int32_t>(list.size());
    int32_t count = 0, types = 0;
    TENG_ObjectsOfRegion(context, region, count, list.data(), types, nullptr, capacity, true);
    count = std::min(count, capacity);
    for (int32_t i = 0; i < count; ++i) {
        const int32_t o = list[static_cast<std::size_t>(i)];
        if (o > 0 && o < context.objects.count && context.Object(o).marker == key)
            return 1;
    }
    return 0;
}

int TENG_TraceVisibleOutline(int32_t key, TENG_EngineContext& context, TENG_PathSet& result, int32_t arc,
                             int32_t spath)
{
    result.Clear();
    if (!OutlineArcValid(context, arc, spath))
        return 0;
    const uint16_t mark = static_cast<uint16_t>(key);
    const bool right = TENG_RegionHoldsMarkedObject(context, TENG_ArcRegion(context, arc, 'r', true), mark) != 0;
    const bool left = TENG_RegionHoldsMarkedObject(context, TENG_ArcRegion(context, arc, 'l', true), mark) != 0;
    const int32_t direction = right ? 1 : -1;
    const int32_t sideSign = (right ? left : right) ? 1 : -1;

    TENG_OutlineWriter writer(context, result);
    int32_t runSpath = spath, runFirst = arc, runLast = arc, runDirection = direction;
    auto flush = [&]() {
        TENG_Ring ring(context, runSpath);
        const int32_t after = ring.NextArc(runDirection > 0 ? runLast : runFirst, true);
        if (after < 0)
            return false;
        const TENG_ArcRecord& first = context.arcTable.At(runDirection > 0 ? runFirst : after);
        const TENG_PathPosition to =
            runDirection > 0 ? context.arcTable.At(after).position : context.arcTable.At(runLast).position;
        writer.Append(runSpath, first.position, to, first.point, runDirection);
        return true;
    };
    auto fail = [&]() {
        writer.Drop();
        result.Clear();
        return 0;
    };

    int32_t cur = arc, curSpath = spath, dir = direction;
    context.arcTable.At(cur).visitStamp = mark;
    const int32_t limit = context.arcTable.Count() + 2;
    for (int32_t steps = 0;; ++steps) {
        int relaxed = 0;
        int32_t na = -1, ns = -1, nd = 0;
        if (steps > limit ||
            !TENG_StepAroundMarkedObjects(relaxed, sideSign, mark, context, cur, curSpath, dir, na, ns, nd, arc))
            return fail();
        const bool closes = na == arc;
        if (!closes && context.arcTable.At(na).visitStamp == mark)
            return fail();
        TENG_Ring ring(context, curSpath);
        const bool continues = ns == runSpath && nd == runDirection && na != cur &&
                               na == (nd > 0 ? ring.NextArc(cur, true) : ring.PreviousArc(cur, true));
        if (continues && !closes) {
            runLast = na;
        } else {
            if (!flush())
                return fail();
            runSpath = ns;
            runFirst = runLast = na;
            runDirection = nd;
        }
        if (closes)
            break;
        cur = na;
        curSpath = ns;
        dir = nd;
        context.arcTable.At(cur).visitStamp = mark;
    }
    if (!writer.Close())
        return fail();
    return 1;
}

const int32_t* TENG_ObjectsOfRegionByRank(TENG_EngineContext& context, int32_t region, int32_t& count)
{
    TENG_WalkScratch& scratch = TENG_WalkScratch::Of(context);
    std::vector<int32_t>& list = scratch.regionLists[scratch.nextList];
    scratch.nextList ^= 1;
    count = 0;
    if (region == 0)
        return list.data();
    const int32_t capacity = static_cast<int32_t>(list.size());
    int32_t types = 0;
    TENG_ObjectsOfRegion(context, region, count, list.data(), types, nullptr, capacity, true);
    count = std::min(count, capacity);
    int32_t* objects = list.data();
    auto rank = [&](int32_t o) { return o > 0 && o < context.objects.count ? context.Object(o).order : 0; };
    if (count == 2) {
        if (rank(objects[0]) > rank(objects[1]))
            std::swap(objects[0], objects[1]);
    } else if (count > 2) {
        // (painting order, index) pairs: equal orders keep their list order.
        std::vector<std::pair<int32_t, int32_t>>& pairs = scratch.rankPairs;
        pairs.clear();
        for (int32_t i = 0; i < count; ++i)
            pairs.emplace_back(rank(objects[i]), i);
        std::sort(pairs.begin(), pairs.end());
        std::vector<int32_t>& sorted = scratch.rankSorted;
        sorted.clear();
        for (const auto& p : pairs)
            sorted.push_back(objects[p.second]);
        std::copy(sorted.begin(), sorted.end(), objects);
    }
    return objects;
}
