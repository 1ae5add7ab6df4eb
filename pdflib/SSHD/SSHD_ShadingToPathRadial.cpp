// Radial shadings as outlines.

#include "CPDF/shading/CPDF_RadialShading.h"
#include "GRPH/GRPH_PathOperator.h"
#include "REND/REND_Geometry.h"
#include "SSHD/SSHD_FinitePath.h"
#include "SSHD/SSHD_ShadingToPath.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr double kTwoPi = 2 * 3.14159265359;

GRPH_Point Along(const GRPH_Point& c, double k, const GRPH_Point& v) { return {c.x + k * v.x, c.y + k * v.y}; }

GRPH_Point Mapped(const GRPH_Matrix& m, GRPH_Point p) {
    m.TransformPoint(p);
    return p;
}

}  // namespace

int SSHD_RadialSegmentCount(const GRPH_Matrix& m, double r0, double r1, double tolerance) {
    if (!(tolerance > 0)) tolerance = 0.5;
    // A bound of the matrix's scale from its trace and determinant.
    const double tr = m.a + m.d, det = m.a * m.d - m.b * m.c, w = tr * tr - det;
    const double s = w >= 0 ? std::fabs(tr) + std::sqrt(w) : std::sqrt(w * w + tr * tr);
    const double n = 0.02 * s * std::max(r0, r1) / std::min(tolerance, 1.0);
    // Not-a-number counts as small; huge scales or radii stop at the cap.
    if (!(n > 12)) return 12;
    return n >= SSHD_kMaxArcSegments ? SSHD_kMaxArcSegments : static_cast<int>(n);
}

