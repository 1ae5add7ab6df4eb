#pragma once
// The generated pages the trapping benchmarks share: an A4 page of n marked
// rectangles in eight CMYK colours, placed and sized at random from a seed
// of n so that every place is covered about twice. Each rectangle carries
// its object tag, numbered from 1.

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "TPDF/mark/TPDF_MarkUtils.h"

inline constexpr double VX_TrapPageWidth = 595.0;
inline constexpr double VX_TrapPageHeight = 842.0;

struct VX_TrapPageRect {
    double x, y, w, h;
};

inline std::vector<VX_TrapPageRect> VX_TrapPageRects(int n)
{
    std::mt19937 rng(static_cast<unsigned>(n));
    const double side = std::sqrt(2.0 * VX_TrapPageWidth * VX_TrapPageHeight / n);
    std::uniform_real_distribution<double> x(0.0, VX_TrapPageWidth), y(0.0, VX_TrapPageHeight),
        s(0.4 * side, 1.6 * side);
    std::vector<VX_TrapPageRect> rects;
    for (int i = 0; i < n; ++i)
        rects.push_back({x(rng), y(rng), s(rng), s(rng)});
    return rects;
}

inline std::string VX_TrapPageContent(const std::vector<VX_TrapPageRect>& rects)
{
    static const char* colours[8] = {"1 0 0 0", "0 1 0 0", "0 0 1 0", "0 0 0 1",
                                     "0.5 0.5 0 0", "0 0.3 0.8 0", "0.2 0 0 0.6", "0.7 0.1 0.4 0"};
    std::string content;
    char text[160];
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const VX_TrapPageRect& r = rects[i];
        std::snprintf(text, sizeof text, " BMC %s k %.3f %.3f %.3f %.3f re f EMC\n", colours[i % 8], r.x, r.y, r.w,
                      r.h);
        content += "/" + TPDF_MakeObjectTag(static_cast<int32_t>(i) + 1, 0) + text;
    }
    return content;
}
