#include "EXSR/EXSR_PageToolMenuItem.h"

#include "XCHG/XCHG_AVCalls5.h"
#include "XCHG/XCHG_AVToolObj.h"

bool EXSR_PageToolMenuItem::OnComputeEnabled() { return XCHG_AVCall12() != 0; }

bool EXSR_PageToolMenuItem::OnComputeMarked() { return XCHG_AVCall18() == m_Tool->GetRecord(); }

void EXSR_PageToolMenuItem::OnExecute()
{
    if (XCHG_AVCall18() != m_Tool->GetRecord())
        XCHG_AVCall21(m_Tool->GetRecord(), 1);
}
