#include "GLIB/GLIB_OStringStream.h"
#include "GLIB/GLIB_TextConversion.h"
#include "GLIB/GLIB_WOStringStream.h"

#include <gtest/gtest.h>

namespace {

TEST(TextConversion, Windows1252BothWays)
{
    // Every byte survives a round trip, including the five bytes the code
    // page leaves undefined.
    std::string all;
    for (int b = 1; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    EXPECT_EQ(GLIB_WideToNarrow(GLIB_NarrowToWide(all)), all);

    const std::pair<const char*, const wchar_t*> cases[] = {
        {"\x80", L"\u20AC"}, {"\x8A\x9F", L"\u0160\u0178"}, {"\x93q\x94", L"\u201Cq\u201D"},
        {"\xE9\xFF", L"\u00E9\u00FF"}, {"\x81", L"\u0081"}};
    for (const auto& [narrow, wide] : cases)
    {
        EXPECT_EQ(GLIB_NarrowToWide(narrow), wide);
        EXPECT_EQ(GLIB_WideToNarrow(wide), narrow);
    }
}

TEST(TextConversion, UnmappableAndComposedCharacters)
{
    const std::pair<const wchar_t*, const char*> cases[] = {
        {L"a\u4E2Db", "a?b"},
        {L"\u0100", "?"},
        {L"e\u0301", "\xE9"},        // composed where the code page has the letter
        {L"S\u030C", "\x8A"},
        {L"q\u0301", "q?"},          // no precomposed form: the mark stands alone
        {L"\xD83D\xDE00!", "?!"},     // a surrogate pair is one character
        {L"\U0001F600", "?"},
    };
    for (const auto& [wide, narrow] : cases)
        EXPECT_EQ(GLIB_WideToNarrow(wide), narrow);
}

TEST(TextConversion, EmbeddedZeroAndNullPointers)
{
    EXPECT_EQ(GLIB_NarrowToWide(std::string("ab\0cd", 5)), L"ab");
    EXPECT_EQ(GLIB_WideToNarrow(std::wstring(L"ab\0cd", 5)), "ab");
    EXPECT_EQ(GLIB_NarrowToWide(static_cast<const char*>(nullptr)), L"");
    EXPECT_EQ(GLIB_WideToNarrow(static_cast<const wchar_t*>(nullptr)), "");
    std::wstring out = L"old";
    GLIB_StringToWide("new", out);
    EXPECT_EQ(out, L"new");
    std::string narrow = "old";
    GLIB_WStringToNarrow(L"\u20AC", narrow);
    EXPECT_EQ(narrow, "\x80");
}

TEST(TextConversion, BoundedConversions)
{
    wchar_t wide[4] = {L'x', L'x', L'x', L'x'};
    const wchar_t* empty = GLIB_MultiByteToWide(wide, "abc", 0);
    EXPECT_STREQ(empty, L"");
    EXPECT_NE(empty, wide);
    EXPECT_EQ(wide[0], L'x');
    EXPECT_STREQ(GLIB_MultiByteToWide(wide, "abcdef", 4), L"abc");
    EXPECT_STREQ(GLIB_MultiByteToWide(wide, "\x80", 4), L"\u20AC");
    EXPECT_STREQ(GLIB_MultiByteToWide(wide, nullptr, 4), L"");

    char narrow[3] = {'x', 'x', 'x'};
    EXPECT_STREQ(GLIB_WideToMultiByte(narrow, L"abc", 0), "");
    EXPECT_EQ(narrow[0], 'x');
    EXPECT_STREQ(GLIB_WideToMultiByte(narrow, L"\u4E2Dbc", 3), "?b");
}

TEST(TextConversion, StreamHelpers)
{
    GLIB_OStringStream narrow;
    GLIB_WriteWideCString(narrow, nullptr);
    GLIB_WriteWideString(narrow, L"");
    GLIB_WriteWideString(GLIB_WriteWideCString(narrow, L"\u20AC"), L"x") << 5;
    EXPECT_EQ(narrow.str(), "\x80x5");

    GLIB_WOStringStream wide;
    GLIB_WriteCStringWide(wide, nullptr);
    GLIB_WriteStringWide(GLIB_WriteCStringWide(wide, "\xE9"), "y") << 6;
    EXPECT_EQ(wide.str(), L"\u00E9y6");
}

} // namespace
