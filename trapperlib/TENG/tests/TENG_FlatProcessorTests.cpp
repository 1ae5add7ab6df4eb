// The processor-core interface's shared parts (separation colours, flat trap
// paths, colorant colour spaces, the colour-space and LZW tests) and the fill
// core, which writes nothing but flat traps.

#include <gtest/gtest.h>

#include "CPDE/CPDE_PathElement.h"
#include "CPDF/colour/CPDF_ColorSpaceCore.h"
#include "GLIB/GLIB_Exception.h"
#include "TENG/TENG_Exception.h"
#include "TENG/input/iTENG_FillProcessorCore.h"
#include "TENG_ProcessorTestSupport.h"
#include "testsupport/VX_LogCapture.h"

namespace {

CPDF_GraphicsState CMYKFill(const double cmyk[4], bool overprint = false)
{
    CPDF_GraphicsState state;
    state.SetFillColorSpace(CPDF_ColorSpace::MakeDeviceCMYK());
    state.SetFillColor(CPDF_Color(cmyk, 4));
    state.SetFillOverprint(overprint);
    return state;
}

int32_t ColorSpaceCount(const CPDF_ResourcesDict& resources)
{
    const GLOB_Object spaces = resources.GetColorSpaceDictionary();
    if (spaces.IsEmpty() || spaces.GetType() != GLOB_TypeDict)
        return 0;
    return spaces.GetImpl()->DictCountKeys(spaces);
}

}  // namespace

TEST(TENG_ProcessorCoreBase, SeparationColoursInDeviceCMYK)
{
    const GLOB_Doc doc = TENG_NewTestDoc();
    TENG_TestSeparations s = TENG_Separations({"Cyan", "Orange", "Gray", "NoColour"});
    // Orange given in DeviceGray 0.25: 1 - 0.25 black; Gray as a Separation at tint 0.5 over DeviceCMYK.
    s.spaces[1] = CPDF_ColorSpace::MakeDeviceGray();
    const double gray = 0.25;
    s.colors[1] = CPDF_Color(&gray, 1);
    s.spaces[2] = CPDF_ColorSpace(doc.ParseObject(
        "[/Separation /Gray /DeviceCMYK << /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [0 0.2 0 0.8] /N 1 >>]",
        0));
    const double half = 0.5;
    s.colors[2] = CPDF_Color(&half, 1);
    s.spaces.pop_back();
    s.colors.pop_back();

    const double white[4] = {0, 0, 0, 0};
    const iTENG_FillProcessorCore core(s.names, s.spaces, s.colors, CMYKFill(white));
    const std::vector<CPDF_Color>& colors = core.GetSeparationColors();
    ASSERT_EQ(colors.size(), 4u);
    const std::vector<std::vector<double>> expected = {
        {1, 0, 0, 0}, {0, 0, 0, 0.75}, {0, 0.1, 0, 0.4}, {0, 0, 0, 0, 0, 0, 0, 0}};
    for (std::size_t j = 0; j < expected.size(); ++j) {
        ASSERT_EQ(colors[j].GetNumComponents(), static_cast<int32_t>(expected[j].size())) << j;
        for (std::size_t k = 0; k < expected[j].size(); ++k)
            EXPECT_NEAR(colors[j].GetComponent(static_cast<int32_t>(k)), expected[j][k], 1e-9) << j << " " << k;
    }
}

