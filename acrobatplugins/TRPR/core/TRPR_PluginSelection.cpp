// The plug-in object's answers to the selection and editing messages of the
// trap editor, its page view, the context menus, the properties editors and
// the separations dialog. Selection handlers query the display list and run
// selection operations; editing handlers build operations with the factory
// and hand them to the shared run, which records the undo step and updates
// the editors. None of them touches the page directly.

#include "TRPR/core/TRPR_Plugin.h"

#include "ADMW/ADMW_Utils.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_Log.h"
#include "GRPH/GRPH_Matrix.h"
#include "TPDF/page/TPDF_HdagTools.h"
#include "TPDF/page/TPDF_PageTrapInfo.h"
#include "TRPR/messages/TRPR_ApplyPropertiesMsg.h"
#include "TRPR/messages/TRPR_ApplyTrapPathEditMsg.h"
#include "TRPR/messages/TRPR_DebugTrapMsg.h"
#include "TRPR/messages/TRPR_DeleteScreensMsg.h"
#include "TRPR/messages/TRPR_DeleteTrapsMsg.h"
#include "TRPR/messages/TRPR_PanZoomMsg.h"
#include "TRPR/editor/TRPR_PropertiesDialog.h"
#include "TRPR/messages/TRPR_PropertiesEditorCloseMsg.h"
#include "TRPR/messages/TRPR_PropertiesEditorMsg.h"
#include "TRPR/messages/TRPR_RevertPropertiesMsg.h"
#include "TRPR/messages/TRPR_SelectByPositionMsg.h"
#include "TRPR/messages/TRPR_SelectByPropertyMsg.h"
#include "TRPR/messages/TRPR_SelectTrapsOrBordersMsg.h"
#include "TRPR/messages/TRPR_SeparationViewerCloseMsg.h"
#include "TRPR/messages/TRPR_SeparationViewerMsg.h"
#include "TRPR/editor/TRPR_SeparationsDialog.h"
#include "TRPR/messages/TRPR_TrapEditorActivatedMsg.h"
#include "TRPR/messages/TRPR_TrapEditorCloseMsg.h"
#include "TRPR/editor/TRPR_TrapEditorDialog.h"
#include "TRPR/messages/TRPR_UndoRedoOperationMsg.h"
#include "TRPR/messages/TRPR_UpdateSeparationsMsg.h"
#include "TRPR/messages/TRPR_VisibleSeparationsMsg.h"
#include "TRPR/messages/TSHR_PropertiesEditorHighlightGrpMsg.h"
#include "TRPR/screening/TTSL_ApplyPageScreenMsg.h"
#include "TRPR/screening/TTSL_ApplyPropertiesMsg.h"
#include "TRPR/screening/TTSL_ContextMenuSelectMsg.h"
#include "TRPR/screening/TTSL_PropertiesDialog.h"
#include "TRPR/screening/TTSL_PropertiesEditorCloseMsg.h"
#include "TRPR/screening/TTSL_RevertPropertiesMsg.h"
#include "XCHG/XCHG_AVCalls5.h"
#include "XCHG/XCHG_CursorGuard.h"
#include "XCHG/XCHG_Utils.h"
#include "adm/ADM_Suites.h"

#include <functional>
#include <typeinfo>

namespace
{
constexpr std::int32_t kRunCompleted = -1;
constexpr std::int32_t kNoGroup = -1;
constexpr std::int32_t kNoMessage = -1;
constexpr std::int32_t kInternalErrorString = 14027;

// The identifiers of every object of the selection.
TENG_DisplayList::IDList ObjectIDsOf(const TPDF_SelectionList& selection, bool sorted)
{
    TPDF_ObjectIDList ids = selection.GetObjectIDs(sorted);
    return ids ? *ids : TENG_DisplayList::IDList();
}
}  // namespace

// --- shared pieces ---

namespace
{
// The hook of one message class: the message goes to the plug-in's member.
template <class Msg>
void RouteToPlugin(TRPR_Plugin& plugin, void (TRPR_Plugin::*handler)(const Msg&))
{
    plugin.SetWindowMessageHook(typeid(Msg), [&plugin, handler](const GLIB_Message& message) {
        (plugin.*handler)(static_cast<const Msg&>(message));
    });
}
}  // namespace

