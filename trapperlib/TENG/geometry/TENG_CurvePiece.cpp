#include "TENG/geometry/TENG_CurvePiece.h"

#include <cmath>
#include <utility>

#include "TENG/geometry/TENG_CurveOps.h"

void TENG_InitPiece(const TENG_CurveRec& curve, double tolerance, TENG_CurvePiece& out)
{
    for (int i = 0; i < 4; ++i)
        out.ctrl[i] = curve.p[i];
    out.pieces = 1;
    out.piece = 1;
    out.tolerance = tolerance;
    out.flat = TENG_IsPieceFlat(out, tolerance);
}

void TENG_HalvePiece(const TENG_CurvePiece& in, TENG_CurvePiece* left, TENG_CurvePiece* right)
{
    const TENG_Point p0 = in.ctrl[0], p1 = in.ctrl[1], p2 = in.ctrl[2], p3 = in.ctrl[3];
    const TENG_Point a{(p0.x + p1.x) / 2, (p0.y + p1.y) / 2};
    const TENG_Point b{(p1.x + p2.x) / 2, (p1.y + p2.y) / 2};
    const TENG_Point c{(p2.x + p3.x) / 2, (p2.y + p3.y) / 2};
    const TENG_Point d{(a.x + b.x) / 2, (a.y + b.y) / 2};
    const TENG_Point e{(b.x + c.x) / 2, (b.y + c.y) / 2};
    const TENG_Point m{(d.x + e.x) / 2, (d.y + e.y) / 2};
    const uint16_t pieces = static_cast<uint16_t>(in.pieces * 2);
    const uint16_t piece = in.piece;
    const int32_t flat = in.flat;
    const double tolerance = in.tolerance;
    if (left) {
        left->ctrl[0] = p0;
        left->ctrl[1] = a;
        left->ctrl[2] = d;
        left->ctrl[3] = m;
        left->pieces = pieces;
        left->piece = static_cast<uint16_t>(2 * piece - 1);
        left->flat = flat;
        left->tolerance = tolerance;
    }
    if (right) {
        right->ctrl[0] = m;
        right->ctrl[1] = e;
        right->ctrl[2] = c;
        right->ctrl[3] = p3;
        right->pieces = pieces;
        right->piece = static_cast<uint16_t>(2 * piece);
        right->flat = flat;
        right->tolerance = tolerance;
    }
}

namespace {

struct FlatTerms {
    double L2, c1, c2;
    int rule;  // 1 or 2 when flat, 0 when not
};

FlatTerms FlatnessOf(const TENG_CurvePiece& p, double tau)
{
    const TENG_Point p0 = p.ctrl[0];
    const double dx = p.ctrl[3].x - p0.x, dy = p.ctrl[3].y - p0.y;
    const double q1x = p.ctrl[1].x - p0.x, q1y = p.ctrl[1].y - p0.y;
    const double q2x = p.ctrl[2].x - p0.x, q2y = p.ctrl[2].y - p0.y;
    FlatTerms f{};
    f.L2 = dx * dx + dy * dy;
    f.c1 = q1x * dy - q1y * dx;
    f.c2 = q2x * dy - q2y * dx;
    const double tau2 = tau * tau;
    const double q1sq = q1x * q1x + q1y * q1y, q2sq = q2x * q2x + q2y * q2y;
    const double small = TENG_kDegenerateFactor * tau2;
    if (f.L2 < small && q2sq < small && q1sq < small) {
        f.rule = 1;
        return f;
    }
    const double c1s = f.c1 * f.c1, c2s = f.c2 * f.c2;
    const double proj1 = q1x * dx + q1y * dy, proj2 = q2x * dx + q2y * dy;
    const double cmax = c1s > c2s ? c1s : c2s;
    if (c1s <= tau2 * f.L2 && c2s <= tau2 * f.L2 && cmax <= TENG_kFlatRelLimit * f.L2 && proj1 >= -1e-7 &&
        proj2 <= f.L2 + 1e-7 && proj1 <= 1.00000001 * proj2)
        f.rule = 2;
    return f;
}

}  // namespace

int TENG_IsPieceFlat(const TENG_CurvePiece& piece, const double& tolerance)
{
    return FlatnessOf(piece, tolerance).rule != 0 ? 1 : 0;
}

