#include "XCHG/XCHG_MainToolBar.h"

#include "XCHG/XCHG_AVCalls5.h"
#include "XCHG/XCHG_Plugin.h"

const char* const gXCHG_VaxoToolBarName = "VAXO:XCHG_VaxoToolBar";
const char* const gXCHG_VaxoToolBarTitle = "Vaxo Tools";

void XCHG_MainToolBar::Find()
{
    if (XCHG_IsHostVersionAbove5())
    {
        m_HostToolBar = XCHG_AVCall383(reinterpret_cast<HOST_Word>(gXCHG_VaxoToolBarName));
        if (!m_HostToolBar)
        {
            XCHG_ToolBarPlacement placement;
            m_ToolBar.Create(gXCHG_VaxoToolBarName, gXCHG_VaxoToolBarTitle, placement);
            m_HostToolBar = m_ToolBar.GetHostToolBar();
        }
    }
    else
        m_HostToolBar = XCHG_AVCall17();
}

void XCHG_MainToolBar::AddMenuItem(XCHG_AVMenuItemObj& item) { m_ToolBar.AddMenuItem(gXCHG_VaxoToolBarName, item); }

XCHG_MainToolBar& XCHG_GetMainToolBar()
{
    static XCHG_MainToolBar bar;
    if (!bar.GetHostToolBar())
        bar.Find();
    return bar;
}