TEST(TENG_ProcessorCoreBase, FlatTrapsGroupAtMostEightPlates)
{
    const GLOB_Doc doc = TENG_NewTestDoc();
    const TENG_TestSeparations s =
        TENG_Separations({"Cyan", "Magenta", "Yellow", "Black", "S5", "S6", "S7", "S8", "S9"});
    const double white[4] = {0, 0, 0, 0};
    iTENG_FillProcessorCore core(s.names, s.spaces, s.colors, CMYKFill(white));
    CPDF_ResourcesDict resources = TENG_NewResources(doc);
    const CPDF_Path trap = TENG_RectPath(10, 20, 30, 5);

    struct Case {
        std::vector<std::size_t> painted;
        std::vector<std::vector<std::string>> groups;
    };
    const Case cases[] = {
        {{}, {}},
        {{5}, {{"S6"}}},
        {{0, 1, 2, 3, 4, 5, 6, 7}, {{"Cyan", "Magenta", "Yellow", "Black", "S5", "S6", "S7", "S8"}}},
        {{0, 1, 2, 3, 4, 5, 6, 7, 8}, {{"Cyan", "Magenta", "Yellow", "Black", "S5", "S6", "S7", "S8"}, {"S9"}}},
    };
    for (const Case& c : cases) {
        std::vector<CPDE_Element> out(1);  // appended to, not replaced
        core.WriteFlatTraps(trap, GRPH_Point(0, 0), TENG_Tints(s.names.size(), c.painted, 0.4), resources, out);
        ASSERT_EQ(out.size(), 1 + c.groups.size());
        for (std::size_t g = 0; g < c.groups.size(); ++g) {
            const CPDE_Element& e = out[1 + g];
            ASSERT_EQ(e.GetKind(), CPDE_EK_Path);
            EXPECT_EQ(e.AsPathElement()->GetPaintOperator(), CPDE_PathElement::kFill);
            const CPDF_GraphicsState& state = e.GetGraphicsState();
            EXPECT_TRUE(state.GetFillOverprint());
            EXPECT_EQ(state.GetFillColorSpace().GetColorantNames(), c.groups[g]);
            EXPECT_EQ(state.GetFillColorSpace().GetFamily(),
                      c.groups[g].size() == 1 ? CPDF_CST_Separation : CPDF_CST_DeviceN);
            ASSERT_EQ(state.GetFillColor().GetNumComponents(), static_cast<int32_t>(c.groups[g].size()));
            EXPECT_DOUBLE_EQ(state.GetFillColor().GetComponent(0), 0.4);
            // The unit square under the CTM is the trap's box; the trap path alone clips.
            EXPECT_TRUE(state.GetCTM().IsEqual(GRPH_Matrix(30, 0, 0, 5, 10, 20)));
            ASSERT_EQ(state.GetClipPath().GetCount(), 1u);
            EXPECT_TRUE(state.GetClipPath().GetPathConst(0).IsEqual(TENG_TrapClipPath(trap)));
            // A trap path without a rule of its own clips with the non-zero rule.
            EXPECT_EQ(state.GetClipPath().GetPathConst(0).GetFillRule(), 1);
        }
    }
    // The same plates again reuse the colour spaces already in the resources.
    const int32_t spaces = ColorSpaceCount(resources);
    EXPECT_EQ(spaces, 3);
    std::vector<CPDE_Element> again;
    core.WriteFlatTraps(trap, GRPH_Point(0, 0), TENG_Tints(s.names.size(), {0, 1, 2, 3, 4, 5, 6, 7, 8}, 0.7),
                        resources, again);
    EXPECT_EQ(again.size(), 2u);
    EXPECT_EQ(ColorSpaceCount(resources), spaces);
}

