// Fuzzed page content, parsed into elements, each handed to the trap
// engine's element input (a text object string by string), over resources
// with a standard font, a Separation "All" space, a DeviceN space, a shading,
// a shading and a tiling pattern, an overprinting graphics state, and image
// XObjects (a DeviceCMYK image, an image mask, an image with a Mask stream, a
// colour-keyed and a DeviceRGB image). Images, masks, shadings, pattern
// fills and marked blend steps (/VAXO_obe<id> and /VAXO_obl<id> BMC) go
// through their roads into the engine core's own insertion, which makes and
// registers their processors; every path set handed to the insertion is
// first checked to be registered, closed and to name real lines and curves.
//
// A dashed stroke makes one outline per dash and unites them all at once, a
// work that grows faster than the number of dashes; elements whose dashes
// could number more than 500 (bounds of the path over the dash period) are
// left out, so that the campaign is not spent on long dashed lines.
//
// Every run must end at the end of the data, in a coded exception of the
// content layers (1128xxx, 1151xxx, 1158xxx, 1170xxx) or in the engine's
// refusal of input (1227001, 1227002), without a FATAL log.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "CPDE/CPDE_ElementParser.h"
#include "CPDE/CPDE_TextObjectElement.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_Log.h"
#include "TENG/TENG_Exception.h"
#include "TENG/core/TENG_EngineContext.h"
#include "TENG/core/TENG_EngineGlobals.h"
#include "TENG/core/TENG_InsertObject.h"
#include "TENG/core/TENG_RegionAlgebra.h"
#include "TENG/geometry/TENG_PlanarAnalysis.h"
#include "TENG/input/TENG_BlendCollection.h"
#include "TENG/input/TENG_Input.h"

#include "../FuzzContentResources.h"

