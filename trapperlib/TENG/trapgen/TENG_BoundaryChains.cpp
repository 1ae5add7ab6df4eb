#include "TENG/trapgen/TENG_BoundaryChains.h"

#include <algorithm>
#include <cmath>

#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_Ring.h"
#include "TENG/geometry/TENG_ContourExtraction.h"
#include "TENG/geometry/TENG_PathSet.h"
#include "TENG/geometry/TENG_SubPathBuilding.h"
#include "TENG/geometry/TENG_SubPathMeasures.h"
#include "TENG/geometry/TENG_SubPathPositions.h"
#include "TENG/trapgen/TENG_NodeFan.h"
#include "TENG/trapgen/TENG_RegionWalks.h"
#include "TENG/trapgen/TENG_WalkScratch.h"

namespace {

bool ChainArcValid(const TENG_EngineContext& c, int32_t arc, int32_t spath)
{
    return arc >= 0 && arc < c.arcTable.Count() && spath >= 0 && spath < c.subPaths.count &&
           c.arcTable.At(arc).spath == spath;
}

int32_t ChainNext(TENG_EngineContext& c, int32_t spath, int32_t arc)
{
    return TENG_Ring(c, spath).NextArc(arc, true);
}

// Where the piece (arc, direction) starts and ends as the walk travels it.
void PieceEnds(TENG_EngineContext& c, int32_t spath, int32_t arc, int32_t direction, TENG_PathPosition& from,
               TENG_PathPosition& to)
{
    const int32_t next = ChainNext(c, spath, arc);
    const TENG_PathPosition& a = c.arcTable.At(arc).position;
    const TENG_PathPosition& b = c.arcTable.At(next >= 0 ? next : arc).position;
    from = direction > 0 ? a : b;
    to = direction > 0 ? b : a;
}

// Length travelled from `from` to `to` along the spath in the direction (the
// whole loop when they are equal and `wholeWhenEqual`).
double TravelLength(TENG_EngineContext& c, int32_t spath, const TENG_PathPosition& from, const TENG_PathPosition& to,
                    int32_t direction, bool wholeWhenEqual)
{
    const TENG_SubPath& sp = c.Spath(spath).path;
    if (wholeWhenEqual && TENG_ComparePositions(from, to) == 0) {
        double area = 0.0, length = 0.0;
        TENG_SubPathAreaLength(c, spath, 0, 1, area, length);
        return length;
    }
    return direction > 0 ? TENG_DistanceAlong(sp, from, to, c, c.pardlim)
                         : TENG_DistanceAlong(sp, to, from, c, c.pardlim);
}

TENG_Point PointAt(TENG_EngineContext& c, int32_t spath, const TENG_PathPosition& p)
{
    TENG_Point out{};
    TENG_PointAtPosition(out, c.Spath(spath).path, p, c);
    return out;
}

int32_t SideSignFor(TENG_EngineContext& c, int32_t region, int32_t arc, int32_t direction)
{
    const int32_t side = TENG_ArcRegion(c, arc, direction > 0 ? 'l' : 'r');
    return TENG_RegionMatches(c, side, region, false) ? 1 : -1;
}

TENG_Point SegmentStartPoint(const TENG_PathSet& g, int32_t seg)
{
    const TENG_Segment& s = g.Segment(seg);
    return s.geom > 0 ? g.Line(s.geom).p[0] : g.Curve(-s.geom).p[0];
}

// Joins the end of the segment `endSeg` to the start of `startSeg` as the
// chain's joint rule says; returns the segments added.
int32_t Joint(TENG_PathSet& g, int32_t endSeg, int32_t startSeg, double pointTolerance, double joinTolerance)
{
    const TENG_Segment& e = g.Segment(endSeg);
    const TENG_Point a = e.geom > 0 ? g.Line(e.geom).p[1] : g.Curve(-e.geom).p[3];
    const TENG_Point b = SegmentStartPoint(g, startSeg);
    const double gap = std::hypot(a.x - b.x, a.y - b.y);
    if (gap < 0.5 * pointTolerance)
        return 0;
    if (gap >= joinTolerance) {
        TENG_LineRec& l = TENG_AppendIndexedRecord(g.segments, g.lines, 0, 0);
        l = TENG_LineRec{{a, b}};
        return 1;
    }
    const TENG_Point mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
    TENG_MoveSegmentEnd(g, endSeg, mid);
    TENG_MoveSegmentStart(g, startSeg, mid);
    return 0;
}

} // namespace

