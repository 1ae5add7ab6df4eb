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

#include "CPDF/colour/CPDF_Color.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_MessageTarget.h"
#include "TINF/TINF_DisplayList.h"
#include "TINF/TINF_ObjectsAtXYInterface.h"
#include "TINF/TINF_OperationFactory.h"
#include "TINF/TINF_OperationResults.h"
#include "TINF/TINF_PagePropertiesInterface.h"
#include "TINF/TINF_PageState.h"
#include "TPDF/selection/TPDF_ObjectKeyBase.h"
#include "TPDF/selection/TPDF_SelectionList.h"
#include "TPDF/page/TPDF_SeparatedPage.h"
#include "TPDF/parameters/TPDF_TrappingInfo.h"
#include "TPDF/parameters/TPDF_TrappingParameters.h"
#include "TRPR/tools/TRPR_AdvTrapEditorTool.h"
#include "TRPR/dialogs/TRPR_KeepAwayDialog.h"
#include "TRPR/dialogs/TRPR_ProgressMonitorDialog.h"
#include "TRPR/editor/TRPR_PropertiesDialog.h"
#include "TRPR/editor/TRPR_SeparationsDialog.h"
#include "TRPR/tools/TRPR_SepsViewTool.h"
#include "TRPR/TRPR_ToolMode.h"
#include "TRPR/editor/TRPR_TrapEditorDialog.h"
#include "TRPR/tools/TRPR_TrapEditorTool.h"
#include "TRPR/dialogs/TRPR_TrapSetDialogHost.h"
#include "TRPR/tools/TRPR_TrapViewerTool.h"
#include "TRPR/core/TRPR_UndoHistory.h"
#include "TRPR/screening/TTSL_PropertiesDialog.h"
#include "TRPR/screening/TTSL_TesselaTool.h"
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
#include <set>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

class CPDF_Page;
class TRPR_ApplyPropertiesMsg;
class TRPR_ApplyTrapPathEditMsg;
class TRPR_DebugTrapMsg;
class TRPR_DeleteScreensMsg;
class TRPR_DeleteTrapsMsg;
class TRPR_PanZoomMsg;
class TRPR_PropertiesEditorCloseMsg;
class TRPR_PropertiesEditorMsg;
class TRPR_RevertPropertiesMsg;
class TRPR_SelectByPositionMsg;
class TRPR_SelectByPropertyMsg;
class TRPR_SelectTrapsOrBordersMsg;
class TRPR_SeparationViewerCloseMsg;
class TRPR_SeparationViewerMsg;
class TRPR_TrapEditorActivatedMsg;
class TRPR_TrapEditorCloseMsg;
class TRPR_UndoRedoOperationMsg;
class TRPR_UpdateSeparationsMsg;
class TRPR_VisibleSeparationsMsg;
class TSHR_PropertiesDialog;
class TSHR_PropertiesEditorHighlightGrpMsg;
class TTSL_ApplyPageScreenMsg;
class TTSL_ApplyPropertiesMsg;
class TTSL_ContextMenuSelectMsg;
class TTSL_PropertiesEditorCloseMsg;
class TTSL_RevertPropertiesMsg;
class GLIB_Message;
class TRPR_PerformOperationMsg;
class TRPR_TrapEditorDialog;

