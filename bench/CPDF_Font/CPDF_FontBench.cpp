// Turns 5,000 shown glyphs of three PDF fonts (Helvetica found through the
// name map, Times-Roman likewise, an embedded DejaVu TrueType) into outline
// paths through the font handle: decoding, advance and outline under the
// text rendering matrix; and the same glyphs made into path objects: each
// glyph written as content through GlyphToContent and parsed by a content
// parser building paths. The FreeType floor loads and decomposes the same
// number of glyphs with FreeType alone; the outline pass also runs beside it
// alternately in the same run. Items processed are glyphs.
#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "CPDF/content/CPDF_ContentParser.h"
#include "CPDF/font/CPDF_Font.h"
#include "CPDF/font/CPDF_FontFile.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "GRPH/GRPH_Matrix.h"
#include "GRPH/GRPH_Path.h"
#include "bench/support/VX_MutoolRace.h"

namespace {

constexpr int kGlyphs = 5000;
const char* const kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::string Text()
{
    std::string text;
    for (int i = 0; text.size() < kGlyphs / 3 + 1; ++i)
        text += static_cast<char>(33 + i % 94);
    return text;
}

std::vector<CPDF_Font> MakeFonts(GLOB_Doc& doc)
{
    std::vector<CPDF_Font> fonts;
    fonts.emplace_back(doc.ParseObject("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>", 0));
    fonts.emplace_back(
        doc.ParseObject("<< /Type /Font /Subtype /Type1 /BaseFont /Times-Roman /Encoding /WinAnsiEncoding >>", 0));
    std::ifstream in(kDejaVu, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const CPDF_FontFile file(2, doc.NewStream(GLOB_StreamData(bytes, 1u << 30), doc.ParseObject("<< >>", 0)));
    CPDF_FontDescriptor descriptor(900, 700, -200, CPDF_FontDescriptor::kNonsymbolic, GRPH_Rect(0, 0, 1000, 1000),
                                   "DejaVuSans", 0, 80, &doc);
    descriptor.SetFontFile(file);
    const GLOB_Object tt = doc.ParseObject("<< /Type /Font /Subtype /TrueType /BaseFont /DejaVuSans >>", 0);
    tt.PutCopied("FontDescriptor", descriptor);
    fonts.emplace_back(tt);
    return fonts;
}

// One pass: every glyph's outline under its text matrix.
void GlyphsToPaths(std::vector<CPDF_Font>& fonts, const std::string& text, GRPH_Path& path)
{
    int done = 0;
    for (std::size_t f = 0; f < fonts.size(); ++f) {
        CPDF_DecodedString chars;
        fonts[f].DecodeString(text, chars);
        GRPH_Matrix matrix(12, 0, 0, 12, 72, 700);
        for (std::uint32_t i = 0; i < chars.GetCount() && done < kGlyphs; ++i, ++done) {
            path.Clear();
            fonts[f].GetGlyphOutline(chars[i], matrix, path);
            matrix.Translate(fonts[f].GetCharAdvance(chars[i], 0, 0).x, 0);
        }
    }
    benchmark::DoNotOptimize(path.GetPointCount());
}

void BM_FontGlyphsToPaths(benchmark::State& state)
{
    GLOB_Doc doc = GLOB_NewMemoryDoc();
    std::vector<CPDF_Font> fonts = MakeFonts(doc);
    const std::string text = Text();
    GRPH_Path path;
    for (auto _ : state)
        GlyphsToPaths(fonts, text, path);
    state.SetItemsProcessed(state.iterations() * kGlyphs);
}
BENCHMARK(BM_FontGlyphsToPaths)->Unit(benchmark::kMillisecond);

void BM_FontGlyphsToPathObjects(benchmark::State& state)
{
    GLOB_Doc doc = GLOB_NewMemoryDoc();
    std::vector<CPDF_Font> fonts = MakeFonts(doc);
    const GLOB_Object resources = doc.NewDict();
    const std::string text = Text();
    CPDF_ContentParser parser(CPDF_CPO_BuildPaths);
    int points = 0;
    for (auto _ : state) {
        int done = 0;
        for (std::size_t f = 0; f < fonts.size(); ++f) {
            CPDF_DecodedString chars;
            fonts[f].DecodeString(text, chars);
            CPDF_GraphicsState gs;
            CPDF_TextState& ts = gs.GetTextState();
            ts.SetFont(fonts[f]);
            ts.SetFontSize(12);
            GRPH_Matrix tm(1, 0, 0, 1, 72, 700);
            for (std::uint32_t i = 0; i < chars.GetCount() && done < kGlyphs; ++i, ++done) {
                ts.SetTextMatrix(tm);
                fonts[f].GlyphToContent(chars[i], resources, gs, CPDF_TextState(), parser, nullptr);
                while (parser.ParseNextOperator())
                    points += parser.GetCurrentPath().GetPointCount() > 0;
                tm.e += fonts[f].GetCharAdvance(chars[i], 0, 0).x * 12;
            }
        }
        benchmark::DoNotOptimize(points);
    }
    state.SetItemsProcessed(state.iterations() * kGlyphs);
}
BENCHMARK(BM_FontGlyphsToPathObjects)->Unit(benchmark::kMillisecond);

int MoveTo(const FT_Vector*, void* user) { return ++*static_cast<int*>(user), 0; }
int LineTo(const FT_Vector*, void* user) { return ++*static_cast<int*>(user), 0; }
int ConicTo(const FT_Vector*, const FT_Vector*, void* user) { return ++*static_cast<int*>(user), 0; }
int CubicTo(const FT_Vector*, const FT_Vector*, const FT_Vector*, void* user)
{
    return ++*static_cast<int*>(user), 0;
}

// The floor: the same number of glyphs loaded unscaled and decomposed.
struct FreeTypeFloor {
    FT_Library library = nullptr;
    std::vector<FT_Face> faces;
    FreeTypeFloor()
    {
        FT_Init_FreeType(&library);
        for (const char* path : {"/usr/share/fonts/type1/urw-base35/NimbusSans-Regular.t1",
                                 "/usr/share/fonts/type1/urw-base35/NimbusRoman-Regular.t1", kDejaVu}) {
            FT_Face face;
            if (FT_New_Face(library, path, 0, &face) == 0)
                faces.push_back(face);
        }
    }
    ~FreeTypeFloor()
    {
        for (FT_Face face : faces)
            FT_Done_Face(face);
        FT_Done_FreeType(library);
    }
    void Pass(int* segments) const
    {
        const FT_Outline_Funcs funcs = {MoveTo, LineTo, ConicTo, CubicTo, 0, 0};
        int done = 0;
        for (FT_Face face : faces)
            for (int i = 0; i <= kGlyphs / 3 && done < kGlyphs; ++i, ++done) {
                FT_Load_Glyph(face, FT_Get_Char_Index(face, 33 + i % 94), FT_LOAD_NO_SCALE);
                FT_Outline_Decompose(&face->glyph->outline, &funcs, segments);
            }
    }
};

void BM_FreeTypeFloor(benchmark::State& state)
{
    const FreeTypeFloor floor;
    int segments = 0;
    for (auto _ : state) {
        floor.Pass(&segments);
        benchmark::DoNotOptimize(segments);
    }
    state.SetItemsProcessed(state.iterations() * kGlyphs);
}
BENCHMARK(BM_FreeTypeFloor)->Unit(benchmark::kMillisecond);

// Glyphs to paths through the font handles, each round beside one pass of
// the floor (VX_RaceReference: "x_freetype" is the median per-round ratio).
void BM_FontGlyphsToPathsVsFreeType(benchmark::State& state)
{
    GLOB_Doc doc = GLOB_NewMemoryDoc();
    std::vector<CPDF_Font> fonts = MakeFonts(doc);
    const std::string text = Text();
    GRPH_Path path;
    const FreeTypeFloor floor;
    int segments = 0;
    VX_RaceReference(
        state, [&] { GlyphsToPaths(fonts, text, path); },
        [&] {
            floor.Pass(&segments);
            benchmark::DoNotOptimize(segments);
        },
        "freetype");
    state.counters["glyphs"] = kGlyphs;
}
BENCHMARK(BM_FontGlyphsToPathsVsFreeType)->Iterations(15)->Unit(benchmark::kMillisecond);

}  // namespace
