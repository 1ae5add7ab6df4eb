#include "CSEP/CSEP_DeviceRGBConverter.h"

#include <algorithm>

#include "CPDF/colour/CPDF_Color.h"
#include "CSEP/iCSEP_SliceHelpers.h"

void CSEP_DeviceRGBConverter::ConvertColor(const CPDF_Color& source, CPDF_Color& press)
{
    double cmy[3];
    for (int32_t i = 0; i < 3; ++i)
        cmy[i] = 1.0 - (i < source.GetNumComponents() ? source.GetComponent(i) : 0.0);
    const double black = std::min({cmy[0], cmy[1], cmy[2]});
    for (int32_t i = 0; i < 3; ++i)
        iCSEP_SetPress(press, i, cmy[i] - black);
    iCSEP_SetPress(press, 3, black);
}
