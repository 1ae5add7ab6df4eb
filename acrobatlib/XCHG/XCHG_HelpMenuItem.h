#pragma once
// XCHG_HelpMenuItem: the plug-in's entry in the host's plug-in help menu
// ("UsingExtensions"); choosing it opens the help document of the host's
// language from the plug-in's Help/<LANG>/ folder, or says that it is missing.

#include "XCHG/XCHG_AVMenuItemObj.h"

class XCHG_HelpMenuItem : public XCHG_AVMenuItemObj
{
public:
    ~XCHG_HelpMenuItem() override;
    // helpFile must outlive the item (it is not copied).
    void Create(unsigned titleId, const char* helpFile);
    void OnExecute() override;

private:
    const char* m_HelpFile = nullptr;
};
