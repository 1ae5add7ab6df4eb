#pragma once
// The nearest painted pixel within one row of a bleeding window, found from
// the lowest and highest set bits of a few mask bytes. The bytes are cut from
// a one-bit mask row so that the most significant bit of the first byte
// right of the middle is the pixel being bled (column x); the bytes before it
// hold the pixels to its left, the least significant bit of the last of them
// being x - 1.
//
// The answer is the signed column offset of the nearest set bit (negative to
// the left, 0 for x itself), or the "none" value when the window holds no set
// bit. Between equally near pixels on both sides the right one wins.

#include <cstdint>

inline constexpr int SSHD_kNoneInRow16 = 9;
inline constexpr int SSHD_kNoneInRow32 = 17;

// w0: pixels x - 8 .. x - 1; w1: pixels x .. x + 7. Reaches 8 to the left, 7
// to the right; SSHD_kNoneInRow16 when both bytes are 0.
int SSHD_NearestInRow16(std::uint8_t w0, std::uint8_t w1);

// w0..w3: pixels x - 16 .. x + 15, eight per byte. Reaches 16 to the left, 15
// to the right; SSHD_kNoneInRow32 when all bytes are 0.
int SSHD_NearestInRow32(std::uint8_t w0, std::uint8_t w1, std::uint8_t w2, std::uint8_t w3);
