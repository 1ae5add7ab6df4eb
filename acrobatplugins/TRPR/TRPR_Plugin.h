#pragma once
// TRPR_Plugin: the one object through which the host sees the trapping
// plug-in. The framework builds it on the first call of the plug-in accessor
// (during the host's handshake) and drives its life cycle; the object owns
// everything that lives as long as the plug-in: the five view tools and their
// tool-bar buttons, the menu items, the three preference stores, the about
// boxes and help items, the host notification callbacks and the state of the
// running tool mode.
//
// Start and stop, as the host drives it: construction (the locale resources
// are chosen here), ImportReplaceAndRegister (the view-acceleration table of
// the viewer plug-in, when that plug-in is loaded), Initialize (stores, menus,
// tools, buttons, notifications), InitializeFinished, the work, AppWillQuit
// (settings saved, stores closed), Unload (everything taken out of the host)
// and, at process exit, destruction.
//
// Every host callback that reaches the object is guarded: nothing it throws
// crosses into the host as an exception.

#include "CPDF/CPDF_Color.h"
#include "GLIB/GLIB_MessageTarget.h"
#include "TINF/TINF_DisplayList.h"
#include "TINF/TINF_OperationFactory.h"
#include "TPDF/TPDF_TrappingInfo.h"
#include "TPDF/TPDF_TrappingParameters.h"
#include "TRPR/TRPR_AdvTrapEditorTool.h"
#include "TRPR/TRPR_ProgressMonitorDialog.h"
#include "TRPR/TRPR_PropertiesDialog.h"
#include "TRPR/TRPR_SeparationsDialog.h"
#include "TRPR/TRPR_SepsViewTool.h"
#include "TRPR/TRPR_ToolMode.h"
#include "TRPR/TRPR_TrapEditorDialog.h"
#include "TRPR/TRPR_TrapEditorTool.h"
#include "TRPR/TRPR_TrapSetDialogHost.h"
#include "TRPR/TRPR_TrapViewerTool.h"
#include "TRPR/TTSL_TesselaTool.h"
#include "XCHG/XCHG_AboutMenuItem.h"
#include "XCHG/XCHG_AVMenuObj.h"
#include "XCHG/XCHG_FlyoutToolBar.h"
#include "XCHG/XCHG_FreebieAboutDialog.h"
#include "XCHG/XCHG_HelpMenuItem.h"
#include "XCHG/XCHG_MenuItem.h"
#include "XCHG/XCHG_Plugin.h"
#include "XCHG/XCHG_PluginPreferences.h"
#include "XCHG/XCHG_ToolButtonTool.h"
#include "host/HOST_Types.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

class CPDF_Page;
class GLIB_Message;

class TRPR_Plugin : public XCHG_Plugin, public GLIB_MessageTarget
{
public:
    TRPR_Plugin();
    ~TRPR_Plugin() override;

    // --- life cycle ---
    const char* GetExtensionName() override { return "VAXO_Trapwright"; }
    std::int32_t GetMinimumHostVersion() override { return 0x50000; }
    bool ImportReplaceAndRegister() override;
    bool Initialize() override;
    void InitializeFinished() override;
    void AppWillQuit() override;
    bool Unload() override;

    // --- host notifications: the guarded wrappers and their handlers ---
    static void Notification_AVPageViewDidChange(HOST_Word pageView, HOST_Word flags, void* clientData);
    static void Notification_AVAppFrontDocDidChange(HOST_Word document, void* clientData);
    static void Notification_PDPageContentsDidChange(HOST_Word page, void* clientData);
    static void Notification_AVDocDidOpen(HOST_Word document, HOST_Word error, void* clientData);
    static void Notification_AVDocWillClose(HOST_Word document, void* clientData);
    static void Notification_PDDocWillSaveEx(HOST_Word document, HOST_Word params, void* clientData);
    static void Notification_PDDocDidSave(HOST_Word document, HOST_Word error, void* clientData);
    static void Notification_AVDocDidDeactivate(HOST_Word document, void* clientData);
    static void Notification_AVAppOldPrefDidChange(HOST_Word preference, HOST_Word value, void* clientData);

    void OnPageViewDidChange(HOST_Word pageView, HOST_Word flags);
    void OnFrontDocDidChange(HOST_Word document);
    void OnPageContentsDidChange(HOST_Word page);
    void OnDocDidOpen(HOST_Word document, HOST_Word error);
    void OnDocWillClose(HOST_Word document);
    void OnDocWillSave(HOST_Word document, HOST_Word params);
    void OnDocDidSave(HOST_Word document, HOST_Word error);
    void OnDocDidDeactivate(HOST_Word document);
    void OnHostPrefDidChange(HOST_Word preference, HOST_Word value);

