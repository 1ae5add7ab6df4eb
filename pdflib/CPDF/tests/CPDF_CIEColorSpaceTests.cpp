// CalGray, CalRGB, Lab and ICCBased spaces: defaults, setters, checks with
// their nested messages, XYZ conversions (Lab against LittleCMS) and dumps.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/CPDF_Exception.h"
#include "CPDF/colour/iCPDF_ColorSpaceHelpers.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/stream/GLOB_StreamData.h"

#ifdef VX_HAVE_LCMS2
#include <lcms2.h>
#endif

namespace {

class CPDF_CIEColorSpaceTest : public ::testing::Test {
protected:
    GLOB_Object Parse(const std::string& text) const { return doc.ParseObject(text.c_str(), 0); }
    static CPDF_Color Colour(std::vector<double> values) { return CPDF_Color(values); }
    static std::string Dumped(const CPDF_ColorSpaceCore& core)
    {
        std::ostringstream out;
        core.Dump(out);
        return out.str();
    }
    static void ExpectNear(const CPDF_Color& got, const std::vector<double>& want, double tolerance = 1e-12)
    {
        ASSERT_EQ(got.GetNumComponents(), static_cast<int32_t>(want.size()));
        for (size_t i = 0; i < want.size(); ++i)
            EXPECT_NEAR(got.GetComponent(static_cast<int32_t>(i)), want[i], tolerance) << i;
    }
    // An ICCBased space over a stream with the given dictionary entries.
    GLOB_Object Icc(const std::string& entries) const
    {
        const GLOB_Object stream = doc.NewStream(GLOB_StreamData(std::string("profile")), Parse("<<" + entries + ">>"));
        return GLOB_ObjectVector{doc.NewName("ICCBased"), stream}.MakeArray(&doc);
    }

