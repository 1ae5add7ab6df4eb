#include "CPDE/CPDE_AppendElement.h"

#include "GLIB/GLIB_New.h"

CPDE_ElementProcessorBase* CPDE_AppendElement::Clone() const
{
    return GLIB_NEW CPDE_AppendElement(m_Elements);
}
