#pragma once
// A path taken apart into its subpaths, for tests that check the outlines a
// renderer or converter builds: each subpath's operators and points in order.

#include "GRPH/GRPH_Path.h"
#include "GRPH/GRPH_PathOperator.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

struct VX_Subpath {
    std::vector<std::int32_t> ops;
    std::vector<GRPH_Point> points;

    // Shoelace area of the points, curve controls included; positive for a
    // subpath that is counter-clockwise by REND_IsClockwise.
    double Area() const {
        double a = 0;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const GRPH_Point& p = points[i];
            const GRPH_Point& q = points[(i + 1) % points.size()];
            a += p.x * q.y - q.x * p.y;
        }
        return a / 2;
    }
    int Count(std::int32_t op) const { return static_cast<int>(std::count(ops.begin(), ops.end(), op)); }
    bool Closed() const { return !ops.empty() && ops.back() == GRPH_PathOperator::ClosePath; }
};

// A new subpath starts at every MoveTo (and at the first operator).
inline std::vector<VX_Subpath> VX_SplitSubpaths(const GRPH_Path& path) {
    std::vector<VX_Subpath> out;
    int point = 0;
    for (int k = 0; k < path.GetOperatorCount(); ++k) {
        const std::int32_t op = path.GetOperator(k);
        if (op == GRPH_PathOperator::MoveTo || out.empty()) out.emplace_back();
        out.back().ops.push_back(op);
        for (int i = 0; i < GRPH_PointsPerOperator(op); ++i) out.back().points.push_back(path.GetPoint(point++));
    }
    return out;
}
