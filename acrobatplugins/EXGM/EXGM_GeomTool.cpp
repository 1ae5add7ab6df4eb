#include "EXGM/EXGM_GeomTool.h"

#include "EXGM/EXGM_RectTool.h"
#include "PDFL/PDFL_CorCalls5.h"

HOST_Atom EXGM_GeomTool::GetToolType() { return PDFL_CorCall5("VAXO:EXGM_GeomTool"); }

XCHG_AVToolObj* EXGM_GeomTool::GetSubTool(int index) { return EXGM_GetBoxTool(index); }

void EXGM_GeomTool::OnRegister()
{
    SetCurrentIndex(2);
    EXGM_EditDialogTool::OnRegister();
    for (int type = 0; type < 5; ++type)
        EXGM_GetBoxTool(type)->AddListener(&m_Dialog);
}

void EXGM_GeomTool::OnUnregister()
{
    for (int type = 0; type < 5; ++type)
        EXGM_GetBoxTool(type)->RemoveListener(&m_Dialog);
    EXGM_EditDialogTool::OnUnregister();
}
