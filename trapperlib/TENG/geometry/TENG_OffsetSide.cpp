#include "TENG/geometry/TENG_OffsetSide.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "GLIB/GLIB_Log.h"
#include "TENG/core/TENG_EngineContext.h"
#include "TENG/geometry/TENG_CurveMeasures.h"
#include "TENG/geometry/TENG_CurveOps.h"
#include "TENG/geometry/TENG_OffsetCurveFit.h"
#include "TENG/geometry/TENG_SegmentIntersection.h"

namespace {

TENG_Point OsAdd(const TENG_Point& a, const TENG_Point& b) { return {a.x + b.x, a.y + b.y}; }
TENG_Point OsSub(const TENG_Point& a, const TENG_Point& b) { return {a.x - b.x, a.y - b.y}; }
TENG_Point OsScale(const TENG_Point& a, double k) { return {a.x * k, a.y * k}; }
double OsDot(const TENG_Point& a, const TENG_Point& b) { return a.x * b.x + a.y * b.y; }
double OsLen2(const TENG_Point& a) { return a.x * a.x + a.y * a.y; }
// The offset of P along the normal of t on side s at distance d.
TENG_Point OsShift(const TENG_Point& p, const TENG_Point& t, int s, double d)
{
    return TENG_Point{p.x - s * d * t.y, p.y + s * d * t.x};
}

} // namespace

void TENG_AppendOutlineLine(TENG_PathGeometry& target, const TENG_Point& a, const TENG_Point& b)
{
    const int32_t index = target.lines.count;
    target.lines.Append<TENG_LineRec>(TENG_LineRec{{a, b}});
    target.segments.Append<TENG_Segment>(TENG_Segment{0, 0, index});
}

void TENG_AppendOutlineCurve(TENG_PathGeometry& target, const TENG_CurveRec& c)
{
    const int32_t index = target.curves.count;
    target.curves.Append<TENG_CurveRec>(c);
    target.segments.Append<TENG_Segment>(TENG_Segment{0, 0, -index});
}

TENG_Point TENG_OutlineSegStart(const TENG_PathGeometry& target, int32_t seg)
{
    const int32_t g = target.Segment(seg).geom;
    return g > 0 ? target.Line(g).p[0] : target.Curve(-g).p[0];
}

TENG_Point TENG_OutlineSegEnd(const TENG_PathGeometry& target, int32_t seg)
{
    const int32_t g = target.Segment(seg).geom;
    return g > 0 ? target.Line(g).p[1] : target.Curve(-g).p[3];
}

void TENG_SetOutlineSegStart(TENG_PathGeometry& target, int32_t seg, const TENG_Point& p)
{
    const int32_t g = target.Segment(seg).geom;
    if (g > 0)
        target.Line(g).p[0] = p;
    else
        target.Curve(-g).p[0] = p;
}

void TENG_SetOutlineSegEnd(TENG_PathGeometry& target, int32_t seg, const TENG_Point& p)
{
    const int32_t g = target.Segment(seg).geom;
    if (g > 0)
        target.Line(g).p[1] = p;
    else
        target.Curve(-g).p[3] = p;
}

void TENG_OffsetLine(const TENG_LineRec& line, const TENG_Point& t, int s, double d, TENG_PathGeometry& target)
{
    if (d < 1e-20)
        TENG_AppendOutlineLine(target, line.p[0], line.p[1]);
    else
        TENG_AppendOutlineLine(target, OsShift(line.p[0], t, s, d), OsShift(line.p[1], t, s, d));
}

int TENG_OffsetCurve(const TENG_CurveRec& curve, int s, double d, double h, double tol2, double measuringTolerance,
                     double tiny, TENG_PathGeometry& target)
{
    if (d < 0.001 * h) {
        TENG_AppendOutlineCurve(target, curve);
        return 1;
    }
    const int32_t before = target.curves.count;
    const int r = TENG_OffsetCurveFit(curve, d, h, tol2, measuringTolerance, tiny, s < 0 ? &target.curves : nullptr,
                                      s > 0 ? &target.curves : nullptr, nullptr, nullptr);
    if (r <= 0)
        return r;
    for (int32_t i = before; i < target.curves.count; ++i)
        target.segments.Append<TENG_Segment>(TENG_Segment{0, 0, -i});
    return r;
}

