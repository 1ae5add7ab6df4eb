#include "XCHG/XCHG_FreebieAboutDialog.h"

#include "XCHG/XCHG_LocaleLibrary.h"
#include "XCHG/XCHG_PluginKit.h"
#include "XCHG/XCHG_Utils.h"
#include "win/WIN_Api.h"

#include <string>

XCHG_FreebieAboutDialog::~XCHG_FreebieAboutDialog()
{
    if (m_Bitmap)
        XCHG_DeleteBitmapOrIcon(m_Bitmap, true);
    m_Bitmap = nullptr;
    try
    {
        Destroy();
    }
    catch (...)
    {
        // a destructor lets nothing out; the host may already be gone
    }
}

void XCHG_FreebieAboutDialog::Show() { ShowModal(); }

INT_PTR XCHG_FreebieAboutDialog::ShowModal()
{
    auto self = reinterpret_cast<LPARAM>(this);
    INT_PTR result = DialogBoxParamA(XCHG_GetResourceModule(), kDialogId, gXCHG_Kit.appWindow, &DlgProc, self);
    if (result <= 0)
        result = DialogBoxParamA(XCHG_GetPluginModule(), kDialogId, gXCHG_Kit.appWindow, &DlgProc, self);
    return result;
}

void XCHG_FreebieAboutDialog::OnCreated()
{
    for (int item : {20015, 20016, 20017, 20018})
        HideItem(item);
    ShowItem(m_BitmapId);
    char title[256];
    XCHG_LoadResourceString(kVersionString, title, sizeof title);
    std::string text = std::string(title) + " " + XCHG_GetPluginVersion();
    SetItemText(kVersionItem, text.c_str());
    if (m_Bitmap)
        XCHG_DeleteBitmapOrIcon(m_Bitmap, true);
    m_Bitmap = XCHG_LoadBitmapOrIcon(m_BitmapId, true);
    SendMessageA(GetItem(m_BitmapId), STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(m_Bitmap));
}

void XCHG_FreebieAboutDialog::OnMouseDown(int, int, void*) { EndDialog(GetWindow(), IDOK); }

void XCHG_FreebieAboutDialog::OnCommand(int item, int)
{
    if (item == IDOK || item == IDCANCEL)
        EndDialog(GetWindow(), item);
}
