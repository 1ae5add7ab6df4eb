#pragma once
// CPDF_Type3Font: the body of a Type 3 font, whose glyphs are content procedures.

#include "CPDF/CPDF_FontCore.h"

class CPDF_Type3Font : public CPDF_FontCore {
public:
    using CPDF_FontCore::CPDF_FontCore;

    CPDF_FontType GetFontType() const override { return CPDF_FT_Type3; }
};
