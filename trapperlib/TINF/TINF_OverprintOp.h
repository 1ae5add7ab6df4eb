#pragma once
// TINF_OverprintOp: automatic black overprint of a page before it is
// trapped. It rewrites the page content so that the objects the command's
// black-overprint settings choose paint in overprint (all objects in page
// mode, the selected ones in selection mode), marks them in the engine and
// in the selection's stored properties, and stores the parameter set it used
// in the page's trapping information as "OVERPRINTPARAMS". The objects it
// set to overprint become the results' changed-object list, which the trap
// operation of the same run retraps around.
//
// Records operation type 11 (page mode) or 10 (selection mode), its time and
// "NumSetToOverprint". The first page-changing operation of a run stores the
// page's undo memento. A cancel returns false and writes nothing more.

#include <cstdint>
#include <string>
#include <vector>

#include "GLOB/progress/GLOB_StreamReadOperation.h"
#include "TINF/TINF_DisplayList.h"
#include "TINF/TINF_PageWriteSettings.h"
#include "TPDF/parameters/TPDF_TrappingParameters.h"

class TPDF_SelectionList;

class TINF_OverprintOp : public GLOB_StreamReadOperation {
public:
    // mode: 0 selection, 1 page. The list (none: an empty list) is shared;
    // the selection list is not owned and may be null.
    TINF_OverprintOp(const std::string& title, const std::wstring& button, const TPDF_TrappingParameters& parameters,
                     const TINF_DisplayList* list, int32_t mode, TPDF_SelectionList* selection,
                     const TINF_PageWriteSettings& settings);
    ~TINF_OverprintOp() override;

    // True when done, false when cancelled.
    bool Execute(GNRC_AtomDict* results) override;

    // The selected objects that were set to overprint (both lists ascending)
    // get overprint in the selection's stored properties.
    void UpdateSelectedObjects(const std::vector<int32_t>& selected, const std::vector<int32_t>& overprinted);

private:
    TPDF_TrappingParameters m_Parameters;
    TINF_DisplayList m_List;
    int32_t m_Mode;
    TPDF_SelectionList* m_Selection;
    TINF_PageWriteSettings m_Settings;
};
