#include "TENG/core/TENG_PointLocation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_NetCellSegments.h"
#include "TENG/core/TENG_RegionAlgebra.h"
#include "TENG/core/TENG_RegionIds.h"
#include "TENG/core/TENG_Ring.h"
#include "TENG/geometry/TENG_BandCrossings.h"
#include "TENG/geometry/TENG_SubPathPositions.h"

namespace {

constexpr double kBorderReach = 1000000.0;
constexpr double kLocateInf = std::numeric_limits<double>::infinity();

const TENG_CellSegments* g_CellSegments = nullptr;

const TENG_CellSegments& CellSource()
{
    return g_CellSegments ? *g_CellSegments : TENG_NetCellSegments::Instance();
}

double BandHalfHeight(const TENG_EngineContext& context)
{
    return context.zeroTolerance > 0.0 ? context.zeroTolerance : 1e-12;
}

// The spath range first..last as a closed interval of spaths in use.
void SpathRange(const TENG_EngineContext& context, int32_t first, int32_t last, int32_t& lo, int32_t& hi)
{
    const int32_t inUse = std::min(context.subPathCount, context.subPaths.count);
    if (first < 0) {
        lo = 0;
        hi = -first;
    } else {
        lo = first;
        hi = last;
    }
    hi = std::min(hi, inUse - 1);
}

// The crossings of one segment with the ray; -1 when more than capacity.
int SegmentCrossings(const TENG_EngineContext& context, int32_t segIndex, int axis, double x, double y,
                     TENG_RayCrossing* out, int capacity)
{
    const TENG_Segment& seg = context.segments.At<TENG_Segment>(segIndex);
    const double h = BandHalfHeight(context);
    TENG_BandCrossing bands[TENG_kRayCurveCrossings];
    int n;
    if (seg.geom > 0) {
        const TENG_LineRec& line = context.lines.At<TENG_LineRec>(seg.geom);
        n = axis == 0 ? TENG_LineBandCrossing(y, line, bands[0], h) : TENG_LineBandCrossingV(x, line, bands[0], h);
    } else {
        const TENG_CurveRec& curve = context.curves.At<TENG_CurveRec>(-seg.geom);
        const double flat = context.pardlim > 0.0 ? context.pardlim : 0.03;
        n = axis == 0 ? TENG_CurveBandCrossings(y, curve, bands, TENG_kRayCurveCrossings, flat, h)
                      : TENG_CurveBandCrossingsV(x, curve, bands, TENG_kRayCurveCrossings, flat, h);
    }
    if (n < 0 || n > capacity)
        return -1;
    const int32_t spath = seg.owner;
    const int32_t firstSeg = context.subPaths.At<TENG_SubPath>(spath).firstSeg;
    for (int i = 0; i < n; ++i) {
        const TENG_BandCrossing& b = bands[i];
        TENG_RayCrossing& c = out[i];
        c.position = b.x;
        c.halfWidth = b.halfWidth;
        c.direction = b.dir;
        c.spath = spath;
        c.at.seg = segIndex - firstSeg;
        c.at.pos = TENG_MakePiecePos(b.pieces, b.piece);
        c.at.t = b.t;
        c.endFlag = b.endType;
        c.kind = 0;
    }
    return n;
}

// The band of a ray (half height h) in one frame for both axes: a vertical
// ray is taken as a horizontal one with every point turned a quarter,
// (x, y) -> (y, -x). A line lies wholly on one side of it, and so meets it
// nowhere, when its lowest value lies at or above the band's top or its
// highest at or below its bottom: the first test of the line's band
// crossing, made before any call. The band's edges are worked out once per
// ray.
struct RayBand {
    int axis;
    double top, bottom;

