// The shading core: which shadings it takes, the split of functions by
// output, the shading parameter, colours, and trap shadings with their
// adjusted functions.

#include <gtest/gtest.h>

#include <cmath>

#include "CPDE/CPDE_ShadingElement.h"
#include "CPDF/shading/CPDF_AxialShading.h"
#include "CPDF/function/CPDF_ExpInterpFunction.h"
#include "CPDF/function/CPDF_Function.h"
#include "CPDF/CPDF_IntervalSet.h"
#include "TENG/input/iTENG_ShadingProcessorCore.h"
#include "TENG_ProcessorTestSupport.h"

namespace {

const char* const kGrayRamp = "<< /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >>";

std::string Axial(const std::string& space, const std::string& function, const std::string& coords = "0 0 10 0")
{
    return "<< /ShadingType 2 /ColorSpace " + space + " /Coords [" + coords + "] /Function " + function + " >>";
}

iTENG_ShadingProcessorCore Core(const TENG_TestSeparations& s, const CPDF_Shading& shading,
                                const GRPH_Matrix& matrix = GRPH_Matrix(), bool overprint = false)
{
    return iTENG_ShadingProcessorCore(s.names, s.spaces, s.colors, shading,
                                      TENG_StateWithCTM(GRPH_Matrix(), overprint), matrix, 100);
}

CPDF_Shading ShadingOf(const CPDE_Element& element)
{
    return *element.AsShadingElement()->GetShading();
}

}  // namespace