namespace {

// Halvings of one arc at most: a true arc is down to 45 degrees after two,
// and to the precision of r / h after a few more; tangents that do not fit
// the end points (or are not numbers) would halve forever.
constexpr int kMaxArcHalvings = 10;

void OsAppendArc(const TENG_Point& a, const TENG_Point& tA, const TENG_Point& b, const TENG_Point& tB, double r,
                 double h, TENG_PathGeometry* withSegments, TENG_GVec& curves, int depth);

} // namespace

void TENG_AppendArc(const TENG_Point& a, const TENG_Point& tA, const TENG_Point& b, const TENG_Point& tB, double r,
                    double h, TENG_PathGeometry* withSegments, TENG_GVec& curves)
{
    OsAppendArc(a, tA, b, tB, r, h, withSegments, curves, 0);
}

namespace {

void OsAppendArc(const TENG_Point& a, const TENG_Point& tA, const TENG_Point& b, const TENG_Point& tB, double r,
                 double h, TENG_PathGeometry* withSegments, TENG_GVec& curves, int depth)
{
    const TENG_Point ab = OsSub(b, a);
    if (!(OsLen2(ab) >= 1e-30))
        return;
    const double c = OsDot(tA, tB);
    if (depth < kMaxArcHalvings && c <= 1.0 / std::sqrt(2.0) && (c < -0.001 || r / h >= 4000)) {
        const TENG_Point u = OsScale(ab, 1.0 / std::sqrt(OsLen2(ab)));
        TENG_Point n{-u.y, u.x};
        if (OsDot(n, tA) < 0)
            n = OsScale(n, -1.0);
        const TENG_Point m =
            OsAdd(OsScale(OsAdd(a, b), 0.5), OsScale(n, r * (1 - std::sqrt(std::max(0.0, (c + 1) / 2)))));
        OsAppendArc(a, tA, m, u, r, h, withSegments, curves, depth + 1);
        OsAppendArc(m, u, b, tB, r, h, withSegments, curves, depth + 1);
        return;
    }
    const double sinT = std::sqrt(std::max(0.0, 1 - c * c));
    const double k = sinT >= 1e-10 ? (4.0 / 3.0) * r * (2 * std::sqrt(std::max(0.0, (c + 1) / 2)) - 1 - c) / sinT
                                   : r * sinT / 3;
    const TENG_CurveRec arc{{a, OsAdd(a, OsScale(tA, k)), OsSub(b, OsScale(tB, k)), b}};
    if (withSegments != nullptr)
        TENG_AppendOutlineCurve(*withSegments, arc);
    else
        curves.Append<TENG_CurveRec>(arc);
}

} // namespace

void TENG_AppendOuterJoin(const TENG_Point& a, const TENG_Point& t1, const TENG_Point& b, const TENG_Point& t2,
                          double d, int32_t join, double miterCosLimit, double h, TENG_PathGeometry& target)
{
    if (join == TENG_kJoinMiter) {
        const double c = OsDot(t1, t2);
        if (c >= miterCosLimit) {
            if (c >= 1.0)
                return;
            const double m = d * std::sqrt((1 - c) / (1 + c));
            const TENG_Point mp = OsAdd(a, OsScale(t1, m));
            TENG_AppendOutlineLine(target, a, mp);
            TENG_AppendOutlineLine(target, mp, b);
            return;
        }
    } else if (join == TENG_kJoinRound) {
        TENG_AppendArc(a, t1, b, t2, d, h, &target, target.curves);
        return;
    }
    TENG_AppendOutlineLine(target, a, b);
}

