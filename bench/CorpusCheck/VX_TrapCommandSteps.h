#pragma once
// The trap command's two operations on one page, shared by the trap corpus
// worker and the real-page trap benchmark: the page's display list built
// (marked, flattened and built into the trap engine), then every boundary
// trapped and the traps merged into the page through an overlay document.

#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/document/CPDF_PDFL_Impl.h"
#include "GNRC/GNRC_Operation.h"
#include "TINF/TINF_CreateDisplayListOp.h"
#include "TINF/TINF_DisplayList.h"
#include "TINF/TINF_OperationResults.h"
#include "TINF/TINF_ResultKeys.h"
#include "TINF/TINF_TrapOp.h"
#include "TPDF/display/TPDF_DisplayOptions.h"
#include "TPDF/display/TPDF_DisplayPageReference.h"
#include "TPDF/TPDF_PageReference.h"
#include "TPDF/parameters/TPDF_TrappingParameters.h"

inline bool VX_AnalysePage(const TPDF_TrappingParameters& parameters, TINF_DisplayList& list)
{
    TINF_OperationResults results;
    GNRC_Operation analyse(
        new TINF_CreateDisplayListOp("Analyzing Page", L"Stop", parameters, &list, TINF_PageWriteSettings()));
    return analyse.Execute(&results);
}

// The number of boundaries trapped goes to traps.
inline bool VX_TrapAnalysedPage(const TPDF_TrappingParameters& parameters, TINF_DisplayList& list, long& traps)
{
    CPDF_Doc overlay = CPDF_NewPDFLDoc();
    overlay.Create();
    TPDF_DisplayOptions options;
    options.Set(TPDF_DisplayOptions::Flag::TrapsHidden);
    TPDF_DisplayPageReference basePage;
    TPDF_PageReference overlayReference;
    TINF_OperationResults results;
    GNRC_Operation trap(new TINF_TrapOp("Trapping", L"Stop", parameters, &list, 1, nullptr, &options, &basePage,
                                        overlay, 0, &overlayReference, TINF_PageWriteSettings()));
    const bool done = trap.Execute(&results);
    traps = results.GetInteger(TINF_KeyNumTrapped, 0);
    overlay.Close();
    return done;
}
