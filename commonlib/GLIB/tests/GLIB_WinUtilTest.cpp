#include "GLIB/GLIB_Exception.h"
#include "GLIB/GLIB_WinUtil.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace {

std::string Convert(const std::wstring& path, std::size_t size = 260)
{
    std::string buffer(size, '#');
    GLIB_PathToMultiByte(buffer.data(), path.c_str(), size);
    return buffer.c_str();
}

TEST(GLIB_WinUtil, PathsConvertComponentByComponent)
{
    const struct {
        std::wstring path;
        std::string narrow;
    } cases[] = {
        {L"/docs/a.pdf", "/docs/a.pdf"},
        {L"docs/sub/a.pdf", "docs/sub/a.pdf"},
        {L"/", "/"},
        {L"/caf\u00e9/\u20ac.pdf", "/caf\xC3\xA9/\xE2\x82\xAC.pdf"},
        {L"/\U0001F600", "/\xF0\x9F\x98\x80"},
        // A byte of a name that is not UTF-8 travels as 0xDC00 + byte.
        {std::wstring(L"/a") + wchar_t(0xDCE9), "/a\xE9"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Convert(c.path), c.narrow);
    // The other argument order gives the same.
    char buffer[32];
    GLIB_PathToMultiByte(L"/x/y", buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "/x/y");
}

TEST(GLIB_WinUtil, PathTextRoundTripsEveryByte)
{
    std::string bytes;
    for (int b = 1; b < 256; ++b)
        bytes.push_back(static_cast<char>(b));
    bytes += "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xC0\x80\xED\xA0\x80"; // valid, then overlong and surrogate forms
    std::string back;
    ASSERT_TRUE(GLIB_WideToPath(GLIB_PathToWide(bytes), back));
    EXPECT_EQ(back, bytes);
    EXPECT_EQ(GLIB_PathToWide("\xC3\xA9"), L"\u00e9");
    EXPECT_EQ(GLIB_PathToWide("\xC0\x80"), (std::wstring{wchar_t(0xDCC0), wchar_t(0xDC80)}));
}

TEST(GLIB_WinUtil, PathsThatCannotBeConvertedThrowAndAreNeverCut)
{
    const std::wstring bad = std::wstring(L"/dir/a") + wchar_t(0xD800) + L"/b";
    try {
        Convert(bad);
        ADD_FAILURE();
    } catch (const GLIB_Exception& e) {
        EXPECT_EQ(e.GetCode(), 1125006);
        EXPECT_EQ(e.GetNarrowMessage(), "FindFirstFileW() failed");
        EXPECT_EQ(e.GetParameter(0), bad);
        EXPECT_EQ(e.GetParameter(1), bad.substr(0, 7));
    }

    std::string buffer(8, '#');
    try {
        GLIB_PathToMultiByte(buffer.data(), L"/abc/defgh", buffer.size());
        ADD_FAILURE();
    } catch (const GLIB_Exception& e) {
        EXPECT_EQ(e.GetCode(), 1125006);
        EXPECT_EQ(e.GetNarrowMessage(), "WideCharToMultiByte() failed");
        EXPECT_EQ(e.GetParameter(1), L"defgh");
    }
    EXPECT_STREQ(buffer.c_str(), "/abc/"); // what was converted, never a cut name
    EXPECT_EQ(Convert(L"/abc/defg", 10), "/abc/defg");
}

TEST(GLIB_WinUtil, ErrorTexts)
{
    EXPECT_EQ(GLIB_GetWin32ErrorString(ENOENT), "No such file or directory (code: 2)");
    EXPECT_EQ(GLIB_GetWin32ErrorStringWide(ENOSPC), L"No space left on device (code: 28)");
    EXPECT_EQ(GLIB_GetWin32ErrorString(123456), "The error string could not be translated (code: 123456)");
    EXPECT_EQ(GLIB_GetWin32ErrorString(-1), "The error string could not be translated (code: -1)");
}

TEST(GLIB_WinUtil, AnsiBufferConversions)
{
    wchar_t wide[8];
    EXPECT_EQ(GLIB_AnsiToWide(wide, "ab\x80", 8), 4);
    EXPECT_EQ(std::wstring(wide), L"ab\u20ac");
    EXPECT_EQ(GLIB_AnsiToWide(nullptr, "abc", 0), 4); // size needed
    EXPECT_EQ(GLIB_AnsiToWide(wide, "abcdefghij", 8), 0);
    EXPECT_EQ(GLIB_AnsiToWide(wide, nullptr, 8), 0);

    char narrow[8];
    EXPECT_EQ(GLIB_WideToAnsi(L"a\u20ac\u4e00", narrow, 8), 4);
    EXPECT_EQ(std::string(narrow), "a\x80?");
    EXPECT_EQ(GLIB_WideToAnsi(L"abc", nullptr, 0), 4);
    EXPECT_EQ(GLIB_WideToAnsi(L"abcdefghij", narrow, 8), 0);
}

} // namespace
