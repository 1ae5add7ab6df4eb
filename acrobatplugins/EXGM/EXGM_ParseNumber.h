#pragma once
// EXGM_ParseNumber: the number typed into a dialog field as a 16.16 value.
// The text must be one integer or decimal number (a leading minus sign
// allowed, no plus sign, no exponent) with nothing but blanks around it (an
// unterminated string or hexadecimal string after it is no blank);
// only its first 33 characters are looked at, and a text that fills them has
// no end and is refused. Integers beyond the 16.16 range are held at its
// limits. On failure the value is left untouched.

#include <cstdint>

bool EXGM_ParseNumber(const char* text, std::int32_t* value);
// Drops the lexer kept between calls (the plug-in's unload).
void EXGM_ReleaseNumberParser();
