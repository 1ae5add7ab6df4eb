#include "CPDE/CPDE_ShadingElement.h"

#include <ostream>

#include "CPDF/resource/CPDF_ResourcesDict.h"
#include "GLIB/GLIB_New.h"
#include "GLOB/writer/GLOB_ObjectWriterBase.h"

CPDE_ShadingElement::CPDE_ShadingElement(const std::string& name, const CPDF_Shading& shading,
                                         const CPDF_GraphicsState& state, const CPDF_MarkList& marks,
                                         const CPDF_ResourcesDict& resources)
    : CPDE_ElementBase(state, marks, resources), m_SourceName(name),
      m_Shading(GLIB_NEW CPDF_Shading(shading))
{
}

GRPH_Rect CPDE_ShadingElement::GetBBox(bool transformed) const
{
    if (!m_Shading || m_Shading->Type() == 0)
        return GRPH_Rect();
    const GRPH_Rect r = m_Shading->GetBounds();
    return transformed ? TransformByCTM(r) : r;
}

void CPDE_ShadingElement::Dump(std::ostream& out) const
{
    out << "\n****CPDE Shading Element***\n";
    out << "Source Name        : " << m_SourceName << "\n";
    out << "Shading            : ";
    if (m_Shading)
        m_Shading->Dump(out);
    else
        CPDF_Shading().Dump(out);
}

void CPDE_ShadingElement::Write(GLOB_ObjectWriterBase& writer, CPDF_ResourcesDict& resources,
                                CPDF_GraphicsStateStack& written, CPDF_MarkList& open) const
{
    WriteCommonState(writer, resources, written, open, 0);
    if (!m_Shading || m_Shading->Type() == 0)
        return;
    writer.WriteName(resources.AddShading(m_Shading->GetObject(), "Sh"));
    writer.WriteOperator("sh");
}

CPDE_ElementBase* CPDE_ShadingElement::Clone() const
{
    return GLIB_NEW CPDE_ShadingElement(*this);
}
