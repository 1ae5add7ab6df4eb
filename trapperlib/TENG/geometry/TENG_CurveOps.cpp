#include "TENG/geometry/TENG_CurveOps.h"

#include <cmath>
#include <initializer_list>

#include "TENG/geometry/TENG_CurveMeasures.h"
#include "TENG/geometry/TENG_CurvePiece.h"

namespace {

inline double Dot(const TENG_Point& a, const TENG_Point& b) { return a.x * b.x + a.y * b.y; }
inline TENG_Point Sub(const TENG_Point& a, const TENG_Point& b) { return {a.x - b.x, a.y - b.y}; }
inline double Len2(const TENG_Point& a) { return a.x * a.x + a.y * a.y; }

// De Casteljau split at s: the part before (P0 side) and after.
void SplitCurveAt(const TENG_CurveRec& c, double s, TENG_CurveRec* before, TENG_CurveRec* after)
{
    const auto lerp = [s](const TENG_Point& a, const TENG_Point& b) {
        return TENG_Point{a.x + s * (b.x - a.x), a.y + s * (b.y - a.y)};
    };
    const TENG_Point a = lerp(c.p[0], c.p[1]), b = lerp(c.p[1], c.p[2]), cc = lerp(c.p[2], c.p[3]);
    const TENG_Point d = lerp(a, b), e = lerp(b, cc);
    const TENG_Point m = lerp(d, e);
    const TENG_CurveRec src = c;
    if (before)
        *before = TENG_CurveRec{{src.p[0], a, d, m}};
    if (after)
        *after = TENG_CurveRec{{m, e, cc, src.p[3]}};
}

bool Direction(const TENG_Point& v, TENG_Point& unit)
{
    const double l = std::sqrt(Len2(v));
    if (!(l > 0))
        return false;
    unit = {v.x / l, v.y / l};
    return true;
}

}  // namespace

void TENG_EvalCurve(TENG_Point& out, const TENG_CurveRec& c, double t)
{
    const double u = 1 - t;
    const double b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
    out.x = b0 * c.p[0].x + b1 * c.p[1].x + b2 * c.p[2].x + b3 * c.p[3].x;
    out.y = b0 * c.p[0].y + b1 * c.p[1].y + b2 * c.p[2].y + b3 * c.p[3].y;
}

void TENG_EvalDerivativeFromDiffs(TENG_Point& out, const TENG_Point& q0, const TENG_Point& q1, const TENG_Point& q2,
                                  double t)
{
    const double u = 1 - t;
    out.x = 3 * (u * u * q0.x + 2 * t * u * q1.x + t * t * q2.x);
    out.y = 3 * (u * u * q0.y + 2 * t * u * q1.y + t * t * q2.y);
}

void TENG_EvalSecondFromDiffs(TENG_Point& out, const TENG_Point& r0, const TENG_Point& r1, double t)
{
    out.x = 6 * ((1 - t) * r0.x + t * r1.x);
    out.y = 6 * ((1 - t) * r0.y + t * r1.y);
}

void TENG_EvalDerivative(TENG_Point& out, const TENG_CurveRec& c, double t)
{
    TENG_EvalDerivativeFromDiffs(out, Sub(c.p[1], c.p[0]), Sub(c.p[2], c.p[1]), Sub(c.p[3], c.p[2]), t);
}

void TENG_EvalSecondDerivative(TENG_Point& out, const TENG_CurveRec& c, double t)
{
    const TENG_Point r0{c.p[2].x - 2 * c.p[1].x + c.p[0].x, c.p[2].y - 2 * c.p[1].y + c.p[0].y};
    const TENG_Point r1{c.p[3].x - 2 * c.p[2].x + c.p[1].x, c.p[3].y - 2 * c.p[2].y + c.p[1].y};
    TENG_EvalSecondFromDiffs(out, r0, r1, t);
}

