// Painted colorants of colours on a plate list, the colour spaces of traps
// made from them, and the small colorant helpers.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/colour/CPDF_ColorUtils.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "CPDF/resource/CPDF_ResourcesDict.h"
#include "CPDF_TestFunctions.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"

namespace {

using cpdf_test::Obj;
using Names = std::vector<std::string>;
using Answers = std::vector<CPDF_PaintedColorant>;

const Names kFivePlates = {"Cyan", "Magenta", "Yellow", "Black", "Spot1"};

std::string Text(const Answers& answers)
{
    std::ostringstream out;
    for (const CPDF_PaintedColorant& a : answers)
        out << "{" << a.tint << " " << a.painted << " " << a.tag << "}";
    return out.str();
}

class CPDF_PaintedColorantTest : public ::testing::Test {
protected:
    GLOB_Doc doc = GLOB_NewMemoryDoc();

    CPDF_ColorSpace Space(const std::string& text) { return CPDF_ColorSpace(Obj(doc, text)); }
    GLOB_Object Identity() { return CPDF_GraphicsState::IdentityFunction(); }

    // The answers, or the failure.
    std::string Painted(const Names& plates, const std::string& space, std::vector<double> colour, bool overprint,
                        int32_t mode, int32_t tag)
    {
        Answers answers;
        try {
            CPDF_ColorUtils::GetPaintedColorants(answers, plates, Space(space), CPDF_Color(colour), Identity(),
                                                 overprint, mode, tag);
            return Text(answers);
        } catch (const GLIB_Exception& e) {
            return cpdf_test::Failure(e);
        }
    }
};

TEST_F(CPDF_PaintedColorantTest, PaintedColorantsByFamily)
{
    const std::string spot13 = "[/DeviceN [/Spot1 /Spot3] /DeviceGray << /FunctionType 4 /Domain [0 1 0 1] "
                               "/Range [0 1] >>]";
    struct Case {
        std::string space;
        std::vector<double> colour;
        bool overprint;
        int32_t mode, tag;
        const char* expected;
    } cases[] = {
        {"/DeviceCMYK", {0.2, 0, 0, 0.5}, false, 0, 0, "{0.2 1 0}{0 1 0}{0 1 0}{0.5 1 0}{0 1 0}"},
        {"/DeviceCMYK", {0.2, 0, 0, 0.5}, true, 1, 0, "{0.2 1 0}{0 0 0}{0 0 0}{0.5 1 0}{0 0 0}"},
        // A tag other than 0 ignores the overprint mode.
        {"/DeviceCMYK", {0.2, 0, 0, 0.5}, true, 1, 1, "{0.2 1 1}{0 1 1}{0 1 1}{0.5 1 1}{0 0 0}"},
        // Tints are recorded within 0..1, NaN as 0; a short colour reads 0.
        {"/DeviceCMYK", {std::nan(""), 1.5, -0.5}, false, 0, 0, "{0 1 0}{1 1 0}{0 1 0}{0 1 0}{0 1 0}"},
        {"/DeviceGray", {0.3}, false, 0, 7, "{0 1 0}{0 1 0}{0 1 0}{0.7 1 7}{0 1 0}"},
        {"[/Separation /All /DeviceGray << /FunctionType 2 /Domain [0 1] /C0 [1] /C1 [0] /N 1 >>]", {0.4}, true, 0, 2,
         "{0.4 1 2}{0.4 1 2}{0.4 1 2}{0.4 1 2}{0.4 1 2}"},
        {"[/Separation /Spot1 /DeviceGray << /FunctionType 2 /Domain [0 1] /C0 [1] /C1 [0] /N 1 >>]", {0.6}, true, 0,
         0, "{0 0 0}{0 0 0}{0 0 0}{0 0 0}{0.6 1 0}"},
        {"[/Separation /Gold /DeviceGray << /FunctionType 2 /Domain [0 1] /C0 [1] /C1 [0] /N 1 >>]", {0.6}, false, 0,
         0, "{0 1 0}{0 1 0}{0 1 0}{0 1 0}{0 1 0}"},
        // A colorant off the list that paints needs colour matching; at tint
        // 0, or named None, it is no error.
        {spot13, {0.3, 0.5}, false, 0, 0,
         "error 1128002: Page paints unknown colorant Spot3 - color matching is required"},
        {spot13, {0.3, 0}, false, 0, 0, "{0 1 0}{0 1 0}{0 1 0}{0 1 0}{0.3 1 0}"},
        {spot13, {0.3}, false, 0, 0, "{0 1 0}{0 1 0}{0 1 0}{0 1 0}{0.3 1 0}"},
        {"[/DeviceN [/Cyan /None] /DeviceGray << /FunctionType 4 /Domain [0 1 0 1] /Range [0 1] >>]", {0.3, 1}, false,
         0, 0, "{0.3 1 0}{0 1 0}{0 1 0}{0 1 0}{0 1 0}"},
        {"[/Indexed /DeviceCMYK 1 <00000000 FF000080>]", {1}, false, 0, 0, "{1 1 0}{0 1 0}{0 1 0}{0.501961 1 0}{0 1 0}"},
        {"/DeviceRGB", {1, 0, 0}, false, 0, 0, "error 1128003: Page contains DeviceRGB colorspace"},
        {"[/Lab << /WhitePoint [1 1 1] >>]", {1, 0, 0}, false, 0, 0, "error 1128003: Page contains Lab colorspace"},
        {"/Pattern", {}, false, 0, 0, "error 1128003: Page contains Pattern colorspace"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Painted(kFivePlates, c.space, c.colour, c.overprint, c.mode, c.tag), c.expected) << c.space;
}

TEST_F(CPDF_PaintedColorantTest, TransferAppliesToProcessValuesOnly)
{
    // f(x) = x * x on the additive value: a CMYK tint t becomes 1 - (1 - t)^2.
    const GLOB_Object square = Obj(doc, "<< /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 2 >>");
    Answers answers;
    CPDF_ColorUtils::GetPaintedColorants(answers, kFivePlates, Space("/DeviceCMYK"), CPDF_Color(std::vector<double>{0.5, 0, 0, 0}),
                                         square, false, 0, 0);
    EXPECT_DOUBLE_EQ(answers[0].tint, 0.75);
    CPDF_ColorUtils::GetPaintedColorants(
        answers, kFivePlates, Space("[/Separation /Spot1 /DeviceGray << /FunctionType 2 /Domain [0 1] /C0 [1] /C1 [0] /N 1 >>]"),
        CPDF_Color(std::vector<double>{0.5}), square, false, 0, 0);
    EXPECT_DOUBLE_EQ(answers[4].tint, 0.5);
}

class CPDF_TrapColourTest : public CPDF_PaintedColorantTest {
protected:
    CPDF_ResourcesDict resources{Obj(doc, "<< >>")};
    CPDF_GraphicsState state;

    // Each plate's own colour: process plates in DeviceCMYK, spots as
    // Separations over CMYK.
    void Make(const Names& plates, const Answers& answers, bool fill = true)
    {
        std::vector<CPDF_ColorSpace> spaces;
        std::vector<CPDF_Color> colours;
        for (std::size_t i = 0; i < plates.size(); ++i) {
            if (i < 4) {
                spaces.push_back(CPDF_ColorSpace::MakeDeviceCMYK());
                CPDF_Color c(4);
                c.SetComponent(static_cast<int32_t>(i), 1.0);
                colours.push_back(c);
            } else {
                spaces.push_back(Space("[/Separation /" + plates[i] +
                                       " /DeviceCMYK << /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [0 0.5 1 0] "
                                       "/N 1 >>]"));
                colours.push_back(CPDF_Color(std::vector<double>{1.0}));
            }
        }
        CPDF_ColorUtils::MakeColorantColorSpace(fill, plates, answers, spaces, colours, resources, state);
    }
    std::string Paint() const
    {
        std::ostringstream out;
        out << state.GetFillColorSpace().GetFamilyName();
        for (const std::string& name : state.GetFillColorSpace().GetColorantNames())
            out << " " << name;
        out << " (" << cpdf_test::Numbers(std::vector<double>(state.GetFillColor().GetComponents(),
                                                               state.GetFillColor().GetComponents() +
                                                                   state.GetFillColor().GetNumComponents()))
            << ") op " << state.GetFillOverprint() << " opm " << state.GetOverprintMode();
        return out.str();
    }
    std::vector<std::string> ColorSpaceNames() const
    {
        std::vector<std::string> names;
        const GLOB_Object dict = resources.GetColorSpaceDictionary();
        if (dict.GetType() == GLOB_TypeDict) {
            GLOB_KeyValueList entries;
            dict.GetImpl()->DictGetKeyValues(dict, entries, true);
            for (const auto& entry : entries)
                names.push_back(entry.first);
        }
        return names;
    }
};

constexpr CPDF_PaintedColorant P(double tint) { return {tint, 1, 0}; }
constexpr CPDF_PaintedColorant kUnpainted{0, 0, 0};

TEST_F(CPDF_TrapColourTest, ProcessPlatesUseDeviceCMYK)
{
    const struct {
        Names plates;
        Answers answers;
        const char* expected;
    } cases[] = {
        {kFivePlates, {P(0.3), kUnpainted, kUnpainted, P(1.0), kUnpainted}, "DeviceCMYK (0.3 0 0 1) op 1 opm 1"},
        {{"Cyan", "Magenta", "Yellow", "Black"}, {P(0.1), P(0.2), P(0), P(0.4)}, "DeviceCMYK (0.1 0.2 0 0.4) op 0 opm 0"},
        {kFivePlates, {P(0.1), P(0.2), P(0.3), P(0.4), kUnpainted}, "DeviceCMYK (0.1 0.2 0.3 0.4) op 1 opm 0"},
    };
    for (const auto& c : cases) {
        Make(c.plates, c.answers);
        EXPECT_EQ(Paint(), c.expected);
    }
    EXPECT_TRUE(ColorSpaceNames().empty());
}

TEST_F(CPDF_TrapColourTest, SpotPlatesUseSeparationAndDeviceNSpacesOfTheResources)
{
    Make(kFivePlates, {P(0.3), kUnpainted, kUnpainted, kUnpainted, P(0.5)});
    EXPECT_EQ(Paint(), "DeviceN Cyan Spot1 (0.3 0.5) op 1 opm 0");
    EXPECT_EQ(ColorSpaceNames(), Names{"CS1"});
    // The DeviceN's alternate paints each colorant's own process colour.
    const CPDF_Color alternate =
        state.GetFillColorSpace().GetDeviceNColorSpace().ConvertToAlternateColor(CPDF_Color(std::vector<double>{0, 1}));
    EXPECT_TRUE(alternate.IsEqual(CPDF_Color(std::vector<double>{0, 0.5, 1, 0}), 1e-3)) << cpdf_test::Numbers(
        std::vector<double>(alternate.GetComponents(), alternate.GetComponents() + alternate.GetNumComponents()));

    // A second trap of the same colorants reuses the space.
    state = CPDF_GraphicsState();
    Make(kFivePlates, {P(0.1), kUnpainted, kUnpainted, kUnpainted, P(0.2)});
    EXPECT_EQ(Paint(), "DeviceN Cyan Spot1 (0.1 0.2) op 1 opm 0");
    EXPECT_EQ(ColorSpaceNames(), Names{"CS1"});

    Make(kFivePlates, {kUnpainted, kUnpainted, kUnpainted, kUnpainted, P(0.5)});
    EXPECT_EQ(Paint(), "Separation Spot1 (0.5) op 1 opm 0");
    EXPECT_EQ(ColorSpaceNames(), (Names{"CS1", "CS2"}));

    // Every plate painted: zero tints are left out, but one colorant stays.
    const Names six = {"Cyan", "Magenta", "Yellow", "Black", "Spot1", "Spot2"};
    Make(six, {P(0.2), P(0), P(0), P(0), P(0.7), P(0)});
    EXPECT_EQ(Paint(), "DeviceN Cyan Spot1 (0.2 0.7) op 0 opm 0");
    Make(six, {P(0), P(0), P(0), P(0), P(0), P(0)});
    EXPECT_EQ(Paint(), "Separation Cyan (0) op 0 opm 0");

    // Stroke paint goes to the stroke entries.
    const CPDF_GraphicsState before = state;
    Make(kFivePlates, {kUnpainted, kUnpainted, kUnpainted, kUnpainted, P(0.25)}, false);
    EXPECT_EQ(state.GetStrokeColorSpace().GetFamilyName(), "Separation");
    EXPECT_EQ(state.GetStrokeColor().GetComponent(0), 0.25);
    EXPECT_TRUE(state.GetStrokeOverprint());
    EXPECT_TRUE(state.GetFillColorSpace().IsEqual(before.GetFillColorSpace()));
}

TEST_F(CPDF_TrapColourTest, NewSpaceAfterDroppedZeroTintsTakesEachKeptPlatesOwnColour)
{
    // Every plate painted, the zero tints left out: the new DeviceN's
    // alternate must paint Yellow and Spot2 in their own process colours,
    // not those of the plates that were dropped before them.
    const Names six = {"Cyan", "Magenta", "Yellow", "Black", "Spot1", "Spot2"};
    Make(six, {P(0), P(0), P(0.3), P(0), P(0), P(0.6)});
    EXPECT_EQ(Paint(), "DeviceN Yellow Spot2 (0.3 0.6) op 0 opm 0");
    const CPDF_DeviceNColorSpace space = state.GetFillColorSpace().GetDeviceNColorSpace();
    const struct {
        std::vector<double> tints;
        std::vector<double> process;
    } cases[] = {{{1, 0}, {0, 0, 1, 0}}, {{0, 1}, {0, 0.5, 1, 0}}};
    for (const auto& c : cases) {
        const CPDF_Color alternate = space.ConvertToAlternateColor(CPDF_Color(c.tints));
        EXPECT_TRUE(alternate.IsEqual(CPDF_Color(c.process), 1e-3)) << cpdf_test::Numbers(
            std::vector<double>(alternate.GetComponents(), alternate.GetComponents() + alternate.GetNumComponents()));
    }
}

TEST_F(CPDF_TrapColourTest, NineColorantsAreRefusedAndNothingChanges)
{
    Names plates = {"Cyan", "Magenta", "Yellow", "Black"};
    for (int i = 1; i <= 6; ++i)
        plates.push_back("Spot" + std::to_string(i));
    Answers answers(plates.size(), P(0.5));
    answers[0] = kUnpainted;
    try {
        Make(plates, answers);
        ADD_FAILURE() << "no error";
    } catch (const GLIB_Exception& e) {
        EXPECT_EQ(cpdf_test::Failure(e),
                  "error 1128029: Internal Error: cannot create a deviceN color space with 9 separations.");
    }
    EXPECT_TRUE(ColorSpaceNames().empty());
    EXPECT_TRUE(state.GetFillColorSpace().IsEqual(CPDF_GraphicsState().GetFillColorSpace()));
}

TEST_F(CPDF_PaintedColorantTest, ColorantHelpers)
{
    const std::string tint = "<< /FunctionType 4 /Domain [0 1 0 1] /Range [0 1] >>";
    EXPECT_FALSE(CPDF_ColorUtils::HasProcessColorantsOnly(Space("[/DeviceN [/Cyan /Spot1] /DeviceGray " + tint + "]")));
    EXPECT_FALSE(CPDF_ColorUtils::HasProcessColorantsOnly(Space("[/DeviceN [/Spot1 /Cyan] /DeviceGray " + tint + "]")));
    EXPECT_TRUE(CPDF_ColorUtils::HasProcessColorantsOnly(Space("[/DeviceN [/Black /None] /DeviceGray " + tint + "]")));
    EXPECT_TRUE(CPDF_ColorUtils::HasProcessColorantsOnly(Space("/DeviceCMYK")));

    EXPECT_TRUE(CPDF_ColorUtils::IsInkColorSpace(Space("/DeviceCMYK")));
    EXPECT_FALSE(CPDF_ColorUtils::IsInkColorSpace(Space("/DeviceRGB")));

    EXPECT_EQ(CPDF_ColorUtils::JoinColorantNames({"Cyan", "", "Gold"}), L"Cyan, , Gold");
    EXPECT_EQ(CPDF_ColorUtils::JoinColorantNames({}), L"");

    // Separations of single colorants, made in the document asked for.
    const GLOB_Doc other = GLOB_NewMemoryDoc();
    const CPDF_SeparationColorSpace magenta = CPDF_ColorUtils::MakeColorantSeparation(Space("/DeviceCMYK"), 1, other);
    EXPECT_EQ(magenta.GetColorantName(), "Magenta");
    EXPECT_TRUE(magenta.ConvertToAlternateColor(CPDF_Color(std::vector<double>{0.5}))
                    .IsEqual(CPDF_Color(std::vector<double>{0, 0.5, 0, 0}), 1e-9));
    EXPECT_EQ(magenta.GetObject().GetImpl(), other.GetImpl());
    EXPECT_EQ(CPDF_ColorUtils::MakeColorantSeparation(Space("/DeviceGray"), 0, other).GetColorantName(), "Black");
    const CPDF_ColorSpace spot = Space("[/Separation /Gold /DeviceGray << /FunctionType 2 /Domain [0 1] /C0 [1] /C1 [0] /N 1 >>]");
    const CPDF_SeparationColorSpace gold = CPDF_ColorUtils::MakeColorantSeparation(spot, 0, other);
    EXPECT_EQ(gold.GetColorantName(), "Gold");
    EXPECT_EQ(gold.GetObject().GetImpl(), other.GetImpl());
    GLOB_Object goldSilver = Obj(doc, "[/DeviceN [/Gold /Silver] /DeviceGray 0]");
    goldSilver.GetImpl()->ArrayPut(goldSilver, 3, cpdf_test::Stream(doc, tint, "{ add 0.5 mul }"));
    const CPDF_SeparationColorSpace silver =
        CPDF_ColorUtils::MakeColorantSeparation(CPDF_ColorSpace(goldSilver), 1, other);
    EXPECT_EQ(silver.GetColorantName(), "Silver");
    EXPECT_EQ(silver.GetAlternateColorSpace().GetFamilyName(), "DeviceGray");
    EXPECT_TRUE(silver.ConvertToAlternateColor(CPDF_Color(std::vector<double>{1}))
                    .IsEqual(CPDF_Color(std::vector<double>{0.5}), 1e-4));
}

}  // namespace
