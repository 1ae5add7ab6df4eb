#pragma once
// CPDF_MMType1Font: the body of a multiple-master Type 1 font.

#include "CPDF/CPDF_FontCore.h"

class CPDF_MMType1Font : public CPDF_FontCore {
public:
    using CPDF_FontCore::CPDF_FontCore;

    CPDF_FontType GetFontType() const override { return CPDF_FT_MMType1; }
};
