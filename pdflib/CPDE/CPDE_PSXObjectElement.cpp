#include "CPDE/CPDE_PSXObjectElement.h"

#include <ostream>

#include "GLIB/GLIB_New.h"

CPDE_PSXObjectElement::CPDE_PSXObjectElement(const std::string& name, const GLOB_Object& xobject,
                                             const CPDF_GraphicsState& state, const CPDF_MarkList& marks,
                                             const CPDF_ResourcesDict& resources)
    : CPDE_ElementBase(state, marks, resources), m_Reference(name, xobject)
{
}

GRPH_Rect CPDE_PSXObjectElement::GetBBox(bool) const
{
    return GRPH_Rect();
}

void CPDE_PSXObjectElement::Dump(std::ostream& out) const
{
    out << "\n*****CPDE PostScript XObject Element*****" << "\n";
    m_Reference.Dump(out);
    out << "\n";
    CPDE_ElementBase::Dump(out);
}

void CPDE_PSXObjectElement::Write(GLOB_ObjectWriterBase& writer, CPDF_ResourcesDict& resources,
                                  CPDF_GraphicsStateStack& written, CPDF_MarkList& open) const
{
    WriteCommonState(writer, resources, written, open, 0);
    m_Reference.Write(writer, resources, "XObj");
}

CPDE_ElementBase* CPDE_PSXObjectElement::Clone() const
{
    return GLIB_NEW CPDE_PSXObjectElement(*this);
}
