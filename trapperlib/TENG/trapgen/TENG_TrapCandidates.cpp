#include "TENG/trapgen/TENG_TrapCandidates.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_RegionAlgebra.h"
#include "TENG/core/TENG_RegionIds.h"
#include "TENG/core/TENG_TrapIds.h"
#include "TENG/geometry/TENG_PathSet.h"
#include "TENG/trapgen/TENG_BoundaryRuns.h"
#include "TENG/trapgen/TENG_CollectBoundaryRuns.h"
#include "TENG/trapgen/TENG_DecideTrap.h"
#include "TENG/trapgen/TENG_DecisionObjects.h"
#include "TENG/trapgen/TENG_PageEdgeCut.h"
#include "TENG/trapgen/TENG_SideColors.h"
#include "TENG/trapgen/TENG_VisibleOutlines.h"

namespace {

// Widths of a trap record that a candidate accepts: finite, not negative and
// below this (points). Larger ones come only from damaged marks.
constexpr double kLargestRecordWidth = 1000.0;

// Process-wide working storage of candidate collection and boundary
// resolution, refitted when the separation count changes.
struct CandidateScratch {
    std::vector<int32_t> sideIds[2];
    std::vector<int32_t> sideObjects[2];
    std::vector<TENG_RunPart> ringParts;
    std::vector<int32_t> ringArcs;
    TENG_GVec runs;
    bool runsReady = false;

    static CandidateScratch& Instance()
    {
        static CandidateScratch scratch;
        return scratch;
    }
};

bool AcceptableRecordWidth(double w)
{
    return std::isfinite(w) && w >= 0.0 && w < kLargestRecordWidth;
}

bool AcceptableRecord(const TPDF_TrapMark& record, int32_t separations)
{
    return AcceptableRecordWidth(record.m_Width) && AcceptableRecordWidth(record.m_Height) &&
           static_cast<int64_t>(record.m_Colors.size()) >= separations;
}

// The successor of arc a on its ring (wrapping to the spath's first arc).
int32_t NextArc(const TENG_EngineContext& context, const TENG_SpathRecord& spath, int32_t a)
{
    const int32_t next = context.arcTable.At(a).next;
    return next < 0 ? spath.firstArc : next;
}

// The points of segment seg of the spath that the run covers. A line the
// run covers only in part adds the end inside the run (its end for the run's
// first segment, its start for the last); a curve adds its control points,
// which bound its bulge.
enum SegmentCover { kWhole, kFromStart, kToEnd, kInside };

void AddSegmentPoints(const TENG_EngineContext& context, const TENG_SubPath& sp, int32_t seg, SegmentCover cover,
                      TENG_Box& box)
{
    if (sp.segCount <= 0)
        return;
    const int32_t k = ((seg % sp.segCount) + sp.segCount) % sp.segCount;
    const int32_t index = sp.firstSeg + k;
    if (index < 0 || index >= context.segments.count)
        return;
    const int32_t geom = context.Segment(index).geom;
    if (geom > 0 && geom < context.lines.count) {
        const TENG_LineRec& line = context.lines.At<TENG_LineRec>(geom);
        if (cover == kWhole || cover == kFromStart)
            TENG_BoxAddPoint(line.p[0].x, line.p[0].y, box);
        if (cover == kWhole || cover == kToEnd)
            TENG_BoxAddPoint(line.p[1].x, line.p[1].y, box);
    } else if (geom <= 0 && -geom < context.curves.count) {
        const TENG_CurveRec& curve = context.curves.At<TENG_CurveRec>(-geom);
        for (const TENG_Point& p : curve.p)
            TENG_BoxAddPoint(p.x, p.y, box);
    }
}

} // namespace

