#include "EXSR/EXSR_VPageTool.h"

#include "EXSR/EXSR_EditDialog.h"
#include "PDFL/PDFL_CorCalls5.h"
#include "XCHG/XCHG_AVCalls5.h"

bool EXSR_FrontViewIsSinglePage()
{
    const HOST_Word front = XCHG_AVCall12();
    if (!front)
        return false;
    const HOST_Word pageView = XCHG_AVCall49(front);
    return pageView && XCHG_AVCall245(pageView) == 1;
}

void EXSR_VPageTool::OnActivate(bool persistent)
{
    XCHG_AVToolObj::OnActivate(persistent);
    if (!m_Palette)
        return;
    if (!m_Palette->IsOpen())
        m_Palette->Create(EXSR_EditDialog::kResourceId, 0, false, 0);
    m_Palette->Show();
}

bool EXSR_VPageTool::OnComputeEnabled() { return EXSR_FrontViewIsSinglePage(); }

bool EXSR_VPageTool::OnClick(HOST_Word pageView, std::int16_t, std::int16_t, HOST_Word, std::int32_t)
{
    return IsActive() && pageView != 0;
}

HOST_Atom EXSR_VPageTool::GetToolType() { return PDFL_CorCall5("VAXO:EXSR"); }
