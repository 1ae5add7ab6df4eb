#pragma once
// Rectangle by its lower-left (x0, y0) and upper-right (x1, y1) corners.

#include "GRPH/GRPH_Point.h"

#include <iosfwd>

class GRPH_Matrix;

class GRPH_Rect {
public:
    // A width or height not above this counts as empty for union and intersection.
    static constexpr double kEmptyExtent = 0.015;

    double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;

    constexpr GRPH_Rect() = default;
    constexpr GRPH_Rect(double px0, double py0, double px1, double py1) : x0(px0), y0(py0), x1(px1), y1(py1) {}
    // The degenerate rectangle at one point, the start of a bounding box.
    explicit constexpr GRPH_Rect(const GRPH_Point& p) : x0(p.x), y0(p.y), x1(p.x), y1(p.y) {}

    void AddPoint(const GRPH_Point& p) {
        if (p.x < x0) x0 = p.x;
        if (p.y < y0) y0 = p.y;
        if (p.x > x1) x1 = p.x;
        if (p.y > y1) y1 = p.y;
    }
    void Normalize();

    // Becomes the bounding box of the four corners mapped by the matrix.
    void Transform(const GRPH_Matrix& m);
    // Maps the two stored corners only; the result need not be normalized.
    void TransformCorners(const GRPH_Matrix& m);

    // Clamps this rectangle into the other; true when the result is not empty.
    bool Intersect(const GRPH_Rect& other);
    // This becomes r clamped into s; true when the result is not empty.
    bool SetIntersection(const GRPH_Rect& r, const GRPH_Rect& s);
    // Grows by the other's corners, or becomes the other when this one is empty.
    void Union(const GRPH_Rect& other);
    bool IsWithin(const GRPH_Rect& other, double tolerance) const;
    // The four values agree within 1/65535 (also used on the a b c d of two
    // matrices).
    bool IsEqual(const GRPH_Rect& other) const;

    friend constexpr bool operator==(const GRPH_Rect&, const GRPH_Rect&) = default;
};

// Writes the corner (x0, y0) as a point, "-", then (x1, y1) as a point.
std::ostream& GRPH_WriteRect(std::ostream& os, const GRPH_Rect& r);
std::wostream& GRPH_WriteRect(std::wostream& os, const GRPH_Rect& r);

inline std::ostream& operator<<(std::ostream& os, const GRPH_Rect& r) { return GRPH_WriteRect(os, r); }
inline std::wostream& operator<<(std::wostream& os, const GRPH_Rect& r) { return GRPH_WriteRect(os, r); }
