#pragma once
// The offset of a cubic at a constant distance, approximated by a chain of
// cubics on one or both sides. The curve is sampled at five parameters of a
// piece (points and unit normals); one cubic with the offset end tangents is
// fitted through the five offset samples per side, and a piece whose fit
// misses the tolerance is halved. Pieces that become tiny are replaced by
// circular arcs; the finished chain is split into tame curves and rid of
// degenerate ones.
//
// Sides are curve tables (TENG_CurveRec): the right table receives P + d N,
// the left table P - d N, N = (T.y, -T.x) the right-hand unit normal.
//
// A fit with a backward handle meets the samples but may loop between them;
// it is taken only for tiny pieces (4096 pieces and more). Halving stops at
// 15 halvings (the piece numbers' 16-bit range) and after 4096 fits per
// curve (fewer when the open stroke account, TENG_StrokeWork, has fewer
// left; the fits made are spent from it); a piece still not fitted then is offset by the straight curve
// between its offset ends, and the result says an approximation was made.
//
// Results: 0 failure (nothing added), 1 done, 2 done with approximations, -1
// no tangent at one of the first samples (nothing added).

#include <cstdint>

#include "TENG/core/TENG_GVec.h"
#include "TENG/geometry/TENG_CurvePiece.h"
#include "TENG/geometry/TENG_PathRecords.h"

// Offset start and end of one side with their unit tangents.
struct TENG_OffsetEnds {
    TENG_Point start, startTangent, end, endTangent;
};

int TENG_OffsetCurveFit(const TENG_CurveRec& curve, double d, double h, double tol2, double measuringTolerance,
                        double tiny, TENG_GVec* right, TENG_GVec* left, TENG_OffsetEnds* rightEnds,
                        TENG_OffsetEnds* leftEnds);

// samples[0], [2], [4] (points and normals) set by the caller; [1] and [3]
// are made by the fit.
int TENG_OffsetPieceRecursive(const TENG_CurvePiece& piece, double d, TENG_Point* points, TENG_Point* normals,
                              double h, double tiny, TENG_GVec* right, TENG_GVec* left);
// Mask of the sides fitted (1 right, 2 left); -1 when a tangent fails.
int TENG_FitOffsetPiece(const TENG_CurvePiece& piece, double d, TENG_Point* points, TENG_Point* normals, double h,
                        double tiny, TENG_CurveRec* right, TENG_CurveRec* left, int& approximated);
// Mask of the sides replaced by arcs (0 when the piece is not tiny).
int TENG_OffsetTinyPiece(const TENG_CurvePiece& piece, double d, const TENG_Point* points,
                         const TENG_Point* normals, double h, TENG_GVec* right, TENG_GVec* left);
// Appends one to four curves approximating the arc from A (leaving along tA)
// to B (arriving along tB); G guides a turn back.
void TENG_AppendArcBetween(const TENG_Point& a, const TENG_Point& tA, const TENG_Point& b, const TENG_Point& tB,
                           const TENG_Point& g, double h, TENG_GVec& curves);
// Splits the curves from `first` on into tame curves and drops degenerate ones.
void TENG_TidyOffsetCurves(TENG_GVec& curves, int32_t first, double measuringTolerance, double tol2, double tiny2);

// 1 when an offset of the curve at dLeft (side +1) or dRight (side -1) folds
// back on itself: somewhere on the inner side of a bend the radius of
// curvature is below the distance, or the curve has a cusp. Such an offset
// makes a swallowtail that the nonzero rule would punch out of the stroke.
int TENG_CurveOffsetFolds(const TENG_CurveRec& curve, double dLeft, double dRight);
