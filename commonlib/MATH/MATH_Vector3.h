#pragma once
// A vector of three doubles (white points, colour components).

#include <iosfwd>

class MATH_Vector3 {
public:
    double x = 0.0, y = 0.0, z = 0.0;

    constexpr MATH_Vector3() = default;
    constexpr MATH_Vector3(double px, double py, double pz) : x(px), y(py), z(pz) {}

    // Each component within 1/65535, inclusive.
    bool IsEqual(const MATH_Vector3& o) const;
    double Length() const;

    friend constexpr bool operator==(const MATH_Vector3&, const MATH_Vector3&) = default;
};

// Writes "[ x y z  ]".
std::ostream& MATH_WriteVector3(std::ostream& os, const MATH_Vector3& v);

inline std::ostream& operator<<(std::ostream& os, const MATH_Vector3& v) { return MATH_WriteVector3(os, v); }
