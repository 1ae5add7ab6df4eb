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
#include "CPDF/CPDF_Color.h"
#include "CPDF/CPDF_Path.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/GLOB_Memory_Impl.h"
#include "GLOB/GLOB_OperandStack.h"
#include "GLOB/GLOB_StreamData.h"
#include "GRPH/GRPH_PathOperator.h"
#include "bench/support/VX_AllocCount.h"

namespace {

// The element parser benchmark's page: 10 filled paths, 1 text string,
// 1 form, marks two deep, repeated.
const char* const kBlock =
    "/Layer BMC 0.1 0.2 0.3 rg 10 10 m 20 20 l 30 10 l h f 0.5 g 1 1 5 5 re f 0 0 1 0 k 2 2 m 8 9 l 9 2 l f "
    "1 0 0 rg 3 3 4 4 re f 0 0 1 rg 5 5 m 6 9 7 9 8 5 c f 0.2 g 1 1 2 2 re f* 0 1 0 rg 4 4 m 9 9 l 9 4 l h f "
    "0.7 g 6 6 3 3 re f 0.3 0.3 0.3 0 k 1 8 m 8 8 l 5 1 l f 0 0 0 rg 2 2 6 6 re f "
    "BT /F1 12 Tf 10 10 Td (Hello world) Tj ET /Obj <</ID 7>> BDC q 0.5 0 0 0.5 10 10 cm /Fm Do Q EMC EMC\n";
constexpr int64_t kBlocks = 10'000;
const char* const kFont = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /FirstChar 32 /LastChar 126 "
                          "/MissingWidth 500 >>";
const char* const kFormContent = "/Inner BMC 0 0 10 10 re f 0 0 m 10 10 l S EMC";
const char* const kFormDict = "<< /Type /XObject /Subtype /Form /BBox [0 0 10 10] >>";

struct Page {
    GLOB_Doc doc;
    GLOB_Object resources;
    std::string bytes;
    Page() : doc(new GLOB_Memory_Impl())
    {
        doc.Create("%PDF-1.4", 0);
        resources = doc.ParseObject((std::string("<< /Font << /F1 ") + kFont + " >> >>").c_str(), 0);
        const GLOB_Object form = doc.NewStream(GLOB_StreamData(std::string(kFormContent)), doc.ParseObject(kFormDict, 0));
        const GLOB_Object xobjects = doc.NewDict(0, false);
        xobjects.GetImpl()->DictPut(xobjects, "Fm", form);
        resources.GetImpl()->DictPut(resources, "XObject", xobjects);
        for (int64_t i = 0; i < kBlocks; ++i)
            bytes += kBlock;
    }
};

const Page& ThePage()
{
    static const Page page;
    return page;
}

std::string Stream(const std::string& dict, const std::string& bytes)
{
    return "<< " + dict + " /Length " + std::to_string(bytes.size()) + " >>\nstream\n" + bytes + "\nendstream";
}

// The page as a one-page PDF file for mutool; its path.
std::string PageFile()
{
    const std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 5 0 R >> "
        "/XObject << /Fm 6 0 R >> >> /Contents 4 0 R >>",
        Stream("", ThePage().bytes),
        kFont,
        Stream("/Type /XObject /Subtype /Form /BBox [0 0 10 10]", kFormContent),
    };
    std::ostringstream out;
    out << "%PDF-1.4\n";
    std::vector<size_t> offsets;
    for (size_t i = 0; i < objects.size(); ++i)
    {
        offsets.push_back(static_cast<size_t>(out.tellp()));
        out << i + 1 << " 0 obj\n" << objects[i] << "\nendobj\n";
    }
    const size_t xref = static_cast<size_t>(out.tellp());
    out << "xref\n0 " << objects.size() + 1 << "\n0000000000 65535 f \n";
    for (size_t offset : offsets)
    {
        char line[32];
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        out << line;
    }
    out << "trailer\n<< /Size " << objects.size() + 1 << " /Root 1 0 R >>\nstartxref\n" << xref << "\n%%EOF\n";
    const char* tmp = std::getenv("TMPDIR");
    const std::string path = std::string(tmp ? tmp : "/tmp") + "/bench_rewriter_" + std::to_string(getpid()) + ".pdf";
    std::ofstream(path, std::ios::binary) << out.str();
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
    const Page& page = ThePage();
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

CPDF_Path Rect(double x, double y, double w, double h)
{
    GLOB_OperandStack ops;
    for (double v : {x, y, w, h})
        ops.PushReal(v);
    CPDF_Path path;
    path.AddOperatorFromOperands(GRPH_PathOperator::Rect, ops);
    return path;
}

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
            paths.push_back(FillPath(Rect(0.5 * static_cast<double>(i), 0, 0.5, 100), t));
            break;
        case kNearIdentical:
            paths.push_back(FillPath(Rect(jitter(random), jitter(random), 100, 100), 0.5));
            break;
        case kRandom:
            paths.push_back(FillPath(Rect(place(random), place(random), 10, 10), 0.5));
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
