// Descriptions of user and exception messages and the list output they share.

#include <gtest/gtest.h>

#include <sstream>

#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_ExceptionMessage.h"
#include "GLIB/GLIB_UserMessage.h"

TEST(GLIB_UserMessage, DescribesCodeAndParameters)
{
    EXPECT_EQ(GLIB_UserMessage(1234).Describe(), "Message ID = 1234. Parameters: ");
    EXPECT_EQ(GLIB_UserMessage(7, GLIB_WStringList{L"a", L"b"}).Describe(), "Message ID = 7. Parameters: a, b");
    // An empty parameter still takes its place between separators.
    EXPECT_EQ(GLIB_UserMessage(7, GLIB_WStringList{L"a", L"", L"c"}).Describe(),
              "Message ID = 7. Parameters: a, , c");
}

TEST(GLIB_UserMessage, WidensNarrowParametersInOrder)
{
    const GLIB_UserMessage message(3, GLIB_StringList{"first", "caf\xe9"});
    EXPECT_EQ(message.GetId(), 3);
    EXPECT_EQ(message.GetParameters(), (GLIB_WStringList{L"first", L"caf\u00e9"}));
}

TEST(GLIB_UserMessage, StringListsAreSeparatedByCommas)
{
    std::ostringstream narrow;
    GLIB_WriteStringList(narrow, {});
    EXPECT_EQ(narrow.str(), "");
    GLIB_WriteStringList(narrow, {L"x", L"y"});
    EXPECT_EQ(narrow.str(), "x, y");
    std::wostringstream wide;
    GLIB_WriteStringList(wide, {L"\u20ac", L"z"});
    EXPECT_EQ(wide.str(), L"\u20ac, z");
}

TEST(GLIB_ExceptionMessage, CarriesACopyAndDescribesItsMessage)
{
    GLIB_ExceptionMessage message(GLIB_Exception(1464021, "There is no color params defined.", "f.cpp", 3));
    EXPECT_EQ(message.Describe(), "There is no color params defined.");
    EXPECT_EQ(message.GetException().GetCode(), 1464021);
    EXPECT_EQ(GLIB_ExceptionMessage(GLIB_Exception()).Describe(), "");
}
