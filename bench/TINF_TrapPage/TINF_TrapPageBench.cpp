// The trap command's list on a whole page, as vxtrap runs it: generated A4
// pages of 500, 5,000 and 50,000 rectangles in eight CMYK colours (the pages
// of TENG_TrapPage_bench, here without marks: the display-list operation
// marks them) opened through the stand-in host, trapped by the TrapPage list
// through the command run, Trap Shaping off, with no display option and with
// all four, then saved.
//
// Its peers in the same run, on the same page: the engine's build alone (the
// page's elements straight into the display list) and the engine's trapping
// alone (traps written into a plain rewriter). Counters, in ms per page: the
// display-list operation (list_ms) beside the engine build (build_ms), the
// trap operation (trap_ms) beside the engine's trapping (engine_trap_ms),
// saving (save_ms); pdf_share is what parsing, marking, merging and writing
// add, as a share of the list and the save; allocs per page; traps. Run on
// one pinned core (taskset -c 2 ...).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "COSF/COSF_PDFL_Impl.h"
#include "bench/support/VX_BenchPdf.h"
#include "COSF/COSF_PDFLibrary.h"
#include "CPDE/CPDE_ContentRewriter.h"
#include "CPDE/CPDE_ElementParser.h"
#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/document/CPDF_PDFL_Impl.h"
#include "CPDF/document/CPDF_Page.h"
#include "FONT/FONT_ResourceContext.h"
#include "GFIL/GFIL_FileSpec.h"
#include "GLIB/GLIB_Log.h"
#include "PDFL/PDFL_HostBinding.h"
#include "TINF/TINF_CommandRun.h"
#include "TINF/TINF_OperationFactory.h"
#include "TINF/TINF_ResultKeys.h"
#include "TPDF/parameters/TPDF_ColorantDetails.h"
#include "TPDF/display/TPDF_DisplayPageReference.h"
#include "TPDF/mark/TPDF_MarkUtils.h"
#include "TPDF/parameters/TPDF_TrappingParameters.h"
#include "bench/support/VX_AllocCount.h"
#include "host/HOST_Session.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kPageW = 595.0, kPageH = 842.0;

double Ms(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// marked: each rectangle carries its object mark, as the display-list
// operation leaves the page (the peers' input).
std::string PagePdf(int n, bool marked)
{
    std::mt19937 rng(static_cast<unsigned>(n));
    const double side = std::sqrt(2.0 * kPageW * kPageH / n);
    std::uniform_real_distribution<double> x(0.0, kPageW), y(0.0, kPageH), s(0.4 * side, 1.6 * side);
    static const char* colours[8] = {"1 0 0 0", "0 1 0 0", "0 0 1 0", "0 0 0 1",
                                     "0.5 0.5 0 0", "0 0.3 0.8 0", "0.2 0 0 0.6", "0.7 0.1 0.4 0"};
    std::string content;
    char text[160];
    for (int i = 0; i < n; ++i) {
        std::snprintf(text, sizeof text, "%s k %.3f %.3f %.3f %.3f re f\n", colours[i % 8], x(rng), y(rng), s(rng),
                      s(rng));
        content += marked ? "/" + TPDF_MakeObjectTag(i + 1, 0) + " BMC " + text + "EMC\n" : std::string(text);
    }
    std::vector<std::string> bodies = {
        "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R /Resources << >> >>",
        "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream"};
    return VX_BenchPdfOf(bodies);
}

struct Host {
    HOST_Session session;
    PDFL_HostBinding binding{session};
};

std::string TempPath(const char* name)
{
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp && *tmp ? tmp : "/tmp") + "/tinf-trappage-bench-" + name;
}

TPDF_TrappingParameters Parameters()
{
    TPDF_TrappingParameters parameters(nullptr);
    parameters.SetTrapShaping(0);
    return parameters;
}

