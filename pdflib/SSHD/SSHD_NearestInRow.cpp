#include "SSHD/SSHD_NearestInRow.h"

#include <array>

namespace {

// trailing[b]: zero bits below the lowest set bit; leading[b]: zero bits above
// the highest set bit; both 255 for 0.
struct BitTables {
    std::array<std::uint8_t, 256> trailing{};
    std::array<std::uint8_t, 256> leading{};
    constexpr BitTables() {
        trailing[0] = leading[0] = 255;
        for (int b = 1; b < 256; ++b) {
            int t = 0;
            while (!((b >> t) & 1)) ++t;
            int l = 0;
            while (!((b << l) & 0x80)) ++l;
            trailing[b] = static_cast<std::uint8_t>(t);
            leading[b] = static_cast<std::uint8_t>(l);
        }
    }
};

constexpr BitTables kBits;

}  // namespace

int SSHD_NearestInRow16(std::uint8_t w0, std::uint8_t w1) {
    const int a = kBits.trailing[w0], b = kBits.leading[w1];
    if (a >= 8 && b >= 8) return SSHD_kNoneInRow16;
    return a + 1 < b ? -(a + 1) : b;
}

int SSHD_NearestInRow32(std::uint8_t w0, std::uint8_t w1, std::uint8_t w2, std::uint8_t w3) {
    const int a = kBits.trailing[w1], b = kBits.leading[w2];
    if (a < 8 || b < 8) return a + 1 < b ? -(a + 1) : b;
    const int c = kBits.trailing[w0], d = kBits.leading[w3];
    if (c >= 8 && d >= 8) return SSHD_kNoneInRow32;
    return c + 1 < d ? -(c + 9) : d + 8;
}
