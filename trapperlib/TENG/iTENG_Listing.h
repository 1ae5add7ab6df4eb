#pragma once
// The labelled lines of the engine records' listings: the label filled up
// with blanks to a fixed width, then the value.

#include <iomanip>
#include <ostream>

// Label widths: the trap settings and engine parameters, the keep-away
// settings, and the per-colorant lines (their four-blank indent included).
inline constexpr int iTENG_TopWidth = 36;
inline constexpr int iTENG_KeepAwayWidth = 29;
inline constexpr int iTENG_ColorantWidth = 24;

inline std::ostream& iTENG_Label(std::ostream& out, const char* label, int width)
{
    return out << std::left << std::setw(width) << label << std::right;
}

inline const char* iTENG_Flag(bool value) { return value ? "true" : "false"; }
