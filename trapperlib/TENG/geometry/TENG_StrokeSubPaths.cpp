#include "TENG/geometry/TENG_StrokeSubPaths.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "CPDF/gstate/CPDF_DashPattern.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "TENG/geometry/TENG_CurveMeasures.h"
#include "TENG/geometry/TENG_DashWalk.h"
#include "TENG/geometry/TENG_PathSet.h"
#include "TENG/geometry/TENG_StrokeStretch.h"
#include "TENG/geometry/TENG_StrokeWork.h"
#include "TENG/geometry/TENG_SubPathPositions.h"

namespace {

// No sub-path is cut into more dashes than this (a page-long line with a
// pattern at the tolerance has a few hundred thousand).
constexpr double kMaxDashesPerSubPath = 200000;

double StrokeOrderOf(const TENG_PathPosition& p)
{
    return p.seg + TENG_SegmentFraction(p);
}

// Length of segments 0..e of a sub-path.
double StrokeSubPathLength(const TENG_PathGeometry& g, const TENG_SubPath& sp, int32_t e, double tolerance)
{
    double sum = 0;
    for (int32_t i = 0; i <= e && i < sp.segCount; ++i) {
        const TENG_Segment& s = g.Segment(sp.firstSeg + i);
        if (s.geom > 0) {
            const TENG_LineRec& l = g.Line(s.geom);
            sum += std::hypot(l.p[1].x - l.p[0].x, l.p[1].y - l.p[0].y);
        } else {
            sum += TENG_CurveLengthTo(g.Curve(-s.geom), tolerance, nullptr, 0.0, 0);
        }
    }
    return sum;
}

} // namespace

double TENG_MiterCosLimit(double miterLimit)
{
    const double c = std::cos(M_PI - 2 * std::asin(1.0 / miterLimit));
    return c < -0.999999 ? -0.999999 : c;
}

