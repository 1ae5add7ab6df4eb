#include "PFLC/PFLC_LocatorTool.h"

#include "ADMC/ADMC_AutoResourceContextGuard.h"
#include "GFIL/GFIL_FileSpec.h"
#include "GFIL/GFIL_FileSystem.h"
#include "GLIB/GLIB_TextConversion.h"
#include "PDFL/PDFL_CorCalls5.h"
#include "PFLC/PFLC_ADMDialog.h"
#include "PFLC/PFLC_Exception.h"
#include "PFLC/PFLC_XMLParser.h"
#include "PFLC/PFLC_XMLReader.h"
#include "XCHG/XCHG_AVCalls5.h"
#include "XCHG/XCHG_HostCallbackGuard.h"
#include "XCHG/XCHG_Plugin.h"
#include "XCHG/XCHG_PluginKit.h"

const char* const PFLC_LocatorTool::kToolName = "VAXO:PFLC_FlawscoutTool";

namespace {
// Notification selectors of the host.
constexpr std::int32_t kPflcFrontDocDidChange = 2;
constexpr std::int32_t kPflcPageViewDidChange = 14;
constexpr std::int32_t kPflcDocWillClose = 7;
// The page-view change that redraws the outlines.
constexpr std::int32_t kPflcPageViewChange = 2;
}  // namespace

PFLC_LocatorTool::PFLC_LocatorTool() = default;

PFLC_LocatorTool::~PFLC_LocatorTool() = default;

HOST_Atom PFLC_LocatorTool::GetToolType() { return PDFL_CorCall5(kToolName); }

void PFLC_LocatorTool::OnRegister()
{
    const auto make = [](auto proc) {
        return PDFL_CorCall8(gXCHG_Kit.extension, reinterpret_cast<HOST_Proc>(proc));
    };
    m_FrontDocDidChange = make(&Notification_AVAppFrontDocDidChange);
    m_PageViewDidChange = make(&Notification_AVPageViewDidChange);
    m_DocWillClose = make(&Notification_AVDocWillClose);
    XCHG_AVCall41(kPflcFrontDocDidChange, gXCHG_Kit.extension, m_FrontDocDidChange, this);
    XCHG_AVCall41(kPflcPageViewDidChange, gXCHG_Kit.extension, m_PageViewDidChange, this);
    XCHG_AVCall41(kPflcDocWillClose, gXCHG_Kit.extension, m_DocWillClose, this);
    PFLC_RectTool::OnRegister();
}

void PFLC_LocatorTool::OnUnregister()
{
    const struct {
        std::int32_t selector;
        HOST_Callback& callback;
    } registered[] = {{kPflcPageViewDidChange, m_PageViewDidChange},
                      {kPflcFrontDocDidChange, m_FrontDocDidChange},
                      {kPflcDocWillClose, m_DocWillClose}};
    for (const auto& entry : registered) {
        if (entry.callback != nullptr) {
            XCHG_AVCall42(entry.selector, gXCHG_Kit.extension, entry.callback, this);
            PDFL_CorCall9(entry.callback);
            entry.callback = nullptr;
        }
    }
    // The dialog goes with the tool, while the dialog manager still holds it:
    // a plug-in library that stays loaded destroys its objects only at exit.
    m_Dialog.reset();
    PFLC_RectTool::OnUnregister();
}

bool PFLC_LocatorTool::IsDialogShown() { return m_Dialog != nullptr && m_Dialog->IsVisible(); }

bool PFLC_LocatorTool::LoadReport(const std::string& reportPath)
{
    const GFIL_FileSpec file = GFIL_FileSpecFromPath(GLIB_NarrowToWide(reportPath));
    if (file.IsNull() || !file->HasPath() || !file->Exists()) {
        XCHG_AVCall5("Error: Preflight xml report is not embedded in Preflight PDF report !");
        return false;
    }
    PFLC_XMLReader reader(file);
    m_Parser.reset();
    try {
        m_Parser = std::make_unique<PFLC_XMLParser>(reader);
    } catch (const PFLC_Exception& e) {
        if (e.GetCode() != PFLC_kErrReportTooDeep) {
            throw;
        }
        // The link has been followed as any link is; nothing is located.
        XCHG_AVCall5("Error: Preflight xml report is nested too deeply. Vaxo Flawscout does not locate its "
                     "elements.");
        return false;
    }
    return true;
}

