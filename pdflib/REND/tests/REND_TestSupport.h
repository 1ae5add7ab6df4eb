#pragma once
// Helpers of the renderer tests: 16.16 values from doubles, the one-component
// "on" colour and a colour map from a shading parameter to a grey level.

#include "REND/REND_ColorMap.h"
#include "REND/REND_FixedPoint.h"

constexpr REND_FixedPoint REND_TestFixed(double d) { return static_cast<REND_FixedPoint>(d * 65536.0); }

inline constexpr REND_FixedPoint REND_kTestOn[1] = {REND_ONE};

// t in 16.16 to a grey level 16 + 224 t (so that t = 0 differs from an untouched pixel).
class REND_TestRampMap : public REND_ColorMap {
public:
    void MapColor(const REND_FixedPoint* p, REND_FixedPoint* c) const override {
        c[0] = (16 << 16) + REND_FixMul(p[0], 224 << 16);
    }
    int GetNumInputs() const override { return 1; }
    int GetNumOutputs() const override { return 1; }
};
