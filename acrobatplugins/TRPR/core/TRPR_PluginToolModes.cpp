// The tool modes of the plug-in object: starting and ending a mode, saving
// the settings of its windows, and the binding to the front document's page.

#include "ADMW/ADMW_Utils.h"
#include "GLIB/GLIB_Exception.h"
#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/document/CPDF_PDFL_Impl.h"
#include "CPDF/document/CPDF_Page.h"
#include "GLIB/GLIB_Log.h"
#include "TPDF/parameters/TPDF_DeviceColorant.h"
#include "TPDF/page/TPDF_GetPageTrappingInfo.h"
#include "TRPR/core/TRPR_HostHelpers.h"
#include "TRPR/core/TRPR_Plugin.h"
#include "TSIF/TSIF_Read.h"
#include "XCHG/XCHG_AVCalls5.h"
#include "XCHG/XCHG_LocaleLibrary.h"
#include "XCHG/XCHG_Utils.h"
#include "GFIL/GFIL_FileSpec.h"
#include "GLIB/GLIB_Callback.h"
#include "TPDF/page/TPDF_HdagTools.h"
#include "TRPR/messages/TRPR_ApplyPropertiesMsg.h"
#include "TRPR/messages/TRPR_ApplyTrapPathEditMsg.h"
#include "TRPR/messages/TRPR_DebugTrapMsg.h"
#include "TRPR/messages/TRPR_DeleteScreensMsg.h"
#include "TRPR/messages/TRPR_DeleteTrapsMsg.h"
#include "TRPR/dialogs/TRPR_ModalTrapSetDialog.h"
#include "TRPR/messages/TRPR_PanZoomMsg.h"
#include "TRPR/messages/TRPR_PerformOperationMsg.h"
#include "TRPR/TRPR_Preferences.h"
#include "TRPR/messages/TRPR_PropertiesEditorCloseMsg.h"
#include "TRPR/messages/TRPR_PropertiesEditorMsg.h"
#include "TRPR/messages/TRPR_RevertPropertiesMsg.h"
#include "TRPR/messages/TRPR_SelectByPositionMsg.h"
#include "TRPR/messages/TRPR_SelectByPropertyMsg.h"
#include "TRPR/messages/TRPR_SelectTrapsOrBordersMsg.h"
#include "TRPR/messages/TRPR_SeparationViewerCloseMsg.h"
#include "TRPR/messages/TRPR_SeparationViewerMsg.h"
#include "TRPR/messages/TRPR_TrapEditorActivatedMsg.h"
#include "TRPR/messages/TRPR_TrapEditorCloseMsg.h"
#include "TRPR/messages/TRPR_UndoRedoOperationMsg.h"
#include "TRPR/messages/TRPR_UpdateSeparationsMsg.h"
#include "TRPR/messages/TRPR_VisibleSeparationsMsg.h"
#include "TRPR/dialogs/TRPR_WarningDialog.h"
#include "TRPR/messages/TSHR_PropertiesEditorHighlightGrpMsg.h"
#include "TRPR/screening/TTSL_ApplyPageScreenMsg.h"
#include "TRPR/screening/TTSL_ApplyPropertiesMsg.h"
#include "TRPR/screening/TTSL_ContextMenuSelectMsg.h"
#include "TRPR/screening/TTSL_PropertiesEditorCloseMsg.h"
#include "TRPR/screening/TTSL_RevertPropertiesMsg.h"

