#include "PFLC/PFLC_Plugin.h"

#include <array>
#include <cmath>

#include "COSF/COSF_PDFL_Impl.h"
#include "CPDF/document/CPDF_PDFL_Impl.h"
#include "GLIB/GLIB_Exception.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/GLOB_Object.h"
#include "PDFL/PDFL_CorCalls5.h"
#include "PDFL/PDFL_CosCalls5.h"
#include "PDFL/PDFL_PDCalls5.h"
#include "PFLC/PFLC_XMLReader.h"
#include "XCHG/XCHG_AVCalls5.h"
#include "XCHG/XCHG_HostCallbackGuard.h"
#include "XCHG/XCHG_LocaleLibrary.h"
#include "XCHG/XCHG_MainToolBar.h"
#include "XCHG/XCHG_PluginKit.h"
#include "XCHG/XCHG_Utils.h"
#include "host/HOST_PageViewTypes.h"

namespace {
PFLC_Plugin* gPflcPlugin = nullptr;

// Notification selectors, in the order of registration.
constexpr std::int32_t kPflcSelectors[6] = {12, 11, 7, 8, 4, 2};

constexpr unsigned kPflcNoEditString = 2600;
constexpr unsigned kPflcAboutTitle = 2601;
constexpr unsigned kPflcAboutText = 2602;
constexpr unsigned kPflcHelpTitle = 2604;

// The target of a report link as its destination gives it.
struct PflcDestination {
    std::int32_t page = 0;
    std::string fitType;
    HOST_FixedRect rect;
    double zoom = 0;
};

HOST_Fixed PflcFixed(double value) { return static_cast<HOST_Fixed>(std::lround(value * 65536.0)); }

// True when the action is still an object of an open document.
bool PflcIsValidAction(HOST_CosObj action)
{
    try {
        return PDFL_CosCall2(action) == HOST_kCosDict;
    } catch (const GLIB_Exception&) {
        return false;
    }
}

bool PflcHas(const GLOB_Object& dict, const char* key)
{
    return dict.GetType() == GLOB_TypeDict && dict.GetImpl()->DictKnown(dict, key);
}

std::string PflcName(const GLOB_Object& value)
{
    std::string name;
    if (value.GetType() == GLOB_TypeName) {
        value.GetImpl()->NameValue(name, value);
    }
    return name;
}

std::string PflcSubtype(const GLOB_Object& action) { return PflcName(action.Get("S")); }

double PflcNumber(const GLOB_Object& value)
{
    if (value.GetType() == GLOB_TypeInteger) {
        return value.GetImpl()->IntegerValue(value);
    }
    return value.GetType() == GLOB_TypeReal ? value.GetImpl()->RealValue(value) : 0.0;
}

// Reads an explicit destination [page /Fit... numbers]; false when it is
// none (named destinations of the other file cannot be resolved here).
bool PflcReadDestination(const GLOB_Object& dest, PflcDestination& out)
{
    if (dest.GetType() != GLOB_TypeArray) {
        return false;
    }
    const std::int32_t count = dest.GetImpl()->ArrayLength(dest);
    if (count < 2) {
        return false;
    }
    const GLOB_Object page = dest.GetAt(0);
    const GLOB_Object fit = dest.GetAt(1);
    if (page.GetType() != GLOB_TypeInteger || PflcNumber(page) < 0 || fit.GetType() != GLOB_TypeName) {
        return false;
    }
    out.page = page.GetImpl()->IntegerValue(page);
    out.fitType = PflcName(fit);
    auto number = [&](std::int32_t i) { return i < count ? PflcNumber(dest.GetAt(i)) : 0.0; };
    if (out.fitType == "FitR") {
        out.rect = HOST_FixedRect{PflcFixed(number(2)), PflcFixed(number(5)), PflcFixed(number(4)),
                                  PflcFixed(number(3))};
    } else if (out.fitType == "XYZ") {
        out.rect = HOST_FixedRect{PflcFixed(number(2)), PflcFixed(number(3)), 0, 0};
        out.zoom = number(4);
    } else if (out.fitType == "FitH" || out.fitType == "FitBH") {
        out.rect = HOST_FixedRect{0, PflcFixed(number(2)), 0, 0};
    } else if (out.fitType == "FitV" || out.fitType == "FitBV") {
        out.rect = HOST_FixedRect{PflcFixed(number(2)), 0, 0, 0};
    } else if (out.fitType != "Fit" && out.fitType != "FitB") {
        return false;
    }
    return true;
}
}  // namespace

PFLC_Plugin* PFLC_GetPlugin() { return gPflcPlugin; }

PFLC_Plugin::PFLC_Plugin() { gPflcPlugin = this; }

PFLC_Plugin::~PFLC_Plugin()
{
    if (gPflcPlugin == this) {
        gPflcPlugin = nullptr;
    }
}

