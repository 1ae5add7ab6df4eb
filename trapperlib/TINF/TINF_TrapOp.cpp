#include "TINF/TINF_TrapOp.h"

#include <algorithm>
#include <optional>

#include "CPDE/CPDE_ProcessorChain.h"
#include "GLIB/GLIB_Exception.h"
#include "TINF/TINF_BasePageCreator.h"
#include "TINF/TINF_ExecuteFrame.h"
#include "TINF/TINF_OperationResults.h"
#include "TINF/TINF_ResultKeys.h"
#include "TINF/TINF_TrapPropsAndOverlayProcessor.h"
#include "TPDF/processor/TPDF_DeleteTrapsProcessor.h"
#include "TPDF/processor/TPDF_MergeTrapsProcessor.h"
#include "TPDF/page/TPDF_PageTrapInfo.h"
#include "TPDF/screen/TPDF_ScreenTrapsProcessor.h"
#include "TPDF/selection/TPDF_SelectionList.h"
#include "TPDF/page/TPDF_UpdateDocumentTrapped.h"

namespace {

bool HasIDs(const TPDF_ObjectIDList& list)
{
    return list && !list->empty();
}

// Without boundary retrapping only the traps touching a changed object go.
void ChangedObjectsDeleter(std::optional<TPDF_DeleteTrapsProcessor>& deleter, const TPDF_ObjectIDList& changed)
{
    if (HasIDs(changed))
        deleter.emplace(TPDF_BoundaryList(), changed);
    else
        deleter.emplace(false);
}

bool SideHasAny(const std::vector<int32_t>& side, const std::vector<int32_t>& sortedIDs)
{
    return std::any_of(side.begin(), side.end(),
                       [&](int32_t id) { return std::binary_search(sortedIDs.begin(), sortedIDs.end(), id); });
}

} // namespace

TINF_TrapOp::TINF_TrapOp(const std::string& title, const std::wstring& button,
                         const TPDF_TrappingParameters& parameters, const TINF_DisplayList* list, int32_t mode,
                         TPDF_SelectionList* selection, const TPDF_DisplayOptions* options,
                         TPDF_DisplayPageReference* basePage, const CPDF_Doc& overlayDoc, int32_t overlayPageIndex,
                         TPDF_PageReference* overlayReference, const TINF_PageWriteSettings& settings)
    : GLOB_StreamReadOperation(title, button, nullptr, 0.5),
      m_Parameters(parameters),
      m_List(list ? *list : TINF_DisplayList()),
      m_Mode(mode),
      m_Selection(selection),
      m_Options(options ? *options : TPDF_DisplayOptions()),
      m_BasePage(basePage),
      m_OverlayDoc(overlayDoc),
      m_OverlayPageIndex(overlayPageIndex),
      m_OverlayReference(overlayReference),
      m_Settings(settings)
{
}

TINF_TrapOp::~TINF_TrapOp() = default;

TPDF_BoundaryList TINF_TrapOp::CollectSelectedBoundaries() const
{
    TPDF_BoundaryList result(new std::vector<TPDF_BoundaryID>());
    if (!m_Selection)
        return result;
    const TPDF_ObjectIDList objects = m_Selection->GetObjectIDs(true);
    std::vector<int32_t> ids = objects ? *objects : std::vector<int32_t>();
    TENG_DisplayList::BoundaryList first;
    TENG_DisplayList::BoundaryList second;
    if (!ids.empty())
        m_List.GetObjectsHighlight(ids, first, &second);
    std::vector<TPDF_BoundaryID>& boundaries = *result;
    boundaries = first;
    boundaries.insert(boundaries.end(), second.begin(), second.end());
    if (m_Parameters.GetObjectRetrap()) {
        // Only boundaries between two selected objects.
        std::sort(ids.begin(), ids.end());
        std::erase_if(boundaries, [&](const TPDF_BoundaryID& boundary) {
            std::vector<int32_t> side1;
            std::vector<int32_t> side2;
            boundary.GetSides(&side1, &side2);
            return !SideHasAny(side1, ids) || !SideHasAny(side2, ids);
        });
    }
    TPDF_BoundaryList traps;
    TPDF_BoundaryList borders;
    m_Selection->GetBoundaries(&traps, &borders);
    for (const TPDF_BoundaryList& list : {traps, borders})
        if (list)
            boundaries.insert(boundaries.end(), list->begin(), list->end());
    std::sort(boundaries.begin(), boundaries.end());
    boundaries.erase(std::unique(boundaries.begin(), boundaries.end()), boundaries.end());
    return result;
}

