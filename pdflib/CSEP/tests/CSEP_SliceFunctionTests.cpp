// Slicing of functions of the four types into one function per output
// computing 1 - output k.

#include <cmath>
#include <string>
#include <vector>

#include "CPDF/function/CPDF_Function.h"
#include "CPDF/function/CPDF_FunctionEvaluator.h"
#include "CSEP/iCSEP_SliceHelpers.h"
#include "CSEP/tests/CSEP_SliceTestSupport.h"
#include "testsupport/VX_Tools.h"

namespace {

using Objects = std::vector<GLOB_Object>;

class CSEP_SliceFunction : public CSEP_SliceTest {
protected:
    Objects Slice(const GLOB_Object& function)
    {
        Objects slices{GLOB_Object()};  // the list is emptied first
        converter.SliceFunction(function, slices);
        return slices;
    }

    // Every slice k evaluates to 1 - f_k on a grid over [0 1] per input.
    void ExpectComplementOnGrid(const GLOB_Object& function, int inputs)
    {
        const Objects slices = Slice(function);
        const CPDF_FunctionEvaluator whole(function);
        const int outputs = whole.GetNumOutputs();
        ASSERT_EQ(static_cast<int>(slices.size()), outputs);
        std::vector<double> points;
        const int steps = 11;
        const int total = inputs == 1 ? steps : steps * steps;
        for (int p = 0; p < total; ++p) {
            points.push_back((p % steps) / double(steps - 1));
            if (inputs == 2)
                points.push_back((p / steps) / double(steps - 1));
        }
        std::vector<double> expected(static_cast<size_t>(total * outputs));
        whole.Evaluate(points.data(), expected.data(), static_cast<size_t>(total));
        for (int k = 0; k < outputs; ++k) {
            const CPDF_FunctionEvaluator slice(slices[static_cast<size_t>(k)]);
            ASSERT_EQ(slice.GetNumOutputs(), 1);
            std::vector<double> got(static_cast<size_t>(total));
            slice.Evaluate(points.data(), got.data(), static_cast<size_t>(total));
            for (int p = 0; p < total; ++p)
                EXPECT_NEAR(got[static_cast<size_t>(p)], 1.0 - expected[static_cast<size_t>(p * outputs + k)], 1.0 / 255)
                    << "output " << k << " point " << p;
        }
    }
};

TEST_F(CSEP_SliceFunction, ExponentialSlices)
{
    const Objects slices = Slice(Parse("<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [1 0.5 0 0] /N 1"
                                       " /Range [0 1 0 1 0 0.6 0 1] >>"));
    ASSERT_EQ(slices.size(), 4u);
    const GLOB_Object& second = slices[1];
    EXPECT_EQ(second.GetType(), GLOB_TypeDict);
    EXPECT_EQ(VX_EntryText(second, "FunctionType"), "2");
    EXPECT_EQ(VX_EntryText(second, "Domain"), "[ 0 1 ]");
    EXPECT_EQ(VX_EntryText(second, "C0"), "[ 1 ]");
    EXPECT_EQ(VX_EntryText(second, "C1"), "[ 0.5 ]");
    EXPECT_EQ(VX_EntryText(second, "N"), "1");
    EXPECT_EQ(VX_EntryText(second, "Range"), "[ 0 1 ]");
    EXPECT_EQ(VX_EntryText(slices[2], "Range"), "[ 0.4 1 ]");

    const Objects plain = Slice(Parse("<< /FunctionType 2 /Domain [0 1] /N 2 >>"));
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(VX_EntryText(plain[0], "C0"), "[ 1 ]");
    EXPECT_EQ(VX_EntryText(plain[0], "C1"), "[ 0 ]");
    EXPECT_EQ(VX_EntryText(plain[0], "Range"), "null");
}

TEST_F(CSEP_SliceFunction, ArraysAndStitching)
{
    const Objects fromArray = Slice(Parse("[<< /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >>"
                                          " << /FunctionType 2 /Domain [0 1] /C0 [0.5] /C1 [1] /N 1 >>"
                                          " << /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [0.25] /N 1 >>"
                                          " << /FunctionType 2 /Domain [0 1] /C0 [1] /C1 [0] /N 1 >>]"));
    ASSERT_EQ(fromArray.size(), 4u);
    EXPECT_EQ(VX_EntryText(fromArray[1], "C0"), "[ 0.5 ]");
    EXPECT_EQ(VX_EntryText(fromArray[2], "C1"), "[ 0.75 ]");

    const Objects stitched = Slice(Parse(
        "<< /FunctionType 3 /Domain [0 1] /Bounds [0.5] /Encode [0 1 0 1] /Functions ["
        " << /FunctionType 2 /Domain [0 1] /C0 [0 0 0] /C1 [1 1 1] /N 1 >>"
        " << /FunctionType 2 /Domain [0 1] /C0 [1 1 1] /C1 [0 0.5 1] /N 1 >> ] >>"));
    ASSERT_EQ(stitched.size(), 3u);
    for (const GLOB_Object& slice : stitched) {
        EXPECT_EQ(VX_EntryText(slice, "FunctionType"), "3");
        EXPECT_EQ(VX_EntryText(slice, "Bounds"), "[ 0.5 ]");
        EXPECT_EQ(VX_EntryText(slice, "Encode"), "[ 0 1 0 1 ]");
        ASSERT_EQ(iCSEP_ArrayLength(slice.Get("Functions")), 2);
    }
    EXPECT_EQ(VX_EntryText(stitched[1].Get("Functions").GetAt(1), "C1"), "[ 0.5 ]");
}

TEST_F(CSEP_SliceFunction, SampledSlicesHoldEveryFourthByte)
{
    std::string samples;
    for (int i = 0; i < 1024; ++i)
        samples.push_back(static_cast<char>((i * 7) & 0xFF));
    const Objects slices = Slice(Stream(samples, "<< /FunctionType 0 /Domain [0 1] /Range [0 1 0 1 0 1 0 1]"
                                                 " /Size [256] /BitsPerSample 8 /Decode [0 1 0 0.5 0 1 0 1] >>"));
    ASSERT_EQ(slices.size(), 4u);
    for (size_t k = 0; k < 4; ++k) {
        std::string expected;
        for (size_t i = k; i < samples.size(); i += 4)
            expected.push_back(samples[i]);
        EXPECT_EQ(VX_StreamObjectBytes(slices[k]), expected) << k;
        EXPECT_EQ(VX_EntryText(slices[k], "Filter"), "null");
        EXPECT_EQ(VX_EntryText(slices[k], "Size"), "[ 256 ]");
    }
    EXPECT_EQ(VX_EntryText(slices[1], "Decode"), "[ 1 0.5 ]");
}

TEST_F(CSEP_SliceFunction, TwelveBitSamplesBecomeEightBit)
{
    // Samples 0xABC, 0x123 (two outputs, one point): the top 8 bits stay.
    const Objects slices = Slice(Stream(std::string("\xAB\xC1\x23", 3),
                                        "<< /FunctionType 0 /Domain [0 1] /Range [0 1 0 1] /Size [1]"
                                        " /BitsPerSample 12 >>"));
    ASSERT_EQ(slices.size(), 2u);
    EXPECT_EQ(VX_StreamObjectBytes(slices[0]), "\xAB");
    EXPECT_EQ(VX_StreamObjectBytes(slices[1]), "\x12");
    EXPECT_EQ(VX_EntryText(slices[0], "BitsPerSample"), "8");
}

TEST_F(CSEP_SliceFunction, SlicesComplementTheFunctionOnAGrid)
{
    std::string samples;
    for (int i = 0; i < 4 * 3; ++i)
        samples.push_back(static_cast<char>((i * 53) & 0xFF));
    const std::vector<std::pair<GLOB_Object, int>> functions = {
        {Stream(samples, "<< /FunctionType 0 /Domain [0 1 0 1] /Range [0 1 0 1 0 1] /Size [2 2]"
                         " /BitsPerSample 8 >>"), 2},
        {Stream(std::string("\x1B\xE4", 2), "<< /FunctionType 0 /Domain [0 1] /Range [0 1 0 1] /Size [4]"
                                           " /BitsPerSample 2 >>"), 1},
        {Parse("<< /FunctionType 2 /Domain [0 1] /C0 [0.1 0.9] /C1 [0.7 0.2] /N 2 >>"), 1},
        {Parse("<< /FunctionType 3 /Domain [0 1] /Bounds [0.3] /Encode [0 1 1 0] /Functions ["
               " << /FunctionType 2 /Domain [0 1] /C0 [0 0.2] /C1 [1 0.8] /N 1 >>"
               " << /FunctionType 2 /Domain [0 1] /C0 [0.5 0] /C1 [1 1] /N 3 >> ] >>"), 1},
        {Stream("{ dup 0.5 mul exch 1 exch sub }", "<< /FunctionType 4 /Domain [0 1] /Range [0 1 0 1] >>"), 1},
        {Stream("{ 2 copy add 2 div 3 1 roll mul }", "<< /FunctionType 4 /Domain [0 1 0 1] /Range [0 1 0 1] >>"), 2},
    };
    for (const auto& [function, inputs] : functions) {
        SCOPED_TRACE(VX_EntryText(function, "FunctionType"));
        ExpectComplementOnGrid(function, inputs);
    }
}

TEST_F(CSEP_SliceFunction, Refusals)
{
    // Outputs that C0, C1, Decode or a stitched function cannot serve, and
    // types without a slicing: the function layer refuses most of them
    // before the slicing reads them, with the same code.
    const std::vector<GLOB_Object> functions = {
        Parse("<< /FunctionType 2 /Domain [0 1] /C0 [0 0] /C1 [1] /N 1 /Range [0 1 0 1] >>"),
        Parse("<< /FunctionType 2 /Domain [0 1] /C0 [0 /x] /C1 [1 1] /N 1 >>"),
        Stream(std::string(4, 'x'), "<< /FunctionType 0 /Domain [0 1] /Range [0 1 0 1] /Size [2]"
                                    " /BitsPerSample 8 /Decode [0 1] >>"),
        Parse("<< /FunctionType 3 /Domain [0 1] /Bounds [] /Encode [0 1] /Functions ["
              " << /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >> ] /Range [0 1 0 1] >>"),
        Parse("<< /FunctionType 1 /Domain [0 1] >>"),
        Parse("<< /FunctionType 7 /Domain [0 1] >>"),
        Stream("xxxx", "<< /FunctionType 0 /Domain [0 1] /Range [0 1] /Size [2] /BitsPerSample 3 >>"),
    };
    for (const GLOB_Object& function : functions) {
        try {
            Slice(function);
            ADD_FAILURE() << VX_ObjectText(function);
        } catch (const GLIB_Exception& e) {
            EXPECT_EQ(e.GetCode(), 1128008) << GLIB_WideToNarrow(e.GetMessage());
        }
    }
}

TEST_F(CSEP_SliceFunction, CalculatorTailsTokenForToken)
{
    struct Case {
        std::string program;
        int outputs;
        size_t slice;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"{ 1 exch sub }", 1, 0, "{ 1 exch sub 0 index 1 1 add 1 roll pop 1 exch sub }"},
        {"{ dup 0.5 mul exch 0 exch 0 }", 4, 2,
         "{ dup 0.5 mul exch 0 exch 0 1 index 4 1 add 1 roll pop pop pop pop 1 exch sub }"},
        {"{ dup 0.5 mul exch 0 exch 0 }", 4, 0,
         "{ dup 0.5 mul exch 0 exch 0 3 index 4 1 add 1 roll pop pop pop pop 1 exch sub }"},
        {"{dup 0.5 gt {pop 1} {2 mul} ifelse}", 1, 0,
         "{ dup 0.5 gt { pop 1 } { 2 mul } ifelse 0 index 1 1 add 1 roll pop 1 exch sub }"},
        {"{ 0.5 gt { true } { false } ifelse { 1 } { 0 } ifelse }", 1, 0,
         "{ 0.5 gt { true } { false } ifelse { 1 } { 0 } ifelse 0 index 1 1 add 1 roll pop 1 exch sub }"},
    };
    for (const Case& c : cases) {
        std::string range;
        for (int k = 0; k < c.outputs; ++k)
            range += " 0 1";
        const Objects slices =
            Slice(Stream(c.program, "<< /FunctionType 4 /Domain [0 1] /Range [" + range + " ] >>"));
        ASSERT_EQ(static_cast<int>(slices.size()), c.outputs);
        EXPECT_EQ(CSEP_Tokens(VX_StreamObjectBytes(slices[c.slice])), CSEP_Tokens(c.expected)) << c.program;
        EXPECT_EQ(VX_EntryText(slices[c.slice], "FunctionType"), "4");
        EXPECT_EQ(VX_EntryText(slices[c.slice], "Range"), "[ 0 1 ]");
    }
}

