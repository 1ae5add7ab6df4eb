#include "TENG/geometry/TENG_SubPathPositions.h"

#include <cmath>

#include "TENG/geometry/TENG_CurveMeasures.h"
#include "TENG/geometry/TENG_CurveOps.h"
#include "TENG/geometry/TENG_CurvePiece.h"

namespace {

const TENG_Segment& SegOf(const TENG_SubPath& sp, int32_t seg, const TENG_PathGeometry& g)
{
    return g.Segment(sp.firstSeg + seg);
}

// Length of a segment before (fromEnd 0: from its start to the position) or
// after (fromEnd 1) a position on it.
double LengthTo(const TENG_Segment& seg, TENG_PiecePos pos, double t, int fromEnd, const TENG_PathGeometry& g,
                double tol)
{
    if (seg.geom > 0)
        return TENG_LineLengthTo(g.Line(seg.geom), t, fromEnd);
    return TENG_CurveLengthTo(g.Curve(-seg.geom), tol, &pos, t, fromEnd);
}

double FullLength(const TENG_Segment& seg, const TENG_PathGeometry& g, double tol)
{
    if (seg.geom > 0)
        return TENG_LineLengthTo(g.Line(seg.geom), 1.0, 0);
    return TENG_CurveLengthTo(g.Curve(-seg.geom), tol, nullptr, 0.0, 0);
}

// Walks d along one segment from its start (fromEnd 0) or its end (1).
int ParamAt(const TENG_Segment& seg, double& d, int fromEnd, const TENG_PathGeometry& g, double tol,
            TENG_PiecePos& pos, double& t)
{
    if (seg.geom > 0) {
        pos = TENG_WholeCurve;
        return TENG_LineParamAtLength(g.Line(seg.geom), d, fromEnd, t);
    }
    return TENG_CurveParamAtLength(g.Curve(-seg.geom), tol, d, fromEnd, pos, t);
}

// The next (step 1) or previous (step -1) segment of a loop of n from s in
// [0, n): the walks below take one step at a time, without a division.
inline int32_t StepRound(int32_t s, int32_t step, int32_t n)
{
    s += step;
    return s == n ? 0 : (s < 0 ? n - 1 : s);
}

}  // namespace

void TENG_SegmentStart(TENG_Point& out, const TENG_Segment& seg, const TENG_PathGeometry& g)
{
    out = seg.geom > 0 ? g.Line(seg.geom).p[0] : g.Curve(-seg.geom).p[0];
}

void TENG_SegmentEnd(TENG_Point& out, const TENG_Segment& seg, const TENG_PathGeometry& g)
{
    out = seg.geom > 0 ? g.Line(seg.geom).p[1] : g.Curve(-seg.geom).p[3];
}

void TENG_SegmentPointAt(TENG_Point& out, int32_t seg, TENG_PiecePos pos, double t, const TENG_Segment* segs,
                         const TENG_PathGeometry& g)
{
    const int32_t geom = segs[seg].geom;
    if (geom > 0)
        TENG_LinePointAt(out, g.Line(geom), t);
    else
        TENG_PieceChordPoint(out, g.Curve(-geom), pos, t);
}

void TENG_PointAtPosition(TENG_Point& out, const TENG_SubPath& sp, const TENG_PathPosition& pos,
                          const TENG_PathGeometry& g)
{
    TENG_SegmentPointAt(out, pos.seg, pos.pos, pos.t, &g.Segment(sp.firstSeg), g);
}

void TENG_SubPathPointAt(TENG_Point& out, int32_t subPath, const TENG_PathPosition& pos, const TENG_PathGeometry& g)
{
    TENG_PointAtPosition(out, g.SubPath(subPath), pos, g);
}

