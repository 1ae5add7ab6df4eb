#include "XCHG/XCHG_MainToolBar.h"

#include "XCHG/XCHG_AVCalls5.h"
#include "XCHG/XCHG_AVMenuItemObj.h"
#include "XCHG/XCHG_LocaleLibrary.h"
#include "XCHG/XCHG_Plugin.h"
#include "XCHG/XCHG_PluginKit.h"

const char* const gXCHG_VaxoToolBarName = "VAXO:XCHG_VaxoToolBar";
const char* const gXCHG_VaxoToolBarTitle = "Vaxo Tools";
const char* const gXCHG_VaxoToolsSubMenuName = "VAXO:VaxoToolsSubMenuName";
const char* const gXCHG_VaxoToolsMenuName = "VaxoToolsMenuName";

namespace
{
// The title of the "Vaxo Tools" item in the plug-in's strings.
constexpr unsigned kVaxoToolsTitleId = 20028;

}  // namespace

void XCHG_MainToolBar::AddToSharedToolsMenu(XCHG_AVMenuItemObj& item)
{
    const HOST_Word menuBar = XCHG_AVCall16();
    if (HOST_Word shared = XCHG_AVCall71(menuBar, gXCHG_VaxoToolsSubMenuName))
    {
        XCHG_AVCall89(shared, item.GetMenuItem(), 0);
        XCHG_AVCall80(shared);
        return;
    }
    const HOST_Word menu = XCHG_AVCall78(gXCHG_VaxoToolsSubMenuName, "", gXCHG_Kit.extension);
    XCHG_AVCall89(menu, item.GetMenuItem(), 0);
    // An item that only opens the menu: no procedures of its own.
    char title[256];
    XCHG_LoadResourceString(kVaxoToolsTitleId, title, sizeof title);
    const std::string name = XCHG_AVMenuItemObj::HostName(gXCHG_VaxoToolsMenuName);
    const HOST_Word opener = XCHG_AVCall90(title, name.c_str(), menu, 0, 0, 0, 0, gXCHG_Kit.extension);
    const HOST_Word advanced = XCHG_AVCall71(menuBar, "Advanced");
    const HOST_Word anchor = XCHG_AVCall74(menuBar, "endTooldGroup1");
    if (advanced)
        XCHG_AVCall89(advanced, opener, anchor ? XCHG_AVCall86(advanced, anchor) : 9999);
    if (anchor)
        XCHG_AVCall92(anchor);
    if (advanced)
        XCHG_AVCall80(advanced);
    // The host keeps its own references to the new item and menu.
    XCHG_AVCall92(opener);
    XCHG_AVCall80(menu);
}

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

void XCHG_MainToolBar::AddMenuItem(XCHG_AVMenuItemObj& item)
{
    if (XCHG_IsHostVersion7OrLater())
        AddToSharedToolsMenu(item);
    else
        m_ToolBar.AddMenuItem(gXCHG_VaxoToolBarName, item);
}

XCHG_MainToolBar& XCHG_GetMainToolBar()
{
    static XCHG_MainToolBar bar;
    if (!bar.GetHostToolBar())
        bar.Find();
    return bar;
}
