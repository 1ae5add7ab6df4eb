#include "TENG/geometry/TENG_SegmentIntersection.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

inline double Dot(const TENG_Point& a, const TENG_Point& b) { return a.x * b.x + a.y * b.y; }
inline TENG_Point Sub(const TENG_Point& a, const TENG_Point& b) { return {a.x - b.x, a.y - b.y}; }
inline double Clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

TENG_Crossing NewCrossing()
{
    TENG_Crossing c{};
    c.bpart[0] = c.bpart[1] = TENG_WholeCurve;
    c.partner = -1;
    c.cldl = -1;
    return c;
}

struct Octagon {
    double lo[4], hi[4];
};

Octagon OctagonOf(const TENG_Point* pts, int n)
{
    Octagon o;
    for (int k = 0; k < 4; ++k) {
        o.lo[k] = 1e300;
        o.hi[k] = -1e300;
    }
    for (int i = 0; i < n; ++i) {
        const double v[4] = {pts[i].x, pts[i].y, pts[i].x + pts[i].y, pts[i].x - pts[i].y};
        for (int k = 0; k < 4; ++k) {
            o.lo[k] = std::min(o.lo[k], v[k]);
            o.hi[k] = std::max(o.hi[k], v[k]);
        }
    }
    return o;
}

int OctagonsMeet(const Octagon& a, const Octagon& b, double tol)
{
    for (int k = 0; k < 4; ++k) {
        const double t = k < 2 ? tol : tol * TENG_kSqrt2;
        if (!(a.lo[k] <= b.hi[k] + t && b.lo[k] <= a.hi[k] + t))
            return 0;
    }
    return 1;
}

// std::stable_sort's order; a short list (the usual case) is sorted by
// insertion, without the temporary buffer that std::stable_sort allocates.
template <typename T, typename Less>
void StableSortSmall(std::vector<T>& v, Less less)
{
    if (v.size() > 16) {
        std::stable_sort(v.begin(), v.end(), less);
        return;
    }
    for (std::size_t i = 1; i < v.size(); ++i) {
        T x = v[i];
        std::size_t j = i;
        for (; j > 0 && less(x, v[j - 1]); --j)
            v[j] = v[j - 1];
        v[j] = x;
    }
}

double ParamOn(const TENG_Crossing& c, int side)
{
    const double n = TENG_PiecesOf(c.bpart[side]), k = TENG_PieceOf(c.bpart[side]);
    return n > 0 ? (k - 1 + c.l[side]) / n : c.l[side];
}

// A chord longer than this (its squared length near the largest double) has
// no direction to measure along: a crossing on it would have no place.
constexpr double kTooLong = 1e150;

