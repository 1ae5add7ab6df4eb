#include "REND/REND_Geometry.h"

#include "GRPH/GRPH_Matrix.h"
#include "GRPH/GRPH_Path.h"
#include "GRPH/GRPH_PathOperator.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

double REND_MaxAbs(const GRPH_Point& v) { return std::max(std::fabs(v.x), std::fabs(v.y)); }

void REND_AppendArc(GRPH_Path& path, const GRPH_Matrix& m, const GRPH_Point& c, double r, double a0, double a1,
                    int n) {
    if (n <= 0) return;
    double d = (a1 - a0) / n;
    double k = d / 3;
    for (int s = 0; s < n; ++s) {
        double w = a0 + s * d;
        GRPH_Point p1(c.x + r * (std::cos(w) - k * std::sin(w)), c.y + r * (std::sin(w) + k * std::cos(w)));
        GRPH_Point p2(c.x + r * (std::cos(w + d) + k * std::sin(w + d)),
                      c.y + r * (std::sin(w + d) - k * std::cos(w + d)));
        GRPH_Point p3(c.x + r * std::cos(w + d), c.y + r * std::sin(w + d));
        m.TransformPoint(p1);
        m.TransformPoint(p2);
        m.TransformPoint(p3);
        path.AddCurveOperator(GRPH_PathOperator::CurveTo, p1, p2, p3);
    }
}

void REND_AppendArcBetween(GRPH_Path& path, const GRPH_Matrix& m, const GRPH_Point& c, double r,
                           const GRPH_Point& p1, const GRPH_Point& p2, bool counterClockwise, int n) {
    double a0 = std::atan2(p1.y - c.y, p1.x - c.x);
    double a1 = std::atan2(p2.y - c.y, p2.x - c.x);
    if (counterClockwise) {
        if (a1 < a0) a1 += 6.28318530718;
    } else {
        if (a1 > a0) a1 -= 6.28318530718;
    }
    REND_AppendArc(path, m, c, r, a0, a1, n);
}

bool REND_IsClockwise(const GRPH_Point* points, int n) {
    if (n <= 2) return true;
    GRPH_Point e = points[1].Subtract(points[0]);
    for (int i = 2; i < n; ++i) {
        double m = REND_MaxAbs(e);
        if (m != 0) e = GRPH_Point(e.x / m, e.y / m);
        GRPH_Point f = points[i].Subtract(points[i - 1]);
        double c = e.x * f.y - f.x * e.y;
        if (c != 0) return c < 0;
        e = f;
    }
    return true;
}

void REND_AppendPolygon(GRPH_Path& path, const GRPH_Point* points, int n, bool counterClockwise) {
    if (n <= 0) return;
    bool inOrder = counterClockwise == !REND_IsClockwise(points, n);
    for (int k = 0; k < n; ++k) {
        const GRPH_Point& q = points[inOrder ? k : n - 1 - k];
        path.AddPointOperator(k == 0 ? GRPH_PathOperator::MoveTo : GRPH_PathOperator::LineTo, q);
    }
    path.AddOperator(GRPH_PathOperator::ClosePath);
}

void REND_AppendFixedPolygon(GRPH_Path& path, const REND_FixedPoint2* points, int n, bool counterClockwise) {
    if (n <= 0) return;
    std::vector<GRPH_Point> q(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) q[k] = GRPH_Point(points[k].x / 65536.0, points[k].y / 65536.0);
    REND_AppendPolygon(path, q.data(), n, counterClockwise);
}

bool REND_IsQuadConvex(const GRPH_Point& c0, const GRPH_Point& c1, const GRPH_Point& c2, const GRPH_Point& c3,
                       double tolerance) {
    double d = 10 * tolerance;
    const GRPH_Point corner[4] = {c0, c1, c2, c3};
    GRPH_Point e[4];
    for (int k = 0; k < 4; ++k) {
        e[k] = corner[(k + 1) % 4].Subtract(corner[k]);
        if (e[k].SquaredLength() < d * d) return true;
    }
    bool allBelow = true, allAbove = true;
    for (int k = 0; k < 4; ++k) {
        const GRPH_Point& a = e[k];
        const GRPH_Point& b = e[(k + 1) % 4];
        double c = a.x * b.y - a.y * b.x;
        // Compared with d itself, not with d squared.
        if (!(c < d)) allBelow = false;
        if (!(c > -d)) allAbove = false;
    }
    return allBelow || allAbove;
}

bool REND_DirectionCone(const GRPH_Point* vectors, int n, double& lo, double& hi, bool& degenerate) {
    double lowUp = 1e40, lowDown = 1e40, highUp = -1e40, highDown = -1e40;
    degenerate = true;
    for (int k = 0; k < n; ++k) {
        double x = vectors[k].x, y = vectors[k].y, key;
        if (std::fabs(y) >= 1e-20)
            key = x / std::fabs(y);
        else if (std::fabs(x) >= 1e-20)
            key = x > 0 ? 1e30 : -1e30;
        else
            continue;
        degenerate = false;
        if (y >= 0) {
            lowUp = std::min(lowUp, key);
            highUp = std::max(highUp, key);
        } else {
            lowDown = std::min(lowDown, key);
            highDown = std::max(highDown, key);
        }
    }
    if (degenerate) return true;
    if (lowUp > 1e39) {
        lo = std::atan2(-1, lowDown);
        hi = std::atan2(-1, highDown);
    } else if (lowDown >= 1e39) {
        lo = std::atan2(1, highUp);
        hi = std::atan2(1, lowUp);
    } else if (highDown >= -highUp) {
        if (lowDown <= -lowUp) return false;
        lo = std::atan2(-1, lowDown);
        hi = std::atan2(1, lowUp);
    } else {
        lo = std::atan2(-1, -highUp);
        hi = std::atan2(1, -highDown);
    }
    return true;
}