    RayBand(int rayAxis, double x, double y, double h)
        : axis(rayAxis), top((rayAxis == 0 ? y : -x) + h), bottom((rayAxis == 0 ? y : -x) - h)
    {
    }
    bool Misses(const TENG_LineRec& line) const
    {
        double lo, hi;
        if (axis == 0) {
            lo = std::min(line.p[0].y, line.p[1].y);
            hi = std::max(line.p[0].y, line.p[1].y);
        } else {
            lo = std::min(-line.p[0].x, -line.p[1].x);
            hi = std::max(-line.p[0].x, -line.p[1].x);
        }
        return lo >= top || hi <= bottom;
    }
};

bool SlotInCell(const TENG_CrossingSlot& slot, bool ahead, double lo, double hi)
{
    if (slot.state == -1)
        return false;
    return ahead ? slot.crossing.position - slot.crossing.halfWidth / 2 <= hi
                 : slot.crossing.position + slot.crossing.halfWidth / 2 >= lo;
}

// The arc of a crossing away from arc begins; with tolerance 0 the arc that
// holds its position.
int32_t ArcAwayFromBegins(TENG_EngineContext& context, const TENG_RayCrossing& c, double px, double py,
                          double tolerance)
{
    return TENG_FindArcAwayFromBegins(context, c.spath, c.at, TENG_Point{px, py}, tolerance);
}

// The crossings of one segment with a ray, for the ray over spaths and its
// first look at the last segment. SegmentCrossings writes every field of
// those it finds, so the table is kept rather than made (and cleared) for
// every ray; the engine is not reentrant, and the two never use it at once.
TENG_RayCrossing* RayScratch()
{
    static TENG_RayCrossing found[TENG_kRayCurveCrossings];
    return found;
}

// Probes along one stretch often meet again the segment on which the last
// ray found its point (context.lastRayOnOutline).
// Whether segment seg is one the ray over spaths lo..hi reads and one of its
// crossings holds p: the ray would then end undecided however the other
// segments fall, since the first such crossing ends it.
bool RayEndsOnSegment(const TENG_EngineContext& context, int32_t seg, int32_t lo, int32_t hi, int axis, double x,
                      double y, double p, double h)
{
    if (seg < 0 || seg >= context.segments.count)
        return false;
    const TENG_Segment& segment = context.segments.At<TENG_Segment>(seg);
    const int32_t s = segment.owner;
    if (s < lo || s > hi)
        return false;
    const TENG_SpathRecord& spath = context.subPaths.At<TENG_SpathRecord>(s);
    if (spath.visitStamp != 0 || seg < spath.path.firstSeg || seg >= spath.path.firstSeg + spath.path.segCount)
        return false;
    if (segment.geom > 0 && RayBand(axis, x, y, h).Misses(context.lines.At<TENG_LineRec>(segment.geom)))
        return false;
    TENG_RayCrossing* const found = RayScratch();
    const int n = SegmentCrossings(context, seg, axis, x, y, found, TENG_kRayCurveCrossings);
    for (int i = 0; i < n; ++i)
        if (found[i].position - found[i].halfWidth <= p && p <= found[i].position + found[i].halfWidth)
            return true;
    return false;
}

// Whether spaths up to `last` include some the net does not list: those of a
// trial (never entered) or of the object whose regions are being updated
// (entered after the update). A cast through the net would meet none of
// their segments and find every point outside them.
bool OffNet(const TENG_EngineContext& context, int32_t last)
{
    return (context.incrementalBase > 0 && last >= context.incrementalBase) ||
           (context.firstSpathOffNet >= 0 && last >= context.firstSpathOffNet);
}

void RayCrossingPoint(const TENG_RayCrossing& c, int axis, double x, double y, double& px, double& py)
{
    px = axis == 0 ? c.position : x;
    py = axis == 0 ? y : c.position;
}

} // namespace

const TENG_CellSegments* TENG_SetCellSegments(const TENG_CellSegments* source)
{
    const TENG_CellSegments* previous = g_CellSegments;
    g_CellSegments = source;
    return previous;
}

void TENG_CellBox(const TENG_EngineContext& context, TENG_CellId cell, double box[4])
{
    const TENG_NetGrid& g = context.grid;
    const int32_t row = TENG_CellRow(cell), column = TENG_CellColumn(cell);
    box[0] = g.origin[0] + column * g.cellSize[0];
    box[2] = box[0] + g.cellSize[0];
    box[1] = g.origin[1] + row * g.cellSize[1];
    box[3] = box[1] + g.cellSize[1];
    if (column <= 0)
        box[0] -= kBorderReach;
    if (column >= g.columns - 1)
        box[2] += kBorderReach;
    if (row <= 0)
        box[1] -= kBorderReach;
    if (row >= g.rows - 1)
        box[3] += kBorderReach;
}

