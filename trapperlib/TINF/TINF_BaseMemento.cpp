#include "TINF/TINF_BaseMemento.h"

#include "CPDF/document/CPDF_Page.h"
#include "GLOB/GLOB_CopyHelpers.h"
#include "TPDF/page/TPDF_PageTrapInfo.h"

TINF_BaseMemento::~TINF_BaseMemento() = default;

CPDF_Page TINF_BaseMemento::FetchPage() const
{
    if (!m_Doc.IsValid())
        return CPDF_Page();
    return m_Doc.GetPage(static_cast<uint32_t>(m_PageIndex));
}

GLOB_Object TINF_SnapshotTrapInfo(const CPDF_Page& page)
{
    const GLOB_Object info = TPDF_PageTrapInfo(page).GetTrapInfoDict();
    if (info.IsEmpty() || info.GetType() == GLOB_TypeNull)
        return GLOB_Object();
    return GLOB_CopyToDefaultDocWithoutCycles(info);
}
