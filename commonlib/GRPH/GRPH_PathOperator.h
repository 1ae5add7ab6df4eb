#pragma once
// The path operator codes: the path-construction operators of PDF content.

#include <cstdint>

struct GRPH_PathOperator {
    enum Code : std::int32_t {
        ClosePath = 0,  // h: no point
        CurveTo = 1,    // c: first control, second control, end
        CurveToV = 2,   // v: second control, end (first control = current point)
        CurveToY = 3,   // y: first control, end (second control = end)
        LineTo = 4,     // l: end
        MoveTo = 5,     // m: start of a new subpath
        Rect = 6        // re: corners (x, y), (x + w, y), (x, y + h)
    };
    static constexpr int kCount = 7;
};

// The number of points an operator carries; 0 for an invalid code.
constexpr int GRPH_PointsPerOperator(std::int32_t code) {
    constexpr int kPoints[GRPH_PathOperator::kCount] = {0, 3, 2, 2, 1, 1, 3};
    return code >= 0 && code < GRPH_PathOperator::kCount ? kPoints[code] : 0;
}
