#include "CPDE/CPDE_FlattenFormsWithFonts.h"

#include "CPDE/CPDE_Element.h"
#include "CPDE/CPDE_FormXObjectElement.h"
#include "GLIB/GLIB_New.h"

bool CPDE_FlattenFormsWithFonts::ShouldFlatten(const CPDE_Element& element)
{
    const CPDE_FormXObjectElement* form = element.AsFormXObjectElement();
    if (form == nullptr || !form->GetForm().HasResources())
        return false;
    const GLOB_Object fonts = form->GetForm().GetResources().GetFontDictionary();
    return !fonts.IsEmpty() && fonts.GetType() != GLOB_TypeNull;
}

CPDE_ElementPredicateBase* CPDE_FlattenFormsWithFonts::Clone() const { return GLIB_NEW CPDE_FlattenFormsWithFonts(); }
