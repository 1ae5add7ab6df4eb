#include "XCHG/XCHG_AVMenuObj.h"

#include "XCHG/XCHG_AVCalls5.h"
#include "XCHG/XCHG_AVMenuItemObj.h"
#include "XCHG/XCHG_LocaleLibrary.h"
#include "XCHG/XCHG_PluginKit.h"

void XCHG_AVMenuObj::Create(unsigned titleId, const char* name)
{
    Release();
    std::string hostName = XCHG_AVMenuItemObj::HostName(name);
    char title[256];
    XCHG_LoadResourceString(titleId, title, sizeof title);
    m_Menu = XCHG_AVCall78(hostName.c_str(), title, gXCHG_Kit.extension);
}

void XCHG_AVMenuObj::Release()
{
    if (m_Menu)
        XCHG_AVCall81(m_Menu);
    m_Menu = 0;
}

void XCHG_AVMenuObj::InsertItem(const XCHG_AVMenuItemObj& item, std::int32_t position)
{
    XCHG_AVCall89(m_Menu, item.GetMenuItem(), position);
}

void XCHG_AVMenuObj::InsertItemAt(const XCHG_AVMenuItemObj& item, HOST_Word hostItem)
{
    XCHG_AVCall89(m_Menu, item.GetMenuItem(), static_cast<std::int32_t>(XCHG_AVCall86(m_Menu, hostItem)));
}
