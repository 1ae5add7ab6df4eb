#pragma once
// A cubic Bezier segment: start p0, control points p1 and p2, end p3.

#include "GRPH/GRPH_Point.h"
#include "GRPH/GRPH_Rect.h"

#include <iosfwd>

class GRPH_Matrix;

class GRPH_CurveSegment {
public:
    GRPH_Point p0, p1, p2, p3;

    constexpr GRPH_CurveSegment() = default;
    constexpr GRPH_CurveSegment(const GRPH_Point& a, const GRPH_Point& b, const GRPH_Point& c, const GRPH_Point& d)
        : p0(a), p1(b), p2(c), p3(d) {}

    GRPH_Point PointAt(double t) const;
    GRPH_Point DerivativeAt(double t) const;

    // The halves at t = 1/2 by de Casteljau's construction.
    void Split(GRPH_CurveSegment& first, GRPH_CurveSegment& second) const {
        GRPH_Point a((p0.x + p1.x) * 0.5, (p0.y + p1.y) * 0.5);
        GRPH_Point b((p1.x + p2.x) * 0.5, (p1.y + p2.y) * 0.5);
        GRPH_Point c((p2.x + p3.x) * 0.5, (p2.y + p3.y) * 0.5);
        GRPH_Point ab((a.x + b.x) * 0.5, (a.y + b.y) * 0.5);
        GRPH_Point bc((b.x + c.x) * 0.5, (b.y + c.y) * 0.5);
        GRPH_Point mid((ab.x + bc.x) * 0.5, (ab.y + bc.y) * 0.5);
        GRPH_Point q0 = p0, q3 = p3;  // the halves may alias this curve
        first = GRPH_CurveSegment(q0, a, ab, mid);
        second = GRPH_CurveSegment(mid, bc, c, q3);
    }

    // The part of the curve between two parameters.
    GRPH_CurveSegment SubCurve(double t0, double t1) const;

    // True when both control points lie within the tolerance of the chord's line
    // (or the whole curve is that small).
    bool IsFlat(double tolerance) const;

    // Bounds of the four control points.
    GRPH_Rect GetBounds() const;

    void Transform(const GRPH_Matrix& m);
    void TransformVectors(const GRPH_Matrix& m);

    friend constexpr bool operator==(const GRPH_CurveSegment&, const GRPH_CurveSegment&) = default;
};

// Writes "Curve [ p0 p1 p2 p3 ]".
std::ostream& GRPH_WriteCurve(std::ostream& os, const GRPH_CurveSegment& c);
std::wostream& GRPH_WriteCurve(std::wostream& os, const GRPH_CurveSegment& c);

inline std::ostream& operator<<(std::ostream& os, const GRPH_CurveSegment& c) { return GRPH_WriteCurve(os, c); }
inline std::wostream& operator<<(std::wostream& os, const GRPH_CurveSegment& c) { return GRPH_WriteCurve(os, c); }
