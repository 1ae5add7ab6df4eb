#pragma once
// Turns interpolated shading parameters into colour components. Both sides
// are 16.16; once a map is scaled for 8-bit samples its colours are on the
// 0..255 scale that the bitmaps round from.

#include "REND/REND_FixedPoint.h"

class REND_ColorMap {
public:
    virtual ~REND_ColorMap() = default;

    // parameters: GetNumInputs values; colour receives GetNumOutputs values.
    virtual void MapColor(const REND_FixedPoint* parameters, REND_FixedPoint* colour) const = 0;
    virtual int GetNumInputs() const = 0;
    virtual int GetNumOutputs() const = 0;
};
