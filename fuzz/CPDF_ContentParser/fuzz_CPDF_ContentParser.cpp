// Content streams parsed over fixed resources (an Indexed colour space, a
// coloured pattern, an ExtGState and a simple font with widths). The first
// byte picks the parser options (paths and text tracked, or neither); the
// rest is the content. Every text-show record is walked, measured and
// written, every inline image written back.
// Every run must end at the end of the data or in a coded exception of the
// content module (1128xxx) or the object layer (1151xxx), without a FATAL
// log; anything else aborts.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "CPDF/CPDF_ContentParser.h"
#include "CPDF/CPDF_ContentWriter.h"
#include "CPDF/CPDF_InlineImage.h"
#include "CPDF/CPDF_ResourcesDict.h"
#include "CPDF/CPDF_TextString.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_Log.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Memory_Impl.h"
#include "GLOB/GLOB_StreamData.h"
#include "GRPH/GRPH_Path.h"

namespace {

const char* const kResources =
    "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica /FirstChar 32 /LastChar 66 "
    "/Widths [250 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 500 600] >> >> "
    "/ColorSpace << /CS0 [/Indexed /DeviceRGB 1 <000000FFFFFF>] >> "
    "/Pattern << /P0 << /PatternType 2 /Shading << /ShadingType 2 /ColorSpace /DeviceRGB "
    "/Coords [0 0 1 0] /Function << /FunctionType 2 /Domain [0 1] /N 1 >> >> >> >> "
    "/ExtGState << /GS0 << /LW 7 /D [[2 1] 0] >> >> >>";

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
    }
};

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
    const GLOB_StreamData content(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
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
