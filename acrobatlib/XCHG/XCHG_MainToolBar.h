#pragma once
// XCHG_MainToolBar: the tool bar that all plug-ins of the suite share: the
// host's own tool bar on hosts of version 5, the suite's named tool bar
// ("VAXO:XCHG_VaxoToolBar", made by the first plug-in that asks and found by
// the others) on newer hosts.

#include "XCHG/XCHG_AVToolBarObj.h"
#include "XCHG/XCHG_ToolBar.h"

class XCHG_AVMenuItemObj;

extern const char* const gXCHG_VaxoToolBarName;   // "VAXO:XCHG_VaxoToolBar"
extern const char* const gXCHG_VaxoToolBarTitle;  // "Vaxo Tools"
// The shared menu of the maker's tools on hosts of version 7 and later, and
// the item of the host menu "Advanced" that opens it.
extern const char* const gXCHG_VaxoToolsSubMenuName;  // "VAXO:VaxoToolsSubMenuName"
extern const char* const gXCHG_VaxoToolsMenuName;     // "VaxoToolsMenuName" (after the extension name)

class XCHG_MainToolBar : public XCHG_AVToolBarObj
{
public:
    HOST_Word GetHostToolBar() override { return m_HostToolBar; }

    void Find();
    // Hosts of version 7 and later: the item goes to the top of the shared
    // menu of the maker's tools, which the first plug-in makes and hangs into
    // the host menu "Advanced"; older hosts: the submenu of the tool bar's
    // menu-bar entry.
    void AddMenuItem(XCHG_AVMenuItemObj& item);

private:
    void AddToSharedToolsMenu(XCHG_AVMenuItemObj& item);

    HOST_Word m_HostToolBar = 0;
    XCHG_ToolBar m_ToolBar;
};

// The process-wide main tool bar, found again whenever it has no host tool bar.
XCHG_MainToolBar& XCHG_GetMainToolBar();