namespace
{
// Log lines and exceptions of the plug-in object name its class.
constexpr const char* kSourceName = "TRPR_Plugin";

// Host preference: the Smooth Line Art display option.
constexpr HOST_Word kSmoothLineArtPref = 83;
constexpr unsigned kSmoothLineArtQuestion = 10060;
constexpr unsigned kScreenFileReloaded = 12036;
constexpr unsigned kScreenFileUnreadable = 12031;
constexpr unsigned kScreenFileInvalidEntries = 12032;
constexpr unsigned kTrapSetNotLoaded = 10055;
constexpr unsigned kUsingDefaultTrapping = 10056;

// The screen-system descriptions beside the plug-in, read at each start of
// the screening mode. A missing file throws the file layer's exception.
void LoadScreeningDefinitions()
{
    std::string path = XCHG_GetPluginDirectory() + "Tessela.sif";
    bool first = false;
    if (TRPR_FileChangedSinceLastLoad(path, first) && !first)
    {
        ADMW_ResetResourceContext();
        ADMW_AlertNote(TRPR_FormatWithText(kScreenFileReloaded, path).c_str());
    }
    bool invalidEntries = false;
    if (!TSIF_ReadScreeningDefinitions(path, invalidEntries))
        TRPR_ShowErrorText(TRPR_FormatWithText(kScreenFileUnreadable, path));
    if (invalidEntries)
        TRPR_ShowErrorText(TRPR_FormatWithText(kScreenFileInvalidEntries, path));
}
}  // namespace

XCHG_PluginPreferences& TRPR_Plugin::StoreOfMode(TRPR_ToolMode mode)
{
    if (TRPR_IsSeparationViewerMode(mode))
        return m_SeparationsPrefs;
    if (TRPR_IsScreeningMode(mode))
        return m_TesselaPrefs;
    return m_TrapperPrefs;
}

void TRPR_Plugin::SetActiveHostTool(HOST_ToolRecord* tool) { XCHG_AVCall21(tool, 1); }

void TRPR_Plugin::StartToolMode(TRPR_ToolMode mode, TRPR_ViewTool* tool)
{
    ADMW_ResetResourceContext();
    m_PreviousMode = m_CurrentMode;
    m_CurrentMode = mode;
    m_CurrentStore = &StoreOfMode(mode);

    if (TRPR_IsTrapperMode(mode) || TRPR_IsScreeningMode(mode))
    {
        if (XCHG_AVCall31(kSmoothLineArtPref) == 1)
        {
            if (!ADMW_AskWarningID(kSmoothLineArtQuestion))
            {
                SetActiveHostTool(reinterpret_cast<HOST_ToolRecord*>(XCHG_AVCall20()));
                return;
            }
            XCHG_AVCall32(kSmoothLineArtPref, 0);
        }
    }

    bool restart = false;
    bool switching = false;
    if (!m_RunningTool)
    {
        if (XCHG_IsHostVersionAbove5())
            CloseToolModeDialogs(true);
    }
    else if (m_RunningTool == tool)
    {
        if (m_Running)
            return;
        restart = true;
    }
    else if (tool == &m_SepsViewTool)
    {
        // The separation viewer's tool toggles the separations dialog of the
        // running mode; the running tool becomes the active one again.
        if (m_TrapEditor)
            m_TrapEditor->SendSeparationViewerMsg(!AreSeparationsShown(), false, true);
        SetActiveHostTool(m_RunningTool->GetRecord());
        return;
    }
    else
    {
        // The screening mode being left writes its applied screens into the
        // page before its windows go.
        if (TRPR_IsScreeningMode(m_PreviousMode))
        {
            m_CurrentMode = m_PreviousMode;
            CommitPendingScreens(false);
            m_CurrentMode = mode;
        }
        if (HOST_Word document = XCHG_AVCall12())
            SaveDocWindowRect(document, StoreOfMode(m_PreviousMode));
        CloseToolModeDialogs(true);
        switching = true;
    }

    if (TRPR_IsScreeningMode(mode))
    {
        try
        {
            LoadScreeningDefinitions();
        }
        catch (...)
        {
            // The old mode's windows are gone: it ends here, and the caller
            // reports the failure.
            if (switching)
            {
                m_Running = false;
                m_RunningTool = nullptr;
                m_PreviousMode = m_CurrentMode;
                m_CurrentMode = TRPR_kNoToolMode;
                SetActiveHostTool(reinterpret_cast<HOST_ToolRecord*>(XCHG_AVCall20()));
            }
            throw;
        }
    }

    m_RunningTool = tool;

    GLOB_Object user = m_CurrentStore->Get("User");
    if (user.IsEmpty() || user.GetType() != GLOB_TypeDict)
        user = m_CurrentStore->GetDoc().NewDict();
    bool firstUse = false;
    if (TRPR_IsTrapperMode(mode))
    {
        std::string units = NameEntry(user, "Units");
        if (!units.empty())
            ADMW_SetUnits(ADMW_TextToUnits(units));
        else
        {
            ADMW_SetUnits(ADMW_kPoints);
            firstUse = true;
        }
    }
    GLOB_Object trapEdit = m_CurrentStore->Get("TrapEdit");
    if (trapEdit.IsEmpty() || trapEdit.GetType() != GLOB_TypeDict || trapEdit.Get("PosX").IsEmpty())
        firstUse = true;
    user.PutInteger("DefaultTool", static_cast<std::int32_t>(mode));

    if (!restart)
        ApplyDocWindowRect(true, true);
    if (!XCHG_IsHostVersionAbove5())
        SetArrangeItemTitle(TRPR_IsSeparationViewerMode(mode) ? 10033 : (TRPR_IsScreeningMode(mode) ? 12012 : 10032));

    try
    {
        CreateToolModeWindows(user);
        LoadModeParameters(user);
        m_ScreenScanFailed = false;
        RebuildPageState();
        if (IsScreeningMode() && m_ScreenScanFailed)
        {
            EndToolMode(false);
            return;
        }
        ShowToolModeWindows();
        if (!SetToCurrentPage(false))
        {
            EndToolMode(false);
            return;
        }
        m_Running = true;
        if (firstUse)
            ArrangeWindows();
    }
    catch (const GLIB_Exception& e)
    {
        // A failed binding: a page whose colours need converting first says so.
        ReportFailure(e);
        EndToolMode(false);
        return;
    }

    if (IsScreeningMode() && m_TrapEditor)
    {
        const TPDF_PageReference page = m_TrapEditor->GetPageState().page;
        if (page.IsValid() && TPDF_HdagTools(page.GetPageObject()).IsTrapped())
        {
            TRPR_WarningDialog warning;
            if (!warning.ShowWarning(TRPR_WarningDialog::kScreeningTrappedPage))
                EndToolMode(false);
        }
    }
}

