#pragma once
// Two shading parameters (u, v) mapped through a two-input PDF function
// sampled on a 64 x 64 grid over the shading's domain: the map of
// function-based shadings. The function is evaluated once, 64 points per
// call, when the map is built; mapping a pixel blends the four grid samples
// around (u, v) in fixed point.

#include "REND/REND_ColorMap.h"
#include "REND/REND_SampleTable.h"

class CPDF_Function;
class CPDF_DecodeArray;
class GRPH_Rect;

class REND_FunctionBasedColorMap : public REND_ColorMap {
public:
    static constexpr int kGrid = 64;

    // Parameters outside [0, 1] take the edge of the grid.
    void MapColor(const REND_FixedPoint* parameters, REND_FixedPoint* colour) const override;
    int GetNumInputs() const override { return 2; }
    int GetNumOutputs() const override { return m_Table.GetCount(); }
    // The samples MapColor gives, a grid cell at a time: within a cell the
    // blend is a quadratic in the pixel, stepped by differences in double
    // precision, and a pixel is worked out exactly only where the step's
    // estimate lies too near a rounding boundary to decide the sample.
    void MapSpan(const REND_FixedPoint* start, const REND_FixedPoint* step, std::size_t count, int components,
                 std::uint8_t* out) const override;

    // Samples the function over the domain rectangle (x0, y0, x1, y1): column
    // i along x, row j along y. A function without a body leaves the map with
    // no components; components beyond 32 are not kept.
    void Build(const CPDF_Function& function, const GRPH_Rect& domain);

    void ScaleToBits(int bits) { m_Table.ScaleToBits(bits); }
    CPDF_DecodeArray Normalise(int bits);

    // The grid sample of column i, row j (for inspection).
    const REND_FixedPoint* GetSample(int i, int j) const {
        return m_Table.Sample(static_cast<std::size_t>(j) * kGrid + static_cast<std::size_t>(i));
    }

private:
    REND_SampleTable m_Table;
};