// The chord test itself, inlined into the line pair test (most calls come
// from there) and behind TENG_IntersectChords for everything else.
[[gnu::always_inline]] inline int ChordCrossings(const TENG_Point& a0, const TENG_Point& a1, const TENG_Point& b0,
                                                 const TENG_Point& b1, int32_t& count, TENG_Crossing* out,
                                                 int32_t capacity, double unit, double sameSide, double oppositeSide,
                                                 double minOverlap, double eps)
{
    const TENG_Point a = Sub(a1, a0), b = Sub(b1, b0);
    const double La = std::sqrt(Dot(a, a)), Lb = std::sqrt(Dot(b, b));
    const double big = 100 * eps;
    if (!(La >= eps) || !(Lb >= eps) || !(La < kTooLong) || !(Lb < kTooLong))
        return 1;
    const TENG_Point ua{a.x / La, a.y / La};
    const TENG_Point na{ua.y, -ua.x};
    const TENG_Point d0 = Sub(b0, a0), d1 = Sub(b1, a0);
    const double sB0 = Dot(d0, ua), sB1 = Dot(d1, ua);
    const double hB0 = Dot(d0, na), hB1 = Dot(d1, na);
    if ((sB0 < -big && sB1 < -big) || (sB0 > La + big && sB1 > La + big))
        return 1;
    const double w = sB1 < sB0 ? oppositeSide : sameSide;
    if ((hB0 > w && hB1 > w) || (hB0 < -w && hB1 < -w))
        return 1;

    // A proper crossing.
    const double hmax = std::max(hB0, hB1), hmin = std::min(hB0, hB1);
    if ((hmax + eps) * (hmin - eps) < 0 && hmax - hmin > eps) {
        const double u = hB0 / (hB0 - hB1);
        const double s = sB0 + (sB1 - sB0) * u;
        const double e = std::min((std::fabs((sB0 - sB1) / (hB0 - hB1)) + 1) * eps, big);
        if (s + e > 0 && s - e < La && u * Lb + e > 0 && u * Lb - e < Lb) {
            // Written straight into its slot: the same record as a new
            // crossing with these fields, without a zeroed copy moved in.
            if (count + 1 >= capacity) {
                ++count;
                return 0;
            }
            const double l0 = Clamp01(s / La), l1 = Clamp01(u);
            const TENG_Point pa{a0.x + l0 * a.x, a0.y + l0 * a.y};
            const TENG_Point pb{b0.x + l1 * b.x, b0.y + l1 * b.y};
            const TENG_Point mid{(pa.x + pb.x) / 2, (pa.y + pb.y) / 2};
            TENG_Crossing& c = out[count++];
            c.spath[0] = c.spath[1] = 0;
            c.seg[0] = c.seg[1] = 0;
            c.bpart[0] = c.bpart[1] = TENG_WholeCurve;
            c.l[0] = l0;
            c.l[1] = l1;
            c.xy[0] = c.xy[1] = mid;
            c.dir = hB1 > hB0 ? 1 : -1;
            c.partner = -1;
            c.cldl = -1;
        }
    }

    // A collinear overlap, with B oriented along A.
    // B's direction is needed only from here on, past the early returns.
    const TENG_Point ub{b.x / Lb, b.y / Lb};
    const bool same = sB1 >= sB0;
    const TENG_Point bs = same ? b0 : b1, be = same ? b1 : b0;
    const TENG_Point ubo = same ? ub : TENG_Point{-ub.x, -ub.y};
    const TENG_Point nb{ubo.y, -ubo.x};
    const double sBs = same ? sB0 : sB1, sBe = same ? sB1 : sB0;
    const double hBs = same ? hB0 : hB1, hBe = same ? hB1 : hB0;
    const TENG_Point e0 = Sub(a0, bs), e1 = Sub(a1, bs);
    const double sA0 = Dot(e0, ubo), sA1 = Dot(e1, ubo);
    const double hA0 = Dot(e0, nb), hA1 = Dot(e1, nb);
    if (std::fabs(sA1 - sA0) < std::fabs(hA1 - hA0))
        return 1;
    const double half = w / 2;
    const bool aStartOnB = std::fabs(hA0) < w && -half < sA0 && sA0 < Lb + eps;
    const bool bStartOnA = std::fabs(hBs) < w && -half < sBs && sBs < La + eps;
    if (!aStartOnB && !bStartOnA)
        return 1;
    const bool aEndOnB = std::fabs(hA1) < w && sA1 < half + Lb && sA1 > -eps;
    const bool bEndOnA = std::fabs(hBe) < w && sBe < half + La && sBe > -eps;
    if (!aEndOnB && !bEndOnA)
        return 1;
    double startA = std::max(0.0, sBs), endA = std::min(La, sBe);
    double startB = std::max(0.0, sA0), endB = std::min(Lb, sA1);
    double mean = ((endA - startA) + (endB - startB)) / 2;
    if (mean <= eps)
        return 1;
    const auto dist = [](const TENG_Point& p, const TENG_Point& q) {
        const TENG_Point d = Sub(p, q);
        return std::sqrt(Dot(d, d));
    };
    if (dist(a0, bs) < w)
        startA = startB = 0;
    if (dist(a1, be) < w) {
        endA = La;
        endB = Lb;
    }
    mean = ((endA - startA) + (endB - startB)) / 2;
    if (mean <= minOverlap)
        return 1;

    TENG_Crossing first = NewCrossing(), second = NewCrossing();
    first.l[0] = startA / La;
    first.l[1] = same ? startB / Lb : (Lb - startB) / Lb;
    first.dir = same ? 2 : -2;
    second.l[0] = endA / La;
    second.l[1] = same ? endB / Lb : (Lb - endB) / Lb;
    const double code = std::floor(10 * mean / unit + 0.5);
    second.dir = code < 2e9 ? 3 + static_cast<int32_t>(code) : 2000000000;
    constexpr double kApart = 1e-10;
    if (second.l[0] - first.l[0] < kApart) {
        if (second.l[0] > kApart)
            first.l[0] = second.l[0] - kApart;
        else
            second.l[0] = first.l[0] + kApart;
    }
    if (same) {
        if (second.l[1] - first.l[1] < kApart) {
            if (second.l[1] > kApart)
                first.l[1] = second.l[1] - kApart;
            else
                second.l[1] = first.l[1] + kApart;
        }
    } else if (first.l[1] - second.l[1] < kApart) {
        if (second.l[1] < 1 - kApart)
            first.l[1] = second.l[1] + kApart;
        else
            second.l[1] = first.l[1] - kApart;
    }
    for (TENG_Crossing* c : {&first, &second}) {
        c->xy[0] = {a0.x + c->l[0] * a.x, a0.y + c->l[0] * a.y};
        c->xy[1] = {b0.x + c->l[1] * b.x, b0.y + c->l[1] * b.y};
    }
    if (count + 2 >= capacity) {
        count += 2;
        return 0;
    }
    out[count++] = first;
    out[count++] = second;
    return 1;
}

}  // namespace

