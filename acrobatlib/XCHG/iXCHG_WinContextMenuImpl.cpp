#include "XCHG/iXCHG_WinContextMenuImpl.h"

#include "GLIB/GLIB_Log.h"
#include "win/WIN_Api.h"

#include <string>

namespace
{
void LogMenuError(const char* call)
{
    DWORD error = GetLastError();
    char text[256] = {};
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, text, sizeof text,
                   nullptr);
    std::string line = std::string("Error ::") + call + "() " + text;
    GLIB_LogMessage(GLIB_LOG_ERROR, line.c_str(), __FILE__, __LINE__);
}

const XCHG_ContextItem* EntryOf(UINT_PTR data) { return reinterpret_cast<const XCHG_ContextItem*>(data); }
}  // namespace

iXCHG_WinContextMenuImpl::iXCHG_WinContextMenuImpl(std::int32_t menuId, std::int32_t value)
    : iXCHG_ContextMenuImpl(menuId, value), m_Menu(CreatePopupMenu())
{
}

iXCHG_WinContextMenuImpl::~iXCHG_WinContextMenuImpl()
{
    // Submenus belong to their own implementations: taken out before the
    // popup menu goes, so that destroying it leaves them alone.
    if (m_Menu)
    {
        for (int position = GetMenuItemCount(m_Menu) - 1; position >= 0; --position)
        {
            MENUITEMINFOA info;
            info.fMask = MIIM_SUBMENU;
            if (GetMenuItemInfoA(m_Menu, static_cast<UINT>(position), true, &info) && info.hSubMenu)
                RemoveMenu(m_Menu, static_cast<UINT>(position), MF_BYPOSITION);
        }
        DestroyMenu(m_Menu);
    }
    if (GetWindow())
        Detach();
    m_Items.clear();
}

bool iXCHG_WinContextMenuImpl::AddItem(const XCHG_ContextItem& item)
{
    m_Items.push_back(std::make_unique<XCHG_ContextItem>(item));
    const XCHG_ContextItem* copy = m_Items.back().get();
    const auto data = reinterpret_cast<const char*>(copy);
    BOOL done;
    if (item.separator)
        done = InsertMenuA(m_Menu, 0xFFFFFFFFu, MF_BYPOSITION | MF_SEPARATOR, static_cast<UINT_PTR>(item.commandId),
                           nullptr);
    else if (item.submenu.IsBuilt())
        done = InsertMenuA(m_Menu, 0xFFFFFFFFu, MF_BYPOSITION | MF_POPUP | MF_OWNERDRAW,
                           reinterpret_cast<UINT_PTR>(item.submenu.GetMenuHandle()), data);
    else
        done = InsertMenuA(m_Menu, 0xFFFFFFFFu,
                           MF_BYPOSITION | MF_OWNERDRAW | (item.enabled ? 0u : MF_GRAYED | MF_DISABLED),
                           static_cast<UINT_PTR>(static_cast<UINT>(item.commandId)), data);
    if (!done)
    {
        LogMenuError("InsertMenu");
        return false;
    }
    return true;
}

bool iXCHG_WinContextMenuImpl::TrackMenu(HWND owner, double x, double y, std::int32_t& submenu,
                                         std::int32_t& command, std::int32_t)
{
    struct Tracking
    {
        iXCHG_WinContextMenuImpl& menu;
        ~Tracking() { menu.Detach(); }
    };
    Attach(owner, 0);
    Tracking tracking{*this};
    BOOL picked = TrackPopupMenu(m_Menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, static_cast<int>(x),
                                 static_cast<int>(y), 0, owner, nullptr);
    submenu = -1;
    command = static_cast<std::int32_t>(picked);
    return picked != 0;
}

TMPL_ReferenceCountPointer<XCHG_ContextItemDataBase> iXCHG_WinContextMenuImpl::GetItemData(HMENU menu,
                                                                                           std::int32_t command)
{
    MENUITEMINFOA info;
    info.fMask = MIIM_DATA;
    if (!GetMenuItemInfoA(menu, static_cast<UINT>(command), false, &info))
    {
        LogMenuError("GetMenuItemInfo");
        return {};
    }
    const XCHG_ContextItem* entry = EntryOf(info.dwItemData);
    return entry ? entry->data : TMPL_ReferenceCountPointer<XCHG_ContextItemDataBase>();
}

LRESULT iXCHG_WinContextMenuImpl::CallPreviousWndProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_CREATE: return 1;
    case WM_MEASUREITEM:
    {
        auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        const XCHG_ContextItem* entry = measure ? EntryOf(measure->itemData) : nullptr;
        if (entry && entry->drawer)
        {
            HDC dc = GetDC(GetWindow());
            XCHG_ContextSize size = entry->drawer->Measure(XCHG_ContextDrawContext{dc, nullptr});
            measure->itemWidth = static_cast<UINT>(size.width);
            measure->itemHeight = static_cast<UINT>(size.height);
            ReleaseDC(GetWindow(), dc);
        }
        return 1;
    }
    case WM_DRAWITEM:
    {
        auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        const XCHG_ContextItem* entry = draw ? EntryOf(draw->itemData) : nullptr;
        if (entry && entry->drawer)
            entry->drawer->Draw(XCHG_ContextDrawContext{draw->hDC, draw});
        return 1;
    }
    default: return XCHG_WinWindowSubclass::CallPreviousWndProc(message, wParam, lParam);
    }
}
