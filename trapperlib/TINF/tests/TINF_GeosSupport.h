#pragma once
// GEOS views of trap paths for the trapping-operation tests: the area a trap
// path covers and the band around an outline in which traps of a width lie.

#include <geos_c.h>

#include <utility>
#include <vector>

#include "CPDF/content/CPDF_Path.h"
#include "GRPH/GRPH_PathOperator.h"

// The area of a path of straight lines and rectangles (curves by their end
// points), each subpath made valid; subpaths combine even-odd.
inline GEOSGeometry* TINF_GeosPathArea(GEOSContextHandle_t geos, const CPDF_Path& path)
{
    GEOSGeometry* area = GEOSGeom_createEmptyPolygon_r(geos);
    std::vector<std::pair<double, double>> ring;
    auto flush = [&] {
        if (ring.size() >= 3) {
            ring.push_back(ring.front());
            GEOSCoordSequence* seq = GEOSCoordSeq_create_r(geos, static_cast<unsigned>(ring.size()), 2);
            for (std::size_t k = 0; k < ring.size(); ++k)
                GEOSCoordSeq_setXY_r(geos, seq, static_cast<unsigned>(k), ring[k].first, ring[k].second);
            GEOSGeometry* polygon = GEOSGeom_createPolygon_r(geos, GEOSGeom_createLinearRing_r(geos, seq), nullptr, 0);
            GEOSGeometry* valid = GEOSMakeValid_r(geos, polygon);
            GEOSGeometry* next = GEOSSymDifference_r(geos, area, valid);
            for (GEOSGeometry* g : {polygon, valid, area})
                GEOSGeom_destroy_r(geos, g);
            area = next;
        }
        ring.clear();
    };
    int point = 0;
    for (int i = 0; i < path.GetOperatorCount(); ++i) {
        const int32_t op = path.GetOperator(i);
        const int n = GRPH_PointsPerOperator(op);
        if (op == GRPH_PathOperator::MoveTo || op == GRPH_PathOperator::Rect)
            flush();
        if (op == GRPH_PathOperator::Rect) {
            const GRPH_Point& p = path.GetPoint(point);
            const GRPH_Point& r = path.GetPoint(point + 1);
            const GRPH_Point& q = path.GetPoint(point + 2);
            ring = {{p.x, p.y}, {r.x, r.y}, {r.x, q.y}, {p.x, q.y}};
            flush();
        } else if (n > 0) {
            const GRPH_Point& e = path.GetPoint(point + n - 1);
            ring.emplace_back(e.x, e.y);
        }
        point += n;
    }
    flush();
    return area;
}

inline GEOSGeometry* TINF_GeosBox(GEOSContextHandle_t geos, double x0, double y0, double x1, double y1)
{
    const double xs[5] = {x0, x1, x1, x0, x0};
    const double ys[5] = {y0, y0, y1, y1, y0};
    GEOSCoordSequence* seq = GEOSCoordSeq_create_r(geos, 5, 2);
    for (unsigned k = 0; k < 5; ++k)
        GEOSCoordSeq_setXY_r(geos, seq, k, xs[k], ys[k]);
    return GEOSGeom_createPolygon_r(geos, GEOSGeom_createLinearRing_r(geos, seq), nullptr, 0);
}

// True when the path lies within width (and a little) of the box's outline.
inline bool TINF_PathWithinBand(const CPDF_Path& path, double x0, double y0, double x1, double y1, double width)
{
    GEOSContextHandle_t geos = GEOS_init_r();
    GEOSGeometry* box = TINF_GeosBox(geos, x0, y0, x1, y1);
    GEOSGeometry* outline = GEOSBoundary_r(geos, box);
    GEOSGeometry* band = GEOSBuffer_r(geos, outline, width + 0.05, 8);
    GEOSGeometry* area = TINF_GeosPathArea(geos, path);
    const bool within = GEOSWithin_r(geos, area, band) == 1;
    for (GEOSGeometry* g : {box, outline, band, area})
        GEOSGeom_destroy_r(geos, g);
    GEOS_finish_r(geos);
    return within;
}
