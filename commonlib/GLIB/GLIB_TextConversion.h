#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>

// Conversions between narrow text (bytes in the Windows-1252 code page) and
// wide text. Characters that the code page cannot hold become '?'. Results
// never depend on the machine's locale.

std::wstring GLIB_NarrowToWide(const std::string& text);
std::wstring GLIB_NarrowToWide(const char* text);
std::string GLIB_WideToNarrow(const std::wstring& text);
std::string GLIB_WideToNarrow(const wchar_t* text);

void GLIB_StringToWide(const std::string& text, std::wstring& out);
void GLIB_WStringToNarrow(const std::wstring& text, std::string& out);

// Bounded conversions into caller buffers; size counts elements including the
// terminator. Size 0 returns a shared empty text and writes nothing; a result
// that does not fit is cut and terminated in the last element.
const wchar_t* GLIB_MultiByteToWide(wchar_t* buffer, const char* text, std::size_t size);
const char* GLIB_WideToMultiByte(char* buffer, const wchar_t* text, std::size_t size);

std::wostream& GLIB_WriteStringWide(std::wostream& out, const std::string& text);
std::ostream& GLIB_WriteWideString(std::ostream& out, const std::wstring& text);
std::wostream& GLIB_WriteCStringWide(std::wostream& out, const char* text);
std::ostream& GLIB_WriteWideCString(std::ostream& out, const wchar_t* text);
