// Colour conversion to process colour and RGB, transfers, neutral density,
// and the CIE paths against LittleCMS.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "CPDF/colour/CPDF_ColorSpace.h"
#include "CPDF/colour/CPDF_ColorUtils.h"
#include "CPDF/function/CPDF_Function.h"
#include "CPDF/gstate/CPDF_GraphicsState.h"
#include "CPDF_TestFunctions.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "testsupport/VX_LogCapture.h"

#ifdef VX_HAVE_LCMS2
#include <lcms2.h>
#include <lcms2_plugin.h>
#endif

namespace {

using cpdf_test::Obj;
using cpdf_test::Stream;

CPDF_Color Colour(std::vector<double> values) { return CPDF_Color(values); }

std::vector<double> Values(const CPDF_Color& c) { return std::vector<double>(c.GetComponents(), c.GetComponents() + c.GetNumComponents()); }

void ExpectNear(const CPDF_Color& got, const std::vector<double>& want, double tolerance, const std::string& what)
{
    ASSERT_EQ(got.GetNumComponents(), static_cast<int32_t>(want.size())) << what;
    for (std::size_t i = 0; i < want.size(); ++i)
        EXPECT_NEAR(got.GetComponent(static_cast<int32_t>(i)), want[i], tolerance) << what << ", component " << i;
}

class CPDF_ColorUtilsTest : public ::testing::Test {
protected:
    GLOB_Doc doc = GLOB_NewMemoryDoc();

