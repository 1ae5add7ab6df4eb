#include "XCHG/XCHG_AboutMenuItem.h"

#include "XCHG/XCHG_AVCalls5.h"
#include "XCHG/XCHG_FreebieAboutDialog.h"
#include "XCHG/XCHG_Plugin.h"

#include <cstdio>

void XCHG_AboutMenuItem::Create(unsigned titleId)
{
    XCHG_Plugin* plugin = XCHG_GetPlugin();
    char name[256];
    std::snprintf(name, sizeof name, "ExtensionAbout%s", plugin ? plugin->GetExtensionName() : "");
    XCHG_AVMenuItemObj::Create(titleId, name, 0, 0, 0);
    HOST_Word about = XCHG_AVCall74(XCHG_AVCall16(), "AboutExtensions");
    if (!about)
        return;
    HOST_Word submenu = XCHG_AVCall102(about);
    XCHG_AVCall92(about);
    if (submenu)
    {
        XCHG_AVCall89(submenu, GetMenuItem(), 9999);
        XCHG_AVCall80(submenu);
    }
}

void XCHG_AboutMenuItem::CreateWithDialog(unsigned titleId, XCHG_FreebieAboutDialog* dialog)
{
    Create(titleId);
    m_Dialog = dialog;
}

XCHG_AboutMenuItem::~XCHG_AboutMenuItem() { m_Dialog = nullptr; }

void XCHG_AboutMenuItem::Release()
{
    m_Dialog = nullptr;
    XCHG_AVMenuItemObj::Release();
}

void XCHG_AboutMenuItem::OnExecute()
{
    if (m_Dialog)
        m_Dialog->Show();
}