TEST(TENG_ShadingProcessorCore, SimpleShadings)
{
    const GLOB_Doc doc = TENG_NewTestDoc();
    const std::string cmykFunction = "<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [1 1 0 0] /N 1 >>";
    const struct {
        std::string dict;
        bool simple;
    } cases[] = {
        {"<< /ShadingType 3 /ColorSpace /DeviceGray /Coords [0 0 1 3 0 5] /Function " + std::string(kGrayRamp) + " >>",
         true},
        {"<< /ShadingType 3 /ColorSpace /DeviceGray /Coords [0 0 1 3 0 4] /Function " + std::string(kGrayRamp) + " >>",
         false},
        {Axial("/DeviceCMYK", cmykFunction), true},
        {Axial("/DeviceGray", "[" + std::string(kGrayRamp) + "]"), true},
        {Axial("/DeviceGray", "<< /FunctionType 3 /Domain [0 1] /Functions [" + std::string(kGrayRamp) + " " +
                                  kGrayRamp + "] /Bounds [0.5] /Encode [0 1 0 1] >>"),
         true},
        {Axial("/DeviceRGB", "<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0] /C1 [1 1 1] /N 1 >>"), false},
        {Axial("[/Indexed /DeviceGray 1 <00FF>]", kGrayRamp), false},
        {"<< /ShadingType 1 /ColorSpace /DeviceGray /Function " + std::string(kGrayRamp) + " >>", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TENG_IsSimpleShading(TENG_Shading(doc, c.dict)), c.simple) << c.dict;

    // A sampled (type 0) function is refused.
    const GLOB_Object sampled = doc.NewStream(
        GLOB_StreamData(std::string("\x00\xFF", 2)),
        doc.ParseObject("<< /FunctionType 0 /Domain [0 1] /Range [0 1] /Size [2] /BitsPerSample 8 >>", 0));
    const GLOB_Object shading = doc.ParseObject("<< /ShadingType 2 /ColorSpace /DeviceGray /Coords [0 0 1 0] >>", 0);
    shading.PutCopied("Function", sampled);
    EXPECT_FALSE(TENG_IsSimpleShading(CPDF_Shading(shading)));

    EXPECT_EQ(TENG_GetFunctionType(CPDF_Function()), -1);
    EXPECT_FALSE(TENG_IsSimpleShadingFunction(CPDF_Function()));
}

TEST(TENG_ShadingProcessorCore, GrayAxialColours)
{
    const GLOB_Doc doc = TENG_NewTestDoc();
    const TENG_TestSeparations s = TENG_CMYKSeparations();
    iTENG_ShadingProcessorCore core = Core(s, TENG_Shading(doc, Axial("/DeviceGray", kGrayRamp)));
    EXPECT_EQ(core.GetComponentIndex(), (std::vector<int32_t>{-1, -1, -1, 0}));
    EXPECT_EQ(core.GetElementKind(), 8);

    // Gray 0.2 at x = 2: Black tint 0.8.
    std::vector<CPDF_PaintedColorant> at;
    core.GetColorAt(GRPH_Point(2, 5), at);
    EXPECT_NEAR(at[3].tint, 0.8, 1e-12);
    EXPECT_EQ(at[3].tag, 3);
    EXPECT_EQ(at[0], (CPDF_PaintedColorant{0.0, 1, 0}));

    // Over a clip of (0,0)-(10,10) the ramp averages to 0.5.
    CPDF_GraphicsState clipped = TENG_StateWithCTM(GRPH_Matrix());
    clipped.IntersectClipPath(TENG_RectPath(0, 0, 10, 10));
    iTENG_ShadingProcessorCore visible(s.names, s.spaces, s.colors, TENG_Shading(doc, Axial("/DeviceGray", kGrayRamp)),
                                       clipped, GRPH_Matrix(), 100);
    std::vector<CPDF_PaintedColorant> average;
    visible.GetAverageColor(average);
    EXPECT_NEAR(average[3].tint, 0.5, 1e-12);
    std::vector<CPDF_PaintedColorant> nominal;
    visible.GetNominalColor(nominal);
    EXPECT_EQ(nominal, average);

    // The colour at a point goes through the inverse shading matrix.
    iTENG_ShadingProcessorCore scaled = Core(s, TENG_Shading(doc, Axial("/DeviceGray", kGrayRamp)),
                                             GRPH_Matrix(2, 0, 0, 2, 100, 0));
    scaled.GetColorAt(GRPH_Point(104, 0), at);
    EXPECT_NEAR(at[3].tint, 0.8, 1e-12);
    EXPECT_EQ(scaled.GetRasterSize(), 0u);
}

TEST(TENG_ShadingProcessorCore, ParameterAlongTheAxisAndRadially)
{
    const GLOB_Doc doc = TENG_NewTestDoc();
    const TENG_TestSeparations s = TENG_CMYKSeparations();
    const std::string axial = Axial("/DeviceGray", kGrayRamp);
    // Concentric circles of radii 1 and 5 about the origin: the circle
    // through (3, 0) has radius 1 + 4s = 3, s = 0.5.
    const std::string radial =
        "<< /ShadingType 3 /ColorSpace /DeviceGray /Coords [0 0 1 0 0 5] /Function " + std::string(kGrayRamp) + " >>";
    const struct {
        std::string shading;
        GRPH_Point at;
        double parameter;
    } cases[] = {
        {axial, {5, 7}, 0.5},
        {axial, {-5, 0}, -0.5},
        {axial, {20, 0}, 2.0},
        // Coincident points: a defined parameter, not NaN.
        {Axial("/DeviceGray", kGrayRamp, "3 3 3 3"), {5, 7}, 0.0},
        {radial, {3, 0}, 0.5},
        {radial, {0, -5}, 1.0},
    };
    for (const auto& c : cases) {
        const iTENG_ShadingProcessorCore core = Core(s, TENG_Shading(doc, c.shading));
        EXPECT_NEAR(core.ParameterAt(c.at), c.parameter, 1e-12) << c.shading << " at " << c.at.x << " " << c.at.y;
    }
}

TEST(TENG_ShadingProcessorCore, ComponentFunctionsAndColorants)
{
    const GLOB_Doc doc = TENG_NewTestDoc();
    const TENG_TestSeparations s = TENG_Separations({"Cyan", "Magenta", "Yellow", "Black", "Spot"});
    // One function of four outputs is split into four of one output each.
    const iTENG_ShadingProcessorCore split = Core(
        s, TENG_Shading(doc, Axial("/DeviceCMYK", "<< /FunctionType 2 /Domain [0 1] /C0 [0 0.2 0.4 0.6] /C1 [1 0.8 "
                                                  "0.6 0.4] /N 1 /Range [0 1 0 0.5 0 1 0 1] >>")));
    const std::vector<CPDF_Function>& functions = split.GetComponentFunctions();
    ASSERT_EQ(functions.size(), 4u);
    const double expected[4] = {0.5, 0.5, 0.5, 0.5};
    for (std::size_t k = 0; k < 4; ++k) {
        ASSERT_EQ(functions[k].GetCore()->GetNumOutputs(), 1);
        double in = 0.5, out = -1;
        functions[k].GetCore()->Evaluate(&in, &out, 1);
        EXPECT_NEAR(out, expected[k], 1e-12) << k;
    }
    // The second output's own Range [0 0.5] went with it.
    double in = 1.0, out = -1;
    functions[1].GetCore()->Evaluate(&in, &out, 1);
    EXPECT_NEAR(out, 0.5, 1e-12);
    EXPECT_EQ(split.GetComponentIndex(), (std::vector<int32_t>{0, 1, 2, 3, -1}));

    // A stitched function of two outputs splits into stitched functions.
    std::vector<CPDF_Function> parts;
    TENG_SplitFunctionByOutput(
        CPDF_Function(doc.ParseObject("<< /FunctionType 3 /Domain [0 2] /Bounds [1] /Encode [0 1 0 1] /Functions [ "
                                      "<< /FunctionType 2 /Domain [0 1] /C0 [0 1] /C1 [1 0] /N 1 >> "
                                      "<< /FunctionType 2 /Domain [0 1] /C0 [1 0] /C1 [0 1] /N 1 >> ] >>",
                                      0)),
        parts);
    ASSERT_EQ(parts.size(), 2u);
    const double samples[3][3] = {{0.5, 0.5, 0.5}, {1.0, 1.0, 0.0}, {1.5, 0.5, 0.5}};
    for (const auto& sample : samples) {
        for (int k = 0; k < 2; ++k) {
            EXPECT_EQ(parts[k].GetFunctionType(), 3);
            double x = sample[0], y = -1;
            parts[k].GetCore()->Evaluate(&x, &y, 1);
            EXPECT_NEAR(y, sample[1 + k], 1e-12) << sample[0] << " " << k;
        }
    }

    // An array of four functions is kept as it is.
    const iTENG_ShadingProcessorCore array = Core(
        s, TENG_Shading(doc, Axial("/DeviceCMYK", "[" + std::string(kGrayRamp) + kGrayRamp + kGrayRamp + kGrayRamp + "]")));
    EXPECT_EQ(array.GetComponentFunctions().size(), 4u);

    // Separation All maps every plate to component 0; a spot only its own plate.
    const std::string spotFunction = "<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [1 0 0 0] /N 1 >>";
    const iTENG_ShadingProcessorCore all = Core(
        s, TENG_Shading(doc, Axial("[/Separation /All /DeviceCMYK " + spotFunction + "]", kGrayRamp)));
    EXPECT_EQ(all.GetComponentIndex(), (std::vector<int32_t>{0, 0, 0, 0, 0}));
    const iTENG_ShadingProcessorCore spot = Core(
        s, TENG_Shading(doc, Axial("[/Separation /Spot /DeviceCMYK " + spotFunction + "]", kGrayRamp)));
    EXPECT_EQ(spot.GetComponentIndex(), (std::vector<int32_t>{-1, -1, -1, -1, 0}));
}

TEST(TENG_ShadingProcessorCore, AdjustedTrapFunctions)
{
    const GLOB_Doc doc = TENG_NewTestDoc();
    auto function = [&](const char* text) { return doc.ParseObject(text, 0); };
    auto range = [](const GLOB_Object& object) {
        double low = -1, high = -1;
        CPDF_Function(object).GetRangeSet()->GetInterval(0, low, high);
        return std::make_pair(low, high);
    };
    const char* ranged = "<< /FunctionType 2 /Domain [0 1] /C0 [0.2] /C1 [1] /N 1 /Range [0 1] >>";
    GLOB_Object f = function(ranged);
    TENG_AdjustTrapFunction(0.3, 1.0, false, f);
    EXPECT_EQ(range(f), std::make_pair(0.3, 1.0));
    f = function(ranged);
    TENG_AdjustTrapFunction(0.3, 1.0, true, f);
    EXPECT_EQ(range(f), std::make_pair(0.0, 0.7));
    f = function(ranged);
    TENG_AdjustTrapFunction(0.0, 1.0, false, f);
    EXPECT_EQ(range(f), std::make_pair(0.0, 1.0));
    EXPECT_DOUBLE_EQ(CPDF_Function(f).GetExpInterpFunction().GetC0().GetComponent(0), 0.2);

    for (bool gray : {false, true}) {
        f = function(ranged);
        TENG_AdjustTrapFunction(0.0, 0.5, gray, f);
        EXPECT_DOUBLE_EQ(CPDF_Function(f).GetExpInterpFunction().GetC0().GetComponent(0), gray ? 0.6 : 0.1);
    }
    // Stitched: every part is adjusted.
    GLOB_Object stitched = function("<< /FunctionType 3 /Domain [0 1] /Bounds [0.5] /Encode [0 1 0 1] /Functions [ "
                                    "<< /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [0.5] /N 1 >> "
                                    "<< /FunctionType 2 /Domain [0 1] /C0 [0.5] /C1 [1] /N 1 >> ] >>");
    TENG_AdjustTrapFunction(0.4, 1.0, false, stitched);
    double x = 0.0, y = -1;
    CPDF_Function(stitched).GetCore()->Evaluate(&x, &y, 1);
    EXPECT_NEAR(y, 0.4, 1e-12);
}

TEST(TENG_ShadingProcessorCore, TrapShadings)
{
    const GLOB_Doc doc = TENG_NewTestDoc();
    const TENG_TestSeparations s = TENG_CMYKSeparations();
    CPDF_GraphicsState clipped = TENG_StateWithCTM(GRPH_Matrix());
    clipped.IntersectClipPath(TENG_RectPath(0, 0, 10, 10));
    iTENG_ShadingProcessorCore core(
        s.names, s.spaces, s.colors,
        // A BBox keeps the band across the axis (and the sampled raster) short.
        TENG_Shading(doc, "<< /ShadingType 2 /ColorSpace /DeviceCMYK /Coords [0 0 10 0] /BBox [0 0 10 10] /Function "
                          "<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [1 1 1 1] /N 1 >> >>"),
        clipped, GRPH_Matrix(1, 0, 0, 1, 0, 0), 100);
    CPDF_ResourcesDict resources = TENG_NewResources(doc);
    const CPDF_Path trap = TENG_RectPath(2, 2, 1, 6);

    // All four plates, no weights: one shading of a DeviceN space of the four.
    std::vector<CPDE_Element> out;
    core.WriteTrap(trap, GRPH_Point(0, 0), 0, 0, TENG_Tints(4, {0, 1, 2, 3}, 0.2), nullptr, resources, out);
    ASSERT_EQ(out.size(), 1u);
    ASSERT_EQ(out[0].GetKind(), CPDE_EK_Shading);
    const CPDF_Shading trapShading = ShadingOf(out[0]);
    EXPECT_EQ(trapShading.GetColorSpace().GetColorantNames(),
              (std::vector<std::string>{"Cyan", "Magenta", "Yellow", "Black"}));
    const CPDF_AxialShading axial = trapShading.AsAxialShading();
    EXPECT_TRUE(axial.GetExtend()[0] && axial.GetExtend()[1]);
    const GLOB_Object functions = axial.GetFunctionObject();
    ASSERT_EQ(functions.GetType(), GLOB_TypeArray);
    EXPECT_FALSE(CPDF_Function(functions.GetAt(2)).GetCore()->HasRange());
    const CPDF_GraphicsState& state = out[0].GetGraphicsState();
    EXPECT_TRUE(state.GetFillOverprint());
    ASSERT_EQ(state.GetClipPath().GetCount(), 1u);
    EXPECT_TRUE(state.GetClipPath().GetPathConst(0).IsEqual(TENG_TrapClipPath(trap)));

    // Weight 0 on Cyan: a flat path for Cyan, one shading for the others,
    // whose functions start at the trap's tint.
    CPDF_Color weights(4);
    for (int32_t k = 1; k < 4; ++k)
        weights.SetComponent(k, 1.0);
    core.WriteTrap(trap, GRPH_Point(5, 0), 0, 0, TENG_Tints(4, {0, 1, 2, 3}, 0.2), &weights, resources, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].GetKind(), CPDE_EK_Path);
    EXPECT_EQ(out[1].GetKind(), CPDE_EK_Shading);
    EXPECT_EQ(ShadingOf(out[1]).GetColorSpace().GetColorantNames(),
              (std::vector<std::string>{"Magenta", "Yellow", "Black"}));
    double x = 0.0, y = -1;
    CPDF_Function(ShadingOf(out[1]).AsAxialShading().GetFunctionObject().GetAt(0)).GetCore()->Evaluate(&x, &y, 1);
    EXPECT_NEAR(y, 0.2, 1e-12);
    EXPECT_TRUE(out[1].GetGraphicsState().GetCTM().IsEqual(GRPH_Matrix(1, 0, 0, 1, 5, 0)));

    // The same trap again finds its shading in the resources.
    const GLOB_Object shadings = resources.GetShadingDictionary();
    const int32_t count = shadings.GetImpl()->DictCountKeys(shadings);
    core.WriteTrap(trap, GRPH_Point(5, 0), 0, 0, TENG_Tints(4, {0, 1, 2, 3}, 0.2), &weights, resources, out);
    EXPECT_EQ(shadings.GetImpl()->DictCountKeys(shadings), count);

    // Mode 1: sampled traps through one image core, made once.
    EXPECT_EQ(core.GetImageCore(), nullptr);
    core.WriteTrap(trap, GRPH_Point(0, 0), 0, 1, TENG_Tints(4, {3}, 0.0), nullptr, resources, out);
    const iTENG_ImageProcessorCore* image = core.GetImageCore();
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].GetKind(), CPDE_EK_ImageXObject);
    EXPECT_GT(core.GetRasterSize(), 0u);
    core.WriteTrap(trap, GRPH_Point(0, 0), 300, 1, TENG_Tints(4, {3}, 0.0), nullptr, resources, out);
    EXPECT_EQ(core.GetImageCore(), image);
    EXPECT_DOUBLE_EQ(core.GetResolution(), 300.0);
    core.WriteTrap(trap, GRPH_Point(0, 0), -1, 0, TENG_Tints(4, {3}, 0.0), nullptr, resources, out);
    EXPECT_DOUBLE_EQ(core.GetResolution(), 300.0);
    core.ReleaseRaster();
    EXPECT_EQ(core.GetRasterSize(), 0u);
}