void TRPR_Plugin::RegisterSelectionHandlers()
{
    RouteToPlugin(*this, &TRPR_Plugin::OnSelectByPosition);
    RouteToPlugin(*this, &TRPR_Plugin::OnSelectByProperty);
    RouteToPlugin(*this, &TRPR_Plugin::OnScreeningContextMenuSelect);
    RouteToPlugin(*this, &TRPR_Plugin::OnSelectTrapsOrBorders);
    RouteToPlugin(*this, &TRPR_Plugin::OnHighlightGroup);
    RouteToPlugin(*this, &TRPR_Plugin::OnDeleteTraps);
    RouteToPlugin(*this, &TRPR_Plugin::OnDeleteScreens);
    RouteToPlugin(*this, &TRPR_Plugin::OnApplyTrapPathEdit);
    RouteToPlugin(*this, &TRPR_Plugin::OnApplyProperties);
    RouteToPlugin(*this, &TRPR_Plugin::OnScreeningApplyProperties);
    RouteToPlugin(*this, &TRPR_Plugin::OnApplyPageScreen);
    RouteToPlugin(*this, &TRPR_Plugin::OnRevertProperties);
    RouteToPlugin(*this, &TRPR_Plugin::OnScreeningRevertProperties);
    RouteToPlugin(*this, &TRPR_Plugin::OnDebugTrap);
    RouteToPlugin(*this, &TRPR_Plugin::OnSeparationViewer);
    RouteToPlugin(*this, &TRPR_Plugin::OnSeparationViewerClose);
    RouteToPlugin(*this, &TRPR_Plugin::OnPropertiesEditor);
    RouteToPlugin(*this, &TRPR_Plugin::OnPropertiesEditorClose);
    RouteToPlugin(*this, &TRPR_Plugin::OnScreeningPropertiesEditorClose);
    RouteToPlugin(*this, &TRPR_Plugin::OnTrapEditorClose);
    RouteToPlugin(*this, &TRPR_Plugin::OnTrapEditorActivated);
    RouteToPlugin(*this, &TRPR_Plugin::OnUpdateSeparations);
    RouteToPlugin(*this, &TRPR_Plugin::OnVisibleSeparations);
    RouteToPlugin(*this, &TRPR_Plugin::OnPanZoom);
    // One message, two handlers: the screening mode restores its own state.
    SetWindowMessageHook(typeid(TRPR_UndoRedoOperationMsg), [this](const GLIB_Message& message) {
        const auto& undoRedo = static_cast<const TRPR_UndoRedoOperationMsg&>(message);
        if (IsScreeningMode())
            OnScreeningUndoRedo(undoRedo);
        else
            OnUndoRedo(undoRedo);
    });
}

void TRPR_Plugin::GiveScreeningEditorPageScreen()
{
    if (auto* screening = dynamic_cast<TTSL_PropertiesDialog*>(ScreeningEditor()))
        screening->SetPageScreenInfo(m_DisplayList.GetPageScreenInfo());
}

void TRPR_Plugin::GiveScreeningEditorPage()
{
    auto* screening = dynamic_cast<TTSL_PropertiesDialog*>(ScreeningEditor());
    if (!screening)
        return;
    screening->SetPageScreen(m_DisplayList.GetPageScreenInfo());
    screening->SetColorants(m_ColorantOrder, m_ColorantNames, m_ColorantColors);
}

void TRPR_Plugin::GuardEditingHandler(const std::function<void()>& body)
{
    try
    {
        body();
    }
    catch (const GLIB_Exception& exception)
    {
        ADMW_ReportException(exception);
        RecoverAfterFailure(kNoMessage);
    }
    catch (...)
    {
        RecoverAfterFailure(kInternalErrorString);
        throw;
    }
}

void TRPR_Plugin::ResetSelection() { m_Selection = NewSelection(); }

TINF_PageState TRPR_Plugin::TrapEditorPageState() const
{
    return m_TrapEditor ? m_TrapEditor->GetPageState() : TINF_PageState();
}

TPDF_PageReference TRPR_Plugin::EditorSelectionPage() const
{
    return m_TrapEditor ? m_TrapEditor->GetSelectionPage() : TPDF_PageReference();
}

bool TRPR_Plugin::IsSeparationViewerOn() const { return m_TrapEditor && m_TrapEditor->IsSeparationViewerChecked(); }

