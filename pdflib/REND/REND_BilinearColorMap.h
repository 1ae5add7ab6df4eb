#pragma once
// Colours a flat patch piece: the bilinear blend of the four corner colours
// of the whole patch at (u, v). The corners are (0, 0), (0, 1), (1, 1) and
// (1, 0), in the order in which mesh data lists the colours of p00, p03, p33
// and p30. Values outside [0, 1] extrapolate; nothing is clamped.

#include "CPDF/colour/CPDF_Color.h"
#include "REND/REND_ColorMap.h"

class REND_BilinearColorMap : public REND_ColorMap {
public:
    void MapColor(const REND_FixedPoint* parameters, REND_FixedPoint* colour) const override;
    int GetNumInputs() const override { return 2; }
    // The components of c0 (at most 32).
    int GetNumOutputs() const override;

    void SetColors(const CPDF_Color& c0, const CPDF_Color& c1, const CPDF_Color& c2, const CPDF_Color& c3);

private:
    CPDF_Color m_Colors[4];
};
