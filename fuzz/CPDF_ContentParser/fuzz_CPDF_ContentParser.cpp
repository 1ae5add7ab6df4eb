// Content streams parsed over fixed resources (an Indexed colour space, a
// coloured pattern, an ExtGState, a simple font with widths and a Type 3
// font whose glyph procedures show text in that font again). The first byte
// picks the parser options (bit 0: paths and text tracked, or neither) and
// the size of the chunks the content comes in (the other bits); the rest is
// the content. Every text-show record is walked, measured and written, each
// of its first glyphs turned into content (outline and paint operators, or
// its glyph procedure) and that content parsed; every inline image is
// written back.
// Every run must end at the end of the data or in a coded exception of the
// content module (1128xxx) or the object layer (1151xxx), without a FATAL
// log; anything else aborts.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "CPDF/content/CPDF_ContentParser.h"
#include "CPDF/content/CPDF_ContentWriter.h"
#include "CPDF/image/CPDF_InlineImage.h"
#include "CPDF/resource/CPDF_ResourcesDict.h"
#include "CPDF/content/CPDF_TextString.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_Log.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "GRPH/GRPH_Path.h"
#include "../FuzzChunkedStream.h"
#include "../FuzzStreams.h"

namespace {

const char* const kResources =
    "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica /FirstChar 32 /LastChar 66 "
    "/Widths [250 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 500 600] >> >> "
    "/ColorSpace << /CS0 [/Indexed /DeviceRGB 1 <000000FFFFFF>] >> "
    "/Pattern << /P0 << /PatternType 2 /Shading << /ShadingType 2 /ColorSpace /DeviceRGB "
    "/Coords [0 0 1 0] /Function << /FunctionType 2 /Domain [0 1] /N 1 >> >> >> >> "
    "/ExtGState << /GS0 << /LW 7 /D [[2 1] 0] >> >> >>";

// Added to the Font resources as F3: procedures that fill, stroke, clip and
// show text in F3 itself (a nested glyph is not followed here).
const char* const kType3 =
    "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] /FontMatrix [0.001 0 0 0.001 0 0] "
    "/FirstChar 65 /LastChar 67 /Widths [600 700 800] /Encoding << /Differences [32 /space 65 /A /B /C] >> "
    "/CharProcs << /A << /FuzzStream (600 0 d0 0 0 500 500 re f) >> "
    "/B << /FuzzStream (700 0 0 0 700 700 d1 20 w 0 0 m 700 700 l S 0 0 100 100 re W n) >> "
    "/C << /FuzzStream (800 0 d0 BT /F3 100 Tf (A) Tj ET) >> /space << /FuzzStream (250 0 d0) >> >> >>";

void CheckCode(const GLIB_Exception& e)
{
    const int block = e.GetCode() / 1000;
    if (block != 1128 && block != 1151)
        std::abort();
}

void Handler(unsigned level, const wchar_t*, const char*, int)
{
    if (level == GLIB_LOG_FATAL)
        std::abort();
}

struct Fixture {
    GLOB_Doc doc;
    GLOB_Object resources;
    Fixture() : doc(new GLOB_Memory_Impl())
    {
        doc.Create("%PDF-1.4", 0);
        resources = doc.ParseObject(kResources, 0);
        resources.Get("Font").PutCopied("F3", VX_FuzzWithStreams(doc, doc.ParseObject(kType3, 0)));
    }
};

// The first glyphs of the record as content, each parsed to its end.
void GlyphsToContent(const CPDF_ContentParser& parser, const CPDF_TextString& record)
{
    int glyphs = 0;
    for (CPDF_TextString::GlyphIterator it(record); it.HasGlyph() && glyphs < 8; it.Next(), ++glyphs) {
        try {
            CPDF_ContentParser glyph(parser.GetOptions());
            it.GlyphToContent(record.GetGraphicsStateRef(), parser.GetResources().GetDictionary(), CPDF_TextState(),
                              glyph, nullptr);
            for (int n = 0; n < 1000 && glyph.ParseNextOperator(); ++n) {
            }
        } catch (const GLIB_Exception& e) {
            // 1170: a font program that cannot be found for an outline.
            if (e.GetCode() / 1000 != 1170)
                CheckCode(e);
        }
    }
}

void Exercise(const CPDF_ContentParser& parser)
{
    const int32_t code = parser.GetOperatorCode();
    if (code == 58 || code == 59 || code == 72 || code == 73) {
        const CPDF_TextString& record = parser.GetTextString();
        try {
            (void)record.GetText();
        } catch (const GLIB_Exception& e) {
            CheckCode(e);
        }
        (void)record.GetBoundingBox(true);
        GlyphsToContent(parser, record);
        GLOB_StreamData out(GLOB_Object(), GLOB_Object(), 0);
        CPDF_ContentWriter writer(out);
        record.Write(writer);
        writer.Close();
    } else if (code == 30 && !parser.GetInlineImage().IsNull()) {
        CPDF_ResourcesDict resources;
        GLOB_StreamData out(GLOB_Object(), GLOB_Object(), 0);
        CPDF_ContentWriter writer(out);
        try {
            parser.GetInlineImage().Write(writer, resources);
        } catch (const GLIB_Exception& e) {
            CheckCode(e);
        }
        writer.Close();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Fixture fixture;
    GLIB_SetLogHandler(Handler);
    if (size == 0)
        return 0;
    const int32_t options = (data[0] & 1) != 0 ? 3 : 0;
    const GLOB_StreamData content = VX_FuzzChunkedData(std::string(reinterpret_cast<const char*>(data + 1), size - 1),
                                                       VX_FuzzChunkSize(static_cast<uint8_t>(data[0] >> 1)));
    CPDF_ContentParser parser(options);
    try {
        parser.Begin(content, fixture.resources);
    } catch (const GLIB_Exception& e) {
        CheckCode(e);
        return 0;
    }
    for (int operators = 0; operators < 20000; ++operators) {
        try {
            if (!parser.ParseNextOperator())
                break;
            Exercise(parser);
        } catch (const GLIB_Exception& e) {
            CheckCode(e);
            // Parser errors go on with the next token; other failures end.
            if (e.GetCode() != 1128037)
                break;
        }
    }
    return 0;
}
