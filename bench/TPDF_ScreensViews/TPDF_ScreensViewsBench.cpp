// The page view filters over a generated CMYK page of 100,000 elements
// (10,000 blocks of process and spot paths, overprinting and knocking out,
// a trap, a Black text string and an image mask): the highlight overlay of
// overprinting objects behind the base page filter, the traps overlay, and
// the base page hiding traps and a spot ink, each written through a content
// rewriter into a new page. Each round races the filter against
// `mutool draw -r 150` of the same page (VX_RaceReference: "x_mutool" is
// the median per-round ratio of CPU times). Counters: "ms" per page and
// heap allocations per element.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "CPDE/CPDE_ContentRewriter.h"
#include "CPDE/CPDE_ElementParser.h"
#include "CPDF/content/CPDF_ContentWriter.h"
#include "CPDF/document/CPDF_Page.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "TPDF/display/TPDF_BasePageFilter.h"
#include "TPDF/display/TPDF_HighlightOverlayFilter.h"
#include "bench/support/VX_AllocCount.h"
#include "bench/support/VX_MutoolRace.h"

namespace {

constexpr int kBlocks = 10'000;
constexpr double kElements = 10.0 * kBlocks;

const char* const kBlock =
    "/OP1 gs 0 0 0 1 k 10 10 m 20 20 l 30 10 l h f /NoOP gs 0.2 0.4 0 0 k 1 1 5 5 re f "
    "/OP1 gs /Varnish cs 1 scn 2 2 m 8 9 l 9 2 l f /NoOP gs /Varnish cs 0.5 scn 3 3 4 4 re f "
    "0 1 0 0 K 2 w 5 5 m 6 9 7 9 8 5 c S /OP0 gs 0 0 0 1 k 1 1 2 2 re f* "
    "/VAXO_t1_2 BMC 0.5 0 0 0 k 4 4 m 9 9 l 9 4 l h f EMC /NoOP gs 0 0 1 0 k 6 6 3 3 re B "
    "/OP1 gs /Black cs 1 scn BT /F1 12 Tf 10 10 Td (Hello) Tj ET q 8 0 0 8 2 2 cm /Mk Do Q\n";

const char* const kResources =
    "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica /FirstChar 32 /LastChar 126 "
    "/MissingWidth 500 >> >> "
    "/ExtGState << /OP1 << /op true /OP true /OPM 1 >> /OP0 << /op true /OP true /OPM 0 >> "
    "/NoOP << /op false /OP false >> >> "
    "/ColorSpace << /Black [/Separation /Black /DeviceCMYK << /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] "
    "/C1 [0 0 0 1] /N 1 >>] /Varnish [/Separation /Varnish /DeviceCMYK << /FunctionType 2 /Domain [0 1] "
    "/C0 [0 0 0 0] /C1 [0 0 0.2 0] /N 1 >>] >> >>";

const char* const kMaskDict =
    "<< /Type /XObject /Subtype /Image /Width 8 /Height 8 /ImageMask true /BitsPerComponent 1 >>";
const char* const kMaskBytes = "\x3c\x7e\xff\xff\xff\xff\x7e\x3c";

struct ViewPage {
    GLOB_Doc doc{new GLOB_Memory_Impl()};
    GLOB_Object resources;
    std::string bytes;
    std::string pdfPath;

    ViewPage()
    {
        doc.Create("%PDF-1.4", 0);
        resources = doc.ParseObject(kResources, 0);
        const GLOB_Object xobjects = doc.NewDict(1);
        xobjects.GetImpl()->DictPut(
            xobjects, "Mk", doc.NewStream(GLOB_StreamData(std::string(kMaskBytes, 8)), doc.ParseObject(kMaskDict, 0)));
        resources.GetImpl()->DictPut(resources, "XObject", xobjects);
        for (int i = 0; i < kBlocks; ++i)
            bytes += kBlock;
        pdfPath = VX_WriteTemporaryPdf(MakePdf(), "tpdf_views");
    }

