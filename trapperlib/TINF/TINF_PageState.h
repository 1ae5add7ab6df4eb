#pragma once
// TINF_PageState: which page the trapping tools show and how. It travels
// from the trap editor through the operations, which update a copy of it,
// and back to the editor: the host page the tool works on, the display
// options applied to the page shown, and the page built for display (the
// host page with those options applied).

#include "TPDF/TPDF_DisplayOptions.h"
#include "TPDF/TPDF_DisplayPageReference.h"
#include "TPDF/TPDF_PageReference.h"

struct TINF_PageState
{
    TPDF_PageReference page;
    TPDF_DisplayOptions displayOptions;
    TPDF_DisplayPageReference displayPage;
};
