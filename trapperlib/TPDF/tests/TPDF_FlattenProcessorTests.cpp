// The flatten processor over real content: what comes out of the chain is
// read back element by element, a text object's strings with their modes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "COSF/tests/COSF_TestHost.h"
#include "CPDE/CPDE_ElementParser.h"
#include "CPDE/CPDE_PathElement.h"
#include "CPDE/CPDE_TextObjectElement.h"
#include "CPDE/CPDE_TextStringElement.h"
#include "CPDF/colour/CPDF_Color.h"
#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/document/CPDF_Doc.h"
#include "CPDF/document/CPDF_PDFL_Impl.h"
#include "CPDF/shading/CPDF_Pattern.h"
#include "CPDF/shading/CPDF_Shading.h"
#include "CPDF/shading/CPDF_ShadingCore.h"
#include "CPDF/shading/CPDF_ShadingPattern.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "TPDF/processor/TPDF_FlattenProcessor.h"
#include "TPDF/processor/TPDF_TextGrouping.h"

namespace {

struct FlatElement {
    int32_t kind = 0;
    int32_t paint = -2, clip = -2;           // paths
    std::vector<int32_t> modes;              // text objects: string modes
    std::vector<std::string> texts;          // text objects: string bytes
    CPDF_GraphicsState state;
};

class TPDF_FlattenProcessorTest : public ::testing::Test {
protected:
    COSF_TestHost host;
    CPDF_Doc doc = CPDF_NewPDFLDoc();

    void SetUp() override { doc.Create(); }
    void TearDown() override { doc.Close(); }

    std::vector<FlatElement> Run(const std::string& content, int32_t grouping = 0)
    {
        const GLOB_Object resources = doc.ParseObject(
            "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> "
            "/ColorSpace << /Blk [/Separation /Black /DeviceCMYK << /FunctionType 2 /Domain [0 1] "
            "/C0 [0 0 0 0] /C1 [0 0 0 1] /N 1 >>] >> "
            "/ExtGState << /HalfStroke << /CA 0.5 >> /HalfFill << /ca 0.5 >> /Multiply << /BM /Multiply >> >> "
            "/Pattern << /P1 << /PatternType 2 /Matrix [2 0 0 2 0 0] /Shading << /ShadingType 2 "
            "/ColorSpace /DeviceRGB /Background [0 0 1] /BBox [0 0 10 10] /Coords [0 0 1 0] "
            "/Function << /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 1 0] /N 1 >> >> >> >> >>",
            0);
        CPDE_ElementParser parser(GLOB_StreamData(content), resources, CPDE_ElementParser::BuildAll);
        parser.AddProcessor(TPDF_FlattenProcessor(grouping));
        std::vector<FlatElement> out;
        while (parser.Next()) {
            const CPDE_Element element = parser.Current();
            FlatElement flat;
            flat.kind = element.GetKind();
            flat.state = element.GetGraphicsState();
            if (const CPDE_PathElement* path = element.AsPathElement()) {
                flat.paint = path->GetPaintOperator();
                flat.clip = path->GetClipOperator();
            }
            if (const CPDE_TextObjectElement* text = element.AsTextObjectElement())
                for (CPDE_TextObjectElement::Iterator it(*text); !it.IsDone(); it.Next()) {
                    const CPDE_Element sub = it.Current();
                    if (const CPDE_TextStringElement* string = sub.AsTextStringElement()) {
                        flat.modes.push_back(sub.GetGraphicsState().GetTextState().GetRenderMode());
                        flat.texts.push_back(string->GetTextString().GetText());
                    }
                }
            out.push_back(flat);
        }
        return out;
    }
};

const CPDF_Color kCMYKBlack(std::vector<double>{0, 0, 0, 1});

} // namespace