void TENG_AppendChainRecord(std::vector<TENG_ChainRecord>& chain, int32_t spath, const TENG_PathPosition& start,
                            const TENG_PathPosition& end, int32_t direction)
{
    chain.push_back(TENG_ChainRecord{spath, start, end, direction});
}

void TENG_ReverseChain(TENG_ChainRecord* records, int32_t count)
{
    std::reverse(records, records + std::max(count, 0));
    for (int32_t i = 0; i < count; ++i) {
        std::swap(records[i].start, records[i].end);
        records[i].direction = -records[i].direction;
    }
}

int TENG_ExtendChain(int32_t region, TENG_EngineContext& context, std::vector<TENG_ChainRecord>& chain,
                     int32_t spath, int32_t startArc, int32_t direction, int32_t stopArc, int32_t stopSpath,
                     const TENG_PathPosition& stopPosition, int32_t& endArc, int32_t& endSpath,
                     TENG_PathPosition& endPosition, double remaining, double tolerance, int32_t& closed,
                     uint16_t stamp)
{
    if (!ChainArcValid(context, startArc, spath))
        return 0;
    const int32_t sideSign = SideSignFor(context, region, startArc, direction);
    int32_t arc = startArc, cur = spath, dir = direction;
    TENG_PathPosition from, here;
    PieceEnds(context, cur, arc, dir, from, here);
    endArc = arc;
    endSpath = cur;
    endPosition = here;
    double d = remaining;
    const int32_t limit = context.arcTable.Count() + 2;
    for (int32_t steps = 0; d >= tolerance; ++steps) {
        int relaxed = 0;
        int32_t na = -1, ns = -1, nd = 0;
        if (steps > limit ||
            !TENG_StepAroundRegion(0, relaxed, sideSign, region, context, arc, cur, dir, na, ns, nd, stamp, stopArc))
            return 0;
        TENG_PathPosition ps, pe;
        PieceEnds(context, ns, na, nd, ps, pe);
        if (na == stopArc && ns == stopSpath) {
            const TENG_Point stopPoint = PointAt(context, ns, stopPosition);
            const TENG_Point at = PointAt(context, ns, ps);
            if (std::hypot(stopPoint.x - at.x, stopPoint.y - at.y) <= tolerance) {
                closed = 1;
                endArc = na;
                endSpath = ns;
                endPosition = stopPosition;
                return 1;
            }
            const double toStop = TravelLength(context, ns, ps, stopPosition, nd, false);
            if (toStop >= d + tolerance) {
                double length = nd > 0 ? d : -d;
                TENG_PathPosition p;
                if (!TENG_AdvancePosition(context.Spath(ns).path, ps, length, context, context.pardlim, p))
                    p = stopPosition;
                TENG_AppendChainRecord(chain, ns, ps, p, nd);
                endPosition = p;
            } else {
                TENG_AppendChainRecord(chain, ns, ps, stopPosition, nd);
                endPosition = stopPosition;
                closed = 1;
            }
            endArc = na;
            endSpath = ns;
            return 1;
        }
        const double piece = TravelLength(context, ns, ps, pe, nd, true);
        if (d < piece) {
            double length = nd > 0 ? d : -d;
            TENG_PathPosition p;
            if (!TENG_AdvancePosition(context.Spath(ns).path, ps, length, context, context.pardlim, p))
                p = pe;
            TENG_AppendChainRecord(chain, ns, ps, p, nd);
            endArc = na;
            endSpath = ns;
            endPosition = p;
            context.arcTable.At(na).visitStamp = stamp;
            return 1;
        }
        TENG_AppendChainRecord(chain, ns, ps, pe, nd);
        d -= piece;
        arc = na;
        cur = ns;
        dir = nd;
        context.arcTable.At(arc).visitStamp = stamp;
        endArc = arc;
        endSpath = cur;
        endPosition = pe;
    }
    return 1;
}

