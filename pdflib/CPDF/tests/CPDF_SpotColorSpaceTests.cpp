// Separation and DeviceN spaces: colorants and tints, alternates through the
// tint transform, the Colorants attribute, checks, and pages rendered by
// pdftoppm against our alternate colours and Indexed lookups.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/CPDF_Exception.h"
#include "CPDF/function/CPDF_Function.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "testsupport/VX_TestPdf.h"

namespace {

using Names = std::vector<std::string>;

// RGB from two tints (a, b): (1 - a, 1 - b, 1 - a/2).
const char* const kTwoInkProgram = "{ exch dup 0.5 mul 1 exch sub 3 1 roll 1 exch sub exch 1 exch sub 3 2 roll }";
// Spot to RGB: white at no ink, (0.2, 0.4, 0.8) at full ink.
const char* const kSpotFunction = "<< /FunctionType 2 /Domain [0 1] /C0 [1 1 1] /C1 [0.2 0.4 0.8] /N 1 >>";

class CPDF_SpotColorSpaceTest : public ::testing::Test {
protected:
    GLOB_Object Parse(const std::string& text) const { return doc.ParseObject(text.c_str(), 0); }
    static CPDF_Color Colour(std::vector<double> values) { return CPDF_Color(values); }
    static std::string Dumped(const CPDF_ColorSpace& space)
    {
        std::ostringstream out;
        space.Dump(out);
        return out.str();
    }
    GLOB_Object Calculator(const std::string& program, const std::string& entries) const
    {
        return doc.NewStream(GLOB_StreamData(program), Parse("<< /FunctionType 4 " + entries + " >>"));
    }
    GLOB_Object Array(GLOB_ObjectVector elements) const { return elements.MakeArray(&doc); }
    GLOB_Object TwoInks() const
    {
        return Array({doc.NewName("DeviceN"), Parse("[/InkA /InkB]"), doc.NewName("DeviceRGB"),
                      Calculator(kTwoInkProgram, "/Domain [0 1 0 1] /Range [0 1 0 1 0 1]")});
    }
    static void ExpectNear(const CPDF_Color& got, const std::vector<double>& want, double tolerance = 1e-9)
    {
        ASSERT_EQ(got.GetNumComponents(), static_cast<int32_t>(want.size()));
        for (size_t i = 0; i < want.size(); ++i)
            EXPECT_NEAR(got.GetComponent(static_cast<int32_t>(i)), want[i], tolerance) << i;
    }
    static void ExpectCode(const std::function<void()>& call, int code)
    {
        try {
            call();
            ADD_FAILURE() << "no exception, expected " << code;
        } catch (const CPDF_Exception& e) {
            EXPECT_EQ(e.GetCode(), code) << e.GetNarrowMessage();
        }
    }

