#pragma once
// Signed 16.16 fixed point, the number format of the renderer's scan
// converters: coordinates, colour components and shading parameters are all
// the value times 65536. Products and quotients go through 64-bit
// intermediates with arithmetic shifts, so the integer part of a value is
// value >> 16 (rounding towards minus infinity).

#include <cmath>
#include <cstdint>

using REND_FixedPoint = std::int32_t;

inline constexpr REND_FixedPoint REND_ZERO = 0;
inline constexpr REND_FixedPoint REND_ONE = 0x10000;
inline constexpr REND_FixedPoint REND_HALF = 0x8000;
// pi in 16.16 (3.14158630...).
inline constexpr REND_FixedPoint REND_PI = 205887;

// Clamps a 64-bit intermediate into the 16.16 range.
constexpr REND_FixedPoint REND_Saturate(std::int64_t v) {
    return v > INT32_MAX ? INT32_MAX : (v < INT32_MIN ? INT32_MIN : static_cast<REND_FixedPoint>(v));
}

// truncate(d * 65536 + 0.5), truncating towards zero. Values beyond the 16.16
// range saturate and NaN gives 0, so coordinates read from files never reach
// an undefined conversion.
inline REND_FixedPoint REND_FixFromDouble(double d) {
    double v = d * 65536.0 + 0.5;
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return INT32_MAX;
    if (v <= -2147483648.0) return INT32_MIN;
    return static_cast<REND_FixedPoint>(v);
}

constexpr double REND_FixToDouble(REND_FixedPoint v) { return v / 65536.0; }

// (a * b) >> 16 with a 64-bit product; the result wraps like the 32-bit
// original when it leaves the range.
constexpr REND_FixedPoint REND_FixMul(REND_FixedPoint a, REND_FixedPoint b) {
    return static_cast<REND_FixedPoint>((static_cast<std::int64_t>(a) * b) >> 16);
}

// (a << 16) / b with a 64-bit dividend; b must not be 0.
constexpr REND_FixedPoint REND_FixDiv(REND_FixedPoint a, REND_FixedPoint b) {
    return static_cast<REND_FixedPoint>((static_cast<std::int64_t>(a) * 65536) / b);
}

// Integer part, rounding towards minus infinity.
constexpr std::int32_t REND_FixFloor(REND_FixedPoint v) { return v >> 16; }

// A 16.16 colour component on the 0..255 scale rounded to an 8-bit sample:
// (value + 0.5) rounded down, clamped to 0..255.
constexpr std::uint8_t REND_RoundSample(REND_FixedPoint value) {
    std::int64_t v = static_cast<std::int64_t>(value) + 0x8000;
    if (v < 0) return 0;
    v >>= 16;
    return v > 255 ? 255 : static_cast<std::uint8_t>(v);
}

// Sum that wraps instead of overflowing; used where values are stepped along
// edges and spans and a stepped value past the end is never read.
constexpr REND_FixedPoint REND_FixWrapAdd(REND_FixedPoint a, REND_FixedPoint b) {
    return static_cast<REND_FixedPoint>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
