#include "TINF/TINF_TrapPropsAndOverlayProcessor.h"

#include <algorithm>

#include "CPDE/CPDE_ContentRewriter.h"
#include "CPDE/CPDE_Element.h"
#include "CPDE/CPDE_ImageXObjectElement.h"
#include "CPDE/CPDE_InlineImageElement.h"
#include "CPDE/CPDE_PathElement.h"
#include "CPDE/CPDE_ShadingElement.h"
#include "CPDF/colour/CPDF_Color.h"
#include "CPDF/content/CPDF_MarkList.h"
#include "CPDF/document/CPDF_PDFL_Impl.h"
#include "CPDF/content/CPDF_Path.h"
#include "CPDF/content/CPDF_PathList.h"
#include "CPDF/resource/CPDF_ResourcesDict.h"
#include "CPDF/shading/CPDF_Shading.h"
#include "GLIB/GLIB_New.h"
#include "GRPH/GRPH_Matrix.h"
#include "GRPH/GRPH_Path.h"
#include "GRPH/GRPH_PathOperator.h"
#include "GRPH/GRPH_Rect.h"
#include "PDFU/PDFU_DeviceGrayObjectUtils.h"
#include "TINF/TINF_OverlayUtils.h"
#include "TPDF/mark/TPDF_MarkUtils.h"
#include "TPDF/TPDF_PageReference.h"

namespace {

// Trap highlights are drawn in the lightest level of the four-level table.
constexpr int32_t kTrapLevel = 3;

bool Contains(const TPDF_BoundaryList& list, const TPDF_BoundaryID& boundary)
{
    return list && std::binary_search(list->begin(), list->end(), boundary);
}

TPDF_BoundaryList Sorted(TPDF_BoundaryList list)
{
    if (!list)
        return TPDF_BoundaryList(new std::vector<TPDF_BoundaryID>());
    std::sort(list->begin(), list->end());
    return list;
}

GRPH_Path RectPath(const GRPH_Rect& box)
{
    GRPH_Path path;
    const GRPH_Point corners[3] = {{box.x0, box.y0}, {box.x1, box.y0}, {box.x0, box.y1}};
    path.AddOperatorPoints(GRPH_PathOperator::Rect, corners, 3);
    return path;
}

} // namespace

TINF_TrapPropsAndOverlayProcessor::Close::~Close() = default;

TINF_TrapPropsAndOverlayProcessor::TINF_TrapPropsAndOverlayProcessor()
    : m_SelectedTraps(new std::vector<TPDF_BoundaryID>()), m_ExtraBoundaries(new std::vector<TPDF_BoundaryID>())
{
}

TINF_TrapPropsAndOverlayProcessor::TINF_TrapPropsAndOverlayProcessor(const TINF_DisplayList* list,
                                                                     TPDF_SelectionList* selection,
                                                                     const CPDF_Doc& overlayDoc,
                                                                     int32_t overlayPageIndex,
                                                                     TPDF_PageReference* reference, bool trapsPage)
    : m_List(list ? *list : TINF_DisplayList()),
      m_Selection(selection),
      m_OverlayDoc(overlayDoc),
      m_OverlayPageIndex(overlayPageIndex),
      m_Reference(reference),
      m_TrapsPage(trapsPage)
{
    TPDF_BoundaryList traps;
    TPDF_BoundaryList borders;
    if (selection)
        selection->GetBoundaries(&traps, &borders);
    m_SelectedTraps = Sorted(traps);
    m_ExtraBoundaries = Sorted(borders);
}

TINF_TrapPropsAndOverlayProcessor::TINF_TrapPropsAndOverlayProcessor(const Parameters& p)
    : m_ExtraBoundaries(Sorted(p.extraBoundaries ? TPDF_BoundaryList(new std::vector<TPDF_BoundaryID>(
                                                       *p.extraBoundaries))
                                                 : TPDF_BoundaryList())),
      m_List(p.list ? *p.list : TINF_DisplayList()),
      m_Selection(p.selection),
      m_OverlayDoc(p.overlayDoc ? *p.overlayDoc : CPDF_Doc()),
      m_OverlayPageIndex(p.overlayPageIndex),
      m_Reference(p.reference),
      m_TrapsPage(p.trapsPage),
      m_GroupMode(p.groupMode)
{
    TPDF_BoundaryList traps;
    if (m_Selection) {
        if (!m_GroupMode) {
            m_Selection->GetBoundaries(&traps, nullptr);
        } else if (m_Selection->GetNumGroups() > 0 &&
                   m_Selection->GetSelectedGroup() < m_Selection->GetNumGroups()) {
            int32_t count = 0;
            m_Selection->GetGroupTrapCounts(m_Selection->GetSelectedGroup(), &count, nullptr);
            if (count > 0)
                m_Selection->GetBoundariesOfGroup(m_Selection->GetSelectedGroup(), &traps, nullptr);
        }
    }
    m_SelectedTraps = Sorted(traps);
}

