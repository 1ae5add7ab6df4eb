// The object-ID marker, and the verify processor followed by the repair
// processor, over the generated content page of the content benchmarks
// (120,000 elements), beside a plain parse and rewrite of the same page;
// the flatten processor (word grouping) and the black overprint processor
// over that page and over a page of 20,000 glyphs. Each flatten and
// overprint round also runs `mutool clean` of the same page
// (VX_RaceReference: "x_mutool_clean" is the median per-round ratio of CPU
// times). Counters: elements per second and heap allocations per element.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "CPDE/CPDE_ContentRewriter.h"
#include "CPDE/CPDE_ElementParser.h"
#include "CPDF/content/CPDF_ContentWriter.h"
#include "CPDF/document/CPDF_Page.h"
#include "TENG/TENG_TrapSettings.h"
#include "TPDF/processor/TPDF_FlattenProcessor.h"
#include "TPDF/processor/TPDF_OverprintProcessor.h"
#include "TPDF/processor/TPDF_ObjectIDMarker.h"
#include "TPDF/processor/TPDF_RepairTrapsProcessor.h"
#include "TPDF/processor/TPDF_VerifyObjectsProcessor.h"
#include "bench/support/VX_AllocCount.h"
#include "bench/support/VX_BenchContentPage.h"
#include "bench/support/VX_MutoolRace.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr double kElements = 12.0 * VX_kBenchPageBlocks;

struct BenchPage {
    VX_BenchContentPage content;
    CPDF_Page Make() const
    {
        const GLOB_Object dict = content.doc.NewDict(0, true);
        dict.PutCopied("Type", content.doc.NewName("Page"));
        dict.GetImpl()->DictPut(dict, "Resources", content.resources);
        dict.GetImpl()->DictPut(dict, "Contents",
                                content.doc.NewStream(GLOB_StreamData(content.bytes), content.doc.NewDict(0)));
        return CPDF_Page(dict);
    }
};

BenchPage& Page()
{
    static BenchPage page;
    return page;
}

void Finish(benchmark::State& state, uint64_t allocations)
{
    const double elements = kElements * static_cast<double>(state.iterations());
    state.SetItemsProcessed(static_cast<int64_t>(elements));
    state.counters["allocs_per_element"] = static_cast<double>(allocations) / elements;
}

void BM_ParseAndRewrite(benchmark::State& state)
{
    uint64_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const CPDF_Page page = Page().Make();
        state.ResumeTiming();
        const uint64_t before = VX_AllocationCount();
        CPDE_ElementParser parser(page, CPDE_ElementParser::BuildAll);
        CPDE_ContentRewriter rewriter(page, CPDF_ContentWriteMode::Replace, GLOB_Object(), GLOB_Object(),
                                      GLOB_Object(), CPDE_ContentRewriter::ResourceOptions);
        while (parser.Next()) {
            CPDE_Element element = parser.Current();
            rewriter.ProcessElement(element);
        }
        rewriter.Finish();
        allocations += VX_AllocationCount() - before;
    }
    Finish(state, allocations);
}
BENCHMARK(BM_ParseAndRewrite)->Unit(benchmark::kMillisecond);

void BM_Marker(benchmark::State& state)
{
    uint64_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const CPDF_Page page = Page().Make();
        state.ResumeTiming();
        const uint64_t before = VX_AllocationCount();
        CPDE_ElementParser parser(page, CPDE_ElementParser::BuildAll);
        parser.AddProcessor(TPDF_ObjectIDMarker(page));
        parser.ParseAll();
        allocations += VX_AllocationCount() - before;
    }
    Finish(state, allocations);
}
BENCHMARK(BM_Marker)->Unit(benchmark::kMillisecond);

void BM_VerifyAndRepair(benchmark::State& state)
{
    uint64_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const CPDF_Page page = Page().Make();
        {
            CPDE_ElementParser parser(page, CPDE_ElementParser::BuildAll);
            parser.AddProcessor(TPDF_ObjectIDMarker(page));
            parser.ParseAll();
        }
        state.ResumeTiming();
        const uint64_t before = VX_AllocationCount();
        TPDF_RepairTrapsProcessor repair(GLOB_Object(), GLOB_Object(), GLOB_Object(), page);
        {
            CPDE_ElementParser parser(page, CPDE_ElementParser::BuildAll);
            const int32_t index =
                parser.AddProcessor(TPDF_VerifyObjectsProcessor(GLOB_Object(), GLOB_Object(), GLOB_Object(), page));
            parser.ParseAll();
            parser.GetProcessors().QueryResult(repair, index);
        }
        // A renumbered page always takes the repair pass here.
        TPDF_ObjectIDMap map;
        map.Add(1, 1);
        map.Add(3, 2);
        repair.SetIDMap(map);
        CPDE_ElementParser parser(page, CPDE_ElementParser::BuildAll);
        parser.AddProcessor(repair);
        parser.ParseAll();
        allocations += VX_AllocationCount() - before;
    }
    Finish(state, allocations);
}
BENCHMARK(BM_VerifyAndRepair)->Unit(benchmark::kMillisecond);

// A page of 20,000 glyphs: 2,000 lines of two strings of five glyphs, in
// black and in cyan, with word gaps between them.
constexpr int kGlyphLines = 2'000;
constexpr double kGlyphs = 10.0 * kGlyphLines;

