#include "EXGM/EXGM_TrimTool.h"

#include "EXGM/EXGM_PageBoxes.h"
#include "EXGM/EXGM_RectTool.h"
#include "PDFL/PDFL_CorCalls5.h"

HOST_Atom EXGM_TrimTool::GetToolType() { return PDFL_CorCall5("VAXO:EXGM_TrimTool"); }

XCHG_AVToolObj* EXGM_TrimTool::GetSubTool(int index) { return index == 0 ? EXGM_GetBoxTool(EXGM_kTrimBox) : nullptr; }

void EXGM_TrimTool::OnRegister()
{
    EXGM_EditDialogTool::OnRegister();
    EXGM_GetBoxTool(EXGM_kTrimBox)->AddListener(&m_Dialog);
}

void EXGM_TrimTool::OnUnregister()
{
    EXGM_GetBoxTool(EXGM_kTrimBox)->RemoveListener(&m_Dialog);
    EXGM_EditDialogTool::OnUnregister();
}
