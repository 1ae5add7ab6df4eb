#include "XCHG/XCHG_ToolBar.h"

#include "PDFL/PDFL_CorCalls5.h"
#include "XCHG/XCHG_AVCalls5.h"
#include "XCHG/XCHG_AVMenuItemObj.h"
#include "XCHG/XCHG_Plugin.h"
#include "XCHG/XCHG_PluginKit.h"

#include <string>

const char* const gXCHG_ToolsMenuBarSeparatorName = "VAXO:VaxoToolsMenuBarSeparator";
const char* const gXCHG_EndToolBarSeparatorName = "VAXO:EndToolBarSeparator";

XCHG_ToolBar::~XCHG_ToolBar()
{
    try
    {
        if (m_EndSeparator)
            XCHG_AVCall170(m_EndSeparator);
        if (m_SeparatorItem)
            XCHG_AVCall92(m_SeparatorItem);
    }
    catch (...)
    {
        // a destructor lets nothing out; the host may already be gone
    }
}

void XCHG_ToolBar::Create(const char* name, const char* title, XCHG_ToolBarPlacement& placement)
{
    m_HostToolBar = XCHG_AVCall348(reinterpret_cast<HOST_Word>(name), reinterpret_cast<HOST_Word>(title));
    XCHG_AVCall349(reinterpret_cast<HOST_Word>(name), 0, reinterpret_cast<HOST_Word>(&placement));
    if (XCHG_IsHostVersionAbove5())
    {
        std::string separatorName = std::string(name) + ":" + gXCHG_EndToolBarSeparatorName;
        m_EndSeparator = XCHG_AVCall169(PDFL_CorCall5(separatorName.c_str()), 0, 0, 1);
        XCHG_AVCall165(m_HostToolBar, m_EndSeparator, 0, 0);
    }
}

void XCHG_ToolBar::AddMenuItem(const char* name, XCHG_AVMenuItemObj& item)
{
    HOST_Word found = XCHG_AVCall74(XCHG_AVCall16(), name);
    if (!found)
        return;
    HOST_Word submenu = XCHG_AVCall102(found);
    if (submenu)
    {
        if (XCHG_AVCall84(submenu) == 1 && !m_SeparatorItem)
        {
            m_SeparatorItem =
                XCHG_AVCall90("-", gXCHG_ToolsMenuBarSeparatorName, 0, 0, 0, 0, 0, gXCHG_Kit.extension);
            XCHG_AVCall89(submenu, m_SeparatorItem, 0);
        }
        XCHG_AVCall89(submenu, item.GetMenuItem(), 0);
        XCHG_AVCall80(submenu);
    }
    XCHG_AVCall92(found);
}
