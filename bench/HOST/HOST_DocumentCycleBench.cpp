// The stand-in host opening and closing one PDF file 100,000 times in one
// process, through its document table, as a batch job does. Closed documents
// free their records and their slots are reused, so resident memory stays
// flat: the counters give it after the first 10,000 cycles and at the end.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "host/HOST_CosEntries.h"
#include "host/HOST_PDModelEntries.h"
#include "host/HOST_Session.h"

namespace {

// Resident memory of this process in KiB (VmRSS), 0 when it cannot be read.
double ResidentKiB()
{
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return 0;
    char line[256];
    double kib = 0;
    while (std::fgets(line, sizeof line, status))
        if (std::strncmp(line, "VmRSS:", 6) == 0)
            kib = std::strtod(line + 6, nullptr);
    std::fclose(status);
    return kib;
}

void BM_OpenCloseCycles(benchmark::State& state)
{
    HOST_Session host;
    const std::string file = std::string(VX_SOURCE_ROOT) + "/samples/trap-sample.pdf";
    HOST_Path path = host.MakePath(host.DefaultFileSystem(), file.c_str());
    auto open = host.PDModel().Get<HOST_PDModelEntry<66>>();
    auto close = host.PDModel().Get<HOST_PDModelEntry<71>>();
    auto pages = host.PDModel().Get<HOST_PDModelEntry<83>>();
    auto cosDoc = host.PDModel().Get<HOST_PDModelEntry<78>>();
    auto root = host.Cos().Get<HOST_CosEntry<34>>();
    auto cycle = [&] {
        HOST_PDDoc doc = open(path, nullptr, 0, 0);
        benchmark::DoNotOptimize(pages(doc));
        benchmark::DoNotOptimize(root(cosDoc(doc)));  // an object value handed out
        close(doc);
    };
    double early = 0;
    std::int64_t done = 0;
    for (auto _ : state) {
        cycle();
        if (++done == 10000)
            early = ResidentKiB();
    }
    const double late = ResidentKiB();
    state.counters["rss_kib_after_10k"] = early;
    state.counters["rss_kib_at_end"] = late;
    state.counters["rss_growth_kib"] = late - early;
    state.counters["open_documents"] = static_cast<double>(host.OpenDocuments());
    host.ReleasePath(path);
}
BENCHMARK(BM_OpenCloseCycles)->Iterations(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