void TENG_AppendJoin(const TENG_Point& p, const TENG_Point& t1, const TENG_Point& t2, int s, double d,
                     int32_t join, double miterCosLimit, double h, double tiny, TENG_PathGeometry& target,
                     int32_t& cornerMark)
{
    const TENG_Point a = OsShift(p, t1, s, d), b = OsShift(p, t2, s, d);
    cornerMark = 0;
    if (OsLen2(OsSub(a, b)) < tiny * tiny) {
        if (target.segments.count == 0)
            return;
        const int32_t last = target.segments.count - 1;
        const TENG_Point e = TENG_OutlineSegEnd(target, last);
        const double gap2 = OsLen2(OsSub(e, b));
        if (gap2 <= 10 * tiny * tiny)
            TENG_SetOutlineSegEnd(target, last, b);
        else if (gap2 <= 16 * h * h)
            // The centre line steps aside where two pieces of a boundary
            // meet at one vertex of the map, their ends apart by no more
            // than the map's merging distance (a few times the stroke
            // tolerance): the outline steps with it and stays closed.
            TENG_AppendOutlineLine(target, e, b);
        else
            GLIB_LogMessage(GLIB_LOG_ERROR, "Inconsistent results concerning join length", "TENG_Stroke", __LINE__);
        return;
    }
    if (s * (t1.x * t2.y - t1.y * t2.x) > 0) {
        TENG_AppendOutlineLine(target, a, p);
        TENG_AppendOutlineLine(target, p, b);
        cornerMark = target.segments.count;
        return;
    }
    TENG_AppendOuterJoin(a, t1, b, t2, d, join, miterCosLimit, h, target);
}

void TENG_TrimInnerCorner(int32_t c, int32_t p, TENG_PathGeometry& target, double tiny, double measuringTolerance)
{
    const int32_t n = target.segments.count;
    if (p < 0 || p + 2 >= n || c < 0 || c >= n)
        return;
    const TENG_Point e = TENG_OutlineSegEnd(target, p), s = TENG_OutlineSegStart(target, c);
    // At most four segments go: p, the two corner lines, c.
    int32_t removedAt[4];
    int32_t removedCount = 0;
    const auto removed = [&removedAt, &removedCount](int32_t k) { removedAt[removedCount++] = k; };
    if (OsLen2(OsSub(e, s)) < tiny * tiny) {
        const TENG_Point m = OsScale(OsAdd(e, s), 0.5);
        TENG_SetOutlineSegEnd(target, p, m);
        TENG_SetOutlineSegStart(target, c, m);
        removed(p + 1);
        removed(p + 2);
    } else {
        const int32_t gp = target.Segment(p).geom, gc = target.Segment(c).geom;
        TENG_Crossing found[2];
        int32_t count = 0;
        const TENG_IntersectTolerances tol{measuringTolerance, TENG_GetEpsilon(), 0.01, 0.01, 0.01};
        int ok;
        if (gp > 0 && gc > 0)
            ok = TENG_IntersectLines(target.Line(gp), target.Line(gc), count, found, 2, tol);
        else if (gp <= 0 && gc > 0)
            ok = TENG_IntersectCurveLine(target.Curve(-gp), target.Line(gc), 1, count, found, 2, tol);
        else if (gp > 0)
            ok = TENG_IntersectCurveLine(target.Curve(-gc), target.Line(gp), 2, count, found, 2, tol);
        else
            ok = TENG_IntersectCurves(target.Curve(-gp), target.Curve(-gc), count, found, 2, tol);
        if (!ok || count != 1 || (found[0].dir != 1 && found[0].dir != -1))
            return;
        const TENG_Crossing x = found[0];
        if (gp > 0) {
            target.Line(gp).p[1] = x.xy[0];
            removed(p + 1);
        } else {
            int mask = 0;
            TENG_CurveRec part;
            TENG_LineRec line;
            TENG_CurvePartBefore(target.Curve(-gp), x.bpart[0], x.l[0], mask, part, line);
            if (mask & 1) {
                const int32_t index = target.curves.count;
                target.curves.Append<TENG_CurveRec>(part);
                target.Segment(p).geom = -index;
            } else {
                removed(p);
            }
            if (mask & 2) {
                const int32_t index = target.lines.count;
                target.lines.Append<TENG_LineRec>(line);
                target.Segment(p + 1).geom = index;
            } else {
                removed(p + 1);
            }
        }
        if (gc > 0) {
            target.Line(gc).p[0] = x.xy[1];
            removed(p + 2);
        } else {
            int mask = 0;
            TENG_CurveRec part;
            TENG_LineRec line;
            TENG_CurvePartAfter(target.Curve(-gc), x.bpart[1], x.l[1], mask, line, part);
            if (mask & 1) {
                const int32_t index = target.lines.count;
                target.lines.Append<TENG_LineRec>(line);
                target.Segment(p + 2).geom = index;
            } else {
                removed(p + 2);
            }
            if (mask & 2) {
                const int32_t index = target.curves.count;
                target.curves.Append<TENG_CurveRec>(part);
                target.Segment(c).geom = -index;
            } else {
                removed(c);
            }
        }
    }
    std::sort(removedAt, removedAt + removedCount);
    for (int32_t i = removedCount - 1; i >= 0; --i)
        target.segments.Shift(removedAt[i] + 1, -1);
}