bool PFLC_Plugin::Initialize()
{
    if (PDFL_CorCall11(PDFL_CorCall5("CanEdit")) == 0) {
        char text[257] = {0};
        XCHG_LoadResourceString(kPflcNoEditString, text, 256);
        XCHG_AVCall5(text);
        return false;
    }
    m_Tool.Register();
    if (!XCHG_IsHostVersionAbove5()) {
        const HOST_Word tools = XCHG_AVCall71(XCHG_AVCall16(), "Tools");
        if (tools == 0) {
            return false;
        }
        m_MenuItem.Create(PFLC_LocatorMenuItemObj::kTitleID, PFLC_LocatorMenuItemObj::kName, 0, 0, 0);
        XCHG_AVCall89(tools, m_MenuItem.GetMenuItem(), 9999);
        XCHG_AVCall80(tools);
    }
    RegisterNotifications();
    (void)kPflcAboutText;  // the about box shows the framework's text for the plug-in
    m_About.CreateWithDialog(kPflcAboutTitle, &m_AboutBox);
    m_Help.Create(kPflcHelpTitle, "Flawscout.pdf");
    return true;
}

void PFLC_Plugin::RegisterNotifications()
{
    const std::array<HOST_Proc, 6> procs = {
        reinterpret_cast<HOST_Proc>(&Notification_AVDocDidPerformAction),
        reinterpret_cast<HOST_Proc>(&Notification_AVDocWillPerformAction),
        reinterpret_cast<HOST_Proc>(&Notification_AVDocWillClose),
        reinterpret_cast<HOST_Proc>(&Notification_AVDocDidClose),
        reinterpret_cast<HOST_Proc>(&Notification_AVDocDidOpen),
        reinterpret_cast<HOST_Proc>(&Notification_AVAppFrontDocDidChange),
    };
    for (std::size_t i = 0; i < procs.size(); ++i) {
        m_Callbacks[i] = PDFL_CorCall8(gXCHG_Kit.extension, procs[i]);
        XCHG_AVCall41(kPflcSelectors[i], gXCHG_Kit.extension, m_Callbacks[i], nullptr);
    }
}

void PFLC_Plugin::InitializeFinished()
{
    if (XCHG_IsHostVersionAbove5()) {
        m_MenuItem.Create(PFLC_LocatorMenuItemObj::kTitleID, PFLC_LocatorMenuItemObj::kName, 0, 0, 0);
        XCHG_GetMainToolBar().AddMenuItem(m_MenuItem);
    }
}

bool PFLC_Plugin::Unload()
{
    // The host must not call into a plug-in that is gone.
    for (std::size_t i = 0; i < 6; ++i) {
        if (m_Callbacks[i] != nullptr) {
            XCHG_AVCall42(kPflcSelectors[i], gXCHG_Kit.extension, m_Callbacks[i], nullptr);
            PDFL_CorCall9(m_Callbacks[i]);
            m_Callbacks[i] = nullptr;
        }
    }
    m_Tool.Unregister();
    m_Help.Release();
    m_About.Release();
    m_MenuItem.Release();
    return true;
}

void PFLC_Plugin::OnDocWillPerformAction(HOST_Word document, HOST_CosObj action)
{
    if (!PflcIsValidAction(action)) {
        XCHG_AVCall5("Action is not valid. Notification AVDocWillPerform failed.");
        return;
    }
    m_Events.Clear();
    const HOST_Word pageView = XCHG_AVCall49(document);
    const HOST_Word page = pageView != 0 ? XCHG_AVCall109(pageView) : 0;
    if (page == 0) {
        return;
    }
    const HOST_PDDoc pdDoc = PDFL_PDCall139(reinterpret_cast<HOST_PDPage>(page));
    const CPDF_Doc report = CPDF_WrapPDDoc(pdDoc);
    const GLOB_Object dict = COSF_MakeObject(report, action);
    if (PflcSubtype(dict) != "GoToR" || !IsLocatorOn()) {
        return;
    }
    if (!PflcHas(report.GetRoot(), PFLC_XMLReader::kReportKey)) {
        return;  // only the links of a preflight report are followed
    }
    m_ReportPath = XCHG_GetDocumentPath(document);

    if (!PflcHas(dict, "ID") || !PflcHas(dict, "F")) {
        return;
    }
    const std::int32_t errorCode = dict.GetRequiredInteger("ID");
    const GLOB_Object fileSpec = dict.Get("F");
    if (!PflcHas(fileSpec, "F")) {
        return;
    }
    const std::string fileName = fileSpec.GetRequiredString("F");

    PflcDestination dest;
    if (!PflcReadDestination(dict.Get("D"), dest)) {
        return;
    }
    const HOST_FixedRect& r = dest.rect;
    if (r.left <= 0 && r.top <= 0 && r.right <= 0 && r.bottom <= 0) {
        XCHG_AVCall5(" Vaxo Flawscout detected that destination rectangle is invalid. ");
        return;
    }
    m_Tool.SetTarget(dest.page, errorCode);
    m_Tool.AddPDFRect(pageView, r.left, r.top, r.right, r.bottom);
    m_Tool.SetTargetFileName(fileName);
    m_Events.TargetPending = true;
    m_ReportDocument = document;
}

