// Popup menus of the stand-in window system. Tracking is the operator's:
// the scripted pick names positions from the top menu down; every menu that
// opens on the way has its owner-drawn entries measured and drawn by the
// owner window, the picked one last and selected.
#include "host/HOST_Operator.h"
#include "win/WIN_Api.h"
#include "win/WIN_Script.h"
#include "win/iWIN_Objects.h"

#include <algorithm>
#include <deque>
#include <set>

struct WIN_MenuRec
{
    struct Item
    {
        UINT flags = 0;
        UINT_PTR id = 0;  // the command, or the submenu with MF_POPUP
        UINT_PTR data = 0;
        std::string text;
    };
    std::vector<Item> items;
};

namespace
{
struct MenuModel
{
    std::set<HMENU> menus;
    std::deque<std::vector<int>> picks;
    ~MenuModel()
    {
        for (HMENU menu : menus)
            delete menu;
    }
};

MenuModel& Menus()
{
    static MenuModel model;
    return model;
}

bool IsMenu(HMENU menu) { return menu && Menus().menus.count(menu) != 0; }

HMENU SubmenuOf(const WIN_MenuRec::Item& item)
{
    return (item.flags & MF_POPUP) ? reinterpret_cast<HMENU>(item.id) : nullptr;
}

// Finds the entry of a command in the menu or its submenus.
const WIN_MenuRec::Item* FindCommand(HMENU menu, UINT command, int depth = 0)
{
    if (!IsMenu(menu) || depth > 16)
        return nullptr;
    for (const WIN_MenuRec::Item& item : menu->items)
    {
        if (HMENU sub = SubmenuOf(item))
        {
            if (const WIN_MenuRec::Item* found = FindCommand(sub, command, depth + 1))
                return found;
        }
        else if (!(item.flags & MF_SEPARATOR) && item.id == command)
            return &item;
    }
    return nullptr;
}

UINT CommandOf(const WIN_MenuRec::Item& item) { return SubmenuOf(item) ? 0xFFFFFFFFu : static_cast<UINT>(item.id); }

// Measures and draws the owner-drawn entries of one open menu; the entry at
// selected is drawn selected.
void ShowMenu(HWND owner, HMENU menu, int selected)
{
    HDC dc = GetDC(owner);
    int top = 0;
    for (std::size_t i = 0; i < menu->items.size(); ++i)
    {
        const WIN_MenuRec::Item item = menu->items[i];
        if (!(item.flags & MF_OWNERDRAW))
        {
            top += (item.flags & MF_SEPARATOR) ? 8 : 20;
            continue;
        }
        MEASUREITEMSTRUCT measure;
        measure.CtlType = ODT_MENU;
        measure.itemID = CommandOf(item);
        measure.itemData = item.data;
        SendMessageA(owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure));
        DRAWITEMSTRUCT draw;
        draw.CtlType = ODT_MENU;
        draw.itemID = measure.itemID;
        draw.itemAction = ODA_DRAWENTIRE;
        draw.itemState = (static_cast<int>(i) == selected ? ODS_SELECTED : 0) |
                         ((item.flags & MF_GRAYED) ? ODS_GRAYED : 0) | ((item.flags & MF_DISABLED) ? ODS_DISABLED : 0);
        draw.hwndItem = menu;
        draw.hDC = dc;
        draw.rcItem = RECT{0, top, static_cast<std::int32_t>(measure.itemWidth),
                           top + static_cast<std::int32_t>(measure.itemHeight)};
        draw.itemData = item.data;
        SendMessageA(owner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&draw));
        top += static_cast<int>(measure.itemHeight);
    }
    ReleaseDC(owner, dc);
}
}  // namespace

std::size_t iWIN_LiveMenus() { return Menus().menus.size(); }

void iWIN_ResetMenus()
{
    for (HMENU menu : Menus().menus)
        delete menu;
    Menus().menus.clear();
    Menus().picks.clear();
}

HMENU CreatePopupMenu()
{
    auto* menu = new WIN_MenuRec;
    Menus().menus.insert(menu);
    return menu;
}

