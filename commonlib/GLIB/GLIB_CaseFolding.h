#pragma once

#include <string>

// Caseless comparison of wide text by full Unicode case folding: STRASSE and
// straße are equal (both fold to strasse).

std::wstring GLIB_FoldCase(const std::wstring& text);

// -1, 0 or 1, comparing the foldings unit by unit as unsigned numbers; a
// folding that is a prefix of the other is smaller.
int GLIB_WStringICmp(const std::wstring& a, const std::wstring& b);
// The same on zero-terminated texts; null counts as empty.
int GLIB_WcsICmp(const wchar_t* a, const wchar_t* b);