void TRPR_Plugin::EndToolMode(bool commitWithoutCancel)
{
    // What the screening editor applied is written into the page before the mode goes.
    if (IsScreeningMode())
        CommitPendingScreens(commitWithoutCancel);
    m_Running = false;
    m_PreviousMode = m_CurrentMode;
    m_CurrentMode = TRPR_kNoToolMode;
    if (m_RunningTool)
    {
        HOST_Word document = XCHG_AVCall12();
        if (HOST_Word pageView = document ? XCHG_AVCall49(document) : 0)
            m_RunningTool->EraseTrackRect(pageView);
        m_RunningTool = nullptr;
    }
    RestoreWindows();
    CloseToolModeDialogs(false);
    SetActiveHostTool(reinterpret_cast<HOST_ToolRecord*>(XCHG_AVCall20()));
}

void TRPR_Plugin::CloseToolModeDialogs(bool destroy)
{
    SaveToolModeSettings();
    m_TrapSetDialogs.reset();
    auto close = [&](auto& dialog) {
        if (!dialog)
            return;
        if (!XCHG_IsHostVersionAbove5() || destroy)
        {
            dialog->DestroyDialog();
            dialog.reset();
        }
        else if (dialog->GetDialogRef())
            ADM_DialogShow(dialog->GetDialogRef(), false);
    };
    close(m_TrapEditor);
    close(m_ScreeningDialog);
    close(m_PropertiesDialog);
    close(m_SeparationsDialog);
    for (TRPR_ViewTool* tool : {static_cast<TRPR_ViewTool*>(&m_TrapViewerTool),
                                static_cast<TRPR_ViewTool*>(&m_TrapEditorTool),
                                static_cast<TRPR_ViewTool*>(&m_AdvTrapEditorTool),
                                static_cast<TRPR_ViewTool*>(&m_SepsViewTool),
                                static_cast<TRPR_ViewTool*>(&m_TesselaTool)})
        tool->SetTrapEditor(nullptr);
}