void TENG_ClassifyCrossings(TENG_EngineContext& context, TENG_RayCrossing* crossings, int& count, int axis,
                            double x, double y)
{
    const double p = axis == 0 ? x : y;
    const double fixed = axis == 0 ? y : x;
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        TENG_RayCrossing& c = crossings[i];
        bool drop = false;
        if (context.Spath(c.spath).flag != 0) {
            double px, py;
            RayCrossingPoint(c, axis, x, y, px, py);
            TENG_Ring ring(context, c.spath);
            int32_t a = ArcAwayFromBegins(context, c, px, py, c.halfWidth);
            if (a < 0) {
                a = ArcAwayFromBegins(context, c, px, py, 0.0);
                bool marked = false;
                if (a >= 0)
                    for (int32_t n : {ring.PreviousArc(a, false), a, ring.Successor(a)})
                        marked |= context.arcTable.At(n).outline != 0;
                if (marked || (a < 0 && c.position >= p))
                    c.kind = 2;
            } else {
                const TENG_ArcRecord& arc = context.arcTable.At(a);
                if (arc.incl < 1 && arc.outline) {
                    const TENG_ArcRecord& next = context.arcTable.At(ring.Successor(a));
                    const double b0 = axis == 0 ? arc.point.y : arc.point.x;
                    const double b1 = axis == 0 ? next.point.y : next.point.x;
                    const double far = 1.5 * context.baseTolerance;
                    const bool special = arc.ref > 0 || (arc.spec & 2);
                    if (std::fabs(b0 - fixed) > far && std::fabs(b1 - fixed) > far && special)
                        drop = true;
                    else
                        c.kind = special ? 2 : 1;
                }
            }
        } else {
            // An arc merged into a newer object's arc along it: where the
            // newer arc is met too, it answers (TENG_KeepNearestCrossings).
            double px, py;
            RayCrossingPoint(c, axis, x, y, px, py);
            const int32_t a = ArcAwayFromBegins(context, c, px, py, c.halfWidth);
            if (a >= 0) {
                const TENG_ArcRecord& arc = context.arcTable.At(a);
                if (arc.spec >= 0 && (arc.spec & 2) != 0 && arc.incl < 1)
                    c.kind = TENG_kOnMergedArc;
            }
        }
        if (!drop)
            crossings[kept++] = c;
    }
    count = kept;
}

