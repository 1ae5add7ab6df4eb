// Trapping a page end to end: generated A4 pages of 500, 5,000 and 50,000
// marked rectangles in eight CMYK colours (every place covered about twice)
// are built into a display list by the page input (timed on its own), then
// trapped through the display list with Trap Shaping off and on, 0.5 and 2 pt
// wide, the traps written into a content rewriter that shares equal resources, as the trap
// processors' rewriters do. Beside it, in the same run, Clipper
// offsets every boundary stretch of the same map by the trap width and clips
// the band to the region it lies in.
//
// Real pages of the TeX Live documentation (texlive-pictures-doc), when
// installed, are trapped as the trap command traps them, shaping off and on. A real page whose build is slow is built alone,
// beside Ghostscript drawing it.
//
// A stroked plant (the L-system F -> F[+F[+F][-F]F][-F[+F][-F]F]F[+F][-F]F at
// 30 degrees, 1 pt steps, as pst-lsystem-doc draws it): every step its own
// stroked path of one segment, 0.4 pt wide with round caps, in five greens by
// branch depth over a light grid, is built and trapped 1 pt wide; counters
// peak_rss_mb (the process's peak resident size, reset before the build) and
// kb_per_object (its growth over the resident size before, per path). Its
// steps meet four to sixteen at a point, and the map keeps some 80 crossing
// points and 160 arcs per path.
//
// Counters: ms per page (the benchmark's time), x_clipper (the trapping time
// over Clipper's on the same map and width, measured in the same run, best of
// three), traps (distinct boundaries
// trapped), allocations per trap, trial insertions and bands clipped along
// region outlines (the trial's trace failed), wide bands kept as one simple
// outline, bands united from per-segment outlines and second shaping passes
// left out, per trap; for Clipper
// bands per second; the label is a hash of the content written, so that a change
// meant to keep the traps as they were can be checked bit for bit. Run on one
// pinned core (taskset -c 2 ...).

#include <benchmark/benchmark.h>

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <malloc.h>
#include <unistd.h>

#include "COSF/COSF_PDFL_Impl.h"
#include "COSF/COSF_PDFLibrary.h"
#include "CPDE/CPDE_ContentRewriter.h"
#include "CPDE/CPDE_ElementParser.h"
#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/document/CPDF_Page.h"
#include "GFIL/GFIL_FileSpec.h"
#include "GLIB/GLIB_Exception.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "PDFL/PDFL_HostBinding.h"
#include "TENG/TENG_DisplayList.h"
#include "TENG/TENG_EngineParameters.h"
#include "TENG/core/TENG_BuildDriver.h"
#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_EngineGlobals.h"
#include "TENG/geometry/TENG_ContourExtraction.h"
#include "TENG/geometry/TENG_PathSet.h"
#include "TENG/iTENG_DisplayListCore.h"
#include "TENG/input/TENG_PendingObjects.h"
#include "TENG/trapgen/TENG_ShapeScratch.h"
#include "TINF/TINF_DisplayList.h"
#include "TPDF/parameters/TPDF_ColorantDetails.h"
#include "TPDF/mark/TPDF_MarkUtils.h"
#include "TPDF/parameters/TPDF_TrappingParameters.h"
#include "bench/CorpusCheck/VX_TrapCommandSteps.h"
#include "bench/support/VX_AllocCount.h"
#include "bench/support/VX_BenchHardPages.h"
#include "bench/support/VX_BenchPdf.h"
#include "bench/support/VX_BenchTrapPage.h"
#include "host/HOST_Session.h"
#include "testsupport/VX_StreamBytes.h"

namespace {

constexpr double kPageW = VX_TrapPageWidth, kPageH = VX_TrapPageHeight;
constexpr double kClipperUnits = 1000.0;

// One generated page with its document, built into a display list on demand.
struct TrapPageFixture {
    GLOB_Doc doc{new GLOB_Memory_Impl()};
    GLOB_Object resources;
    CPDF_Page page;
    std::vector<VX_TrapPageRect> rects;
    std::string content;
    std::unique_ptr<TENG_DisplayList> list;