void TRPR_Plugin::ClearDrawnTrapPath()
{
    if (m_TrapEditor && m_TrapEditor->GetPageView())
        m_TrapEditor->GetPageView()->ClearTrapPath();
}

TSHR_PropertiesDialog* TRPR_Plugin::ScreeningEditor() const
{
    return IsScreeningMode() ? m_ScreeningDialog.get() : nullptr;
}

bool TRPR_Plugin::AreScreensChanged() const
{
    HOST_Word front = XCHG_AVCall12();
    HOST_Word document = front ? reinterpret_cast<HOST_Word>(XCHG_AVCall48(front)) : 0;
    return m_ScreensEditedDocs.count(document) == 0;
}

void TRPR_Plugin::NoteScreensEdited()
{
    HOST_Word front = XCHG_AVCall12();
    m_ScreensEditedDocs.insert(front ? reinterpret_cast<HOST_Word>(XCHG_AVCall48(front)) : 0);
}

void TRPR_Plugin::MarkScreensChanged()
{
    if (AreScreensChanged())
        TPDF_PageTrapInfo(m_DisplayList.GetPageObject()).SetScreensHaveChange();
}

void TRPR_Plugin::RefreshAfterSelection(const TPDF_PageReference& selectionPage, bool screeningEditor)
{
    UpdateSelectionStatus(selectionPage, false, false, false);
    if (screeningEditor)
    {
        if (TSHR_PropertiesDialog* screening = ScreeningEditor())
            screening->SetSelection(m_Selection, true, kNoGroup);
    }
    else
        SetSelection(m_Selection, true, kNoGroup);
}

// --- selection ---

void TRPR_Plugin::OnSelectByPosition(const TRPR_SelectByPositionMsg& message)
{
    GuardEditingHandler([&] {
        if (!EnsureEngine())
            return;
        XCHG_CursorGuard wait(true);
        if (message.action == TRPR_SelectByPositionMsg::kReplace)
            ResetSelection();
        TPDF_PageReference selectionPage;
        TINF_OperationList operations;
        const double region[4] = {message.region.x0, message.region.y0, message.region.x1, message.region.y1};
        TENG_DisplayList::BoundaryList traps;
        TENG_DisplayList::BoundaryList borders;
        switch (message.mode)
        {
        case TRPR_SelectByPositionMsg::kSelectObjects:
        {
            TENG_DisplayList::IDList objects;
            bool found = false;
            if (message.pointSelection)
            {
                if (m_DisplayList.GetObjectsAtPoint(message.point.x, message.point.y, message.includeUnselectable,
                                                    objects))
                {
                    std::int32_t picked = PickVisibleObject(objects);
                    objects.assign(1, picked);
                    found = picked != 0;
                }
            }
            else
                found = m_DisplayList.GetObjectsInBox(region, message.includeUnselectable, objects);
            if (found)
                operations = m_OperationFactory.SelectObjects(&m_DisplayList, objects, &m_Selection, &selectionPage,
                                                              IsScreeningMode());
            break;
        }
        case TRPR_SelectByPositionMsg::kSelectTraps:
        case TRPR_SelectByPositionMsg::kSelectBorders:
        {
            const bool wantBorders = message.mode == TRPR_SelectByPositionMsg::kSelectBorders;
            bool found = false;
            if (message.pointSelection)
            {
                double visible[4] = {0, 0, 0, 0};
                if (m_TrapEditor)
                {
                    const GRPH_Rect rect = m_TrapEditor->GetVisiblePageRect();
                    visible[0] = rect.x0;
                    visible[1] = rect.y0;
                    visible[2] = rect.x1;
                    visible[3] = rect.y1;
                }
                found = m_DisplayList.BoundaryNearestTo(message.point.x, message.point.y, visible,
                                                        message.selectionDistance, traps,
                                                        wantBorders ? &borders : nullptr);
            }
            else
                found = m_DisplayList.GetBoundariesInRect(region, traps, wantBorders ? &borders : nullptr);
            if (found)
            {
                if (wantBorders)
                    traps.clear();
                else
                    borders.clear();
                operations = m_OperationFactory.SelectBoundaries(&m_DisplayList, traps, borders, &m_Selection,
                                                                 &selectionPage);
            }
            break;
        }
        default:
            return;
        }
        std::int32_t result = kRunCompleted;
        if (!operations.empty())
            result = RecordOperationResults(operations, true);
        else if (message.action != TRPR_SelectByPositionMsg::kReplace)
            return;
        if (result == kRunCompleted)
            RefreshAfterSelection(selectionPage, false);
    });
}

