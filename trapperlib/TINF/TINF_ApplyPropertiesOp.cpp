#include "TINF/TINF_ApplyPropertiesOp.h"

#include <algorithm>

#include "CPDE/CPDE_PathElement.h"
#include "CPDE/CPDE_ProcessorChain.h"
#include "GLIB/GLIB_Exception.h"
#include "TINF/TINF_BasePageCreator.h"
#include "TINF/TINF_ExecuteFrame.h"
#include "TINF/TINF_ResultKeys.h"
#include "TINF/TINF_TrapPropsAndOverlayProcessor.h"
#include "TINF/TINF_UpdatePageTrapState.h"
#include "TPDF/processor/TPDF_DeleteTrapsProcessor.h"
#include "TPDF/mark/TPDF_MarkUtils.h"
#include "TPDF/processor/TPDF_MergeTrapsProcessor.h"
#include "TPDF/processor/TPDF_OverprintApplier.h"
#include "TPDF/screen/TPDF_ScreenTrapsProcessor.h"
#include "TPDF/selection/TPDF_SelectionList.h"
#include "TPDF/TSIF_ObjectSpec.h"

namespace {

TPDF_ObjectIDList NewIDList()
{
    return TPDF_ObjectIDList(new std::vector<int32_t>());
}

bool IsClipPath(const CPDE_Element& element)
{
    const CPDE_PathElement* path = element.AsPathElement();
    return path && path->GetPaintOperator() == CPDE_PathElement::kEndPath;
}

} // namespace

TINF_ApplyPropertiesOp::TINF_ApplyPropertiesOp(const std::string& title, const std::wstring& button,
                                               const TINF_DisplayList* list, TPDF_SelectionList* selection,
                                               const TPDF_PageReference& pageReference,
                                               const TPDF_DisplayOptions* options, TPDF_DisplayPageReference* basePage,
                                               const CPDF_Doc& overlayDoc, int32_t overlayPageIndex,
                                               TPDF_PageReference* overlayReference,
                                               const TINF_PageWriteSettings& settings)
    : GLOB_StreamReadOperation(title, button, nullptr, 0.5),
      m_List(list ? *list : TINF_DisplayList()),
      m_Selection(selection),
      m_PageReference(pageReference),
      m_Options(options ? *options : TPDF_DisplayOptions()),
      m_BasePage(basePage),
      m_OverlayDoc(overlayDoc),
      m_OverlayPageIndex(overlayPageIndex),
      m_OverlayReference(overlayReference),
      m_Settings(settings)
{
}

TINF_ApplyPropertiesOp::~TINF_ApplyPropertiesOp() = default;

bool TINF_ApplyPropertiesOp::Execute(GNRC_AtomDict* results)
{
    TINF_ExecuteFrame frame(results);
    int32_t setToOverprint = 0;
    int32_t trapped = 0;
    int32_t failed = 0;
    try {
        frame.StoreTrapperMemento(m_List);
        SetProgressRange(0.0, 1.0);
        MonitorStreams(m_List.GetPageObject().GetContents());
        if (m_Selection) {
            if (m_Selection->HasObjectChanges() && !m_Selection->HasTrapChanges())
                setToOverprint = ApplyOverprintOnly();
            else if (m_Selection->HasChanges())
                ApplyObjectAndTrapProperties(setToOverprint, trapped, failed);
        }
    } catch (const GLIB_Exception& e) {
        if (TINF_ExecuteFrame::IsCancel(e))
            return false;
        throw;
    }
    frame.AddCounter(TINF_KeyNumSetToOverprint, setToOverprint);
    frame.AddCounter(TINF_KeyNumTrapped, trapped);
    frame.AddCounter(TINF_KeyNumFailedTrapEdits, failed);
    frame.Finish(0);
    return failed == 0;
}