    explicit TrapPageFixture(int n) : TrapPageFixture(std::string())
    {
        rects = VX_TrapPageRects(n);
        content = VX_TrapPageContent(rects);
    }
    // A page of the given content.
    explicit TrapPageFixture(std::string pageContent) : content(std::move(pageContent))
    {
        doc.Create("%PDF-1.4", 0);
        resources = doc.NewDict(0, false);
        page = CPDF_Page(doc.ParseObject("<< /Type /Page /MediaBox [0 0 595 842] /Resources << >> >>", 0));
    }
    ~TrapPageFixture()
    {
        list.reset();
        TENG_EngineGlobals::ResetForTests();
    }

    void Build()
    {
        list.reset();
        const double box[4] = {0, 0, kPageW, kPageH};
        list = std::make_unique<TENG_DisplayList>(box, TPDF_ColorantDetails(page, &doc), 1, 30.0);
        CPDE_ElementParser source(GLOB_StreamData(content), resources, CPDE_ElementParser::BuildAll);
        list->Build(&source, nullptr);
    }
};

// The plant's first n steps as page content, centred on the page: the grid
// (every centimetre, 0.2 pt, a quarter black), the steps by depth, then a
// black rule across the middle.
std::string StrokedPlantContent(int n)
{
    const std::string rule = "F[+F[+F][-F]F][-F[+F][-F]F]F[+F][-F]F";
    std::string word = "F";
    for (long steps = 1; steps < n; steps *= 13) {
        std::string grown;
        for (const char ch : word)
            grown += ch == 'F' ? rule : std::string(1, ch);
        word.swap(grown);
    }
    struct Step {
        double x0, y0, x1, y1;
        std::size_t depth;
    };
    std::vector<Step> steps;
    struct Turtle {
        double x, y, angle;
    };
    Turtle t{0.0, 0.0, 90.0};
    std::vector<Turtle> stack;
    const double radians = std::acos(-1.0) / 180.0;
    for (const char ch : word) {
        if (ch == 'F') {
            const double x = t.x + std::cos(t.angle * radians), y = t.y + std::sin(t.angle * radians);
            steps.push_back({t.x, t.y, x, y, stack.size()});
            t.x = x;
            t.y = y;
            if (static_cast<int>(steps.size()) >= n)
                break;
        } else if (ch == '+') {
            t.angle += 30.0;
        } else if (ch == '-') {
            t.angle -= 30.0;
        } else if (ch == '[') {
            stack.push_back(t);
        } else if (ch == ']') {
            t = stack.back();
            stack.pop_back();
        }
    }
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (const Step& s : steps) {
        x0 = std::min({x0, s.x0, s.x1});
        y0 = std::min({y0, s.y0, s.y1});
        x1 = std::max({x1, s.x0, s.x1});
        y1 = std::max({y1, s.y0, s.y1});
    }
    const double dx = kPageW / 2 - (x0 + x1) / 2, dy = kPageH / 2 - (y0 + y1) / 2;
    static const char* greens[5] = {"0.831 0.259 1 0.129", "0.831 0.4 1 0.396", "0.792 0.49 0.925 0.612",
                                    "0.753 0.541 0.812 0.741", "0.725 0.573 0.753 0.8"};
    std::string content = "0 0 0 0.25 K 0.2 w\n";
    char text[200];
    int32_t tag = 0;
    const auto stroke = [&](double ax, double ay, double bx, double by) {
        std::snprintf(text, sizeof text, " BMC %.3f %.3f m %.3f %.3f l S EMC\n", ax, ay, bx, by);
        content += "/" + TPDF_MakeObjectTag(++tag, 0) + text;
    };
    for (double g = x0; g <= x1; g += 28.3465)
        stroke(g + dx, y0 + dy, g + dx, y1 + dy);
    for (double g = y0; g <= y1; g += 28.3465)
        stroke(x0 + dx, g + dy, x1 + dx, g + dy);
    content += "0.4 w 1 J 1 j\n";
    std::size_t colour = 99;
    for (const Step& s : steps) {
        const std::size_t c = std::min<std::size_t>(s.depth, 4);
        if (c != colour) {
            content += std::string(greens[c]) + " K\n";
            colour = c;
        }
        stroke(s.x0 + dx, s.y0 + dy, s.x1 + dx, s.y1 + dy);
    }
    content += "0 0 0 1 K\n";
    stroke(x0 + dx, (y0 + y1) / 2 + dy, x1 + dx, (y0 + y1) / 2 + dy);
    return content;
}

double ResidentKB(const char* field)
{
    FILE* status = std::fopen("/proc/self/status", "r");
    if (!status)
        return 0;
    char line[256];
    double kb = 0;
    const std::size_t length = std::strlen(field);
    while (std::fgets(line, sizeof line, status))
        if (std::strncmp(line, field, length) == 0)
            kb = std::strtod(line + length, nullptr);
    std::fclose(status);
    return kb;
}

void BM_TrapStrokedPlant(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    std::uint64_t hash = 14695981039346656037ull;
    int64_t traps = 0;
    double before = 0, peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TrapPageFixture page(StrokedPlantContent(n));
        if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
            std::fputs("5", f);  // the peak resident size starts again from the present one
            std::fclose(f);
        }
        before = ResidentKB("VmRSS:");
        state.ResumeTiming();
        page.Build();
        TPDF_TrappingParameters parameters(&page.doc);
        parameters.SetTrapWidth(1.0);
        CPDE_ContentRewriter rewriter(GLOB_StreamData(GLOB_Object(), GLOB_Object(), 0), page.resources,
                                      CPDE_ContentRewriter::ResourceOptions);
        traps += page.list->GetCore().TrapPage(parameters, rewriter, nullptr);
        state.PauseTiming();
        peak = ResidentKB("VmHWM:");
        rewriter.Finish();
        for (const char ch : VX_ReadWholeStream(rewriter.GetStreamData()))
            hash = (hash ^ static_cast<unsigned char>(ch)) * 1099511628211ull;
        state.ResumeTiming();
    }
    char label[40];
    std::snprintf(label, sizeof label, "content %016" PRIx64, hash);
    state.SetLabel(label);
    state.counters["objects"] = n;
    state.counters["traps"] = static_cast<double>(traps) / static_cast<double>(state.iterations());
    state.counters["peak_rss_mb"] = peak / 1024.0;
    state.counters["kb_per_object"] = (peak - before) / n;
}

