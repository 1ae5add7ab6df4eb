#include "CPDE/CPDE_AppendElement.h"

#include "GLIB/GLIB_New.h"

void CPDE_AppendElement::Take(CPDE_Element& element)
{
    if (m_Counter)
        ++*m_Counter;
    else if (m_Elements)
        m_Elements->push_back(element);
}

CPDE_ElementProcessorBase* CPDE_AppendElement::Clone() const
{
    return GLIB_NEW CPDE_AppendElement(m_Elements);
}
