#include "TENG/core/TENG_Selection.h"

#include <algorithm>
#include <cmath>

#include "GLIB/GLIB_Log.h"
#include "GRPH/GRPH_Path.h"
#include "TENG/core/TENG_ContextSetup.h"
#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_EngineServices.h"
#include "TENG/core/TENG_PathOutput.h"
#include "TENG/core/TENG_PointLocation.h"
#include "TENG/core/TENG_RegionAlgebra.h"
#include "TENG/core/TENG_RegionIds.h"
#include "TENG/core/TENG_Ring.h"
#include "TENG/core/TENG_TrapIds.h"
#include "TENG/geometry/TENG_PathSet.h"
#include "TENG/trapgen/TENG_BoundaryRuns.h"
#include "TPDF/TPDF_BoundaryID.h"

namespace {

constexpr const char* kSelectionSource = "TENG_Selection";

TENG_ObjectRecord& Obj(TENG_EngineContext& c, int32_t o)
{
    return c.Object(o);
}

const TENG_ObjectRecord& Obj(const TENG_EngineContext& c, int32_t o)
{
    return c.objects.At<TENG_ObjectRecord>(o);
}

// The rectangle as a float box xmin, xmax, ymin, ymax; false when a corner
// is not a number.
bool QueryBox(const double rect[4], float box[4])
{
    for (int i = 0; i < 4; ++i)
        if (std::isnan(rect[i]))
            return false;
    auto f = [](double v) {
        return static_cast<float>(std::clamp(v, -3.0e38, 3.0e38));
    };
    box[0] = f(rect[0]);
    box[1] = f(rect[2]);
    box[2] = f(rect[1]);
    box[3] = f(rect[3]);
    return true;
}

bool Inside(const float* o, const float* q)
{
    return o[0] >= q[0] && o[1] <= q[1] && o[2] >= q[2] && o[3] <= q[3];
}

// Cell number of v along an axis, truncated toward zero, kept within
// -1 .. count so that huge values never overflow.
int64_t CellOf(double v, double origin, double size, int32_t count)
{
    const double c = std::trunc((v - origin) / size);
    if (c < -1.0)
        return -1;
    if (c > static_cast<double>(count))
        return count;
    return static_cast<int64_t>(c);
}

void SortUnique(std::vector<TPDF_BoundaryID>* list)
{
    if (!list)
        return;
    std::sort(list->begin(), list->end());
    list->erase(std::unique(list->begin(), list->end()), list->end());
}

void AddBoundary(const TENG_EngineContext& c, const TPDF_BoundaryID& id, std::vector<TPDF_BoundaryID>* trapped,
                 std::vector<TPDF_BoundaryID>* untrapped)
{
    if (c.trapIds.contains(id)) {
        if (trapped)
            trapped->push_back(id);
    } else if (untrapped) {
        untrapped->push_back(id);
    }
}

TPDF_BoundaryID ComplexBitmapBoundary(const TENG_EngineContext& c, int32_t object)
{
    const int32_t id = Obj(c, object).externalId;
    return TPDF_BoundaryID(&id, 1, nullptr, 0);
}

bool IsComplexBitmap(const TENG_EngineContext& c, int32_t object)
{
    return (Obj(c, object).description[TENG_kObjectFlagsWord] & TENG_kFlagComplexBitmap) != 0;
}

// The objects of a region with generated members, at most capacity.
int32_t RegionObjects(const TENG_EngineContext& c, int32_t region, std::vector<int32_t>& out, int32_t capacity)
{
    out.resize(static_cast<std::size_t>(std::max(capacity, 1)));
    int32_t count = 0, types = 0;
    if (region == 0)
        return 0;
    TENG_ObjectsOfRegion(c, region, count, out.data(), types, nullptr, capacity, true);
    return std::min(count, capacity);
}

bool RegionShowsMark(const TENG_EngineContext& c, int32_t region, uint16_t mark, std::vector<int32_t>& scratch)
{
    const int32_t n = RegionObjects(c, region, scratch, c.separationCount + 10);
    for (int32_t i = 0; i < n; ++i) {
        const int32_t o = scratch[static_cast<std::size_t>(i)];
        if (o > 0 && o < c.objects.count && Obj(c, o).marker == mark)
            return true;
    }
    return false;
}

// Marks the listed objects and unites their boxes; false when none exists.
bool MarkListed(TENG_EngineContext& c, const std::vector<int32_t>& ids, uint16_t mark, float box[4],
                std::vector<TPDF_BoundaryID>* trapped, std::vector<TPDF_BoundaryID>* untrapped, bool bitmaps)
{
    box[0] = 1e20f;
    box[1] = -1e20f;
    box[2] = 1e20f;
    box[3] = -1e20f;
    bool any = false;
    for (int32_t id : ids) {
        const int32_t o = TENG_GenIDToIndex(c, id);
        if (o <= 0)
            continue;
        any = true;
        TENG_ObjectRecord& r = Obj(c, o);
        r.marker = mark;
        box[0] = std::min(box[0], r.box[0]);
        box[1] = std::max(box[1], r.box[1]);
        box[2] = std::min(box[2], r.box[2]);
        box[3] = std::max(box[3], r.box[3]);
        if (bitmaps && IsComplexBitmap(c, o))
            AddBoundary(c, ComplexBitmapBoundary(c, o), trapped, untrapped);
    }
    return any;
}

bool Overlaps(const float* o, const float* b, float widen)
{
    return o[0] <= b[1] + widen && o[1] >= b[0] - widen && o[2] <= b[3] + widen && o[3] >= b[2] - widen;
}

} // namespace

