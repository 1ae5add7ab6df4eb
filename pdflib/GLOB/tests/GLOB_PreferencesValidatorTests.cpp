// Preference validation: values against schemas, schemas against
// the built-in schema of schemas, paths and parameters of the
// reported errors, and the bounds on hostile schemas and values.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_TextConversion.h"
#include "GLOB/GLOB_Doc.h"
#include "GLOB/memory/GLOB_Memory_Impl.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "GLOB/preferences/GLOB_PreferencesValidator.h"
#include "GLOB/stream/GLOB_StreamData.h"

namespace {

// "code|param0|param1|..." for every recorded error.
std::vector<std::string> ErrorLines(const GLOB_PreferencesValidator& validator)
{
    std::vector<std::string> lines;
    for (size_t i = 0; i < validator.GetErrorCount(); ++i) {
        const GLIB_Exception e = validator.GetError(i);
        std::string line = std::to_string(e.GetCode());
        for (unsigned p = 0; p < e.GetParameterCount(); ++p)
            line += "|" + GLIB_WideToNarrow(e.GetParameter(p));
        lines.push_back(line);
    }
    return lines;
}

GLOB_Object ParseValue(const char* text) { return GLOB_GetDefaultDoc().ParseObject(text, 0x33); }

struct ValueCase {
    const char* what;
    const char* spec;
    const char* value;
    std::vector<std::string> errors;
};

// Every schema below passes the check against the schema of
// schemas; the value is checked against its type /T.
const ValueCase kValueCases[] = {
    {"two built-in types accept an integer", "<< /T << /Types [/Integer /Real] >> >>", "5", {}},
    {"two built-in types accept a real", "<< /T << /Types [/Integer /Real] >> >>", "2.5", {}},
    {"a string is neither", "<< /T << /Types [/Integer /Real] >> >>", "(x)", {"1151026||String|Integer or Real"}},
    {"a user type beside a built-in one",
     "<< /T << /Types [/MyType /Integer] >> /MyType << /Types [/Integer] >> >>", "1",
     {"1151030||MyType or Integer"}},
    {"below the minimum", "<< /T << /Types [/Integer] /Values << /Integer << /Minimum 1 >> >> >> >>", "0",
     {"1151027||0|1<=x"}},
    {"above the maximum", "<< /T << /Types [/Integer] /Values << /Integer << /Maximum 10 >> >> >> >>", "11",
     {"1151027||11|x<=10"}},
    {"bounds are inclusive", "<< /T << /Values << /Integer << /Minimum 1 /Maximum 10 >> >> >> >>", "10", {}},
    {"minimum above maximum, value between",
     "<< /T << /Values << /Integer << /Minimum 5 /Maximum 3 >> >> >> >>", "4", {"1151034||5|3"}},
    {"real range", "<< /T << /Values << /Real << /Minimum 0.5 /Maximum 1.25 >> >> >> >>", "3.5",
     {"1151027||3.5|0.5<=x<=1.25"}},
    {"a name outside the list", "<< /T << /Values << /Name [/A /B] >> >> >>", "/C", {"1151027||C|A or B"}},
    {"a listed name", "<< /T << /Values << /Name [/A /B] >> >> >>", "/B", {}},
    {"strings compare in length and bytes", "<< /T << /Values << /String [(ab)] >> >> >>", "(abc)",
     {"1151027||(abc)|(ab)"}},
    {"an array longer than its index keys",
     "<< /T << /Values << /Array << /0 << /Required true >> /1 << /Required false >> >> >> >> >>", "[1 2 3]",
     {"1151028||3|2"}},
    {"a leading zero reports and goes on",
     "<< /T << /Values << /Array << /01 << /Required true /Types [/Name] >> >> >> >> >>", "[1 2]",
     {"1151035||01", "1151026|[01]|Integer|Name"}},
    {"a non-digit key ends the array check",
     "<< /T << /Values << /Array << /0 << /Required true /Types [/Name] >> /a << /Required true >> "
     "/1 << /Required true /Types [/Name] >> >> >> >> >>",
     "[1 2 3]", {"1151026|[0]|Integer|Name", "1151036||a"}},
    {"a missing required element", "<< /T << /Values << /Array << /2 << /Required true >> >> >> >> >>", "[1]",
     {"1151024|[2]"}},
    {"a required star over an empty array", "<< /T << /Values << /Array << /* << /Required true >> >> >> >> >>",
     "[]", {"1151024|[*]"}},
    {"star checks the elements that no key names",
     "<< /T << /Values << /Array << /0 << /Required true >> /* << /Required false /Types [/Name] >> >> >> >> >>",
     "[1 /a 2]", {"1151026|[2]|Integer|Name"}},
    {"an unexpected dictionary key", "<< /T << /Values << /Dict << /A << /Required false >> >> >> >> >>",
     "<< /A 1 /Extra 2 >>", {"1151029|/Extra"}},
    {"a missing required entry", "<< /T << /Values << /Dict << /Need << /Required true >> >> >> >> >>", "<< >>",
     {"1151024|/Need"}},
    {"star checks every dictionary entry",
     "<< /T << /Values << /Dict << /* << /Required true /Types [/Integer] >> >> >> >> >>", "<< /a 1 /b /x >>",
     {"1151026|/b|Name|Integer"}},
    {"unexpected keys of a nested dictionary, one escaped",
     "<< /T << /Values << /Dict << /A << /Required true /Types [/Dict] /Values << /Dict << "
     "/B << /Required false /Types [/Boolean] >> >> >> >> >> >> >> >>",
     "<< /A << /C 1 /D#20E 2 >> >>", {"1151029|/A/C", "1151029|/A/D#20E"}},
    {"a required star over an empty dictionary",
     "<< /T << /Values << /Dict << /* << /Required true >> >> >> >> >>", "<< >>", {"1151024|/*"}},
    {"nested paths and escaped keys",
     "<< /T << /Values << /Dict << /* << /Required false /Types [/Color] >> >> >> >> "
     "/Color << /Types [/Array] /Values << /Array << /* << /Required false /Types [/Dict] /Values << /Dict << "
     "/Name << /Required true /Types [/Name] >> >> >> >> >> >> >> >>",
     "<< /Colorants [<< /Name /C >> << /Name /M >> << /Name 3 >>] /A#20B [<< >>] >>",
     {"1151026|/Colorants[2]/Name|Integer|Name", "1151024|/A#20B[0]/Name"}},
    {"a sibling entry required by a value",
     "<< /T << /Values << /Dict << /A << /Required true /Values << /Dict << /B << /Required true "
     "/ValueBasedRequirements << /Boolean [<< /Value true /Requires [/Foo (/Top)] >>] >> >> /Foo << /Required false >> "
     ">> >> >> /Top << /Required false >> >> >> >> >>",
     "<< /A << /B true >> >>", {"1151025|/A/Foo|/A/B|true", "1151025|/Top|/A/B|true"}},
    {"a requirement that holds",
     "<< /T << /Values << /Dict << /A << /Required true /Values << /Dict << /B << /Required true "
     "/ValueBasedRequirements << /Boolean [<< /Value true /Requires [/Foo] >>] >> >> /Foo << /Required false >> "
     ">> >> >> >> >> >> >>",
     "<< /A << /B true /Foo 1 >> >>", {}},
    {"a requirement of another value does not apply",
     "<< /T << /ValueBasedRequirements << /Integer [<< /Value 2 /Requires [/X] >>] >> >> >>", "3", {}},
    {"a sibling element required by an array element",
     "<< /T << /Values << /Dict << /A << /Required true /Values << /Array << /* << /Required false "
     "/ValueBasedRequirements << /Integer [<< /Value 7 /Requires [/Foo /0] >>] >> >> >> >> >> >> >> >> >>",
     "<< /A [1 2 3 7] >>", {"1151025|/A[Foo]|/A[3]|7"}},
    {"a user type's own types are checked, a second type's values are not",
     "<< /T << /Types [/U1] >> /U1 << /Types [/U2] /Values << /Integer << /Minimum 10 >> >> >> "
     "/U2 << /Types [/Integer] /Values << /Integer << /Maximum 0 >> >> >> >>",
     "5", {"1151027||5|10<=x"}},
    {"the second type's types refuse a string",
     "<< /T << /Types [/U1] >> /U1 << /Types [/U2] >> /U2 << /Types [/Integer] >> >>", "(s)",
     {"1151026||String|Integer"}},
    {"an undefined user type", "<< /T << /Types [/Nowhere] >> >>", "1", {"1151031||Nowhere"}},
    {"a user type with its own values",
     "<< /T << /Types [/U] /Values << /Integer << /Minimum 0 >> >> "
     "/ValueBasedRequirements << /Integer [<< /Value 1 /Requires [/X] >>] >> >> /U << >> >>",
     "1", {"1151032|", "1151033|"}},
    {"a type that names itself is followed once", "<< /T << /Types [/A] >> /A << /Types [/A] >> >>", "1", {}},
    {"two types that name each other", "<< /T << /Types [/A] >> /A << /Types [/B] >> /B << /Types [/A] >> >>",
     "(s)", {}},
};

class PreferencesValueTest : public testing::TestWithParam<ValueCase> {};

TEST_P(PreferencesValueTest, RecordsExactlyTheExpectedErrors)
{
    const ValueCase& c = GetParam();
    GLOB_PreferencesValidator validator(c.spec);
    const bool valid = validator.Validate(ParseValue(c.value), "T");
    EXPECT_EQ(ErrorLines(validator), c.errors) << c.what;
    EXPECT_EQ(valid, c.errors.empty()) << c.what;
    EXPECT_TRUE(validator.IsSpecificationChecked()) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, PreferencesValueTest, testing::ValuesIn(kValueCases));

TEST(PreferencesValidatorTest, StreamEntriesAreCheckedAsStream)
{
    GLOB_PreferencesValidator validator(
        "<< /T << /Values << /Dict << /S << /Required true /Values << /Stream << /Length << /Required false >> "
        "/Filter << /Required false >> /DecodeParms << /Required false >> >> >> >> >> >> >> >>");
    GLOB_Doc doc = GLOB_NewMemoryDoc();
    GLOB_Object streamDict = doc.NewDict();
    streamDict.PutText("Extra", "x");
    GLOB_Object value = doc.NewDict();
    value.PutCopied("S", doc.NewStream(GLOB_StreamData("abc", GLOB_SourceModeCopy), streamDict));
    EXPECT_FALSE(validator.Validate(value, "T"));
    EXPECT_EQ(ErrorLines(validator), std::vector<std::string>{"1151029|/S/Extra"});
    ASSERT_EQ(validator.GetErrorCount(), 1u);
    EXPECT_EQ(validator.GetError(0).GetNarrowMessage(), "A preference of type Stream has an unexpected key.");
}

TEST(PreferencesValidatorTest, MessagesAndSourcePosition)
{
    GLOB_PreferencesValidator validator(
        "<< /T << /Values << /Dict << /A << /Required true >> /B << /Required false /Types [/Integer] >> >> >> >> >>");
    EXPECT_FALSE(validator.Validate(ParseValue("<< /B (x) /C 1 >>"), "T"));
    ASSERT_EQ(validator.GetErrorCount(), 3u);
    EXPECT_EQ(validator.GetError(0).GetNarrowMessage(), "A required preference is absent from the preferences doc.");
    EXPECT_EQ(validator.GetError(1).GetNarrowMessage(), "A supplied preference is of the wrong type.");
    EXPECT_EQ(validator.GetError(2).GetNarrowMessage(), "A preference of type Dict has an unexpected key.");
    EXPECT_FALSE(validator.GetError(0).GetSourceFile().empty());
    EXPECT_GT(validator.GetError(0).GetLine(), 0);

    // The next call starts from an empty list.
    EXPECT_TRUE(validator.Validate(ParseValue("<< /A 1 >>"), "T"));
    EXPECT_EQ(validator.GetErrorCount(), 0u);
    try {
        validator.GetError(0);
        FAIL() << "no exception";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "invalid vector<T> subscript");
    }
}

