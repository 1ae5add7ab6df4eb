#include "CPDE/CPDE_DontFlattenEmbeddingForms.h"

#include "CPDE/CPDE_Element.h"
#include "CPDE/CPDE_FormXObjectElement.h"
#include "CPDE/CPDE_Utils.h"
#include "CPDF/CPDF_Utils.h"
#include "GLIB/GLIB_New.h"

bool CPDE_DontFlattenEmbeddingForms::ShouldFlatten(const CPDE_Element& element)
{
    const CPDE_FormXObjectElement* formElement = element.AsFormXObjectElement();
    if (formElement == nullptr)
        return false;
    const CPDF_FormXObject form = formElement->GetForm();
    if (CPDF_HasRasterImageInfo(form) || CPDF_HasCepsData(form) || CPDF_IsBypassProxy(form))
        return false;
    return !CPDE_IsEmbeddingForm(form, element.GetGraphicsState().GetCTM(), m_AllOPIForms, m_ResolutionLimit);
}

CPDE_ElementPredicateBase* CPDE_DontFlattenEmbeddingForms::Clone() const
{
    return GLIB_NEW CPDE_DontFlattenEmbeddingForms(m_AllOPIForms, m_ResolutionLimit);
}
