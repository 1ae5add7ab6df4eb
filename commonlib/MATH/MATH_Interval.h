#pragma once
// A closed interval given by two bounds in either order.

#include <cstddef>
#include <vector>

class MATH_Interval {
public:
    double first = 0.0;
    double second = 0.0;

    constexpr MATH_Interval() = default;
    constexpr MATH_Interval(double a, double b) : first(a), second(b) {}

    constexpr double Lower() const { return first < second ? first : second; }
    constexpr double Upper() const { return first < second ? second : first; }

    // Clamps n values into the interval in place; a NaN becomes the lower bound.
    void Clamp(double* values, std::size_t n) const;

    friend constexpr bool operator==(const MATH_Interval&, const MATH_Interval&) = default;
};

using MATH_IntervalArray = std::vector<MATH_Interval>;

// Values of count points, interleaved with one value per interval: value k of every
// point is clamped into interval k, in place.
void MATH_ClampInterleaved(const MATH_IntervalArray& intervals, double* values, std::size_t count);
