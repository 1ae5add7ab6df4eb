#include "TENG/geometry/TENG_OffsetCurveFit.h"

#include <algorithm>
#include <cmath>

#include "TENG/geometry/TENG_CurveOps.h"
#include "TENG/geometry/TENG_OffsetSide.h"
#include "TENG/geometry/TENG_StrokeWork.h"

namespace {

TENG_Point OcfAdd(const TENG_Point& a, const TENG_Point& b) { return {a.x + b.x, a.y + b.y}; }
TENG_Point OcfSub(const TENG_Point& a, const TENG_Point& b) { return {a.x - b.x, a.y - b.y}; }
TENG_Point OcfScale(const TENG_Point& a, double k) { return {a.x * k, a.y * k}; }
double OcfDot(const TENG_Point& a, const TENG_Point& b) { return a.x * b.x + a.y * b.y; }
double OcfLen2(const TENG_Point& a) { return a.x * a.x + a.y * a.y; }

TENG_CurveRec OcfPieceCurve(const TENG_CurvePiece& piece)
{
    return TENG_CurveRec{{piece.ctrl[0], piece.ctrl[1], piece.ctrl[2], piece.ctrl[3]}};
}

// Point and right-hand unit normal of the piece at parameter u; 0 without a tangent.
int OcfSample(const TENG_CurvePiece& piece, double u, double tiny, TENG_Point& point, TENG_Point& normal)
{
    const TENG_CurveRec c = OcfPieceCurve(piece);
    TENG_EvalCurve(point, c, u);
    TENG_Point t;
    if (!TENG_CurveUnitTangent(c, u, tiny, t))
        return 0;
    normal = TENG_Point{t.y, -t.x};
    return 1;
}

// The offset sample of one side: right P + d N, left P - d N.
TENG_Point OcfOffset(const TENG_Point& p, const TENG_Point& n, double d, int right)
{
    return right ? OcfAdd(p, OcfScale(n, d)) : OcfSub(p, OcfScale(n, d));
}

TENG_Point OcfTangentOf(const TENG_Point& n) { return TENG_Point{-n.y, n.x}; }

// A straight curve between the offset ends of the piece: the last resort of
// a piece that can be halved no further.
void OcfAppendChord(const TENG_Point* points, const TENG_Point* normals, double d, int right, TENG_GVec& table)
{
    const TENG_Point a = OcfOffset(points[0], normals[0], d, right);
    const TENG_Point b = OcfOffset(points[4], normals[4], d, right);
    TENG_CurveRec& c = table.Append<TENG_CurveRec>();
    c = TENG_CurveRec{{a, OcfAdd(a, OcfScale(OcfSub(b, a), 1.0 / 3.0)), OcfAdd(a, OcfScale(OcfSub(b, a), 2.0 / 3.0)),
                       b}};
}

} // namespace

int TENG_FitOffsetPiece(const TENG_CurvePiece& piece, double d, TENG_Point* points, TENG_Point* normals, double h,
                        double tiny, TENG_CurveRec* right, TENG_CurveRec* left, int& approximated)
{
    if (!OcfSample(piece, 0.25, tiny, points[1], normals[1]) || !OcfSample(piece, 0.75, tiny, points[3], normals[3]))
        return -1;
    const TENG_Point ts = OcfTangentOf(normals[0]), te = OcfTangentOf(normals[4]);
    int mask = 0;
    for (int side = 0; side < 2; ++side) {
        TENG_CurveRec* out = side == 0 ? right : left;
        if (out == nullptr)
            continue;
        TENG_Point q[5];
        for (int i = 0; i < 5; ++i)
            q[i] = OcfOffset(points[i], normals[i], d, side == 0);
        double params[5] = {0.0, 0.25, 0.5, 0.75, 1.0};
        const int r = TENG_FitCubic(ts, te, q, 5, params, h, *out);
        // A backward handle meets the five samples but may loop or spike
        // between them: such a fit is taken only where halving has ended.
        if (r == 1 || (r == 2 && piece.pieces > 4095))
            mask |= side == 0 ? 1 : 2;
        if (r == 2 && piece.pieces > 4095)
            approximated = 1;
    }
    return mask;
}

