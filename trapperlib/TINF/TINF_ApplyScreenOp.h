#pragma once
// TINF_ApplyScreenOp: gives every selected object whose properties were
// edited in the screening dialogs its edited screen, calibration curve and
// angles (no screen clears the curve and angles too), in the engine and in
// the page's screen tallies, moves the objects to the selection groups of
// their new properties and redraws the selection overlay by screens. Only
// the in-memory screening changes; it is marked dirty for the commit that
// writes it into the page.
//
// Records the operation type it is given (14 for edited properties, 16 for
// deleted screens) and its time; the first operation of a run stores the
// screening memento. Nothing is caught: a cancel passes out like any
// error. Given no selection list it refuses with TINF_Exception 1222005.

#include <cstdint>
#include <string>
#include <vector>

#include "CPDF/document/CPDF_Doc.h"
#include "GNRC/GNRC_OperationCore.h"
#include "TINF/TINF_DisplayList.h"
#include "TPDF/TSIF_ObjectSpec.h"

class TPDF_PageReference;
class TPDF_SelectionList;

class TINF_ApplyScreenOp : public GNRC_OperationCore {
public:
    TINF_ApplyScreenOp(const std::string& title, const std::wstring& button, const TINF_DisplayList* list,
                       TPDF_SelectionList* selection, const CPDF_Doc& overlayDoc, int32_t overlayPageIndex,
                       TPDF_PageReference* overlayReference, int32_t recordedType);
    ~TINF_ApplyScreenOp() override;

    bool Execute(GNRC_AtomDict* results) override;

    // The engine's objects take their edited screens.
    void ApplyObjectScreens();
    // The selection follows the applied screens and has no pending change.
    void UpdateSelection();

private:
    TINF_DisplayList m_List;
    TPDF_SelectionList* m_Selection;
    CPDF_Doc m_OverlayDoc;
    int32_t m_OverlayPageIndex;
    TPDF_PageReference* m_OverlayReference;
    std::vector<TSIF_ObjectSpec> m_Applied;
    int32_t m_RecordedType;
};
