#pragma once
// Free functions over GRPH_Path: flattening, clipping, length and centre, and the
// vertex editing and marker paths of the trap editor's view.

#include "GRPH/GRPH_CurveSegment.h"
#include "GRPH/GRPH_LineSegment.h"
#include "GRPH/GRPH_Path.h"
#include "GRPH/GRPH_Point.h"
#include "GRPH/GRPH_Rect.h"

#include <cstdint>

// Curves are split at most this many times in a row (2^16 pieces of one curve),
// so a tolerance that is not positive still ends.
inline constexpr int GRPH_kMaxCurveSplitDepth = 16;

// Flattening and measuring.
// Flat when 30 (L - C)^2 / A <= tolerance, with C the chord, L the control polygon
// length and A = (L + C) / 2 + 1/65535 (handed back as the weight).
bool GRPH_IsCurveFlat(const GRPH_CurveSegment& curve, double tolerance, double* weight = nullptr);
void GRPH_FlattenCurve(const GRPH_CurveSegment& curve, GRPH_Path& path, double tolerance);
// Result becomes the source with every curve flattened (fill rule 0); source and
// result may be the same path.
void GRPH_FlattenPath(const GRPH_Path& source, bool closeAtEnd, GRPH_Path& result, double tolerance);
void GRPH_CurveCenter(const GRPH_CurveSegment& curve, GRPH_Point& centre, double& weight, double tolerance);
void GRPH_LineLengthAndCenter(const GRPH_LineSegment& line, GRPH_Point& midpoint, double& length);
void GRPH_PathLengthAndCenter(const GRPH_Path& path, bool closeAtEnd, GRPH_Point& centre, double& length,
                              double tolerance);
// Distance from p to the segment a-b. angle is -1 when the nearest point lies
// inside the segment, otherwise the angle (radians) at the nearest end between
// the segment and the direction to p.
double GRPH_DistanceToSegment(const GRPH_Point& p, const GRPH_Point& a, const GRPH_Point& b, double& angle);

// Clipping against a rectangle with x0 <= x1 and y0 <= y1.
enum : int { GRPH_kClipLeft = 1, GRPH_kClipRight = 2, GRPH_kClipBelow = 4, GRPH_kClipAbove = 8 };
int GRPH_ClipOutcode(const GRPH_Point& p, const GRPH_Rect& r);
// Keeps the part of the parameter range [t0, t1] where p t >= q; false when none.
bool GRPH_ClipParameter(double p, double q, double& t0, double& t1);
bool GRPH_ClipLine(const GRPH_LineSegment& line, const GRPH_Rect& r, GRPH_Path& path);
bool GRPH_ClipCurve(const GRPH_CurveSegment& curve, const GRPH_Rect& r, GRPH_Path& path, double tolerance);
// Appends the visible parts of the source to the result; true when operators were added.
bool GRPH_ClipPath(const GRPH_Path& source, bool closeAtEnd, const GRPH_Rect& r, GRPH_Path& result,
                   double tolerance);

// Editing and hit testing.
void GRPH_SetPathPoint(GRPH_Path& path, int operatorIndex, int k, const GRPH_Point& point);
// The first operator from firstIndex whose representative point (end point of a
// curve, the point of MoveTo and LineTo, the centre of a Rect) is off the origin.
int GRPH_FirstNonOriginOperator(const GRPH_Path& path, int firstIndex, GRPH_Point& point);
// The operator after which a vertex splits the edge nearest to the point (the path
// taken as a polygon); -1 when there is none. The tolerance is not used.
int GRPH_NearestEdge(const GRPH_Path& path, const GRPH_Point& point, double tolerance);
// Operators first to last inclusive with their points (Rects made axis-parallel).
GRPH_Path GRPH_SubPath(const GRPH_Path& path, int first, int last);
// Inserts one operator after the given one (-1: in front); p1 to p3 as the code needs.
void GRPH_InsertOperator(GRPH_Path& path, int after, std::int32_t code, const GRPH_Point& p1,
                         const GRPH_Point& p2 = GRPH_Point(), const GRPH_Point& p3 = GRPH_Point());
// Removes one operator (negative: all); returns the operator index to select next.
int GRPH_RemoveOperator(GRPH_Path& path, int index);
void GRPH_AddSquare(GRPH_Path& path, const GRPH_Point& centre, double size);
// Squares at vertices and control points, with handle lines, of every operator
// (index -1) or of one.
GRPH_Path GRPH_ControlPointsPath(const GRPH_Path& path, int index, double size);
GRPH_Path GRPH_BoundsHandlesPath(const GRPH_Path& path);
// Handles 0 (x0, y0), 1 (x1, y0), 2 (x1, y1), 3 (x0, y1), 4 (mid, y1), 5 (mid, y0),
// 6 (x0, mid), 7 (x1, mid), 8 (centre); -1 when none is hit.
int GRPH_HitBoundsHandle(const GRPH_Path& path, const GRPH_Point& point, double tolerance);
// One axis-parallel rectangle (a Rect, or MoveTo and three LineTo, closed).
bool GRPH_IsRectangle(const GRPH_Path& path, double tolerance);
