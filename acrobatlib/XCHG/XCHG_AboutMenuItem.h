#pragma once
// XCHG_AboutMenuItem: the plug-in's entry in the submenu of the host's
// "AboutExtensions" item, which opens the plug-in's about box. On a host
// without that submenu the item exists but stands in no menu.

#include "XCHG/XCHG_AVMenuItemObj.h"

class XCHG_FreebieAboutDialog;

class XCHG_AboutMenuItem : public XCHG_AVMenuItemObj
{
public:
    ~XCHG_AboutMenuItem() override;
    void Create(unsigned titleId);
    // Create, then records the about box (not owned).
    void CreateWithDialog(unsigned titleId, XCHG_FreebieAboutDialog* dialog);
    // Forgets the about box, then releases the item.
    void Release();
    // Shows the recorded about box; nothing without one.
    void OnExecute() override;
    XCHG_FreebieAboutDialog* GetDialog() const { return m_Dialog; }

private:
    XCHG_FreebieAboutDialog* m_Dialog = nullptr;
};