uint16_t TENG_NextSelectionMark(TENG_EngineContext& context, int32_t limit, bool logWrap, bool resetArcs)
{
    if (context.visitStamp > limit) {
        if (logWrap)
            GLIB_LogMessage(GLIB_LOG_ERROR, "TOO MANY SELECTIONS", kSelectionSource, __LINE__);
        if (resetArcs)
            context.ResetVisitStamps();
        context.visitStamp = 1;
        for (int32_t o = 0; o < context.objects.count; ++o)
            Obj(context, o).marker = 0;
    } else {
        ++context.visitStamp;
    }
    return static_cast<uint16_t>(context.visitStamp & 0xFFFF);
}

void TENG_ObjectsAtPoint(TENG_EngineContext& context, double x, double y, bool keepAll, std::vector<int32_t>& ids)
{
    static int32_t fitted = -1;
    static std::vector<int32_t> scratch;
    const int32_t n = context.separationCount;
    if (fitted != n) {
        fitted = n;
        scratch.assign(2 * (static_cast<std::size_t>(n) + 10), 0);
    }
    if (!std::isfinite(x) || !std::isfinite(y))
        return;
    const double t = context.baseTolerance;
    int32_t region = 0;
    if (!TENG_RegionAtPointByObjects(x, y, context, 1, context.objects.count - 1, region)) {
        const int32_t last = context.subPaths.count - 1;
        if (TENG_RegionAtPoint(x, y + 10 * t, context, 0, last, nullptr, 2, region) != 1 &&
            TENG_RegionAtPoint(x + 10 * t, y - 10 * t, context, 0, last, nullptr, 2, region) != 1)
            return;
    }
    if (region == 0)
        return;
    const std::size_t first = ids.size();
    std::vector<int32_t> objects;
    const int32_t count = RegionObjects(context, region, objects, n + 10);
    if (count == 1) {
        ids.push_back(Obj(context, objects[0]).externalId);
    } else if (count > 1) {
        std::vector<std::pair<int32_t, int32_t>> pairs;
        for (int32_t i = 0; i < count; ++i) {
            const int32_t o = objects[static_cast<std::size_t>(i)];
            pairs.emplace_back(-Obj(context, o).order,
                               Obj(context, TENG_RegionGroupRepresentative(context, o)).externalId);
        }
        std::sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& p : pairs)
            ids.push_back(p.second);
    }
    // A run of copies that entered as one answers its topmost copy here.
    for (std::size_t k = first; k < ids.size(); ++k)
        ids[k] = TENG_CopyAtPoint(context, ids[k], x, y);
    if (!keepAll)
        TENG_DropTransparentOnlyObjects(context, ids);
}

