// A 256-step blend (vertical bands of rising cyan over 720 x 720 units)
// rendered by TENG_RenderBlend at 300 dpi into its 3002 x 3002 grid, beside
// MuPDF drawing the same 256 filled bands at 300 dpi in CMYK (same-run
// rounds, CPU seconds; see VX_RaceMutool). Counters beyond the race's:
// "Mpixel/s" of the grid and "allocs" per rendered blend. MuPDF's page draws
// the bands ten times over; its figure is one drawing.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "TENG/geometry/TENG_PathSet.h"
#include "TENG/geometry/TENG_SubPathBuilding.h"
#include "TENG/input/TENG_RenderBlend.h"
#include "bench/support/VX_AllocCount.h"
#include "bench/support/VX_MutoolRace.h"
#include "testsupport/VX_TestPdf.h"

namespace {

constexpr int kSteps = 256;
constexpr double kSide = 720.0;
constexpr double kResolution = 300.0;
// MuPDF's page draws the bands this many times, so that its drawing stands
// out of the cost of clearing and writing the page.
constexpr int kMutoolRepeats = 10;

struct BlendFixture {
    TENG_PathSet paths{TENG_PathSetSteps{256, 1024, 1024, 16, 16, 16, 16, 16, 16, 16, 16, 16}};
    std::vector<TENG_BlendStepRange> ranges;
    std::vector<CPDF_Color> colours;
    std::string pdf;

    BlendFixture()
    {
        paths.pardlim = 0.03;
        const double w = kSide / kSteps;
        std::string content;
        for (int n = 0; n < kSteps; ++n) {
            const double x0 = n * w, x1 = (n + 1) * w;
            // Clockwise: the left side runs upward.
            const int32_t first = paths.subPathCount;
            TENG_PathSet::BeginSubPath(paths);
            const TENG_Point pts[5] = {{x0, 0}, {x0, kSide}, {x1, kSide}, {x1, 0}, {x0, 0}};
            for (int k = 0; k < 4; ++k) {
                TENG_LineRec& l = TENG_AppendIndexedRecord(paths.segments, paths.lines, first, k);
                l = TENG_LineRec{{pts[k], pts[k + 1]}};
            }
            paths.SubPath(first).segCount = 4;
            paths.SubPath(first).closure = 1;
            ranges.push_back(TENG_BlendStepRange{1, first});
            const double v[4] = {n / 255.0, 0.2, 0, 0};
            colours.emplace_back(v, 4);
            char op[128];
            std::snprintf(op, sizeof op, "%.4f 0.2 0 0 k %.4f 0 %.4f %.1f re f\n", n / 255.0, x0, w, kSide);
            content += op;
        }
        std::string repeated;
        for (int r = 0; r < kMutoolRepeats; ++r)
            repeated += content;
        pdf = VX_MakePdf({
            "<< /Type /Catalog /Pages 2 0 R >>",
            "<< /Type /Pages /Kids [3 0 R 5 0 R] /Count 2 >>",
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 720 720] /Contents 4 0 R >>",
            VX_PdfStream("", repeated),
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 720 720] /Contents 6 0 R >>",
            VX_PdfStream("", ""),
        });
    }
};

void BM_RenderBlend256(benchmark::State& state)
{
    static BlendFixture fixture;
    static const std::string path = VX_WriteTemporaryPdf(fixture.pdf, "teng_blend_bench");
    TENG_BlendRenderInput input;
    input.objectBox = TENG_Box{0, kSide, 0, kSide};
    input.resolution = kResolution;
    input.bleed = 15.0;
    TENG_PathSet scratch;
    uint64_t allocations = 0;
    int64_t runs = 0;
    double seconds = 0;
    VX_RaceMutool(state, path, 1, 2, [&] {
        GLOB_Doc doc(new GLOB_Memory_Impl());
        doc.Create("%PDF-1.4", 0);
        TENG_Box clip;
        CPDE_Element out;
        double coverage = 0;
        const uint64_t a0 = VX_AllocationCount();
        seconds += VX_CpuSecondsOf([&] {
            TENG_RenderBlend(input, doc, kSteps, fixture.paths, fixture.ranges.data(),
                             CPDF_ColorSpace::MakeDeviceCMYK(), fixture.colours, scratch, clip, out, coverage);
        });
        allocations += VX_AllocationCount() - a0;
        ++runs;
    }, kMutoolRepeats);
    const double pixels = 3002.0 * 3002.0;
    state.counters["Mpixel/s"] = runs > 0 ? pixels * runs / seconds / 1e6 : 0.0;
    state.counters["allocs"] = runs > 0 ? static_cast<double>(allocations) / static_cast<double>(runs) : 0.0;
}
BENCHMARK(BM_RenderBlend256)->Iterations(7)->Unit(benchmark::kMillisecond);

}  // namespace