void TRPR_Plugin::SaveToolModeSettings()
{
    if (m_PreviousMode == TRPR_kNoToolMode)
        return;
    XCHG_PluginPreferences& store = StoreOfMode(m_PreviousMode);
    if (m_TrapEditor && m_TrapEditor->GetDialogRef())
        m_TrapEditor->SaveSettings(store);
    if (m_SeparationsDialog && m_SeparationsDialog->GetDialogRef())
        m_SeparationsDialog->SaveSettings(store);
    if (m_TrapSetDialogs)
        m_TrapSetDialogs->SaveSettings(m_TrapperPrefs);
    if (m_ScreeningDialog && m_ScreeningDialog->GetDialogRef())
        m_ScreeningDialog->SaveSettings(m_TesselaPrefs);
    if (m_PropertiesDialog && m_PropertiesDialog->GetDialogRef())
        m_PropertiesDialog->SaveSettings(m_TrapperPrefs);
    if ((m_PreviousMode & 0xFFFF00u) == 0)
    {
        GLOB_Object user = m_TrapperPrefs.Get("User");
        if (user.IsEmpty() || user.GetType() != GLOB_TypeDict)
            user = m_TrapperPrefs.GetDoc().NewDict();
        user.PutCopied("Units", m_TrapperPrefs.GetDoc().NewName(ADMW_UnitsToText(ADMW_GetUnits())));
        user.PutCopied(TRPR_kDisabledWarningsKey, TRPR_CopyPrefDict(TRPR_GetWarningPrefs()));
        m_TrapperPrefs.SetObject("User", user);
    }
    m_TrapperPrefs.Save();
    m_TesselaPrefs.Save();
    m_SeparationsPrefs.Save();
}

// --- binding ---

TPDF_TrappingInfo TRPR_Plugin::GetPageTrappingInfo(const CPDF_Page& page) const
{
    return TPDF_GetPageTrappingInfo(page, m_DefaultTrapping);
}

void TRPR_Plugin::SetColorantTable(const TPDF_TrappingInfo& info)
{
    TPDF_ColorantDetails details = info.GetTrappingDetails();
    m_ColorantNames = details.GetColorantNames();
    m_ColorantOrder = details.GetTrapOrder();
    m_ColorantColors.clear();
    for (const std::string& name : m_ColorantNames)
        m_ColorantColors.push_back(details.FindColorant(name).GetDeviceColor());
}

void TRPR_Plugin::RebuildPageState()
{
    HOST_Word document = XCHG_AVCall12();
    HOST_Word pageView = document ? XCHG_AVCall49(document) : 0;
    if (!pageView)
        return;
    CPDF_Doc doc = CPDF_WrapPDDoc(XCHG_AVCall48(document));
    std::int32_t pageIndex = static_cast<std::int32_t>(XCHG_AVCall112(pageView));
    CPDF_Page page = doc.GetPage(static_cast<std::uint32_t>(pageIndex));
    TPDF_TrappingInfo info = GetPageTrappingInfo(page);
    TPDF_TrappingParameters parameters = info.GetTrapParams();
    std::int32_t raster = IsScreeningMode() ? 2 : parameters.GetBitmapTrapping();
    m_DisplayList = TINF_DisplayList(doc, pageIndex, info.GetTrappingDetails(), raster,
                                     parameters.GetComplexBitmapTimeout());
    if (IsScreeningMode())
    {
        ScanPageScreens();
        if (m_ScreenScanFailed)
            return;
    }
    m_Selection = NewSelection();
    SetColorantTable(info);
}

