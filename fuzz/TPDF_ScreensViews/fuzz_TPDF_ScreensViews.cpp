// Screens and page views over fuzzed page content. The content goes through
// the screen parser; the highlight overlay filter in both modes, behind the
// base page filter (every element it emits must be painted in one of the
// four grays); the base page filter hiding traps and inks (no path, image
// or shading with a trap tag may come out); and the screen writer with an
// empty selection into a content rewriter (the rewritten page must hold
// exactly one page screen mark, as its first element). Every run must end
// in the content or in a coded exception of the content module (1128xxx),
// the object layer (1151xxx), the file layer (1158xxx), the font layer
// (1170xxx) or the trapping library (1200xxx), without a FATAL log but the
// content writer's refusal of a colour it cannot write; anything else aborts.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "CPDE/CPDE_ContentRewriter.h"
#include "CPDE/CPDE_ElementParser.h"
#include "CPDE/CPDE_TextObjectElement.h"
#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/content/CPDF_ContentWriter.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "CPDF/document/CPDF_Page.h"
#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_FatalException.h"
#include "GLIB/GLIB_Log.h"
#include "TPDF/display/TPDF_BasePageFilter.h"
#include "TPDF/display/TPDF_HighlightOverlayFilter.h"
#include "TPDF/screen/TPDF_MakeScreenHalftone.h"
#include "TPDF/mark/TPDF_MarkUtils.h"
#include "TPDF/screen/TPDF_ScreenMarks.h"
#include "TPDF/screen/TPDF_ScreenParser.h"
#include "TPDF/screen/TPDF_ScreenProcessor.h"
#include "TSIF/TSIF_ScreenSystem.h"
#include "TSIF/TSIF_ScreeningTables.h"

#include "../FuzzContentResources.h"

namespace {

const char* const kResources =
    "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> "
    "/Properties << /Pr << /VAXO_TesselaScreenName (Screen) >> /Bad << /VAXO_TesselaScreenName 3 >> >> "
    "/ExtGState << /OP1 << /op true /OP true /OPM 1 >> /OP0 << /op true /OP true /OPM 0 >> "
    "/H1 << /HT << /HalftoneType 1 /Frequency 60 /Angle 45 /SpotFunction /Round >> >> "
    "/H6 << /HT << /HalftoneType 6 /Width 1 /Height 1 >> >> /HD << /HT /Default >> >> "
    "/ColorSpace << /Black [/Separation /Black /DeviceCMYK << /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] "
    "/C1 [0 0 0 1] /N 1 >>] /Varnish [/Separation /Varnish /DeviceCMYK << /FunctionType 2 /Domain [0 1] "
    "/C0 [0 0 0 0] /C1 [0 0 0.2 0] /N 1 >>] /Idx [/Indexed /DeviceCMYK 1 <00000000ff000000>] "
    "/NV [/DeviceN [/None /Varnish /Cyan] /DeviceCMYK << /FunctionType 2 /Domain [0 1 0 1 0 1] "
    "/C0 [0 0 0 0] /C1 [1 0 0 0] /N 1 >>] >> "
    "/Shading << /Ramp << /ShadingType 2 /Coords [0 0 100 0] /ColorSpace /DeviceCMYK /Function "
    "<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [1 0 0 0] /N 1 >> >> >> >>";

[[noreturn]] void Fail(int line)
{
    std::fprintf(stderr, "fuzz_TPDF_ScreensViews: unexpected outcome at line %d\n", line);
    std::abort();
}

void Handler(unsigned level, const wchar_t* text, const char*, int)
{
    static const std::wstring unwritable = L"Requested to write unsupported color to content stream";
    if (level == GLIB_LOG_FATAL && std::wstring(text ? text : L"").rfind(unwritable, 0) != 0)
        std::abort();
}

const std::vector<std::string> kColorants = {"Cyan", "Magenta", "Yellow", "Black"};

struct Fixture {
    VX_FuzzContentResources content{kResources};
    TPDF_PageScreenInfo record;

