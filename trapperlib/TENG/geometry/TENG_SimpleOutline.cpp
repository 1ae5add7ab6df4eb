#include "TENG/geometry/TENG_SimpleOutline.h"

#include <algorithm>
#include <cmath>

#include "TENG/geometry/TENG_SubPathBuilding.h"

namespace {

double OutlineCross(const TENG_Point& a, const TENG_Point& b, const TENG_Point& c)
{
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Squared distance of two segments; 0 when they cross.
double OutlineSegmentDistance2(const TENG_LineRec& s, const TENG_LineRec& t)
{
    const double d1 = OutlineCross(s.p[0], s.p[1], t.p[0]), d2 = OutlineCross(s.p[0], s.p[1], t.p[1]);
    const double d3 = OutlineCross(t.p[0], t.p[1], s.p[0]), d4 = OutlineCross(t.p[0], t.p[1], s.p[1]);
    if (((d1 < 0.0 && d2 > 0.0) || (d1 > 0.0 && d2 < 0.0)) && ((d3 < 0.0 && d4 > 0.0) || (d3 > 0.0 && d4 < 0.0)))
        return 0.0;
    return std::min({TENG_PointSegmentDistance2(s.p[0], t.p[0], t.p[1]),
                     TENG_PointSegmentDistance2(s.p[1], t.p[0], t.p[1]),
                     TENG_PointSegmentDistance2(t.p[0], s.p[0], s.p[1]),
                     TENG_PointSegmentDistance2(t.p[1], s.p[0], s.p[1])});
}

struct OutlineEdgeBox {
    double x0, y0, x1, y1;
};

} // namespace

bool TENG_CopySimpleOutline(const TENG_PathSet& src, double margin, TENG_PathSet& dst, int32_t maxEdges)
{
    if (src.subPathCount != 1 || !(margin > 0.0) || !std::isfinite(margin))
        return false;
    const TENG_SubPath& sp = src.SubPath(0);
    const int32_t n = sp.segCount;
    if (n < 3 || n > maxEdges || n > 256)
        return false;
    TENG_LineRec edges[256];
    OutlineEdgeBox boxes[256];
    for (int32_t k = 0; k < n; ++k) {
        const int32_t geom = src.Segment(sp.firstSeg + k).geom;
        if (geom <= 0)
            return false;
        const TENG_LineRec& line = src.Line(geom);
        if (!std::isfinite(line.p[0].x) || !std::isfinite(line.p[0].y) || !std::isfinite(line.p[1].x) ||
            !std::isfinite(line.p[1].y))
            return false;
        if (k > 0 && (line.p[0].x != edges[k - 1].p[1].x || line.p[0].y != edges[k - 1].p[1].y))
            return false;
        edges[k] = line;
        boxes[k] = {std::min(line.p[0].x, line.p[1].x) - margin, std::min(line.p[0].y, line.p[1].y) - margin,
                    std::max(line.p[0].x, line.p[1].x) + margin, std::max(line.p[0].y, line.p[1].y) + margin};
    }
    if (edges[n - 1].p[1].x != edges[0].p[0].x || edges[n - 1].p[1].y != edges[0].p[0].y)
        return false;

    const double m2 = margin * margin;
    const auto inBox = [](const OutlineEdgeBox& b, const TENG_Point& p) {
        return p.x >= b.x0 && p.x <= b.x1 && p.y >= b.y0 && p.y <= b.y1;
    };
    for (int32_t i = 0; i < n; ++i) {
        // Neighbours share a corner: neither may fold back onto the other.
        // A far corner outside the other's grown box is farther than the
        // margin from it.
        const int32_t next = i + 1 < n ? i + 1 : 0;
        if ((inBox(boxes[i], edges[next].p[1]) &&
             TENG_PointSegmentDistance2(edges[next].p[1], edges[i].p[0], edges[i].p[1]) <= m2) ||
            (inBox(boxes[next], edges[i].p[0]) &&
             TENG_PointSegmentDistance2(edges[i].p[0], edges[next].p[0], edges[next].p[1]) <= m2))
            return false;
        const OutlineEdgeBox& a = boxes[i];
        for (int32_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1)
                continue;
            const OutlineEdgeBox& b = boxes[j];
            if (a.x1 < b.x0 || b.x1 < a.x0 || a.y1 < b.y0 || b.y1 < a.y0)
                continue;
            if (OutlineSegmentDistance2(edges[i], edges[j]) <= m2)
                return false;
        }
    }

    // Twice the signed area (y up): positive for an outline running
    // counter-clockwise, whose inside lies on its left.
    double area2 = 0.0;
    for (int32_t k = 0; k < n; ++k)
        area2 += edges[k].p[0].x * edges[k].p[1].y - edges[k].p[1].x * edges[k].p[0].y;
    if (!(area2 != 0.0) || !std::isfinite(area2))
        return false;

    TENG_PathSet::CopySubPath(src, 0, area2 > 0.0 ? 1 : 0, dst);
    TENG_IndexSegments(dst, 1);
    dst.subPathCount += 1;
    return true;
}
