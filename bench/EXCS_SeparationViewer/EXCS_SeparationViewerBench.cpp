// What one Update of the separation viewer costs on a Letter page of CMYK
// fills, two spot inks, an image and text, shown in a 1000 x 800 view at 300
// and 1200 dpi: the milliseconds of an Update split into the separation run,
// the host's drawing of the six plates, the plate cache and the painting of
// the image (counters), beside a redraw that keeps the plates and a
// recomposite that only paints the cached planes again (the ratio of the
// redraw to the recomposite, both measured in the same run, is a counter).
// The "Small" runs give the plate cache a budget of five planes (a
// 1000 x 1000 screen: four bytes a pixel), so every Update and every
// recomposite spills planes to disk: MB spilled and read back are counters.

#include <benchmark/benchmark.h>

#include "EXCS/EXCS_ColorSepTool.h"
#include "EXCS/EXCS_Plugin.h"
#include "EXCS/EXCS_View.h"
#include "EXCS/EXCS_ViewWindow.h"
#include "GNRC/GNRC_GenCache.h"
#include "PDFL/PDFL_PDCalls5.h"
#include "XCHG_TestHost.h"
#include "adm/ADM_Suites.h"
#include "bench/support/VX_BenchPdf.h"
#include "host/HOST_PageViewModel.h"
#include "host/HOST_PluginLoader.h"
#include "win/WIN_Script.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

extern const char* gXCHG_TestExtraResources;

namespace
{
std::string Stream(const std::string& dict, const std::string& bytes)
{
    return "<< " + dict + " /Length " + std::to_string(bytes.size()) + " >>\nstream\n" + bytes + "\nendstream";
}

// Letter: a grid of overlapping CMYK fills, bands of two spot inks, a 64 x 64
// CMYK image and a line of text.
std::string LetterPage()
{
    std::string content;
    for (int row = 0; row < 12; ++row)
        for (int column = 0; column < 9; ++column)
        {
            char fill[160];
            std::snprintf(fill, sizeof fill, "%.2f %.2f %.2f %.2f k %d %d 70 70 re f\n", column / 8.0, row / 11.0,
                          (column + row) % 5 / 4.0, (row * column) % 3 / 4.0, 20 + column * 64, 20 + row * 64);
            content += fill;
        }
    content += "/CS0 cs 0.8 scn 40 300 530 60 re f /CS1 cs 0.6 scn 100 100 60 600 re f\n";
    content += "q 200 0 0 200 300 450 cm /Im0 Do Q\n";
    content += "BT 0 0 0 1 k /F0 24 Tf 72 740 Td (Separation viewer benchmark page) Tj ET\n";
    std::string pixels;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            pixels += {static_cast<char>(x * 4), static_cast<char>(y * 4), static_cast<char>((x + y) * 2), '\0'};
    return VX_BenchPdfOf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                    "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << "
                    "/ColorSpace << /CS0 [/Separation /Gold /DeviceCMYK << /FunctionType 2 /Domain [0 1] "
                    "/C0 [0 0 0 0] /C1 [0 0.3 1 0] /N 1 >>] /CS1 [/Separation /Teal /DeviceCMYK << "
                    "/FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [0.9 0 0.4 0] /N 1 >>] >> "
                    "/XObject << /Im0 5 0 R >> /Font << /F0 << /Type /Font /Subtype /Type1 "
                    "/BaseFont /Helvetica >> >> >> >>",
                    Stream("", content),
                    Stream("/Type /XObject /Subtype /Image /Width 64 /Height 64 /ColorSpace /DeviceCMYK "
                           "/BitsPerComponent 8",
                           pixels)});
}

