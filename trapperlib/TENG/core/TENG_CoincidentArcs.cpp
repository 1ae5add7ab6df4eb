#include "TENG/core/TENG_CoincidentArcs.h"

#include <algorithm>
#include <cmath>

#include "TENG/core/TENG_ArcTable.h"
#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_PointLocation.h"
#include "TENG/core/TENG_RegionAlgebra.h"
#include "TENG/core/TENG_RegionIds.h"
#include "TENG/geometry/TENG_SubPathPositions.h"

namespace {

std::vector<TENG_ArcPair> s_ArcPairs;
std::vector<int32_t> s_SideObjects[2];

// The middle point of the stretch and the unit direction of the spath there;
// false when the stretch is too short or has no direction.
bool StretchMiddle(TENG_EngineContext& c, int32_t spath, const TENG_PathPosition& begin,
                   const TENG_PathPosition& end, TENG_Point& point, TENG_Point& unit)
{
    const TENG_SubPath& sp = c.SubPath(spath);
    const double length = TENG_DistanceAlong(sp, begin, end, c, c.pardlim);
    if (!(length >= TENG_kMinStretch))
        return false;
    double half = length / 2.0;
    TENG_PathPosition mid;
    if (!TENG_AdvancePosition(sp, begin, half, c, c.pardlim, mid))
        return false;
    return TENG_TangentAt(c, spath, mid.seg, mid.pos, mid.t, point, unit) != 0;
}

// Every listed object contains the point (true for an empty list); false
// with ok cleared when a test fails.
bool AllContain(TENG_EngineContext& c, const std::vector<int32_t>& objects, double x, double y, bool& ok)
{
    for (int32_t o : objects) {
        int32_t inside = 0;
        if (!TENG_PointInObject(x, y, c, o, inside)) {
            ok = false;
            return false;
        }
        if (!inside)
            return false;
    }
    return true;
}

void ListObjects(const TENG_EngineContext& c, int32_t region, std::vector<int32_t>& out)
{
    const int32_t capacity = std::max(c.separationCount, 1) + 16;
    out.assign(static_cast<std::size_t>(capacity), 0);
    int32_t count = 0, typeCount = 0;
    if (region != 0)
        TENG_ObjectsOfRegion(c, region, count, out.data(), typeCount, nullptr, capacity, false);
    out.resize(static_cast<std::size_t>(std::clamp(count, 0, capacity)));
}

} // namespace

std::vector<TENG_ArcPair>& TENG_ArcPairs() { return s_ArcPairs; }

void TENG_RecordArcPair(std::vector<TENG_ArcPair>& pairs, const TENG_ArcRecord& existing,
                        const TENG_ArcRecord& partner)
{
    pairs.push_back(TENG_ArcPair{existing.spath, existing.arcbeg, partner.spath, partner.arcbeg});
}

bool TENG_ProbeStretchRegions(TENG_EngineContext& c, int32_t spath, const TENG_PathPosition& begin,
                              const TENG_PathPosition& end, double d, int32_t& right, int32_t& left)
{
    const int32_t savedRows = c.regionColours.count;
    TENG_Point p, u;
    bool ok = StretchMiddle(c, spath, begin, end, p, u);
    const int32_t last = c.objects.count - 1;
    ok = ok && TENG_RegionAtPointByObjects(p.x + d * u.y, p.y - d * u.x, c, 1, last, right);
    ok = ok && TENG_RegionAtPointByObjects(p.x - d * u.y, p.y + d * u.x, c, 1, last, left);
    if (!ok)
        c.regionColours.count = savedRows;
    return ok;
}

int TENG_DecideSide(TENG_EngineContext& ctx, int side, int32_t b, int32_t c, int32_t spath,
                    const TENG_PathPosition& begin, const TENG_PathPosition& end, double d, int& decision)
{
    decision = 0;
    if (ctx.incrementalBase > 0) {
        const int32_t lastObject = ctx.objects.count - 1;
        if (b >= ctx.incrementalHitId)
            b = lastObject;
        if (c >= ctx.incrementalHitId)
            c = lastObject;
    }
    TENG_Point p, u;
    if (!StretchMiddle(ctx, spath, begin, end, p, u))
        return decision;
    // The right-hand normal of the direction; flipped for the left side.
    const double nx = side < 0 ? -u.y : u.y;
    const double ny = side < 0 ? u.x : -u.x;
    std::vector<int32_t>& objectsB = s_SideObjects[0];
    std::vector<int32_t>& objectsC = s_SideObjects[1];
    ListObjects(ctx, b, objectsB);
    ListObjects(ctx, c, objectsC);

    for (double k : {2.0, 3.0, 1.5}) {
        const double x = p.x + k * d * nx, y = p.y + k * d * ny;
        bool ok = true;
        const bool inB = AllContain(ctx, objectsB, x, y, ok);
        const bool inC = ok && AllContain(ctx, objectsC, x, y, ok);
        if (!ok)
            return decision;
        if (inB && !inC)
            return decision = 2;
        if (inC && !inB)
            return decision = 1;
        if (!inB)
            continue;
        if (objectsB.empty() || objectsC.empty())
            return decision = objectsB.empty() ? 1 : 2;
        std::vector<int32_t> joined = objectsB;
        for (int32_t o : objectsC)
            if (std::find(objectsB.begin(), objectsB.end(), o) == objectsB.end())
                joined.push_back(o);
        int32_t region = 0;
        if (!TENG_RegionOfObjects(ctx, joined.data(), static_cast<int32_t>(joined.size()), region))
            return decision;
        const int32_t made = region;
        if (region < 0 && region > -2000000000) {
            // A row whose every separation holds one object is that object.
            const int32_t* row = TENG_RegionRow(ctx, -region);
            bool same = ctx.separationCount > 0;
            for (int32_t s = 1; s < ctx.separationCount && same; ++s)
                same = row[s] == row[0];
            if (same)
                region = row[0];
        }
        if (TENG_SameRegion(ctx, region, b, true))
            decision = 2;
        else if (TENG_SameRegion(ctx, region, c, true))
            decision = 1;
        TENG_ReleaseRegionIDs(ctx, made, 0);
        return decision;
    }
    return decision;
}
