// Running operations on the bound page: the trap editor's page operations,
// the run of an operation list under the progress dialog, the results and
// undo steps it leaves, and handing the outcome to the selection, the host
// and the trap editor.

#include "ADMW/ADMW_Utils.h"
#include "GLIB/GLIB_Exception.h"
#include "GLOB/GLOB_Object.h"
#include "PDFL/PDFL_PDCalls5.h"
#include "TINF/TINF_OperationRun.h"
#include "TINF/TINF_ResultKeys.h"
#include "TPDF/page/TPDF_PageTrapInfo.h"
#include "TRPR/dialogs/TRPR_KeepAwayDialog.h"
#include "TRPR/TRPR_OperationType.h"
#include "TRPR/messages/TRPR_PerformOperationMsg.h"
#include "TRPR/core/TRPR_Plugin.h"
#include "TRPR/dialogs/TRPR_TrapSetDialogHost.h"
#include "TRPR/view/TRPR_PageViewItem.h"
#include "TRPR/editor/TRPR_SeparationsDialog.h"
#include "TRPR/editor/TRPR_TrapEditorDialog.h"
#include "TRPR/TRPR_Utils.h"
#include "XCHG/XCHG_AVCalls5.h"
#include "XCHG/XCHG_LocaleLibrary.h"

#include <algorithm>
#include <string>

