#include "REND/REND_BitmapGraphics.h"

#include "CPDF/colour/CPDF_Color.h"
#include "GLIB/GLIB_Log.h"
#include "GLIB/GLIB_OStringStream.h"
#include "REND/REND_BilinearColorMap.h"
#include "REND/REND_ColorMap.h"
#include "REND/REND_EdgeStep.h"
#include "REND/REND_PatchToQuad.h"
#include "REND/REND_SpanStep.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr int kMaxValues = REND_ShadedVertex::kMaxValues;

// A double truncated towards zero into a range wide enough for any pixel
// loop; NaN gives 0.
std::int64_t TruncInt(double d) {
    if (!(d == d)) return 0;
    if (d > 1e15) return 1000000000000000LL;
    if (d < -1e15) return -1000000000000000LL;
    return static_cast<std::int64_t>(d);
}

std::int64_t FloorInt(double d) { return TruncInt(std::floor(d)); }

REND_FixedPoint2 FixPoint(const GRPH_Point& p) { return {REND_FixFromDouble(p.x), REND_FixFromDouble(p.y)}; }

GRPH_Point ToDouble(const REND_FixedPoint2& p) { return {p.x / 65536.0, p.y / 65536.0}; }

REND_FixedPoint2 Transformed(const GRPH_Matrix& m, GRPH_Point p) {
    m.TransformPoint(p);
    return FixPoint(p);
}

// Copies position and the first n values.
void Assign(REND_ShadedVertex& dst, const REND_ShadedVertex& src, int n) {
    dst.x = src.x;
    dst.y = src.y;
    for (int i = 0; i < n; ++i) dst.values[i] = src.values[i];
}
void Assign(REND_ShadedVertex& dst, const REND_FixedPoint2& src, int) {
    dst.x = src.x;
    dst.y = src.y;
}

void SetupEdge(const REND_ShadedVertex& a, const REND_ShadedVertex& b, REND_ShadedVertex& cur,
               REND_ShadedVertex& inc, std::int64_t sampleY, int n) {
    REND_SetupEdgeStep(a, b, cur, inc, sampleY, n);
}
void SetupEdge(const REND_FixedPoint2& a, const REND_FixedPoint2& b, REND_ShadedVertex& cur, REND_ShadedVertex& inc,
               std::int64_t sampleY, int) {
    REND_SetupEdgeStep(a, b, cur, inc, sampleY);
}

// k steps at once, wrapping exactly like k single steps.
void StepTimes(REND_ShadedVertex& v, const REND_ShadedVertex& inc, std::int64_t k, int n) {
    std::uint32_t times = static_cast<std::uint32_t>(k);
    v.x = static_cast<REND_FixedPoint>(static_cast<std::uint32_t>(v.x) + times * static_cast<std::uint32_t>(inc.x));
    for (int i = 0; i < n; ++i)
        v.values[i] = static_cast<REND_FixedPoint>(static_cast<std::uint32_t>(v.values[i]) +
                                                   times * static_cast<std::uint32_t>(inc.values[i]));
}

void WarnNonConvex(REND_FixedPoint a, REND_FixedPoint b) {
    GLIB_OStringStream os;
    os << "Non convex polygon encountered: " << a / 65536.0 << " " << b / 65536.0;
    GLIB_LogMessage(GLIB_LOG_WARNING, os.str().c_str(), __FILE__, __LINE__);
}

// Painting of a shaded polygon: every span through the colour map.
struct ShadedPainter {
    REND_Bitmap& bitmap;
    const REND_ColorMap& map;

    void Cap(std::int64_t row, const REND_ShadedVertex& vertex, const REND_ShadedVertex& prev) {
        if (row < INT32_MIN || row > INT32_MAX) return;
        bitmap.FillSpanShaded(static_cast<std::int32_t>(row), vertex, prev, map);
    }
    void Row(std::int32_t row, const REND_ShadedVertex& s, const REND_ShadedVertex& p2, const REND_ShadedVertex& r,
             const REND_ShadedVertex& q) {
        bitmap.FillSpanShaded(row, s, p2, map);
        bitmap.FillSpanShaded(row, p2, r, map);
        bitmap.FillSpanShaded(row, r, q, map);
    }
};

// Painting of a one-colour polygon: one span per row.
struct FlatPainter {
    REND_Bitmap& bitmap;
    const REND_FixedPoint* colour;

