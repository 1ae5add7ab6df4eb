#include "EXGM/EXGM_ToolMenuItem.h"

#include "XCHG/XCHG_AVCalls5.h"
#include "XCHG/XCHG_AVToolObj.h"

bool EXGM_ToolMenuItem::OnComputeEnabled() { return XCHG_AVCall12() != 0; }

bool EXGM_ToolMenuItem::OnComputeMarked() { return XCHG_AVCall18() == m_Tool->GetRecord(); }

void EXGM_ToolMenuItem::OnExecute()
{
    if (XCHG_AVCall18() != m_Tool->GetRecord())
        XCHG_AVCall21(m_Tool->GetRecord(), 1);
}
