#include "REND/REND_BitmapGraphics.h"
#include "REND/REND_FullColorBitmap.h"
#include "REND/REND_FunctionBasedColorMap.h"
#include "REND/REND_OneBitBitmap.h"
#include "REND/REND_SampledColorMap.h"
#include "REND/REND_TrivialColorMap.h"

#include "CPDF/CPDF_DecodeArray.h"
#include "CPDF/function/CPDF_Function.h"
#include "CPDF/function/CPDF_FunctionEvaluator.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "GRPH/GRPH_Rect.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

class REND_ColorMaps : public ::testing::Test {
protected:
    GLOB_Doc doc = GLOB_NewMemoryDoc();

    CPDF_Function Dict(const std::string& text) { return CPDF_Function(doc.ParseObject(text.c_str(), 0)); }
    CPDF_Function Calculator(const std::string& dict, const std::string& program) {
        return CPDF_Function(doc.NewStream(GLOB_StreamData(program), doc.ParseObject(dict.c_str(), 0)));
    }
    // f(t) = (t, 1 - t, 2 t) over [0, 1].
    CPDF_Function Ramp() { return Dict("<< /FunctionType 2 /Domain [0 2] /C0 [0 1 0] /C1 [1 0 2] /N 1 >>"); }
};

REND_FixedPoint Map1(const REND_ColorMap& map, REND_FixedPoint t, int k = 0) {
    REND_FixedPoint out[32] = {};
    map.MapColor(&t, out);
    return out[k];
}

TEST_F(REND_ColorMaps, SampledLookUpPicksTheNearestSample) {
    REND_SampledColorMap map;
    map.Build(Ramp());
    ASSERT_EQ(map.GetNumOutputs(), 3);
    EXPECT_EQ(map.GetNumInputs(), 1);
    EXPECT_EQ(map.GetSample(511)[2], 2 * REND_ONE);
    struct Case {
        REND_FixedPoint t;
        int sample;
    } cases[] = {{REND_HALF, 256},          {REND_ONE, 511}, {REND_FixFromDouble(1.2), 511}, {REND_FixFromDouble(-0.1), 0},
                 {64, 0},                   {65, 1},         {0, 0},                         {INT32_MAX, 511},
                 {INT32_MIN, 0}};
    for (const Case& c : cases) {
        REND_FixedPoint out[3];
        map.MapColor(&c.t, out);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(out[k], map.GetSample(c.sample)[k]) << c.t << " " << k;
    }
    // Sample j is the function at j / 511.
    EXPECT_EQ(map.GetSample(256)[0], REND_FixFromDouble(256.0 / 511));
    EXPECT_EQ(map.GetSample(256)[1], REND_FixFromDouble(1 - 256.0 / 511));

    // Over the shading's Domain [0.25, 0.75].
    REND_SampledColorMap part;
    part.Build(Ramp(), 0.25, 0.75);
    EXPECT_EQ(part.GetSample(0)[0], REND_FixFromDouble(0.25));
    EXPECT_EQ(part.GetSample(511)[0], REND_FixFromDouble(0.75));
}

TEST_F(REND_ColorMaps, ScaleToBitsAndNormalise) {
    REND_SampledColorMap scaled;
    scaled.Build(Ramp());
    scaled.ScaleToBits(8);
    EXPECT_EQ(scaled.GetSample(511)[0], 255 * REND_ONE);
    EXPECT_EQ(scaled.GetSample(0)[1], 255 * REND_ONE);
    EXPECT_EQ(Map1(scaled, REND_ONE, 2), 510 * REND_ONE);  // not clamped
    REND_SampledColorMap half;
    half.Build(Dict("<< /FunctionType 2 /Domain [0 1] /C0 [0.5] /C1 [0.5] /N 1 >>"));
    half.ScaleToBits(8);
    EXPECT_EQ(half.GetSample(3)[0], REND_FixFromDouble(127.5));

    // Samples spread from 0.2 to 0.6, and a constant 0.3.
    REND_SampledColorMap spread;
    spread.Build(Dict("<< /FunctionType 2 /Domain [0 1] /C0 [0.2 0.3] /C1 [0.6 0.3] /N 1 >>"));
    CPDF_DecodeArray ranges = spread.Normalise(8);
    ASSERT_EQ(ranges.GetNumPairs(), 2);
    EXPECT_NEAR(ranges.GetLow(0), 0.2, 1e-5);
    EXPECT_NEAR(ranges.GetHigh(0), 0.6, 1e-5);
    EXPECT_NEAR(ranges.GetLow(1), 0.3, 1e-5);
    EXPECT_NEAR(ranges.GetHigh(1), 0.3, 1e-5);
    EXPECT_EQ(spread.GetSample(0)[0], 0);
    EXPECT_EQ(spread.GetSample(511)[0], 255 * REND_ONE);
    EXPECT_NEAR(spread.GetSample(256)[0] / 65536.0, 127.5, 0.5);
    for (int s : {0, 100, 511}) EXPECT_EQ(spread.GetSample(s)[1], 0);
}