std::int16_t TRPR_Plugin::GetCurrentPageIndex() const
{
    HOST_Word document = XCHG_AVCall12();
    HOST_Word pageView = document ? XCHG_AVCall49(document) : 0;
    return pageView ? static_cast<std::int16_t>(XCHG_AVCall112(pageView)) : std::int16_t(0);
}

bool TRPR_Plugin::SetToCurrentPage(bool keepView)
{
    HOST_Word document = XCHG_AVCall12();
    if (!document)
    {
        GLIB_LogMessage(GLIB_LOG_WARNING, "avDoc was null in TRPR_Plugin::SetToCurrentPage.", kSourceName, __LINE__);
        return true;
    }
    HOST_Word pageView = XCHG_AVCall49(document);
    m_BoundPageView = pageView;
    if (!pageView)
    {
        GLIB_LogMessage(GLIB_LOG_WARNING, "avPageView was null in TRPR_Plugin::SetToCurrentPage.", kSourceName,
                        __LINE__);
        return true;
    }
    m_BoundPageNumber = static_cast<std::int32_t>(XCHG_AVCall112(pageView));
    m_BoundPageIndex = GetCurrentPageIndex();
    m_UndoHistory.Clear();
    m_PageState.page = TPDF_PageReference(CPDF_WrapPDDoc(XCHG_AVCall48(document)), m_BoundPageIndex);
    m_PageState.displayPage = TPDF_DisplayPageReference();
    if (m_PropertiesDialog && TRPR_IsTrapperMode(m_CurrentMode))
    {
        // The properties editor shows the selection in the page's colorants.
        const TPDF_TrappingInfo info = GetPageTrappingInfo(m_PageState.page.GetPageObject());
        m_PropertiesDialog->SetSelection(m_Selection, true, -1);
        m_PropertiesDialog->SetPageColorants(info.GetTrappingDetails(), m_ColorantNames, m_ColorantColors);
        m_PropertiesDialog->SetDefaultTrapping(info.GetTrapParams());
    }
    // The palette lists the bound page's separations, every one shown.
    if (m_SeparationsDialog)
        m_SeparationsDialog->SetSeparations(
            GetPageTrappingInfo(m_PageState.page.GetPageObject()).GetTrappingDetails().GetTrapOrder(), m_ColorantNames,
            m_ColorantColors);
    if (!m_TrapEditor)
        return true;
    try
    {
        ShowFrontPage(keepView);
    }
    catch (const GLIB_Exception& e)
    {
        ReportFailure(e);
        RebuildPageState();
        if (IsScreeningMode() && m_ScreenScanFailed)
        {
            EndToolMode(false);
            return false;
        }
        ShowFrontPage(keepView);
    }
    GiveScreeningEditorPage();
    return true;
}

// --- windows of the tool modes ---

namespace
{
// Delivers one message class of a window to the plug-in's hook for it. It
// registers the plug-in as the target, so that the plug-in's subscriptions
// end with it or with the window, whichever goes first.
template <class Msg>
class iTRPR_HookCallback : public GLIB_CallbackBase
{
public:
    explicit iTRPR_HookCallback(TRPR_Plugin* plugin) : m_Plugin(plugin) {}
    void Attach(const GLIB_MessageDispatcher& dispatcher) override { m_Plugin->AddDispatcher(dispatcher); }
    void Detach(const GLIB_MessageDispatcher& dispatcher) override { m_Plugin->RemoveDispatcher(dispatcher); }
    bool Accepts(const GLIB_Message& message) const override { return typeid(message) == typeid(Msg); }
    void Invoke(const GLIB_Message& message) override { m_Plugin->ForwardWindowMessage(message); }
    bool BelongsTo(const GLIB_MessageTarget* target) const override
    {
        return static_cast<const GLIB_MessageTarget*>(m_Plugin) == target;
    }

private:
    TRPR_Plugin* m_Plugin;
};

template <class Msg>
void Subscribe(GLIB_Observable& window, TRPR_Plugin* plugin)
{
    window.AddCallback(GLIB_NEW iTRPR_HookCallback<Msg>(plugin));
}

// Creates the window's dialog; a window that the dialog manager does not make
// is deleted again and reported with code 1000.
template <class Dialog, class Delete>
void CreateWindow(std::unique_ptr<Dialog, Delete>& window, const char* name, std::int32_t resource, const char* failure)
{
    if (!window)
        throw GLIB_Exception(1000, failure, kSourceName, __LINE__);
    if (!window->Create(XCHG_GetPluginModule(), name, resource, window->GetStyle()))
    {
        window.reset();
        throw GLIB_Exception(1000, failure, kSourceName, __LINE__);
    }
}
}  // namespace

