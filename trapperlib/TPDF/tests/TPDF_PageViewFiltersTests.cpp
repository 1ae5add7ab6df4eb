// The page view filters, run over real content through the element parser:
// the highlight overlay filter (what it emits, in which grays) and the base
// page filter (which elements stay, with which colours and spaces).

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "COSF/tests/COSF_TestHost.h"
#include "CPDE/CPDE_ElementParser.h"
#include "CPDE/CPDE_ImageXObjectElement.h"
#include "CPDE/CPDE_InlineImageElement.h"
#include "CPDE/CPDE_PathElement.h"
#include "CPDE/CPDE_ShadingElement.h"
#include "CPDE/CPDE_TextObjectElement.h"
#include "CPDE/CPDE_TextStringElement.h"
#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "CPDF/image/CPDF_ImageParams.h"
#include "CPDF/image/CPDF_InlineImage.h"
#include "CPDF/document/CPDF_PDFL_Impl.h"
#include "CPDF/document/CPDF_Page.h"
#include "GLIB/GLIB_Exception.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "TPDF/display/TPDF_BasePageFilter.h"
#include "TPDF/display/TPDF_HighlightOverlayFilter.h"
#include "testsupport/VX_StreamBytes.h"

namespace {

using Lines = std::vector<std::string>;

// Keeps what reaches the end of the chain.
class Collector : public CPDE_ElementProcessorBase {
public:
    void ProcessElement(CPDE_Element& element) override { elements->push_back(element); }
    CPDE_ElementProcessorBase* Clone() const override { return new Collector(*this); }
    std::shared_ptr<std::vector<CPDE_Element>> elements = std::make_shared<std::vector<CPDE_Element>>();
};

std::string Components(const CPDF_Color& color)
{
    std::ostringstream out;
    for (int32_t i = 0; i < color.GetNumComponents(); ++i)
        out << (i ? " " : "") << color.GetComponent(i);
    return out.str();
}

// The paint of a state: family and colour of fill and stroke.
std::string Paint(const CPDF_GraphicsState& state, bool fill)
{
    return (fill ? state.GetFillColorSpace() : state.GetStrokeColorSpace()).GetFamilyName() + "(" +
           Components(fill ? state.GetFillColor() : state.GetStrokeColor()) + ")";
}

const char* PathOperatorName(int32_t code)
{
    switch (code) {
    case CPDE_PathElement::kFillStroke: return "B";
    case CPDE_PathElement::kEvenOddFillStroke: return "B*";
    case CPDE_PathElement::kCloseFillStroke: return "b";
    case CPDE_PathElement::kFill: return "f";
    case CPDE_PathElement::kEvenOddFill: return "f*";
    case CPDE_PathElement::kStroke: return "S";
    case CPDE_PathElement::kCloseStroke: return "s";
    default: return "?";
    }
}

// One line per emitted element: "path B fill stroke width", "text mode
// fill", "image", "shading".
Lines Describe(const std::vector<CPDE_Element>& elements)
{
    Lines out;
    for (const CPDE_Element& element : elements) {
        const CPDF_GraphicsState& state = element.GetGraphicsState();
        std::ostringstream line;
        switch (element.GetKind()) {
        case CPDE_EK_Path:
            line << "path " << PathOperatorName(element.AsPathElement()->GetPaintOperator()) << " "
                 << Paint(state, true) << " " << Paint(state, false) << " w" << state.GetLineWidth();
            break;
        case CPDE_EK_TextObject:
            line << "text";
            for (CPDE_TextObjectElement::Iterator it(*element.AsTextObjectElement()); !it.IsDone(); it.Next()) {
                const CPDF_GraphicsState& sub = it.Current().GetGraphicsState();
                line << " [" << sub.GetTextState().GetRenderMode() << " " << Paint(sub, true) << " "
                     << Paint(sub, false) << "]";
            }
            break;
        case CPDE_EK_ImageXObject: {
            const CPDF_ImageParams params = element.AsImageXObjectElement()->GetImageParams();
            line << "image " << params.GetWidth() << "x" << params.GetHeight()
                 << (params.IsImageMask() ? " mask " + Paint(state, true)
                                          : " " + params.GetColorSpace().GetFamilyName());
            break;
        }
        case CPDE_EK_InlineImage:
            line << "inline " << element.AsInlineImageElement()->GetImageParams().GetColorSpace().GetFamilyName();
            break;
        case CPDE_EK_Shading:
            line << "shading " << element.AsShadingElement()->GetShading()->GetColorSpace().GetFamilyName();
            break;
        default:
            line << CPDE_Element::KindName(element.GetKind());
        }
        out.push_back(line.str());
    }
    return out;
}

const char* const kResources =
    "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> "
    "/ExtGState << /OP1 << /op true /OP true /OPM 1 >> /OP0 << /op true /OP true /OPM 0 >> "
    "/NoOP << /op false /OP false /OPM 0 >> >> "
    "/ColorSpace << /Black [/Separation /Black /DeviceCMYK << /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] "
    "/C1 [0 0 0 1] /N 1 >>] "
    "/Varnish [/Separation /Varnish /DeviceCMYK << /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] "
    "/C1 [0 0 0.2 0] /N 1 >>] "
    "/CMYKIdx [/Indexed /DeviceCMYK 1 <00000000ff000000>] >> "
    "/Pattern << /Tile << /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 10 10] /XStep 10 /YStep 10 "
    "/Resources << >> /Length 0 >> >> >>";

class TPDF_PageViewFiltersTest : public ::testing::Test {
protected:
    COSF_TestHost host;
    CPDF_Doc doc = CPDF_NewPDFLDoc();
    const std::vector<std::string> process = {"Cyan", "Magenta", "Yellow", "Black"};