void TENG_ChainToSubPath(const TENG_EngineContext& context, const TENG_ChainRecord* records, int32_t count,
                         int32_t closed, double joinTolerance, TENG_PathSet& result)
{
    TENG_PathSet::BeginSubPath(result);
    const int32_t index = result.subPathCount - 1;
    const int32_t firstSeg = result.segments.count;
    const double pointTolerance = context.pardlim;
    int32_t i = 0;
    int32_t previousLast = -1;
    while (i < count) {
        const TENG_ChainRecord& run = records[i];
        int32_t j = i + 1;
        TENG_PathPosition end = run.end;
        while (j < count && records[j].spath == run.spath && records[j].direction == run.direction &&
               TENG_ComparePositions(records[j].start, end) == 0 &&
               TENG_ComparePositions(records[j].end, run.start) != 0) {
            end = records[j].end;
            ++j;
        }
        const int32_t before = result.segments.count;
        if (run.direction > 0)
            TENG_AppendArcStretch(context, run.spath, run.start, end, 1, result, result.SubPath(index));
        else
            TENG_AppendArcStretch(context, run.spath, end, run.start, -1, result, result.SubPath(index));
        if (result.segments.count > before && previousLast >= 0) {
            // The joint lies between the two runs: a line goes in between.
            const int32_t added = Joint(result, previousLast, before, pointTolerance, joinTolerance);
            if (added) {
                // Move the connecting line (appended last) in front of the run.
                std::rotate(&result.Segment(before), &result.Segment(result.segments.count - 1),
                            &result.Segment(result.segments.count - 1) + 1);
                ++result.SubPath(index).segCount;
            }
        }
        if (result.segments.count > before)
            previousLast = result.segments.count - 1;
        i = j;
    }
    if (closed && result.segments.count > firstSeg + 1) {
        if (Joint(result, result.segments.count - 1, firstSeg, pointTolerance, joinTolerance))
            ++result.SubPath(index).segCount;
    }
    TENG_SubPath& sp = result.SubPath(index);
    sp.closure = closed ? 2 : 0;
    for (int32_t k = 0; k < sp.segCount; ++k) {
        TENG_Segment& s = result.Segment(sp.firstSeg + k);
        s.owner = index;
        s.index = k;
    }
}

int TENG_BuildBoundaryChain(int32_t region, TENG_EngineContext& context, TENG_PathSet& result, int32_t spath,
                            int32_t fromArc, int32_t toArc, double distance, int32_t& closed, uint16_t stamp)
{
    closed = 0;
    result.Clear();
    std::vector<TENG_ChainRecord>& chain = TENG_WalkScratch::Of(context).chain;
    chain.clear();
    if (!ChainArcValid(context, fromArc, spath) || !ChainArcValid(context, toArc, spath))
        return 0;
    const double tol = context.pardlim;
    const int32_t last = TENG_Ring(context, spath).PreviousArc(toArc, true);
    if (last < 0)
        return 0;
    const TENG_PathPosition fromPosition = context.arcTable.At(fromArc).position;
    const TENG_PathPosition toPosition = context.arcTable.At(toArc).position;
    for (int32_t a = fromArc, guard = 0; guard <= context.Spath(spath).arcCount; ++guard) {
        context.arcTable.At(a).visitStamp = stamp;
        if (a == last)
            break;
        a = ChainNext(context, spath, a);
        if (a < 0)
            break;
    }

    int32_t backClosed = 0, endArc = -1, endSpath = -1;
    TENG_PathPosition endPosition;
    if (!TENG_ExtendChain(region, context, chain, spath, fromArc, -1, last, spath, toPosition, endArc, endSpath,
                          endPosition, distance, tol, backClosed, stamp))
        return 0;
    TENG_ReverseChain(chain.data(), static_cast<int32_t>(chain.size()));
    TENG_AppendChainRecord(chain, spath, fromPosition, toPosition, 1);
    int32_t forwardClosed = 0;
    if (!backClosed) {
        int32_t a2 = -1, s2 = -1;
        TENG_PathPosition p2;
        if (!TENG_ExtendChain(region, context, chain, spath, last, 1, endArc, endSpath, endPosition, a2, s2, p2,
                              distance, tol, forwardClosed, stamp))
            return 0;
    }
    closed = backClosed || forwardClosed ? 1 : 0;
    TENG_ChainToSubPath(context, chain.data(), static_cast<int32_t>(chain.size()), closed, 0.01 * tol, result);
    return 1;
}