std::string GlyphPageContent()
{
    std::string content;
    for (int line = 0; line < kGlyphLines; ++line)
        content += "BT /F1 9 Tf 10 " + std::to_string(10 + line % 80 * 9) +
                   " Td 0 0 0 1 k [(Hello) -300 (World)] TJ 1 0 0 0 k 0 -4 Td (again) Tj ET\n";
    return content;
}

// The content as a one-page file over the bench page's font and form.
std::string PagePdf(const std::string& content)
{
    std::string pdf = "%PDF-1.4\n";
    std::string xref;
    int count = 0;
    const auto add = [&](const std::string& body) {
        char line[32];
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", pdf.size());
        xref += line;
        pdf += std::to_string(++count) + " 0 obj\n" + body + "\nendobj\n";
    };
    add("<< /Type /Catalog /Pages 2 0 R >>");
    add("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    add(std::string("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 ") +
        VX_kBenchPageFont + " >> /XObject << /Fm 5 0 R >> >> /Contents 4 0 R >>");
    add("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream");
    std::string form = VX_kBenchPageFormDict;
    form.insert(form.size() - 2, " /Length " + std::to_string(std::string(VX_kBenchPageFormContent).size()));
    add(form + "\nstream\n" + VX_kBenchPageFormContent + "\nendstream");
    const size_t start = pdf.size();
    pdf += "xref\n0 " + std::to_string(count + 1) + "\n0000000000 65535 f \n" + xref;
    pdf += "trailer\n<< /Size " + std::to_string(count + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(start) + "\n%%EOF\n";
    return pdf;
}

struct RacePage {
    std::string content;
    std::string path;
    double elements = 0.0;
};

const RacePage& ContentRacePage()
{
    static const RacePage page{Page().content.bytes, VX_WriteTemporaryPdf(PagePdf(Page().content.bytes), "tpdf_proc"),
                               kElements};
    return page;
}

const RacePage& GlyphRacePage()
{
    static const std::string content = GlyphPageContent();
    static const RacePage page{content, VX_WriteTemporaryPdf(PagePdf(content), "tpdf_glyphs"), kGlyphs};
    return page;
}

TENG_TrapSettings OverprintSettings()
{
    TENG_TrapSettings settings;
    settings.colorantNames = {"Cyan", "Magenta", "Yellow", "Black"};
    settings.colorantSettings.resize(4);
    settings.colorantSettings[3].treatAsBlack = true;
    settings.blackColorLimit = 0.95;
    settings.blackFontSizeOverprintLimit = 12;
    settings.blackStrokeWidthOverprintLimit = 2;
    settings.blackFillOverprint = true;
    settings.blackBitmapOverprint = true;
    return settings;
}

// One processor over the page per round, raced against `mutool clean`.
template <typename Processor>
void RaceProcessor(benchmark::State& state, const RacePage& race, const Processor& processor)
{
    uint64_t allocations = 0;
    int64_t rounds = 0;
    const std::string out = race.path + ".clean.pdf";
    const std::string command = "mutool clean '" + race.path + "' '" + out + "' > /dev/null 2>&1";
    VX_RaceReference(
        state,
        [&] {
            const BenchPage& bench = Page();
            const GLOB_Object dict = bench.content.doc.NewDict(0, true);
            dict.PutCopied("Type", bench.content.doc.NewName("Page"));
            dict.GetImpl()->DictPut(dict, "Resources", bench.content.resources);
            dict.GetImpl()->DictPut(dict, "Contents",
                                    bench.content.doc.NewStream(GLOB_StreamData(race.content),
                                                                bench.content.doc.NewDict(0)));
            const CPDF_Page page(dict);
            const uint64_t before = VX_AllocationCount();
            CPDE_ElementParser parser(page, CPDE_ElementParser::BuildAll);
            parser.AddProcessor(processor);
            parser.ParseAll();
            allocations += VX_AllocationCount() - before;
            ++rounds;
        },
        [&] {
            if (VX_HaveMutool() && std::system(command.c_str()) != 0)
                state.SkipWithError("mutool clean failed");
        },
        "mutool_clean");
    std::remove(out.c_str());
    const double elements = race.elements * static_cast<double>(rounds);
    state.counters["elements_per_s"] =
        state.counters["ms"] > 0 ? race.elements / (state.counters["ms"] / 1e3) : 0.0;
    state.counters["allocs_per_element"] = elements > 0 ? static_cast<double>(allocations) / elements : 0.0;
}

void BM_FlattenWords(benchmark::State& state) { RaceProcessor(state, ContentRacePage(), TPDF_FlattenProcessor(2)); }
void BM_FlattenWordsGlyphs(benchmark::State& state)
{
    RaceProcessor(state, GlyphRacePage(), TPDF_FlattenProcessor(2));
}
void BM_Overprint(benchmark::State& state)
{
    RaceProcessor(state, ContentRacePage(), TPDF_OverprintProcessor(OverprintSettings(), false));
}
void BM_OverprintGlyphs(benchmark::State& state)
{
    RaceProcessor(state, GlyphRacePage(), TPDF_OverprintProcessor(OverprintSettings(), false));
}
BENCHMARK(BM_FlattenWords)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlattenWordsGlyphs)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Overprint)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OverprintGlyphs)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