int TENG_CurveUnitTangent(const TENG_CurveRec& c, double t, double eps, TENG_Point& unit)
{
    TENG_Point d;
    TENG_EvalDerivative(d, c, t);
    if (std::sqrt(Len2(d)) >= eps && Direction(d, unit))
        return 1;
    double h = t <= 0.5 ? 0.1 : -0.1;
    const double s = t <= 0.5 ? 1.0 : -1.0;
    TENG_Point bt;
    TENG_EvalCurve(bt, c, t);
    const auto chord = [&](double step) {
        TENG_Point q;
        TENG_EvalCurve(q, c, t + step);
        return TENG_Point{s * (q.x - bt.x), s * (q.y - bt.y)};
    };
    TENG_Point ch = chord(h);
    if (std::sqrt(Len2(ch)) > eps) {
        for (int round = 0; round < 12; ++round) {
            ch = chord(h);
            if (std::sqrt(Len2(ch)) < eps)
                return Direction(chord(2 * h), unit) ? 1 : 0;
            h /= 2;
        }
        return Direction(ch, unit) ? 1 : 0;
    }
    TENG_Point longest = ch;
    double longestLen = std::sqrt(Len2(ch));
    for (int i = 2; i <= 4; ++i) {
        const TENG_Point ci = chord(i * h);
        const double l = std::sqrt(Len2(ci));
        if (l > eps)
            return Direction(ci, unit) ? 1 : 0;
        if (l > longestLen) {
            longestLen = l;
            longest = ci;
        }
    }
    double m = c.p[0].x;
    for (double v : {c.p[0].y, c.p[3].x, c.p[3].y})
        if (v > m)
            m = v;
    if (longestLen == 0 || m * 1e-13 >= longestLen)
        return 0;
    return Direction(longest, unit) ? 1 : 0;
}

int TENG_CurveEndTangents(const TENG_CurveRec& c, double eps, TENG_Point& start, TENG_Point& startTangent,
                          TENG_Point& end, TENG_Point& endTangent)
{
    if (!TENG_CurveUnitTangent(c, 0.0, eps, startTangent))
        return 0;
    if (!TENG_CurveUnitTangent(c, 1.0, eps, endTangent))
        return 0;
    start = c.p[0];
    end = c.p[3];
    return 1;
}

int TENG_CurveExceeds(const TENG_CurveRec& c, double e)
{
    if (Len2(Sub(c.p[0], c.p[3])) > e || Len2(Sub(c.p[0], c.p[1])) > e || Len2(Sub(c.p[0], c.p[2])) > e ||
        Len2(Sub(c.p[3], c.p[1])) > e || Len2(Sub(c.p[3], c.p[2])) > e)
        return 1;
    return 0;
}

namespace {

// Adds the interior extremes of one coordinate to [lo, hi].
void AddCurveExtremes(double p0, double p1, double p2, double p3, double& lo, double& hi)
{
    const double a = p1 - p0, b = 2 * (p0 - 2 * p1 + p2), c = 3 * (p1 - p2) + p3 - p0;
    const auto add = [&](double t) {
        if (t > 0 && t < 1) {
            const double v = p0 + 3 * a * t + 1.5 * b * t * t + c * t * t * t;
            if (v < lo)
                lo = v;
            if (v > hi)
                hi = v;
        }
    };
    if (c == 0) {
        // The derivative is linear (an arch has P0 = P3 and P1 = P2 in this
        // coordinate): its one root is the top.
        if (b != 0)
            add(-a / b);
        return;
    }
    const double disc = b * b - 4 * a * c;
    if (disc >= 0) {
        const double r = std::sqrt(disc);
        add((r - b) / (2 * c));
        add((-r - b) / (2 * c));
    }
}

}  // namespace

void TENG_CurveBox(const TENG_CurveRec& c, int controlPolygon, TENG_Box& box)
{
    box = TENG_Box{};
    TENG_BoxAddPoint(c.p[0].x, c.p[0].y, box);
    TENG_BoxAddPoint(c.p[3].x, c.p[3].y, box);
    if (controlPolygon) {
        TENG_BoxAddPoint(c.p[1].x, c.p[1].y, box);
        TENG_BoxAddPoint(c.p[2].x, c.p[2].y, box);
        return;
    }
    AddCurveExtremes(c.p[0].x, c.p[1].x, c.p[2].x, c.p[3].x, box.xmin, box.xmax);
    AddCurveExtremes(c.p[0].y, c.p[1].y, c.p[2].y, c.p[3].y, box.ymin, box.ymax);
}

void TENG_CopyCurve(TENG_CurveRec& dst, const TENG_CurveRec& src, int reverse)
{
    const TENG_CurveRec s = src;
    if (reverse)
        dst = TENG_CurveRec{{s.p[3], s.p[2], s.p[1], s.p[0]}};
    else
        dst = s;
}

