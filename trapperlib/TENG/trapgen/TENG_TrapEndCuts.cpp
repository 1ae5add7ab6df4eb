#include "TENG/trapgen/TENG_TrapEndCuts.h"

#include <algorithm>
#include <cmath>

#include "TENG/core/TENG_CrossingPoint.h"
#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_RegionAlgebra.h"
#include "TENG/core/TENG_StableSort.h"
#include "TENG/core/TENG_Ring.h"
#include "TENG/core/TENG_TrapIds.h"
#include "TENG/geometry/TENG_ContourExtraction.h"
#include "TENG/geometry/TENG_CurveOps.h"
#include "TENG/geometry/TENG_CurvePiece.h"
#include "TENG/geometry/TENG_PathSet.h"
#include "TENG/geometry/TENG_SegmentIntersection.h"
#include "TENG/geometry/TENG_SubPathPositions.h"
#include "TENG/trapgen/TENG_DecideTrap.h"
#include "TENG/trapgen/TENG_NodeFan.h"
#include "TENG/trapgen/TENG_TrapCutScratch.h"

namespace {

constexpr double kEndCutPi = 3.141592653589793;

// One crossing of the cut segment with a band segment.
struct CutCrossing {
    int32_t subPath;
    int32_t seg;        // within the sub-path
    double along;       // position on the cut segment, 0 .. 1
    double fraction;    // position on the band segment, 0 .. 1
    TENG_Point point;
    int32_t kind;       // -1 entering, +1 leaving, 0 touching
};

// Records one intersection call may take; the cut keeps at most
// TENG_kEndCutCrossings of them in all.
constexpr int32_t kSegmentCrossings = 64;

// The end tolerance of the cut's intersections.
constexpr double kCutEndTolerance = 0.001;

TENG_IntersectTolerances CutTolerances(const TENG_PathGeometry& g, double tolerance)
{
    TENG_IntersectTolerances tol{};
    tol.tau = tolerance;
    tol.eps = kCutEndTolerance;
    tol.sameFactor = g.sameDirOverlapFactor > 0.0 ? g.sameDirOverlapFactor : 1.0;
    tol.oppositeFactor = g.oppositeDirOverlapFactor > 0.0 ? g.oppositeDirOverlapFactor : 1.0;
    tol.minOverlapFactor = 0.01;
    return tol;
}

// The intersections of the cut (side A) with one segment (side B).
int32_t IntersectWithCut(const TENG_PathGeometry& g, int32_t geom, const TENG_LineRec& cut,
                         const TENG_IntersectTolerances& tol, TENG_Crossing* out)
{
    int32_t n = 0;
    const int ok = geom > 0 ? TENG_IntersectLines(cut, g.Line(geom), n, out, kSegmentCrossings, tol)
                            : TENG_IntersectCurveLine(g.Curve(-geom), cut, 2, n, out, kSegmentCrossings, tol);
    if (!ok)
        n = std::min(n, kSegmentCrossings - 1);
    return n;
}

double Distance(const TENG_Point& a, const TENG_Point& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Signed distance of q from the cut line (left positive).
double SideOfCut(const TENG_LineRec& cut, const TENG_Point& q)
{
    const double dx = cut.p[1].x - cut.p[0].x, dy = cut.p[1].y - cut.p[0].y;
    return dx * (q.y - cut.p[0].y) - dy * (q.x - cut.p[0].x);
}

// Where on the band segment the crossing lies, as a parameter of the whole
// segment. A curve crossing is found on the chord of a flat piece; its
// parameter is refined on the curve itself within that piece, so that the
// curve is split where it really meets the cut line.
double CrossingFraction(const TENG_PathGeometry& g, int32_t geom, const TENG_Crossing& c, const TENG_LineRec& cut)
{
    const double pieces = TENG_PiecesOf(c.bpart[1]);
    const double k = TENG_PieceOf(c.bpart[1]);
    if (geom > 0 || !(pieces > 0))
        return c.l[1];
    const TENG_CurveRec& curve = g.Curve(-geom);
    double lo = (k - 1) / pieces, hi = k / pieces;
    TENG_Point q;
    TENG_EvalCurve(q, curve, lo);
    const double fLo = SideOfCut(cut, q);
    TENG_EvalCurve(q, curve, hi);
    const double fHi = SideOfCut(cut, q);
    const double estimate = (k - 1 + c.l[1]) / pieces;
    if (!(fLo * fHi < 0.0))
        return estimate;
    for (int i = 0; i < 60; ++i) {
        const double mid = (lo + hi) / 2;
        TENG_EvalCurve(q, curve, mid);
        if ((SideOfCut(cut, q) < 0.0) == (fLo < 0.0))
            lo = mid;
        else
            hi = mid;
    }
    return (lo + hi) / 2;
}

// Appends the part u0 .. u1 of segment geom of src to the sub-path being
// rebuilt (line records and curve records at the end of the tables).
void AppendSegmentPart(TENG_PathGeometry& g, int32_t geom, double u0, double u1, int32_t owner, int32_t& count)
{
    TENG_Segment seg{owner, count, 0};
    if (geom > 0) {
        const TENG_LineRec line = g.Line(geom);
        const TENG_Point a{line.p[0].x + u0 * (line.p[1].x - line.p[0].x), line.p[0].y + u0 * (line.p[1].y - line.p[0].y)};
        const TENG_Point b{line.p[0].x + u1 * (line.p[1].x - line.p[0].x), line.p[0].y + u1 * (line.p[1].y - line.p[0].y)};
        g.lines.Append<TENG_LineRec>(TENG_LineRec{{a, b}});
        seg.geom = g.lines.count - 1;
    } else {
        const TENG_CurveRec curve = g.Curve(-geom);
        TENG_CurveRec part;
        if (u0 <= 0.0 && u1 >= 1.0)
            part = curve;
        else
            TENG_SubCurve(curve, u0, u1, part);
        g.curves.Append<TENG_CurveRec>(part);
        seg.geom = -(g.curves.count - 1);
    }
    g.segments.Append<TENG_Segment>(seg);
    ++count;
}

TENG_Point SegmentPointAt(const TENG_PathGeometry& g, int32_t geom, double u)
{
    TENG_Point p;
    if (geom > 0) {
        const TENG_LineRec& line = g.Line(geom);
        p = {line.p[0].x + u * (line.p[1].x - line.p[0].x), line.p[0].y + u * (line.p[1].y - line.p[0].y)};
    } else {
        TENG_EvalCurve(p, g.Curve(-geom), u);
    }
    return p;
}

// Rebuilds sub-path k from crossing a forward along its outline to crossing
// b, closed by the straight line from b back to a.
void RebuildBetween(TENG_PathSet& band, const CutCrossing& a, const CutCrossing& b)
{
    const int32_t k = a.subPath;
    const TENG_SubPath old = band.SubPath(k);
    const int32_t n = old.segCount;
    // Reserve first so that the record is not moved under us.
    const int32_t firstSeg = band.segments.count;
    int32_t count = 0;
    const auto geomOf = [&](int32_t s) { return band.Segment(old.firstSeg + s).geom; };
    const bool sameSegmentForward = a.seg == b.seg && b.fraction > a.fraction;
    if (sameSegmentForward) {
        AppendSegmentPart(band, geomOf(a.seg), a.fraction, b.fraction, k, count);
    } else {
        AppendSegmentPart(band, geomOf(a.seg), a.fraction, 1.0, k, count);
        for (int32_t s = (a.seg + 1) % n; s != b.seg; s = (s + 1) % n)
            AppendSegmentPart(band, geomOf(s), 0.0, 1.0, k, count);
        AppendSegmentPart(band, geomOf(b.seg), 0.0, b.fraction, k, count);
    }
    const TENG_Point from = SegmentPointAt(band, geomOf(b.seg), b.fraction);
    const TENG_Point to = SegmentPointAt(band, geomOf(a.seg), a.fraction);
    band.lines.Append<TENG_LineRec>(TENG_LineRec{{from, to}});
    band.segments.Append<TENG_Segment>(TENG_Segment{k, count, band.lines.count - 1});
    ++count;
    TENG_SubPath& sp = band.SubPath(k);
    sp.firstSeg = firstSeg;
    sp.segCount = count;
}

}  // namespace

int32_t TENG_ApplyEndCut(TENG_PathSet& band, const TENG_LineRec& cut, int32_t swap, const TENG_Point& endPoint,
                         const TENG_PathGeometry& boundary)
{
    const double tolerance = band.pardlim > 0.0 ? band.pardlim : 0.03;
    const TENG_IntersectTolerances tol = CutTolerances(band, tolerance);
    CutCrossing found[TENG_kEndCutCrossings];
    int32_t count = 0;
    TENG_Crossing records[kSegmentCrossings];
    // A line whose box lies farther from the cut's box than the intersection
    // reaches meets it nowhere: the line test starts with this very check,
    // done here without the call for the many lines of a long band that lie
    // far from its end.
    const double reach = tol.tau * std::max(tol.sameFactor, tol.oppositeFactor);
    const double cutMinX = std::min(cut.p[0].x, cut.p[1].x), cutMaxX = std::max(cut.p[0].x, cut.p[1].x) + reach;
    const double cutMinY = std::min(cut.p[0].y, cut.p[1].y), cutMaxY = std::max(cut.p[0].y, cut.p[1].y) + reach;
    const auto lineOutOfReach = [&](const TENG_LineRec& line) {
        return std::min(line.p[0].x, line.p[1].x) > cutMaxX || cutMinX > std::max(line.p[0].x, line.p[1].x) + reach ||
               std::min(line.p[0].y, line.p[1].y) > cutMaxY || cutMinY > std::max(line.p[0].y, line.p[1].y) + reach;
    };
    for (int32_t k = 0; k < band.subPathCount && count < TENG_kEndCutCrossings; ++k) {
        const TENG_SubPath& sp = band.SubPath(k);
        for (int32_t s = 0; s < sp.segCount && count < TENG_kEndCutCrossings; ++s) {
            const int32_t geom = band.Segment(sp.firstSeg + s).geom;
            if (geom > 0 && lineOutOfReach(band.Line(geom)))
                continue;
            const int32_t n = IntersectWithCut(band, geom, cut, tol, records);
            for (int32_t i = 0; i < n && count < TENG_kEndCutCrossings; ++i) {
                const TENG_Crossing& c = records[i];
                const int32_t kind = c.dir == 1 || c.dir == -1 ? c.dir : 0;
                found[count++] = CutCrossing{k, s, c.l[0], CrossingFraction(band, geom, c, cut), c.xy[1], kind};
            }
        }
    }
    if (count < 2)
        return 1;
    // In order along the cut, equal positions as found.
    TENG_StableSort(found, found + count,
                    [](const CutCrossing& a, const CutCrossing& b) { return a.along < b.along; });

    const CutCrossing* entry = nullptr;
    const CutCrossing* exit = nullptr;
    for (int32_t i = 0; i < count; ++i) {
        const CutCrossing& c = found[i];
        if (c.kind == 0)
            continue;
        const double d = Distance(c.point, endPoint);
        if (!entry) {
            if (c.kind != -1 || d > tolerance)
                return 0;
            entry = &c;
            continue;
        }
        if (d < tolerance)
            continue;
        if (c.kind != 1 || c.subPath != entry->subPath)
            return 0;
        exit = &c;
        break;
    }
    if (!entry || !exit)
        return 0;

    // A cut that would run over the boundary itself next to its far end
    // would cut the trap off its boundary.
    for (int32_t k = 0; k < boundary.subPathCount; ++k) {
        const TENG_SubPath& sp = boundary.SubPath(k);
        for (int32_t s = 0; s < sp.segCount; ++s) {
            const int32_t n = IntersectWithCut(boundary, boundary.Segment(sp.firstSeg + s).geom, cut, tol, records);
            for (int32_t i = 0; i < n; ++i)
                if (Distance(records[i].xy[1], exit->point) < tolerance)
                    return 1;
        }
    }

    if (swap)
        RebuildBetween(band, *exit, *entry);
    else
        RebuildBetween(band, *entry, *exit);
    return 2;
}

namespace {

// A trap between first and second: the direction recorded for their
// boundary, else the decision's when the run decides traps and the pair is
// selected. false when there is none.
bool FindTrapBetween(TENG_EngineContext& context, int32_t first, int32_t second, const TENG_TrapSettings& settings,
                     float* tints, uint8_t* flags, double& direction)
{
    if (TENG_FindRegionPairSide(context, first, second, direction))
        return true;
    if (settings.trapWidth < 0.0 || !TENG_IsRegionPairInFilter(context, first, second))
        return false;
    TENG_TrapDecisionOutput out;
    out.tints = tints;
    out.flags = flags;
    if (TENG_DecideTrap(context, 0, first, second, settings, out) != 1)
        return false;
    direction = out.direction;
    return true;
}

// The angle from a to b, counter-clockwise, in [0, 2 pi).
double AngleBetween(const TENG_Point& a, const TENG_Point& b)
{
    double theta = std::atan2(b.y * a.x - a.y * b.x, b.x * a.x + b.y * a.y);
    if (theta < 0.0)
        theta += 2 * kEndCutPi;
    if (theta >= 2 * kEndCutPi)
        theta = 0.0;
    return theta;
}

// The region on the side of a fan entry's boundary that faces the walked
// side: its left when it leaves the node the side's way, else its right.
int32_t FacingRegion(const TENG_EngineContext& context, const TENG_FanEntry& e, int32_t sideSign, bool left)
{
    const bool sameWay = e.direction == sideSign;
    return TENG_ArcRegion(context, e.arc, sameWay == left ? 'l' : 'r', true);
}

enum class CutRule { Halving, SecondBoundary, Mitre };

}  // namespace

int32_t TENG_EndGoesToThirdRegion(int32_t t, int32_t x, int32_t q, TENG_EngineContext& context,
                                  const TENG_TrapSettings& settings, float* tints, uint8_t* flags)
{
    double direction = 0.0;
    if (FindTrapBetween(context, q, x, settings, tints, flags, direction))
        return 0;
    if (FindTrapBetween(context, t, x, settings, tints, flags, direction) && direction >= -0.1)
        return 1;
    return 0;
}

void TENG_CutTrapEnd(TENG_EngineContext& context, int32_t arc, int32_t fromPart, int32_t toPart, int32_t side,
                     int32_t direction, double wmax, const TENG_TrapSettings& settings, TENG_PathSet& band,
                     TENG_PathSet& scratch, int32_t& thirdRegion)
{
    thirdRegion = 0;
    const int32_t arcs = context.arcTable.Count();
    if (fromPart < 0 || fromPart >= arcs || toPart < 0 || toPart >= arcs || arc < 0 || arc >= context.subPaths.count)
        return;
    const int32_t endPart = direction > 0 ? fromPart : toPart;
    const int32_t node = context.arcTable.At(endPart).xp;
    if (node < 0 || node >= context.crossingPoints.count)
        return;
    {
        const TENG_CrossingPoint& rec = context.crossingPoints.At<TENG_CrossingPoint>(node);
        if (rec.arc[0] < 0 || rec.arc[1] < 0)
            return;
    }
    const int32_t r = TENG_ArcRegion(context, fromPart, side == 0 ? 'l' : 'r', true);
    const int32_t q = TENG_ArcRegion(context, fromPart, side == 0 ? 'r' : 'l', true);
    const int32_t sideSign = side == 0 ? -direction : direction;

    TENG_FanEntry* fan = nullptr;
    int32_t count = 0;
    if (!TENG_CollectNodeFan(context, node, fan, count, false, false, false) || count < 2)
        return;
    int32_t refPart = fromPart;
    if (direction < 0) {
        refPart = TENG_Ring(context, arc).PreviousArc(toPart, true);
        if (refPart < 0)
            return;
    }
    if (!TENG_OrderNodeFan(context, fan, count, sideSign, refPart, direction, 1.0))
        return;

    // The fan belongs to the walk scratch until the next collection: keep
    // copies of the entries read after the trap look-ups.
    const TENG_FanEntry e0 = fan[0];
    const TENG_FanEntry e1 = fan[1];
    const TENG_FanEntry e2 = count > 2 ? fan[2] : TENG_FanEntry{-1, -1, 0, 0.0, 0.0};
    if (context.arcTable.At(e1.arc).spec != 0)
        return;
    const TENG_Point d0{e0.dx * e0.direction, e0.dy * e0.direction};
    const TENG_Point d1{e1.dx * e1.direction, e1.dy * e1.direction};
    if (!TENG_SameRegion(context, FacingRegion(context, e1, sideSign, true), r, false))
        return;
    // Angles are taken with x mirrored when the walked side is +1.
    const double mirror = sideSign > 0 ? -1.0 : 1.0;
    const TENG_Point a0{mirror * d0.x, d0.y};
    const TENG_Point a1{mirror * d1.x, d1.y};
    const int32_t t = FacingRegion(context, e1, sideSign, false);

    TENG_TrapCutScratch& work = TENG_TrapCutScratch::Of(context);
    float* tints = work.decisionTints.data();
    uint8_t* flags = work.decisionFlags.data();
    bool decided = false;
    CutRule rule = CutRule::Halving;
    // Whether the end is decided only chooses among the corner rules:
    // without them the cut halves the angle either way, and the trap
    // between r and t need not be looked for.
    const bool cornerRules = settings.clippedChoke3Color || settings.miterCorners3Color;
    if (TENG_SameColourClass(context, t, q, false)) {
        decided = true;
    } else if (count == 3) {
        double trap = 0.0;
        if (FindTrapBetween(context, t, q, settings, tints, flags, trap)) {
            if (trap >= -0.1) {
                thirdRegion = t;
                return;
            }
        } else if (cornerRules && FindTrapBetween(context, r, t, settings, tints, flags, trap) && trap >= -0.1) {
            decided = true;
        }
    } else if (count == 4) {
        const int32_t x = FacingRegion(context, e2, sideSign, false);
        if (TENG_EndGoesToThirdRegion(t, x, q, context, settings, tints, flags)) {
            thirdRegion = t;
            return;
        }
    }
    if (!decided) {
        if (!cornerRules)
            rule = CutRule::Halving;
        else if (settings.clippedChoke3Color && count == 3)
            rule = CutRule::SecondBoundary;
        else
            rule = CutRule::Mitre;
    }

    const double theta = AngleBetween(a0, a1);
    double cutAngle = theta;
    if (rule == CutRule::SecondBoundary) {
        const TENG_Point a2{-mirror * e2.dx * e2.direction, -e2.dy * e2.direction};
        const double theta2 = AngleBetween(a0, a2);
        if (TENG_kSecondBoundaryMinAngle < theta2 && theta2 < theta - 0.001)
            cutAngle = theta2;
        else
            rule = CutRule::Mitre;
    }
    if (rule == CutRule::Halving) {
        if (theta >= TENG_kHalvingMinAngle)
            cutAngle = theta / 2;
    } else if (rule == CutRule::Mitre) {
        if (!settings.miterCorners3Color)
            return;
        cutAngle = std::min(theta / 2, TENG_kMitreMaxAngle);
    }

    // The cut direction: d0 turned by the angle (the other way round when
    // the angles were taken mirrored).
    const double turn = sideSign > 0 ? -cutAngle : cutAngle;
    const TENG_Point u{d0.x * std::cos(turn) - d0.y * std::sin(turn), d0.x * std::sin(turn) + d0.y * std::cos(turn)};
    const TENG_Point p = context.arcTable.At(endPart).point;
    const double tolerance = context.pardlim > 0.0 ? context.pardlim : 0.03;
    TENG_LineRec cut;
    cut.p[0] = {p.x - 3 * tolerance * u.x, p.y - 3 * tolerance * u.y};
    cut.p[1] = {p.x + 5 * wmax * u.x, p.y + 5 * wmax * u.y};

    // The boundary piece, alone in the scratch set.
    scratch.Clear();
    TENG_PathSet::BeginSubPath(scratch);
    const int32_t piece = scratch.subPathCount - 1;
    TENG_AppendArcStretch(context, arc, context.arcTable.At(fromPart).position, context.arcTable.At(toPart).position,
                          1, scratch, scratch.SubPath(piece));
    // Bands run clockwise: the part to keep follows the leaving crossing when
    // the trap lies on the left of the boundary seen from the node.
    TENG_ApplyEndCut(band, cut, sideSign < 0 ? 1 : 0, p, scratch);
}