int TENG_IntersectChords(const TENG_Point& a0, const TENG_Point& a1, const TENG_Point& b0, const TENG_Point& b1,
                         int32_t& count, TENG_Crossing* out, int32_t capacity, double unit, double sameSide,
                         double oppositeSide, double minOverlap, double eps)
{
    return ChordCrossings(a0, a1, b0, b1, count, out, capacity, unit, sameSide, oppositeSide, minOverlap, eps);
}

int TENG_CurveLineMayMeet(const TENG_CurvePiece& piece, const TENG_LineRec& line, double tolerance)
{
    return OctagonsMeet(OctagonOf(piece.ctrl, 4), OctagonOf(line.p, 2), tolerance);
}

int TENG_CurvesMayMeet(const TENG_CurvePiece& a, const TENG_CurvePiece& b, double tolerance)
{
    return OctagonsMeet(OctagonOf(a.ctrl, 4), OctagonOf(b.ctrl, 4), tolerance);
}

int TENG_IntersectLines(const TENG_LineRec& a, const TENG_LineRec& b, int32_t& count, TENG_Crossing* out,
                        int32_t capacity, const TENG_IntersectTolerances& tol)
{
    count = 0;
    const double reach = tol.tau * std::max(tol.sameFactor, tol.oppositeFactor);
    const auto apart = [reach](double a0, double a1, double b0, double b1) {
        return std::min(b0, b1) > std::max(a0, a1) + reach || std::min(a0, a1) > std::max(b0, b1) + reach;
    };
    if (apart(a.p[0].x, a.p[1].x, b.p[0].x, b.p[1].x) || apart(a.p[0].y, a.p[1].y, b.p[0].y, b.p[1].y))
        return 1;
    const int result = ChordCrossings(a.p[0], a.p[1], b.p[0], b.p[1], count, out, capacity, tol.tau,
                                      tol.tau * tol.sameFactor, tol.tau * tol.oppositeFactor,
                                      tol.tau * tol.minOverlapFactor, tol.eps);
    if (!result)
        return 0;
    if (count == 3) {
        out[0] = out[1];
        out[1] = out[2];
        count = 2;
    }
    return 1;
}

