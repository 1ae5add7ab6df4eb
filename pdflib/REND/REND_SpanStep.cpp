#include "REND/REND_SpanStep.h"

void REND_SetupSpanStep(const REND_ShadedVertex& a, const REND_ShadedVertex& b, REND_ShadedVertex& current,
                        REND_ShadedVertex& increment, int n) {
    const std::int64_t mask = ~static_cast<std::int64_t>(0xFFFF);
    std::int64_t d = (static_cast<std::int64_t>(b.x) & mask) - (static_cast<std::int64_t>(a.x) & mask);
    if (d < REND_ONE) d = REND_ONE;
    double columns = d / 65536.0;
    current.x = a.x;
    current.y = a.y;
    increment.x = 0;
    increment.y = 0;
    for (int i = 0; i < n; ++i) {
        increment.values[i] = REND_FixFromDouble((b.values[i] / 65536.0 - a.values[i] / 65536.0) / columns);
        current.values[i] = a.values[i];
    }
}

void REND_StepValues(REND_ShadedVertex& current, const REND_ShadedVertex& increment, bool stepX, int n) {
    if (stepX) current.x = REND_FixWrapAdd(current.x, increment.x);
    for (int i = 0; i < n; ++i) current.values[i] = REND_FixWrapAdd(current.values[i], increment.values[i]);
}

bool REND_PrepareShadedSpan(const REND_ShadedVertex& a, const REND_ShadedVertex& b, std::uint32_t width, int n,
                            REND_ShadedVertex& current, REND_ShadedVertex& increment, std::int64_t& first,
                            std::int64_t& last) {
    const REND_ShadedVertex& left = a.x < b.x ? a : b;
    const REND_ShadedVertex& right = a.x < b.x ? b : a;
    REND_SetupSpanStep(left, right, current, increment, n);
    first = REND_FixFloor(left.x);
    if (left.x < 0) {
        // -first single steps; k steps at once wrap exactly like k single ones.
        std::uint32_t k = static_cast<std::uint32_t>(-first);
        for (int i = 0; i < n; ++i)
            current.values[i] = static_cast<REND_FixedPoint>(static_cast<std::uint32_t>(current.values[i]) +
                                                             k * static_cast<std::uint32_t>(increment.values[i]));
        first = 0;
    }
    last = REND_FixFloor(right.x);
    if (last >= width) last = static_cast<std::int64_t>(width) - 1;
    return first <= last;
}