// The peak resident size starts again from the present one, the heap that
// the rows before freed handed back first.
void ResetPeakResident()
{
    malloc_trim(0);
    if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

// The hard pages the benchmark traps: each kind at its full size, and the
// facets again with each outline its own object, as the page input hands
// the engine a path filled and stroked in two colours (one object traps
// nothing against its own outline).
struct HardPageRow {
    VX_HardPage page;
    VX_HardPageScale scale;
    const char* name;
};
constexpr HardPageRow kHardPages[] = {
    {VX_HardPage::Halo, {}, "halo"},
    {VX_HardPage::Dot, {}, "dot"},
    {VX_HardPage::Facets, {}, "facets"},
    {VX_HardPage::Grids, {}, "grids"},
    {VX_HardPage::Crossings, {}, "crossings"},
    {VX_HardPage::Facets, {.facetOutlinesApart = true}, "facets-apart"},
};

std::string HardPageContent(std::size_t row) { return VX_HardPageContent(kHardPages[row].page, kHardPages[row].scale); }

// Ghostscript's tiffsep render of each hard page at 144 dpi, in ms, measured
// once in this run (the x_gs counters divide by it); 0 without Ghostscript.
double GhostscriptHardPageMs(std::size_t index)
{
    static double ms[std::size(kHardPages)] = {};
    if (ms[index] > 0)
        return ms[index];
    const std::string dir = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp";
    const std::string stem = dir + "/vx-hard-page-" + std::to_string(getpid()) + "-" + kHardPages[index].name;
    const std::string content = HardPageContent(index);
    char box[64];
    std::snprintf(box, sizeof box, "[0 0 %g %g]", kPageW, kPageH);
    const std::string pdf = VX_BenchPdfOf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                          std::string("<< /Type /Page /Parent 2 0 R /MediaBox ") + box +
                                              " /Contents 4 0 R /Resources << >> >>",
                                          "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content +
                                              "\nendstream"});
    if (FILE* f = std::fopen((stem + ".pdf").c_str(), "wb")) {
        std::fwrite(pdf.data(), 1, pdf.size(), f);
        std::fclose(f);
    }
    // tiffsep writes its plates beside the named file (it cannot write to
    // /dev/null: it seeks).
    const std::string command = "gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=tiffsep -r144 -sOutputFile='" + stem +
                                ".tif' '" + stem + ".pdf' >/dev/null 2>&1";
    double best = 0;
    for (int run = 0; run < 3; ++run) {
        const auto start = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0)
            return 0;
        const double took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        best = run == 0 ? took : std::min(best, took);
    }
    if (std::system(("rm -f '" + stem + "'*").c_str()) != 0)
        return 0;
    return ms[index] = best;
}