int TENG_FlatPieceBand(const TENG_CurvePiece& piece, double tolerance, double& width, TENG_LineRec& band)
{
    const FlatTerms f = FlatnessOf(piece, tolerance);
    if (f.rule == 0)
        return 0;
    const double L = std::sqrt(f.L2);
    double w = 0, m = 0;
    if (f.c1 * f.c2 >= 0) {
        const double a1 = std::fabs(f.c1), a2 = std::fabs(f.c2);
        const double cmax = f.rule == 2 ? (a1 > a2 ? a1 : a2) : a1;
        w = L > 0 ? cmax / L : 0.0;
        m = (f.c1 < 0 || f.c2 < 0) ? -cmax / 2 : cmax / 2;
    } else {
        w = L > 0 ? std::fabs(f.c1 - f.c2) / L : 0.0;
        m = (f.c1 + f.c2) / 2;
    }
    const double dx = piece.ctrl[3].x - piece.ctrl[0].x, dy = piece.ctrl[3].y - piece.ctrl[0].y;
    const double k = f.L2 > 0 ? m / f.L2 : 0.0;
    const double sx = k * dy, sy = -k * dx;
    band.p[0] = {piece.ctrl[0].x + sx, piece.ctrl[0].y + sy};
    band.p[1] = {piece.ctrl[3].x + sx, piece.ctrl[3].y + sy};
    width = w;
    return 1;
}

void TENG_EndFlatPiece(const TENG_CurvePiece& piece, int whichEnd, TENG_PiecePos& pos, TENG_Point& point)
{
    TENG_CurvePiece p = piece;
    if (!p.flat) {
        while (p.pieces < TENG_kMaxPieces) {
            if (whichEnd == 0)
                TENG_HalvePiece(p, &p, nullptr);
            else
                TENG_HalvePiece(p, nullptr, &p);
            if (TENG_IsPieceFlat(p, piece.tolerance))
                break;
        }
    }
    pos = TENG_PositionOf(p);
    point = whichEnd == 0 ? p.ctrl[3] : p.ctrl[0];
}

void TENG_EndFlatPieceOfCurve(const TENG_CurveRec& curve, double tolerance, int whichEnd, TENG_PiecePos& pos,
                              TENG_Point& point)
{
    TENG_CurvePiece p;
    TENG_InitPiece(curve, tolerance, p);
    TENG_EndFlatPiece(p, whichEnd, pos, point);
}

void TENG_PieceEndPoints(const TENG_CurveRec& curve, TENG_PiecePos pos, TENG_Point& start, TENG_Point& end)
{
    const double n = TENG_PiecesOf(pos), k = TENG_PieceOf(pos);
    TENG_EvalCurve(start, curve, (k - 1) / n);
    TENG_EvalCurve(end, curve, k / n);
}

void TENG_PieceChordPoint(TENG_Point& out, const TENG_CurveRec& curve, TENG_PiecePos pos, double t)
{
    TENG_Point a, b;
    TENG_PieceEndPoints(curve, pos, a, b);
    out.x = (1 - t) * a.x + t * b.x;
    out.y = (1 - t) * a.y + t * b.y;
}

int TENG_PositionsTouch(TENG_PiecePos a, TENG_PiecePos b)
{
    uint32_t na = TENG_PiecesOf(a), ka = TENG_PieceOf(a);
    uint32_t nb = TENG_PiecesOf(b), kb = TENG_PieceOf(b);
    if (na == nb) {
        if (ka == kb)
            return 2;
        return (ka + 1 == kb || kb + 1 == ka) ? 1 : 0;
    }
    if (na > nb) {
        std::swap(na, nb);
        std::swap(ka, kb);
    }
    if (na == 0)
        return 0;
    const uint32_t r = nb / na;
    return (kb == ka * r + 1 || kb == (ka - 1) * r) ? 1 : 0;
}

int TENG_PositionsTouchOnSubPath(int32_t segA, TENG_PiecePos a, int32_t segB, TENG_PiecePos b, int32_t segCount)
{
    if (segA == segB)
        return TENG_PositionsTouch(a, b);
    if (segCount <= 0)
        return 0;
    const auto isLast = [](TENG_PiecePos p) { return TENG_PieceOf(p) == TENG_PiecesOf(p); };
    const auto isFirst = [](TENG_PiecePos p) { return TENG_PieceOf(p) == 1; };
    if (segB == (segA + 1) % segCount)
        return isLast(a) && isFirst(b) ? 1 : 0;
    if (segA == (segB + 1) % segCount)
        return isLast(b) && isFirst(a) ? 1 : 0;
    return 0;
}

int TENG_ComparePositions(TENG_PiecePos a, TENG_PiecePos b)
{
    const uint32_t na = TENG_PiecesOf(a), ka = TENG_PieceOf(a);
    const uint32_t nb = TENG_PiecesOf(b), kb = TENG_PieceOf(b);
    if (na != nb) {
        // ka / na > kb / nb, compared exactly in integers.
        return static_cast<uint64_t>(ka) * nb > static_cast<uint64_t>(kb) * na ? 1 : -1;
    }
    if (ka > kb)
        return 1;
    if (ka < kb)
        return -1;
    return 0;
}