namespace {

const char* const kInputResources =
    "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> "
    "/ColorSpace << /A [/Separation /All /DeviceCMYK << /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] "
    "/C1 [1 1 1 1] /N 1 >>] /N [/DeviceN [/Cyan /Spot] /DeviceCMYK << /FunctionType 2 /Domain [0 1] "
    "/C0 [0 0 0 0] /C1 [1 0 0 0] /N 1 >>] /R /DeviceRGB >> "
    "/Shading << /Sh << /ShadingType 2 /ColorSpace /DeviceCMYK /Coords [0 0 100 0] "
    "/Function << /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [1 0 0 0] /N 1 >> >> >> "
    "/ExtGState << /O << /OP true /op true /OPM 1 >> /W << /LW 0.04 >> >> >>";

[[noreturn]] void InputFail(const char* what)
{
    std::fprintf(stderr, "fuzz_TENG_Input: %s\n", what);
    std::abort();
}

void InputHandler(unsigned level, const wchar_t* text, const char*, int)
{
    if (level == GLIB_LOG_FATAL) {
        std::fprintf(stderr, "FATAL: %ls\n", text);
        std::abort();
    }
}

void CheckedInsertion(TENG_PathSet& paths, TENG_EngineContext& context, int32_t option1, int32_t option2,
                      int32_t clipRule, int32_t pathRule, int32_t id, const void* description, int32_t order,
                      const float* colour, const uint8_t* painted)
{
    if (!description)
        InputFail("no description");
    if (paths.subPathCount != paths.subPaths.count || paths.groupSplit < 0 || paths.groupSplit > paths.subPathCount)
        InputFail("sub-path counts");
    for (int32_t i = 0; i < paths.subPathCount; ++i) {
        const TENG_SubPath& sp = paths.SubPath(i);
        if (sp.segCount <= 0 || sp.firstSeg < 0 || sp.firstSeg + sp.segCount > paths.segments.count)
            InputFail("sub-path segments");
        for (int32_t s = 0; s < sp.segCount; ++s) {
            const int32_t geom = paths.Segment(sp.firstSeg + s).geom;
            if (geom == 0 || geom >= paths.lines.count || -geom >= paths.curves.count)
                InputFail("segment geometry");
        }
    }
    TENG_InsertObjectPaths(paths, context, option1, option2, clipRule, pathRule, id, description, order, colour,
                           painted);
}

struct InputFixture : VX_FuzzContentResources {
    InputFixture() : VX_FuzzContentResources(kInputResources)
    {
        const GLOB_Object patterns = doc.NewDict(0, false);
        Put(patterns, "T", Stream("0 0 2 2 re f", "<< /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 4 4] "
                                                  "/XStep 5 /YStep 5 >>"));
        Put(patterns, "S", doc.ParseObject("<< /PatternType 2 /Shading << /ShadingType 2 /ColorSpace /DeviceGray "
                                           "/Coords [0 0 1 0] /Function << /FunctionType 2 /Domain [0 1] /N 1 >> "
                                           ">> >>",
                                           0));
        Put(resources, "Pattern", patterns);
        const GLOB_Object xobjects = doc.NewDict(0, false);
        Put(xobjects, "Im", Stream("\x10\x20\x30\x40\x50\x60\x70\x80\x90\xA0\xB0\xC0\xD0\xE0\xF0\xFF",
                                   "<< /Type /XObject /Subtype /Image /Width 2 /Height 2 /BitsPerComponent 8 "
                                   "/ColorSpace /DeviceCMYK >>"));
        const GLOB_Object mask = Stream("\x3C\x7E\xFF\xE7\xE7\xFF\x7E\x3C",
                                        "<< /Type /XObject /Subtype /Image /Width 8 /Height 8 /ImageMask true >>");
        Put(xobjects, "M", mask);
        const GLOB_Object masked = Stream("\x40\x40\x40\x40", "<< /Type /XObject /Subtype /Image /Width 1 "
                                                                 "/Height 1 /BitsPerComponent 8 /ColorSpace "
                                                                 "/DeviceCMYK >>");
        Put(masked, "Mask", mask);
        Put(xobjects, "Mk", masked);
        Put(xobjects, "K", Stream("\x40\x40\x40\x40", "<< /Type /XObject /Subtype /Image /Width 1 /Height 1 "
                                                        "/BitsPerComponent 8 /ColorSpace /DeviceCMYK "
                                                        "/Mask [0 80 0 80 0 80 0 80] >>"));
        Put(xobjects, "Rg", Stream("\x40\x40\x40", "<< /Type /XObject /Subtype /Image /Width 1 /Height 1 "
                                                     "/BitsPerComponent 8 /ColorSpace /DeviceRGB >>"));
        Put(resources, "XObject", xobjects);
    }
};

constexpr TENG_PathSetSteps kFuzzSteps{40, 200, 200, 200, 100, 200, 100, 100, 1000, 100, 100, 100};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static InputFixture fixture;
    static const std::shared_ptr<FONT_ResourceContext> fonts = std::make_shared<FONT_ResourceContext>();
    static const std::shared_ptr<CPDF_FontCache> cache = std::make_shared<CPDF_FontCache>();
    GLIB_SetLogHandler(InputHandler);
    TENG_SetInsertObjectPaths(&CheckedInsertion);
    if (size == 0 || size > 4096)
        return 0;
    const std::vector<std::string> names{"Cyan", "Magenta", "Yellow", "Black", "Spot"};
    TENG_EngineContext context;
    context.SetLimits(100, 500, 1000, 1000, 1000, 1000, 1000, 6, 1000, 1000, 100);
    context.parameters.separationRecords.assign(names.size(), TENG_SeparationRecord{});
    context.parameters.separationNames = names;
    for (std::size_t i = 0; i < names.size(); ++i) {
        double cmyk[4] = {0, 0, 0, 0};
        cmyk[i < 4 ? i : 0] = 1.0;
        context.parameters.separationColorSpaces.push_back(CPDF_ColorSpace::MakeDeviceCMYK());
        context.parameters.separationRecipeColors.emplace_back(cmyk, 4);
    }
    context.InitForPage(static_cast<int32_t>(names.size()), 0.03, 1.0, 1.0, -1.0, -1.0, 613.0, 793.0, 50.0, 50.0);
    context.pardlim = 0.03;
    TENG_PathSet a(kFuzzSteps), b(kFuzzSteps);
    for (TENG_PathSet* s : {&a, &b}) {
        s->pardlim = context.pardlim;
        s->zeroTolerance = context.zeroTolerance;
    }
    float colours[5];
    uint8_t painted[5];
    int32_t order = 1;
    int32_t id = 1;
    const auto input = [&](const CPDE_Element& element) {
        const CPDF_GraphicsState& state = element.GetGraphicsState();
        double period = 0.0;
        for (double length : state.GetDashPattern().GetLengths())
            period += std::fabs(length);
        if (period > 0.0) {
            const GRPH_Rect box = element.GetBBox(true);
            const double extent = 2.0 * ((box.x1 - box.x0) + (box.y1 - box.y0));
            const double scale = std::max(std::hypot(state.GetCTM().a, state.GetCTM().b),
                                          std::hypot(state.GetCTM().c, state.GetCTM().d));
            if (!(extent / (period * std::max(scale, 1e-9)) <= 500.0))
                return;
        }
        try {
            TENG_InputElement(element, nullptr, context, id++, order, names, a, b, colours, painted);
        } catch (const TENG_Exception& e) {
            if (e.GetCode() != TENG_ErrUnsupportedInput && e.GetCode() != TENG_ErrColorMatching)
                InputFail("unexpected engine code");
        }
    };
    try {
        CPDE_ElementParser parser(GLOB_StreamData(std::string(reinterpret_cast<const char*>(data), size)),
                                  fixture.resources, CPDE_ElementParser::BuildAll, fonts, cache);
        for (int elements = 0; elements < 64 && parser.Next(); ++elements) {
            const CPDE_Element element = parser.Current();
            if (element.GetKind() != CPDE_EK_TextObject) {
                input(element);
                continue;
            }
            for (CPDE_TextObjectElement::Iterator it(*element.AsTextObjectElement()); !it.IsDone(); it.Next())
                input(it.Current());
        }
    } catch (const TENG_Exception&) {
        InputFail("engine exception outside input");
    } catch (const GLIB_Exception& e) {
        VX_FuzzCheckContentCode(e);
    }
    TENG_PlanarAnalysisState::Reset();
    TENG_BlendCollection::ResetInstance();
    TENG_RegionScratch::ResetForTests();
    TENG_EngineGlobals::ResetForTests();
    return 0;
}
