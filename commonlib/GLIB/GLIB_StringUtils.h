#pragma once

#include "GLIB/GLIB_Types.h"

#include <cstdarg>
#include <cstddef>
#include <string>

// Free string functions: UTF-8, bounded copies and formatting into fixed
// buffers (always terminated when the size is at least 1), case, trimming,
// splitting, hexadecimal text and page-label numbering. Sizes count elements
// including the terminator. Narrow text is Windows-1252 bytes; UTF-16 text is
// char16_t; wide text (wchar_t) holds one code point per unit, or UTF-16
// units taken over from a UTF-16 source.

// UTF-8. Returns the number of bytes (units) written without the terminator.
// A character that does not fit ends the conversion at a character boundary;
// malformed input (a cut surrogate pair, a missing continuation byte, a value
// above U+10FFFF) gives an empty text and 0.
std::size_t GLIB_Utf16ToUtf8(const char16_t* text, char* buffer, std::size_t size);
std::size_t GLIB_Utf16ToUtf8(const wchar_t* text, char* buffer, std::size_t size);
std::size_t GLIB_Utf8ToUtf16(const char* text, char16_t* buffer, std::size_t size);
// Code points above U+FFFF take one wchar_t unit.
std::size_t GLIB_Utf8ToUtf16(const char* text, wchar_t* buffer, std::size_t size);

// Bounded formatting: -1 for a null buffer; otherwise the number of
// characters written when it is below size, else -1 (the text is cut).
int GLIB_Snprintf(char* buffer, std::size_t size, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
int GLIB_Vsnprintf(char* buffer, std::size_t size, const char* format, va_list args)
    __attribute__((format(printf, 3, 0)));
int GLIB_Snwprintf(wchar_t* buffer, std::size_t size, const wchar_t* format, ...);
int GLIB_Vsnwprintf(wchar_t* buffer, std::size_t size, const wchar_t* format, va_list args);

// Size 0: a shared empty text, the buffer untouched. Otherwise copies at most
// size - 1 characters; returns the buffer.
char* GLIB_Strncpy(char* buffer, const char* source, std::size_t size);
// As GLIB_Strncpy, but returns the position of the terminator.
wchar_t* GLIB_Wcsncpy(wchar_t* buffer, const wchar_t* source, std::size_t size);
// Appends when the buffer's current length is below size; returns the buffer.
char* GLIB_Strncat(char* buffer, const char* source, std::size_t size);
wchar_t* GLIB_Wcsncat(wchar_t* buffer, const wchar_t* source, std::size_t size);
wchar_t* GLIB_WcsncatNarrow(wchar_t* buffer, const char* source, std::size_t size);
char* GLIB_StrncatWide(char* buffer, const wchar_t* source, std::size_t size);
// A copy on the C heap, released with free(); null for null.
char* GLIB_StrDup(const char* text);

// Fixed-point text with trailing zeros removed and no digit before the point
// when the integer part is 0: 2.5, 3, 0, .5, -.125.
char* GLIB_FormatDouble(double value, int decimals, char* buffer, std::size_t size);

// Byte comparison with A-Z folded to a-z; the difference of the first
// differing pair (bytes taken as signed), 0 when equal.
int GLIB_StrICmp(const char* a, const char* b);
int GLIB_StringICmp(const std::string& a, const std::string& b);

char* GLIB_ToUpperInPlace(char* text);
char* GLIB_ToLowerInPlace(char* text);
wchar_t* GLIB_WToUpperInPlace(wchar_t* text);
wchar_t* GLIB_WToLowerInPlace(wchar_t* text);
// Through the character-type facet of the global locale.
std::string GLIB_ToUpper(const std::string& text);
std::string GLIB_ToLower(const std::string& text);
std::wstring GLIB_WToUpper(const std::wstring& text);
std::wstring GLIB_WToLower(const std::wstring& text);
char* GLIB_StrReverse(char* text);

// Without leading and trailing white space and control characters.
std::string GLIB_Trim(const std::string& text);
std::wstring GLIB_WTrim(const std::wstring& text);

// "a/b" -> a, b; "a/" -> a, ""; "/a" -> "", a; "" -> nothing.
GLIB_StringArray GLIB_SplitString(const std::string& text, char delimiter);
GLIB_WStringArray GLIB_SplitWString(const std::wstring& text, wchar_t delimiter);

bool GLIB_IsEmpty(const char* text);
bool GLIB_IsEmptyWide(const wchar_t* text);

// The value 0 to 15 of one hexadecimal digit of either case; -1 for any
// other character or byte.
int GLIB_HexDigitValue(int c);
// Hexadecimal digits to bytes ("ABC" -> AB C0). Returns the number of bytes,
// or 0 for a too small buffer or a character that is not a digit.
unsigned GLIB_HexToBytes(const std::string& text, unsigned char* buffer, std::size_t size);
// Two upper-case digits per byte.
std::string GLIB_BytesToHex(const unsigned char* bytes, std::size_t count);

// Upper-case Roman numeral of 1 to 4999; empty outside.
char* GLIB_FormatRoman(int number, char* buffer, std::size_t size);
// 1 A, 26 Z, 27 AA, 28 BB, 53 AAA; 0 empty.
char* GLIB_LetterLabel(int number, char* buffer, std::size_t size);
// Bijective base 26: 1 A, 26 Z, 27 AA, 28 AB, 702 ZZ, 703 AAA; at most seven letters.
char* GLIB_FormatLetters(int number, char* buffer, std::size_t size);