TINF_TrapPropsAndOverlayProcessor::~TINF_TrapPropsAndOverlayProcessor() = default;

CPDE_ElementProcessorBase* TINF_TrapPropsAndOverlayProcessor::Clone() const
{
    auto* clone = new (__LINE__, "TINF_TrapPropsAndOverlayProcessor") TINF_TrapPropsAndOverlayProcessor();
    clone->m_SelectedTraps = m_SelectedTraps;
    clone->m_ExtraBoundaries = m_ExtraBoundaries;
    clone->m_List = m_List;
    clone->m_Selection = m_Selection;
    clone->m_OverlayDoc = m_OverlayDoc;
    clone->m_OverlayPageIndex = m_OverlayPageIndex;
    clone->m_Reference = m_Reference;
    clone->m_TrapsPage = m_TrapsPage;
    clone->m_GroupMode = m_GroupMode;
    return clone;
}

bool TINF_TrapPropsAndOverlayProcessor::IsHighlighted(const TPDF_BoundaryID& boundary) const
{
    return Contains(m_ExtraBoundaries, boundary) || Contains(m_SelectedTraps, boundary);
}

void TINF_TrapPropsAndOverlayProcessor::Initialise()
{
    if (m_OverlayWriter)
        return;
    if (!m_OverlayDoc.IsValid()) {
        m_OverlayDoc = CPDF_NewPDFLDoc();
        m_OverlayDoc.Create();
    }
    m_OverlayWriter = TINF_OverlayUtils::PreparePage(m_List, m_OverlayDoc, m_OverlayPageIndex);
    if (m_Selection)
        TINF_OverlayUtils::DrawSelectedObjects(m_List, *m_Selection, *m_OverlayWriter, 0, 2, false, m_GroupMode);
    m_HighlightState = CPDF_GraphicsState();
    m_HighlightState.SetLineWidth(0.0);
    m_HighlightState.SetFillColor(CPDF_Color(std::vector<double>{TINF_OverlayUtils::LevelTint(kTrapLevel, false)}));
    if (m_TrapsPage) {
        m_TrapsDoc = CPDF_NewPDFLDoc();
        m_TrapsDoc.Create();
        m_TrapsWriter = TINF_OverlayUtils::PreparePage(m_List, m_TrapsDoc, 0);
    }
}

void TINF_TrapPropsAndOverlayProcessor::ProcessElement(CPDE_Element& element)
{
    Initialise();
    const TPDF_BoundaryID boundary = TPDF_GetElementBoundaryID(element);
    if (!boundary.IsEmpty()) {
        if (m_TrapsWriter) {
            CPDE_Element copy = element;
            m_TrapsWriter->ProcessElement(copy);
        }
        if (IsHighlighted(boundary)) {
            RecordTrapProperties(element, boundary);
            Highlight(element);
        }
    }
    PassToNext(element);
}

void TINF_TrapPropsAndOverlayProcessor::RecordTrapProperties(const CPDE_Element& element,
                                                             const TPDF_BoundaryID& boundary)
{
    if (!m_Selection || !m_List.HasEngine())
        return;
    // A selected trap is keyed by the image objects on its sides and the
    // colours of its sides; a selected border by the colours alone. A
    // highlighted boundary that is selected in neither form keeps nothing.
    TPDF_TintList keyA;
    TPDF_TintList keyB;
    m_List.GetBoundaryColours(boundary, keyA, keyB, false);
    const TPDF_TrapMark mark = TPDF_GetElementTrapMark(element);
    const std::vector<int32_t> images = TINF_OverlayUtils::GetBoundaryImageObjects(m_List, boundary);
    if (GroupHolds(m_Selection->GetGroupOfTrappedBoundary(images, keyA, keyB), boundary)) {
        TPDF_TintList sideA;
        TPDF_TintList sideB;
        m_List.GetBoundaryColours(boundary, sideA, sideB, true);
        m_Selection->SetTrappedBoundaryTrap(mark, images, keyA, keyB, sideA, sideB);
    } else if (GroupHolds(m_Selection->GetGroupOfBoundary(keyA, keyB), boundary)) {
        m_Selection->SetBoundaryTrap(mark, keyA, keyB);
    }
}