    // --- tool modes ---
    void StartToolMode(TRPR_ToolMode mode, TRPR_ViewTool* tool);
    void EndToolMode(bool commitWithoutCancel);
    void CloseToolModeDialogs(bool destroy);
    void SaveToolModeSettings();
    bool IsToolModeRunning() const { return m_Running; }
    HOST_Word GetBoundPageView() const { return m_BoundPageView; }
    bool IsOtherPageView(HOST_Word pageView) const { return pageView && pageView != m_BoundPageView; }
    bool IsOtherDocument(HOST_Word document) const;
    TRPR_ToolMode GetCurrentMode() const { return m_CurrentMode; }
    TRPR_ToolMode GetPreviousMode() const { return m_PreviousMode; }
    TRPR_ViewTool* GetRunningTool() const { return m_RunningTool; }
    // The store of a mode: separation viewer, screening, else trapping.
    XCHG_PluginPreferences& StoreOfMode(TRPR_ToolMode mode);
    XCHG_PluginPreferences* GetCurrentStore() const { return m_CurrentStore; }

    // --- binding to the front document and page ---
    bool SetToCurrentPage(bool keepView);
    // A new display list and colorant table for the front page; nothing
    // without a front document or page view.
    void RebuildPageState();
    // The page's trapping info, the default trapping parameters standing in
    // for what the page lacks.
    TPDF_TrappingInfo GetPageTrappingInfo(const CPDF_Page& page) const;
    // Colorant names and display colours from the trapping details.
    void SetColorantTable(const TPDF_TrappingInfo& info);
    const TINF_DisplayList& GetDisplayList() const { return m_DisplayList; }
    const std::vector<std::string>& GetColorantNames() const { return m_ColorantNames; }
    const std::vector<CPDF_Color>& GetColorantColors() const { return m_ColorantColors; }
    TPDF_TrappingParameters& GetDefaultTrapping() { return m_DefaultTrapping; }
    const TINF_OperationFactory& GetOperationFactory() const { return m_OperationFactory; }
    bool IsScreeningMode() const { return TRPR_IsScreeningMode(m_CurrentMode); }
    std::int16_t GetCurrentPageIndex() const;
    bool IsViewAccelerationOn() const;
    std::int32_t GetBoundPageNumber() const { return m_BoundPageNumber; }
    std::int16_t GetBoundPageIndex() const { return m_BoundPageIndex; }

    // --- window arrangement ---
    void ArrangeWindows();
    void ApplyDocWindowRect(bool remember, bool recordZoom);
    void RestoreWindows();
    void SaveDocWindowRect(HOST_Word document, XCHG_PluginPreferences& store);
    void RememberDocFrame(HOST_Word document);
    void ApplyDocWindowRectTo(HOST_Word document);
    void RestoreDocFrame(HOST_Word document);
    // One frame: all -1 maximises the window; otherwise the host sets it.
    void SetDocFrame(HOST_Word window, const std::int16_t frame[4]);
    // Forgets the frames that documents had before their first arrangement (tests).
    static void ForgetRememberedFrames();

    // --- menu commands ---
    void ToggleTrapViewer() { ToggleTool(m_TrapViewerTool); }
    void ToggleTrapEditor() { ToggleTool(m_TrapEditorTool); }
    void ToggleAdvTrapEditor() { ToggleTool(m_AdvTrapEditorTool); }
    void ToggleTesselaTool() { ToggleTool(m_TesselaTool); }
    void ToggleSeparationViewer();
    bool HasFrontDocument();
    bool IsTrapViewerActive() { return IsToolActive(m_TrapViewerTool); }
    bool IsTrapEditorActive() { return IsToolActive(m_TrapEditorTool); }
    bool IsAdvTrapEditorActive() { return IsToolActive(m_AdvTrapEditorTool); }
    bool IsTesselaToolActive() { return IsToolActive(m_TesselaTool); }
    bool CanShowSeparations();
    bool AreSeparationsShown();
    bool UpdateArrangeItem();
    void OnArrangeWindowsItem() { ArrangeWindows(); }
    void OnPreferencesItem();
    void OnTesselaPreferencesItem();
    // The preferences command: trapper true edits "TrapperPrefs" in the
    // preferences dialog, false the screening store "TesselaPrefs". After OK
    // the result is stored and saved, the units and the switched-off warnings
    // take effect at once; Cancel leaves everything as it was.
    void RunPreferences(bool trapper);

    // --- menu helpers ---
    static void AddMenuItemToHostMenu(XCHG_AVMenuItemObj& item, const char* name, unsigned titleId,
                                      const char* hostMenu);
    static void CreateMenuItemIn(XCHG_AVMenuItemObj& item, const char* name, unsigned titleId, HOST_Word menu);
    static void AddToolMenuItem(XCHG_AVMenuItemObj& item, const char* name, unsigned titleId, unsigned iconId);
    // item may be null when it already stands in the help menu.
    static void AddAboutItem(XCHG_AVMenuItemObj* item, XCHG_FreebieAboutDialog& about,
                             XCHG_AboutMenuItem& aboutItem, unsigned titleId, std::uint16_t pictureId);

