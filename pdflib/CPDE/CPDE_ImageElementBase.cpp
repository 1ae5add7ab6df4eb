#include "CPDE/CPDE_ImageElementBase.h"

#include <cmath>

#include "CPDE/CPDE_Element.h"
#include "CPDF/gstate/CPDF_GraphicsStateStack.h"
#include "GLOB/writer/GLOB_ObjectWriterBase.h"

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

bool CPDE_ImageElementBase::WriteAsGlyph(GLOB_ObjectWriterBase& writer, CPDF_ResourcesDict& resources,
                                         CPDF_GraphicsStateStack& written, CPDF_MarkList& open) const
{
    if (!m_GlyphSource) [[likely]]
        return false;
    if (IsImageMask() && m_GlyphSource->Write(GetGraphicsState(), m_Marks, writer, resources, written, open))
        return true;
    CloseText(writer, resources, written);
    return false;
}
