#pragma once
// Shared pieces of the messages' log texts: printf-style formatting into a
// buffer of a fixed size, cut there as every log text of the messages is,
// and the cutting of page coordinates to whole numbers for those texts.

#include <cstddef>
#include <cstdint>
#include <string>

// The text formatted into a buffer of size bytes (the terminating zero
// included), so at most size - 1 characters.
std::string iTRPR_FormatText(std::size_t size, const char* format, ...) __attribute__((format(printf, 2, 3)));

// The value cut towards zero to a whole number. Values beyond the range of a
// 32-bit integer stop at its ends and NaN gives 0, so that any rectangle,
// however absurd, can be described.
std::int32_t iTRPR_WholeNumber(double value);
