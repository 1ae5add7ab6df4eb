#include "XCHG/XCHG_FlyoutToolBar.h"

#include "XCHG/XCHG_AVCalls5.h"
#include "XCHG/XCHG_AVToolButtonObj.h"

void XCHG_FlyoutToolBar::Create() { m_HostToolBar = XCHG_AVCall275(); }

void XCHG_FlyoutToolBar::AttachToButton(XCHG_AVToolButtonObj& button)
{
    XCHG_AVCall276(button.GetToolButton(), m_HostToolBar);
}

void XCHG_FlyoutToolBar::UpdateButtonStates() { XCHG_AVCall168(m_HostToolBar); }
