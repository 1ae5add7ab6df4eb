#include "CPDE/CPDE_DontFlattenEmbeddingForms.h"

#include "CPDE/CPDE_Element.h"
#include "CPDE/CPDE_FormXObjectElement.h"
#include "CPDE/CPDE_Utils.h"
#include "CPDF/CPDF_Utils.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/GLOB_Object.h"
#include "GLOB/GLOB_ObjectType.h"
#include "GLIB/GLIB_New.h"

namespace {

// A transparency group is composited as a whole: painted with an opacity
// below 1, a soft mask or a blend mode, or as a knockout group, its objects
// drawn one by one on the page would look different (a shadow drawn opaque
// inside a group painted at 20 % would come out solid).
bool GroupMustStayWhole(const CPDF_FormXObject& form, const CPDF_GraphicsState& state)
{
    const GLOB_Object& stream = form.GetObject();
    GLOB_Object group;
    if (stream.IsEmpty() || !stream.GetImpl()->DictGetIfKnown(stream, "Group", group) ||
        group.GetType() != GLOB_TypeDict || group.GetName("S", "") != "Transparency")
        return false;
    if (group.GetBoolean("K", false))
        return true;
    const GLOB_Object& entries = state.GetOtherExtGStateEntries();
    if (entries.IsEmpty() || entries.GetType() != GLOB_TypeDict)
        return false;
    for (const char* key : {"ca", "CA"}) {
        GLOB_Object value;
        if (entries.GetImpl()->DictGetIfKnown(entries, key, value) &&
            (value.GetType() == GLOB_TypeInteger || value.GetType() == GLOB_TypeReal) &&
            entries.GetNumber(key, 1.0) < 1.0)
            return true;
    }
    GLOB_Object value;
    if (entries.GetImpl()->DictGetIfKnown(entries, "SMask", value) && value.GetType() == GLOB_TypeDict)
        return true;
    if (entries.GetImpl()->DictGetIfKnown(entries, "BM", value)) {
        if (value.GetType() == GLOB_TypeArray && value.GetImpl()->ArrayLength(value) > 0)
            value = value.GetAt(0);
        if (value.GetType() == GLOB_TypeName) {
            const std::string mode = value.GetNameValue();
            return mode != "Normal" && mode != "Compatible";
        }
    }
    return false;
}

}  // namespace

bool CPDE_DontFlattenEmbeddingForms::ShouldFlatten(const CPDE_Element& element)
{
    const CPDE_FormXObjectElement* formElement = element.AsFormXObjectElement();
    if (formElement == nullptr)
        return false;
    const CPDF_FormXObject form = formElement->GetForm();
    if (CPDF_HasRasterImageInfo(form) || CPDF_HasCepsData(form) || CPDF_IsBypassProxy(form))
        return false;
    if (GroupMustStayWhole(form, element.GetGraphicsState()))
        return false;
    return !CPDE_IsEmbeddingForm(form, element.GetGraphicsState().GetCTM(), m_AllOPIForms, m_ResolutionLimit);
}

CPDE_ElementPredicateBase* CPDE_DontFlattenEmbeddingForms::Clone() const
{
    return GLIB_NEW CPDE_DontFlattenEmbeddingForms(m_AllOPIForms, m_ResolutionLimit);
}