void TENG_MakeCurve(TENG_CurveRec& out, const TENG_Point& p0, const TENG_Point& p1, const TENG_Point& p2,
                    const TENG_Point& p3)
{
    out = TENG_CurveRec{{p0, p1, p2, p3}};
}

void TENG_SubCurve(const TENG_CurveRec& c, double t0, double t1, TENG_CurveRec& out)
{
    constexpr double kNearOne = 0.99999999999999, kNearZero = 1e-15;
    if (t1 > kNearOne && t0 < kNearZero) {
        out = c;
        return;
    }
    if (t0 < kNearZero) {
        SplitCurveAt(c, t1, &out, nullptr);
        return;
    }
    if (t1 <= kNearOne) {
        TENG_CurveRec before;
        SplitCurveAt(c, t1, &before, nullptr);
        TENG_SubCurve(before, t0 / t1, 1.0, out);
        return;
    }
    SplitCurveAt(c, t0, nullptr, &out);
}

namespace {

TENG_Point CurveAt(const TENG_CurveRec& c, double u)
{
    TENG_Point p;
    TENG_EvalCurve(p, c, u);
    return p;
}

TENG_Point ChordAt(const TENG_CurveRec& c, uint32_t n, uint32_t k, double t)
{
    TENG_Point p;
    TENG_PieceChordPoint(p, c, TENG_MakePiecePos(n, k), t);
    return p;
}

}  // namespace

void TENG_CurvePart(const TENG_CurveRec& c, int fromStart, TENG_PiecePos startPos, double startT, int toEnd,
                    TENG_PiecePos endPos, double endT, int& mask, TENG_LineRec& firstLine, TENG_CurveRec& curve,
                    TENG_LineRec& lastLine)
{
    uint32_t ns = TENG_PiecesOf(startPos), ks = TENG_PieceOf(startPos);
    uint32_t ne = TENG_PiecesOf(endPos), ke = TENG_PieceOf(endPos);
    double ts = startT, te = endT;
    mask = 0;
    const bool atStart = fromStart || (ks == 1 && ts < 1e-10);
    const bool atEnd = toEnd || (ke == ne && te > 0.99999999999);
    if (atStart && atEnd) {
        mask = TENG_kPartCurve;
        curve = c;
        return;
    }
    if (atStart) {
        const double dne = ne;
        if (ke == 1) {
            mask = TENG_kPartFirstLine;
            TENG_MakeLine(firstLine, c.p[0], ChordAt(c, ne, 1, te));
        } else if (te >= 1) {
            mask = TENG_kPartCurve;
            TENG_SubCurve(c, 0.0, ke / dne, curve);
        } else {
            mask = TENG_kPartCurve;
            TENG_SubCurve(c, 0.0, (ke - 1) / dne, curve);
            if (te > 0) {
                mask |= TENG_kPartLastLine;
                TENG_MakeLine(lastLine, CurveAt(c, (ke - 1) / dne), ChordAt(c, ne, ke, te));
            }
        }
        return;
    }
    if (atEnd) {
        const double dns = ns;
        if (ks == ns) {
            mask = TENG_kPartFirstLine;
            TENG_MakeLine(firstLine, ChordAt(c, ns, ks, ts), c.p[3]);
        } else if (ts > 0) {
            mask = TENG_kPartCurve;
            TENG_SubCurve(c, ks / dns, 1.0, curve);
            if (ts < 1) {
                mask |= TENG_kPartFirstLine;
                TENG_MakeLine(firstLine, ChordAt(c, ns, ks, ts), CurveAt(c, ks / dns));
            }
        } else {
            mask = TENG_kPartCurve;
            TENG_SubCurve(c, (ks - 1) / dns, 1.0, curve);
        }
        return;
    }
    if (ts >= 1 && ks < ns) {
        ks += 1;
        ts = 0;
    }
    if (te <= 0 && ke > 1) {
        ke -= 1;
        te = 1;
    }
    const double dns = ns, dne = ne;
    const int touch = TENG_PositionsTouch(TENG_MakePiecePos(ns, ks), TENG_MakePiecePos(ne, ke));
    if (touch == 2) {
        mask = TENG_kPartFirstLine;
        TENG_MakeLine(firstLine, ChordAt(c, ns, ks, ts), ChordAt(c, ne, ke, te));
        return;
    }
    if (touch == 1) {
        mask = TENG_kPartFirstLine | TENG_kPartLastLine;
        const TENG_Point mid = CurveAt(c, ks / dns);
        TENG_MakeLine(firstLine, ChordAt(c, ns, ks, ts), mid);
        TENG_MakeLine(lastLine, mid, ChordAt(c, ne, ke, te));
        return;
    }
    const double u0 = ts > 0 ? ks / dns : (ks - 1) / dns;
    const double u1 = te < 1 ? (ke - 1) / dne : ke / dne;
    mask = TENG_kPartCurve;
    TENG_SubCurve(c, u0, u1, curve);
    if (ts > 0) {
        mask |= TENG_kPartFirstLine;
        TENG_MakeLine(firstLine, ChordAt(c, ns, ks, ts), CurveAt(c, ks / dns));
    }
    if (te < 1) {
        mask |= TENG_kPartLastLine;
        TENG_MakeLine(lastLine, CurveAt(c, (ke - 1) / dne), ChordAt(c, ne, ke, te));
    }
}

