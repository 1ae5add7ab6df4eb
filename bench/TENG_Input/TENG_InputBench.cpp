// Element input of whole A4 pages: 500, 5,000 and 50,000 generated objects
// (fixed seed; hexagon stars with about 20% of their edges curves, two in
// three filled, one in three stroked 0.5 to 3 wide, every tenth under a
// rectangle clip of its own), each handed to TENG_InputElement with an
// insertion that only counts; the elements are parsed once, outside the
// timing. Clipper does the same work on the same objects flattened (16 chords
// per curve, coordinates times 1000): fills intersected with their clip or
// the page, strokes offset by half their width first. The counters give the
// heap calls per object once the tables have grown.
//
// registerstencils: the processors of 1,000, 10,000 and 30,000 small stencil
// masks (inline image masks, as a page of plot markers or bitmap glyphs
// paints them) registered in one table; a stencil is never shared, and the
// time per mask stays flat when no registration searches the masks before
// it.
//
// texttosimpath: 5,000 glyphs of Helvetica in 50 strings of 100 with a fresh
// glyph cache per page; the counters give microseconds per glyph and the
// cache hit rate.

#include <benchmark/benchmark.h>

#include <polyclipping/clipper.hpp>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "CPDE/CPDE_ElementParser.h"
#include "CPDE/CPDE_TextObjectElement.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_GVec.h"
#include "TENG/geometry/TENG_PlanarAnalysis.h"
#include "TENG/input/TENG_ClipText.h"
#include "TENG/input/TENG_ImageInput.h"
#include "TENG/input/TENG_Input.h"
#include "bench/support/VX_AllocCount.h"

namespace {

constexpr double kPageW = 595.0, kPageH = 842.0;
constexpr TENG_PathSetSteps kBenchSteps{40, 200, 200, 200, 100, 200, 100, 100, 1000, 100, 100, 100};

uint64_t g_InputHeapCalls = 0;
void* CountingInputRealloc(void* old, std::size_t bytes)
{
    ++g_InputHeapCalls;
    return std::realloc(old, bytes);
}

int64_t g_Inserted = 0;
void CountingInsertion(TENG_PathSet& paths, TENG_EngineContext&, int32_t, int32_t, int32_t, int32_t, int32_t,
                       const void*, int32_t, const float*, const uint8_t*)
{
    g_Inserted += paths.subPathCount - paths.groupSplit;
}

struct BenchObject {
    std::vector<ClipperLib::IntPoint> flat;  // flattened outline, times 1000
    bool stroked;
    double width;
    bool clipped;
    double clip[4];  // x, y, w, h
};

struct BenchPage {
    GLOB_Doc doc{new GLOB_Memory_Impl()};
    GLOB_Object resources;
    std::vector<CPDE_Element> elements;
    std::vector<BenchObject> objects;