void BM_TrapPageList(benchmark::State& state)
{
    static Host host;
    // The engine's diagnostics are for its developers, not for this table.
    static const bool quiet = (GLIB_SetLogHandler([](unsigned, const wchar_t*, const char*, int) {}), true);
    (void)quiet;
    const int n = static_cast<int>(state.range(0));
    const std::string input = TempPath(("in-" + std::to_string(n) + ".pdf").c_str());
    const std::string output = TempPath("out.pdf");
    const std::string marked = TempPath(("marked-" + std::to_string(n) + ".pdf").c_str());
    std::ofstream(input, std::ios::binary) << PagePdf(n, false);
    std::ofstream(marked, std::ios::binary) << PagePdf(n, true);
    TINF_OperationFactory factory(GLOB_Object(), GLOB_Object(), GLOB_Object(),
                                  std::make_shared<FONT_ResourceContext>());
    for (int32_t type = 0; type < TINF_OperationFactory::kOperationTypeCount; ++type)
        factory.SetOperationText(type, L"op" + std::to_wstring(type), L"Cancel");
    TPDF_DisplayOptions options;
    if (state.range(1))
        for (uint32_t flag = 0; flag < TPDF_DisplayOptions::kFlagCount; ++flag)
            options.Set(flag);
    double listMs = 0, trapMs = 0, saveMs = 0, buildMs = 0, engineTrapMs = 0;
    double traps = 0, engineTraps = 0, allocations = 0;
    for (auto _ : state) {
        const uint64_t allocated = VX_AllocationCount();
        Clock::time_point start, analysed, done, saved;
        {
            CPDF_Doc doc = CPDF_NewPDFLDoc();
            doc.Open(GFIL_FileSpec(input), COSF_OpenWritable, "");
            const CPDF_Page page = doc.GetPage(0);
            TINF_DisplayList list(doc, 0, TPDF_ColorantDetails(page, nullptr), 1, 30.0);
            TPDF_DisplayPageReference basePage;
            const TINF_OperationList ops =
                factory.TrapPage(Parameters(), &list, &options, &basePage, nullptr, nullptr);
            TINF_CommandRun run(list, nullptr);
            run.SetStartHook([&](std::size_t at, const GNRC_Operation&) {
                (at == 0 ? start : analysed) = Clock::now();
            });
            if (run.Run(ops) != TINF_RunStatus::Done)
                state.SkipWithError("the run stopped");
            done = Clock::now();
            doc.SaveAs(GFIL_FileSpec(output), 0);
            saved = Clock::now();
            traps += run.GetResults().GetInteger(TINF_KeyNumTrapped, 0);
            list = TINF_DisplayList();
            doc.Close();
        }
        allocations += static_cast<double>(VX_AllocationCount() - allocated);
        listMs += Ms(start, analysed);
        trapMs += Ms(analysed, done);
        saveMs += Ms(done, saved);

        // The peers: the engine alone on the same page, marked.
        {
            CPDF_Doc doc = CPDF_NewPDFLDoc();
            doc.Open(GFIL_FileSpec(marked), COSF_OpenWritable, "");
            const CPDF_Page page = doc.GetPage(0);
            TINF_DisplayList list(doc, 0, TPDF_ColorantDetails(page, nullptr), 1, 30.0);
            const Clock::time_point a = Clock::now();
            CPDE_ElementParser source(page, CPDE_ElementParser::BuildAll);
            list.Build(&source, false, nullptr);
            const Clock::time_point b = Clock::now();
            CPDE_ContentRewriter rewriter(page, CPDF_ContentWriteMode::Replace, GLOB_Object(), GLOB_Object(),
                                          GLOB_Object(),
                                          CPDE_ContentRewriter::NewResources | CPDE_ContentRewriter::ResourceOptions);
            const Clock::time_point c = Clock::now();
            engineTraps += list.TrapPage(Parameters(), rewriter, nullptr);
            const Clock::time_point d = Clock::now();
            buildMs += Ms(a, b);
            engineTrapMs += Ms(c, d);
            list = TINF_DisplayList();
            doc.Close();
        }
    }
    const double k = 1.0 / static_cast<double>(state.iterations());
    state.counters["objects"] = n;
    state.counters["list_ms"] = listMs * k;
    state.counters["build_ms"] = buildMs * k;
    state.counters["trap_ms"] = trapMs * k;
    state.counters["engine_trap_ms"] = engineTrapMs * k;
    state.counters["save_ms"] = saveMs * k;
    state.counters["pdf_share"] = (listMs - buildMs + trapMs - engineTrapMs + saveMs) / (listMs + trapMs + saveMs);
    state.counters["traps"] = traps * k;
    state.counters["engine_traps"] = engineTraps * k;
    state.counters["allocs"] = allocations * k;
    std::remove(input.c_str());
    std::remove(marked.c_str());
    std::remove(output.c_str());
}

}  // namespace

BENCHMARK(BM_TrapPageList)->ArgsProduct({{500, 5000}, {0, 4}})->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TrapPageList)->ArgsProduct({{50000}, {0, 4}})->Unit(benchmark::kMillisecond)->Iterations(1);

