#include "TINF/TINF_OverlayUtils.h"

#include <algorithm>

#include "CPDE/CPDE_ContentRewriter.h"
#include "CPDE/CPDE_Element.h"
#include "CPDE/CPDE_ElementParser.h"
#include "CPDE/CPDE_PathElement.h"
#include "CPDE/CPDE_ProcessorChain.h"
#include "CPDF/colour/CPDF_Color.h"
#include "CPDF/content/CPDF_ContentWriter.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "CPDF/content/CPDF_MarkList.h"
#include "CPDF/content/CPDF_Path.h"
#include "CPDF/resource/CPDF_ResourcesDict.h"
#include "GLIB/GLIB_Log.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "GRPH/GRPH_Path.h"
#include "GRPH/GRPH_Rect.h"
#include "TINF/TINF_DisplayList.h"
#include "TINF/TINF_TrapPropsAndOverlayProcessor.h"
#include "TPDF/display/TPDF_EnsureLevelTables.h"
#include "TPDF/TPDF_PageReference.h"
#include "TPDF/selection/TPDF_SelectionList.h"
#include "TPDF/TSIF_ObjectSpec.h"

namespace {

CPDF_Color Gray(double tint)
{
    return CPDF_Color(std::vector<double>{tint});
}

void WritePath(CPDE_ContentRewriter& writer, int32_t paint, const GRPH_Path& path, const CPDF_GraphicsState& state)
{
    CPDE_Element element = CPDE_Element::MakePath(paint, CPDE_PathElement::kNoClip, CPDF_Path(path), state,
                                                  CPDF_MarkList(), CPDF_ResourcesDict());
    writer.ProcessElement(element);
}

std::vector<int32_t> AllSelectedObjects(const TPDF_SelectionList& selection)
{
    const TPDF_ObjectIDList ids = selection.GetObjectIDs(true);
    return ids ? *ids : std::vector<int32_t>();
}

} // namespace

double TINF_OverlayUtils::LevelTint(int32_t level, bool sixLevels)
{
    const TPDF_LevelTables& tables = TPDF_EnsureLevelTables();
    const TPDF_LevelTable& table = sixLevels ? tables.sixLevels : tables.fourLevels;
    return table.GetLevelValue(level) / 255.0;
}

std::unique_ptr<CPDE_ContentRewriter> TINF_OverlayUtils::PreparePage(const TINF_DisplayList& list,
                                                                     const CPDF_Doc& doc, int32_t pageIndex)
{
    const uint32_t index = static_cast<uint32_t>(pageIndex);
    if (index < doc.GetPageCount())
        doc.DeletePages(index, index);
    double corners[4];
    TINF_DisplayList::ComputePageBox(list.GetPageObject(), corners);
    const CPDF_Page page = doc.NewPage(index, GRPH_Rect(corners[0], corners[1], corners[2], corners[3]));
    return std::make_unique<CPDE_ContentRewriter>(page, CPDF_ContentWriteMode::Replace,
                                                  GLOB_GetDefaultDoc().NewName("FlateDecode", false), GLOB_Object(),
                                                  GLOB_Object(), CPDE_ContentRewriter::ResourceOptions);
}

void TINF_OverlayUtils::FinishPage(CPDE_ContentRewriter& writer, const CPDF_Doc& doc, int32_t pageIndex,
                                   TPDF_PageReference* reference)
{
    writer.Finish();
    CPDF_Doc(doc).Save(0, 1);
    if (reference)
        *reference = TPDF_PageReference(doc, pageIndex);
}

