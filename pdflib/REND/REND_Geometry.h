#pragma once
// Plane geometry shared by the scan converter and the shading outlines:
// arcs as cubic curves, polygons with a forced orientation, orientation and
// convexity tests, direction cones, strips and wedges cut by a rectangle,
// line intersections, projection and a quadratic solver. Coordinates are
// doubles except where 16.16 is named.

#include "GRPH/GRPH_Point.h"
#include "REND/REND_FixedPoint.h"

#include <cstdint>

class GRPH_Matrix;
class GRPH_Path;

// A point of 16.16 device coordinates.
struct REND_FixedPoint2 {
    REND_FixedPoint x = 0;
    REND_FixedPoint y = 0;
};

// max(|x|, |y|).
double REND_MaxAbs(const GRPH_Point& v);

// n curve-to operators approximating the arc of radius r around c from angle
// a0 to a1 (radians), each transformed by m; no move-to. The control distance
// is d/3 of the segment angle d.
void REND_AppendArc(GRPH_Path& path, const GRPH_Matrix& m, const GRPH_Point& c, double r, double a0, double a1,
                    int n);
// The arc from the angle of p1 to that of p2 around c, counter-clockwise or
// clockwise. The points need not lie on the circle.
void REND_AppendArcBetween(GRPH_Path& path, const GRPH_Matrix& m, const GRPH_Point& c, double r,
                           const GRPH_Point& p1, const GRPH_Point& p2, bool counterClockwise, int n);

// One closed subpath through the points, reversed when needed so that its
// orientation by REND_IsClockwise is the requested one.
void REND_AppendPolygon(GRPH_Path& path, const GRPH_Point* points, int n, bool counterClockwise);
void REND_AppendFixedPolygon(GRPH_Path& path, const REND_FixedPoint2* points, int n, bool counterClockwise);

// Orientation from the first corner that is not straight (the corners at the
// last and first points are not examined); true for fewer than three points
// and when every corner is straight. Rows grow downwards in device space.
bool REND_IsClockwise(const GRPH_Point* points, int n);

// The same on 16.16 points or vertices (anything with x and y members).
template <class P>
bool REND_IsClockwiseFixed(const P* points, int n) {
    if (n <= 2) return true;
    std::int64_t ex = static_cast<std::int64_t>(points[1].x) - points[0].x;
    std::int64_t ey = static_cast<std::int64_t>(points[1].y) - points[0].y;
    for (int i = 2; i < n; ++i) {
        std::int64_t m = (ex < 0 ? -ex : ex) > (ey < 0 ? -ey : ey) ? (ex < 0 ? -ex : ex) : (ey < 0 ? -ey : ey);
        if (m != 0) {
            ex = ex * 65536 / m;
            ey = ey * 65536 / m;
        }
        std::int64_t fx = static_cast<std::int64_t>(points[i].x) - points[i - 1].x;
        std::int64_t fy = static_cast<std::int64_t>(points[i].y) - points[i - 1].y;
        std::int64_t c = ((ex * fy) >> 16) + ((-ey * fx) >> 16);
        if (c != 0) return c < 0;
        ex = fx;
        ey = fy;
    }
    return true;
}

// True when an edge of the quadrilateral is shorter than 10 t, or when the
// cross products of successive edges are all below 10 t or all above -10 t.
bool REND_IsQuadConvex(const GRPH_Point& c0, const GRPH_Point& c1, const GRPH_Point& c2, const GRPH_Point& c3,
                       double tolerance);

// The angular interval [lo, hi] holding every direction of the vectors;
// false when they do not fit in a half-turn. Zero vectors are skipped; when
// all are zero, degenerate is set and the answer is true.
bool REND_DirectionCone(const GRPH_Point* vectors, int n, double& lo, double& hi, bool& degenerate);

// The region beyond segment PQ between the ray from P along u and the ray
// from Q along v, cut by the rectangle: 4 to 7 points, the count returned.
int REND_ClipWedge(GRPH_Point P, GRPH_Point Q, GRPH_Point u, GRPH_Point v, GRPH_Point* points, double x0, double x1,
                   double y0, double y1);

// The strip between the lines through A and B with direction g, cut by the
// rectangle's sides across g: four corners in cyclic order, the two on A's
// line first.
void REND_StripToQuad(const GRPH_Point& g, const GRPH_Point& A, const GRPH_Point& B, GRPH_Point* quad, double x0,
                      double x1, double y0, double y1);

// Where the line through a with direction d crosses a horizontal or vertical line.
double REND_XAtY(const GRPH_Point& a, const GRPH_Point& d, double y);
double REND_YAtX(const GRPH_Point& a, const GRPH_Point& d, double x);

// Moves P to its foot on the line AB (to A when A and B coincide).
void REND_ProjectOntoLine(const GRPH_Point& A, const GRPH_Point& B, GRPH_Point& P);

// Real roots of a x^2 + b x + c = 0, r1 <= r2. Without real roots the answer
// is false, r1 holding -b / 2a; a = b = 0 is false with r1, r2 untouched.
bool REND_SolveQuadratic(double a, double b, double c, double& r1, double& r2);
