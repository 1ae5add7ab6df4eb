#pragma once
// CPDF_TilingPattern: a pattern whose stream draws one cell that is repeated.

#include "CPDF/CPDF_PatternBase.h"

class CPDF_TilingPattern : public CPDF_PatternBase {
public:
    using CPDF_PatternBase::CPDF_PatternBase;

    // True for "PaintType" 1 (coloured).
    bool IsColored() const override;
    int32_t GetPaintType() const;
};