TEST_F(CSEP_SliceFunction, CalculatorRefusals)
{
    // A comment passes the function layer; the slicing refuses it.
    Objects slices;
    const GLOB_Object commented = Stream("{ 1 % note\n exch sub }", "<< /FunctionType 4 /Domain [0 1] /Range [0 1] >>");
    CSEP_ExpectFailure([&] { converter.SliceCalculatorFunction(commented, slices); }, 1128008,
                       "Error parsing function.");
    EXPECT_TRUE(slices.empty());
    // Programs without their closing brace, names and strings: the function
    // layer already refuses them with the same code.
    for (const char* program : {"{ 1 exch sub", "{ /x pop }", "{ (s) pop }"}) {
        const GLOB_Object function = Stream(program, "<< /FunctionType 4 /Domain [0 1] /Range [0 1] >>");
        try {
            converter.SliceCalculatorFunction(function, slices);
            ADD_FAILURE() << program;
        } catch (const GLIB_Exception& e) {
            EXPECT_EQ(e.GetCode(), 1128008);
        }
        EXPECT_TRUE(slices.empty());
    }
}

// Ghostscript runs the source program and each slice: slice k gives 1 - o_k.
TEST_F(CSEP_SliceFunction, GhostscriptRunsTheCalculatorSlices)
{
    if (!VX_HaveTool("gs"))
        GTEST_SKIP() << "ghostscript is not installed";
    const std::string program = "{ dup dup mul exch 0.5 gt { 0.25 } { 0.75 } ifelse 2 copy add 2 div }";
    const Objects slices =
        Slice(Stream(program, "<< /FunctionType 4 /Domain [0 1] /Range [0 1 0 1 0 1] >>"));
    ASSERT_EQ(slices.size(), 3u);
    std::string script;
    for (double x : {0.0, 0.3, 0.5, 0.8, 1.0}) {
        script += std::to_string(x) + " " + program + " exec 3 array astore { = } forall\n";
        for (const GLOB_Object& slice : slices)
            script += std::to_string(x) + " " + VX_StreamObjectBytes(slice) + " exec =\n";
    }
    std::string output;
    ASSERT_EQ(VX_RunTool("gs -q -dNODISPLAY -dNOSAFER -dBATCH -", &output, &script), 0) << output;
    std::vector<double> values;
    for (const std::string& token : CSEP_Tokens(output))
        values.push_back(std::stod(token));
    ASSERT_EQ(values.size(), 5u * 6u) << output;
    for (size_t point = 0; point < 5; ++point)
        for (size_t k = 0; k < 3; ++k)
            EXPECT_NEAR(values[point * 6 + 3 + k], 1.0 - values[point * 6 + k], 1e-5) << point << " " << k;
}

}  // namespace
