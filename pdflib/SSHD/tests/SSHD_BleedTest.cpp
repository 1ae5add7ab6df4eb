// Edge bleeding: which unpainted pixels take which painted pixel's colour,
// against a brute-force search of the same window, and the row lookups.

#include "SSHD/SSHD_BleedImageEdges.h"
#include "SSHD/SSHD_NearestInRow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

// A raster of n bytes per pixel with its coverage mask; painted pixels get
// distinct colours so that the source of every bled pixel can be told.
struct Raster {
    Raster(int w, int h, int comps = 1) : width(w), height(h), n(comps), rowBytes((w + 7) / 8) {
        pixels.assign(static_cast<std::size_t>(w * h * n), 0);
        mask.assign(static_cast<std::size_t>(rowBytes * h), 0);
    }
    void Paint(int x, int y, std::uint8_t value) {
        mask[static_cast<std::size_t>(y * rowBytes + x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        for (int k = 0; k < n; ++k) At(x, y)[k] = static_cast<std::uint8_t>(value + k);
    }
    bool Painted(int x, int y) const { return mask[static_cast<std::size_t>(y * rowBytes + x / 8)] & (0x80 >> (x % 8)); }
    std::uint8_t* At(int x, int y) { return &pixels[static_cast<std::size_t>((y * width + x) * n)]; }
    void Bleed(int window) {
        SSHD_BleedImageEdges(pixels.data(), mask.data(), static_cast<std::uint32_t>(n), static_cast<std::uint32_t>(width),
                             height, window);
    }
    int width, height, n, rowBytes;
    std::vector<std::uint8_t> pixels, mask;
};

TEST(SSHD_NearestInRow, Lookups) {
    struct Case {
        std::uint8_t w0, w1;
        int expected;
    } cases[] = {
        {0x00, 0x00, SSHD_kNoneInRow16},
        {0x00, 0x80, 0},   // pixel x itself
        {0x01, 0x00, -1},  // x - 1
        {0x80, 0x00, -8},  // x - 8, the far left
        {0x00, 0x01, 7},   // x + 7, the far right
        {0x01, 0x40, 1},   // x - 1 and x + 1: the tie goes right
        {0x02, 0x40, 1},   // x - 2 is farther
        {0x01, 0x20, -1},  // x + 2 is farther
    };
    for (const Case& c : cases)
        EXPECT_EQ(SSHD_NearestInRow16(c.w0, c.w1), c.expected) << int(c.w0) << " " << int(c.w1);

    struct Case32 {
        std::uint8_t w[4];
        int expected;
    } cases32[] = {
        {{0, 0, 0, 0}, SSHD_kNoneInRow32},
        {{0, 0x01, 0x80, 0}, 0},
        {{0x01, 0, 0, 0}, -9},
        {{0x80, 0, 0, 0}, -16},
        {{0, 0, 0, 0x80}, 8},
        {{0, 0, 0, 0x01}, 15},
        {{0x01, 0, 0, 0x80}, 8},    // 9 left, 8 right
        {{0x01, 0, 0, 0x40}, 9},    // 9 on both sides: the tie goes right
        {{0x80, 0, 0x01, 0}, 7},    // the inner bytes win over the outer ones
    };
    for (const Case32& c : cases32)
        EXPECT_EQ(SSHD_NearestInRow32(c.w[0], c.w[1], c.w[2], c.w[3]), c.expected);
}

TEST(SSHD_Bleed, UniformMasksChangeNothing) {
    for (std::uint8_t fill : {std::uint8_t(0x00), std::uint8_t(0xFF)}) {
        Raster r(21, 9, 2);
        for (std::size_t i = 0; i < r.pixels.size(); ++i) r.pixels[i] = static_cast<std::uint8_t>(i * 7);
        std::fill(r.mask.begin(), r.mask.end(), fill);
        const std::vector<std::uint8_t> before = r.pixels;
        r.Bleed(16);
        EXPECT_EQ(r.pixels, before);
        r.Bleed(32);
        EXPECT_EQ(r.pixels, before);
    }
}

// One painted pixel at (10, 10): the window around a pixel reaches half a
// window up and left and one less down and right, so the painted pixel is
// found from columns and rows 10 - 7 .. 10 + 8 within distance 8.
TEST(SSHD_Bleed, SinglePixelWindow16) {
    Raster r(40, 30);
    r.Paint(10, 10, 200);
    r.Bleed(16);
    for (int y = 0; y < r.height; ++y)
        for (int x = 0; x < r.width; ++x) {
            const int dx = x - 10, dy = y - 10;
            const bool expected = std::abs(dx) + std::abs(dy) <= 8 && dx >= -7 && dy >= -7;
            EXPECT_EQ(*r.At(x, y) == 200, expected) << x << ", " << y;
        }
    EXPECT_EQ(*r.At(18, 10), 200);
    EXPECT_EQ(*r.At(19, 10), 0);
    EXPECT_EQ(*r.At(15, 14), 0);  // distance 9
    EXPECT_EQ(*r.At(10, 18), 200);
}

TEST(SSHD_Bleed, TiesGoRightThenUp) {
    Raster r(30, 20, 3);
    r.Paint(8, 5, 10);
    r.Paint(12, 5, 20);
    r.Bleed(16);
    EXPECT_EQ(r.At(10, 5)[0], 20);  // two to the left and two to the right
    EXPECT_EQ(r.At(10, 5)[2], 22);  // all n bytes are copied

    Raster s(30, 20);
    s.Paint(10, 4, 30);   // above (10, 5)
    s.Paint(11, 5, 40);   // right of (10, 5)
    s.Bleed(16);
    EXPECT_EQ(*s.At(10, 5), 30);
}

TEST(SSHD_Bleed, FirstRowBleedsDownOnly) {
    Raster r(20, 12);
    r.Paint(5, 0, 77);
    r.Bleed(16);
    for (int y = 1; y <= 8; ++y) EXPECT_EQ(*r.At(5, y), 77) << y;
    EXPECT_EQ(*r.At(5, 9), 0);
    EXPECT_EQ(*r.At(0, 0), 77);
}

TEST(SSHD_Bleed, BitsBeyondTheWidthAreIgnored) {
    Raster r(10, 6);
    for (int y = 0; y < r.height; ++y) r.mask[static_cast<std::size_t>(y * 2 + 1)] = 0x3F;  // the six unused bits
    r.Bleed(16);
    for (std::uint8_t v : r.pixels) EXPECT_EQ(v, 0);

    r.Paint(9, 2, 90);  // the last real column still counts
    r.Bleed(32);
    EXPECT_EQ(*r.At(0, 2), 90);
    EXPECT_EQ(*r.At(9, 5), 90);
}

TEST(SSHD_Bleed, Window32ReachesTwelve) {
    Raster r(48, 40);
    r.Paint(10, 20, 55);
    Raster s = r;
    r.Bleed(16);
    s.Bleed(32);
    EXPECT_EQ(*r.At(22, 20), 0);
    EXPECT_EQ(*s.At(22, 20), 55);
    EXPECT_EQ(*s.At(26, 20), 55);   // distance 16
    EXPECT_EQ(*s.At(27, 20), 0);
    EXPECT_EQ(*s.At(16, 30), 55);   // 6 + 10
    EXPECT_EQ(*s.At(16, 31), 0);
}

// The nearest painted pixel of row sy seen from column x: within the inner
// zone x - 8 .. x + 7 first, then (window 32) within x - 16 .. x + 15; the
// right one on a tie. Returns the column, or -1.
int NearestInRowReference(const Raster& r, int x, int sy, int window) {
    for (int reach = 8; reach <= window / 2; reach += 8)
        for (int d = 0; d <= reach; ++d)
            for (int sx : {x + d, x - d})
                if (sx >= 0 && sx < r.width && sx >= x - reach && sx <= x + reach - 1 && r.Painted(sx, sy)) return sx;
    return -1;
}

// The scan with its byte and row skips against a search of every row of the window.
TEST(SSHD_Bleed, MatchesBruteForce) {
    std::mt19937 rng(41);
    for (int window : {16, 32})
        for (int round = 0; round < 30; ++round) {
            const int w = 1 + static_cast<int>(rng() % 90), h = 1 + static_cast<int>(rng() % 50);
            Raster r(w, h, 2);
            const int paints = static_cast<int>(rng() % 16);
            for (int k = 0; k < paints; ++k) {
                const int x = static_cast<int>(rng() % w), y = static_cast<int>(rng() % h);
                r.Paint(x, y, static_cast<std::uint8_t>(1 + rng() % 250));
            }
            const int half = window / 2;
            Raster expected = r;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    if (r.Painted(x, y)) continue;
                    int best = half + 1, bx = 0, by = 0;
                    for (int sy = std::max(0, y - half); sy <= std::min(h - 1, y + half - 1); ++sy) {
                        const int sx = NearestInRowReference(r, x, sy, window);
                        if (sx < 0) continue;
                        const int dist = std::abs(sx - x) + std::abs(sy - y);
                        if (dist < best) best = dist, bx = sx, by = sy;
                    }
                    if (best <= half)
                        for (int k = 0; k < 2; ++k) expected.At(x, y)[k] = r.At(bx, by)[k];
                }
            r.Bleed(window);
            EXPECT_EQ(r.pixels, expected.pixels) << "window " << window << " round " << round << " " << w << " x " << h;
        }
}

}  // namespace