    GLOB_Doc doc = GLOB_NewMemoryDoc();
};

struct CheckCase {
    const char* text;
    const char* report;  // empty: valid
};

void ExpectChecks(const CPDF_CIEColorSpaceTest& test, const CheckCase* begin, const CheckCase* end,
                  const GLOB_Doc& doc)
{
    (void)test;
    for (const CheckCase* c = begin; c != end; ++c) {
        std::string report = "old";
        const GLOB_Object object = doc.ParseObject(c->text, 0);
        EXPECT_EQ(CPDF_ColorSpace::IsValid(object, &report), *c->report == '\0') << c->text;
        if (std::string(c->report).back() == '*')
            EXPECT_EQ(report.rfind(std::string(c->report, std::string(c->report).size() - 1), 0), 0u)
                << c->text << "\n" << report;
        else
            EXPECT_EQ(report, c->report) << c->text;
    }
}

TEST_F(CPDF_CIEColorSpaceTest, CalGrayDefaultsConversionsAndDump)
{
    const CPDF_CalGrayColorSpace plain;
    EXPECT_TRUE(plain.GetWhitePoint() == Colour({1, 1, 1}));
    EXPECT_TRUE(plain.GetBlackPoint() == Colour({0, 0, 0}));
    EXPECT_FALSE(plain.FindBlackPoint(nullptr));
    EXPECT_EQ(plain.GetGamma(), 1.0);
    EXPECT_FALSE(plain.FindGamma(nullptr));
    ExpectNear(plain.ConvertToXYZ(Colour({0.5})), {0.5, 0.5, 0.5});
    EXPECT_EQ(Dumped(plain), "ColorSpace: CalGray [ WhitePoint Color: 1 1 1  BlackPoint Color: 0 0 0  Gamma 1 ]");
    EXPECT_TRUE(CPDF_CalGrayColorSpace::IsValid(plain.GetObject(), nullptr));

    const CPDF_CalGrayColorSpace d65(Parse("[/CalGray << /WhitePoint [0.9505 1 1.089] /Gamma 2 >>]"));
    ExpectNear(d65.ConvertToXYZ(Colour({0.5})), {0.237625, 0.25, 0.27225});

    // White lays down no ink, black full ink, as in DeviceGray.
    const CPDF_ColorSpace space(plain);
    EXPECT_TRUE(space.GetCore()->CanConvertToColorants());
    EXPECT_EQ(space.GetConversionColorants(), std::vector<std::string>{"Black"});
    for (const auto& [gray, tint] : {std::pair{0.0, 1.0}, {1.0, 0.0}, {0.25, 0.75}})
        EXPECT_DOUBLE_EQ(space.ConvertToColorants(Colour({gray})).GetComponent(0), tint) << gray;
    EXPECT_TRUE(space.GetInitialColor() == Colour({0}));

    // Setters write into the dictionary of the space's own document.
    CPDF_CalGrayColorSpace stored(Parse("[/CalGray << /WhitePoint [1 1 1] >>]"));
    stored.SetGamma(2.2);
    stored.SetBlackPoint(Colour({0.1, 0.1, 0.1}));
    stored.SetWhitePoint(Colour({0.9505, 1, 1.089}));
    double gamma = 0;
    EXPECT_TRUE(stored.FindGamma(&gamma));
    EXPECT_EQ(gamma, 2.2);
    CPDF_Color black;
    EXPECT_TRUE(stored.FindBlackPoint(&black));
    EXPECT_TRUE(black == Colour({0.1, 0.1, 0.1}));
    EXPECT_TRUE(stored.GetObject().GetAt(1).Get("WhitePoint").GetImpl() == doc.GetImpl());
    EXPECT_TRUE(CPDF_CalGrayColorSpace::IsValid(stored.GetObject(), nullptr));

    const CPDF_CalGrayColorSpace noWhite(Parse("[/CalGray << >>]"));
    try {
        noWhite.GetWhitePoint();
        ADD_FAILURE() << "no exception";
    } catch (const CPDF_Exception& e) {
        EXPECT_EQ(e.GetCode(), 1128002);
        EXPECT_EQ(e.GetNarrowMessage(), "Color should be an array, found Null");
    }
    EXPECT_THROW(Dumped(noWhite), CPDF_Exception);
}

TEST_F(CPDF_CIEColorSpaceTest, CalibratedChecks)
{
    const CheckCase cases[] = {
        {"[/CalGray << /WhitePoint [0.9505 1 1.089] >>]", ""},
        {"[/CalGray << >>]",
         "CalGray colorspace missing whitepoint.\n"
         "CalGray colorspace has invalid whitepoint: code = 1128002; "
         "developer-speak message = 'Color should be an array, found Null'*"},
        {"[/CalGray << /WhitePoint [0.9505 1.1 1.089] >>]",
         "CalGray colorspace has invalid whitepoint: White point color in XYZ space should have Y = 1, found 1.1"},
        {"[/CalGray << /WhitePoint [1 1 1] /Gamma 0 >>]",
         "CalGray colorspace has invalid gamma: CalGray gamma value must be non-negative, found 0"},
        {"[/CalGray << /WhitePoint [1 1 1] /Gamma /A >>]", "CalGray gamma must be a number, found Name"},
        {"/CalGray", "CalGray colorspace must be type Array, found Name"},
        {"[/CalGray << >> 1]", "CalGray colorspace array length must be 2, found 3"},
        {"[/CalGray [1]]", "CalGray colorspace array 1 entry must be a dictionary, found Array"},
        {"[/CalRGB << /WhitePoint [1 1 1] /Gamma [0 1 1] >>]", ""},
        {"[/CalRGB << /WhitePoint [1 1 1] /Gamma [1 1] >>]", "CalRGB gamma must be an array of length 3, found length 2"},
        {"[/CalRGB << /WhitePoint [1 1 1] /Gamma [1 -1 /A] >>]",
         "CalRGB gamma array entries must be nonnegative. At index 1 found -1\n"
         "CalRGB gamma array entries must be numeric, at index 2 found type Name"},
        {"[/CalRGB << /WhitePoint [1 1 1] /Gamma 2 >>]", "CalRGB Gamma must be an array, found Integer"},
        {"[/CalRGB << /WhitePoint [1 1 1] /Matrix [1 0 0 0 1 0 0 0] >>]",
         "CalRGB Matrix must be an array of length 9, found 8"},
        {"[/CalRGB << /WhitePoint [1 1 1] /Matrix [1 0 0 0 1 0 0 0 /X] >>]",
         "CalRGB Matrix entries must be numeric, at index 8 found Name"},
        {"[/CalRGB << /WhitePoint [1 1 1] /BlackPoint [0 -1 0] >>]",
         "CalRGB colorspace has invalid blackpoint: "
         "Color in XYZ space should have nonnegative values, in component 1 found -1"},
        {"[/CalRGB << /WhitePoint [1 1 1] /BlackPoint 0 >>]",
         "CalRGB colorspace has invalid blackpoint: code = 1128002; "
         "developer-speak message = 'Color should be an array, found Integer'*"},
    };
    ExpectChecks(*this, std::begin(cases), std::end(cases), doc);
}

TEST_F(CPDF_CIEColorSpaceTest, CalRGBConversionsAndDump)
{
    const CPDF_CalRGBColorSpace plain;
    ExpectNear(plain.ConvertToXYZ(Colour({0.2, 0.4, 0.6})), {0.2, 0.4, 0.6});
    EXPECT_EQ(Dumped(plain),
              "ColorSpace: CalRGB [ WhitePoint Color: 1 1 1  BlackPoint Color: 0 0 0  Gamma [ 1 1 1 ]"
              " Matrix [ Color: 1 0 0  Color: 0 1 0  Color: 0 0 1 ] ]");
    EXPECT_FALSE(CPDF_ColorSpace(plain).GetCore()->CanConvertToColorants());
    EXPECT_THROW(CPDF_ColorSpace(plain).ConvertToColorants(Colour({0, 0, 0})), CPDF_Exception);

    const char* srgb = "[/CalRGB << /WhitePoint [0.9505 1 1.089] "
                       "/Matrix [0.4124 0.2126 0.0193 0.3576 0.7152 0.1192 0.1805 0.0722 0.9505] >>]";
    const CPDF_CalRGBColorSpace matrix(Parse(srgb));
    ExpectNear(matrix.ConvertToXYZ(Colour({1, 0, 0})), {0.4124, 0.2126, 0.0193});
    ExpectNear(matrix.ConvertToXYZ(Colour({0, 0, 1})), {0.1805, 0.0722, 0.9505});
    MATH_Matrix3 m;
    ASSERT_TRUE(matrix.FindMatrix3(m));
    EXPECT_EQ(m.m[0][1], 0.2126);

    CPDF_CalRGBColorSpace built;
    built.SetGamma(Parse("[2 2 2]"));
    built.SetMatrix(Colour({0.5, 0, 0}), Colour({0, 1, 0}), Colour({0, 0, 2}));
    ExpectNear(built.ConvertToXYZ(Colour({0.5, 0.5, 0.5})), {0.125, 0.25, 0.5});
    CPDF_Color first, second, third;
    built.GetMatrix(first, second, third);
    EXPECT_TRUE(third == Colour({0, 0, 2}));
    double gamma[3];
    EXPECT_TRUE(built.FindGammaValues(gamma));
    EXPECT_EQ(gamma[2], 2.0);
    EXPECT_TRUE(CPDF_CalRGBColorSpace::IsValid(built.GetObject(), nullptr));
}

TEST_F(CPDF_CIEColorSpaceTest, LabDefaultsRangesAndChecks)
{
    const CPDF_LabColorSpace plain;
    EXPECT_TRUE(plain.GetWhitePoint() == Colour({1, 1, 1}));
    EXPECT_TRUE(plain.GetBlackPoint() == Colour({0, 0, 0}));
    EXPECT_EQ(plain.GetARange(), (CPDF_LabColorSpace::Pair{-100, 100}));
    EXPECT_EQ(plain.GetBRange(), (CPDF_LabColorSpace::Pair{-100, 100}));
    EXPECT_TRUE(plain.GetInitialColor() == Colour({0, -100, -100}));
    EXPECT_EQ(Dumped(plain), "ColorSpace: Lab [ WhitePoint Color: 1 1 1  BlackPoint Color: 0 0 0 "
                             " a* range [ -100, 100 ] b* range [ -100, 100 ] ]");
    EXPECT_THROW(CPDF_ColorSpace(plain).ConvertToColorants(Colour({0, 0, 0})), CPDF_Exception);

    CPDF_LabColorSpace ranged(Parse("[/Lab << /WhitePoint [0.9505 1 1.089] >>]"));
    ranged.SetARange({-128, 127});
    EXPECT_EQ(ranged.GetBRange(), (CPDF_LabColorSpace::Pair{-100, 100}));
    ranged.SetBRange({-50, 60});
    EXPECT_EQ(ranged.GetARange(), (CPDF_LabColorSpace::Pair{-128, 127}));
    EXPECT_TRUE(ranged.GetInitialColor() == Colour({0, -128, -50}));
    EXPECT_TRUE(CPDF_LabColorSpace::IsValid(ranged.GetObject(), nullptr));

    const CheckCase cases[] = {
        {"[/Lab << /WhitePoint [0.9505 1 1.089] /Range [-128 127 -128 127] >>]", ""},
        {"[/Lab << >>]",
         "Lab colorspace missing whitepoint.\nLab colorspace has invalid whitepoint: code = 1128002*"},
        {"[/Lab << /WhitePoint [1 1 1] /Range [10 -10 -100 100] >>]",
         "Lab space has invalid 'a*' range: Range start point is greater than its end point: 10 > -10"},
        {"[/Lab << /WhitePoint [1 1 1] /Range [0 1 /A 100] >>]",
         "Lab Range parameters should be numeric, found 'b*' range: [A, 100]"},
        {"[/Lab << /WhitePoint [1 1 1] /Range [0 1 2] >>]", "Lab Range array should be length 4, found 3"},
        {"[/Lab << /WhitePoint [1 1 1] /Range 4 >>]", "Lab Range entry should be an array, found Integer"},
        {"[/Lab << /WhitePoint [1 1 1] /BlackPoint [0 0] >>]",
         "Lab colorspace has invalid blackpoint: Color in XYZ space should have 3 components, found 2"},
        {"[/Lab 1]", "Lab colorspace array 1 entry must be a dictionary, found Integer"},
        {"[/Lab]", "Lab colorspace array length must be 2, found 1"},
    };
    ExpectChecks(*this, std::begin(cases), std::end(cases), doc);
}

TEST_F(CPDF_CIEColorSpaceTest, LabToXYZClampsAndUsesBothBranches)
{
    const CPDF_LabColorSpace d65(Parse("[/Lab << /WhitePoint [0.9505 1 1.089] >>]"));
    const double y = std::pow(66.0 / 116.0, 3);
    ExpectNear(d65.ConvertToXYZ(Colour({50, 0, 0})), {0.9505 * y, y, 1.089 * y});
    // Out-of-range values are limited first: L to 0..100, a* and b* to their ranges.
    EXPECT_TRUE(d65.ConvertToXYZ(Colour({-5, 300, -300})).IsEqual(d65.ConvertToXYZ(Colour({0, 100, -100})), 0));
    ExpectNear(d65.ConvertToXYZ(Colour({0, 0, 0})), {0, 0, 0}, 1e-15);
}

#ifdef VX_HAVE_LCMS2
TEST_F(CPDF_CIEColorSpaceTest, LabToXYZAgreesWithLittleCMS)
{
    const double whites[][3] = {{0.9505, 1.0, 1.089}, {0.9642, 1.0, 0.8249}, {1, 1, 1}, {1.0985, 1.0, 0.3558}};
    for (const auto& w : whites) {
        CPDF_LabColorSpace space;
        space.SetWhitePoint(CPDF_Color(MATH_Vector3(w[0], w[1], w[2])));
        const cmsCIEXYZ white{w[0], w[1], w[2]};
        for (double l = 0; l <= 100; l += 12.5)
            for (double a = -100; a <= 100; a += 25)
                for (double b = -100; b <= 100; b += 25) {
                    const cmsCIELab lab{l, a, b};
                    cmsCIEXYZ expected;
                    cmsLab2XYZ(&white, &expected, &lab);
                    const CPDF_Color got = space.ConvertToXYZ(CPDF_Color(MATH_Vector3(l, a, b)));
                    EXPECT_NEAR(got.GetComponent(0), expected.X, 1e-6) << l << " " << a << " " << b;
                    EXPECT_NEAR(got.GetComponent(1), expected.Y, 1e-6) << l << " " << a << " " << b;
                    EXPECT_NEAR(got.GetComponent(2), expected.Z, 1e-6) << l << " " << a << " " << b;
                }
    }
}
#else
TEST_F(CPDF_CIEColorSpaceTest, LabToXYZAgreesWithLittleCMS)
{
    GTEST_SKIP() << "LittleCMS (liblcms2-dev) is not installed";
}
#endif

TEST_F(CPDF_CIEColorSpaceTest, ICCBasedEntriesAndAlternates)
{
    const CPDF_ColorSpace rgb(Icc("/N 3"));
    const CPDF_ICCBasedColorSpace& icc = rgb.GetICCBasedColorSpace();
    EXPECT_EQ(rgb.GetCore()->GetNumComponents(), 3);
    EXPECT_TRUE(rgb.GetInitialColor() == Colour({0, 0, 0}));
    EXPECT_EQ(icc.GetAlternateColorSpace().GetFamily(), CPDF_CST_DeviceRGB);
    EXPECT_FALSE(icc.HasAlternateColorSpace(nullptr));
    EXPECT_EQ(icc.GetRangeInterval(2), (CPDF_ICCBasedColorSpace::Pair{0, 1}));
    EXPECT_EQ(Dumped(icc), "ColorSpace: ICCBased [ Dimension 3 Alternate: ColorSpace: DeviceRGB Range [ "
                           "[ 0, 1 ] [ 0, 1 ] [ 0, 1 ]  ] ]");
    EXPECT_FALSE(rgb.GetCore()->CanConvertToColorants());
    try {
        rgb.ConvertToColorants(Colour({0, 0, 0}));
        ADD_FAILURE() << "no exception";
    } catch (const CPDF_Exception& e) {
        EXPECT_EQ(e.GetNarrowMessage(), "No color conversion available");
    }
    EXPECT_EQ(CPDF_ColorSpace(Icc("/N 1")).GetICCBasedColorSpace().GetAlternateColorSpace().GetFamily(),
              CPDF_CST_DeviceGray);
    EXPECT_EQ(CPDF_ColorSpace(Icc("/N 4")).GetICCBasedColorSpace().GetAlternateColorSpace().GetFamily(),
              CPDF_CST_DeviceCMYK);
    const CPDF_ICCBasedColorSpace lab(Icc("/N 3 /Alternate [/Lab << /WhitePoint [1 1 1] >>] /Range [0 100 -128 127 -128 127]"));
    EXPECT_EQ(lab.GetAlternateColorSpace().GetFamily(), CPDF_CST_Lab);
    EXPECT_EQ(lab.GetRangeInterval(1), (CPDF_ICCBasedColorSpace::Pair{-128, 127}));

    // No device space stands in for N 2: a coded error, not a fatal one.
    const CPDF_ICCBasedColorSpace two(Icc("/N 2"));
    try {
        two.GetAlternateColorSpace();
        ADD_FAILURE() << "no exception";
    } catch (const CPDF_Exception& e) {
        EXPECT_EQ(e.GetCode(), 1128003);
    }
    // The range query never writes past four pairs, whatever N says.
    const CPDF_ICCBasedColorSpace wide(Icc("/N 6 /Range [0 1 0 2 0 3 0 4 0 5 0 6]"));
    CPDF_ICCBasedColorSpace::Pair pairs[CPDF_ICCBasedColorSpace::kMaxRangePairs];
    EXPECT_TRUE(wide.GetRange(pairs));
    EXPECT_EQ(pairs[3].second, 4.0);
    EXPECT_EQ(wide.GetRangeInterval(5), (CPDF_ICCBasedColorSpace::Pair{0, 0}));
    for (const char* n : {"/N 70000", "/N -1", "/N /Three", ""})
        EXPECT_THROW(CPDF_ICCBasedColorSpace(Icc(n)).GetNumComponents(), CPDF_Exception) << n;

    // Built around profile bytes that are kept as they are; only N is written.
    const CPDF_ICCBasedColorSpace made(doc, GLOB_StreamData(std::string("\x01\x02\x03", 3)), 4);
    EXPECT_EQ(made.GetNumComponents(), 4);
    std::vector<std::string> keys;
    const GLOB_Object dict = made.GetObject().GetAt(1).GetStreamDict();
    dict.GetImpl()->DictGetKeys(dict, keys, true);
    EXPECT_NE(std::find(keys.begin(), keys.end(), "N"), keys.end());
    EXPECT_EQ(std::find(keys.begin(), keys.end(), "Alternate"), keys.end());
    EXPECT_EQ(std::find(keys.begin(), keys.end(), "Range"), keys.end());
    EXPECT_EQ(iCPDF_ReadStreamBytes(made.GetObject().GetAt(1), 100), std::string("\x01\x02\x03", 3));
    EXPECT_TRUE(CPDF_ICCBasedColorSpace::IsValid(made.GetObject(), nullptr));
}

TEST_F(CPDF_CIEColorSpaceTest, ICCBasedChecks)
{
    struct Case {
        GLOB_Object object;
        const char* report;
    };
    const Case cases[] = {
        {Icc("/N 3"), ""},
        {Icc("/N 2 /Alternate 5 /Range 7"),
         "ICCBased colorspace invalid dimension: ICCBased colorspace dimension must be 1, 3, or 4; found 2"},
        {Icc("/N 3 /Alternate /DeviceCMYK"),
         "ICCBased colorspace has invalid alternate space: "
         "ICCBased alternate colorspace dimension must match space dimension. Expected 3, found 4"},
        {Icc("/N 3 /Alternate [/Pattern /DeviceRGB]"),
         "ICCBased colorspace has invalid alternate space: "
         "ICCBased alternate colorspace cannot be a pattern space. "},
        {Icc("/N 3 /Range [0 1 0 1 0]"), "ICCBased Range parameter should have length 2*Dimension = 6, found 5"},
        {Icc("/N 1 /Range [0 /A]"), "ICCBased Range array entries should be numeric, at index 1 found Name"},
        {Icc("/N 1 /Range 5"), "ICCBased Range parameter should be type Array, found Integer"},
        {Icc(""), "ICCBased colorspace missing dimension."},
        {Icc("/N 3.0"), "ICCBaseed colorspace dimension should be an integer, found Real"},
        {Parse("[/ICCBased << /N 3 >>]"), "ICCBased colorspace array 1 entry must be a stream, found Dict"},
        {Parse("[/ICCBased]"), "ICCBased colorspace array length must be 2, found 1"},
    };
    for (const Case& c : cases) {
        std::string report = "old";
        EXPECT_EQ(CPDF_ColorSpace::IsValid(c.object, &report), *c.report == '\0') << c.report;
        EXPECT_EQ(report, c.report);
    }
    std::string report;
    EXPECT_FALSE(CPDF_ICCBasedColorSpace::IsValid(Icc("/N 3 /Alternate /Foo"), &report));
    EXPECT_EQ(report.rfind("ICCBased colorspace has invalid alternate space: code = 1128003", 0), 0u) << report;
}

}  // namespace
