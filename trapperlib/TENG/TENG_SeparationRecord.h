#pragma once
// TENG_SeparationRecord: the engine's view of one separation (ink) of the
// job.

#include <cstdint>

struct TENG_SeparationRecord {
    // 1 - 10^(-0.6 x neutral density): the darkness of a tint t of the ink
    // is -1.7 log10(1 - t x weight).
    double weight = 0.0;
    // TPDF_ColorantType code.
    int32_t colorantType = 0;
    // Position of the ink in the trap order (the order's length when absent).
    int32_t trapOrderIndex = 0;
};
