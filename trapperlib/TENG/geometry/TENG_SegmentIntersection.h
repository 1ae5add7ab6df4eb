#pragma once
// Where two segments of the engine's paths meet: line with line, curve with
// line, curve with curve. Curves are halved into pieces, pruned by an octagon
// overlap test (ranges of x, y, x + y and x - y), and the flat pieces are met
// as straight chords. Two kinds of meeting come out as TENG_Crossing records:
// a proper crossing (dir +-1, both points the midpoint of the two computed
// points) and a collinear overlap, a pair of records (first dir +2 same way
// or -2 opposite ways, second dir the length code 3 + round(10 L / unit)).
// spath, seg, partner and cldl are left for the path-set code.
//
// Every recursion stops after 15 halvings; a curve pair visits at most 5,000
// pairs of pieces (overlapping huge or degenerate curves), the rest counting
// as not meeting.
//
// Results go into a caller's array with a capacity; the array never holds
// more than capacity - 1 records. A meeting that needs more makes the
// operation return 0 (the caller grows its table and runs the pair again).

#include <cstdint>

#include "TENG/geometry/TENG_CurvePiece.h"
#include "TENG/geometry/TENG_PathRecords.h"

// The tolerance set of the entry operations: base tolerance (pieces are made
// flat at it; other distances are multiples of it), zero length, the side
// factors for overlaps running the same and opposite ways, and the
// minimum-overlap factor.
struct TENG_IntersectTolerances {
    double tau;
    double eps;
    double sameFactor;
    double oppositeFactor;
    double minOverlapFactor;
};

int TENG_IntersectChords(const TENG_Point& a0, const TENG_Point& a1, const TENG_Point& b0, const TENG_Point& b1,
                         int32_t& count, TENG_Crossing* out, int32_t capacity, double unit, double sameSide,
                         double oppositeSide, double minOverlap, double eps);
// count is set to 0 at entry.
int TENG_IntersectLines(const TENG_LineRec& a, const TENG_LineRec& b, int32_t& count, TENG_Crossing* out,
                        int32_t capacity, const TENG_IntersectTolerances& tol);
// curveSide 1: the curve is side A (1); 2: the line is side A.
int TENG_IntersectCurveLine(const TENG_CurveRec& curve, const TENG_LineRec& line, int curveSide, int32_t& count,
                            TENG_Crossing* out, int32_t capacity, const TENG_IntersectTolerances& tol);
int TENG_IntersectCurves(const TENG_CurveRec& a, const TENG_CurveRec& b, int32_t& count, TENG_Crossing* out,
                         int32_t capacity, const TENG_IntersectTolerances& tol);
int TENG_CurveLineMayMeet(const TENG_CurvePiece& piece, const TENG_LineRec& line, double tolerance);
int TENG_CurvesMayMeet(const TENG_CurvePiece& a, const TENG_CurvePiece& b, double tolerance);
// Joins overlap stretches that continue across pieces, drops crossings inside
// an overlap and folds duplicates found at piece joints; singles first, then
// the overlap pairs.
void TENG_MergeCurveCrossings(int32_t& count, TENG_Crossing* records);
// Piece pairs that curve pairs have visited since the last reset: the work
// counter by which a whole crossing search bounds itself.
int64_t TENG_CurvePieceVisits();
void TENG_ResetCurvePieceVisits();
// By the curve parameter on side A, (piece - 1 + t) / pieces.
int TENG_CompareCrossingsOnA(const TENG_Crossing& a, const TENG_Crossing& b);
