#pragma once
// iXCHG_ContextMenuImpl: the shared part of a context menu behind
// XCHG_ContextMenu: the identifier, the value and copies of the entries,
// and the tracking that turns the platform's answer (a submenu identifier and
// a command) into the picked entry's data.

#include "XCHG/XCHG_ContextMenu.h"

#include <cstdint>
#include <memory>
#include <vector>

class iXCHG_ContextMenuImpl
{
public:
    iXCHG_ContextMenuImpl(std::int32_t menuId, std::int32_t value) : m_MenuId(menuId), m_Value(value) {}
    iXCHG_ContextMenuImpl(const iXCHG_ContextMenuImpl&) = delete;
    iXCHG_ContextMenuImpl& operator=(const iXCHG_ContextMenuImpl&) = delete;
    virtual ~iXCHG_ContextMenuImpl() = default;

    virtual bool AddItem(const XCHG_ContextItem& item) = 0;
    // True when something was picked: the submenu it was picked in (-1: this
    // menu) and its command.
    virtual bool TrackMenu(HWND owner, double x, double y, std::int32_t& submenu, std::int32_t& command,
                           std::int32_t option) = 0;
    virtual HMENU GetMenuHandle() = 0;
    virtual TMPL_ReferenceCountPointer<XCHG_ContextItemDataBase> GetItemData(HMENU menu, std::int32_t command) = 0;

    TMPL_ReferenceCountPointer<XCHG_ContextItemDataBase> Track(HWND owner, double x, double y, std::int32_t option);
    std::int32_t GetMenuId() const { return m_MenuId; }
    std::int32_t GetValue() const { return m_Value; }

protected:
    std::int32_t m_MenuId;
    std::int32_t m_Value;
    std::vector<std::unique_ptr<XCHG_ContextItem>> m_Items;
};
