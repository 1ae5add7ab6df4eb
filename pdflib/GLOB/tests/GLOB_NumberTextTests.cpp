// Number text: writing and reading reals and integers.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "GLOB/writer/GLOB_NumberText.h"

namespace {

std::string FormatReal(double value)
{
    char buffer[GLOB_FormatRealMax];
    return std::string(buffer, static_cast<size_t>(GLOB_FormatReal(value, buffer)));
}

std::string FormatInteger(int32_t value)
{
    char buffer[GLOB_FormatIntegerMax];
    return std::string(buffer, static_cast<size_t>(GLOB_FormatInteger(value, buffer)));
}

TEST(NumberText, FormatReal)
{
    const std::pair<double, const char*> rows[] = {
        {0.0, "0"},          {0.000004, "0"},       {-0.000004, "0"},      {1000.75, "1000.75"},
        {3.0, "3"},          {0.125, "0.125"},      {-0.5, "-0.5"},        {100000.0, "100000"},
        {0.5, "0.5"},        {0.05, "0.05"},        {100000.5, "100000.5"}, {-1.25, "-1.25"},
        {0.00001, "0.00001"}, {123.456789, "123.45679"}, {2.000004, "2"}, {1.999996, "2"},
        {2147483647.0, "2147483647"},
        // Beyond the range: the nearest number that fits.
        {1e300, "2147483647"}, {-3e10, "-2147483647"},
    };
    for (const auto& [value, text] : rows)
        EXPECT_EQ(FormatReal(value), text) << value;
}

TEST(NumberText, FormatInteger)
{
    EXPECT_EQ(FormatInteger(0), "0");
    EXPECT_EQ(FormatInteger(-17), "-17");
    EXPECT_EQ(FormatInteger(INT32_MAX), "2147483647");
    EXPECT_EQ(FormatInteger(INT32_MIN), "-2147483648");
}

// Every digit count and digit pair of the whole part and every place of the
// fraction, against the C library's own text. The fractions are exact binary
// ones, so the library's rounding and the writer's cut at five places agree.
TEST(NumberText, FormatDigitCountsAndPlacesAsPrintfDoes)
{
    std::vector<uint32_t> wholes = {0u, 2147483646u};
    for (uint32_t pair = 0; pair < 100; ++pair)
        wholes.push_back(pair * 10101u);  // every digit pair, thrice
    for (uint32_t p = 1; p <= 1000000000u; p *= 10) {
        wholes.push_back(p - 1);
        wholes.push_back(p);
        wholes.push_back(p + p / 2);
        if (p == 1000000000u)
            break;
    }
    const double fractions[] = {0.0, 0.5, 0.25, 0.125, 0.0625, 0.03125, 0.96875, 0.40625};
    for (const uint32_t whole : wholes) {
        const int32_t asInteger = static_cast<int32_t>(whole);
        EXPECT_EQ(FormatInteger(asInteger), std::to_string(asInteger));
        EXPECT_EQ(FormatInteger(-asInteger), std::to_string(-asInteger));
        for (const double fraction : fractions)
            for (const double sign : {1.0, -1.0}) {
                const double value = sign * (whole + fraction);
                char expected[64];
                std::snprintf(expected, sizeof expected, "%.5f", value);
                std::string text = expected;
                text.erase(text.find_last_not_of('0') + 1);
                if (text.back() == '.')
                    text.pop_back();
                if (text == "-0")
                    text = "0";
                EXPECT_EQ(FormatReal(value), text) << value;
                // Nothing is written past the count.
                char buffer[GLOB_FormatRealMax + 4];
                std::fill(std::begin(buffer), std::end(buffer), '#');
                const int count = GLOB_FormatReal(value, buffer);
                EXPECT_TRUE(std::all_of(buffer + count, std::end(buffer), [](char c) { return c == '#'; })) << value;
            }
    }
}

TEST(NumberText, ParseReal)
{
    const std::pair<const char*, double> rows[] = {
        {"12abc", 12.0},        {"1e3", 1.0},           {"-.5", -0.5},    {"", 0.0},
        {"3.1415926", 3.141593}, {"+7", 7.0},           {"0.9999996", 1.0}, {"0.9999994", 0.999999},
        {" 1", 0.0},            {"-0", 0.0},            {"2.50", 2.5},
        // Long digit runs keep their value instead of wrapping around.
        {"12345678901.5", 12345678901.5}, {"99999999999999999999", 1e20},
    };
    for (const auto& [text, value] : rows)
        EXPECT_DOUBLE_EQ(GLOB_ParseReal(text), value) << '"' << text << '"';
}

TEST(NumberText, ParseIntegerStopsAtTheRangeEnds)
{
    const std::pair<const char*, int32_t> rows[] = {
        {"-42x", -42},          {"abc", 0},          {"+12", 12},     {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN}, {"2147483648", INT32_MAX}, {"99999999999999999999", INT32_MAX},
        {"-99999999999", INT32_MIN},
    };
    for (const auto& [text, value] : rows)
        EXPECT_EQ(GLOB_ParseInteger(text), value) << text;
}

}  // namespace
