// Plates and screens of generated pages.
//
// Separation: a page of 2,000 rectangles in ten colorants (the four process
// colours and six spot colours) separated into its ten plates as the
// separate-page operation does it, with the plate streams spilled to
// temporary files and kept in memory, raced in one run. I/O-bound: the
// counters give the wall time per plate and the bytes written per plate
// (the spill files' sizes, or the streams' lengths), and the ratio of the
// spilling run to the in-memory one.
//
// Screening: the commit-screening operation on the generated trap page of
// 5,000 objects (and 500) with its engine built: ms per run.

#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <chrono>
#include <memory>

#include "CSEP/CSEP_PDFSeparator.h"
#include "CSEP/CSEP_SepJobContext.h"
#include "FONT/FONT_ResourceContext.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "TINF/TINF_OperationFactory.h"
#include "bench/support/VX_BenchTrappedDoc.h"

namespace {

using Clock = std::chrono::steady_clock;

const std::vector<std::string> kSpots = {"Gold", "Teal", "Rose", "Lime", "Navy", "Rust"};

// Rectangles of the trap page, coloured in turn by the process colours and
// the spot colours /S0 to /S5.
std::string TenColorantPdf()
{
    const std::vector<VX_TrapPageRect> rects = VX_TrapPageRects(2000);
    static const char* process[4] = {"1 0 0 0 k", "0 1 0 0 k", "0 0 1 0 k", "0 0 0 1 k"};
    std::string content;
    char text[160];
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const VX_TrapPageRect& r = rects[i];
        const std::size_t c = i % 10;
        const std::string paint = c < 4 ? process[c] : "/S" + std::to_string(c - 4) + " cs 0.8 scn";
        std::snprintf(text, sizeof text, " %.3f %.3f %.3f %.3f re f\n", r.x, r.y, r.w, r.h);
        content += paint + text;
    }
    std::string spaces;
    std::vector<std::string> more;
    for (std::size_t k = 0; k < kSpots.size(); ++k) {
        spaces += "/S" + std::to_string(k) + " [/Separation /" + kSpots[k] + " /DeviceCMYK " +
                  std::to_string(5 + k) + " 0 R] ";
        more.push_back("<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [" + std::to_string(0.1 * k) +
                       " 0.5 0.3 0] /N 1 >>");
    }
    return VX_BenchPdf(content, "/Resources << /ColorSpace << " + spaces + ">> >>", more);
}

// The bytes of a plate page's content: its spill files' sizes, or its
// streams' lengths.
double PlateBytes(const GLOB_Object& plate)
{
    const GLOB_Object contents = CPDF_Page(plate).GetContents();
    std::vector<GLOB_Object> streams;
    if (contents.GetType() == GLOB_TypeArray) {
        for (int32_t i = 0; i < contents.GetImpl()->ArrayLength(contents); ++i)
            streams.push_back(contents.GetAt(i));
    } else {
        streams.push_back(contents);
    }
    double bytes = 0;
    for (const GLOB_Object& stream : streams) {
        const std::string spill = stream.GetStreamDict().GetString("F", "");
        struct stat info {};
        if (!spill.empty() && stat(spill.c_str(), &info) == 0)
            bytes += static_cast<double>(info.st_size);
        else
            bytes += static_cast<double>(stream.GetStreamDict().GetInteger("Length", 0));
    }
    return bytes;
}

void BM_SeparatePage(benchmark::State& state)
{
    VX_BenchTrappedDoc page(TenColorantPdf(), false);
    std::vector<std::string> names = {"Cyan", "Magenta", "Yellow", "Black"};
    names.insert(names.end(), kSpots.begin(), kSpots.end());
    double ms[2] = {0, 0};
    double bytes[2] = {0, 0};
    double plates = 0;
    for (auto _ : state) {
        for (int spill = 1; spill >= 0; --spill) {
            CPDF_Doc target = CPDF_NewPDFLDoc();
            target.Create();
            const Clock::time_point t0 = Clock::now();
            {
                CSEP_SepJobContext job;
                job.SetUseTempFiles(spill);
                job.SetUncompressed(1);
                job.SetSkipMarkedContent(1);
                job.Init(target, names);
                CSEP_PDFSeparator separator;
                separator.SetJobContext(job);
                std::vector<GLOB_Object> result;
                separator.Separate(page.Page(), 0, result);
                ms[spill] += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
                state.PauseTiming();
                plates = static_cast<double>(result.size());
                for (const GLOB_Object& plate : result)
                    bytes[spill] += PlateBytes(plate);
                state.ResumeTiming();
            }
            target.Close();
        }
    }
    const double runs = static_cast<double>(state.iterations());
    const double perPlate = plates > 0 ? 1.0 / (plates * runs) : 0.0;
    state.counters["plates"] = plates;
    state.counters["ms_per_plate_spilled"] = ms[1] * perPlate;
    state.counters["ms_per_plate_in_memory"] = ms[0] * perPlate;
    state.counters["bytes_per_plate_spilled"] = bytes[1] * perPlate;
    state.counters["bytes_per_plate_in_memory"] = bytes[0] * perPlate;
    state.counters["spilled_over_in_memory"] = ms[0] > 0 ? ms[1] / ms[0] : 0;
}

void BM_CommitScreening(benchmark::State& state)
{
    VX_BenchTrappedDoc page(static_cast<int>(state.range(0)), false);
    const TINF_OperationFactory factory(GLOB_Object(), GLOB_Object(), GLOB_Object(),
                                        std::make_shared<FONT_ResourceContext>());
    const GLOB_Object original = page.Page().GetContents();
    for (auto _ : state) {
        for (const GNRC_Operation& op : factory.CommitScreening(&page.list, nullptr, nullptr, TPDF_ObjectKeyMaker()))
            op.Execute(nullptr);
        state.PauseTiming();
        page.Page().SetContents(original);
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(state.range(0));
}

} // namespace

BENCHMARK(BM_SeparatePage)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CommitScreening)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);
