// The host notifications of the plug-in object: one guarded wrapper per
// notification, and the handlers that keep the running tool mode bound to the
// front document's current page.

#include "ADMW/ADMW_Utils.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_Log.h"
#include "TPDF/page/TPDF_HdagTools.h"
#include "TPDF/page/TPDF_PageTrapInfo.h"
#include "TRPR/dialogs/TRPR_ModalTrapSetDialog.h"
#include "CPDF/document/CPDF_PDFL_Impl.h"
#include "GFIL/GFIL_FileSpec.h"
#include "TRPR/editor/TRPR_SeparationsDialog.h"
#include "TRPR/messages/TRPR_TrapEditorCloseMsg.h"
#include "TRPR/editor/TRPR_TrapEditorDialog.h"
#include "TRPR/dialogs/TRPR_WarningDialog.h"
#include "adm/ADM_Suites.h"
#include "PDFL/PDFL_HostCallbackGuard.h"
#include "PDFL/PDFL_PDCalls5.h"
#include "TRPR/core/TRPR_Plugin.h"
#include "XCHG/XCHG_AVCalls5.h"

#include <algorithm>
#include <filesystem>

namespace
{
// Bit of the page-view change flags: the page number changed.
constexpr HOST_Word kPageNumberChanged = 4;
// Host preference: the Smooth Line Art display option, and the question
// asked when it is turned on under the trap editor.
constexpr HOST_Word kNotifiedSmoothLineArtPref = 83;
constexpr unsigned kNotifiedSmoothLineArtQuestion = 10060;

TRPR_Plugin* PluginOf(void* clientData) { return static_cast<TRPR_Plugin*>(clientData); }
}  // namespace

// Each wrapper raises the host-callback level, calls its handler and lowers the
// level again; whatever the handler throws is reported under the class and the
// wrapper's name and reaches the host as a host error, never as an exception.
#define TRPR_NOTIFICATION_GUARD(name, call)                                                                        \
    PDFL_GuardHostCallback("TRPR_Plugin", name, [&] {                                                              \
        if (TRPR_Plugin* plugin = PluginOf(clientData))                                                             \
            plugin->call;                                                                                          \
    })

void TRPR_Plugin::Notification_AVPageViewDidChange(HOST_Word pageView, HOST_Word flags, void* clientData)
{
    TRPR_NOTIFICATION_GUARD("Notification_AVPageViewDidChange", OnPageViewDidChange(pageView, flags));
}

void TRPR_Plugin::Notification_AVAppFrontDocDidChange(HOST_Word document, void* clientData)
{
    TRPR_NOTIFICATION_GUARD("Notification_AVAppFrontDocDidChange", OnFrontDocDidChange(document));
}

void TRPR_Plugin::Notification_PDPageContentsDidChange(HOST_Word page, void* clientData)
{
    TRPR_NOTIFICATION_GUARD("Notification_PDPageContentsDidChange", OnPageContentsDidChange(page));
}

void TRPR_Plugin::Notification_AVDocDidOpen(HOST_Word document, HOST_Word error, void* clientData)
{
    TRPR_NOTIFICATION_GUARD("Notification_AVDocDidOpen", OnDocDidOpen(document, error));
}

void TRPR_Plugin::Notification_AVDocWillClose(HOST_Word document, void* clientData)
{
    TRPR_NOTIFICATION_GUARD("Notification_AVDocWillClose", OnDocWillClose(document));
}

void TRPR_Plugin::Notification_PDDocWillSaveEx(HOST_Word document, HOST_Word params, void* clientData)
{
    TRPR_NOTIFICATION_GUARD("Notification_PDDocWillSaveEx", OnDocWillSave(document, params));
}

void TRPR_Plugin::Notification_PDDocDidSave(HOST_Word document, HOST_Word error, void* clientData)
{
    TRPR_NOTIFICATION_GUARD("Notification_PDDocDidSave", OnDocDidSave(document, error));
}

void TRPR_Plugin::Notification_AVDocDidDeactivate(HOST_Word document, void* clientData)
{
    TRPR_NOTIFICATION_GUARD("Notification_AVDocDidDeactivate", OnDocDidDeactivate(document));
}

void TRPR_Plugin::Notification_AVAppOldPrefDidChange(HOST_Word preference, HOST_Word value, void* clientData)
{
    TRPR_NOTIFICATION_GUARD("Notification_AVAppOldPrefDidChange", OnHostPrefDidChange(preference, value));
}

#undef TRPR_NOTIFICATION_GUARD

