#include "GLIB/GLIB_StringUtils.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

TEST(StringUtils, Utf16ToUtf8)
{
    char out[16];
    const std::pair<std::u16string, std::string> cases[] = {
        {u"A\u00E9", "A\xC3\xA9"},
        {u"\u20AC", "\xE2\x82\xAC"},
        {u"\xD83D\xDE00", "\xF0\x9F\x98\x80"},
        {u"\xDC00", "\xED\xB0\x80"}, // a lone low surrogate is encoded as it is
    };
    for (const auto& [utf16, utf8] : cases)
    {
        EXPECT_EQ(GLIB_Utf16ToUtf8(utf16.c_str(), out, sizeof out), utf8.size());
        EXPECT_EQ(std::string(out), utf8);
    }
    // A character that does not fit is left out whole.
    EXPECT_EQ(GLIB_Utf16ToUtf8(u"\xD83D\xDE00", out, 4), 0u);
    EXPECT_STREQ(out, "");
    EXPECT_EQ(GLIB_Utf16ToUtf8(u"ab\u20AC", out, 5), 2u);
    EXPECT_STREQ(out, "ab");
    // A cut surrogate pair spoils the whole text.
    EXPECT_EQ(GLIB_Utf16ToUtf8(u"ab\xD83D", out, sizeof out), 0u);
    EXPECT_STREQ(out, "");
    out[0] = 'x';
    EXPECT_EQ(GLIB_Utf16ToUtf8(u"a", out, 0), 0u);
    EXPECT_EQ(out[0], 'x');
    EXPECT_EQ(GLIB_Utf16ToUtf8(static_cast<const char16_t*>(nullptr), out, 4), 0u);
    EXPECT_STREQ(out, "");
    // Wide text holds whole code points.
    EXPECT_EQ(GLIB_Utf16ToUtf8(L"\U0001F600", out, sizeof out), 4u);
    EXPECT_EQ(std::string(out), "\xF0\x9F\x98\x80");
}

TEST(StringUtils, Utf8ToUtf16)
{
    char16_t out[8];
    EXPECT_EQ(GLIB_Utf8ToUtf16("\xE2\x82\xAC", out, 8), 1u);
    EXPECT_EQ(out[0], 0x20AC);
    EXPECT_EQ(GLIB_Utf8ToUtf16("a\xF0\x9F\x98\x80", out, 8), 3u);
    EXPECT_EQ(std::u16string(out), u"a\xD83D\xDE00");
    // No room for the pair: the conversion stops before it.
    EXPECT_EQ(GLIB_Utf8ToUtf16("a\xF0\x9F\x98\x80", out, 3), 1u);
    EXPECT_EQ(std::u16string(out), u"a");
    // A continuation byte as lead stands for itself.
    EXPECT_EQ(GLIB_Utf8ToUtf16("\x85", out, 8), 1u);
    EXPECT_EQ(out[0], 0x85);

    const char* malformed[] = {"\xE2\x82", "a\xC3(", "\xF7\xBF\xBF\xBF"};
    for (const char* text : malformed)
    {
        EXPECT_EQ(GLIB_Utf8ToUtf16(text, out, 8), 0u) << text;
        EXPECT_EQ(out[0], 0);
    }
    wchar_t wide[4];
    EXPECT_EQ(GLIB_Utf8ToUtf16("\xF0\x9F\x98\x80", wide, 4), 1u);
    EXPECT_EQ(wide[0], static_cast<wchar_t>(0x1F600));
}

