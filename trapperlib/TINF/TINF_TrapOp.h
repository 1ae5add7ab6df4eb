#pragma once
// TINF_TrapOp: traps a page. It removes the page's old traps as far as the
// retrap parameters ask, lets the trap engine make new ones, merges them
// into the page content right behind the objects they belong to (each with
// the page screen), rebuilds the display pages and the selection overlay
// from the new content, and records the page's and the document's trapped
// state.
//
// Page mode (1, operation type 11) traps every boundary of the page;
// selection mode (0, type 10) only the boundaries the selection names: those
// between selected objects ("VAXO_OBJRETRAP" on) or around them (off), and
// the selected traps and borders. Old traps go by this table:
//
//   mode       "VAXO_BNDRYRETRAP"  "VAXO_OBJRETRAP"  old traps deleted
//   page       true                any               all
//   page       false               any               those touching a changed object
//   selection  true                false             on the boundaries to trap, and
//                                                    touching a selected or changed object
//   selection  true                true              on the boundaries to trap, and
//                                                    touching a changed object
//   selection  false               any               those touching a changed object
//
// The changed objects are the results' changed-object list, which the
// overprint operation of the same run fills. Records its type, time and
// "NumTrapped"; the first page-changing operation of a run stores the undo
// memento. A cancel returns false and writes nothing more; the page content
// is then left as it was.

#include <cstdint>
#include <string>

#include "CPDF/document/CPDF_Doc.h"
#include "GLOB/progress/GLOB_StreamReadOperation.h"
#include "TINF/TINF_DisplayList.h"
#include "TINF/TINF_PageWriteSettings.h"
#include "TPDF/display/TPDF_DisplayOptions.h"
#include "TPDF/TPDF_SharedLists.h"
#include "TPDF/parameters/TPDF_TrappingParameters.h"

class TPDF_DisplayPageReference;
class TPDF_PageReference;
class TPDF_SelectionList;

class TINF_TrapOp : public GLOB_StreamReadOperation {
public:
    // mode: 0 selection (needs a selection list), 1 page. The list (none: an
    // empty list) and the overlay document are shared, the options copied;
    // the selection list and both references are not owned.
    TINF_TrapOp(const std::string& title, const std::wstring& button, const TPDF_TrappingParameters& parameters,
                const TINF_DisplayList* list, int32_t mode, TPDF_SelectionList* selection,
                const TPDF_DisplayOptions* options, TPDF_DisplayPageReference* basePage, const CPDF_Doc& overlayDoc,
                int32_t overlayPageIndex, TPDF_PageReference* overlayReference,
                const TINF_PageWriteSettings& settings);
    ~TINF_TrapOp() override;

    // True when done, false when cancelled.
    bool Execute(GNRC_AtomDict* results) override;

    // Selection mode: the boundaries to trap, sorted, once each.
    TPDF_BoundaryList CollectSelectedBoundaries() const;

private:
    TPDF_TrappingParameters m_Parameters;
    TINF_DisplayList m_List;
    int32_t m_Mode;
    TPDF_SelectionList* m_Selection;
    TPDF_DisplayOptions m_Options;
    TPDF_DisplayPageReference* m_BasePage;
    CPDF_Doc m_OverlayDoc;
    int32_t m_OverlayPageIndex;
    TPDF_PageReference* m_OverlayReference;
    TINF_PageWriteSettings m_Settings;
};