// A hard page built and trapped 1 pt wide (shaping off or on), timed whole;
// counters traps, peak_rss_mb (the process's peak resident size, reset before
// the build; it keeps what earlier rows left resident: run a row alone for
// the page's own), peak_growth_mb (the peak over the resident size before
// the build), map_mb (what the built map holds, TENG_MapBytes), left_out (the
// objects hidden whole under later ones and left out of it), gs_ms and
// x_gs (the time over Ghostscript's tiffsep render of the same page at 144
// dpi, the best of three). A page the build refuses (the map bound) keeps
// its time to the refusal and its peak, with refused 1 and the code in the
// label.
void BM_TrapHardPage(benchmark::State& state)
{
    const std::size_t row = static_cast<std::size_t>(state.range(0));
    std::uint64_t hash = 14695981039346656037ull;
    int64_t traps = 0;
    double peak = 0, growth = 0, seconds = 0, mapBytes = 0, leftOut = 0;
    int refusedCode = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TrapPageFixture page(HardPageContent(row));
        ResetPeakResident();
        const double before = ResidentKB("VmRSS:");
        const auto start = std::chrono::steady_clock::now();
        state.ResumeTiming();
        try {
            page.Build();
        } catch (const GLIB_Exception& refused) {
            state.PauseTiming();
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            peak = std::max(peak, ResidentKB("VmHWM:"));
            growth = std::max(growth, peak - before);
            refusedCode = refused.GetCode();
            state.ResumeTiming();
            continue;
        }
        state.PauseTiming();
        mapBytes = static_cast<double>(TENG_MapBytes(*page.list->GetCore().GetEngine()));
        leftOut = static_cast<double>(TENG_PendingObjects::Instance().Dropped());
        state.ResumeTiming();
        TPDF_TrappingParameters parameters(&page.doc);
        parameters.SetTrapWidth(1.0);
        parameters.SetTrapShaping(static_cast<int32_t>(state.range(1)));
        CPDE_ContentRewriter rewriter(GLOB_StreamData(GLOB_Object(), GLOB_Object(), 0), page.resources,
                                      CPDE_ContentRewriter::ResourceOptions);
        traps += page.list->GetCore().TrapPage(parameters, rewriter, nullptr);
        state.PauseTiming();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        peak = std::max(peak, ResidentKB("VmHWM:"));
        growth = std::max(growth, peak - before);
        rewriter.Finish();
        for (const char ch : VX_ReadWholeStream(rewriter.GetStreamData()))
            hash = (hash ^ static_cast<unsigned char>(ch)) * 1099511628211ull;
        state.ResumeTiming();
    }
    char label[60];
    if (refusedCode != 0)
        std::snprintf(label, sizeof label, "%s refused %d", kHardPages[row].name, refusedCode);
    else
        std::snprintf(label, sizeof label, "%s content %016" PRIx64, kHardPages[row].name, hash);
    state.SetLabel(label);
    state.counters["refused"] = refusedCode != 0 ? 1 : 0;
    const double iterations = static_cast<double>(state.iterations());
    state.counters["traps"] = static_cast<double>(traps) / iterations;
    state.counters["peak_rss_mb"] = peak / 1024.0;
    state.counters["peak_growth_mb"] = growth / 1024.0;
    state.counters["map_mb"] = mapBytes / 1048576.0;
    state.counters["left_out"] = leftOut;
    const double gs = GhostscriptHardPageMs(row);
    state.counters["gs_ms"] = gs;
    state.counters["x_gs"] = gs > 0 ? 1000.0 * seconds / iterations / gs : 0.0;
}

