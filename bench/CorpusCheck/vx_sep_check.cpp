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
//        vx_sep_check --compare SOURCE.pam K PLATE.pgm
//
// The second form compares one plate with a rendering of its source page:
// channel K (0 Cyan .. 3 Black) of a CMYK PAM against a gray PGM of the
// plate (255 no ink), both of one size, and prints the number of pixels
// whose ink differs by more than a tenth away from the edges of either
// (where two renderers place an edge a pixel apart), or -1.
//
// One line per step and page on standard output, tab-separated:
//   step <name> <page> ok <seconds> <first plate page, from 1>
//   step <name> <page> error <code> <seconds> <message>
// and "pages N" after the file is open. A page that fails leaves no plate
// pages; a failed open or save ends the run (exit status 1).

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "COSF/COSF_PDFL_Impl.h"
#include "COSF/COSF_PDFLibrary.h"
#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/document/CPDF_PDFL_Impl.h"
#include "CPDF/document/CPDF_Page.h"
#include "CSEP/CSEP_PDFSeparator.h"
#include "CSEP/CSEP_SepJobContext.h"
#include "GFIL/GFIL_FileSpec.h"
#include "PDFL/PDFL_HostBinding.h"
#include "VX_CorpusStep.h"
#include "host/HOST_Session.h"
#include "testsupport/VX_Ppm.h"

namespace {

// Edges of an ink image: a pixel that differs by more than the threshold
// from its left or upper neighbour, and the neighbours of such a pixel.
std::vector<bool> NearEdges(const std::vector<int>& ink, int width, int height, int threshold)
{
    std::vector<bool> edge(ink.size(), false), near(ink.size(), false);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * width + x;
            edge[i] = (x > 0 && std::abs(ink[i] - ink[i - 1]) > threshold) ||
                      (y > 0 && std::abs(ink[i] - ink[i - width]) > threshold);
        }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * width + x;
            near[i] = edge[i] || (x > 0 && edge[i - 1]) || (x + 1 < width && edge[i + 1]) ||
                      (y > 0 && edge[i - width]) || (y + 1 < height && edge[i + width]);
        }
    return near;
}

int Compare(const char* pam, const char* channel, const char* pgm)
{
    int w = 0, h = 0, depth = 0, pw = 0, ph = 0;
    std::vector<unsigned char> source, plate;
    const int k = std::atoi(channel);
    if (!VX_ReadPam(pam, w, h, depth, source) || !VX_ReadPgm(pgm, pw, ph, plate) || pw != w || ph != h || k < 0 ||
        k >= depth) {
        std::printf("-1\n");
        return 0;
    }
    constexpr int kThreshold = 24;
    std::vector<int> reference(plate.size()), ink(plate.size());
    for (std::size_t i = 0; i < plate.size(); ++i) {
        reference[i] = source[i * static_cast<std::size_t>(depth) + static_cast<std::size_t>(k)];
        ink[i] = 255 - plate[i];
    }
    const std::vector<bool> a = NearEdges(reference, w, h, kThreshold), b = NearEdges(ink, w, h, kThreshold);
    long count = 0;
    for (std::size_t i = 0; i < ink.size(); ++i)
        count += std::abs(ink[i] - reference[i]) > kThreshold && !a[i] && !b[i];
    std::printf("%ld\n", count);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 5 && std::string(argv[1]) == "--compare")
        return Compare(argv[2], argv[3], argv[4]);
    if (argc != 3) {
        std::fprintf(stderr, "usage: vx_sep_check INPUT.pdf OUTPUT.pdf | --compare SOURCE.pam K PLATE.pgm\n");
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