TEST(StringUtils, BoundedFormattingAndCopies)
{
    char buffer[4];
    EXPECT_EQ(GLIB_Snprintf(buffer, 4, "%s", "abcd"), -1);
    EXPECT_STREQ(buffer, "abc");
    EXPECT_EQ(GLIB_Snprintf(buffer, 4, "%d", 123), 3);
    EXPECT_STREQ(buffer, "123");
    EXPECT_EQ(GLIB_Snprintf(nullptr, 4, "x"), -1);

    wchar_t wide[4];
    EXPECT_EQ(GLIB_Snwprintf(wide, 4, L"%ls", L"abcd"), -1);
    EXPECT_STREQ(wide, L"abc");
    EXPECT_EQ(GLIB_Snwprintf(wide, 4, L"%d", 12), 2);
    EXPECT_STREQ(wide, L"12");

    char target[6] = "xxxxx";
    char* empty = GLIB_Strncpy(target, "abc", 0);
    EXPECT_STREQ(empty, "");
    EXPECT_NE(empty, target);
    EXPECT_STREQ(target, "xxxxx");
    EXPECT_EQ(GLIB_Strncpy(target, "abcdefgh", 6), target);
    EXPECT_STREQ(target, "abcde");
    GLIB_Strncpy(target, "ab", 6);
    EXPECT_STREQ(GLIB_Strncat(target, "cdefg", 6), "abcde");

    wchar_t wtarget[6];
    wchar_t* end = GLIB_Wcsncpy(wtarget, L"abc", 6);
    EXPECT_EQ(end, wtarget + 3);
    EXPECT_STREQ(GLIB_Wcsncat(wtarget, L"defg", 6), L"abcde");
    GLIB_Wcsncpy(wtarget, L"a", 6);
    EXPECT_STREQ(GLIB_WcsncatNarrow(wtarget, "\x80", 6), L"a\u20AC");
    GLIB_Strncpy(target, "a", 6);
    EXPECT_STREQ(GLIB_StrncatWide(target, L"\u4E2D", 6), "a?");

    char* copy = GLIB_StrDup("dup");
    EXPECT_STREQ(copy, "dup");
    std::free(copy);
}

TEST(StringUtils, FormatDouble)
{
    struct Case
    {
        double value;
        int decimals;
        std::size_t size;
        const char* text;
    };
    const Case cases[] = {
        {2.5, 3, 16, "2.5"},   {3.0, 3, 16, "3"},      {0.0, 3, 16, "0"},   {0.5, 3, 16, ".5"},
        {-0.125, 3, 16, "-.125"}, {0.05, 3, 16, ".05"}, {12.3456, 2, 16, "12.35"}, {7.6, 0, 16, "8"},
        {-0.0001, 3, 16, "0"}, {1234.5, 1, 4, "123"},  {1.25, 2, 4, "1.2"},
    };
    for (const Case& c : cases)
    {
        char buffer[16];
        EXPECT_STREQ(GLIB_FormatDouble(c.value, c.decimals, buffer, c.size), c.text) << c.value;
    }
}

TEST(StringUtils, CaseComparisonAndShape)
{
    EXPECT_EQ(GLIB_StrICmp("Hello", "hELLO"), 0);
    EXPECT_LT(GLIB_StrICmp("abc", "ABD"), 0);
    EXPECT_EQ(GLIB_StrICmp("a", "ab"), -'b');
    // Only A-Z fold; bytes compare as signed values.
    EXPECT_NE(GLIB_StrICmp("\xC9", "\xE9"), 0);
    EXPECT_GT(GLIB_StrICmp("a", "\xE9"), 0);
    EXPECT_EQ(GLIB_StringICmp("", std::string()), 0);

    char text[] = "MiXeD 1";
    EXPECT_STREQ(GLIB_ToUpperInPlace(text), "MIXED 1");
    EXPECT_STREQ(GLIB_ToLowerInPlace(text), "mixed 1");
    EXPECT_STREQ(GLIB_StrReverse(text), "1 dexim");
    EXPECT_EQ(GLIB_ToUpper("abc def ghi jkl mno"), "ABC DEF GHI JKL MNO");
    EXPECT_EQ(GLIB_WToLower(L"ABC"), L"abc");

    EXPECT_EQ(GLIB_Trim("   "), "");
    EXPECT_EQ(GLIB_Trim("\tx\n"), "x");
    EXPECT_EQ(GLIB_Trim("\x01 a b \x7F"), "a b");
    EXPECT_EQ(GLIB_WTrim(L" \u0007y z\r"), L"y z");

    EXPECT_TRUE(GLIB_IsEmpty(nullptr));
    EXPECT_TRUE(GLIB_IsEmpty(""));
    EXPECT_FALSE(GLIB_IsEmptyWide(L"a"));
}