int TENG_WalkToChainEnd(int32_t region, TENG_EngineContext& context, int32_t spath, int32_t arc, int32_t direction,
                        int32_t otherArc, double distance, int32_t startRegion, int32_t endRegion, int32_t& closed,
                        TENG_Point& point, uint16_t stamp)
{
    if (!ChainArcValid(context, arc, spath))
        return 0;
    const double tol = context.pardlim;
    const int32_t sideSign = SideSignFor(context, region, arc, direction);
    // The region across the outline: on the side away from the source.
    auto across = [&](int32_t a, int32_t d) {
        return d == sideSign ? TENG_ArcRegion(context, a, 'r') : TENG_ArcRegion(context, a, 'l');
    };
    const int32_t acrossStart = across(arc, direction);
    auto keeps = [&](int32_t r) {
        return TENG_RegionMatches(context, r, acrossStart, false) ||
               (startRegion != 0 && TENG_RegionMatches(context, r, startRegion, false)) ||
               (endRegion != 0 && TENG_RegionMatches(context, r, endRegion, false));
    };
    int32_t cur = arc, curSpath = spath, dir = direction;
    TENG_PathPosition from, here;
    PieceEnds(context, curSpath, cur, dir, from, here);
    double d = distance;
    const int32_t limit = context.arcTable.Count() + 2;
    for (int32_t steps = 0;; ++steps) {
        int relaxed = 0;
        int32_t na = -1, ns = -1, nd = 0;
        if (steps > limit ||
            !TENG_StepAroundRegion(0, relaxed, sideSign, region, context, cur, curSpath, dir, na, ns, nd, stamp,
                                   otherArc))
            return 0;
        TENG_PathPosition ps, pe;
        PieceEnds(context, ns, na, nd, ps, pe);
        if (na == otherArc) {
            closed = 1;
            return 0;
        }
        if (!keeps(across(na, nd))) {
            point = PointAt(context, ns, ps);
            return 1;
        }
        const double piece = TravelLength(context, ns, ps, pe, nd, true);
        if (d < piece + tol) {
            double length = nd > 0 ? d : -d;
            TENG_PathPosition p = pe;
            TENG_AdvancePosition(context.Spath(ns).path, ps, length, context, context.pardlim, p);
            point = PointAt(context, ns, p);
            return 1;
        }
        d -= piece;
        cur = na;
        curSpath = ns;
        dir = nd;
        context.arcTable.At(cur).visitStamp = stamp;
    }
}

void TENG_FindChainEnds(int32_t region, TENG_EngineContext& context, int32_t spath, int32_t fromArc, int32_t toArc,
                        double distance, int32_t startRegion, int32_t endRegion, int32_t& closed,
                        TENG_Point& startPoint, TENG_Point& endPoint, uint16_t stamp)
{
    if (!ChainArcValid(context, fromArc, spath) || !ChainArcValid(context, toArc, spath))
        return;
    const int32_t last = TENG_Ring(context, spath).PreviousArc(toArc, true);
    startPoint = context.arcTable.At(fromArc).point;
    endPoint = context.arcTable.At(toArc).point;
    if (startRegion != 0 && last >= 0) {
        TENG_Point p{};
        if (TENG_WalkToChainEnd(region, context, spath, fromArc, -1, last, distance, startRegion, endRegion, closed, p,
                                stamp))
            startPoint = p;
    }
    if (!closed && endRegion != 0 && last >= 0) {
        TENG_Point p{};
        if (TENG_WalkToChainEnd(region, context, spath, last, 1, fromArc, distance, startRegion, endRegion, closed, p,
                                stamp))
            endPoint = p;
    }
}