struct SpecCase {
    const char* what;
    const char* spec;
    std::vector<std::string> errors;
};

const SpecCase kSpecCases[] = {
    {"an element specification without Required",
     "<< /T << /Types [/Dict] /Values << /Dict << /Foo << /Types [/Integer] >> >> >> >> >>",
     {"1151037|/T/Values/Dict/Foo/Required"}},
    {"an empty Types array", "<< /T << /Types [] >> >>", {"1151037|/T/Types[*]"}},
    {"an empty list of allowed names", "<< /T << /Values << /Name [] >> >> >>", {"1151037|/T/Values/Name[*]"}},
    {"a key that a type specification cannot hold", "<< /T << /Required true >> >>", {"1151042|/T/Required"}},
    {"a specification without types", "<< >>", {"1151037|/*"}},
    {"a bound of the wrong kind", "<< /T << /Values << /Real << /Minimum 1 >> >> >> >>",
     {"1151039|/T/Values/Real/Minimum|Integer|Real"}},
    {"a third boolean requirement",
     "<< /T << /ValueBasedRequirements << /Boolean [<< /Value true /Requires [/A] >> << /Value false /Requires [/B] >> "
     "<< /Value true /Requires [/C] >>] >> >> >>",
     {"1151041|/T/ValueBasedRequirements/Boolean|3|2"}},
    {"a Requires item of another kind",
     "<< /T << /ValueBasedRequirements << /Integer [<< /Value 1 /Requires [1] >>] >> >> >>",
     {"1151039|/T/ValueBasedRequirements/Integer[0]/Requires[0]|Integer|Name or String"}},
};