void TENG_CurvePartAfter(const TENG_CurveRec& c, TENG_PiecePos pos, double t, int& mask, TENG_LineRec& firstLine,
                         TENG_CurveRec& curve)
{
    if (TENG_PieceOf(pos) == 1 && t < 1e-10) {
        mask = TENG_kPartCurve;
        curve = c;
        return;
    }
    TENG_LineRec unused;
    TENG_CurvePart(c, 0, pos, t, 1, TENG_WholeCurve, 1.0, mask, firstLine, curve, unused);
}

void TENG_CurvePartBefore(const TENG_CurveRec& c, TENG_PiecePos pos, double t, int& mask, TENG_CurveRec& curve,
                          TENG_LineRec& line)
{
    if (TENG_PieceOf(pos) == TENG_PiecesOf(pos) && t > 0.9999999999) {
        mask = 1;
        curve = c;
        return;
    }
    int m = 0;
    TENG_LineRec first;
    TENG_CurvePart(c, 1, TENG_WholeCurve, 0.0, 0, pos, t, m, first, curve, line);
    if (m == TENG_kPartFirstLine) {
        line = first;
        mask = 2;
    } else {
        mask = m >> 1;
    }
}

int TENG_IsTameCurve(TENG_CurveRec& c, double a, double b)
{
    const TENG_Point d1 = Sub(c.p[1], c.p[0]), d2 = Sub(c.p[2], c.p[1]), d3 = Sub(c.p[3], c.p[2]);
    const TENG_Point e = Sub(c.p[3], c.p[1]);
    if (Dot(d2, d1) >= 0 && Dot(e, d1) >= 0 && Dot(d3, d2) >= 0)
        return 1;
    if (4 * a * a < Len2(d2) && Dot(d3, d2) >= 0 && Dot(d2, d1) >= 0)
        return 1;
    if (b < 1e-40)
        return 0;
    if (Len2(d1) >= b) {
        if (Len2(d3) >= b)
            return 0;
        c.p[2] = c.p[3];
        if (Dot(e, d1) >= 0)
            return 1;
        if (Len2(e) <= b)
            return 0;
        return Dot(e, d1) / std::sqrt(Len2(e) * Len2(d1)) > -0.707 ? 1 : 0;
    }
    c.p[1] = c.p[0];
    const TENG_Point g = Sub(c.p[2], c.p[0]);
    if (Dot(d3, g) >= 0)
        return 1;
    if (Len2(g) <= b || Len2(d3) <= b) {
        if (Len2(d3) >= b)
            return 0;
        c.p[2] = c.p[3];
        return 1;
    }
    return Dot(d3, g) / std::sqrt(Len2(d3) * Len2(g)) > -0.707 ? 1 : 0;
}