TEST_F(TPDF_FlattenProcessorTest, FillAndStrokeInDifferentColoursSplit)
{
    // Red fill, black stroke, clipping: fill-only without the clip, then
    // stroke-only with it.
    std::vector<FlatElement> out = Run("1 0 0 rg 0 G 0 0 9 9 re W B");
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].paint, CPDE_PathElement::kFill);
    EXPECT_EQ(out[0].clip, CPDE_PathElement::kNoClip);
    EXPECT_EQ(out[1].paint, CPDE_PathElement::kStroke);
    EXPECT_EQ(out[1].clip, CPDE_PathElement::kClip);

    // Both CMYK: no black merge across equal device families.
    EXPECT_EQ(Run("0 0 0 1 k 0 0 0 0.9 K 0 0 9 9 re B").size(), 2u);
    // One colour: one element as it was.
    out = Run("0 g 0 G 0 0 9 9 re B");
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].paint, CPDE_PathElement::kFillStroke);

    // Gray 0 and Separation Black at 1: one black in DeviceCMYK.
    out = Run("0 g /Blk CS 1 SC 0 0 9 9 re B");
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].paint, CPDE_PathElement::kFillStroke);
    EXPECT_EQ(out[0].state.GetFillColorSpace().GetFamily(), CPDF_CST_DeviceCMYK);
    EXPECT_EQ(out[0].state.GetStrokeColorSpace().GetFamily(), CPDF_CST_DeviceCMYK);
    EXPECT_EQ(out[0].state.GetFillColor(), kCMYKBlack);
    EXPECT_EQ(out[0].state.GetStrokeColor(), kCMYKBlack);
    // A lighter Separation black does not merge with gray 0.
    EXPECT_EQ(Run("0 g /Blk CS 0.5 SC 0 0 9 9 re B").size(), 2u);

    // A stroke painted see-through knocks out its own fill: the path stays
    // one. A see-through fill under an opaque stroke shows the same split.
    const struct {
        const char* state;
        std::size_t elements;
    } seeThrough[] = {{"/HalfStroke", 1}, {"/Multiply", 1}, {"/HalfFill", 2}};
    for (const auto& c : seeThrough) {
        SCOPED_TRACE(c.state);
        out = Run(std::string(c.state) + " gs 1 0 0 rg 0 G 0 0 9 9 re B");
        ASSERT_EQ(out.size(), c.elements);
        if (c.elements == 1) {
            EXPECT_EQ(out[0].paint, CPDE_PathElement::kFillStroke);
        }
    }
}

TEST_F(TPDF_FlattenProcessorTest, ShadingBackgroundBecomesItsOwnElement)
{
    const std::vector<FlatElement> out = Run("/Pattern cs /P1 scn 0 0 50 50 re f");
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].paint, CPDE_PathElement::kFill);
    EXPECT_EQ(out[0].state.GetFillColorSpace().GetFamily(), CPDF_CST_DeviceRGB);
    EXPECT_EQ(out[0].state.GetFillColor(), CPDF_Color(std::vector<double>{0, 0, 1}));
    ASSERT_EQ(out[0].state.GetClipPath().GetCount(), 1u);
    EXPECT_EQ(out[0].state.GetClipPath().GetPathConst(0).GetBounds(), GRPH_Rect(0, 0, 20, 20));
    EXPECT_EQ(out[1].state.GetFillColorSpace().GetFamily(), CPDF_CST_Pattern);
    EXPECT_EQ(out[1].state.GetClipPath().GetCount(), 0u);
    CPDF_Color background;
    EXPECT_FALSE(out[1].state.GetFillPattern().AsShadingPattern().GetShading().GetCore()->GetBackground(&background));
    // The page's own pattern keeps its background.
    const GLOB_Object pattern = doc.ParseObject(
        "<< /PatternType 2 /Shading << /ShadingType 2 /ColorSpace /DeviceRGB /Background [0 0 1] "
        "/Coords [0 0 1 0] /Function << /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 1 0] /N 1 >> >> >>",
        0);
    CPDF_GraphicsState state;
    state.SetFillColorSpace(CPDF_ColorSpace(doc.NewName("Pattern")));
    state.SetFillPattern(CPDF_Pattern(pattern));
    CPDF_GraphicsState split;
    ASSERT_TRUE(TPDF_SplitShadingBackground(state, true, split));
    EXPECT_TRUE(CPDF_Pattern(pattern).AsShadingPattern().GetShading().GetCore()->GetBackground(&background));
    EXPECT_FALSE(TPDF_SplitShadingBackground(state, false, split));
}