    GLOB_Doc doc = GLOB_NewMemoryDoc();
};

TEST_F(CPDF_SpotColorSpaceTest, SeparationTintsAndAlternates)
{
    const CPDF_ColorSpace spot(Parse(std::string("[/Separation /Spot1 /DeviceRGB ") + kSpotFunction + "]"));
    EXPECT_EQ(spot.GetCore()->GetNumComponents(), 1);
    EXPECT_TRUE(spot.GetInitialColor() == Colour({1}));
    EXPECT_EQ(spot.GetColorantNames(), Names{"Spot1"});
    EXPECT_EQ(spot.GetColorantIndex("Spot1"), 0);
    EXPECT_EQ(spot.GetColorantIndex("spot1"), -1);
    EXPECT_EQ(spot.GetConversionColorants(), Names{"Spot1"});
    // The tint is the colour; nothing is evaluated or checked.
    EXPECT_TRUE(spot.ConvertToColorants(Colour({0.3, 7})) == Colour({0.3, 7}));
    EXPECT_EQ(Dumped(spot), "ColorSpace: Separation [ Colorant 'Spot1' AlternateColorSpace ColorSpace: DeviceRGB ]");

    const CPDF_SeparationColorSpace separation = spot.GetSeparationColorSpace();
    ExpectNear(separation.ConvertToAlternateColor(Colour({0.5})), {0.6, 0.7, 0.9});
    CPDF_ColorSpace alternate;
    CPDF_Color full;
    separation.GetAlternateColorAtFullTint(alternate, full);
    EXPECT_EQ(alternate.GetFamily(), CPDF_CST_DeviceRGB);
    ExpectNear(full, {0.2, 0.4, 0.8});

    for (const char* special : {"All", "None"}) {
        const CPDF_ColorSpace space(Parse(std::string("[/Separation /") + special + " /DeviceGray << >>]"));
        EXPECT_EQ(space.GetColorantNames(), Names{special});
        EXPECT_TRUE(space.ConvertToColorants(Colour({0.3})) == Colour({0.3}));
    }
}

TEST_F(CPDF_SpotColorSpaceTest, SeparationBuiltFromAFullTintColour)
{
    const CPDF_SeparationColorSpace built(doc, "Orange", CPDF_ColorSpace::MakeDeviceRGB(), Colour({0.2, 0.4, 0.6}),
                                          true);
    EXPECT_TRUE(built.GetObject().GetImpl()->IsIndirect(built.GetObject()));
    ExpectNear(built.ConvertToAlternateColor(Colour({0.5})), {0.1, 0.2, 0.3});
    const CPDF_Function transform = built.GetTintTransform();
    EXPECT_EQ(transform.GetFunctionType(), 2);
    EXPECT_TRUE(CPDF_IntervalSet(transform.GetObject().Get("Range")) == CPDF_IntervalSet(3));
    EXPECT_TRUE(CPDF_SeparationColorSpace::IsValid(built.GetObject(), nullptr));

    CPDF_SeparationColorSpace changed(built);
    changed.SetColorantName("Green");
    changed.SetAlternateColorSpace(CPDF_ColorSpace::MakeDeviceCMYK());
    changed.SetTintTransform(Parse("<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [1 0 1 0] /N 1 >>"));
    // Copies share the array: the first sees the changes too.
    EXPECT_EQ(built.GetColorantName(), "Green");
    ExpectNear(built.ConvertToAlternateColor(Colour({0.5})), {0.5, 0, 0.5, 0});

    const CPDF_SeparationColorSpace threeArgs("Ink", CPDF_ColorSpace::MakeDeviceGray(), Parse(kSpotFunction));
    EXPECT_TRUE(threeArgs.GetObject().GetImpl() == doc.GetImpl());
}

TEST_F(CPDF_SpotColorSpaceTest, TintTransformsOfTheWrongShapeAreRefused)
{
    // Two inputs for one tint, and fewer outputs than the alternate's components.
    const char* refused[] = {
        "[/Separation /S /DeviceGray << /FunctionType 2 /Domain [0 1 0 1] /C0 [0] /C1 [1] /N 1 >>]",
        "[/Separation /S /DeviceCMYK << /FunctionType 2 /Domain [0 1] /C0 [0 0] /C1 [1 1] /N 1 >>]",
        "[/Separation /S /DeviceGray 5]",
    };
    for (const char* text : refused) {
        const CPDF_SeparationColorSpace space(Parse(text));
        ExpectCode([&] { space.ConvertToAlternateColor(Colour({1})); }, 1128008);
        CPDF_ColorSpace alternate;
        CPDF_Color colour;
        ExpectCode([&] { space.GetAlternateColorAtFullTint(alternate, colour); }, 1128008);
    }
    // More outputs than four are taken into room sized from the function.
    const CPDF_SeparationColorSpace wide(
        Parse("[/Separation /S /DeviceCMYK << /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0 0 0] "
              "/C1 [1 0.5 0.25 1 1 1] /N 1 >>]"));
    ExpectNear(wide.ConvertToAlternateColor(Colour({0.5})), {0.5, 0.25, 0.125, 0.5});

    const CPDF_DeviceNColorSpace devn(Array({doc.NewName("DeviceN"), Parse("[/A /B /C]"), doc.NewName("DeviceRGB"),
                                             Calculator(kTwoInkProgram, "/Domain [0 1 0 1] /Range [0 1 0 1 0 1]")}));
    ExpectCode([&] { devn.ConvertToAlternateColor(Colour({0, 0, 0})); }, 1128008);
    ExpectCode([&] { devn.ConvertToAlternateColor(Colour({0, 0})); }, 1128008);
}

TEST_F(CPDF_SpotColorSpaceTest, SeparationChecks)
{
    struct Case {
        std::string text;
        const char* report;
    };
    const Case cases[] = {
        {std::string("[/Separation /Spot /DeviceCMYK ") + kSpotFunction + "]", ""},
        {"[/Separation 5 /DeviceCMYK 1]", "Separation colorspace array entry 1 must be a colornat name, found 5"},
        {"[/Separation /S [/Indexed /DeviceRGB 0 <000000>] 1]",
         "Separation colorspace has invalid alternate colorspace: Invalid separation alternate colorspace: Indexed"},
        {"[/Separation /S [/DeviceN [/A] /DeviceGray 1] 1]",
         "Separation colorspace has invalid alternate colorspace: Invalid separation alternate colorspace: DeviceN"},
        {"[/Separation /S /DeviceGray 1 2]", "Separation colorspace array length must be 4, found 5"},
        {"[/Separation /S /Foo 1]",
         "Separation colorspace has invalid alternate colorspace: code = 1128003; "
         "developer-speak message = 'Unknown ColorSpace: Foo'"},
    };
    for (const Case& c : cases) {
        std::string report;
        EXPECT_EQ(CPDF_ColorSpace::IsValid(Parse(c.text), &report), *c.report == '\0') << c.text;
        EXPECT_EQ(report.substr(0, std::string(c.report).size()), c.report) << c.text;
    }
    std::string report;
    EXPECT_FALSE(CPDF_SeparationColorSpace::IsValid(Parse("/Separation"), &report));
    EXPECT_EQ(report, "Separation colorspace must be type Array, found Name");
    EXPECT_FALSE(CPDF_SeparationColorSpace::IsValid(Parse("[/Sep /S /DeviceGray 1]"), &report));
    EXPECT_EQ(report, "Separation colorspace array entry 0 must be 'Separation', found Sep");
}

TEST_F(CPDF_SpotColorSpaceTest, DeviceNTintsAndColorantColours)
{
    const CPDF_ColorSpace space(Array({doc.NewName("DeviceN"), Parse("[/Cyan /Spot1 /None]"), doc.NewName("DeviceCMYK"),
                                       Parse("<< /FunctionType 2 /Domain [0 1 0 1 0 1] /C0 [0] /C1 [1] /N 1 >>")}));
    EXPECT_EQ(space.GetCore()->GetNumComponents(), 3);
    EXPECT_TRUE(space.GetInitialColor() == Colour({1, 1, 1}));
    EXPECT_EQ(space.GetConversionColorants(), (Names{"Cyan", "Spot1", "None"}));
    EXPECT_TRUE(space.ConvertToColorants(Colour({0.2, 0.5, 0})) == Colour({0.2, 0.5, 0}));
    EXPECT_EQ(Dumped(space), "ColorSpace: DeviceN [ Colorants ( 'Cyan' 'Spot1' 'None' )  AlternateColorSpace "
                             "ColorSpace: DeviceCMYK ]");
    GLOB_Object attribute;
    EXPECT_FALSE(space.GetDeviceNColorSpace().GetAttribute("Colorants", &attribute));

    // Built from the full-tint colours, each colorant alone gives its own colour.
    const std::vector<CPDF_Color> inks{Colour({1, 0, 0, 0}), Colour({0, 0.5, 0.5, 0}), Colour({0, 0, 0, 0})};
    const CPDF_DeviceNColorSpace mixed(doc, {"Cyan", "Spot1", "None"}, CPDF_ColorSpace::MakeDeviceCMYK(), inks, false);
    for (int32_t i = 0; i < 3; ++i) {
        CPDF_ColorSpace alternate;
        CPDF_Color colour;
        mixed.GetColorantAlternateColor(i, alternate, colour, true);
        EXPECT_EQ(alternate.GetFamily(), CPDF_CST_DeviceCMYK);
        EXPECT_TRUE(colour.IsEqual(inks[static_cast<size_t>(i)], 1.0 / 65535)) << i;
    }
    CPDF_Color untouched = Colour({9});
    CPDF_ColorSpace none;
    mixed.GetColorantAlternateColorByName("None", untouched, true, &none);
    mixed.GetColorantAlternateColorByName("All", untouched, true, &none);
    mixed.GetColorantAlternateColorByName("Magenta", untouched, true, nullptr);
    EXPECT_TRUE(untouched == Colour({9}));
    EXPECT_TRUE(none.IsNull());
    mixed.GetColorantAlternateColorByName("Spot1", untouched, false, nullptr);
    EXPECT_TRUE(untouched.IsEqual(inks[1], 1.0 / 65535));
    EXPECT_TRUE(CPDF_DeviceNColorSpace::IsValid(mixed.GetObject(), nullptr));
}

TEST_F(CPDF_SpotColorSpaceTest, DeviceNColorantsAttribute)
{
    // Spot1 has its own Separation space over DeviceGray, Spot2 one over the
    // DeviceN alternate, Spot3 an entry of another family.
    const GLOB_Object array = Array(
        {doc.NewName("DeviceN"), Parse("[/Spot1 /Spot2 /Spot3]"), doc.NewName("DeviceRGB"),
         Calculator("{ 3 1 roll pop pop 1 exch sub dup dup }", "/Domain [0 1 0 1 0 1] /Range [0 1 0 1 0 1]"),
         Parse("<< /Colorants << /Spot1 [/Separation /Spot1 /DeviceGray << /FunctionType 2 /Domain [0 1] "
               "/C0 [1] /C1 [0.25] /N 1 >>] /Spot2 [/Separation /Spot2 [/DeviceRGB] 1] /Spot3 /DeviceCMYK "
               "/Spot4 /Foo >> >>")});
    const CPDF_DeviceNColorSpace devn(array);
    EXPECT_TRUE(devn.HasColorantSeparation("Spot1"));
    EXPECT_TRUE(devn.HasColorantSeparation("Spot2"));
    EXPECT_FALSE(devn.HasColorantSeparation("Spot3"));
    EXPECT_FALSE(devn.HasColorantSeparation("Spot4"));
    EXPECT_FALSE(devn.HasColorantSeparation("Spot9"));
    EXPECT_FALSE(devn.ColorantSharesAlternate("Spot1"));
    EXPECT_TRUE(devn.ColorantSharesAlternate("Spot2"));
    EXPECT_FALSE(devn.ColorantSharesAlternate("Spot3"));
    EXPECT_TRUE(devn.GetAttribute("Colorants", nullptr));
    EXPECT_FALSE(devn.GetAttribute("Process", nullptr));

    CPDF_ColorSpace alternate;
    CPDF_Color colour;
    devn.GetColorantAlternateColor(0, alternate, colour, true);
    EXPECT_EQ(alternate.GetFamily(), CPDF_CST_DeviceGray);
    ExpectNear(colour, {0.25});
    devn.GetColorantAlternateColor(0, alternate, colour, false);
    EXPECT_EQ(alternate.GetFamily(), CPDF_CST_DeviceRGB);
    // An attribute entry of another family leaves the DeviceN tint transform
    // to answer, evaluated at (0, 0, 1).
    devn.GetColorantAlternateColor(2, alternate, colour, true);
    EXPECT_EQ(alternate.GetFamily(), CPDF_CST_DeviceRGB);
    ExpectNear(colour, {0, 0, 0});
    devn.GetColorantAlternateColor(1, alternate, colour, false);
    ExpectNear(colour, {1, 1, 1});
}

TEST_F(CPDF_SpotColorSpaceTest, DeviceNChecks)
{
    struct Case {
        GLOB_Object object;
        const char* report;
    };
    const Case cases[] = {
        {TwoInks(), ""},
        {Array({doc.NewName("DeviceN"), Parse("[/Cyan /All]"), doc.NewName("DeviceRGB"),
                Calculator(kTwoInkProgram, "/Domain [0 1 0 1 0 1] /Range [0 1 0 1 0 1]")}),
         "Colorant array contains invalid entry All"},
        {Array({doc.NewName("DeviceN"), Parse("[/A /B]"), doc.NewName("DeviceRGB"),
                Calculator(kTwoInkProgram, "/Domain [0 1 0 1 0 1] /Range [0 1 0 1 0 1]")}),
         "DeviceN colorspace has 2 colorants, but a tint transform domain of dimension 3"},
        {Array({doc.NewName("DeviceN"), Parse("[/A /B]"), doc.NewName("DeviceCMYK"),
                Calculator(kTwoInkProgram, "/Domain [0 1 0 1] /Range [0 1 0 1 0 1]")}),
         "DeviceN colorspace has an alternate colorspace of dimension 4 , but a tint transform range of dimension 3"},
        {Parse("[/DeviceN [/A 5] /Pattern << /Domain [0 1] >>]"),
         "DeviceN colorspace colorant vector must contain names, at index 1 found Integer\n"
         "DeviceN colorspace has invalid alternate colorspace: Invalid DeviceN alternate colorspace: Pattern\n"
         "DeviceN colorspace has invalid tint transform: code = 1128008"},
        {Parse("[/DeviceN /A /DeviceGray 1]"),
         "DeviceN colorspace array entry 1 must be an array, found A\n"
         "DeviceN colorspace has invalid tint transform: code = 1128008"},
        {Parse("[/DeviceN [/A] /DeviceGray]"), "DeviceN colorspace array length must be 4 or 5, found 3"},
    };
    for (const Case& c : cases) {
        std::string report;
        EXPECT_EQ(CPDF_ColorSpace::IsValid(c.object, &report), *c.report == '\0') << c.report;
        EXPECT_EQ(report.substr(0, std::string(c.report).size()), c.report) << report;
    }
    std::string report;
    EXPECT_FALSE(CPDF_DeviceNColorSpace::IsValid(Parse("[/DeviceNN [/A] /DeviceGray 1]"), &report));
    EXPECT_EQ(report, "DeviceN colorspace array entry 0 must be 'DeviceN', found DeviceNN");
}

TEST_F(CPDF_SpotColorSpaceTest, ManyColorants)
{
    // 40 inks summed into one gray: the tints go into a room of their own size.
    std::string names = "[", domain = "[", program = "{";
    for (int i = 0; i < 40; ++i) {
        names += " /Ink" + std::to_string(i);
        domain += " 0 1";
        if (i > 0)
            program += " add";
    }
    const CPDF_DeviceNColorSpace many(Array({doc.NewName("DeviceN"), Parse(names + "]"), doc.NewName("DeviceGray"),
                                             Calculator(program + " }", "/Domain " + domain + "] /Range [0 10]")}));
    EXPECT_EQ(many.GetNumComponents(), 40);
    CPDF_Color tints(std::vector<double>(40, 0.125));
    ExpectNear(many.ConvertToAlternateColor(tints), {5.0});
    EXPECT_TRUE(CPDF_DeviceNColorSpace::IsValid(many.GetObject(), nullptr));

    // More colorants than a colour can hold: a coded error.
    const CPDF_DeviceNColorSpace huge(Array({doc.NewName("DeviceN"),
                                             GLOB_ObjectVector(65536, doc.NewName("A")).MakeArray(&doc),
                                             doc.NewName("DeviceGray"), doc.NewNull()}));
    ExpectCode([&] { huge.GetNumComponents(); }, 1128003);
}

// Reads a binary PPM (P6) into width, height and RGB bytes.
bool ReadPpm(const std::string& path, int& width, int& height, std::vector<uint8_t>& pixels)
{
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int max = 0;
    if (!(in >> magic >> width >> height >> max) || magic != "P6" || max != 255)
        return false;
    in.get();
    pixels.resize(static_cast<size_t>(width) * height * 3);
    return static_cast<bool>(in.read(reinterpret_cast<char*>(pixels.data()), static_cast<std::streamsize>(pixels.size())));
}

TEST_F(CPDF_SpotColorSpaceTest, PopplerRendersOurAlternateColours)
{
    if (std::system("pdftoppm -v > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    const std::string spot = std::string("[/Separation /Spot /DeviceRGB ") + kSpotFunction + "]";
    const std::string indexed = "[/Indexed /DeviceRGB 2 <336699CC884411EE77>]";
    const std::string program = kTwoInkProgram;
    const std::string content = "q /CS0 cs 0.5 scn 0 0 100 100 re f Q\n"
                                "q /CS1 cs 0.3 0.6 scn 100 0 100 100 re f Q\n"
                                "q /CS2 cs 1 scn 200 0 100 100 re f Q\n";
    const std::string pdf = VX_MakePdf({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 100] /Contents 4 0 R /Resources << /ColorSpace << "
        "/CS0 " + spot + " /CS1 [/DeviceN [/InkA /InkB] /DeviceRGB 5 0 R] /CS2 " + indexed + " >> >> >>",
        "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "endstream",
        "<< /FunctionType 4 /Domain [0 1 0 1] /Range [0 1 0 1 0 1] /Length " + std::to_string(program.size()) +
            " >>\nstream\n" + program + "\nendstream",
    });
    const std::string base = ::testing::TempDir() + "cpdf_spot_render";
    {
        std::ofstream out(base + ".pdf", std::ios::binary);
        out << pdf;
    }
    ASSERT_EQ(std::system(("pdftoppm -r 72 -singlefile " + base + ".pdf " + base + " 2>/dev/null").c_str()), 0);
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
    ASSERT_TRUE(ReadPpm(base + ".ppm", width, height, pixels));
    ASSERT_EQ(width, 300);
    ASSERT_EQ(height, 100);
    std::remove((base + ".pdf").c_str());
    std::remove((base + ".ppm").c_str());

    const CPDF_Color ours[] = {
        CPDF_ColorSpace(Parse(spot)).GetSeparationColorSpace().ConvertToAlternateColor(Colour({0.5})),
        CPDF_DeviceNColorSpace(TwoInks()).ConvertToAlternateColor(Colour({0.3, 0.6})),
        CPDF_ColorSpace(Parse(indexed)).GetIndexedColorSpace().GetLookupColor(1),
    };
    for (int area = 0; area < 3; ++area) {
        const uint8_t* pixel = &pixels[(static_cast<size_t>(50) * width + 50 + 100 * area) * 3];
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(pixel[c], ours[area].GetComponent(c) * 255.0, 1.0) << "area " << area << " component " << c;
    }
}

}  // namespace
