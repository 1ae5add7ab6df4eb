#include "TENG/trapgen/TENG_SubPathLocator.h"

#include <algorithm>
#include <cmath>

#include "TENG/geometry/TENG_PathSet.h"
#include "TENG/trapgen/TENG_TrapPieceSelection.h"

namespace {

// Polylines of fewer edges are read whole.
constexpr std::size_t kMinStripEdges = 64;
constexpr int32_t kMaxStrips = 4096;
// Listings per edge on average at most; past it the polyline is read whole.
constexpr std::size_t kListingsPerEdge = 16;

} // namespace

void TENG_SubPathLocator::Build(const TENG_PathGeometry& g, int32_t subPath, double tolerance)
{
    m_Tolerance = tolerance > 0.0 ? tolerance : 0.03;
    m_Strips = false;
    m_Start.clear();
    m_Edges.clear();
    m_EdgesRead = 0;
    m_Poly.clear();
    if (subPath < 0 || subPath >= g.subPathCount)
        return;
    TENG_SubPathPolyline(g, subPath, m_Tolerance, m_Poly);
    const std::size_t n = m_Poly.size();
    if (n < kMinStripEdges)
        return;
    double ymin = m_Poly[0].y, ymax = m_Poly[0].y;
    for (const TENG_Point& p : m_Poly) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return;
        ymin = std::min(ymin, p.y);
        ymax = std::max(ymax, p.y);
    }
    // An edge is listed in every strip that its y range, widened by the
    // tolerance and a little more (the distance is worked out in floating
    // point), meets.
    const double margin = m_Tolerance * 1.001 + 1e-9 * std::max(std::fabs(ymin), std::fabs(ymax));
    m_StripCount = static_cast<int32_t>(std::clamp<std::size_t>(n / 4, 1, kMaxStrips));
    m_Y0 = ymin - margin;
    const double height = (ymax + margin) - m_Y0;
    m_ToStrip = height > 0.0 ? m_StripCount / height : 0.0;
    if (!std::isfinite(m_ToStrip))
        return;
    const auto range = [&](std::size_t k, int32_t& s0, int32_t& s1) {
        const TENG_Point& a = m_Poly[k];
        const TENG_Point& b = m_Poly[(k + 1) % n];
        s0 = Strip(std::min(a.y, b.y) - margin);
        s1 = Strip(std::max(a.y, b.y) + margin);
    };
    std::size_t listings = 0;
    m_Start.assign(static_cast<std::size_t>(m_StripCount) + 1, 0);
    for (std::size_t k = 0; k < n; ++k) {
        int32_t s0 = 0, s1 = 0;
        range(k, s0, s1);
        listings += static_cast<std::size_t>(s1 - s0 + 1);
        if (listings > kListingsPerEdge * n) {
            m_Start.clear();
            return;
        }
        for (int32_t s = s0; s <= s1; ++s)
            ++m_Start[static_cast<std::size_t>(s) + 1];
    }
    for (std::size_t s = 1; s < m_Start.size(); ++s)
        m_Start[s] += m_Start[s - 1];
    m_Edges.assign(listings, 0);
    std::vector<int32_t> fill(m_Start.begin(), m_Start.end() - 1);
    for (std::size_t k = 0; k < n; ++k) {
        int32_t s0 = 0, s1 = 0;
        range(k, s0, s1);
        for (int32_t s = s0; s <= s1; ++s)
            m_Edges[static_cast<std::size_t>(fill[static_cast<std::size_t>(s)]++)] = static_cast<int32_t>(k);
    }
    m_Strips = true;
}

int32_t TENG_SubPathLocator::Strip(double y) const
{
    const double s = std::floor((y - m_Y0) * m_ToStrip);
    if (!(s > 0.0))
        return 0;
    return s >= m_StripCount - 1 ? m_StripCount - 1 : static_cast<int32_t>(s);
}

int TENG_SubPathLocator::Locate(double x, double y, int32_t& inside) const
{
    if (!std::isfinite(x) || !std::isfinite(y))
        return 0;
    const std::size_t n = m_Poly.size();
    if (n < 3)
        return 0;
    const TENG_Point p{x, y};
    // TENG_PointInSubPath's test of one edge: false when the point lies
    // within the tolerance of it; the winding of a ray towards +x with the
    // half-open rule at vertices.
    int32_t winding = 0;
    const auto edge = [&](std::size_t k) {
        const TENG_Point& a = m_Poly[k];
        const TENG_Point& b = m_Poly[(k + 1) % n];
        if (std::sqrt(TENG_PointSegmentDistance2(p, a, b)) <= m_Tolerance)
            return false;
        if ((a.y <= y) != (b.y <= y)) {
            const double cx = a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (cx > x)
                winding += b.y > a.y ? 1 : -1;
        }
        return true;
    };
    if (m_Strips) {
        const std::size_t s = static_cast<std::size_t>(Strip(y));
        m_EdgesRead += m_Start[s + 1] - m_Start[s];
        for (int32_t i = m_Start[s]; i < m_Start[s + 1]; ++i)
            if (!edge(static_cast<std::size_t>(m_Edges[static_cast<std::size_t>(i)])))
                return 0;
    } else {
        m_EdgesRead += static_cast<int64_t>(n);
        for (std::size_t k = 0; k < n; ++k)
            if (!edge(k))
                return 0;
    }
    inside = winding != 0 ? 1 : 0;
    return 1;
}