void BM_BuildPage(benchmark::State& state)
{
    TrapPageFixture page(static_cast<int>(state.range(0)));
    for (auto _ : state)
        page.Build();
    state.counters["objects"] = static_cast<double>(state.range(0));
}

double ClipperPageMs(TrapPageFixture& page, double width);

void BM_TrapPage(benchmark::State& state)
{
    TrapPageFixture page(static_cast<int>(state.range(0)));
    page.Build();
    TPDF_TrappingParameters parameters(&page.doc);
    parameters.SetTrapWidth(static_cast<double>(state.range(2)) / 10.0);
    parameters.SetTrapShaping(static_cast<int32_t>(state.range(1)));
    int64_t traps = 0, trials = 0, regionClips = 0, simple = 0, pairwise = 0, skipped = 0;
    std::uint64_t hash = 14695981039346656037ull;
    std::uint64_t allocations = 0;
    double trapMs = 0;
    const TENG_EngineContext& engine = *page.list->GetCore().GetEngine();
    const auto shapeCounts = [&engine](int64_t (&counts)[5]) {
        const auto* store = dynamic_cast<const TENG_ShapeScratch*>(engine.shapeScratch.get());
        counts[0] = store ? store->trialInsertions : 0;
        counts[1] = store ? store->regionClips : 0;
        counts[2] = store ? store->simpleOutlines : 0;
        counts[3] = store ? store->pairwiseCleanups : 0;
        counts[4] = store ? store->narrowPassesSkipped : 0;
    };
    for (auto _ : state) {
        CPDE_ContentRewriter rewriter(GLOB_StreamData(GLOB_Object(), GLOB_Object(), 0), page.resources,
                                      CPDE_ContentRewriter::ResourceOptions);
        int64_t countsBefore[5], countsAfter[5];
        shapeCounts(countsBefore);
        const std::uint64_t before = VX_AllocationCount();
        const auto start = std::chrono::steady_clock::now();
        traps += page.list->GetCore().TrapPage(parameters, rewriter, nullptr);
        trapMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        allocations += VX_AllocationCount() - before;
        shapeCounts(countsAfter);
        trials += countsAfter[0] - countsBefore[0];
        regionClips += countsAfter[1] - countsBefore[1];
        simple += countsAfter[2] - countsBefore[2];
        pairwise += countsAfter[3] - countsBefore[3];
        skipped += countsAfter[4] - countsBefore[4];
        state.PauseTiming();
        rewriter.Finish();
        const std::string written = VX_ReadWholeStream(rewriter.GetStreamData());
        for (const char ch : written)
            hash = (hash ^ static_cast<unsigned char>(ch)) * 1099511628211ull;
        state.ResumeTiming();
    }
    char label[40];
    std::snprintf(label, sizeof label, "content %016" PRIx64, hash);
    state.SetLabel(label);
    const double perTrap = traps > 0 ? 1.0 / static_cast<double>(traps) : 0.0;
    state.counters["traps"] = static_cast<double>(traps) / static_cast<double>(state.iterations());
    state.counters["allocs_per_trap"] = static_cast<double>(allocations) * perTrap;
    state.counters["trials_per_trap"] = static_cast<double>(trials) * perTrap;
    state.counters["region_clips_per_trap"] = static_cast<double>(regionClips) * perTrap;
    state.counters["simple_outlines_per_trap"] = static_cast<double>(simple) * perTrap;
    state.counters["pairwise_cleanups_per_trap"] = static_cast<double>(pairwise) * perTrap;
    state.counters["narrow_passes_skipped_per_trap"] = static_cast<double>(skipped) * perTrap;
    // Clipper on the same map and width, in this run.
    const double clipper = ClipperPageMs(page, static_cast<double>(state.range(2)) / 10.0);
    state.counters["clipper_ms"] = clipper;
    state.counters["x_clipper"] = clipper > 0 ? trapMs / static_cast<double>(state.iterations()) / clipper : 0.0;
}

