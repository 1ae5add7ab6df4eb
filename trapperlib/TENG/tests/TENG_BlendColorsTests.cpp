// The common colour space of a blend's steps and the step colours in it.

#include <gtest/gtest.h>

#include "CPDF/colour/CPDF_DeviceNColorSpace.h"
#include "CPDF/function/CPDF_Function.h"
#include "CPDF/colour/CPDF_PaintedColorant.h"
#include "CPDF/colour/CPDF_SeparationColorSpace.h"
#include "TENG/TENG_Exception.h"
#include "TENG/input/TENG_BlendColors.h"
#include "TENG_ProcessorTestSupport.h"
#include "testsupport/VX_LogCapture.h"
#include "testsupport/VX_ObjectText.h"

namespace {

const std::vector<std::string> kCMYKO = {"Cyan", "Magenta", "Yellow", "Black", "Orange"};

CPDF_Color Colour(std::vector<double> v) { return CPDF_Color(v); }

CPDF_ColorSpace OrangeSpace(const GLOB_Doc& doc, double magenta = 0.5)
{
    return CPDF_ColorSpace(
        CPDF_SeparationColorSpace(doc, "Orange", CPDF_ColorSpace::MakeDeviceCMYK(), Colour({0, magenta, 1, 0}), true));
}

iTENG_BlendElementColor Step(const std::vector<float>& values, const CPDF_Color& color, const CPDF_ColorSpace& space,
                             uint8_t opm = 0, uint8_t op = 0)
{
    return iTENG_BlendElementColor(static_cast<int32_t>(values.size()), values.data(), color, space, opm, op);
}

void ExpectColour(const CPDF_Color& c, const std::vector<double>& expected)
{
    ASSERT_EQ(c.GetNumComponents(), static_cast<int32_t>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(c.GetComponent(static_cast<int32_t>(i)), expected[i], 1e-6) << "component " << i;
}

}  // namespace

TEST(TENG_BlendColors, ProcessStepsKeepTheirSpaceAndColours)
{
    const GLOB_Doc doc = TENG_NewTestDoc();
    TENG_BlendColors blend;
    // Two separate DeviceCMYK handles: still one space.
    blend.Add(Step({0.1f, 0, 0, 0}, Colour({0.1, 0, 0, 0}), CPDF_ColorSpace::MakeDeviceCMYK()));
    blend.Add(Step({0.9f, 0.2f, 0, 0}, Colour({0.9, 0.2, 0, 0}), CPDF_ColorSpace::MakeDeviceCMYK()));
    const CPDF_ColorSpace common = blend.FindCommonColorSpace({"Cyan", "Magenta", "Yellow", "Black"}, doc);
    EXPECT_EQ(common.GetFamily(), CPDF_CST_DeviceCMYK);
    const std::vector<CPDF_Color> colours = blend.GetColors();
    ASSERT_EQ(colours.size(), 2u);
    ExpectColour(colours[0], {0.1, 0, 0, 0});
    ExpectColour(colours[1], {0.9, 0.2, 0, 0});
}

TEST(TENG_BlendColors, ProcessIntoSpotBuildsADeviceNOverThePaintedPlates)
{
    const GLOB_Doc doc = TENG_NewTestDoc();
    TENG_BlendColors blend;
    blend.Add(Step({0.8f, 0.6f, 0.4f, 0.2f, 0}, Colour({0.8, 0.6, 0.4, 0.2}), CPDF_ColorSpace::MakeDeviceCMYK()));
    blend.Add(Step({0.4f, 0.3f, 0.2f, 0.1f, 0}, Colour({0.4, 0.3, 0.2, 0.1}), CPDF_ColorSpace::MakeDeviceCMYK()));
    blend.Add(Step({0, 0, 0, 0, 1.0f}, Colour({1.0}), OrangeSpace(doc)));
    const CPDF_ColorSpace common = blend.FindCommonColorSpace(kCMYKO, doc);

    ASSERT_EQ(common.GetFamily(), CPDF_CST_DeviceN);
    EXPECT_EQ(common.GetColorantNames(), kCMYKO);
    const CPDF_DeviceNColorSpace deviceN = common.GetDeviceNColorSpace();
    EXPECT_EQ(deviceN.GetAlternateColorSpace().GetFamily(), CPDF_CST_DeviceCMYK);
    // The tint transform as written: a 16-bit sampled function.
    const GLOB_Object transform = deviceN.GetTintTransform().GetObject();
    EXPECT_EQ(VX_EntryText(transform, "FunctionType"), "0");
    EXPECT_EQ(VX_EntryText(transform, "BitsPerSample"), "16");
    const auto alone = [&](int i) {
        CPDF_Color tints(5);
        tints.SetComponent(i, 1.0);
        return deviceN.ConvertToAlternateColor(tints);
    };
    ExpectColour(alone(0), {1, 0, 0, 0});
    ExpectColour(alone(2), {0, 0, 1, 0});
    ExpectColour(alone(3), {0, 0, 0, 1});
    ExpectColour(alone(4), {0, 0.5, 1, 0});

    // Every step now holds its five per-separation values.
    const std::vector<CPDF_Color> colours = blend.GetColors();
    ASSERT_EQ(colours.size(), 3u);
    ExpectColour(colours[0], {0.8, 0.6, 0.4, 0.2, 0});
    ExpectColour(colours[1], {0.4, 0.3, 0.2, 0.1, 0});
    ExpectColour(colours[2], {0, 0, 0, 0, 1});
}

TEST(TENG_BlendColors, ChoosesTheFirstOrLastSpaceOrProcess)
{
    const GLOB_Doc doc = TENG_NewTestDoc();
    {
        // Gray into CMYK painting all four process plates: DeviceCMYK; the gray
        // step converted to process colour.
        TENG_BlendColors blend;
        blend.Add(Step({0, 0, 0, 0.75f}, Colour({0.25}), CPDF_ColorSpace::MakeDeviceGray()));
        blend.Add(Step({0.5f, 0.5f, 0.5f, 0.5f}, Colour({0.5, 0.5, 0.5, 0.5}), CPDF_ColorSpace::MakeDeviceCMYK()));
        const CPDF_ColorSpace common = blend.FindCommonColorSpace({"Cyan", "Magenta", "Yellow", "Black"}, doc);
        EXPECT_EQ(common.GetFamily(), CPDF_CST_DeviceCMYK);
        ExpectColour(blend.GetColors()[0], {0, 0, 0, 0.75});
        ExpectColour(blend.GetColors()[1], {0.5, 0.5, 0.5, 0.5});
    }
    {
        // Two different Orange spaces painting only Orange: the first space, the
        // last step's colour its Orange value.
        TENG_BlendColors blend;
        const CPDF_ColorSpace first = OrangeSpace(doc, 0.5), last = OrangeSpace(doc, 0.6);
        blend.Add(Step({0, 0, 0, 0, 0.2f}, Colour({0.2}), first));
        blend.Add(Step({0, 0, 0, 0, 0.7f}, Colour({0.3}), last));
        const CPDF_ColorSpace common = blend.FindCommonColorSpace(kCMYKO, doc);
        EXPECT_TRUE(common.IsEqual(first));
        EXPECT_FALSE(common.IsEqual(last));
        ExpectColour(blend.GetColors()[0], {0.2});
        ExpectColour(blend.GetColors()[1], {0.7});
    }
}

TEST(TENG_BlendColors, NinePaintedPlatesHaveNoCommonSpace)
{
    const GLOB_Doc doc = TENG_NewTestDoc();
    const std::vector<std::string> names = {"S1", "S2", "S3", "S4", "S5", "S6", "S7", "S8", "S9"};
    const std::vector<CPDF_Color> full(5, Colour({0, 0, 0, 1}));
    const CPDF_ColorSpace a(CPDF_DeviceNColorSpace(doc, {"S1", "S2", "S3", "S4", "S5"},
                                                   CPDF_ColorSpace::MakeDeviceCMYK(), full, true));
    const CPDF_ColorSpace b(CPDF_DeviceNColorSpace(doc, {"S5", "S6", "S7", "S8", "S9"},
                                                   CPDF_ColorSpace::MakeDeviceCMYK(), full, true));
    TENG_BlendColors blend;
    blend.Add(Step(std::vector<float>(9, 0.5f), Colour({0.5, 0.5, 0.5, 0.5, 0.5}), a));
    blend.Add(Step(std::vector<float>(9, 0.5f), Colour({0.1, 0.2, 0.3, 0.4, 0.5}), b));
    const CPDF_ColorSpace common = blend.FindCommonColorSpace(names, doc);
    EXPECT_EQ(common.GetFamily(), CPDF_CST_Null);
    // Nothing converted.
    ExpectColour(blend.GetColors()[1], {0.1, 0.2, 0.3, 0.4, 0.5});
}

TEST(TENG_BlendColors, ColourMatchingSpacesAreRefused)
{
    const GLOB_Doc doc = TENG_NewTestDoc();
    TENG_BlendColors blend;
    blend.Add(Step({0, 0, 0, 0}, Colour({1, 0, 0}), CPDF_ColorSpace::MakeDeviceRGB()));
    blend.Add(Step({0.5f, 0, 0, 0}, Colour({0.5, 0, 0, 0}), CPDF_ColorSpace::MakeDeviceCMYK()));
    VX_LogCapture log;
    try {
        blend.FindCommonColorSpace({"Cyan", "Magenta", "Yellow", "Black"}, doc);
        FAIL() << "no exception";
    } catch (const TENG_Exception& e) {
        EXPECT_EQ(e.GetCode(), TENG_ErrColorMatching);
        EXPECT_EQ(e.GetMessage(), L"Unsupported blend color space DeviceRGB");
    }
    ASSERT_EQ(log.Size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, static_cast<unsigned>(GLIB_LOG_ERROR));

    // The same space throughout is not consulted at all.
    TENG_BlendColors rgb;
    rgb.Add(Step({0, 0, 0, 0}, Colour({1, 0, 0}), CPDF_ColorSpace::MakeDeviceRGB()));
    rgb.Add(Step({0, 0, 0, 0}, Colour({0, 1, 0}), CPDF_ColorSpace::MakeDeviceRGB()));
    EXPECT_EQ(rgb.FindCommonColorSpace({"Cyan"}, doc).GetFamily(), CPDF_CST_DeviceRGB);
}

TEST(TENG_BlendColors, PaintedPlatesFollowOverprint)
{
    const GLOB_Doc doc = TENG_NewTestDoc();
    struct Case {
        const char* what;
        CPDF_ColorSpace space;
        uint8_t firstOpm, op;
        std::vector<uint8_t> states;
    };
    VX_LogCapture log;
    const std::vector<float> values = {0.5f, 0, 0, 0, 0};
    const std::vector<Case> cases = {
        {"process, overprint off", CPDF_ColorSpace::MakeDeviceCMYK(), 1, 0, {0, 0, 0, 0, 0}},
        {"process, overprint without mode 1", CPDF_ColorSpace::MakeDeviceCMYK(), 0, 1, {0, 0, 0, 0, 0}},
        {"process, overprint mode 1", CPDF_ColorSpace::MakeDeviceCMYK(), 1, 1, {0, 1, 1, 1, 1}},
        {"separation", OrangeSpace(doc), 0, 0, {0, 1, 1, 1, 1}},
        {"gray, overprint off", CPDF_ColorSpace::MakeDeviceGray(), 0, 0, {0, 0, 0, 0, 0}},
        {"gray, overprint on", CPDF_ColorSpace::MakeDeviceGray(), 0, 1, {0, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        TENG_BlendColors blend;
        blend.Add(Step(values, Colour({0.5}), c.space, c.firstOpm, c.op));
        // An overprinting last step that paints nothing.
        blend.Add(Step(std::vector<float>(5, 0.0f), Colour({0.5, 0, 0}), CPDF_ColorSpace::MakeDeviceRGB(), 0, 1));
        // The first step's marks survive the refusal of the RGB last step.
        EXPECT_THROW(blend.FindCommonColorSpace(kCMYKO, doc), TENG_Exception);
        std::vector<uint8_t> states = blend.States();
        EXPECT_EQ(states, c.states) << c.what;
    }
}