    std::string MakePdf() const
    {
        std::string pdf = "%PDF-1.4\n";
        std::string xref;
        int count = 0;
        const auto add = [&](const std::string& body) {
            char line[32];
            std::snprintf(line, sizeof line, "%010zu 00000 n \n", pdf.size());
            xref += line;
            pdf += std::to_string(++count) + " 0 obj\n" + body + "\nendobj\n";
        };
        add("<< /Type /Catalog /Pages 2 0 R >>");
        add("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
        std::string pageResources = kResources;
        pageResources.insert(pageResources.size() - 2, " /XObject << /Mk 5 0 R >>");
        add("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources " + pageResources +
            " /Contents 4 0 R >>");
        add("<< /Length " + std::to_string(bytes.size()) + " >>\nstream\n" + bytes + "\nendstream");
        std::string mask = kMaskDict;
        mask.insert(mask.size() - 2, " /Length 8");
        add(mask + "\nstream\n" + std::string(kMaskBytes, 8) + "\nendstream");
        const size_t start = pdf.size();
        pdf += "xref\n0 " + std::to_string(count + 1) + "\n0000000000 65535 f \n" + xref;
        pdf += "trailer\n<< /Size " + std::to_string(count + 1) + " /Root 1 0 R >>\nstartxref\n" +
               std::to_string(start) + "\n%%EOF\n";
        return pdf;
    }

    CPDF_Page NewPage(const std::string& content) const
    {
        const GLOB_Object dict = doc.NewDict(0, true);
        dict.PutCopied("Type", doc.NewName("Page"));
        dict.GetImpl()->DictPut(dict, "Resources", resources);
        dict.GetImpl()->DictPut(dict, "Contents", doc.NewStream(GLOB_StreamData(content), doc.NewDict(0)));
        const CPDF_Page page(dict);
        page.SetBox("MediaBox", GRPH_Rect(0, 0, 200, 200));
        return page;
    }
};

ViewPage& Page()
{
    static ViewPage page;
    return page;
}

const std::vector<std::string> kProcess = {"Cyan", "Magenta", "Yellow", "Black"};

enum class View { Overprinted, Traps, Base };

// One view of the page written into a new page; the allocations it made.
uint64_t MakeView(View view)
{
    const ViewPage& page = Page();
    const CPDF_Page source = page.NewPage(page.bytes);
    const CPDF_Page target = page.NewPage("");
    const uint64_t before = VX_AllocationCount();
    CPDE_ElementParser parser(source, CPDE_ElementParser::BuildAll);
    switch (view) {
    case View::Overprinted:
        parser.AddProcessor(TPDF_BasePageFilter({}, false, target));
        parser.AddProcessor(
            TPDF_HighlightOverlayFilter(true, false, GRPH_Rect(0, 0, 200, 200), kProcess, page.doc));
        break;
    case View::Traps:
        parser.AddProcessor(TPDF_HighlightOverlayFilter(false, true, GRPH_Rect(0, 0, 200, 200), kProcess));
        break;
    case View::Base:
        parser.AddProcessor(TPDF_BasePageFilter({"Varnish"}, true, target));
        break;
    }
    CPDE_ContentRewriter rewriter(target, CPDF_ContentWriteMode::Replace, GLOB_Object(), GLOB_Object(),
                                  GLOB_Object(), CPDE_ContentRewriter::ResourceOptions);
    while (parser.Next()) {
        CPDE_Element element = parser.Current();
        rewriter.ProcessElement(element);
    }
    rewriter.Finish();
    return VX_AllocationCount() - before;
}

void RaceView(benchmark::State& state, View view)
{
    uint64_t allocations = 0;
    int64_t rounds = 0;
    const std::string command =
        "mutool draw -q -r 150 -F pnm -o /dev/null '" + Page().pdfPath + "' 1 > /dev/null 2>&1";
    VX_RaceReference(
        state,
        [&] {
            allocations += MakeView(view);
            ++rounds;
        },
        [&] {
            if (VX_HaveMutool() && std::system(command.c_str()) != 0)
                state.SkipWithError("mutool failed");
        },
        "mutool");
    state.counters["allocs_per_element"] =
        rounds ? static_cast<double>(allocations) / (kElements * static_cast<double>(rounds)) : 0.0;
}

void BM_OverprintedOverlay(benchmark::State& state) { RaceView(state, View::Overprinted); }
void BM_TrapsOverlay(benchmark::State& state) { RaceView(state, View::Traps); }
void BM_BasePage(benchmark::State& state) { RaceView(state, View::Base); }

BENCHMARK(BM_OverprintedOverlay)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TrapsOverlay)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BasePage)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
