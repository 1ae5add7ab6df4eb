// PDF functions: reading and checks, evaluation with clipping, equality,
// writing and reading back, for every type; type 4 against Ghostscript and
// every type as a rendered tint transform against pdftoppm.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "CPDF/CPDF_DecodeArray.h"
#include "CPDF/function/CPDF_ExpInterpFunction.h"
#include "CPDF/function/CPDF_Function.h"
#include "CPDF/function/CPDF_FunctionArray.h"
#include "CPDF/function/CPDF_PSFunction.h"
#include "CPDF/CPDF_PdfKeys.h"
#include "CPDF/function/CPDF_SampleTable.h"
#include "CPDF/function/CPDF_SampledFunction.h"
#include "CPDF/function/CPDF_StitchingFunction.h"
#include "CPDF_TestCalculator.h"
#include "CPDF_TestFunctions.h"
#include "GLOB/GLOB_Impl.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "testsupport/VX_LogCapture.h"
#include "testsupport/VX_TestPdf.h"

namespace {

using cpdf_test::Eval;
using cpdf_test::Obj;
using cpdf_test::ReadResult;
using cpdf_test::Stream;

struct EvalCase {
    const char* object;
    std::vector<double> inputs;
    const char* expected;  // outputs, or "error <code>: <text>"
};

std::string ReadAndEval(const GLOB_Object& object, const std::vector<double>& inputs)
{
    try {
        return Eval(CPDF_Function(object), inputs);
    } catch (const GLIB_Exception& e) {
        return cpdf_test::Failure(e);
    }
}

std::string SetText(const CPDF_FunctionCore::IntervalSetPtr& set)
{
    std::ostringstream out;
    set->Dump(out);
    return out.str();
}

std::string PrintObject(const GLOB_Object& object)
{
    std::ostringstream out;
    object.Print(out);
    return out.str();
}

class CPDF_FunctionTest : public ::testing::Test {
protected:
    GLOB_Doc doc = GLOB_NewMemoryDoc();
    VX_LogCapture log;