    CPDF_ColorSpace Space(const std::string& text) { return CPDF_ColorSpace(Obj(doc, text)); }
    CPDF_Function Fn(const std::string& text) { return CPDF_Function(Obj(doc, text)); }
    CPDF_Function Identity() { return Fn("<< /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >>"); }
    CPDF_Function Zero() { return Fn("<< /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [0] /N 1 >>"); }
    // f(x) = x * x.
    GLOB_Object Square() { return Obj(doc, "<< /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 2 >>"); }
    // ICCBased with N components and the given alternate.
    CPDF_ColorSpace Icc(int n, const std::string& alternate)
    {
        GLOB_Object array = Obj(doc, "[/ICCBased 0]");
        array.GetImpl()->ArrayPut(
            array, 1, Stream(doc, "<< /N " + std::to_string(n) + (alternate.empty() ? "" : " /Alternate " + alternate) + " >>", "profile"));
        return CPDF_ColorSpace(array);
    }
};

TEST_F(CPDF_ColorUtilsTest, ConversionsToProcessColourAndRGB)
{
    // Separation "Spot" whose full tint is CMYK (0.2, 0.4, 0, 0.1).
    const std::string spot = "[/Separation /Spot /DeviceCMYK << /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] "
                             "/C1 [0.2 0.4 0 0.1] /N 1 >>]";
    const std::string indexed = "[/Indexed /DeviceRGB 1 <FF0000 00FF00>]";
    struct Case {
        std::string space;
        std::vector<double> colour;
        std::vector<double> process;  // identity black generation and undercolour removal
        std::vector<double> rgb;
    } cases[] = {
        {"/DeviceGray", {0.25}, {0, 0, 0, 0.75}, {0.25, 0.25, 0.25}},
        {"/DeviceRGB", {0.2, 0.2, 0.2}, {0, 0, 0, 0.8}, {0.2, 0.2, 0.2}},
        {"/DeviceCMYK", {0.5, 0, 0, 0.6}, {0.5, 0, 0, 0.6}, {0, 0.4, 0.4}},
        {indexed, {1.7}, {1, 0, 1, 0}, {0, 1, 0}},
        {indexed, {-3}, {0, 1, 1, 0}, {1, 0, 0}},
        {spot, {0.5}, {0.1, 0.2, 0, 0.05}, {0.85, 0.75, 0.95}},
        // Colours with missing components read them as 0; extra ones are ignored.
        {"/DeviceCMYK", {0.5}, {0.5, 0, 0, 0}, {0.5, 1, 1}},
        {"/DeviceRGB", {1, 1, 1, 9}, {0, 0, 0, 0}, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        const CPDF_ColorSpace space = Space(c.space);
        ExpectNear(CPDF_ColorUtils::ConvertToDeviceColor(Colour(c.colour), space, Identity(), Identity()), c.process,
                   1e-4, c.space);
        ExpectNear(CPDF_ColorUtils::ConvertToRGBColor(Colour(c.colour), space), c.rgb, 1e-4, c.space);
    }
    // Black generation and undercolour removal of 0 leave the black in c, m, y.
    ExpectNear(CPDF_ColorUtils::ConvertToDeviceColor(Colour({1, 0, 0}), Space("/DeviceRGB"), Zero(), Zero()),
               {0, 1, 1, 0}, 0, "zero functions");
    // A Pattern colour comes back as given.
    EXPECT_EQ(Values(CPDF_ColorUtils::ConvertToDeviceColor(Colour({0.3}), Space("/Pattern"), Identity(), Identity())),
              std::vector<double>{0.3});
}

TEST_F(CPDF_ColorUtilsTest, ICCBasedConvertsThroughItsAlternate)
{
    ExpectNear(CPDF_ColorUtils::ConvertToDeviceColor(Colour({0.25}), Icc(1, ""), Identity(), Identity()),
               {0, 0, 0, 0.75}, 1e-12, "N 1 without alternate");
    ExpectNear(CPDF_ColorUtils::ConvertToRGBColor(Colour({0, 0, 0, 1}), Icc(4, "/DeviceCMYK")), {0, 0, 0}, 1e-12,
               "CMYK alternate");

    GLOB_Object inner = Obj(doc, "[/ICCBased 0]");
    inner.GetImpl()->ArrayPut(inner, 1, Stream(doc, "<< /N 3 >>", "p"));
    GLOB_Object outer = Obj(doc, "[/ICCBased 0]");
    GLOB_Object dict = Obj(doc, "<< /N 3 >>");
    dict.GetImpl()->DictPut(dict, "Alternate", inner);
    outer.GetImpl()->ArrayPut(outer, 1, doc.NewStream(GLOB_StreamData(std::string("p")), dict));
    for (const bool toRGB : {false, true}) {
        try {
            if (toRGB)
                CPDF_ColorUtils::ConvertToRGBColor(Colour({0, 0, 0}), CPDF_ColorSpace(outer));
            else
                CPDF_ColorUtils::ConvertToDeviceColor(Colour({0, 0, 0}), CPDF_ColorSpace(outer), Identity(), Identity());
            ADD_FAILURE() << "no error";
        } catch (const GLIB_Exception& e) {
            EXPECT_EQ(e.GetCode(), 1128003);
            EXPECT_EQ(e.GetNarrowMessage(),
                      "An ICCBased colorspace cannot specify another ICCBased colorspace as an alternate colorspace");
            EXPECT_EQ(e.GetParameter(0), L"ICCBased");
        }
    }
}

TEST_F(CPDF_ColorUtilsTest, UnusableSpacesAreRefusedWithACode)
{
    // Spaces read unchecked that would be read past or fail inside the
    // object layer when converted.
    for (const char* space : {"[/Lab << /WhitePoint [0.95 1] >>]", "[/CalRGB << /WhitePoint [1 1 1] /Gamma 7 >>]",
                              "[/Indexed /DeviceCMYK 1 5]", "[/Indexed [/Lab << /WhitePoint [0.95] >>] 0 <000000>]"}) {
        for (int call = 0; call < 3; ++call) {
            try {
                std::vector<CPDF_PaintedColorant> answers;
                if (call == 0)
                    CPDF_ColorUtils::ConvertToDeviceColor(Colour({0, 0, 0}), Space(space), Identity(), Identity());
                else if (call == 1)
                    CPDF_ColorUtils::ConvertToRGBColor(Colour({0, 0, 0}), Space(space));
                else
                    CPDF_ColorUtils::GetPaintedColorants(answers, {"Cyan"}, Space(space), Colour({0, 0, 0}),
                                                         CPDF_GraphicsState::IdentityFunction(), false, 0, 0);
                ADD_FAILURE() << space << " call " << call << ": no error";
            } catch (const GLIB_Exception& e) {
                EXPECT_EQ(e.GetCode(), 1128003) << space << " call " << call << ": " << e.GetNarrowMessage();
            }
        }
    }
}

TEST_F(CPDF_ColorUtilsTest, GammaAndWhitePoint)
{
    const struct {
        double in, out, tolerance;
    } gamma[] = {{0, 0, 0},           {0.00304, 0.0392865584, 1e-10}, {0.00305, 0.0208, 1e-4}, {0.5, 0.714876, 1e-6},
                 {1, 1, 1e-12},       {2, 1, 0},                      {-1, 0, 0},              {std::nan(""), 0, 0}};
    for (const auto& g : gamma)
        EXPECT_NEAR(CPDF_ColorUtils::GammaEncode(g.in), g.out, g.tolerance) << g.in;

    const CPDF_Color linear = CPDF_ColorUtils::XYZToRGB(Colour({0.9505, 1.0, 1.089}));
    ExpectNear(linear, {1.00002, 0.99997, 1.00026}, 1e-5, "D65 white, linear");
    ExpectNear(CPDF_ColorUtils::GammaEncodeColor(linear), {1, 0.999985, 1}, 1e-6, "D65 white, encoded");
}

TEST_F(CPDF_ColorUtilsTest, NeutralDensity)
{
    const struct {
        std::vector<double> densities, tints;
        double expected;
    } cases[] = {
        {{1.0}, {1.0}, 1.02},
        {{1.0}, {0.5}, 0.3463},
        {{1.0}, {0.0}, 0.0},
        {{1.0, 1.0}, {1.0, 1.0}, 2.04},
        // Tints the colour does not hold count as 0.
        {{1.0, 1.0, 1.0}, {1.0}, 1.02},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(CPDF_ColorUtils::NeutralDensity(Colour(c.densities), Colour(c.tints)), c.expected, 1e-4)
            << c.densities.size() << " densities, " << c.tints.size() << " tints";
}

TEST_F(CPDF_ColorUtilsTest, Transfers)
{
    const double half[4] = {0.5, 0.5, 0.5, 0.5};
    double out[4] = {};
    CPDF_ColorUtils::ApplyTransferToCMYK(Square(), half, out);
    EXPECT_EQ(std::vector<double>(out, out + 4), (std::vector<double>{0.75, 0.75, 0.75, 0.75}));
    double gray = 0;
    CPDF_ColorUtils::ApplyTransferToGray(Square(), 0.5, gray);
    EXPECT_DOUBLE_EQ(gray, 0.25);

    // An array: one entry per component, the fourth for gray; names resolve
    // to the identity.
    GLOB_Object array = Obj(doc, "[/Identity 0 /Default 0]");
    array.GetImpl()->ArrayPut(array, 1, Square());
    array.GetImpl()->ArrayPut(array, 3, Square());
    CPDF_ColorUtils::ApplyTransferToCMYK(array, half, out);
    EXPECT_EQ(std::vector<double>(out, out + 4), (std::vector<double>{0.5, 0.75, 0.5, 0.75}));
    CPDF_ColorUtils::ApplyTransferToGray(array, 0.5, gray);
    EXPECT_DOUBLE_EQ(gray, 0.25);

    // An unknown name warns on every use and changes nothing.
    VX_LogCapture log;
    CPDF_ColorUtils::ApplyTransferToCMYK(doc.NewName("Foo"), half, out);
    CPDF_ColorUtils::ApplyTransferToGray(doc.NewName("Foo"), 0.5, gray);
    EXPECT_EQ(std::vector<double>(out, out + 4), std::vector<double>(half, half + 4));
    EXPECT_EQ(gray, 0.5);
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].level, 3u);
    EXPECT_EQ(log.Lines()[0].text, L"Invalid name value 'Foo' found for transfer function. Using /Default instead.");

    // Through a graphics state the values themselves are transferred.
    CPDF_GraphicsState state;
    state.SetTransfer(Square());
    ExpectNear(CPDF_ColorUtils::ApplyTransfer(state, Space("/DeviceCMYK"), Colour({0.5, 0, 1, 0.2})),
               {0.25, 0, 1, 0.04}, 1e-12, "CMYK");
    ExpectNear(CPDF_ColorUtils::ApplyTransfer(state, Space("[/Indexed /DeviceGray 1 <4080>]"), Colour({1})),
               {(128 / 255.0) * (128 / 255.0)}, 1e-12, "Indexed gray");
    ExpectNear(CPDF_ColorUtils::ApplyTransfer(state, Space("/DeviceRGB"), Colour({0.5})), {0.25, 0, 0}, 1e-12,
               "short RGB");
    ExpectNear(CPDF_ColorUtils::ApplyTransfer(state, Space("[/Lab << /WhitePoint [1 1 1] >>]"), Colour({50, 1, 2})),
               {50, 1, 2}, 0, "Lab untouched");
    ExpectNear(CPDF_ColorUtils::EvaluateFunction(CPDF_Function(Square()), Colour({0.5})), {0.25}, 1e-12, "evaluate");
}

#ifdef VX_HAVE_LCMS2
// The CIE paths: LittleCMS gives Lab and CalRGB colours as CIE XYZ and the
// gamma encoding as a parametric curve; the fixed XYZ-to-RGB matrix is
// applied with its own matrix arithmetic.
TEST_F(CPDF_ColorUtilsTest, CIEConversionsAgreeWithLittleCMS)
{
    cmsMAT3 toRGB;
    _cmsVEC3init(&toRGB.v[0], 3.240479, -1.53715, -0.498535);
    _cmsVEC3init(&toRGB.v[1], -0.969256, 1.875992, 0.041556);
    _cmsVEC3init(&toRGB.v[2], 0.055648, -0.204043, 1.057311);
    // Y = (a X + b)^g + e above d, c X + f below: 1.055 X^(1/2.2) - 0.055.
    const double g = 1 / 2.2;
    const cmsFloat64Number params[7] = {g, std::pow(1.055, 1 / g), 0, 12.92321, 0.00304, -0.055, 0};
    cmsToneCurve* encode = cmsBuildParametricToneCurve(nullptr, 5, params);
    ASSERT_NE(encode, nullptr);
    auto expectedRGB = [&](const cmsCIEXYZ& xyz) {
        cmsVEC3 in, out;
        _cmsVEC3init(&in, xyz.X, xyz.Y, xyz.Z);
        _cmsMAT3eval(&out, &toRGB, &in);
        std::vector<double> rgb(3);
        for (int i = 0; i < 3; ++i)
            rgb[i] = std::clamp(cmsEvalToneCurveFloat(encode, static_cast<cmsFloat32Number>(out.n[i])) * 1.0, 0.0, 1.0);
        return rgb;
    };
    auto check = [&](const CPDF_ColorSpace& space, const std::vector<double>& colour, const cmsCIEXYZ& xyz,
                     const std::string& what) {
        const std::vector<double> rgb = expectedRGB(xyz);
        ExpectNear(CPDF_ColorUtils::ConvertToRGBColor(Colour(colour), space), rgb, 1e-4, what);
        // Through process colour with identity functions: the complements,
        // with their common part as black.
        const double k = 1 - std::max({rgb[0], rgb[1], rgb[2]});
        ExpectNear(CPDF_ColorUtils::ConvertToDeviceColor(Colour(colour), space, Identity(), Identity()),
                   {1 - rgb[0] - k, 1 - rgb[1] - k, 1 - rgb[2] - k, k}, 1e-4, what + " as CMYK");
    };

    const cmsCIEXYZ d65{0.9505, 1.0, 1.089};
    const CPDF_ColorSpace lab = Space("[/Lab << /WhitePoint [0.9505 1 1.089] >>]");
    const CPDF_ColorSpace iccLab = Icc(3, "[/Lab << /WhitePoint [0.9505 1 1.089] >>]");
    for (double l : {5.0, 35.0, 62.5, 90.0})
        for (double a : {-60.0, 0.0, 45.0})
            for (double b : {-70.0, 10.0, 80.0}) {
                const cmsCIELab value{l, a, b};
                cmsCIEXYZ xyz;
                cmsLab2XYZ(&d65, &xyz, &value);
                const std::string what = "Lab " + cpdf_test::Numbers({l, a, b});
                check(lab, {l, a, b}, xyz, what);
                check(iccLab, {l, a, b}, xyz, "ICCBased over " + what);
            }

    // CalRGB with a gamma per component and a matrix whose columns are the
    // XYZ of the primaries.
    const double gammas[3] = {1.8, 2.2, 2.4};
    const double columns[3][3] = {{0.4124, 0.2126, 0.0193}, {0.3576, 0.7152, 0.1192}, {0.1805, 0.0722, 0.9505}};
    const CPDF_ColorSpace calRGB = Space("[/CalRGB << /WhitePoint [0.9505 1 1.089] /Gamma [1.8 2.2 2.4] "
                                         "/Matrix [0.4124 0.2126 0.0193 0.3576 0.7152 0.1192 0.1805 0.0722 0.9505] >>]");
    cmsToneCurve* curves[3];
    for (int i = 0; i < 3; ++i)
        curves[i] = cmsBuildGamma(nullptr, gammas[i]);
    cmsMAT3 primaries;
    for (int row = 0; row < 3; ++row)
        _cmsVEC3init(&primaries.v[row], columns[0][row], columns[1][row], columns[2][row]);
    for (double r : {0.0, 0.2, 0.55, 1.0})
        for (double gr : {0.1, 0.6, 0.9})
            for (double b : {0.0, 0.35, 0.8}) {
                cmsVEC3 linear, xyzVec;
                _cmsVEC3init(&linear, cmsEvalToneCurveFloat(curves[0], static_cast<cmsFloat32Number>(r)),
                             cmsEvalToneCurveFloat(curves[1], static_cast<cmsFloat32Number>(gr)),
                             cmsEvalToneCurveFloat(curves[2], static_cast<cmsFloat32Number>(b)));
                _cmsMAT3eval(&xyzVec, &primaries, &linear);
                check(calRGB, {r, gr, b}, cmsCIEXYZ{xyzVec.n[0], xyzVec.n[1], xyzVec.n[2]},
                      "CalRGB " + cpdf_test::Numbers({r, gr, b}));
            }
    for (cmsToneCurve* c : curves)
        cmsFreeToneCurve(c);
    cmsFreeToneCurve(encode);
}
#else
TEST_F(CPDF_ColorUtilsTest, CIEConversionsAgreeWithLittleCMS)
{
    GTEST_SKIP() << "LittleCMS (liblcms2-dev) is not installed";
}
#endif

}  // namespace
