#pragma once
// Turns interpolated shading parameters into colour components. Both sides
// are 16.16; once a map is scaled for 8-bit samples its colours are on the
// 0..255 scale that the bitmaps round from.

#include "REND/REND_FixedPoint.h"

#include <cstddef>
#include <cstdint>

class REND_ColorMap {
public:
    virtual ~REND_ColorMap() = default;

    // parameters: GetNumInputs values; colour receives GetNumOutputs values.
    virtual void MapColor(const REND_FixedPoint* parameters, REND_FixedPoint* colour) const = 0;
    virtual int GetNumInputs() const = 0;
    virtual int GetNumOutputs() const = 0;

    // The pixels of a shaded span as 8-bit samples: count pixels of
    // components (1..32) samples each from out on, pixel i in the colour of
    // the parameters start + i * step (each sum wrapping in 32 bits, as
    // REND_StepValues steps them), each component rounded by
    // REND_RoundSample. Components beyond the map's outputs are 0, outputs
    // beyond the components are dropped. The default maps pixel by pixel
    // through MapColor; a map with a faster way to the same samples
    // overrides it.
    virtual void MapSpan(const REND_FixedPoint* start, const REND_FixedPoint* step, std::size_t count,
                         int components, std::uint8_t* out) const;
};
