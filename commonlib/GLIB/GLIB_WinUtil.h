#ifndef GLIB_WINUTIL_H
#define GLIB_WINUTIL_H

// Path and error-text helpers of the platform layer.
//
// On this platform paths handed to the operating system are UTF-8. Wide
// paths hold one code point per wchar_t; a byte of a file name that is not
// valid UTF-8 is carried as the code point 0xDC00 + byte so that it converts
// back to the same byte (any name read from a folder can be named again).

#include <cstddef>
#include <string>

// Writes the narrow (UTF-8) form of a wide path into buffer (size bytes,
// terminator included). Throws GLIB_Exception 1125006 when a component holds
// a character that has no narrow form (this platform has no short names to
// fall back on) or when the result does not fit: a path is never cut.
void GLIB_PathToMultiByte(char* buffer, const wchar_t* path, std::size_t size);
// The same with the argument order used by some callers.
void GLIB_PathToMultiByte(const wchar_t* path, char* buffer, std::size_t size);

// The system's text for an error number followed by " (code: N)".
std::wstring GLIB_GetWin32ErrorStringWide(int code);
std::string GLIB_GetWin32ErrorString(int code);

// ANSI code-page conversions into caller buffers. They return the number of
// elements written, terminator included, or 0 on failure (null text, buffer
// too small). A size of 0 returns the size needed and writes nothing.
int GLIB_AnsiToWide(wchar_t* buffer, const char* text, int size);
int GLIB_WideToAnsi(const wchar_t* text, char* buffer, int size);

// Path text conversions (UTF-8 with the byte escape described above).
// GLIB_WideToPath answers false, and leaves in badIndex the position of the
// offending character, when the path holds a character with no narrow form.
bool GLIB_WideToPath(const std::wstring& path, std::string& out, std::size_t* badIndex = nullptr);
std::wstring GLIB_PathToWide(const std::string& path);

#endif