namespace {

struct CurveLineRun {
    const TENG_LineRec* line;
    Octagon lineOctagon;  // the line's, taken once for the whole descent
    int curveSide;
    int32_t* count;
    TENG_Crossing* out;
    int32_t capacity;
    const TENG_IntersectTolerances* tol;
};

int CurveLinePiece(CurveLineRun& run, const TENG_CurvePiece& p)
{
    const TENG_IntersectTolerances& tol = *run.tol;
    if (TENG_PieceIsLeaf(p)) {
        const int32_t before = *run.count;
        const double t = p.tolerance;
        const TENG_Point& l0 = run.line->p[0];
        const TENG_Point& l1 = run.line->p[1];
        const int r = run.curveSide == 1
                          ? TENG_IntersectChords(p.ctrl[0], p.ctrl[3], l0, l1, *run.count, run.out, run.capacity, t,
                                                 t * tol.sameFactor, t * tol.oppositeFactor,
                                                 t * tol.minOverlapFactor, tol.eps)
                          : TENG_IntersectChords(l0, l1, p.ctrl[0], p.ctrl[3], *run.count, run.out, run.capacity, t,
                                                 t * tol.sameFactor, t * tol.oppositeFactor,
                                                 t * tol.minOverlapFactor, tol.eps);
        if (!r)
            return 0;
        const int side = run.curveSide == 1 ? 0 : 1;
        for (int32_t i = before; i < *run.count; ++i) {
            run.out[i].bpart[side] = TENG_PositionOf(p);
            run.out[i].bpart[1 - side] = TENG_WholeCurve;
        }
        return 1;
    }
    TENG_CurvePiece halves[2];
    TENG_HalvePiece(p, &halves[0], &halves[1]);
    const double reach = p.tolerance * std::max(tol.sameFactor, tol.oppositeFactor);
    for (TENG_CurvePiece& h : halves) {
        // Flatness only for a half that may meet the line: most do not.
        if (!OctagonsMeet(OctagonOf(h.ctrl, 4), run.lineOctagon, reach))
            continue;
        h.flat = TENG_IsPieceFlat(h, p.tolerance);
        if (!CurveLinePiece(run, h))
            return 0;
    }
    return 1;
}

// Piece pairs one curve pair may visit. Two ordinary curves need a few
// hundred (an arc of 2,000 points laid on its own copy about 4,000); overlapping
// huge or degenerate curves would otherwise visit up to
// 4^15 pairs. Past it the remaining pieces count as not meeting.
constexpr int64_t kCurvePairBudget = 5000;

// Piece pairs visited by all curve pairs since the last reset.
int64_t g_CurvePieceVisits = 0;

struct CurvesRun {
    int32_t* count;
    TENG_Crossing* out;
    int32_t capacity;
    const TENG_IntersectTolerances* tol;
    int64_t visits = 0;
};

int CurvePieces(CurvesRun& run, const TENG_CurvePiece& a, const TENG_CurvePiece& b)
{
    const TENG_IntersectTolerances& tol = *run.tol;
    ++g_CurvePieceVisits;
    if (++run.visits > kCurvePairBudget)
        return 1;
    const double t = std::min(a.tolerance, b.tolerance);
    const bool aLeaf = TENG_PieceIsLeaf(a), bLeaf = TENG_PieceIsLeaf(b);
    if (aLeaf && bLeaf) {
        const int32_t before = *run.count;
        if (!TENG_IntersectChords(a.ctrl[0], a.ctrl[3], b.ctrl[0], b.ctrl[3], *run.count, run.out, run.capacity, t,
                                  t * tol.sameFactor, t * tol.oppositeFactor, t * tol.minOverlapFactor, tol.eps))
            return 0;
        for (int32_t i = before; i < *run.count; ++i) {
            run.out[i].bpart[0] = TENG_PositionOf(a);
            run.out[i].bpart[1] = TENG_PositionOf(b);
        }
        return 1;
    }
    // The halves' octagons are taken once for the pairs they are in, and a
    // half's flatness only once a pair with it may meet.
    TENG_CurvePiece ah[2], bh[2];
    Octagon ao[2], bo[2];
    bool aPending[2] = {false, false}, bPending[2] = {false, false};
    int na = 1, nb = 1;
    if (aLeaf) {
        ah[0] = a;
    } else {
        TENG_HalvePiece(a, &ah[0], &ah[1]);
        aPending[0] = aPending[1] = true;
        na = 2;
    }
    if (bLeaf) {
        bh[0] = b;
    } else {
        TENG_HalvePiece(b, &bh[0], &bh[1]);
        bPending[0] = bPending[1] = true;
        nb = 2;
    }
    for (int i = 0; i < na; ++i)
        ao[i] = OctagonOf(ah[i].ctrl, 4);
    for (int i = 0; i < nb; ++i)
        bo[i] = OctagonOf(bh[i].ctrl, 4);
    const double reach = t * std::max(tol.sameFactor, tol.oppositeFactor);
    const int order[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const auto& o : order) {
        if (o[0] >= na || o[1] >= nb)
            continue;
        if (!OctagonsMeet(ao[o[0]], bo[o[1]], reach))
            continue;
        if (aPending[o[0]]) {
            ah[o[0]].flat = TENG_IsPieceFlat(ah[o[0]], a.tolerance);
            aPending[o[0]] = false;
        }
        if (bPending[o[1]]) {
            bh[o[1]].flat = TENG_IsPieceFlat(bh[o[1]], b.tolerance);
            bPending[o[1]] = false;
        }
        if (!CurvePieces(run, ah[o[0]], bh[o[1]]))
            return 0;
    }
    return 1;
}

}  // namespace