namespace
{
// Operation types that the run recognises by name when it stops.
constexpr std::int32_t kTypeApplyProperties = 0;
constexpr std::int32_t kTypeCreateBasePage = 1;
constexpr std::int32_t kTypeSeparate = 4;
constexpr std::int32_t kTypeEditTrapShape = 7;
constexpr std::int32_t kTypeKeepAway = 8;
constexpr std::int32_t kTypeTrapSelection = 10;
constexpr std::int32_t kTypeTrapPage = 11;
constexpr std::int32_t kTypeScanForScreens = 20;

constexpr std::int32_t kNeedsColourConversion = 1128003;

// One string of the table with one number put in.
std::string OperationTextWithCount(unsigned id, std::int32_t count)
{
    char format[512];
    XCHG_LoadResourceString(id, format, sizeof format);
    char out[1024];
    XCHG_FormatResourceText(out, sizeof out, format, "d", static_cast<int>(count));
    return out;
}

// Operation names are plain ASCII texts of the string table.
std::string NarrowName(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// The trap set dialog's question, asked only while nothing forbids it.
bool AskToDeleteTraps(unsigned id, bool allowed) { return allowed && ADMW_AskWarningID(id); }
}  // namespace

// --- the trap editor's page operations ---

void TRPR_Plugin::OnPerformOperation(const TRPR_PerformOperationMsg& msg)
{
    TINF_PageState state = CurrentPageState();
    TPDF_PageReference selectionPage;
    TPDF_SeparatedPage separatedPage;
    TINF_OperationList operations;
    try
    {
        const std::int32_t type = msg.operationType;
        if (TRPR_IsTrapperMode(m_CurrentMode) && type != kTypeSeparate && !ResolveForeignTraps())
            return;
        bool updateSelection = false;
        switch (type)
        {
        case kTypeCreateBasePage:
            state.displayOptions = msg.displayOptions;
            operations = m_OperationFactory.CreateBasePage(&m_DisplayList, &state.displayOptions, &state.displayPage);
            break;
        case kTypeSeparate:
            operations = m_OperationFactory.SeparatePage(&state.page, m_ColorantNames, m_ColorantColors,
                                                         IsViewAccelerationOn() ? 1 : 0, &separatedPage);
            EditorEnableSeparations(true);
            break;
        case kTypeKeepAway:
            operations = MakeKeepAwayOperations(msg.promptForParameters, state, selectionPage);
            break;
        case kTypeTrapSelection:
        case kTypeTrapPage:
            operations = MakeTrapOperations(type == kTypeTrapPage ? 1 : 0, msg.promptForParameters, state,
                                            selectionPage);
            break;
        default:
            ADMW_AlertNoteID(14028);
            break;
        }
        if (type == kTypeKeepAway || type == kTypeTrapSelection || type == kTypeTrapPage)
        {
            EditorClearTrapPath();
            updateSelection = true;
        }
        ApplyOperationResults(state, selectionPage, separatedPage, operations, true, msg.sepOpNeeded,
                              updateSelection, type == kTypeSeparate, false, false, true, true);
    }
    catch (const GLIB_Exception& e)
    {
        ReportFailure(e);
        RecoverAfterFailure(-1);
    }
    catch (...)
    {
        RecoverAfterFailure(14027);
        throw;
    }
}

void TRPR_Plugin::ReportFailure(const GLIB_Exception& e)
{
    if (e.GetCode() == kNeedsColourConversion)
        ADMW_AlertErrorID(10058);
    else
        ADMW_ReportException(e);
}

TINF_OperationList TRPR_Plugin::MakeTrapOperations(std::int32_t mode, bool prompt, TINF_PageState& state,
                                                   TPDF_PageReference& selectionPage)
{
    CPDF_Page page = state.page.GetPageObject();
    TPDF_TrappingInfo info = GetPageTrappingInfo(page);
    bool recreateDisplayList = false;
    bool deleteExistingTraps = false;
    if (prompt && !PromptForTrapSet(mode, info, recreateDisplayList, deleteExistingTraps))
        return {};
    TPDF_PageTrapInfo pageInfo(page);
    pageInfo.SetTrappingInfo(info);
    info = pageInfo.GetTrappingInfo();
    if (recreateDisplayList && m_DisplayList.HasEngine())
        m_DisplayList = TINF_DisplayList(m_DisplayList.GetDoc(), m_DisplayList.GetPageIndex(),
                                         m_DisplayList.GetTrappingParameters(), m_DisplayList.GetBitmapMode(),
                                         m_DisplayList.GetComplexBitmapTimeout());
    TPDF_TrappingParameters parameters = info.GetTrapParams();
    TINF_OperationList operations =
        mode == 0 ? m_OperationFactory.TrapSelection(parameters, &m_DisplayList, &m_Selection, &state.displayOptions,
                                                     &state.displayPage, &selectionPage)
                  : m_OperationFactory.TrapPage(parameters, &m_DisplayList, &state.displayOptions, &state.displayPage,
                                                &selectionPage, &m_Selection);
    if (deleteExistingTraps)
    {
        TINF_OperationList deletion = m_OperationFactory.DeleteTraps(
            &m_DisplayList, &m_Selection, &state.displayOptions, &state.displayPage, &selectionPage, 1);
        operations.insert(operations.begin(), deletion.begin(), deletion.end());
    }
    return operations;
}

bool TRPR_Plugin::PromptForTrapSet(std::int32_t mode, TPDF_TrappingInfo& info, bool& recreateDisplayList,
                                   bool& deleteExistingTraps)
{
    recreateDisplayList = false;
    deleteExistingTraps = false;
    TRPR_TrapSetDialogHost& dialogs = GetTrapSetDialogHost();
    if (!dialogs.Run(info, m_DefaultTrapping, mode == 0 ? kTypeTrapSelection : kTypeTrapPage))
        return false;
    TPDF_TrappingInfo chosen = dialogs.GetTrappingInfo();
    TPDF_TrappingParameters parameters = chosen.GetTrapParams();
    const bool retrap = mode == 1 && parameters.GetRetrapCommonBoundaries();

    TPDF_ColorantDetails oldDetails = m_DisplayList.GetTrappingParameters();
    TPDF_ColorantDetails newDetails = chosen.GetTrappingDetails();
    const bool bitmapChanged = parameters.GetBitmapTrapping() != m_DisplayList.GetBitmapMode();
    if (bitmapChanged || !GLOB_Object::CompareDeep(oldDetails.GetObject(), newDetails.GetObject()))
    {
        // What the questions depend on is read before the display list takes
        // the new settings, which may set its engine up anew.
        const bool hadEngine = m_DisplayList.HasEngine();
        const bool hadTraps = hadEngine && m_DisplayList.HasTraps();
        auto mayAsk = [&] { return !retrap && !deleteExistingTraps && hadEngine && hadTraps; };
        m_DisplayList.SetTrappingParameters(newDetails, parameters.GetBitmapTrapping(),
                                            parameters.GetComplexBitmapTimeout());

        if (oldDetails.GetTrapOrder() != newDetails.GetTrapOrder())
        {
            EditorSetSeparations(newDetails.GetTrapOrder());
            recreateDisplayList = recreateDisplayList || hadEngine;
            deleteExistingTraps = AskToDeleteTraps(10002, mayAsk());
        }
        bool toOrFromTransparent = false;
        if (TRPR_CompareInkTypes(oldDetails, newDetails, toOrFromTransparent))
        {
            if (toOrFromTransparent)
                recreateDisplayList = recreateDisplayList || hadEngine;
            if (AskToDeleteTraps(10003, mayAsk()))
                deleteExistingTraps = true;
        }
        if (bitmapChanged)
        {
            recreateDisplayList = recreateDisplayList || hadEngine;
            if (AskToDeleteTraps(10004, mayAsk()))
                deleteExistingTraps = true;
        }
    }
    info = chosen;
    return true;
}

TINF_OperationList TRPR_Plugin::MakeKeepAwayOperations(bool prompt, TINF_PageState& state,
                                                       TPDF_PageReference& selectionPage)
{
    CPDF_Page page = state.page.GetPageObject();
    TPDF_TrappingInfo info = GetPageTrappingInfo(page);
    if (prompt)
    {
        if (!m_KeepAwayDialog)
            m_KeepAwayDialog = std::make_unique<TRPR_KeepAwayDialog>();
        if (!m_KeepAwayDialog->Run(info.GetTrapParams()))
            return {};
        info.SetTrapParams(m_KeepAwayDialog->GetParameters());
    }
    TPDF_PageTrapInfo pageInfo(page);
    pageInfo.SetTrappingInfo(info);
    info = pageInfo.GetTrappingInfo();
    return m_OperationFactory.KeepAway(info.GetTrapParams(), &m_DisplayList, &state.displayOptions,
                                       &state.displayPage, &selectionPage, &m_Selection);
}

// --- running and recording ---

std::int32_t TRPR_Plugin::RecordOperationResults(const TINF_OperationList& operations, bool withProgress)
{
    ADMW_ResetResourceContext();
    TINF_OperationResults results;
    EditorShowProcessingText(true);
    std::int32_t stopped = -1;
    bool cancelled = false;
    try
    {
        if (withProgress)
            stopped = GetProgressDialog().Start(operations, &results, cancelled);
        else
            stopped = EditorRunOperations(operations, results);
    }
    catch (...)
    {
        EditorShowProcessingText(false);
        throw;
    }
    EditorShowProcessingText(false);

    // The run's results become the last results; when an operation saved the
    // page before changing it, the change becomes an undo step.
    auto recordUndoStep = [&] {
        m_LastResults = results;
        if (!results.HasNoMemento())
        {
            TINF_OperationResults after;
            if (IsScreeningMode())
                after.GetTesselaMemento() = m_DisplayList.CreateTesselaMemento();
            else
                after.GetTrapperMemento() = m_DisplayList.CreateTrapperMemento();
            m_UndoHistory.Record(results, after);
        }
    };
    if (stopped == -1)
    {
        recordUndoStep();
        const std::int32_t skipped = results.GetInteger(TINF_KeyNumSkippedBitmaps, 0);
        if (skipped > 0 && !IsScreeningMode())
            ADMW_AlertNote(OperationTextWithCount(10005, skipped).c_str());
        if (results.GetBoolean(TINF_KeyTilingPatternIgnored, false))
            ADMW_AlertNoteID(10008);
        if (results.GetBoolean(TINF_KeyUnexpectedDefaultHTs, false))
            ADMW_AlertNoteID(12034);
        return -1;
    }

    const std::string name = static_cast<std::size_t>(stopped) < operations.size()
                                 ? operations[static_cast<std::size_t>(stopped)].GetName()
                                 : std::string();
    auto isType = [&](std::int32_t type) {
        return name == NarrowName(m_OperationFactory.GetOperationTitle(type));
    };
    if (cancelled && isType(kTypeScanForScreens))
        return kCancelled;
    if (cancelled && isType(kTypeSeparate) && EditorSeparationViewerOn())
    {
        // Separating only shows the page: what the operations before it
        // changed (the traps of a trap run) stays, and stays undoable.
        recordUndoStep();
        EditorSwitchSeparationViewerOff();
        EditorEnableSeparations(false);
        return kCancelled;
    }
    const std::int32_t failedEdits = results.GetInteger(TINF_KeyNumFailedTrapEdits, 0);
    if ((isType(kTypeEditTrapShape) || isType(kTypeApplyProperties)) && failedEdits > 0)
    {
        ADMW_AlertError(OperationTextWithCount(10006, failedEdits).c_str());
        return stopped;
    }
    const std::int32_t setToOverprint = results.GetInteger(TINF_KeyNumSetToOverprint, 0);
    if (cancelled && setToOverprint == 0)
    {
        // An operation that completed before the cancel (deleting the old
        // traps ahead of trapping) changed the page without an undo step:
        // the run's memento of the page before it puts the page back.
        if (!results.HasNoMemento())
            RestoreMementoOf(results);
        return kCancelled;
    }

    m_LastResults = results;
    TINF_OperationResults current = m_UndoHistory.GetCurrent();
    if (!current.HasNoMemento())
        RestoreMementoOf(current);
    else if (!results.HasNoMemento())
        RestoreMementoOf(results);
    else if (setToOverprint != 0)
        RebuildPageState();
    if (IsScreeningMode() && m_ScreenScanFailed)
    {
        EndToolMode(false);
        return cancelled ? kCancelled : stopped;
    }
    if (!cancelled)
        ADMW_AlertErrorID(14027);
    return cancelled ? kCancelled : stopped;
}

void TRPR_Plugin::RestoreMementoOf(const TINF_OperationResults& entry)
{
    if (IsScreeningMode())
        m_DisplayList.RestoreTesselaMemento(entry.GetTesselaMemento());
    else
        m_DisplayList.RestoreTrapperMemento(entry.GetTrapperMemento());
}

std::int32_t TRPR_Plugin::ApplyOperationResults(TINF_PageState& state, TPDF_PageReference& selectionPage,
                                                TPDF_SeparatedPage& separatedPage, TINF_OperationList& operations,
                                                bool notifyHost, bool sepOpNeeded, bool updateSelection,
                                                bool isSeparation, bool useHostViewCentre, bool deferRedraw,
                                                bool askBeforeReplacing, bool withProgress)
{
    std::int32_t result = -1;
    const bool empty = operations.empty();
    bool secondNoticeDue = false;
    if (!empty)
    {
        if (!isSeparation && sepOpNeeded)
        {
            TINF_OperationList separation = m_OperationFactory.SeparatePage(
                &state.page, m_ColorantNames, m_ColorantColors, IsViewAccelerationOn() ? 1 : 0, &separatedPage);
            operations.insert(operations.end(), separation.begin(), separation.end());
        }
        result = RecordOperationResults(operations, withProgress);
        if (result != -1)
            SetSelection(NewSelection(), false, -1);
        if (notifyHost)
        {
            m_Follow = false;
            NotifyFrontPageChanged(false);
            secondNoticeDue = true;
        }
        if (updateSelection)
        {
            if (selectionPage.IsValid())
            {
                UpdateSelectionStatus(selectionPage, false, false, false);
                SetSelection(m_Selection, askBeforeReplacing, -1);
            }
            else
                UpdateSelectionStatus(selectionPage, true, false, false);
        }
        const TPDF_SeparatedPage shown =
            EditorSeparationViewerOn() && !sepOpNeeded ? EditorSeparatedPage(separatedPage) : separatedPage;
        UpdateEditorFromResults(state, shown, useHostViewCentre, deferRedraw);
    }
    if (empty || result != -1)
        EditorSyncDisplayOptions();
    if (secondNoticeDue)
    {
        m_SelfChange = true;
        NotifyFrontPageChanged(true);
    }
    return result;
}

void TRPR_Plugin::NotifyFrontPageChanged(bool redraw)
{
    HOST_Word document = XCHG_AVCall12();
    HOST_Word pageView = document ? XCHG_AVCall49(document) : 0;
    if (!pageView)
        return;
    HOST_PDDoc doc = XCHG_AVCall48(document);
    HOST_PDPage page = PDFL_PDCall84(doc, static_cast<std::int32_t>(XCHG_AVCall112(pageView)));
    try
    {
        PDFL_PDCall262(page, redraw ? 1 : 0);
    }
    catch (...)
    {
        PDFL_PDCall138(page);
        throw;
    }
    PDFL_PDCall138(page);
}

void TRPR_Plugin::UpdateEditorFromResults(const TINF_PageState& state, const TPDF_SeparatedPage& separatedPage,
                                          bool useHostViewCentre, bool deferRedraw)
{
    m_PageState = state;
    if (!m_TrapEditor)
        return;
    TRPR_SeparationList separations;
    if (m_TrapEditor->IsSeparationViewerChecked() && separatedPage.IsValid())
        CollectSeparationStates(separatedPage, separations);
    else
        separations = m_TrapEditor->GetSeparationList();

    GRPH_Point centre;
    HOST_Word document = XCHG_AVCall12();
    HOST_Word pageView = document ? XCHG_AVCall49(document) : 0;
    if (useHostViewCentre && pageView)
    {
        HOST_DevRect visible;
        XCHG_AVCall108(pageView, reinterpret_cast<HOST_Word>(&visible));
        if (XCHG_AVCall245(pageView) != 1)
        {
            HOST_DevRect page;
            TRPR_GetPageDeviceRect(pageView, page);
            visible.left = std::max(visible.left, page.left);
            visible.top = std::max(visible.top, page.top);
            visible.right = std::min(visible.right, page.right);
            visible.bottom = std::min(visible.bottom, page.bottom);
        }
        HOST_FixedRect area;
        XCHG_AVCall155(pageView, reinterpret_cast<HOST_Word>(&visible), reinterpret_cast<HOST_Word>(&area));
        centre.x = (area.left + area.right) / 65536.0 / 2.0;
        centre.y = (area.top + area.bottom) / 65536.0 / 2.0;
        m_TrapEditor->SendMagnificationMsg();
    }
    else
    {
        GRPH_Rect visible = m_TrapEditor->GetVisiblePageRect();
        centre.x = (visible.x0 + visible.x1) / 2.0;
        centre.y = (visible.y0 + visible.y1) / 2.0;
    }
    CPDF_Page page = state.page.GetPageObject();
    const std::int32_t rotation = page.GetDict().IsEmpty() ? 0 : page.GetRotate();
    m_TrapEditor->UpdateFromResults(centre, rotation, state, separatedPage, separations,
                                    m_UndoHistory.GetUndoOpType(), m_UndoHistory.GetRedoOpType(), m_LastResults,
                                    deferRedraw);
}

void TRPR_Plugin::CollectSeparationStates(const TPDF_SeparatedPage& separatedPage, TRPR_SeparationList& list) const
{
    list.clear();
    if (!m_SeparationsDialog || !separatedPage.IsValid())
        return;
    const std::vector<std::string> plates = separatedPage.GetColorantNames();
    for (const TRPR_SeparationState& state : m_SeparationsDialog->GetSeparationStates())
    {
        auto found = std::find(plates.begin(), plates.end(), state.name);
        if (found != plates.end())
            list.emplace_back(static_cast<std::int32_t>(found - plates.begin()), state.factor);
    }
}

void TRPR_Plugin::UpdateSelectionStatus(const TPDF_PageReference& selectionPage, bool skipCounts, bool noRefresh,
                                        bool blink)
{
    std::int32_t objects = 0;
    std::int32_t traps = 0;
    std::int32_t boundaries = 0;
    if (!skipCounts)
    {
        objects = m_Selection.GetNumObjects();
        traps = m_Selection.GetNumTraps();
        boundaries = m_Selection.GetNumBoundaries();
    }
    if (IsScreeningMode())
        EditorSetSelection(selectionPage, objects, traps, boundaries, false, noRefresh, blink,
                           m_DisplayList.HasScreens(), m_Selection.HasScreens());
    else
        EditorSetSelection(selectionPage, objects, traps, boundaries, !TRPR_SelectionHasOneSidedGroup(m_Selection),
                           noRefresh, blink, false, false);
}

TINF_PageState TRPR_Plugin::CurrentPageState() const { return EditorPageState(); }

TRPR_ProgressMonitorDialog& TRPR_Plugin::GetProgressDialog()
{
    if (!m_ProgressMonitor)
    {
        m_ProgressMonitor = std::make_unique<TRPR_ProgressMonitorDialog>();
        m_ProgressMonitor->Open();
    }
    return *m_ProgressMonitor;
}

TRPR_TrapSetDialogHost& TRPR_Plugin::GetTrapSetDialogHost()
{
    if (!m_TrapSetDialogs)
    {
        m_TrapSetDialogs = std::make_unique<TRPR_TrapSetDialogHost>();
        m_TrapSetDialogs->Create(m_CurrentMode);
    }
    return *m_TrapSetDialogs;
}

// --- the trap editor's side of a run ---
// Without a trap editor the plug-in keeps the page state itself and the run
// goes without the editor's status line.

TINF_PageState TRPR_Plugin::EditorPageState() const
{
    if (!m_TrapEditor)
        return m_PageState;
    TINF_PageState state = m_TrapEditor->GetPageState();
    if (!state.page.IsValid())
        state.page = m_PageState.page;
    return state;
}
void TRPR_Plugin::EditorShowProcessingText(bool processing)
{
    if (m_TrapEditor)
        m_TrapEditor->ShowProcessingText(processing);
}
std::int32_t TRPR_Plugin::EditorRunOperations(const TINF_OperationList& operations, TINF_OperationResults& results)
{
    if (m_TrapEditor)
        return m_TrapEditor->RunOperations(operations, &results);
    return TINF_RunOperations(operations, &results, nullptr, 0.0);
}
bool TRPR_Plugin::EditorSeparationViewerOn() const { return m_TrapEditor && m_TrapEditor->IsSeparationViewerChecked(); }
void TRPR_Plugin::EditorSwitchSeparationViewerOff()
{
    if (m_TrapEditor)
        m_TrapEditor->SendSeparationViewerMsg(false, false, true);
}
void TRPR_Plugin::EditorEnableSeparations(bool enabled)
{
    if (m_SeparationsDialog)
        m_SeparationsDialog->SetEnabled(enabled);
}
void TRPR_Plugin::EditorSetSeparations(const std::vector<std::string>& names)
{
    if (m_SeparationsDialog)
        m_SeparationsDialog->SetSeparations(names, m_ColorantNames, m_ColorantColors);
}
TPDF_SeparatedPage TRPR_Plugin::EditorSeparatedPage(const TPDF_SeparatedPage& fallback) const
{
    return m_TrapEditor ? m_TrapEditor->GetSeparatedPage() : fallback;
}
void TRPR_Plugin::EditorClearTrapPath()
{
    if (m_TrapEditor && m_TrapEditor->GetPageView())
        m_TrapEditor->GetPageView()->ClearTrapPath();
}
void TRPR_Plugin::EditorSyncDisplayOptions()
{
    if (m_TrapEditor)
        m_TrapEditor->SyncDisplayOptions();
}
void TRPR_Plugin::EditorSetSelection(const TPDF_PageReference& selectionPage, std::int32_t objects, std::int32_t traps,
                                     std::int32_t boundaries, bool trapEditable, bool noRefresh, bool blink,
                                     bool pageHasScreens, bool selectionHasScreens)
{
    if (m_TrapEditor)
        m_TrapEditor->SetSelection(selectionPage, objects, traps, boundaries, trapEditable, noRefresh, blink,
                                   pageHasScreens, selectionHasScreens);
}
