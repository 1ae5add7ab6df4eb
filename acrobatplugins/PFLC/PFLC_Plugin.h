#pragma once
// PFLC_Plugin: the Flawscout plug-in object. It watches the host's link
// actions: when a link of a preflight report PDF (a "GoToR" action with the
// error code "ID" and the checked file "F") is clicked, it hands the link's
// target to the locator tool, lets the host open the checked file, then has
// the tool read the report and activates it, which outlines the problem's
// occurrences and opens the locator dialog.

#include <cstdint>
#include <string>

#include "PFLC/PFLC_LocatorMenuItemObj.h"
#include "PFLC/PFLC_LocatorTool.h"
#include "XCHG/XCHG_AboutMenuItem.h"
#include "XCHG/XCHG_FreebieAboutDialog.h"
#include "XCHG/XCHG_HelpMenuItem.h"
#include "XCHG/XCHG_Plugin.h"
#include "host/HOST_DocTypes.h"

// What happened since the last report link: every place that clears them
// clears all four.
struct PFLC_LocatorEvents {
    bool TargetPending = false;
    bool ReportClosing = false;
    bool DocOpenedAfterClose = false;
    bool FrontDocChanged = false;

    void Clear() { *this = PFLC_LocatorEvents(); }
};

class PFLC_Plugin : public XCHG_Plugin {
public:
    PFLC_Plugin();
    ~PFLC_Plugin() override;

    const char* GetExtensionName() override { return "VAXO_Flawscout"; }
    bool Initialize() override;
    void InitializeFinished() override;
    bool Unload() override;

    bool IsLocatorOn() const { return m_LocatorOn != 0; }
    void SetLocatorOn(bool on) { m_LocatorOn = on ? 1 : 0; }
    void ResetLocatorTool() { m_Tool.Reset(); }

    // The handlers of the host notifications.
    void OnDocDidPerformAction(HOST_Word document, HOST_CosObj action, std::int32_t error);
    void OnDocWillPerformAction(HOST_Word document, HOST_CosObj action);
    void OnDocWillClose(HOST_Word document);
    void OnDocDidClose();
    void OnDocDidOpen();
    void OnAppFrontDocDidChange(HOST_Word document);

    // The host notification procedures (selectors 12, 11, 7, 8, 4 and 2).
    static void Notification_AVDocDidPerformAction(HOST_Word document, HOST_CosObj action, std::int32_t error,
                                                   void* clientData);
    static void Notification_AVDocWillPerformAction(HOST_Word document, HOST_CosObj action, void* clientData);
    static void Notification_AVDocWillClose(HOST_Word document, void* clientData);
    static void Notification_AVDocDidClose(HOST_Word document, void* clientData);
    static void Notification_AVDocDidOpen(HOST_Word document, void* clientData);
    static void Notification_AVAppFrontDocDidChange(HOST_Word document, void* clientData);

    PFLC_LocatorTool& GetLocatorTool() { return m_Tool; }
    const PFLC_LocatorEvents& GetEvents() const { return m_Events; }
    HOST_Word GetReportDocument() const { return m_ReportDocument; }
    const std::string& GetReportPath() const { return m_ReportPath; }

private:
    void RegisterNotifications();

    std::uint8_t m_LocatorOn = 1;
    PFLC_LocatorTool m_Tool;
    PFLC_LocatorMenuItemObj m_MenuItem;
    XCHG_AboutMenuItem m_About;
    XCHG_FreebieAboutDialog m_AboutBox;
    XCHG_HelpMenuItem m_Help;
    HOST_Word m_ReportDocument = 0;
    std::string m_ReportPath;
    PFLC_LocatorEvents m_Events;
    HOST_Callback m_Callbacks[6] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
};

// The plug-in object, or null outside its life.
PFLC_Plugin* PFLC_GetPlugin();