    Fixture()
    {
        for (const auto& [name, angle] : std::vector<std::pair<std::string, double>>{
                 {"Black", 45}, {"Cyan", 15}, {"Magenta", 75}, {"Yellow", 0}})
            TSIF_AddTemplateColorant("Classic", name, angle);
        TSIF_AddCalibrationName("Linear");
        const std::vector<TSIF_ColorantEntry> entries = {{"Cyan", "Cyan", "", 15.0},
                                                         {"Magenta", "Magenta", "", 75.0},
                                                         {"Yellow", "Yellow", "", 0.0},
                                                         {"Black", "Black", "", 45.0},
                                                         {"Default", "Black", "", 45.0}};
        TSIF_AddScreenSystem(TSIF_ScreenSystem("Screen", "", "Classic", 0, "CoverPage", 100.0, 2400.0, 2400.0,
                                               "Linear", true, "", false, entries, 1, 1, 0,
                                               "Round-Square(Euclidean)", "Euclidean", ""));
        record = TPDF_PageScreenInfo(0, 0, {1, 2, 3, 0});
        const TPDF_Halftone screen = TPDF_MakeScreenHalftone(record, kColorants, content.doc);
        const GLOB_Object state = content.doc.NewDict(1);
        VX_FuzzContentResources::Put(state, "HT", screen.GetObject());
        VX_FuzzContentResources::Put(content.resources.Get("ExtGState"), "HA", state);
        const GLOB_Object xobjects = content.doc.NewDict(3);
        VX_FuzzContentResources::Put(xobjects, "Im", content.Stream("\x40\x80\x80\x40", "<< /Type /XObject /Subtype /Image /Width 2 /Height 2 /ColorSpace /DeviceGray /BitsPerComponent 8 >>"));
        VX_FuzzContentResources::Put(xobjects, "Mk", content.Stream("\x0f\xf0\x0f\xf0", "<< /Type /XObject /Subtype /Image /Width 4 /Height 4 /ImageMask true /BitsPerComponent 1 /Decode [1 0] >>"));
        VX_FuzzContentResources::Put(xobjects, "V", content.Stream("\x80", "<< /Type /XObject /Subtype /Image /Width 1 /Height 1 /ColorSpace /Varnish /BitsPerComponent 8 >>"));
        VX_FuzzContentResources::Put(content.resources, "XObject", xobjects);
    }

