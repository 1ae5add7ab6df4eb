#include "XCHG/XCHG_ContextMenu.h"

#include "XCHG/iXCHG_WinContextMenuImpl.h"

XCHG_ContextMenu::XCHG_ContextMenu() = default;
XCHG_ContextMenu::XCHG_ContextMenu(std::int32_t menuId, std::int32_t value) : m_MenuId(menuId), m_Value(value) {}
XCHG_ContextMenu::XCHG_ContextMenu(const XCHG_ContextMenu& other) = default;
XCHG_ContextMenu& XCHG_ContextMenu::operator=(const XCHG_ContextMenu& other) = default;
XCHG_ContextMenu::~XCHG_ContextMenu() = default;

bool XCHG_ContextMenu::AddItem(const XCHG_ContextItem& item)
{
    if (!m_Impl)
        m_Impl = TMPL_ReferenceCountPointer<iXCHG_ContextMenuImpl>(new iXCHG_WinContextMenuImpl(m_MenuId, m_Value));
    return m_Impl->AddItem(item);
}

TMPL_ReferenceCountPointer<XCHG_ContextItemDataBase> XCHG_ContextMenu::Track(HWND owner, double x, double y,
                                                                             std::int32_t option)
{
    if (!m_Impl)
        return {};
    return m_Impl->Track(owner, x, y, option);
}

HMENU XCHG_ContextMenu::GetMenuHandle() const { return m_Impl ? m_Impl->GetMenuHandle() : nullptr; }