TEST(TENG_ShadingProcessorCore, NineShadedPlatesMakeTwoShadings)
{
    const GLOB_Doc doc = TENG_NewTestDoc();
    const std::vector<std::string> names = {"A", "B", "C", "D", "E", "F", "G", "H", "I"};
    const TENG_TestSeparations s = TENG_Separations(names);
    std::string ramps = "[";
    for (std::size_t i = 0; i < names.size(); ++i)
        ramps += kGrayRamp;
    ramps += "]";
    iTENG_ShadingProcessorCore core = Core(
        s, TENG_Shading(doc, Axial("[/DeviceN [/A /B /C /D /E /F /G /H /I] /DeviceCMYK " + std::string(kGrayRamp) + "]",
                                   ramps)));
    CPDF_ResourcesDict resources = TENG_NewResources(doc);
    std::vector<CPDE_Element> out;
    core.WriteTrap(TENG_RectPath(0, 0, 1, 1), GRPH_Point(0, 0), 0, 0, TENG_Tints(9, {0, 1, 2, 3, 4, 5, 6, 7, 8}, 0.0),
                   nullptr, resources, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(ShadingOf(out[0]).GetColorSpace().GetFamily(), CPDF_CST_DeviceN);
    EXPECT_EQ(ShadingOf(out[0]).GetColorSpace().GetColorantNames(),
              std::vector<std::string>(names.begin(), names.begin() + 8));
    EXPECT_EQ(ShadingOf(out[1]).GetColorSpace().GetFamily(), CPDF_CST_Separation);
    EXPECT_EQ(ShadingOf(out[1]).GetColorSpace().GetColorantNames(), std::vector<std::string>{"I"});
}
