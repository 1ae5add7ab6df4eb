#pragma once
// Positions along sub-paths. A sub-path is a closed loop of segments; a place
// on it is a TENG_PathPosition (segment within the sub-path, piece position,
// chord parameter t). On a curve the point lies on the chord of the named
// piece, so it agrees with crossings computed on flat pieces. The loop wraps:
// after the last segment comes segment 0.
//
// Lengths use the flattened curve at the caller's tolerance (normally the
// geometry's pardlim); line lengths are exact. Nothing here allocates, throws
// or changes the tables.

#include <cstdint>
#include <limits>

#include "TENG/geometry/TENG_PathGeometry.h"

void TENG_PointAtPosition(TENG_Point& out, const TENG_SubPath& sp, const TENG_PathPosition& pos,
                          const TENG_PathGeometry& g);
void TENG_SubPathPointAt(TENG_Point& out, int32_t subPath, const TENG_PathPosition& pos, const TENG_PathGeometry& g);
// seg counts from the start of the slice `segs` (a sub-path's first segment).
void TENG_SegmentPointAt(TENG_Point& out, int32_t seg, TENG_PiecePos pos, double t, const TENG_Segment* segs,
                         const TENG_PathGeometry& g);
void TENG_SegmentStart(TENG_Point& out, const TENG_Segment& seg, const TENG_PathGeometry& g);
void TENG_SegmentEnd(TENG_Point& out, const TENG_Segment& seg, const TENG_PathGeometry& g);
// Length from a forward to b (once around the loop when b lies just before a).
// A caller that only compares the length with limit may pass it: the walk
// stops once it is past limit, and a length beyond limit comes back as some
// length beyond it, no longer than the whole one.
double TENG_DistanceAlong(const TENG_SubPath& sp, const TENG_PathPosition& a, const TENG_PathPosition& b,
                          const TENG_PathGeometry& g, double tolerance,
                          double limit = std::numeric_limits<double>::infinity());
// Walks length (forward when >= 0, backward when negative) from start. 1 with
// the end position; 0 when the loop is shorter, with the length left over
// (positive) written back.
int TENG_AdvancePosition(const TENG_SubPath& sp, const TENG_PathPosition& start, double& length,
                         const TENG_PathGeometry& g, double tolerance, TENG_PathPosition& out);
// The length the shorter way round (chosen by loop fractions), with sign -1
// when that way runs forward from p1 to p2 and +1 when it runs from p2 to p1;
// limit as for TENG_DistanceAlong.
double TENG_ShorterDistance(const TENG_SubPath& sp, const TENG_PathPosition& p1, const TENG_PathPosition& p2,
                            const TENG_PathGeometry& g, double tolerance, int& sign,
                            double limit = std::numeric_limits<double>::infinity());
// The direction of the loop over the chord of length |d| from start (retried
// once from a vertex when the chord bends); 1 when its straightness reaches
// minStraightness.
int TENG_ChordDirection(const TENG_PathGeometry& g, int32_t subPath, const TENG_PathPosition& start, double d,
                        TENG_Point& point, TENG_Point& unit, int retry, double minStraightness);
// The point and unit tangent at a position; 0 when no direction is found.
int TENG_TangentAt(const TENG_PathGeometry& g, int32_t subPath, int32_t seg, TENG_PiecePos pos, double t,
                   TENG_Point& point, TENG_Point& unit);
// Segment fraction (piece - 1 + t) / pieces of a position. Inline: ring
// walks compare positions millions of times per page.
inline double TENG_SegmentFraction(const TENG_PathPosition& p)
{
    const double n = TENG_PiecesOf(p.pos), k = TENG_PieceOf(p.pos);
    return n > 0 ? (k - 1 + p.t) / n : p.t;
}
