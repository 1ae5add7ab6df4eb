#pragma once
// CPDF_ShadingPattern: a pattern dictionary that names a shading.

#include "CPDF/CPDF_PatternBase.h"

class CPDF_ShadingPattern : public CPDF_PatternBase {
public:
    using CPDF_PatternBase::CPDF_PatternBase;

    bool IsColored() const override { return true; }
};