double REND_XAtY(const GRPH_Point& a, const GRPH_Point& d, double y) { return a.x + (y - a.y) * d.x / d.y; }

double REND_YAtX(const GRPH_Point& a, const GRPH_Point& d, double x) { return a.y + (x - a.x) * d.y / d.x; }

void REND_StripToQuad(const GRPH_Point& g, const GRPH_Point& A, const GRPH_Point& B, GRPH_Point* quad, double x0,
                      double x1, double y0, double y1) {
    if (std::fabs(g.x) >= std::fabs(g.y)) {
        quad[0] = GRPH_Point(x0, REND_YAtX(A, g, x0));
        quad[1] = GRPH_Point(x1, REND_YAtX(A, g, x1));
        quad[2] = GRPH_Point(x1, REND_YAtX(B, g, x1));
        quad[3] = GRPH_Point(x0, REND_YAtX(B, g, x0));
    } else {
        quad[0] = GRPH_Point(REND_XAtY(A, g, y0), y0);
        quad[1] = GRPH_Point(REND_XAtY(A, g, y1), y1);
        quad[2] = GRPH_Point(REND_XAtY(B, g, y1), y1);
        quad[3] = GRPH_Point(REND_XAtY(B, g, y0), y0);
    }
}

namespace {

double Cross(const GRPH_Point& a, const GRPH_Point& b) { return a.x * b.y - a.y * b.x; }

// Where the ray from a along d leaves the rectangle.
GRPH_Point RayExit(const GRPH_Point& a, const GRPH_Point& d, double x0, double x1, double y0, double y1) {
    if (std::fabs(d.y) <= std::fabs(d.x)) {
        double x = d.x <= 0 ? x0 : x1;
        return GRPH_Point(x, REND_YAtX(a, d, x));
    }
    double y = d.y <= 0 ? y0 : y1;
    return GRPH_Point(REND_XAtY(a, d, y), y);
}

}  // namespace

int REND_ClipWedge(GRPH_Point P, GRPH_Point Q, GRPH_Point u, GRPH_Point v, GRPH_Point* points, double x0, double x1,
                   double y0, double y1) {
    // Normalise so that the wedge opens towards the corners tested below.
    bool flipX = Q.y < P.y;
    bool flipY = Q.x > P.x;
    if (flipX) {
        P.x = -P.x, Q.x = -Q.x, u.x = -u.x, v.x = -v.x;
        x0 = -x0, x1 = -x1;
    }
    if (flipY) {
        P.y = -P.y, Q.y = -Q.y, u.y = -u.y, v.y = -v.y;
        y0 = -y0, y1 = -y1;
    }
    if (x0 > x1) std::swap(x0, x1);
    if (y0 > y1) std::swap(y0, y1);
    if (Q.x < P.x || (Q.x == P.x && P.y < Q.y)) {
        std::swap(P, Q);
        std::swap(u, v);
    }
    double mu = REND_MaxAbs(u), mv = REND_MaxAbs(v);
    if (mu != 0) u = GRPH_Point(u.x / mu, u.y / mu);
    if (mv != 0) v = GRPH_Point(v.x / mv, v.y / mv);

    int n = 0;
    points[n++] = P;
    points[n++] = Q;
    points[n++] = RayExit(Q, v, x0, x1, y0, y1);
    const GRPH_Point corners[3] = {{x1, y0}, {x1, y1}, {x0, y1}};
    for (const GRPH_Point& c : corners)
        if (Cross(v, c.Subtract(Q)) > 0 && Cross(u, c.Subtract(P)) < 0) points[n++] = c;
    points[n++] = RayExit(P, u, x0, x1, y0, y1);

    for (int k = 0; k < n; ++k) {
        if (flipX) points[k].x = -points[k].x;
        if (flipY) points[k].y = -points[k].y;
    }
    return n;
}

void REND_ProjectOntoLine(const GRPH_Point& A, const GRPH_Point& B, GRPH_Point& P) {
    GRPH_Point d = B.Subtract(A);
    double len2 = d.SquaredLength();
    GRPH_Point w = P.Subtract(A);
    double s = len2 != 0 ? (w.x * d.x + w.y * d.y) / len2 : 0.0;
    P = GRPH_Point(A.x + s * d.x, A.y + s * d.y);
}

bool REND_SolveQuadratic(double a, double b, double c, double& r1, double& r2) {
    double d = 2 * a;
    if (d != 0) {
        double g = -b / d;
        double disc = b * b - 4 * a * c;
        if (disc < 0) {
            r1 = g;
            return false;
        }
        double h = std::fabs(std::sqrt(disc) / d);
        r1 = g - h;
        r2 = g + h;
        return true;
    }
    if (b == 0) return false;
    r1 = r2 = -c / b;
    return true;
}
