#include "TENG/geometry/TENG_OutlineBySegments.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "TENG/geometry/TENG_CurveMeasures.h"
#include "TENG/geometry/TENG_CurveOps.h"
#include "TENG/geometry/TENG_OffsetCurveFit.h"
#include "TENG/geometry/TENG_OffsetSide.h"
#include "TENG/geometry/TENG_OutlineOpenStretch.h"
#include "TENG/geometry/TENG_PathSet.h"

void TENG_AppendCornerWedge(const TENG_Point& p, const TENG_Point& t1, const TENG_Point& t2, double dR, double dL,
                            int32_t join, double miterCosLimit, double h, TENG_PathGeometry& target)
{
    const TENG_Point sMinus{p.x + dR * t2.y, p.y - dR * t2.x};
    const TENG_Point sPlus{p.x - dL * t2.y, p.y + dL * t2.x};
    if (t1.y * t2.x - t1.x * t2.y >= 0) {
        const TENG_Point ePlus{p.x - dL * t1.y, p.y + dL * t1.x};
        TENG_AppendOutlineLine(target, sMinus, p);
        TENG_AppendOutlineLine(target, p, ePlus);
        TENG_AppendOuterJoin(ePlus, t1, sPlus, t2, dL, join, miterCosLimit, h, target);
    } else {
        const TENG_Point eMinus{p.x + dR * t1.y, p.y - dR * t1.x};
        TENG_AppendOuterJoin(sMinus, TENG_Point{-t2.x, -t2.y}, eMinus, TENG_Point{-t1.x, -t1.y}, dR, join,
                             miterCosLimit, h, target);
        TENG_AppendOutlineLine(target, eMinus, p);
        TENG_AppendOutlineLine(target, p, sPlus);
    }
}

namespace {

// True when `next` goes on where `prev` ends as the same cubic: `prev`
// extended past its end meets `next` within tol (as the pieces of one curve
// split where it turns back do). The curve turns smoothly through such a
// point, so its stroke has no corner there.
bool ContinuesSameCubic(const TENG_CurveRec& prev, const TENG_CurveRec& next, double tol)
{
    const auto third = [](const TENG_CurveRec& c) {
        return TENG_Point{c.p[3].x - 3 * c.p[2].x + 3 * c.p[1].x - c.p[0].x,
                          c.p[3].y - 3 * c.p[2].y + 3 * c.p[1].y - c.p[0].y};
    };
    const TENG_Point da = third(prev), db = third(next);
    const double a2 = da.x * da.x + da.y * da.y;
    if (!(a2 > 0) || !std::isfinite(a2))
        return false;
    // Over a piece k times as long in the parameter the third difference grows by k^3.
    const double k = std::cbrt((db.x * da.x + db.y * da.y) / a2);
    if (!(k > 0) || !(k < 1e3))
        return false;
    for (int i = 0; i <= 3; ++i) {
        TENG_Point onPrev, onNext;
        TENG_EvalCurve(onPrev, prev, 1 + k * i / 3.0);
        TENG_EvalCurve(onNext, next, i / 3.0);
        if (!(std::hypot(onPrev.x - onNext.x, onPrev.y - onNext.y) <= tol))
            return false;
    }
    return true;
}

} // namespace