void TRPR_Plugin::OnSelectByProperty(const TRPR_SelectByPropertyMsg& message)
{
    GuardEditingHandler([&] {
        if (!EnsureEngine())
            return;
        XCHG_CursorGuard wait(true);
        if (message.action == 0)
            ResetSelection();
        TPDF_PageReference selectionPage;
        const std::int32_t id = message.objectSpec.GetObjectID();
        TENG_DisplayList::IDList objects;
        TENG_DisplayList::BoundaryList traps;
        TENG_DisplayList::BoundaryList borders;
        TINF_OperationList operations;
        switch (message.type)
        {
        case 0:
            operations = m_OperationFactory.SelectObjects(&m_DisplayList, {id}, &m_Selection, &selectionPage,
                                                          IsScreeningMode());
            break;
        case 1:
            m_DisplayList.GetObjectsHighlight({id}, traps, nullptr);
            operations = m_OperationFactory.SelectBoundaries(&m_DisplayList, traps, {}, &m_Selection, &selectionPage);
            break;
        case 2:
            m_DisplayList.GetObjectsHighlight({id}, traps, &borders);
            operations =
                m_OperationFactory.SelectBoundaries(&m_DisplayList, traps, borders, &m_Selection, &selectionPage);
            break;
        case 3:
            m_DisplayList.GetObjectsBoundaries({id}, &traps, &borders);
            operations =
                m_OperationFactory.SelectBoundaries(&m_DisplayList, traps, borders, &m_Selection, &selectionPage);
            break;
        case 4:
        case 5:
        case 6:
        {
            // Same type; same colour; same type and colour. Overprint always
            // counts, and objects marked as not selectable are found too.
            const bool matchColour = message.type != 4;
            const bool matchType = message.type != 5;
            if (m_DisplayList.FindSimilarObjects(matchColour, matchType, true, true, message.objectSpec, objects))
                operations = m_OperationFactory.SelectObjects(&m_DisplayList, objects, &m_Selection, &selectionPage,
                                                              IsScreeningMode());
            break;
        }
        default:
            break;
        }
        if (operations.empty())
            return;
        if (RecordOperationResults(operations, true) == kRunCompleted)
            RefreshAfterSelection(selectionPage, false);
    });
}

void TRPR_Plugin::OnScreeningContextMenuSelect(const TTSL_ContextMenuSelectMsg& message)
{
    GuardEditingHandler([&] {
        if (!EnsureEngine())
            return;
        XCHG_CursorGuard wait(true);
        if (message.action == 0 || message.type == 5)
            ResetSelection();
        TPDF_PageReference selectionPage;
        const TSIF_ObjectSpec& given = message.objectSpec;
        TSIF_ObjectSpec query;
        switch (message.type)
        {
        case 0:
            if (given.TestFlag(TSIF_ObjectSpec::ObjectDefined))
                query.SetPointer(given.GetObject());
            break;
        case 1:
            if (given.TestFlag(TSIF_ObjectSpec::KindDefined))
                query.SetKind(given.GetKind());
            break;
        case 2:
            if (given.TestFlag(TSIF_ObjectSpec::ColorantsDefined))
                query.SetEntries(given.GetColorants());
            break;
        case 3:
            if (given.TestFlag(TSIF_ObjectSpec::ScreenDefined))
                query.SetValueA(given.GetScreenID());
            break;
        case 4:
            if (given.TestFlag(TSIF_ObjectSpec::CalibrationDefined))
                query.SetValueB(given.GetCalibrationID());
            break;
        default:
            break;
        }
        if (query.TestFlag(TSIF_ObjectSpec::NothingSet))
        {
            RefreshAfterSelection(selectionPage, true);
            return;
        }
        TENG_DisplayList::IDList objects;
        if (!m_DisplayList.FindByProperties(query, objects))
            return;
        TINF_OperationList operations = m_OperationFactory.SelectObjects(&m_DisplayList, objects, &m_Selection,
                                                                         &selectionPage, IsScreeningMode());
        if (RecordOperationResults(operations, true) == kRunCompleted)
            RefreshAfterSelection(selectionPage, true);
    });
}