void TENG_ObjectsInBox(TENG_EngineContext& context, const double rect[4], bool keepAll, std::vector<int32_t>& ids)
{
    float q[4];
    if (!QueryBox(rect, q))
        return;
    TENG_NetGrid& grid = context.grid;
    const int64_t c0 = CellOf(q[0], grid.origin[0], grid.cellSize[0], grid.columns);
    int64_t c1 = CellOf(q[1], grid.origin[0], grid.cellSize[0], grid.columns);
    const int64_t r0 = CellOf(q[2], grid.origin[1], grid.cellSize[1], grid.rows);
    int64_t r1 = CellOf(q[3], grid.origin[1], grid.cellSize[1], grid.rows);
    if (c0 >= grid.columns || c1 < 0 || r0 >= grid.rows || r1 < 0)
        return;
    c1 = std::min<int64_t>(c1, grid.columns - 1);
    r1 = std::min<int64_t>(r1, grid.rows - 1);
    const uint16_t m = TENG_NextSelectionMark(context, 65530, true, false);
    for (int64_t r = std::max<int64_t>(r0, 0); r <= r1; ++r)
        for (int64_t col = std::max<int64_t>(c0, 0); col <= c1; ++col) {
            int32_t count = 0;
            const TENG_CellId cell = TENG_MakeCellId(static_cast<int32_t>(r), static_cast<int32_t>(col));
            for (int32_t s = grid.FirstItem(cell, count); s >= 0 && count > 0; s = grid.NextItem()) {
                if (s >= context.subPaths.count)
                    continue;
                const int32_t o = context.Spath(s).object;
                if (o <= 0 || o >= context.objects.count)
                    continue;
                TENG_ObjectRecord& rec = Obj(context, o);
                if (rec.marker == m)
                    continue;
                rec.marker = m;
                if (TENG_RegionGroupRepresentative(context, o) == o && Inside(rec.box, q))
                    ids.push_back(rec.externalId);
            }
        }
    if (!keepAll)
        TENG_DropTransparentOnlyObjects(context, ids);
}

void TENG_SelectAtPoint(TENG_EngineContext& context, double x, double y, std::vector<int32_t>& ids)
{
    const uint16_t m = TENG_NextSelectionMark(context, 65534, true, false);
    if (std::isfinite(x) && std::isfinite(y)) {
        for (int32_t o = 1; o < context.objects.count; ++o) {
            const float* b = Obj(context, o).box;
            if (x < b[0] || x > b[1] || y < b[2] || y > b[3])
                continue;
            int32_t inside = 0;
            if (!TENG_PointInObject(x, y, context, o, inside) || !inside)
                continue;
            TENG_ObjectRecord& rep = Obj(context, TENG_RegionGroupRepresentative(context, o));
            if (rep.marker != m) {
                rep.marker = m;
                ids.push_back(TENG_CopyAtPoint(context, rep.externalId, x, y));
            }
        }
    }
    std::sort(ids.begin(), ids.end(), std::greater<int32_t>());
}

void TENG_SelectInRect(const TENG_EngineContext& context, const double rect[4], std::vector<int32_t>& ids)
{
    float q[4];
    if (!QueryBox(rect, q))
        return;
    for (int32_t o = 1; o < context.objects.count; ++o)
        if (TENG_RegionGroupRepresentative(context, o) == o && Inside(Obj(context, o).box, q))
            ids.push_back(Obj(context, o).externalId);
}

bool TENG_ObjectOutline(const TENG_EngineContext& context, int32_t objectId, GRPH_Path& path)
{
    const int32_t o = TENG_GenIDToIndex(context, objectId);
    if (o <= 0)
        return false;
    const TENG_ObjectRecord& r = Obj(context, o);
    if (r.spathCount <= 0)
        return false;
    for (int32_t k = 0; k < r.spathCount; ++k)
        TENG_AppendSubPath(context, r.firstSpath + k, path);
    return true;
}

