// The content parser over a synthetic page of about a million operators,
// with paths and text tracked (options 3) and not (options 0), against the
// tokenizer alone on the same bytes; allocations per operator on a page of
// operators that keep nothing; glyphs walked per second.

#include <benchmark/benchmark.h>

#include "bench/support/VX_AllocCount.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>

#include "CPDF/content/CPDF_ContentParser.h"
#include "CPDF/content/CPDF_TextString.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "GLOB/syntax/GLOB_StreamLexer.h"

namespace {

const char* const kResources =
    "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica /FirstChar 32 /LastChar 126 "
    "/MissingWidth 500 >> >> /ColorSpace << /CS0 [/CalGray << /WhitePoint [0.9505 1 1.089] >>] >> >>";

// 25 operators, 9 glyphs.
const char* const kBlock = "q 1 0 0 1 10 10 cm 0.5 g 10 20 m 30 40 l 50 60 70 80 90 100 c h f Q "
                           "BT /F1 12 Tf 10 10 Td (Hello) Tj [(AB) -20 (C)] TJ 14 TL T* (D) ' ET "
                           "1 w 0 0 1 RG 5 5 10 10 re S 2 J\n";
constexpr int64_t kBlockOperators = 25;
constexpr int64_t kBlockGlyphs = 9;
constexpr int64_t kBlocks = 40'000;  // a million operators

// Operators that keep nothing: no path point, no saved state, no record;
// among them every colour operator, with device and named spaces.
const char* const kPlainBlock = "1 w 0.5 g 1 0 0 1 0 0 cm 2 J 0 j 10 M 1 0 0 rg 0 0 1 RG 0.2 i /F1 12 Tf "
                                "/DeviceRGB cs 0.1 0.2 0.3 sc /DeviceCMYK CS 0 0 0 1 SC 0 0 0 1 k 0.1 0.2 0.3 0.4 K "
                                "/CS0 cs 0.5 scn 0.25 sc 0.7 G\n";
constexpr int64_t kPlainOperators = 21;

struct Page {
    GLOB_Doc doc;
    GLOB_Object resources;
    std::string bytes;
    Page(const char* block, int64_t blocks) : doc(new GLOB_Memory_Impl())
    {
        doc.Create("%PDF-1.4", 0);
        resources = doc.ParseObject(kResources, 0);
        for (int64_t i = 0; i < blocks; ++i)
            bytes += block;
    }
};

const Page& MixedPage()
{
    static const Page page(kBlock, kBlocks);
    return page;
}

void BM_Parse(benchmark::State& state)
{
    const Page& page = MixedPage();
    const GLOB_StreamData data(page.bytes);
    int64_t operators = 0;
    for (auto _ : state) {
        CPDF_ContentParser parser(static_cast<int32_t>(state.range(0)));
        parser.Begin(data, page.resources);
        while (parser.ParseNextOperator())
            ++operators;
    }
    state.counters["operators_per_second"] =
        benchmark::Counter(static_cast<double>(operators), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Parse)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_LexOnly(benchmark::State& state)
{
    const Page& page = MixedPage();
    const GLOB_StreamData data(page.bytes);
    int64_t tokens = 0;
    for (auto _ : state) {
        GLOB_StreamLexer lexer(data);
        while (lexer.NextToken() != GLOB_LexEndOfData)
            ++tokens;
    }
    state.counters["operators_per_second"] = benchmark::Counter(
        static_cast<double>(state.iterations() * kBlocks * kBlockOperators), benchmark::Counter::kIsRate);
    benchmark::DoNotOptimize(tokens);
}
BENCHMARK(BM_LexOnly)->Unit(benchmark::kMillisecond);

void BM_AllocationsKeepingNothing(benchmark::State& state)
{
    static const Page page(kPlainBlock, 100'000);
    const GLOB_StreamData data(page.bytes);
    uint64_t allocations = 0;
    int64_t operators = 0;
    for (auto _ : state) {
        CPDF_ContentParser parser(static_cast<int32_t>(state.range(0)));
        parser.Begin(data, page.resources);
        // Warm up the parse's buffers, then count.
        for (int i = 0; i < 1000 && parser.ParseNextOperator(); ++i) {
        }
        const uint64_t before = VX_AllocationCount();
        int64_t n = 0;
        while (parser.ParseNextOperator())
            ++n;
        allocations += VX_AllocationCount() - before;
        operators += n;
    }
    state.counters["allocs_per_operator"] = static_cast<double>(allocations) / static_cast<double>(operators);
    state.counters["operators_per_second"] =
        benchmark::Counter(static_cast<double>(operators), benchmark::Counter::kIsRate);
    (void)kPlainOperators;
}
BENCHMARK(BM_AllocationsKeepingNothing)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_Glyphs(benchmark::State& state)
{
    const Page& page = MixedPage();
    const GLOB_StreamData data(page.bytes);
    int64_t glyphs = 0;
    double sum = 0;
    for (auto _ : state) {
        CPDF_ContentParser parser(3);
        parser.Begin(data, page.resources);
        while (parser.ParseNextOperator()) {
            const int32_t code = parser.GetOperatorCode();
            if (code != 58 && code != 59 && code != 72)
                continue;
            for (CPDF_TextString::GlyphIterator it(parser.GetTextString()); it.HasGlyph(); it.Next()) {
                sum += it.GetGlyphMatrix(true).e;
                ++glyphs;
            }
        }
    }
    benchmark::DoNotOptimize(sum);
    state.counters["glyphs_per_second"] = benchmark::Counter(static_cast<double>(glyphs), benchmark::Counter::kIsRate);
    (void)kBlockGlyphs;
}
BENCHMARK(BM_Glyphs)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