void TENG_StrokeSubPaths(TENG_PathSet& source, int32_t first, int32_t last, TENG_PathSet& target,
                         const CPDF_GraphicsState& state, double w, double c, int32_t closeFlag, int32_t* modeWord)
{
    const CPDF_DashPattern dash = state.GetDashPattern();  // held for the call
    double halfWidth = state.GetLineWidth() * w * 0.5;
    if (!(halfWidth >= 0))
        halfWidth = 0.0;
    const int32_t cap = state.GetLineCap();
    int32_t join = state.GetLineJoin();
    double miterCos = -0.999999;
    if (join == 0) {
        const double m = state.GetMiterLimit();
        if (!(m > 1.0))
            join = 2;
        else
            miterCos = TENG_MiterCosLimit(m);
    }
    if (!(c > 0) || !std::isfinite(c))
        c = 1.0;
    if (!(w > 0) || !std::isfinite(w))
        w = 1.0;
    // pardlim scaled for the call, restored however it ends.
    struct Restore {
        TENG_PathSet& a;
        TENG_PathSet& b;
        double la, lb;
        ~Restore()
        {
            a.pardlim = la;
            b.pardlim = lb;
        }
    } restore{source, target, source.pardlim, target.pardlim};
    source.pardlim /= c;
    target.pardlim /= c;
    const double p = source.pardlim;
    const double h = 0.5 * p, shortest = 0.001 * p;

    // The pattern in path-set space; solid when it has no positive finite period.
    std::vector<double> lengths = dash.GetLengths();
    double period = 0;
    for (double l : lengths)
        period += l;
    bool dashed = !lengths.empty() && period > 0 && std::isfinite(period) && period * w >= p;
    int32_t onPerPeriod = 0;
    for (std::size_t i = 0; i < lengths.size(); i += 2)
        ++onPerPeriod;
    // Negative lengths count as 0 once the period is known to be positive.
    for (double& l : lengths)
        l = l > 0 ? l : 0.0;
    if (dashed) {
        period = 0;
        for (double l : lengths)
            period += l;
    }
    // Consume the phase within one cycle (two periods when the count is odd,
    // so that on and off come round again).
    std::size_t i0 = 0;
    bool on0 = true;
    double r0 = 0;
    if (dashed) {
        const double cycle = lengths.size() % 2 ? 2 * period : period;
        double phase = dash.GetPhase();
        phase = std::isfinite(phase) ? std::fmod(phase, cycle) : 0.0;
        if (phase < 0)
            phase += cycle;
        r0 = phase;
        for (std::size_t guard = 0; lengths[i0] < r0 && guard < 2 * lengths.size() + 2; ++guard) {
            r0 -= lengths[i0];
            i0 = (i0 + 1) % lengths.size();
            on0 = !on0;
        }
        if (r0 > lengths[i0])
            r0 = lengths[i0];
    }

    int32_t mode = modeWord != nullptr ? *modeWord : 0;
    if (last < first || last >= source.subPathCount)
        last = source.subPathCount - 1;
    // The call's account: fits by the size of the centre line, dashes fixed.
    int64_t centreSegments = 0;
    for (int32_t s = first < 0 ? 0 : first; s <= last; ++s)
        centreSegments += std::max(source.SubPath(s).segCount, 0);
    TENG_StrokeWork work(TENG_StrokeWork::kBaseFits + TENG_StrokeWork::kFitsPerSegment * centreSegments,
                         TENG_StrokeWork::kMaxDashes);
    const int32_t entrySegments = target.segments.count;
    TENG_StrokeRequest rq;
    rq.source = &source;
    rq.target = &target;
    rq.rightDistance = rq.leftDistance = halfWidth;
    rq.cap = cap;
    rq.join = join;
    rq.miterCosLimit = miterCos;
    rq.strokeTolerance = h;
    rq.measuringTolerance = p;
    rq.modeWord = &mode;
    const auto stroke = [&rq](const TENG_PathPosition& a, const TENG_PathPosition& b, double length = -1.0) {
        rq.wholeLoop = 0;
        rq.knownLength = length;
        rq.startSeg = a.seg;
        rq.startPiece = a.pos;
        rq.startT = a.t;
        rq.endSeg = b.seg;
        rq.endPiece = b.pos;
        rq.endT = b.t;
        TENG_StrokeStretch(rq);
    };

    for (int32_t s = first < 0 ? 0 : first; s <= last; ++s) {
        const TENG_SubPath sp = source.SubPath(s);
        const bool lastOfRange = closeFlag != 0 && s == last;
        const bool closed = lastOfRange || sp.closure == 2;
        const int32_t e = sp.closure == 1 && !lastOfRange ? sp.segCount - 2 : sp.segCount - 1;
        if (e < 0)
            continue;
        rq.subPath = s;
        const TENG_PathPosition S{0, TENG_WholeCurve, 0.0};
        const TENG_PathPosition endPos{e, TENG_WholeCurve, 1.0};
        bool solid = !dashed;
        double total = 0;
        if (!solid) {
            // A pattern finer than the tolerance would cut the stroke into
            // more than length / pardlim dashes: it strokes solid.
            total = StrokeSubPathLength(source, sp, e, p);
            const double expected = (total / (period * w) + 1) * onPerPeriod;
            if (!(expected <= total / p + 1) || !(expected <= kMaxDashesPerSubPath) ||
                !(expected <= static_cast<double>(TENG_StrokeWork::DashesLeft())))
                solid = true;
        }
        if (solid) {
            if (closed) {
                rq.wholeLoop = 1;
                rq.knownLength = -1.0;
                TENG_StrokeStretch(rq);
            } else {
                stroke(S, endPos);
            }
            continue;
        }
        // The phase consumed: element i0, on or off, with r0 of it used.
        bool on = on0;
        std::size_t i = i0;
        const auto element = [&lengths, &i, &on, w]() {
            on = !on;
            i = (i + 1) % lengths.size();
            return lengths[i] * w;
        };
        double len = (lengths[i0] - r0) * w;
        TENG_PathPosition cur = S, wrapEnd = S;
        bool wrapping = false;
        const TENG_SubPath& live = source.SubPath(s);
        if (closed && on) {
            TENG_PathPosition reached;
            double walk = len;
            if (!TENG_AdvancePosition(live, S, walk, source, p, reached)) {
                rq.wholeLoop = 1;
                rq.knownLength = -1.0;
                TENG_StrokeStretch(rq);
                continue;
            }
            wrapEnd = cur = reached;
            wrapping = true;
            len = element();
        }
        // Every period moves at least pardlim along the loop; the bound only
        // guards against walks that stop moving at huge coordinates.
        const double maxSteps = 2.0 * static_cast<double>(lengths.size() + 1) * (total / (period * w) + 2) + 16;
        double dashes = 0;
        const double maxDashes = std::min(total / p + 2, kMaxDashesPerSubPath);
        TENG_DashWalk walk(source, live, e, p);
        walk.MoveTo(cur);
        cur = walk.Position();
        for (double step = 0; step < maxSteps; ++step) {
            if (len >= 1e-20 || on) {
                TENG_DashWalk::Step next;
                if (!walk.Ahead(len, next))
                    break;
                if (len >= 1e-20 && StrokeOrderOf(next.position) < StrokeOrderOf(cur))
                    break;
                if (on) {
                    if (++dashes > maxDashes)
                        break;
                    if (target.segments.count - entrySegments >= TENG_kMaxStrokeOutlineSegments ||
                        !TENG_StrokeWork::TakeDash()) {
                        on = true;  // the call's dashes or outlines are spent: the rest is solid
                        break;
                    }
                    if (len >= shortest) {
                        stroke(cur, next.position, len);
                    } else {
                        TENG_DashWalk::Step next2;
                        if (walk.Ahead(shortest, next2))
                            stroke(cur, next2.position, shortest);
                    }
                }
                walk.Take(next);
                cur = next.position;
            }
            len = element();
        }
        if (!wrapping) {
            if (on && TENG_DistanceAlong(live, cur, endPos, source, p) > 0)
                stroke(cur, endPos);
        } else {
            if (!on)
                cur = S;
            if (TENG_DistanceAlong(live, cur, wrapEnd, source, p) > 0)
                stroke(cur, wrapEnd);
        }
    }
    if (modeWord != nullptr)
        *modeWord = mode;
}
