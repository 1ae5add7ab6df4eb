#include "TINF/TINF_DeleteTrapsOp.h"

#include <algorithm>
#include <optional>

#include "CPDE/CPDE_ProcessorChain.h"
#include "GLIB/GLIB_Exception.h"
#include "TINF/TINF_BasePageCreator.h"
#include "TINF/TINF_ExecuteFrame.h"
#include "TINF/TINF_ResultKeys.h"
#include "TINF/TINF_TrapPropsAndOverlayProcessor.h"
#include "TPDF/processor/TPDF_DeleteTrapsProcessor.h"
#include "TPDF/display/TPDF_DisplayPageReference.h"
#include "TPDF/mark/TPDF_MarkUtils.h"
#include "TPDF/page/TPDF_PageTrapInfo.h"
#include "TPDF/selection/TPDF_SelectionList.h"
#include "TPDF/page/TPDF_UpdateDocumentTrapped.h"

TINF_DeleteTrapsOp::TINF_DeleteTrapsOp(const std::string& title, const std::wstring& button,
                                       const TINF_DisplayList* list, int32_t all, TPDF_SelectionList* selection,
                                       const TPDF_DisplayOptions* options, TPDF_DisplayPageReference* basePage,
                                       const CPDF_Doc& overlayDoc, int32_t overlayPageIndex,
                                       TPDF_PageReference* overlayReference, const TINF_PageWriteSettings& settings)
    : GLOB_StreamReadOperation(title, button, nullptr, 0.5),
      m_List(list ? *list : TINF_DisplayList()),
      m_All(all),
      m_Selection(selection),
      m_Options(options ? *options : TPDF_DisplayOptions()),
      m_BasePage(basePage),
      m_OverlayDoc(overlayDoc),
      m_OverlayPageIndex(overlayPageIndex),
      m_OverlayReference(overlayReference),
      m_Settings(settings)
{
}

TINF_DeleteTrapsOp::~TINF_DeleteTrapsOp() = default;

bool TINF_DeleteTrapsOp::Execute(GNRC_AtomDict* results)
{
    const int32_t opType = m_All ? 6 : 5;
    TINF_ExecuteFrame frame(results);
    TPDF_BoundaryList selected(new std::vector<TPDF_BoundaryID>());
    if (!m_All && m_Selection) {
        m_Selection->GetBoundaries(&selected, nullptr);
        std::sort(selected->begin(), selected->end());
    }
    const int32_t count = m_All ? 0 : static_cast<int32_t>(selected->size());
    if (!m_All && count == 0) {
        frame.AddCounter(TINF_KeyNumTrapsDeleted, 0);
        frame.Finish(opType);
        return true;
    }
    try {
        frame.StoreTrapperMemento(m_List);
        const CPDF_Page page = m_List.GetPageObject();
        SetProgressRange(0.0, 1.0);
        MonitorStreams(page.GetContents());
        const std::unique_ptr<CPDE_ElementParser> parser = m_Settings.MakeParser(page, false);
        if (m_All)
            parser->AddProcessor(TPDF_DeleteTrapsProcessor(true));
        else
            parser->AddProcessor(TPDF_DeleteTrapsProcessor(selected, TPDF_ObjectIDList()));
        const std::unique_ptr<CPDE_ContentRewriter> rewriter = m_Settings.MakeRewriter(page);
        const bool engine = m_List.HasEngine();
        int32_t baseIndex = -1;
        if (engine)
            baseIndex = rewriter->InstallWriter(TINF_BasePageCreator(&m_List, &m_Options, m_BasePage, 1));
        // The selection without its selected traps, given back once the
        // content is written.
        TPDF_SelectionList remaining;
        int32_t overlayIndex = -1;
        if (m_Selection && engine) {
            remaining = *m_Selection;
            remaining.UntrapAll();
            TINF_TrapPropsAndOverlayProcessor::Parameters parameters;
            parameters.list = &m_List;
            parameters.selection = &remaining;
            parameters.overlayDoc = &m_OverlayDoc;
            parameters.overlayPageIndex = m_OverlayPageIndex;
            parameters.reference = m_OverlayReference;
            overlayIndex = rewriter->InstallWriter(TINF_TrapPropsAndOverlayProcessor(parameters));
        }
        // Without an engine the page's trap state is what the new content
        // still holds: traps left by a partial delete keep the page trapped.
        bool trapsWritten = false;
        while (parser->Next()) {
            CPDE_Element element = parser->Current();
            trapsWritten = trapsWritten || TPDF_HasTrapTag(element);
            rewriter->ProcessElement(element);
        }
        rewriter->Finish();

        if (engine) {
            if (m_All)
                m_List.ClearTrapIDs();
            else
                m_List.RemoveTrapIDs(*selected);
        }
        TPDF_PageTrapInfo(page).SetHasTraps(engine ? m_List.HasTraps() : trapsWritten);
        TPDF_UpdateDocumentTrapped(m_List.GetDoc(), true);
        if (overlayIndex >= 0) {
            rewriter->GetProcessors().SendParameter(TINF_TrapPropsAndOverlayProcessor::Close(), overlayIndex);
            *m_Selection = remaining;
        }
        if (baseIndex >= 0)
            rewriter->GetProcessors().SendParameter(TINF_BasePageCreator::Close(), baseIndex);
        else if (m_BasePage)
            *m_BasePage = TPDF_DisplayPageReference(m_List.GetDoc(), m_List.GetPageIndex(), TPDF_DisplayOptions());
    } catch (const GLIB_Exception& e) {
        if (TINF_ExecuteFrame::IsCancel(e))
            return false;
        throw;
    }
    frame.AddCounter(TINF_KeyNumTrapsDeleted, count);
    frame.Finish(opType);
    return true;
}