void TRPR_Plugin::OnSelectTrapsOrBorders(const TRPR_SelectTrapsOrBordersMsg& message)
{
    GuardEditingHandler([&] {
        if (!EnsureEngine())
            return;
        XCHG_CursorGuard wait(true);
        const bool ofSelectedObjects = message.type >= 3 && message.type <= 5;
        if (message.type == 6 || (!ofSelectedObjects && message.action == 0))
            ResetSelection();
        TPDF_PageReference selectionPage;
        TENG_DisplayList::BoundaryList traps;
        TENG_DisplayList::BoundaryList borders;
        TINF_OperationList operations;
        switch (message.type)
        {
        case 0:
            operations = m_OperationFactory.SelectBoundaries(&m_DisplayList, message.traps, message.borders,
                                                             &m_Selection, &selectionPage);
            break;
        case 1:
        case 2:
        {
            // One trap names the boundary; otherwise the first border does.
            const TPDF_BoundaryID* boundary = nullptr;
            if (message.traps.size() == 1)
                boundary = &message.traps.front();
            else if (!message.borders.empty())
                boundary = &message.borders.front();
            if (boundary && m_DisplayList.GetSimilarBoundaries(*boundary, false, &traps, &borders))
            {
                if (message.type == 1)
                    traps.clear();
                else
                    borders.clear();
                operations = m_OperationFactory.SelectBoundaries(&m_DisplayList, traps, borders, &m_Selection,
                                                                 &selectionPage);
            }
            break;
        }
        case 3:
        case 4:
        case 5:
        {
            const TENG_DisplayList::IDList ids = ObjectIDsOf(m_Selection, true);
            if (message.action == 0)
                ResetSelection();
            if (message.type == 3)
            {
                m_DisplayList.GetObjectsHighlight(ids, traps, nullptr);
                if (!traps.empty())
                    operations =
                        m_OperationFactory.SelectBoundaries(&m_DisplayList, traps, {}, &m_Selection, &selectionPage);
            }
            else if (message.type == 4)
            {
                m_DisplayList.GetObjectsHighlight(ids, traps, &borders);
                if (!borders.empty())
                    operations =
                        m_OperationFactory.SelectBoundaries(&m_DisplayList, {}, borders, &m_Selection, &selectionPage);
            }
            else
            {
                m_DisplayList.GetObjectsBoundaries(ids, &traps, &borders);
                if (!traps.empty() || !borders.empty())
                    operations = m_OperationFactory.SelectBoundaries(&m_DisplayList, traps, borders, &m_Selection,
                                                                     &selectionPage);
            }
            break;
        }
        case 6:
            break;
        default:
            return;
        }
        std::int32_t result = kRunCompleted;
        if (!operations.empty())
            result = RecordOperationResults(operations, true);
        else if (message.action != 0 && message.type != 6)
            return;
        if (result == kRunCompleted)
            RefreshAfterSelection(selectionPage, false);
    });
}

void TRPR_Plugin::OnHighlightGroup(const TSHR_PropertiesEditorHighlightGrpMsg& message)
{
    if (message.selectedOnly)
        m_Selection.SetSelectedGroup(static_cast<std::uint32_t>(message.index));
    TPDF_PageReference selectionPage;
    TINF_OperationList operations = m_OperationFactory.SelectionOverlay(&m_DisplayList, &m_Selection, &selectionPage,
                                                                        IsScreeningMode(), message.selectedOnly);
    if (RecordOperationResults(operations, true) == kRunCompleted)
        UpdateSelectionStatus(selectionPage, false, false, message.selectedOnly);
}

// --- editing ---

void TRPR_Plugin::OnDeleteTraps(const TRPR_DeleteTrapsMsg& message)
{
    GuardEditingHandler([&] {
        TINF_PageState pageState = TrapEditorPageState();
        TPDF_PageReference selectionPage;
        TPDF_SeparatedPage separatedPage;
        TPDF_DisplayOptions options = message.displayOptions;
        TINF_OperationList operations = m_OperationFactory.DeleteTraps(
            &m_DisplayList, &m_Selection, &options, &pageState.displayPage, &selectionPage, message.selectedOnly ? 0 : 1);
        ClearDrawnTrapPath();
        ApplyOperationResults(pageState, selectionPage, separatedPage, operations, true,
                              IsSeparationViewerOn(), true, false, false, false, true, true);
    });
}