// --- handlers ---

bool TRPR_Plugin::IsOtherDocument(HOST_Word document) const
{
    return document && IsOtherPageView(XCHG_AVCall49(document));
}

void TRPR_Plugin::OnFrontDocDidChange(HOST_Word document)
{
    m_Selection = TPDF_SelectionList();
    m_DisplayList = TINF_DisplayList();
    if (!m_Running)
        return;
    RebuildPageState();
    if (IsScreeningMode() && m_ScreenScanFailed)
    {
        EndToolMode(false);
        return;
    }
    if (!document || document != XCHG_AVCall12() || document == m_LastFrontDocument)
        return;
    m_LastFrontDocument = document;
    if (SetToCurrentPage(false))
    {
        if (m_RunningTool)
            m_RunningTool->RedrawTrackRect();
    }
    else
        EndToolMode(false);
}

void TRPR_Plugin::OnPageViewDidChange(HOST_Word pageView, HOST_Word flags)
{
    if (IsOtherPageView(pageView) || (flags & kPageNumberChanged) == 0)
        return;
    if (IsScreeningMode())
        CommitPendingScreens(false);
    m_Selection = TPDF_SelectionList();
    m_DisplayList = TINF_DisplayList();
    if (!m_Running)
        return;
    RebuildPageState();
    if (IsScreeningMode() && m_ScreenScanFailed)
    {
        EndToolMode(false);
        return;
    }
    if (pageView == m_BoundPageView && static_cast<std::int32_t>(XCHG_AVCall112(pageView)) == m_BoundPageNumber &&
        GetCurrentPageIndex() == m_BoundPageIndex)
        return;
    if (!SetToCurrentPage(false))
        EndToolMode(false);
}

void TRPR_Plugin::OnPageContentsDidChange(HOST_Word page)
{
    if (m_SelfChange)
    {
        m_SelfChange = false;
        return;
    }
    HOST_Word document = XCHG_AVCall12();
    HOST_Word pageView = document ? XCHG_AVCall49(document) : 0;
    if (m_Running && pageView)
    {
        bool shown = page && PDFL_PDCall137(reinterpret_cast<HOST_PDPage>(page)) ==
                                 static_cast<std::int32_t>(XCHG_AVCall112(pageView));
        if (shown && m_Follow)
        {
            RebuildPageState();
            if (IsScreeningMode() && m_ScreenScanFailed)
                EndToolMode(false);
            else if (!SetToCurrentPage(true))
                EndToolMode(false);
        }
    }
    m_Follow = true;
}

void TRPR_Plugin::OnDocDidOpen(HOST_Word document, HOST_Word)
{
    if (IsOtherDocument(document) || !m_Running)
        return;
    RememberDocFrame(document);
    ApplyDocWindowRectTo(document);
}

void TRPR_Plugin::OnDocWillClose(HOST_Word document)
{
    // A document loaded later in its place starts afresh.
    if (document)
        m_ScreensEditedDocs.erase(reinterpret_cast<HOST_Word>(XCHG_AVCall48(document)));
    if (!IsOtherDocument(document) && m_Running)
    {
        if (m_CurrentStore)
            SaveDocWindowRect(document, *m_CurrentStore);
        if (XCHG_AVCall13() <= 1)
            RestoreDocFrame(document);
        if (IsScreeningMode())
            CommitPendingScreens(false);
    }
    if (!IsOtherDocument(document))
    {
        m_Selection = TPDF_SelectionList();
        m_DisplayList = TINF_DisplayList();
        if (m_TrapEditor && m_Running)
        {
            // The editor lets go of the closing document's pages.
            if (m_TrapEditor->IsSeparationViewerChecked() && m_SeparationsDialog)
                m_SeparationsDialog->ClearList();
            m_TrapEditor->SetPage(TPDF_PageReference());
            m_PageState = TINF_PageState();
            m_TrapEditor->UpdateFromResults(GRPH_Point(), 0, m_PageState, TPDF_SeparatedPage(), TRPR_SeparationList(),
                                            -1, -1, TINF_OperationResults(), false);
        }
    }
    m_LastFrontDocument = 0;
}

void TRPR_Plugin::OnDocWillSave(HOST_Word document, HOST_Word)
{
    // The saved document's next screening edit marks its page again.
    m_ScreensEditedDocs.erase(document);
    HOST_Word front = XCHG_AVCall12();
    if (m_Running && IsScreeningMode() && front &&
        document == reinterpret_cast<HOST_Word>(XCHG_AVCall48(front)))
    {
        m_Saving = true;
        CommitPendingScreens(false);
    }
}

