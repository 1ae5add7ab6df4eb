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
#include <cstdint>
#include <sstream>
#include <string>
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

// The polygons as PDF page content at 300 dpi on a page of width x height
// pixels, each filled in the DeviceCMYK colour of its first corner.
inline std::string VX_BenchPolygonsContent(const std::vector<VX_BenchPolygon>& polygons, int height)
{
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(4);
    const double s = 72.0 / 300.0;
    for (const VX_BenchPolygon& prim : polygons) {
        for (int c = 0; c < 4; ++c) out << prim.v[0].values[c] / 65536.0 / 255.0 << (c < 3 ? " " : " k\n");
        for (int i = 0; i < prim.count; ++i)
            out << prim.p[i].x / 65536.0 * s << ' ' << (height - prim.p[i].y / 65536.0) * s << (i ? " l\n" : " m\n");
        out << "h f\n";
    }
    return out.str();
}

// The polygons as the data of a free-form triangle shading (type 4, flag 8
// bits, coordinates 32 bits decoded over [-64, width + 64] x [-64, height + 64]
// pixels, four 16-bit DeviceCMYK components): a quadrilateral is two
// triangles, each corner keeps its colour. Its dictionary entries are
// VX_BenchPolygonsMeshDict's.
inline std::string VX_BenchPolygonsMesh(const std::vector<VX_BenchPolygon>& polygons, int width, int height)
{
    std::string data;
    auto put = [&data](std::uint64_t v, int bytes) {
        for (int b = bytes - 1; b >= 0; --b) data += static_cast<char>((v >> (8 * b)) & 0xFF);
    };
    auto coordinate = [](double v, double lo, double hi) {
        return static_cast<std::uint64_t>(std::llround((v - lo) / (hi - lo) * 4294967295.0));
    };
    auto vertex = [&](const VX_BenchPolygon& prim, int i) {
        put(0, 1);
        put(coordinate(prim.p[i].x / 65536.0, -64, width + 64), 4);
        put(coordinate(prim.p[i].y / 65536.0, -64, height + 64), 4);
        for (int c = 0; c < 4; ++c)
            put(static_cast<std::uint64_t>(std::llround(prim.v[i].values[c] / 65536.0 / 255.0 * 65535)), 2);
    };
    for (const VX_BenchPolygon& prim : polygons)
        for (int t = 0; t + 2 < prim.count; ++t) {
            vertex(prim, 0);
            vertex(prim, t + 1);
            vertex(prim, t + 2);
        }
    return data;
}

// The dictionary of VX_BenchPolygonsMesh's shading, without its length.
inline std::string VX_BenchPolygonsMeshDict(int width, int height)
{
    return "/ShadingType 4 /ColorSpace /DeviceCMYK /BitsPerFlag 8 /BitsPerCoordinate 32 /BitsPerComponent 16 "
           "/Decode [-64 " + std::to_string(width + 64) + " -64 " + std::to_string(height + 64) + " 0 1 0 1 0 1 0 1]";
}