namespace {

// Whether segment seg of the sub-path lies on or beyond one edge of the page.
bool SegmentOutsidePage(const TENG_EngineContext& context, const TENG_SubPath& sp, int32_t seg)
{
    return TENG_SegmentPageEdge(context, sp, seg) >= 0;
}

// Whether the run of a candidate lies on the page edge or beyond it, every
// segment it covers: the region on its far side is outside the page, so no
// one sees the boundary (a stroke along the page edge under a wider border
// meets the border only there). The engine's box is a point wider than the
// page, so such runs exist.
bool RunOutsidePage(TENG_EngineContext& context, const TENG_TrapCandidate& run)
{
    if (!context.hasVisiblePage)
        return false;
    const int32_t arcCount = context.arcTable.Count();
    const TENG_SpathRecord& sp = context.Spath(run.subPath);
    if (run.firstPart == run.endPart || sp.firstArc < 0) {
        for (int32_t seg = 0; seg < sp.path.segCount; ++seg)
            if (!SegmentOutsidePage(context, sp.path, seg))
                return false;
        return sp.path.segCount > 0;
    }
    int32_t a = run.firstPart;
    for (int32_t steps = 0; steps <= arcCount && a != run.endPart; ++steps) {
        const int32_t next = NextArc(context, sp, a);
        if (next < 0 || next >= arcCount)
            return false;
        const int32_t from = context.arcTable.At(a).position.seg;
        int32_t to = context.arcTable.At(next).position.seg;
        if (sp.path.segCount > 0 && to < from)
            to += sp.path.segCount;
        for (int32_t seg = from; seg <= to && seg - from <= sp.path.segCount; ++seg)
            if (!SegmentOutsidePage(context, sp.path, seg))
                return false;
        a = next;
    }
    return a == run.endPart;
}

} // namespace

void TENG_InitCandidateTable(TENG_GVec& table, int32_t step)
{
    table.Init(static_cast<int32_t>(sizeof(TENG_TrapCandidate)), step < 1 ? 1 : step, 1, 0);
}

void TENG_GetBoundarySides(const TPDF_BoundaryID& id, uint32_t& count1, uint32_t& count2, std::vector<int32_t>& side1,
                           std::vector<int32_t>& side2)
{
    count1 = id.GetSide1Count();
    count2 = id.GetSide2Count();
    id.GetSides(&side1, &side2);
}

bool TENG_ResolveBoundaryID(const TPDF_BoundaryID& id, TENG_EngineContext& context, int32_t& owner,
                            int32_t& regionA, int32_t& regionB, int32_t& side)
{
    CandidateScratch& s = CandidateScratch::Instance();
    uint32_t counts[2] = {0, 0};
    TENG_GetBoundarySides(id, counts[0], counts[1], s.sideIds[0], s.sideIds[1]);
    if (counts[0] == 0 && counts[1] == 0)
        return false;
    for (int k = 0; k < 2; ++k) {
        s.sideObjects[k].resize(counts[k]);
        if (counts[k] > 0 && !TENG_GenIDsToIndices(context, static_cast<int32_t>(counts[k]), s.sideIds[k].data(),
                                                   s.sideObjects[k].data()))
            return false;
        for (const int32_t object : s.sideObjects[k])
            if (!TENG_IsObjectIndex(context, object))
                return false;
    }
    int32_t top = 0, topSide = 0;
    if (!TENG_TopmostOneSidedObject(context, s.sideObjects[0].data(), static_cast<int32_t>(counts[0]),
                                    s.sideObjects[1].data(), static_cast<int32_t>(counts[1]), top, topSide) ||
        top <= 0)
        return false;
    const int ownSide = topSide == 1 ? 0 : 1;
    const int otherSide = 1 - ownSide;
    int32_t a = 0, b = 0;
    if (!TENG_RegionOfObjects(context, s.sideObjects[ownSide].data(), static_cast<int32_t>(counts[ownSide]), a))
        return false;
    if (!TENG_RegionOfObjects(context, s.sideObjects[otherSide].data(), static_cast<int32_t>(counts[otherSide]), b)) {
        TENG_ReleaseRegionIDs(context, a, 0);
        return false;
    }
    owner = top;
    regionA = a;
    regionB = b;
    side = topSide == 1 ? 1 : 0;
    return true;
}

