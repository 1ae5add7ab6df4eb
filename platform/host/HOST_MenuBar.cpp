#include "host/HOST_MenuBar.h"

#include "host/HOST_CommandProcs.h"
#include "host/HOST_Raise.h"

#include <algorithm>

HOST_MenuBar::HOST_MenuBar()
{
    for (const char* name : {"File", "Edit", "View", "Document", "Tools", "Window", "Help"})
    {
        HOST_Word menu = NewMenu(name, name);
        m_Menus[menu].standard = true;
        m_TopMenus.push_back(menu);
    }
    HOST_Word help = FindMenu("Help");
    HOST_Word usingMenu = NewMenu("UsingExtensions", "Plug-in Help");
    HOST_Word aboutMenu = NewMenu("AboutExtensionsMenu", "About Plug-ins");
    m_Menus[usingMenu].standard = m_Menus[aboutMenu].standard = true;
    Insert(help, NewItem("Plug-in Help", "UsingExtensionsItem", usingMenu), 9999);
    Insert(help, NewItem("About Plug-ins", "AboutExtensions", aboutMenu), 9999);
    // Edit holds the preferences menu, whose items open the preference
    // dialogs; Window holds the tiling item, whose submenu lays windows out.
    HOST_Word prefsMenu = NewMenu("Prefs", "Preferences");
    HOST_Word tileMenu = NewMenu("TileMenu", "Tile");
    m_Menus[prefsMenu].standard = m_Menus[tileMenu].standard = true;
    Insert(FindMenu("Edit"), NewItem("Preferences", "PrefsItem", prefsMenu), 9999);
    Insert(FindMenu("Window"), NewItem("Tile", "Tile", tileMenu), 9999);
}

HOST_Word HOST_MenuBar::NewMenu(const std::string& name, const std::string& title)
{
    HOST_Word handle = m_Next++;
    m_Menus[handle] = Menu{name, title, {}, false};
    return handle;
}

HOST_Word HOST_MenuBar::NewItem(const std::string& title, const std::string& name, HOST_Word submenu)
{
    HOST_Word handle = m_Next++;
    Item item;
    item.title = title;
    item.name = name;
    item.submenu = submenu;
    m_Items[handle] = item;
    return handle;
}

HOST_Word HOST_MenuBar::AddStandardMenu(const std::string& name)
{
    HOST_Word menu = NewMenu(name, name);
    m_Menus[menu].standard = true;
    m_TopMenus.push_back(menu);
    return menu;
}

HOST_Word HOST_MenuBar::FindMenu(const std::string& name) const
{
    for (const auto& [handle, menu] : m_Menus)
        if (menu.name == name)
            return handle;
    return 0;
}

HOST_Word HOST_MenuBar::FindItem(const std::string& name) const
{
    for (HOST_Word item : ItemsInOrder())
        if (m_Items.at(item).name == name)
            return item;
    return 0;
}

HOST_MenuBar::Menu* HOST_MenuBar::GetMenu(HOST_Word menu)
{
    auto found = m_Menus.find(menu);
    return found == m_Menus.end() ? nullptr : &found->second;
}

HOST_MenuBar::Item* HOST_MenuBar::GetItem(HOST_Word item)
{
    auto found = m_Items.find(item);
    return found == m_Items.end() ? nullptr : &found->second;
}

void HOST_MenuBar::Walk(HOST_Word menu, std::vector<HOST_Word>& out, int depth) const
{
    auto found = m_Menus.find(menu);
    if (found == m_Menus.end() || depth > 16)
        return;
    for (HOST_Word item : found->second.items)
    {
        out.push_back(item);
        Walk(m_Items.at(item).submenu, out, depth + 1);
    }
}

std::vector<HOST_Word> HOST_MenuBar::ItemsInOrder() const
{
    std::vector<HOST_Word> items;
    for (HOST_Word menu : m_TopMenus)
        Walk(menu, items, 0);
    return items;
}

void HOST_MenuBar::Detach(HOST_Word item)
{
    Item& record = m_Items.at(item);
    if (Menu* menu = GetMenu(record.menu))
        menu->items.erase(std::remove(menu->items.begin(), menu->items.end(), item), menu->items.end());
    record.menu = 0;
}

void HOST_MenuBar::Insert(HOST_Word menu, HOST_Word item, std::int32_t position)
{
    Menu* target = GetMenu(menu);
    if (!target || !GetItem(item))
        HOST_RaiseError(HOST_kErrBadParameter);
    Detach(item);
    std::size_t at = position < 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(position), target->items.size());
    target->items.insert(target->items.begin() + static_cast<std::ptrdiff_t>(at), item);
    m_Items[item].menu = menu;
}

void HOST_MenuBar::Remove(HOST_Word item)
{
    if (!GetItem(item))
        HOST_RaiseError(HOST_kErrBadParameter);
    Detach(item);
    m_Items.erase(item);
}

void HOST_MenuBar::DeleteMenu(HOST_Word menu)
{
    Menu* record = GetMenu(menu);
    if (!record || record->standard)
        HOST_RaiseError(HOST_kErrBadParameter);
    for (auto& [handle, item] : m_Items)
        if (item.submenu == menu)
            item.submenu = 0;
    for (HOST_Word item : record->items)
        m_Items[item].menu = 0;
    m_Menus.erase(menu);
}

bool HOST_MenuBar::Choose(const std::string& name, std::string* reason)
{
    HOST_Word handle = FindItem(name);
    Item* item = handle ? GetItem(handle) : nullptr;
    if (!item || !item->execute)
    {
        if (reason)
            *reason = "no such menu item";
        return false;
    }
    return HOST_RunCommandProcs(item->execute, item->executeData, item->enabled, item->enabledData, "the menu item",
                                reason);
}

std::vector<std::string> HOST_MenuBar::ChoosableNames() const
{
    std::vector<std::string> names;
    for (HOST_Word item : ItemsInOrder())
        if (m_Items.at(item).execute)
            names.push_back(m_Items.at(item).name);
    return names;
}

long HOST_MenuBar::OutstandingReferences() const
{
    long total = 0;
    for (const auto& [handle, count] : m_References)
        total += count;
    return total;
}

void HOST_MenuBar::Unreference(HOST_Word handle)
{
    auto found = m_References.find(handle);
    if (found == m_References.end())
        return;
    if (--found->second == 0)
        m_References.erase(found);
}