int TENG_SplitTameCurve(TENG_CurveRec& c, double a, double b, TENG_CurveRec& remainder, int& remainderTame)
{
    TENG_CurveRec probe = c;
    if (TENG_IsTameCurve(probe, a, b)) {
        c = probe;
        return 1;
    }
    const TENG_CurveRec whole = c;
    const auto tameBefore = [&](double t) {
        TENG_CurveRec part;
        TENG_SubCurve(whole, 0.0, t, part);
        return TENG_IsTameCurve(part, a, b) != 0;
    };
    const auto tameAfter = [&](double t) {
        TENG_CurveRec part;
        TENG_SubCurve(whole, t, 1.0, part);
        return TENG_IsTameCurve(part, a, b) != 0;
    };
    const auto finish = [&](double t, int tameRest) {
        TENG_SubCurve(whole, 0.0, t, c);
        TENG_SubCurve(whole, t, 1.0, remainder);
        TENG_IsTameCurve(c, a, b);
        TENG_IsTameCurve(remainder, a, b);
        remainderTame = tameRest;
        return 0;
    };
    double t = 0.5;
    int halvings = 0;
    while (!tameBefore(t) && halvings < 60) {
        t /= 2;
        ++halvings;
    }
    double best = t;
    if (tameAfter(t)) {
        TENG_SubCurve(whole, 0.0, t, c);
        TENG_SubCurve(whole, t, 1.0, remainder);
        remainderTame = 1;
        return 0;
    }
    double stepT = t;
    double probeT = t + stepT;
    for (int round = 0; round < 5; ++round) {
        stepT /= 2;
        const bool before = tameBefore(probeT), after = tameAfter(probeT);
        if (before && after) {
            TENG_SubCurve(whole, 0.0, probeT, c);
            TENG_SubCurve(whole, probeT, 1.0, remainder);
            remainderTame = 1;
            return 0;
        }
        if (before) {
            best = probeT;
            probeT += stepT;
        } else if (!after) {
            break;
        } else {
            probeT -= stepT;
        }
    }
    return finish(best, 0);
}

void TENG_ReparameterizeFit(const TENG_CurveRec& c, const TENG_Point* points, double* params, int n)
{
    const TENG_Point q0 = Sub(c.p[1], c.p[0]), q1 = Sub(c.p[2], c.p[1]), q2 = Sub(c.p[3], c.p[2]);
    const TENG_Point r0 = Sub(q1, q0), r1 = Sub(q2, q1);
    for (int i = 0; i < n; ++i) {
        const double u = params[i];
        TENG_Point b, d1, d2;
        TENG_EvalCurve(b, c, u);
        TENG_EvalDerivativeFromDiffs(d1, q0, q1, q2, u);
        TENG_EvalSecondFromDiffs(d2, r0, r1, u);
        const TENG_Point D = Sub(b, points[i]);
        const double den = Len2(d1) + Dot(D, d2);
        if (std::fabs(den) > 1e-10)
            params[i] = u - Dot(D, d1) / den;
    }
}

int TENG_FitCubic(const TENG_Point& t1, const TENG_Point& t2, const TENG_Point* points, int n, double* params,
                  double maxError, TENG_CurveRec& out)
{
    if (n < 2)
        return 0;
    const TENG_Point p0 = points[0], pn = points[n - 1];
    for (int attempt = 0;; ++attempt) {
        double C11 = 0, C22 = 0, C12 = 0, X1 = 0, X2 = 0;
        const double t1t2 = Dot(t1, t2);
        for (int i = 1; i < n - 1; ++i) {
            const double u = params[i], w = 1 - u;
            const double b0 = w * w * w, b1 = 3 * u * w * w, b2 = 3 * u * u * w, b3 = u * u * u;
            C11 += b1 * b1;
            C22 += b2 * b2;
            C12 += b1 * b2 * t1t2;
            X1 += b1 * (Dot(points[i], t1) - (b0 + b1) * Dot(p0, t1) - (b2 + b3) * Dot(pn, t1));
            X2 += b2 * (Dot(points[i], t2) - (b0 + b1) * Dot(p0, t2) - (b2 + b3) * Dot(pn, t2));
        }
        const double det = C11 * C22 - C12 * C12;
        if (!(std::fabs(det) >= 1e-10))
            return 0;
        const double a1 = (X1 * C22 - X2 * C12) / det, a2 = (X2 * C11 - X1 * C12) / det;
        out = TENG_CurveRec{{p0, {p0.x + a1 * t1.x, p0.y + a1 * t1.y}, {pn.x + a2 * t2.x, pn.y + a2 * t2.y}, pn}};
        double err = 0;
        for (int i = 1; i < n - 1; ++i) {
            TENG_Point b;
            TENG_EvalCurve(b, out, params[i]);
            const double e = Len2(Sub(b, points[i]));
            if (e > err)
                err = e;
        }
        if (err <= maxError * maxError)
            return a1 >= 0 && a2 <= 0 ? 1 : 2;
        if (attempt >= 3)
            return 0;
        TENG_ReparameterizeFit(out, points + 1, params + 1, n - 2);
    }
}
