// Validation of preference objects against validation schemas: types,
// ranges, allowed values, element lists, value-based requirements, and the
// check of the schema itself. Values in the parameters are printed as
// GLOB_Object::Print writes them (names without their slash).

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "GLIB/GLIB_FatalException.h"
#include "GLIB/GLIB_TextConversion.h"
#include "GLOB/GLOB_Memory_Impl.h"
#include "GLOB/GLOB_PreferencesValidator.h"

namespace {
// One recorded error: code and parameters, narrowed.
struct ValidatorError {
    int code;
    std::vector<std::string> parameters;
    bool operator==(const ValidatorError&) const = default;
};

std::ostream& operator<<(std::ostream& out, const ValidatorError& e)
{
    out << e.code;
    for (const std::string& p : e.parameters)
        out << " [" << p << "]";
    return out;
}

std::vector<ValidatorError> ValidatorErrors(GLOB_PreferencesValidator& validator)
{
    std::vector<ValidatorError> out;
    for (size_t i = 0; i < validator.GetErrorCount(); ++i) {
        const GLIB_Exception e = validator.GetError(i);
        ValidatorError error{e.GetCode(), {}};
        for (unsigned p = 0; p < e.GetParameterCount(); ++p)
            error.parameters.push_back(GLIB_WideToNarrow(e.GetParameter(p)));
        out.push_back(error);
    }
    return out;
}

// Validates the value text against type T of the schema text.
std::vector<ValidatorError> ValidatorCheck(const std::string& spec, const std::string& value)
{
    GLOB_PreferencesValidator validator(spec);
    const GLOB_Doc doc = GLOB_NewMemoryDoc();
    const bool valid = validator.Validate(doc.ParseObject(value.c_str(), 0), "T");
    std::vector<ValidatorError> errors = ValidatorErrors(validator);
    EXPECT_EQ(valid, errors.empty());
    return errors;
}

const char kRangeSpec[] = "<</T<</Types[/Integer/Real]/Values<</Integer<</Minimum 1>>/Real<</Maximum 10.0>>>>>>>>";
}  // namespace

