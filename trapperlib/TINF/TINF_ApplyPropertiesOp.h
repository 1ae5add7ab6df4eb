#pragma once
// TINF_ApplyPropertiesOp: carries the edits of the properties editor, which
// the selection list holds as pending changes, into the page. Objects
// switched to overprint or back are rewritten so, and every trap on a
// boundary of an object whose overprint really changes is deleted (the page
// then forgets its "OVERPRINTPARAMS" set); edited traps are removed and the
// engine writes them again with their new properties, either made anew or,
// for traps that keep their content, from their old elements. The page's
// and document's trapped state, the display pages and the selection overlay
// follow, and the selection list has no pending change afterwards.
//
// With only overprint edits the page is read once through a delete and an
// overprint processor; otherwise the engine writes the edited traps into a
// rewriter that merges them next to their objects.
//
// Records operation type 0, its time, "NumSetToOverprint" (the entries
// edited to overprint on or off), "NumTrapped" (the edited traps) and
// "NumFailedTrapEdits"; a failed trap edit makes Execute answer false after
// the results are written. The first page-changing operation of a run
// stores the undo memento. A cancel returns false and writes nothing more.

#include <cstdint>
#include <string>
#include <vector>

#include "CPDE/CPDE_Element.h"
#include "CPDF/document/CPDF_Doc.h"
#include "GLOB/progress/GLOB_StreamReadOperation.h"
#include "TINF/TINF_DisplayList.h"
#include "TINF/TINF_PageWriteSettings.h"
#include "TPDF/display/TPDF_DisplayOptions.h"
#include "TPDF/TPDF_PageReference.h"
#include "TPDF/TPDF_SharedLists.h"
#include "TPDF/mark/TPDF_TrapMark.h"

class TPDF_DisplayPageReference;
class TPDF_SelectionList;

class TINF_ApplyPropertiesOp : public GLOB_StreamReadOperation {
public:
    // The list (none: an empty list), the page reference and the overlay
    // document are shared, the options copied; the selection list, the base
    // page reference and the overlay reference are not owned. The page
    // reference names the page whose elements the kept-content traps are
    // rebuilt from.
    TINF_ApplyPropertiesOp(const std::string& title, const std::wstring& button, const TINF_DisplayList* list,
                           TPDF_SelectionList* selection, const TPDF_PageReference& pageReference,
                           const TPDF_DisplayOptions* options, TPDF_DisplayPageReference* basePage,
                           const CPDF_Doc& overlayDoc, int32_t overlayPageIndex,
                           TPDF_PageReference* overlayReference, const TINF_PageWriteSettings& settings);
    ~TINF_ApplyPropertiesOp() override;

    // True unless a trap edit failed or the run was cancelled.
    bool Execute(GNRC_AtomDict* results) override;

    // Only overprint edits: answers the number of entries edited to 0 or 1.
    int32_t ApplyOverprintOnly();
    // Overprint and trap edits.
    void ApplyObjectAndTrapProperties(int32_t& setToOverprint, int32_t& trapped, int32_t& failed);

    // The selected objects edited to overprint on, to off, and those whose
    // edited value differs from the engine's; answers on + off.
    int32_t CollectOverprintChanges(TPDF_ObjectIDList& on, TPDF_ObjectIDList& off, TPDF_ObjectIDList& changed) const;
    // The edited traps: to make anew (edit code 0), to rebuild from their
    // content (the others, in boundary order) with one element list each,
    // and every edited boundary. Answers the number of edited traps.
    int32_t CollectTrapEdits(std::vector<TPDF_TrapMark>& rebuild, std::vector<TPDF_TrapMark>& keep,
                             std::vector<std::vector<CPDE_Element>>& contents, TPDF_BoundaryList& deleted) const;
    // Fills each kept trap's list with the page elements of its boundary,
    // without their object and trap marks; clipping paths are skipped.
    void CollectKeptTrapContents(const std::vector<TPDF_TrapMark>& keep,
                                 std::vector<std::vector<CPDE_Element>>& contents) const;

private:
    TINF_DisplayList m_List;
    TPDF_SelectionList* m_Selection;
    TPDF_PageReference m_PageReference;
    TPDF_DisplayOptions m_Options;
    TPDF_DisplayPageReference* m_BasePage;
    CPDF_Doc m_OverlayDoc;
    int32_t m_OverlayPageIndex;
    TPDF_PageReference* m_OverlayReference;
    TINF_PageWriteSettings m_Settings;
};