    explicit BenchPage(int n)
    {
        doc.Create("%PDF-1.4", 0);
        resources = doc.ParseObject("<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >>", 0);
        std::mt19937 rng(16101);
        std::uniform_real_distribution<double> unit(0, 1);
        // Objects keep their size whatever their number (input works object
        // by object; only the planar map would see them overlap).
        const double r0 = 6.0;
        (void)n;
        std::string content;
        for (int i = 0; i < n; ++i) {
            BenchObject o{};
            const double cx = r0 + unit(rng) * (kPageW - 2 * r0), cy = r0 + unit(rng) * (kPageH - 2 * r0);
            o.stroked = i % 3 == 2;
            o.width = 0.5 + 2.5 * unit(rng);
            o.clipped = i % 10 == 0;
            std::string op;
            if (o.clipped) {
                o.clip[0] = cx - r0 * 0.6;
                o.clip[1] = cy - r0;
                o.clip[2] = r0 * 1.5;
                o.clip[3] = r0 * 2;
                op += "q " + std::to_string(o.clip[0]) + " " + std::to_string(o.clip[1]) + " " +
                      std::to_string(o.clip[2]) + " " + std::to_string(o.clip[3]) + " re W n ";
            }
            op += std::to_string(unit(rng)) + " " + std::to_string(unit(rng)) + " 0 " + std::to_string(unit(rng)) +
                  (o.stroked ? " K " + std::to_string(o.width) + " w " : " k ");
            const int k = 6;
            std::vector<std::pair<double, double>> pts;
            for (int j = 0; j < k; ++j) {
                const double a = -2 * M_PI * (j + 0.3 * unit(rng)) / k, r = r0 * (0.5 + 0.5 * unit(rng));
                pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
            }
            const auto at = [](double v) { return static_cast<ClipperLib::cInt>(std::llround(v * 1000)); };
            op += std::to_string(pts[k - 1].first) + " " + std::to_string(pts[k - 1].second) + " m ";
            for (int j = 0; j < k; ++j) {
                const auto a = pts[static_cast<std::size_t>((j + k - 1) % k)], b = pts[static_cast<std::size_t>(j)];
                if (unit(rng) < 0.2) {
                    const double dx = b.first - a.first, dy = b.second - a.second, bulge = 0.3;
                    const double c1x = a.first + dx / 3 - dy * bulge, c1y = a.second + dy / 3 + dx * bulge;
                    const double c2x = a.first + 2 * dx / 3 - dy * bulge, c2y = a.second + 2 * dy / 3 + dx * bulge;
                    op += std::to_string(c1x) + " " + std::to_string(c1y) + " " + std::to_string(c2x) + " " +
                          std::to_string(c2y) + " " + std::to_string(b.first) + " " + std::to_string(b.second) +
                          " c ";
                    for (int t = 1; t <= 16; ++t) {
                        const double u = t / 16.0, v = 1 - u;
                        const double x = v * v * v * a.first + 3 * v * v * u * c1x + 3 * v * u * u * c2x +
                                         u * u * u * b.first;
                        const double y = v * v * v * a.second + 3 * v * v * u * c1y + 3 * v * u * u * c2y +
                                         u * u * u * b.second;
                        o.flat.push_back({at(x), at(y)});
                    }
                } else {
                    op += std::to_string(b.first) + " " + std::to_string(b.second) + " l ";
                    o.flat.push_back({at(b.first), at(b.second)});
                }
            }
            op += o.stroked ? "s" : "f";
            if (o.clipped)
                op += " Q";
            content += op + "\n";
            objects.push_back(std::move(o));
        }
        CPDE_ElementParser parser(GLOB_StreamData(content), resources, CPDE_ElementParser::BuildAll);
        while (parser.Next())
            elements.push_back(parser.Current());
    }
};

const BenchPage& PageOf(int n)
{
    static std::map<int, std::unique_ptr<BenchPage>> pages;
    std::unique_ptr<BenchPage>& p = pages[n];
    if (!p)
        p = std::make_unique<BenchPage>(n);
    return *p;
}

struct BenchEngine {
    std::unique_ptr<TENG_EngineContext> owner;
    TENG_PathSet a{kBenchSteps}, b{kBenchSteps};
    std::vector<std::string> names{"Cyan", "Magenta", "Yellow", "Black"};

    void NewPage()
    {
        owner = std::make_unique<TENG_EngineContext>();
        TENG_EngineContext& context = *owner;
        context.SetLimits(100, 500, 1000, 1000, 1000, 1000, 1000, 6, 1000, 1000, 100);
        context.parameters.separationRecords.assign(4, TENG_SeparationRecord{});
        context.InitForPage(4, 0.03, 1.0, 1.0, -1.0, -1.0, kPageW + 1, kPageH + 1, 50.0, 50.0);
        context.pardlim = 0.03;
        for (TENG_PathSet* s : {&a, &b}) {
            s->pardlim = 0.03;
            s->zeroTolerance = context.zeroTolerance;
        }
    }

