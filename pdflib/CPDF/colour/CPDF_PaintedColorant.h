#pragma once
// CPDF_PaintedColorant: what one colour does to one plate of a trapping job.
// CPDF_ColorUtils::GetPaintedColorants answers with one record per plate, in
// the order of the job's colorant list.

#include <cstdint>

struct CPDF_PaintedColorant {
    // The plate's tint, 0 to 1.
    double tint = 0.0;
    // 1 when the colour marks the plate (a knock-out at tint 0 included), 0
    // when it leaves the plate alone (overprints it).
    int32_t painted = 1;
    // The caller's number, kept in the records the colour sets itself; 0 in
    // the others.
    int32_t tag = 0;

    bool operator==(const CPDF_PaintedColorant& other) const = default;
};
