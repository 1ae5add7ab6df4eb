#include "CPDE/CPDE_MarkPointElement.h"

#include <ostream>

#include "GLIB/GLIB_New.h"
#include "GLOB/GLOB_ObjectType.h"
#include "GLOB/writer/GLOB_ObjectWriterBase.h"

namespace {

constexpr int32_t kMarkPointWithProperties = 17;  // DP
constexpr int32_t kMarkPoint = 38;                // MP

}  // namespace

CPDE_MarkPointElement::CPDE_MarkPointElement(const CPDF_Mark& mark, const CPDF_GraphicsState& state,
                                             const CPDF_MarkList& marks, const CPDF_ResourcesDict& resources)
    : CPDE_ElementBase(state, marks, resources), m_Mark(mark)
{
}

bool CPDE_MarkPointElement::HasProperties() const
{
    const GLOB_Object& properties = m_Mark.GetProperties();
    return !properties.IsEmpty() && properties.GetType() != GLOB_TypeNull;
}

int32_t CPDE_MarkPointElement::GetOperatorCode() const
{
    return HasProperties() ? kMarkPointWithProperties : kMarkPoint;
}

GRPH_Rect CPDE_MarkPointElement::GetBBox(bool) const
{
    return GRPH_Rect();
}

void CPDE_MarkPointElement::Dump(std::ostream& out) const
{
    out << "\n****CPDE Mark Point Element***\n";
    out << "Mark           : ";
    m_Mark.Dump(out);
    CPDE_ElementBase::Dump(out);
}

void CPDE_MarkPointElement::Write(GLOB_ObjectWriterBase& writer, CPDF_ResourcesDict& resources,
                                  CPDF_GraphicsStateStack& written, CPDF_MarkList& open) const
{
    WriteCommonState(writer, resources, written, open, 0);
    writer.WriteName(m_Mark.GetTag());
    if (HasProperties())
    {
        if (m_Mark.IsPropertiesInline())
            writer.WriteObject(m_Mark.GetProperties());
        else
            writer.WriteName(resources.AddProperties(m_Mark.GetProperties(), "Prop"));
        writer.WriteOperator("DP");
    }
    else
    {
        writer.WriteOperator("MP");
    }
}

CPDE_ElementBase* CPDE_MarkPointElement::Clone() const
{
    return GLIB_NEW CPDE_MarkPointElement(*this);
}