// The viewer loaded into an in-process host, the page shown in a 1000 x 800
// view at the resolution choice, its plates separated and drawn once.
class Viewer
{
public:
    Viewer(int resolutionChoice, bool smallCache)
    {
        WIN_SetScreenSize(smallCache ? 1000 : 1920, smallCache ? 1000 : 1080);
        host = std::make_unique<XCHG_TestHost>(EXCS_ResourceText());
        gXCHG_TestFactory = [this]() -> XCHG_Plugin* {
            if (!plugin)
                plugin = new EXCS_Plugin;
            return plugin;
        };
        gXCHG_TestExtraResources = EXCS_ResourceText();
        std::string error;
        loaded = loader.Load(&XCHG_TestPlugInMain, "TestPlug.api", nullptr, &error);
        gXCHG_TestExtraResources = nullptr;
        if (!loaded || !plugin)
            return;
        file = host->PathIn("letter.pdf");
        std::ofstream(file, std::ios::binary) << LetterPage();
        HOST_Path path = host->session.MakePath(host->session.DefaultFileSystem(), file.c_str());
        doc = PDFL_PDCall66(path, host->session.DefaultFileSystem(), 0, 0);
        host->session.ReleasePath(path);
        page = PDFL_PDCall84(doc, 0);
        host->session.Viewer().SetFrontDocument(doc);
        host->session.Viewer().PageView().SetPageNumber(0);
        EXCS_ColorSepTool& tool = Tool();
        tool.Activate();
        tool.SetPageView(HOST_PageViewModel::kPageView);
        ADMDialogRef window = tool.GetViewWindow()->GetDialogRef();
        ADM_DialogSetBoundsRect(window, ADM_Rect{50, 100, 1050, 900});
        tool.OnWindowResized();
        tool.SetResolution(resolutionChoice);
        tool.Update(true);
    }
    ~Viewer()
    {
        if (plugin)
        {
            Tool().CloseWindows();
            loader.Finish();
            delete plugin;
        }
        gXCHG_TestFactory = nullptr;
        if (page)
            PDFL_PDCall138(page);
        if (doc)
        {
            host->session.Viewer().SetFrontDocument(nullptr);
            PDFL_PDCall71(doc);
        }
        host.reset();
        WIN_SetScreenSize(1920, 1080);
    }
    // Why the set-up did not give a ready 1000 x 800 view of six plates, or empty.
    std::string Problem()
    {
        if (!loaded || !plugin || !page)
            return "the viewer did not load";
        if (Tool().GetImageWidth() != 1000 || Tool().GetImageHeight() != 800)
            return "the view is not 1000 x 800";
        if (!Tool().GetCurrentView() || Tool().GetCurrentView()->GetState() != 5 || Tool().GetPlateCount() != 6)
            return "the page was not separated into six plates";
        return "";
    }
    EXCS_ColorSepTool& Tool() { return plugin->GetTool(); }
    // The plates dropped, as after a change of the page: the next Update separates again.
    void DropPlates() { Tool().OnPageContentsChanged(page); }

    std::unique_ptr<XCHG_TestHost> host;
    EXCS_Plugin* plugin = nullptr;
    HOST_PluginLoader loader;
    bool loaded = false;
    std::string file;
    HOST_PDDoc doc = nullptr;
    HOST_PDPage page = nullptr;
};

int ChoiceOf(int dpi) { return dpi == 1200 ? 4 : 2; }

double Milliseconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

void AddTimings(EXCS_ColorSepTool::Timings& sum, const EXCS_ColorSepTool::Timings& t)
{
    sum.separating += t.separating;
    sum.drawing += t.drawing;
    sum.caching += t.caching;
    sum.painting += t.painting;
}

void ReportTimings(benchmark::State& state, const EXCS_ColorSepTool::Timings& sum)
{
    const auto average = benchmark::Counter::kAvgIterations;
    state.counters["separation_ms"] = benchmark::Counter(sum.separating, average);
    state.counters["drawing_ms"] = benchmark::Counter(sum.drawing, average);
    state.counters["caching_ms"] = benchmark::Counter(sum.caching, average);
    state.counters["painting_ms"] = benchmark::Counter(sum.painting, average);
}