int TENG_OffsetTinyPiece(const TENG_CurvePiece& piece, double d, const TENG_Point* points,
                         const TENG_Point* normals, double h, TENG_GVec* right, TENG_GVec* left)
{
    const double limit = std::min(0.5 * h, 0.1 * d);
    TENG_Box box;
    TENG_CurveBox(OcfPieceCurve(piece), 1, box);
    if (!(box.xmax - box.xmin <= limit && box.ymax - box.ymin <= limit))
        return 0;
    const TENG_Point guide{(box.xmin + box.xmax) / 2, (box.ymin + box.ymax) / 2};
    int mask = 0;
    for (int side = 0; side < 2; ++side) {
        TENG_GVec* table = side == 0 ? right : left;
        if (table == nullptr)
            continue;
        TENG_AppendArcBetween(OcfOffset(points[0], normals[0], d, side == 0), OcfTangentOf(normals[0]),
                              OcfOffset(points[4], normals[4], d, side == 0), OcfTangentOf(normals[4]), guide, h,
                              *table);
        mask |= side == 0 ? 1 : 2;
    }
    return mask;
}

namespace {

// Halvings one curve may spend (each after a failed fit); the pieces left
// when they run out are offset by their chords, so a curve that never fits
// costs bounded work.
constexpr int kOffsetFitBudget = 4096;

int OcfRecurse(const TENG_CurvePiece& piece, double d, TENG_Point* points, TENG_Point* normals, double h, double tiny,
               TENG_GVec* right, TENG_GVec* left, int& budget, int& fits)
{
    if (right == nullptr && left == nullptr)
        return 1;
    TENG_CurveRec fitRight, fitLeft;
    int approximated = 0;
    ++fits;
    const int r = TENG_FitOffsetPiece(piece, d, points, normals, h, tiny, right ? &fitRight : nullptr,
                                      left ? &fitLeft : nullptr, approximated);
    if (r < 0)
        return 0;
    int result = approximated ? 2 : 1;
    if (right != nullptr && (r & 1)) {
        right->Append<TENG_CurveRec>(fitRight);
        right = nullptr;
    }
    if (left != nullptr && (r & 2)) {
        left->Append<TENG_CurveRec>(fitLeft);
        left = nullptr;
    }
    if (right == nullptr && left == nullptr)
        return result;
    if (piece.pieces > 4095) {
        const int done = TENG_OffsetTinyPiece(piece, d, points, normals, h, right, left);
        if (done != 0) {
            result = 2;
            if (done & 1)
                right = nullptr;
            if (done & 2)
                left = nullptr;
            if (right == nullptr && left == nullptr)
                return result;
        }
    }
    if (piece.pieces >= TENG_kMaxPieces || --budget <= 0) {
        // Another halving would leave the piece numbers' range (or the fits
        // are spent): the chord of the offset stands for the piece.
        if (right != nullptr)
            OcfAppendChord(points, normals, d, 1, *right);
        if (left != nullptr)
            OcfAppendChord(points, normals, d, 0, *left);
        return 2;
    }
    TENG_CurvePiece first, second;
    TENG_HalvePiece(piece, &first, &second);
    TENG_Point p1[5] = {points[0], {}, points[1], {}, points[2]};
    TENG_Point n1[5] = {normals[0], {}, normals[1], {}, normals[2]};
    TENG_Point p2[5] = {points[2], {}, points[3], {}, points[4]};
    TENG_Point n2[5] = {normals[2], {}, normals[3], {}, normals[4]};
    const int a = OcfRecurse(first, d, p1, n1, h, tiny, right, left, budget, fits);
    if (a == 0)
        return 0;
    const int b = OcfRecurse(second, d, p2, n2, h, tiny, right, left, budget, fits);
    if (b == 0)
        return 0;
    if (result == 2)
        return 2;
    return std::max(a, b);
}

} // namespace

int TENG_OffsetPieceRecursive(const TENG_CurvePiece& piece, double d, TENG_Point* points, TENG_Point* normals,
                              double h, double tiny, TENG_GVec* right, TENG_GVec* left)
{
    // The curve's own limit, or what the stroke call has left (each halving
    // makes two more fits); with nothing left the piece is its chord.
    int budget = TENG_StrokeWork::FitsLeft(2 * kOffsetFitBudget) / 2;
    if (budget <= 0) {
        if (right != nullptr)
            OcfAppendChord(points, normals, d, 1, *right);
        if (left != nullptr)
            OcfAppendChord(points, normals, d, 0, *left);
        return 2;
    }
    int fits = 0;
    const int r = OcfRecurse(piece, d, points, normals, h, tiny, right, left, budget, fits);
    TENG_StrokeWork::SpendFits(fits);
    return r;
}

