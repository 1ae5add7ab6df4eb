// Looks up 1 MB of 2-byte Shift-JIS codes in the parsed 90ms-RKSJ-H map:
// each code is split off as a composite font does (one byte, then one more
// while the code is outside the code space) and looked up. Bytes processed
// are the input bytes; "allocs" counts heap allocations per iteration.
// (poppler's CMap would be the natural reference, but Debian's libpoppler
// does not export its CMap class, so nothing links against it.)
#include <benchmark/benchmark.h>

#include "bench/support/VX_AllocCount.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "FONT/FONT_AcrobatContextWin32.h"
#include "FONT/FONT_CMap.h"
#include "FONT/FONT_CMapParser.h"
#include "FONT/FONT_ResourceContext.h"

namespace {

// 1 MB of 2-byte codes from the double-byte ranges of the map (0x81-0x9F and
// 0xE0-0xEF lead bytes, 0x40-0xFC trail bytes but 0x7F).
const std::string& Codes()
{
    static const std::string codes = [] {
        std::string bytes;
        bytes.reserve(1 << 20);
        std::uint32_t x = 12345;
        while (bytes.size() < (1u << 20)) {
            x = x * 1103515245u + 12345u;
            const unsigned lead = (x >> 8) % 47;
            unsigned trail = 0x40 + (x >> 16) % 189;
            if (trail == 0x7F)
                trail = 0x80;
            bytes += static_cast<char>(lead < 31 ? 0x81 + lead : 0xE0 + (lead - 31));
            bytes += static_cast<char>(trail);
        }
        return bytes;
    }();
    return codes;
}

void BM_LookupCodes(benchmark::State& state)
{
    FONT_ResourceContext context;
    FONT_CMapParser parser(context);
    FONT_CMap map;
    if (!parser.ParseCMap("90ms-RKSJ-H", map)) {
        state.SkipWithError(parser.GetLastError().c_str());
        return;
    }
    const std::string& codes = Codes();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(codes.data());
    map.Lookup(FONT_CMapCode(bytes[0]));  // sorts once
    long sum = 0;
    long allocations = 0;
    for (auto _ : state) {
        const long before = VX_AllocationCount();
        for (std::size_t i = 0; i < codes.size();) {
            FONT_CMapCode code(bytes[i++]);
            while (!map.IsInCodeSpace(code) && code.GetLength() < 4 && i < codes.size())
                code.Append(bytes[i++]);
            sum += map.Lookup(code).GetCID();
        }
        allocations += VX_AllocationCount() - before;
    }
    benchmark::DoNotOptimize(sum);
    state.SetBytesProcessed(state.iterations() * static_cast<long>(codes.size()));
    state.counters["allocs"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LookupCodes)->Unit(benchmark::kMillisecond);

}  // namespace

// Counts every allocation of the program.
#pragma GCC diagnostic push
#pragma GCC diagnostic pop
