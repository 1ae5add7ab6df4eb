#include "REND/REND_BitmapClipPathGraphics.h"

#include "GLIB/GLIB_Log.h"
#include "GRPH/GRPH_PathOperator.h"
#include "REND/REND_Geometry.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTwoPi = 6.28318530718;
// Curves per arc of a radial outline.
constexpr int kArcCurves = 20;

GRPH_Point Offset(const GRPH_Point& c, double k, const GRPH_Point& v) { return {c.x + k * v.x, c.y + k * v.y}; }

}  // namespace

REND_BitmapClipPathGraphics::REND_BitmapClipPathGraphics() = default;

REND_BitmapClipPathGraphics::~REND_BitmapClipPathGraphics() = default;

void REND_BitmapClipPathGraphics::SetBitmap(REND_Bitmap* bitmap) {
    REND_BitmapGraphics::SetBitmap(bitmap);
    m_PathOnly = false;
}

void REND_BitmapClipPathGraphics::SetNullTarget(std::uint32_t width, std::uint32_t height) {
    m_NullTarget.SetSize(width, height);
    REND_BitmapGraphics::SetBitmap(&m_NullTarget);
}

template <class P>
void REND_BitmapClipPathGraphics::RecordPolygon(const P* points, int count) {
    if (count <= 0 || !m_Recording) return;
    // Reversed when needed, so that every recorded polygon runs the same way.
    const bool inOrder = REND_IsClockwiseFixed(points, count);
    for (int k = 0; k < count; ++k) {
        const P& p = points[inOrder ? k : count - 1 - k];
        m_Path.AddPointOperator(k == 0 ? GRPH_PathOperator::MoveTo : GRPH_PathOperator::LineTo,
                                GRPH_Point(p.x / 65536.0, p.y / 65536.0));
    }
    m_Path.AddOperator(GRPH_PathOperator::ClosePath);
}

void REND_BitmapClipPathGraphics::FillShadedPolygon(const REND_ShadedVertex* vertices, const REND_ColorMap& map,
                                                    int count) {
    RecordPolygon(vertices, count);
    if (!m_PathOnly) REND_BitmapGraphics::FillShadedPolygon(vertices, map, count);
}

void REND_BitmapClipPathGraphics::FillPolygon(const REND_FixedPoint2* points, const REND_FixedPoint* colour,
                                              int count) {
    RecordPolygon(points, count);
    if (!m_PathOnly) REND_BitmapGraphics::FillPolygon(points, colour, count);
}

void REND_BitmapClipPathGraphics::AppendArc(const GRPH_Point& centre, double radius, double a0, double a1, int n) {
    REND_AppendArc(m_Path, m_CTM, centre, radius, a0, a1, n);
}

void REND_BitmapClipPathGraphics::AppendArcBetween(const GRPH_Point& centre, double radius, const GRPH_Point& p,
                                                   const GRPH_Point& q, bool clockwise, int n) {
    REND_AppendArcBetween(m_Path, m_CTM, centre, radius, p, q, !clockwise, n);
}

void REND_BitmapClipPathGraphics::MoveTo(const GRPH_Point& user) {
    GRPH_Point p = user;
    m_CTM.TransformPoint(p);
    m_Path.AddPointOperator(GRPH_PathOperator::MoveTo, p);
}

void REND_BitmapClipPathGraphics::LineTo(const GRPH_Point& user) {
    GRPH_Point p = user;
    m_CTM.TransformPoint(p);
    m_Path.AddPointOperator(GRPH_PathOperator::LineTo, p);
}

void REND_BitmapClipPathGraphics::RecordCircle(const GRPH_Point& centre, double radius, double a0, double a1) {
    GRPH_Point start(centre.x + radius, centre.y);
    m_CTM.TransformPoint(start);
    start = GRPH_Point(REND_FixFromDouble(start.x) / 65536.0, REND_FixFromDouble(start.y) / 65536.0);
    m_Path.AddPointOperator(GRPH_PathOperator::MoveTo, start);
    AppendArc(centre, radius, a0, a1, kArcCurves);
    m_Path.AddOperator(GRPH_PathOperator::ClosePath);
}

