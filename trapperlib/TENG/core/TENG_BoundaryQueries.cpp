#include "TENG/core/TENG_BoundaryQueries.h"

#include <algorithm>
#include <cmath>

#include "GLIB/GLIB_Log.h"
#include "GRPH/GRPH_Path.h"
#include "GRPH/GRPH_PathOperator.h"
#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_PathOutput.h"
#include "TENG/core/TENG_PointLocation.h"
#include "TENG/core/TENG_RegionAlgebra.h"
#include "TENG/core/TENG_RegionIds.h"
#include "TENG/core/TENG_Ring.h"
#include "TENG/core/TENG_TrapIds.h"
#include "TENG/geometry/TENG_CurveMeasures.h"
#include "TENG/geometry/TENG_ContourExtraction.h"
#include "TENG/geometry/TENG_PathSet.h"
#include "TENG/geometry/TENG_SubPathBuilding.h"
#include "TENG/geometry/TENG_SubPathIntersection.h"
#include "TPDF/TPDF_BoundaryID.h"

namespace {

// An arc that borders a region: side 1 right, 2 left, 3 both match.
struct TENG_ArcBorderRecord {
    int32_t arc;
    int32_t spath;
    int32_t side;
};

constexpr const char* kBoundarySource = "TENG_Selection";

bool PointInBox(const TENG_Point& p, const double b[4])
{
    return p.x >= b[0] && p.x <= b[1] && p.y >= b[2] && p.y <= b[3];
}

// The two process-wide path sets of the run tests: one for the rectangle
// test, one for the distance test. Made on first use, kept between calls.
TENG_PathSet& RunPathSet(int which)
{
    static const TENG_PathSetSteps kRunSteps{20, 50, 50, 50, 0, 0, 0, 0, 600, 0, 0, 0};
    static TENG_PathSet sets[2] = {TENG_PathSet(kRunSteps), TENG_PathSet(kRunSteps)};
    return sets[which];
}

// Empties the path set and copies the run of spath s from arc c's begin to
// arc e's begin into it as its one sub-path in use (the whole spath when c is
// e), with the context's base tolerance and numeric epsilon.
void CopyRun(const TENG_EngineContext& context, int32_t s, int32_t c, int32_t e, TENG_PathSet& ps)
{
    ps.Clear();
    ps.pardlim = context.baseTolerance;
    ps.zeroTolerance = TENG_GetEpsilon();
    if (c == e) {
        TENG_PathSet::CopySubPath(context, s, 0, ps);
    } else {
        TENG_SubPath* record = TENG_PathSet::BeginSubPath(ps);
        record->segCount = 0;
        TENG_AppendArcStretch(context, s, context.arcTable.At(c).position, context.arcTable.At(e).position, 1, ps,
                              ps.SubPath(0));
    }
    ps.subPathCount = 1;
}

// Whether sub-path 0 of the path set crosses the box's outline, appended as
// sub-path 1: the crossing search between the two, neither within itself.
bool RunCrossesBox(TENG_PathSet& ps, const double b[4])
{
    TENG_AppendRectangle(b, ps);
    static const int32_t kBetweenOnly[] = {0, 0, 1, 1, -1};
    if (!TENG_IntersectSubPaths(ps, ps.pardlim, ps.zeroTolerance, 1.0, 1.0, 0, 0, kBetweenOnly))
        return false;
    return ps.crossings.count > 0;
}

bool LiveRunStart(const TENG_ArcRecord& a)
{
    return a.incl < 1 && a.spec >= 0 && a.ref < 1;
}

// Whether the two sides of an arc show different colours.
bool VisibleSides(TENG_EngineContext& context, const TENG_ArcRecord& a)
{
    if (TENG_SameRegion(context, a.right, a.left, true))
        return false;
    return !TENG_SameColours(context, TENG_BaseRegionId(context, a.right), TENG_BaseRegionId(context, a.left));
}

bool TENG_ArcRunMeetsRect(TENG_EngineContext& context, int32_t c, int32_t e, int32_t s, const double b[4],
                     bool trappedOnly, bool& trapped)
{
    const TENG_ArcRecord& a = context.arcTable.At(c);
    if (!LiveRunStart(a) || !VisibleSides(context, a))
        return false;
    trapped = TENG_IsRegionPairTrapped(context, a.right, a.left);
    if (trappedOnly && !trapped)
        return false;
    if (PointInBox(a.point, b) || PointInBox(context.arcTable.At(e).point, b))
        return true;
    TENG_PathSet& ps = RunPathSet(0);
    CopyRun(context, s, c, e, ps);
    return RunCrossesBox(ps, b);
}

bool TENG_ArcRunDistance(TENG_EngineContext& context, int32_t c, int32_t d, int32_t s, const TENG_Point& p, double dmax,
                    const double b[4], bool trappedOnly, double& distance)
{
    const TENG_ArcRecord& a = context.arcTable.At(c);
    if (!LiveRunStart(a) || TENG_SameRegion(context, a.right, a.left, true))
        return false;
    if (trappedOnly && !TENG_IsRegionPairTrapped(context, a.right, a.left))
        return false;
    if (TENG_SameColours(context, TENG_BaseRegionId(context, a.right), TENG_BaseRegionId(context, a.left)))
        return false;
    TENG_PathSet& ps = RunPathSet(1);
    CopyRun(context, s, c, d, ps);
    if (!PointInBox(a.point, b) && !PointInBox(context.arcTable.At(d).point, b) && !RunCrossesBox(ps, b))
        return false;
    const TENG_SubPath& run = ps.SubPath(0);
    if (run.segCount <= 0)
        return false;
    double best = 1e20;
    for (int32_t k = 0; k < run.segCount; ++k) {
        const int32_t geom = ps.Segment(run.firstSeg + k).geom;
        best = std::min(best, geom > 0 ? TENG_PointLineDistance(p, ps.Line(geom))
                                       : TENG_PointCurveDistance(p, ps.Curve(-geom), context.baseTolerance));
    }
    if (best > dmax)
        return false;
    distance = best;
    return true;
}

void SortUnique(std::vector<TPDF_BoundaryID>* list)
{
    if (!list)
        return;
    std::sort(list->begin(), list->end());
    list->erase(std::unique(list->begin(), list->end()), list->end());
}

void BoundaryIdWithin(TENG_EngineContext& context, int32_t right, int32_t left, int32_t capacity,
                      TPDF_BoundaryID& out)
{
    std::vector<int32_t> la(static_cast<std::size_t>(std::max(capacity, 1)));
    std::vector<int32_t> lb(la.size());
    int32_t na = 0, nb = 0, types = 0;
    if (right != 0)
        TENG_ObjectsOfRegion(context, right, na, la.data(), types, nullptr, capacity, true);
    if (left != 0)
        TENG_ObjectsOfRegion(context, left, nb, lb.data(), types, nullptr, capacity, true);
    na = std::min(na, capacity);
    nb = std::min(nb, capacity);
    if (TENG_IsGeneratedId(right) && TENG_IsGeneratedId(left))
        TENG_DropUnmatchedLowerMembers(context, la.data(), na, lb.data(), nb);
    std::vector<int32_t> ea(la.size()), eb(lb.size());
    TENG_RegionIDsToGenIDs(context, na, la.data(), ea.data());
    TENG_RegionIDsToGenIDs(context, nb, lb.data(), eb.data());
    out.Set(ea.data(), static_cast<uint32_t>(na), eb.data(), static_cast<uint32_t>(nb));
}

// The grid cells under a box, each spath met once (by its segments).
void SpathsOfCells(TENG_EngineContext& context, const double b[4], double widen, std::vector<int32_t>& out,
                   const double* filter)
{
    TENG_CellList cells;
    TENG_NetBoxCells(context.grid, b[0] - widen, b[1] + widen, b[2] - widen, b[3] + widen, cells);
    std::vector<uint8_t> seen(static_cast<std::size_t>(context.subPaths.count), 0);
    for (int32_t i = 0; i < cells.Count(); ++i) {
        int32_t count = 0;
        for (int32_t seg = context.grid.FirstSegment(cells.At(i), count); seg >= 0 && count > 0;
             seg = context.grid.NextSegment()) {
            if (seg >= context.segments.count)
                continue;
            const int32_t s = context.Segment(seg).owner;
            if (s < 0 || s >= context.subPaths.count || seen[static_cast<std::size_t>(s)])
                continue;
            seen[static_cast<std::size_t>(s)] = 1;
            if (filter) {
                TENG_Box sb;
                TENG_SubPathBounds(context.Spath(s).path, context, sb, 1);
                if (sb.xmin > filter[1] || sb.xmax < filter[0] || sb.ymin > filter[3] || sb.ymax < filter[2])
                    continue;
            }
            out.push_back(s);
        }
    }
}

void TENG_ArcsBorderingRegion(TENG_EngineContext& context, int mode, int32_t object, const int32_t* v,
                         std::vector<TENG_ArcBorderRecord>& table)
{
    const int32_t n = context.separationCount;
    int32_t common = 0;
    if (mode == 3) {
        object = 0;
        for (int32_t s = 0; s < n && !object; ++s)
            object = v[s];
        if (object == 0) {
            GLIB_LogMessage(GLIB_LOG_ERROR, "OVERPRINT COLOUR VECTOR CONTAINS ONLY ZEROS", kBoundarySource, __LINE__);
            return;
        }
        common = v[0];
        for (int32_t s = 1; s < n; ++s)
            if (v[s] != common)
                common = 0;
    }
    if (object <= 0 || object >= context.objects.count)
        return;
    const float* ob = context.objects.At<TENG_ObjectRecord>(object).box;
    const double box[4] = {ob[0], ob[1], ob[2], ob[3]};
    std::vector<int32_t> spaths;
    SpathsOfCells(context, box, context.baseTolerance, spaths, nullptr);
    auto matches = [&](int32_t id) {
        if (mode == 2) {
            if (id == object)
                return true;
            if (id < 0 && !TENG_IsGeneratedId(id)) {
                const int32_t* row = TENG_RegionRow(context, -id);
                for (int32_t s = 0; s < n; ++s)
                    if (row[s] == object)
                        return true;
            }
            return false;
        }
        if (id > 0)
            return common != 0 && id == common;
        if (id < 0 && !TENG_IsGeneratedId(id)) {
            const int32_t* row = TENG_RegionRow(context, -id);
            return std::equal(row, row + n, v);
        }
        return false;
    };
    for (int32_t s : spaths) {
        TENG_Ring ring(context, s);
        const int32_t first = ring.FirstArc(false);
        for (int32_t a = first, guard = 0; a >= 0 && guard <= context.Spath(s).arcCount; ++guard) {
            const TENG_ArcRecord& arc = context.arcTable.At(a);
            if (arc.spec == 0) {
                const bool r = matches(TENG_BaseRegionId(context, arc.right));
                const bool l = matches(TENG_BaseRegionId(context, arc.left));
                const bool take = mode == 2 ? (r || l) : (r != l);
                if (take)
                    table.push_back(TENG_ArcBorderRecord{a, s, (r ? 1 : 0) | (l ? 2 : 0)});
            }
            a = ring.NextArc(a, false);
            if (a == first)
                break;
        }
    }
}

// Arcs bordering a region ID (no generated IDs): an object or a row.
void ArcsBorderingId(TENG_EngineContext& context, int32_t id, std::vector<TENG_ArcBorderRecord>& table)
{
    if (id > 0)
        TENG_ArcsBorderingRegion(context, 2, id, nullptr, table);
    else if (id < 0)
        TENG_ArcsBorderingRegion(context, 3, 0, TENG_RegionRow(context, -id), table);
}

void TENG_SpathBoundariesInRect(TENG_EngineContext& context, int32_t s, const double b[4],
                           std::vector<TPDF_BoundaryID>& trapped, std::vector<TPDF_BoundaryID>* untrapped)
{
    if (context.Spath(s).path.mark != 0)
        return;
    TENG_Ring ring(context, s);
    const int32_t first = ring.FirstArc(true);
    if (first < 0) {
        GLIB_LogMessage(GLIB_LOG_ERROR, " ALL THE ARCBEGS IN AN SPATH ARE CLUSTER_INTERNAL", kBoundarySource,
                        __LINE__);
        return;
    }
    const int32_t limit = context.Spath(s).arcCount + 1;
    const TENG_ArcRecord& fa = context.arcTable.At(first);
    int32_t start = first;
    if (fa.spec == 0) {
        start = first;
        for (int32_t a = ring.NextArc(first, true), guard = 0; a >= 0 && guard < limit; ++guard) {
            if (context.arcTable.At(a).arcbeg == fa.arcbeg)
                break;
            const TENG_ArcRecord& x = context.arcTable.At(a);
            if (x.spec != 0 || x.right != fa.right || x.left != fa.left) {
                start = a;
                break;
            }
            a = ring.NextArc(a, true);
        }
    }
    const int32_t startBeg = context.arcTable.At(start).arcbeg;
    int32_t c = start;
    for (int32_t guard = 0; c >= 0 && guard < limit; ++guard) {
        int32_t e = ring.NextArc(c, true);
        const TENG_ArcRecord& ca = context.arcTable.At(c);
        if (ca.spec == 0) {
            for (int32_t inner = 0; e >= 0 && inner < limit; ++inner) {
                const TENG_ArcRecord& ea = context.arcTable.At(e);
                if (ea.arcbeg == startBeg || ea.spec != 0 || !TENG_SameRegion(context, ea.right, ca.right, true) ||
                    !TENG_SameRegion(context, ea.left, ca.left, true))
                    break;
                e = ring.NextArc(e, true);
            }
        }
        if (e < 0)
            break;
        bool isTrapped = false;
        if (TENG_ArcRunMeetsRect(context, c, e, s, b, untrapped == nullptr, isTrapped)) {
            TPDF_BoundaryID id;
            TENG_BoundaryIdOfArc(context, ca, id);
            if (isTrapped)
                trapped.push_back(id);
            else if (untrapped)
                untrapped->push_back(id);
        }
        c = e;
        if (context.arcTable.At(c).arcbeg == startBeg)
            break;
    }
}

} // namespace

