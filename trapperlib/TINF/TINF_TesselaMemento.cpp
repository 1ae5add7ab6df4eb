#include "TINF/TINF_TesselaMemento.h"

#include "CPDF/document/CPDF_Page.h"

TINF_TesselaMemento::TINF_TesselaMemento(const CPDF_Doc& doc, int32_t pageIndex,
                                         const TPDF_PageScreenInfo& pageScreen, bool objectScreensDeleted,
                                         const std::vector<int32_t>& screens, const std::vector<int32_t>& curves,
                                         const std::vector<int32_t>& screenIndexes,
                                         const TENG_PropertyTable& screenTable, const TINF_IdTally& screenTally,
                                         const TINF_IdTally& curveTally)
    : TINF_BaseMemento(doc, pageIndex),
      m_PageScreen(pageScreen),
      m_ObjectScreensDeleted(objectScreensDeleted),
      m_Screens(screens),
      m_Curves(curves),
      m_ScreenIndexes(screenIndexes),
      m_ScreenTable(screenTable),
      m_ScreenTally(screenTally),
      m_CurveTally(curveTally)
{
    m_TrapInfo = TINF_SnapshotTrapInfo(FetchPage());
}

bool TINF_TesselaMemento::IsUnchanged() const
{
    return m_TrapInfo.IsEmpty() || m_TrapInfo.GetType() == GLOB_TypeNull;
}

GLOB_Object TINF_TesselaMemento::GetTrapInfo() const
{
    return m_TrapInfo.IsEmpty() ? GLOB_Object() : m_TrapInfo.CopyToDefaultDoc();
}
