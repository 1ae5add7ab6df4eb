// One million wrapped host calls, without a host-error handler (direct calls)
// and with one (each call under a host error frame).
#include "PDFL/PDFL_ASCalls5.h"
#include "PDFL/PDFL_HostBinding.h"
#include "PDFL/PDFL_HostCall.h"
#include "host/HOST_Session.h"

#include <benchmark/benchmark.h>

namespace
{
void NeverCalled(HOST_ErrorCode, const char*, int) {}

HOST_Word Add(HOST_Word a, HOST_Word b) { return a + b; }

void WrappedCalls(benchmark::State& state)
{
    HOST_Session session;
    PDFL_HostBinding binding(session);
    session.Support().Install<HOST_SupportEntry<2>>(&Add);
    PDFL_SetHostErrorHandler(state.range(0) ? &NeverCalled : nullptr);
    for (auto _ : state)
    {
        HOST_Word sum = 0;
        for (int i = 0; i < 1000000; ++i)
            sum = PDFL_ASCall2(sum, 1);
        benchmark::DoNotOptimize(sum);
    }
    state.SetLabel(state.range(0) ? "with handler" : "without handler");
}
BENCHMARK(WrappedCalls)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
}  // namespace
