// What the trapping plug-in adds to a Trap Page: the trap editor's request
// (TRPR_Plugin::OnPerformOperation, type 11 with Alt held, so no trap set
// dialog) on a bound page of generated rectangles, beside the operation
// factory's TrapPage list for the same page and parameters run alone by a
// command run, in the same program and the same iteration. Both start from a
// page whose display list is built, as the plug-in's binding leaves it.
// Pages: A4, 1,000 and 10,000 rectangles in eight CMYK colours (the shared
// generated rectangles, without marks). Counters, in ms per page: the
// request (plugin_ms), the list alone (list_ms); layer_share is what the
// request adds (the trap set's recording, the undo memento, the result
// handling, the page notices and the editor's refresh) as a share of the
// request. Run on one pinned core (taskset -c 2 ...).

#include <benchmark/benchmark.h>

#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/document/CPDF_PDFL_Impl.h"
#include "CPDF/document/CPDF_Page.h"
#include "FONT/FONT_ResourceContext.h"
#include "GFIL/GFIL_FileSpec.h"
#include "GLIB/GLIB_Log.h"
#include "COSF/COSF_PDFL_Impl.h"
#include "TINF/TINF_CommandRun.h"
#include "TINF/TINF_OperationFactory.h"
#include "TINF/TINF_ResultKeys.h"
#include "TPDF/TPDF_ColorantDetails.h"
#include "TPDF/TPDF_DisplayPageReference.h"
#include "TPDF/TPDF_TrappingParameters.h"
#include "TRPR/editor/TRPR_TrapEditorDialog.h"
#include "TRPR/messages/TRPR_PerformOperationMsg.h"
#include "TRPR_TestSupport.h"
#include "bench/support/VX_BenchTrapPage.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

// The page of n rectangles, as a file.
std::string PagePdf(int n)
{
    static const char* colours[8] = {"1 0 0 0",     "0 1 0 0",     "0 0 1 0",     "0 0 0 1",
                                     "0.5 0.5 0 0", "0 0.3 0.8 0", "0.2 0 0 0.6", "0.7 0.1 0.4 0"};
    std::string content;
    char text[160];
    const std::vector<VX_TrapPageRect> rects = VX_TrapPageRects(n);
    for (std::size_t i = 0; i < rects.size(); ++i)
    {
        std::snprintf(text, sizeof text, "%s k %.3f %.3f %.3f %.3f re f\n", colours[i % 8], rects[i].x, rects[i].y,
                      rects[i].w, rects[i].h);
        content += text;
    }
    return VX_MakePdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                       "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R /Resources << >> >>",
                       VX_PdfStream("", content)});
}

// The plug-in started in an in-process host, once for the program.
struct PluginHost
{
    PluginHost()
    {
        host.WritePrefs("TrapperPrefs", "<< >>");
        ready = host.Load();
        if (ready)
            host.loader.StartupFinished();
    }
    TRPR_TestHost host;
    bool ready = false;
};

// Opens the file as the front document and starts the trap editor's mode on it.
bool OpenAndBind(TRPR_TestHost& host, const std::string& path)
{
    HOST_FileSysRec* fileSys = PDFL_ASCall21();
    HOST_Path hostPath = PDFL_ASCall23(fileSys, path.c_str(), 0);
    host.document = PDFL_PDCall66(hostPath, fileSys, 0, 0);
    PDFL_ASCall25(fileSys, hostPath);
    host.Viewer().SetFrontDocument(host.document);
    host.Viewer().SetActiveTool(host.plugin->TrapEditorTool().GetRecord(), true);
    return host.plugin->IsToolModeRunning() && host.plugin->GetTrapEditor();
}

void BM_TrapPageRequest(benchmark::State& state)
{
    // The engine's diagnostics are for its developers, not for this table.
    static const bool quiet = (GLIB_SetLogHandler([](unsigned, const wchar_t*, const char*, int) {}), true);
    (void)quiet;
    static PluginHost plugin;
    if (!plugin.ready)
    {
        state.SkipWithError("the plug-in did not load");
        return;
    }
    TRPR_TestHost& host = plugin.host;
    const int n = static_cast<int>(state.range(0));
    const std::string input = host.PathIn("in-" + std::to_string(n) + ".pdf");
    std::ofstream(input, std::ios::binary) << PagePdf(n);
    TINF_OperationFactory factory(GLOB_Object(), GLOB_Object(), GLOB_Object(),
                                  std::make_shared<FONT_ResourceContext>());
    for (int32_t type = 0; type < TINF_OperationFactory::kOperationTypeCount; ++type)
        factory.SetOperationText(type, L"op" + std::to_wstring(type), L"Cancel");

    double pluginMs = 0, listMs = 0, traps = 0, listTraps = 0;
    for (auto _ : state)
    {
        // The request on the bound page.
        if (!OpenAndBind(host, input))
        {
            state.SkipWithError("the trap editor did not start");
            break;
        }
        const bool bound = host.plugin->GetDisplayList().HasEngine();
        const Clock::time_point a = Clock::now();
        host.plugin->GetTrapEditor()->GetDispatcher().Send(
            TRPR_PerformOperationMsg(11, TRPR_DisplayOptions(), false, false));
        const Clock::time_point b = Clock::now();
        traps += host.plugin->GetLastResults().GetInteger(TINF_KeyNumTrapped, 0);
        const TPDF_TrappingParameters parameters = host.plugin->GetDefaultTrapping();
        host.Viewer().SetActiveTool(nullptr, true);
        host.CloseDocument();

        // The factory's list alone, from the same state of the display list.
        CPDF_Doc doc = CPDF_NewPDFLDoc();
        doc.Open(GFIL_FileSpec(input), COSF_OpenWritable, "");
        const CPDF_Page page = doc.GetPage(0);
        TINF_DisplayList list(doc, 0, TPDF_ColorantDetails(page, nullptr), 1, 30.0);
        TPDF_DisplayOptions options;
        TPDF_DisplayPageReference basePage;
        if (bound)
        {
            TINF_CommandRun build(list, nullptr);
            build.Run(factory.CreateDisplayList(&list, &options, &basePage, 0));
        }
        const TINF_OperationList ops = factory.TrapPage(parameters, &list, &options, &basePage, nullptr, nullptr);
        TINF_CommandRun run(list, nullptr);
        const Clock::time_point c = Clock::now();
        if (run.Run(ops) != TINF_RunStatus::Done)
            state.SkipWithError("the list stopped");
        const Clock::time_point d = Clock::now();
        listTraps += run.GetResults().GetInteger(TINF_KeyNumTrapped, 0);
        list = TINF_DisplayList();
        doc.Close();
        pluginMs += Ms(a, b);
        listMs += Ms(c, d);
        state.SetIterationTime(std::chrono::duration<double>(b - a).count());
    }
    const double k = 1.0 / static_cast<double>(state.iterations());
    state.counters["objects"] = n;
    state.counters["plugin_ms"] = pluginMs * k;
    state.counters["list_ms"] = listMs * k;
    state.counters["layer_share"] = pluginMs > 0 ? (pluginMs - listMs) / pluginMs : 0;
    state.counters["traps"] = traps * k;
    state.counters["list_traps"] = listTraps * k;
}
}  // namespace

BENCHMARK(BM_TrapPageRequest)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