void PFLC_Plugin::OnDocWillClose(HOST_Word document)
{
    m_Events.ReportClosing = m_Events.TargetPending && document == m_ReportDocument;
}

void PFLC_Plugin::OnDocDidOpen() { m_Events.DocOpenedAfterClose = m_Events.TargetPending && m_Events.ReportClosing; }

void PFLC_Plugin::OnAppFrontDocDidChange(HOST_Word document)
{
    if (document != 0) {
        m_Events.FrontDocChanged = true;
    }
}

void PFLC_Plugin::OnDocDidClose()
{
    if (XCHG_AVCall12() == 0 && XCHG_AVCall18() == m_Tool.GetRecord()) {
        XCHG_AVCall21(XCHG_AVCall20(), 1);
        ResetLocatorTool();
    }
}

void PFLC_Plugin::OnDocDidPerformAction(HOST_Word document, HOST_CosObj action, std::int32_t error)
{
    if (!IsLocatorOn()) {
        return;
    }
    const bool valid = PflcIsValidAction(action);
    // The subtype is read while the action's document is still open.
    const auto isGoToR = [&] {
        if (!valid) {
            return false;
        }
        const HOST_CosDoc cosDoc = PDFL_CosCall5(action);
        const HOST_PDDoc pdDoc = PDFL_PDCall310(cosDoc);
        return PflcSubtype(COSF_MakeObject(CPDF_WrapPDDoc(pdDoc), action)) == "GoToR";
    };
    const bool linkCompleted = m_Events.TargetPending && m_Events.FrontDocChanged && document == m_ReportDocument;
    const bool reportReplaced = m_Events.TargetPending && m_Events.ReportClosing && m_Events.DocOpenedAfterClose;
    if (XCHG_IsHostVersionAbove5()) {
        if (!reportReplaced && !(linkCompleted && isGoToR())) {
            return;
        }
        if (error != 0) {
            XCHG_AVCall5(("Notification AVDocDidPerformAction error: " + std::to_string(error)).c_str());
            return;
        }
    } else if (valid) {
        if (!(linkCompleted && isGoToR())) {
            return;
        }
    } else {
        if (!reportReplaced) {
            return;
        }
        if (error != 0) {
            XCHG_AVCall5(("Notification AVDocDidPerformAction error: " + std::to_string(error)).c_str());
            return;
        }
    }
    m_Events.Clear();
    if (m_Tool.LoadReport(m_ReportPath) && XCHG_AVCall18() != m_Tool.GetRecord()) {
        XCHG_AVCall21(m_Tool.GetRecord(), 1);
    }
}

void PFLC_Plugin::Notification_AVDocDidPerformAction(HOST_Word document, HOST_CosObj action, std::int32_t error,
                                                     void*)
{
    XCHG_HostCallbackGuard("PFLC_Plugin", "Notification_AVDocDidPerformAction", [&] {
        if (gPflcPlugin != nullptr) {
            gPflcPlugin->OnDocDidPerformAction(document, action, error);
        }
    });
}

void PFLC_Plugin::Notification_AVDocWillPerformAction(HOST_Word document, HOST_CosObj action, void*)
{
    XCHG_HostCallbackGuard("PFLC_Plugin", "Notification_AVDocWillPerformAction", [&] {
        if (gPflcPlugin != nullptr) {
            gPflcPlugin->OnDocWillPerformAction(document, action);
        }
    });
}

void PFLC_Plugin::Notification_AVDocWillClose(HOST_Word document, void*)
{
    XCHG_HostCallbackGuard("PFLC_Plugin", "Notification_AVDocWillClose", [&] {
        if (gPflcPlugin != nullptr) {
            gPflcPlugin->OnDocWillClose(document);
        }
    });
}

void PFLC_Plugin::Notification_AVDocDidClose(HOST_Word, void*)
{
    XCHG_HostCallbackGuard("PFLC_Plugin", "Notification_AVDocDidClose", [&] {
        if (gPflcPlugin != nullptr) {
            gPflcPlugin->OnDocDidClose();
        }
    });
}

void PFLC_Plugin::Notification_AVDocDidOpen(HOST_Word, void*)
{
    XCHG_HostCallbackGuard("PFLC_Plugin", "Notification_AVDocDidOpen", [&] {
        if (gPflcPlugin != nullptr) {
            gPflcPlugin->OnDocDidOpen();
        }
    });
}

void PFLC_Plugin::Notification_AVAppFrontDocDidChange(HOST_Word document, void*)
{
    XCHG_HostCallbackGuard("PFLC_Plugin", "Notification_AVAppFrontDocDidChange", [&] {
        if (gPflcPlugin != nullptr) {
            gPflcPlugin->OnAppFrontDocDidChange(document);
        }
    });
}
