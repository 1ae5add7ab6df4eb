#pragma once
// iXCHG_WinContextMenuImpl: a context menu as a Win32 popup menu of
// owner-drawn entries, made with the implementation and destroyed with it.
// While it tracks, it receives the owner window's messages, so that each
// entry's drawer measures (WM_MEASUREITEM) and paints (WM_DRAWITEM) it.
// Failures of the menu calls are logged at ERROR and end in false or null.

#include "XCHG/XCHG_WinWindowSubclass.h"
#include "XCHG/iXCHG_ContextMenuImpl.h"

class iXCHG_WinContextMenuImpl : public iXCHG_ContextMenuImpl, public XCHG_WinWindowSubclass
{
public:
    iXCHG_WinContextMenuImpl(std::int32_t menuId, std::int32_t value);
    // Destroys the popup menu, lets the owner go, then the entry copies.
    ~iXCHG_WinContextMenuImpl() override;

    bool AddItem(const XCHG_ContextItem& item) override;
    bool TrackMenu(HWND owner, double x, double y, std::int32_t& submenu, std::int32_t& command,
                   std::int32_t option) override;
    HMENU GetMenuHandle() override { return m_Menu; }
    TMPL_ReferenceCountPointer<XCHG_ContextItemDataBase> GetItemData(HMENU menu, std::int32_t command) override;
    LRESULT CallPreviousWndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    HMENU m_Menu = nullptr;
};
