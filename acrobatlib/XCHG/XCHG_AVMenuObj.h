#pragma once
// XCHG_AVMenuObj: a host submenu that a plug-in makes, named
// <extension name>:<name>, with its title from the string resources. The
// destructor does not release the host menu: Release does.

#include "host/HOST_ViewerTypes.h"

class XCHG_AVMenuItemObj;

class XCHG_AVMenuObj
{
public:
    void Create(unsigned titleId, const char* name);
    void Release();
    // Inserts the item's host item at the position (0 first, 9999 last).
    void InsertItem(const XCHG_AVMenuItemObj& item, std::int32_t position);
    // Inserts at the position that the given host item has in this menu.
    void InsertItemAt(const XCHG_AVMenuItemObj& item, HOST_Word hostItem);

    HOST_Word GetMenu() const { return m_Menu; }

private:
    HOST_Word m_Menu = 0;
};
