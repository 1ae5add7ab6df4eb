#pragma once
// CPDF_CIDType0Font: the body of a CIDFont with CFF glyph outlines.

#include "CPDF/CPDF_FontCore.h"

class CPDF_CIDType0Font : public CPDF_FontCore {
public:
    using CPDF_FontCore::CPDF_FontCore;

    CPDF_FontType GetFontType() const override { return CPDF_FT_CIDFontType0; }
};