    void Cap(std::int64_t row, const REND_FixedPoint2& vertex, const REND_ShadedVertex& prev) {
        if (row < INT32_MIN || row > INT32_MAX) return;
        bitmap.FillSpan(static_cast<std::int32_t>(row), vertex.x, prev.x, colour);
    }
    void Row(std::int32_t row, const REND_ShadedVertex& s, const REND_ShadedVertex&, const REND_ShadedVertex&,
             const REND_ShadedVertex& q) {
        bitmap.FillSpan(row, s.x, q.x, colour);
    }
};

}  // namespace

void REND_BitmapGraphics::SetBitmap(REND_Bitmap* bitmap) {
    m_Bitmap = bitmap;
    std::uint32_t width = bitmap ? bitmap->GetWidth() : 0;
    std::uint32_t height = bitmap ? bitmap->GetHeight() : 0;
    m_XMin = 0;
    m_YMin = 0;
    m_XMax = static_cast<std::int32_t>(std::min<std::int64_t>(width, INT32_MAX)) - 1;
    m_YMax = static_cast<std::int32_t>(std::min<std::int64_t>(height, INT32_MAX)) - 1;
    m_RowWidth = width;
}

// The walk shared by both polygon fills. Two chains run down from the top
// vertex, one each way round; at sample line i each knows its edge's x (and
// values) at y = i, and row i - 1 is painted from what is known about lines
// i - 1 and i: the left edge's extent in the row, the interior and the right
// edge's extent. Vertices inside a row are reached through the chain loops,
// which paint the part of the row between a new edge's start and the
// previous point; the bottom vertex's row is painted last.
template <class V, class Painter>
void REND_BitmapGraphics::Walk(const V* v, int count, int n, Painter& painter) {
    if (count < 1) return;
    int top = 0;
    for (int k = 1; k < count; ++k)
        if (v[k].y < v[top].y) top = k;
    int stepL = REND_IsClockwiseFixed(v, count) ? 1 : -1;
    int stepR = -stepL;
    auto wrap = [count](int k) { return k < 0 ? count - 1 : (k >= count ? 0 : k); };

    REND_ShadedVertex prevL, prevR, stateL, incL, stateR, incR;
    Assign(prevL, v[top], n);
    Assign(prevR, v[top], n);
    int curL = top, curR = top;
    std::int64_t i = REND_FixFloor(v[top].y) + 1;
    std::int64_t bottomL = i - 1, bottomR = i - 1;
    int remaining = count;

    for (;;) {
        while (bottomL < i && remaining > 0) {
            --remaining;
            int next = wrap(curL + stepL);
            SetupEdge(v[curL], v[next], stateL, incL, i * 65536, n);
            painter.Cap(i - 1, v[curL], prevL);
            Assign(prevL, v[curL], n);
            curL = next;
            bottomL = REND_FixFloor(v[next].y);
        }
        while (bottomR < i && remaining > 0) {
            --remaining;
            int next = wrap(curR + stepR);
            SetupEdge(v[curR], v[next], stateR, incR, i * 65536, n);
            painter.Cap(i - 1, v[curR], prevR);
            Assign(prevR, v[curR], n);
            curR = next;
            bottomR = REND_FixFloor(v[next].y);
        }
        while (bottomL >= i && bottomR >= i) {
            if (m_YMin < i && i <= static_cast<std::int64_t>(m_YMax) + 1) {
                const REND_ShadedVertex& s = prevL.x < stateL.x ? prevL : stateL;
                const REND_ShadedVertex& p2 = prevL.x < stateL.x ? stateL : prevL;
                const REND_ShadedVertex& r = prevR.x <= stateR.x ? prevR : stateR;
                const REND_ShadedVertex& q = prevR.x <= stateR.x ? stateR : prevR;
                if (REND_FixFloor(s.x) > REND_FixFloor(q.x) + 1) WarnNonConvex(p2.x, r.x);
                painter.Row(static_cast<std::int32_t>(i - 1), s, p2, r, q);
                Assign(prevL, stateL, n);
                Assign(prevR, stateR, n);
                REND_StepValues(stateL, incL, true, n);
                REND_StepValues(stateR, incR, true, n);
                ++i;
                continue;
            }
            // Rows outside the clip paint nothing: pass over all of them up to
            // the next clip row or the end of an edge in one go.
            std::int64_t k = std::min(bottomL, bottomR) - i + 1;
            if (i <= m_YMin) k = std::min<std::int64_t>(k, m_YMin + 1 - i);
            StepTimes(stateL, incL, k - 1, n);
            StepTimes(stateR, incR, k - 1, n);
            Assign(prevL, stateL, n);
            Assign(prevR, stateR, n);
            REND_StepValues(stateL, incL, true, n);
            REND_StepValues(stateR, incR, true, n);
            i += k;
        }
        if (remaining == 0) break;
    }
    painter.Cap(i - 1, v[curL], prevL);
    painter.Cap(i - 1, v[curL], prevR);
}