void TENG_AppendRectangle(const double b[4], TENG_PathSet& ps)
{
    const TENG_Point corners[4] = {{b[0], b[2]}, {b[0], b[3]}, {b[1], b[3]}, {b[1], b[2]}};
    const int32_t owner = ps.subPathCount;
    ps.subPaths.Reserve(owner + 1);
    if (ps.subPaths.count <= owner)
        ps.subPaths.count = owner + 1;
    TENG_SubPath& record = ps.SubPath(owner);
    record = TENG_SubPath{};
    record.firstSeg = ps.segments.count;
    for (int k = 0; k < 4; ++k) {
        TENG_LineRec& l = TENG_AppendIndexedRecord(ps.segments, ps.lines, owner, k);
        l = TENG_LineRec{{corners[k], corners[(k + 1) % 4]}};
    }
    ps.SubPath(owner).segCount = 4;
    ps.subPathCount = owner + 1;
}

void TENG_BoundaryIdOfArc(TENG_EngineContext& context, const TENG_ArcRecord& arc, TPDF_BoundaryID& out)
{
    BoundaryIdWithin(context, arc.right, arc.left, context.separationCount, out);
}

bool TENG_SameRegionContent(const TENG_EngineContext& context, int32_t a, int32_t b)
{
    if (a == 0 || b == 0)
        return a == b;
    auto rep = [&](int32_t o) { return TENG_RegionGroupRepresentative(context, o); };
    if (a > 0 && b > 0)
        return rep(a) == rep(b);
    if ((a > 0) != (b > 0))
        return false;
    const int32_t* ra = TENG_RegionRow(context, -a);
    const int32_t* rb = TENG_RegionRow(context, -b);
    for (int32_t s = 0; s < context.separationCount; ++s) {
        if (ra[s] == rb[s])
            continue;
        if (ra[s] > 0 && rb[s] > 0 && rep(ra[s]) == rep(rb[s]))
            continue;
        return false;
    }
    return true;
}

