#include "TPDF/screen/TPDF_ScreenTrapsProcessor.h"

#include "CPDE/CPDE_Element.h"
#include "CPDE/CPDE_TextObjectElement.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "CPDF/document/CPDF_Page.h"
#include "TPDF/mark/TPDF_MarkUtils.h"
#include "TPDF/page/TPDF_PageTrapInfo.h"

TPDF_ScreenTrapsProcessor::TPDF_ScreenTrapsProcessor(const CPDF_Page& page)
{
    const TPDF_PageTrapInfo info(page);
    if (info.HasScreenInfo()) {
        const TPDF_Halftone screen = info.GetPageScreen();
        if (!screen.IsNull())
            m_PageScreen = screen.GetObject();
    }
}

TPDF_ScreenTrapsProcessor::TPDF_ScreenTrapsProcessor(const TPDF_ScreenTrapsProcessor& other) = default;

TPDF_ScreenTrapsProcessor::~TPDF_ScreenTrapsProcessor() = default;

CPDE_ElementProcessorBase* TPDF_ScreenTrapsProcessor::Clone() const
{
    return new TPDF_ScreenTrapsProcessor(*this);
}

void TPDF_ScreenTrapsProcessor::SetHalftone(CPDE_Element& element) const
{
    if (!element.GetBody())
        return;
    CPDF_GraphicsState state = element.GetGraphicsState();
    state.SetHalftone(m_PageScreen);
    element.SetGraphicsState(state);
}

void TPDF_ScreenTrapsProcessor::ProcessElement(CPDE_Element& element)
{
    if (!m_PageScreen.IsEmpty() && element.GetBody() && TPDF_HasTrapTag(element)) {
        SetHalftone(element);
        // The strings are written with their own states.
        if (const CPDE_TextObjectElement* text = element.AsTextObjectElement())
            for (CPDE_TextObjectElement::Iterator it(*text); !it.IsDone(); it.Next()) {
                CPDE_Element sub = it.Current(); // shares the sub-element's body
                SetHalftone(sub);
            }
    }
    PassToNext(element);
}