bool TINF_TrapOp::Execute(GNRC_AtomDict* results)
{
    TINF_ExecuteFrame frame(results);
    int32_t count = 0;
    try {
        frame.StoreTrapperMemento(m_List);
        SetProgressRange(0.0, 1.0);
        const CPDF_Doc doc = m_List.GetDoc();
        MonitorDoc(doc);
        const CPDF_Page page = m_List.GetPageObject();
        const std::unique_ptr<CPDE_ContentRewriter> rewriter = m_Settings.MakeRewriter(page);
        const bool retrap = m_Parameters.GetRetrapCommonBoundaries();
        TINF_OperationResults* run = frame.GetOperationResults();
        TPDF_ObjectIDList changed = run ? run->GetChangedObjects() : TPDF_ObjectIDList();

        TPDF_BoundaryList toTrap;
        std::optional<TPDF_DeleteTrapsProcessor> deleter;
        TPDF_BoundaryList extraBoundaries;
        if (m_Mode == 1) {
            if (retrap) {
                if (m_Selection && m_Selection->GetNumTraps() > 0)
                    m_Selection->UntrapAll();
                deleter.emplace(true);
            } else {
                ChangedObjectsDeleter(deleter, changed);
            }
        } else {
            toTrap = CollectSelectedBoundaries();
            if (retrap) {
                TPDF_ObjectIDList objects = changed;
                if (!m_Parameters.GetObjectRetrap()) {
                    const TPDF_ObjectIDList selected = m_Selection ? m_Selection->GetObjectIDs(true)
                                                                   : TPDF_ObjectIDList();
                    if (HasIDs(changed)) {
                        // The changed-object list itself grows: it stays in the results.
                        if (selected)
                            changed->insert(changed->end(), selected->begin(), selected->end());
                        std::sort(changed->begin(), changed->end());
                        changed->erase(std::unique(changed->begin(), changed->end()), changed->end());
                        objects = changed;
                    } else {
                        objects = selected;
                    }
                }
                if (m_Selection)
                    m_Selection->UntrapAll();
                deleter.emplace(toTrap, objects);
            } else {
                ChangedObjectsDeleter(deleter, changed);
            }
            if (m_Selection)
                m_Selection->GetBoundaries(nullptr, &extraBoundaries);
        }

        rewriter->InstallWriter(TPDF_MergeTrapsProcessor(page, *deleter));
        int32_t overlayIndex = -1;
        if (m_Selection) {
            TINF_TrapPropsAndOverlayProcessor::Parameters parameters;
            parameters.extraBoundaries = extraBoundaries;
            parameters.list = &m_List;
            parameters.selection = m_Selection;
            parameters.overlayDoc = &m_OverlayDoc;
            parameters.overlayPageIndex = m_OverlayPageIndex;
            parameters.reference = m_OverlayReference;
            overlayIndex = rewriter->InstallWriter(TINF_TrapPropsAndOverlayProcessor(parameters));
        }
        const int32_t baseIndex = rewriter->InstallWriter(TINF_BasePageCreator(&m_List, &m_Options, m_BasePage, 1));
        rewriter->InstallWriter(TPDF_ScreenTrapsProcessor(page));

        count = m_Mode == 1 ? m_List.TrapPage(m_Parameters, *rewriter, GetCancelCallback())
                            : m_List.TrapSelection(m_Parameters, *toTrap, *rewriter, GetCancelCallback());
        rewriter->Finish();

        TPDF_PageTrapInfo(page).SetHasTraps(m_List.HasTraps());
        TPDF_UpdateDocumentTrapped(doc, true);
        if (overlayIndex >= 0)
            rewriter->GetProcessors().SendParameter(TINF_TrapPropsAndOverlayProcessor::Close(), overlayIndex);
        rewriter->GetProcessors().SendParameter(TINF_BasePageCreator::Close(), baseIndex);
    } catch (const GLIB_Exception& e) {
        if (TINF_ExecuteFrame::IsCancel(e))
            return false;
        throw;
    }
    frame.AddCounter(TINF_KeyNumTrapped, count);
    frame.Finish(m_Mode == 1 ? 11 : 10);
    return true;
}
