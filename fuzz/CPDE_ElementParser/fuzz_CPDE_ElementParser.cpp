// Page content read by the element parser with every flattening on, over
// resources made to nest: a form that paints itself, coloured and uncoloured
// tiling patterns (one filling with itself), a Type 3 font whose glyphs show
// text in the same font (one is a bitmap, one fills a path), a standard font, a shading, an image, marked-content
// properties and an XObject of no known subtype. The first byte picks the
// parser options (bits 0-1) and the size of the chunks the content comes in
// (the other bits); the rest is the content. Every element is measured, once
// read with Next and once as a processor sees it under ParseAll.
// Every run must end at the end of the data or in a coded exception of the
// content module (1128xxx), the object layer (1151xxx), the file layer
// (1158xxx) or the font layer (1170xxx), without a FATAL log; anything else
// aborts.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "CPDE/CPDE_ElementParser.h"
#include "CPDE/CPDE_ElementProcessorBase.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_Log.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/stream/GLOB_StreamData.h"

#include "../FuzzChunkedStream.h"
#include "../FuzzContentResources.h"

namespace {

const char* const kResources =
    "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> "
    "/ColorSpace << /CS0 [/Pattern /DeviceRGB] /CS1 [/Separation /All /DeviceCMYK << /FunctionType 2 "
    "/Domain [0 1] /C0 [0 0 0 0] /C1 [1 1 1 1] /N 1 >>] >> "
    "/Shading << /Sh << /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 1 0] "
    "/Function << /FunctionType 2 /Domain [0 1] /N 1 >> >> >> "
    "/Properties << /Pr << /K 1 >> >> "
    "/ExtGState << /GS0 << /LW 7 >> >> >>";

const char* const kType3 =
    "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 100 100] /FontMatrix [0.01 0 0 0.01 0 0] /FirstChar 97 "
    "/LastChar 101 /Widths [100 50 100 70 80] /Encoding << /Type /Encoding /Differences [97 /a /b /c /d /e] >> >>";

void Handler(unsigned level, const wchar_t* text, const char*, int)
{
    if (level == GLIB_LOG_FATAL) {
        std::fprintf(stderr, "FATAL: %ls\n", text);
        std::abort();
    }
}

struct Fixture : VX_FuzzContentResources {
    Fixture() : VX_FuzzContentResources(kResources)
    {
        // Fm paints itself through resources of its own; Fp fills with a
        // pattern of its own resources, which are rebased when it is
        // painted under a transformation. (Rebasing copies the resources;
        // copies of cyclic resources would outlive every run.)
        const GLOB_Object xobjects = doc.NewDict(0, false);
        const GLOB_Object form = Stream("q 0 0 m 5 5 l S /Fm Do Q 1 0 0 rg 0 0 3 3 re f",
                                        "<< /Type /XObject /Subtype /Form /BBox [0 0 10 10] /Matrix [2 0 0 2 1 1] >>");
        const GLOB_Object formResources = doc.NewDict(0, true);
        const GLOB_Object formXObjects = doc.NewDict(0, false);
        Put(formXObjects, "Fm", form);
        Put(formResources, "XObject", formXObjects);
        Put(form, "Resources", formResources);
        Put(xobjects, "Fm", form);
        const GLOB_Object patterned =
            Stream("0 0 9 9 re /Pattern cs /Pq scn f", "<< /Type /XObject /Subtype /Form /BBox [0 0 10 10] >>");
        const GLOB_Object ownPatterns = doc.NewDict(0, false);
        Put(ownPatterns, "Pq", Stream("0 0 1 1 re f", "<< /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 3 3] "
                                                      "/XStep 3 /YStep 3 /Matrix [1 0 0 1 1 1] >>"));
        const GLOB_Object ownResources = doc.NewDict(0, false);
        Put(ownResources, "Pattern", ownPatterns);
        Put(patterned, "Resources", ownResources);
        Put(xobjects, "Fp", patterned);
        Put(xobjects, "Im", Stream("\x01\x02\x03\x04", "<< /Type /XObject /Subtype /Image /Width 2 /Height 2 "
                                                       "/BitsPerComponent 8 /ColorSpace /DeviceGray >>"));
        Put(xobjects, "X0", Stream("", "<< /Type /XObject /Subtype /Other >>"));
        Put(resources, "XObject", xobjects);

        const GLOB_Object patterns = doc.NewDict(0, false);
        const GLOB_Object coloured = Stream("0 0 2 2 re f /P0 scn 0 0 1 1 re f",
                                            "<< /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 4 4] "
                                            "/XStep 5 /YStep 5 /Matrix [1 0 0 1 0.5 0.5] >>");
        Put(coloured, "Resources", resources);
        Put(patterns, "P0", coloured);
        Put(patterns, "P1", Stream("0 0 3 3 re f BT /F1 2 Tf (A) Tj ET", "<< /PatternType 1 /PaintType 2 "
                                   "/TilingType 1 /BBox [0 0 4 4] /XStep 4 /YStep 4 /Resources << /Font << /F1 "
                                   "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >> >>"));
        // A tiling pattern without content stream.
        Put(patterns, "P3", doc.ParseObject("<< /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 1 1] "
                                            "/XStep 1 /YStep 1 >>", 0));
        Put(patterns, "P2", Stream("0 0 1 1 re f", "<< /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 1 1] "
                                                   "/XStep 0 /YStep 1 >>"));
        Put(resources, "Pattern", patterns);

        const GLOB_Object type3 = doc.ParseObject(kType3, 0);
        const GLOB_Object procs = doc.NewDict(0, false);
        Put(procs, "a", Stream("100 0 d0 0 0 50 50 re f", "<< >>"));
        Put(procs, "b", Stream("50 0 0 0 50 50 d1 0 0 m 50 50 l S", "<< >>"));
        Put(procs, "c", Stream("100 0 d0 BT /T3 10 Tf (ab) Tj ET /Fm Do /Fp Do", "<< >>"));
        Put(procs, "d", Stream("70 0 0 0 70 70 d1 0 0 70 70 re W n q 70 0 0 70 0 0 cm BI /IM true /W 2 /H 2 /BPC 1 /F /AHx "
                               "ID 40C0> EI Q", "<< >>"));
        Put(procs, "e", Stream("80 0 0 0 80 80 d1 0.5 0 0 0.5 0 0 cm 0 0 160 160 re f", "<< >>"));
        Put(type3, "CharProcs", procs);
        Put(type3, "Resources", resources);
        Put(resources.Get("Font"), "T3", type3);
    }
};

// Measures every element that reaches it and ends the parse past the limit.
struct Enough {};
class Measure : public CPDE_ElementProcessorBase {
public:
    explicit Measure(int* count) : m_Count(count) {}
    void ProcessElement(CPDE_Element& element) override
    {
        if (++*m_Count > 20000)
            throw Enough();
        (void)element.GetBBox(true);
        PassToNext(element);
    }
    CPDE_ElementProcessorBase* Clone() const override { return new Measure(m_Count); }

private:
    int* m_Count;
};

void FlattenEverything(CPDE_ElementParser& parser)
{
    parser.SetFormPredicate(CPDE_ElementParser::FlattenAll());
    parser.SetTextPredicate(CPDE_ElementParser::FlattenAll());
    parser.SetPatternPredicate(CPDE_ElementParser::FlattenAll());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Fixture fixture;
    // Fonts are loaded once for all runs.
    static const std::shared_ptr<FONT_ResourceContext> fonts = std::make_shared<FONT_ResourceContext>();
    static const std::shared_ptr<CPDF_FontCache> cache = std::make_shared<CPDF_FontCache>();
    GLIB_SetLogHandler(Handler);
    if (size == 0)
        return 0;
    const int32_t options = data[0] & 3;
    const GLOB_StreamData content = VX_FuzzChunkedData(std::string(reinterpret_cast<const char*>(data + 1), size - 1),
                                                       VX_FuzzChunkSize(static_cast<uint8_t>(data[0] >> 2)));
    try {
        CPDE_ElementParser parser(content, fixture.resources, options, fonts, cache);
        FlattenEverything(parser);
        for (int elements = 0; elements < 20000 && parser.Next(); ++elements)
            (void)parser.Current().GetBBox(true);
    } catch (const GLIB_Exception& e) {
        VX_FuzzCheckContentCode(e);
    }
    try {
        int count = 0;
        CPDE_ElementParser parser(content, fixture.resources, options, fonts, cache);
        FlattenEverything(parser);
        parser.AddProcessor(Measure(&count));
        parser.ParseAll();
    } catch (const GLIB_Exception& e) {
        VX_FuzzCheckContentCode(e);
    } catch (const Enough&) {
    }
    return 0;
}
