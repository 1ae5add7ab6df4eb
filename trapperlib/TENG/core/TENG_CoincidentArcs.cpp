#include "TENG/core/TENG_CoincidentArcs.h"

#include <algorithm>
#include <cmath>

#include "TENG/core/TENG_ArcModification.h"
#include "TENG/core/TENG_ArcTable.h"
#include "TENG/core/TENG_CrossingPoint.h"
#include "TENG/core/TENG_Ring.h"
#include "GLIB/GLIB_Log.h"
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
    // Only objects of the map can be tested (a trial's own IDs name none).
    std::erase_if(out, [&](int32_t o) { return o <= 0 || o >= c.objects.count; });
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

namespace {

// Appends a bridge record and splits and marks both spaths at it.
int32_t BridgePoint(TENG_EngineContext& c, int32_t existingSpath, const TENG_PathPosition& ep, const TENG_Point& ept,
                    int32_t newSpath, const TENG_PathPosition& np, const TENG_Point& npt, int32_t type)
{
    TENG_CrossingPoint r{};
    r.spath[0] = existingSpath;
    r.spath[1] = newSpath;
    r.arc[0] = r.arc[1] = -1;
    r.arcbeg[0] = r.arcbeg[1] = -1;
    r.type = type;
    r.cluster = -1;
    r.position[0] = ep;
    r.position[1] = np;
    r.point = ept;
    const int32_t index = c.crossingPoints.count;
    c.crossingPoints.Append<TENG_CrossingPoint>(r);
    const int32_t spaths[2] = {existingSpath, newSpath};
    const TENG_PathPosition* positions[2] = {&ep, &np};
    const TENG_Point* points[2] = {&ept, &npt};
    for (int side = 0; side < 2; ++side) {
        TENG_ArcEnd at;
        at.position = *positions[side];
        at.point = *points[side];
        at.crossing = index;
        int32_t arc = -1;
        TENG_MarkArcBegin(c, spaths[side], at, 0, 1, arc);
        TENG_CrossingPoint& rec = c.crossingPoints.At<TENG_CrossingPoint>(index);
        rec.arcbeg[side] = at.id;
        rec.arc[side] = arc;
    }
    return index;
}

bool MovedPoint(TENG_EngineContext& c, int32_t spath, const TENG_PathPosition& from, double d, TENG_PathPosition& to,
                TENG_Point& point)
{
    const TENG_SubPath& sp = c.SubPath(spath);
    double length = d;
    if (!TENG_AdvancePosition(sp, from, length, c, c.pardlim, to))
        return false;
    TENG_PointAtPosition(point, sp, to, c);
    return true;
}

int32_t LiveArc(TENG_EngineContext& c, int32_t spath, int32_t arc)
{
    if (arc < 0)
        return -1;
    if (c.arcTable.At(arc).incl > 0)
        return TENG_Ring(c, spath).NextArc(arc, true);
    return arc;
}

} // namespace

void genbtb(TENG_EngineContext& c, int32_t existingSpath, const TENG_PathPosition& existingPosition,
            const TENG_Point& existingPoint, int32_t newSpath, const TENG_PathPosition& newPosition,
            const TENG_Point& newPoint, bool sameDirection, int32_t& existingArc, int32_t& partnerArc)
{
    const double eps = TENG_GetEpsilon();
    const int32_t first = BridgePoint(c, existingSpath, existingPosition, existingPoint, newSpath, newPosition,
                                      newPoint, sameDirection ? 2 : 10);
    TENG_PathPosition ep2 = existingPosition, np2 = newPosition;
    TENG_Point ept2 = existingPoint, npt2 = newPoint;
    MovedPoint(c, existingSpath, existingPosition, 10.0 * eps, ep2, ept2);
    MovedPoint(c, newSpath, newPosition, sameDirection ? 10.0 * eps : -10.0 * eps, np2, npt2);
    const int32_t second = BridgePoint(c, existingSpath, ep2, ept2, newSpath, np2, npt2, sameDirection ? 14 : 6);

    const TENG_CrossingPoint& r1 = c.crossingPoints.At<TENG_CrossingPoint>(first);
    const TENG_CrossingPoint& r2 = c.crossingPoints.At<TENG_CrossingPoint>(second);
    existingArc = LiveArc(c, existingSpath, r2.arc[0]);
    partnerArc = LiveArc(c, newSpath, sameDirection ? r2.arc[1] : r1.arc[1]);
    for (int32_t* out : {&existingArc, &partnerArc})
        if (*out < 0) {
            *out = -1;
            GLIB_LogMessage(GLIB_LOG_ERROR, " genbtb : CAN NOT FIND GENERATED ARC'S ID", "TENG_AllAna", __LINE__);
        }
}

namespace {

// The region beneath the stretch from..to of the spath, over the objects of
// spaths 0..last; a stretch over the closing point is probed in two parts.
bool ProbeBeneath(TENG_EngineContext& c, int32_t spath, const TENG_PathPosition& from, const TENG_PathPosition& to,
                  int32_t last, int32_t& beneath)
{
    if (last < 0)
        return false;
    if (TENG_ComparePositions(from, to) < 0)
        return TENG_ProbeSpathRegion(c, spath, false, from, to, 0, last, true, 1, beneath) == 1;
    const TENG_PathPosition end{std::max(c.SubPath(spath).segCount - 1, 0), TENG_WholeCurve, 0.999};
    return TENG_ProbeSpathRegion(c, spath, false, from, end, 0, last, true, 1, beneath) == 1 ||
           TENG_ProbeSpathRegion(c, spath, false, TENG_PathPosition{}, to, 0, last, true, 1, beneath) == 1;
}

} // namespace

bool TENG_SettleTouchedArcs(TENG_EngineContext& c, int32_t object)
{
    const TENG_ObjectRecord& o = c.Object(object);
    const int32_t firstSpath = o.firstSpath, count = o.spathCount;
    int32_t failures = 0;
    for (int32_t s = firstSpath; s < firstSpath + count; ++s) {
        TENG_Ring ring(c, s);
        const int32_t start = ring.FirstArc(true);
        int32_t a = start;
        for (int32_t steps = c.Spath(s).arcCount; a >= 0 && steps > 0; --steps) {
            const int32_t next = ring.NextArc(a, true);
            TENG_ArcRecord& arc = c.arcTable.At(a);
            if (arc.spec == -2 && arc.ref == 1) {
                const TENG_PathPosition from = arc.position;
                const TENG_PathPosition to = next >= 0 ? c.arcTable.At(next).position : from;
                int32_t beneath = 0;
                if (ProbeBeneath(c, s, from, to, firstSpath - 1, beneath)) {
                    TENG_ArcRecord& r = c.arcTable.At(a);
                    r.right = TENG_OverlapRegion(c, r.right, beneath);
                    r.left = beneath;
                    r.ref = 0;
                    r.spec = TENG_SameRegion(c, r.right, r.left, true) ? 1 : 0;
                } else {
                    ++failures;
                }
            }
            if (next < 0 || next == start)
                break;
            a = next;
        }
    }
    return failures == 0;
}