TEST(TENG_ProcessorCoreBase, FlatTrapOfAnOffsetAndOfASingularCore)
{
    const GLOB_Doc doc = TENG_NewTestDoc();
    const TENG_TestSeparations s = TENG_CMYKSeparations();
    const double black[4] = {0, 0, 0, 1};
    CPDF_ResourcesDict resources = TENG_NewResources(doc);
    const CPDF_Path trap = TENG_RectPath(10, 20, 30, 5);

    // Core in a scaled space, object moved by (100, 0): the box is taken in
    // the core's space after the move is undone, and the move put back.
    CPDF_GraphicsState scaled = CMYKFill(black);
    scaled.SetCTM(GRPH_Matrix(2, 0, 0, 2, 0, 0));
    iTENG_FillProcessorCore core(s.names, s.spaces, s.colors, scaled);
    std::vector<CPDE_Element> out;
    core.WriteFlatTraps(TENG_RectPath(110, 20, 30, 5), GRPH_Point(100, 0), TENG_Tints(4, {3}, 1.0), resources, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_TRUE(out[0].GetGraphicsState().GetCTM().IsEqual(GRPH_Matrix(30, 0, 0, 5, 110, 20)));

    CPDF_GraphicsState singular = CMYKFill(black);
    singular.SetCTM(GRPH_Matrix(0, 0, 0, 0, 5, 5));
    iTENG_FillProcessorCore flat(s.names, s.spaces, s.colors, singular);
    EXPECT_TRUE(flat.GetInverseMatrix().IsEqual(GRPH_Matrix(0, 0, 0, 0, 0, 0)));
    out.clear();
    flat.WriteFlatTraps(trap, GRPH_Point(0, 0), TENG_Tints(4, {3}, 1.0), resources, out);
    EXPECT_EQ(out.size(), 1u);
}

TEST(TENG_ProcessorCoreBase, NineColorantsAreRefused)
{
    const GLOB_Doc doc = TENG_NewTestDoc();
    CPDF_ResourcesDict resources = TENG_NewResources(doc);
    const std::vector<std::string> names = {"A", "B", "C", "D", "E", "F", "G", "H", "I"};
    try {
        TENG_MakeColorantColorSpace(names, std::vector<CPDF_Color>(9, CPDF_Color(4)), resources);
        FAIL() << "nine colorants taken";
    } catch (const TENG_Exception& e) {
        EXPECT_EQ(e.GetCode(), TENG_ErrUnsupportedInput);
        EXPECT_EQ(e.GetMessage(), L"Internal Error: cannot create a deviceN color space with 9 separations.");
    }
    const CPDF_ColorSpace eight = TENG_MakeColorantColorSpace(
        std::vector<std::string>(names.begin(), names.end() - 1), std::vector<CPDF_Color>(8, CPDF_Color(4)),
        resources);
    EXPECT_EQ(eight.GetFamily(), CPDF_CST_DeviceN);
    EXPECT_EQ(eight.GetCore()->GetNumComponents(), 8);
}

TEST(TENG_ProcessorCoreBase, SupportedColorSpacesAndLZWFilters)
{
    const GLOB_Doc doc = TENG_NewTestDoc();
    const struct {
        const char* space;
        bool supported;
    } spaces[] = {
        {"/DeviceCMYK", true},
        {"/DeviceGray", true},
        {"/DeviceRGB", false},
        {"[/Separation /Spot /DeviceCMYK << /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [1 0 0 0] /N 1 >>]", true},
        {"[/DeviceN [/A /B] /DeviceCMYK << /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [1 0 0 0] /N 1 >>]", true},
        {"[/Indexed /DeviceRGB 1 <000000FFFFFF>]", false},
        {"[/Indexed [/Indexed /DeviceGray 1 <00FF>] 1 <0001>]", true},
        {"[/CalGray << /WhitePoint [0.95 1 1.09] >>]", false},
        {"[/Lab << /WhitePoint [0.95 1 1.09] >>]", false},
        {"/Pattern", false},
    };
    for (const auto& c : spaces)
        EXPECT_EQ(TENG_IsSupportedColorSpace(CPDF_ColorSpace(doc.ParseObject(c.space, 0))), c.supported) << c.space;
    EXPECT_FALSE(TENG_IsSupportedColorSpace(CPDF_ColorSpace()));

    const struct {
        const char* filter;
        bool lzw;
    } filters[] = {
        {"/LZWDecode", true}, {"[/FlateDecode /LZWDecode]", true}, {"/FlateDecode", false},
        {"[/FlateDecode]", false}, {"(LZWDecode)", false}, {"42", false},
    };
    for (const auto& c : filters)
        EXPECT_EQ(TENG_HasLZWFilter(doc.ParseObject(c.filter, 0)), c.lzw) << c.filter;
    EXPECT_FALSE(TENG_HasLZWFilter(GLOB_Object()));
}

TEST(TENG_FillProcessorCore, OwnColorantsAndTints)
{
    const TENG_TestSeparations cmykPlates = TENG_CMYKSeparations();
    const double magenta[4] = {0, 1, 0, 0};
    iTENG_FillProcessorCore core(cmykPlates.names, cmykPlates.spaces, cmykPlates.colors, CMYKFill(magenta));
    EXPECT_EQ(core.GetOwnColorants(), (std::vector<int32_t>{1, 1, 1, 1}));
    std::vector<CPDF_PaintedColorant> tints;
    core.GetNominalColor(tints);
    ASSERT_EQ(tints.size(), 4u);
    EXPECT_DOUBLE_EQ(tints[1].tint, 1.0);
    EXPECT_EQ(tints[1].painted, 1);
    core.GetColorAt(GRPH_Point(7, 7), tints);
    EXPECT_DOUBLE_EQ(tints[1].tint, 1.0);
    EXPECT_EQ(core.GetElementKind(), 0);
    EXPECT_FALSE(core.IsEquivalent(core));

    const GLOB_Doc doc = TENG_NewTestDoc();
    const TENG_TestSeparations withSpot = TENG_Separations({"Cyan", "Magenta", "Yellow", "Black", "Orange"});
    CPDF_GraphicsState orange;
    orange.SetFillColorSpace(CPDF_ColorSpace(doc.ParseObject(
        "[/Separation /Orange /DeviceCMYK << /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [0 0.5 1 0] /N 1 >>]",
        0)));
    const double tint = 0.6;
    orange.SetFillColor(CPDF_Color(&tint, 1));
    const iTENG_FillProcessorCore spot(withSpot.names, withSpot.spaces, withSpot.colors, orange);
    EXPECT_EQ(spot.GetOwnColorants(), (std::vector<int32_t>{0, 0, 0, 0, 1}));
}

TEST(TENG_FillProcessorCore, TrapTintsDrawnTowardsTheFill)
{
    const GLOB_Doc doc = TENG_NewTestDoc();
    const TENG_TestSeparations s = TENG_CMYKSeparations();
    // Cyan 0.6 and yellow 0.3 are the fill's own; trap tints are set per case.
    const double fill[4] = {0.6, 0, 0.3, 0};
    iTENG_FillProcessorCore core(s.names, s.spaces, s.colors, CMYKFill(fill));
    CPDF_ResourcesDict resources = TENG_NewResources(doc);
    const struct {
        std::size_t plate;
        double trapTint;
        bool weighted;
        double weight;
        double expected;
    } cases[] = {
        {0, 0.2, true, 0.5, 0.4},  // 0.2 + 0.5 x (0.6 - 0.2)
        {0, 0.2, true, 1.0, 0.6},
        {0, 0.2, false, 0.0, 0.6},
        {2, 0.8, true, 0.5, 0.8},  // above the fill's 0.3: stays
        {2, 0.8, true, 1.0, 0.8},
    };
    for (const auto& c : cases) {
        CPDF_Color weights(4);
        for (int32_t k = 0; k < 4; ++k)
            weights.SetComponent(k, c.weight);
        std::vector<CPDE_Element> out;
        core.WriteTrap(TENG_RectPath(0, 0, 1, 1), GRPH_Point(0, 0), 0, 0, TENG_Tints(4, {c.plate}, c.trapTint),
                       c.weighted ? &weights : nullptr, resources, out);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_NEAR(out[0].GetGraphicsState().GetFillColor().GetComponent(0), c.expected, 1e-12);
    }
    std::vector<CPDE_Element> out(2);
    core.WriteTrap(TENG_RectPath(0, 0, 1, 1), GRPH_Point(0, 0), 0, 0, TENG_Tints(4, {}, 0.5), nullptr, resources, out);
    EXPECT_TRUE(out.empty());
}

TEST(TENG_FillProcessorCore, ColourMatchingSpacesAreRefused)
{
    const GLOB_Doc doc = TENG_NewTestDoc();
    const TENG_TestSeparations s = TENG_CMYKSeparations();
    for (const char* text : {"/DeviceRGB", "[/Lab << /WhitePoint [0.95 1 1.09] >>]", "/Pattern"}) {
        CPDF_GraphicsState state;
        const CPDF_ColorSpace space(doc.ParseObject(text, 0));
        state.SetFillColorSpace(space);
        VX_LogCapture log;
        try {
            iTENG_FillProcessorCore core(s.names, s.spaces, s.colors, state);
            ADD_FAILURE() << text << " taken";
        } catch (const TENG_Exception& e) {
            const std::string message =
                space.GetFamilyName() + " color spaces are not supported - file requires color matching";
            EXPECT_EQ(e.GetCode(), TENG_ErrColorMatching);
            EXPECT_EQ(e.GetMessage(), std::wstring(message.begin(), message.end()));
            ASSERT_EQ(log.Size(), 1u);
            EXPECT_EQ(log.Lines()[0].level, static_cast<unsigned>(GLIB_LOG_ERROR));
            EXPECT_EQ(log.Texts()[0], message);
        }
    }
}