    void SetUp() override { doc.Create(); }
    void TearDown() override { doc.Close(); }

    GLOB_Object Stream(const std::string& dict, const std::string& bytes)
    {
        return doc.NewStream(GLOB_StreamData(bytes), doc.ParseObject(dict.c_str(), 0));
    }

    CPDF_Page Page(const std::string& content)
    {
        const CPDF_Page page = doc.NewPage(doc.GetPageCount(), GRPH_Rect(0, 0, 200, 200));
        const GLOB_Object resources = doc.ParseObject(kResources, 0);
        const GLOB_Object deviceN = doc.ParseObject("[/DeviceN [/Cyan /Varnish] /DeviceCMYK 0]", 0);
        deviceN.GetImpl()->ArrayPut(deviceN, 3,
                                    Stream("<< /FunctionType 4 /Domain [0 1 0 1] /Range [0 1 0 1 0 1 0 1] >>",
                                           "{ 0.2 mul 0 exch 0 }"));
        resources.Get("ColorSpace").PutCopied("CyanVarnish", deviceN);
        const GLOB_Object xobjects = doc.NewDict(4);
        xobjects.PutCopied("Photo", Stream("<< /Type /XObject /Subtype /Image /Width 2 /Height 2 "
                                           "/ColorSpace /DeviceCMYK /BitsPerComponent 8 >>",
                                           std::string(16, '\x40')));
        xobjects.PutCopied("Stencil", Stream("<< /Type /XObject /Subtype /Image /Width 8 /Height 8 "
                                             "/ImageMask true /BitsPerComponent 1 >>",
                                             std::string(8, '\0')));
        const GLOB_Object cyanVarnishImage = Stream("<< /Type /XObject /Subtype /Image /Width 1 /Height 1 "
                                                    "/BitsPerComponent 8 >>",
                                                    std::string(2, '\x80'));
        cyanVarnishImage.PutCopied("ColorSpace", deviceN);
        xobjects.PutCopied("CV", cyanVarnishImage);
        const GLOB_Object varnishImage = Stream("<< /Type /XObject /Subtype /Image /Width 1 /Height 1 "
                                                "/BitsPerComponent 8 >>",
                                                std::string(1, '\x80'));
        varnishImage.PutCopied("ColorSpace", resources.Get("ColorSpace").Get("Varnish"));
        xobjects.PutCopied("V", varnishImage);
        xobjects.PutCopied("Form", Stream("<< /Type /XObject /Subtype /Form /BBox [0 0 10 10] >>", "0 0 5 5 re f"));
        resources.PutCopied("XObject", xobjects);
        const GLOB_Object shadings = doc.NewDict(1);
        shadings.PutCopied("VarnishRamp", doc.ParseObject("<< /ShadingType 2 /Coords [0 0 100 0] /Function "
                                                          "<< /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >> "
                                                          "/ColorSpace [/Separation /Varnish /DeviceCMYK "
                                                          "<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] "
                                                          "/C1 [0 0 0.2 0] /N 1 >>] >>",
                                                          0));
        shadings.PutCopied("CmykRamp", doc.ParseObject("<< /ShadingType 2 /Coords [0 0 100 0] /ColorSpace "
                                                       "/DeviceCMYK /Function << /FunctionType 2 /Domain [0 1] "
                                                       "/C0 [0 0 0 0] /C1 [1 0 0 0] /N 1 >> /Extend [true true] >>",
                                                       0));
        resources.PutCopied("Shading", shadings);
        page.SetResources(resources);
        page.SetContents(doc.NewStream(GLOB_StreamData(content), doc.NewDict(0)));
        return page;
    }