    // Every element of the page; the objects handed to insertion.
    void Run(const std::vector<CPDE_Element>& elements)
    {
        float colours[4];
        uint8_t painted[4];
        int32_t order = 1, id = 1;
        TENG_EngineContext& context = *owner;
        for (const CPDE_Element& e : elements) {
            if (e.GetKind() == CPDE_EK_TextObject) {
                for (CPDE_TextObjectElement::Iterator it(*e.AsTextObjectElement()); !it.IsDone(); it.Next())
                    TENG_InputElement(it.Current(), nullptr, context, id++, order, names, a, b, colours, painted);
                continue;
            }
            TENG_InputElement(e, nullptr, context, id++, order, names, a, b, colours, painted);
        }
    }
};

void BM_InputPage(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const BenchPage& page = PageOf(n);
    TENG_SetInsertObjectPaths(&CountingInsertion);
    BenchEngine engine;
    // One page first, so that the tables have grown.
    engine.NewPage();
    engine.Run(page.elements);
    const TENG_GVecReallocator previous = TENG_SetGVecReallocator(&CountingInputRealloc);
    uint64_t heapCalls = 0;
    int64_t pages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine.NewPage();
        const uint64_t c0 = g_InputHeapCalls, n0 = VX_AllocationCount();
        state.ResumeTiming();
        engine.Run(page.elements);
        state.PauseTiming();
        heapCalls += (g_InputHeapCalls - c0) + (VX_AllocationCount() - n0);
        ++pages;
        state.ResumeTiming();
    }
    TENG_SetGVecReallocator(previous);
    TENG_SetInsertObjectPaths(nullptr);
    state.counters["objects"] = n;
    state.counters["heap_calls_per_object"] = static_cast<double>(heapCalls) / (static_cast<double>(n) * pages);
    state.counters["regions_per_page"] = static_cast<double>(g_Inserted) / static_cast<double>(pages + 1);
    g_Inserted = 0;
    TENG_PlanarAnalysisState::Reset();
}

// A page of stencil masks, one 8 x 8 inline image mask per object, with the
// processor of each made beforehand.
struct StencilPage {
    GLOB_Doc doc{new GLOB_Memory_Impl()};
    std::vector<CPDE_Element> elements;
    std::vector<TENG_ImageProcessor> processors;

    explicit StencilPage(int n)
    {
        doc.Create("%PDF-1.4", 0);
        const GLOB_Object resources = doc.ParseObject("<< >>", 0);
        std::mt19937 rng(16102);
        std::uniform_real_distribution<double> x(0, kPageW - 4), y(0, kPageH - 4);
        std::string content;
        for (int i = 0; i < n; ++i)
            content += "q 4 0 0 4 " + std::to_string(x(rng)) + " " + std::to_string(y(rng)) +
                       " cm 0 0 0 1 k BI /W 8 /H 8 /IM true ID " + std::string(8, '\x0F') + " EI Q\n";
        CPDE_ElementParser parser(GLOB_StreamData(content), resources, CPDE_ElementParser::BuildAll);
        while (parser.Next())
            elements.push_back(parser.Current());
        const std::vector<std::string> names{"Cyan", "Magenta", "Yellow", "Black"};
        std::vector<CPDF_ColorSpace> spaces;
        std::vector<CPDF_Color> colors;
        for (int k = 0; k < 4; ++k) {
            double cmyk[4] = {0, 0, 0, 0};
            cmyk[k] = 1;
            spaces.push_back(CPDF_ColorSpace::MakeDeviceCMYK());
            colors.emplace_back(cmyk, 4);
        }
        for (const CPDE_Element& e : elements)
            processors.emplace_back(names, spaces, colors, e, 72.0);
    }
};

