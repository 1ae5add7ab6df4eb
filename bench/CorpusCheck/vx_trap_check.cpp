// The trap corpus check's worker: opens one PDF file through the stand-in
// host and traps every page the way the trap command does, timing each step:
//
//   analyse   the display list: the page marked, flattened and built into
//             the trap engine (the trap command's first operation)
//   trap      every boundary of the page trapped and the traps merged into
//             its content (the trap command's second operation)
//   save      the trapped document saved as OUTPUT.pdf
//
// Usage: vx_trap_check [--shaping] [--width W] INPUT.pdf OUTPUT.pdf
//
// One line per step and page on standard output, tab-separated:
//   step <name> <page> ok <seconds> [<traps>]
//   step <name> <page> error <code> <seconds> <message>
//   step <name> <page> cancelled <seconds>
// and "pages N" after the file is open. A step that fails on a page does not
// stop the other pages; a failed open or save ends the run (exit status 1).

#include <cstdio>
#include <cstdlib>
#include <string>

#include "COSF/COSF_PDFL_Impl.h"
#include "COSF/COSF_PDFLibrary.h"
#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/document/CPDF_PDFL_Impl.h"
#include "CPDF/document/CPDF_Page.h"
#include "GFIL/GFIL_FileSpec.h"
#include "GNRC/GNRC_Operation.h"
#include "PDFL/PDFL_HostBinding.h"
#include "TINF/TINF_CreateDisplayListOp.h"
#include "TINF/TINF_DisplayList.h"
#include "TINF/TINF_OperationResults.h"
#include "TINF/TINF_ResultKeys.h"
#include "TINF/TINF_TrapOp.h"
#include "TPDF/TPDF_ColorantDetails.h"
#include "TPDF/TPDF_DisplayOptions.h"
#include "TPDF/TPDF_DisplayPageReference.h"
#include "TPDF/TPDF_PageReference.h"
#include "TPDF/TPDF_TrappingParameters.h"
#include "VX_CorpusStep.h"
#include "host/HOST_Session.h"

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: vx_trap_check [--shaping] [--width W] INPUT.pdf OUTPUT.pdf\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    bool shaping = false;
    double width = -1.0;
    int at = 1;
    for (; at < argc && argv[at][0] == '-' && argv[at][1] == '-'; ++at) {
        const std::string option = argv[at];
        if (option == "--shaping") {
            shaping = true;
        } else if (option == "--width" && at + 1 < argc) {
            char* end = nullptr;
            width = std::strtod(argv[++at], &end);
            if (end == argv[at] || *end != '\0' || !(width > 0.0) || width > 100.0)
                return Usage();
        } else {
            return Usage();
        }
    }
    if (argc - at != 2)
        return Usage();
    const char* input = argv[at];
    const char* output = argv[at + 1];

    HOST_Session session;
    PDFL_HostBinding binding{session};
    int status = 0;
    {
        CPDF_Doc doc = CPDF_NewPDFLDoc();
        uint32_t pages = 0;
        if (!VX_CorpusOpen(doc, input, pages))
            return 1;
        TPDF_TrappingParameters parameters(nullptr);
        if (width > 0.0)
            parameters.SetTrapWidth(width);
        parameters.SetTrapShaping(shaping ? 1 : 0);
        for (uint32_t i = 0; i < pages; ++i) {
            CPDF_Page page;
            if (!VX_CorpusStep("page", i + 1, [&] { page = doc.GetPage(i); }))
                continue;
            TINF_DisplayList list;
            const bool built = VX_CorpusStep("analyse", i + 1, [&](long&) {
                list = TINF_DisplayList(doc, static_cast<int32_t>(i), TPDF_ColorantDetails(page, nullptr), 1, 30.0);
                TINF_OperationResults results;
                GNRC_Operation analyse(new TINF_CreateDisplayListOp("Analyzing Page", L"Stop", parameters, &list,
                                                                    TINF_PageWriteSettings()));
                return analyse.Execute(&results);
            });
            if (!built || !list.HasEngine())
                continue;
            VX_CorpusStep("trap", i + 1, [&](long& traps) {
                CPDF_Doc overlay = CPDF_NewPDFLDoc();
                overlay.Create();
                TPDF_DisplayOptions options;
                options.Set(TPDF_DisplayOptions::Flag::TrapsHidden);
                TPDF_DisplayPageReference basePage;
                TPDF_PageReference overlayReference;
                TINF_OperationResults results;
                GNRC_Operation trap(new TINF_TrapOp("Trapping", L"Stop", parameters, &list, 1, nullptr, &options,
                                                    &basePage, overlay, 0, &overlayReference,
                                                    TINF_PageWriteSettings()));
                const bool done = trap.Execute(&results);
                traps = results.GetInteger(TINF_KeyNumTrapped, 0);
                overlay.Close();
                return done;
            });
        }
        if (!VX_CorpusStep("save", 0, [&] { doc.SaveAs(GFIL_FileSpec(output), 0); }))
            status = 1;
        VX_CorpusStep("close", 0, [&] { doc.Close(); });
    }
    COSF_ResetPDFLibrary();
    return status;
}