int TENG_KeepNearestCrossings(const TENG_EngineContext& context, const TENG_RayCrossing* crossings, int count,
                              double point, TENG_CrossingSlot* ahead, TENG_CrossingSlot* behind)
{
    for (int i = 0; i < count; ++i) {
        const TENG_RayCrossing& c = crossings[i];
        const double lo = c.position - c.halfWidth, hi = c.position + c.halfWidth;
        if (lo <= point && point <= hi)
            return 0;
        const bool isAhead = lo > point;
        TENG_CrossingSlot* slot = isAhead ? ahead : behind;
        if (!slot)
            continue;
        const double cNear = isAhead ? lo - point : point - hi;
        const double cFar = isAhead ? hi - point : point - lo;
        if (slot->state == -1) {
            slot->crossing = c;
            slot->state = c.endFlag;
            continue;
        }
        const TENG_RayCrossing& s = slot->crossing;
        const double sNear = isAhead ? s.position - s.halfWidth - point : point - (s.position + s.halfWidth);
        const double sFar = isAhead ? s.position + s.halfWidth - point : point - (s.position - s.halfWidth);
        if (cNear > sFar)
            continue;
        if (cFar < sNear) {
            slot->crossing = c;
            slot->state = c.endFlag;
            continue;
        }
        // A vertex joint: consecutive segments of one spath meeting in one direction.
        if (slot->state != -2 && c.direction != 0 && c.direction == s.direction && c.spath == s.spath &&
            (c.endFlag != 0 || s.endFlag != 0)) {
            const int32_t segs = context.subPaths.At<TENG_SubPath>(c.spath).segCount;
            auto lastPiece = [](const TENG_RayCrossing& r) { return TENG_PieceOf(r.at.pos) == TENG_PiecesOf(r.at.pos); };
            auto firstPiece = [](const TENG_RayCrossing& r) { return TENG_PieceOf(r.at.pos) == 1; };
            const TENG_RayCrossing* before = nullptr;
            const TENG_RayCrossing* after = nullptr;
            if (segs > 0 && (s.at.seg + 1) % segs == c.at.seg && lastPiece(s) && firstPiece(c)) {
                before = &s;
                after = &c;
            } else if (segs > 0 && (c.at.seg + 1) % segs == s.at.seg && lastPiece(c) && firstPiece(s)) {
                before = &c;
                after = &s;
            }
            if (before && (before->endFlag == 2 || after->endFlag == 1)) {
                if (slot->state != 0) {
                    const bool cFarther = before == &c ? (1.0 - c.at.t) > s.at.t : c.at.t >= 1.0 - s.at.t;
                    if (c.endFlag == 0 || cFarther)
                        slot->crossing = c;
                }
                slot->state = 0;
                continue;
            }
        }
        // Along a merged arc the arc it was merged into is the boundary.
        if (slot->state != -2 && c.spath != s.spath && (c.kind == TENG_kOnMergedArc) != (s.kind == TENG_kOnMergedArc)) {
            if (s.kind == TENG_kOnMergedArc) {
                slot->crossing = c;
                slot->state = c.endFlag;
            }
            continue;
        }
        const double l = std::min(lo, s.position - s.halfWidth), h = std::max(hi, s.position + s.halfWidth);
        slot->crossing.position = (l + h) / 2;
        slot->crossing.halfWidth = (h - l) / 2;
        slot->state = -2;
    }
    return 1;
}

int TENG_CrossingRegion(TENG_EngineContext& context, const TENG_CrossingSlot& slot, int axis, double x, double y,
                        int mode, int32_t& answer, double& nearEdge)
{
    if (slot.state == -1)
        return 0;
    const TENG_RayCrossing& c = slot.crossing;
    const double p = axis == 0 ? x : y;
    const bool ahead = c.position > p;
    nearEdge = ahead ? c.position - c.halfWidth : c.position + c.halfWidth;
    if (slot.state != 0 || c.kind == 2 || c.direction == 0)
        return -1;
    const bool inside = (c.direction > 0 && !ahead) || (c.direction < 0 && ahead);
    if (mode == 0) {
        answer = inside ? 1 : 0;
        return 1;
    }
    if (c.kind == 1 && !inside)
        return -1;
    double px, py;
    RayCrossingPoint(c, axis, x, y, px, py);
    const int32_t a = ArcAwayFromBegins(context, c, px, py, c.halfWidth);
    if (a < 0)
        return -1;
    const TENG_ArcRecord& arc = context.arcTable.At(a);
    if (arc.spec < 0)
        return -1;
    const int32_t id = mode == 2 ? TENG_OriginalArcID(context, arc, inside ? 'r' : 'l') : (inside ? arc.right : arc.left);
    if (c.kind == 1 && id <= 0)
        return -1;
    answer = id;
    return 1;
}