bool TENG_ObjectsOutline(const TENG_EngineContext& context, const std::vector<int32_t>& ids, GRPH_Path& path)
{
    bool any = false;
    for (int32_t id : ids)
        any = TENG_ObjectOutline(context, id, path) || any;
    return any;
}

bool TENG_VisibleBounds(TENG_EngineContext& context, const std::vector<int32_t>& ids, GRPH_Path& path)
{
    if (ids.empty())
        return true;
    return TENG_VisBoundOfObjects(ids, &path, nullptr, context);
}

bool TENG_VisBoundOfObjects(const std::vector<int32_t>& ids, GRPH_Path* path, TENG_PathSet* set,
                            TENG_EngineContext& context)
{
    TENG_PathSet local(TENG_PathSetSteps{20, 100, 100, 100, 50, 100, 50, 50, 200, 50, 50, 50});
    local.pardlim = context.baseTolerance;
    local.zeroTolerance = TENG_GetEpsilon();
    local.extent.xmin = context.grid.origin[0];
    local.extent.xmax = context.grid.end[0];
    local.extent.ymin = context.grid.origin[1];
    local.extent.ymax = context.grid.end[1];
    if (path)
        path->Clear();
    if (set)
        set->Clear();
    if (ids.empty())
        return true;
    const uint16_t m = TENG_NextSelectionMark(context, 65530, false, true);
    float box[4];
    if (!MarkListed(context, ids, m, box, nullptr, nullptr, false)) {
        GLIB_LogMessage(GLIB_LOG_WARNING, " TENG_VisBoundOfObjects: none of the requested objects exist ",
                        kSelectionSource, __LINE__);
        return true;
    }
    auto trace = TENG_EngineServices::Instance().TENG_TraceVisibleOutline;
    bool result = true;
    std::vector<int32_t> scratch;
    auto border = [&](const TENG_ArcRecord& a) {
        const int32_t state = a.substituted ? a.substituted - 10 : a.spec;
        if (state != 0)
            return false;
        const bool r = RegionShowsMark(context, TENG_OriginalArcID(context, a, 'r'), m, scratch);
        const bool l = RegionShowsMark(context, TENG_OriginalArcID(context, a, 'l'), m, scratch);
        return r != l;
    };
    const float widen = static_cast<float>(context.baseTolerance);
    for (int32_t o = 1; o < context.objects.count; ++o) {
        const TENG_ObjectRecord& rec = Obj(context, o);
        if (!Overlaps(rec.box, box, widen))
            continue;
        for (int32_t k = 0; k < rec.spathCount; ++k) {
            const int32_t s = rec.firstSpath + k;
            if (context.Spath(s).path.mark != 0)
                continue;
            TENG_Ring ring(context, s);
            const int32_t first = ring.FirstArc(true);
            if (first < 0) {
                GLIB_LogMessage(GLIB_LOG_ERROR, " ALL THE ARCBEGS IN AN SPATH ARE CLUSTER_INTERNAL. NO TRAPPING",
                                kSelectionSource, __LINE__);
                continue;
            }
            int32_t g0 = -1;
            for (int32_t a = first, guard = 0; a >= 0 && guard <= context.Spath(s).arcCount; ++guard) {
                if (border(context.arcTable.At(a))) {
                    g0 = a;
                    break;
                }
                a = ring.NextArc(a, true);
                if (a == first)
                    break;
            }
            if (g0 < 0)
                continue;
            for (int32_t a = g0, guard = 0; a >= 0 && guard <= context.Spath(s).arcCount; ++guard) {
                const TENG_ArcRecord& arc = context.arcTable.At(a);
                if (border(arc) && arc.visitStamp != m) {
                    const int ok = trace ? trace(m, context, local, a, s) : 0;
                    if (!ok) {
                        result = false;
                    } else if (local.subPathCount == 1) {
                        if (path)
                            TENG_AppendSubPath(local, 0, *path);
                        if (set)
                            TENG_PathSet::AppendSubPaths(*set, local, 0, local.subPathCount);
                    } else {
                        GLIB_LogMessage(GLIB_LOG_ERROR, "highlight_selected_objects :BUG", kSelectionSource,
                                        __LINE__);
                        result = false;
                    }
                    if (!trace)
                        break;
                }
                a = ring.NextArc(a, true);
                if (a == g0)
                    break;
            }
        }
    }
    return result;
}

