#pragma once
// PDF text strings (bytes in the system code page, or big-endian UTF-16
// after the byte-order mark FE FF) and matrix arrays.
//
// Wide text is 32-bit here: characters beyond U+FFFF become, and come back
// from, UTF-16 surrogate pairs.

#include <string>

#include "GLOB/GLOB_Object.h"

// Empty for null or empty text; otherwise FE FF and the text as big-endian UTF-16.
std::string GLOB_TextStringFromWide(const wchar_t* text);
std::string GLOB_TextStringFromWide(const std::wstring& text);
// The UTF-16 characters after an FE FF mark; any other bytes through the
// system code page (GLIB_NarrowToWide). A trailing odd byte is dropped.
std::wstring GLOB_TextStringToWide(const std::string& text);
// Negative, 0 or positive. Two strings both shorter than 2 bytes compare as
// bytes; otherwise both are decoded and compared character by character over
// the shorter length, then by length.
int GLOB_CompareTextStrings(const std::string& a, const std::string& b);
// An array of exactly six numbers (integers or reals).
bool GLOB_IsMatrix(const GLOB_Object& object);

// Big-endian (or little-endian) UTF-16 bytes to wide text, pairs joined;
// shared with the file specifications' paths.
std::wstring GLOB_DecodeUTF16(const std::string& bytes, size_t offset, bool bigEndian);
// Wide text as big-endian UTF-16 bytes, without a mark.
std::string GLOB_EncodeUTF16BE(const std::wstring& text);
