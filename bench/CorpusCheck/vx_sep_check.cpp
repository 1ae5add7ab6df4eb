// The separation corpus check's worker: opens one PDF file through the stand-in
// host and separates every page into its plates the way the separation
// viewer does (the page's own inks), all plates into one new document. The
// viewer's plates keep their data in temporary files that live as long as
// it shows them; here it stays in the document, which renderers then read.
//
//   separate  the page into its plate pages: Cyan, Magenta, Yellow and Black
//             first, then the page's other inks
//   save      the plates document saved as OUTPUT.pdf
//
// Usage: vx_sep_check INPUT.pdf OUTPUT.pdf
//
// One line per step and page on standard output, tab-separated:
//   step <name> <page> ok <seconds> <first plate page, from 1>
//   step <name> <page> error <code> <seconds> <message>
// and "pages N" after the file is open. A page that fails leaves no plate
// pages; a failed open or save ends the run (exit status 1).

#include <cstdio>
#include <string>
#include <vector>

#include "COSF/COSF_PDFL_Impl.h"
#include "COSF/COSF_PDFLibrary.h"
#include "CPDF/CPDF_Doc.h"
#include "CPDF/CPDF_PDFL_Impl.h"
#include "CPDF/CPDF_Page.h"
#include "CSEP/CSEP_PDFSeparator.h"
#include "CSEP/CSEP_SepJobContext.h"
#include "GFIL/GFIL_FileSpec.h"
#include "PDFL/PDFL_HostBinding.h"
#include "VX_CorpusStep.h"
#include "host/HOST_Session.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: vx_sep_check INPUT.pdf OUTPUT.pdf\n");
        return 2;
    }
    HOST_Session session;
    PDFL_HostBinding binding{session};
    int status = 0;
    {
        CPDF_Doc doc = CPDF_NewPDFLDoc();
        uint32_t pages = 0;
        if (!VX_CorpusOpen(doc, argv[1], pages))
            return 1;
        CPDF_Doc target = CPDF_NewPDFLDoc();
        target.Create();
        for (uint32_t i = 0; i < pages; ++i) {
            const uint32_t first = target.GetPageCount();
            const bool done = VX_CorpusStep("separate", i + 1, [&](long& plate) {
                const CPDF_Page page = doc.GetPage(i);
                std::vector<std::string> inks;
                page.GetResources().GetUsedColorants(inks, false, true, false);
                CSEP_SepJobContext job;
                job.Init(target, inks);
                CSEP_PDFSeparator separator;
                separator.SetJobContext(job);
                std::vector<GLOB_Object> plates;
                separator.Separate(page, static_cast<int32_t>(first), plates);
                plate = static_cast<long>(first) + 1;
                return true;
            });
            // A page that failed part way leaves none of its plates.
            while (!done && target.GetPageCount() > first)
                target.DeletePages(first, first);
        }
        if (!VX_CorpusStep("save", 0, [&] { target.SaveAs(GFIL_FileSpec(argv[2]), 0); }))
            status = 1;
        VX_CorpusStep("close", 0, [&] {
            target.Close();
            doc.Close();
        });
    }
    COSF_ResetPDFLibrary();
    return status;
}