void ReportSpills(benchmark::State& state, const GNRC_GenCache* cache, std::uint64_t spilled, std::uint64_t read)
{
    if (!cache)
        return;
    const auto average = benchmark::Counter::kAvgIterations;
    state.counters["MB_spilled"] = benchmark::Counter((cache->GetSpilledBytes() - spilled) / 1e6, average);
    state.counters["MB_read_back"] = benchmark::Counter((cache->GetReadBackBytes() - read) / 1e6, average);
}

// A full Update: the page separated again, its six plates drawn and cached.
void Update(benchmark::State& state, bool smallCache)
{
    Viewer viewer(ChoiceOf(static_cast<int>(state.range(0))), smallCache);
    if (std::string problem = viewer.Problem(); !problem.empty())
    {
        state.SkipWithError(problem.c_str());
        return;
    }
    EXCS_ColorSepTool& tool = viewer.Tool();
    const GNRC_GenCache* cache = tool.GetPlateCache();
    const std::uint64_t spilled = cache->GetSpilledBytes(), read = cache->GetReadBackBytes();
    EXCS_ColorSepTool::Timings sum;
    for (auto _ : state)
    {
        state.PauseTiming();
        viewer.DropPlates();
        state.ResumeTiming();
        tool.Update(true);
        AddTimings(sum, tool.GetLastTimings());
    }
    if (tool.GetCurrentView()->GetState() != 5)
        state.SkipWithError("an Update did not end ready");
    ReportTimings(state, sum);
    ReportSpills(state, tool.GetPlateCache(), spilled, read);
}

// Showing or hiding a plate: the cached planes painted again, beside a
// redraw of the plates from the kept plate document, timed in the same run.
void Recomposite(benchmark::State& state, bool smallCache)
{
    Viewer viewer(ChoiceOf(static_cast<int>(state.range(0))), smallCache);
    if (std::string problem = viewer.Problem(); !problem.empty())
    {
        state.SkipWithError(problem.c_str());
        return;
    }
    EXCS_ColorSepTool& tool = viewer.Tool();
    constexpr int kRedraws = 3;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRedraws; ++i)
        tool.Update(true);
    const double redraw = Milliseconds(std::chrono::steady_clock::now() - start) / kRedraws;

    const GNRC_GenCache* cache = tool.GetPlateCache();
    const std::uint64_t spilled = cache->GetSpilledBytes(), read = cache->GetReadBackBytes();
    EXCS_ColorSepTool::Timings sum;
    bool visible = true;
    double elapsed = 0;
    for (auto _ : state)
    {
        visible = !visible;
        const auto begin = std::chrono::steady_clock::now();
        tool.SetPlateVisible(5, visible);  // the second spot ink: a recomposite of the view
        elapsed += Milliseconds(std::chrono::steady_clock::now() - begin);
        AddTimings(sum, tool.GetLastTimings());
    }
    ReportTimings(state, sum);
    ReportSpills(state, tool.GetPlateCache(), spilled, read);
    state.counters["redraw_ms"] = redraw;
    if (elapsed > 0)
        state.counters["redraw/recomposite"] = redraw / (elapsed / static_cast<double>(state.iterations()));
}

void BM_Update(benchmark::State& state) { Update(state, false); }
void BM_UpdateSmallCache(benchmark::State& state) { Update(state, true); }
void BM_Recomposite(benchmark::State& state) { Recomposite(state, false); }
void BM_RecompositeSmallCache(benchmark::State& state) { Recomposite(state, true); }

BENCHMARK(BM_Update)->Arg(300)->Arg(1200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UpdateSmallCache)->Arg(300)->Arg(1200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Recomposite)->Arg(300)->Arg(1200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecompositeSmallCache)->Arg(300)->Arg(1200)->Unit(benchmark::kMillisecond);
}  // namespace
