// Loads and outlines 5,000 glyphs of three fonts (URW Type 1, URW OpenType
// CFF, DejaVu TrueType) through FONT_FontFusionFace, and the same glyphs
// through FreeType alone (FT_Load_Glyph unscaled plus FT_Outline_Decompose)
// as the reference, alternately in the same run.
#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <memory>
#include <string>
#include <vector>

#include "FONT/FONT_FaceBase.h"
#include "FONT/FONT_FontFusionFace.h"
#include "GFIL/GFIL_FileSpec.h"
#include "GRPH/GRPH_Matrix.h"
#include "GRPH/GRPH_Path.h"
#include "GRPH/GRPH_Point.h"
#include "bench/support/VX_MutoolRace.h"

namespace {

const char* const kFonts[] = {
    "/usr/share/fonts/type1/urw-base35/NimbusSans-Regular.t1",
    "/usr/share/fonts/opentype/urw-base35/NimbusRoman-Regular.otf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};
constexpr int kGlyphs = 5000;

// The glyph indexes to load: 5,000 spread over the three fonts.
int GlyphsOfFont(int font)
{
    return kGlyphs / 3 + (font < kGlyphs % 3 ? 1 : 0);
}

int MoveTo(const FT_Vector*, void* user) { return ++*static_cast<int*>(user), 0; }
int LineTo(const FT_Vector*, void* user) { return ++*static_cast<int*>(user), 0; }
int ConicTo(const FT_Vector*, const FT_Vector*, void* user) { return ++*static_cast<int*>(user), 0; }
int CubicTo(const FT_Vector*, const FT_Vector*, const FT_Vector*, void* user)
{
    return ++*static_cast<int*>(user), 0;
}

// The same fonts opened by FreeType alone.
struct FreeTypeFaces {
    FT_Library library = nullptr;
    std::vector<FT_Face> faces;
    FreeTypeFaces()
    {
        FT_Init_FreeType(&library);
        for (const char* path : kFonts) {
            FT_Face face;
            if (FT_New_Face(library, path, 0, &face) == 0)
                faces.push_back(face);
        }
    }
    ~FreeTypeFaces()
    {
        for (FT_Face face : faces)
            FT_Done_Face(face);
        FT_Done_FreeType(library);
    }
    // One pass: the glyphs loaded unscaled and decomposed.
    void Pass(int* segments) const
    {
        const FT_Outline_Funcs funcs = {MoveTo, LineTo, ConicTo, CubicTo, 0, 0};
        for (std::size_t f = 0; f < faces.size(); ++f) {
            const long count = faces[f]->num_glyphs;
            for (int i = 0; i < GlyphsOfFont(static_cast<int>(f)); ++i) {
                FT_Load_Glyph(faces[f], static_cast<FT_UInt>(i % count), FT_LOAD_NO_SCALE);
                FT_Outline_Decompose(&faces[f]->glyph->outline, &funcs, segments);
            }
        }
    }
};

// Each round one pass of ours and one of FreeType's (VX_RaceReference:
// "x_freetype" is the median per-round ratio of CPU times).
void BM_FaceLoadAndOutline(benchmark::State& state)
{
    std::vector<std::unique_ptr<FONT_FaceBase>> faces;
    for (const char* path : kFonts)
        faces.emplace_back(FONT_FaceBase::NewFace(GFIL_FileSpec(path), path));
    const GRPH_Matrix matrix(10.39, 6.0, -6.0, 10.39, 3.0, 4.0);
    GRPH_Path path;
    const FreeTypeFaces reference;
    int segments = 0;
    VX_RaceReference(
        state,
        [&] {
            for (std::size_t f = 0; f < faces.size(); ++f) {
                const std::uint32_t count = faces[f]->GetGlyphCount();
                for (int i = 0; i < GlyphsOfFont(static_cast<int>(f)); ++i) {
                    faces[f]->LoadGlyph(static_cast<std::uint16_t>(i % count), matrix);
                    path.Clear();
                    faces[f]->GetGlyphPath(path);
                    benchmark::DoNotOptimize(faces[f]->GetMetrics());
                }
            }
            benchmark::DoNotOptimize(path.GetPointCount());
        },
        [&] {
            reference.Pass(&segments);
            benchmark::DoNotOptimize(segments);
        },
        "freetype");
    state.counters["glyphs"] = kGlyphs;
}
BENCHMARK(BM_FaceLoadAndOutline)->Iterations(15)->Unit(benchmark::kMillisecond);

}  // namespace
