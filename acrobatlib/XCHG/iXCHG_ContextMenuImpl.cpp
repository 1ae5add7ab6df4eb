#include "XCHG/iXCHG_ContextMenuImpl.h"

#include "GLIB/GLIB_Log.h"

#include <string>

TMPL_ReferenceCountPointer<XCHG_ContextItemDataBase> iXCHG_ContextMenuImpl::Track(HWND owner, double x, double y,
                                                                                  std::int32_t option)
{
    std::int32_t submenu = -1;
    std::int32_t command = 0;
    if (!TrackMenu(owner, x, y, submenu, command, option))
        return {};
    if (submenu == -1 || submenu == m_MenuId)
        return GetItemData(GetMenuHandle(), command);
    for (const auto& item : m_Items)
        if (!item->separator && item->submenu.IsBuilt() && item->submenu.GetMenuId() == submenu)
            return GetItemData(item->submenu.GetMenuHandle(), command);
    std::string text = "Contextual Menu Error : couldn't find submenu : " + std::to_string(submenu);
    GLIB_LogMessage(GLIB_LOG_ERROR, text.c_str(), __FILE__, __LINE__);
    return {};
}
