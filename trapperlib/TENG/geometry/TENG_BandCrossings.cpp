#include "TENG/geometry/TENG_BandCrossings.h"

#include <algorithm>
#include <cmath>

namespace {

bool ChordBandCrossing(double y, const TENG_Point& a, const TENG_Point& b, TENG_PiecePos pos, double h,
                       TENG_BandCrossing& out)
{
    if (TENG_ChordMissesBand(y, a.y, b.y, h))
        return false;
    const double ylo = std::min(a.y, b.y), yhi = std::max(a.y, b.y);
    const int dir = b.y > a.y ? 1 : -1;
    out = TENG_BandCrossing{};
    out.pieces = static_cast<uint16_t>(TENG_PiecesOf(pos));
    out.piece = static_cast<uint16_t>(TENG_PieceOf(pos));
    if (ylo > y - h && yhi < y + h) {
        out.dir = 0;
        out.endType = 0;
        out.x = (a.x + b.x) / 2;
        out.halfWidth = std::fabs(a.x - b.x) / 2;
        out.t = 0.5;
        return true;
    }
    const double delta = yhi - ylo;
    double t = (y - ylo) / delta;
    if (dir == -1)
        t = 1 - t;
    out.dir = dir;
    out.t = t;
    out.x = (1 - t) * a.x + t * b.x;
    out.halfWidth = (std::fabs(a.x - b.x) / delta + 1) * h;
    if (yhi >= y + h)
        out.endType = ylo <= y - h ? 0 : (dir == 1 ? 1 : 2);
    else
        out.endType = dir == 1 ? 2 : 1;
    return true;
}

struct BandRun {
    double y, h;
    TENG_BandCrossing* out;
    int capacity;
    int count;
    bool overflow;
};

void CurveInBand(BandRun& run, const TENG_CurvePiece& p)
{
    if (run.overflow)
        return;
    if (TENG_PieceIsLeaf(p)) {
        TENG_BandCrossing rec;
        if (ChordBandCrossing(run.y, p.ctrl[0], p.ctrl[3], TENG_PositionOf(p), run.h, rec)) {
            if (run.count >= run.capacity) {
                run.overflow = true;
                return;
            }
            run.out[run.count++] = rec;
        }
        return;
    }
    TENG_CurvePiece halves[2];
    TENG_HalvePiece(p, &halves[0], &halves[1]);
    int added[2] = {0, 0};
    const int start = run.count;
    for (int k = 0; k < 2; ++k) {
        const int before = run.count;
        // Flatness only for a half that reaches the band: most of a long
        // curve lies clear of it.
        if (TENG_CurveTouchesBand(run.y, halves[k], run.h)) {
            halves[k].flat = TENG_IsPieceFlat(halves[k], p.tolerance);
            CurveInBand(run, halves[k]);
        }
        if (run.overflow)
            return;
        added[k] = run.count - before;
    }
    const int nL = added[0], nR = added[1];
    if (nL + nR == 0)
        return;
    // The joint between the halves.
    const int c = nL > 0 ? run.out[start + nL - 1].endType : 0;
    const int d = nR > 0 ? run.out[start + nL].endType : 0;
    if (c != 2 && d != 1)
        return;
    TENG_BandCrossing* left = nullptr;
    TENG_BandCrossing* right = nullptr;
    if (nL > 0) {
        TENG_BandCrossing& l = run.out[start + nL - 1];
        const uint32_t ratio = l.pieces / halves[0].pieces;
        if (c == 2 || l.piece == ratio * halves[0].piece)
            left = &l;
    }
    if (nR > 0) {
        TENG_BandCrossing& r = run.out[start + nL];
        const uint32_t ratio = r.pieces / halves[1].pieces;
        if (d == 1 || static_cast<uint32_t>(r.piece - 1) == ratio * (halves[1].piece - 1u))
            right = &r;
    }
    int dropped = 0;
    TENG_SettleBandPair(left, right, dropped);
    if (dropped == 0)
        return;
    int w = left ? start + nL - 1 : start + nL;
    for (int i = w; i < run.count; ++i) {
        if (run.out[i].endType != -1)
            run.out[w++] = run.out[i];
    }
    run.count = w;
}

TENG_LineRec RotateLine(const TENG_LineRec& l)
{
    return TENG_LineRec{{{l.p[0].y, -l.p[0].x}, {l.p[1].y, -l.p[1].x}}};
}

}  // namespace

int TENG_LineBandCrossing(double y, const TENG_LineRec& line, TENG_BandCrossing& out, double h)
{
    return ChordBandCrossing(y, line.p[0], line.p[1], TENG_WholeCurve, h, out) ? 1 : 0;
}

int TENG_LineBandCrossingV(double x, const TENG_LineRec& line, TENG_BandCrossing& out, double h)
{
    return TENG_LineBandCrossing(-x, RotateLine(line), out, h);
}

int TENG_CurveTouchesBand(double y, const TENG_CurvePiece& piece, double h)
{
    bool allBelow = true, allAbove = true;
    for (const TENG_Point& p : piece.ctrl) {
        allBelow = allBelow && p.y <= y - h;
        allAbove = allAbove && p.y >= y + h;
    }
    return allBelow || allAbove ? 0 : 1;
}

int TENG_CurveBandCrossings(double y, const TENG_CurveRec& curve, TENG_BandCrossing* out, int capacity,
                            double tolerance, double h)
{
    // The band test reads the control points alone: a curve clear of the
    // band (most curves a ray passes) is left before its flatness is taken.
    if (TENG_CurveMissesBand(y, curve, h))
        return 0;
    TENG_CurvePiece p;
    TENG_InitPiece(curve, tolerance, p);
    BandRun run{y, h, out, capacity, 0, false};
    CurveInBand(run, p);
    return run.overflow ? -1 : run.count;
}

int TENG_CurveBandCrossingsV(double x, const TENG_CurveRec& curve, TENG_BandCrossing* out, int capacity,
                             double tolerance, double h)
{
    TENG_CurveRec r;
    for (int i = 0; i < 4; ++i)
        r.p[i] = {curve.p[i].y, -curve.p[i].x};
    return TENG_CurveBandCrossings(-x, r, out, capacity, tolerance, h);
}

void TENG_SettleBandPair(TENG_BandCrossing* left, TENG_BandCrossing* right, int& dropped)
{
    dropped = 0;
    const int a = left ? left->endType : -1;
    const int b = right ? right->endType : -1;
    const auto keep = [](TENG_BandCrossing* r) { r->endType = 0; };
    const auto drop = [&dropped](TENG_BandCrossing* r) {
        r->endType = -1;
        ++dropped;
    };
    if (a == 2 && b == 1) {
        if (left->dir != right->dir) {
            drop(left);
            drop(right);
        } else if (right->t <= 1 - left->t) {
            keep(left);
            drop(right);
        } else {
            drop(left);
            keep(right);
        }
    } else if (a == 2 && !right) {
        if (left->t > 1)
            drop(left);
        else
            keep(left);
    } else if (a == 2) {
        if (right->dir == 0 || right->dir == left->dir)
            drop(left);
        else
            keep(left);
    } else if (b == 1 && !left) {
        if (right->t < 0)
            drop(right);
        else
            keep(right);
    } else if (b == 1) {
        if (left->dir == 0 || left->dir == right->dir)
            drop(right);
        else
            keep(right);
    }
}
