#include "TINF/TINF_EditTrapShapeOp.h"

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
#include "TPDF/screen/TPDF_ScreenTrapsProcessor.h"
#include "TPDF/selection/TPDF_SelectionList.h"

TINF_EditTrapShapeOp::TINF_EditTrapShapeOp(const std::string& title, const std::wstring& button,
                                           const TINF_DisplayList* list, TPDF_SelectionList* selection,
                                           bool shapeFlag, const CPDF_Path& shape, const GRPH_Matrix& matrix,
                                           const TPDF_PageReference& pageReference,
                                           const TPDF_DisplayOptions* options, TPDF_DisplayPageReference* basePage,
                                           const CPDF_Doc& overlayDoc, int32_t overlayPageIndex,
                                           TPDF_PageReference* overlayReference,
                                           const TINF_PageWriteSettings& settings)
    : GLOB_StreamReadOperation(title, button, nullptr, 0.5),
      m_List(list ? *list : TINF_DisplayList()),
      m_Selection(selection),
      m_ShapeFlag(shapeFlag),
      m_Shape(shape),
      m_Matrix(matrix),
      m_PageReference(pageReference),
      m_Options(options ? *options : TPDF_DisplayOptions()),
      m_BasePage(basePage),
      m_OverlayDoc(overlayDoc),
      m_OverlayPageIndex(overlayPageIndex),
      m_OverlayReference(overlayReference),
      m_Settings(settings)
{
}

TINF_EditTrapShapeOp::~TINF_EditTrapShapeOp() = default;

bool TINF_EditTrapShapeOp::Execute(GNRC_AtomDict* results)
{
    // Only a selected trap can be edited; without one the page stays as it is.
    if (!m_Selection || m_Selection->GetNumGroups() == 0)
        return false;
    TPDF_BoundaryList traps;
    m_Selection->GetBoundariesOfGroup(0, &traps, nullptr);
    if (!traps || traps->empty())
        return false;

    TINF_ExecuteFrame frame(results);
    bool made = false;
    try {
        frame.StoreTrapperMemento(m_List);
        SetProgressRange(0.0, 1.0);
        MonitorStreams(m_List.GetPageObject().GetContents());
        made = EditShape();
    } catch (const GLIB_Exception& e) {
        if (TINF_ExecuteFrame::IsCancel(e))
            return false;
        throw;
    }
    frame.AddCounter(TINF_KeyNumTrapped, made ? 1 : 0);
    frame.AddCounter(TINF_KeyNumFailedTrapEdits, made ? 0 : 1);
    frame.Finish(7);
    return made;
}

bool TINF_EditTrapShapeOp::EditShape()
{
    const CPDF_Page page = m_List.GetPageObject();
    TPDF_BoundaryList sorted;
    m_Selection->GetBoundariesOfGroup(0, &sorted, nullptr);
    sorted->erase(std::unique(sorted->begin(), sorted->end()), sorted->end());
    if (sorted->empty())
        return false;
    m_List.RemoveTrapIDs(*sorted);

    const std::unique_ptr<CPDE_ContentRewriter> rewriter = m_Settings.MakeRewriter(page);
    rewriter->InstallWriter(TPDF_MergeTrapsProcessor(page, TPDF_DeleteTrapsProcessor(sorted, TPDF_ObjectIDList())));
    TINF_TrapPropsAndOverlayProcessor::Parameters parameters;
    parameters.extraBoundaries = sorted;
    parameters.list = &m_List;
    parameters.selection = m_Selection;
    parameters.overlayDoc = &m_OverlayDoc;
    parameters.overlayPageIndex = m_OverlayPageIndex;
    parameters.reference = m_OverlayReference;
    const int32_t overlayIndex = rewriter->InstallWriter(TINF_TrapPropsAndOverlayProcessor(parameters));
    const int32_t baseIndex = rewriter->InstallWriter(TINF_BasePageCreator(&m_List, &m_Options, m_BasePage, 1));
    rewriter->InstallWriter(TPDF_ScreenTrapsProcessor(page));

    std::vector<CPDE_Element> elements;
    CollectTrapContent(sorted->front(), elements);
    const bool made = m_List.EditTrapShape(m_ShapeFlag, m_Shape, m_Matrix, elements, *rewriter, GetCancelCallback());
    rewriter->Finish();

    TINF_UpdatePageTrapState(m_List, false);
    rewriter->GetProcessors().SendParameter(TINF_TrapPropsAndOverlayProcessor::Close(), overlayIndex);
    rewriter->GetProcessors().SendParameter(TINF_BasePageCreator::Close(), baseIndex);
    return made;
}

void TINF_EditTrapShapeOp::CollectTrapContent(const TPDF_BoundaryID& boundary,
                                              std::vector<CPDE_Element>& elements) const
{
    // The edited trap is one of group 0.
    const TPDF_TrapMark record = m_Selection->GetTrapMark(TPDF_SelectedTrapRef(0, boundary));
    if (!m_PageReference.IsValid())
        return;
    const std::unique_ptr<CPDE_ElementParser> parser = m_Settings.MakeParser(m_PageReference.GetPageObject(), false);
    while (parser->Next()) {
        CPDE_Element element = parser->Current();
        const CPDE_PathElement* path = element.AsPathElement();
        if (path && path->GetPaintOperator() == CPDE_PathElement::kEndPath)
            continue;
        // An element that is already a trap keeps its own mark; either way
        // its object marks go.
        TPDF_MakeTrapMark(TPDF_HasTrapTag(element) ? TPDF_GetElementTrapMark(element) : record, element);
        elements.push_back(element);
    }
}
