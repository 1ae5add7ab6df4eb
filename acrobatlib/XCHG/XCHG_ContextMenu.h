#pragma once
// XCHG_ContextMenu: the handle of a popup menu whose entries the plug-in
// draws. Callers add entries (XCHG_ContextItem: a command, a drawer, the data
// to hand back, maybe a submenu) and track the menu; tracking returns the
// data of the picked entry, or null. Copies of a handle share one
// implementation (and so one popup menu), made by the first AddItem and
// destroyed with the last handle.

#include "TMPL/TMPL_ReferenceCountPointer.h"
#include "XCHG/XCHG_ContextItemDataBase.h"
#include "XCHG/XCHG_ContextItemDrawerBase.h"
#include "win/WIN_Types.h"

#include <cstdint>

class iXCHG_ContextMenuImpl;
struct XCHG_ContextItem;

class XCHG_ContextMenu
{
public:
    XCHG_ContextMenu();
    XCHG_ContextMenu(std::int32_t menuId, std::int32_t value);
    XCHG_ContextMenu(const XCHG_ContextMenu& other);
    // Takes the other's identifier and value and shares its implementation.
    XCHG_ContextMenu& operator=(const XCHG_ContextMenu& other);
    virtual ~XCHG_ContextMenu();

    bool AddItem(const XCHG_ContextItem& item);
    // The picked entry's data; null when nothing was picked or the menu is empty.
    TMPL_ReferenceCountPointer<XCHG_ContextItemDataBase> Track(HWND owner, double x, double y, std::int32_t option);
    HMENU GetMenuHandle() const;
    bool IsBuilt() const { return static_cast<bool>(m_Impl); }
    std::int32_t GetMenuId() const { return m_MenuId; }

private:
    std::int32_t m_MenuId = -1;
    std::int32_t m_Value = 0;
    TMPL_ReferenceCountPointer<iXCHG_ContextMenuImpl> m_Impl;
};

// One entry as the caller hands it to AddItem.
struct XCHG_ContextItem
{
    std::int32_t commandId = 0;
    std::uint8_t separator = 0;
    std::uint8_t enabled = 1;
    TMPL_ReferenceCountPointer<XCHG_ContextItemDrawerBase> drawer;
    TMPL_ReferenceCountPointer<XCHG_ContextItemDataBase> data;
    // The entry opens this menu when it has been built.
    XCHG_ContextMenu submenu;
};
