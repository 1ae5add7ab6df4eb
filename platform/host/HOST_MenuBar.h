#pragma once
// The viewer's menu bar as a headless model: menus and menu items by handle
// (indices of the host's own, never pointers), the standard places that
// plug-ins insert into ("UsingExtensions", the submenu of the help menu's
// plug-in help; "AboutExtensions", the item whose submenu lists the
// plug-ins' about boxes), and the procedures that plug-ins install on their
// items. A front end or a test chooses an item by its name.

#include "host/HOST_ViewerTypes.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class HOST_MenuBar
{
public:
    struct Item
    {
        std::string title;
        std::string name;
        HOST_Word submenu = 0;
        HOST_Word menu = 0;  // the menu it stands in, 0 when none
        HOST_Callback execute = nullptr;
        void* executeData = nullptr;
        HOST_Callback enabled = nullptr;
        void* enabledData = nullptr;
        HOST_Callback marked = nullptr;
        void* markedData = nullptr;
    };
    struct Menu
    {
        std::string name;
        std::string title;
        std::vector<HOST_Word> items;
        bool standard = false;  // the host's own: never released
    };

    // The bar with the host's standard menus.
    HOST_MenuBar();

    static constexpr HOST_Word kBar = 1;

    HOST_Word NewMenu(const std::string& name, const std::string& title);
    // A standard menu of the bar after the others, as later hosts have
    // ("Advanced" on version 7).
    HOST_Word AddStandardMenu(const std::string& name);
    HOST_Word NewItem(const std::string& title, const std::string& name, HOST_Word submenu);
    // Null (0) when there is none.
    HOST_Word FindMenu(const std::string& name) const;
    HOST_Word FindItem(const std::string& name) const;
    Menu* GetMenu(HOST_Word menu);
    Item* GetItem(HOST_Word item);
    // Items in bar order (menus in order, each menu's items in order, submenus after their item).
    std::vector<HOST_Word> ItemsInOrder() const;
    void Insert(HOST_Word menu, HOST_Word item, std::int32_t position);
    void Remove(HOST_Word item);
    void DeleteMenu(HOST_Word menu);

    // References handed out by the find entries and not yet released. A
    // release of a handle with no reference handed out (such as an item the
    // caller made itself) changes nothing.
    long OutstandingReferences() const;
    void Reference(HOST_Word handle) { ++m_References[handle]; }
    void Unreference(HOST_Word handle);

    // Chooses the item of that name: its enabled procedure first, then its
    // execute procedure, under a frame of the host's own. False with the
    // reason when there is no such item, it has no procedure, it is disabled,
    // or its procedure raised.
    bool Choose(const std::string& name, std::string* reason);
    // Names of the items that have an execute procedure.
    std::vector<std::string> ChoosableNames() const;

private:
    void Detach(HOST_Word item);
    void Walk(HOST_Word menu, std::vector<HOST_Word>& out, int depth) const;

    std::map<HOST_Word, Menu> m_Menus;
    std::map<HOST_Word, Item> m_Items;
    std::vector<HOST_Word> m_TopMenus;
    HOST_Word m_Next = 2;
    std::map<HOST_Word, long> m_References;
};
