#include "CPDE/CPDE_FormXObjectElement.h"

#include <ostream>

#include "GLIB/GLIB_New.h"
#include "GRPH/GRPH_Matrix.h"

CPDE_FormXObjectElement::CPDE_FormXObjectElement(const std::string& name, const GLOB_Object& form,
                                                 const CPDF_GraphicsState& state, const CPDF_MarkList& marks,
                                                 const CPDF_ResourcesDict& resources)
    : CPDE_ElementBase(state, marks, resources), m_Reference(name, form)
{
}

GRPH_Rect CPDE_FormXObjectElement::GetBBox(bool transformed) const
{
    const CPDF_FormXObject form = GetForm();
    if (form.GetObject().IsEmpty())
        return GRPH_Rect();
    GRPH_Rect r = form.GetBBox();
    GRPH_Matrix m = form.GetMatrix();
    if (transformed)
        m = GRPH_Matrix::Multiply(m, m_GraphicsState.GetCTM());
    r.Transform(m);
    return r;
}

void CPDE_FormXObjectElement::Dump(std::ostream& out) const
{
    out << "\n*****CPDE Form XObject Element*****" << "\n";
    m_Reference.Dump(out);
    out << "\n";
    CPDE_ElementBase::Dump(out);
}

void CPDE_FormXObjectElement::Write(GLOB_ObjectWriterBase& writer, CPDF_ResourcesDict& resources,
                                    CPDF_GraphicsStateStack& written, CPDF_MarkList& open) const
{
    WriteCommonState(writer, resources, written, open, 0);
    m_Reference.Write(writer, resources, "Fm");
}

CPDE_ElementBase* CPDE_FormXObjectElement::Clone() const
{
    return GLIB_NEW CPDE_FormXObjectElement(*this);
}
