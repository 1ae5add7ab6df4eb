#pragma once
// CPDF_TrueTypeFont: the body of a TrueType font.

#include "CPDF/CPDF_FontCore.h"

class CPDF_TrueTypeFont : public CPDF_FontCore {
public:
    using CPDF_FontCore::CPDF_FontCore;

    CPDF_FontType GetFontType() const override { return CPDF_FT_TrueType; }
};
