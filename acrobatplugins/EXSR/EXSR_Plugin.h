#pragma once
// EXSR_Plugin: Platemend, which regroups the separation pages of a document.
// At start-up it refuses politely on a host that may not change documents (a
// note, nothing installed); otherwise it registers the page tool and offers
// it as a tool-bar button when the main tool bar has room, else as an item
// of the host's "Tools" menu on hosts up to version 5 and of the maker's
// shared menu on later hosts, then a help item and an about item.

#include "EXSR/EXSR_EditDialog.h"
#include "EXSR/EXSR_PageToolMenuItem.h"
#include "EXSR/EXSR_VPageTool.h"
#include "EXSR/EXSR_VPageToolButtonTool.h"
#include "XCHG/XCHG_AboutMenuItem.h"
#include "XCHG/XCHG_FreebieAboutDialog.h"
#include "XCHG/XCHG_HelpMenuItem.h"
#include "XCHG/XCHG_Plugin.h"

#include <memory>

class EXSR_Plugin : public XCHG_Plugin
{
public:
    EXSR_Plugin();
    ~EXSR_Plugin() override;

    const char* GetExtensionName() override { return "VAXO_EXSR"; }
    std::int32_t GetMinimumHostVersion() override { return 0x30000; }
    bool ImportReplaceAndRegister() override { return true; }
    bool Initialize() override;
    void InitializeFinished() override;
    bool Unload() override;

    EXSR_EditDialog& GetPalette() { return m_Palette; }
    EXSR_VPageTool& GetPageTool() { return m_PageTool; }

private:
    bool m_Installed = false;
    EXSR_EditDialog m_Palette;
    EXSR_VPageTool m_PageTool{&m_Palette};
    EXSR_VPageToolButtonTool m_Button;
    std::unique_ptr<EXSR_PageToolMenuItem> m_MenuItem;
    XCHG_HelpMenuItem m_HelpItem;
    XCHG_AboutMenuItem m_AboutItem;
    XCHG_FreebieAboutDialog m_AboutDialog;
};
