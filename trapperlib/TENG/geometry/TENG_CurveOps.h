#pragma once
// Operations on whole cubic curves: evaluation and derivatives, unit tangents
// that survive degenerate handles, exact and control-polygon boxes, copies,
// sub-curves, the part of a curve between two points given as piece positions
// (a first line, a middle curve, a last line, with a mask of which were
// written: 1, 2, 4), the tame test and split that prepare curves for
// offsetting, and the least-squares fit of a cubic with fixed end tangents.
// Plain functions without state; failures are results (0), never exceptions.

#include <cstdint>

#include "TENG/geometry/TENG_Box.h"
#include "TENG/geometry/TENG_PathRecords.h"

// Curve-part mask bits of TENG_CurvePart.
inline constexpr int TENG_kPartFirstLine = 1;
inline constexpr int TENG_kPartCurve = 2;
inline constexpr int TENG_kPartLastLine = 4;

void TENG_EvalCurve(TENG_Point& out, const TENG_CurveRec& c, double t);
void TENG_EvalDerivative(TENG_Point& out, const TENG_CurveRec& c, double t);
void TENG_EvalSecondDerivative(TENG_Point& out, const TENG_CurveRec& c, double t);
void TENG_EvalDerivativeFromDiffs(TENG_Point& out, const TENG_Point& q0, const TENG_Point& q1, const TENG_Point& q2,
                                  double t);
void TENG_EvalSecondFromDiffs(TENG_Point& out, const TENG_Point& r0, const TENG_Point& r1, double t);
// 1 and the unit tangent at t; 0 when no direction can be found.
int TENG_CurveUnitTangent(const TENG_CurveRec& c, double t, double eps, TENG_Point& unit);
int TENG_CurveEndTangents(const TENG_CurveRec& c, double eps, TENG_Point& start, TENG_Point& startTangent,
                          TENG_Point& end, TENG_Point& endTangent);
// 1 when any control point lies farther than sqrt(e) from an end (P0-P3,
// P0-P1, P0-P2, P3-P1, P3-P2).
int TENG_CurveExceeds(const TENG_CurveRec& c, double e);
// The control-polygon box (flag set) or the exact extent of the curve.
void TENG_CurveBox(const TENG_CurveRec& c, int controlPolygon, TENG_Box& box);
void TENG_CopyCurve(TENG_CurveRec& dst, const TENG_CurveRec& src, int reverse);
void TENG_MakeCurve(TENG_CurveRec& out, const TENG_Point& p0, const TENG_Point& p1, const TENG_Point& p2,
                    const TENG_Point& p3);
// The curve restricted to [t0, t1].
void TENG_SubCurve(const TENG_CurveRec& c, double t0, double t1, TENG_CurveRec& out);
void TENG_CurvePart(const TENG_CurveRec& c, int fromStart, TENG_PiecePos startPos, double startT, int toEnd,
                    TENG_PiecePos endPos, double endT, int& mask, TENG_LineRec& firstLine, TENG_CurveRec& curve,
                    TENG_LineRec& lastLine);
// From a point to the end; mask 1 line, 2 curve.
void TENG_CurvePartAfter(const TENG_CurveRec& c, TENG_PiecePos pos, double t, int& mask, TENG_LineRec& firstLine,
                         TENG_CurveRec& curve);
// From the start to a point; mask 1 curve, 2 line.
void TENG_CurvePartBefore(const TENG_CurveRec& c, TENG_PiecePos pos, double t, int& mask, TENG_CurveRec& curve,
                          TENG_LineRec& line);
// May snap a handle shorter than sqrt(b) onto its end point.
int TENG_IsTameCurve(TENG_CurveRec& c, double a, double b);
int TENG_SplitTameCurve(TENG_CurveRec& c, double a, double b, TENG_CurveRec& remainder, int& remainderTame);
// 0 failure, 1 fit, 2 fit with a backward handle. params may be changed
// (reparametrisation).
int TENG_FitCubic(const TENG_Point& startTangent, const TENG_Point& endTangent, const TENG_Point* points, int n,
                  double* params, double maxError, TENG_CurveRec& out);
void TENG_ReparameterizeFit(const TENG_CurveRec& c, const TENG_Point* points, double* params, int n);