    // The page's content through the filters (and, when asked, through the
    // base page filter first); what comes out.
    std::vector<CPDE_Element> Run(const std::string& content, const CPDE_ElementProcessorBase& filter)
    {
        CPDE_ElementParser parser(Page(content), CPDE_ElementParser::BuildAll);
        parser.SetFormPredicate(CPDE_ElementParser::FlattenNone());
        parser.AddProcessor(filter);
        const Collector collector;
        parser.AddProcessor(collector);
        parser.ParseAll();
        return *collector.elements;
    }

    Lines Overprinted(const std::string& content)
    {
        return Describe(Run(content, TPDF_HighlightOverlayFilter(true, false, GRPH_Rect(0, 0, 200, 200), process,
                                                                  doc)));
    }
    Lines Traps(const std::string& content)
    {
        return Describe(Run(content, TPDF_HighlightOverlayFilter(false, true, GRPH_Rect(0, 0, 200, 200), process,
                                                                  doc)));
    }
    Lines Base(const std::string& content, const std::vector<std::string>& colorants, bool trapsHidden = false)
    {
        const CPDF_Page target = doc.NewPage(doc.GetPageCount(), GRPH_Rect(0, 0, 200, 200));
        return Describe(Run(content, TPDF_BasePageFilter(colorants, trapsHidden, target)));
    }
};

const std::string kDark = "DeviceGray(0.164706)";
const std::string kMid = "DeviceGray(0.501961)";
const std::string kLight = "DeviceGray(0.835294)";
const std::string kWhite = "DeviceGray(1)";

} // namespace

TEST_F(TPDF_PageViewFiltersTest, OverlayGraysAreTheThreeLevelSteps)
{
    EXPECT_DOUBLE_EQ(TPDF_HighlightOverlayFilter::DarkGray().GetComponent(0), 42 / 255.0);
    EXPECT_DOUBLE_EQ(TPDF_HighlightOverlayFilter::MidGray().GetComponent(0), 128 / 255.0);
    EXPECT_DOUBLE_EQ(TPDF_HighlightOverlayFilter::LightGray().GetComponent(0), 213 / 255.0);
    EXPECT_DOUBLE_EQ(TPDF_HighlightOverlayFilter::White().GetComponent(0), 1.0);
}

TEST_F(TPDF_PageViewFiltersTest, OverprintedObjectsAreDark)
{
    const struct {
        const char* what;
        std::string content;
        Lines out;
    } cases[] = {
        {"Black separation text with fill overprint",
         "/OP1 gs /Black cs 1 scn BT /F1 12 Tf 10 10 Td (A) Tj ET", {"path B " + kDark + " " + kMid + " w0"}},
        {"the same text knocking out", "/NoOP gs /Black cs 1 scn BT /F1 12 Tf 10 10 Td (A) Tj ET",
         {"text [0 " + kWhite + " " + kWhite + "]"}},
        {"CMYK black under overprint mode 1", "/OP1 gs 0 0 0 1 k 0 0 10 10 re f",
         {"path B " + kDark + " " + kMid + " w0"}},
        {"CMYK black under overprint mode 0", "/OP0 gs 0 0 0 1 k 0 0 10 10 re f",
         {"path f " + kWhite + " " + kWhite + " w1"}},
        // The even-odd rule of a fill is kept when the outline is added.
        {"even-odd fill", "/OP1 gs 0 0 0 1 k 0 0 10 10 re f*", {"path B* " + kDark + " " + kMid + " w0"}},
        {"stroke only", "/OP1 gs 0 0 0 1 K 0 0 10 10 re S", {"path S " + kWhite + " " + kMid + " w1"}},
        {"fill and stroke both overprinting", "/OP1 gs 2 w 0 0 0 1 k 0 0 0 1 K 0 0 10 10 re B",
         {"path B " + kDark + " " + kMid + " w0"}},
        {"fill overprinting, stroke not", "/OP1 gs 2 w 0 0 0 1 k 1 1 1 1 K 0 0 10 10 re B",
         {"path B " + kDark + " " + kMid + " w2"}},
        {"tiling pattern fill", "/OP1 gs /Pattern cs /Tile scn 0 0 10 10 re f",
         {"path f " + kWhite + " " + kWhite + " w1"}},
        {"an image without mask is its parallelogram", "/OP1 gs q 20 0 0 20 0 0 cm /Photo Do Q",
         {"path B " + kWhite + " " + kWhite + " w0"}},
        {"a highlighted image mask is a stencil and its outline",
         "/OP1 gs 0 0 0 1 k q 20 0 0 20 0 0 cm /Stencil Do Q",
         {"image 8x8 mask " + kDark, "image 8x8 mask " + kMid}},
        {"invisible text", "/OP1 gs BT /F1 12 Tf 7 Tr 10 10 Td (A) Tj ET", {}},
        {"clipping text is written without its clip", "BT /F1 12 Tf 4 Tr 10 10 Td (A) Tj ET",
         {"text [0 " + kWhite + " " + kWhite + "]"}},
        {"forms, mark points and raw operators", "/Form Do /Tag MP BX EX", {}},
        {"paths that paint nothing", "0 0 10 10 re W n", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Overprinted(c.content), c.out);
    }
}

