// The host notifications of the plug-in object: one guarded wrapper per
// notification, and the handlers that keep the running tool mode bound to the
// front document's current page.

#include "GLIB/GLIB_Log.h"
#include "PDFL/PDFL_HostCallbackGuard.h"
#include "PDFL/PDFL_PDCalls5.h"
#include "TRPR/TRPR_Plugin.h"
#include "XCHG/XCHG_AVCalls5.h"

namespace
{
// Bit of the page-view change flags: the page number changed.
constexpr HOST_Word kPageNumberChanged = 4;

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
    if (!IsOtherDocument(document) && m_Running)
    {
        if (m_CurrentStore)
            SaveDocWindowRect(document, *m_CurrentStore);
        if (XCHG_AVCall13() <= 1)
            RestoreDocFrame(document);
    }
    m_LastFrontDocument = 0;
}

void TRPR_Plugin::OnDocWillSave(HOST_Word document, HOST_Word)
{
    HOST_Word front = XCHG_AVCall12();
    if (m_Running && IsScreeningMode() && front &&
        document == reinterpret_cast<HOST_Word>(XCHG_AVCall48(front)))
    {
        m_Saving = true;
        m_ScreensChanged = true;
    }
}

void TRPR_Plugin::OnDocDidSave(HOST_Word, HOST_Word) {}

void TRPR_Plugin::OnDocDidDeactivate(HOST_Word document)
{
    if (IsOtherDocument(document) || !m_Running)
        return;
    if (m_CurrentStore)
        SaveDocWindowRect(document, *m_CurrentStore);
}

void TRPR_Plugin::OnHostPrefDidChange(HOST_Word, HOST_Word)
{
    // Only the trap editor reacts to the smooth line art option, and only
    // while it is shown; this build has no trap editor window.
}

// --- binding helpers shared by the operation handlers ---

TPDF_ObjectKeyMaker TRPR_Plugin::GetObjectKey() const { return TPDF_GetBaseKeyMaker(); }

TPDF_SelectionList TRPR_Plugin::NewSelection() const
{
    return TPDF_SelectionList(m_DisplayList.GetColorantCount(), GetObjectKey());
}

void TRPR_Plugin::SetSelection(const TPDF_SelectionList& selection, bool, std::int32_t) { m_Selection = selection; }

bool TRPR_Plugin::PreparePageForOperation() { return false; }

bool TRPR_Plugin::ResolveForeignTraps() { return true; }

bool TRPR_Plugin::ConfirmContoneLineworkDocument() { return true; }

void TRPR_Plugin::RecoverAfterFailure(std::int32_t) { RebuildPageState(); }


void TRPR_Plugin::ScanPageScreens() {}

bool TRPR_Plugin::HasPropertiesDialog() const { return false; }

std::int32_t TRPR_Plugin::PickVisibleObject(const std::vector<std::int32_t>& candidates) const
{
    return candidates.empty() ? 0 : candidates.front();
}
