#include "CSEP/CSEP_CIEBasedConverter.h"

#include "CPDF/colour/CPDF_Color.h"
#include "CPDF/colour/CPDF_ColorUtils.h"
#include "CPDF/function/CPDF_Function.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "CSEP/iCSEP_SliceHelpers.h"

void CSEP_CIEBasedConverter::ConvertColor(const CPDF_Color& source, CPDF_Color& press)
{
    const CPDF_Function undercolorRemoval(CPDF_GraphicsState::DefaultUndercolorRemoval());
    const CPDF_Function blackGeneration(CPDF_GraphicsState::DefaultBlackGeneration());
    const CPDF_Color cmyk =
        CPDF_ColorUtils::ConvertToDeviceColor(source, m_Space, undercolorRemoval, blackGeneration);
    for (int32_t k = 0; k < 4; ++k)
        iCSEP_SetPress(press, k, k < cmyk.GetNumComponents() ? cmyk.GetComponent(k) : 0.0);
}

const char* CSEP_CIEBasedConverter::GetName() const
{
    switch (m_Space.GetFamily()) {
    case CPDF_CST_ICCBased: return "CSEP_CIEBasedConverter - ICCBased";
    case CPDF_CST_CalGray: return "CSEP_CIEBasedConverter - CalGray";
    case CPDF_CST_CalRGB: return "CSEP_CIEBasedConverter - CalRGB";
    case CPDF_CST_Lab: return "CSEP_CIEBasedConverter - Lab";
    case CPDF_CST_Null: return "CSEP_CIEBasedConverter - colorspace not initialized";
    default: return "Illegal colorspace for CSEP_CIEBasedConverter -- can't get here";
    }
}