TEST_F(TPDF_PageViewFiltersTest, TrapsOverlayHoldsOnlyTraps)
{
    const std::string traps = "/VAXO_t1_2 BMC 0 0 0 1 k 0 0 10 10 re f EMC "
                              "/VAXO_t1_2 BMC /VarnishRamp sh EMC "
                              "/VAXO_o1 BMC 0 0 0 1 k 0 0 20 20 re f EMC BT /F1 12 Tf (A) Tj ET";
    EXPECT_EQ(Traps(traps), (Lines{"path f " + kLight + " " + kLight + " w1", "path B " + kLight + " " + kLight +
                                                                                   " w0"}));
    EXPECT_EQ(Traps("/VAXO_o1 BMC 0 0 0 1 k 0 0 20 20 re f EMC BT /F1 12 Tf (A) Tj ET /Photo Do"), Lines{});
    // Traps are never drawn in the overprinted-objects overlay.
    EXPECT_EQ(Overprinted("/VAXO_t1_2 BMC /OP1 gs 0 0 0 1 k 0 0 10 10 re f EMC"), Lines{});
}

// Shadings become paths over the filter's area: an unclipped trap shading
// covers all of it, and an unbounded shading under a scaled matrix still
// reaches the area's edges.
TEST_F(TPDF_PageViewFiltersTest, ShadingPathsCoverTheArea)
{
    const auto pageBox = [](const CPDE_Element& element) {
        GRPH_Rect box = element.AsPathElement()->GetPath().GetBoundingBox();
        box.Transform(element.GetGraphicsState().GetCTM());
        return box;
    };
    std::vector<CPDE_Element> out = Run("/VAXO_t1_2 BMC q 2 0 0 2 0 0 cm /VarnishRamp sh Q EMC",
                                        TPDF_HighlightOverlayFilter(false, true, GRPH_Rect(0, 0, 200, 200), process));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(pageBox(out[0]), GRPH_Rect(0, 0, 200, 200));
    out = Run("/OP1 gs q 0.1 0 0 0.1 0 0 cm /CmykRamp sh Q",
              TPDF_HighlightOverlayFilter(true, false, GRPH_Rect(0, 0, 200, 200), process));
    ASSERT_EQ(out.size(), 1u);
    const GRPH_Rect box = pageBox(out[0]);
    EXPECT_NEAR(box.y0, 0.0, 1e-6);
    EXPECT_NEAR(box.y1, 200.0, 1e-6);
    EXPECT_NEAR(box.x1, 200.0, 1e-6);
}

TEST_F(TPDF_PageViewFiltersTest, OverlayRefusesColoursItCannotJudge)
{
    try {
        Overprinted("/OP1 gs 1 0 0 rg 0 0 10 10 re f");
        FAIL() << "no exception";
    } catch (const GLIB_Exception& e) {
        EXPECT_EQ(e.GetCode(), 1128003);
    }
}

