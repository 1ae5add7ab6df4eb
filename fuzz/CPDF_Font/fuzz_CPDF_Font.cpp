// Builds a font from a font dictionary written as object text, checks and
// dumps it, then decodes, measures and outlines a string with it, and turns
// each glyph into content (outline and paint operators, or a Type 3 glyph
// procedure) that a content parser reads to its end. The input
// is the dictionary, a line "%%", and the bytes of the shown string.
// Dictionaries holding a FuzzStream string become streams with those bytes,
// so that embedded programs and width arrays of every shape are reached.
// Every run must end normally or in a coded exception of the content module
// (1128xxx), the object layer (1151xxx), the file layer (1158xxx) or the font
// module (1170xxx).

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "CPDF/content/CPDF_ContentParser.h"
#include "CPDF/font/CPDF_Font.h"
#include "GLIB/GLIB_FatalException.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_Log.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "../FuzzStreams.h"
#include "GRPH/GRPH_Matrix.h"
#include "GRPH/GRPH_Path.h"

namespace {

[[noreturn]] void Fail(int line)
{
    std::fprintf(stderr, "fuzz_CPDF_Font: unexpected outcome at line %d\n", line);
    std::abort();
}

void CheckCode(const GLIB_Exception& e)
{
    const int block = e.GetCode() / 1000;
    // 1158: a located font file that cannot be opened (another process may
    // hold a lock on a shared system font).
    if (block != 1128 && block != 1151 && block != 1158 && block != 1170) {
        std::fprintf(stderr, "fuzz_CPDF_Font: exception %d: %s\n", e.GetCode(), e.GetNarrowMessage().c_str());
        Fail(__LINE__);
    }
}

template <typename F>
void Guarded(F f)
{
    try {
        f();
    } catch (const GLIB_Exception& e) {
        CheckCode(e);
    }
}

void NoLog(unsigned, const wchar_t*, const char*, int) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (GLIB_SetLogHandler(&NoLog), true);
    (void)quiet;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t mark = input.find("\n%%\n");
    const std::string text = input.substr(0, mark);
    const std::string shown = mark == std::string::npos ? std::string("Ab c") : input.substr(mark + 4, 4096);

    GLOB_Doc doc = GLOB_NewMemoryDoc();
    GLOB_Object dict;
    try {
        dict = VX_FuzzWithStreams(doc, doc.ParseObject(text.c_str(), 0), 0);
    } catch (const GLIB_Exception& e) {
        CheckCode(e);
        return 0;
    }
    CPDF_Font font;
    try {
        font = CPDF_Font(dict);
    } catch (const GLIB_Exception& e) {
        CheckCode(e);
        return 0;
    }
    CPDF_FontCore& core = *font.GetCore();
    Guarded([&] {
        std::string message;
        core.Validate(&message);
    });
    Guarded([&] {
        std::ostringstream out;
        core.Dump(out);
    });
    Guarded([&] { core.GetNameHash(); });
    Guarded([&] { core.GetFontName(); });
    Guarded([&] {
        double v = 0, h = 0;
        core.GetStemWidths(v, h);
    });
    Guarded([&] { core.GetFontBBox(); });
    Guarded([&] { core.HasFontProgram(); });
    CPDF_DecodedString chars;
    Guarded([&] { core.DecodeString(shown, chars); });
    Guarded([&] { core.GetStringAdvance(shown, 0.1, 0.2); });
    for (std::uint32_t i = 0; i < chars.GetCount() && i < 64; ++i) {
        Guarded([&] { core.GetCharAdvance(chars[i], 0.1, 0.2); });
        Guarded([&] { core.IsBlankGlyph(chars[i]); });
        Guarded([&] {
            GRPH_Path path;
            core.GetGlyphOutline(chars[i], GRPH_Matrix(12, 0, 0, 12, 0, 0), path);
        });
        Guarded([&] {
            CPDF_GraphicsState state;
            state.GetTextState().SetFont(font);
            state.GetTextState().SetFontSize(12);
            state.GetTextState().SetRenderMode(static_cast<int32_t>(i % 8));
            CPDF_ContentParser parser(3);
            font.GlyphToContent(chars[i], doc.NewDict(), state, CPDF_TextState(), parser, nullptr);
            // Text shown by a glyph procedure is not followed into further
            // procedures here; the parse itself is bounded by its bytes.
            for (int n = 0; n < 4096 && parser.ParseNextOperator(); ++n) {
            }
        });
    }
    Guarded([&] { core.GetCharsAdvance(chars, 0, 0); });
    return 0;
}
