#pragma once
// Helpers of the stroke tests: centre lines written as small path sets, and
// the nonzero coverage of stroke outlines decided by a winding count over
// densely sampled outlines, apart from the engine's own geometry.

#include <cmath>
#include <cstdint>
#include <vector>

#include "TENG/geometry/TENG_PathSet.h"
#include "TENG/geometry/TENG_SubPathBuilding.h"

namespace teng_stroke_test {

inline constexpr TENG_PathSetSteps kStrokeSteps{16, 256, 256, 64, 4, 4, 4, 4, 4, 4, 4, 4};

// One step of a centre line: a line to `to`, or a curve through c1, c2 to `to`.
struct PathStep {
    bool curve;
    TENG_Point c1, c2, to;
};

inline PathStep LineTo(double x, double y) { return PathStep{false, {}, {}, {x, y}}; }
inline PathStep CurveTo(double x1, double y1, double x2, double y2, double x3, double y3)
{
    return PathStep{true, {x1, y1}, {x2, y2}, {x3, y3}};
}

// A path set with pardlim 0.03 and a zero tolerance for a page of about 1000.
inline void InitStrokeSet(TENG_PathSet& ps)
{
    ps.Init(kStrokeSteps);
    ps.pardlim = 0.03;
    ps.zeroTolerance = 1e-10;
}

// Appends a sub-path from `start` through the steps; closure 2 closes it with
// a line back to the start (when it does not end there), 1 adds that line as
// a fill-only closing line, 0 leaves it open.
inline void AddCentreLine(TENG_PathSet& ps, TENG_Point start, const std::vector<PathStep>& steps, int32_t closure)
{
    TENG_PathSet::BeginSubPath(ps);
    const int32_t owner = ps.subPathCount - 1;
    int32_t n = 0;
    TENG_Point at = start;
    const auto add = [&](const PathStep& s) {
        if (s.curve) {
            TENG_CurveRec& c = TENG_AppendCurveRecord(ps.segments, ps.curves, owner, n++);
            c = TENG_CurveRec{{at, s.c1, s.c2, s.to}};
        } else {
            TENG_LineRec& l = TENG_AppendIndexedRecord(ps.segments, ps.lines, owner, n++);
            l = TENG_LineRec{{at, s.to}};
        }
        at = s.to;
    };
    for (const PathStep& s : steps)
        add(s);
    if (closure != 0 && (at.x != start.x || at.y != start.y))
        add(LineTo(start.x, start.y));
    TENG_SubPath& sp = ps.SubPath(owner);
    sp.segCount = n;
    sp.closure = closure;
}

inline TENG_Point Bezier(const TENG_CurveRec& c, double t)
{
    const double u = 1 - t;
    const double w[4] = {u * u * u, 3 * u * u * t, 3 * u * t * t, t * t * t};
    TENG_Point p{0, 0};
    for (int i = 0; i < 4; ++i) {
        p.x += w[i] * c.p[i].x;
        p.y += w[i] * c.p[i].y;
    }
    return p;
}

// Every outline as a closed polyline, curves sampled at `samples` steps.
inline std::vector<std::vector<TENG_Point>> OutlinePolygons(const TENG_PathGeometry& g, int samples = 24)
{
    std::vector<std::vector<TENG_Point>> out;
    for (int32_t i = 0; i < g.subPathCount; ++i) {
        const TENG_SubPath& sp = g.SubPath(i);
        std::vector<TENG_Point> pts;
        for (int32_t s = 0; s < sp.segCount; ++s) {
            const int32_t geom = g.Segment(sp.firstSeg + s).geom;
            if (geom > 0) {
                pts.push_back(g.Line(geom).p[0]);
            } else {
                for (int k = 0; k < samples; ++k)
                    pts.push_back(Bezier(g.Curve(-geom), static_cast<double>(k) / samples));
            }
        }
        out.push_back(std::move(pts));
    }
    return out;
}

// The winding number of the closed polylines around p.
inline int Winding(const std::vector<std::vector<TENG_Point>>& polys, TENG_Point p)
{
    int w = 0;
    for (const auto& poly : polys) {
        const std::size_t n = poly.size();
        for (std::size_t i = 0; i < n; ++i) {
            const TENG_Point& a = poly[i];
            const TENG_Point& b = poly[(i + 1) % n];
            const double cross = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
            if (a.y <= p.y) {
                if (b.y > p.y && cross > 0)
                    ++w;
            } else if (b.y <= p.y && cross < 0) {
                --w;
            }
        }
    }
    return w;
}

// The box of all outline points.
inline TENG_Box PolygonsBox(const std::vector<std::vector<TENG_Point>>& polys)
{
    TENG_Box b;
    for (const auto& poly : polys)
        for (const TENG_Point& p : poly)
            TENG_BoxAddPoint(p.x, p.y, b);
    return b;
}

// The nonzero area sampled on a grid of cells of side `step` over the box.
inline double NonzeroArea(const std::vector<std::vector<TENG_Point>>& polys, double step)
{
    const TENG_Box b = PolygonsBox(polys);
    double area = 0;
    for (double y = b.ymin + step / 2; y < b.ymax; y += step)
        for (double x = b.xmin + step / 2; x < b.xmax; x += step)
            if (Winding(polys, {x, y}) != 0)
                area += step * step;
    return area;
}

} // namespace teng_stroke_test