void TINF_OverlayUtils::DrawObjects(const TENG_DisplayList::IDList& ids, int32_t fillLevel, int32_t strokeLevel,
                                    const TINF_DisplayList& list, CPDE_ContentRewriter& writer, bool sixLevels)
{
    GRPH_Path outline;
    list.GetVisibleBounds(ids, outline);
    if (outline.IsEmpty())
        return;
    CPDF_GraphicsState state;
    state.SetLineWidth(0.0);
    state.SetFillColor(Gray(LevelTint(fillLevel, sixLevels)));
    state.SetStrokeColor(Gray(LevelTint(strokeLevel, sixLevels)));
    WritePath(writer, CPDE_PathElement::kFillStroke, outline, state);
}

void TINF_OverlayUtils::DrawSelectedObjects(const TINF_DisplayList& list, const TPDF_SelectionList& selection,
                                            CPDE_ContentRewriter& writer, int32_t fillLevel, int32_t strokeLevel,
                                            bool sixLevels, bool groupMode)
{
    if (groupMode) {
        if (selection.GetNumGroups() == 0)
            return;
        const uint32_t group = selection.GetSelectedGroup();
        if (group >= selection.GetNumGroups() || selection.GetNumObjectsInGroup(group) == 0)
            return;
        const TPDF_ObjectIDList ids = selection.GetObjectIDsOfGroup(group);
        if (ids)
            DrawObjects(*ids, fillLevel, strokeLevel, list, writer, sixLevels);
        return;
    }
    if (selection.GetNumObjects() > 0)
        DrawObjects(AllSelectedObjects(selection), fillLevel, strokeLevel, list, writer, sixLevels);
}

void TINF_OverlayUtils::DrawSelectedBorders(const TINF_DisplayList& list, const TPDF_SelectionList& selection,
                                            CPDE_ContentRewriter& writer, bool groupMode)
{
    TPDF_BoundaryList borders(new std::vector<TPDF_BoundaryID>());
    if (groupMode) {
        if (selection.GetNumGroups() == 0)
            return;
        const uint32_t group = selection.GetSelectedGroup();
        if (group >= selection.GetNumGroups())
            return;
        int32_t traps = 0;
        int32_t boundaries = 0;
        selection.GetGroupTrapCounts(group, &traps, &boundaries);
        if (boundaries == 0)
            return;
        selection.GetBoundariesOfGroup(group, nullptr, &borders);
    } else {
        if (selection.GetNumBoundaries() == 0)
            return;
        selection.GetBoundaries(nullptr, &borders);
    }
    DrawBoundaries(*borders, list, writer);
}

void TINF_OverlayUtils::DrawBoundaries(const TENG_DisplayList::BoundaryList& ids, const TINF_DisplayList& list,
                                       CPDE_ContentRewriter& writer)
{
    GRPH_Path outline;
    list.GetBoundariesOutline(ids, outline);
    if (outline.IsEmpty())
        return;
    CPDF_GraphicsState state;
    state.SetLineWidth(0.0);
    state.SetStrokeColor(Gray(LevelTint(1, false)));
    WritePath(writer, CPDE_PathElement::kStroke, outline, state);
}

void TINF_OverlayUtils::BuildSelectionOverlay(const TINF_DisplayList& list, const TPDF_SelectionList& selection,
                                              const CPDF_Doc& doc, int32_t pageIndex, TPDF_PageReference* reference,
                                              int32_t fillLevel, int32_t strokeLevel, bool sixLevels,
                                              bool groupMode)
{
    const std::unique_ptr<CPDE_ContentRewriter> writer = PreparePage(list, doc, pageIndex);
    DrawSelectedObjects(list, selection, *writer, fillLevel, strokeLevel, sixLevels, groupMode);
    if (!sixLevels)
        DrawSelectedBorders(list, selection, *writer, groupMode);
    FinishPage(*writer, doc, pageIndex, reference);
}