void TENG_AddBoundaryCandidate(TENG_EngineContext& context, int32_t subPath, int32_t firstPart, int32_t endPart,
                               const TENG_TrapSettings* settings, const TPDF_TrapMark* record, int32_t recordIndex,
                               TENG_TrapColorRecord& colour, TENG_GVec& candidates)
{
    if (subPath < 0 || subPath >= context.subPaths.count || firstPart < 0 || firstPart >= context.arcTable.Count())
        return;
    const TENG_ArcRecord& first = context.arcTable.At(firstPart);
    double direction = 0.0, width = 0.0;
    if (record != nullptr) {
        if (record->m_Kind != 0 || !AcceptableRecord(*record, context.separationCount))
            return;
        direction = TENG_SideSign(record->m_Direction);
        width = record->m_Height > record->m_Width ? record->m_Height : record->m_Width;
    } else {
        if (settings == nullptr)
            return;
        TENG_TrapDecisionOutput out;
        out.tints = colour.tints.data();
        out.flags = colour.painted.data();
        if (!TENG_DecideTrap(context, context.Spath(subPath).object, first.right, first.left, *settings, out))
            return;
        direction = out.direction;
        width = std::max(out.width, out.height);
        recordIndex = -1;
    }
    TENG_TrapCandidate c{};
    c.subPath = subPath;
    c.firstPart = firstPart;
    c.endPart = endPart;
    if (record == nullptr && RunOutsidePage(context, c))
        return;
    c.firstSide = first.right;
    c.secondSide = first.left;
    c.regionA = first.right;
    c.regionB = first.left;
    c.direction = direction;
    c.width = width;
    c.recordIndex = recordIndex;
    c.kind = TENG_kBoundaryTrapCandidate;
    c.subPath = subPath;
    c.firstPart = firstPart;
    c.endPart = endPart;
    c.placement = -1;
    c.ownerId = 0;
    candidates.Append<TENG_TrapCandidate>(c);
}

bool TENG_AddObjectTrapCandidate(TENG_EngineContext& context, const std::vector<TPDF_TrapMark>& records,
                                 int32_t recordIndex, TENG_GVec& candidates)
{
    if (recordIndex < 0 || static_cast<std::size_t>(recordIndex) >= records.size())
        return false;
    const TPDF_TrapMark& record = records[static_cast<std::size_t>(recordIndex)];
    if ((record.m_Kind != 1 && record.m_Kind != 2) || !AcceptableRecord(record, context.separationCount))
        return false;
    const TPDF_BoundaryID& id = record.m_Boundary;
    if (id.GetSide1Count() + id.GetSide2Count() != 1)
        return false;
    std::vector<int32_t>* sides = CandidateScratch::Instance().sideIds;
    id.GetSides(&sides[0], &sides[1]);
    const int32_t externalId = sides[0].empty() ? sides[1][0] : sides[0][0];
    const int32_t object = TENG_GenIDToIndex(context, externalId);
    if (object <= 0 || !TENG_IsObjectIndex(context, object))
        return false;
    TENG_TrapCandidate c{};
    c.firstSide = object;
    c.secondSide = 0;
    c.regionA = object;
    c.regionB = 0;
    c.direction = record.m_Kind == 1 ? 1.0 : -1.0;
    c.width = 0.0;
    c.recordIndex = recordIndex;
    c.kind = TENG_kObjectTrapCandidate;
    c.subPath = -1;
    c.firstPart = -1;
    c.endPart = -1;
    c.placement = -1;
    c.ownerId = 0;
    candidates.Append<TENG_TrapCandidate>(c);
    return true;
}

void TENG_CollectObjectCandidates(int32_t object, TENG_EngineContext& context, const TENG_TrapSettings& settings,
                                  TENG_TrapColorRecord& colour, TENG_GVec& candidates)
{
    if (!TENG_IsObjectIndex(context, object))
        return;
    CandidateScratch& s = CandidateScratch::Instance();
    if (!s.runsReady) {
        TENG_InitRunTable(s.runs);
        s.runsReady = true;
    }
    const TENG_RunRules rules = TENG_OutlineRunRules();
    const TENG_ObjectRecord& record = context.Object(object);
    for (int32_t k = 0; k < record.spathCount; ++k) {
        const int32_t spath = record.firstSpath + k;
        if (spath < 0 || spath >= context.subPaths.count)
            break;
        // The decision below walks rings of its own, so the runs are all
        // found before any is decided.
        if (context.Spath(spath).flag != 0 || !TENG_CopySpathRing(context, spath, s.ringParts, s.ringArcs))
            continue;
        s.runs.count = 0;
        const TENG_RingView ring{s.ringParts.data(), static_cast<int32_t>(s.ringParts.size()), 0, spath};
        TENG_WalkRingRuns(ring, rules, s.runs);
        for (int32_t r = 0; r < s.runs.count; ++r) {
            TENG_BoundaryRun& run = s.runs.At<TENG_BoundaryRun>(r);
            run.firstPart = s.ringArcs[static_cast<std::size_t>(run.firstPart)];
            run.endPart = s.ringArcs[static_cast<std::size_t>(run.endPart)];
        }
        const int32_t runCount = s.runs.count;
        for (int32_t r = 0; r < runCount; ++r) {
            const TENG_BoundaryRun run = s.runs.At<TENG_BoundaryRun>(r);
            TENG_AddBoundaryCandidate(context, run.subPath, run.firstPart, run.endPart, &settings, nullptr, -1,
                                      colour, candidates);
        }
    }
    s.runs.count = 0;
}