CPDF_Path SSHD_RadialToPath(const CPDF_RadialShading& shading, const GRPH_Matrix& matrix, const GRPH_Rect& area,
                            double tolerance) {
    CPDF_Path path;
    const GRPH_Point c0 = shading.GetStartCentre(), c1 = shading.GetEndCentre();
    const double r0 = shading.GetStartRadius(), r1 = shading.GetEndRadius();
    const CPDF_ShadingExtend extend = shading.GetExtend();
    const int n = SSHD_RadialSegmentCount(matrix, r0, r1, tolerance);
    if (r0 == 0 && r1 == 0) return path;

    // A is the larger circle (circle 0 on a tie), B the other one; each keeps
    // its own Extend flag.
    const bool aIs0 = r0 >= r1;
    const GRPH_Point cA = aIs0 ? c0 : c1, cB = aIs0 ? c1 : c0;
    const double R = aIs0 ? r0 : r1, r = aIs0 ? r1 : r0;
    const bool eA = extend[aIs0 ? 0 : 1], eB = extend[aIs0 ? 1 : 0];
    const GRPH_Point d(cB.x - cA.x, cB.y - cA.y);
    const double D2 = d.x * d.x + d.y * d.y, q = D2 - (r - R) * (r - R);
    const GRPH_Point perp(-d.y, d.x);

    auto circle = [&](const GRPH_Point& c, double radius, double a0, double a1) {
        path.AddPointOperator(GRPH_PathOperator::MoveTo, Mapped(matrix, GRPH_Point(c.x + radius, c.y)));
        REND_AppendArc(path, matrix, c, radius, a0, a1, n);
        path.AddOperator(GRPH_PathOperator::ClosePath);
    };
    auto polygon = [&](const GRPH_Point* points, int count) { REND_AppendPolygon(path, points, count, false); };

    if (!(q > 0)) {
        // B inside A.
        const bool rectangle = eA && R != r;
        if (rectangle) {
            const GRPH_Point corners[4] = {{area.x0, area.y0}, {area.x1, area.y0}, {area.x1, area.y1},
                                           {area.x0, area.y1}};
            polygon(corners, 4);
        } else {
            circle(cA, R, 0, kTwoPi);
        }
        // The inside of B stays unpainted: B runs against what it cuts into,
        // circle A (counter-clockwise in the shading's space) or the area
        // rectangle (clockwise in output space), so that the nonzero rule
        // leaves it open.
        if (r != 0 && !eB) {
            const bool reversed = !rectangle || matrix.a * matrix.d - matrix.b * matrix.c < 0;
            circle(cB, r, reversed ? kTwoPi : 0, reversed ? 0 : kTwoPi);
        }
        return SSHD_KeepFiniteSubpaths(path);
    }

    // The outer common tangents touch A at TA1, TA2 and B at TB1, TB2.
    const double k = (R - r) / D2, h = std::sqrt(q) / D2;
    const GRPH_Point m1(k * d.x + h * perp.x, k * d.y + h * perp.y);
    const GRPH_Point m2(k * d.x - h * perp.x, k * d.y - h * perp.y);
    const GRPH_Point TA1 = Along(cA, R, m1), TA2 = Along(cA, R, m2);
    const GRPH_Point TB1 = Along(cB, r, m1), TB2 = Along(cB, r, m2);

    const GRPH_Matrix inverse = matrix.Invert();
    const double inverseDet = inverse.a * inverse.d - inverse.b * inverse.c;
    if (!(std::fabs(inverseDet) >= 1e-50)) return path;
    // Sweeping clockwise in the shading's space is clockwise in output space
    // unless the matrix mirrors.
    const bool mirrored = inverseDet < 0;

    // The hull along the far arcs of both circles, clockwise in output space.
    if (!mirrored) {
        path.AddPointOperator(GRPH_PathOperator::MoveTo, Mapped(matrix, TA2));
        REND_AppendArcBetween(path, matrix, cA, R, TA2, TA1, false, n);
        path.AddPointOperator(GRPH_PathOperator::LineTo, Mapped(matrix, TB1));
        REND_AppendArcBetween(path, matrix, cB, r, TB1, TB2, false, n);
    } else {
        path.AddPointOperator(GRPH_PathOperator::MoveTo, Mapped(matrix, TA1));
        REND_AppendArcBetween(path, matrix, cA, R, TA1, TA2, true, n);
        path.AddPointOperator(GRPH_PathOperator::LineTo, Mapped(matrix, TB2));
        REND_AppendArcBetween(path, matrix, cB, r, TB2, TB1, true, n);
    }
    path.AddOperator(GRPH_PathOperator::ClosePath);

    if (!eA && !eB && std::sqrt(D2) < R + r) {
        // Overlapping circles: the region common to both discs, which no
        // circle of the shading crosses, counter-clockwise in output space.
        // Its arcs are those inside the other disc: from I1 (left of the
        // axis A -> B) the arc of B sweeps counter-clockwise in the shading's
        // space to I2 and the arc of A back; under a mirroring matrix the
        // same outline is run the other way round.
        const double lambda = (D2 + R * R - r * r) / (2 * D2);
        const double t = D2 + r * r - R * R;
        const double eta = std::sqrt(std::max(0.0, (r * r - t * t / (4 * D2)) / D2));
        const GRPH_Point M = Along(cA, lambda, d);
        const GRPH_Point I1 = Along(M, eta, perp), I2 = Along(M, -eta, perp);
        path.AddPointOperator(GRPH_PathOperator::MoveTo, Mapped(matrix, I1));
        if (!mirrored) {
            REND_AppendArcBetween(path, matrix, cB, r, I1, I2, true, n);
            REND_AppendArcBetween(path, matrix, cA, R, I2, I1, true, n);
        } else {
            REND_AppendArcBetween(path, matrix, cA, R, I1, I2, false, n);
            REND_AppendArcBetween(path, matrix, cB, r, I2, I1, false, n);
        }
        path.AddOperator(GRPH_PathOperator::ClosePath);
    }

    const GRPH_Point ta1 = Mapped(matrix, TA1), ta2 = Mapped(matrix, TA2);
    const GRPH_Point tb1 = Mapped(matrix, TB1), tb2 = Mapped(matrix, TB2);
    // The region beyond segment PQ between the rays from P along u and from
    // Q along v, cut by the area.
    auto wedge = [&](GRPH_Point P, GRPH_Point Q, GRPH_Point u, GRPH_Point v) {
        // The clip expects the wedge on the clockwise side of P -> Q.
        const GRPH_Point pq = Q.Subtract(P);
        if (pq.x * u.y - pq.y * u.x > 0) {
            std::swap(P, Q);
            std::swap(u, v);
        }
        GRPH_Point points[7];
        const int count = REND_ClipWedge(P, Q, u, v, points, area.x0, area.x1, area.y0, area.y1);
        polygon(points, count);
    };
    if (eA) wedge(ta1, ta2, ta1.Subtract(tb1), ta2.Subtract(tb2));
    if (eB) {
        bool apexInside = false;
        if (R != r) {
            const double s = R / (R - r);
            const GRPH_Point apex(ta1.x + (tb1.x - ta1.x) * s, ta1.y + (tb1.y - ta1.y) * s);
            apexInside = area.x0 <= apex.x && apex.x <= area.x1 && area.y0 <= apex.y && apex.y <= area.y1;
            if (apexInside) {
                const GRPH_Point triangle[3] = {tb1, tb2, apex};
                polygon(triangle, 3);
            }
        }
        if (!apexInside) wedge(tb1, tb2, tb1.Subtract(ta1), tb2.Subtract(ta2));
    }
    return SSHD_KeepFiniteSubpaths(path);
}