void TRPR_Plugin::SetWindowMessageHook(const std::type_info& message, WindowMessageHook hook)
{
    m_WindowMessageHooks[std::type_index(message)] = std::move(hook);
}

void TRPR_Plugin::ForwardWindowMessage(const GLIB_Message& message)
{
    auto found = m_WindowMessageHooks.find(std::type_index(typeid(message)));
    if (found != m_WindowMessageHooks.end() && found->second)
        found->second(message);
    else if (typeid(message) == typeid(TRPR_PerformOperationMsg))
        OnPerformOperation(static_cast<const TRPR_PerformOperationMsg&>(message));
}

void TRPR_Plugin::SubscribeTrapEditor()
{
    TRPR_TrapEditorDialog& editor = *m_TrapEditor;
    Subscribe<TRPR_TrapEditorCloseMsg>(editor, this);
    Subscribe<TRPR_TrapEditorActivatedMsg>(editor, this);
    Subscribe<TRPR_PanZoomMsg>(editor, this);
    Subscribe<TRPR_VisibleSeparationsMsg>(editor, this);
    Subscribe<TRPR_SeparationViewerMsg>(editor, this);
    Subscribe<TRPR_PerformOperationMsg>(editor, this);
    if (TRPR_IsSeparationViewerMode(m_CurrentMode))
        return;
    Subscribe<TTSL_ContextMenuSelectMsg>(editor, this);
    Subscribe<TRPR_SelectByPositionMsg>(editor, this);
    Subscribe<TRPR_SelectByPropertyMsg>(editor, this);
    Subscribe<TRPR_PropertiesEditorMsg>(editor, this);
    Subscribe<TRPR_DeleteTrapsMsg>(editor, this);
    Subscribe<TRPR_DeleteScreensMsg>(editor, this);
    Subscribe<TRPR_SelectTrapsOrBordersMsg>(editor, this);
    Subscribe<TRPR_DebugTrapMsg>(editor, this);
    Subscribe<TRPR_UndoRedoOperationMsg>(editor, this);
    Subscribe<TRPR_ApplyTrapPathEditMsg>(editor, this);
}

void TRPR_Plugin::SubscribePropertiesDialog()
{
    Subscribe<TRPR_RevertPropertiesMsg>(*m_PropertiesDialog, this);
    Subscribe<TRPR_ApplyPropertiesMsg>(*m_PropertiesDialog, this);
    Subscribe<TRPR_PropertiesEditorCloseMsg>(*m_PropertiesDialog, this);
    Subscribe<TSHR_PropertiesEditorHighlightGrpMsg>(*m_PropertiesDialog, this);
}

void TRPR_Plugin::SubscribeScreeningDialog()
{
    Subscribe<TTSL_RevertPropertiesMsg>(*m_ScreeningDialog, this);
    Subscribe<TTSL_ApplyPropertiesMsg>(*m_ScreeningDialog, this);
    Subscribe<TTSL_ApplyPageScreenMsg>(*m_ScreeningDialog, this);
    Subscribe<TTSL_PropertiesEditorCloseMsg>(*m_ScreeningDialog, this);
    Subscribe<TSHR_PropertiesEditorHighlightGrpMsg>(*m_ScreeningDialog, this);
}