void TENG_AppendCap(const TENG_Point& a, const TENG_Point& b, const TENG_Point& u, double w, int32_t cap, double h,
                    TENG_PathGeometry& target, int32_t* segmentsOut)
{
    const int32_t before = target.segments.count;
    if (cap == TENG_kCapButt) {
        TENG_AppendOutlineLine(target, a, b);
    } else if (cap == TENG_kCapRound) {
        TENG_AppendArc(a, u, b, OsScale(u, -1.0), w / 2, h, &target, target.curves);
    } else {
        const TENG_Point a2 = OsAdd(a, OsScale(u, w / 2)), b2 = OsAdd(b, OsScale(u, w / 2));
        TENG_AppendOutlineLine(target, a, a2);
        TENG_AppendOutlineLine(target, a2, b2);
        TENG_AppendOutlineLine(target, b2, b);
    }
    if (segmentsOut != nullptr)
        *segmentsOut = target.segments.count - before;
}

void TENG_ReverseSegments(TENG_PathGeometry& target, int32_t first, int32_t n)
{
    for (int32_t i = first; i < first + n; ++i) {
        const int32_t g = target.Segment(i).geom;
        if (g > 0) {
            TENG_LineRec& l = target.Line(g);
            std::swap(l.p[0], l.p[1]);
        } else {
            TENG_CurveRec& c = target.Curve(-g);
            std::swap(c.p[0], c.p[3]);
            std::swap(c.p[1], c.p[2]);
        }
    }
    for (int32_t i = first, j = first + n - 1; i < j; ++i, --j)
        std::swap(target.Segment(i).geom, target.Segment(j).geom);
}

const TENG_Segment* TENG_RunSegment(const TENG_StrokeRun* runs, int32_t runCount, int32_t k,
                                    const TENG_StrokeRun** run)
{
    for (int32_t r = 0; r < runCount; ++r) {
        if (k < runs[r].count) {
            *run = &runs[r];
            return &runs[r].At(k);
        }
        k -= runs[r].count;
    }
    return nullptr;
}

namespace {

// Start point, start and end tangents of a centre-line segment; 0 when it is
// skipped (too short, or a curve without tangents).
int OsSegmentFrame(const TENG_StrokeRun& run, const TENG_Segment& seg, double tiny, TENG_Point& start,
                   TENG_Point& ts, TENG_Point& te)
{
    if (seg.geom > 0) {
        const TENG_LineRec& l = run.lines[seg.geom];
        const TENG_Point v = OsSub(l.p[1], l.p[0]);
        const double len = std::sqrt(OsLen2(v));
        if (!(len >= tiny))
            return 0;
        start = l.p[0];
        ts = te = OsScale(v, 1.0 / len);
        return 1;
    }
    TENG_Point end;
    return TENG_CurveEndTangents(run.curves[-seg.geom], tiny, start, ts, end, te);
}

} // namespace