double TENG_DistanceAlong(const TENG_SubPath& sp, const TENG_PathPosition& a, const TENG_PathPosition& b,
                          const TENG_PathGeometry& g, double tolerance, double limit)
{
    const int32_t n = sp.segCount;
    if (n <= 0 || a.seg < 0 || a.seg >= n || b.seg < 0 || b.seg >= n)
        return 0.0;  // not positions of this sub-path
    const double uA = TENG_SegmentFraction(a), uB = TENG_SegmentFraction(b);
    if (a.seg == b.seg && std::fabs(uA - uB) < 6e-14)
        return 0.0;
    if (a.seg == StepRound(b.seg, 1, n) && std::fabs((uA + 1) - uB) < 6e-14)
        return 0.0;
    const TENG_Segment& segA = SegOf(sp, a.seg, g);
    const double e = LengthTo(segA, a.pos, a.t, 1, g, tolerance);
    if (a.seg == b.seg && uA <= uB)
        return e - LengthTo(segA, b.pos, b.t, 1, g, tolerance);
    // Every segment between adds a length of zero or more, so a sum with the
    // last stretch that is past limit stays past it (rounding to nearest
    // never makes a sum smaller than one of its terms would).
    const double last = LengthTo(SegOf(sp, b.seg, g), b.pos, b.t, 0, g, tolerance);
    double sum = e;
    for (int32_t s = StepRound(a.seg, 1, n); s != b.seg; s = StepRound(s, 1, n)) {
        sum += FullLength(SegOf(sp, s, g), g, tolerance);
        if (sum + last > limit)
            return sum + last;
    }
    return sum + last;
}

int TENG_AdvancePosition(const TENG_SubPath& sp, const TENG_PathPosition& start, double& length,
                         const TENG_PathGeometry& g, double tolerance, TENG_PathPosition& out)
{
    const int32_t n = sp.segCount;
    if (n <= 0 || start.seg < 0 || start.seg >= n)
        return 0;
    const bool forward = length >= 0;
    const int fromEndNear = forward ? 0 : 1;  // a visited segment is measured from its near end
    double r = std::fabs(length);
    const TENG_Segment& startSeg = SegOf(sp, start.seg, g);
    const double L = LengthTo(startSeg, start.pos, start.t, forward ? 1 : 0, g, tolerance);
    if (r <= L) {
        double rest = L - r;
        out.seg = start.seg;
        if (!ParamAt(startSeg, rest, forward ? 1 : 0, g, tolerance, out.pos, out.t))
            out = start;
        return 1;
    }
    r -= L;
    const int32_t dirStep = forward ? 1 : -1;
    for (int32_t s = StepRound(start.seg, dirStep, n); s != start.seg; s = StepRound(s, dirStep, n)) {
        const TENG_Segment& seg = SegOf(sp, s, g);
        const double S = FullLength(seg, g, tolerance);
        if (S >= r) {
            out.seg = s;
            double rest = r;
            if (!ParamAt(seg, rest, fromEndNear, g, tolerance, out.pos, out.t)) {
                out.pos = TENG_WholeCurve;
                out.t = forward ? 1.0 : 0.0;
            }
            return 1;
        }
        r -= S;
    }
    // Back on the start segment, measured from its near end.
    {
        double rest = r;
        TENG_PathPosition found{start.seg, TENG_WholeCurve, 0.0};
        if (ParamAt(startSeg, rest, fromEndNear, g, tolerance, found.pos, found.t)) {
            const double uFound = TENG_SegmentFraction(found), uStart = TENG_SegmentFraction(start);
            if (forward ? uFound <= uStart : uFound >= uStart) {
                out = found;
                return 1;
            }
        }
    }
    const double nearPart = LengthTo(startSeg, start.pos, start.t, forward ? 0 : 1, g, tolerance);
    length = r - nearPart;
    return 0;
}

double TENG_ShorterDistance(const TENG_SubPath& sp, const TENG_PathPosition& p1, const TENG_PathPosition& p2,
                            const TENG_PathGeometry& g, double tolerance, int& sign, double limit)
{
    const double N = sp.segCount;
    const double f1 = TENG_SegmentFraction(p1) / N;
    const double f2 = (p2.seg - p1.seg + TENG_SegmentFraction(p2)) / N;
    if (f1 == f2) {
        sign = 1;
        return 0.0;
    }
    if (std::fabs(std::fabs(f1 - f2) - 1) < 1e-12) {
        sign = p1.seg != 0 ? -1 : 1;
        return 0.0;
    }
    double frac = f2 + 1 - f1;
    frac -= std::floor(frac);
    if (frac < 0.5) {
        sign = -1;
        return TENG_DistanceAlong(sp, p1, p2, g, tolerance, limit);
    }
    sign = 1;
    return TENG_DistanceAlong(sp, p2, p1, g, tolerance, limit);
}

