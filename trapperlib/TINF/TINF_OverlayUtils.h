#pragma once
// TINF_OverlayUtils: drawing of the trap editor's selection overlay. The
// overlay is one page of a document the caller owns, drawn only in grey
// levels of DeviceGray taken from the shared level tables: selected objects
// as their visible outlines, selected borders as boundary outlines, and
// (through TINF_TrapPropsAndOverlayProcessor) the selected traps in their
// own shapes. The page view draws the overlay over the page.
//
// Every build replaces the page at its index (the old page there goes), with
// the display list page's box, writes it, saves the document and only then
// points the caller's page reference at it with a new serial number: a build
// that fails leaves the reference on the earlier page.

#include <cstdint>
#include <memory>
#include <vector>

#include "CPDF/document/CPDF_Doc.h"
#include "TENG/TENG_DisplayList.h"

class CPDE_ContentRewriter;
class TINF_DisplayList;
class TPDF_PageReference;
class TPDF_SelectionList;

namespace TINF_OverlayUtils {

// The grey value (0 to 1) of a level of the four- or six-level table.
double LevelTint(int32_t level, bool sixLevels);

// Deletes the page at the index when there is one, inserts a new page there
// with the list page's box, and answers the rewriter that writes it.
std::unique_ptr<CPDE_ContentRewriter> PreparePage(const TINF_DisplayList& list, const CPDF_Doc& doc,
                                                  int32_t pageIndex);
// Finishes the rewriter, saves the document and points the reference (when
// given) at the page with a new serial number.
void FinishPage(CPDE_ContentRewriter& writer, const CPDF_Doc& doc, int32_t pageIndex,
                TPDF_PageReference* reference);

// One path of the objects' visible outline, filled and stroked in the
// levels; nothing when the outline is empty.
void DrawObjects(const TENG_DisplayList::IDList& ids, int32_t fillLevel, int32_t strokeLevel,
                 const TINF_DisplayList& list, CPDE_ContentRewriter& writer, bool sixLevels);
// The selected objects: those of the current group in group mode, else all
// of them, ascending.
void DrawSelectedObjects(const TINF_DisplayList& list, const TPDF_SelectionList& selection,
                         CPDE_ContentRewriter& writer, int32_t fillLevel, int32_t strokeLevel, bool sixLevels,
                         bool groupMode);
// The selected (untrapped) borders: the current group's in group mode, else
// those of every group.
void DrawSelectedBorders(const TINF_DisplayList& list, const TPDF_SelectionList& selection,
                         CPDE_ContentRewriter& writer, bool groupMode);
// The boundaries' outline, stroked in level 1 of the four-level table.
void DrawBoundaries(const TENG_DisplayList::BoundaryList& ids, const TINF_DisplayList& list,
                    CPDE_ContentRewriter& writer);

// Selected objects in the levels, then (unless sixLevels) selected borders.
void BuildSelectionOverlay(const TINF_DisplayList& list, const TPDF_SelectionList& selection, const CPDF_Doc& doc,
                           int32_t pageIndex, TPDF_PageReference* reference, int32_t fillLevel,
                           int32_t strokeLevel, bool sixLevels, bool groupMode);
// The selection overlay with the selected traps, and the extra boundaries'
// traps, drawn from the page content. Without traps to show the page content
// is not read. When the list holds a prepared page (the page's traps alone)
// only that is read; otherwise the page itself is read and its traps become
// the list's prepared page. The selection records the properties of the
// selected traps it finds, from their marks.
void BuildTrapOverlay(const TINF_DisplayList& list, TPDF_SelectionList& selection,
                      const TENG_DisplayList::BoundaryList* extraBoundaries, const CPDF_Doc& doc, int32_t pageIndex,
                      TPDF_PageReference* reference, bool groupMode);
// The selected objects by their screens, from the six-level table: objects
// without a screen (levels 0 and 1), with one (2 and 3), and those whose
// screen is left out of commits (4 and 5). Without screens in the selection
// it is the selection overlay in levels 0 and 1 of that table. An object
// whose screen is still undefined is a fatal error (GLIB_FatalException);
// the reference then stays as it was.
void BuildScreenOverlay(const TINF_DisplayList& list, const TPDF_SelectionList& selection, const CPDF_Doc& doc,
                        int32_t pageIndex, TPDF_PageReference* reference, bool groupMode);
// The objects on either side of the boundary that are images, shadings or
// other image-like objects (element types 3 to 6 and 8), ascending, once each.
std::vector<int32_t> GetBoundaryImageObjects(const TINF_DisplayList& list, const TPDF_BoundaryID& boundary);

} // namespace TINF_OverlayUtils
