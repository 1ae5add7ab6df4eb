// The tool modes of the plug-in object: starting and ending a mode, saving
// the settings of its windows, and the binding to the front document's page.

#include "ADMW/ADMW_Utils.h"
#include "GLIB/GLIB_Exception.h"
#include "CPDF/CPDF_Doc.h"
#include "CPDF/CPDF_PDFL_Impl.h"
#include "CPDF/CPDF_Page.h"
#include "GLIB/GLIB_Log.h"
#include "TPDF/TPDF_DeviceColorant.h"
#include "TPDF/TPDF_GetPageTrappingInfo.h"
#include "TRPR/TRPR_HostHelpers.h"
#include "TRPR/TRPR_Plugin.h"
#include "TSIF/TSIF_Read.h"
#include "XCHG/XCHG_AVCalls5.h"
#include "XCHG/XCHG_LocaleLibrary.h"
#include "XCHG/XCHG_Utils.h"

namespace
{
// Host preference: the Smooth Line Art display option.
constexpr HOST_Word kSmoothLineArtPref = 83;
constexpr unsigned kSmoothLineArtQuestion = 10060;
constexpr unsigned kScreenFileReloaded = 12036;
constexpr unsigned kScreenFileUnreadable = 12031;
constexpr unsigned kScreenFileInvalidEntries = 12032;

// A string of the table with one text put in; a translation whose
// conversions do not fit is shown as it stands.
std::string FormatWithText(unsigned id, const std::string& text)
{
    char format[512];
    XCHG_LoadResourceString(id, format, sizeof format);
    char out[1024];
    XCHG_FormatResourceText(out, sizeof out, format, "s", text.c_str());
    return out;
}

// The screen-system descriptions beside the plug-in, read at each start of
// the screening mode. A missing file throws the file layer's exception.
void LoadScreeningDefinitions()
{
    std::string path = XCHG_GetPluginDirectory() + "Tessela.sif";
    bool first = false;
    if (TRPR_FileChangedSinceLastLoad(path, first) && !first)
    {
        ADMW_ResetResourceContext();
        ADMW_AlertNote(FormatWithText(kScreenFileReloaded, path).c_str());
    }
    bool invalidEntries = false;
    if (!TSIF_ReadScreeningDefinitions(path, invalidEntries))
        TRPR_ShowErrorText(FormatWithText(kScreenFileUnreadable, path));
    if (invalidEntries)
        TRPR_ShowErrorText(FormatWithText(kScreenFileInvalidEntries, path));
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
        // The separation viewer's tool only toggles the separations dialog of
        // the running mode, which this build does not have; the running tool
        // becomes the active one again.
        SetActiveHostTool(m_RunningTool->GetRecord());
        return;
    }
    else
    {
        if (HOST_Word document = XCHG_AVCall12())
            SaveDocWindowRect(document, StoreOfMode(m_PreviousMode));
        CloseToolModeDialogs(true);
    }

    if (TRPR_IsScreeningMode(mode))
        LoadScreeningDefinitions();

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
        m_ScreenScanFailed = false;
        RebuildPageState();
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
        ADMW_ReportException(e);
        EndToolMode(false);
    }
}

void TRPR_Plugin::EndToolMode(bool)
{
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

void TRPR_Plugin::CloseToolModeDialogs(bool)
{
    SaveToolModeSettings();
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
    if ((m_PreviousMode & 0xFFFF00u) == 0)
    {
        GLOB_Object user = m_TrapperPrefs.Get("User");
        if (user.IsEmpty() || user.GetType() != GLOB_TypeDict)
            user = m_TrapperPrefs.GetDoc().NewDict();
        user.PutCopied("Units", m_TrapperPrefs.GetDoc().NewName(ADMW_UnitsToText(ADMW_GetUnits())));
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
        GLIB_LogMessage(GLIB_LOG_WARNING, "avDoc was null in TRPR_Plugin::SetToCurrentPage.", __FILE__, __LINE__);
        return true;
    }
    HOST_Word pageView = XCHG_AVCall49(document);
    m_BoundPageView = pageView;
    if (!pageView)
    {
        GLIB_LogMessage(GLIB_LOG_WARNING, "avPageView was null in TRPR_Plugin::SetToCurrentPage.", __FILE__,
                        __LINE__);
        return true;
    }
    m_BoundPageNumber = static_cast<std::int32_t>(XCHG_AVCall112(pageView));
    m_BoundPageIndex = GetCurrentPageIndex();
    m_UndoHistory.Clear();
    m_PageState.page = TPDF_PageReference(CPDF_WrapPDDoc(XCHG_AVCall48(document)), m_BoundPageIndex);
    m_PageState.displayPage = TPDF_DisplayPageReference();
    if (!m_TrapEditorDialog)
        return true;
    try
    {
        ShowFrontPage(keepView);
    }
    catch (const GLIB_Exception& e)
    {
        ADMW_ReportException(e);
        RebuildPageState();
        if (IsScreeningMode() && m_ScreenScanFailed)
        {
            EndToolMode(false);
            return false;
        }
        ShowFrontPage(keepView);
    }
    return true;
}