void REND_BitmapGraphics::FillShadedPolygon(const REND_ShadedVertex* vertices, const REND_ColorMap& map, int count) {
    if (map.GetNumOutputs() <= 0) return;  // a map without colours paints nothing
    if (!m_Bitmap) return;
    ShadedPainter painter{*m_Bitmap, map};
    Walk(vertices, count, REND_ClampInputs(map.GetNumInputs()), painter);
}

void REND_BitmapGraphics::FillPolygon(const REND_FixedPoint2* points, const REND_FixedPoint* colour, int count) {
    if (!m_Bitmap) return;
    FlatPainter painter{*m_Bitmap, colour};
    Walk(points, count, 0, painter);
}

void REND_BitmapGraphics::FillAxial(const GRPH_Point& p0, const GRPH_Point& p1, const REND_ColorMap& map,
                                    bool extendStart, bool extendEnd) {
    if (map.GetNumOutputs() <= 0) return;  // a map without colours paints nothing
    REND_FixedPoint2 P0 = Transformed(m_CTM, p0);
    REND_FixedPoint2 P1 = Transformed(m_CTM, p1);
    // The device image of the axis' perpendicular, its larger component scaled to one.
    REND_FixedPoint2 Q = Transformed(m_CTM, GRPH_Point(p0.x - (p1.y - p0.y), p0.y + (p1.x - p0.x)));
    std::int64_t dx = static_cast<std::int64_t>(Q.x) - P0.x, dy = static_cast<std::int64_t>(Q.y) - P0.y;
    std::int64_t m = std::max(dx < 0 ? -dx : dx, dy < 0 ? -dy : dy);
    if (m == 0) return;
    REND_FixedPoint2 D{static_cast<REND_FixedPoint>(dx * 65536 / m), static_cast<REND_FixedPoint>(dy * 65536 / m)};

    REND_FixedPoint param0 = REND_ZERO, param1 = REND_ONE;
    if (P1.x < P0.x) {
        std::swap(P0, P1);
        std::swap(param0, param1);
        D.x = -D.x;
        D.y = -D.y;
        std::swap(extendStart, extendEnd);
    }

    const double x0 = m_XMin - 1.0, x1 = m_XMax + 1.0, y0 = m_YMin - 1.0, y1 = m_YMax + 1.0;
    const GRPH_Point g = ToDouble(D), a = ToDouble(P0), b = ToDouble(P1);
    GRPH_Point quad[4];
    REND_StripToQuad(g, a, b, quad, x0, x1, y0, y1);
    REND_ShadedVertex v[4]{};
    const REND_FixedPoint params[4] = {param0, param0, param1, param1};
    for (int k = 0; k < 4; ++k) {
        v[k].x = REND_FixFromDouble(quad[k].x);
        v[k].y = REND_FixFromDouble(quad[k].y);
        v[k].values[0] = params[k];
    }
    FillShadedPolygon(v, map, 4);

    if (!extendStart && !extendEnd) return;
    // Axial parameter of each corner of the grown clip.
    const GRPH_Point corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    const double denominator = g.x * (b.y - a.y) - g.y * (b.x - a.x);
    double smin = 0, smax = 0;
    for (int k = 0; k < 4; ++k) {
        const GRPH_Point& K = corners[k];
        double s = (a.x * g.y - a.y * g.x + g.x * K.y - g.y * K.x) / denominator;
        if (k == 0 || s < smin) smin = s;
        if (k == 0 || s > smax) smax = s;
    }
    auto paintStrip = [&](const GRPH_Point& from, const GRPH_Point& to, REND_FixedPoint param) {
        GRPH_Point strip[4];
        REND_StripToQuad(g, from, to, strip, x0, x1, y0, y1);
        REND_FixedPoint2 pts[4];
        for (int k = 0; k < 4; ++k) pts[k] = FixPoint(strip[k]);
        REND_FixedPoint colour[kMaxValues] = {};
        map.MapColor(&param, colour);
        FillPolygon(pts, colour, 4);
    };
    if (extendStart && smin < 0)
        paintStrip(GRPH_Point(a.x + smin * (b.x - a.x), a.y + smin * (b.y - a.y)), a, param0);
    if (extendEnd && smax > 1)
        paintStrip(b, GRPH_Point(a.x + smax * (b.x - a.x), a.y + smax * (b.y - a.y)), param1);
}