int32_t TINF_ApplyPropertiesOp::CollectOverprintChanges(TPDF_ObjectIDList& on, TPDF_ObjectIDList& off,
                                                        TPDF_ObjectIDList& changed) const
{
    on = NewIDList();
    off = NewIDList();
    changed = NewIDList();
    if (!m_Selection)
        return 0;
    std::vector<TPDF_ModifiedObject> entries;
    m_Selection->GetModifiedObjects(entries, true);
    for (const TPDF_ModifiedObject& entry : entries) {
        const int32_t id = entry.second;
        const int32_t edited = m_Selection->GetObjectSpec(entry).GetMode();
        if (edited == 0)
            off->push_back(id);
        else if (edited == 1)
            on->push_back(id);
        TSIF_ObjectSpec current;
        m_List.GetObjectProperties(id, current);
        if (current.GetMode() != edited)
            changed->push_back(id);
    }
    return static_cast<int32_t>(on->size() + off->size());
}

int32_t TINF_ApplyPropertiesOp::ApplyOverprintOnly()
{
    TPDF_ObjectIDList on;
    TPDF_ObjectIDList off;
    TPDF_ObjectIDList changed;
    const int32_t count = CollectOverprintChanges(on, off, changed);
    const CPDF_Page page = m_List.GetPageObject();
    const std::unique_ptr<CPDE_ElementParser> parser = m_Settings.MakeParser(page, false);

    TPDF_BoundaryList boundaries(new std::vector<TPDF_BoundaryID>());
    if (!changed->empty())
        m_List.GetObjectsHighlight(*changed, *boundaries, nullptr);
    std::sort(boundaries->begin(), boundaries->end());
    boundaries->erase(std::unique(boundaries->begin(), boundaries->end()), boundaries->end());
    parser->AddProcessor(TPDF_DeleteTrapsProcessor(boundaries, TPDF_ObjectIDList()));
    m_List.RemoveTrapIDs(*boundaries);
    parser->AddProcessor(TPDF_OverprintApplier(on, off));

    const std::unique_ptr<CPDE_ContentRewriter> rewriter = m_Settings.MakeRewriter(page);
    TINF_TrapPropsAndOverlayProcessor::Parameters parameters;
    parameters.list = &m_List;
    parameters.selection = m_Selection;
    parameters.overlayDoc = &m_OverlayDoc;
    parameters.overlayPageIndex = m_OverlayPageIndex;
    parameters.reference = m_OverlayReference;
    const int32_t overlayIndex = rewriter->InstallWriter(TINF_TrapPropsAndOverlayProcessor(parameters));
    const int32_t baseIndex = rewriter->InstallWriter(TINF_BasePageCreator(&m_List, &m_Options, m_BasePage, 1));
    while (parser->Next()) {
        CPDE_Element element = parser->Current();
        rewriter->ProcessElement(element);
    }
    rewriter->Finish();

    TINF_UpdatePageTrapState(m_List, !changed->empty());
    m_List.SetObjectOverprint(*on, *off);
    m_Selection->ResetObjectChanges();
    rewriter->GetProcessors().SendParameter(TINF_TrapPropsAndOverlayProcessor::Close(), overlayIndex);
    rewriter->GetProcessors().SendParameter(TINF_BasePageCreator::Close(), baseIndex);
    return count;
}

