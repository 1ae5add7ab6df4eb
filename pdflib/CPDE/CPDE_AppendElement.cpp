#include "CPDE/CPDE_AppendElement.h"

#include "GLIB/GLIB_New.h"

void CPDE_AppendElement::ProcessElement(CPDE_Element& element)
{
    if (m_Elements)
        m_Elements->push_back(element);
}

CPDE_ElementProcessorBase* CPDE_AppendElement::Clone() const
{
    return GLIB_NEW CPDE_AppendElement(m_Elements);
}
