// Page content parsed into elements, passed through the blend detector and
// written back by a content rewriter, as the trapping operations rewrite a
// page. The first byte picks the detector's mode (bits 0-1, 3 meaning no
// detector) and whether forms, Type 3 text and patterns are flattened (bit
// 2); the rest is the content, over resources with a form, a tiling
// pattern, a Type 3 font (one glyph a bitmap, one a filled path), a standard font, a shading and marked-content
// properties. The rewritten content is parsed again. Every run must end at
// the end of the data or in a coded exception of the content module
// (1128xxx), the object layer (1151xxx), the file layer (1158xxx) or the
// font layer (1170xxx), without a FATAL log; anything else aborts. The one
// FATAL allowed is the content writer's refusal of a colour of a family it
// cannot write: it ends the rewrite with the fatal exception. A Pattern
// colour space with no pattern selected (which content may paint with) is
// written as it stood, with a warning, never so.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "CPDE/CPDE_BlendDetectorProcessor.h"
#include "CPDE/CPDE_ContentRewriter.h"
#include "CPDE/CPDE_ElementParser.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_FatalException.h"
#include "GLIB/GLIB_Log.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/stream/GLOB_StreamData.h"

#include "../FuzzContentResources.h"

namespace {

const char* const kResources =
    "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> "
    "/T3 << /Type /Font /Subtype /Type3 /FontBBox [0 0 100 100] /FontMatrix [0.01 0 0 0.01 0 0] /FirstChar 97 "
    "/LastChar 100 /Widths [100 50 70 80] /Encoding << /Type /Encoding /Differences [97 /a /b /c /d] >> >> >> "
    "/ColorSpace << /CS0 [/Pattern /DeviceRGB] /CS1 [/Separation /All /DeviceCMYK << /FunctionType 2 "
    "/Domain [0 1] /C0 [0 0 0 0] /C1 [1 1 1 1] /N 1 >>] >> "
    "/Shading << /Sh << /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 1 0] "
    "/Function << /FunctionType 2 /Domain [0 1] /N 1 >> >> >> "
    "/Properties << /Pr << /K 1 >> /Cv << /CepsDataValidation true >> >> "
    "/ExtGState << /GS0 << /LW 7 /OP true /OPM 1 >> >> >>";

void Handler(unsigned level, const wchar_t*, const char*, int)
{
    if (level == GLIB_LOG_FATAL)
        std::abort();
}

struct Fixture : VX_FuzzContentResources {
    Fixture() : VX_FuzzContentResources(kResources)
    {
        const GLOB_Object xobjects = doc.NewDict(0, false);
        Put(xobjects, "Fm", Stream("0 0 m 5 5 l S 1 0 0 rg 0 0 3 3 re f /Pr BMC 1 1 1 1 re f EMC",
                                   "<< /Type /XObject /Subtype /Form /BBox [0 0 10 10] /Matrix [2 0 0 2 1 1] "
                                   "/Resources << /ProcSet [/PDF /ImageC] >> >>"));
        Put(xobjects, "Im", Stream("\x01\x02\x03\x04", "<< /Type /XObject /Subtype /Image /Width 2 /Height 2 "
                                                       "/BitsPerComponent 8 /ColorSpace /DeviceGray >>"));
        Put(resources, "XObject", xobjects);
        const GLOB_Object patterns = doc.NewDict(0, false);
        Put(patterns, "P0", Stream("0 0 2 2 re f", "<< /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 4 4] "
                                                   "/XStep 5 /YStep 5 /Resources << >> >>"));
        Put(resources, "Pattern", patterns);
        const GLOB_Object procs = doc.NewDict(0, false);
        Put(procs, "a", Stream("100 0 d0 0 0 50 50 re f", "<< >>"));
        Put(procs, "b", Stream("50 0 0 0 50 50 d1 0 0 m 50 50 l S", "<< >>"));
        // A bitmap glyph, written back as text.
        Put(procs, "c", Stream("70 0 0 0 70 70 d1 0 0 70 70 re W n q 70 0 0 70 0 0 cm BI /IM true /W 2 /H 2 /BPC 1 /F /AHx "
                               "ID 40C0> EI Q", "<< >>"));
        // A glyph that fills a path, written back as text too.
        Put(procs, "d", Stream("80 0 0 0 80 80 d1 0.5 0 0 0.5 0 0 cm 0 0 160 160 re f", "<< >>"));
        Put(resources.Get("Font").Get("T3"), "CharProcs", procs);
    }
};

void Rewrite(Fixture& fixture, const GLOB_StreamData& content, uint8_t selector, GLOB_StreamData& output)
{
    CPDE_ElementParser parser(content, fixture.resources, CPDE_ElementParser::BuildAll);
    if (selector & 4)
    {
        parser.SetFormPredicate(CPDE_ElementParser::FlattenAll());
        parser.SetTextPredicate(CPDE_ElementParser::FlattenAll());
        parser.SetPatternPredicate(CPDE_ElementParser::FlattenAll());
    }
    const uint32_t mode = selector & 3;
    if (mode != 3)
        parser.AddProcessor(CPDE_BlendDetectorProcessor(mode));
    CPDE_ContentRewriter rewriter(output, fixture.doc.NewDict(0, true), CPDE_ContentRewriter::ResourceOptions);
    for (int elements = 0; elements < 20000 && parser.Next(); ++elements)
    {
        CPDE_Element element = parser.Current();
        rewriter.ProcessElement(element);
    }
    rewriter.Finish();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Fixture fixture;
    GLIB_SetLogHandler(Handler);
    if (size == 0)
        return 0;
    const GLOB_StreamData content(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    try
    {
        GLOB_StreamData output(GLOB_Object(), GLOB_Object(), 0);
        Rewrite(fixture, content, data[0], output);
        // What was written reads back.
        CPDE_ElementParser again(output, fixture.resources, CPDE_ElementParser::BuildAll);
        for (int elements = 0; elements < 40000 && again.Next(); ++elements)
            (void)again.Current();
    }
    catch (const GLIB_Exception& e)
    {
        VX_FuzzCheckContentCode(e);
    }
    catch (const GLIB_FatalException&)
    {
        // Only the unwritable colour gets here (Handler).
    }
    return 0;
}