class PreferencesSpecTest : public testing::TestWithParam<SpecCase> {};

TEST_P(PreferencesSpecTest, FailsTheCheckAndValidatesNothing)
{
    const SpecCase& c = GetParam();
    GLOB_PreferencesValidator validator(c.spec);
    // The value would fail any type; only the schema's faults show.
    EXPECT_FALSE(validator.Validate(ParseValue("<< /Unexpected [1 2 3] >>"), "T")) << c.what;
    EXPECT_EQ(ErrorLines(validator), c.errors) << c.what;
    EXPECT_FALSE(validator.IsSpecificationChecked());
    // A failed check is made again by the next call.
    EXPECT_FALSE(validator.Validate(ParseValue("1"), "T"));
    EXPECT_EQ(ErrorLines(validator), c.errors) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, PreferencesSpecTest, testing::ValuesIn(kSpecCases));

TEST(PreferencesValidatorTest, EmptyValidatorAndUnparsableText)
{
    GLOB_PreferencesValidator empty;
    EXPECT_FALSE(empty.Validate(ParseValue("1"), "T"));
    EXPECT_EQ(ErrorLines(empty), std::vector<std::string>{"1151039||Null|Dict"});

    try {
        GLOB_PreferencesValidator bad("<< /T << >> >> 1");
        FAIL() << "no exception";
    } catch (const GLIB_Exception& e) {
        EXPECT_EQ(e.GetCode(), 1151014);
    }

    // A type name the schema lacks is reported, not thrown.
    GLOB_PreferencesValidator validator("<< /T << >> >>");
    EXPECT_FALSE(validator.Validate(ParseValue("1"), "Other"));
    EXPECT_EQ(ErrorLines(validator), std::vector<std::string>{"1151031||Other"});
}