int TENG_OffsetCurveFit(const TENG_CurveRec& curve, double d, double h, double tol2, double measuringTolerance,
                        double tiny, TENG_GVec* right, TENG_GVec* left, TENG_OffsetEnds* rightEnds,
                        TENG_OffsetEnds* leftEnds)
{
    TENG_CurvePiece whole;
    TENG_InitPiece(curve, 0.0, whole);
    whole.flat = 0;
    TENG_Point points[5], normals[5];
    if (!OcfSample(whole, 0.0, tiny, points[0], normals[0]) || !OcfSample(whole, 0.5, tiny, points[2], normals[2]) ||
        !OcfSample(whole, 1.0, tiny, points[4], normals[4]))
        return -1;
    for (int side = 0; side < 2; ++side) {
        TENG_OffsetEnds* ends = side == 0 ? rightEnds : leftEnds;
        if (ends == nullptr)
            continue;
        ends->start = OcfOffset(points[0], normals[0], d, side == 0);
        ends->startTangent = OcfTangentOf(normals[0]);
        ends->end = OcfOffset(points[4], normals[4], d, side == 0);
        ends->endTangent = OcfTangentOf(normals[4]);
    }
    const int32_t rightCount = right ? right->count : 0;
    const int32_t leftCount = left ? left->count : 0;
    const int r = TENG_OffsetPieceRecursive(whole, d, points, normals, h, tiny, right, left);
    if (r == 0) {
        if (right)
            right->count = rightCount;
        if (left)
            left->count = leftCount;
        return 0;
    }
    if (right)
        TENG_TidyOffsetCurves(*right, rightCount, measuringTolerance, tol2, tiny * tiny);
    if (left)
        TENG_TidyOffsetCurves(*left, leftCount, measuringTolerance, tol2, tiny * tiny);
    return r;
}

void TENG_AppendArcBetween(const TENG_Point& a, const TENG_Point& tA, const TENG_Point& b, const TENG_Point& tB,
                           const TENG_Point& g, double h, TENG_GVec& curves)
{
    const double len = std::sqrt(OcfLen2(OcfSub(b, a)));
    if (!(len >= 1e-15))
        return;
    const TENG_Point u = OcfScale(OcfSub(b, a), 1.0 / len);
    const double c = OcfDot(u, tA);
    const double s = c * c <= 1.0 ? std::sqrt(1.0 - c * c) : 0.0;
    if (c * c <= 1.0 && s >= 1e-7) {
        const double radius = len / (2 * s);
        if (c > 0) {
            TENG_AppendArc(a, tA, b, tB, radius, h, nullptr, curves);
            return;
        }
        TENG_Point n{-u.y, u.x};
        if (OcfDot(OcfSub(tA, tB), n) < 0)
            n = OcfScale(n, -1.0);
        const TENG_Point mid = OcfScale(OcfAdd(a, b), 0.5);
        const TENG_Point m = OcfAdd(mid, OcfScale(n, std::sqrt(len * len / 4 + radius * radius) + radius));
        TENG_AppendArc(a, tA, m, u, radius, h, nullptr, curves);
        TENG_AppendArc(m, u, b, tB, radius, h, nullptr, curves);
        return;
    }
    if (c > 0) {
        curves.Append<TENG_CurveRec>(TENG_CurveRec{{a, a, b, b}});
        return;
    }
    const TENG_Point mid = OcfScale(OcfAdd(a, b), 0.5);
    const TENG_Point m = OcfAdd(mid, OcfScale(OcfSub(g, mid), 2.0));
    TENG_Point v{g.x - mid.x, mid.y - g.y};
    const double vl = std::sqrt(OcfLen2(v));
    v = vl > 0 ? OcfScale(v, 1.0 / vl) : u;
    if (OcfDot(v, u) < 0)
        v = OcfScale(v, -1.0);
    const double radius = std::sqrt(OcfLen2(OcfSub(a, g)));
    TENG_AppendArc(a, tA, m, v, radius, h, nullptr, curves);
    TENG_AppendArc(m, v, b, tB, radius, h, nullptr, curves);
}

