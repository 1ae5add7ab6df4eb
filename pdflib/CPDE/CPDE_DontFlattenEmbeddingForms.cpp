#include "CPDE/CPDE_DontFlattenEmbeddingForms.h"

#include <string>
#include <vector>

#include "CPDE/CPDE_Element.h"
#include "CPDE/CPDE_FormXObjectElement.h"
#include "CPDE/CPDE_Utils.h"
#include "CPDF/CPDF_Exception.h"
#include "CPDF/CPDF_Utils.h"
#include "CPDF/resource/CPDF_ResourcesDict.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/GLOB_Object.h"
#include "GLOB/GLOB_ObjectType.h"
#include "GLIB/GLIB_New.h"

namespace {

// Whether a graphics state of the form's own resources paints see-through.
bool PaintsSeeThroughInside(const CPDF_FormXObject& form)
{
    GLOB_Object states;
    try {
        if (!form.HasResources())
            return false;
        states = form.GetResources().GetExtGStateDictionary();
    } catch (const CPDF_Exception&) {
        return false;  // the flattening reports resources that are no dictionary
    }
    if (states.IsEmpty() || states.GetType() != GLOB_TypeDict)
        return false;
    std::vector<std::string> names;
    states.GetImpl()->DictGetKeys(states, names, true);
    for (const std::string& name : names) {
        GLOB_Object state;
        if (states.GetImpl()->DictGetIfKnown(states, name, state) && CPDE_SeeThroughEntries(state, {"ca", "CA"}))
            return true;
    }
    return false;
}

// A transparency group is composited as a whole: painted see-through, its
// objects drawn one by one on the page would look different (a shadow
// drawn opaque inside a group painted at 20 % would come out solid); and in
// an isolated or knockout group its own see-through objects blend with the
// group, not with the page (discs blended by Screen inside an isolated group
// would vanish over white paper). A group blended in RGB or grey turns its
// colours into that space; drawn on the page they would reach the plates as
// they are, and a renderer that finds no other transparency on the page
// would no longer blend the page in its group's space either.
bool GroupMustStayWhole(const CPDF_FormXObject& form, const CPDF_GraphicsState& state)
{
    const GLOB_Object& stream = form.GetObject();
    GLOB_Object group;
    if (stream.IsEmpty() || !stream.GetImpl()->DictGetIfKnown(stream, "Group", group) ||
        group.GetType() != GLOB_TypeDict || group.GetName("S", "") != "Transparency")
        return false;
    if (!CPDE_GroupBlendsInProcessColours(group))
        return true;
    if (CPDE_SeeThroughEntries(state.GetOtherExtGStateEntries(), {"ca", "CA"}))
        return true;
    return (group.GetBoolean("I", false) || group.GetBoolean("K", false)) && PaintsSeeThroughInside(form);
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
