#pragma once
// EXGM_Plugin: Boxsmith, which edits the page boxes of the page in view. At
// start-up it refuses politely on a host that may not change documents (a
// note, nothing installed); otherwise it registers the geometry and the trim
// tool and offers them as two tool-bar buttons (the geometry button in a
// fly-out of the trim button) when the main tool bar has room, else as two
// items of the host's "Tools" menu on hosts up to version 5 and of the
// maker's shared menu on later hosts, then a help item and an about item.

#include "EXGM/EXGM_GeomTool.h"
#include "EXGM/EXGM_SPMToolButtonTool.h"
#include "EXGM/EXGM_ToolMenuItem.h"
#include "EXGM/EXGM_TrimTool.h"
#include "XCHG/XCHG_AboutMenuItem.h"
#include "XCHG/XCHG_FlyoutToolBar.h"
#include "XCHG/XCHG_FreebieAboutDialog.h"
#include "XCHG/XCHG_HelpMenuItem.h"
#include "XCHG/XCHG_Plugin.h"

#include <memory>

class EXGM_Plugin : public XCHG_Plugin
{
public:
    EXGM_Plugin();
    ~EXGM_Plugin() override;

    const char* GetExtensionName() override { return "VAXO_EXGM_Geometry"; }
    std::int32_t GetMinimumHostVersion() override { return 0x40000; }
    bool ImportReplaceAndRegister() override;
    bool Initialize() override;
    void InitializeFinished() override;
    bool Unload() override;

    EXGM_GeomTool& GetGeomTool() { return m_GeomTool; }
    EXGM_TrimTool& GetTrimTool() { return m_TrimTool; }
    EXGM_ToolMenuItem* GetGeomMenuItem() const { return m_GeomMenuItem.get(); }
    EXGM_ToolMenuItem* GetTrimMenuItem() const { return m_TrimMenuItem.get(); }
    bool IsInstalled() const { return m_Installed; }

private:
    void CreateMenuItems();

    bool m_Installed = false;
    EXGM_GeomTool m_GeomTool;
    EXGM_TrimTool m_TrimTool;
    EXGM_SPMToolButtonTool m_GeomButton;
    EXGM_SPMToolButtonTool m_TrimButton;
    XCHG_FlyoutToolBar m_Flyout;
    std::unique_ptr<EXGM_ToolMenuItem> m_GeomMenuItem;
    std::unique_ptr<EXGM_ToolMenuItem> m_TrimMenuItem;
    XCHG_HelpMenuItem m_HelpItem;
    XCHG_AboutMenuItem m_AboutItem;
    XCHG_FreebieAboutDialog m_AboutDialog;
};
