#include "CPDE/CPDE_ImageElementBase.h"

#include <cmath>

#include "GRPH/GRPH_Matrix.h"

GRPH_Rect CPDE_ImageElementBase::GetBBox(bool transformed) const
{
    const GRPH_Rect unit(0, 0, 1, 1);
    return transformed ? TransformByCTM(unit) : unit;
}

void CPDE_ImageElementBase::GetResolution(double& horizontal, double& vertical) const
{
    const GRPH_Matrix& m = m_GraphicsState.GetCTM();
    double xx = 1, xy = 0, yx = 0, yy = 1;
    m.TransformVector(xx, xy);
    m.TransformVector(yx, yy);
    const CPDF_ImageParams params = GetImageParams();
    horizontal = params.GetWidth() / std::hypot(xx, xy);
    vertical = params.GetHeight() / std::hypot(yx, yy);
}