void TENG_CandidateTrapBox(TENG_EngineContext& context, const TENG_TrapCandidate& candidate, float box[4])
{
    TENG_Box b;
    const int32_t arcCount = context.arcTable.Count();
    if (candidate.subPath >= 0 && candidate.subPath < context.subPaths.count && candidate.firstPart >= 0 &&
        candidate.firstPart < arcCount && candidate.endPart >= 0 && candidate.endPart < arcCount) {
        const TENG_SpathRecord& sp = context.Spath(candidate.subPath);
        if (candidate.firstPart == candidate.endPart || sp.firstArc < 0) {
            TENG_SubPathBounds(sp.path, context, b, 1);
        } else {
            // The begin points of the run's arcs and of its end, with the
            // segments they lie on (curves by their control points).
            int32_t a = candidate.firstPart;
            for (int32_t steps = 0; steps <= arcCount; ++steps) {
                const TENG_ArcRecord& arc = context.arcTable.At(a);
                TENG_BoxAddPoint(arc.point.x, arc.point.y, b);
                if (a == candidate.endPart)
                    break;
                const int32_t next = NextArc(context, sp, a);
                if (next < 0 || next >= arcCount)
                    break;
                const int32_t from = arc.position.seg;
                int32_t to = context.arcTable.At(next).position.seg;
                if (sp.path.segCount > 0 && to < from)
                    to += sp.path.segCount;
                for (int32_t seg = from; seg <= to && seg - from <= sp.path.segCount; ++seg)
                    AddSegmentPoints(context, sp.path, seg,
                                     from == to   ? kInside
                                     : seg == from ? kToEnd
                                     : seg == to   ? kFromStart
                                                   : kWhole,
                                     b);
                a = next;
            }
        }
    }
    if (b.xmin > b.xmax) {
        box[0] = box[1] = box[2] = box[3] = 0.0f;
        return;
    }
    const double w = std::isfinite(candidate.width) && candidate.width > 0.0 ? candidate.width : 0.0;
    box[0] = static_cast<float>(b.xmin - w);
    box[1] = static_cast<float>(b.xmax + w);
    box[2] = static_cast<float>(b.ymin - w);
    box[3] = static_cast<float>(b.ymax + w);
}

namespace {

// An object list of a region in ascending painting rank (generated regions
// by their base), and whether it is the list of a composite row.
struct RankedList {
    std::vector<int32_t> objects;
    bool composite = false;