void TRPR_Plugin::OnDocDidSave(HOST_Word, HOST_Word) {}

void TRPR_Plugin::OnDocDidDeactivate(HOST_Word document)
{
    if (IsOtherDocument(document) || !m_Running)
        return;
    if (m_CurrentStore)
        SaveDocWindowRect(document, *m_CurrentStore);
    if (IsScreeningMode())
        CommitPendingScreens(false);
}

void TRPR_Plugin::OnHostPrefDidChange(HOST_Word preference, HOST_Word)
{
    if (preference != kNotifiedSmoothLineArtPref || !m_TrapEditor || !m_TrapEditor->GetDialogRef() ||
        !ADM_DialogIsVisible(m_TrapEditor->GetDialogRef()) || XCHG_AVCall31(kNotifiedSmoothLineArtPref) != 1)
        return;
    if (ADMW_AskWarningID(kNotifiedSmoothLineArtQuestion))
        XCHG_AVCall32(kNotifiedSmoothLineArtPref, 0);
    else
        // As the close box does: the trap editor's close ends the tool mode.
        m_TrapEditor->GetDispatcher().Send(TRPR_TrapEditorCloseMsg());
}

// --- binding helpers shared by the operation handlers ---

TPDF_ObjectKeyMaker TRPR_Plugin::GetObjectKey() const
{
    return TRPR_IsScreeningMode(m_CurrentMode) ? m_ScreenObjectKey : m_TrapObjectKey;
}

TPDF_SelectionList TRPR_Plugin::NewSelection() const
{
    return TPDF_SelectionList(m_DisplayList.GetColorantCount(), GetObjectKey());
}

void TRPR_Plugin::SetSelection(const TPDF_SelectionList& selection, bool askFirst, std::int32_t group)
{
    m_Selection = selection;
    // The running mode's properties editor shows the new selection.
    if (!m_Running)
        return;
    if (IsScreeningMode())
    {
        if (TSHR_PropertiesDialog* screening = ScreeningEditor())
            screening->SetSelection(m_Selection, askFirst, group);
    }
    else if (TRPR_IsTrapperMode(m_CurrentMode) && m_PropertiesDialog)
        m_PropertiesDialog->SetSelection(m_Selection, askFirst, group);
}

bool TRPR_Plugin::HasPropertiesDialog() const
{
    if (IsScreeningMode())
        return false;
    return TRPR_IsTrapperMode(m_CurrentMode) && m_PropertiesDialog != nullptr;
}

bool TRPR_Plugin::ResolveForeignTraps()
{
    CPDF_Page page = CurrentPageState().page.GetPageObject();
    if (page.GetDict().IsEmpty())
        return true;
    TPDF_HdagTools foreign(page);
    GLOB_Object tools = foreign.GetToolsDict();
    if (tools.IsEmpty() || tools.GetType() != GLOB_TypeDict || !tools.KnownPath("TrapInfo"))
        return true;
    if (!TRPR_WarningDialog().ShowWarning(TRPR_WarningDialog::kIncompatibleTraps))
        return false;
    TPDF_PageTrapInfo(page).SetTrappingInfo(GetPageTrappingInfo(page));
    foreign.RemoveTrapInfo();
    TPDF_PageTrapInfo::UpdateDocumentTrapped(CurrentPageState().page.GetDoc());
    NotifyFrontPageChanged(true);
    return true;
}

bool TRPR_Plugin::ConfirmContoneLineworkDocument()
{
    const CPDF_Doc doc = CurrentPageState().page.GetDoc();
    if (!doc.IsValid())
        return true;
    GLOB_Object info = doc.GetInfoDict();
    // A missing key reads as a null object, not an empty one: ask whether it is there.
    if (info.IsEmpty() || info.GetType() != GLOB_TypeDict || !info.KnownPath("VAXO_QuillaVer"))
        return true;
    return TRPR_WarningDialog().ShowWarning(TRPR_WarningDialog::kCTLWData);
}

