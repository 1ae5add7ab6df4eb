#include "MATH/MATH_Interval.h"

namespace {

inline double ClampOne(double v, double lo, double hi) {
    if (!(v >= lo)) return lo;  // below, or NaN
    return v > hi ? hi : v;
}

}  // namespace

void MATH_Interval::Clamp(double* values, std::size_t n) const {
    double lo = Lower(), hi = Upper();
    for (std::size_t i = 0; i < n; ++i) values[i] = ClampOne(values[i], lo, hi);
}

void MATH_ClampInterleaved(const MATH_IntervalArray& intervals, double* values, std::size_t count) {
    std::size_t m = intervals.size();
    for (std::size_t k = 0; k < m; ++k) {
        double lo = intervals[k].Lower(), hi = intervals[k].Upper();
        for (std::size_t j = 0; j < count; ++j) values[j * m + k] = ClampOne(values[j * m + k], lo, hi);
    }
}
