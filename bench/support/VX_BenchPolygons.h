#pragma once
// The polygon set shared by the renderer benchmarks: small triangles and
// quadrilaterals (alternately) scattered over a page, every third one centred
// on one of the four page edges, each with random values for four colour
// components at its corners. The seed is fixed, so every benchmark fills the
// same polygons.

#include "REND/REND_FixedPoint.h"
#include "REND/REND_Geometry.h"
#include "REND/REND_ShadedVertex.h"

#include <cmath>
#include <random>
#include <vector>

struct VX_BenchPolygon {
    int count;  // 3 or 4 corners
    REND_ShadedVertex v[4];
    REND_FixedPoint2 p[4];
};

inline std::vector<VX_BenchPolygon> VX_MakeBenchPolygons(int width, int height, int polygons)
{
    std::mt19937 rng(300);
    auto uniform = [&](double lo, double hi) { return lo + (hi - lo) * (rng() / 4294967296.0); };
    std::vector<VX_BenchPolygon> list(polygons);
    for (int k = 0; k < polygons; ++k) {
        VX_BenchPolygon& prim = list[k];
        prim.count = k % 2 ? 4 : 3;
        double cx, cy;
        if (k % 3 == 0) {  // on one of the four page edges
            double along = uniform(0, 1);
            switch (k / 3 % 4) {
            case 0: cx = along * width, cy = 0; break;
            case 1: cx = along * width, cy = height; break;
            case 2: cx = 0, cy = along * height; break;
            default: cx = width, cy = along * height; break;
            }
        } else {
            cx = uniform(0, width);
            cy = uniform(0, height);
        }
        double r = uniform(3, 20);
        // A convex polygon: corners at increasing angles around the centre.
        double a = uniform(0, 6.283), step = 6.283 / prim.count;
        for (int i = 0; i < prim.count; ++i) {
            double w = a + i * step + uniform(0, step * 0.5);
            double x = cx + r * std::cos(w), y = cy + r * std::sin(w);
            prim.p[i] = {REND_FixFromDouble(x), REND_FixFromDouble(y)};
            prim.v[i].x = prim.p[i].x;
            prim.v[i].y = prim.p[i].y;
            for (int c = 0; c < 4; ++c) prim.v[i].values[c] = static_cast<REND_FixedPoint>(rng() % (256 << 16));
        }
    }
    return list;
}