// Registering every mask of the page in one processor table, as the page
// input does once it has entered each mask.
void BM_RegisterStencils(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    static std::map<int, std::unique_ptr<StencilPage>> pages;
    std::unique_ptr<StencilPage>& page = pages[n];
    if (!page)
        page = std::make_unique<StencilPage>(n);
    for (auto _ : state) {
        TENG_ProcessorTable table;
        for (std::size_t i = 0; i < page->processors.size(); ++i)
            TENG_RegisterProcessor(page->processors[i], page->elements[i].GetGraphicsState().GetCTM(), table);
        benchmark::DoNotOptimize(table.entries.size());
    }
    state.counters["masks"] = static_cast<double>(page->processors.size());
    state.counters["time_per_mask"] =
        benchmark::Counter(static_cast<double>(page->processors.size()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ClipperPage(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const BenchPage& page = PageOf(n);
    const ClipperLib::Path pageRect{{0, 0}, {static_cast<ClipperLib::cInt>(kPageW * 1000), 0},
                                    {static_cast<ClipperLib::cInt>(kPageW * 1000),
                                     static_cast<ClipperLib::cInt>(kPageH * 1000)},
                                    {0, static_cast<ClipperLib::cInt>(kPageH * 1000)}};
    for (auto _ : state) {
        int64_t out = 0;
        for (const BenchObject& o : page.objects) {
            ClipperLib::Paths subject{o.flat};
            if (o.stroked) {
                ClipperLib::ClipperOffset offset(2.0, 30.0);
                offset.AddPath(o.flat, ClipperLib::jtMiter, ClipperLib::etClosedLine);
                ClipperLib::Paths band;
                offset.Execute(band, o.width * 500.0);
                subject = band;
            }
            ClipperLib::Path clip = pageRect;
            if (o.clipped) {
                const auto at = [](double v) { return static_cast<ClipperLib::cInt>(std::llround(v * 1000)); };
                clip = {{at(o.clip[0]), at(o.clip[1])},
                        {at(o.clip[0] + o.clip[2]), at(o.clip[1])},
                        {at(o.clip[0] + o.clip[2]), at(o.clip[1] + o.clip[3])},
                        {at(o.clip[0]), at(o.clip[1] + o.clip[3])}};
            }
            ClipperLib::Clipper c;
            c.AddPaths(subject, ClipperLib::ptSubject, true);
            c.AddPath(clip, ClipperLib::ptClip, true);
            ClipperLib::Paths result;
            c.Execute(ClipperLib::ctIntersection, result, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
            out += static_cast<int64_t>(result.size());
        }
        benchmark::DoNotOptimize(out);
    }
    state.counters["objects"] = n;
}

struct TextPage {
    GLOB_Doc doc{new GLOB_Memory_Impl()};
    std::vector<CPDE_Element> strings;
    int glyphs = 0;
    TextPage()
    {
        doc.Create("%PDF-1.4", 0);
        const GLOB_Object resources =
            doc.ParseObject("<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >>", 0);
        std::mt19937 rng(16105);
        std::string content = "BT /F1 9 Tf 20 820 Td 11 TL ";
        for (int line = 0; line < 50; ++line) {
            std::string text;
            for (int k = 0; k < 100; ++k)
                text += static_cast<char>('a' + rng() % 26);
            content += "(" + text + ") ' ";
            glyphs += 100;
        }
        content += "ET";
        CPDE_ElementParser parser(GLOB_StreamData(content), resources, CPDE_ElementParser::BuildAll);
        while (parser.Next()) {
            const CPDE_Element e = parser.Current();
            if (e.GetKind() != CPDE_EK_TextObject)
                continue;
            for (CPDE_TextObjectElement::Iterator it(*e.AsTextObjectElement()); !it.IsDone(); it.Next())
                strings.push_back(it.Current());
        }
    }
};

void BM_TextToSimPath(benchmark::State& state)
{
    static const TextPage page;
    TENG_PathSet target(kBenchSteps), w1(kBenchSteps), w2(kBenchSteps);
    for (TENG_PathSet* s : {&target, &w1, &w2}) {
        s->pardlim = 0.03;
        s->zeroTolerance = 1e-10;
    }
    int64_t glyphs = 0, distinct = 0;
    for (auto _ : state) {
        TENG_GlyphOutlineCache cache;
        for (const CPDE_Element& s : page.strings) {
            target.Clear();
            texttosimpath(s, cache, 9e-6, target, w1, w2);
        }
        glyphs += page.glyphs;
        distinct += static_cast<int64_t>(cache.Size());
    }
    state.counters["us_per_glyph"] = benchmark::Counter(
        static_cast<double>(glyphs) * 1e-6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["cache_hit_rate"] = glyphs ? 1.0 - static_cast<double>(distinct) / glyphs : 0.0;
    TENG_PlanarAnalysisState::Reset();
}

}  // namespace

BENCHMARK(BM_InputPage)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->MinTime(0.01);
BENCHMARK(BM_ClipperPage)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond)->MinTime(0.01);
BENCHMARK(BM_RegisterStencils)->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond)->MinTime(0.01);
BENCHMARK(BM_TextToSimPath)->Unit(benchmark::kMillisecond)->MinTime(0.01);

BENCHMARK_MAIN();