// A value nested deeper than any parsed text, and a value that contains
// itself, end in one reported error instead of exhausting the stack.
TEST(PreferencesValidatorTest, DeepAndCyclicValuesAreBounded)
{
    GLOB_PreferencesValidator validator(
        "<< /T << /Types [/Array] /Values << /Array << /* << /Required false /Types [/T] >> >> >> >> >>");
    GLOB_Doc doc = GLOB_NewMemoryDoc();
    GLOB_Object outer = doc.NewArray();
    GLOB_Object inner = outer;
    for (int i = 0; i < GLOB_PreferencesValidator::kMaxDepth + 50; ++i) {
        GLOB_Object next = doc.NewArray();
        inner.GetImpl()->ArrayInsert(inner, 0, next);
        inner = next;
    }
    EXPECT_FALSE(validator.Validate(outer, "T"));
    ASSERT_EQ(validator.GetErrorCount(), 1u);
    EXPECT_EQ(validator.GetError(0).GetCode(), 1151027);
    EXPECT_EQ(GLIB_WideToNarrow(validator.GetError(0).GetParameter(2)), "nested too deeply");

    GLOB_Object cycle = doc.NewArray(0, true);
    cycle.GetImpl()->ArrayInsert(cycle, 0, cycle);
    EXPECT_FALSE(validator.Validate(cycle, "T"));
    EXPECT_EQ(validator.GetErrorCount(), 1u);

    // The same through a dictionary that holds itself; a finite nesting
    // within the limit is valid.
    GLOB_PreferencesValidator dicts(
        "<< /T << /Types [/Dict] /Values << /Dict << /* << /Required false /Types [/T] >> >> >> >> >>");
    GLOB_Object self = doc.NewDict(0, true);
    self.PutCopied("Self", self);
    EXPECT_FALSE(dicts.Validate(self, "T"));
    ASSERT_EQ(dicts.GetErrorCount(), 1u);
    EXPECT_EQ(dicts.GetError(0).GetCode(), 1151027);
    EXPECT_TRUE(dicts.Validate(ParseValue("<< /a << /b << /c << >> >> >> >>"), "T"));
}

}  // namespace
