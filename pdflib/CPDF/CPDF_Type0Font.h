#pragma once
// CPDF_Type0Font: the body of a composite font over one CIDFont.

#include "CPDF/CPDF_FontCore.h"

class CPDF_Type0Font : public CPDF_FontCore {
public:
    using CPDF_FontCore::CPDF_FontCore;

    CPDF_FontType GetFontType() const override { return CPDF_FT_Type0; }
};
