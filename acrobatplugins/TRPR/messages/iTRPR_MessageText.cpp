#include "TRPR/messages/iTRPR_MessageText.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <limits>
#include <vector>

std::string iTRPR_FormatText(std::size_t size, const char* format, ...)
{
    if (size == 0)
        return std::string();
    std::vector<char> buffer(size, '\0');
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer.data(), size, format, args);
    va_end(args);
    if (n < 0)
        return std::string();
    return std::string(buffer.data());
}

std::int32_t iTRPR_WholeNumber(double value)
{
    if (std::isnan(value))
        return 0;
    constexpr double kLow = static_cast<double>(std::numeric_limits<std::int32_t>::min());
    constexpr double kHigh = static_cast<double>(std::numeric_limits<std::int32_t>::max());
    if (value <= kLow)
        return std::numeric_limits<std::int32_t>::min();
    if (value >= kHigh)
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value);
}