int TENG_OutlineBySegments(double dL, double dR, int direction, int wholeLoop, const TENG_StrokeRun* runs,
                           int32_t runCount, TENG_PathGeometry& target, int32_t cap, int32_t join,
                           double miterCosLimit, double h, double measuringTolerance)
{
    if (runCount <= 0 || (runCount == 1 && runs[0].count == 0))
        return 1;
    if (direction == -1)
        std::swap(dL, dR);
    const double tiny = 0.01 * h, tol2 = 0.01 * h * h, w = dL + dR;
    int32_t total = 0;
    for (int32_t r = 0; r < runCount; ++r)
        total += runs[r].count;
    bool havePrevious = false;
    TENG_Point previous{1, 0};
    if (wholeLoop) {
        const TENG_StrokeRun& last = runs[runCount - 1];
        if (last.count > 0) {
            TENG_Point s, ts, e;
            TENG_RunSegmentEnds(last, last.At(last.count - 1), tiny, s, ts, e, previous);
            havePrevious = true;
        }
    }
    // One outline: the offsets of a line from p0 to p3 (or of a curve), the
    // end cap or a butt end, then the start cap or the wedge at p0.
    const auto outline = [&](const TENG_Point& p0, const TENG_Point& p3, const TENG_CurveRec* curve,
                             const TENG_Point& ts, const TENG_Point& te, int32_t endCap, int32_t startJoin) -> bool {
        TENG_SubPath* sp = TENG_PathSet::BeginSubPath(target);
        if (sp == nullptr)
            return false;
        const int32_t begin = target.segments.count;
        sp->firstSeg = begin;
        const TENG_Point ePlus{p3.x - dL * te.y, p3.y + dL * te.x}, eMinus{p3.x + dR * te.y, p3.y - dR * te.x};
        if (curve == nullptr) {
            TENG_OffsetLine(TENG_LineRec{{p0, p3}}, ts, +1, dL, target);
            TENG_AppendCap(ePlus, eMinus, te, w, endCap, h, target, nullptr);
            TENG_OffsetLine(TENG_LineRec{{p3, p0}}, TENG_Point{-te.x, -te.y}, +1, dR, target);
        } else {
            const double dx = p3.x - p0.x, dy = p3.y - p0.y, len = std::sqrt(dx * dx + dy * dy);
            const TENG_Point u = len > 0 ? TENG_Point{dx / len, dy / len} : ts;
            if (TENG_OffsetCurve(*curve, +1, dL, h, tol2, measuringTolerance, tiny, target) <= 0)
                TENG_OffsetLine(TENG_LineRec{{p0, p3}}, u, +1, dL, target);
            TENG_AppendCap(ePlus, eMinus, te, w, endCap, h, target, nullptr);
            TENG_CurveRec back;
            TENG_CopyCurve(back, *curve, 1);
            if (TENG_OffsetCurve(back, +1, dR, h, tol2, measuringTolerance, tiny, target) <= 0)
                TENG_OffsetLine(TENG_LineRec{{p3, p0}}, TENG_Point{-u.x, -u.y}, +1, dR, target);
        }
        if (!havePrevious)  // the start of an open stretch
            TENG_AppendCap(TENG_Point{p0.x + dR * ts.y, p0.y - dR * ts.x}, TENG_Point{p0.x - dL * ts.y, p0.y + dL * ts.x},
                           TENG_Point{-ts.x, -ts.y}, w, wholeLoop ? TENG_kCapButt : cap, h, target, nullptr);
        else
            TENG_AppendCornerWedge(p0, previous, ts, dR, dL, startJoin, miterCosLimit, h, target);
        previous = te;
        havePrevious = true;
        target.SubPath(target.subPaths.count - 1).segCount = target.segments.count - begin;
        return true;
    };
    // A chord's outline; a chord of no length (a point) is skipped.
    const auto outlineChord = [&](const TENG_Point& p0, const TENG_Point& p3, int32_t endCap,
                                  int32_t startJoin) -> bool {
        const double dx = p3.x - p0.x, dy = p3.y - p0.y, len = std::sqrt(dx * dx + dy * dy);
        if (!(len > 0) || !std::isfinite(len))
            return true;
        const TENG_Point t{dx / len, dy / len};
        return outline(p0, p3, nullptr, t, t, endCap, startJoin);
    };
    // The curve of the segment before (none after a line).
    const TENG_CurveRec* before = nullptr;
    if (wholeLoop) {
        const TENG_StrokeRun& last = runs[runCount - 1];
        if (last.count > 0 && last.At(last.count - 1).geom <= 0)
            before = &last.curves[-last.At(last.count - 1).geom];
    }
    TENG_GVec chords;
    int32_t k = 0;
    for (int32_t r = 0; r < runCount; ++r) {
        for (int32_t j = 0; j < runs[r].count; ++j, ++k) {
            const TENG_Segment& seg = runs[r].At(j);
            const int32_t endCap = !wholeLoop && k == total - 1 ? cap : TENG_kCapButt;
            bool ok = true;
            if (seg.geom > 0) {
                ok = outlineChord(runs[r].lines[seg.geom].p[0], runs[r].lines[seg.geom].p[1], endCap, join);
                before = nullptr;
            } else {
                const TENG_CurveRec& c = runs[r].curves[-seg.geom];
                const int32_t curveJoin = before != nullptr && ContinuesSameCubic(*before, c, h) ? TENG_kJoinRound : join;
                before = &c;
                TENG_Point p0, ts, p3, te;
                if (!TENG_CurveEndTangents(c, tiny, p0, ts, p3, te)) {
                    ok = outlineChord(c.p[0], c.p[3], endCap, curveJoin);  // no end tangents: its chord
                } else if (TENG_CurveOffsetFolds(c, dL, dR)) {
                    // Tighter than the distance: the chords of its flat
                    // pieces, each with its own outline and wedge, cover it.
                    // The curve turns smoothly between its chords, so they
                    // meet round: a miter there would reach out far past the
                    // width where the chords of a tight loop turn sharply.
                    if (chords.recordSize == 0)
                        chords.Init(static_cast<int32_t>(sizeof(TENG_LineRec)), 64, 1, 0);
                    chords.count = 0;
                    TENG_FlattenCurve(c, 0.1 * h, chords);
                    int32_t chordJoin = curveJoin;
                    for (int32_t q = 0; q < chords.count && ok; ++q) {
                        const TENG_LineRec l = chords.At<TENG_LineRec>(q);
                        ok = outlineChord(l.p[0], l.p[1], q == chords.count - 1 ? endCap : TENG_kCapButt, chordJoin);
                        if (l.p[0].x != l.p[1].x || l.p[0].y != l.p[1].y)
                            chordJoin = TENG_kJoinRound;
                    }
                } else {
                    ok = outline(p0, p3, &c, ts, te, endCap, curveJoin);
                }
            }
            if (!ok)
                return 0;
        }
    }
    return 1;
}