int TENG_CastRayInCell(TENG_CellId cell, double x, double y, int axis, bool wantAhead, bool wantBehind,
                       TENG_EngineContext& context, int32_t first, int32_t last, int mode, int32_t& answer,
                       int& aheadResult, double& aheadEdge, int& behindResult, double& behindEdge)
{
    double box[4];
    TENG_CellBox(context, cell, box);
    const double lo = axis == 0 ? box[0] : box[1];
    const double hi = axis == 0 ? box[2] : box[3];
    const double p = axis == 0 ? x : y;
    aheadResult = behindResult = 0;
    aheadEdge = hi;
    behindEdge = lo;
    int32_t sLo, sHi;
    SpathRange(context, first, last, sLo, sHi);

    std::vector<int32_t>& candidates = TENG_RegionScratch::Instance().cellSegments;
    if (sLo <= sHi) {
        const TENG_SubPath& high = context.Spath(sHi).path;
        CellSource().Segments(context, cell, context.Spath(sLo).path.firstSeg, high.firstSeg + high.segCount,
                              candidates);
    } else {
        candidates.clear();
    }
    TENG_CrossingSlot slots[2];  // ahead, behind
    const bool want[2] = {wantAhead, wantBehind};
    int32_t lastFound[2] = {0, 0};
    int32_t current = -1;
    bool ambiguous = false;
    TENG_RayCrossing found[TENG_kRayCurveCrossings];

    auto tryExit = [&](int32_t finished) {
        for (int side = 0; side < 2; ++side) {
            const TENG_CrossingSlot& slot = slots[side];
            if (!want[side] || !SlotInCell(slot, side == 0, lo, hi))
                continue;
            if (finished != lastFound[side] && finished != context.Spath(slot.crossing.spath).object)
                continue;
            int32_t id = 0;
            double edge = 0.0;
            if (TENG_CrossingRegion(context, slot, axis, x, y, mode, id, edge) == 1) {
                lastFound[side] = TENG_LowestObjectOfRegion(context, id);
                if (lastFound[side] == finished) {
                    answer = id;
                    (side == 0 ? aheadResult : behindResult) = 1;
                    return true;
                }
            } else {
                lastFound[side] = 0;
            }
        }
        return false;
    };

    for (std::size_t i = candidates.size(); i-- > 0;) {
        const int32_t segIndex = candidates[i];
        const int32_t s = context.segments.At<TENG_Segment>(segIndex).owner;
        if (s < sLo || s > sHi)
            continue;
        const TENG_SpathRecord& spath = context.Spath(s);
        if (mode != 0) {
            if (current != -1 && spath.object != current && !ambiguous && tryExit(current))
                return 1;
            current = spath.object;
            if (spath.arcCount > 0 && spath.countedArcs >= spath.arcCount)
                continue;
        }
        int n = SegmentCrossings(context, segIndex, axis, x, y, found, TENG_kRayCurveCrossings);
        if (n < 0) {
            ambiguous = true;
            continue;
        }
        if (mode != 0)
            TENG_ClassifyCrossings(context, found, n, axis, x, y);
        if (!TENG_KeepNearestCrossings(context, found, n, p, wantAhead ? &slots[0] : nullptr,
                                       wantBehind ? &slots[1] : nullptr))
            return -1;
    }
    if (ambiguous) {
        aheadResult = wantAhead ? -1 : 0;
        behindResult = wantBehind ? -1 : 0;
        return 0;
    }
    for (int side = 0; side < 2; ++side) {
        if (!want[side])
            continue;
        int& result = side == 0 ? aheadResult : behindResult;
        double& edge = side == 0 ? aheadEdge : behindEdge;
        if (!SlotInCell(slots[side], side == 0, lo, hi)) {
            result = 0;
            continue;
        }
        int32_t id = 0;
        result = TENG_CrossingRegion(context, slots[side], axis, x, y, mode, id, edge);
        if (result == 1) {
            answer = id;
            return 1;
        }
    }
    return 0;
}

