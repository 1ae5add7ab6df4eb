#include "XCHG/XCHG_AVMenuItemObj.h"

#include "GLIB/GLIB_Exception.h"
#include "PDFL/PDFL_CorCalls5.h"
#include "XCHG/XCHG_AVCalls5.h"
#include "XCHG/XCHG_HostCallbackGuard.h"
#include "XCHG/XCHG_LocaleLibrary.h"
#include "XCHG/XCHG_Plugin.h"
#include "XCHG/XCHG_PluginKit.h"

#include <cstdio>
#include <cstring>

namespace
{
XCHG_AVMenuItemObj* OwnerOf(void* clientData)
{
    if (!clientData)
        throw GLIB_Exception(1155003, "A menu item callback without its item", __FILE__, __LINE__);
    auto* holder = reinterpret_cast<iXCHG_MenuItemHolder*>(static_cast<char*>(clientData) -
                                                           offsetof(iXCHG_MenuItemHolder, item));
    return holder->owner;
}
}  // namespace

XCHG_AVMenuItemObj::XCHG_AVMenuItemObj() { m_Holder.owner = this; }

XCHG_AVMenuItemObj::~XCHG_AVMenuItemObj()
{
    try
    {
        Release();
    }
    catch (...)
    {
        // a destructor lets nothing out; the host may already be gone
    }
}

bool XCHG_AVMenuItemObj::OnComputeEnabled() { return true; }
bool XCHG_AVMenuItemObj::OnComputeMarked() { return false; }

void XCHG_AVMenuItemObj::OnExecute()
{
    char text[100] = {};
    XCHG_AVCall95(m_Holder.item, text, sizeof text);
    text[sizeof text - 1] = '\0';
    char message[256];
    std::snprintf(message, sizeof message, "MenuItem: %s Execute callback invoked", text);
    XCHG_AVCall4(3, message, "OK", nullptr, nullptr, 1);
}

std::string XCHG_AVMenuItemObj::HostName(const char* name)
{
    XCHG_Plugin* plugin = XCHG_GetPlugin();
    const char* extension = plugin ? plugin->GetExtensionName() : "";
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, "%s:%s", extension ? extension : "", name ? name : "");
    return buffer;
}

void XCHG_AVMenuItemObj::Create(unsigned titleId, const char* name, HOST_Word shortcutKey, HOST_Word shortcutFlags,
                                unsigned bitmapId)
{
    CreateItem(titleId, name, 0, shortcutKey, shortcutFlags, bitmapId, nullptr);
}

void XCHG_AVMenuItemObj::CreateWithBitmap(unsigned titleId, const char* name, HOST_Word shortcutKey,
                                          HOST_Word shortcutFlags, void* bitmap)
{
    CreateItem(titleId, name, 0, shortcutKey, shortcutFlags, 0, bitmap);
}

void XCHG_AVMenuItemObj::CreateWithSubmenu(unsigned titleId, const char* name, HOST_Word submenu)
{
    CreateItem(titleId, name, submenu, 0, 0, 0, nullptr);
}

void XCHG_AVMenuItemObj::CreateItem(unsigned titleId, const char* name, HOST_Word submenu, HOST_Word shortcutKey,
                                    HOST_Word shortcutFlags, unsigned bitmapId, void* bitmap)
{
    Release();
    std::string hostName = HostName(name);
    char title[256];
    XCHG_LoadResourceString(titleId, title, sizeof title);
    m_Bitmap = bitmapId != 0 ? XCHG_LoadBitmapOrIcon(bitmapId, true) : bitmap;
    m_Holder.item = XCHG_AVCall90(title, hostName.c_str(), submenu, 0, shortcutKey, shortcutFlags,
                                  reinterpret_cast<HOST_Word>(m_Bitmap), gXCHG_Kit.extension);
    m_ComputeEnabled = PDFL_CorCall8(gXCHG_Kit.extension, reinterpret_cast<HOST_Proc>(&ComputeEnabled));
    m_ComputeMarked = PDFL_CorCall8(gXCHG_Kit.extension, reinterpret_cast<HOST_Proc>(&ComputeMarked));
    m_Execute = PDFL_CorCall8(gXCHG_Kit.extension, reinterpret_cast<HOST_Proc>(&Execute));
    XCHG_AVCall100(m_Holder.item, m_ComputeEnabled, &m_Holder.item);
    XCHG_AVCall101(m_Holder.item, m_ComputeMarked, &m_Holder.item);
    XCHG_AVCall99(m_Holder.item, m_Execute, &m_Holder.item);
}

void XCHG_AVMenuItemObj::Release()
{
    for (HOST_Callback* callback : {&m_ComputeEnabled, &m_ComputeMarked, &m_Execute})
    {
        if (*callback)
            PDFL_CorCall9(*callback);
        *callback = nullptr;
    }
    if (m_Holder.item)
    {
        try
        {
            XCHG_AVCall93(m_Holder.item);
        }
        catch (...)
        {
            // removing the host item never fails visibly
        }
        m_Holder.item = 0;
    }
    if (m_Bitmap)
    {
        XCHG_DeleteBitmapOrIcon(m_Bitmap, true);
        m_Bitmap = nullptr;
    }
}

HOST_Bool XCHG_AVMenuItemObj::ComputeEnabled(void* clientData)
{
    return XCHG_HostCallbackGuard("XCHG_AVMenuItemObj", "ComputeEnabled",
                                  [&] { return OwnerOf(clientData)->OnComputeEnabled(); });
}

HOST_Bool XCHG_AVMenuItemObj::ComputeMarked(void* clientData)
{
    return XCHG_HostCallbackGuard("XCHG_AVMenuItemObj", "ComputeMarked",
                                  [&] { return OwnerOf(clientData)->OnComputeMarked(); });
}

void XCHG_AVMenuItemObj::Execute(void* clientData)
{
    XCHG_HostCallbackGuard("XCHG_AVMenuItemObj", "Execute", [&] { OwnerOf(clientData)->OnExecute(); });
}