void REND_BitmapClipPathGraphics::FillRadial(const GRPH_Point& c0, double r0, const GRPH_Point& c1, double r1,
                                             const REND_ColorMap& map, bool extendStart, bool extendEnd) {
    const GRPH_Matrix I = m_CTM.Invert();
    if (I.IsSingular())
        GLIB_LogMessage(GLIB_LOG_INFO, "near-null inverse CTM when rendering shading", __FILE__, __LINE__);
    if (r0 == 0 && r1 == 0) return;

    // A is the larger circle, B the smaller; each keeps its own end's flag.
    const bool aIs0 = r1 <= r0;
    const GRPH_Point& A = aIs0 ? c0 : c1;
    const GRPH_Point& B = aIs0 ? c1 : c0;
    const double rA = aIs0 ? r0 : r1, rB = aIs0 ? r1 : r0;
    const bool extA = aIs0 ? extendStart : extendEnd, extB = aIs0 ? extendEnd : extendStart;
    const double dx = B.x - A.x, dy = B.y - A.y;
    const double m = dx * dx + dy * dy, dr = rB - rA, q = m - dr * dr;

    if (q > 0) {
        // B reaches outside A: the outer common tangents touch A at A1, A2
        // and B at B1, B2.
        const double root = std::sqrt(q);
        const GRPH_Point w1((-dr * dx - dy * root) / m, (-dr * dy + dx * root) / m);
        const GRPH_Point w2((-dr * dx + dy * root) / m, (-dr * dy - dx * root) / m);
        const GRPH_Point A1 = Offset(A, rA, w1), A2 = Offset(A, rA, w2);
        const GRPH_Point B1 = Offset(B, rB, w1), B2 = Offset(B, rB, w2);
        // The hull along the far arcs of both circles, one orientation in
        // device space: a mirroring CTM gets the pairs exchanged and the
        // arcs swept the other way.
        const bool mirrored = I.a * I.d - I.b * I.c < 0;
        if (!mirrored) {
            MoveTo(A1);
            AppendArcBetween(A, rA, A1, A2, false, kArcCurves);
            LineTo(B2);
            AppendArcBetween(B, rB, B2, B1, false, kArcCurves);
        } else {
            MoveTo(A2);
            AppendArcBetween(A, rA, A2, A1, true, kArcCurves);
            LineTo(B1);
            AppendArcBetween(B, rB, B1, B2, true, kArcCurves);
        }
        m_Path.AddOperator(GRPH_PathOperator::ClosePath);

        if (!extA && !extB && rA + rB > std::sqrt(m)) {
            // Overlapping circles: the region common to both discs, which no
            // circle of the shading crosses, in the sense opposite to the
            // hull's. Each arc is the one inside the other disc; which circle
            // comes first follows from the sweep sense.
            const double t = (m - rB * rB + rA * rA) / (2 * m);
            const GRPH_Point mid(A.x + t * dx, A.y + t * dy);
            const double s = m + rB * rB - rA * rA;
            const double h = std::sqrt(std::max(0.0, (rB * rB - s * s / (4 * m)) / m));
            const GRPH_Point I1(mid.x - h * dy, mid.y + h * dx), I2(mid.x + h * dy, mid.y - h * dx);
            MoveTo(I1);
            if (!mirrored) {
                AppendArcBetween(A, rA, I1, I2, true, kArcCurves);
                AppendArcBetween(B, rB, I2, I1, true, kArcCurves);
            } else {
                AppendArcBetween(B, rB, I1, I2, false, kArcCurves);
                AppendArcBetween(A, rA, I2, I1, false, kArcCurves);
            }
            m_Path.AddOperator(GRPH_PathOperator::ClosePath);
        }
    } else {
        // B inside A.
        if (extA && rA != rB) {
            // The extended larger circle paints the whole target.
            const std::int64_t w = m_Bitmap ? m_Bitmap->GetWidth() : 0;
            const std::int64_t hgt = m_Bitmap ? m_Bitmap->GetHeight() : 0;
            const REND_FixedPoint W = REND_Saturate(w * 65536), H = REND_Saturate(hgt * 65536);
            const REND_FixedPoint2 target[4] = {{0, 0}, {W, 0}, {W, H}, {0, H}};
            RecordPolygon(target, 4);
            m_Recording = false;
        } else {
            RecordCircle(A, rA, 0, kTwoPi);
        }
        // The unpainted inside of B, in the opposite sense.
        if (rB != 0 && !extB) RecordCircle(B, rB, kTwoPi, 0);
    }

    REND_BitmapGraphics::FillRadial(c0, r0, c1, r1, map, extendStart, extendEnd);
    m_Recording = true;
}
