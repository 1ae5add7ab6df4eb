#pragma once
// One side of a stroke outline: the offsets of the centre-line segments, the
// joins at its vertices (miter, round, bevel), the trimming of inner corners,
// caps and the circular arcs of round joins and caps. Everything appends to a
// target geometry's segment, line and curve tables.
//
// An inner corner first gets two corner lines through the vertex; the offsets
// on both sides of it are then cut at their crossing and the corner lines
// removed. A corner without exactly one crossing keeps its corner lines (the
// outline overlaps itself there, still correct under the nonzero rule) and
// counts as unresolved.
//
// tiny = 0.01 h is the shortest usable segment and the snap distance; tol2 =
// 0.01 h^2 is handed to the curve offset.

#include <cstdint>

#include "TENG/geometry/TENG_PathGeometry.h"
#include "TENG/geometry/TENG_StrokeRequest.h"

// Appends the line shifted by s d (-t.y, t.x) (a copy when d < 1e-20).
void TENG_OffsetLine(const TENG_LineRec& line, const TENG_Point& t, int s, double d, TENG_PathGeometry& target);
// 0 failure, 1 done, 2 approximated, -1 no tangent.
int TENG_OffsetCurve(const TENG_CurveRec& curve, int s, double d, double h, double tol2, double measuringTolerance,
                     double tiny, TENG_PathGeometry& target);
// Appends the join at P; cornerMark is the segment count after the corner
// lines of an inner corner, else 0.
void TENG_AppendJoin(const TENG_Point& p, const TENG_Point& t1, const TENG_Point& t2, int s, double d,
                     int32_t join, double miterCosLimit, double h, double tiny, TENG_PathGeometry& target,
                     int32_t& cornerMark);
// A miter, round or bevel join from A to B.
void TENG_AppendOuterJoin(const TENG_Point& a, const TENG_Point& t1, const TENG_Point& b, const TENG_Point& t2,
                          double d, int32_t join, double miterCosLimit, double h, TENG_PathGeometry& target);
// Cuts piece p (before the corner lines p + 1, p + 2) and piece c at their one
// crossing; the segment count shrinks by what was removed.
void TENG_TrimInnerCorner(int32_t c, int32_t p, TENG_PathGeometry& target, double tiny, double measuringTolerance);
// Cap from A to B, u the unit direction out of the stroke, w its width.
void TENG_AppendCap(const TENG_Point& a, const TENG_Point& b, const TENG_Point& u, double w, int32_t cap, double h,
                    TENG_PathGeometry& target, int32_t* segmentsOut);
// Curves for the arc from A along tA to B along tB; segments too when
// withSegments.
void TENG_AppendArc(const TENG_Point& a, const TENG_Point& tA, const TENG_Point& b, const TENG_Point& tB, double r,
                    double h, TENG_PathGeometry* withSegments, TENG_GVec& curves);
// Reverses n segments from `first` on, geometry and order.
void TENG_ReverseSegments(TENG_PathGeometry& target, int32_t first, int32_t n);
// Appends the offset of the runs on side s; reversed for s < 0.
void TENG_OffsetSide(int s, int closed, const TENG_StrokeRun* runs, int32_t runCount, TENG_PathGeometry& target,
                     double d, int32_t join, double miterCosLimit, double h, double measuringTolerance,
                     int32_t* segmentsOut, int32_t* firstIndexOut, int32_t* lastIndexOut, int32_t* unresolvedOut);
// Geometry of the k-th segment over all runs (0 when k lies beyond them).
const TENG_Segment* TENG_RunSegment(const TENG_StrokeRun* runs, int32_t runCount, int32_t k,
                                    const TENG_StrokeRun** run);