void TRPR_Plugin::SubscribeSeparationsDialog()
{
    Subscribe<TRPR_UpdateSeparationsMsg>(*m_SeparationsDialog, this);
    Subscribe<TRPR_SeparationViewerCloseMsg>(*m_SeparationsDialog, this);
}

void TRPR_Plugin::CreateToolModeWindows(const GLOB_Object& user)
{
    const TRPR_ToolMode mode = m_CurrentMode;
    if (TRPR_IsTrapperMode(mode) && !m_TrapSetDialogs)
    {
        m_TrapSetDialogs = std::make_unique<TRPR_TrapSetDialogHost>();
        m_TrapSetDialogs->Create(mode);
        m_TrapSetDialogs->RestoreSettings(*m_CurrentStore);
    }
    if (!m_TrapEditor)
    {
        TRPR_TrapEditorDialog::RegisterResource();
        m_TrapEditor = std::make_unique<TRPR_TrapEditorDialog>(mode, this, this);
        CreateWindow(m_TrapEditor, "VAXO:TrapEditor", TRPR_TrapEditorDialog::kResourceID,
                     "Failed to create trap editor dialog.");
        m_TrapEditor->RestoreSettings(*m_CurrentStore);
        m_TrapEditor->ApplySettings(user);
        SubscribeTrapEditor();
        for (TRPR_ViewTool* tool : {static_cast<TRPR_ViewTool*>(&m_TrapViewerTool),
                                    static_cast<TRPR_ViewTool*>(&m_TrapEditorTool),
                                    static_cast<TRPR_ViewTool*>(&m_AdvTrapEditorTool),
                                    static_cast<TRPR_ViewTool*>(&m_SepsViewTool),
                                    static_cast<TRPR_ViewTool*>(&m_TesselaTool)})
            tool->SetTrapEditor(m_TrapEditor.get());
    }
    if (TRPR_IsScreeningMode(mode))
    {
        if (!m_ScreeningDialog)
        {
            m_ScreeningDialog.reset(new TTSL_PropertiesDialog(mode));
            CreateWindow(m_ScreeningDialog, "VAXO:PropertiesDialog", TTSL_PropertiesDialog::kResourceID,
                         "Failed to create tessela properties dialog.");
            SubscribeScreeningDialog();
        }
    }
    else if (TRPR_IsTrapperMode(mode) && !m_PropertiesDialog)
    {
        m_PropertiesDialog.reset(new TRPR_PropertiesDialog(mode));
        CreateWindow(m_PropertiesDialog, "VAXO:PropertiesDialog", TRPR_PropertiesDialog::kResourceID,
                     "Failed to create properties dialog.");
        SubscribePropertiesDialog();
    }
    if (!m_ProgressMonitor)
    {
        m_ProgressMonitor = std::make_unique<TRPR_ProgressMonitorDialog>();
        TRPR_ProgressMonitorDialog::RegisterResource();
        CreateWindow(m_ProgressMonitor, "VAXO:ProgressDialog", TRPR_ProgressMonitorDialog::kDialogID,
                     "Failed to create progress monitor dialog.");
        ADM_DialogShow(m_ProgressMonitor->GetDialogRef(), false);
    }
    if (!m_SeparationsDialog)
    {
        TRPR_SeparationsDialog::RegisterResource();
        m_SeparationsDialog = std::make_unique<TRPR_SeparationsDialog>(mode);
        CreateWindow(m_SeparationsDialog, "VAXO:SeparationsDialog", TRPR_SeparationsDialog::kResourceID,
                     "Failed to create separations dialog.");
        SubscribeSeparationsDialog();
    }
}