void TENG_OffsetSide(int s, int closed, const TENG_StrokeRun* runs, int32_t runCount, TENG_PathGeometry& target,
                     double d, int32_t join, double miterCosLimit, double h, double measuringTolerance,
                     int32_t* segmentsOut, int32_t* firstIndexOut, int32_t* lastIndexOut, int32_t* unresolvedOut)
{
    const double tiny = 0.01 * h, tol2 = 0.01 * h * h;
    const int32_t f = target.segments.count;
    int32_t unresolved = 0, firstK = -1, lastK = -1, k = 0;
    bool havePrevious = false;
    TENG_Point previousEnd{0, 0};
    for (int32_t r = 0; r < runCount; ++r) {
        for (int32_t j = 0; j < runs[r].count; ++j, ++k) {
            const TENG_Segment& seg = runs[r].At(j);
            TENG_Point start, ts, te;
            const bool isCurve = seg.geom <= 0;
            bool framed = OsSegmentFrame(runs[r], seg, tiny, start, ts, te) != 0;
            if (!framed && isCurve) {
                // A curve without tangents still has a chord: offset that,
                // so that the outline keeps no gap.
                const TENG_CurveRec& c = runs[r].curves[-seg.geom];
                const TENG_Point v = OsSub(c.p[3], c.p[0]);
                const double len = std::sqrt(OsLen2(v));
                if (!(len >= tiny))
                    continue;
                start = c.p[0];
                ts = te = OsScale(v, 1.0 / len);
                int32_t mark = 0;
                if (havePrevious)
                    TENG_AppendJoin(start, previousEnd, ts, s, d, join, miterCosLimit, h, tiny, target, mark);
                TENG_OffsetLine(TENG_LineRec{{c.p[0], c.p[3]}}, ts, s, d, target);
                previousEnd = te;
                havePrevious = true;
                if (firstK < 0)
                    firstK = k;
                lastK = k;
                if (mark != 0) {
                    const int32_t before = target.segments.count;
                    TENG_TrimInnerCorner(mark, mark - 3, target, tiny, measuringTolerance);
                    if (target.segments.count == before)
                        ++unresolved;
                }
                continue;
            }
            if (!framed)
                continue;
            int32_t mark = 0;
            if (havePrevious)
                TENG_AppendJoin(start, previousEnd, ts, s, d, join, miterCosLimit, h, tiny, target, mark);
            if (!isCurve) {
                TENG_OffsetLine(runs[r].lines[seg.geom], ts, s, d, target);
                previousEnd = te;
            } else {
                const TENG_CurveRec& c = runs[r].curves[-seg.geom];
                previousEnd = te;
                const int result = TENG_OffsetCurve(c, s, d, h, tol2, measuringTolerance, tiny, target);
                if (result <= 0) {
                    const TENG_Point v = OsSub(c.p[3], c.p[0]);
                    const double len = std::sqrt(OsLen2(v));
                    if (len >= tiny) {
                        const TENG_Point u = OsScale(v, 1.0 / len);
                        previousEnd = u;
                        TENG_OffsetLine(TENG_LineRec{{c.p[0], c.p[3]}}, u, s, d, target);
                    }
                } else if (result > 1) {
                    ++unresolved;
                }
            }
            havePrevious = true;
            if (firstK < 0)
                firstK = k;
            lastK = k;
            if (mark != 0) {
                const int32_t before = target.segments.count;
                TENG_TrimInnerCorner(mark, mark - 3, target, tiny, measuringTolerance);
                if (target.segments.count == before)
                    ++unresolved;
            }
        }
    }
    if (closed && havePrevious && target.segments.count > f) {
        int32_t kk = 0;
        for (int32_t r = 0; r < runCount && kk >= 0; ++r) {
            for (int32_t j = 0; j < runs[r].count; ++j) {
                const TENG_Segment& seg = runs[r].At(j);
                TENG_Point start, ts, te;
                if (!OsSegmentFrame(runs[r], seg, tiny, start, ts, te)) {
                    if (seg.geom > 0)
                        continue;
                    const TENG_CurveRec& c = runs[r].curves[-seg.geom];
                    const TENG_Point v = OsSub(c.p[3], c.p[0]);
                    const double len = std::sqrt(OsLen2(v));
                    if (!(len >= tiny))
                        continue;
                    start = c.p[0];
                    ts = OsScale(v, 1.0 / len);
                }
                int32_t mark = 0;
                TENG_AppendJoin(start, previousEnd, ts, s, d, join, miterCosLimit, h, tiny, target, mark);
                if (mark != 0) {
                    const int32_t before = target.segments.count;
                    TENG_TrimInnerCorner(f, mark - 3, target, tiny, measuringTolerance);
                    if (target.segments.count == before)
                        ++unresolved;
                }
                kk = -1;
                break;
            }
        }
    }
    const int32_t appended = target.segments.count - f;
    if (segmentsOut != nullptr)
        *segmentsOut = appended;
    if (unresolvedOut != nullptr)
        *unresolvedOut = unresolved;
    if (s < 0 && appended > 0)
        TENG_ReverseSegments(target, f, appended);
    if (!closed) {
        if (firstIndexOut != nullptr)
            *firstIndexOut = firstK < 0 ? 0 : firstK;
        if (lastIndexOut != nullptr)
            *lastIndexOut = lastK < 0 ? k - 1 : lastK;
    }
}
