#pragma once
// The infinite straight line through the two points of a segment: its slope,
// its y-intercept and the intersection of two lines. Comparisons use the
// module's tolerance (GRPH_kTolerance), bounds included. A line whose points
// lie within the tolerance of each other is degenerate: neither horizontal
// nor vertical, and without a slope.

#include "GRPH/GRPH_LineSegment.h"

class GRPH_Line : public GRPH_LineSegment {
public:
    constexpr GRPH_Line() = default;
    constexpr GRPH_Line(const GRPH_Point& p0, const GRPH_Point& p1) : GRPH_LineSegment(p0, p1) {}
    constexpr GRPH_Line(double x0, double y0, double x1, double y1) : GRPH_LineSegment({x0, y0}, {x1, y1}) {}
    explicit constexpr GRPH_Line(const GRPH_LineSegment& segment) : GRPH_LineSegment(segment) {}

    bool IsDegenerate() const { return IsNotLongerThan(GRPH_kTolerance); }
    bool IsHorizontal() const;
    bool IsVertical() const;
    // (y0 - y1) / (x0 - x1); a line whose x values lie within the tolerance
    // (vertical or degenerate) throws GLIB_Exception 1125007.
    double GetSlope() const;
    // y0 - slope * x0, under the same condition.
    double GetYIntercept() const;
};

// True and the intersection point, or false for parallel lines (the point is
// then unchanged). A degenerate line throws GLIB_Exception 1125007.
bool GRPH_IntersectLines(const GRPH_Line& a, const GRPH_Line& b, GRPH_Point& point);