void TRPR_Plugin::ReleaseToolModeWindows()
{
    m_TrapSetDialogs.reset();
    for (TRPR_ViewTool* tool : {static_cast<TRPR_ViewTool*>(&m_TrapViewerTool),
                                static_cast<TRPR_ViewTool*>(&m_TrapEditorTool),
                                static_cast<TRPR_ViewTool*>(&m_AdvTrapEditorTool),
                                static_cast<TRPR_ViewTool*>(&m_SepsViewTool),
                                static_cast<TRPR_ViewTool*>(&m_TesselaTool)})
        tool->SetTrapEditor(nullptr);
    m_TrapEditor.reset();
    m_ScreeningDialog.reset();
    m_PropertiesDialog.reset();
    m_SeparationsDialog.reset();
    m_ProgressMonitor.reset();
}

void TRPR_Plugin::LoadModeParameters(const GLOB_Object& user)
{
    if (TRPR_IsTrapperMode(m_CurrentMode))
    {
        const std::string path = TRPR_GetDefaultTrapSetPref(user);
        if (!path.empty() && !LoadDefaultTrapSet(path, false))
        {
            GLIB_LogMessage(GLIB_LOG_ERROR,
                            ("Failed to load trap set default file '" + path +
                             "'; using plugin default trapping parameters.")
                                .c_str(),
                            kSourceName, __LINE__);
            TRPR_ShowErrorText(TRPR_FormatWithText(kTrapSetNotLoaded, path));
            ADMW_AlertNoteID(kUsingDefaultTrapping);
        }
    }
    else if (TRPR_IsScreeningMode(m_CurrentMode))
    {
        m_DefaultTrapping = TPDF_TrappingParameters(static_cast<const GLOB_Doc*>(nullptr));
        m_DefaultTrapping.SetBitmapTrapping(2);
        m_DefaultTrapping.SetBlackStrokeWidthOverprintLimit(0);
        m_DefaultTrapping.SetBlackFontSizeOverprintLimit(0);
    }
}

void TRPR_Plugin::ShowToolModeWindows()
{
    if (m_TrapEditor && m_TrapEditor->GetDialogRef())
    {
        ADMDialogRef dialog = m_TrapEditor->GetDialogRef();
        if (!ADM_DialogIsVisible(dialog))
        {
            ADM_DialogShow(dialog, true);
            ADM_DialogUpdate(dialog);
        }
    }
    if (TRPR_IsTrapperMode(m_CurrentMode) && m_PropertiesDialog && m_TrapEditor)
    {
        m_PropertiesDialog->RestoreSettings(*m_CurrentStore);
        m_TrapEditor->SendPropertiesEditorMsg(ADM_DialogIsVisible(m_PropertiesDialog->GetDialogRef()));
    }
    if (TRPR_IsScreeningMode(m_CurrentMode) && m_ScreeningDialog && m_TrapEditor)
    {
        m_ScreeningDialog->RestoreSettings(*m_CurrentStore);
        ADMDialogRef dialog = m_ScreeningDialog->GetDialogRef();
        m_TrapEditor->SendPropertiesEditorMsg(ADM_DialogIsVisible(dialog));
        if (ADM_DialogIsVisible(dialog))
            ADM_DialogUpdate(dialog);
    }
    if (m_SeparationsDialog && m_TrapEditor)
    {
        m_SeparationsDialog->RestoreSettings(*m_CurrentStore);
        ADMDialogRef dialog = m_SeparationsDialog->GetDialogRef();
        const bool on = TRPR_IsSeparationViewerMode(m_CurrentMode) || ADM_DialogIsVisible(dialog);
        m_TrapEditor->SendSeparationViewerMsg(on, false, true);
        if (ADM_DialogIsVisible(dialog))
            ADM_DialogUpdate(dialog);
    }
}

bool TRPR_Plugin::LoadDefaultTrapSet(const std::string& path, bool showErrors)
{
    try
    {
        GFIL_FileSpec file(path);
        if (!GFIL_FileExists(file))
            return false;
        return TRPR_ModalTrapSetDialog::LoadTrapSet(file, m_DefaultTrapping, showErrors);
    }
    catch (const GLIB_Exception& e)
    {
        GLIB_LogMessageWide(GLIB_LOG_ERROR, e.GetMessage().c_str(), kSourceName, __LINE__);
        return false;
    }
}