void TRPR_Plugin::OnDeleteScreens(const TRPR_DeleteScreensMsg& message)
{
    GuardEditingHandler([&] {
        TPDF_PageTrapInfo trapInfo(m_DisplayList.GetPageObject());
        if (trapInfo.HasObjectScreens() && !TPDF_HdagTools(m_DisplayList.GetPageObject()).IsTrapped() &&
            !m_DisplayList.HasEngine() && !PreparePageForOperation())
            return;
        TINF_PageState pageState = TrapEditorPageState();
        TPDF_PageReference selectionPage;
        TPDF_SeparatedPage separatedPage;
        TINF_OperationList operations =
            m_OperationFactory.DeleteScreens(&m_DisplayList, &m_Selection, &selectionPage, message.selectedOnly);
        MarkScreensChanged();
        ApplyOperationResults(pageState, selectionPage, separatedPage, operations, AreScreensChanged(), false, true,
                              false, false, false, true, true);
        NoteScreensEdited();
        if (TSHR_PropertiesDialog* screening = ScreeningEditor())
        {
            GiveScreeningEditorPageScreen();
            screening->SetSelection(m_Selection, true, kNoGroup);
        }
    });
}

void TRPR_Plugin::OnApplyTrapPathEdit(const TRPR_ApplyTrapPathEditMsg& message)
{
    GuardEditingHandler([&] {
        TINF_PageState pageState = TrapEditorPageState();
        TPDF_PageReference selectionPage;
        TPDF_SeparatedPage separatedPage;
        CPDF_Path path(message.path);
        // The traps are rebuilt from their elements on the editor's selection page.
        TINF_OperationList operations = m_OperationFactory.EditTrapShape(
            &m_DisplayList, &m_Selection, !message.eraseMode, path, GRPH_Matrix(), &pageState.displayPage,
            &pageState.displayOptions, EditorSelectionPage(), &selectionPage);
        ApplyOperationResults(pageState, selectionPage, separatedPage, operations, true,
                              IsSeparationViewerOn(), true, false, false, false, false, true);
        if (m_PropertiesDialog)
            m_PropertiesDialog->SetSelection(m_Selection, false, kNoGroup);
    });
}

void TRPR_Plugin::OnApplyProperties(const TRPR_ApplyPropertiesMsg&)
{
    GuardEditingHandler([&] {
        if (m_PropertiesDialog)
            m_Selection = m_PropertiesDialog->GetSelection();
        TINF_PageState pageState = TrapEditorPageState();
        TPDF_PageReference selectionPage;
        TPDF_SeparatedPage separatedPage;
        TINF_OperationList operations =
            m_OperationFactory.ApplyObjectProperties(&m_DisplayList, &m_Selection, &pageState.displayPage,
                                                     &pageState.displayOptions, EditorSelectionPage(), &selectionPage);
        ApplyOperationResults(pageState, selectionPage, separatedPage, operations, true,
                              IsSeparationViewerOn(), true, false, false, false, false, true);
        if (m_PropertiesDialog)
            m_PropertiesDialog->SetSelection(m_Selection, false, kNoGroup);
    });
}

void TRPR_Plugin::OnScreeningApplyProperties(const TTSL_ApplyPropertiesMsg&)
{
    GuardEditingHandler([&] {
        GLIB_LogMessage(GLIB_LOG_INFO, "TRPR_Plugin: TesselaApplyProperties", "TRPR_Plugin", __LINE__);
        if (TSHR_PropertiesDialog* screening = ScreeningEditor())
            m_Selection = screening->GetSelection();
        TINF_PageState pageState = TrapEditorPageState();
        TPDF_PageReference selectionPage;
        TPDF_SeparatedPage separatedPage;
        TINF_OperationList operations =
            m_OperationFactory.ApplyProperties(&m_DisplayList, &m_Selection, &pageState.displayPage,
                                               &pageState.displayOptions, EditorSelectionPage(), &selectionPage);
        MarkScreensChanged();
        ApplyOperationResults(pageState, selectionPage, separatedPage, operations, AreScreensChanged(), false, true,
                              false, false, false, false, true);
        NoteScreensEdited();
        if (TSHR_PropertiesDialog* screening = ScreeningEditor())
            screening->SetSelection(m_Selection, false, kNoGroup);
    });
}

