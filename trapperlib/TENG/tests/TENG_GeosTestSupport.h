#pragma once
// GEOS as the oracle of engine outlines: the sub-paths of a path set or the
// sub-paths of a GRPH_Path as one GEOS area under the even-odd rule (each
// ring's polygon made valid, then folded by symmetric difference), with
// curves sampled at fixed steps by this helper, not by the engine.

#include <geos_c.h>

#include <cmath>
#include <vector>

#include "GRPH/GRPH_Path.h"
#include "GRPH/GRPH_PathOperator.h"
#include "TENG/geometry/TENG_PathGeometry.h"

class TENG_GeosOracle
{
public:
    static constexpr int kCurveSteps = 48;

    TENG_GeosOracle() : h(GEOS_init_r()) {}
    ~TENG_GeosOracle() { GEOS_finish_r(h); }
    TENG_GeosOracle(const TENG_GeosOracle&) = delete;
    TENG_GeosOracle& operator=(const TENG_GeosOracle&) = delete;

    // Sub-paths first .. last (inclusive) of the geometry.
    GEOSGeometry* Area(const TENG_PathGeometry& g, int32_t first, int32_t last) const
    {
        GEOSGeometry* acc = Empty();
        for (int32_t i = first; i <= last; ++i) {
            const TENG_SubPath& sp = g.SubPath(i);
            std::vector<TENG_Point> ring;
            for (int32_t k = 0; k < sp.segCount; ++k) {
                const int32_t geom = g.Segment(sp.firstSeg + k).geom;
                if (geom > 0) {
                    const TENG_LineRec& l = g.Line(geom);
                    if (k == 0)
                        ring.push_back(l.p[0]);
                    ring.push_back(l.p[1]);
                } else {
                    const TENG_CurveRec& c = g.Curve(-geom);
                    if (k == 0)
                        ring.push_back(c.p[0]);
                    Sample(c.p[0], c.p[1], c.p[2], c.p[3], ring);
                }
            }
            acc = Fold(acc, ring);
        }
        return acc;
    }

    // Every sub-path of the path (closed or not: each is taken as a ring).
    GEOSGeometry* Area(const GRPH_Path& path) const
    {
        GEOSGeometry* acc = Empty();
        std::vector<TENG_Point> ring;
        int32_t pt = 0;
        for (int32_t i = 0; i < path.GetOperatorCount(); ++i) {
            const int32_t op = path.GetOperator(i);
            auto P = [&](int k) {
                const GRPH_Point& g = path.GetPoint(pt + k);
                return TENG_Point{g.x, g.y};
            };
            if (op == GRPH_PathOperator::MoveTo) {
                acc = Fold(acc, ring);
                ring.assign(1, P(0));
            } else if (op == GRPH_PathOperator::LineTo) {
                ring.push_back(P(0));
            } else if (op == GRPH_PathOperator::CurveTo && !ring.empty()) {
                Sample(ring.back(), P(0), P(1), P(2), ring);
            }
            pt += GRPH_PointsPerOperator(op);
        }
        return Fold(acc, ring);
    }

    // Rings of points as one area, each folded in as above.
    GEOSGeometry* Area(const std::vector<std::vector<TENG_Point>>& rings) const
    {
        GEOSGeometry* acc = Empty();
        for (const std::vector<TENG_Point>& ring : rings)
            acc = Fold(acc, ring);
        return acc;
    }

    // The points of the curve after p0, at the helper's fixed steps.
    static void Sample(const TENG_Point& p0, const TENG_Point& p1, const TENG_Point& p2, const TENG_Point& p3,
                       std::vector<TENG_Point>& out)
    {
        for (int s = 1; s <= kCurveSteps; ++s) {
            const double t = static_cast<double>(s) / kCurveSteps, u = 1.0 - t;
            const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
            out.push_back(TENG_Point{a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y});
        }
    }

    double AreaOf(const GEOSGeometry* g) const
    {
        double a = 0.0;
        GEOSArea_r(h, g, &a);
        return a;
    }
    GEOSGeometry* Intersection(const GEOSGeometry* a, const GEOSGeometry* b) const
    {
        return GEOSIntersection_r(h, a, b);
    }
    GEOSGeometry* Union(const GEOSGeometry* a, const GEOSGeometry* b) const { return GEOSUnion_r(h, a, b); }
    GEOSGeometry* Difference(const GEOSGeometry* a, const GEOSGeometry* b) const
    {
        return GEOSDifference_r(h, a, b);
    }
    void Free(GEOSGeometry* g) const
    {
        if (g)
            GEOSGeom_destroy_r(h, g);
    }
    GEOSGeometry* Empty() const { return GEOSGeom_createEmptyPolygon_r(h); }

    GEOSContextHandle_t h;

private:

    // acc XOR the ring's polygon (acc is consumed).
    GEOSGeometry* Fold(GEOSGeometry* acc, const std::vector<TENG_Point>& ring) const
    {
        if (ring.size() < 3)
            return acc;
        GEOSCoordSequence* seq = GEOSCoordSeq_create_r(h, static_cast<unsigned>(ring.size() + 1), 2);
        for (std::size_t i = 0; i <= ring.size(); ++i)
            GEOSCoordSeq_setXY_r(h, seq, static_cast<unsigned>(i), ring[i % ring.size()].x, ring[i % ring.size()].y);
        GEOSGeometry* poly = GEOSGeom_createPolygon_r(h, GEOSGeom_createLinearRing_r(h, seq), nullptr, 0);
        GEOSGeometry* valid = GEOSMakeValid_r(h, poly);
        GEOSGeom_destroy_r(h, poly);
        if (!valid)
            return acc;
        GEOSGeometry* next = GEOSSymDifference_r(h, acc, valid);
        GEOSGeom_destroy_r(h, valid);
        if (!next)
            return acc;
        GEOSGeom_destroy_r(h, acc);
        return next;
    }
};
