// Editing a trapped page: deleting every trap and one object's switch to
// overprint (the apply operation's overprint path), raced in one run against
// the trap command's list on the same page and against reading and
// rewriting the page unchanged. The page is the generated trap page of
// 5,000 objects (and 500), trapped in width 0.5; its content is put back
// before each run, outside the timing.
//
// Counters, ms per run: "parse" (the content read element by element),
// "parse_write" (read and written back unchanged through a content
// rewriter: the parse-and-write share of the trap list, which reads the
// same page and writes it back with the traps), "delete_all", "apply_one"
// and "trap_page"; for each run what it spends beyond reading the page
// ("..._beyond_parse": its engine work and its writing), the trap list's
// engine share (trap_page less parse_write), and the ratios
// "delete_over_trap_parse_write" and "apply_over_trap_parse_write" of each
// edit to that parse-and-write share (at most 1 is the aim). Run on one
// pinned core (taskset -c 2 ...).

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "CPDE/CPDE_ContentRewriter.h"
#include "CPDE/CPDE_ElementParser.h"
#include "FONT/FONT_ResourceContext.h"
#include "TINF/TINF_OperationFactory.h"
#include "TPDF/selection/TPDF_SelectionList.h"
#include "TPDF/TSIF_ObjectSpec.h"
#include "bench/support/VX_BenchTrappedDoc.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

void Run(const TINF_OperationList& list)
{
    for (const GNRC_Operation& op : list)
        op.Execute(nullptr);
}

void BM_TrapEdits(benchmark::State& state)
{
    VX_BenchTrappedDoc page(static_cast<int>(state.range(0)));
    const TINF_OperationFactory factory(GLOB_Object(), GLOB_Object(), GLOB_Object(),
                                        std::make_shared<FONT_ResourceContext>());
    const CPDF_Page pdfPage = page.Page();
    const GLOB_Object original = pdfPage.GetContents();
    TPDF_DisplayOptions options;
    options.Set(TPDF_DisplayOptions::Flag::TrapsHidden);
    double parse = 0, parseWrite = 0, deleteAll = 0, applyOne = 0, trapPage = 0;
    int32_t mode = 1;
    for (auto _ : state) {
        Clock::time_point t0 = Clock::now();
        {
            CPDE_ElementParser parser(pdfPage, CPDE_ElementParser::BuildAll);
            while (parser.Next())
                benchmark::DoNotOptimize(parser.Current());
        }
        parse += Ms(t0);

        t0 = Clock::now();
        {
            const std::unique_ptr<CPDE_ElementParser> parser = TINF_PageWriteSettings().MakeParser(pdfPage, false);
            const std::unique_ptr<CPDE_ContentRewriter> rewriter = TINF_PageWriteSettings().MakeRewriter(pdfPage);
            while (parser->Next()) {
                CPDE_Element element = parser->Current();
                rewriter->ProcessElement(element);
            }
            rewriter->Finish();
        }
        parseWrite += Ms(t0);
        pdfPage.SetContents(original);

        t0 = Clock::now();
        Run(factory.DeleteTraps(&page.list, nullptr, &options, &page.basePage, nullptr, 1));
        deleteAll += Ms(t0);
        state.PauseTiming();
        pdfPage.SetContents(original);
        TPDF_SelectionList selection(4, TPDF_GetBaseKeyMaker());
        TSIF_ObjectSpec spec;
        page.list.GetObjectProperties(page.list.GetScreenObjectIDs()[0], spec);
        selection.ToggleObject(spec);
        TSIF_ObjectSpec edit;
        edit.SetMode(mode);
        mode = 1 - mode;
        selection.ApplyObjectPropertiesToGroup(0, edit);
        state.ResumeTiming();

        t0 = Clock::now();
        Run(factory.ApplyObjectProperties(&page.list, &selection, &page.basePage, &options,
                                          TPDF_PageReference(page.doc, 0), nullptr));
        applyOne += Ms(t0);
        state.PauseTiming();
        pdfPage.SetContents(original);
        state.ResumeTiming();

        t0 = Clock::now();
        Run(factory.TrapPage(page.parameters, &page.list, &options, &page.basePage, nullptr, nullptr));
        trapPage += Ms(t0);
        state.PauseTiming();
        pdfPage.SetContents(original);
        state.ResumeTiming();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["parse"] = parse / runs;
    state.counters["parse_write"] = parseWrite / runs;
    state.counters["delete_all"] = deleteAll / runs;
    state.counters["apply_one"] = applyOne / runs;
    state.counters["trap_page"] = trapPage / runs;
    state.counters["delete_beyond_parse"] = (deleteAll - parse) / runs;
    state.counters["apply_beyond_parse"] = (applyOne - parse) / runs;
    state.counters["trap_engine"] = (trapPage - parseWrite) / runs;
    state.counters["delete_over_trap_parse_write"] = parseWrite > 0 ? deleteAll / parseWrite : 0;
    state.counters["apply_over_trap_parse_write"] = parseWrite > 0 ? applyOne / parseWrite : 0;
}

} // namespace

BENCHMARK(BM_TrapEdits)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(3);