void TENG_SpathsInRect(TENG_EngineContext& context, const double b[4], std::vector<int32_t>& spaths)
{
    if (std::isnan(b[0]) || std::isnan(b[1]) || std::isnan(b[2]) || std::isnan(b[3]) || b[0] > b[1] || b[2] > b[3])
        return;
    const double cells = (b[1] - b[0]) * (b[3] - b[2]) / (context.grid.cellSize[0] * context.grid.cellSize[1]);
    if (cells > 9.0) {
        const float fb[4] = {static_cast<float>(std::clamp(b[0], -3e38, 3e38)),
                             static_cast<float>(std::clamp(b[1], -3e38, 3e38)),
                             static_cast<float>(std::clamp(b[2], -3e38, 3e38)),
                             static_cast<float>(std::clamp(b[3], -3e38, 3e38))};
        for (int32_t o = 1; o < context.objects.count; ++o) {
            const TENG_ObjectRecord& r = context.objects.At<TENG_ObjectRecord>(o);
            if (r.box[0] > fb[1] || r.box[1] < fb[0] || r.box[2] > fb[3] || r.box[3] < fb[2])
                continue;
            for (int32_t k = 0; k < r.spathCount; ++k) {
                const int32_t s = r.firstSpath + k;
                if (r.spathCount > 1) {
                    TENG_Box sb;
                    TENG_SubPathBounds(context.Spath(s).path, context, sb, 1);
                    if (sb.xmin > b[1] || sb.xmax < b[0] || sb.ymin > b[3] || sb.ymax < b[2])
                        continue;
                }
                spaths.push_back(s);
            }
        }
        return;
    }
    SpathsOfCells(context, b, 0.0, spaths, b);
}

