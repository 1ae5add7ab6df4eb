#include "VX_MutoolRace.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

double VX_CpuSeconds() {
    rusage self{}, children{};
    getrusage(RUSAGE_SELF, &self);
    getrusage(RUSAGE_CHILDREN, &children);
    auto sec = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return sec(self.ru_utime) + sec(self.ru_stime) + sec(children.ru_utime) + sec(children.ru_stime);
}

double VX_CpuSecondsOf(const std::function<void()>& run) {
    const double t0 = VX_CpuSeconds();
    run();
    return VX_CpuSeconds() - t0;
}

namespace {

std::vector<std::string>& TemporaryFiles() {
    static std::vector<std::string> files;
    return files;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

}  // namespace

std::string VX_WriteTemporaryPdf(const std::string& pdf, const std::string& stem) {
    const char* tmp = std::getenv("TMPDIR");
    const std::string path =
        std::string(tmp && *tmp ? tmp : "/tmp") + "/" + stem + "_" + std::to_string(getpid()) + ".pdf";
    std::ofstream out(path, std::ios::binary);
    out << pdf;
    if (!out.flush()) return "";
    if (TemporaryFiles().empty())
        std::atexit([] {
            for (const std::string& f : TemporaryFiles()) std::remove(f.c_str());
        });
    TemporaryFiles().push_back(path);
    return path;
}

bool VX_HaveMutool() {
    static const bool have = std::system("mutool -v > /dev/null 2>&1") == 0;
    return have;
}

double VX_MutoolPageSeconds(const std::string& path, int page) {
    int status = 0;
    const std::string command =
        "mutool draw -q -r 300 -A 0 -c cmyk -F pam -o /dev/null '" + path + "' " + std::to_string(page) + " 2>/dev/null";
    const double seconds = VX_CpuSecondsOf([&] { status = std::system(command.c_str()); });
    return status == 0 ? seconds : -1;
}

void VX_RaceMutool(benchmark::State& state, const std::string& path, int mutoolPage, int emptyPage,
                   const std::function<void()>& body, int repeats) {
    const bool race = mutoolPage > 0 && !path.empty() && VX_HaveMutool();
    std::vector<double> ours, theirs, ratios;
    for (auto _ : state) {
        ours.push_back(VX_CpuSecondsOf(body));
        if (!race) continue;
        const double page = VX_MutoolPageSeconds(path, mutoolPage);
        const double empty = VX_MutoolPageSeconds(path, emptyPage);
        if (page < 0 || empty < 0) continue;
        const double net = std::max((page - empty) / std::max(repeats, 1), 1e-6);
        theirs.push_back(net);
        ratios.push_back(ours.back() / net);
    }
    state.counters["ms"] = Median(ours) * 1e3;
    state.counters["mutool_ms"] = Median(theirs) * 1e3;
    state.counters["x_mutool"] = Median(ratios);
    state.counters["x_min"] = ratios.empty() ? 0 : *std::min_element(ratios.begin(), ratios.end());
    state.counters["x_max"] = ratios.empty() ? 0 : *std::max_element(ratios.begin(), ratios.end());
    state.counters["rounds"] = static_cast<double>(ours.size());
}

void VX_RaceReference(benchmark::State& state, const std::function<void()>& ours,
                      const std::function<void()>& reference, const std::string& name) {
    std::vector<double> a, b, ratios;
    for (auto _ : state) {
        a.push_back(VX_CpuSecondsOf(ours));
        b.push_back(VX_CpuSecondsOf(reference));
        ratios.push_back(a.back() / std::max(b.back(), 1e-9));
    }
    state.counters["ms"] = Median(a) * 1e3;
    state.counters[name + "_ms"] = Median(b) * 1e3;
    state.counters["x_" + name] = Median(ratios);
    state.counters["x_min"] = ratios.empty() ? 0 : *std::min_element(ratios.begin(), ratios.end());
    state.counters["x_max"] = ratios.empty() ? 0 : *std::max_element(ratios.begin(), ratios.end());
}
