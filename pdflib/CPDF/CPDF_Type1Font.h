#pragma once
// CPDF_Type1Font: the body of a Type 1 font.

#include "CPDF/CPDF_FontCore.h"

class CPDF_Type1Font : public CPDF_FontCore {
public:
    using CPDF_FontCore::CPDF_FontCore;

    CPDF_FontType GetFontType() const override { return CPDF_FT_Type1; }
};
