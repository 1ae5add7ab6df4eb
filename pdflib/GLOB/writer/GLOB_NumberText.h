#pragma once
// Number text of PDF syntax, as the object writers and the object dump use it.
// The output buffer is the caller's; no terminating zero is written.

#include <cstdint>
#include <string>

// Room that GLOB_FormatReal and GLOB_FormatInteger need at most.
inline constexpr int GLOB_FormatRealMax = 17;
inline constexpr int GLOB_FormatIntegerMax = 11;

// A real with at most five decimals, trailing zeros dropped, no exponent;
// magnitudes below 0.000005 give "0". Magnitudes of 2^31 and above (and
// values that are not numbers) are written as the nearest number of that
// range, so the text always fits the buffer. Returns the character count.
int GLOB_FormatReal(double value, char* buffer);
// A signed 32-bit integer in decimal. Returns the character count.
int GLOB_FormatInteger(int32_t value, char* buffer);

// Reads an optional sign, digits and up to six fraction digits (rounded at the
// sixth); the first character that does not fit ends the number.
double GLOB_ParseReal(const char* text);
double GLOB_ParseReal(const std::string& text);
// Reads an optional sign and digits; a value beyond the signed 32-bit range
// gives the nearest end of the range.
int32_t GLOB_ParseInteger(const char* text);
int32_t GLOB_ParseInteger(const std::string& text);
