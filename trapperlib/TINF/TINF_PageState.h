#pragma once
// TINF_PageState: which page a trapping tool works on and how it is shown.
// It travels from the trap editor through the operations of one command and
// back: the editor keeps the current state, a command starts from a copy,
// the operations update the copy (the display page is rebuilt when the
// options need new content) and the editor stores it back afterwards.

#include "TPDF/display/TPDF_DisplayOptions.h"
#include "TPDF/display/TPDF_DisplayPageReference.h"
#include "TPDF/TPDF_PageReference.h"

struct TINF_PageState {
    // The page of the host document.
    TPDF_PageReference page;
    // The options applied to the displayed page.
    TPDF_DisplayOptions displayOptions;
    // The page built for display: the base page with the options applied.
    TPDF_DisplayPageReference displayPage;
};