bool TENG_IsMarkedSetEdge(const TENG_EngineContext& context, int32_t right, int32_t left, uint16_t mark, int)
{
    static int32_t fitted = -1;
    static std::vector<int32_t> sides[2];
    const int32_t n = context.separationCount;
    if (fitted != n) {
        fitted = n;
        for (auto& s : sides)
            s.assign(static_cast<std::size_t>(std::max(n, 1)), 0);
    }
    const int32_t ids[2] = {right, left};
    int32_t counts[2] = {0, 0};
    bool marked[2] = {false, false};
    for (int k = 0; k < 2; ++k) {
        if (ids[k] > 0) {
            sides[k][0] = ids[k];
            counts[k] = 1;
        } else if (ids[k] < 0) {
            counts[k] = RegionObjects(context, ids[k], sides[k], std::max(n, 1));
        }
        for (int32_t i = 0; i < counts[k]; ++i) {
            const int32_t o = sides[k][static_cast<std::size_t>(i)];
            if (o > 0 && o < context.objects.count && Obj(context, o).marker == mark)
                marked[k] = true;
        }
    }
    if (marked[0] != marked[1])
        return true;
    if (!marked[0])
        return false;
    auto rep = [&](int32_t o) { return TENG_RegionGroupRepresentative(context, o); };
    auto isMarked = [&](int32_t o) { return o > 0 && o < context.objects.count && Obj(context, o).marker == mark; };
    const std::vector<int32_t>& r = sides[0];
    const std::vector<int32_t>& l = sides[1];
    if (counts[0] == 1 && counts[1] == 1)
        return rep(r[0]) != rep(l[0]);
    if (counts[0] == 1 || counts[1] == 1) {
        const int32_t e = counts[0] == 1 ? r[0] : l[0];
        const std::vector<int32_t>& other = counts[0] == 1 ? l : r;
        const int32_t otherCount = counts[0] == 1 ? counts[1] : counts[0];
        for (int32_t i = 0; i < otherCount; ++i) {
            const int32_t o = other[static_cast<std::size_t>(i)];
            if (isMarked(o) && rep(o) != rep(e))
                return true;
        }
        return false;
    }
    for (int32_t i = 0; i < counts[0]; ++i) {
        const int32_t o = r[static_cast<std::size_t>(i)];
        if (!isMarked(o))
            continue;
        bool matched = false;
        for (int32_t j = 0; j < counts[1] && !matched; ++j) {
            const int32_t p = l[static_cast<std::size_t>(j)];
            matched = isMarked(p) && rep(p) == rep(o);
        }
        if (!matched)
            return true;
    }
    return false;
}

void TENG_ObjectsHighlight(TENG_EngineContext& context, const std::vector<int32_t>& ids,
                           std::vector<TPDF_BoundaryID>& trapped, std::vector<TPDF_BoundaryID>* untrapped)
{
    if (!ids.empty())
        TENG_VisObjsBounds(context, ids, trapped, untrapped);
}

