#include "SSHD/SSHD_PatchOutline.h"

#include "GRPH/GRPH_CurveSegment.h"
#include "GRPH/GRPH_Path.h"
#include "GRPH/GRPH_PathOperator.h"
#include "REND/REND_Geometry.h"
#include "REND/REND_TensorPatch.h"

namespace {

// Whether the boundary p00 -> p03 -> p33 -> p30 already has the sense asked for.
bool RunsForward(const REND_TensorPatch& piece, bool counterClockwise) {
    const GRPH_Point quad[4] = {piece.GetPoint(0, 0), piece.GetPoint(0, 3), piece.GetPoint(3, 3),
                                piece.GetPoint(3, 0)};
    return REND_IsClockwise(quad, 4) != counterClockwise;
}

void Curve(GRPH_Path& path, const GRPH_CurveSegment& c) {
    path.AddCurveOperator(GRPH_PathOperator::CurveTo, c.p1, c.p2, c.p3);
}

}  // namespace

void SSHD_AppendPatchOutline(const REND_TensorPatch& piece, GRPH_Path& path, bool counterClockwise) {
    auto P = [&](int i, int j) { return piece.GetPoint(i, j); };
    path.AddPointOperator(GRPH_PathOperator::MoveTo, P(0, 0));
    if (RunsForward(piece, counterClockwise)) {
        path.AddCurveOperator(GRPH_PathOperator::CurveTo, P(0, 1), P(0, 2), P(0, 3));
        path.AddCurveOperator(GRPH_PathOperator::CurveTo, P(1, 3), P(2, 3), P(3, 3));
        path.AddCurveOperator(GRPH_PathOperator::CurveTo, P(3, 2), P(3, 1), P(3, 0));
        path.AddCurveOperator(GRPH_PathOperator::CurveTo, P(2, 0), P(1, 0), P(0, 0));
    } else {
        path.AddCurveOperator(GRPH_PathOperator::CurveTo, P(1, 0), P(2, 0), P(3, 0));
        path.AddCurveOperator(GRPH_PathOperator::CurveTo, P(3, 1), P(3, 2), P(3, 3));
        path.AddCurveOperator(GRPH_PathOperator::CurveTo, P(2, 3), P(1, 3), P(0, 3));
        path.AddCurveOperator(GRPH_PathOperator::CurveTo, P(0, 2), P(0, 1), P(0, 0));
    }
    path.AddOperator(GRPH_PathOperator::ClosePath);
}

void SSHD_AppendCurvedPatchOutline(const REND_TensorPatch& whole, const REND_TensorPatch& piece, GRPH_Path& path,
                                   bool counterClockwise) {
    auto W = [&](int i, int j) { return whole.GetPoint(i, j); };
    // The four sides of the piece in the order p00 -> p03 -> p33 -> p30 ->
    // p00: the whole patch's boundary curve with the parameters it runs
    // over, or a straight line when the side lies inside the patch.
    const GRPH_Point corner[4] = {piece.GetPoint(0, 0), piece.GetPoint(0, 3), piece.GetPoint(3, 3),
                                  piece.GetPoint(3, 0)};
    struct Side {
        bool onBoundary;
        GRPH_CurveSegment curve;
        double t0, t1;
    };
    const Side sides[4] = {
        {piece.u0 == 0, {W(0, 0), W(0, 1), W(0, 2), W(0, 3)}, piece.v0, piece.v1},
        {piece.v1 == 1, {W(0, 3), W(1, 3), W(2, 3), W(3, 3)}, piece.u0, piece.u1},
        {piece.u1 == 1, {W(3, 0), W(3, 1), W(3, 2), W(3, 3)}, piece.v1, piece.v0},
        {piece.v0 == 0, {W(0, 0), W(1, 0), W(2, 0), W(3, 0)}, piece.u1, piece.u0},
    };
    const bool forward = RunsForward(piece, counterClockwise);
    path.AddPointOperator(GRPH_PathOperator::MoveTo, corner[0]);
    for (int k = 0; k < 4; ++k) {
        // Backwards the sides come in the order 3, 2, 1, 0, each reversed.
        const int s = forward ? k : 3 - k;
        const Side& side = sides[s];
        const GRPH_Point& end = forward ? corner[(s + 1) % 4] : corner[s];
        if (side.onBoundary)
            Curve(path, forward ? side.curve.SubCurve(side.t0, side.t1) : side.curve.SubCurve(side.t1, side.t0));
        else
            path.AddPointOperator(GRPH_PathOperator::LineTo, end);
    }
    path.AddOperator(GRPH_PathOperator::ClosePath);
}
