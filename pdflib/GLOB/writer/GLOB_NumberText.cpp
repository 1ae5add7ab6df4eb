#include "GLOB/writer/GLOB_NumberText.h"

#include <cmath>

namespace {

// "00" to "99": two digits a step.
constexpr char kDigitPairs[] =
    "0001020304050607080910111213141516171819"
    "2021222324252627282930313233343536373839"
    "4041424344454647484950515253545556575859"
    "6061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

constexpr uint32_t kPowersOfTen[10] = {1u,      10u,      100u,      1000u,      10000u,
                                       100000u, 1000000u, 10000000u, 100000000u, 1000000000u};

// Writes the value's last `count` digits, the last one at end[-1].
void WriteDigitsBackwards(uint32_t value, int count, char* end)
{
    for (; count >= 2; count -= 2) {
        const uint32_t pair = value % 100;
        value /= 100;
        end -= 2;
        end[0] = kDigitPairs[2 * pair];
        end[1] = kDigitPairs[2 * pair + 1];
    }
    if (count == 1)
        end[-1] = static_cast<char>('0' + value % 10);
}

// Writes an unsigned value in decimal; returns the count.
int WriteDigits(uint32_t value, char* out)
{
    int n = 1;
    while (n < 10 && value >= kPowersOfTen[n])
        ++n;
    WriteDigitsBackwards(value, n, out + n);
    return n;
}

}  // namespace

int GLOB_FormatReal(double value, char* buffer)
{
    if (std::isnan(value) || (value > -0.000005 && value < 0.000005)) {
        buffer[0] = '0';
        return 1;
    }
    int n = 0;
    if (value < 0) {
        buffer[n++] = '-';
        value = -value;
    }
    value += 0.000005;
    constexpr double kLimit = 2147483647.0;
    uint32_t whole;
    uint32_t fraction;
    if (value >= kLimit + 1.0) {
        whole = static_cast<uint32_t>(kLimit);
        fraction = 0;
    } else {
        whole = static_cast<uint32_t>(value);
        fraction = static_cast<uint32_t>((value - whole) * 100000.0);
        if (fraction > 99999)
            fraction = 99999;
    }
    n += WriteDigits(whole, buffer + n);
    if (fraction == 0)
        return n;
    buffer[n++] = '.';
    // Five places less the trailing zeros (the fraction is not 0, so one
    // digit stays); leading zeros are written.
    int places = 5;
    while (fraction % 10 == 0) {
        fraction /= 10;
        --places;
    }
    WriteDigitsBackwards(fraction, places, buffer + n + places);
    return n + places;
}

int GLOB_FormatInteger(int32_t value, char* buffer)
{
    int n = 0;
    uint32_t magnitude = static_cast<uint32_t>(value);
    if (value < 0) {
        buffer[n++] = '-';
        magnitude = 0u - magnitude;
    }
    return n + WriteDigits(magnitude, buffer + n);
}

double GLOB_ParseReal(const char* text)
{
    const char* p = text;
    double sign = 1.0;
    if (*p == '-' || *p == '+') {
        if (*p == '-')
            sign = -1.0;
        ++p;
    }
    // The integer part is accumulated as a double, so long digit runs keep
    // their value instead of wrapping.
    double whole = 0.0;
    while (*p >= '0' && *p <= '9')
        whole = whole * 10.0 + (*p++ - '0');
    uint32_t fraction = 0;
    int digits = 0;
    if (*p == '.') {
        ++p;
        while (digits < 6 && *p >= '0' && *p <= '9') {
            fraction = fraction * 10 + static_cast<uint32_t>(*p++ - '0');
            ++digits;
        }
        if (digits == 6 && *p >= '5' && *p <= '9')
            ++fraction;
    }
    static const double kScale[] = {1.0, 10.0, 100.0, 1000.0, 10000.0, 100000.0, 1000000.0};
    return sign * (whole + fraction / kScale[digits]);
}

double GLOB_ParseReal(const std::string& text)
{
    return GLOB_ParseReal(text.c_str());
}

int32_t GLOB_ParseInteger(const char* text)
{
    const char* p = text;
    bool negative = false;
    if (*p == '-' || *p == '+') {
        negative = *p == '-';
        ++p;
    }
    // Accumulated as a magnitude that stops at the range's end.
    const int64_t limit = negative ? 2147483648LL : 2147483647LL;
    int64_t magnitude = 0;
    while (*p >= '0' && *p <= '9') {
        magnitude = magnitude * 10 + (*p++ - '0');
        if (magnitude > limit)
            magnitude = limit;
    }
    return static_cast<int32_t>(negative ? -magnitude : magnitude);
}

int32_t GLOB_ParseInteger(const std::string& text)
{
    return GLOB_ParseInteger(text.c_str());
}