namespace {

// The next cell of the row to the right (step 1) or left (step -1); -1 none.
bool NextCellInRow(const TENG_EngineContext& context, const std::vector<TENG_CellId>* cells, TENG_CellId& cell,
                   int step)
{
    const int32_t row = TENG_CellRow(cell), column = TENG_CellColumn(cell);
    if (cells) {
        if (step > 0) {
            for (TENG_CellId c : *cells)
                if (TENG_CellRow(c) == row && TENG_CellColumn(c) > column) {
                    cell = c;
                    return true;
                }
        } else {
            for (auto it = cells->rbegin(); it != cells->rend(); ++it)
                if (TENG_CellRow(*it) == row && TENG_CellColumn(*it) < column) {
                    cell = *it;
                    return true;
                }
        }
        return false;
    }
    return context.grid.StepInRow(cell, step, nullptr) == 1;
}

// Steps 1 to 3 of the location at one point: 1 decided, 0 not.
int LocateHorizontally(double x, double y, TENG_EngineContext& context, int32_t first, int32_t last,
                       const std::vector<TENG_CellId>* cells, int mode, int32_t& answer)
{
    const TENG_CellId home = context.grid.CellAt(x, y);
    int ahead = 0, behind = 0;
    double aheadEdge = 0.0, behindEdge = 0.0;
    const int r = TENG_CastRayInCell(home, x, y, 0, true, true, context, first, last, mode, answer, ahead,
                                     aheadEdge, behind, behindEdge);
    if (r != 0)
        return r == 1 ? 1 : 0;
    for (int step : {1, -1}) {
        if ((step > 0 ? ahead : behind) != 0)
            continue;
        TENG_CellId cell = home;
        for (;;) {
            if (!NextCellInRow(context, cells, cell, step)) {
                answer = 0;
                return 1;
            }
            int a = 0, b = 0;
            double ea = 0.0, eb = 0.0;
            const int q = TENG_CastRayInCell(cell, x, y, 0, step > 0, step < 0, context, first, last, mode, answer,
                                             a, ea, b, eb);
            if (q == 1)
                return 1;
            if (q == -1 || (step > 0 ? a : b) != 0)
                break;
        }
    }
    return 0;
}

} // namespace

int TENG_RegionAtPoint(double x, double y, TENG_EngineContext& context, int32_t first, int32_t last,
                       const std::vector<TENG_CellId>* cells, int mode, int32_t& answer)
{
    if (LocateHorizontally(x, y, context, first, last, cells, mode, answer))
        return 1;
    const TENG_CellId home = context.grid.CellAt(x, y);
    int up = 0, down = 0;
    double upEdge = 0.0, downEdge = 0.0;
    const int r = TENG_CastRayInCell(home, x, y, 1, true, true, context, first, last, mode, answer, up, upEdge, down,
                                     downEdge);
    if (r == 1)
        return 1;
    if (r == -1)
        return 0;
    const double freeUp = upEdge - y, freeDown = y - downEdge;
    const double moved = freeUp >= freeDown ? y + freeUp / 2 : y - freeDown / 2;
    if (!std::isfinite(moved) || moved == y)
        return 0;
    return LocateHorizontally(x, moved, context, first, last, cells, mode, answer);
}

int TENG_CastRayOverSpaths(double x, double y, int axis, bool wantAhead, bool wantBehind,
                           TENG_EngineContext& context, int32_t first, int32_t last, int32_t& inside,
                           double& aheadEdge, double& behindEdge)
{
    int32_t lo, hi;
    SpathRange(context, first, last, lo, hi);
    const double p = axis == 0 ? x : y;
    const double h = BandHalfHeight(context);
    if (RayEndsOnSegment(context, context.lastRayOnOutline, lo, hi, axis, x, y, p, h))
        return -1;
    TENG_CrossingSlot slots[2];
    TENG_RayCrossing* const found = RayScratch();
    bool ambiguous = false;
    // Nothing below changes the tables: their records are read through
    // local bases, which the calls in the loop cannot make the compiler
    // load again.
    const unsigned char* const segBase = context.segments.storage;
    const std::size_t segSize = static_cast<std::size_t>(context.segments.recordSize);
    const unsigned char* const lineBase = context.lines.storage;
    const std::size_t lineSize = static_cast<std::size_t>(context.lines.recordSize);
    const RayBand band(axis, x, y, h);
    for (int32_t s = lo; s <= hi; ++s) {
        const TENG_SpathRecord& spath = context.Spath(s);
        if (spath.visitStamp != 0)
            continue;
        const int32_t firstSeg = spath.path.firstSeg, segCount = spath.path.segCount;
        for (int32_t k = 0; k < segCount; ++k) {
            // Most lines of a spath lie clear of the ray: no crossing to find or keep.
            const int32_t geom =
                reinterpret_cast<const TENG_Segment*>(segBase + static_cast<std::size_t>(firstSeg + k) * segSize)->geom;
            if (geom > 0 &&
                band.Misses(*reinterpret_cast<const TENG_LineRec*>(lineBase + static_cast<std::size_t>(geom) * lineSize)))
                continue;
            const int n = SegmentCrossings(context, firstSeg + k, axis, x, y, found, TENG_kRayCurveCrossings);
            if (n < 0) {
                ambiguous = true;
                continue;
            }
            if (!TENG_KeepNearestCrossings(context, found, n, p, wantAhead ? &slots[0] : nullptr,
                                           wantBehind ? &slots[1] : nullptr)) {
                context.lastRayOnOutline = firstSeg + k;
                return -1;
            }
        }
    }
    aheadEdge = slots[0].state == -1 ? kLocateInf : slots[0].crossing.position - slots[0].crossing.halfWidth;
    behindEdge = slots[1].state == -1 ? -kLocateInf : slots[1].crossing.position + slots[1].crossing.halfWidth;
    if (ambiguous)
        return 0;
    if (wantAhead && slots[0].state == 0 && slots[0].crossing.direction != 0) {
        inside = slots[0].crossing.direction < 0 ? 1 : 0;
        return 1;
    }
    if (wantBehind && slots[1].state == 0 && slots[1].crossing.direction != 0) {
        inside = slots[1].crossing.direction > 0 ? 1 : 0;
        return 1;
    }
    if ((wantAhead && slots[0].state == -1) || (wantBehind && slots[1].state == -1)) {
        inside = 0;
        return 1;
    }
    return 0;
}