    // --- read-only views for the host's tests and the tools ---
    bool IsUsable() const { return m_Usable; }
    TRPR_TrapViewerTool& TrapViewerTool() { return m_TrapViewerTool; }
    TRPR_TrapEditorTool& TrapEditorTool() { return m_TrapEditorTool; }
    TRPR_AdvTrapEditorTool& AdvTrapEditorTool() { return m_AdvTrapEditorTool; }
    TRPR_SepsViewTool& SepsViewTool() { return m_SepsViewTool; }
    TTSL_TesselaTool& TesselaTool() { return m_TesselaTool; }
    XCHG_PluginPreferences& TrapperPrefs() { return m_TrapperPrefs; }
    XCHG_PluginPreferences& TesselaPrefs() { return m_TesselaPrefs; }
    XCHG_PluginPreferences& SeparationsPrefs() { return m_SeparationsPrefs; }
    // The trap buttons in tool-bar order (null before start-up or without room).
    const std::array<XCHG_ToolButtonTool*, 3>& GetButtonOrder() const { return m_ButtonOrder; }
    XCHG_ToolButtonTool& SepsViewButton() { return m_SepsViewButton; }
    XCHG_ToolButtonTool& TesselaButton() { return m_TesselaButton; }
    XCHG_AVMenuItemObj* TileMenuItem() const { return m_TileItem; }

    // Host notification numbers, in registration order.
    static constexpr std::array<std::int32_t, 9> kNotifications = {14, 2, 34, 4, 7, 56, 33, 6, 92};

    // --- windows of the tool modes ---
    // The windows of the running mode (null when absent); the plug-in owns them.
    TRPR_TrapEditorDialog* GetTrapEditor() const { return m_TrapEditor.get(); }
    TRPR_SeparationsDialog* GetSeparationsDialog() const { return m_SeparationsDialog.get(); }
    TRPR_PropertiesDialog* GetPropertiesDialog() const { return m_PropertiesDialog.get(); }
    TRPR_ProgressMonitorDialog* GetProgressMonitor() const { return m_ProgressMonitor.get(); }
    TRPR_TrapSetDialogHost* GetTrapSetDialogs() const { return m_TrapSetDialogs.get(); }
    // Loads the trap-set file as the default trapping parameters; false when
    // it cannot be read.
    bool LoadDefaultTrapSet(const std::string& path, bool showErrors);
    // The tool modes subscribe the plug-in to every message of the mode's
    // windows. A message whose handler the plug-in does not have yet goes to
    // the hook set for its class here (none: the message is dropped); hooks
    // may be set before or after the windows exist.
    using WindowMessageHook = std::function<void(const GLIB_Message&)>;
    void SetWindowMessageHook(const std::type_info& message, WindowMessageHook hook);
    void ClearWindowMessageHooks() { m_WindowMessageHooks.clear(); }
    // Runs the hook of the message's class, when one is set.
    void ForwardWindowMessage(const GLIB_Message& message);

private:
    using MenuItem = XCHG_MenuItem<TRPR_Plugin>;

    void ChooseLocaleLibrary();
    void LoadStores();
    void CreateHelpAndAboutItems();
    void CreatePreferenceItems();
    void RegisterTools();
    void CreateTrapButtons();
    void PlaceSingleButton(XCHG_ToolButtonTool& button, const char* name, unsigned iconId, unsigned tipId,
                           XCHG_AVToolObj& tool, unsigned noRoomId);
    void CreateToolMenuItems();
    void RegisterNotifications();
    void SetProgressTexts();
    void UnregisterNotifications();
    void AttachTools(TRPR_Plugin* plugin);
    // An integer or name entry of a dictionary; the fallback (an empty name)
    // when the entry is absent or of another kind.
    static std::int32_t IntegerEntry(const GLOB_Object& dict, const char* key, std::int32_t fallback);
    static std::string NameEntry(const GLOB_Object& dict, const char* key);
    // The "User" dictionary of a store; a new empty one (not stored) when absent.
    GLOB_Object UserDictOf(XCHG_PluginPreferences& store) const;
    void ToggleTool(TRPR_ViewTool& tool);
    bool IsToolActive(TRPR_ViewTool& tool);
    void SetActiveHostTool(HOST_ToolRecord* tool);
    // The title of the window-arrangement item, by string number.
    void SetArrangeItemTitle(unsigned titleId);

    // Window arrangement flags.
    bool m_WasMaximized = false;
    bool m_Arranged = false;
    // Cleared only when the platform check fails; the object then stays inert.
    bool m_Usable = true;
    bool m_Running = false;
    bool m_Follow = true;
    bool m_SelfChange = false;
    TRPR_ViewTool* m_RunningTool = nullptr;