void PFLC_LocatorTool::Reset()
{
    if (m_Dialog != nullptr) {
        m_Dialog->Show(false);
    }
    PFLC_RectTool::OnDeactivate();
}

void PFLC_LocatorTool::OnActivate(bool persistent)
{
    ADMC_AutoResourceContextGuard guard;
    if (m_Parser == nullptr) {
        XCHG_AVCall5("Warning: XML parser is invalid. Can not activate Vaxo Flawscout!");
        Reset();
        return;
    }
    const HOST_FixedRect target = GetPDFRect();
    PFLC_ReportItem* item = nullptr;
    if (!m_Parser->FindReportItems(m_TargetPage, m_TargetErrorCode, target.left, target.top, target.right,
                                   target.bottom, m_TargetFileName, item)) {
        XCHG_AVCall5(
            "Warning: The specified PDF element(s) is(are) not found by Locator parser. Deactivate Vaxo Flawscout!");
        Reset();
        return;
    }
    if (m_Dialog == nullptr) {
        auto dialog = std::make_unique<PFLC_ADMDialog>(*this);
        if (dialog->Create(PFLC_ADMDialog::kDialogName, PFLC_ADMDialog::kResourceID, 9, 0) == nullptr) {
            XCHG_AVCall5("Failed to create Flawscout dialog!");
            dialog.reset();
            Reset();
            return;
        }
        m_Dialog = std::move(dialog);
    }
    m_Dialog->SetItems(item);
    if (!m_Dialog->IsVisible()) {
        m_Dialog->Show(true);
        m_PreflightedDocument = XCHG_AVCall12();
        m_PreflightedDocumentClosing = false;
        DrawRects(GetPageView(), CurrentRects());
    }
    PFLC_RectTool::OnActivate(persistent);
}

void PFLC_LocatorTool::RefreshView(HOST_Word pageView)
{
    if (XCHG_AVCall109(pageView) == 0) {
        return;
    }
    DrawRects(pageView, CurrentRects());
    if (m_Dialog != nullptr && !m_Dialog->IsVisible()) {
        m_Dialog->Show(true);
    }
}

void PFLC_LocatorTool::OnFrontDocDidChange(HOST_Word document)
{
    if (m_Dialog == nullptr || document == 0) {
        return;
    }
    if (m_PreflightedDocument == 0 || document == m_PreflightedDocument || !m_Dialog->IsVisible()) {
        return;
    }
    if (!m_PreflightedDocumentClosing) {
        const HOST_Word pageView = XCHG_AVCall49(m_PreflightedDocument);
        EraseRects(pageView);
        if (pageView != 0) {
            XCHG_AVCall127(pageView);
        }
    }
    Reset();
    XCHG_AVCall21(XCHG_AVCall20(), 1);
    if (!XCHG_IsHostVersionAbove5()) {
        m_Dialog->Show(false);
    }
}

void PFLC_LocatorTool::OnPageViewDidChange(HOST_Word pageView, std::int32_t changes)
{
    if (m_Dialog != nullptr && pageView != 0 && (changes & kPflcPageViewChange) != 0) {
        RefreshView(pageView);
    }
}

void PFLC_LocatorTool::OnDocWillClose(HOST_Word document)
{
    if (document != 0 && document == m_PreflightedDocument) {
        m_PreflightedDocumentClosing = true;
    }
}

void PFLC_LocatorTool::Notification_AVAppFrontDocDidChange(HOST_Word document, void* tool)
{
    XCHG_HostCallbackGuard("PFLC_LocatorTool", "Notification_AVAppFrontDocDidChange",
                           [&] { static_cast<PFLC_LocatorTool*>(tool)->OnFrontDocDidChange(document); });
}

void PFLC_LocatorTool::Notification_AVPageViewDidChange(HOST_Word pageView, std::int32_t changes, void* tool)
{
    XCHG_HostCallbackGuard("PFLC_LocatorTool", "Notification_AVPageViewDidChange",
                           [&] { static_cast<PFLC_LocatorTool*>(tool)->OnPageViewDidChange(pageView, changes); });
}

void PFLC_LocatorTool::Notification_AVDocWillClose(HOST_Word document, void* tool)
{
    XCHG_HostCallbackGuard("PFLC_LocatorTool", "Notification_AVDocWillClose",
                           [&] { static_cast<PFLC_LocatorTool*>(tool)->OnDocWillClose(document); });
}
