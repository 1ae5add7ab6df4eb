// Opens a face over any bytes and loads, outlines and measures every glyph
// (up to 4096) under a rotated matrix, then asks every name and code lookup.
// Every run must end in a face or an exception of the font module's block
// (1170xxx).
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "FONT/FONT_FontFusionFace.h"
#include "FONT/FONT_WordTable.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_Log.h"
#include "GRPH/GRPH_Matrix.h"
#include "GRPH/GRPH_Path.h"
#include "GRPH/GRPH_Point.h"

namespace {

void Quiet(unsigned, const wchar_t*, const char*, int) {}

void CheckCode(const GLIB_Exception& e)
{
    if (e.GetCode() / 1000 != 1170)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    GLIB_SetLogHandler(Quiet);
    std::unique_ptr<FONT_FontFusionFace> face;
    try {
        face.reset(new FONT_FontFusionFace(data, size, "Fuzz"));
    } catch (const GLIB_Exception& e) {
        CheckCode(e);
        return 0;
    }
    const GRPH_Matrix matrix(8.66, 5.0, -5.0, 8.66, 1.0, 2.0);
    const std::uint32_t count = face->GetGlyphCount();
    for (std::uint32_t g = 0; g < count && g < 4096; ++g) {
        try {
            face->LoadGlyph(static_cast<std::uint16_t>(g), matrix);
            GRPH_Path path;
            face->GetGlyphPath(path);
            face->GetMetrics();
        } catch (const GLIB_Exception& e) {
            CheckCode(e);
        }
    }
    try {
        face->HasHorizontalMetrics();
    } catch (const GLIB_Exception& e) {
        CheckCode(e);
    }
    FONT_WordTable table;
    face->GetEncoding(FONT_EK_BuiltIn, table);
    face->ConvertIdsToIndexes(table);
    for (unsigned code = 0; code < 256; ++code) {
        const std::uint16_t id = face->GetGlyphIdByCode(static_cast<std::uint16_t>(code));
        face->GetGlyphNameById(id);
        face->GetGlyphIndexById(static_cast<std::uint16_t>(code + 389));
    }
    face->GetGlyphIdByName("A");
    face->LoadGlyph(0, GRPH_Matrix(0, 0, 0, 1, 0, 0));
    return 0;
}