void REND_BitmapGraphics::FillFunctionRect(const REND_ColorMap& map, const GRPH_Rect& domain,
                                           const GRPH_Matrix& matrix) {
    if (map.GetNumOutputs() <= 0) return;  // a map without colours paints nothing
    const GRPH_Point corners[4] = {
        {domain.x0, domain.y0}, {domain.x0, domain.y1}, {domain.x1, domain.y1}, {domain.x1, domain.y0}};
    const REND_FixedPoint uv[4][2] = {{REND_ZERO, REND_ZERO}, {REND_ZERO, REND_ONE}, {REND_ONE, REND_ONE},
                                      {REND_ONE, REND_ZERO}};
    REND_ShadedVertex v[4]{};
    for (int k = 0; k < 4; ++k) {
        GRPH_Point p = corners[k];
        matrix.TransformPoint(p);
        REND_FixedPoint2 d = Transformed(m_CTM, p);
        v[k].x = d.x;
        v[k].y = d.y;
        v[k].values[0] = uv[k][0];
        v[k].values[1] = uv[k][1];
    }
    FillShadedPolygon(v, map, 4);
}

bool REND_BitmapGraphics::MissesClip(const REND_TensorPatch& device) const {
    double x0 = device.p[0].x, x1 = x0, y0 = device.p[0].y, y1 = y0;
    for (const GRPH_Point& q : device.p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    // Comparisons with NaN are false: such a patch is not skipped here.
    return x1 < m_XMin - 1.0 || x0 > m_XMax + 2.0 || y1 < m_YMin - 1.0 || y0 > m_YMax + 2.0;
}

void REND_BitmapGraphics::FillPatches(const REND_PatchList& patches, const CPDF_Color* colours,
                                      const REND_ColorMap& map) {
    if (map.GetNumOutputs() <= 0) return;  // a map without colours paints nothing
    REND_PatchList pieces;
    REND_BilinearColorMap corners;
    REND_ShadedVertex quad[4]{};
    // A patch lies within the box of its control points, and so does each
    // piece cut from it: one that misses the clip (by more than the pixel a
    // conservative fill may reach) is not cut up any further.
    const GRPH_Rect clip(m_XMin - 1.0, m_YMin - 1.0, m_XMax + 2.0, m_YMax + 2.0);
    const GRPH_Rect everywhere(-HUGE_VAL, -HUGE_VAL, HUGE_VAL, HUGE_VAL);
    // The mesh's budget of cuts, topped up for each patch, as for its outline.
    m_PatchCutsLeft += REND_kPatchCutsPerPatch * patches.size();
    const std::size_t budget = m_PatchCutsLeft;
    std::size_t k = 0;
    for (const REND_TensorPatch& patch : patches) {
        REND_TensorPatch device = patch;
        device.Transform(m_CTM);
        if (m_Bitmap && MissesClip(device)) {
            ++k;
            continue;
        }
        REND_SubdivideForFill(device, pieces, m_Flatness, m_PatchCutsLeft, m_Bitmap ? clip : everywhere);
        corners.SetColors(colours[4 * k], colours[4 * k + 1], colours[4 * k + 2], colours[4 * k + 3]);
        for (const REND_TensorPatch& piece : pieces) {
            REND_PatchToQuad(piece, quad, corners);
            FillShadedPolygon(quad, map, 4);
        }
        pieces.clear();
        ++k;
    }
    m_PatchCuts += budget - m_PatchCutsLeft;
}

void REND_BitmapGraphics::FillTriangle(const GRPH_Point* points, const CPDF_Color* colours, const REND_ColorMap& map) {
    if (map.GetNumOutputs() <= 0) return;  // a map without colours paints nothing
    int n = REND_ClampInputs(map.GetNumInputs());
    REND_ShadedVertex v[3]{};
    for (int k = 0; k < 3; ++k) {
        REND_FixedPoint2 d = Transformed(m_CTM, points[k]);
        v[k].x = d.x;
        v[k].y = d.y;
        for (int i = 0; i < n; ++i)
            v[k].values[i] = i < colours[k].GetNumComponents() ? REND_FixFromDouble(colours[k].GetComponent(i)) : 0;
    }
    FillShadedPolygon(v, map, 3);
}

void REND_BitmapGraphics::DrawLine(double x0, double y0, double x1, double y1, const CPDF_Color& colour) {
    if (!m_Bitmap) return;
    REND_FixedPoint c[kMaxValues] = {};
    int n = std::min(colour.GetNumComponents(), kMaxValues);
    for (int k = 0; k < n; ++k) c[k] = REND_FixFromDouble(colour.GetComponent(k));
    std::int64_t X0 = TruncInt(x0), Y0 = TruncInt(y0), X1 = TruncInt(x1), Y1 = TruncInt(y1);
    bool steep = std::llabs(Y1 - Y0) > std::llabs(X1 - X0);
    // Bresenham along the major axis: after k steps the minor coordinate has
    // moved m(k) = ceil((k * minor - half) / major) times, so the walk can
    // start at the first major position inside the bitmap.
    std::int64_t a0 = steep ? Y0 : X0, a1 = steep ? Y1 : X1, b0 = steep ? X0 : Y0, b1 = steep ? X1 : Y1;
    std::int64_t major = std::llabs(a1 - a0), minor = std::llabs(b1 - b0);
    std::int64_t sa = a1 < a0 ? -1 : 1, sb = b1 < b0 ? -1 : 1;
    std::int64_t half = major / 2;
    std::int64_t limit = steep ? m_Bitmap->GetHeight() : m_Bitmap->GetWidth();
    // Steps k in [0, major] whose major coordinate a0 + sa k lies in [0, limit).
    std::int64_t kFirst = 0, kLast = major;
    if (sa > 0) {
        kFirst = std::max<std::int64_t>(kFirst, -a0);
        kLast = std::min<std::int64_t>(kLast, limit - 1 - a0);
    } else {
        kFirst = std::max<std::int64_t>(kFirst, a0 - (limit - 1));
        kLast = std::min<std::int64_t>(kLast, a0);
    }
    if (kFirst > kLast) return;
    auto moved = [&](std::int64_t k) -> std::int64_t {
        if (major == 0) return 0;
        __int128 t = static_cast<__int128>(k) * minor - half;
        if (t <= 0) return 0;
        return static_cast<std::int64_t>((t + major - 1) / major);
    };
    std::int64_t b = b0 + sb * moved(kFirst);
    std::int64_t err = static_cast<std::int64_t>(static_cast<__int128>(kFirst) * minor - static_cast<__int128>(moved(kFirst)) * major);
    std::int64_t a = a0 + sa * kFirst;
    for (std::int64_t k = kFirst; k <= kLast; ++k) {
        std::int64_t x = steep ? b : a, y = steep ? a : b;
        if (x >= INT32_MIN && x <= INT32_MAX && y >= INT32_MIN && y <= INT32_MAX)
            m_Bitmap->SetPixel(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), c);
        err += minor;
        a += sa;
        if (err > half) {
            err -= major;
            b += sb;
        }
    }
}

