#include "GRPH/GRPH_CurveSegment.h"

#include "GRPH/GRPH_Matrix.h"

#include <ostream>

GRPH_Point GRPH_CurveSegment::PointAt(double t) const {
    double s = 1.0 - t;
    double k0 = s * s * s, k1 = 3.0 * s * s * t, k2 = 3.0 * s * t * t, k3 = t * t * t;
    return {k0 * p0.x + k1 * p1.x + k2 * p2.x + k3 * p3.x, k0 * p0.y + k1 * p1.y + k2 * p2.y + k3 * p3.y};
}

GRPH_Point GRPH_CurveSegment::DerivativeAt(double t) const {
    double s = 1.0 - t;
    double k0 = -3.0 * s * s, k1 = 3.0 * s * s - 6.0 * s * t, k2 = 6.0 * s * t - 3.0 * t * t, k3 = 3.0 * t * t;
    return {k0 * p0.x + k1 * p1.x + k2 * p2.x + k3 * p3.x, k0 * p0.y + k1 * p1.y + k2 * p2.y + k3 * p3.y};
}

GRPH_CurveSegment GRPH_CurveSegment::SubCurve(double t0, double t1) const {
    GRPH_Point a = PointAt(t0), b = PointAt(t1);
    double k = (t1 - t0) / 3.0;
    return {a, a.Add(DerivativeAt(t0).Scale(k)), b.Subtract(DerivativeAt(t1).Scale(k)), b};
}

bool GRPH_CurveSegment::IsFlat(double tolerance) const {
    double tol2 = tolerance * tolerance;
    GRPH_Point u = p3.Subtract(p0);
    GRPH_Point v1 = p1.Subtract(p0);
    GRPH_Point v2 = p3.Subtract(p2);
    double uu = u.SquaredLength();
    double l1 = v1.SquaredLength();
    double l2 = v2.SquaredLength();
    if (uu <= tol2 && l1 <= tol2 && l2 <= tol2) return true;
    if (uu == 0.0) return false;  // a closed loop too large for the test above: no chord line
    // Squared distance of each control point from the chord's line.
    double w = u.x * v1.x + u.y * v1.y;
    if (l1 - w * w / uu > tol2) return false;
    w = u.x * v2.x + u.y * v2.y;
    return l2 - w * w / uu <= tol2;
}

GRPH_Rect GRPH_CurveSegment::GetBounds() const {
    GRPH_Rect r(p0);
    r.AddPoint(p1);
    r.AddPoint(p2);
    r.AddPoint(p3);
    return r;
}

void GRPH_CurveSegment::Transform(const GRPH_Matrix& m) {
    m.TransformPoint(p0);
    m.TransformPoint(p1);
    m.TransformPoint(p2);
    m.TransformPoint(p3);
}

void GRPH_CurveSegment::TransformVectors(const GRPH_Matrix& m) {
    m.TransformVector(p0);
    m.TransformVector(p1);
    m.TransformVector(p2);
    m.TransformVector(p3);
}

std::ostream& GRPH_WriteCurve(std::ostream& os, const GRPH_CurveSegment& c) {
    os << "Curve [ ";
    GRPH_WritePoint(os, c.p0) << " ";
    GRPH_WritePoint(os, c.p1) << " ";
    GRPH_WritePoint(os, c.p2) << " ";
    return GRPH_WritePoint(os, c.p3) << " ]";
}

std::wostream& GRPH_WriteCurve(std::wostream& os, const GRPH_CurveSegment& c) {
    os << L"Curve [ ";
    GRPH_WritePoint(os, c.p0) << L" ";
    GRPH_WritePoint(os, c.p1) << L" ";
    GRPH_WritePoint(os, c.p2) << L" ";
    return GRPH_WritePoint(os, c.p3) << L" ]";
}
