#pragma once
// A 2-D point of two doubles, used both as a position and as a vector, and
// the constants shared by the geometry module.

#include <iosfwd>

// Two coordinates (or matrix entries) are equal when they differ by at most this.
inline constexpr double GRPH_kTolerance = 1.0 / 65535.0;
// Degrees to radians.
inline constexpr double GRPH_kDegToRad = 0.017453292519943295;

// True when |a - b| <= GRPH_kTolerance.
inline bool GRPH_IsClose(double a, double b) {
    double d = a - b;
    return d <= GRPH_kTolerance && d >= -GRPH_kTolerance;
}

class GRPH_Point {
public:
    double x = 0.0;
    double y = 0.0;

    constexpr GRPH_Point() = default;
    constexpr GRPH_Point(double px, double py) : x(px), y(py) {}
    explicit constexpr GRPH_Point(const double xy[2]) : x(xy[0]), y(xy[1]) {}

    constexpr GRPH_Point Subtract(const GRPH_Point& o) const { return {x - o.x, y - o.y}; }
    constexpr GRPH_Point Add(const GRPH_Point& o) const { return {x + o.x, y + o.y}; }
    constexpr GRPH_Point Scale(double s) const { return {x * s, y * s}; }
    constexpr double SquaredLength() const { return x * x + y * y; }
    double Length() const;

    // Both coordinates within GRPH_kTolerance of the other's.
    bool IsClose(const GRPH_Point& o) const { return GRPH_IsClose(x, o.x) && GRPH_IsClose(y, o.y); }

    friend constexpr bool operator==(const GRPH_Point&, const GRPH_Point&) = default;
};

// Writes "( x, y )" with the stream's current number formatting.
std::ostream& GRPH_WritePoint(std::ostream& os, const GRPH_Point& p);
std::wostream& GRPH_WritePoint(std::wostream& os, const GRPH_Point& p);

inline std::ostream& operator<<(std::ostream& os, const GRPH_Point& p) { return GRPH_WritePoint(os, p); }
inline std::wostream& operator<<(std::wostream& os, const GRPH_Point& p) { return GRPH_WritePoint(os, p); }