void TRPR_Plugin::OnApplyPageScreen(const TTSL_ApplyPageScreenMsg& message)
{
    GuardEditingHandler([&] {
        GLIB_LogMessage(GLIB_LOG_INFO, "TRPR_Plugin: TesselaApplyPageScreen", "TRPR_Plugin", __LINE__);
        TINF_PageState pageState = TrapEditorPageState();
        TPDF_PageReference selectionPage;
        TPDF_SeparatedPage separatedPage;
        TINF_OperationList operations =
            m_OperationFactory.ApplyPageScreen(message.pageScreen, &m_DisplayList, &m_Selection, &selectionPage);
        MarkScreensChanged();
        ApplyOperationResults(pageState, selectionPage, separatedPage, operations, AreScreensChanged(), false, true,
                              false, false, false, false, true);
        NoteScreensEdited();
    });
}

void TRPR_Plugin::OnRevertProperties(const TRPR_RevertPropertiesMsg& message)
{
    if (m_PropertiesDialog)
        m_PropertiesDialog->SetSelection(m_Selection, false, message.lastSelectedGroup);
}

void TRPR_Plugin::OnScreeningRevertProperties(const TTSL_RevertPropertiesMsg& message)
{
    GLIB_LogMessage(GLIB_LOG_INFO, "TesselaRevertProperties", "TRPR_Plugin", __LINE__);
    if (TSHR_PropertiesDialog* screening = ScreeningEditor())
        screening->SetSelection(m_Selection, false, message.lastSelectedGroup);
}

void TRPR_Plugin::OnUndoRedo(const TRPR_UndoRedoOperationMsg& message)
{
    GuardEditingHandler([&] {
        SetSelection(NewSelection(), false, kNoGroup);
        TINF_OperationResults entry = message.undo ? m_UndoHistory.Undo() : m_UndoHistory.Redo();
        m_DisplayList.RestoreTrapperMemento(entry.GetTrapperMemento());
        TINF_PageState pageState;
        // The restored page stays the page of the editor's later runs.
        pageState.page = TPDF_PageReference(m_DisplayList.GetDoc(), m_DisplayList.GetPageIndex());
        TPDF_PageReference selectionPage;
        TPDF_SeparatedPage separatedPage;
        if (m_TrapEditor)
            m_TrapEditor->SendSeparationViewerMsg(false, false, true);
        ClearDrawnTrapPath();
        TINF_OperationList operations = m_OperationFactory.CreateBasePage(&m_DisplayList, nullptr, &pageState.displayPage);
        ApplyOperationResults(pageState, selectionPage, separatedPage, operations, true, false, true, false, false,
                              false, false, true);
    });
}

void TRPR_Plugin::OnScreeningUndoRedo(const TRPR_UndoRedoOperationMsg& message)
{
    GuardEditingHandler([&] {
        TINF_OperationResults entry = message.undo ? m_UndoHistory.Undo() : m_UndoHistory.Redo();
        m_DisplayList.RestoreTesselaMemento(entry.GetTesselaMemento());
        GiveScreeningEditorPageScreen();
        TINF_PageState pageState = TrapEditorPageState();
        TPDF_PageReference selectionPage;
        TPDF_SeparatedPage separatedPage;
        if (m_DisplayList.HasEngine())
        {
            ResetSelection();
            TENG_DisplayList::IDList ids;
            if (TSHR_PropertiesDialog* screening = ScreeningEditor())
                ids = ObjectIDsOf(screening->GetSelection(), false);
            TINF_OperationList operations =
                m_OperationFactory.SelectObjects(&m_DisplayList, ids, &m_Selection, &selectionPage, true);
            MarkScreensChanged();
            ApplyOperationResults(pageState, selectionPage, separatedPage, operations, AreScreensChanged(), false, true,
                                  false, false, false, false, true);
            NoteScreensEdited();
        }
        else
            UpdateEditorFromResults(pageState, separatedPage, false, false);
        UpdateSelectionStatus(selectionPage, false, false, false);
        SetSelection(m_Selection, true, kNoGroup);
    });
}

