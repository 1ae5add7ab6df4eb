#pragma once
// EXVE_Plugin: the plug-in object of Swiftpane, which switches view
// acceleration. While the switch is on, the host's selection of an image's
// alternate (entry 345 of "PDModel", replaced for the plug-in's whole run)
// answers, for on-screen display, the image's private display alternate
// ("VAXO_CompositeOnlyViewAlternate", else "VAXO_ViewAlternate") in place of
// the image. The switch is a tool button, or a "View" menu item when the tool
// bar is full, kept in the preference file from one run to the next, and read
// by other plug-ins through the table "EXVE_HFT" (EXVE_HFT.h).

#include "EXVE/EXVE_AcceleratorButtonObj.h"
#include "EXVE/EXVE_AcceleratorMenuItemObj.h"
#include "XCHG/XCHG_AVToolButtonObj.h"
#include "XCHG/XCHG_AboutMenuItem.h"
#include "XCHG/XCHG_FreebieAboutDialog.h"
#include "XCHG/XCHG_HelpMenuItem.h"
#include "XCHG/XCHG_Plugin.h"
#include "XCHG/XCHG_PluginPreferences.h"
#include "host/HOST_DocTypes.h"

#include <cstdint>

class EXVE_Plugin : public XCHG_Plugin
{
public:
    EXVE_Plugin();
    ~EXVE_Plugin() override;

    bool ExportOwnHFTs() override;
    const char* GetExtensionName() override { return "VAXO:EXVE_Plugin"; }
    // Host 4.5.
    std::int32_t GetMinimumHostVersion() override { return 0x40005; }
    bool ImportReplaceAndRegister() override;
    bool Initialize() override;
    void InitializeFinished() override;
    void AppWillQuit() override;
    bool Unload() override;
    XCHG_PluginPreferences* GetPreferences() override { return &m_Preferences; }

    // The replacement of "PDModel" entry 345, in the host's calling
    // convention: image object (two words), flag, ignored, status word
    // pointer, ignored. Guarded; runs SelectImageAlternate on the singleton.
    static HOST_CosObj PrivateSelectImageAlternate(HOST_Word objA, HOST_Word objB, HOST_Word flag, HOST_Word,
                                                   HOST_Word status, HOST_Word);
    // Sets *status to 0; with a zero flag and the switch on, the value under
    // the first private alternate key the image's dictionary knows, else the image.
    HOST_CosObj SelectImageAlternate(HOST_CosObj image, std::uint16_t flag, std::uint16_t* status);

    // Inverts the switch and has the front document's shown page redrawn.
    void ToggleUseViewAlternates();
    bool GetUseViewAlternates() const { return m_UseViewAlternates; }
    void SetUseViewAlternates(bool on) { m_UseViewAlternates = on; }

    // The one plug-in object, or null.
    static EXVE_Plugin* Get();

private:
    bool m_UseViewAlternates = false;
    XCHG_PluginPreferences m_Preferences;
    HOST_TableServer* m_Server = nullptr;
    EXVE_AcceleratorButtonObj m_Button;
    XCHG_AVToolButtonObj m_Separator;
    EXVE_AcceleratorMenuItemObj m_MenuItem;
    XCHG_HelpMenuItem m_HelpItem;
    XCHG_AboutMenuItem m_AboutItem;
    XCHG_FreebieAboutDialog m_AboutBox;
};
