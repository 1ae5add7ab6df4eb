// Number text: writing and reading reals and integers.

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "GLOB/GLOB_NumberText.h"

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
