// The content rewriter and the blend detector.
//
// Rewrite: the element parser's generated page (100,000 filled paths with
// colour changes, 10,000 text strings, nested marks and 10,000 form
// XObjects) parsed and written back unchanged, as a trapping operation
// does: input MB/s, ms per page, heap allocations per element and output
// size over input size. The same page, saved as a PDF file, is cleaned by
// "mutool clean -s" (which parses and rewrites its content streams) in the
// same run; the ratio of the two times is reported (mutool's time includes
// starting the program and reading and writing the file). Without mutool
// that comparison is skipped.
//
// Detector: runs of 1k, 5k and 20k paths: vignette strips that step in
// colour and position, near-identical paths (one long run of nested
// shapes), and rectangles at random places in one colour, which stay in one
// run and make the blend search walk every window. Time per path and the
// fitted growth (Complexity) tell whether the work is linear.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "CPDE/CPDE_AppendElement.h"
#include "CPDE/CPDE_BlendDetectorProcessor.h"
#include "CPDE/CPDE_ContentRewriter.h"
#include "CPDE/CPDE_ElementParser.h"
#include "CPDE/CPDE_PathElement.h"
#include "CPDE/CPDE_ProcessorChain.h"
#include "CPDF/colour/CPDF_Color.h"
#include "CPDF/content/CPDF_Path.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "bench/support/VX_AllocCount.h"
#include "CPDE/tests/CPDE_TestSupport.h"
#include "bench/support/VX_BenchContentPage.h"
#include "testsupport/VX_TestPdf.h"

namespace {

// The page as a one-page PDF file for mutool; its path.
std::string PageFile()
{
    const std::string pdf = VX_MakePdf({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 5 0 R >> "
        "/XObject << /Fm 6 0 R >> >> /Contents 4 0 R >>",
        VX_PdfStream("", VX_TheBenchContentPage().bytes),
        VX_kBenchPageFont,
        VX_PdfStream("/Type /XObject /Subtype /Form /BBox [0 0 10 10]", VX_kBenchPageFormContent),
    });
    const char* tmp = std::getenv("TMPDIR");
    const std::string path = std::string(tmp ? tmp : "/tmp") + "/bench_rewriter_" + std::to_string(getpid()) + ".pdf";
    std::ofstream(path, std::ios::binary) << pdf;
    return path;
}

bool HaveMutool()
{
    return std::system("command -v mutool >/dev/null 2>&1") == 0;
}

// Seconds of one "mutool clean -s" of the page file, the best of three; 0
// without mutool.
double MutoolCleanSeconds()
{
    static const double seconds = [] {
        if (!HaveMutool())
            return 0.0;
        const std::string in = PageFile();
        const std::string out = in + ".clean.pdf";
        double best = 0;
        for (int i = 0; i < 3; ++i)
        {
            const auto start = std::chrono::steady_clock::now();
            if (std::system(("mutool clean -s '" + in + "' '" + out + "' >/dev/null 2>&1").c_str()) != 0)
                return 0.0;
            const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            best = i == 0 ? s : std::min(best, s);
        }
        std::remove(in.c_str());
        std::remove(out.c_str());
        return best;
    }();
    return seconds;
}

void BM_ParseAndRewritePage(benchmark::State& state)
{
    const VX_BenchContentPage& page = VX_TheBenchContentPage();
    const GLOB_StreamData data(page.bytes);
    int64_t elements = 0;
    uint64_t allocations = 0;
    size_t outputSize = 0;
    double seconds = 0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        const uint64_t before = VX_AllocationCount();
        CPDE_ElementParser parser(data, page.resources, CPDE_ElementParser::BuildAll);
        GLOB_StreamData output(GLOB_Object(), GLOB_Object(), 0);
        CPDE_ContentRewriter rewriter(output, page.doc.NewDict(0, true), CPDE_ContentRewriter::ResourceOptions);
        while (parser.Next())
        {
            CPDE_Element element = parser.Current();
            rewriter.ProcessElement(element);
            ++elements;
        }
        rewriter.Finish();
        allocations += VX_AllocationCount() - before;
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        outputSize = static_cast<size_t>(output.GetRawLength());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(page.bytes.size()));
    state.counters["allocs_per_element"] = static_cast<double>(allocations) / static_cast<double>(elements);
    state.counters["output_over_input"] = static_cast<double>(outputSize) / static_cast<double>(page.bytes.size());
    const double mutool = MutoolCleanSeconds();
    if (mutool > 0)
    {
        state.counters["mutool_clean_ms"] = mutool * 1000.0;
        state.counters["time_over_mutool_clean"] = seconds / static_cast<double>(state.iterations()) / mutool;
    }
}
BENCHMARK(BM_ParseAndRewritePage)->Unit(benchmark::kMillisecond);

