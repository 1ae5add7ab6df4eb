// A wrapped viewer host call (entry 7, the host's version through two
// pointers) without the host error hook (direct call) and with it (each call
// under a host error frame): nanoseconds and heap allocations per call.
#include "PDFL/PDFL_HostBinding.h"
#include "PDFL/PDFL_HostCall.h"
#include "XCHG/XCHG_AVCalls5.h"
#include "XCHG/XCHG_Plugin.h"
#include "XCHG/XCHG_PluginKit.h"
#include "bench/support/VX_AllocCount.h"
#include "host/HOST_Session.h"

#include <benchmark/benchmark.h>

XCHG_Plugin* XCHG_CreatePlugin() { return nullptr; }

namespace
{
void NeverCalled(HOST_ErrorCode, const char*, int) {}

void WrappedViewerCall(benchmark::State& state)
{
    HOST_Session session;
    PDFL_HostBinding binding(session, "Bench", "Bench.api");
    std::uint32_t version = 0;
    HOST_HandshakeProc handshake = nullptr;
    XCHG_KitStartup(0x20000, &version, session.CoreTable(), &handshake, binding.Extension(), "/tmp/Bench.api");
    PDFL_SetHostErrorHandler(state.range(0) ? &NeverCalled : nullptr);
    std::uint64_t allocations = VX_AllocationCount();
    for (auto _ : state)
    {
        std::uint16_t major = 0, minor = 0;
        XCHG_AVCall7(&major, &minor);
        benchmark::DoNotOptimize(major);
        benchmark::DoNotOptimize(minor);
    }
    allocations = VX_AllocationCount() - allocations;
    state.counters["allocs/call"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.SetLabel(state.range(0) ? "with the error hook" : "without the error hook");
    PDFL_SetHostErrorHandler(nullptr);
    XCHG_ResetKit();
}
BENCHMARK(WrappedViewerCall)->Arg(0)->Arg(1);
}  // namespace
