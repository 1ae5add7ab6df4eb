#pragma once
// A straight segment from start to end.

#include "GRPH/GRPH_Point.h"
#include "GRPH/GRPH_Rect.h"

#include <iosfwd>

class GRPH_Matrix;

class GRPH_LineSegment {
public:
    GRPH_Point start;
    GRPH_Point end;

    constexpr GRPH_LineSegment() = default;
    constexpr GRPH_LineSegment(const GRPH_Point& s, const GRPH_Point& e) : start(s), end(e) {}

    constexpr GRPH_Point GetDirection() const { return end.Subtract(start); }
    constexpr GRPH_Point PointAt(double t) const {
        return {start.x + (end.x - start.x) * t, start.y + (end.y - start.y) * t};
    }
    constexpr GRPH_LineSegment SubSegment(double t0, double t1) const { return {PointAt(t0), PointAt(t1)}; }
    // True when the length is at most the tolerance.
    constexpr bool IsShort(double tolerance) const { return GetDirection().SquaredLength() <= tolerance * tolerance; }
    // True when length * length is at least the squared length.
    constexpr bool IsNotLongerThan(double length) const { return GetDirection().SquaredLength() <= length * length; }
    GRPH_Rect GetBounds() const;

    // Maps both ends as points, or as vectors (without translation).
    void Transform(const GRPH_Matrix& m);
    void TransformVectors(const GRPH_Matrix& m);

    friend constexpr bool operator==(const GRPH_LineSegment&, const GRPH_LineSegment&) = default;
};

// Writes "Line [ start end ]".
std::ostream& GRPH_WriteLine(std::ostream& os, const GRPH_LineSegment& l);
std::wostream& GRPH_WriteLine(std::wostream& os, const GRPH_LineSegment& l);

inline std::ostream& operator<<(std::ostream& os, const GRPH_LineSegment& l) { return GRPH_WriteLine(os, l); }
inline std::wostream& operator<<(std::wostream& os, const GRPH_LineSegment& l) { return GRPH_WriteLine(os, l); }