    int32_t TopRank(const TENG_EngineContext& context) const
    {
        return objects.empty() ? -1 : TENG_PaintingRank(context, objects.back());
    }
};

void RegionObjectsByRank(TENG_EngineContext& context, int32_t region, RankedList& list)
{
    const int32_t base = TENG_BaseRegionId(context, region);
    int32_t count = 0;
    const int32_t* objects = TENG_ObjectsOfRegionByRank(context, base, count);
    list.objects.assign(objects, objects + std::max(count, 0));
    list.composite = base < 0;
}

// Drops objects from the top of the list, never the first, while their boxes
// miss the trap box.
void TrimToTrapBox(const TENG_EngineContext& context, const float trapBox[4], RankedList& list)
{
    const TENG_BoxF box{trapBox[0], trapBox[1], trapBox[2], trapBox[3]};
    while (list.objects.size() >= 2) {
        const TENG_ObjectRecord& top = context.objects.At<TENG_ObjectRecord>(list.objects.back());
        const TENG_BoxF objectBox{top.box[0], top.box[1], top.box[2], top.box[3]};
        if (TENG_FloatBoxesTouch(objectBox, box))
            break;
        list.objects.pop_back();
    }
}

// The sort key of a region: an object by its index, a per-separation row
// after every object.
int32_t RegionSortKey(const TENG_EngineContext& context, int32_t region)
{
    const int32_t base = TENG_BaseRegionId(context, region);
    return base >= 0 ? base : context.objects.count - base;
}

int32_t ExternalId(const TENG_EngineContext& context, int32_t object)
{
    return context.objects.At<TENG_ObjectRecord>(object).externalId;
}

void PlaceBoundaryCandidate(TENG_EngineContext& context, TENG_TrapCandidate& c, RankedList& la, RankedList& lb)
{
    const bool centred = std::fabs(c.direction) < 0.1;
    const int32_t a = c.direction > -0.1 ? c.regionA : c.regionB;
    const int32_t b = c.direction > -0.1 ? c.regionB : c.regionA;
    RegionObjectsByRank(context, a, la);
    RegionObjectsByRank(context, b, lb);

    int32_t extraRank = -1, extraId = 0;
    if (TENG_IsGeneratedId(a) || TENG_IsGeneratedId(b)) {
        int32_t extrasA[10], extrasB[10];
        int32_t na = 0, nb = 0;
        TENG_MembersOfGeneratedPair(context, a, b, extrasA, na, extrasB, nb);
        if (na > 0 && TENG_IsObjectIndex(context, extrasA[na - 1])) {
            extraRank = TENG_PaintingRank(context, extrasA[na - 1]);
            extraId = ExternalId(context, extrasA[na - 1]);
        }
    }

    const bool trimA = la.objects.size() >= 2 && la.composite;
    const bool trimB = centred && lb.objects.size() >= 2 && lb.composite;
    if (trimA || trimB) {
        float box[4];
        TENG_CandidateTrapBox(context, c, box);
        if (trimA)
            TrimToTrapBox(context, box, la);
        if (trimB)
            TrimToTrapBox(context, box, lb);
    }

    c.firstSide = c.regionA;
    c.secondSide = c.regionB;
    c.regionA = RegionSortKey(context, c.firstSide);
    c.regionB = RegionSortKey(context, c.secondSide);

    for (;;) {
        int32_t m = la.TopRank(context);
        int32_t mId = la.objects.empty() ? 0 : ExternalId(context, la.objects.back());
        if (extraRank > m) {
            m = extraRank;
            mId = extraId;
        }
        const int32_t t = lb.TopRank(context);
        if (m == t) {
            if (la.objects.empty() || lb.objects.empty() || (la.objects.size() == 1 && lb.objects.size() == 1)) {
                c.placement = -1;
                c.ownerId = 0;
                return;
            }
            la.objects.pop_back();
            lb.objects.pop_back();
            continue;
        }
        if (!centred || m >= t) {
            c.placement = m;
            c.ownerId = mId;
        } else {
            c.placement = t;
            c.ownerId = ExternalId(context, lb.objects.back());
        }
        return;
    }
}

} // namespace

void TENG_OrderCandidates(TENG_EngineContext& context, TENG_TrapCandidate* candidates, int32_t count)
{
    if (candidates == nullptr || count <= 0)
        return;
    RankedList la, lb;
    for (int32_t k = 0; k < count; ++k) {
        TENG_TrapCandidate& c = candidates[k];
        if (c.kind == TENG_kObjectTrapCandidate) {
            c.firstSide = c.regionA;
            c.secondSide = c.regionB;
            c.regionA = 999999999;
            const int32_t below = c.firstSide - 1;
            if (below >= 1 && TENG_IsObjectIndex(context, below)) {
                c.placement = TENG_PaintingRank(context, below);
                c.ownerId = ExternalId(context, below);
            } else {
                c.placement = 0;
                c.ownerId = 0;
            }
        } else {
            PlaceBoundaryCandidate(context, c, la, lb);
        }
    }
    std::stable_sort(candidates, candidates + count, [](const TENG_TrapCandidate& x, const TENG_TrapCandidate& y) {
        if (x.placement != y.placement)
            return x.placement < y.placement;
        if (x.regionA != y.regionA)
            return x.regionA < y.regionA;
        return x.regionB < y.regionB;
    });
    for (int32_t k = 0; k < count; ++k) {
        candidates[k].regionA = candidates[k].firstSide;
        candidates[k].regionB = candidates[k].secondSide;
    }
}
