#include "REND/REND_EdgeStep.h"

namespace {

struct EdgeStart {
    std::int64_t s;        // position of the sample line along the edge, 16.16 of the divisor
    double divisor;        // rows per full change, as a double of 16.16
};

EdgeStart Start(REND_FixedPoint ay, REND_FixedPoint by, std::int64_t sampleY) {
    std::int64_t dy = static_cast<std::int64_t>(by) - ay;
    if (dy >= REND_ONE) return {sampleY - ay, dy / 65536.0};
    if (dy == 0) return {0, 1.0};
    // A short (or upward) edge: s is the fraction of the edge above the line.
    return {(sampleY - ay) * 65536 / dy, 1.0};
}

// a + ((increment * s) >> 16), saturated.
REND_FixedPoint Along(REND_FixedPoint a, REND_FixedPoint increment, std::int64_t s) {
    __int128 v = (static_cast<__int128>(increment) * s) >> 16;
    v += a;
    return v > INT32_MAX ? INT32_MAX : (v < INT32_MIN ? INT32_MIN : static_cast<REND_FixedPoint>(v));
}

REND_FixedPoint Slope(REND_FixedPoint a, REND_FixedPoint b, double divisor) {
    return REND_FixFromDouble((b / 65536.0 - a / 65536.0) / divisor);
}

}  // namespace

void REND_SetupEdgeStep(const REND_ShadedVertex& a, const REND_ShadedVertex& b, REND_ShadedVertex& current,
                        REND_ShadedVertex& increment, std::int64_t sampleY, int n) {
    EdgeStart e = Start(a.y, b.y, sampleY);
    for (int i = 0; i < n; ++i) {
        increment.values[i] = Slope(a.values[i], b.values[i], e.divisor);
        current.values[i] = Along(a.values[i], increment.values[i], e.s);
    }
    increment.x = Slope(a.x, b.x, e.divisor);
    current.x = Along(a.x, increment.x, e.s);
}

void REND_SetupEdgeStep(const REND_FixedPoint2& a, const REND_FixedPoint2& b, REND_ShadedVertex& current,
                        REND_ShadedVertex& increment, std::int64_t sampleY) {
    EdgeStart e = Start(a.y, b.y, sampleY);
    increment.x = Slope(a.x, b.x, e.divisor);
    current.x = Along(a.x, increment.x, e.s);
}