// "mutool clean -s" of the same page, timed by the benchmark itself.
void BM_MutoolCleanSamePage(benchmark::State& state)
{
    if (!HaveMutool())
    {
        state.SkipWithError("mutool (mupdf-tools) not installed");
        return;
    }
    const std::string in = PageFile();
    const std::string out = in + ".clean.pdf";
    const std::string command = "mutool clean -s '" + in + "' '" + out + "' >/dev/null 2>&1";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("mutool clean failed");
    std::remove(in.c_str());
    std::remove(out.c_str());
}
BENCHMARK(BM_MutoolCleanSamePage)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- the blend detector --------------------------------------------------

CPDE_Element FillPath(const CPDF_Path& path, double gray)
{
    CPDF_GraphicsState state;
    state.SetFillColor(CPDF_Color(std::vector<double>{gray}));
    return CPDE_Element::MakePath(22, -1, path, state, CPDF_MarkList(), CPDF_ResourcesDict());
}

enum Shape { kVignette, kNearIdentical, kRandom };

std::vector<CPDE_Element> Paths(Shape shape, int64_t n)
{
    std::vector<CPDE_Element> paths;
    std::mt19937 random(12345);
    std::uniform_real_distribution<double> place(0, 500), jitter(0, 0.001);
    for (int64_t i = 0; i < n; ++i)
    {
        const double t = static_cast<double>(i) / static_cast<double>(n);
        switch (shape)
        {
        case kVignette:
            paths.push_back(FillPath(CPDE_Rect(0.5 * static_cast<double>(i), 0, 0.5, 100), t));
            break;
        case kNearIdentical:
            paths.push_back(FillPath(CPDE_Rect(jitter(random), jitter(random), 100, 100), 0.5));
            break;
        case kRandom:
            paths.push_back(FillPath(CPDE_Rect(place(random), place(random), 10, 10), 0.5));
            break;
        }
    }
    return paths;
}

void BM_BlendDetector(benchmark::State& state, Shape shape)
{
    const int64_t n = state.range(0);
    const std::vector<CPDE_Element> paths = Paths(shape, n);
    int64_t marked = 0;
    for (auto _ : state)
    {
        CPDE_ElementList out;
        out.reserve(static_cast<size_t>(n));
        CPDE_ProcessorChain chain;
        chain.Append(CPDE_BlendDetectorProcessor(0));
        chain.Append(CPDE_AppendElement(&out));
        for (const CPDE_Element& path : paths)
        {
            CPDE_Element e = path;
            chain.Process(e);
        }
        chain.NotifyEnd();
        state.PauseTiming();
        marked = 0;
        for (const CPDE_Element& e : out)
            marked += e.AsPathElement()->GetBlendValue() != 0;
        state.ResumeTiming();
    }
    state.counters["time_per_path"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
    state.counters["marked"] = static_cast<double>(marked);
    state.SetComplexityN(n);
}
BENCHMARK_CAPTURE(BM_BlendDetector, vignette, kVignette)
    ->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK_CAPTURE(BM_BlendDetector, near_identical, kNearIdentical)
    ->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK_CAPTURE(BM_BlendDetector, random, kRandom)
    ->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