bool TENG_BoundariesInRect(TENG_EngineContext& context, const double rect[4], std::vector<TPDF_BoundaryID>& trapped,
                           std::vector<TPDF_BoundaryID>* untrapped)
{
    const double b[4] = {rect[0], rect[2], rect[1], rect[3]};
    std::vector<int32_t> spaths;
    TENG_SpathsInRect(context, b, spaths);
    if (spaths.empty())
        return false;
    for (int32_t s : spaths)
        TENG_SpathBoundariesInRect(context, s, b, trapped, untrapped);
    SortUnique(&trapped);
    SortUnique(untrapped);
    return !trapped.empty() || (untrapped && !untrapped->empty());
}

bool TENG_BoundaryNearestTo(TENG_EngineContext& context, double x, double y, const double rect[4], double distance,
                            std::vector<TPDF_BoundaryID>& trapped, std::vector<TPDF_BoundaryID>* untrapped)
{
    if (!std::isfinite(x) || !std::isfinite(y) || std::isnan(distance))
        return false;
    const double b[4] = {rect[0], rect[2], rect[1], rect[3]};
    const bool trappedOnly = untrapped == nullptr;
    const double t = context.baseTolerance;
    const int32_t last = context.subPaths.count - 1;
    int32_t region = 0;
    if (TENG_RegionAtPoint(x, y, context, 0, last, nullptr, 1, region) != 1 &&
        TENG_RegionAtPoint(x, y + 10 * t, context, 0, last, nullptr, 1, region) != 1 &&
        TENG_RegionAtPoint(x + 10 * t, y - 10 * t, context, 0, last, nullptr, 1, region) != 1)
        return false;
    region = TENG_BaseRegionId(context, region);
    const TENG_Point p{x, y};
    double best = distance;
    int32_t bestArc = -1;
    std::vector<TENG_ArcBorderRecord> table;
    if (region != 0) {
        ArcsBorderingId(context, region, table);
        for (const TENG_ArcBorderRecord& e : table) {
            TENG_Ring ring(context, e.spath);
            double d = 0.0;
            if (TENG_ArcRunDistance(context, e.arc, ring.Successor(e.arc), e.spath, p, 1e20, b, trappedOnly, d) &&
                d < best) {
                best = d;
                bestArc = e.arc;
            }
        }
    }
    if (bestArc < 0) {
        const double s[4] = {std::max(b[0], x - distance), std::min(b[1], x + distance), std::max(b[2], y - distance),
                             std::min(b[3], y + distance)};
        if (!(s[0] < s[1]) || !(s[2] < s[3])) {
            GLIB_LogMessage(GLIB_LOG_ERROR, " TENG_BoundaryNearestTo: BAD BOX", kBoundarySource, __LINE__);
            return false;
        }
        std::vector<int32_t> spaths;
        TENG_SpathsInRect(context, s, spaths);
        if (spaths.empty())
            return false;
        for (int32_t sp : spaths) {
            TENG_Ring ring(context, sp);
            const int32_t first = ring.FirstArc(false);
            for (int32_t a = first, guard = 0; a >= 0 && guard <= context.Spath(sp).arcCount; ++guard) {
                double d = 0.0;
                if (TENG_ArcRunDistance(context, a, ring.Successor(a), sp, p, distance, s, trappedOnly, d) && d < best) {
                    best = d;
                    bestArc = a;
                }
                a = ring.NextArc(a, false);
                if (a == first)
                    break;
            }
        }
        if (bestArc < 0)
            return false;
    }
    const TENG_ArcRecord w = context.arcTable.At(bestArc);
    const int32_t q = TENG_BaseRegionId(context, w.right);
    const int32_t u = TENG_BaseRegionId(context, w.left);
    const bool generated = TENG_IsGeneratedId(w.right) || TENG_IsGeneratedId(w.left);
    table.clear();
    ArcsBorderingId(context, q != 0 ? q : u, table);
    const bool k = TENG_IsRegionPairTrapped(context, w.right, w.left);
    if (trappedOnly && !k)
        return false;
    for (const TENG_ArcBorderRecord& e : table) {
        const TENG_ArcRecord& v = context.arcTable.At(e.arc);
        const int32_t vr = TENG_BaseRegionId(context, v.right);
        const int32_t vl = TENG_BaseRegionId(context, v.left);
        const bool vGenerated = generated || TENG_IsGeneratedId(v.right) || TENG_IsGeneratedId(v.left);
        const bool same = TENG_SameRegionContent(context, vr, q) && TENG_SameRegionContent(context, vl, u) &&
                          (!vGenerated || TENG_SameGeneratedSides(context, v.right, v.left, w.right, w.left, true));
        const bool reversed =
            !same && TENG_SameRegionContent(context, vr, u) && TENG_SameRegionContent(context, vl, q) &&
            (!vGenerated || TENG_SameGeneratedSides(context, v.right, v.left, w.left, w.right, true));
        if (!same && !reversed)
            continue;
        TPDF_BoundaryID id;
        BoundaryIdWithin(context, v.right, v.left, context.separationCount + 10, id);
        if (k)
            trapped.push_back(id);
        else if (untrapped)
            untrapped->push_back(id);
    }
    SortUnique(&trapped);
    SortUnique(untrapped);
    return true;
}
