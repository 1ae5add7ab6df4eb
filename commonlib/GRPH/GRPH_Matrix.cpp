#include "GRPH/GRPH_Matrix.h"

#include <cmath>
#include <ostream>

namespace {

bool IsZero(double v) { return GRPH_IsClose(v, 0.0); }

double Snapped(double v) {
    double n = std::floor(v + 0.5);
    return GRPH_IsClose(v, n) ? n + 0.0 : v;  // + 0.0 turns -0 into 0
}

template <class Stream, class Char>
Stream& WriteMatrix(Stream& os, const GRPH_Matrix& m, const Char* open, const Char* sep, const Char* close) {
    os << open << Snapped(m.a) << sep << Snapped(m.b) << sep << Snapped(m.c) << sep << Snapped(m.d) << sep
       << Snapped(m.e) << sep << Snapped(m.f) << close;
    return os;
}

}  // namespace

GRPH_Matrix GRPH_Matrix::Multiply(const GRPH_Matrix& m, const GRPH_Matrix& n) {
    return GRPH_Matrix(m.a * n.a + m.b * n.c, m.a * n.b + m.b * n.d, m.c * n.a + m.d * n.c, m.c * n.b + m.d * n.d,
                       m.e * n.a + m.f * n.c + n.e, m.e * n.b + m.f * n.d + n.f);
}

void GRPH_Matrix::Concatenate(const GRPH_Matrix& other) { *this = Multiply(other, *this); }

void GRPH_Matrix::Translate(double tx, double ty) {
    e += a * tx + c * ty;
    f += b * tx + d * ty;
}

void GRPH_Matrix::Scale(double sx, double sy) { Concatenate(GRPH_Matrix(sx, 0.0, 0.0, sy, 0.0, 0.0)); }

void GRPH_Matrix::Rotate(double degrees) {
    double cosv, sinv;
    double r = std::fmod(degrees, 90.0);
    if (r <= 1e-6 && r >= -1e-6) {
        // Exact quarter turns keep page rotations free of rounding.
        static constexpr double kCos[4] = {1.0, 0.0, -1.0, 0.0};
        static constexpr double kSin[4] = {0.0, 1.0, 0.0, -1.0};
        double k = std::fmod(std::floor(degrees / 90.0 + 0.5), 4.0);
        if (k < 0) k += 4.0;
        int i = static_cast<int>(k) & 3;
        cosv = kCos[i];
        sinv = kSin[i];
    } else {
        double rad = degrees * GRPH_kDegToRad;
        cosv = std::cos(rad);
        sinv = std::sin(rad);
    }
    Concatenate(GRPH_Matrix(cosv, sinv, -sinv, cosv, 0.0, 0.0));
}

GRPH_Matrix GRPH_Matrix::Invert() const {
    double det = a * d - b * c;
    if (!(std::fabs(det) > GRPH_kTolerance)) return GRPH_Matrix(0, 0, 0, 0, 0, 0);
    return GRPH_Matrix(d / det, -b / det, -c / det, a / det, (c * f - d * e) / det, (b * e - a * f) / det);
}

bool GRPH_Matrix::IsEqual(const GRPH_Matrix& o) const { return HasSameLinearPart(o) && HasSameTranslation(o); }

bool GRPH_Matrix::HasSameLinearPart(const GRPH_Matrix& o) const {
    return GRPH_IsClose(a, o.a) && GRPH_IsClose(b, o.b) && GRPH_IsClose(c, o.c) && GRPH_IsClose(d, o.d);
}

bool GRPH_Matrix::HasSameTranslation(const GRPH_Matrix& o) const { return GRPH_IsClose(e, o.e) && GRPH_IsClose(f, o.f); }

bool GRPH_Matrix::IsIdentity() const { return IsIdentityLinear() && HasNoTranslation(); }

bool GRPH_Matrix::IsIdentityLinear() const {
    return GRPH_IsClose(a, 1.0) && IsZero(b) && IsZero(c) && GRPH_IsClose(d, 1.0);
}

bool GRPH_Matrix::HasNoTranslation() const { return IsZero(e) && IsZero(f); }

bool GRPH_Matrix::IsPositiveScale() const { return IsZero(b) && IsZero(c) && a > 0.0 && d > 0.0; }

bool GRPH_Matrix::IsSingular() const { return std::fabs(a * d - c * b) <= GRPH_kTolerance; }

bool GRPH_Matrix::IsSimilarity() const {
    return (IsZero(a + d) && IsZero(b - c)) || (IsZero(a - d) && IsZero(b + c));
}

double GRPH_Matrix::GetRotation() const {
    if (IsZero(a) && IsZero(b)) return 0.0;
    double deg = std::atan2(-c, d) / GRPH_kDegToRad;
    if (deg < 0.0) deg += 360.0;
    return deg < 360.0 ? deg : 0.0;  // a tiny negative angle can round up to 360
}

double GRPH_Matrix::GetXScale() const {
    double s = std::sqrt(a * a + b * b);
    return c * b >= d * a ? -s : s;
}

double GRPH_Matrix::GetYScale() const { return std::sqrt(c * c + d * d); }

std::ostream& GRPH_WriteMatrix(std::ostream& os, const GRPH_Matrix& m) { return WriteMatrix(os, m, "[ ", " ", " ]"); }

std::wostream& GRPH_WriteMatrix(std::wostream& os, const GRPH_Matrix& m) {
    return WriteMatrix(os, m, L"[ ", L" ", L" ]");
}
