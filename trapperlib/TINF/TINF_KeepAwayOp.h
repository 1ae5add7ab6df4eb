#pragma once
// TINF_KeepAwayOp: replaces every trap of a page by the keep-away traps that
// the engine makes from the keep-away parameter set the operator chose
// (bitmap trapping, timeout, direction, line join, miter limit, horizontal
// and vertical widths). Every old trap goes, even where no keep-away trap
// comes; the new ones are merged next to their objects. The page's and
// document's trapped state and the display pages follow, and, when a
// selection list is given, the selection overlay.
//
// Records operation type 8, its time and "NumTrapped" (the traps made). The
// first page-changing operation of a run stores the undo memento. A cancel
// returns false and writes nothing more; the page content stays as it was.

#include <cstdint>
#include <string>

#include "CPDF/document/CPDF_Doc.h"
#include "GLOB/progress/GLOB_StreamReadOperation.h"
#include "TINF/TINF_DisplayList.h"
#include "TINF/TINF_PageWriteSettings.h"
#include "TPDF/display/TPDF_DisplayOptions.h"
#include "TPDF/parameters/TPDF_TrappingParameters.h"

class TPDF_DisplayPageReference;
class TPDF_PageReference;
class TPDF_SelectionList;

class TINF_KeepAwayOp : public GLOB_StreamReadOperation {
public:
    // The selection list may be null; it, the base page reference and the
    // overlay reference are not owned. The settings' font cache is the
    // command's, shared with the display-list operation in front.
    TINF_KeepAwayOp(const std::string& title, const std::wstring& button, const TPDF_TrappingParameters& parameters,
                    const TINF_DisplayList* list, TPDF_SelectionList* selection, const TPDF_DisplayOptions* options,
                    TPDF_DisplayPageReference* basePage, const CPDF_Doc& overlayDoc, int32_t overlayPageIndex,
                    TPDF_PageReference* overlayReference, const TINF_PageWriteSettings& settings);
    ~TINF_KeepAwayOp() override;

    // True when done, false when cancelled.
    bool Execute(GNRC_AtomDict* results) override;

private:
    TPDF_TrappingParameters m_Parameters;
    TINF_DisplayList m_List;
    TPDF_DisplayOptions m_Options;
    TPDF_DisplayPageReference* m_BasePage;
    TPDF_SelectionList* m_Selection;
    CPDF_Doc m_OverlayDoc;
    int32_t m_OverlayPageIndex;
    TPDF_PageReference* m_OverlayReference;
    TINF_PageWriteSettings m_Settings;
};
