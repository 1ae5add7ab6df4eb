// The trap editor's render cache at the largest view, 1920 x 1080: the
// composition of the page with both id maps (and with a mask, which is drawn
// again at every render) beside a plain copy of the image (the floor every
// composition pays), and eight plates rendered cold (every plate drawn by the
// host) beside the warm render with an unchanged key (nothing drawn: the
// drawings counter is the host's entry-371 calls per render). The plate
// cache keeps six screen-sized planes; the spilled-bytes counter is what the
// cold render wrote to its spill files.

#include <benchmark/benchmark.h>

#include "CPDF/document/CPDF_PDFL_Impl.h"
#include "CSEP/CSEP_SepJobContext.h"
#include "TRPR/view/TRPR_DisplayColors.h"
#include "TRPR/view/TRPR_Render.h"
#include "TRPR_TestSupport.h"
#include "host/HOST_PageDrawing.h"
#include "testsupport/VX_TestPdf.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
constexpr int kWidth = 1920, kHeight = 1080;

// Letter page at 2x: the page covers the whole view.
TRPR_PageView ScreenView(double m = 2.0)
{
    TRPR_PageView view;
    view.SetUp(GRPH_Point(306, 396), m, GRPH_Rect(0, 0, 612, 792), kWidth, kHeight, 0);
    return view;
}

struct Bench
{
    Bench() : host(6)
    {
        // The plate cache spills into the temporary folder: one of its own.
        if (const char* previous = std::getenv("TMPDIR"))
            oldTemp = previous;
        const std::string base = oldTemp.empty() ? "/tmp" : oldTemp;
        std::string pattern = base + "/trpr-render-bench-XXXXXX";
        if (const char* made = mkdtemp(pattern.data()))
            spill = made;
        setenv("TMPDIR", spill.c_str(), 1);
        host.Load();
        host.OpenDocument(1);
        doc = CPDF_WrapPDDoc(host.document);
    }
    ~Bench()
    {
        TRPR_ReleaseRenderCache();
        for (HOST_PDDoc open : opened)
            PDFL_PDCall71(open);
        std::filesystem::remove_all(spill);
        if (oldTemp.empty())
            unsetenv("TMPDIR");
        else
            setenv("TMPDIR", oldTemp.c_str(), 1);
    }
    HOST_PDDoc Open(const std::string& name, const std::string& pdf)
    {
        const std::string path = host.PathIn(name);
        std::ofstream(path, std::ios::binary) << pdf;
        HOST_FileSysRec* fileSys = PDFL_ASCall21();
        HOST_Path hostPath = PDFL_ASCall23(fileSys, path.c_str(), 0);
        HOST_PDDoc d = PDFL_PDCall66(hostPath, fileSys, 0, 0);
        PDFL_ASCall25(fileSys, hostPath);
        opened.push_back(d);
        return d;
    }
    // A letter page of the content.
    TPDF_PageReference Page(const std::string& name, const std::string& content)
    {
        return TPDF_PageReference(
            CPDF_WrapPDDoc(Open(name, VX_MakePdf({"<< /Type /Catalog /Pages 2 0 R >>",
                                                   "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                                   "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R >>",
                                                   VX_PdfStream("", content)}))),
            0);
    }
    std::uintmax_t SpilledBytes() const
    {
        std::uintmax_t bytes = 0;
        for (const auto& entry : std::filesystem::directory_iterator(spill))
            if (entry.path().filename().string().rfind("GLGC", 0) == 0)
                bytes += entry.file_size();
        return bytes;
    }

    std::string oldTemp;
    std::string spill;
    TRPR_TestHost host;
    CPDF_Doc doc;
    std::vector<HOST_PDDoc> opened;
};

void Composition(benchmark::State& state, bool withMask)
{
    Bench bench;
    TRPR_Render* cache = TRPR_Render::GetInstance();
    // Highlight index 0 (a pattern code) over one half, selection indexes 1
    // and 2 over the other; the mask whites out a band.
    const TPDF_PageReference highlights = bench.Page("hl.pdf", "0 0 0 rg 0 0 306 792 re f");
    const TPDF_PageReference selections =
        bench.Page("sel.pdf", "0.003921 0 0 rg 306 0 306 396 re f 0.007843 0 0 rg 306 396 306 396 re f");
    const TPDF_PageReference mask = withMask ? bench.Page("mask.pdf", "0 0 0 rg 0 300 612 100 re f") : TPDF_PageReference();
    TRPR_DisplayColors hl;
    hl.entries = {{5, 1}};
    hl.codes = {5, 7, 8, 9};
    hl.SetColor(1, ADM_RGBColor{0xFF00, 0, 0});
    TRPR_DisplayColors sel;
    sel.entries = {{20, 0}, {21, 1}, {22, 2}};
    sel.codes = {20, 21, 22};
    sel.SetColor(1, ADM_RGBColor{0, 0xFF00, 0});
    sel.SetColor(2, ADM_RGBColor{0, 0, 0xFF00});
    cache->SetHighlightColors(hl, false);
    cache->SetSelectionColors(sel);
    const TPDF_PageReference page(bench.doc, 0);
    const TRPR_PageView view = ScreenView();
    if (!cache->RenderComposite(view, page, highlights, selections, mask, true, false))
        state.SkipWithError("the first render failed");
    const std::uint64_t before = HOST_PageDrawingCount();
    for (auto _ : state)
        benchmark::DoNotOptimize(cache->RenderComposite(view, page, highlights, selections, mask, true, false));
    state.counters["drawings"] = benchmark::Counter(static_cast<double>(HOST_PageDrawingCount() - before),
                                                    benchmark::Counter::kAvgIterations);
}