TEST(StringUtils, WideCaseKeepsWholeUnits)
{
    wchar_t text[] = L"a\u00E9";
    const char* previous = std::setlocale(LC_CTYPE, nullptr);
    const std::string saved = previous ? previous : "C";
    std::setlocale(LC_CTYPE, "C");
    GLIB_WToUpperInPlace(text);
    EXPECT_STREQ(text, L"A\u00E9");
    if (std::setlocale(LC_CTYPE, "C.UTF-8"))
    {
        GLIB_WToUpperInPlace(text);
        EXPECT_STREQ(text, L"A\u00C9");
        GLIB_WToLowerInPlace(text);
        EXPECT_STREQ(text, L"a\u00E9");
    }
    std::setlocale(LC_CTYPE, saved.c_str());
}

TEST(StringUtils, Split)
{
    const std::pair<const char*, GLIB_StringArray> cases[] = {
        {"", {}},
        {"a/b", {"a", "b"}},
        {"a/", {"a", ""}},
        {"/a", {"", "a"}},
        {"a//b", {"a", "", "b"}},
        {"abc", {"abc"}},
        {"/", {"", ""}},
    };
    for (const auto& [text, pieces] : cases)
        EXPECT_EQ(GLIB_SplitString(text, '/'), pieces) << text;
    EXPECT_EQ(GLIB_SplitWString(L"x,y", L','), (GLIB_WStringArray{L"x", L"y"}));
}

TEST(StringUtils, Hex)
{
    unsigned char bytes[4] = {0, 0, 0, 0};
    EXPECT_EQ(GLIB_HexToBytes("ABC", bytes, 4), 2u);
    EXPECT_EQ(bytes[0], 0xAB);
    EXPECT_EQ(bytes[1], 0xC0);
    EXPECT_EQ(GLIB_HexToBytes("0a1F", bytes, 4), 2u);
    EXPECT_EQ(GLIB_BytesToHex(bytes, 2), "0A1F");
    EXPECT_EQ(GLIB_HexToBytes("5g", bytes, 4), 0u);
    EXPECT_EQ(bytes[0], 0x50); // what was written before the bad digit stays
    EXPECT_EQ(GLIB_HexToBytes("010203", bytes, 2), 0u); // buffer too small: nothing written
    EXPECT_EQ(bytes[0], 0x50);
    const unsigned char all[] = {0x00, 0x7F, 0x80, 0xFF};
    EXPECT_EQ(GLIB_BytesToHex(all, 4), "007F80FF");
}

TEST(StringUtils, RomanNumerals)
{
    const std::pair<int, const char*> cases[] = {
        {0, ""},     {1, "I"},    {4, "IV"},     {9, "IX"},           {14, "XIV"},   {40, "XL"},
        {90, "XC"},  {400, "CD"}, {950, "CML"}, {1994, "MCMXCIV"}, {4000, "MMMM"}, {4999, "MMMMCMXCIX"},
        {5000, ""},  {-3, ""}};
    for (const auto& [number, text] : cases)
    {
        char buffer[16];
        EXPECT_STREQ(GLIB_FormatRoman(number, buffer, sizeof buffer), text) << number;
    }
    char small[4];
    EXPECT_STREQ(GLIB_FormatRoman(1994, small, sizeof small), "MCM");
}

TEST(StringUtils, LetterLabels)
{
    const std::pair<int, const char*> repeated[] = {{0, ""}, {1, "A"}, {26, "Z"}, {27, "AA"}, {28, "BB"}, {53, "AAA"}};
    for (const auto& [number, text] : repeated)
    {
        char buffer[8];
        EXPECT_STREQ(GLIB_LetterLabel(number, buffer, sizeof buffer), text) << number;
    }
    char small[3];
    EXPECT_STREQ(GLIB_LetterLabel(79, small, sizeof small), "AA");

    const std::pair<int, const char*> bijective[] = {{0, ""},     {1, "A"},     {26, "Z"},        {27, "AA"},
                                                     {28, "AB"}, {702, "ZZ"}, {703, "AAA"}, {18279, "AAAA"},
                                                     {321272407, "AAAAAAA"}};
    for (const auto& [number, text] : bijective)
    {
        char buffer[16];
        EXPECT_STREQ(GLIB_FormatLetters(number, buffer, sizeof buffer), text) << number;
    }
}

} // namespace