class TRPR_Plugin : public XCHG_Plugin,
                    public TINF_ObjectsAtXYInterface,
                    public TINF_PagePropertiesInterface,
                    public GLIB_MessageTarget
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
    TTSL_PropertiesDialog* GetScreeningDialog() const { return m_ScreeningDialog.get(); }
    TRPR_ProgressMonitorDialog* GetProgressMonitor() const { return m_ProgressMonitor.get(); }
    TRPR_TrapSetDialogHost* GetTrapSetDialogs() const { return m_TrapSetDialogs.get(); }
    // Loads the trap-set file as the default trapping parameters; false when
    // it cannot be read.
    bool LoadDefaultTrapSet(const std::string& path, bool showErrors);
    // The tool modes subscribe the plug-in to every message of the mode's
    // windows. A message goes to the hook set for its class here, else to
    // the plug-in's own handler of it (none: the message is dropped); hooks
    // may be set before or after the windows exist.
    using WindowMessageHook = std::function<void(const GLIB_Message&)>;
    void SetWindowMessageHook(const std::type_info& message, WindowMessageHook hook);
    void ClearWindowMessageHooks() { m_WindowMessageHooks.clear(); }
    // Runs the hook of the message's class, when one is set.
    void ForwardWindowMessage(const GLIB_Message& message);
    // Moves a document window whose top-left corner lies outside the
    // document area back to the area's origin, keeping its size.
    void KeepDocWindowVisible(HOST_Word window);

    // --- operations area: running operations, page queries, page binding ---
    // Page queries of the page view (TINF_ObjectsAtXYInterface).
    void GetObjectsAtXY(const double& x, const double& y, bool includeUnselectable,
                        std::vector<TSIF_ObjectSpec>& objects) override;
    bool GetBoundaryAtXY(const double& x, const double& y, std::vector<TPDF_BoundaryID>& traps,
                         std::vector<TPDF_BoundaryID>& borders, std::vector<int32_t>& firstSide,
                         std::vector<int32_t>& secondSide) override;
    void QuerySelectionAtXY(bool& hasTraps, bool& hasBorders, bool& hasOneSidedGroup) override;
    std::vector<CPDF_Color> GetColorantColors() const override;
    // Page properties of the screening menu (TINF_PagePropertiesInterface):
    // straight to the display list.
    void SetObjectKinds(uint32_t kinds) override;
    std::vector<int32_t> GetCalibrationCurves() const override;
    std::vector<int32_t> GetScreens() const override;
    TPDF_PageScreenInfo GetPageScreenInfo() const override;
    uint32_t GetObjectKinds() const override;

    // The trap editor's page operations: 1 show with other display options,
    // 4 separate, 8 keep away, 10 trap the selection, 11 trap the page.
    void OnPerformOperation(const TRPR_PerformOperationMsg& msg);
    // mode 0 traps the selection, 1 the page; empty when the trap set dialog
    // was cancelled.
    TINF_OperationList MakeTrapOperations(std::int32_t mode, bool prompt, TINF_PageState& state,
                                          TPDF_PageReference& selectionPage);
    bool PromptForTrapSet(std::int32_t mode, TPDF_TrappingInfo& info, bool& recreateDisplayList,
                          bool& deleteExistingTraps);
    // Empty when the keep-away dialog was cancelled.
    TINF_OperationList MakeKeepAwayOperations(bool prompt, TINF_PageState& state, TPDF_PageReference& selectionPage);
    // Runs the list: -1 when every operation completed, kCancelled for a
    // cancelled run, else the index of the operation that stopped.
    std::int32_t RecordOperationResults(const TINF_OperationList& operations, bool withProgress);
    std::int32_t ApplyOperationResults(TINF_PageState& state, TPDF_PageReference& selectionPage,
                                       TPDF_SeparatedPage& separatedPage, TINF_OperationList& operations,
                                       bool notifyHost, bool sepOpNeeded, bool updateSelection, bool isSeparation,
                                       bool useHostViewCentre, bool deferRedraw, bool askBeforeReplacing,
                                       bool withProgress);
    void UpdateEditorFromResults(const TINF_PageState& state, const TPDF_SeparatedPage& separatedPage,
                                 bool useHostViewCentre, bool deferRedraw);
    void UpdateSelectionStatus(const TPDF_PageReference& selectionPage, bool skipCounts, bool noRefresh, bool blink);
    const TINF_OperationResults& GetLastResults() const { return m_LastResults; }
    TRPR_UndoHistory& GetUndoHistory() { return m_UndoHistory; }
    static constexpr std::int32_t kCancelled = 1206003;

    // Binding helpers shared by the handlers.
    void SetSelection(const TPDF_SelectionList& selection, bool askBeforeReplacing, std::int32_t group);
    const TPDF_SelectionList& GetSelection() const { return m_Selection; }
    // A new empty selection for the running mode, sized for the display list.
    TPDF_SelectionList NewSelection() const;
    TPDF_ObjectKeyMaker GetObjectKey() const;
    bool PreparePageForOperation();
    bool ResolveForeignTraps();
    bool ConfirmContoneLineworkDocument();
    // stringId -1 shows nothing.
    void RecoverAfterFailure(std::int32_t stringId);
    // The error box for a failed binding, page check or operation: string
    // 10058 when the page needs colour conversion first, else the report.
    static void ReportFailure(const GLIB_Exception& e);
    void ScanPageScreens();
    bool HasPropertiesDialog() const;
    std::int32_t PickVisibleObject(const std::vector<std::int32_t>& candidates) const;
    // The separations shown in the separations dialog, as plate indexes of
    // the separated page with their display factors.
    void CollectSeparationStates(const TPDF_SeparatedPage& separatedPage, TRPR_SeparationList& list) const;
    // The progress dialog of the runs, made on first use when the mode has none.
    TRPR_ProgressMonitorDialog& GetProgressDialog();
    TINF_DisplayList& DisplayList() { return m_DisplayList; }
    // --- selection and editing commands ---
    // The answers to the messages of the trap editor, its page view, the
    // context menus, the properties editors and the separations dialog.
    // Selections run the selection operations on the current selection list
    // (action 0 replaces it, 1 adds to it); edits run their operations
    // through ApplyOperationResults, which records the undo step.
    void OnSelectByPosition(const TRPR_SelectByPositionMsg& message);
    void OnSelectByProperty(const TRPR_SelectByPropertyMsg& message);
    void OnScreeningContextMenuSelect(const TTSL_ContextMenuSelectMsg& message);
    void OnSelectTrapsOrBorders(const TRPR_SelectTrapsOrBordersMsg& message);
    void OnHighlightGroup(const TSHR_PropertiesEditorHighlightGrpMsg& message);
    void OnDeleteTraps(const TRPR_DeleteTrapsMsg& message);
    void OnDeleteScreens(const TRPR_DeleteScreensMsg& message);
    void OnApplyTrapPathEdit(const TRPR_ApplyTrapPathEditMsg& message);
    void OnApplyProperties(const TRPR_ApplyPropertiesMsg& message);
    void OnScreeningApplyProperties(const TTSL_ApplyPropertiesMsg& message);
    void OnApplyPageScreen(const TTSL_ApplyPageScreenMsg& message);
    void OnRevertProperties(const TRPR_RevertPropertiesMsg& message);
    void OnScreeningRevertProperties(const TTSL_RevertPropertiesMsg& message);
    void OnUndoRedo(const TRPR_UndoRedoOperationMsg& message);
    void OnScreeningUndoRedo(const TRPR_UndoRedoOperationMsg& message);
    void OnDebugTrap(const TRPR_DebugTrapMsg& message);
    void OnSeparationViewer(const TRPR_SeparationViewerMsg& message);
    void OnSeparationViewerClose(const TRPR_SeparationViewerCloseMsg& message);
    void OnPropertiesEditor(const TRPR_PropertiesEditorMsg& message);
    void OnPropertiesEditorClose(const TRPR_PropertiesEditorCloseMsg& message);
    void OnScreeningPropertiesEditorClose(const TTSL_PropertiesEditorCloseMsg& message);
    void OnTrapEditorClose(const TRPR_TrapEditorCloseMsg& message);
    void OnTrapEditorActivated(const TRPR_TrapEditorActivatedMsg& message);
    void OnUpdateSeparations(const TRPR_UpdateSeparationsMsg& message);
    void OnVisibleSeparations(const TRPR_VisibleSeparationsMsg& message);
    void OnPanZoom(const TRPR_PanZoomMsg& message);
    // Whether the next screening edit of the front document marks its page
    // and tells the host: its first edit since it was loaded or saved.
    bool AreScreensChanged() const;
    // Writes the screen assignments that the display list holds and the page
    // lacks. commitWithoutCancel runs it under the progress dialog with its
    // Cancel button off. A failure marks the display list invalid, so later
    // commits do nothing until the page state is built again.
    void CommitPendingScreens(bool commitWithoutCancel);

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
    // The page's colorants in their trapping order: the screening editor's rows.
    std::vector<std::string> m_ColorantOrder;
    // Makes the operation lists of the commands; each kind of operation has
    // the title and stop-button label of its progress.
    TINF_OperationFactory m_OperationFactory;

    XCHG_FreebieAboutDialog m_TrapperAboutBox;
    XCHG_FreebieAboutDialog m_SepsViewAboutBox;
    XCHG_FreebieAboutDialog m_TesselaAboutBox;
    TRPR_ToolMode m_CurrentMode = TRPR_kNoToolMode;
    TRPR_ToolMode m_PreviousMode = TRPR_kNoToolMode;
    // The makers of the selection's group keys: by element type and colour
    // in the trapper modes, by kind, colour and screen while screening.
    TPDF_ObjectKeyMaker m_TrapObjectKey;
    TPDF_ObjectKeyMaker m_ScreenObjectKey;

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
    // The documents given a screening edit since they were loaded or saved.
    std::set<HOST_Word> m_ScreensEditedDocs;
    // After a screening edit of the front document.
    void NoteScreensEdited();
    bool m_Saving = false;

    // --- windows of the tool modes ---
    void CreateToolModeWindows(const GLOB_Object& user);
    void SubscribeTrapEditor();
    void SubscribePropertiesDialog();
    void SubscribeScreeningDialog();
    void SubscribeSeparationsDialog();
    void ShowToolModeWindows();
    void LoadModeParameters(const GLOB_Object& user);
    // Destroys every window of the tool modes, the progress monitor included
    // (at unload, while the dialog manager still exists).
    void ReleaseToolModeWindows();
    std::map<std::type_index, WindowMessageHook> m_WindowMessageHooks;
    std::unique_ptr<TRPR_TrapSetDialogHost> m_TrapSetDialogs;
    std::unique_ptr<TRPR_TrapEditorDialog> m_TrapEditor;
    // Released through the editors' base: the close message may end the mode
    // from inside the editor's own notification.
    std::unique_ptr<TTSL_PropertiesDialog, TSHR_PropertiesDialog::Deleter> m_ScreeningDialog;
    std::unique_ptr<TRPR_PropertiesDialog, TSHR_PropertiesDialog::Deleter> m_PropertiesDialog;
    std::unique_ptr<TRPR_ProgressMonitorDialog> m_ProgressMonitor;
    std::unique_ptr<TRPR_SeparationsDialog> m_SeparationsDialog;

    // --- operations area ---
    TPDF_SelectionList m_Selection;
    TINF_OperationResults m_LastResults;
    TRPR_UndoHistory m_UndoHistory{25};
    std::unique_ptr<TRPR_KeepAwayDialog> m_KeepAwayDialog;
    // The page state of the bound page as last shown.
    TINF_PageState m_PageState;
    TRPR_TrapSetDialogHost& GetTrapSetDialogHost();
    TINF_PageState CurrentPageState() const;
    // Puts back the page kept in the memento of the mode (screening or trapping).
    void RestoreMementoOf(const TINF_OperationResults& entry);
    // Shows the front page with the display options in force (a new base
    // page when they need one).
    void ShowFrontPage(bool keepView);
    // Tells the host that the page of the front page view changed.
    void NotifyFrontPageChanged(bool redraw);
    // The trap editor's part in a run.
    TINF_PageState EditorPageState() const;
    void EditorShowProcessingText(bool processing);
    std::int32_t EditorRunOperations(const TINF_OperationList& operations, TINF_OperationResults& results);
    bool EditorSeparationViewerOn() const;
    void EditorSwitchSeparationViewerOff();
    void EditorEnableSeparations(bool enabled);
    void EditorSetSeparations(const std::vector<std::string>& names);
    TPDF_SeparatedPage EditorSeparatedPage(const TPDF_SeparatedPage& fallback) const;
    void EditorClearTrapPath();
    void EditorSyncDisplayOptions();
    void EditorSetSelection(const TPDF_PageReference& selectionPage, std::int32_t objects, std::int32_t traps,
                            std::int32_t boundaries, bool trapEditable, bool noRefresh, bool blink, bool pageHasScreens,
                            bool selectionHasScreens);
    void QueryViewGeometry(double visibleRect[4], double& selectionDistance) const;
    // The display list has a built engine, after the page checks when needed.
    bool EnsureEngine();
    // The point lies within the box of the bound page.
    bool IsOnBoundPage(double x, double y) const;

    // --- selection and editing commands ---
    // Routes the selection and editing messages of the mode's windows here.
    void RegisterSelectionHandlers();
    // Runs an edit or selection handler: a library failure is reported and
    // recovered from; anything else is recovered from and passed on.
    void GuardEditingHandler(const std::function<void()>& body);
    // A new empty selection list, without telling the properties editor.
    void ResetSelection();
    // The trap editor's page state; an empty one without a trap editor.
    TINF_PageState TrapEditorPageState() const;
    // The page whose overlay shows the selection in the trap editor.
    TPDF_PageReference EditorSelectionPage() const;
    bool IsSeparationViewerOn() const;
    void ClearDrawnTrapPath();
    // The screening properties editor while the screening mode runs.
    TSHR_PropertiesDialog* ScreeningEditor() const;
    void GiveScreeningEditorPageScreen();
    // The page's screening and colorants for the screening editor, on entering a page.
    void GiveScreeningEditorPage();
    // "ScreensHaveChange" on the page when the screens-changed flag is set.
    void MarkScreensChanged();
    // Selection status with counts, then the properties editor (asking first).
    void RefreshAfterSelection(const TPDF_PageReference& selectionPage, bool screeningEditor);
};

// The plug-in object of this library, built on the first call and destroyed
// at process exit.
XCHG_Plugin* XCHG_GetPluginObject();
