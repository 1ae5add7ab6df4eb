#pragma once
// Affine matrix [a b c d e f]: (x, y) maps to (a x + c y + e, b x + d y + f).

#include "GRPH/GRPH_Point.h"

#include <iosfwd>

class GRPH_Matrix {
public:
    double a = 1.0, b = 0.0, c = 0.0, d = 1.0, e = 0.0, f = 0.0;

    constexpr GRPH_Matrix() = default;
    constexpr GRPH_Matrix(double pa, double pb, double pc, double pd, double pe, double pf)
        : a(pa), b(pb), c(pc), d(pd), e(pe), f(pf) {}

    void Set(double pa, double pb, double pc, double pd, double pe, double pf) {
        a = pa; b = pb; c = pc; d = pd; e = pe; f = pf;
    }

    // The matrix that applies m first and then n.
    static GRPH_Matrix Multiply(const GRPH_Matrix& m, const GRPH_Matrix& n);

    // this = Multiply(other, this): the other matrix applies first (PDF "cm").
    void Concatenate(const GRPH_Matrix& other);
    // A translation, a scaling or a rotation (degrees) applied before this matrix.
    void Translate(double tx, double ty);
    void Scale(double sx, double sy);
    void Rotate(double degrees);

    void TransformPoint(double& x, double& y) const {
        double nx = a * x + c * y + e;
        y = b * x + d * y + f;
        x = nx;
    }
    void TransformVector(double& x, double& y) const {
        double nx = a * x + c * y;
        y = b * x + d * y;
        x = nx;
    }
    void TransformPoint(GRPH_Point& p) const { TransformPoint(p.x, p.y); }
    void TransformVector(GRPH_Point& p) const { TransformVector(p.x, p.y); }

    // The inverse, or the all-zero matrix when the determinant is within tolerance of 0.
    GRPH_Matrix Invert() const;

    bool IsEqual(const GRPH_Matrix& o) const;
    bool HasSameLinearPart(const GRPH_Matrix& o) const;
    bool HasSameTranslation(const GRPH_Matrix& o) const;
    bool IsIdentity() const;
    bool IsIdentityLinear() const;
    bool HasNoTranslation() const;
    // No rotation or skew, and both axes keep their direction.
    bool IsPositiveScale() const;
    bool IsSingular() const;
    bool IsInvertible() const { return !IsSingular(); }
    // The linear part keeps angles (a rotation with uniform scaling, possibly mirrored).
    bool IsSimilarity() const;

    // Rotation in degrees in [0, 360).
    double GetRotation() const;
    // Length of the mapped x axis, negative when the matrix mirrors or is singular.
    double GetXScale() const;
    double GetYScale() const;

    friend constexpr bool operator==(const GRPH_Matrix&, const GRPH_Matrix&) = default;
};

// Writes "[ a b c d e f ]"; entries within tolerance of an integer are written as that integer.
std::ostream& GRPH_WriteMatrix(std::ostream& os, const GRPH_Matrix& m);
std::wostream& GRPH_WriteMatrix(std::wostream& os, const GRPH_Matrix& m);

inline std::ostream& operator<<(std::ostream& os, const GRPH_Matrix& m) { return GRPH_WriteMatrix(os, m); }
inline std::wostream& operator<<(std::wostream& os, const GRPH_Matrix& m) { return GRPH_WriteMatrix(os, m); }
