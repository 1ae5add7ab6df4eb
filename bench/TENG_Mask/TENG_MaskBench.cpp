// One-bit masks in the trap engine: tracing a 5000 x 5000 blob (a disc) and
// a 4000 x 4000 checkerboard under the 700,000-node limit of the "ignore
// complex bitmaps" mode, and spreading an 8000 x 8000 mask for r = 1 .. 12.
// Each round is raced against `mutool draw -r 72` of a page that paints the
// same mask as an image mask at one pixel per sample (less an empty page).
//
// Counters: Mpix_s (mask pixels per CPU second), ms, mutool_ms, x_mutool
// (median per-round ratio, x_min / x_max its spread), peak_rss_mb (the
// process's peak resident size, reset before the benchmark), allocs (heap
// allocations per round), nodes and pending (cracks created, most pending at
// one time) for the traces.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "CPDF/CPDF_DecodeArray.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "REND/REND_OneBitBitmap.h"
#include "TENG/core/TENG_BailOutState.h"
#include "TENG/geometry/TENG_PathSet.h"
#include "TENG/input/TENG_Bitmap.h"
#include "TENG/input/TENG_OneBitSpread.h"
#include "bench/support/VX_AllocCount.h"
#include "bench/support/VX_MutoolRace.h"

namespace {

// Packed rows, a set bit painted (Decode [1 0]).
std::vector<uint8_t> MakeMask(int side, bool checker)
{
    const size_t rb = static_cast<size_t>((side + 7) / 8);
    std::vector<uint8_t> bytes(rb * static_cast<size_t>(side), 0);
    const double c = side / 2.0, r = side * 0.4;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const bool on = checker ? ((x + y) & 1) != 0 : (x - c) * (x - c) + (y - c) * (y - c) < r * r;
            if (on)
                bytes[static_cast<size_t>(y) * rb + static_cast<size_t>(x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
        }
    return bytes;
}

std::string MaskPagePdf(int side, const std::vector<uint8_t>& bytes)
{
    std::string pdf = "%PDF-1.4\n";
    std::vector<size_t> offsets;
    const std::string s = std::to_string(side);
    const std::string content = "q " + s + " 0 0 " + s + " 0 0 cm 0 g /Im1 Do Q\n";
    const std::string objects[] = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 6 0 R] /Count 2 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + s + " " + s +
            "] /Resources << /XObject << /Im1 4 0 R >> >> /Contents 5 0 R >>",
        "<< /Type /XObject /Subtype /Image /Width " + s + " /Height " + s + " /ImageMask true /Decode [1 0] /Length " +
            std::to_string(bytes.size()) + " >>\nstream\n" + std::string(bytes.begin(), bytes.end()) + "\nendstream",
        "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "endstream",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + s + " " + s + "] >>",
    };
    for (size_t i = 0; i < 6; ++i) {
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const size_t xref = pdf.size();
    pdf += "xref\n0 7\n0000000000 65535 f \n";
    for (size_t o : offsets) {
        char line[32];
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", o);
        pdf += line;
    }
    pdf += "trailer\n<< /Size 7 /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

double MutoolSeconds(const std::string& path, int page)
{
    int status = 0;
    const std::string command =
        "mutool draw -q -r 72 -A 0 -c gray -F pgm -o /dev/null '" + path + "' " + std::to_string(page) + " 2>/dev/null";
    const double seconds = VX_CpuSecondsOf([&] { status = std::system(command.c_str()); });
    return status == 0 ? seconds : -1;
}

double Median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void ResetPeakRss()
{
    if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

double PeakRssMB()
{
    FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return 0;
    char line[256];
    double kb = 0;
    while (std::fgets(line, sizeof line, status))
        if (std::strncmp(line, "VmHWM:", 6) == 0)
            kb = std::strtod(line + 6, nullptr);
    std::fclose(status);
    return kb / 1024.0;
}

// Rounds of body, each followed by mutool's page 1 less its page 2.
void Race(benchmark::State& state, int side, const std::vector<uint8_t>& mask, const std::function<void()>& body)
{
    const std::string path = VX_HaveMutool() ? VX_WriteTemporaryPdf(MaskPagePdf(side, mask), "teng_mask") : "";
    std::vector<double> ours, theirs, ratios;
    const uint64_t allocs0 = VX_AllocationCount();
    ResetPeakRss();
    for (auto _ : state) {
        ours.push_back(VX_CpuSecondsOf(body));
        if (path.empty())
            continue;
        const double page = MutoolSeconds(path, 1), empty = MutoolSeconds(path, 2);
        if (page < 0 || empty < 0)
            continue;
        const double net = std::max(page - empty, 1e-6);
        theirs.push_back(net);
        ratios.push_back(ours.back() / net);
    }
    const double pixels = static_cast<double>(side) * side;
    state.counters["ms"] = Median(ours) * 1e3;
    state.counters["Mpix_s"] = pixels / std::max(Median(ours), 1e-9) / 1e6;
    state.counters["mutool_ms"] = Median(theirs) * 1e3;
    state.counters["x_mutool"] = Median(ratios);
    state.counters["x_min"] = ratios.empty() ? 0 : *std::min_element(ratios.begin(), ratios.end());
    state.counters["x_max"] = ratios.empty() ? 0 : *std::max_element(ratios.begin(), ratios.end());
    state.counters["peak_rss_mb"] = PeakRssMB();
    state.counters["allocs"] =
        static_cast<double>(VX_AllocationCount() - allocs0) / std::max<double>(static_cast<double>(ours.size()), 1);
}

void BM_TraceMask(benchmark::State& state, int side, bool checker)
{
    const std::vector<uint8_t> mask = MakeMask(side, checker);
    const double d10[2] = {1, 0};
    const CPDF_DecodeArray decode(d10, 1);
    const double m[6] = {static_cast<double>(side), 0, 0, static_cast<double>(side), 0, 0};
    int64_t nodes = 0, pending = 0;
    bool traced = false;
    Race(state, side, mask, [&] {
        const GLOB_StreamData data(mask.data(), static_cast<uint32_t>(mask.size()), GLOB_SourceModeReference,
                                   GLOB_Object(), GLOB_Object(), uint32_t{1} << 30);
        TENG_PathSet ps(TENG_PathSetSteps{1024, 4096, 4096, 16, 16, 16, 16, 16, 16, 16, 16, 16});
        TENG_BailOutState budget;
        budget.Init();
        ps.budget = &budget;
        traced = TENG_TraceImageMask(data, side, side, decode, m, TENG_BailOutState::kTraceLimitIgnoreComplex, ps);
        // The tracer's own figures, once, from the rows alone.
        if (nodes == 0) {
            struct Rows : TENG_MaskRowSource {
                const std::vector<uint8_t>& b;
                size_t at = 0;
                explicit Rows(const std::vector<uint8_t>& v) : b(v) {}
                bool ReadRow(uint8_t* out, size_t n) override
                {
                    std::memcpy(out, b.data() + at, n);
                    at += n;
                    return true;
                }
            } rows(mask);
            TENG_MaskChainTable t;
            TENG_TraceMaskRows(rows, side, side, true, true, TENG_BailOutState::kTraceLimitIgnoreComplex, t);
            nodes = t.nodesCreated;
            pending = t.peakPending;
        }
    });
    state.counters["traced"] = traced ? 1 : 0;
    state.counters["nodes"] = static_cast<double>(nodes);
    state.counters["pending"] = static_cast<double>(pending);
}

void BM_SpreadMask(benchmark::State& state)
{
    const int side = 8000;
    const int r = static_cast<int>(state.range(0));
    const std::vector<uint8_t> mask = MakeMask(side, false);
    REND_OneBitBitmap src;
    src.SetSize(side, side, 1, 1, 0);
    std::memcpy(src.GetData(), mask.data(), mask.size());
    Race(state, side, mask, [&] {
        int32_t ox, oy;
        const REND_OneBitBitmap out = TENG_SpreadOneBitBitmap(src, r, r, ox, oy, 0);
        benchmark::DoNotOptimize(out.GetData());
    });
}

}  // namespace

BENCHMARK_CAPTURE(BM_TraceMask, blob5000, 5000, false)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TraceMask, checker4000, 4000, true)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpreadMask)->DenseRange(1, 12)->Iterations(5)->Unit(benchmark::kMillisecond);
