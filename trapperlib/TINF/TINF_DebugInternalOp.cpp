#include "TINF/TINF_DebugInternalOp.h"

#include "CPDE/CPDE_Element.h"
#include "GRPH/GRPH_Rect.h"
#include "TPDF/TPDF_PageReference.h"

TINF_DebugInternalOp::TINF_DebugInternalOp(const std::string& title, const std::wstring& button,
                                           const std::string& command, const TINF_DisplayList* list,
                                           const CPDF_Doc* overlayDoc, int32_t overlayPageIndex,
                                           TPDF_PageReference* reference, const TINF_PageWriteSettings& settings)
    : GNRC_OperationCore(title, button, nullptr, 0.5),
      m_Command(command),
      m_List(list ? *list : TINF_DisplayList()),
      m_OverlayDoc(overlayDoc ? *overlayDoc : CPDF_Doc()),
      m_OverlayPageIndex(overlayPageIndex),
      m_Reference(reference),
      m_Settings(settings)
{
}

TINF_DebugInternalOp::~TINF_DebugInternalOp() = default;

bool TINF_DebugInternalOp::Execute(GNRC_AtomDict*)
{
    const uint32_t index = static_cast<uint32_t>(m_OverlayPageIndex);
    if (index < m_OverlayDoc.GetPageCount())
        m_OverlayDoc.DeletePages(index, index);
    double box[4];
    TINF_DisplayList::ComputePageBox(m_List.GetPageObject(), box);
    const CPDF_Page page = m_OverlayDoc.NewPage(index, GRPH_Rect(box[0], box[1], box[2], box[3]));
    const std::unique_ptr<CPDE_ContentRewriter> writer = m_Settings.MakeRewriter(page);
    CPDE_Element element;
    m_List.DebugInternal(m_Command.c_str(), element);
    if (element.GetKind() != CPDE_EK_None)
        writer->ProcessElement(element);
    writer->Finish();
    m_OverlayDoc.Save(0, 1);
    if (m_Reference)
        *m_Reference = TPDF_PageReference(m_OverlayDoc, m_OverlayPageIndex);
    return true;
}
