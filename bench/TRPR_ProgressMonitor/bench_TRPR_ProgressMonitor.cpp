// What one progress report of a long run costs: TRPR_ProgressMonitorDialog's
// ReportProgress inside a run, with the event pump idle, while the dialog is
// still hidden and once it shows, beside a bare WIN_PumpEvents call (the
// floor every report pays) in the same program. Counters: allocations per
// report.

#include <benchmark/benchmark.h>

#include "GLOB/progress/GLOB_ProcessClock.h"
#include "GNRC/GNRC_OperationCore.h"
#include "TINF/TINF_OperationResults.h"
#include "TRPR/dialogs/TRPR_ProgressMonitorDialog.h"
#include "TRPR/resources/TRPR_Resources.h"
#include "XCHG_TestHost.h"
#include "adm/ADM_Model.h"
#include "adm/ADM_Suites.h"
#include "bench/support/VX_AllocCount.h"
#include "win/WIN_Input.h"

#include <cstdint>
#include <functional>
#include <string>

namespace
{
std::uint32_t gNow = 0;
std::uint32_t BenchClock() { return gNow; }

// One operation whose work is the benchmark's loop.
class LoopOp : public GNRC_OperationCore
{
public:
    explicit LoopOp(std::function<void()> work) : GNRC_OperationCore("Trapping Page", L"Cancel", nullptr, 0.0), m_Work(std::move(work)) {}
    bool Execute(GNRC_AtomDict*) override
    {
        m_Work();
        return true;
    }

private:
    std::function<void()> m_Work;
};

// Runs the loop inside a monitored run; shown: the dialog shows first (a
// report after three seconds of the run's clock), else the clock stands and
// the dialog stays hidden.
void Reports(benchmark::State& state, bool shown)
{
    XCHG_TestHost host(TRPR_GetResourceText());
    ADM_ResetModel();
    const GLOB_ClockFunction previous = GLOB_SetProcessClock(&BenchClock);
    gNow = 1000;
    TRPR_ProgressMonitorDialog monitor;
    monitor.Open();
    TINF_OperationResults results;
    bool cancelled = false;
    bool visible = false;
    std::uint64_t allocations = 0;
    monitor.Start({GNRC_Operation(new LoopOp([&] {
                      if (shown)
                      {
                          gNow += 5000;
                          monitor.ReportProgress(0.01);
                      }
                      visible = ADM_DialogIsVisible(monitor.GetDialogRef());
                      double fraction = 0.02;
                      const std::uint64_t before = VX_AllocationCount();
                      for (auto _ : state)
                      {
                          benchmark::DoNotOptimize(monitor.ReportProgress(fraction));
                          fraction = fraction < 0.9 ? fraction + 1e-7 : 0.02;
                      }
                      allocations = VX_AllocationCount() - before;
                  }))},
                  &results, cancelled);
    GLOB_SetProcessClock(previous);
    if (visible != shown)
        state.SkipWithError(shown ? "the dialog did not show" : "the dialog showed");
    state.counters["allocs/report"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void BM_ReportProgressHidden(benchmark::State& state) { Reports(state, false); }
void BM_ReportProgressShown(benchmark::State& state) { Reports(state, true); }

void BM_PumpEvents(benchmark::State& state)
{
    WIN_ScriptPump(nullptr);
    const std::uint64_t before = VX_AllocationCount();
    for (auto _ : state)
        WIN_PumpEvents();
    state.counters["allocs/report"] = benchmark::Counter(static_cast<double>(VX_AllocationCount() - before),
                                                         benchmark::Counter::kAvgIterations);
}
}  // namespace

BENCHMARK(BM_PumpEvents)->Iterations(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReportProgressHidden)->Iterations(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReportProgressShown)->Iterations(1000000)->Unit(benchmark::kMicrosecond);
