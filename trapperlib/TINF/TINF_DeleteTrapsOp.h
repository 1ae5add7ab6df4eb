#pragma once
// TINF_DeleteTrapsOp: removes traps from a page's content: every trap (the
// all flag, operation type 6) or the traps selected in the trap editor
// (type 5). The engine forgets the deleted traps, the page's and the
// document's trapped state are written anew, and with an engine the display
// pages and the selection overlay are rebuilt from the new content; the
// selection then loses its selected traps. Without an engine the base page
// reference names the page itself.
//
// Records its type, time and "NumTrapsDeleted" (the selected traps asked
// for; the all variant adds 0). With nothing selected the page is not
// touched and no memento is stored. A cancel returns false and writes
// nothing more; the selection keeps its traps.

#include <cstdint>
#include <string>

#include "CPDF/document/CPDF_Doc.h"
#include "GLOB/progress/GLOB_StreamReadOperation.h"
#include "TINF/TINF_DisplayList.h"
#include "TINF/TINF_PageWriteSettings.h"
#include "TPDF/display/TPDF_DisplayOptions.h"

class TPDF_DisplayPageReference;
class TPDF_PageReference;
class TPDF_SelectionList;

class TINF_DeleteTrapsOp : public GLOB_StreamReadOperation {
public:
    // The list (none: an empty list) and the overlay document are shared,
    // the options copied; the selection list and both references are not
    // owned. The settings' font cache is not used.
    TINF_DeleteTrapsOp(const std::string& title, const std::wstring& button, const TINF_DisplayList* list,
                       int32_t all, TPDF_SelectionList* selection, const TPDF_DisplayOptions* options,
                       TPDF_DisplayPageReference* basePage, const CPDF_Doc& overlayDoc, int32_t overlayPageIndex,
                       TPDF_PageReference* overlayReference, const TINF_PageWriteSettings& settings);
    ~TINF_DeleteTrapsOp() override;

    // True when done (also with nothing to delete), false when cancelled.
    bool Execute(GNRC_AtomDict* results) override;

private:
    TINF_DisplayList m_List;
    int32_t m_All;
    TPDF_SelectionList* m_Selection;
    TPDF_DisplayOptions m_Options;
    TPDF_DisplayPageReference* m_BasePage;
    CPDF_Doc m_OverlayDoc;
    int32_t m_OverlayPageIndex;
    TPDF_PageReference* m_OverlayReference;
    TINF_PageWriteSettings m_Settings;
};