    CPDF_Page NewPage(const std::string& text) const
    {
        const GLOB_Object dict = content.doc.NewDict(0, true);
        dict.PutCopied("Type", content.doc.NewName("Page"));
        VX_FuzzContentResources::Put(dict, "Resources", content.resources);
        VX_FuzzContentResources::Put(dict, "Contents",
                                     content.doc.NewStream(GLOB_StreamData(text), content.doc.NewDict(0)));
        const CPDF_Page page(dict);
        page.SetBox("MediaBox", GRPH_Rect(0, 0, 200, 200));
        return page;
    }
};

bool IsOverlayGray(const CPDF_ColorSpace& space, const CPDF_Color& color)
{
    if (space.GetFamily() != CPDF_CST_DeviceGray || color.GetNumComponents() != 1)
        return false;
    const double value = color.GetComponent(0);
    for (const CPDF_Color* gray : {&TPDF_HighlightOverlayFilter::DarkGray(), &TPDF_HighlightOverlayFilter::MidGray(),
                                   &TPDF_HighlightOverlayFilter::LightGray(), &TPDF_HighlightOverlayFilter::White()})
        if (value == gray->GetComponent(0))
            return true;
    return false;
}

void CheckGrays(const CPDE_Element& element)
{
    const CPDF_GraphicsState& state = element.GetGraphicsState();
    if (!IsOverlayGray(state.GetFillColorSpace(), state.GetFillColor()) ||
        !IsOverlayGray(state.GetStrokeColorSpace(), state.GetStrokeColor()))
        Fail(__LINE__);
}

void Overlay(const Fixture& fixture, const std::string& text, bool overprinted)
{
    const CPDF_Page page = fixture.NewPage(text);
    const CPDF_Page view = fixture.NewPage("");
    CPDE_ElementParser parser(page, CPDE_ElementParser::BuildAll);
    if (overprinted)
        parser.AddProcessor(TPDF_BasePageFilter({}, false, view));
    parser.AddProcessor(TPDF_HighlightOverlayFilter(overprinted, !overprinted, GRPH_Rect(0, 0, 200, 200), kColorants,
                                                    fixture.content.doc));
    for (int elements = 0; elements < 20000 && parser.Next(); ++elements) {
        const CPDE_Element element = parser.Current();
        if (const CPDE_TextObjectElement* object = element.AsTextObjectElement()) {
            for (CPDE_TextObjectElement::Iterator it(*object); !it.IsDone(); it.Next())
                CheckGrays(it.Current());
        } else {
            CheckGrays(element);
        }
    }
}

void BasePage(const Fixture& fixture, const std::string& text)
{
    const CPDF_Page page = fixture.NewPage(text);
    const CPDF_Page view = fixture.NewPage("");
    CPDE_ElementParser parser(page, CPDE_ElementParser::BuildAll);
    parser.AddProcessor(TPDF_BasePageFilter({"Varnish", "Cyan"}, true, view));
    for (int elements = 0; elements < 20000 && parser.Next(); ++elements) {
        const CPDE_Element element = parser.Current();
        const int32_t kind = element.GetKind();
        if ((kind == CPDE_EK_Path || kind == CPDE_EK_ImageXObject || kind == CPDE_EK_InlineImage ||
             kind == CPDE_EK_Shading) &&
            TPDF_HasTrapTag(element))
            Fail(__LINE__);
    }
}

void Screens(const Fixture& fixture, const std::string& text)
{
    {
        CPDE_ElementParser parser(fixture.NewPage(text), CPDE_ElementParser::BuildAll);
        parser.AddProcessor(TPDF_ScreenParser(kColorants));
        for (int elements = 0; elements < 20000 && parser.Next(); ++elements)
            (void)parser.Current();
    }
    const CPDF_Page page = fixture.NewPage(text);
    {
        CPDE_ElementParser parser(page, CPDE_ElementParser::BuildAll);
        CPDE_ContentRewriter rewriter(page, CPDF_ContentWriteMode::Replace, GLOB_Object(), GLOB_Object(),
                                      GLOB_Object(), CPDE_ContentRewriter::ResourceOptions);
        const int32_t index =
            parser.AddProcessor(TPDF_ScreenProcessor(fixture.content.doc, page, &rewriter, fixture.record,
                                                     TPDF_ObjectIDList(new std::vector<int32_t>{1, 2}),
                                                     TPDF_SelectionList(), kColorants));
        parser.GetProcessors().SendParameter(TPDF_ScreenProcessor::WritePageScreen(), index);
        for (int elements = 0; elements < 20000 && parser.Next(); ++elements) {
            CPDE_Element element = parser.Current();
            rewriter.ProcessElement(element);
        }
        parser.GetProcessors().SendParameter(TPDF_ScreenProcessor::WriteVaxoTools(), index);
        rewriter.Finish();
    }
    CPDE_ElementParser written(page, CPDE_ElementParser::BuildAll);
    int marks = 0;
    for (int elements = 0; elements < 40000 && written.Next(); ++elements) {
        if (TPDF_IsPageScreenMark(written.Current()) && (++marks > 1 || elements != 0))
            Fail(__LINE__);
    }
    if (marks != 1)
        Fail(__LINE__);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Fixture fixture;
    GLIB_SetLogHandler(Handler);
    if (size > 16384)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (int step = 0; step < 4; ++step) {
        try {
            switch (step) {
            case 0: Screens(fixture, text); break;
            case 1: Overlay(fixture, text, true); break;
            case 2: Overlay(fixture, text, false); break;
            default: BasePage(fixture, text);
            }
        } catch (const GLIB_Exception& e) {
            if (e.GetCode() / 1000 != 1200)
                VX_FuzzCheckContentCode(e);
        } catch (const GLIB_FatalException&) {
            // Only the unwritable colour gets here (Handler).
        }
    }
    return 0;
}