ClipperLib::IntPoint ClipperPoint(const TENG_Point& p)
{
    return ClipperLib::IntPoint(static_cast<ClipperLib::cInt>(std::llround(p.x * kClipperUnits)),
                                static_cast<ClipperLib::cInt>(std::llround(p.y * kClipperUnits)));
}

// Clipper on the same map: every visible boundary between two objects is
// offset by the trap width and clipped to the upper object's rectangle.
struct ClipperWork {
    std::vector<ClipperLib::Path> bases;
    std::vector<int32_t> regions;
    std::vector<ClipperLib::Path> rings;

    explicit ClipperWork(TrapPageFixture& page)
    {
        const TENG_EngineContext& c = *page.list->GetCore().GetEngine();
        TENG_PathSet stretch{TENG_PathSetSteps{4, 16, 16, 4, 4, 4, 4, 4, 4, 4, 4, 4}};
        for (int32_t a = 0; a < c.arcTable.Count(); ++a) {
            const TENG_ArcRecord& arc = c.arcTable.At(a);
            if (arc.spec != 0 || arc.incl > 0 || arc.right == arc.left || arc.right < 0 || arc.left < 0)
                continue;
            const int32_t next = arc.next >= 0 ? arc.next : c.subPaths.At<TENG_SpathRecord>(arc.spath).firstArc;
            stretch.Clear();
            TENG_PathSet::BeginSubPath(stretch);
            TENG_AppendArcStretch(c, arc.spath, arc.position, c.arcTable.At(next).position, 1, stretch,
                                  stretch.SubPath(0));
            const TENG_SubPath& sp = stretch.SubPath(0);
            if (sp.segCount <= 0)
                continue;
            ClipperLib::Path base{ClipperPoint(stretch.Line(stretch.Segment(sp.firstSeg).geom).p[0])};
            for (int32_t k = 0; k < sp.segCount; ++k)
                base.push_back(ClipperPoint(stretch.Line(stretch.Segment(sp.firstSeg + k).geom).p[1]));
            bases.push_back(base);
            regions.push_back(std::max(arc.left, arc.right));
        }
        for (const VX_TrapPageRect& r : page.rects)
            rings.push_back({ClipperPoint({r.x, r.y}), ClipperPoint({r.x, r.y + r.h}),
                             ClipperPoint({r.x + r.w, r.y + r.h}), ClipperPoint({r.x + r.w, r.y})});
    }

