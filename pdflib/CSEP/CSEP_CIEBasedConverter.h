#pragma once
// CSEP_CIEBasedConverter: CalGray, CalRGB, Lab and ICCBased colours onto the
// process plates through the colour utilities' conversion to DeviceCMYK,
// with the graphics state's default black generation and undercolour
// removal; objects are refused. Its name tells the family of the space set.

#include <string>

#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CSEP/CSEP_ToPressSpaceConverter.h"

class CSEP_CIEBasedConverter : public CSEP_ToPressSpaceConverter {
public:
    void ConvertColor(const CPDF_Color& source, CPDF_Color& press) override;
    const char* GetName() const override;
    void SetSourceColorSpace(const CPDF_ColorSpace& space) override { m_Space = space; }

private:
    CPDF_ColorSpace m_Space;
};
