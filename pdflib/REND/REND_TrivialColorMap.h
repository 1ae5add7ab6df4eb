#pragma once
// The colour map of meshes without a function: the interpolated parameters
// are the colour components themselves.

#include "REND/REND_ColorMap.h"

class REND_TrivialColorMap : public REND_ColorMap {
public:
    void MapColor(const REND_FixedPoint* parameters, REND_FixedPoint* colour) const override {
        for (int k = 0; k < m_Count; ++k) colour[k] = parameters[k];
    }
    int GetNumInputs() const override { return m_Count; }
    int GetNumOutputs() const override { return m_Count; }
    // The parameters rounded: four components four pixels at a time.
    void MapSpan(const REND_FixedPoint* start, const REND_FixedPoint* step, std::size_t count, int components,
                 std::uint8_t* out) const override;

    // Limited to the 32 values a vertex and a colour carry.
    void SetNumComponents(int n) { m_Count = n < 0 ? 0 : (n > 32 ? 32 : n); }

private:
    int m_Count = 1;
};
