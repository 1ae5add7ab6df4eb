// The display pages of a trapped page: the trap overlay with every trap
// highlighted, built by reading the whole page and by reading only the
// stored traps page (the display list's prepared page, which the first
// build leaves), raced in one run; and the base page with each display
// option alone and all four, made anew each time. Pages are the generated
// trap pages (500, 2,000 and 5,000 objects) trapped in width 0.5.
//
// Counters: ms per build (the benchmark's time, or per variant for the
// overlay race), allocations per build, the page's elements, and for the
// overlay the ratio of the page build to the traps-page build. Run on one
// pinned core (taskset -c 2 ...).

#include <benchmark/benchmark.h>

#include <chrono>

#include "CPDE/CPDE_ElementParser.h"
#include "TINF/TINF_BasePageCreator.h"
#include "TINF/TINF_OverlayUtils.h"
#include "TPDF/mark/TPDF_MarkUtils.h"
#include "TPDF/selection/TPDF_SelectionList.h"
#include "bench/support/VX_AllocCount.h"
#include "bench/support/VX_BenchTrappedDoc.h"

namespace {

double Elements(const CPDF_Page& page, TENG_DisplayList::BoundaryList* traps)
{
    double n = 0;
    CPDE_ElementParser parser(page, CPDE_ElementParser::BuildAll);
    while (parser.Next()) {
        ++n;
        if (traps && TPDF_HasTrapTag(parser.Current()))
            traps->push_back(TPDF_GetElementBoundaryID(parser.Current()));
    }
    return n;
}

void BM_TrapOverlay(benchmark::State& state)
{
    VX_BenchTrappedDoc page(static_cast<int>(state.range(0)));
    TENG_DisplayList::BoundaryList traps;
    const double elements = Elements(page.Page(), &traps);
    std::sort(traps.begin(), traps.end());
    traps.erase(std::unique(traps.begin(), traps.end()), traps.end());
    CPDF_Doc overlay = CPDF_NewPDFLDoc();
    overlay.Create();
    TPDF_SelectionList selection(4, TPDF_GetBaseKeyMaker());
    TPDF_PageReference reference;
    double pageMs = 0.0;
    double trapsMs = 0.0;
    std::uint64_t allocations = 0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        // From the page: without a prepared page the whole content is read.
        page.list.SetPreparedPage(CPDF_Doc(), 0);
        std::uint64_t before = VX_AllocationCount();
        Clock::time_point t0 = Clock::now();
        TINF_OverlayUtils::BuildTrapOverlay(page.list, selection, &traps, overlay, 0, &reference, false);
        pageMs += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        allocations += VX_AllocationCount() - before;
        // From the traps page the first build left.
        before = VX_AllocationCount();
        t0 = Clock::now();
        TINF_OverlayUtils::BuildTrapOverlay(page.list, selection, &traps, overlay, 0, &reference, false);
        trapsMs += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        allocations += VX_AllocationCount() - before;
    }
    overlay.Close();
    const double runs = static_cast<double>(state.iterations());
    state.counters["elements"] = elements;
    state.counters["traps"] = static_cast<double>(traps.size());
    state.counters["ms_from_page"] = pageMs / runs;
    state.counters["ms_from_traps_page"] = trapsMs / runs;
    state.counters["page_over_traps_page"] = trapsMs > 0.0 ? pageMs / trapsMs : 0.0;
    state.counters["allocs_per_build"] = static_cast<double>(allocations) / (2.0 * runs);
}

void BM_BasePage(benchmark::State& state)
{
    VX_BenchTrappedDoc page(static_cast<int>(state.range(0)));
    TPDF_DisplayOptions options;
    for (uint32_t f = 0; f < TPDF_DisplayOptions::kFlagCount; ++f)
        if (state.range(1) & (1 << f))
            options.Set(static_cast<TPDF_DisplayOptions::Flag>(f));
    const double elements = Elements(page.Page(), nullptr);
    TPDF_DisplayPageReference reference;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = VX_AllocationCount();
        CPDE_ElementParser parser(page.Page(), CPDE_ElementParser::BuildAll);
        const int32_t index = parser.AddProcessor(TINF_BasePageCreator(&page.list, &options, &reference, 1));
        parser.ParseAll();
        parser.GetProcessors().SendParameter(TINF_BasePageCreator::Close(), index);
        allocations += VX_AllocationCount() - before;
    }
    state.counters["elements"] = elements;
    state.counters["allocs_per_build"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

} // namespace

BENCHMARK(BM_TrapOverlay)->Arg(500)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);
// Options as a mask: 1 transparent objects hidden, 2 traps hidden,
// 4 overprinted objects highlighted, 8 traps highlighted.
BENCHMARK(BM_BasePage)
    ->ArgsProduct({{500, 2000, 5000}, {1, 2, 4, 8, 15}})
    ->Unit(benchmark::kMillisecond);