int TENG_ChordDirection(const TENG_PathGeometry& g, int32_t subPath, const TENG_PathPosition& start, double d,
                        TENG_Point& point, TENG_Point& unit, int retry, double minStraightness)
{
    const TENG_SubPath& sp = g.SubPath(subPath);
    const double tol = g.pardlim;
    TENG_PointAtPosition(point, sp, start, g);
    TENG_Point P = point;
    TENG_PathPosition walked;
    double len = d;
    if (!TENG_AdvancePosition(sp, start, len, g, tol, walked))
        return 0;
    bool kept = false;
    TENG_Point keptPoint{}, keptUnit{};
    double keptStraight = 0;
    for (;;) {
        if (retry && (walked.seg == start.seg || start.t < 1e-20))
            retry = 0;
        TENG_Point Q;
        TENG_PointAtPosition(Q, sp, walked, g);
        TENG_Point v = d > 0 ? TENG_Point{Q.x - P.x, Q.y - P.y} : TENG_Point{P.x - Q.x, P.y - Q.y};
        const double c = std::hypot(v.x, v.y);
        if (c < 1e-30)
            return 0;
        unit = {v.x / c, v.y / c};
        point = P;
        double straight = c / std::fabs(d);
        if (!retry || straight >= 0.99) {
            if (kept && keptStraight > straight) {
                point = keptPoint;
                unit = keptUnit;
                straight = keptStraight;
            }
            return straight >= minStraightness ? 1 : 0;
        }
        kept = true;
        keptPoint = point;
        keptUnit = unit;
        keptStraight = straight;
        retry = 0;
        TENG_PathPosition vertex{walked.seg, TENG_WholeCurve, d > 0 ? 0.0 : 1.0};
        TENG_PointAtPosition(P, sp, vertex, g);
        len = d;
        if (!TENG_AdvancePosition(sp, vertex, len, g, tol, walked))
            return 0;
    }
}

int TENG_TangentAt(const TENG_PathGeometry& g, int32_t subPath, int32_t seg, TENG_PiecePos pos, double t,
                   TENG_Point& point, TENG_Point& unit)
{
    const double e = g.pardlim * 1e-5;
    const double m = g.pardlim * g.pardlim * 1e-10;
    const TENG_Segment& s = SegOf(g.SubPath(subPath), seg, g);
    if (s.geom > 0) {
        const TENG_LineRec& line = g.Line(s.geom);
        TENG_LinePointAt(point, line, t);
        const double dx = line.p[1].x - line.p[0].x, dy = line.p[1].y - line.p[0].y;
        const double l2 = dx * dx + dy * dy;
        if (l2 < m || !(l2 > 0))
            return 0;
        const double l = std::sqrt(l2);
        unit = {dx / l, dy / l};
        return 1;
    }
    const TENG_CurveRec& c = g.Curve(-s.geom);
    const uint32_t n = TENG_PiecesOf(pos), k = TENG_PieceOf(pos);
    TENG_Point a, ta, b, tb;
    if (k == 1 && t < 1e-8) {
        if (TENG_CurveEndTangents(c, e, a, ta, b, tb)) {
            point = a;
            unit = ta;
            return 1;
        }
        point = c.p[0];
        return 0;
    }
    if (k == n && t > 0.9999999999) {
        if (TENG_CurveEndTangents(c, e, a, ta, b, tb)) {
            point = b;
            unit = tb;
            return 1;
        }
        point = c.p[3];
        return 0;
    }
    int mask = 0;
    TENG_CurveRec part;
    TENG_LineRec line;
    TENG_CurvePartBefore(c, pos, t, mask, part, line);
    bool hadLine = false;
    if (mask & 2) {
        hadLine = true;
        const double dx = line.p[1].x - line.p[0].x, dy = line.p[1].y - line.p[0].y;
        const double l2 = dx * dx + dy * dy;
        point = line.p[1];
        if (l2 > m) {
            const double l = std::sqrt(l2);
            unit = {dx / l, dy / l};
            return 1;
        }
    }
    if (mask & 1) {
        if (TENG_CurveEndTangents(part, e, a, ta, b, tb)) {
            point = b;
            unit = tb;
            return 1;
        }
        if (!hadLine)
            point = part.p[3];
    }
    return 0;
}