bool TRPR_Plugin::PreparePageForOperation()
{
    try
    {
        TINF_PageState state = CurrentPageState();
        if (!ResolveForeignTraps() || !ConfirmContoneLineworkDocument())
            return false;
        CPDF_Page page = state.page.GetPageObject();
        if (!page.GetDict().IsEmpty() && TPDF_PageTrapInfo(page).HasComplexBitmaps() &&
            m_DisplayList.GetBitmapMode() == 0 && !TRPR_WarningDialog().ShowWarning(TRPR_WarningDialog::kComplexBitmaps))
        {
            // Ignore: the complex bitmaps are left out from now on.
            TPDF_TrappingInfo info = GetPageTrappingInfo(page);
            TPDF_TrappingParameters parameters = info.GetTrapParams();
            parameters.SetBitmapTrapping(1);
            info.SetTrapParams(parameters);
            TPDF_PageTrapInfo(page).SetTrappingInfo(info);
            m_DisplayList.SetTrappingParameters(info.GetTrappingDetails(), parameters.GetBitmapTrapping(),
                                                parameters.GetComplexBitmapTimeout());
        }
        TPDF_PageReference selectionPage;
        TPDF_SeparatedPage separatedPage;
        TINF_OperationList operations = m_OperationFactory.CreateDisplayList(
            &m_DisplayList, &state.displayOptions, &state.displayPage, IsScreeningMode() ? 1 : 0);
        return ApplyOperationResults(state, selectionPage, separatedPage, operations, false, false, false, false,
                                     false, false, false, true) == -1;
    }
    catch (const GLIB_Exception& e)
    {
        RebuildPageState();
        if (IsScreeningMode() && m_ScreenScanFailed)
        {
            EndToolMode(false);
            return false;
        }
        ReportFailure(e);
        if (EditorSeparationViewerOn())
            EditorSwitchSeparationViewerOff();
        return false;
    }
}

void TRPR_Plugin::RecoverAfterFailure(std::int32_t stringId)
{
    RebuildPageState();
    if (IsScreeningMode() && m_ScreenScanFailed)
    {
        EndToolMode(false);
        return;
    }
    if (stringId >= 0)
        ADMW_AlertErrorID(stringId);
    SetSelection(NewSelection(), false, -1);
    if (EditorSeparationViewerOn())
        EditorSwitchSeparationViewerOff();
    ShowFrontPage(false);
}

void TRPR_Plugin::ScanPageScreens()
{
    if (m_ScreenScanFailed)
        return;
    try
    {
        std::int32_t result = RecordOperationResults(m_OperationFactory.ScanForScreen(&m_DisplayList), true);
        if (result != -1)
        {
            m_ScreenScanFailed = true;
            ADMW_AlertErrorID(result == kCancelled ? 12033 : 12035);
        }
    }
    catch (const GLIB_Exception& e)
    {
        m_ScreenScanFailed = true;
        ADMW_AlertErrorID(12035);
        ADMW_ReportException(e);
    }
}

std::int32_t TRPR_Plugin::PickVisibleObject(const std::vector<std::int32_t>& candidates) const
{
    if (candidates.empty())
        return 0;
    if (!EditorSeparationViewerOn() || !m_SeparationsDialog)
        return candidates.front();
    std::vector<std::string> shown;
    for (const TRPR_SeparationState& state : m_SeparationsDialog->GetSeparationStates())
        shown.push_back(state.name);
    for (std::int32_t id : candidates)
    {
        TSIF_ObjectSpec spec;
        m_DisplayList.GetObjectProperties(id, spec);
        const TPDF_TintList& tints = spec.GetColorants();
        bool painted = false;
        for (std::size_t i = 0; i < tints.size(); ++i)
        {
            if (tints[i].m_Tint <= 0.0)
                continue;
            painted = true;
            if (i < m_ColorantNames.size() &&
                std::find(shown.begin(), shown.end(), m_ColorantNames[i]) != shown.end())
                return id;
        }
        if (!painted)
            return id;
    }
    return 0;
}

void TRPR_Plugin::ShowFrontPage(bool keepView)
{
    HOST_Word document = XCHG_AVCall12();
    HOST_Word pageView = document ? XCHG_AVCall49(document) : 0;
    if (!pageView)
        return;
    TINF_PageState state;
    state.page = TPDF_PageReference(CPDF_WrapPDDoc(XCHG_AVCall48(document)), GetCurrentPageIndex());
    state.displayOptions = m_PageState.displayOptions;
    TPDF_PageReference selectionPage;
    TPDF_SeparatedPage separatedPage;
    TINF_OperationList operations =
        m_OperationFactory.CreateBasePage(&m_DisplayList, &state.displayOptions, &state.displayPage);
    EditorClearTrapPath();
    if (ApplyOperationResults(state, selectionPage, separatedPage, operations, false, false, HasPropertiesDialog(),
                              false, !keepView, false, false, true) == -1)
        m_PageState = state;
}
