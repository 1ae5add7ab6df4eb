#pragma once
// Shared by the fuzz targets that build engine paths from bytes: a reader of
// coordinates on a coarse grid (whole units), a fine grid (fineStep) or, after
// a 0xFF byte, eight raw bytes of a double. Non-finite doubles, and doubles at
// or beyond maxMagnitude, read as 0.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "TENG/geometry/TENG_PathRecords.h"

struct FuzzGeometryInput {
    const uint8_t* data;
    size_t size;
    double fineStep = 0.01;
    double maxMagnitude = HUGE_VAL;
    size_t at = 0;

    bool More() const { return at < size; }
    uint8_t Byte() { return at < size ? data[at++] : 0; }
    double Coord()
    {
        const uint8_t kind = Byte();
        if (kind == 0xFF && size - at >= 8) {
            double d;
            std::memcpy(&d, data + at, 8);
            at += 8;
            return std::isfinite(d) && std::fabs(d) < maxMagnitude ? d : 0.0;
        }
        const int v = static_cast<int8_t>(Byte());
        return v * (kind & 0x80 ? fineStep : 1.0);
    }
    TENG_Point Point()
    {
        const double x = Coord();
        return {x, Coord()};
    }
};