void TENG_VisObjsBounds(TENG_EngineContext& context, const std::vector<int32_t>& ids,
                        std::vector<TPDF_BoundaryID>& trapped, std::vector<TPDF_BoundaryID>* untrapped)
{
    const uint16_t m = TENG_NextSelectionMark(context, 65530, false, true);
    float box[4];
    if (!MarkListed(context, ids, m, box, &trapped, untrapped, true)) {
        GLIB_LogMessage(GLIB_LOG_WARNING, " TENG_VisObjsBounds: none of the requested objects exist ",
                        kSelectionSource, __LINE__);
        return;
    }
    const float widen = static_cast<float>(context.baseTolerance);
    for (int32_t o = 1; o < context.objects.count; ++o) {
        const TENG_ObjectRecord& rec = Obj(context, o);
        if (!Overlaps(rec.box, box, widen))
            continue;
        for (int32_t k = 0; k < rec.spathCount; ++k) {
            const int32_t s = rec.firstSpath + k;
            if (context.Spath(s).path.mark != 0)
                continue;
            TENG_Ring ring(context, s);
            const int32_t first = ring.FirstArc(true);
            if (first < 0)
                continue;
            bool havePrevious = false;
            int32_t lastRight = 0, lastLeft = 0;
            for (int32_t a = first, guard = 0; a >= 0 && guard <= context.Spath(s).arcCount; ++guard) {
                const TENG_ArcRecord& arc = context.arcTable.At(a);
                if (arc.spec == 0 && !(havePrevious && arc.right == lastRight && arc.left == lastLeft)) {
                    havePrevious = true;
                    lastRight = arc.right;
                    lastLeft = arc.left;
                    bool take = TENG_IsMarkedSetEdge(context, arc.right, arc.left, m, 1);
                    if (take && (TENG_IsGeneratedId(arc.right) || TENG_IsGeneratedId(arc.left))) {
                        take = !TENG_SameRegion(context, TENG_BaseRegionId(context, arc.right),
                                                TENG_BaseRegionId(context, arc.left), true);
                    }
                    if (take) {
                        TPDF_BoundaryID id;
                        TENG_BoundaryIdOfRegions(context, arc.right, arc.left, id);
                        AddBoundary(context, id, &trapped, untrapped);
                    }
                }
                a = ring.NextArc(a, true);
                if (a == first)
                    break;
            }
        }
    }
    SortUnique(&trapped);
    SortUnique(untrapped);
}

void TENG_ComplexBitmapBoundaries(TENG_EngineContext& context, const std::vector<int32_t>& ids,
                                  std::vector<TPDF_BoundaryID>* trapped, std::vector<TPDF_BoundaryID>* untrapped)
{
    for (int32_t id : ids) {
        const int32_t o = TENG_GenIDToIndex(context, id);
        if (o <= 0 || !IsComplexBitmap(context, o))
            continue;
        AddBoundary(context, ComplexBitmapBoundary(context, o), trapped, untrapped);
    }
}

bool TENG_BoundariesOutline(TENG_EngineContext& context, const std::vector<TPDF_BoundaryID>& ids, GRPH_Path& path)
{
    const TENG_EngineServices& services = TENG_EngineServices::Instance();
    TENG_GVec runs;
    TENG_InitRunTable(runs);
    for (const TPDF_BoundaryID& id : ids) {
        int32_t owner = 0, a = 0, b = 0, side = 0;
        if (!services.TENG_ResolveBoundaryID || !services.TENG_ResolveBoundaryID(id, context, owner, a, b, side))
            continue;
        if (owner > 0 && owner < context.objects.count && IsComplexBitmap(context, owner)) {
            const int32_t g = a != 0 && b == 0 ? a : (b != 0 && a == 0 ? b : 0);
            if (g != 0 && TENG_IsGeneratedId(g)) {
                const TENG_GeneratedIdRecord& r = TENG_GeneratedRecord(context, g);
                if (r.baseId == 0 && r.memberCount == 1) {
                    TENG_AppendImageBox(context, owner, path);
                    TENG_ReleaseRegionIDs(context, a, b);
                    continue;
                }
            }
        }
        runs.count = 0;
        if (services.TENG_CollectBoundaryRuns)
            services.TENG_CollectBoundaryRuns(context, owner, a, b, runs);
        for (int32_t i = 0; i < runs.count; ++i) {
            const TENG_BoundaryRun& run = runs.At<TENG_BoundaryRun>(i);
            const int32_t spath = run.subPath;
            if (spath < 0 || spath >= context.subPaths.count)
                continue;
            const TENG_ArcRecord& first = context.arcTable.At(run.firstPart);
            const TENG_ArcRecord& end = context.arcTable.At(run.endPart);
            TENG_AppendRingSection(context, spath, first.position, end.position, 1, path);
        }
        TENG_ReleaseRegionIDs(context, a, b);
    }
    return !path.IsEmpty();
}
