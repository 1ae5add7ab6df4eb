#pragma once
// TINF_CreateBasePageOp: the operation that makes the base page and the
// overlay of a page for its display options (see TINF_BasePageCreator) from
// the page's unchanged content. Progress follows the reading of the page's
// content streams; a cancel leaves the caller's reference as it was and
// writes no results. Records operation type 1 only when the results hold
// none yet, and its time.

#include <string>

#include "GLOB/progress/GLOB_StreamReadOperation.h"
#include "TINF/TINF_DisplayList.h"
#include "TPDF/display/TPDF_DisplayOptions.h"

class TPDF_DisplayPageReference;

class TINF_CreateBasePageOp : public GLOB_StreamReadOperation {
public:
    // The list (none: an empty list) and the options are copied; the
    // reference to fill is not owned.
    TINF_CreateBasePageOp(const std::string& title, const std::wstring& button, const TINF_DisplayList* list,
                          const TPDF_DisplayOptions* options, TPDF_DisplayPageReference* reference);
    ~TINF_CreateBasePageOp() override;

    // True when done, false when cancelled.
    bool Execute(GNRC_AtomDict* results) override;

private:
    TINF_DisplayList m_List;
    TPDF_DisplayOptions m_Options;
    TPDF_DisplayPageReference* m_Reference;
};