void TINF_OverlayUtils::BuildTrapOverlay(const TINF_DisplayList& list, TPDF_SelectionList& selection,
                                         const TENG_DisplayList::BoundaryList* extraBoundaries, const CPDF_Doc& doc,
                                         int32_t pageIndex, TPDF_PageReference* reference, bool groupMode)
{
    if (selection.GetNumTraps() == 0 && (!extraBoundaries || extraBoundaries->empty())) {
        BuildSelectionOverlay(list, selection, doc, pageIndex, reference, 0, 2, false, groupMode);
        return;
    }
    const CPDF_Page prepared = list.GetPreparedPage();
    const bool usePrepared = !prepared.GetDict().IsEmpty();
    TINF_TrapPropsAndOverlayProcessor::Parameters parameters;
    if (extraBoundaries)
        parameters.extraBoundaries = TPDF_BoundaryList(new std::vector<TPDF_BoundaryID>(*extraBoundaries));
    parameters.list = &list;
    parameters.selection = &selection;
    parameters.overlayDoc = &doc;
    parameters.overlayPageIndex = pageIndex;
    parameters.reference = reference;
    parameters.trapsPage = !usePrepared;
    parameters.groupMode = groupMode;
    CPDE_ElementParser parser(usePrepared ? prepared : list.GetPageObject(), CPDE_ElementParser::BuildPaths);
    const int32_t index = parser.AddProcessor(TINF_TrapPropsAndOverlayProcessor(parameters));
    parser.ParseAll();
    parser.GetProcessors().SendParameter(TINF_TrapPropsAndOverlayProcessor::Close(), index);
}

void TINF_OverlayUtils::BuildScreenOverlay(const TINF_DisplayList& list, const TPDF_SelectionList& selection,
                                           const CPDF_Doc& doc, int32_t pageIndex, TPDF_PageReference* reference,
                                           bool groupMode)
{
    if (!selection.HasScreens()) {
        BuildSelectionOverlay(list, selection, doc, pageIndex, reference, 0, 1, true, groupMode);
        return;
    }
    std::vector<int32_t> objects;
    if (groupMode) {
        const uint32_t group = selection.GetSelectedGroup();
        if (selection.GetNumGroups() > 0 && group < selection.GetNumGroups()) {
            const TPDF_ObjectIDList ids = selection.GetObjectIDsOfGroup(group);
            if (ids)
                objects = *ids;
        }
        std::sort(objects.begin(), objects.end());
    } else {
        objects = AllSelectedObjects(selection);
    }
    // Sorted first, so that a fatal object ends the build before any page work.
    std::vector<int32_t> lists[3];
    for (const int32_t id : objects) {
        TSIF_ObjectSpec spec;
        list.GetObjectProperties(id, spec);
        const int32_t screen = spec.GetScreenID();
        if (screen == -3)
            GLIB_LogMessage(GLIB_LOG_FATAL, "Screen properties should not be Uninitialized now.", __FILE__,
                            __LINE__);
        lists[screen == -2 ? 0 : screen == -1 ? 2 : 1].push_back(id);
    }
    const std::unique_ptr<CPDE_ContentRewriter> writer = PreparePage(list, doc, pageIndex);
    for (int32_t k = 0; k < 3; ++k)
        if (!lists[k].empty())
            DrawObjects(lists[k], 2 * k, 2 * k + 1, list, *writer, true);
    FinishPage(*writer, doc, pageIndex, reference);
}

std::vector<int32_t> TINF_OverlayUtils::GetBoundaryImageObjects(const TINF_DisplayList& list,
                                                                const TPDF_BoundaryID& boundary)
{
    std::vector<int32_t> side1;
    std::vector<int32_t> side2;
    boundary.GetSides(&side1, &side2);
    side1.insert(side1.end(), side2.begin(), side2.end());
    std::vector<int32_t> images;
    for (const int32_t id : side1) {
        TSIF_ObjectSpec spec;
        list.GetObjectProperties(id, spec);
        const int32_t type = spec.GetElementType();
        if ((type >= 3 && type <= 6) || type == 8)
            images.push_back(id);
    }
    std::sort(images.begin(), images.end());
    images.erase(std::unique(images.begin(), images.end()), images.end());
    return images;
}
