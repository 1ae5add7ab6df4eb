#pragma once
// TENG_KeepAwaySettings: the values of a keep-away run. The run reads the
// direction, join style, miter limit and the two widths; the bitmap mode and
// timeout are carried and listed only.

#include <cstdint>
#include <iosfwd>

struct TENG_KeepAwaySettings {
    int32_t bitmapTrapping = 0;
    double complexBitmapTimeout = 0.0;
    int32_t keepAwayDirection = 0;
    int32_t lineJoinStyle = 0;
    double miterLimit = 0.0;
    double horizontalWidth = 0.0;  // the trap width, points
    double verticalWidth = 0.0;    // the trap height, points

    std::ostream& Dump(std::ostream& out) const;
};

std::ostream& operator<<(std::ostream& out, const TENG_KeepAwaySettings& settings);