bool TINF_TrapPropsAndOverlayProcessor::IsImageTrap(const CPDE_Element& element)
{
    const TPDF_TrapMark mark = TPDF_GetElementTrapMark(element);
    return TPDF_GetSingleObjectID(mark.GetBoundaryID()) != 0 && (mark.m_Kind == 1 || mark.m_Kind == 2);
}

bool TINF_TrapPropsAndOverlayProcessor::GroupHolds(uint32_t group, const TPDF_BoundaryID& boundary) const
{
    if (group >= m_Selection->GetNumGroups())
        return false;
    TPDF_BoundaryList trapped;
    TPDF_BoundaryList untrapped;
    m_Selection->GetBoundariesOfGroup(group, &trapped, &untrapped);
    return Contains(trapped, boundary) || Contains(untrapped, boundary);
}

void TINF_TrapPropsAndOverlayProcessor::Highlight(const CPDE_Element& element)
{
    CPDF_GraphicsState state = m_HighlightState;
    state.SetClipPath(element.GetGraphicsState().GetClipPath());
    state.SetCTM(element.GetGraphicsState().GetCTM());
    CPDE_Element out;
    switch (element.GetKind()) {
    case CPDE_EK_ImageXObject:
    case CPDE_EK_InlineImage: {
        if (IsImageTrap(element)) {
            // A trap made of its object's own image shows as that image.
            if (const CPDE_ImageXObjectElement* image = element.AsImageXObjectElement())
                out = CPDE_Element::MakeImageXObject(image->GetReference().GetName(),
                                                     m_OverlayDoc.CopyObject(image->GetReference().GetObject(), true),
                                                     state, element.GetMarks(), CPDF_ResourcesDict());
            else
                out = CPDE_Element::MakeInlineImage(element.AsInlineImageElement()->GetInlineImage(), state,
                                                    element.GetMarks(), CPDF_ResourcesDict());
            break;
        }
        // Otherwise the trap's area is where its clip lets the image through.
        state.SetCTM(GRPH_Matrix());
        const GRPH_Path box = RectPath(element.GetGraphicsState().GetClipPath().GetBoundingBox());
        out = CPDE_Element::MakePath(CPDE_PathElement::kFill, CPDE_PathElement::kNoClip, CPDF_Path(box), state,
                                     element.GetMarks(), CPDF_ResourcesDict());
        break;
    }
    case CPDE_EK_Path:
        out = CPDE_Element::MakePath(CPDE_PathElement::kFill, CPDE_PathElement::kNoClip,
                                     element.GetPathElement().GetPath(), state, element.GetMarks(),
                                     CPDF_ResourcesDict());
        break;
    case CPDE_EK_Shading: {
        const CPDE_ShadingElement shading = element.GetShadingElement();
        GLOB_Object gray;
        PDFU_ConvertShadingToDeviceGray(shading.GetShading()->GetObject(),
                                        TINF_OverlayUtils::LevelTint(kTrapLevel, false), m_OverlayDoc, true, gray);
        out = CPDE_Element::MakeShading(shading.GetSourceName(), CPDF_Shading(gray), state, element.GetMarks(),
                                        CPDF_ResourcesDict());
        break;
    }
    default:
        return;
    }
    m_OverlayWriter->ProcessElement(out);
}

void TINF_TrapPropsAndOverlayProcessor::EndOfContent()
{
    Initialise();
    CPDE_ElementProcessorBase::EndOfContent();
}

void TINF_TrapPropsAndOverlayProcessor::ReceiveParameter(const ParameterBase& parameter)
{
    if (!dynamic_cast<const Close*>(&parameter))
        return;
    Initialise();
    CloseOverlay();
}

void TINF_TrapPropsAndOverlayProcessor::CloseOverlay()
{
    if (!m_OverlayWriter)
        return;
    if (m_Selection)
        TINF_OverlayUtils::DrawSelectedBorders(m_List, *m_Selection, *m_OverlayWriter, m_GroupMode);
    TINF_OverlayUtils::FinishPage(*m_OverlayWriter, m_OverlayDoc, m_OverlayPageIndex, m_Reference);
    m_OverlayWriter.reset();
    if (m_TrapsWriter) {
        TINF_OverlayUtils::FinishPage(*m_TrapsWriter, m_TrapsDoc, 0, nullptr);
        m_TrapsWriter.reset();
        m_List.SetPreparedPage(m_TrapsDoc, 0);
    }
}
