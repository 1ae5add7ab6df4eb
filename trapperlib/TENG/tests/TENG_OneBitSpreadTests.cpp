// Spreading and choking of one-bit masks: the worked cases (a pixel grows to
// 3 x 3, rx 5 / ry 2, junk in padding bits, choke of a full image, margins and
// offsets), and random masks against a per-pixel octagon for r = 0 .. 12,
// both polarities, whole and ring results.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "REND/REND_OneBitBitmap.h"
#include "TENG/input/TENG_OneBitSpread.h"

namespace {

// A painted-pixel picture, row-major, true = painted.
struct Picture {
    int w = 0, h = 0;
    std::vector<char> px;
    bool At(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h && px[static_cast<size_t>(y * w + x)]; }
};

// Packs a picture into a bitmap of the given polarity; padding bits get junk.
REND_OneBitBitmap Pack(const Picture& p, int32_t polarity, std::mt19937* junk = nullptr)
{
    REND_OneBitBitmap b;
    b.SetSize(static_cast<uint32_t>(p.w), static_cast<uint32_t>(p.h), 1, polarity, 0);
    uint8_t* d = b.GetData();
    const size_t rb = b.GetRowBytes();
    std::memset(d, 0, b.GetDataSize());
    for (int y = 0; y < p.h; ++y) {
        for (int x = 0; x < p.w; ++x) {
            const bool bit = polarity == 1 ? p.At(x, y) : !p.At(x, y);
            if (bit)
                d[static_cast<size_t>(y) * rb + static_cast<size_t>(x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
        }
        for (size_t x = static_cast<size_t>(p.w); x < rb * 8; ++x) {
            if (junk && ((*junk)() & 1))
                d[static_cast<size_t>(y) * rb + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
        }
    }
    return b;
}

Picture Unpack(const REND_OneBitBitmap& b)
{
    Picture p;
    p.w = static_cast<int>(b.GetWidth());
    p.h = static_cast<int>(b.GetHeight());
    p.px.assign(static_cast<size_t>(p.w * p.h), 0);
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x)
            p.px[static_cast<size_t>(y * p.w + x)] = b.GetPixel(x, y) == (b.GetPolarity() == 1);
    return p;
}

// The octagon |x| <= c, |y| <= c, |x| + |y| <= c + d, stretched by the extra
// steps along one axis, with d = c tan 22.5 degrees rounded half up (at least
// 1 when c > 0): the expected neighbourhood written out per pixel.
bool InElement(int dx, int dy, int rx, int ry)
{
    const int c = rx < ry ? rx : ry;
    static const int kD[13] = {0, 1, 1, 1, 2, 2, 2, 3, 3, 4, 4, 5, 5};
    const int d = kD[c];
    const int ex = rx - c, ey = ry - c;
    // Some point of the octagon lies within (ex, ey) of (dx, dy) on each axis.
    for (int sx = -ex; sx <= ex; ++sx)
        for (int sy = -ey; sy <= ey; ++sy) {
            const int x = std::abs(dx - sx), y = std::abs(dy - sy);
            if (x <= c && y <= c && x + y <= c + d)
                return true;
        }
    return false;
}

// Expected painted state of result pixel (x, y), source pixel (0, 0) at (ox, oy).
bool Naive(const Picture& src, int x, int y, int ox, int oy, int rx, int ry, bool choke, bool ring)
{
    const int sx = x - ox, sy = y - oy;
    bool out;
    if (!choke) {
        out = false;
        for (int dy = -ry; dy <= ry && !out; ++dy)
            for (int dx = -rx; dx <= rx && !out; ++dx)
                if (InElement(dx, dy, rx, ry) && src.At(sx + dx, sy + dy))
                    out = true;
    } else {
        out = true;
        for (int dy = -ry; dy <= ry && out; ++dy)
            for (int dx = -rx; dx <= rx && out; ++dx)
                if (InElement(dx, dy, rx, ry) && !src.At(sx + dx, sy + dy))
                    out = false;
    }
    return ring ? out != src.At(sx, sy) : out;
}

Picture RandomPicture(std::mt19937& rng, int w, int h, int percent)
{
    Picture p;
    p.w = w;
    p.h = h;
    p.px.resize(static_cast<size_t>(w * h));
    for (char& c : p.px)
        c = static_cast<int>(rng() % 100) < percent;
    return p;
}

TEST(TENG_OneBitSpread, WorkedCases)
{
    struct Case {
        int rx, ry;
        int w, h;                // result size expected
        int ox, oy;              // offsets expected
        int paintedW, paintedH;  // extent of a single painted pixel's growth
    };
    // A single painted pixel in a 1 x 1 source.
    const Case cases[] = {
        {0, 0, 1, 1, 0, 0, 1, 1},
        {1, 1, 1 + 8 + 1, 3, 8, 1, 3, 3},
        {5, 2, 1 + 8 + 5, 5, 8, 2, 11, 5},
        {3, 3, 1 + 8 + 3, 7, 8, 3, 7, 7},
        {9, 0, 1 + 16 + 9, 1, 16, 0, 19, 1},
    };
    Picture one;
    one.w = one.h = 1;
    one.px = {1};
    for (const Case& c : cases) {
        for (int32_t pol : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "r " << c.rx << "," << c.ry << " polarity " << pol);
            int32_t ox = -1, oy = -1;
            const REND_OneBitBitmap out = TENG_SpreadOneBitBitmap(Pack(one, pol), c.rx, c.ry, ox, oy, 0);
            EXPECT_EQ(out.GetPolarity(), pol);
            ASSERT_EQ(static_cast<int>(out.GetWidth()), c.w);
            ASSERT_EQ(static_cast<int>(out.GetHeight()), c.h);
            EXPECT_EQ(ox, c.ox);
            EXPECT_EQ(oy, c.oy);
            const Picture p = Unpack(out);
            int minX = 1 << 20, maxX = -1, minY = 1 << 20, maxY = -1;
            for (int y = 0; y < p.h; ++y)
                for (int x = 0; x < p.w; ++x)
                    if (p.At(x, y)) {
                        minX = std::min(minX, x), maxX = std::max(maxX, x);
                        minY = std::min(minY, y), maxY = std::max(maxY, y);
                    }
            EXPECT_EQ(maxX - minX + 1, c.paintedW);
            EXPECT_EQ(maxY - minY + 1, c.paintedH);
            EXPECT_EQ((minX + maxX) / 2, ox);
            EXPECT_EQ((minY + maxY) / 2, oy);
        }
    }
    // rx = ry = 1 is one square step: the full 3 x 3 block.
    int32_t ox, oy;
    const Picture sq = Unpack(TENG_SpreadOneBitBitmap(Pack(one, 1), 1, 1, ox, oy, 0));
    for (int y = 0; y < 3; ++y)
        for (int x = 7; x < 10; ++x)
            EXPECT_TRUE(sq.At(x, y));
    // Zero radii and ring only: nothing painted.
    const Picture ring0 = Unpack(TENG_SpreadOneBitBitmap(Pack(one, 0), 0, 0, ox, oy, 1));
    EXPECT_FALSE(ring0.At(0, 0));
}

TEST(TENG_OneBitSpread, ChokeOfFullImageClearsTheBorder)
{
    Picture full;
    full.w = 13;
    full.h = 9;
    full.px.assign(13 * 9, 1);
    for (int32_t pol : {0, 1}) {
        int32_t ox = -1, oy = -1;
        const REND_OneBitBitmap out = TENG_SpreadOneBitBitmap(Pack(full, pol), -2, -2, ox, oy, 0);
        EXPECT_EQ(ox, 0);
        EXPECT_EQ(oy, 0);
        ASSERT_EQ(out.GetWidth(), 13u);
        ASSERT_EQ(out.GetHeight(), 9u);
        const Picture p = Unpack(out);
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 13; ++x)
                EXPECT_EQ(p.At(x, y), x >= 2 && x < 11 && y >= 2 && y < 7) << x << "," << y << " pol " << pol;
    }
}

TEST(TENG_OneBitSpread, PaddingJunkNeverPaints)
{
    // Width 13: three padding bits per row, filled with junk; nothing painted.
    std::mt19937 rng(7);
    Picture empty;
    empty.w = 13;
    empty.h = 6;
    empty.px.assign(13 * 6, 0);
    for (int32_t pol : {0, 1})
        for (int r : {0, 1, 3, 12, -1, -3}) {
            std::mt19937 junk(static_cast<unsigned>(r + 100));
            int32_t ox, oy;
            const Picture p = Unpack(TENG_SpreadOneBitBitmap(Pack(empty, pol, &junk), r, r, ox, oy, 0));
            for (char c : p.px)
                ASSERT_FALSE(c) << "r " << r << " pol " << pol;
        }
    (void)rng;
}

TEST(TENG_OneBitSpread, RandomMasksAgreeWithOctagon)
{
    std::mt19937 rng(12345);
    for (int r = 0; r <= 12; ++r) {
        for (int32_t pol : {0, 1}) {
            for (int ring : {0, 1}) {
                for (int sign : {1, -1}) {
                    if (sign < 0 && r == 0)
                        continue;
                    const int w = 7 + static_cast<int>(rng() % 20), h = 5 + static_cast<int>(rng() % 15);
                    const Picture src = RandomPicture(rng, w, h, sign > 0 ? 8 : 85);
                    const int rx = r, ry = (r * 7) % 13;  // unequal radii too
                    for (int pass = 0; pass < 2; ++pass) {
                        const int ax = pass == 0 ? rx : r, ay = pass == 0 ? ry : r;
                        std::mt19937 junk(static_cast<unsigned>(w * 31 + h));
                        int32_t ox = -1, oy = -1;
                        const Picture out = Unpack(
                            TENG_SpreadOneBitBitmap(Pack(src, pol, &junk), sign * ax, sign * ay, ox, oy, ring));
                        const bool choke = sign < 0 && (ax > 0 || ay > 0);
                        if (choke) {
                            ASSERT_EQ(out.w, w);
                            ASSERT_EQ(out.h, h);
                        } else {
                            ASSERT_EQ(out.w, w + 8 * ((ax + 7) / 8) + ax);
                            ASSERT_EQ(out.h, h + 2 * ay);
                        }
                        for (int y = 0; y < out.h; ++y)
                            for (int x = 0; x < out.w; ++x)
                                ASSERT_EQ(out.At(x, y), Naive(src, x, y, ox, oy, ax, ay, choke, ring))
                                    << "pixel " << x << "," << y << " r " << ax << "," << ay << " sign " << sign
                                    << " pol " << pol << " ring " << ring;
                    }
                }
            }
        }
    }
}

}  // namespace
