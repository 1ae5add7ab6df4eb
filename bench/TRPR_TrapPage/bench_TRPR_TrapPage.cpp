// What the trapping plug-in adds to a Trap Page: the trap editor's request
// (TRPR_Plugin::OnPerformOperation, type 11 with Alt held, so no trap set
// dialog) on a bound page of generated rectangles, beside the operation
// factory's TrapPage list for the same page and parameters run alone by a
// command run, in the same program. Both start from a page whose display
// list is not built yet, as the plug-in's binding leaves it: the list is the
// display-list operation and the trap operation.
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
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_Log.h"
#include "COSF/COSF_PDFL_Impl.h"
#include "TINF/TINF_CommandRun.h"
#include "TINF/TINF_OperationFactory.h"
#include "TINF/TINF_ResultKeys.h"
#include "TPDF/parameters/TPDF_ColorantDetails.h"
#include "TPDF/display/TPDF_DisplayPageReference.h"
#include "TPDF/parameters/TPDF_TrappingParameters.h"
#include "TRPR/editor/TRPR_TrapEditorDialog.h"
#include "TRPR/messages/TRPR_PerformOperationMsg.h"
#include "TRPR/messages/TRPR_UndoRedoOperationMsg.h"
#include "TRPR_TestSupport.h"
#include "bench/support/VX_BenchTrapPage.h"
#include "win/WIN_Script.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

constexpr int kCounts[2] = {1000, 10000};

// A page's content: n rectangles.
std::string PageContent(int n)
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
    return content;
}

// One document of a page for each count, written once in a folder of the
// process's own: the plug-in's host keeps one document open for the run.
const std::string& DocumentFile()
{
    static const std::string path = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/trpr-trappage-bench-XXXXXX";
        if (!mkdtemp(pattern.data()))
            return std::string();
        static std::string folder;
        folder = pattern.c_str();
        std::atexit([] { std::filesystem::remove_all(folder); });
        const std::string file = folder + "/pages.pdf";
        std::ofstream(file, std::ios::binary) << VX_MakePdf(
            {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 5 0 R] /Count 2 >>",
             "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R /Resources << >> >>",
             VX_PdfStream("", PageContent(kCounts[0])),
             "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 6 0 R /Resources << >> >>",
             VX_PdfStream("", PageContent(kCounts[1]))});
        return file;
    }();
    return path;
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

// Left standing at exit: its teardown needs the host's process-wide state,
// which the exit handlers may already have ended.
PluginHost& Plugin()
{
    static PluginHost* plugin = new PluginHost;
    return *plugin;
}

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

// The factory's list alone on the page, from a display list not yet built,
// as the plug-in's binding leaves it; ms per page by object count, for the
// request's share below.
std::map<int, double>& ListMs()
{
    static std::map<int, double> ms;
    return ms;
}

TINF_OperationFactory& Factory()
{
    static TINF_OperationFactory factory = [] {
        TINF_OperationFactory made(GLOB_Object(), GLOB_Object(), GLOB_Object(),
                                   std::make_shared<FONT_ResourceContext>());
        for (int32_t type = 0; type < TINF_OperationFactory::kOperationTypeCount; ++type)
            made.SetOperationText(type, L"op" + std::to_wstring(type), L"Cancel");
        return made;
    }();
    return factory;
}

void Quiet()
{
    // The engine's diagnostics are for its developers, not for this table.
    static const bool quiet = (GLIB_SetLogHandler([](unsigned, const wchar_t*, const char*, int) {}), true);
    (void)quiet;
}