void TRPR_Plugin::OnDebugTrap(const TRPR_DebugTrapMsg& message)
{
    if (!m_DisplayList.HasEngine() && !PreparePageForOperation())
        return;
    TPDF_PageReference selectionPage;
    if (message.on)
    {
        TINF_OperationResults results;
        for (const GNRC_Operation& operation :
             m_OperationFactory.DebugInternal(message.command, &m_DisplayList, &selectionPage))
            if (!operation.Execute(&results))
                break;
    }
    if (m_TrapEditor)
        m_TrapEditor->SetPage(selectionPage);
}

// --- window coordination ---

void TRPR_Plugin::OnSeparationViewer(const TRPR_SeparationViewerMsg& message)
{
    if (!m_SeparationsDialog)
        return;
    m_SeparationsDialog->SetEnabled(message.show);
    ADM_DialogShow(m_SeparationsDialog->GetDialogRef(), message.show);
}

void TRPR_Plugin::OnSeparationViewerClose(const TRPR_SeparationViewerCloseMsg&)
{
    if (m_TrapEditor)
        m_TrapEditor->SendSeparationViewerMsg(false, true, true);
    if (XCHG_IsHostVersionAbove5() && TRPR_IsSeparationViewerMode(m_CurrentMode))
        EndToolMode(false);
}

void TRPR_Plugin::OnPropertiesEditor(const TRPR_PropertiesEditorMsg& message)
{
    if (IsScreeningMode())
    {
        if (TSHR_PropertiesDialog* screening = ScreeningEditor())
            ADM_DialogShow(screening->GetDialogRef(), message.show);
    }
    else if (TRPR_IsTrapperMode(m_CurrentMode) && m_PropertiesDialog)
        ADM_DialogShow(m_PropertiesDialog->GetDialogRef(), message.show);
}

void TRPR_Plugin::OnPropertiesEditorClose(const TRPR_PropertiesEditorCloseMsg&)
{
    if (m_TrapEditor)
        m_TrapEditor->SendPropertiesEditorMsg(false);
}

void TRPR_Plugin::OnScreeningPropertiesEditorClose(const TTSL_PropertiesEditorCloseMsg&) { EndToolMode(false); }

void TRPR_Plugin::OnTrapEditorClose(const TRPR_TrapEditorCloseMsg&) { EndToolMode(true); }

void TRPR_Plugin::OnTrapEditorActivated(const TRPR_TrapEditorActivatedMsg&)
{
    if (!m_RunningTool)
        return;
    HOST_ToolRecord* tool = m_RunningTool->GetRecord();
    if (XCHG_AVCall18() != tool)
        XCHG_AVCall21(tool, 1);
}

void TRPR_Plugin::OnUpdateSeparations(const TRPR_UpdateSeparationsMsg&)
{
    if (!m_TrapEditor)
        return;
    TPDF_SeparatedPage separatedPage = m_TrapEditor->GetSeparatedPage();
    TRPR_SeparationList separations;
    if (IsSeparationViewerOn() && separatedPage.IsValid())
        CollectSeparationStates(separatedPage, separations);
    m_TrapEditor->SetSeparationList(separations);
}

void TRPR_Plugin::OnVisibleSeparations(const TRPR_VisibleSeparationsMsg& message)
{
    TPDF_ColorantDetails details = m_DisplayList.GetTrappingParameters();
    std::vector<std::string> names = details.GetColorantNames();
    std::vector<std::int32_t> flags(m_ColorantNames.size(), 0);
    TPDF_SeparatedPage separatedPage;
    if (m_TrapEditor)
        separatedPage = m_TrapEditor->GetSeparatedPage();
    for (const TRPR_VisibleSeparationsMsg::Entry& entry : message.separations)
    {
        const std::string name = separatedPage.GetColorantName(static_cast<std::uint32_t>(entry.first));
        for (std::size_t i = 0; i < names.size() && i < flags.size(); ++i)
            if (names[i] == name)
                flags[i] = 1;
    }
    if (m_SeparationsDialog)
        m_SeparationsDialog->SetVisibleSeparations(details.GetTrapOrder(), names, flags);
}

void TRPR_Plugin::OnPanZoom(const TRPR_PanZoomMsg& message)
{
    if (!message.intermediate && m_RunningTool)
        m_RunningTool->RedrawTrackRect();
}