TEST_F(REND_ColorMaps, FunctionBasedGridBlend) {
    // f(x, y) = (x + 10 y) over the domain [0 63] x [0 63]: grid sample (i, j) = i + 10 j.
    REND_FunctionBasedColorMap map;
    map.Build(Calculator("<< /FunctionType 4 /Domain [0 63 0 63] /Range [0 1000] >>", "{ 10 mul add }"),
              GRPH_Rect(0, 0, 63, 63));
    ASSERT_EQ(map.GetNumOutputs(), 1);
    EXPECT_EQ(map.GetNumInputs(), 2);
    EXPECT_NEAR(map.GetSample(5, 7)[0] / 65536.0, 75, 1e-3);
    auto at = [&](double u, double v) {
        const REND_FixedPoint p[2] = {REND_FixFromDouble(u), REND_FixFromDouble(v)};
        REND_FixedPoint out[1];
        map.MapColor(p, out);
        return out[0];
    };
    EXPECT_EQ(at(1, 1), map.GetSample(63, 63)[0]);
    EXPECT_EQ(at(0, 0), map.GetSample(0, 0)[0]);
    EXPECT_EQ(at(1.5, -3), map.GetSample(63, 0)[0]);
    // (0.5, 0.5) lies halfway between columns and rows 31 and 32.
    EXPECT_NEAR(at(0.5, 0.5) / 65536.0, (31.5 + 10 * 31.5), 1e-3);
    map.ScaleToBits(1);  // times 2^1 - 1: unchanged
    EXPECT_NEAR(map.GetSample(5, 7)[0] / 65536.0, 75, 1e-3);
    CPDF_DecodeArray ranges = map.Normalise(8);
    EXPECT_NEAR(ranges.GetHigh(0), 693, 1e-3);  // 63 + 630 after scaling by 2^1 - 1
    EXPECT_EQ(map.GetSample(63, 63)[0], 255 * REND_ONE);
}

TEST_F(REND_ColorMaps, TrivialMapCopiesItsComponents) {
    REND_TrivialColorMap map;
    EXPECT_EQ(map.GetNumInputs(), 1);
    map.SetNumComponents(4);
    const REND_FixedPoint in[5] = {1, 2, 3, 4, 5};
    REND_FixedPoint out[5] = {};
    map.MapColor(in, out);
    EXPECT_EQ(std::vector<REND_FixedPoint>(out, out + 5), (std::vector<REND_FixedPoint>{1, 2, 3, 4, 0}));
    EXPECT_EQ(map.GetNumOutputs(), 4);
}

TEST_F(REND_ColorMaps, WithoutAFunctionBodyNothingIsPainted) {
    REND_SampledColorMap sampled;
    sampled.Build(CPDF_Function());
    EXPECT_EQ(sampled.GetNumOutputs(), 0);
    REND_FixedPoint out[2] = {7, 7};
    const REND_FixedPoint t = REND_HALF;
    sampled.MapColor(&t, out);
    EXPECT_EQ(out[0], 7);
    sampled.ScaleToBits(8);
    EXPECT_EQ(sampled.Normalise(8).GetNumPairs(), 0);
    // A two-input function cannot serve a one-parameter map.
    REND_SampledColorMap wrong;
    wrong.Build(Calculator("<< /FunctionType 4 /Domain [0 1 0 1] /Range [0 1] >>", "{ add }"));
    EXPECT_EQ(wrong.GetNumOutputs(), 0);
    REND_FunctionBasedColorMap grid;
    grid.Build(CPDF_Function(), GRPH_Rect(0, 0, 1, 1));
    EXPECT_EQ(grid.GetNumOutputs(), 0);

    // Shadings through such a map leave the bitmap as it was.
    REND_OneBitBitmap mask;
    mask.SetSize(8, 8, 1, 0, 0);
    std::memset(mask.GetData(), 0xA5, mask.GetDataSize());
    REND_BitmapGraphics g;
    g.SetBitmap(&mask);
    g.FillAxial({0, 0}, {8, 0}, sampled, true, true);
    g.FillRadial({4, 4}, 0, {4, 4}, 3, sampled, true, true);
    g.FillFunctionRect(grid, GRPH_Rect(0, 0, 1, 1), GRPH_Matrix(8, 0, 0, 8, 0, 0));
    for (std::size_t i = 0; i < mask.GetDataSize(); ++i) EXPECT_EQ(mask.GetData()[i], 0xA5);
}

TEST_F(REND_ColorMaps, EvaluatorRunsManyPoints) {
    CPDF_FunctionEvaluator evaluator(Ramp());
    EXPECT_EQ(evaluator.GetNumOutputs(), 3);
    std::vector<double> in(200), out(600);
    for (int i = 0; i < 200; ++i) in[i] = i / 199.0;
    evaluator.Evaluate(in.data(), out.data(), 200);
    EXPECT_DOUBLE_EQ(out[3 * 150 + 2], 2 * 150 / 199.0);
    EXPECT_DOUBLE_EQ(out[3 * 199 + 1], 0.0);
    CPDF_FunctionEvaluator none{CPDF_Function()};
    EXPECT_EQ(none.GetNumOutputs(), 0);
    none.Evaluate(in.data(), out.data(), 200);
}

}  // namespace
