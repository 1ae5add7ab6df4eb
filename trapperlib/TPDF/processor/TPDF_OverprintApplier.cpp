#include "TPDF/processor/TPDF_OverprintApplier.h"

#include <algorithm>

#include "CPDE/CPDE_Element.h"
#include "CPDE/CPDE_TextObjectElement.h"
#include "CPDE/CPDE_Utils.h"
#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "TPDF/mark/TPDF_MarkUtils.h"
#include "TPDF/processor/TPDF_SetOverprint.h"

namespace {

bool Holds(const TPDF_ObjectIDList& list, int32_t id)
{
    return list && std::binary_search(list->begin(), list->end(), id);
}

} // namespace

bool TPDF_CanAutoOverprint(const CPDF_GraphicsState& state, bool fill)
{
    // A see-through object (alpha below 1, a soft mask or a blend mode) shows
    // the colours below it weakened by its blend; set to overprint, its
    // black would leave them at full strength and the page would change.
    if (CPDE_SeeThroughEntries(state.GetOtherExtGStateEntries(), {fill ? "ca" : "CA"}))
        return false;
    if (!(fill ? state.GetFillOverprint() : state.GetStrokeOverprint()))
        return true;
    const CPDF_ColorSpaceType family = (fill ? state.GetFillColorSpace() : state.GetStrokeColorSpace()).GetFamily();
    return family == CPDF_CST_DeviceGray || (family == CPDF_CST_DeviceCMYK && state.GetOverprintMode() == 0);
}

TPDF_OverprintApplier::TPDF_OverprintApplier(const TPDF_ObjectIDList& overprintOn,
                                             const TPDF_ObjectIDList& overprintOff)
    : m_On(overprintOn), m_Off(overprintOff)
{
}

TPDF_OverprintApplier::TPDF_OverprintApplier(const TPDF_OverprintApplier& other)
    : CPDE_ElementProcessorBase(other), m_On(other.m_On), m_Off(other.m_Off)
{
}

TPDF_OverprintApplier::~TPDF_OverprintApplier() = default;

CPDE_ElementProcessorBase* TPDF_OverprintApplier::Clone() const
{
    return new TPDF_OverprintApplier(*this);
}

void TPDF_OverprintApplier::Apply(CPDE_Element& element) const
{
    const int32_t id = TPDF_GetElementObjectID(element);
    if (id == 0)
        return;
    if (Holds(m_On, id)) {
        CPDF_GraphicsState state = element.GetGraphicsState();
        TPDF_SetFillOverprint(state);
        TPDF_SetStrokeOverprint(state);
        element.SetGraphicsState(state);
    } else if (Holds(m_Off, id)) {
        CPDF_GraphicsState state = element.GetGraphicsState();
        state.SetFillOverprint(false);
        state.SetStrokeOverprint(false);
        element.SetGraphicsState(state);
    }
}

void TPDF_OverprintApplier::ProcessTextObject(CPDE_Element& element)
{
    if (const CPDE_TextObjectElement* text = element.AsTextObjectElement()) {
        for (CPDE_TextObjectElement::Iterator it(*text); !it.IsDone(); it.Next()) {
            CPDE_Element sub = it.Current(); // shares the string's body
            if (sub.GetKind() == CPDE_EK_TextString)
                Apply(sub);
        }
    }
    PassToNext(element);
}

void TPDF_OverprintApplier::ProcessElement(CPDE_Element& element)
{
    if (element.GetBody())
        Apply(element);
    PassToNext(element);
}