int TENG_PointInSpaths(double x, double y, TENG_EngineContext& context, int32_t first, int32_t last,
                       int32_t& inside)
{
    double ahead = 0.0, behind = 0.0;
    int r = TENG_CastRayOverSpaths(x, y, 0, true, true, context, first, last, inside, ahead, behind);
    if (r != 0)
        return r;
    r = TENG_CastRayOverSpaths(x, y, 1, true, true, context, first, last, inside, ahead, behind);
    if (r != 0)
        return r;
    const double freeUp = ahead - y, freeDown = y - behind;
    const double moved = freeUp >= freeDown ? y + freeUp / 2 : y - freeDown / 2;
    if (!std::isfinite(moved) || moved == y)
        return 0;
    return TENG_CastRayOverSpaths(x, moved, 0, true, true, context, first, last, inside, ahead, behind);
}

bool TENG_PointInObject(double x, double y, TENG_EngineContext& context, int32_t object, int32_t& inside)
{
    const TENG_ObjectRecord& o = context.Object(object);
    if (o.spathCount <= 0) {
        inside = 0;
        return true;
    }
    const int32_t first = o.firstSpath, last = o.firstSpath + o.spathCount - 1;
    int32_t segments = 0;
    for (int32_t s = first; s <= last; ++s)
        segments += context.Spath(s).path.segCount;
    if (segments >= TENG_kDirectScanSegments && !OffNet(context, last))
        return TENG_RegionAtPoint(x, y, context, first, last, nullptr, 0, inside) == 1;
    return TENG_PointInSpaths(x, y, context, first, last, inside) == 1;
}

bool TENG_RegionAtPointByObjects(double x, double y, TENG_EngineContext& context, int32_t lowest, int32_t highest,
                                 int32_t& region)
{
    const int32_t savedRows = context.regionColours.count;
    const int32_t n = context.separationCount;
    int32_t row = 0;
    // From the top down, passing over the runs of objects whose union box
    // misses the point (the same objects tested, in the same order).
    context.objectBoxes.Refresh(context.objects);
    const int32_t bottom = std::max(lowest, 1), top = std::min(highest, context.objects.count - 1);
    constexpr int32_t kRunEnd = (1 << TENG_ObjectBoxIndex::kShift) - 1;
    for (int32_t o = top; o >= bottom; --o) {
        // Where a run begins (from the top down): over it when it misses.
        if (o == top || (o & kRunEnd) == kRunEnd) {
            o = context.objectBoxes.NextCandidate(o, bottom, x, y, 0.01);
            if (o < bottom)
                break;
        }
        const TENG_ObjectRecord& r = context.Object(o);
        if (x < r.box[0] - 0.01 || x > r.box[1] + 0.01 || y < r.box[2] - 0.01 || y > r.box[3] + 0.01)
            continue;
        int32_t inside = 0;
        if (!TENG_PointInObject(x, y, context, o, inside)) {
            context.regionColours.count = savedRows;
            return false;
        }
        if (!inside)
            continue;
        const float* colour = TENG_ObjectColourRow(context, o);
        const bool perSeparation = (r.description[TENG_kObjectFlagsWord] & TENG_kFlagSeparationPaint) != 0;
        if (!perSeparation && row == 0) {
            region = o;
            return true;
        }
        if (row == 0)
            row = TENG_NewRegionRow(context);
        int32_t* entries = TENG_RegionRow(context, row);
        bool full = true;
        for (int32_t s = 0; s < n; ++s) {
            const bool paints = !perSeparation || !colour || colour[s] >= -0.5f;
            if (entries[s] == 0 && paints)
                entries[s] = o;
            full &= entries[s] != 0;
        }
        if (full || !perSeparation) {
            region = -row;
            return true;
        }
    }
    region = row != 0 ? -row : 0;
    return true;
}