BOOL DestroyMenu(HMENU menu)
{
    if (!IsMenu(menu))
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    Menus().menus.erase(menu);
    for (const WIN_MenuRec::Item& item : menu->items)
        if (HMENU sub = SubmenuOf(item); IsMenu(sub))
            DestroyMenu(sub);
    delete menu;
    return true;
}

BOOL InsertMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR id, const char* newItem)
{
    if (!IsMenu(menu) || !(flags & MF_BYPOSITION) || ((flags & MF_POPUP) && !IsMenu(reinterpret_cast<HMENU>(id))))
    {
        SetLastError(IsMenu(menu) ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
        return false;
    }
    WIN_MenuRec::Item item;
    item.flags = flags & ~MF_BYPOSITION;
    item.id = id;
    if (flags & MF_OWNERDRAW)
        item.data = reinterpret_cast<UINT_PTR>(newItem);
    else if (newItem && !(flags & MF_SEPARATOR))
        item.text = newItem;
    std::size_t at = position == 0xFFFFFFFFu ? menu->items.size() : std::min<std::size_t>(position, menu->items.size());
    menu->items.insert(menu->items.begin() + static_cast<std::ptrdiff_t>(at), item);
    return true;
}

BOOL RemoveMenu(HMENU menu, UINT position, UINT flags)
{
    if (!IsMenu(menu) || !(flags & MF_BYPOSITION) || position >= menu->items.size())
    {
        SetLastError(IsMenu(menu) ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
        return false;
    }
    menu->items.erase(menu->items.begin() + position);
    return true;
}

int GetMenuItemCount(HMENU menu) { return IsMenu(menu) ? static_cast<int>(menu->items.size()) : -1; }

BOOL GetMenuItemInfoA(HMENU menu, UINT item, BOOL byPosition, MENUITEMINFOA* info)
{
    if (!IsMenu(menu) || !info)
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    const WIN_MenuRec::Item* found = nullptr;
    if (byPosition)
        found = item < menu->items.size() ? &menu->items[item] : nullptr;
    else
        found = FindCommand(menu, item);
    if (!found)
    {
        SetLastError(ERROR_RESOURCE_NOT_FOUND);
        return false;
    }
    if (info->fMask & MIIM_DATA)
        info->dwItemData = found->data;
    if (info->fMask & MIIM_ID)
        info->wID = CommandOf(*found);
    if (info->fMask & MIIM_SUBMENU)
        info->hSubMenu = SubmenuOf(*found);
    return true;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int, int, int, HWND owner, const RECT*)
{
    if (!IsMenu(menu) || !iWIN_IsWindow(owner))
    {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    std::vector<int> path;
    if (!Menus().picks.empty())
    {
        path = std::move(Menus().picks.front());
        Menus().picks.pop_front();
    }
    else if (const HOST_OperatorTable* op = WIN_Operator(); op && op->popupMenu)
    {
        std::int32_t picked[16];
        const std::int32_t depth = op->popupMenu(picked, 16);
        path.assign(picked, picked + std::clamp<std::int32_t>(depth, 0, 16));
    }
    UINT command = 0;
    HMENU open = menu;
    for (std::size_t level = 0;; ++level)
    {
        int pick = level < path.size() ? path[level] : -1;
        ShowMenu(owner, open, pick);
        if (pick < 0 || static_cast<std::size_t>(pick) >= open->items.size())
            break;
        const WIN_MenuRec::Item& item = open->items[static_cast<std::size_t>(pick)];
        if (item.flags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED))
            break;
        if (HMENU sub = SubmenuOf(item))
        {
            open = sub;
            continue;
        }
        command = static_cast<UINT>(item.id);
        break;
    }
    if (flags & TPM_RETURNCMD)
        return static_cast<BOOL>(command);
    if (command && !(flags & TPM_NONOTIFY))
        SendMessageA(owner, WM_COMMAND, command, 0);
    return true;
}

void WIN_ScriptPopupMenu(std::vector<int> path) { Menus().picks.push_back(std::move(path)); }
std::size_t WIN_LiveMenus() { return iWIN_LiveMenus(); }