    // Every band offset and clipped once, width in points.
    void Run(double width) const
    {
        for (std::size_t k = 0; k < bases.size(); ++k) {
            ClipperLib::ClipperOffset offset(4.0, 0.25 * kClipperUnits * 0.03);
            offset.AddPath(bases[k], ClipperLib::jtMiter, ClipperLib::etOpenButt);
            ClipperLib::Paths band;
            offset.Execute(band, width * kClipperUnits);
            const int32_t object = regions[k];
            if (object >= 1 && object <= static_cast<int32_t>(rings.size())) {
                ClipperLib::Clipper clip;
                clip.AddPaths(band, ClipperLib::ptSubject, true);
                clip.AddPath(rings[static_cast<std::size_t>(object - 1)], ClipperLib::ptClip, true);
                ClipperLib::Paths inside;
                clip.Execute(ClipperLib::ctIntersection, inside, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
                benchmark::DoNotOptimize(inside.size());
            }
        }
    }
};

void BM_ClipperPage(benchmark::State& state)
{
    TrapPageFixture page(static_cast<int>(state.range(0)));
    page.Build();
    const ClipperWork work(page);
    for (auto _ : state)
        work.Run(static_cast<double>(state.range(1)) / 10.0);
    state.counters["bands"] = static_cast<double>(work.bases.size());
}

// Clipper's time in ms on the page trapped, the best of three runs in this
// process (the x_clipper counter of BM_TrapPage divides by it).
double ClipperPageMs(TrapPageFixture& page, double width)
{
    const ClipperWork work(page);
    double best = 0;
    for (int run = 0; run < 3; ++run) {
        const auto start = std::chrono::steady_clock::now();
        work.Run(width);
        const double took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        best = run == 0 ? took : std::min(best, took);
    }
    return best;
}

// The real pages: file and page index (from 0).
struct RealPage {
    const char* path;
    int32_t page;
};
constexpr RealPage kRealPages[] = {
    {"/usr/share/doc/texlive-doc/latex/pgfgantt/pgfgantt.pdf", 24},
};

// As the trap command does (the corpus check's steps): the page marked,
// flattened and built into a display list once, then trapped into an
// overlay document, 2 pt wide; the trapping is timed.
void BM_TrapRealPage(benchmark::State& state)
{
    const RealPage& real = kRealPages[state.range(0)];
    if (access(real.path, R_OK) != 0) {
        state.SkipWithError("page not installed (texlive-pictures-doc)");
        return;
    }
    HOST_Session session;
    PDFL_HostBinding binding{session};
    long traps = 0;
    std::uint64_t allocations = 0;
    bool ok = true;
    {
        CPDF_Doc doc = CPDF_NewPDFLDoc();
        doc.Open(GFIL_FileSpec(real.path), 0, "");  // a corpus file: read only
        const CPDF_Page page = doc.GetPage(static_cast<uint32_t>(real.page));
        // The manual's pages are transparency groups blended in RGB, with
        // see-through states in their resources: trapping refuses them. The
        // timing does not depend on it; the group goes, in memory only.
        page.GetDict().GetImpl()->DictRemove(page.GetDict(), "Group");
        TPDF_TrappingParameters parameters(nullptr);
        parameters.SetTrapWidth(2.0);
        parameters.SetTrapShaping(static_cast<int32_t>(state.range(1)));
        TINF_DisplayList list(doc, real.page, TPDF_ColorantDetails(page, nullptr), 1, 30.0);
        ok = VX_AnalysePage(parameters, list) && list.HasEngine();
        for (auto _ : state) {
            if (!ok)
                break;
            long trapped = 0;
            const std::uint64_t before = VX_AllocationCount();
            ok = VX_TrapAnalysedPage(parameters, list, trapped);
            allocations += VX_AllocationCount() - before;
            traps += trapped;
        }
        list = TINF_DisplayList();
        doc.Close();
    }
    COSF_ResetPDFLibrary();
    if (!ok) {
        state.SkipWithError("the page did not trap");
        return;
    }
    state.counters["traps"] = static_cast<double>(traps) / static_cast<double>(state.iterations());
    state.counters["allocs_per_trap"] =
        traps > 0 ? static_cast<double>(allocations) / static_cast<double>(traps) : 0.0;
    state.SetLabel(std::string(std::strrchr(real.path, '/') + 1) + " page " + std::to_string(real.page + 1));
}

// Real pages whose build is slow: each drawn in CMYK by Ghostscript first
// (the manual's pages are RGB, which trapping refuses), then built into a
// display list as the trap command builds it (timed). Beside it, in the same
// run, Ghostscript draws the same copy at 144 dpi.
constexpr RealPage kBuildPages[] = {
    {"/usr/share/doc/texlive-doc/generic/pst-fractal/pst-fractal-doc.pdf", 44},  // a stroked fractal
};

// The CMYK copy of a build page in the temporary folder, "" when Ghostscript
// or the manual is missing.
std::string CmykCopy(const RealPage& real)
{
    if (access(real.path, R_OK) != 0)
        return "";
    const std::string out = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                            "/vx-build-page-" + std::to_string(getpid()) + "-" + std::to_string(real.page) + ".pdf";
    if (access(out.c_str(), R_OK) == 0)
        return out;
    const std::string command = "gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=pdfwrite -sColorConversionStrategy=CMYK "
                                "-sProcessColorModel=DeviceCMYK -dFirstPage=" + std::to_string(real.page + 1) +
                                " -dLastPage=" + std::to_string(real.page + 1) + " -o '" + out + "' '" + real.path +
                                "' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0 && access(out.c_str(), R_OK) == 0 ? out : "";
}

void BM_BuildRealPage(benchmark::State& state)
{
    const RealPage& real = kBuildPages[state.range(0)];
    const std::string copy = CmykCopy(real);
    if (copy.empty()) {
        state.SkipWithError("page or Ghostscript not installed (texlive-pstricks-doc, ghostscript)");
        return;
    }
    HOST_Session session;
    PDFL_HostBinding binding{session};
    bool ok = true;
    {
        CPDF_Doc doc = CPDF_NewPDFLDoc();
        doc.Open(GFIL_FileSpec(copy.c_str()), 0, "");
        const CPDF_Page page = doc.GetPage(0);
        TPDF_TrappingParameters parameters(nullptr);
        parameters.SetTrapWidth(1.0);
        for (auto _ : state) {
            TINF_DisplayList list(doc, 0, TPDF_ColorantDetails(page, nullptr), 1, 30.0);
            ok = VX_AnalysePage(parameters, list) && list.HasEngine();
            if (!ok)
                break;
        }
        doc.Close();
    }
    COSF_ResetPDFLibrary();
    if (!ok)
        state.SkipWithError("the page was not built");
    state.SetLabel(std::string(std::strrchr(real.path, '/') + 1) + " page " + std::to_string(real.page + 1));
}

void BM_GhostscriptRealPage(benchmark::State& state)
{
    const RealPage& real = kBuildPages[state.range(0)];
    const std::string copy = CmykCopy(real);
    if (copy.empty()) {
        state.SkipWithError("page or Ghostscript not installed (texlive-pstricks-doc, ghostscript)");
        return;
    }
    // tiffsep seeks in its output: it cannot draw into /dev/null, and it
    // writes its plates beside the file named.
    const std::string plates = copy.substr(0, copy.size() - 4);
    const std::string command = "gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=tiffsep -r144 -sOutputFile='" + plates +
                                ".tif' '" + copy + "' >/dev/null 2>&1";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("Ghostscript failed");
    if (std::system(("rm -f '" + plates + "'*.tif").c_str()) != 0)
        state.SkipWithError("the plates could not be removed");
    std::remove(copy.c_str());
    state.SetLabel(std::string(std::strrchr(real.path, '/') + 1) + " page " + std::to_string(real.page + 1));
}

}  // namespace

BENCHMARK(BM_BuildRealPage)->ArgNames({"page"})->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_GhostscriptRealPage)->ArgNames({"page"})->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TrapRealPage)
    ->ArgNames({"page", "shaping"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
// Hard page (halo, dot, facets, grids, crossings, facets with outlines
// apart), shaping.
BENCHMARK(BM_TrapHardPage)
    ->ArgNames({"page", "shaping"})
    ->ArgsProduct({{0, 1, 2, 3, 4, 5}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_BuildPage)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1);
// Steps of the plant: three and four rounds of the rule.
BENCHMARK(BM_TrapStrokedPlant)
    ->ArgNames({"objects"})
    ->Arg(2197)
    ->Arg(28561)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
// Objects, shaping, trap width in tenths of a point.
BENCHMARK(BM_TrapPage)
    ->ArgNames({"objects", "shaping", "width10"})
    ->ArgsProduct({{500, 5000}, {0, 1}, {5, 20}})
    ->Args({50000, 0, 5})
    ->Args({50000, 1, 5})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_ClipperPage)
    ->ArgNames({"objects", "width10"})
    ->ArgsProduct({{500, 5000}, {5, 20}})
    ->Args({50000, 5})
    ->Unit(benchmark::kMillisecond)->Iterations(1);