int TENG_IntersectCurveLine(const TENG_CurveRec& curve, const TENG_LineRec& line, int curveSide, int32_t& count,
                            TENG_Crossing* out, int32_t capacity, const TENG_IntersectTolerances& tol)
{
    count = 0;
    // The hull test first: it needs no flatness.
    const Octagon lineOctagon = OctagonOf(line.p, 2);
    if (!OctagonsMeet(OctagonOf(curve.p, 4), lineOctagon, tol.tau * std::max(tol.sameFactor, tol.oppositeFactor)))
        return 1;
    TENG_CurvePiece p;
    TENG_InitPiece(curve, tol.tau, p);
    CurveLineRun run{&line, lineOctagon, curveSide, &count, out, capacity, &tol};
    if (!CurveLinePiece(run, p)) {
        count = 0;
        return 0;
    }
    if (count >= 2)
        TENG_MergeCurveCrossings(count, out);
    return 1;
}

int TENG_IntersectCurves(const TENG_CurveRec& a, const TENG_CurveRec& b, int32_t& count, TENG_Crossing* out,
                         int32_t capacity, const TENG_IntersectTolerances& tol)
{
    count = 0;
    if (!OctagonsMeet(OctagonOf(a.p, 4), OctagonOf(b.p, 4), tol.tau * std::max(tol.sameFactor, tol.oppositeFactor)))
        return 1;
    TENG_CurvePiece pa, pb;
    TENG_InitPiece(a, tol.tau, pa);
    TENG_InitPiece(b, tol.tau, pb);
    CurvesRun run{&count, out, capacity, &tol, 0};
    if (!CurvePieces(run, pa, pb)) {
        count = 0;
        return 0;
    }
    if (count >= 2)
        TENG_MergeCurveCrossings(count, out);
    return 1;
}

int64_t TENG_CurvePieceVisits()
{
    return g_CurvePieceVisits;
}

void TENG_ResetCurvePieceVisits()
{
    g_CurvePieceVisits = 0;
}

int TENG_CompareCrossingsOnA(const TENG_Crossing& a, const TENG_Crossing& b)
{
    const double pa = ParamOn(a, 0), pb = ParamOn(b, 0);
    return pa < pb ? -1 : (pa > pb ? 1 : 0);
}

