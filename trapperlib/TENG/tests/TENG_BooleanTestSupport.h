#pragma once
// Shared fixtures of the boolean-operation tests: building outlines of lines
// and curves in a path set, and reading contours back as point rings (curves
// sampled by the Bernstein form written out here), with their shoelace areas.

#include <cmath>
#include <cstdint>
#include <vector>

#include "TENG/geometry/TENG_PathSet.h"
#include "TENG/geometry/TENG_SubPathBuilding.h"

namespace teng_bool_test {

inline constexpr TENG_PathSetSteps kBoolSteps{16, 64, 64, 16, 16, 16, 16, 16, 16, 16, 16, 16};

// A vertex of a test outline; curve: the segment from the previous vertex to
// this one is a cubic with the two given control points.
struct Vertex {
    double x, y;
    bool curve = false;
    TENG_Point c1{}, c2{};
};

inline void AddOutline(TENG_PathSet& ps, const std::vector<Vertex>& v)
{
    TENG_PathSet::BeginSubPath(ps);
    const int32_t owner = ps.subPathCount - 1;
    const size_t n = v.size();
    for (size_t i = 0; i < n; ++i) {
        const Vertex& a = v[i];
        const Vertex& b = v[(i + 1) % n];
        if (b.curve) {
            TENG_CurveRec& c = TENG_AppendCurveRecord(ps.segments, ps.curves, owner, static_cast<int32_t>(i));
            c = TENG_CurveRec{{{a.x, a.y}, b.c1, b.c2, {b.x, b.y}}};
        } else {
            TENG_LineRec& l = TENG_AppendIndexedRecord(ps.segments, ps.lines, owner, static_cast<int32_t>(i));
            l = TENG_LineRec{{{a.x, a.y}, {b.x, b.y}}};
        }
    }
    ps.SubPath(owner).segCount = static_cast<int32_t>(n);
    ps.SubPath(owner).closure = 1;
}

// Clockwise (y up) when cw, else counter-clockwise.
inline void AddRect(TENG_PathSet& ps, double x0, double y0, double x1, double y1, bool cw = true)
{
    if (cw)
        AddOutline(ps, {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}});
    else
        AddOutline(ps, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}

inline TENG_Point BezierPoint(const TENG_CurveRec& c, double t)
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

inline std::vector<TENG_Point> Ring(const TENG_PathGeometry& g, int32_t subPath, int samples = 64)
{
    std::vector<TENG_Point> pts;
    const TENG_SubPath& sp = g.SubPath(subPath);
    for (int32_t s = 0; s < sp.segCount; ++s) {
        const int32_t geom = g.Segment(sp.firstSeg + s).geom;
        if (geom > 0) {
            pts.push_back(g.Line(geom).p[0]);
        } else {
            const TENG_CurveRec& c = g.Curve(-geom);
            for (int k = 0; k < samples; ++k)
                pts.push_back(BezierPoint(c, static_cast<double>(k) / samples));
        }
    }
    return pts;
}

// Shoelace area, counter-clockwise positive (y up).
inline double RingArea(const std::vector<TENG_Point>& r)
{
    double a = 0;
    for (size_t i = 0; i < r.size(); ++i) {
        const TENG_Point& p = r[i];
        const TENG_Point& q = r[(i + 1) % r.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return a / 2;
}

// Sum of the signed areas of all sub-paths from first on, clockwise positive.
inline double ClockwiseArea(const TENG_PathGeometry& g, int32_t first = 0)
{
    double a = 0;
    for (int32_t s = first; s < g.subPathCount; ++s)
        a -= RingArea(Ring(g, s));
    return a;
}

}  // namespace teng_bool_test
