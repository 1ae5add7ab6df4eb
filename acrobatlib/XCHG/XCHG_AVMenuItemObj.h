#pragma once
// XCHG_AVMenuItemObj: a menu entry that a plug-in adds to the host's menus.
// It makes the host menu item with the host name <extension name>:<name>, a
// title from the plug-in's string resources, an optional shortcut and
// picture, and three guarded callbacks that ask the object whether the item
// is enabled and marked and what it does when chosen. Every create releases
// what the object held first, so an object can be created again.

#include "host/HOST_ViewerTypes.h"

#include <cstdint>
#include <string>

class XCHG_AVMenuItemObj;

// The host item with its object just before it: the callbacks get the item's
// address as client data and step back to the owner.
struct iXCHG_MenuItemHolder
{
    XCHG_AVMenuItemObj* owner = nullptr;
    HOST_Word item = 0;
};

class XCHG_AVMenuItemObj
{
public:
    XCHG_AVMenuItemObj();
    XCHG_AVMenuItemObj(const XCHG_AVMenuItemObj&) = delete;
    XCHG_AVMenuItemObj& operator=(const XCHG_AVMenuItemObj&) = delete;
    virtual ~XCHG_AVMenuItemObj();

    virtual bool OnComputeEnabled();
    virtual bool OnComputeMarked();
    // A placeholder that names the item in a host alert.
    virtual void OnExecute();

    void Create(unsigned titleId, const char* name, HOST_Word shortcutKey, HOST_Word shortcutFlags,
                unsigned bitmapId);
    // The item takes the bitmap over.
    void CreateWithBitmap(unsigned titleId, const char* name, HOST_Word shortcutKey, HOST_Word shortcutFlags,
                          void* bitmap);
    void CreateWithSubmenu(unsigned titleId, const char* name, HOST_Word submenu);
    void CreateItem(unsigned titleId, const char* name, HOST_Word submenu, HOST_Word shortcutKey,
                    HOST_Word shortcutFlags, unsigned bitmapId, void* bitmap);
    void Release();

    HOST_Word GetMenuItem() const { return m_Holder.item; }
    void* GetBitmap() const { return m_Bitmap; }

    // The host callbacks (guarded, class name "XCHG_AVMenuItemObj").
    static HOST_Bool ComputeEnabled(void* clientData);
    static HOST_Bool ComputeMarked(void* clientData);
    static void Execute(void* clientData);

    // extension name + ":" + name, at most 255 characters.
    static std::string HostName(const char* name);

private:
    void* m_Bitmap = nullptr;
    iXCHG_MenuItemHolder m_Holder;
    HOST_Callback m_ComputeEnabled = nullptr;
    HOST_Callback m_ComputeMarked = nullptr;
    HOST_Callback m_Execute = nullptr;
};
