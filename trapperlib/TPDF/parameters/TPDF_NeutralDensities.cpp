#include "TPDF/parameters/TPDF_NeutralDensities.h"

#include "CPDF/colour/CPDF_ColorUtils.h"
#include "TPDF/TPDF_EnumNames.h"

namespace {

const double kDensities[TPDF_IS_Count][TPDF_PC_Count] = {
    {0.61, 0.76, 0.16, 1.7},   // Swop
    {0.51, 0.62, 0.04, 1.67},  // Euro
    {0.58, 0.74, 0.08, 1.82},  // Toyo
};

}  // namespace

double TPDF_GetStandardNeutralDensity(int32_t standard, int32_t index)
{
    if (index < 0 || index >= TPDF_PC_Count)
        return 0.0;
    const int32_t row = standard == TPDF_IS_Euro || standard == TPDF_IS_Toyo ? standard : TPDF_IS_Swop;
    return kDensities[row][index];
}

CPDF_Color TPDF_GetStandardNeutralDensities(int32_t standard)
{
    double values[TPDF_PC_Count];
    for (int32_t i = 0; i < TPDF_PC_Count; ++i)
        values[i] = TPDF_GetStandardNeutralDensity(standard, i);
    return CPDF_Color(values, TPDF_PC_Count);
}

double TPDF_ColorDensity(const CPDF_Color& densities, const CPDF_Color& tints)
{
    return CPDF_ColorUtils::NeutralDensity(densities, tints);
}
