#include "MATH/MATH_Matrix3.h"

#include <ostream>

MATH_Matrix3 MATH_Matrix3::Multiply(const MATH_Matrix3& o) const {
    MATH_Matrix3 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
    return r;
}

MATH_Vector3 MATH_Matrix3::Transform(const MATH_Vector3& v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

MATH_Vector3 MATH_Matrix3::TransformTransposed(const MATH_Vector3& v) const {
    return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z, m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
            m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

double MATH_Matrix3::Determinant() const {
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

MATH_Matrix3 MATH_Matrix3::Invert() const {
    double det = Determinant();
    MATH_Matrix3 r;
    // Entry (i, j) of the adjugate is the cofactor (j, i).
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            int r0 = (j + 1) % 3, r1 = (j + 2) % 3, c0 = (i + 1) % 3, c1 = (i + 2) % 3;
            r.m[i][j] = (m[r0][c0] * m[r1][c1] - m[r0][c1] * m[r1][c0]) / det;
        }
    }
    return r;
}

std::ostream& MATH_WriteMatrix3(std::ostream& os, const MATH_Matrix3& x) {
    const auto& m = x.m;
    return os << "[ " << m[0][0] << " " << m[0][1] << " " << m[0][2] << "  " << m[1][0] << " " << m[1][1] << " "
              << m[1][2] << "  " << m[2][0] << " " << m[2][1] << " " << m[2][2] << " ]";
}