void TINF_ApplyPropertiesOp::ApplyObjectAndTrapProperties(int32_t& setToOverprint, int32_t& trapped,
                                                          int32_t& failed)
{
    setToOverprint = 0;
    trapped = 0;
    failed = 0;
    TPDF_ObjectIDList on;
    TPDF_ObjectIDList off;
    TPDF_ObjectIDList changed;
    setToOverprint = CollectOverprintChanges(on, off, changed);
    std::vector<TPDF_TrapMark> rebuild;
    std::vector<TPDF_TrapMark> keep;
    std::vector<std::vector<CPDE_Element>> contents;
    TPDF_BoundaryList deleted;
    trapped = CollectTrapEdits(rebuild, keep, contents, deleted);

    const CPDF_Page page = m_List.GetPageObject();
    const std::unique_ptr<CPDE_ContentRewriter> rewriter = m_Settings.MakeRewriter(page);
    if (!changed->empty()) {
        TENG_DisplayList::BoundaryList around;
        m_List.GetObjectsHighlight(*changed, around, nullptr);
        if (!around.empty()) {
            std::sort(around.begin(), around.end());
            m_List.RemoveTrapIDs(around);
            deleted->insert(deleted->end(), around.begin(), around.end());
            std::sort(deleted->begin(), deleted->end());
            deleted->erase(std::unique(deleted->begin(), deleted->end()), deleted->end());
        }
    }

    rewriter->InstallWriter(
        TPDF_MergeTrapsProcessor(page, TPDF_DeleteTrapsProcessor(deleted, TPDF_ObjectIDList()), on, off));
    TINF_TrapPropsAndOverlayProcessor::Parameters parameters;
    parameters.list = &m_List;
    parameters.selection = m_Selection;
    parameters.overlayDoc = &m_OverlayDoc;
    parameters.overlayPageIndex = m_OverlayPageIndex;
    parameters.reference = m_OverlayReference;
    const int32_t overlayIndex = rewriter->InstallWriter(TINF_TrapPropsAndOverlayProcessor(parameters));
    const int32_t baseIndex = rewriter->InstallWriter(TINF_BasePageCreator(&m_List, &m_Options, m_BasePage, 1));
    rewriter->InstallWriter(TPDF_ScreenTrapsProcessor(page));

    if (setToOverprint >= 1)
        m_List.SetObjectOverprint(*on, *off);
    if (!contents.empty())
        failed = m_List.ApplyTrapEdits(rebuild, keep, contents, *rewriter, GetCancelCallback());
    else
        m_List.WriteTraps(rebuild, *rewriter, GetCancelCallback());
    rewriter->Finish();

    TINF_UpdatePageTrapState(m_List, !changed->empty());
    m_Selection->ResetObjectChanges();
    m_Selection->ResetTrapChanges();
    rewriter->GetProcessors().SendParameter(TINF_TrapPropsAndOverlayProcessor::Close(), overlayIndex);
    rewriter->GetProcessors().SendParameter(TINF_BasePageCreator::Close(), baseIndex);
}

int32_t TINF_ApplyPropertiesOp::CollectTrapEdits(std::vector<TPDF_TrapMark>& rebuild,
                                                 std::vector<TPDF_TrapMark>& keep,
                                                 std::vector<std::vector<CPDE_Element>>& contents,
                                                 TPDF_BoundaryList& deleted) const
{
    deleted = TPDF_BoundaryList(new std::vector<TPDF_BoundaryID>());
    if (!m_Selection)
        return 0;
    std::vector<TPDF_SelectedTrapRef> edited;
    m_Selection->GetChangedTraps(edited);
    for (const TPDF_SelectedTrapRef& trap : edited) {
        const TPDF_TrapMark record = m_Selection->GetTrapMark(trap);
        if (record.m_Edited == 0) {
            rebuild.push_back(record);
        } else {
            keep.push_back(record);
            contents.emplace_back();
        }
        deleted->push_back(trap.second);
    }
    if (!keep.empty())
        CollectKeptTrapContents(keep, contents);
    return static_cast<int32_t>(deleted->size());
}

void TINF_ApplyPropertiesOp::CollectKeptTrapContents(const std::vector<TPDF_TrapMark>& keep,
                                                     std::vector<std::vector<CPDE_Element>>& contents) const
{
    if (!m_PageReference.IsValid())
        return;
    const std::unique_ptr<CPDE_ElementParser> parser = m_Settings.MakeParser(m_PageReference.GetPageObject(), false);
    const auto less = [](const TPDF_TrapMark& record, const TPDF_BoundaryID& id) { return record.m_Boundary < id; };
    while (parser->Next()) {
        CPDE_Element element = parser->Current();
        if (IsClipPath(element))
            continue;
        const TPDF_BoundaryID boundary = TPDF_GetElementBoundaryID(element);
        if (boundary.IsEmpty())
            continue;
        const auto found = std::lower_bound(keep.begin(), keep.end(), boundary, less);
        if (found == keep.end() || !(found->m_Boundary == boundary))
            continue;
        TPDF_RemoveObjectAndTrapTags(element);
        contents[static_cast<std::size_t>(found - keep.begin())].push_back(element);
    }
}
