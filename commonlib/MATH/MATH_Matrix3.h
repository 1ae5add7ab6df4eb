#pragma once
// A 3 x 3 matrix of doubles, stored row by row.

#include "MATH/MATH_Vector3.h"

#include <iosfwd>

class MATH_Matrix3 {
public:
    double m[3][3] = {{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}};

    constexpr MATH_Matrix3() = default;
    constexpr MATH_Matrix3(double m00, double m01, double m02, double m10, double m11, double m12, double m20,
                           double m21, double m22)
        : m{{m00, m01, m02}, {m10, m11, m12}, {m20, m21, m22}} {}

    // this x other.
    MATH_Matrix3 Multiply(const MATH_Matrix3& other) const;
    // this x v, and transpose(this) x v (v as a column).
    MATH_Vector3 Transform(const MATH_Vector3& v) const;
    MATH_Vector3 TransformTransposed(const MATH_Vector3& v) const;

    double Determinant() const;
    // The determinant is not exactly zero.
    bool IsInvertible() const { return Determinant() != 0.0; }
    // The adjugate over the determinant; test IsInvertible first.
    MATH_Matrix3 Invert() const;

    friend constexpr bool operator==(const MATH_Matrix3&, const MATH_Matrix3&) = default;
};

// Writes "[ m00 m01 m02  m10 m11 m12  m20 m21 m22 ]".
std::ostream& MATH_WriteMatrix3(std::ostream& os, const MATH_Matrix3& m);

inline std::ostream& operator<<(std::ostream& os, const MATH_Matrix3& m) { return MATH_WriteMatrix3(os, m); }