    TRPR_TrapViewerTool m_TrapViewerTool;
    TRPR_TrapEditorTool m_TrapEditorTool;
    TRPR_AdvTrapEditorTool m_AdvTrapEditorTool;
    TRPR_SepsViewTool m_SepsViewTool;
    XCHG_FlyoutToolBar m_Flyout;
    XCHG_ToolButtonTool m_TrapViewerButton;
    XCHG_ToolButtonTool m_TrapEditorButton;
    XCHG_ToolButtonTool m_AdvTrapEditorButton;
    XCHG_ToolButtonTool m_SepsViewButton;
    XCHG_ToolButtonTool m_TesselaButton;
    TTSL_TesselaTool m_TesselaTool;
    std::array<XCHG_ToolButtonTool*, 3> m_ButtonOrder = {nullptr, nullptr, nullptr};
    XCHG_AboutMenuItem m_TrapperAbout;
    XCHG_AboutMenuItem m_SepsViewAbout;
    XCHG_AboutMenuItem m_TesselaAbout;
    XCHG_PluginPreferences m_TrapperPrefs;
    XCHG_PluginPreferences m_TesselaPrefs;
    XCHG_PluginPreferences m_SeparationsPrefs;
    XCHG_PluginPreferences* m_CurrentStore = nullptr;
    // The default trapping parameters that operations start from (no document's).
    TPDF_TrappingParameters m_DefaultTrapping{static_cast<const GLOB_Doc*>(nullptr)};
    TINF_DisplayList m_DisplayList;

    // The binding of the running mode.
    HOST_Word m_BoundPageView = 0;
    std::int32_t m_BoundPageNumber = 0;
    std::int16_t m_BoundPageIndex = 0;
    HOST_Word m_LastFrontDocument = 0;
    std::vector<std::string> m_ColorantNames;
    std::vector<CPDF_Color> m_ColorantColors;
    // Makes the operation lists of the commands; each kind of operation has
    // the title and stop-button label of its progress.
    TINF_OperationFactory m_OperationFactory;

    XCHG_FreebieAboutDialog m_TrapperAboutBox;
    XCHG_FreebieAboutDialog m_SepsViewAboutBox;
    XCHG_FreebieAboutDialog m_TesselaAboutBox;
    TRPR_ToolMode m_CurrentMode = TRPR_kNoToolMode;
    TRPR_ToolMode m_PreviousMode = TRPR_kNoToolMode;

    XCHG_AVMenuObj* m_HelpSubMenu = nullptr;
    XCHG_AVMenuItemObj* m_HelpSubMenuItem = nullptr;
    XCHG_HelpMenuItem m_TrapperHelp;
    XCHG_HelpMenuItem m_QuickStartHelp;
    XCHG_HelpMenuItem m_SepsViewHelp;
    XCHG_HelpMenuItem m_TesselaHelp;

    MenuItem* m_PreferencesItem = nullptr;
    MenuItem* m_TesselaPreferencesItem = nullptr;
    MenuItem* m_TrapViewerItem = nullptr;
    MenuItem* m_TrapEditorItem = nullptr;
    MenuItem* m_AdvTrapEditorItem = nullptr;
    MenuItem* m_SeparatorItem = nullptr;
    MenuItem* m_SepsViewItem = nullptr;
    MenuItem* m_TileItem = nullptr;
    MenuItem* m_TesselaItem = nullptr;
    XCHG_AVMenuObj* m_ToolsSubMenu = nullptr;
    XCHG_AVMenuItemObj* m_ToolsSubMenuItem = nullptr;

    std::array<HOST_Callback, 9> m_NotificationCallbacks = {};
    bool m_ScreenScanFailed = false;
    bool m_ScreensChanged = true;
    bool m_Saving = false;

    // --- windows of the tool modes ---
    void CreateToolModeWindows(const GLOB_Object& user);
    void SubscribeTrapEditor();
    void SubscribePropertiesDialog();
    void SubscribeSeparationsDialog();
    void ShowToolModeWindows();
    void LoadModeParameters(const GLOB_Object& user);
    std::map<std::type_index, WindowMessageHook> m_WindowMessageHooks;
    std::unique_ptr<TRPR_TrapSetDialogHost> m_TrapSetDialogs;
    std::unique_ptr<TRPR_TrapEditorDialog> m_TrapEditor;
    std::unique_ptr<TRPR_PropertiesDialog> m_PropertiesDialog;
    std::unique_ptr<TRPR_ProgressMonitorDialog> m_ProgressMonitor;
    std::unique_ptr<TRPR_SeparationsDialog> m_SeparationsDialog;
};

// The plug-in object of this library, built on the first call and destroyed
// at process exit.
XCHG_Plugin* XCHG_GetPluginObject();
