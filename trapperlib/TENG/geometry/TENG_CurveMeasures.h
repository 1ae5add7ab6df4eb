#pragma once
// Lengths, walks, flattening, area terms and distances on line records and
// cubic curves. Curve measures work on the flattened curve (the chords of its
// flat pieces at the caller's tolerance), so that lengths and positions agree
// with crossings computed on the same chords. A walk distance is passed by
// reference: what a walk does not consume stays in it.

#include <cstdint>

#include "TENG/core/TENG_GVec.h"
#include "TENG/geometry/TENG_Box.h"
#include "TENG/geometry/TENG_CurvePiece.h"
#include "TENG/geometry/TENG_PathRecords.h"

TENG_LineRec& TENG_MakeLine(TENG_LineRec& out, const TENG_Point& start, const TENG_Point& end);
inline void TENG_CopySegment(TENG_LineRec& dst, const TENG_LineRec& src, int reverse)
{
    const TENG_LineRec s = src;
    dst.p[0] = reverse ? s.p[1] : s.p[0];
    dst.p[1] = reverse ? s.p[0] : s.p[1];
}
// Inline: the two run for every piece of every contour the analysis writes.
inline void TENG_LinePointAt(TENG_Point& out, const TENG_LineRec& line, double t)
{
    out.x = (1 - t) * line.p[0].x + t * line.p[1].x;
    out.y = (1 - t) * line.p[0].y + t * line.p[1].y;
}
inline void TENG_SubLine(const TENG_LineRec& line, double a, double b, TENG_LineRec& out)
{
    TENG_Point s, e;
    TENG_LinePointAt(s, line, a);
    TENG_LinePointAt(e, line, b);
    out.p[0] = s;
    out.p[1] = e;
}
void TENG_LineBox(const TENG_LineRec& line, TENG_Box& box);
// 1 with the parameter where the walk ends (d becomes 0); 0 when the line is
// shorter than d (its length is taken off d).
int TENG_LineParamAtLength(const TENG_LineRec& line, double& d, int fromEnd, double& t);
double TENG_LineLengthTo(const TENG_LineRec& line, double t, int fromEnd);
double TENG_PointLineDistance(const TENG_Point& p, const TENG_LineRec& line);

// Appends the chords of the flat pieces to a table of TENG_LineRec, in order.
void TENG_FlattenCurve(const TENG_CurveRec& curve, double tolerance, TENG_GVec& lines);
int TENG_CurveParamAtLength(const TENG_CurveRec& curve, double tolerance, double& d, int fromEnd,
                            TENG_PiecePos& pos, double& t);
// Flattened length from the start (fromEnd 0) or from the end to the point;
// pos null: the whole flattened length.
double TENG_CurveLengthTo(const TENG_CurveRec& curve, double tolerance, const TENG_PiecePos* pos, double t,
                          int fromEnd);
// Over the chords: length += |P3 - P0|, area += (x3 - x0)(y0 + y3 - h). Summed
// over a closed run the area is -2 times the signed area (counter-clockwise
// positive, y up), i.e. twice the clockwise area.
void TENG_CurveLengthArea(const TENG_CurveRec& curve, double tolerance, double h, double& length, double& area);
double TENG_PointCurveDistance(const TENG_Point& p, const TENG_CurveRec& curve, double tolerance);
// 1 with the distance to the nearer end when that end is the nearest point of
// the control polygon's hull, else 0.
int TENG_EndPointDistance(const TENG_Point& p, const TENG_CurvePiece& piece, double& distance);