TEST_F(TPDF_PageViewFiltersTest, BasePageStripsColorants)
{
    const std::vector<std::string> none;
    const std::vector<std::string> varnish = {"Varnish"};
    const std::vector<std::string> cyan = {"Cyan"};
    const std::vector<std::string> black = {"Black"};
    const struct {
        const char* what;
        std::string content;
        std::vector<std::string> colorants;
        Lines out;
    } cases[] = {
        {"nothing to strip keeps all but forms and unpainted paths",
         "/Form Do 0 0 1 1 re W n /Varnish cs 1 scn 0 0 5 5 re f /Photo Do", none,
         {"path f Separation(1) DeviceGray(0) w1", "image 2x2 DeviceCMYK"}},
        {"an overprinting varnish vanishes", "/OP1 gs /Varnish cs 1 scn 0 0 5 5 re f", varnish, {}},
        {"a knock-out varnish stays at tint 0", "/NoOP gs /Varnish cs 1 scn 0 0 5 5 re f", varnish,
         {"path f Separation(0) DeviceGray(0) w1"}},
        {"CMYK under overprint mode 1 paints nothing else", "/OP1 gs 0.2 0 0 0 k 0 0 5 5 re f", cyan, {}},
        {"CMYK under overprint mode 0 stays white", "/OP0 gs 0.2 0 0 0 k 0 0 5 5 re f", cyan,
         {"path f DeviceCMYK(0 0 0 0) DeviceGray(0) w1"}},
        {"gray without black is white", "0.3 g 0 0 5 5 re f", black, {"path f DeviceGray(1) DeviceGray(0) w1"}},
        // A fill-and-stroke path keeps its own stroke; a fill that goes
        // leaves the stroke alone.
        {"fill and stroke stripped each on its own", "/OP1 gs /Varnish cs 1 scn 0.5 0 0 0 K 0 0 5 5 re B", varnish,
         {"path S Separation(0) DeviceCMYK(0.5 0 0 0) w1"}},
        {"fill and stroke both gone", "/OP1 gs /Varnish cs 1 scn /Varnish CS 1 SCN 0 0 5 5 re B", varnish, {}},
        {"an Indexed index past the table takes the last entry", "/NoOP gs /CMYKIdx cs 7 sc 0 0 5 5 re f", cyan,
         {"path f DeviceCMYK(0 0 0 0) DeviceGray(0) w1"}},
        {"[Cyan Varnish] image keeps cyan", "/CV Do", varnish, {"image 1x1 DeviceN"}},
        {"varnish image knocking out becomes white gray", "/NoOP gs /V Do", varnish, {"image 1x1 DeviceGray"}},
        {"varnish image overprinting vanishes", "/OP1 gs /V Do", varnish, {}},
        {"varnish shading knocking out becomes white gray", "/VarnishRamp sh", varnish, {"shading DeviceGray"}},
        {"second text string in an overprinting removed ink",
         "BT /F1 12 Tf /OP1 gs 0 0 0 1 k (A) Tj /Varnish cs 1 scn (B) Tj ET", varnish,
         {"text [0 DeviceCMYK(0 0 0 1) DeviceGray(0)]"}},
        {"both strings removed", "BT /F1 12 Tf /OP1 gs /Varnish cs 1 scn (A) Tj (B) Tj ET", varnish, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Base(c.content, c.colorants), c.out);
    }
}

TEST_F(TPDF_PageViewFiltersTest, BasePageReplacementSpaces)
{
    const CPDF_Page target = doc.NewPage(doc.GetPageCount(), GRPH_Rect(0, 0, 200, 200));
    const std::vector<CPDE_Element> out = Run("/CV Do /Stencil Do", TPDF_BasePageFilter({"Varnish"}, false, target));
    ASSERT_EQ(out.size(), 2u);
    const CPDF_ColorSpace space = out[0].AsImageXObjectElement()->GetImageParams().GetColorSpace();
    ASSERT_EQ(space.GetFamily(), CPDF_CST_DeviceN);
    EXPECT_EQ(space.GetColorantNames(), (std::vector<std::string>{"Cyan", "None"}));
    EXPECT_EQ(space.GetDeviceNColorSpace().GetAlternateColorSpace().GetFamily(), CPDF_CST_DeviceCMYK);
    // Cyan at full tint is the alternate's own cyan.
    EXPECT_EQ(Components(space.GetDeviceNColorSpace().ConvertToAlternateColor(CPDF_Color(std::vector<double>{1, 1}))),
              "1 0 0 0");
    EXPECT_EQ(out[0].AsImageXObjectElement()->GetImage().GetObject().GetDoc().GetImpl(), target.GetDict().GetDoc().GetImpl());
    EXPECT_EQ(Describe({out[1]}), (Lines{"image 8x8 mask DeviceGray(0)"}));

    // The same space over CMYK: the process colorants full in their own component.
    TPDF_BasePageFilter filter({"Cyan"}, false, target);
    const CPDF_ColorSpace cmyk = filter.MakeDeviceNReplacement({"None", "Magenta", "Yellow", "Black"},
                                                               CPDF_ColorSpace::MakeDeviceCMYK());
    EXPECT_EQ(Components(cmyk.GetDeviceNColorSpace().ConvertToAlternateColor(CPDF_Color(std::vector<double>{1, 0, 1, 0}))),
              "0 0 1 0");
}