void REND_BitmapGraphics::PixelRun(std::int64_t row, std::int64_t x0, std::int64_t x1,
                                   const REND_FixedPoint* colour) {
    if (!m_Bitmap || row < 0 || row >= m_Bitmap->GetHeight()) return;
    if (x0 > x1) std::swap(x0, x1);
    x0 = std::max<std::int64_t>(x0, 0);
    x1 = std::min<std::int64_t>(x1, static_cast<std::int64_t>(m_Bitmap->GetWidth()) - 1);
    for (std::int64_t x = x0; x <= x1; ++x)
        m_Bitmap->SetPixel(static_cast<std::int32_t>(x), static_cast<std::int32_t>(row), colour);
}

void REND_BitmapGraphics::DrawCircleOutline(const GRPH_Matrix& I, const GRPH_Point& centre, double radius,
                                            const REND_FixedPoint* colour) {
    if (!m_Bitmap) return;
    // Device points (X, Y) of the circle: A X^2 + H X Y + C Y^2 + G X + K Y + F = 0.
    const double ex = I.e - centre.x, fy = I.f - centre.y;
    const double A = I.a * I.a + I.b * I.b, H = 2 * (I.a * I.c + I.b * I.d), C = I.c * I.c + I.d * I.d;
    const double G = 2 * (I.a * ex + I.b * fy), K = 2 * (I.c * ex + I.d * fy);
    const double F = ex * ex + fy * fy - radius * radius;
    double top = 0, bottom = 0;
    if (!REND_SolveQuadratic(C - H * H / (4 * A), K - H * G / (2 * A), F - G * G / (4 * A), top, bottom)) return;
    if (!(bottom - top >= 2.0)) return;
    // The roots of the row equation at line Y, floored.
    auto roots = [&](double Y, std::int64_t& l, std::int64_t& r) {
        double xl = 0, xr = 0;
        if (!REND_SolveQuadratic(A, H * Y + G, C * Y * Y + K * Y + F, xl, xr)) return false;
        l = FloorInt(xl);
        r = FloorInt(xr);
        return true;
    };
    const std::int64_t lastLine = FloorInt(bottom);
    // Lines whose rows lie below the bitmap paint nothing, nor does the
    // bottom cap that would follow them.
    const std::int64_t stopLine = std::min<std::int64_t>(lastLine, static_cast<std::int64_t>(m_Bitmap->GetHeight()) + 1);
    std::int64_t Y = FloorInt(top) + 1;
    // Lines far above the bitmap paint rows above it; the walk starts at line
    // -1, whose top cap (row -2) is invisible too.
    if (Y < -1) Y = -1;
    std::int64_t prevL = 0, prevR = 0;
    while (Y <= stopLine && !roots(static_cast<double>(Y), prevL, prevR)) ++Y;
    if (Y > stopLine) return;
    PixelRun(Y - 1, prevL, prevR, colour);
    std::int64_t last = Y;
    for (std::int64_t y = Y + 1; y <= stopLine; ++y) {
        std::int64_t l = 0, r = 0;
        if (!roots(static_cast<double>(y), l, r)) break;
        PixelRun(y - 1, std::min(prevL, l), std::max(prevL, l), colour);
        PixelRun(y - 1, std::min(prevR, r), std::max(prevR, r), colour);
        prevL = l;
        prevR = r;
        last = y;
    }
    PixelRun(last, prevL, prevR, colour);
}

