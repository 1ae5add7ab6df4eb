// The type 4 calculator: compiling programs to byte code, the operators and
// the operand stack, checked against Ghostscript where it can judge.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CPDF/function/CPDF_PSCalculator.h"
#include "CPDF/function/CPDF_PSCalculatorStack.h"
#include "CPDF_TestCalculator.h"
#include "GLIB/GLIB_Exception.h"
#include "GLOB/stream/GLOB_StreamData.h"
#include "testsupport/VX_LogCapture.h"

namespace {

using cpdf_test::ByteCodeText;
using cpdf_test::RunProgram;

struct Case {
    const char* program;
    const char* expected;  // the stack, bottom first, or the failure
};

std::string Compiled(const char* program)
{
    VX_LogCapture quiet;
    CPDF_PSCalculator calc;
    if (!calc.Compile(GLOB_StreamData(std::string(program))))
        return "compile error: " + calc.GetLastError();
    return ByteCodeText(calc);
}

TEST(CPDF_PSCalculatorTest, CompilesConditionalsToForwardJumps)
{
    const Case cases[] = {
        {"{ }", ""},
        {"{ 0.5 gt { 1 } { 0 } ifelse }", "0.5 gt 3 vaxo_jump_false 1 1 vaxo_jump 0"},
        {"{ dup 0 gt { dup 1 gt { pop 1 } if } { pop 0 } ifelse }",
         "dup 0 gt 9 vaxo_jump_false dup 1 gt 2 vaxo_jump_false pop 1 2 vaxo_jump pop 0"},
        {"{ 1 % a comment\n { 2 } if }", "1 1 vaxo_jump_false 2"},
        {"{true false 1 -2.5}", "true false 1 -2.5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Compiled(c.program), c.expected) << c.program;
}

TEST(CPDF_PSCalculatorTest, CompileErrorsReportTheirTexts)
{
    const std::string deep = std::string(101, '{') + std::string(101, '}');
    const Case cases[] = {
        {"1 2 add", "Procedure is missing surrounding braces, or has mismatched braces"},
        {"{ 1 } 2", "Procedure is missing surrounding braces, or has mismatched braces"},
        {"{ 1 } }", "Procedure missing opening {; Array is missing opening ["},
        {"{ /x }", "Unknown token type encountered"},
        {"{ (ab) }", "Unexpected token: (ab)"},
        {"{ [ }", "Unexpected token: ["},
        {"{ null }", "Unexpected token: null"},
        {"{ foo }", "Unknown token encountered: foo"},
        {"{ true if }", "Internal error parsing (illegal token encountered): if"},
        {"{ 1 vaxo_jump }", "Internal error parsing (illegal token encountered): vaxo_jump"},
        {"{ print }", "Operator allowed only in debug mode: print"},
        {"{ 1 { 1 } }", "Procedure found without if/ifelse"},
        {"{ true { 1 } 2 }", "Expected 'if' or procedure, found : 2"},
        {"{ true { 1 } pop }", "Expected 'if', found:pop"},
        {"{ true { 1 } { } ifelse }", "Expected array count, found : 0"},
        {"{ true { 1 } { 2 } if }", "Expected 'ifelse', found : if"},
        {"{ true { 1 } { 2 } }", "Procedure pair found without ifelse"},
        {deep.c_str(), "Procedures nested too deeply"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Compiled(c.program), std::string("compile error: ") + c.expected) << c.program;

    // A syntax error of the tokenizer ends the compilation with its message.
    VX_LogCapture log;
    CPDF_PSCalculator calc;
    EXPECT_FALSE(calc.Compile(GLOB_StreamData(std::string("{ 1 ) }"))));
    EXPECT_FALSE(calc.GetLastError().empty());
}

TEST(CPDF_PSCalculatorTest, ErrorsAreLoggedWithTheParseStack)
{
    VX_LogCapture log;
    CPDF_PSCalculator calc;
    EXPECT_FALSE(calc.Compile(GLOB_StreamData(std::string("{ foo }"))));
    ASSERT_GE(log.Size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, 2u);
    EXPECT_EQ(log.Texts()[0], "Unknown token encountered: foo");
    // A later successful compile clears the error.
    EXPECT_TRUE(calc.Compile(GLOB_StreamData(std::string("{ 1 }"))));
    EXPECT_EQ(calc.GetLastError(), "");
}

TEST(CPDF_PSCalculatorTest, EqualityComparesByteCodeWithinTolerance)
{
    auto make = [](const char* text) {
        auto calc = std::make_unique<CPDF_PSCalculator>(GLOB_StreamData(std::string(text)));
        return calc;
    };
    EXPECT_TRUE(make("{ 0.5 mul }")->IsEqual(*make("{ 0.500001 mul }")));
    EXPECT_FALSE(make("{ 0.5 mul }")->IsEqual(*make("{ 0.5002 mul }")));
    EXPECT_FALSE(make("{ 1 }")->IsEqual(*make("{ 1.0 }")));
    EXPECT_FALSE(make("{ 1 add }")->IsEqual(*make("{ 1 sub }")));
    EXPECT_FALSE(make("{ 1 }")->IsEqual(*make("{ 1 1 }")));
    EXPECT_TRUE(make("{ true }")->IsEqual(*make("{true}")));
}

TEST(CPDF_PSCalculatorTest, Operators)
{
    const Case cases[] = {
        {"{ 5 2 idiv -5 2 idiv -5 2 mod 5 -2 mod 7 2 idiv -7 2 mod }", "2 -2 -1 1 3 -1"},
        {"{ 1 0 div }", "error 1128023: Division by 0"},
        {"{ 1 0.0 div }", "error 1128023: Division by 0"},
        {"{ 1 0 idiv }", "error 1128023: Division by 0"},
        {"{ 1 0 mod }", "error 1128023: Division by 0"},
        {"{ 1 2 div }", "0.5"},
        {"{ 2.5 round -2.5 round 3 round 2.4 round }", "3.0 -2.0 3 2.0"},
        {"{ -3.7 cvi -3.7 truncate 3 truncate 2 cvr 2.5 cvr }", "-3 -3.0 3 2.0 2.5"},
        {"{ -2.5 floor -2.5 ceiling 4 floor 4 ceiling }", "-3.0 -2.0 4 4"},
        {"{ 0 ln }", "error 1128023: Negative logarithm"},
        {"{ -1 log }", "error 1128023: Negative logarithm"},
        {"{ 100 log 1 ln }", "2.0 0.0"},
        {"{ -1 sqrt }", "error 1128023: Fractional power of negative exponent"},
        {"{ 16 sqrt }", "4.0"},
        {"{ -8 0.5 exp }", "error 1128023: Fractional power of negative number"},
        {"{ -8 3 exp 2 0.5 exp 0 0 exp }", "-512.0 1.41421356237 1.0"},
        {"{ 90 sin 0 cos 450 sin }", "1.0 1.0 1.0"},
        {"{ 1 0 atan 0 -1 atan -1 0 atan 0 1 atan 1 -1 atan 0 0 atan }", "90.0 180.0 270.0 0.0 135.0 0.0"},
        {"{ 1 3 bitshift 1 -1 bitshift 142 -3 bitshift -8 -1 bitshift }", "8 0 17 -4"},
        {"{ true 1 eq 1 1.0 eq true true eq 1 2 ne false true ne }", "false true true true true"},
        {"{ 2 1 ge 1 1 gt 1 1.5 le 2.5 2 lt 1 1 ge }", "true false true false true"},
        {"{ 5 not true not 12 10 and 12 10 or 12 10 xor true false or true false and true true xor }",
         "-6 false 8 14 6 true false false"},
        {"{ 1.0 not }", "error 1128021: Expected int or boolean."},
        {"{ 1 true and }", "error 1128021: Expected integer or boolean value"},
        {"{ true 1 add }", "error 1128021: Expected two numerics"},
        {"{ 1 true add }", "error 1128021: Expected two numerics"},
        {"{ true 1 lt }", "error 1128021: Expected two numerics"},
        {"{ true abs }", "error 1128021: Expected numeric"},
        {"{ 1.5 2 idiv }", "error 1128021: Expected two integers"},
        {"{ 1 2.0 copy }", "error 1128021: Expected integer"},
        {"{ 1 2 add 1 2.0 add 3 2 sub 3 2.5 sub 3 4 mul 0.5 4 mul }", "3 3.0 1 0.5 12 2.0"},
        {"{ -3 abs -2.5 abs 3 neg -2.5 neg }", "3 2.5 -3 2.5"},
        {"{ 1 { 10 } if 0 1 gt { 20 } if }", "error 1128021: Expected boolean"},
        {"{ 1 2 lt { 10 } if 1 2 gt { 20 } { 30 } ifelse }", "10 30"},
        {"{ true { 1 2 lt { 5 } { 6 } ifelse } { 7 } ifelse 8 }", "5 8"},
    };
    VX_LogCapture quiet;
    for (const Case& c : cases)
        EXPECT_EQ(RunProgram(c.program), c.expected) << c.program;
}

TEST(CPDF_PSCalculatorTest, ResultsChosenWhereThirtyTwoBitsDoNotSuffice)
{
    const Case cases[] = {
        // Integer arithmetic keeps the low 32 bits.
        {"{ 2147483647 1 add -2147483647 2 sub 65536 65536 mul }", "-2147483648 2147483647 0"},
        {"{ -2147483647 1 sub dup neg exch abs }", "-2147483648 -2147483648"},
        // The smallest integer by -1: quotient wraps, remainder 0.
        {"{ -2147483647 1 sub -1 idiv -2147483647 1 sub -1 mod }", "-2147483648 0"},
        // Shifts of 32 places or more.
        {"{ 1 32 bitshift 1 40 bitshift -8 -32 bitshift 8 -32 bitshift 1 31 bitshift }", "0 0 -1 0 -2147483648"},
        // cvi saturates and takes NaN as 0; truncate stays exact.
        {"{ 100000.0 dup mul dup cvi exch dup neg cvi exch truncate }", "2147483647 -2147483648 10000000000.0"},
        {"{ -1 sqrt }", "error 1128023: Fractional power of negative exponent"},
        {"{ 0 -1 exp }", "error 1128023: Division by 0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RunProgram(c.program), c.expected) << c.program;
}

TEST(CPDF_PSCalculatorTest, StackOperators)
{
    const Case cases[] = {
        {"{ 1 2 3 4 5 6 6 2 roll }", "5 6 1 2 3 4"},
        {"{ 1 2 3 4 5 6 7 8 9 9 3 roll }", "7 8 9 1 2 3 4 5 6"},
        {"{ 1 2 3 3 1 roll }", "3 1 2"},
        {"{ 1 2 3 3 -1 roll }", "2 3 1"},
        {"{ 1 2 3 3 -4 roll }", "2 3 1"},
        {"{ 1 2 3 3 6 roll 0 5 roll }", "1 2 3"},
        {"{ 1 2 3 2 1 roll }", "1 3 2"},
        {"{ 7 0 copy 8 -1 copy }", "7 8"},
        {"{ 1 2 2 copy }", "1 2 1 2"},
        {"{ 1 2 copy }", "error 1128018: Stack underflow"},
        {"{ 1 2 3 2 index 0 index }", "1 2 3 1 1"},
        {"{ 1 1 index }", "error 1128018: Stack underflow"},
        {"{ 1 2 3 -1 index }", "error 1128018: Stack underflow"},
        {"{ pop }", "error 1128018: Stack underflow"},
        {"{ 1 exch }", "error 1128018: Stack Underflow"},
        {"{ abs }", "error 1128018: Stack Underflow"},
        {"{ copy }", "error 1128018: Stack Underflow"},
        {"{ 1 2 3 roll }", "error 1128018: Stack undeflow"},
        {"{ 1 2 -1 1 roll }", "error 1128018: Stack undeflow"},
        {"{ 1 2 exch dup }", "2 1 1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RunProgram(c.program), c.expected) << c.program;
}

TEST(CPDF_PSCalculatorTest, LargeRollsMoveEveryElement)
{
    std::string program = "{";
    std::vector<std::string> values;
    for (int i = 1; i <= 20; ++i)
        program += " " + std::to_string(i);
    program += " 20 9 roll }";
    // The top nine come to the bottom of the twenty.
    EXPECT_EQ(RunProgram(program), "12 13 14 15 16 17 18 19 20 1 2 3 4 5 6 7 8 9 10 11");
    program.replace(program.find("20 9 roll"), 9, "20 -13 roll");
    EXPECT_EQ(RunProgram(program), "14 15 16 17 18 19 20 1 2 3 4 5 6 7 8 9 10 11 12 13");
}

TEST(CPDF_PSCalculatorTest, StackHoldsOneHundredElements)
{
    std::string hundred = "{";
    for (int i = 0; i < 100; ++i)
        hundred += " 1";
    EXPECT_EQ(RunProgram(hundred + " }").size(), 199u);
    EXPECT_EQ(RunProgram(hundred + " 2 }"), "error 1128019: Stack overflow");
    EXPECT_EQ(RunProgram(hundred + " pop dup dup }"), "error 1128019: Stack overflow");
    EXPECT_EQ(RunProgram(hundred + " pop 2 copy }"), "error 1128019: Stack overflow");
    EXPECT_EQ(RunProgram(hundred + " pop 0 index }"), RunProgram(hundred + " }"));

    CPDF_PSCalculatorStack stack;
    for (int i = 0; i < 100; ++i)
        stack.Push(CPDF_PSCode::MakeInteger(i));
    EXPECT_EQ(stack.GetDepth(), 100);
    EXPECT_EQ(stack.GetAt(99).value.integer, 0);
    try {
        stack.Push(CPDF_PSCode::MakeInteger(100));
        ADD_FAILURE();
    } catch (const GLIB_Exception& e) {
        EXPECT_EQ(e.GetCode(), 1128019);
        EXPECT_EQ(e.GetNarrowMessage(), "Stack overflow");
    }
}

TEST(CPDF_PSCalculatorTest, StackAccessors)
{
    CPDF_PSCalculatorStack stack;
    auto failure = [&](auto&& call) {
        try {
            call();
        } catch (const GLIB_Exception& e) {
            return std::to_string(e.GetCode()) + " " + e.GetNarrowMessage();
        }
        return std::string("none");
    };
    EXPECT_EQ(failure([&] { stack.Pop(); }), "1128018 Stack underflow");
    EXPECT_EQ(failure([&] { stack.Top(); }), "1128018 Stack underflow");
    EXPECT_EQ(failure([&] { stack.GetTop(); }), "1128018 Stack Underflow");
    EXPECT_EQ(failure([&] { stack.GetAt(0); }), "1128018 Stack underflow");
    stack.Push(CPDF_PSCode::MakeBoolean(true));
    CPDF_PSCode *a, *b;
    EXPECT_EQ(failure([&] { stack.GetTopTwo(a, b); }), "1128018 Stack Underflow");
    EXPECT_EQ(failure([&] { stack.GetNumber(0); }), "1128021 Expected numeric value on stack");
    EXPECT_EQ(failure([&] { stack.GetAt(-1); }), "1128018 Stack underflow");
    stack.Push(CPDF_PSCode::MakeInteger(4));
    stack.GetTopTwo(a, b);
    EXPECT_EQ(a->value.integer, 4);
    EXPECT_TRUE(b->GetBoolean());
    stack.SetAt(1, CPDF_PSCode::MakeFixed(2.5));
    EXPECT_EQ(stack.GetNumber(1), 2.5);
    EXPECT_EQ(stack.GetNumber(0), 4.0);
    EXPECT_EQ(failure([&] { stack.SetAt(2, CPDF_PSCode::MakeInteger(0)); }), "1128018 Stack underflow");
    stack.Clear();
    EXPECT_EQ(stack.GetDepth(), 0);
}

TEST(CPDF_PSCalculatorTest, InputsStayWhenTheProgramIsEmpty)
{
    EXPECT_EQ(RunProgram("{ }", {0.25, 0.75}), "0.25 0.75");
    EXPECT_EQ(RunProgram("{ exch 2 mul }", {0.25, 0.75}), "0.75 0.5");
}

TEST(CPDF_PSCalculatorTest, DebugOperatorsDumpAndStop)
{
    VX_LogCapture log;
    CPDF_PSCalculator calc;
    calc.SetDebugMode(true);
    ASSERT_TRUE(calc.Compile(GLOB_StreamData(std::string("{ 1 true print 2.5 stop 3 }"))));
    CPDF_PSCalculatorStack stack;
    try {
        calc.Execute(stack);
        ADD_FAILURE();
    } catch (const GLIB_Exception& e) {
        EXPECT_EQ(e.GetCode(), 1128020);
        EXPECT_EQ(e.GetNarrowMessage(), "Abnormal halt");
    }
    const std::vector<std::string> expected = {"Code: boolean  true", "Code: integer  1", "Code: fixed    2.5",
                                               "Code: boolean  true", "Code: integer  1"};
    EXPECT_EQ(log.Texts(), expected);
}

// The same programs in Ghostscript, over a table of inputs. Excluded: the
// sign-filling right shift and the 32-bit wrap, where PostScript differs.
TEST(CPDF_PSCalculatorTest, AgreesWithGhostscript)
{
    if (!cpdf_test::HaveGhostscript())
        GTEST_SKIP() << "gs not installed";
    const char* programs[] = {
        "{ 2 mul 1 add }",
        "{ dup 0.5 gt { 1 exch sub } if }",
        "{ dup 0.3 lt { pop 0 } { 0.7 gt { 1 } { 0.5 } ifelse } ifelse }",
        "{ 360 mul dup sin exch cos }",
        "{ 0.5 sub dup 0.25 sub atan }",
        "{ 100 mul cvi dup 7 mod exch 3 idiv }",
        "{ 10 mul dup round exch dup floor exch dup ceiling exch truncate }",
        "{ 0.1 add dup ln exch log }",
        "{ dup sqrt exch 2 exch exp }",
        "{ 0.5 sub dup abs exch neg }",
        "{ 100 mul cvi dup 3 bitshift exch 12 and }",
        "{ 100 mul cvi dup 5 or exch 6 xor }",
        "{ dup 0.5 ge exch dup 0.5 le exch dup 0.5 eq exch 0.5 ne }",
        "{ dup 0.5 gt exch 0.5 lt and not }",
        "{ 1 2 3 4 5 3 1 roll 2 index 3 copy exch pop }",
        "{ 100 mul cvi 4 3 roll }",
        "{ dup cvr exch cvi cvr }",
        "{ 1 exch div }",
        "{ 0 idiv }",
        "{ 0.5 sub sqrt }",
        "{ pop pop }",
        "{ -1 3 exp exch 3 mul }",
    };
    const double inputs[] = {0.0, 0.25, 0.5, 0.75, 1.0};
    std::vector<std::pair<std::string, std::vector<double>>> cases;
    for (const char* p : programs)
        for (double in : inputs)
            cases.push_back({p, {in}});
    // The benchmark's four inks to CMYK, on a few ink mixtures.
    const char* devn = "{ 3 index 1 index 1.0 mul add dup 1 gt { pop 1 } if "
                       "3 index 3 index 0.5 mul add dup 1 gt { pop 1 } if "
                       "3 index 1.0 mul 3 index 1.0 mul add dup 1 gt { pop 1 } if "
                       "3 index 0.2 mul 8 4 roll pop pop pop pop }";
    for (const std::vector<double>& inks : std::vector<std::vector<double>>{
             {0, 0, 0, 0}, {1, 1, 1, 1}, {0.2, 0.4, 0.6, 0.8}, {0.9, 0.1, 0.7, 0.3}})
        cases.push_back({devn, inks});
    const std::vector<std::string> theirs = cpdf_test::RunInGhostscript(cases);
    ASSERT_EQ(theirs.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string ours = RunProgram(cases[i].first, cases[i].second);
        if (ours.rfind("error", 0) == 0)
            EXPECT_EQ(theirs[i], "error") << cases[i].first << " at " << cases[i].second[0] << ": " << ours;
        else
            EXPECT_TRUE(cpdf_test::SameAsGhostscript(ours, theirs[i]))
                << cases[i].first << " at " << cases[i].second[0] << ": ours " << ours << ", gs " << theirs[i];
    }
}

}  // namespace
