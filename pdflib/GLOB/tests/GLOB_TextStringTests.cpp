// PDF text strings to and from wide text, their comparison, and matrices.

#include <gtest/gtest.h>

#include <string>

#include "GLOB/GLOB_Doc.h"
#include "GLOB/GLOB_ObjectFactory.h"
#include "GLOB/GLOB_TextString.h"

namespace {

std::string Bytes(const char* text, size_t size) { return std::string(text, size); }

TEST(TextString, FromAndToWide)
{
    EXPECT_EQ(GLOB_TextStringFromWide(static_cast<const wchar_t*>(nullptr)), "");
    EXPECT_EQ(GLOB_TextStringFromWide(L""), "");
    EXPECT_EQ(GLOB_TextStringFromWide(L"AB"), Bytes("\xFE\xFF\x00" "A\x00" "B", 6));
    EXPECT_EQ(GLOB_TextStringFromWide(L"\u20AC"), Bytes("\xFE\xFF\x20\xAC", 4));
    // Beyond the basic plane: a surrogate pair.
    EXPECT_EQ(GLOB_TextStringFromWide(L"\U0001F600"), Bytes("\xFE\xFF\xD8\x3D\xDE\x00", 6));

    EXPECT_EQ(GLOB_TextStringToWide(Bytes("\xFE\xFF\x00" "A\xD8\x3D\xDE\x00", 8)), L"A\U0001F600");
    EXPECT_EQ(GLOB_TextStringToWide(Bytes("\xFE\xFF\x00" "A\x00", 5)), L"A");  // odd byte dropped
    EXPECT_EQ(GLOB_TextStringToWide("abc\x80"), L"abc\u20AC");  // Windows-1252
    EXPECT_EQ(GLOB_TextStringToWide("\xFE"), L"\u00FE");
    EXPECT_EQ(GLOB_TextStringToWide(""), L"");
}

TEST(TextString, Comparison)
{
    const struct {
        std::string a, b;
        int sign;
    } rows[] = {
        {"a", "b", -1},
        {"", "a", -1},
        {"\xE9", "a", 1},  // bytes compare unsigned
        {"ab", "ab", 0},
        {"abc", "abd", -1},
        {"ab", "abc", -1},
        {"abd", "abc", 1},
        {Bytes("\xFE\xFF\x00" "a", 4), "a", 0},  // decoded before comparing
        {Bytes("\xFE\xFF\x00" "a\x00" "b", 6), "ab", 0},
        {Bytes("\xFE\xFF\x01\x00", 4), "\xFF\xFF", 1},  // U+0100 after U+00FF, length aside
    };
    for (const auto& row : rows) {
        const int result = GLOB_CompareTextStrings(row.a, row.b);
        EXPECT_EQ((result > 0) - (result < 0), row.sign) << row.a << " / " << row.b;
    }
}

TEST(TextString, Matrices)
{
    const struct {
        const char* text;
        bool matrix;
    } rows[] = {
        {"[1 0 0 1 0 0]", true}, {"[1.5 0 0 -1 2.25 7]", true}, {"[1 0 0 1 0]", false},
        {"[1 0 0 1 0 0 0]", false}, {"[1 0 0 1 0 /x]", false}, {"<< >>", false}, {"6", false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(GLOB_IsMatrix(GLOB_GetDefaultDoc().ParseObject(row.text, 0)), row.matrix) << row.text;
}

}  // namespace
