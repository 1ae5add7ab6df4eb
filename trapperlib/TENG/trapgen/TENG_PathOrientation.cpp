#include "TENG/trapgen/TENG_PathOrientation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "TENG/core/TENG_GVec.h"
#include "TENG/geometry/TENG_CurveMeasures.h"

namespace {

struct OrientEdge {
    TENG_Point a, b;
};

// Appends the edges of one sub-path: lines as they are, curves flattened,
// and the closing chord when the outline does not end at its start.
void OrientAppendSubPath(const TENG_PathGeometry& g, int32_t index, double flatness, TENG_GVec& scratch,
                         std::vector<OrientEdge>& edges)
{
    const TENG_SubPath& sp = g.SubPath(index);
    const size_t first = edges.size();
    for (int32_t s = 0; s < sp.segCount; ++s) {
        const int32_t geom = g.Segment(sp.firstSeg + s).geom;
        if (geom > 0) {
            const TENG_LineRec& line = g.Line(geom);
            edges.push_back({line.p[0], line.p[1]});
            continue;
        }
        scratch.count = 0;
        TENG_FlattenCurve(g.Curve(-geom), flatness, scratch);
        for (int32_t k = 0; k < scratch.count; ++k) {
            const TENG_LineRec& chord = scratch.At<TENG_LineRec>(k);
            edges.push_back({chord.p[0], chord.p[1]});
        }
    }
    if (edges.size() > first) {
        const TENG_Point start = edges[first].a;
        const TENG_Point end = edges.back().b;
        if (start.x != end.x || start.y != end.y)
            edges.push_back({end, start});
    }
}

}  // namespace

int TENG_PathOrientation(const TENG_PathGeometry& g, int32_t subPath, int32_t& inside)
{
    if (subPath < -1 || subPath >= g.subPathCount || g.subPathCount <= 0)
        return 0;
    const int32_t first = subPath < 0 ? 0 : subPath;
    const int32_t last = subPath < 0 ? g.subPathCount - 1 : subPath;
    const double flatness = g.pardlim > 0.0 ? g.pardlim : 0.03;

    // The flattened curves and the edges, kept per thread from call to call:
    // every trap band asks for the orientation of its clip outlines.
    thread_local TENG_GVec scratch;
    if (scratch.recordSize == 0)
        scratch.Init(sizeof(TENG_LineRec), 64, 1, 0);
    thread_local std::vector<OrientEdge> edges;
    edges.clear();
    size_t testEdge = SIZE_MAX;
    for (int32_t i = first; i <= last; ++i) {
        const size_t before = edges.size();
        OrientAppendSubPath(g, i, flatness, scratch, edges);
        if (i == first) {
            // The first piece starts on the first edge of some length.
            for (size_t e = before; e < edges.size() && testEdge == SIZE_MAX; ++e) {
                const double dx = edges[e].b.x - edges[e].a.x, dy = edges[e].b.y - edges[e].a.y;
                if (std::isfinite(dx) && std::isfinite(dy) && dx * dx + dy * dy > 1e-24)
                    testEdge = e;
            }
            if (testEdge == SIZE_MAX)
                return 0;
        }
    }

    const TENG_Point a = edges[testEdge].a;
    const double dx = edges[testEdge].b.x - a.x, dy = edges[testEdge].b.y - a.y;
    const double len = std::hypot(dx, dy);
    const double ux = dx / len, uy = dy / len;
    const double scale = std::max({1.0, std::fabs(a.x), std::fabs(a.y), len});
    const double eps = 1e-12 * scale;

    // The first piece ends where another edge first crosses the test edge.
    double pieceEnd = len;
    for (size_t e = 0; e < edges.size(); ++e) {
        if (e == testEdge)
            continue;
        // Edge in the test edge's frame: s along it, v to its left.
        const double s0 = (edges[e].a.x - a.x) * ux + (edges[e].a.y - a.y) * uy;
        const double v0 = -(edges[e].a.x - a.x) * uy + (edges[e].a.y - a.y) * ux;
        const double s1 = (edges[e].b.x - a.x) * ux + (edges[e].b.y - a.y) * uy;
        const double v1 = -(edges[e].b.x - a.x) * uy + (edges[e].b.y - a.y) * ux;
        if ((v0 > eps && v1 > eps) || (v0 < -eps && v1 < -eps))
            continue;
        double s;
        if (std::fabs(v1 - v0) <= eps)
            s = std::max(std::min(s0, s1), 0.0);  // runs along the test edge
        else
            s = s0 + (s1 - s0) * (-v0 / (v1 - v0));
        if (s > eps && s < pieceEnd)
            pieceEnd = s;
    }
    if (!(pieceEnd > 2.0 * eps))
        return 0;

    // Ray from the middle of the first piece along the left normal; every
    // edge but the test edge that crosses it counts +1 passing from the ray's
    // right to its left, -1 the other way (half-open rule at vertices).
    const double half = 0.5 * pieceEnd;
    const TENG_Point p{a.x + ux * half, a.y + uy * half};
    const double rx = -uy, ry = ux;
    int32_t left = 0;
    for (size_t e = 0; e < edges.size(); ++e) {
        if (e == testEdge)
            continue;
        // In the ray's frame: u along the ray, w to its left.
        const double u0 = (edges[e].a.x - p.x) * rx + (edges[e].a.y - p.y) * ry;
        const double w0 = -(edges[e].a.x - p.x) * ry + (edges[e].a.y - p.y) * rx;
        const double u1 = (edges[e].b.x - p.x) * rx + (edges[e].b.y - p.y) * ry;
        const double w1 = -(edges[e].b.x - p.x) * ry + (edges[e].b.y - p.y) * rx;
        if (!std::isfinite(u0) || !std::isfinite(w0) || !std::isfinite(u1) || !std::isfinite(w1))
            return 0;
        const bool upward = w0 <= 0.0 && w1 > 0.0;
        const bool downward = w1 <= 0.0 && w0 > 0.0;
        if (!upward && !downward)
            continue;
        const double u = u0 + (u1 - u0) * (-w0 / (w1 - w0));
        if (std::fabs(u) <= eps)
            return 0;  // an edge passes through the test point
        if (u > 0.0)
            left += upward ? 1 : -1;
    }
    // Just right of the test edge the ray also crosses the test edge itself,
    // from the ray's left to its right.
    const int32_t right = left - 1;
    if (std::abs(right) == 1 && left == 0) {
        inside = 1;
        return 1;
    }
    if (right == 0 && std::abs(left) == 1) {
        inside = 0;
        return 1;
    }
    return 0;
}