    GLOB_Object PS(const std::string& dict, const std::string& program) { return Stream(doc, dict, program); }
};

TEST_F(CPDF_FunctionTest, TypeOfObject)
{
    EXPECT_EQ(CPDF_Function::GetTypeOfObject(Obj(doc, "[ ]")), CPDF_FT_Array);
    EXPECT_EQ(CPDF_Function::GetTypeOfObject(Obj(doc, "<< /FunctionType 3 >>")), CPDF_FT_Stitching);
    const std::pair<const char*, const char*> refused[] = {
        {"true", "A Function must be a Stream, Dictionary or Array, found: Boolean"},
        {"<< /FunctionType 1 >>", "Unknown Function type: 1"},
        {"<< /FunctionType 2.0 >>", "FunctionType must be an Integer, found: Real"},
        {"<< /Domain [0 1] >>", "Function missing FunctionType entry"},
    };
    for (const auto& [text, message] : refused)
        EXPECT_EQ(ReadResult(Obj(doc, text)), std::string("error 1128008: ") + message) << text;

    // A type 4 dictionary is logged and then refused by the type's checks.
    EXPECT_EQ(ReadResult(Obj(doc, "<< /FunctionType 4 /Domain [0 1] >>")),
              "error 1128008: Expected type Stream, found Dict");
    EXPECT_EQ(log.Texts().at(0), "Setting from non stream");
}

TEST_F(CPDF_FunctionTest, EqualityIsByParametersAndBodiesByIdentity)
{
    EXPECT_TRUE(CPDF_Function() == CPDF_Function());
    const GLOB_Object a = Obj(doc, "<< /FunctionType 2 /Domain [0 1] /N 1 /C1 [0.5] >>");
    const GLOB_Object b = Obj(doc, "<< /FunctionType 2 /Domain [0 1] /N 1.00001 /C1 [0.5] >>");
    const CPDF_Function fa(a), fb(b);
    EXPECT_FALSE(fa == CPDF_Function());
    EXPECT_TRUE(fa == fb);
    EXPECT_FALSE(*fa.GetCore() == *fb.GetCore());
    EXPECT_TRUE(*fa.GetCore() == *CPDF_Function(a).GetCore());
    EXPECT_FALSE(fa == CPDF_Function(Obj(doc, "<< /FunctionType 2 /Domain [0 1] /N 1.1 /C1 [0.5] >>")));
}

TEST_F(CPDF_FunctionTest, InputsAreClippedInTheCallersArray)
{
    const CPDF_Function f(Obj(doc, "<< /FunctionType 2 /Domain [0 1] /N 1 /C0 [0] /C1 [2] >>"));
    double in[3] = {1.5, std::numeric_limits<double>::quiet_NaN(), 0.75};
    double out[3];
    f.GetCore()->Evaluate(in, out, 3);
    EXPECT_EQ(in[0], 1.0);
    EXPECT_EQ(in[1], 0.0);
    // Without a Range the outputs are not clipped.
    EXPECT_EQ(out[0], 2.0);
    EXPECT_EQ(out[1], 0.0);
    EXPECT_EQ(out[2], 1.5);
    // Through the base class the caller's inputs stay as they were.
    const double constant[1] = {1.5};
    static_cast<const MATH_FunctionCore*>(f.GetCore())->Evaluate(constant, out, 1);
    EXPECT_EQ(out[0], 2.0);
    EXPECT_EQ(constant[0], 1.5);

    const CPDF_Function ranged(Obj(doc, "<< /FunctionType 2 /Domain [0 1] /N 1 /C1 [2] /Range [0 1.2] >>"));
    EXPECT_EQ(Eval(ranged, {0.75}), "1.2");
}

TEST_F(CPDF_FunctionTest, CopiesShareTheParameterCore)
{
    const CPDF_Function f(Obj(doc, "<< /FunctionType 2 /Domain [0 1] /N 1 >>"));
    CPDF_ExpInterpFunction copy = f.GetExpInterpFunction();
    const double d[2] = {0.0, 4.0};
    copy.SetDomain(CPDF_FunctionCore::IntervalSetPtr(new CPDF_IntervalSet(d, 1)));
    EXPECT_EQ(SetText(f.GetDomainSet()), "Interval Set: [ ( 0 4 ) ]");
    EXPECT_EQ(PrintObject(f.GetObject().Get(CPDF_PdfKeyDomain)), PrintObject(Obj(doc, "[0.0 4.0]")));
    EXPECT_EQ(Eval(f, {3.0}), "3");
}

TEST_F(CPDF_FunctionTest, CommonEntryChecks)
{
    CPDF_IntervalSet domain, range;
    std::string report;
    EXPECT_FALSE(CPDF_FunctionCore::CheckCommonEntries(PS("<< >>", "{ }"), 2, 7, true, domain, range, &report));
    EXPECT_EQ(report, "Expected type Dictionary, found Stream");
    EXPECT_FALSE(CPDF_FunctionCore::CheckCommonEntries(Obj(doc, "<< /FunctionType 3 /Domain [0 1 2] >>"), 2, 7, false,
                                                       domain, range, &report));
    EXPECT_NE(report.find("Expected FunctionType entry to be 2, found: 3\nDomain is invalid: code = 1128006"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("\nFunction is missing Range entry"), std::string::npos) << report;
}

TEST_F(CPDF_FunctionTest, ExponentialInterpolation)
{
    const EvalCase cases[] = {
        {"<< /FunctionType 2 /Domain [0 1] /N 1 >>", {0.3}, "0.3"},
        {"<< /FunctionType 2 /Domain [0 1] /N 2 /C0 [0] /C1 [1] >>", {0.5}, "0.25"},
        {"<< /FunctionType 2 /Domain [0 1] /N 0.5 >>", {0.25}, "0.5"},
        {"<< /FunctionType 2 /Domain [0 1] /N 1 /C0 [1 0] /C1 [0 1] >>", {0.25}, "0.75 0.25"},
        {"<< /FunctionType 2 /Domain [0 1] /N 1 /C0 [0 0 0] /C1 [1 1] >>", {0.5},
         "error 1128008: ExpInterp Function 'C0' and 'C1' dimensions must agree.  Found: 3 and 2"},
        {"<< /FunctionType 2 /Domain [0 1] /C0 /x >>", {0.5},
         "error 1128008: ExpInterp Function is missing 'N' (gamma) entry\n"
         "ExpInterp Function 'C0' entry must be a numeric array: Expected type Array, found Name"},
        {"<< /FunctionType 2 /Domain [0 1] /N /x >>", {0.5},
         "error 1128008: ExpInterp Function 'N' entry must be numeric, found Name"},
        {"<< /FunctionType 2 /Domain [0 1] /N 1 /C0 [0 0] /C1 [1 1] /Range [0 1] >>", {0.5},
         "error 1128008: ExpInterp Function 'C0' size must agree with range dimension (1), found: 2"},
        {"<< /FunctionType 2 /N 1 >>", {0.5}, "error 1128008: Function missing domain entry"},
        // Domains of more intervals are read; the one input is the first.
        {"<< /FunctionType 2 /Domain [0 1 0 1] /N 2 /C0 [1] /C1 [3] >>", {0.5, 0.25}, "1.5"},
        // x^N must be a number over the whole domain: a non-integer N takes
        // no negative x, a negative N no 0; and the outputs must stay finite.
        {"<< /FunctionType 2 /Domain [] /N -1 >>", {},
         "error 1128008: ExpInterp Function 'Domain' entry must hold an interval, found none"},
        {"<< /FunctionType 2 /Domain [] /N 2 /C0 [1] /C1 [3] >>", {},
         "error 1128008: ExpInterp Function 'Domain' entry must hold an interval, found none"},
        {"<< /FunctionType 2 /Domain [0 1] /N -1 >>", {0.5},
         "error 1128008: ExpInterp Function with a negative 'N' (-1) must have a Domain without 0, found: [0 1]"},
        {"<< /FunctionType 2 /Domain [-2 3] /N -2 >>", {0.5},
         "error 1128008: ExpInterp Function with a negative 'N' (-2) must have a Domain without 0, found: [-2 3]"},
        {"<< /FunctionType 2 /Domain [-1 1] /N 0.5 /Range [0 1] >>", {0.5},
         "error 1128008: ExpInterp Function with a non-integer 'N' (0.5) must have a Domain without negative values, "
         "found: -1"},
        {"<< /FunctionType 2 /Domain [-0.5 1] /N -1.5 >>", {0.5},
         "error 1128008: ExpInterp Function with a non-integer 'N' (-1.5) must have a Domain without negative "
         "values, found: -0.5"},
        {"<< /FunctionType 2 /Domain [0 10] /N 400 >>", {0.5},
         "error 1128008: ExpInterp Function output 0 is not finite over its Domain"},
        // What the rules allow: 1/x away from 0 on either side, a negative
        // x to an integer power, a root of non-negative x, and a given Range
        // that bounds a large power.
        {"<< /FunctionType 2 /Domain [0.5 2] /N -1 >>", {0.5}, "2"},
        {"<< /FunctionType 2 /Domain [-2 -0.5] /N -1 >>", {-0.5}, "-2"},
        {"<< /FunctionType 2 /Domain [-2 1] /N 3 >>", {-2}, "-8"},
        {"<< /FunctionType 2 /Domain [0 4] /N 0.5 >>", {4}, "2"},
        {"<< /FunctionType 2 /Domain [0 10] /N 400 /Range [0 1] >>", {0}, "0"},
    };
    for (const EvalCase& c : cases)
        EXPECT_EQ(ReadAndEval(Obj(doc, c.object), c.inputs), c.expected) << c.object;
}

TEST_F(CPDF_FunctionTest, ExponentialRangesIdentityAndWriting)
{
    const CPDF_Function plain(Obj(doc, "<< /FunctionType 2 /Domain [0 1] /N 1 >>"));
    EXPECT_TRUE(plain.GetCore()->IsIdentity());
    EXPECT_FALSE(CPDF_Function(Obj(doc, "<< /FunctionType 2 /Domain [0 1] /N 1 /Range [0 1] >>")).GetCore()->IsIdentity());
    const CPDF_Function swapped(Obj(doc, "<< /FunctionType 2 /Domain [0 1] /N 1 /C0 [1 0] /C1 [0 1] >>"));
    EXPECT_EQ(swapped.GetCore()->GetNumOutputs(), 2);
    EXPECT_EQ(SetText(swapped.GetRangeSet()), "Interval Set: [ ( 0 1 )( 0 1 ) ]");

    // The default writes only FunctionType, N and Domain.
    const CPDF_ExpInterpFunction byDefault;
    EXPECT_EQ(PrintObject(byDefault.GetObject()), PrintObject(Obj(doc, "<< /FunctionType 2 /N 1.0 /Domain [0.0 1.0] >>")));

    CPDF_ExpInterpFunction built(doc, CPDF_Color(std::vector<double>{0.1, 0.2}), CPDF_Color(std::vector<double>{0.9, 1.0}),
                                 2.2, CPDF_IntervalSet());
    EXPECT_TRUE(CPDF_Function(built.GetObject()) == CPDF_Function(built));
    built.SetC0(CPDF_Color(std::vector<double>{0.0}));
    EXPECT_EQ(built.GetObject().Get(CPDF_PdfKeyC0).GetType(), GLOB_TypeNull);
    built.SetC0(CPDF_Color(std::vector<double>{0.0, 0.0}));
    EXPECT_EQ(PrintObject(built.GetObject().Get(CPDF_PdfKeyC0)), PrintObject(Obj(doc, "[0.0 0.0]")));
    const double r[4] = {0, 0.5, 0, 0.5};
    built.SetRange(CPDF_FunctionCore::IntervalSetPtr(new CPDF_IntervalSet(r, 2)));
    EXPECT_TRUE(built.HasRange());
    EXPECT_EQ(Eval(CPDF_Function(built), {1.0}), "0.5 0.5");
    EXPECT_TRUE(CPDF_Function(built.GetObject()) == CPDF_Function(built));
    built.RemoveRange();
    EXPECT_EQ(Eval(CPDF_Function(built), {1.0}), "0.9 1");

    std::ostringstream dump;
    plain.Dump(dump);
    EXPECT_EQ(dump.str().substr(0, 22), "ExpInterp Function\nC0:");
}

TEST_F(CPDF_FunctionTest, Stitching)
{
    const std::string subs = "/Functions [ << /FunctionType 2 /Domain [0 1] /N 1 >> "
                             "<< /FunctionType 2 /Domain [0 1] /N 1 /C0 [10] /C1 [20] >> ]";
    const std::string two = "<< /FunctionType 3 /Domain [0 1] /Bounds [0.5] /Encode [0 1 0 1] " + subs + " >>";
    const std::string one = "/Functions [ << /FunctionType 2 /Domain [0 1] /N 1 >> ]";
    const std::string three = "<< /FunctionType 2 /Domain [0 1] /N 1 /C0 [0 0 0] /C1 [1 1 1] >>";
    const std::string single = "<< /FunctionType 2 /Domain [0 1] /N 1 >>";
    const std::string cases[][3] = {
        {two, "0.5", "10"},
        {two, "0.25", "0.5"},
        {two, "1", "20"},
        {"<< /FunctionType 3 /Domain [0 1] /Bounds [] /Encode [1 0] " + one + " >>", "0.25", "0.75"},
        {"<< /FunctionType 3 /Domain [0 1] /Encode [0 1] " + one + " >>", "0.5",
         "error 1128008: Stitching function is missing Bounds entry"},
        {"<< /FunctionType 3 /Domain [0 1] /Bounds [0.7 0.3] /Encode [0 1 0 1 0 1] /Functions [" + single + single +
             single + "] >>",
         "0.5",
         "error 1128008: Stitching function has invalid Bounds array: The bounds array must be an increasing set of "
         "numbers, found entries: 0.7 0.3"},
        {"<< /FunctionType 3 /Domain [0 1] /Bounds [0.3 0.6] /Encode [0 1 0 1 0 1] /Functions [" + three + three +
             single + "] >>",
         "0.5", "error 1128008: Stitching function has subfuctions with disagreeing Range dimensions: 3 1"},
        {"<< /FunctionType 3 /Domain [0 1] /Bounds [] /Encode [0 1] /Range [0 1 0 1 0 1] " + one + " >>", "0.5",
         "error 1128008: Stitching function 'Range' dimension 3 doesn't agree with subfuction Range1"},
        {"<< /FunctionType 3 /Domain [0 1] /Bounds [0.5] /Encode [0 1] " + subs + " >>", "0.5",
         "error 1128008: Stitching function 'Functions' and 'Encode' lengths must agree, found: 2, 1"},
        {"<< /FunctionType 3 /Domain [0 1] /Bounds [] /Encode [0 1 0 1] " + subs + " >>", "0.5",
         "error 1128008: Stitching function with 2 sub-functions must have a 'Bounds' entry of length 1, found: 0"},
        {"<< /FunctionType 3 /Domain [0 1] /Bounds [] /Encode [0 1] /Functions [] >>", "0.5",
         "error 1128008: Stitching function 'Functions' entry has length 0."},
        {"<< /FunctionType 3 /Domain [0 1 0 1] /Bounds [] /Encode [0 1] " + one + " >>", "0.5",
         "error 1128008: Stitching function must have a Domain of dimension 1, found :2"},
        {"<< /FunctionType 3 /Domain [0 1] /Bounds [] /Encode [0 1] /Functions [ 5 ] >>", "0.5",
         "error 1128008: Stitching function subfunction 0 is invalid: A Function must be a Stream, Dictionary or "
         "Array, found: Integer"},
        // A bound at the high end leaves an empty last subinterval.
        {"<< /FunctionType 3 /Domain [0 1] /Bounds [1] /Encode [0 1 0 1] " + subs + " >>", "1", "10"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadAndEval(Obj(doc, c[0]), {std::atof(c[1].c_str())}), c[2]) << c[0] << " at " << c[1];
}

TEST_F(CPDF_FunctionTest, StitchingSubFunctionsTakeOneInput)
{
    // A two-input piece would read and write past the one input it is given.
    const GLOB_Object piece = PS("<< /FunctionType 4 /Domain [0 1 0 1] /Range [0 1] >>", "{ add }");
    const GLOB_Object outer = Obj(doc, "<< /FunctionType 3 /Domain [0 1] /Bounds [] /Encode [0 1] /Functions [] >>");
    const GLOB_Object functions = outer.Get(CPDF_PdfKeyFunctions);
    functions.GetImpl()->ArrayPut(functions, 0, piece);
    EXPECT_EQ(ReadResult(outer), "error 1128008: Stitching function subfunction 0 must take one input, found: 2");
}

TEST_F(CPDF_FunctionTest, StitchingRangesDefaultsAndWriting)
{
    const CPDF_Function f(Obj(doc, "<< /FunctionType 3 /Domain [0 1] /Bounds [0.5] /Encode [0 1 0 1] /Functions [ "
                                   "<< /FunctionType 2 /Domain [0 1] /N 1 /Range [0 0.5] >> "
                                   "<< /FunctionType 2 /Domain [0 1] /N 1 /Range [0.2 1] >> ] >>"));
    EXPECT_FALSE(f.GetCore()->HasRange());
    EXPECT_EQ(SetText(f.GetRangeSet()), "Interval Set: [ ( 0 1 ) ]");
    // The caller's input holds the mapped value afterwards.
    double in = 0.75, out = 0;
    f.GetCore()->Evaluate(&in, &out, 1);
    EXPECT_EQ(in, 0.5);
    EXPECT_EQ(out, 0.5);

    const CPDF_StitchingFunction byDefault;
    EXPECT_TRUE(byDefault.IsIdentity());
    EXPECT_EQ(Eval(CPDF_Function(byDefault), {0.3}), "0.3");

    const CPDF_Function piece(Obj(doc, "<< /FunctionType 2 /Domain [0 1] /N 2 /C0 [0.2] /C1 [0.8] >>"));
    const double encode[4] = {0, 1, 1, 0};
    CPDF_StitchingFunction built(doc, {piece, piece}, {0.0, 0.4, 1.0}, CPDF_DecodeArray(encode, 2));
    const CPDF_Function reread(built.GetObject());
    EXPECT_TRUE(reread == CPDF_Function(built));
    EXPECT_EQ(Eval(reread, {0.7}), Eval(CPDF_Function(built), {0.7}));
    built.SetBoundaries({-1.0, 0.5, 2.0});
    EXPECT_EQ(SetText(built.GetDomainSet()), "Interval Set: [ ( -1 2 ) ]");
    EXPECT_TRUE(CPDF_Function(built.GetObject()) == CPDF_Function(built));
}

TEST_F(CPDF_FunctionTest, Calculator)
{
    const std::string dict = "<< /FunctionType 4 /Domain [0 1] /Range [0 1] >>";
    std::string ninetyNine = "{";
    for (int i = 0; i < 99; ++i)
        ninetyNine += " 1";
    const std::string cases[][4] = {
        {dict, "{ 2 mul }", "0.3", "0.6"},
        {dict, "{ 2 mul }", "0.7", "1"},
        {dict, "{ 2 mul }", "-3", "0"},
        {"<< /FunctionType 4 /Domain [0 1] /Range [0 5] >>", "{ 2 }", "0.3", "2"},
        {dict, "{ pop }", "0.3",
         "error 1128018: Insufficient number of return values from PSCalcualator function.  Expected 1, found 0"},
        {dict, "{ pop true }", "0.3", "error 1128021: Expected numeric value on stack"},
        {dict, ninetyNine + " }", "0.3", "1"},
        {dict, ninetyNine + " 1 }", "0.3", "error 1128019: Stack overflow"},
        {"<< /FunctionType 4 /Domain [0 1] >>", "{ 3 mul }", "0.5", "1"},
        {dict, "{ foo }", "0.3", "error 1128008: Error parsing PS function: Unknown token encountered: foo"},
        {"<< /FunctionType 4 /Range [0 1] >>", "{ }", "0.3", "error 1128008: Function missing domain entry"},
        {dict, "{ 0 div }", "0.3", "error 1128023: Division by 0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadAndEval(PS(c[0], c[1]), {std::atof(c[2].c_str())}), c[3]) << c[1] << " at " << c[2];

    const CPDF_PSFunction byDefault;
    EXPECT_FALSE(byDefault.IsIdentity());
    EXPECT_EQ(Eval(CPDF_Function(byDefault), {0.25}), "0.25");
    EXPECT_EQ(Eval(CPDF_Function(byDefault), {1.5}), "1");

    const CPDF_Function half(PS(dict, "{ 0.5 mul }"));
    EXPECT_TRUE(half == CPDF_Function(PS(dict, "{0.5 mul}")));
    EXPECT_TRUE(half == CPDF_Function(PS(dict, "{ 0.500001 mul }")));
    EXPECT_FALSE(half == CPDF_Function(PS("<< /FunctionType 4 /Domain [0 2] /Range [0 1] >>", "{ 0.5 mul }")));
    EXPECT_FALSE(half == CPDF_Function(PS(dict, "{ 0.6 mul }")));

    // Built in code: the stream holds the program and its entries.
    const CPDF_PSFunction built(doc, "{ 1 exch sub }", CPDF_IntervalSet(), CPDF_IntervalSet());
    EXPECT_TRUE(CPDF_Function(built.GetObject()) == CPDF_Function(built));
    EXPECT_EQ(Eval(CPDF_Function(built.GetObject()), {0.2}), "0.8");
}

// Type 4 functions with several inputs and outputs, over Domain and Range
// wide enough that nothing is clipped, against Ghostscript.
TEST_F(CPDF_FunctionTest, CalculatorFunctionsAgreeWithGhostscript)
{
    if (!cpdf_test::HaveGhostscript())
        GTEST_SKIP() << "gs not installed";
    struct Program {
        const char* text;
        int inputs, outputs;
    };
    const Program programs[] = {
        {"{ 2 copy mul 3 1 roll add }", 2, 2},
        {"{ dup 0.5 lt { 2 mul } { 1 exch sub 2 mul } ifelse dup sqrt }", 1, 2},
        {"{ 360 mul dup sin exch cos 2 index mul }", 2, 3},
        {"{ 1 exch sub 3 1 roll 1 exch sub exch 1 exch sub 3 1 roll exch 0 }", 3, 4},
        {"{ exch 10 mul cvi exch 10 mul cvi 2 copy idiv 3 1 roll mod cvr }", 2, 2},
    };
    std::vector<std::pair<std::string, std::vector<double>>> cases;
    std::vector<std::string> ours;
    const double points[] = {0.1, 0.35, 0.8};
    for (const Program& p : programs) {
        std::string domain = "[", range = "[";
        for (int i = 0; i < p.inputs; ++i)
            domain += " -100 100";
        for (int i = 0; i < p.outputs; ++i)
            range += " -1000 1000";
        const CPDF_Function f(PS("<< /FunctionType 4 /Domain " + domain + " ] /Range " + range + " ] >>", p.text));
        for (double x : points) {
            std::vector<double> in;
            for (int i = 0; i < p.inputs; ++i)
                in.push_back(x + 0.1 * i);
            cases.push_back({p.text, in});
            ours.push_back(Eval(f, in));
        }
    }
    const std::vector<std::string> theirs = cpdf_test::RunInGhostscript(cases);
    ASSERT_EQ(theirs.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Ghostscript leaves the whole stack; the function takes its top
        // entries, here all of them, as reals.
        std::istringstream a(ours[i]), b(theirs[i]);
        double x, y;
        int n = 0;
        while (a >> x) {
            ASSERT_TRUE(static_cast<bool>(b >> y)) << cases[i].first << ": " << theirs[i];
            EXPECT_NEAR(x, y, 2e-6 * std::fmax(1.0, std::fabs(x))) << cases[i].first << " output " << n;
            ++n;
        }
    }
}

TEST_F(CPDF_FunctionTest, Arrays)
{
    const std::string member = "<< /FunctionType 2 /Domain [0 1] /N 1 /C1 [%] /Range [0 1] >>";
    auto with = [&](const char* c1) {
        std::string m = member;
        m.replace(m.find('%'), 1, c1);
        return m;
    };
    const CPDF_Function empty(Obj(doc, "[ ]"));
    EXPECT_EQ(empty.GetCore()->GetNumInputs(), 1);
    EXPECT_EQ(empty.GetCore()->GetNumOutputs(), 0);
    EXPECT_TRUE(empty.GetCore()->IsIdentity());
    EXPECT_EQ(Eval(empty, {0.5}), "");

    const CPDF_Function three(Obj(doc, "[" + with("1") + with("0.5") + with("2") + "]"));
    EXPECT_EQ(three.GetCore()->GetNumOutputs(), 3);
    double in[2] = {0.5, 1.0}, out[6];
    three.GetCore()->Evaluate(in, out, 2);
    EXPECT_EQ(cpdf_test::Numbers(std::vector<double>(out, out + 6)), "0.5 0.25 1 1 0.5 1");

    EXPECT_EQ(ReadResult(Obj(doc, "[ << /FunctionType 2 /Domain [0 1] /N 1 /C0 [0 0] /C1 [1 1] /Range [0 1 0 1] >> ]")),
              "error 1128008: Function array must be n m-in, 1-out function objects.");
    const GLOB_Object twoInputs = PS("<< /FunctionType 4 /Domain [0 1 0 1] /Range [0 1] >>", "{ add }");
    const GLOB_Object mixed = Obj(doc, "[" + with("1") + "]");
    mixed.GetImpl()->ArrayPut(mixed, 1, twoInputs);
    EXPECT_EQ(ReadResult(mixed), "error 1128008: Function array must be n m-in, 1-out function objects.");

    const CPDF_FunctionArray byDefault;
    EXPECT_EQ(Eval(CPDF_Function(byDefault), {0.25}), "0.25");
    EXPECT_EQ(Eval(CPDF_Function(byDefault), {1.5}), "1");

    EXPECT_TRUE(three == CPDF_Function(Obj(doc, "[" + with("1") + with("0.5") + with("2") + "]")));
    EXPECT_FALSE(three == CPDF_Function(Obj(doc, "[" + with("1") + with("0.5") + "]")));

    // Members of another document are copied in deeply; members of the same
    // document are stored as they are.
    const GLOB_Doc other = GLOB_NewMemoryDoc();
    const CPDF_Function foreign(Obj(other, with("1")));
    const CPDF_Function local(doc.CopyObject(Obj(doc, with("0.5")), true));
    const CPDF_FunctionArray built(doc, {foreign, local});
    const GLOB_Object array = built.GetObject();
    EXPECT_EQ(array.GetAt(0).GetImpl(), doc.GetImpl());
    EXPECT_TRUE(doc.GetImpl()->IsSameObject(array.GetAt(1), local.GetObject()));
    EXPECT_TRUE(CPDF_Function(array) == CPDF_Function(built));
}

TEST_F(CPDF_FunctionTest, FunctionsLeadingBackToThemselvesAreRefused)
{
    const GLOB_Object array = doc.NewArray(1, true);
    array.GetImpl()->ArrayPut(array, 0, array);
    EXPECT_EQ(ReadResult(array), "error 1128008: Function refers back to itself");

    const GLOB_Object stitch =
        doc.CopyObject(Obj(doc, "<< /FunctionType 3 /Domain [0 1] /Bounds [] /Encode [0 1] /Functions [ 0 ] >>"), false);
    const GLOB_Object indirect = doc.NewDict(4, true);
    for (const char* key : {"FunctionType", "Domain", "Bounds", "Encode", "Functions"})
        indirect.GetImpl()->DictPut(indirect, key, stitch.Get(key));
    const GLOB_Object functions = indirect.Get(CPDF_PdfKeyFunctions);
    functions.GetImpl()->ArrayPut(functions, 0, indirect);
    EXPECT_EQ(ReadResult(indirect),
              "error 1128008: Stitching function subfunction 0 is invalid: Function refers back to itself");

    // Deep but finite nesting ends at the cap.
    std::string deep = "<< /FunctionType 2 /Domain [0 1] /N 1 >>";
    for (int i = 0; i < 40; ++i)
        deep = "[ " + deep + " ]";
    EXPECT_EQ(ReadResult(Obj(doc, deep)), "error 1128008: Functions nested too deeply");
}

// A stitching function whose two sub-functions are one shared object, nested
// `levels` deep over an exponential function: 2^(levels + 1) - 1 functions.
GLOB_Object SharedTree(const GLOB_Doc& doc, int levels)
{
    GLOB_Object below = doc.CopyObject(Obj(doc, "<< /FunctionType 2 /Domain [0 1] /N 1 /C1 [0.5] >>"), true);
    for (int i = 0; i < levels; ++i) {
        const GLOB_Object direct = doc.CopyObject(
            Obj(doc, "<< /FunctionType 3 /Domain [0 1] /Bounds [0.5] /Encode [0 1 0 1] /Functions [ 0 0 ] >>"), false);
        const GLOB_Object level = doc.NewDict(5, true);
        for (const char* key : {"FunctionType", "Domain", "Bounds", "Encode", "Functions"})
            level.GetImpl()->DictPut(level, key, direct.Get(key));
        const GLOB_Object functions = level.Get(CPDF_PdfKeyFunctions);
        functions.GetImpl()->ArrayPut(functions, 0, below);
        functions.GetImpl()->ArrayPut(functions, 1, below);
        below = level;
    }
    return below;
}

TEST_F(CPDF_FunctionTest, SharedSubFunctionsExpandToABoundedTree)
{
    // 11 levels: 4,095 functions, within the bound. At 1 every level passes 1
    // on to its second sub-function, and the exponential function gives 0.5.
    EXPECT_EQ(ReadAndEval(SharedTree(doc, 11), {1.0}), "0.5");
    // 12 levels: 8,191 functions from 13 objects.
    EXPECT_EQ(ReadResult(SharedTree(doc, 12)), "error 1128008: Function tree too large");
    // Each read counts afresh.
    EXPECT_EQ(ReadAndEval(SharedTree(doc, 3), {1.0}), "0.5");
}

std::string Bytes(std::initializer_list<int> values)
{
    std::string s;
    for (int v : values)
        s += static_cast<char>(v);
    return s;
}

TEST_F(CPDF_FunctionTest, SampledReading)
{
    const std::string ramp = Bytes({0, 85, 170, 255});
    const std::string cases[][4] = {
        {"<< /FunctionType 0 /Domain [0 1] /Range [0 1] /Size 4 /BitsPerSample 8 >>", "0.5", ramp, "0.5"},
        {"<< /FunctionType 0 /Domain [0 1] /Range [0 1] /Size [4] /BitsPerSample 8 /Order 3 >>", "0.5", ramp, "0.5"},
        {"<< /FunctionType 0 /Domain [0 1] /Range [0 1] /Size [4] /BitsPerSample 8 /Decode [1 0] >>", "0.5", ramp,
         "0.5"},
        {"<< /FunctionType 0 /Domain [0 1] /Range [0 1] /Size [4] /BitsPerSample 8 /Encode [0 1] >>", "0.5", ramp,
         "0.166667"},
        {"<< /FunctionType 0 /Domain [0 1 0 1] /Range [0 1] /Size 4 /BitsPerSample 8 >>", "0.5", ramp,
         "error 1128008: Sampled function Size entry should be type Array, found Integer"},
        {"<< /FunctionType 0 /Domain [0 1] /Range [0 1] /Size [2 3] /BitsPerSample 8 >>", "0.5", ramp,
         "error 1128008: Sampled function Size entry does not match Domain.  SizeSize should be length 1, found: 2"},
        {"<< /FunctionType 0 /Domain [0 1] /Range [0 1] /Size [0] /BitsPerSample 8 >>", "0.5", ramp,
         "error 1128008: Sampled function Size entries should be positive, found: 0"},
        {"<< /FunctionType 0 /Domain [0 1] /Range [0 1] /Size [4] /BitsPerSample 3 >>", "0.5", ramp,
         "error 1128008: Sampled function BitsPerComponent must be one of 1, 2, 4, 8, 12, 16, 24, 23.  Found: 3"},
        {"<< /FunctionType 0 /Domain [0 1] /Range [0 1] /Size [4] >>", "0.5", ramp,
         "error 1128008: Sampled function missing BitsPerSample entry."},
        {"<< /FunctionType 0 /Domain [0 1] /Range [0 1] /Size [4] /BitsPerSample 8 /Order 2 >>", "0.5", ramp,
         "error 1128008: Sampled function Order must be 1 or 3.  Found: 2"},
        {"<< /FunctionType 0 /Domain [0 1] /Size [4] /BitsPerSample 8 >>", "0.5", ramp,
         "error 1128008: Function is missing Range entry"},
        {"<< /FunctionType 0 /Domain [0 1] /Range [0 1 0 1 0 1] /Size [4] /BitsPerSample 8 /Decode [0 1 0 1] >>",
         "0.5", ramp, "error 1128008: Sampled function Decode dimension 2 does not match Range dimension 3"},
        {"<< /FunctionType 0 /Domain [0 1] /Range [0 1] /Size [4] /BitsPerSample 8 /Encode [0 1 2] >>", "0.5", ramp,
         "error 1128008: Sampled function has invalid Encode entry: A decode array must be of even length, found 3"},
        // A short stream leaves the missing samples 0.
        {"<< /FunctionType 0 /Domain [0 1] /Range [0 1] /Size [4] /BitsPerSample 8 >>", "1", Bytes({255, 255}), "0"},
        // Size [3] over Domain [0 2]: halfway between samples, ends clamped.
        {"<< /FunctionType 0 /Domain [0 2] /Range [0 255] /Size [3] /BitsPerSample 8 >>", "1.5", Bytes({0, 100, 200}),
         "150"},
        {"<< /FunctionType 0 /Domain [0 2] /Range [0 255] /Size [3] /BitsPerSample 8 >>", "-1", Bytes({0, 100, 200}),
         "0"},
        {"<< /FunctionType 0 /Domain [0 2] /Range [0 255] /Size [3] /BitsPerSample 8 >>", "3", Bytes({0, 100, 200}),
         "200"},
        {"<< /FunctionType 0 /Domain [0 2] /Range [0 255] /Size [3] /BitsPerSample 8 >>", "nan", Bytes({7, 100, 200}),
         "7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadAndEval(Stream(doc, c[0], c[2]), {std::strtod(c[1].c_str(), nullptr)}), c[3]) << c[0] << " at " << c[1];

    const CPDF_SampledFunction byDefault;
    EXPECT_FALSE(byDefault.IsIdentity());
    EXPECT_EQ(Eval(CPDF_Function(byDefault), {0.5}), "0.5");
    EXPECT_EQ(Eval(CPDF_Function(byDefault), {0.2}), "0.2");
}

TEST_F(CPDF_FunctionTest, SampledTablesRefuseWhatTheyCannotHold)
{
    std::string domain = "[", size = "[";
    for (int i = 0; i < 32; ++i) {
        domain += " 0 1";
        size += " 1";
    }
    EXPECT_EQ(ReadAndEval(Stream(doc, "<< /FunctionType 0 /Domain " + domain + " ] /Range [0 1] /Size " + size +
                                  " ] /BitsPerSample 8 >>",
                         ""),
                  std::vector<double>(32, 0.5)),
              "error 1128008: Sample table has more than 31 inputs");
    EXPECT_EQ(ReadAndEval(Stream(doc, "<< /FunctionType 0 /Domain [0 1 0 1] /Range [0 1] /Size [100000 100000] /BitsPerSample 8 >>",
                         ""),
                  {0.5, 0.5}),
              "error 1128008: Sample table too large");
    EXPECT_EQ(ReadAndEval(Stream(doc, "<< /FunctionType 0 /Domain [0 1 0 1 0 1] /Range [0 1] /Size [2147483647 2147483647 2] "
                              "/BitsPerSample 32 >>",
                         ""),
                  {0.5, 0.5, 0.5}),
              "error 1128008: Sample table too large");
    // An input of Size 1 stays on its one sample; the other interpolates.
    EXPECT_EQ(ReadAndEval(Stream(doc, "<< /FunctionType 0 /Domain [0 1 0 1] /Range [0 1] /Size [1 2] /BitsPerSample 8 >>",
                         Bytes({0, 255})),
                  {0.7, 0.5}),
              "0.5");
}

TEST_F(CPDF_FunctionTest, SampleTableLayout)
{
    const CPDF_IntervalSet one;
    const uint8_t bytes[5] = {0x12, 0x34, 0x56, 0x78, 0x9A};
    const CPDF_SampleTable table(bytes, {3}, 12, one, one);
    EXPECT_EQ(table.GetDataSize(), 5u);
    EXPECT_EQ(table.GetRawSample(0), 0x123u);
    EXPECT_EQ(table.GetRawSample(1), 0x456u);
    EXPECT_EQ(table.GetRawSample(2), 0x789u);

    const double d[4] = {0, 1, 0, 1};
    const CPDF_IntervalSet two(d, 2);
    CPDF_SampleTable grid(bytes, {3, 2}, 4, two, one);
    int32_t indices[2];
    grid.GetIndices(4, indices);
    EXPECT_EQ(indices[0], 1);
    EXPECT_EQ(indices[1], 1);
    EXPECT_EQ(grid.GetLinearIndex(indices), 4u);
    double value;
    grid.GetSample(1, 1, &value);
    EXPECT_DOUBLE_EQ(value, 5.0 / 15.0);  // the fifth nibble
    const double set = 1.0;
    grid.SetSample(indices, &set);
    EXPECT_EQ(grid.GetRawSample(4), 15u);
    EXPECT_EQ(grid.GetRawSample(5), 6u);

    // A new Range moves a default Decode, not an explicit one.
    const double wide[2] = {0, 10};
    grid.SetRange(CPDF_FunctionCore::IntervalSetPtr(new CPDF_IntervalSet(wide, 1)));
    EXPECT_EQ(grid.GetDecode().GetHigh(0), 10.0);
    grid.SetDecode(CPDF_DecodeArray());
    grid.SetRange(CPDF_FunctionCore::IntervalSetPtr(new CPDF_IntervalSet(one)));
    EXPECT_EQ(grid.GetDecode().GetHigh(0), 1.0);
    EXPECT_TRUE(grid.HasDecode());
}

TEST_F(CPDF_FunctionTest, SampledFunctionsReadBackEqualAtEveryDepth)
{
    const CPDF_Function curve(Obj(doc, "<< /FunctionType 2 /Domain [0 1] /N 2 /C0 [0 1] /C1 [1 0] /Range [0 1 0 1] >>"));
    for (uint32_t bits : {1u, 2u, 4u, 8u, 12u, 16u, 24u, 32u}) {
        const CPDF_SampleTable table(curve, {5}, bits, 0);
        const CPDF_SampledFunction fromTable(table);
        const CPDF_Function written(fromTable.GetObject());
        EXPECT_TRUE(written == CPDF_Function(fromTable)) << bits;
        EXPECT_EQ(written.GetObject().GetInteger(CPDF_PdfKeyOrder, -1), 1);
        EXPECT_EQ(written.GetObject().Get(CPDF_PdfKeyDecode).GetType(), GLOB_TypeNull);
        if (bits >= 8) {
            // Grid points hold the curve to the depth's precision.
            double in = 0.5, out[2];
            written.GetCore()->Evaluate(&in, out, 1);
            EXPECT_NEAR(out[0], 0.25, 1.0 / 255) << bits;
            EXPECT_NEAR(out[1], 0.75, 1.0 / 255) << bits;
        }
    }
    // Sampling with small chunks gives the same table.
    const CPDF_SampleTable big(curve, {33}, 16, 0), chunked(curve, {33}, 16, 5);
    EXPECT_TRUE(CPDF_SampledFunction(big) == CPDF_SampledFunction(chunked));

    // Unused low bits of the last byte do not count.
    const std::string dict = "<< /FunctionType 0 /Domain [0 1] /Range [0 1] /Size [3] /BitsPerSample 4 >>";
    EXPECT_TRUE(CPDF_Function(Stream(doc, dict, Bytes({0x12, 0x30}))) ==
                CPDF_Function(Stream(doc, dict, Bytes({0x12, 0x3F}))));
    EXPECT_FALSE(CPDF_Function(Stream(doc, dict, Bytes({0x12, 0x30}))) ==
                 CPDF_Function(Stream(doc, dict, Bytes({0x12, 0x40}))));

    CPDF_SampledFunction edited(Stream(doc, dict, Bytes({0x12, 0x30})));
    edited.SetDecode(CPDF_DecodeArray());
    EXPECT_TRUE(edited.HasDecode());
    edited.RemoveDecode();
    EXPECT_FALSE(edited.HasDecode());
    EXPECT_EQ(edited.GetObject().Get(CPDF_PdfKeyDecode).GetType(), GLOB_TypeNull);
    edited.SetOrder(3);
    EXPECT_EQ(edited.GetObject().GetInteger(CPDF_PdfKeyOrder, -1), 3);
}

TEST_F(CPDF_FunctionTest, MixingColours)
{
    const CPDF_SampleTable mix({CPDF_Color(std::vector<double>{1, 0}), CPDF_Color(std::vector<double>{0, 1})}, 8);
    const char* corners[] = {"0 0", "1 0", "0 1", "1 1"};
    for (uint32_t c = 0; c < 4; ++c) {
        double v[2];
        mix.GetSample(c, v);
        EXPECT_EQ(cpdf_test::Numbers({v[0], v[1]}), corners[c]);
    }
    const CPDF_SampleTable negative({CPDF_Color(std::vector<double>{-0.5, 0.25}), CPDF_Color(std::vector<double>{0.5, 0.5})}, 8);
    EXPECT_EQ(negative.GetDecode().GetLow(0), -1.0);
    EXPECT_EQ(negative.GetDecode().GetHigh(1), 0.75);
}

// Each type as the tint transform of a Separation space over DeviceRGB,
// rendered by pdftoppm: the pixels hold the function's value within 8-bit
// rounding.
TEST_F(CPDF_FunctionTest, TintTransformsRenderAsEvaluated)
{
    if (std::system("pdftoppm -v >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdftoppm not installed";
    struct Transform {
        const char* name;
        std::string dict;
        std::string data;  // a stream's data; empty for a dictionary
    };
    const std::string sampled = Bytes({255, 255, 255, 250, 200, 30, 200, 90, 10, 120, 20, 60, 40, 0, 80});
    const Transform transforms[] = {
        {"sampled", "<< /FunctionType 0 /Domain [0 1] /Range [0 1 0 1 0 1] /Size [5] /BitsPerSample 8 >>", sampled},
        {"exponential", "<< /FunctionType 2 /Domain [0 1] /N 1.7 /C0 [1 1 1] /C1 [0.2 0.5 0.9] >>", ""},
        {"stitching",
         "<< /FunctionType 3 /Domain [0 1] /Bounds [0.4] /Encode [0 1 1 0] /Functions [ "
         "<< /FunctionType 2 /Domain [0 1] /N 1 /C0 [1 1 1] /C1 [0.9 0.3 0.1] >> "
         "<< /FunctionType 2 /Domain [0 1] /N 2 /C0 [0.1 0.2 0.6] /C1 [0.9 0.3 0.1] >> ] >>",
         ""},
        {"calculator", "<< /FunctionType 4 /Domain [0 1] /Range [0 1 0 1 0 1] >>",
         "{ dup 0.5 gt { 1 exch sub 0.2 exch } { 0.8 exch } ifelse dup 2 mul 1 exch sub }"},
    };
    const double tints[] = {0.0, 0.3, 0.55, 0.8, 1.0};
    for (const Transform& t : transforms) {
        std::string function = t.dict;
        if (!t.data.empty()) {
            function.insert(function.rfind(">>"), "/Length " + std::to_string(t.data.size()) + " ");
            function += "\nstream\n" + t.data + "\nendstream";
        }
        std::string content;
        for (int i = 0; i < 5; ++i)
            content += "/CS0 cs " + std::to_string(tints[i]) + " scn " + std::to_string(10 * i) + " 0 10 10 re f\n";
        const std::string pdf = VX_MakePdf({
            "<< /Type /Catalog /Pages 2 0 R >>",
            "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 50 10] /Contents 4 0 R "
            "/Resources << /ColorSpace << /CS0 [/Separation /Spot /DeviceRGB 5 0 R] >> >> >>",
            "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream",
            function,
        });
        char path[] = "/tmp/vx_tint_XXXXXX";
        const int fd = mkstemp(path);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(write(fd, pdf.data(), pdf.size()), static_cast<ssize_t>(pdf.size()));
        close(fd);
        const std::string out = std::string(path) + "_out";
        const std::string command = "pdftoppm -r 72 -singlefile " + std::string(path) + " " + out + " 2>/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << t.name;
        std::ifstream ppm(out + ".ppm", std::ios::binary);
        std::string magic;
        int width = 0, height = 0, maxval = 0;
        ppm >> magic >> width >> height >> maxval;
        ppm.get();
        std::vector<unsigned char> pixels(static_cast<std::size_t>(width * height * 3));
        ppm.read(reinterpret_cast<char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
        std::remove(path);
        std::remove((out + ".ppm").c_str());
        ASSERT_EQ(magic, "P6");
        ASSERT_EQ(width, 50);

        const GLOB_Object object = t.data.empty() ? Obj(doc, t.dict) : Stream(doc, t.dict, t.data);
        const CPDF_Function f(object);
        for (int i = 0; i < 5; ++i) {
            double in = tints[i], rgb[3];
            f.GetCore()->Evaluate(&in, rgb, 1);
            const std::size_t at = static_cast<std::size_t>((5 * width + 10 * i + 5) * 3);
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(pixels[at + static_cast<std::size_t>(k)], rgb[k] * 255.0, 1.5)
                    << t.name << " at tint " << tints[i] << " component " << k;
        }
    }
}

}  // namespace