// An inline image in a space that loses a colorant is rebuilt in the
// replacement space with its samples still encoded: its filters and their
// parameters go with it, so the rebuilt image decodes to the same samples.
TEST_F(TPDF_PageViewFiltersTest, BasePageInlineImageKeepsItsFilters)
{
    // Two pixels of [Cyan Varnish]: 80 40 and 20 10. The row behind PNG
    // predictor 2 ("Up", byte 02 first), compressed by Python's zlib, in hex.
    const std::string encoded = "789C636A7050100000031F00F3>";
    const std::string content = "BI /W 2 /H 1 /BPC 8 /CS /CyanVarnish /F [/AHx /Fl] "
                                "/DP [null << /Predictor 12 /Colors 2 /Columns 2 >>] ID " +
                                encoded + " EI";
    const CPDF_Page target = doc.NewPage(doc.GetPageCount(), GRPH_Rect(0, 0, 200, 200));
    const std::vector<CPDE_Element> out = Run(content, TPDF_BasePageFilter({"Varnish"}, false, target));
    ASSERT_EQ(out.size(), 1u);
    ASSERT_EQ(out[0].GetKind(), CPDE_EK_InlineImage);
    const CPDF_InlineImage image = out[0].AsInlineImageElement()->GetInlineImage();
    const CPDF_ColorSpace space = image.GetImageObjects().colorSpace;
    ASSERT_EQ(space.GetFamily(), CPDF_CST_DeviceN);
    EXPECT_EQ(space.GetColorantNames(), (std::vector<std::string>{"Cyan", "None"}));
    EXPECT_EQ(VX_ReadWholeStream(image.GetStreamData(), 1), encoded);
    EXPECT_EQ(VX_ReadWholeStream(image.GetStreamData()), std::string("\x80\x40\x20\x10", 4));
    const GLOB_Object filter = image.GetFilter();
    ASSERT_EQ(filter.GetType(), GLOB_TypeArray);
    ASSERT_EQ(filter.GetImpl()->ArrayLength(filter), 2);
    EXPECT_EQ(CPDF_InlineImage::ExpandFilterName(filter.GetAt(1).GetNameValue()), "FlateDecode");
    const GLOB_Object parms = image.GetDecodeParms();
    ASSERT_EQ(parms.GetType(), GLOB_TypeArray);
    EXPECT_EQ(parms.GetAt(1).GetInteger("Predictor", 0), 12);
}

TEST_F(TPDF_PageViewFiltersTest, BasePageHidesTraps)
{
    const std::string content = "/VAXO_t1_2 BMC 0 0 0 1 k 0 0 10 10 re f /Photo Do /VarnishRamp sh "
                                "BT /F1 12 Tf (A) Tj ET EMC";
    EXPECT_EQ(Base(content, {}, true), (Lines{"text [0 DeviceCMYK(0 0 0 1) DeviceGray(0)]"}));
    EXPECT_EQ(Base(content, {}, false).size(), 4u);
}

// A view that cannot be made says why, with the colour service's code, and
// the source page stays as it was.
TEST_F(TPDF_PageViewFiltersTest, BasePageRefusesSpacesWithoutColorants)
{
    const CPDF_Page source = Page("1 0 0 rg 0 0 10 10 re f");
    const std::string before = VX_ReadWholeStream(source.GetDict().Get("Contents").GetStreamData());
    const CPDF_Page target = doc.NewPage(doc.GetPageCount(), GRPH_Rect(0, 0, 200, 200));
    CPDE_ElementParser parser(source, CPDE_ElementParser::BuildAll);
    parser.AddProcessor(TPDF_BasePageFilter({"Cyan"}, false, target));
    try {
        parser.ParseAll();
        FAIL() << "no exception";
    } catch (const GLIB_Exception& e) {
        EXPECT_EQ(e.GetCode(), 1128004);
    }
    EXPECT_EQ(VX_ReadWholeStream(source.GetDict().Get("Contents").GetStreamData()), before);
}