void BM_TrapPageList(benchmark::State& state)
{
    Quiet();
    // The plug-in's host runs the session both benchmarks open their pages in.
    if (!Plugin().ready)
    {
        state.SkipWithError("the plug-in did not load");
        return;
    }
    const int index = static_cast<int>(state.range(0));
    const int n = kCounts[index];
    double ms = 0, traps = 0;
    for (auto _ : state)
    {
        CPDF_Doc doc = CPDF_NewPDFLDoc();
        doc.Open(GFIL_FileSpec(DocumentFile()), COSF_OpenWritable, "");
        const CPDF_Page page = doc.GetPage(static_cast<std::uint32_t>(index));
        TINF_DisplayList list(doc, index, TPDF_ColorantDetails(page, nullptr), 1, 30.0);
        TPDF_DisplayOptions options;
        TPDF_DisplayPageReference basePage;
        const TINF_OperationList ops =
            Factory().TrapPage(TPDF_TrappingParameters(nullptr), &list, &options, &basePage, nullptr, nullptr);
        TINF_CommandRun run(list, nullptr);
        const Clock::time_point a = Clock::now();
        if (run.Run(ops) != TINF_RunStatus::Done)
            state.SkipWithError("the list stopped");
        const Clock::time_point b = Clock::now();
        traps += run.GetResults().GetInteger(TINF_KeyNumTrapped, 0);
        list = TINF_DisplayList();
        doc.Close();
        ms += Ms(a, b);
        state.SetIterationTime(std::chrono::duration<double>(b - a).count());
    }
    const double k = 1.0 / static_cast<double>(state.iterations());
    ListMs()[n] = ms * k;
    state.counters["objects"] = n;
    state.counters["list_ms"] = ms * k;
    state.counters["traps"] = traps * k;
}

void BM_TrapPageRequest(benchmark::State& state)
{
    Quiet();
    PluginHost& plugin = Plugin();
    if (!plugin.ready)
    {
        state.SkipWithError("the plug-in did not load");
        return;
    }
    TRPR_TestHost& host = plugin.host;
    const int index = static_cast<int>(state.range(0));
    const int n = kCounts[index];
    double ms = 0, traps = 0;
    // One document for the whole run, its page shown in turn: each request
    // traps the page and its undo step puts the page back for the next one.
    static const bool opened = OpenAndBind(host, DocumentFile());
    // Another page shown: the page view tells the plug-in (notification 14, page-number bit).
    if (opened && host.PageView().PageNumber() != index)
    {
        host.PageView().SetPageNumber(index);
        HOST_SendNotification(14, host.plugin->GetBoundPageView(), HOST_Word(4));
    }
    if (!opened || host.PageView().PageNumber() != index)
    {
        state.SkipWithError("the trap editor did not bind the page");
        return;
    }
    for (auto _ : state)
    {
        if (host.plugin->GetDisplayList().HasEngine())
        {
            state.SkipWithError("the page's display list is built already: the list alone does more");
            break;
        }
        const Clock::time_point a = Clock::now();
        try
        {
            host.plugin->GetTrapEditor()->GetDispatcher().Send(
                TRPR_PerformOperationMsg(11, TRPR_DisplayOptions(), false, false));
        }
        catch (const GLIB_Exception& e)
        {
            state.SkipWithError(("the request failed: " + e.GetNarrowMessage()).c_str());
            break;
        }
        const Clock::time_point b = Clock::now();
        traps += host.plugin->GetLastResults().GetInteger(TINF_KeyNumTrapped, 0);
        host.plugin->GetTrapEditor()->GetDispatcher().Send(TRPR_UndoRedoOperationMsg(true));
        ms += Ms(a, b);
        state.SetIterationTime(std::chrono::duration<double>(b - a).count());
    }
    const double k = 1.0 / static_cast<double>(state.iterations());
    const double list = ListMs().count(n) ? ListMs()[n] : 0;
    state.counters["objects"] = n;
    state.counters["plugin_ms"] = ms * k;
    state.counters["list_ms"] = list;
    state.counters["layer_share"] = ms > 0 && list > 0 ? (ms * k - list) / (ms * k) : 0;
    state.counters["traps"] = traps * k;
}
}  // namespace

// The list first: the request's share needs its time. The engine holds one
// display list at a time, so the plug-in, which keeps its own, comes last.
BENCHMARK(BM_TrapPageList)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TrapPageRequest)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