void TENG_MergeCurveCrossings(int32_t& count, TENG_Crossing* records)
{
    if (count < 2)
        return;
    // Working lists kept from call to call (one thread; never reentered).
    static std::vector<TENG_Crossing> singles, free, folded;
    static std::vector<std::pair<TENG_Crossing, TENG_Crossing>> pairs, kept;
    struct Box {
        double a0, a1, b0, b1;
    };
    static std::vector<Box> boxes;
    static std::vector<double> reach;
    singles.clear();
    free.clear();
    folded.clear();
    pairs.clear();
    kept.clear();
    for (int32_t i = 0; i < count; ++i) {
        if (std::abs(records[i].dir) == 1 || records[i].dir == 0) {
            singles.push_back(records[i]);
        } else if (std::abs(records[i].dir) == 2 && i + 1 < count) {
            pairs.emplace_back(records[i], records[i + 1]);
            ++i;
        }
    }
    const auto byA = [](const TENG_Crossing& x, const TENG_Crossing& y) { return TENG_CompareCrossingsOnA(x, y) < 0; };
    StableSortSmall(pairs, [&](const auto& x, const auto& y) { return byA(x.first, y.first); });
    for (const auto& n : pairs) {
        if (kept.empty()) {
            kept.push_back(n);
            continue;
        }
        auto& m = kept.back();
        const bool touch = n.first.dir == m.first.dir &&
                           TENG_PositionsTouch(m.second.bpart[0], n.first.bpart[0]) != 0 &&
                           TENG_PositionsTouch(m.second.bpart[1], n.first.bpart[1]) != 0;
        if (!touch) {
            kept.push_back(n);
            continue;
        }
        const double sgn = n.first.dir > 0 ? 1.0 : -1.0;
        const bool runsOn = ParamOn(m.second, 0) <= ParamOn(n.second, 0) && ParamOn(m.first, 0) <= ParamOn(n.first, 0) &&
                            sgn * ParamOn(m.second, 1) <= sgn * ParamOn(n.second, 1) &&
                            sgn * ParamOn(m.first, 1) <= sgn * ParamOn(n.first, 1);
        if (runsOn) {
            const int64_t code = static_cast<int64_t>(m.second.dir) + n.second.dir;
            m.second = n.second;
            m.second.dir = code > 2000000000 ? 2000000000 : static_cast<int32_t>(code);
        }
    }
    // Singles inside a retained overlap go. The overlaps' boxes on A, with
    // the tolerance as the test applies it; the overlaps come in the order of
    // their starts on A, so those that start early enough for a single are a
    // prefix, and the running largest end tells how far back one may still
    // reach it. Where the starts are out of order (not numbers), every box is
    // asked.
    boxes.clear();
    reach.clear();
    bool ordered = true;
    for (const auto& k : kept) {
        const double b0 = std::min(ParamOn(k.first, 1), ParamOn(k.second, 1));
        const double b1 = std::max(ParamOn(k.first, 1), ParamOn(k.second, 1));
        const Box box{ParamOn(k.first, 0) - 1e-7, ParamOn(k.second, 0) + 1e-7, b0 - 1e-7, b1 + 1e-7};
        ordered = ordered && (boxes.empty() || boxes.back().a0 <= box.a0);
        reach.push_back(reach.empty() ? box.a1 : std::max(reach.back(), box.a1));
        boxes.push_back(box);
    }
    for (const TENG_Crossing& s : singles) {
        const double sa = ParamOn(s, 0), sb = ParamOn(s, 1);
        const auto holds = [&](const Box& b) { return sa >= b.a0 && sa <= b.a1 && sb >= b.b0 && sb <= b.b1; };
        bool inside = false;
        if (ordered) {
            std::size_t k = static_cast<std::size_t>(
                std::partition_point(boxes.begin(), boxes.end(), [&](const Box& b) { return sa >= b.a0; }) -
                boxes.begin());
            while (k > 0 && !inside && !(reach[k - 1] < sa)) {
                --k;
                inside = holds(boxes[k]);
            }
        } else {
            for (const Box& b : boxes)
                if ((inside = holds(b)))
                    break;
        }
        if (!inside)
            free.push_back(s);
    }
    // Duplicates at piece joints fold into one (dir 0 when they disagree).
    if (free.size() >= 2) {
        StableSortSmall(free, byA);
        size_t g = 0;
        while (g < free.size()) {
            TENG_Crossing head = free[g];
            size_t k = g + 1;
            for (; k < free.size(); ++k) {
                const TENG_Point d = Sub(free[k].xy[0], head.xy[0]);
                if (!(Dot(d, d) < 1e-14 && TENG_PositionsTouch(free[k].bpart[0], head.bpart[0]) != 0 &&
                      TENG_PositionsTouch(free[k].bpart[1], head.bpart[1]) != 0))
                    break;
                if (free[k].dir != head.dir)
                    head.dir = 0;
            }
            folded.push_back(head);
            g = k;
        }
    } else {
        folded.assign(free.begin(), free.end());
    }
    int32_t n = 0;
    for (const TENG_Crossing& s : folded)
        records[n++] = s;
    for (const auto& k : kept) {
        records[n++] = k.first;
        records[n++] = k.second;
    }
    count = n;
}
