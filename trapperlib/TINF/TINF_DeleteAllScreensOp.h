#pragma once
// TINF_DeleteAllScreensOp: takes every screen off the page in memory: each
// object's screen and calibration curve (with an engine; without one the
// next build resets them) and the page screen, the default screen and the
// per-object screen list of the page screening state. The selection has no
// pending change afterwards (the factory has already cleared its groups'
// screens) and the overlay is redrawn by screens. The page content changes
// only when the screening is committed.
//
// Records operation type 17 and its time; the first operation of a run
// stores the screening memento. Nothing is caught. Given no selection list
// it refuses with TINF_Exception 1222005.

#include <cstdint>
#include <string>

#include "CPDF/document/CPDF_Doc.h"
#include "GNRC/GNRC_OperationCore.h"
#include "TINF/TINF_DisplayList.h"

class TPDF_PageReference;
class TPDF_SelectionList;

class TINF_DeleteAllScreensOp : public GNRC_OperationCore {
public:
    TINF_DeleteAllScreensOp(const std::string& title, const std::wstring& button, const TINF_DisplayList* list,
                            TPDF_SelectionList* selection, const CPDF_Doc& overlayDoc, int32_t overlayPageIndex,
                            TPDF_PageReference* overlayReference);
    ~TINF_DeleteAllScreensOp() override;

    bool Execute(GNRC_AtomDict* results) override;

private:
    TINF_DisplayList m_List;
    TPDF_SelectionList* m_Selection;
    CPDF_Doc m_OverlayDoc;
    int32_t m_OverlayPageIndex;
    TPDF_PageReference* m_OverlayReference;
};
