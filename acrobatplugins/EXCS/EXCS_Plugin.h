#pragma once
// EXCS_Plugin: the plug-in object of Ruzuzazezod, the separation viewer.
// On hosts up to version 5 it puts the viewer tool's button after the host's
// "endToolsGroup" (when the tool bar has room), a help item and an about
// item; on newer hosts it adds nothing. It keeps no preference file.

#include "EXCS/EXCS_ColorSepTool.h"
#include "XCHG/XCHG_AVToolButtonObj.h"
#include "XCHG/XCHG_AboutMenuItem.h"
#include "XCHG/XCHG_FreebieAboutDialog.h"
#include "XCHG/XCHG_HelpMenuItem.h"
#include "XCHG/XCHG_Plugin.h"
#include "XCHG/XCHG_ToolButtonTool.h"

#include <cstdint>

class EXCS_Plugin : public XCHG_Plugin
{
public:
    EXCS_Plugin();
    ~EXCS_Plugin() override;

    const char* GetExtensionName() override { return "VAXO_EXCS_Separations"; }
    // Host 4.0.
    std::int32_t GetMinimumHostVersion() override { return 0x40000; }
    bool Initialize() override;
    bool Unload() override;
    XCHG_PluginPreferences* GetPreferences() override { return nullptr; }

    EXCS_ColorSepTool& GetTool() { return m_Tool; }

private:
    EXCS_ColorSepTool m_Tool;
    XCHG_ToolButtonTool m_ToolButton;
    XCHG_AVToolButtonObj m_Separator;
    XCHG_HelpMenuItem m_HelpItem;
    XCHG_AboutMenuItem m_AboutItem;
    XCHG_FreebieAboutDialog m_AboutBox;
    bool m_ToolRegistered = false;
};

// The plug-in's resources in the bundle text form (strings, the button's
// bitmap and the outline colour).
const char* EXCS_ResourceText();
// Registers the dialog resources of the control dialog (401) and the view
// window (1200) with the dialog manager.
void EXCS_AddDialogResources();
