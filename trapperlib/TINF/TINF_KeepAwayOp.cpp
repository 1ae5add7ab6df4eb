#include "TINF/TINF_KeepAwayOp.h"

#include "CPDE/CPDE_ProcessorChain.h"
#include "GLIB/GLIB_Exception.h"
#include "TINF/TINF_BasePageCreator.h"
#include "TINF/TINF_ExecuteFrame.h"
#include "TINF/TINF_ResultKeys.h"
#include "TINF/TINF_TrapPropsAndOverlayProcessor.h"
#include "TINF/TINF_UpdatePageTrapState.h"
#include "TPDF/processor/TPDF_DeleteTrapsProcessor.h"
#include "TPDF/processor/TPDF_MergeTrapsProcessor.h"

TINF_KeepAwayOp::TINF_KeepAwayOp(const std::string& title, const std::wstring& button,
                                 const TPDF_TrappingParameters& parameters, const TINF_DisplayList* list,
                                 TPDF_SelectionList* selection, const TPDF_DisplayOptions* options,
                                 TPDF_DisplayPageReference* basePage, const CPDF_Doc& overlayDoc,
                                 int32_t overlayPageIndex, TPDF_PageReference* overlayReference,
                                 const TINF_PageWriteSettings& settings)
    : GLOB_StreamReadOperation(title, button, nullptr, 0.5),
      m_Parameters(parameters),
      m_List(list ? *list : TINF_DisplayList()),
      m_Options(options ? *options : TPDF_DisplayOptions()),
      m_BasePage(basePage),
      m_Selection(selection),
      m_OverlayDoc(overlayDoc),
      m_OverlayPageIndex(overlayPageIndex),
      m_OverlayReference(overlayReference),
      m_Settings(settings)
{
}

TINF_KeepAwayOp::~TINF_KeepAwayOp() = default;

bool TINF_KeepAwayOp::Execute(GNRC_AtomDict* results)
{
    TINF_ExecuteFrame frame(results);
    int32_t count = 0;
    try {
        frame.StoreTrapperMemento(m_List);
        const CPDF_Page page = m_List.GetPageObject();
        SetProgressRange(0.0, 1.0);
        MonitorStreams(page.GetContents());
        const std::unique_ptr<CPDE_ContentRewriter> rewriter = m_Settings.MakeRewriter(page);
        rewriter->InstallWriter(TPDF_MergeTrapsProcessor(page, TPDF_DeleteTrapsProcessor(true)));
        int32_t overlayIndex = -1;
        if (m_Selection) {
            TINF_TrapPropsAndOverlayProcessor::Parameters parameters;
            parameters.list = &m_List;
            parameters.selection = m_Selection;
            parameters.overlayDoc = &m_OverlayDoc;
            parameters.overlayPageIndex = m_OverlayPageIndex;
            parameters.reference = m_OverlayReference;
            overlayIndex = rewriter->InstallWriter(TINF_TrapPropsAndOverlayProcessor(parameters));
        }
        const int32_t baseIndex = rewriter->InstallWriter(TINF_BasePageCreator(&m_List, &m_Options, m_BasePage, 1));

        count = m_List.KeepAway(m_Parameters, *rewriter, GetCancelCallback());
        rewriter->Finish();

        TINF_UpdatePageTrapState(m_List, false);
        if (overlayIndex >= 0)
            rewriter->GetProcessors().SendParameter(TINF_TrapPropsAndOverlayProcessor::Close(), overlayIndex);
        if (baseIndex >= 0)
            rewriter->GetProcessors().SendParameter(TINF_BasePageCreator::Close(), baseIndex);
    } catch (const GLIB_Exception& e) {
        if (TINF_ExecuteFrame::IsCancel(e))
            return false;
        throw;
    }
    frame.AddCounter(TINF_KeyNumTrapped, count);
    frame.Finish(8);
    return true;
}