namespace {

// a + k (b - a) in 16.16, saturated.
REND_FixedPoint Lerp16(REND_FixedPoint a, REND_FixedPoint b, REND_FixedPoint k) {
    __int128 v = ((static_cast<__int128>(k) * (static_cast<std::int64_t>(b) - a)) >> 16) + a;
    return v > INT32_MAX ? INT32_MAX : (v < INT32_MIN ? INT32_MIN : static_cast<REND_FixedPoint>(v));
}

}  // namespace

void REND_BitmapGraphics::FillRadial(const GRPH_Point& c0, double r0, const GRPH_Point& c1, double r1,
                                     const REND_ColorMap& map, bool extendStart, bool extendEnd) {
    const GRPH_Matrix I = m_CTM.Invert();
    if (I.IsSingular())
        GLIB_LogMessage(GLIB_LOG_INFO, "near-null inverse CTM when rendering shading", __FILE__, __LINE__);
    if (r0 == 0 && r1 == 0) return;
    if (map.GetNumOutputs() <= 0) return;  // a map without colours paints nothing

    // The circles' bounding box in device space, inside the clip.
    GRPH_Rect B(GRPH_Point(c0.x - r0, c0.y - r0));
    B.AddPoint(GRPH_Point(c0.x + r0, c0.y + r0));
    B.AddPoint(GRPH_Point(c1.x - r1, c1.y - r1));
    B.AddPoint(GRPH_Point(c1.x + r1, c1.y + r1));
    B.Transform(m_CTM);
    B.Intersect(GRPH_Rect(m_XMin, m_YMin, m_XMax, m_YMax));

    REND_FixedPoint colour0[kMaxValues] = {}, colour1[kMaxValues] = {};
    const REND_FixedPoint zero = REND_ZERO, one = REND_ONE;
    map.MapColor(&zero, colour0);
    map.MapColor(&one, colour1);

    const double dx = c1.x - c0.x, dy = c1.y - c0.y, dr = r1 - r0;
    const double A = dx * dx + dy * dy - dr * dr;
    const double gx0 = m_XMin - 1.0, gx1 = m_XMax + 1.0, gy0 = m_YMin - 1.0, gy1 = m_YMax + 1.0;

    // The region beyond segment PQ between the rays from P along u and from Q
    // along v, inside the grown clip, in one colour.
    auto paintWedge = [&](REND_FixedPoint2 P, REND_FixedPoint2 Q, GRPH_Point u, GRPH_Point v,
                          const REND_FixedPoint* colour) {
        GRPH_Point p = ToDouble(P), q = ToDouble(Q);
        // The wedge is expected on the clockwise side of P -> Q.
        GRPH_Point pq = q.Subtract(p);
        if (pq.x * u.y - pq.y * u.x > 0) {
            std::swap(p, q);
            std::swap(u, v);
        }
        GRPH_Point pts[7];
        int n = REND_ClipWedge(p, q, u, v, pts, gx0, gx1, gy0, gy1);
        REND_FixedPoint2 fixedPts[7];
        for (int k = 0; k < n; ++k) fixedPts[k] = FixPoint(pts[k]);
        FillPolygon(fixedPts, colour, n);
    };

    if (A > 0) {
        // The outer tangent lines touch each circle at centre + radius n1 and centre + radius n2.
        const double root = std::sqrt(A), len2 = dx * dx + dy * dy;
        const GRPH_Point n1((-dr * dx - dy * root) / len2, (-dr * dy + dx * root) / len2);
        const GRPH_Point n2((-dr * dx + dy * root) / len2, (-dr * dy - dx * root) / len2);
        const bool largerIs0 = r0 >= r1;
        const GRPH_Point& cL = largerIs0 ? c0 : c1;
        const GRPH_Point& cS = largerIs0 ? c1 : c0;
        const double rL = largerIs0 ? r0 : r1, rS = largerIs0 ? r1 : r0;
        auto touch = [&](const GRPH_Point& c, double r, const GRPH_Point& n) {
            return Transformed(m_CTM, GRPH_Point(c.x + r * n.x, c.y + r * n.y));
        };
        const REND_FixedPoint2 T1L = touch(cL, rL, n1), T1S = touch(cS, rS, n1);
        const REND_FixedPoint2 T2L = touch(cL, rL, n2), T2S = touch(cS, rS, n2);
        const REND_FixedPoint paramL = largerIs0 ? REND_ZERO : REND_ONE;
        const REND_FixedPoint paramS = largerIs0 ? REND_ONE : REND_ZERO;

        // Each tangent segment as a shaded line one pixel wide.
        for (const auto& [L, S] : {std::pair{T1L, T1S}, std::pair{T2L, T2S}}) {
            REND_ShadedVertex v[4]{};
            const REND_FixedPoint2 pts[4] = {L, S, S, L};
            const REND_FixedPoint params[4] = {paramL, paramS, paramS, paramL};
            for (int k = 0; k < 4; ++k) {
                v[k].x = pts[k].x;
                v[k].y = pts[k].y;
                v[k].values[0] = params[k];
            }
            FillShadedPolygon(v, map, 4);
        }

        const REND_FixedPoint* colourL = largerIs0 ? colour0 : colour1;
        const REND_FixedPoint* colourS = largerIs0 ? colour1 : colour0;
        const GRPH_Point t1l = ToDouble(T1L), t1s = ToDouble(T1S), t2l = ToDouble(T2L), t2s = ToDouble(T2S);
        if (largerIs0 ? extendStart : extendEnd)
            paintWedge(T1L, T2L, t1l.Subtract(t1s), t2l.Subtract(t2s), colourL);
        if (largerIs0 ? extendEnd : extendStart) {
            bool painted = false;
            if (dr != 0) {
                const REND_FixedPoint k = REND_FixFromDouble(dr > 0 ? r1 / dr : -r0 / dr);
                const REND_FixedPoint2 apex{Lerp16(T2L.x, T2S.x, k), Lerp16(T2L.y, T2S.y, k)};
                const std::int64_t ax = apex.x, ay = apex.y;
                if (static_cast<std::int64_t>(m_XMin) * REND_ONE <= ax && ax <= static_cast<std::int64_t>(m_XMax) * REND_ONE &&
                    static_cast<std::int64_t>(m_YMin) * REND_ONE <= ay && ay <= static_cast<std::int64_t>(m_YMax) * REND_ONE) {
                    const REND_FixedPoint2 tri[3] = {T2S, T1S, apex};
                    FillPolygon(tri, colourS, 3);
                    painted = true;
                }
            }
            if (!painted) paintWedge(T1S, T2S, t1s.Subtract(t1l), t2s.Subtract(t2l), colourS);
        }
    } else {
        // One circle inside the other: the clip outside the box takes the
        // extended colour of the larger circle.
        const REND_FixedPoint* colour = nullptr;
        if (r0 > r1 && extendStart) colour = colour0;
        if (r0 < r1 && extendEnd) colour = colour1;
        if (colour) {
            const double xmin = m_XMin, xmax = m_XMax, ymin = m_YMin, ymax = m_YMax;
            auto rect = [&](GRPH_Point a, GRPH_Point b, GRPH_Point c, GRPH_Point d) {
                const REND_FixedPoint2 pts[4] = {FixPoint(a), FixPoint(b), FixPoint(c), FixPoint(d)};
                FillPolygon(pts, colour, 4);
            };
            if (ymax >= B.y1) rect({xmin, B.y1}, {xmin, ymax}, {xmax, ymax}, {xmax, B.y1});
            if (ymin <= B.y0) rect({xmin, ymin}, {xmin, B.y0}, {xmax, B.y0}, {xmax, ymin});
            if (xmin <= B.x0) rect({xmin, ymin}, {xmin, ymax}, {B.x0, ymax}, {B.x0, ymin});
            if (xmax >= B.x1) rect({B.x1, ymin}, {B.x1, ymax}, {xmax, ymax}, {xmax, ymin});
        }
    }

    DrawCircleOutline(I, c0, r0, colour0);

    // Pixel pass: every pixel of the box for which a parameter exists,
    // solving |corner - c(t)| = r(t) for t.
    const double rz = dr != 0 ? -r0 / dr : 0.0;
    REND_FixedPoint colour[kMaxValues] = {};
    // (A graphics object without a bitmap still hands out its polygons.)
    const std::int64_t xStart = TruncInt(B.x0);
    for (std::int64_t y = TruncInt(B.y0); m_Bitmap && static_cast<double>(y) <= B.y1; ++y) {
        if (y < 0 || y >= m_Bitmap->GetHeight() || xStart < 0) continue;
        m_Bitmap->MoveTo(static_cast<std::int32_t>(xStart), static_cast<std::int32_t>(y));
        for (std::int64_t x = xStart; static_cast<double>(x) <= B.x1; ++x) {
            if (x >= m_Bitmap->GetWidth()) break;
            GRPH_Point p(static_cast<double>(x), static_cast<double>(y));
            I.TransformPoint(p);
            const double ox = p.x - c0.x, oy = p.y - c0.y;
            double S = 0, L = 0;
            if (!REND_SolveQuadratic(A, -2 * (oy * dy + ox * dx + r0 * dr), ox * ox + oy * oy - r0 * r0, S, L)) {
                m_Bitmap->Advance();
                continue;
            }
            if (extendEnd && ((L > 1 && (dr >= 0 || L <= rz)) || (S > 1 && (dr >= 0 || S <= rz)))) {
                m_Bitmap->WritePixel(colour1);
            } else if (0 <= L && L <= 1) {
                const REND_FixedPoint t = REND_FixFromDouble(L);
                map.MapColor(&t, colour);
                m_Bitmap->WritePixel(colour);
            } else if (0 <= S && S <= 1) {
                const REND_FixedPoint t = REND_FixFromDouble(S);
                map.MapColor(&t, colour);
                m_Bitmap->WritePixel(colour);
            } else if (extendStart && ((S < 0 && (dr <= 0 || S >= rz)) || (L < 0 && (dr <= 0 || L >= rz)))) {
                m_Bitmap->WritePixel(colour0);
            } else {
                m_Bitmap->Advance();
            }
        }
    }

    DrawCircleOutline(I, c1, r1, colour1);
}