TEST(GLOB_PreferencesValidator, TypesAndRanges)
{
    struct Case {
        const char* spec;
        const char* value;
        std::vector<ValidatorError> expected;
    } cases[] = {
        {kRangeSpec, "3", {}},
        {kRangeSpec, "3.5", {}},
        {kRangeSpec, "0", {{1151027, {"", "0", "1<=x"}}}},
        {kRangeSpec, "11.0", {{1151027, {"", "11", "x<=10"}}}},
        {kRangeSpec, "/Three", {{1151026, {"", "Name", "Integer or Real"}}}},
        {"<</T<</Types[/Integer]/Values<</Integer<</Minimum 5/Maximum 3>>>>>>>>", "4",
         {{1151034, {"", "5", "3"}}}},
        {"<</T<</Types[/MyType/Integer]>>/MyType<</Types[/Integer]>>>>", "1",
         {{1151030, {"", "MyType or Integer"}}}},
        {"<</T<</Types[/Missing]>>>>", "1", {{1151031, {"", "Missing"}}}},
        {"<</T<</Types[/Name]/Values<</Name[/A/B]>>>>>>", "/C", {{1151027, {"", "C", "A or B"}}}},
        {"<</T<</Types[/String]/Values<</String[(ab)]>>>>>>", "(ab)", {}},
        {"<</T<</Types[/String]/Values<</String[(ab)]>>>>>>", "(abc)", {{1151027, {"", "(abc)", "(ab)"}}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ValidatorCheck(c.spec, c.value), c.expected) << c.spec << " " << c.value;
}

TEST(GLOB_PreferencesValidator, ElementListsOfArraysAndDictionaries)
{
    const std::string pair = "<</T<</Types[/Array]/Values<</Array<</0<</Required true/Types[/Integer]>>"
                             "/1<</Required true/Types[/Integer]>>>>>>>>>>";
    EXPECT_EQ(ValidatorCheck(pair, "[1 2]"), (std::vector<ValidatorError>{}));
    EXPECT_EQ(ValidatorCheck(pair, "[1 2 3]"), (std::vector<ValidatorError>{{1151028, {"", "3", "2"}}}));
    EXPECT_EQ(ValidatorCheck(pair, "[1]"), (std::vector<ValidatorError>{{1151024, {"[1]"}}}));
    EXPECT_EQ(ValidatorCheck(pair, "[1 /x]"), (std::vector<ValidatorError>{{1151026, {"[1]", "Name", "Integer"}}}));

    // A leading zero is reported and the element still checked; a non-digit
    // key ends the array's check.
    EXPECT_EQ(ValidatorCheck("<</T<</Types[/Array]/Values<</Array<</01<</Required true/Types[/Name]>>>>>>>>>>", "[1 2]"),
              (std::vector<ValidatorError>{{1151035, {"", "01"}}, {1151026, {"[01]", "Integer", "Name"}}}));
    EXPECT_EQ(ValidatorCheck("<</T<</Types[/Array]/Values<</Array<</a<</Required true>>/0<</Required true>>>>>>>>>>", "[]"),
              (std::vector<ValidatorError>{{1151036, {"", "a"}}}));

    const std::string dict = "<</T<</Types[/Dict]/Values<</Dict<</A<</Required true/Types[/Dict]/Values<</Dict"
                             "<</B<</Required false/Types[/Boolean]>>>>>>>>>>>>>>>>";
    EXPECT_EQ(ValidatorCheck(dict, "<</A<</B true>>>>"), (std::vector<ValidatorError>{}));
    EXPECT_EQ(ValidatorCheck(dict, "<<>>"), (std::vector<ValidatorError>{{1151024, {"/A"}}}));
    EXPECT_EQ(ValidatorCheck(dict, "<</A<</C 1/D#20E 2>>>>"),
              (std::vector<ValidatorError>{{1151029, {"/A/C"}}, {1151029, {"/A/D#20E"}}}));
    GLOB_PreferencesValidator validator(dict);
    validator.Validate(GLOB_NewMemoryDoc().ParseObject("<</A<<>>/X 1>>", 0), "T");
    ASSERT_EQ(validator.GetErrorCount(), 1u);
    EXPECT_EQ(validator.GetError(0).GetNarrowMessage(), "A preference of type Dict has an unexpected key.");
    EXPECT_THROW(validator.GetError(1), std::out_of_range);

    // Every other key or index through "*".
    const std::string star = "<</T<</Types[/Dict]/Values<</Dict<</*<</Required true/Types[/Integer]>>>>>>>>>>";
    EXPECT_EQ(ValidatorCheck(star, "<</a 1/b 2>>"), (std::vector<ValidatorError>{}));
    EXPECT_EQ(ValidatorCheck(star, "<</a 1/b/x>>"), (std::vector<ValidatorError>{{1151026, {"/b", "Name", "Integer"}}}));
    EXPECT_EQ(ValidatorCheck(star, "<<>>"), (std::vector<ValidatorError>{{1151024, {"/*"}}}));
}

TEST(GLOB_PreferencesValidator, ValueBasedRequirementsNameSiblings)
{
    const std::string spec =
        "<</T<</Types[/Dict]/Values<</Dict<</A<</Required true/Types[/Dict]/Values<</Dict<<"
        "/B<</Required true/Types[/Name]/ValueBasedRequirements<</Name[<</Value/On/Requires[/Foo (/Top)]>>]>>>>"
        "/Foo<</Required false>>>>>>>>/Top<</Required false>>/L<</Required false/Types[/Array]/Values<</Array<<"
        "/*<</Required false/Types[/Name]/ValueBasedRequirements<</Name[<</Value/On/Requires[/0]>>]>>>>>>>>>>"
        ">>>>>>>>";
    EXPECT_EQ(ValidatorCheck(spec, "<</A<</B/Off>>>>"), (std::vector<ValidatorError>{}));
    EXPECT_EQ(ValidatorCheck(spec, "<</A<</B/On>>>>"),
              (std::vector<ValidatorError>{{1151025, {"/A/Foo", "/A/B", "On"}}, {1151025, {"/Top", "/A/B", "On"}}}));
    EXPECT_EQ(ValidatorCheck(spec, "<</A<</B/On/Foo 1>>/Top 2>>"), (std::vector<ValidatorError>{}));
    // In an array the sibling is an element: /L[3] requires /L[0].
    EXPECT_EQ(ValidatorCheck(spec, "<</A<</B/Off>>/L[/x /y /z /On]>>"), (std::vector<ValidatorError>{}));
}

TEST(GLOB_PreferencesValidator, UserDefinedTypesApplyTheirOwnRules)
{
    const std::string spec = "<</T<</Types[/Dict]/Values<</Dict<</Level<</Required true/Types[/Level]>>>>>>>>"
                             "/Level<</Types[/Name]/Values<</Name[/Low/High]>>>>>>";
    EXPECT_EQ(ValidatorCheck(spec, "<</Level/Low>>"), (std::vector<ValidatorError>{}));
    EXPECT_EQ(ValidatorCheck(spec, "<</Level/Mid>>"), (std::vector<ValidatorError>{{1151027, {"/Level", "Mid", "Low or High"}}}));
    EXPECT_EQ(ValidatorCheck(spec, "<</Level 1>>"), (std::vector<ValidatorError>{{1151026, {"/Level", "Integer", "Name"}}}));

    // A reference with rules of its own beside the user-defined type.
    EXPECT_EQ(ValidatorCheck("<</T<</Types[/U]/Values<</Integer<<>>>>>>/U<</Types[/Integer]>>>>", "1"),
              (std::vector<ValidatorError>{{1151032, {""}}}));
    // A second user-defined type named by the first: its Types are checked, its Values are not.
    const std::string chained = "<</T<</Types[/U]>>/U<</Types[/V]>>/V<</Types[/Integer]/Values<</Integer<</Maximum 1>>>>>>>>";
    EXPECT_EQ(ValidatorCheck(chained, "5"), (std::vector<ValidatorError>{}));
    EXPECT_EQ(ValidatorCheck(chained, "/n"), (std::vector<ValidatorError>{{1151026, {"", "Name", "Integer"}}}));
}

TEST(GLOB_PreferencesValidator, AFaultySpecificationIsReportedAndChecksNothing)
{
    // An element schema without "Required".
    GLOB_PreferencesValidator validator(std::string("<</T<</Types[/Dict]/Values<</Dict<</A<</Types[/Integer]>>>>>>>>>>"));
    const GLOB_Doc doc = GLOB_NewMemoryDoc();
    EXPECT_FALSE(validator.Validate(doc.ParseObject("<</A/wrong>>", 0), "T"));
    EXPECT_EQ(ValidatorErrors(validator), (std::vector<ValidatorError>{{1151037, {"/T/Values/Dict/A/Required"}}}));
    // The check is repeated, with the same result.
    EXPECT_FALSE(validator.Validate(doc.ParseObject("<<>>", 0), "T"));
    EXPECT_EQ(validator.GetErrorCount(), 1u);

    // Empty lists of types and allowed names fail the check.
    GLOB_PreferencesValidator emptyTypes(std::string("<</T<</Types[]>>>>"));
    EXPECT_FALSE(emptyTypes.Validate(doc.ParseObject("1", 0), "T"));
    EXPECT_EQ(ValidatorErrors(emptyTypes), (std::vector<ValidatorError>{{1151037, {"/T/Types[*]"}}}));
    GLOB_PreferencesValidator empty;
    EXPECT_FALSE(empty.Validate(doc.ParseObject("1", 0), "T"));
    EXPECT_THROW(GLOB_PreferencesValidator("<</T"), GLIB_Exception);
}

TEST(GLOB_PreferencesValidator, AnErrorListLastsUntilTheNextValidation)
{
    GLOB_PreferencesValidator validator{std::string(kRangeSpec)};
    const GLOB_Doc doc = GLOB_NewMemoryDoc();
    EXPECT_FALSE(validator.Validate(doc.ParseObject("0", 0), "T"));
    EXPECT_EQ(validator.GetErrorCount(), 1u);
    EXPECT_TRUE(validator.Validate(doc.ParseObject("2", 0), "T"));
    EXPECT_EQ(validator.GetErrorCount(), 0u);
}

TEST(GLOB_PreferencesValidator, ARecursiveTypeOverACyclicValueEnds)
{
    // A type that describes nested dictionaries of itself, over a dictionary
    // that holds itself: checking stops at a fixed depth, the value reported
    // as invalid (nested too deeply), instead of descending for ever.
    GLOB_PreferencesValidator validator{
        std::string("<</T<</Types[/Dict]/Values<</Dict<</*<</Required false/Types[/T]>>>>>>>>>>")};
    const GLOB_Doc doc = GLOB_NewMemoryDoc();
    const GLOB_Object dict = doc.NewDict(0, true);
    dict.PutCopied("Self", dict);
    EXPECT_FALSE(validator.Validate(dict, "T"));
    ASSERT_EQ(validator.GetErrorCount(), 1u);
    EXPECT_EQ(validator.GetError(0).GetCode(), 1151027);
    // A finite nesting within the limit is valid.
    EXPECT_TRUE(validator.Validate(doc.ParseObject("<</a<</b<</c<<>>>>>>>>", 0), "T"));
}