void BM_Composition(benchmark::State& state) { Composition(state, false); }
void BM_CompositionWithMask(benchmark::State& state) { Composition(state, true); }

// The floor: one copy of a screen-sized image.
void BM_CopyImage(benchmark::State& state)
{
    std::vector<std::uint32_t> from(static_cast<std::size_t>(kWidth) * kHeight, 0x123456u), to(from.size());
    for (auto _ : state)
    {
        std::memcpy(to.data(), from.data(), from.size() * sizeof from[0]);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}

// Eight plates, each a page of its own covering most of the view.
void Plates(benchmark::State& state, bool warm)
{
    Bench bench;
    std::vector<std::string> bodies{"<< /Type /Catalog /Pages 2 0 R >>", ""};
    std::string kids;
    for (int i = 0; i < 8; ++i)
    {
        kids += std::to_string(3 + 2 * i) + " 0 R ";
        bodies.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents " + std::to_string(4 + 2 * i) +
                         " 0 R >>");
        bodies.push_back(VX_PdfStream("", "0 g " + std::to_string(20 * i) + " 100 400 600 re f"));
    }
    bodies[1] = "<< /Type /Pages /Kids [" + kids + "] /Count 8 >>";
    HOST_PDDoc platesDoc = bench.Open("plates.pdf", VX_MakePdf(bodies));
    CSEP_SepJobContext job;
    job.Init(CPDF_WrapPDDoc(platesDoc), {"Cyan", "Spot A", "Spot B", "Spot C", "Spot D"});
    std::vector<CPDF_Color> colors;
    for (int i = 0; i < 8; ++i)
    {
        const double c[] = {i % 4 == 0 ? 1.0 : 0.0, i % 4 == 1 ? 1.0 : 0.0, i % 4 == 2 ? 1.0 : 0.0, i >= 4 ? 0.3 : 0.0};
        colors.emplace_back(c, 4);
    }
    const TPDF_SeparatedPage separated(job, colors, TPDF_PageReference(bench.doc, 0));
    if (separated.GetPlateCount() != 8)
    {
        state.SkipWithError("the separated page has no eight plates");
        return;
    }
    TRPR_Render* cache = TRPR_Render::GetInstance();
    const TPDF_PageReference none;
    std::vector<TRPR_Render::Separation> all;
    for (std::int32_t i = 0; i < 8; ++i)
        all.push_back({i, 1.0});
    std::vector<TRPR_Render::Separation> wanted = all;
    cache->RenderSeparations(ScreenView(), separated, wanted, none, none, none, false, false);
    const std::uintmax_t spilled = bench.SpilledBytes();
    const std::uint64_t before = HOST_PageDrawingCount();
    int flip = 0;
    for (auto _ : state)
    {
        wanted = all;
        // Cold: a new key (the magnification a hair off) discards every plate.
        const TRPR_PageView view = warm ? ScreenView() : ScreenView(2.0 + 1e-9 * (++flip % 2));
        benchmark::DoNotOptimize(cache->RenderSeparations(view, separated, wanted, none, none, none, false, false));
    }
    state.counters["drawings"] = benchmark::Counter(static_cast<double>(HOST_PageDrawingCount() - before),
                                                    benchmark::Counter::kAvgIterations);
    state.counters["spilled bytes"] = static_cast<double>(spilled);
    state.counters["planes spilled"] = static_cast<double>(spilled) / (static_cast<double>(kWidth) * kHeight);
}

void BM_EightPlatesCold(benchmark::State& state) { Plates(state, false); }
void BM_EightPlatesWarm(benchmark::State& state) { Plates(state, true); }
}  // namespace

BENCHMARK(BM_CopyImage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Composition)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CompositionWithMask)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EightPlatesCold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EightPlatesWarm)->Unit(benchmark::kMillisecond);
