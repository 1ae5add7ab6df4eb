#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_Globals.h"
#include "GLIB/GLIB_LogUserMessage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

namespace {

struct Tag_TEST_Exception
{
};
using TEST_Exception = GLIB_DerivedException<Tag_TEST_Exception>;

std::string Describe(const GLIB_Exception& e)
{
    std::ostringstream out;
    GLIB_WriteException(out, e);
    return out.str();
}

std::wstring DescribeWide(const GLIB_Exception& e)
{
    std::wostringstream out;
    GLIB_WriteExceptionWide(out, e);
    return out.str();
}

std::wstring NoText(int, const GLIB_WStringArray&)
{
    return std::wstring();
}

class ExceptionTest : public ::testing::Test
{
protected:
    void TearDown() override { GLIB_Globals::ResetForTests(); }
};

TEST_F(ExceptionTest, DescriptionTexts)
{
    struct Case
    {
        GLIB_Exception exception;
        const char* text;
    };
    const Case cases[] = {
        {GLIB_Exception(1128005, "bad key", "CPDF_Doc.cpp", 55),
         "code = 1128005; developer-speak message = 'bad key'; source file = CPDF_Doc.cpp; "
         "line number = 55; localized Message = '( code = 1128005 )'"},
        {GLIB_Exception(1125003, static_cast<const char*>(nullptr), nullptr, 7),
         "code = 1125003; line number = 7; localized Message = '( code = 1125003 )'"},
        {GLIB_Exception(42, "m", "f.cpp", 0), "code = 42; developer-speak message = 'm'; source file = f.cpp; "
                                              "localized Message = '( code = 42 )'"},
        {GLIB_Exception(42, "m", "f.cpp", -3), "code = 42; developer-speak message = 'm'; source file = f.cpp; "
                                               "localized Message = '( code = 42 )'"},
        {GLIB_Exception(1158001, GLIB_StringArray{"", "abc"}, "x", "g.cpp", 9),
         "code = 1158001; developer-speak message = 'x'; source file = g.cpp; line number = 9; "
         "localized Message = '( code = 1158001; param[1] = 'abc' )'"},
        {GLIB_Exception(), "code = 0; localized Message = '( code = 0 )'"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Describe(c.exception), c.text);
        EXPECT_EQ(DescribeWide(c.exception), std::wstring(c.text, c.text + std::strlen(c.text)));
    }
}

TEST_F(ExceptionTest, EmptyLocalizedTextIsLeftOut)
{
    GLIB_SetUserMessageFormatter(&NoText);
    EXPECT_EQ(Describe(GLIB_Exception(5, "m", "f", 1)),
              "code = 5; developer-speak message = 'm'; source file = f; line number = 1");
}

TEST_F(ExceptionTest, NarrowTextsAreWidenedFromTheCodePage)
{
    GLIB_Exception e(1, "caf\xE9 \x80", "f", 1);
    EXPECT_EQ(e.GetMessage(), L"caf\u00E9 \u20AC");
    EXPECT_EQ(e.GetNarrowMessage(), "caf\xE9 \x80");
    EXPECT_STREQ(GLIB_Exception().GetMessageText(), L"");
    GLIB_Exception w(1, L"\u4E2D", "f", 1);
    EXPECT_EQ(Describe(w), "code = 1; developer-speak message = '?'; source file = f; line number = 1; "
                           "localized Message = '( code = 1 )'");
}

TEST_F(ExceptionTest, ParametersAndSetters)
{
    GLIB_Exception e;
    e.SetParameter(3, "three");
    EXPECT_EQ(e.GetParameterCount(), 4u);
    EXPECT_EQ(e.GetParameter(0), L"");
    EXPECT_EQ(e.GetParameter(3), L"three");
    EXPECT_EQ(e.GetParameter(4), L"");
    e.SetParameter(1, std::wstring(L"one"));
    EXPECT_EQ(e.GetParameterList(), (GLIB_WStringList{L"", L"one", L"", L"three"}));

    e.SetCodeAndMessage(7, "msg");
    EXPECT_EQ(e.GetCode(), 7);
    EXPECT_EQ(e.GetParameterCount(), 0u); // a new code clears the parameters
    e.SetParameter(0, L"p");
    e.SetCodeAndMessage(7, L"other");
    EXPECT_EQ(e.GetMessage(), L"other");
    EXPECT_EQ(e.GetParameterCount(), 1u);

    e.SetCode(7);
    EXPECT_EQ(e.GetMessage(), L"other");
    EXPECT_EQ(e.GetParameterCount(), 1u);
    e.SetCode(8);
    EXPECT_EQ(e.GetMessage(), L"");
    EXPECT_EQ(e.GetParameterCount(), 0u);

    const GLIB_Exception listed(3, GLIB_WStringList{L"a", L"b"}, L"w", "file.cpp", 4);
    EXPECT_EQ(listed.GetParameters(), (GLIB_WStringArray{L"a", L"b"}));
    EXPECT_EQ(listed.GetSourceFile(), L"file.cpp");
    GLIB_Exception assigned;
    assigned = listed;
    EXPECT_EQ(Describe(assigned), Describe(listed));
}

TEST_F(ExceptionTest, DerivedExceptionIsCaughtAsBaseAndDescribesAlike)
{
    try
    {
        throw TEST_Exception(1128005, "bad key", "CPDF_Doc.cpp", 55);
    }
    catch (const GLIB_Exception& e)
    {
        EXPECT_EQ(Describe(e), Describe(GLIB_Exception(1128005, "bad key", "CPDF_Doc.cpp", 55)));
        EXPECT_NE(dynamic_cast<const TEST_Exception*>(&e), nullptr);
    }
}

} // namespace
