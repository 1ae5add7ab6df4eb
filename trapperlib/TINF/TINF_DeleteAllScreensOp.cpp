#include "TINF/TINF_DeleteAllScreensOp.h"

#include "TINF/TINF_Exception.h"
#include "TINF/TINF_ExecuteFrame.h"
#include "TINF/TINF_OverlayUtils.h"
#include "TPDF/selection/TPDF_SelectionList.h"

TINF_DeleteAllScreensOp::TINF_DeleteAllScreensOp(const std::string& title, const std::wstring& button,
                                                 const TINF_DisplayList* list, TPDF_SelectionList* selection,
                                                 const CPDF_Doc& overlayDoc, int32_t overlayPageIndex,
                                                 TPDF_PageReference* overlayReference)
    : GNRC_OperationCore(title, button, nullptr, 0.5),
      m_List(list ? *list : TINF_DisplayList()),
      m_Selection(selection),
      m_OverlayDoc(overlayDoc),
      m_OverlayPageIndex(overlayPageIndex),
      m_OverlayReference(overlayReference)
{
}

TINF_DeleteAllScreensOp::~TINF_DeleteAllScreensOp() = default;

bool TINF_DeleteAllScreensOp::Execute(GNRC_AtomDict* results)
{
    TINF_RequireSelection(m_Selection, __FILE__, __LINE__);
    TINF_ExecuteFrame frame(results);
    frame.StoreTesselaMemento(m_List);
    m_List.ClearAllScreens();
    m_List.MarkDirty();
    m_Selection->ResetObjectChanges();
    TINF_OverlayUtils::BuildScreenOverlay(m_List, *m_Selection, m_OverlayDoc, m_OverlayPageIndex,
                                          m_OverlayReference, false);
    frame.Finish(17);
    return true;
}
