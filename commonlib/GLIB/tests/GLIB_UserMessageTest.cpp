// Messages of operator reports and caught exceptions, and list output.

#include "GLIB/GLIB_Callback.h"
#include "GLIB/GLIB_ExceptionMessage.h"
#include "GLIB/GLIB_MessageTarget.h"
#include "GLIB/GLIB_New.h"
#include "GLIB/GLIB_Observable.h"
#include "GLIB/GLIB_StringListOutput.h"
#include "GLIB/GLIB_UserMessage.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

TEST(UserMessageTest, DescribesCodeAndParameters)
{
    const struct {
        int code;
        GLIB_WStringList parameters;
        const char* expected;
    } rows[] = {
        {1234, {}, "Message ID = 1234. Parameters: "},
        {7, {L"a", L"b"}, "Message ID = 7. Parameters: a, b"},
        {7, {L"a", L"", L"b"}, "Message ID = 7. Parameters: a, , b"},
        // Narrowed to Windows-1252: the euro sign is byte 0x80, a Cyrillic letter has no byte.
        {-3, {L"\u20AC", L"\u0416"}, "Message ID = -3. Parameters: \x80, ?"},
    };
    for (const auto& row : rows) {
        const GLIB_UserMessage message(row.code, row.parameters);
        EXPECT_EQ(message.Describe(), row.expected);
        EXPECT_EQ(message.GetId(), row.code);
        EXPECT_EQ(message.GetParameters(), row.parameters);
    }
    EXPECT_EQ(GLIB_UserMessage(5).GetParameters(), GLIB_WStringList{});
}

TEST(UserMessageTest, NarrowParametersAreWidenedInOrder)
{
    const GLIB_UserMessage message(9, GLIB_StringList{"first", "\x80uro", ""});
    EXPECT_EQ(message.GetParameters(), (GLIB_WStringList{L"first", L"\u20ACuro", L""}));
}

TEST(UserMessageTest, ExceptionMessageCarriesACopy)
{
    GLIB_Exception exception(1151027, "A preference has an invalid value.", "file.cpp", 12);
    exception.SetParameter(1u, "x");
    const GLIB_ExceptionMessage message(exception);
    exception.SetParameter(1u, "changed later");
    const GLIB_Exception carried = message.GetException();
    EXPECT_EQ(carried.GetCode(), 1151027);
    EXPECT_EQ(carried.GetParameter(1), L"x");
    EXPECT_EQ(carried.GetLine(), 12);
    EXPECT_EQ(message.Describe(), "A preference has an invalid value.");
    EXPECT_EQ(GLIB_ExceptionMessage(GLIB_Exception()).Describe(), "");
}

TEST(UserMessageTest, StringListOutput)
{
    std::ostringstream narrow;
    GLIB_WriteStringList(narrow, GLIB_WStringList{}) << "|";
    GLIB_WriteStringList(narrow, GLIB_WStringList{L"one"}) << "|";
    GLIB_WriteStringList(narrow, GLIB_WStringList{L"a", L"", L"\u00E9"});
    EXPECT_EQ(narrow.str(), "|one|a, , \xE9");

    std::wostringstream wide;
    GLIB_WriteStringList(wide, GLIB_WStringList{L"a", L"\u0416"});
    EXPECT_EQ(wide.str(), L"a, \u0416");
}

// Both messages reach a receiver registered for exactly their class.
struct Reporter : GLIB_Observable
{
    void Send(const GLIB_Message& m) { GetDispatcher().Send(m); }
};

struct Listener : GLIB_MessageTarget
{
    std::string seen;
    void OnUser(const GLIB_UserMessage& m) { seen += "user " + std::to_string(m.GetId()) + ";"; }
    void OnException(const GLIB_ExceptionMessage& m)
    {
        seen += "exception " + std::to_string(m.GetException().GetCode()) + ";";
    }
};

TEST(UserMessageTest, TravelsThroughDispatch)
{
    Reporter reporter;
    Listener listener;
    reporter.AddCallback(GLIB_NEW GLIB_Callback<Listener, GLIB_UserMessage>(&listener, &Listener::OnUser));
    reporter.AddCallback(
        GLIB_NEW GLIB_Callback<Listener, GLIB_ExceptionMessage>(&listener, &Listener::OnException));
    reporter.Send(GLIB_UserMessage(42));
    reporter.Send(GLIB_ExceptionMessage(GLIB_Exception(1206003, "Cancel Requested", "f", 1)));
    EXPECT_EQ(listener.seen, "user 42;exception 1206003;");
}

}  // namespace