TEST_F(TPDF_FlattenProcessorTest, TextClipsInvisibleAndSplitStrings)
{
    // Only invisible strings: nothing at all.
    EXPECT_TRUE(Run("BT /F1 9 Tf 3 Tr (a) Tj (b) Tj ET").empty());
    // Fill, stroke and clip in one colour: the string without its clip,
    // and a clip-only copy at the end; a clip-only string moves there too.
    std::vector<FlatElement> out = Run("BT /F1 9 Tf 7 Tr (c) Tj 6 Tr (a) Tj 0 Tr (b) Tj ET");
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].modes, (std::vector<int32_t>{2, 0, 7, 7}));
    EXPECT_EQ(out[0].texts, (std::vector<std::string>{"a", "b", "c", "a"}));
    // Red fill, black stroke: a fill-only copy, then the stroke-only string.
    out = Run("BT /F1 9 Tf 2 Tr 1 0 0 rg 0 G (a) Tj ET");
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].modes, (std::vector<int32_t>{0, 1}));
}

TEST_F(TPDF_FlattenProcessorTest, CharacterGroupingSplitsUntaggedStrings)
{
    const std::vector<FlatElement> out =
        Run("BT /F1 9 Tf [(ab) -500 (c)] TJ /VAXO_o4 BMC (de) Tj EMC ET", 3);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].texts, (std::vector<std::string>{"a", "b", "c", "de"}));
    EXPECT_EQ(Run("BT /F1 9 Tf [(ab) -500 (c)] TJ ET", 0)[0].texts, (std::vector<std::string>{"abc"}));
}

TEST(TPDF_FlattenBlack, BlackTintOfEachSpace)
{
    COSF_TestHost host;
    CPDF_Doc doc = CPDF_NewPDFLDoc();
    doc.Create();
    struct Case {
        const char* space;
        std::vector<double> color;
        bool overprint;
        int32_t mode;
        bool found;
        double tint;
        bool modeFlag;
    };
    const Case cases[] = {
        {"/DeviceGray", {0.25}, true, 1, true, 0.75, false},
        {"/DeviceCMYK", {0, 0, 0, 0.5}, true, 1, true, 0.5, true},
        {"/DeviceCMYK", {0, 0, 0, 0.5}, true, 0, true, 0.5, false},
        {"/DeviceCMYK", {0, 0.1, 0, 1}, false, 0, false, 0, false},
        {"[/Separation /Black /DeviceGray << /FunctionType 2 /Domain [0 1] /C0 [1] /C1 [0] /N 1 >>]", {0.8}, true, 0,
         true, 0.8, true},
        {"[/Separation /Spot /DeviceGray << /FunctionType 2 /Domain [0 1] /C0 [1] /C1 [0] /N 1 >>]", {1}, false, 0,
         false, 0, false},
        {"/DeviceRGB", {0, 0, 0}, false, 0, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.space);
        double tint = -1;
        bool overprint = !c.overprint, modeFlag = !c.modeFlag;
        ASSERT_EQ(TPDF_GetBlackTint(CPDF_ColorSpace(doc.ParseObject(c.space, 0)), CPDF_Color(c.color), c.overprint,
                                    c.mode, tint, overprint, modeFlag),
                  c.found);
        if (c.found) {
            EXPECT_DOUBLE_EQ(tint, c.tint);
            EXPECT_EQ(overprint, c.overprint);
            EXPECT_EQ(modeFlag, c.modeFlag);
        }
    }
    doc.Close();
}
