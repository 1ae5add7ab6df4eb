#include "CPDE/CPDE_FormXObjectElement.h"

#include <ostream>

#include "CPDF/gstate/CPDF_GraphicsStateStack.h"
#include "GLIB/GLIB_New.h"
#include "GLOB/GLOB_Impl.h"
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
    // A form inherits the whole state at its "Do": colours, line and text
    // parameters too. The text matrices are not inherited (a form's text
    // starts with BT), so the written ones stay.
    WriteCommonState(writer, resources, written, open, CPDF_GSW_Fill | CPDF_GSW_Stroke);
    CPDF_TextState text = m_GraphicsState.GetTextState();
    CPDF_TextState& writtenText = written.Top().GetTextState();
    text.SetTextMatrix(writtenText.GetTextMatrix());
    text.SetLineMatrix(writtenText.GetLineMatrix());
    text.WriteChanges(writer, resources, writtenText);
    KeepInheritedResources();
    m_Reference.Write(writer, resources, "Fm");
}

void CPDE_FormXObjectElement::KeepInheritedResources() const
{
    // A form without resources of its own uses those of the content that
    // draws it, which the rewritten page need not keep: the form names them.
    const GLOB_Object form = m_Reference.GetObject();
    const GLOB_Object& inherited = m_Resources.GetDictionary();
    if (form.IsEmpty() || form.GetType() != GLOB_TypeStream || inherited.IsEmpty() ||
        inherited.GetType() != GLOB_TypeDict)
        return;
    const GLOB_Object dict = form.GetStreamDict();
    GLOB_Object own;
    if (dict.GetImpl()->DictGetIfKnown(dict, "Resources", own) && own.GetType() != GLOB_TypeNull)
        return;
    dict.PutCopied("Resources", inherited);
}

CPDE_ElementBase* CPDE_FormXObjectElement::Clone() const
{
    return GLIB_NEW CPDE_FormXObjectElement(*this);
}
