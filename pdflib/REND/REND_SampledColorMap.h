#pragma once
// One shading parameter t mapped through a PDF function sampled at 512
// points: the map of axial and radial shadings and of meshes whose colours
// pass through a function. The function is evaluated once, when the map is
// built; mapping a pixel is a table look-up of the nearest sample.

#include "REND/REND_ColorMap.h"
#include "REND/REND_SampleTable.h"

class CPDF_Function;
class CPDF_DecodeArray;

class REND_SampledColorMap : public REND_ColorMap {
public:
    static constexpr int kSamples = 512;

    // Parameters outside [0, 1] take the nearest end sample.
    void MapColor(const REND_FixedPoint* parameters, REND_FixedPoint* colour) const override;
    int GetNumInputs() const override { return 1; }
    int GetNumOutputs() const override { return m_Table.GetCount(); }

    // Samples the function over [0, 1].
    void Build(const CPDF_Function& function);
    // Samples the function over [t0, t1] (the shading's Domain). A function
    // without a body, or of other than one input, leaves the map with no
    // components: it maps to nothing. Components beyond 32 are not kept.
    void Build(const CPDF_Function& function, double t0, double t1);

    void ScaleToBits(int bits) { m_Table.ScaleToBits(bits); }
    CPDF_DecodeArray Normalise(int bits);

    // Sample s, GetNumOutputs components (for inspection).
    const REND_FixedPoint* GetSample(int s) const { return m_Table.Sample(static_cast<std::size_t>(s)); }

private:
    REND_SampleTable m_Table;
};