int TENG_ProbeSpathRegion(TENG_EngineContext& context, int32_t spath, bool fromStart, const TENG_PathPosition& from,
                          const TENG_PathPosition& to, int32_t first, int32_t last, bool byObjects, int mode,
                          int32_t& answer)
{
    int32_t lo, hi;
    SpathRange(context, first, last, lo, hi);
    // The direct scan or the net: only a test by spaths asks, and the sum
    // runs over the tested spaths, so a test by objects (spaths 0..last of
    // the whole page) skips it rather than walk the page at every probe.
    int32_t segments = 0;
    if (!byObjects)
        for (int32_t s = lo; s <= hi; ++s)
            segments += context.Spath(s).path.segCount;
    const int32_t threshold = OffNet(context, hi) ? 999999999 : TENG_kDirectScanSegments;
    auto test = [&](const TENG_Point& p) {
        if (byObjects) {
            int32_t region = 0;
            if (lo > hi || !TENG_RegionAtPointByObjects(p.x, p.y, context, context.Spath(lo).object,
                                                        context.Spath(hi).object, region))
                return false;
            answer = region;
            return true;
        }
        if (segments < threshold)
            return TENG_PointInSpaths(p.x, p.y, context, first, last, answer) == 1;
        return TENG_RegionAtPoint(p.x, p.y, context, first, last, nullptr, mode, answer) == 1;
    };

    const TENG_SubPath& sp = context.Spath(spath).path;
    const double tolerance = context.pardlim > 0.0 ? context.pardlim : 0.03;
    TENG_PathPosition a = from, b = to;
    int probes = 0;
    if (fromStart) {
        ++probes;
        if (test(TENG_SpathStartPoint(context, spath)))
            return 1;
        a = TENG_PathPosition{};
        b = TENG_PathPosition{std::max(sp.segCount - 1, 0), TENG_WholeCurve, 0.999};
    }
    TENG_Point pa, pb;
    TENG_PointAtPosition(pa, sp, a, context);
    TENG_PointAtPosition(pb, sp, b, context);
    const double near = 2.0 * context.baseTolerance;
    for (int32_t seg = a.seg + 1; seg <= b.seg && probes < 10; ++seg) {
        TENG_Point v;
        TENG_PointAtPosition(v, sp, TENG_PathPosition{seg, TENG_WholeCurve, 0.0}, context);
        if (std::hypot(v.x - pa.x, v.y - pa.y) <= near || std::hypot(v.x - pb.x, v.y - pb.y) <= near)
            continue;
        ++probes;
        if (test(v))
            return 1;
    }
    const double length = TENG_DistanceAlong(sp, a, b, context, tolerance);
    if (!(length > 0.0))
        return 0;
    TENG_PathPosition at = a;
    while (probes < 10) {
        double step = length / (11 - probes);
        TENG_PathPosition next;
        if (!TENG_AdvancePosition(sp, at, step, context, tolerance, next))
            break;
        at = next;
        ++probes;
        TENG_Point p;
        TENG_PointAtPosition(p, sp, at, context);
        if (test(p))
            return 1;
    }
    return 0;
}