void TENG_TidyOffsetCurves(TENG_GVec& curves, int32_t first, double measuringTolerance, double tol2, double tiny2)
{
    // Split, from the last new curve back to the first; each remainder is
    // inserted right after its curve and split again while it is not tame.
    for (int32_t i = curves.count - 1; i >= first; --i) {
        int32_t at = i;
        for (int guard = 0; guard < 64; ++guard) {
            TENG_CurveRec remainder;
            int remainderTame = 0;
            TENG_CurveRec c = curves.At<TENG_CurveRec>(at);
            const int tame = TENG_SplitTameCurve(c, measuringTolerance, tol2, remainder, remainderTame);
            curves.At<TENG_CurveRec>(at) = c;
            if (tame)
                break;
            curves.Shift(at + 1, 1);
            curves.At<TENG_CurveRec>(at + 1) = remainder;
            if (remainderTame)
                break;
            ++at;
        }
    }
    // Prune degenerate curves, keeping the chain connected.
    const int32_t n = curves.count - first;
    if (n <= 0)
        return;
    const TENG_Point chainStart = curves.At<TENG_CurveRec>(first).p[0];
    const TENG_Point chainEnd = curves.At<TENG_CurveRec>(curves.count - 1).p[3];
    const auto degenerate = [tiny2](const TENG_CurveRec& c) {
        return OcfLen2(OcfSub(c.p[1], c.p[0])) < tiny2 && OcfLen2(OcfSub(c.p[2], c.p[0])) < tiny2 &&
               OcfLen2(OcfSub(c.p[3], c.p[0])) < tiny2;
    };
    int32_t out = first;
    bool droppedBefore = false;
    bool lastDropped = false;
    for (int32_t i = first; i < curves.count; ++i) {
        TENG_CurveRec c = curves.At<TENG_CurveRec>(i);
        if (degenerate(c)) {
            droppedBefore = true;
            lastDropped = true;
            continue;
        }
        lastDropped = false;
        if (droppedBefore) {
            const TENG_Point to = out > first ? curves.At<TENG_CurveRec>(out - 1).p[3] : chainStart;
            const TENG_Point shift = OcfSub(to, c.p[0]);
            c.p[0] = OcfAdd(c.p[0], shift);
            c.p[1] = OcfAdd(c.p[1], shift);
            droppedBefore = false;
        }
        curves.At<TENG_CurveRec>(out++) = c;
    }
    if (out == first) {
        const TENG_Point m{chainStart.x <= chainEnd.x ? chainStart.x - std::sqrt(tiny2) : chainStart.x + std::sqrt(tiny2),
                           (chainStart.y + chainEnd.y) / 2};
        curves.count = first;
        curves.Append<TENG_CurveRec>(TENG_CurveRec{{chainStart, chainStart, m, m}});
        curves.Append<TENG_CurveRec>(TENG_CurveRec{{m, m, chainEnd, chainEnd}});
        return;
    }
    if (lastDropped) {
        TENG_CurveRec& c = curves.At<TENG_CurveRec>(out - 1);
        const TENG_Point shift = OcfSub(chainEnd, c.p[3]);
        c.p[2] = OcfAdd(c.p[2], shift);
        c.p[3] = OcfAdd(c.p[3], shift);
    }
    curves.count = out;
}

int TENG_CurveOffsetFolds(const TENG_CurveRec& curve, double dLeft, double dRight)
{
    constexpr int kSamples = 64;
    for (int i = 0; i <= kSamples; ++i) {
        const double t = static_cast<double>(i) / kSamples;
        TENG_Point v, a;
        TENG_EvalDerivative(v, curve, t);
        TENG_EvalSecondDerivative(a, curve, t);
        const double speed2 = OcfLen2(v);
        const double cross = v.x * a.y - v.y * a.x;  // curvature * speed^3, > 0 turning left
        const double inner = cross > 0 ? dLeft : dRight;
        if (!(inner > 0))
            continue;
        if (!(speed2 > 0))
            return 1;  // a cusp: every offset folds there
        // |kappa| * d > 1  <=>  |cross| * d > speed^3
        if (std::fabs(cross) * inner > speed2 * std::sqrt(speed2))
            return 1;
    }
    return 0;
}
