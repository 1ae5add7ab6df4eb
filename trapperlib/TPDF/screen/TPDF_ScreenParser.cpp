#include "TPDF/screen/TPDF_ScreenParser.h"

#include "CPDE/CPDE_Element.h"
#include "CPDE/CPDE_MarkPointElement.h"
#include "CPDE/CPDE_TextObjectElement.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "TPDF/TPDF_ElementTypes.h"
#include "TPDF/screen/TPDF_ScreenMarks.h"

TPDF_ScreenParser::TPDF_ScreenParser(const std::vector<std::string>& colorants) : m_Colorants(colorants) {}

TPDF_ScreenParser::TPDF_ScreenParser(const TPDF_ScreenParser& other) = default;

TPDF_ScreenParser::~TPDF_ScreenParser() = default;

CPDE_ElementProcessorBase* TPDF_ScreenParser::Clone() const
{
    return new TPDF_ScreenParser(*this);
}

void TPDF_ScreenParser::FillResult(ResultBase& result)
{
    if (QueryScreenInfo* query = dynamic_cast<QueryScreenInfo*>(&result)) {
        query->objectScreensSeen = m_ObjectScreensSeen;
        query->pageScreenInfo = m_PageScreenInfo;
        query->pageScreen = m_PageScreen;
        query->unscreenedObjectsOnScreenedPage = m_UnscreenedOnScreenedPage;
    }
}

void TPDF_ScreenParser::ProcessMarkPoint(CPDE_Element& element)
{
    if (TPDF_IsPageScreenMark(element)) {
        const CPDF_Halftone halftone(element.GetGraphicsState().GetHalftone());
        std::string name = TPDF_GetPageScreenMarkName(element);
        if (halftone.GetHalftoneType() == 5) {
            m_PageScreenInfo = TPDF_GetElementScreen(element, m_Colorants, false);
            name = TPDF_ScreenSystemName(m_PageScreenInfo);
            if (name.empty())
                m_PageScreenInfo = TPDF_PageScreenInfo(-1, -1, {});
        } else {
            m_PageScreenInfo = TPDF_PageScreenInfo(-1, -1, {});
            name.clear();
        }
        m_PageScreen = TPDF_Halftone(halftone, name);
    }
    PassToNext(element);
}

void TPDF_ScreenParser::ProcessRaw(CPDE_Element& element)
{
    PassToNext(element);
}

void TPDF_ScreenParser::Examine(const CPDE_Element& element)
{
    const TPDF_PageScreenInfo screen = TPDF_GetElementScreen(element, m_Colorants, false);
    if (screen.GetScreenID() != -2 || screen.GetCalibrationID() != -2)
        m_ObjectScreensSeen = true;
    const TPDF_PageScreenInfo none;
    if (!(m_PageScreenInfo == none) && screen == none)
        m_UnscreenedOnScreenedPage = true;
}

void TPDF_ScreenParser::ProcessElement(CPDE_Element& element)
{
    if (element.GetBody()) {
        if (const CPDE_TextObjectElement* text = element.AsTextObjectElement()) {
            for (CPDE_TextObjectElement::Iterator it(*text); !it.IsDone(); it.Next())
                if (it.AtTextString())
                    Examine(it.Current());
        } else {
            Examine(element);
        }
    }
    PassToNext(element);
}
