// Function evaluator: one function or an array of one-output functions as
// one function, evaluated in batches; the array checks and their texts.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CPDF/function/CPDF_FunctionEvaluator.h"
#include "CPDF_TestFunctions.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"

namespace {

using cpdf_test::Obj;
using cpdf_test::Stream;

class CPDF_FunctionEvaluatorTest : public ::testing::Test {
protected:
    GLOB_Doc doc = GLOB_NewMemoryDoc();

    // Three one-input, one-output functions: x clipped to [0 0.5], x squared
    // and 1 - x. The first one's Domain clips its inputs in place, so the
    // others see the caller's values only when each gets a fresh copy.
    GLOB_Object ThreeFunctions()
    {
        const GLOB_Object array = Obj(doc, "[ << /FunctionType 2 /Domain [0 0.5] /C0 [0] /C1 [1] /N 1 >>"
                                           "  << /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 2 >> ]");
        array.GetImpl()->ArrayPut(array, 2, Stream(doc, "<< /FunctionType 4 /Domain [0 1] /Range [0 1] >>", "{ 1 exch sub }"));
        return array;
    }

    static std::string Failure(const GLOB_Object& object)
    {
        try {
            CPDF_FunctionEvaluator evaluator(object);
            return "ok";
        } catch (const GLIB_Exception& e) {
            return cpdf_test::Failure(e);
        }
    }
};

TEST_F(CPDF_FunctionEvaluatorTest, ArrayOutputsAreInterleavedAcrossBatches)
{
    const CPDF_FunctionEvaluator evaluator(ThreeFunctions());
    EXPECT_EQ(evaluator.GetNumInputs(), 1);
    EXPECT_EQ(evaluator.GetNumOutputs(), 3);
    EXPECT_EQ(evaluator.GetBody().GetFunctionType(), 2);

    // 512 is eight full batches; 100 is one full batch and one of 36; 1 and
    // 65 touch the batch edges.
    for (const std::size_t count : {512u, 100u, 1u, 65u}) {
        std::vector<double> in(count);
        for (std::size_t s = 0; s < count; ++s)
            in[s] = static_cast<double>(s) / static_cast<double>(count);
        const std::vector<double> before = in;
        std::vector<double> out(count * 3 + 1, -7.0);
        evaluator.Evaluate(in.data(), out.data(), count);
        for (std::size_t s = 0; s < count; ++s) {
            const double x = before[s];
            ASSERT_NEAR(out[s * 3 + 0], std::min(x, 0.5), 1e-12) << count << " samples, sample " << s;
            ASSERT_NEAR(out[s * 3 + 1], x * x, 1e-12) << count << " samples, sample " << s;
            ASSERT_NEAR(out[s * 3 + 2], 1.0 - x, 1e-6) << count << " samples, sample " << s;
        }
        EXPECT_EQ(out[count * 3], -7.0) << "nothing written past the outputs";
        EXPECT_EQ(in, before) << "the caller's inputs stay unchanged";
    }
}

TEST_F(CPDF_FunctionEvaluatorTest, OneFunctionIsEvaluatedDirectly)
{
    const GLOB_Object rgb = Obj(doc, "<< /FunctionType 2 /Domain [0 1] /C0 [0 0 1] /C1 [1 0.5 0] /N 1 >>");
    for (const CPDF_FunctionEvaluator& evaluator :
         {CPDF_FunctionEvaluator(rgb), CPDF_FunctionEvaluator(CPDF_Function(rgb))}) {
        EXPECT_EQ(evaluator.GetNumFunctions(), 1u);
        EXPECT_EQ(evaluator.GetNumOutputs(), 3);
        const double in[2] = {0.5, 2.0};
        double out[6] = {};
        evaluator.Evaluate(in, out, 2);
        EXPECT_EQ(std::vector<double>(out, out + 6), (std::vector<double>{0.5, 0.25, 0.5, 1, 0.5, 0}));
    }
}

TEST_F(CPDF_FunctionEvaluatorTest, ArrayChecks)
{
    struct Case {
        const char* array;
        const char* expected;
    } cases[] = {
        {"[ ]", "error 1128008: A function array must have non-zero length"},
        {"[ << /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >>"
         "  << /FunctionType 2 /Domain [0 1 0 1] /C0 [0] /C1 [1] /N 1 >> ]",
         "error 1128008: All functions in a function array must have the same domain dimension.  "
         "Found dimensions1  and 2"},
        {"[ << /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >>"
         "  << /FunctionType 2 /Domain [0 1] /C0 [0 0] /C1 [1 1] /N 1 >> ]",
         "error 1128008: All functions in a function array must have range dimension 1.  Found dimension 2"},
        {"[ << /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >> 5 ]", "error 1128008"},
        {"[ << /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >> ]", "ok"},
    };
    for (const Case& c : cases) {
        const std::string result = Failure(Obj(doc, c.array));
        EXPECT_EQ(result.substr(0, std::string(c.expected).size()), c.expected) << c.array;
    }
}

TEST_F(CPDF_FunctionEvaluatorTest, UncheckedMembersAreRefusedRatherThanOverrun)
{
    // A member taking two inputs would read past the one-input samples.
    const CPDF_Function one(Obj(doc, "<< /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >>"));
    const CPDF_Function two(Stream(doc, "<< /FunctionType 4 /Domain [0 1 0 1] /Range [0 1] >>", "{ add }"));
    const CPDF_Function wide(Obj(doc, "<< /FunctionType 2 /Domain [0 1] /C0 [0 0] /C1 [1 1] /N 1 >>"));
    double in[4] = {0.1, 0.2, 0.3, 0.4};
    double out[8] = {};
    for (const auto& list : {std::vector<CPDF_Function>{one, two}, std::vector<CPDF_Function>{one, wide},
                             std::vector<CPDF_Function>{one, CPDF_Function()}}) {
        const CPDF_FunctionEvaluator evaluator(list);
        EXPECT_EQ(evaluator.GetNumOutputs(), 2);
        try {
            evaluator.Evaluate(in, out, 2);
            ADD_FAILURE() << "no error";
        } catch (const GLIB_Exception& e) {
            EXPECT_EQ(e.GetCode(), 1128008);
        }
    }
}

TEST_F(CPDF_FunctionEvaluatorTest, WithoutFunctionsNothingIsWritten)
{
    double in[2] = {0.5, 0.5};
    double out[2] = {-1, -1};
    for (const CPDF_FunctionEvaluator& evaluator :
         {CPDF_FunctionEvaluator(), CPDF_FunctionEvaluator(CPDF_Function())}) {
        EXPECT_EQ(evaluator.GetNumInputs(), 0);
        EXPECT_EQ(evaluator.GetNumOutputs(), 0);
        EXPECT_TRUE(evaluator.GetBody().IsNull());
        evaluator.Evaluate(in, out, 2);
        EXPECT_EQ(out[0], -1);
    }
}

TEST_F(CPDF_FunctionEvaluatorTest, CopiesShareTheListAndSettersReplaceIt)
{
    CPDF_FunctionEvaluator a(ThreeFunctions());
    const CPDF_FunctionEvaluator b = a;
    a.SetFunction(CPDF_Function(Obj(doc, "<< /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >>")));
    EXPECT_EQ(a.GetNumOutputs(), 1);
    EXPECT_EQ(b.GetNumOutputs(), 3);
}

}  // namespace
