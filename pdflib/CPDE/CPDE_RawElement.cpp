#include "CPDE/CPDE_RawElement.h"

#include <ostream>

#include "GLIB/GLIB_New.h"

CPDE_RawElement::CPDE_RawElement(const CPDE_RawOperator& op, const CPDF_GraphicsState& state,
                                 const CPDF_MarkList& marks, const CPDF_ResourcesDict& resources)
    : CPDE_ElementBase(state, marks, resources), m_Operator(op)
{
}

GRPH_Rect CPDE_RawElement::GetBBox(bool) const
{
    return GRPH_Rect();
}

void CPDE_RawElement::Dump(std::ostream& out) const
{
    out << "\n****CPDE Raw Element***\n";
    m_Operator.Dump(out);
}

void CPDE_RawElement::Write(GLOB_ObjectWriterBase& writer, CPDF_ResourcesDict& resources,
                            CPDF_GraphicsStateStack& written, CPDF_MarkList& open) const
{
    WriteCommonState(writer, resources, written, open, 0);
    m_Operator.Write(writer);
}

CPDE_ElementBase* CPDE_RawElement::Clone() const
{
    return GLIB_NEW CPDE_RawElement(*this);
}
