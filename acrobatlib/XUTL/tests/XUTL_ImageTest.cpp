// Off-screen images and display colours: the blend of process inks (single
// and image form over every colour), ramps and their recycling, colouring
// through a mask, the selection compositor against the formula of each
// pattern and mode, copies and stretches, and sizes beyond the image.

#include <gtest/gtest.h>

#include "GLIB/GLIB_FatalException.h"
#include "XUTL/XUTL_BlendColors.h"
#include "XUTL/XUTL_ColorLookupTable.h"
#include "XUTL/XUTL_WinOffscreenImage.h"
#include "testsupport/VX_LogCapture.h"
#include "win/WIN_Api.h"

#include <cmath>
#include <limits>
#include <vector>

namespace
{

std::uint32_t Pixel(XUTL_OffscreenImage& image, int x, int y)
{
    XUTL_ImageLock lock(image);
    return lock.Bits()[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.GetBytesPerRow() / 4) +
                       static_cast<std::size_t>(x)];
}

void SetPixel(XUTL_OffscreenImage& image, int x, int y, std::uint32_t value)
{
    XUTL_ImageLock lock(image);
    lock.Bits()[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.GetBytesPerRow() / 4) +
                static_cast<std::size_t>(x)] = value;
}

TEST(XUTL_BlendColorsTest, WhiteAndGreysStayAndTheImageFormEqualsTheSingleForm)
{
    for (int v = 0; v < 256; ++v)
    {
        std::uint8_t r = static_cast<std::uint8_t>(v), g = r, b = r;
        XUTL_BlendColors(r, g, b);
        EXPECT_EQ(r, v);
        EXPECT_EQ(g, v);
        EXPECT_EQ(b, v);
    }
    XUTL_BlendTables tables;
    std::uint32_t mismatches = 0;
    for (std::uint32_t colour = 0; colour < (1u << 24); ++colour)
    {
        std::uint8_t r = static_cast<std::uint8_t>(colour >> 16), g = static_cast<std::uint8_t>(colour >> 8),
                     b = static_cast<std::uint8_t>(colour);
        XUTL_BlendColors(r, g, b);
        if (tables.Blend(colour | 0xAB000000u) != ((std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | b))
            ++mismatches;
    }
    EXPECT_EQ(mismatches, 0u);
    // Pure cyan by hand: c1 = 255 (gain 0, full weight) stays; magenta takes the
    // spill (81 × 255) >> 8 = 80, yellow (16 × 255) >> 8 = 15.
    std::uint8_t r = 0, g = 255, b = 255;
    XUTL_BlendColors(r, g, b);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(g, 175);
    EXPECT_EQ(b, 240);
}

CPDF_Color Cmyk(double c, double m, double y, double k)
{
    double v[4] = {c, m, y, k};
    return CPDF_Color(v, 4);
}

TEST(XUTL_ColorLookupTableTest, RampsAreCachedAndTheSeventeenthRecyclesTheOldest)
{
    XUTL_ColorLookupTable table;
    const auto& cyan = table.GetRamp(Cmyk(1, 0, 0, 0), 1.0);
    EXPECT_EQ(cyan.ramp[0], 0x00FFFFFFu);
    EXPECT_EQ(cyan.ramp[255], 0x0000FFFFu);
    EXPECT_EQ(cyan.ramp[128], 0x007FFFFFu);  // 255 - 128, truncated
    const auto& half = table.GetRamp(Cmyk(0.5, 0, 0, 0), 1.0);
    EXPECT_EQ(half.ramp[255], 0x007FFFFFu);  // 255 - 127.5 truncated
    const auto& black = table.GetRamp(Cmyk(0.5, 0, 0, 0), 2.0);  // a factor of 2 gives black
    EXPECT_EQ(black.ramp[255], 0u);
    EXPECT_EQ(table.Size(), 2u);  // the same colour with another factor was rebuilt
    for (int i = 0; i < 16; ++i)
        table.GetRamp(Cmyk(0, i / 16.0, 0, 0), 1.0);
    EXPECT_EQ(table.Size(), 16u);
    // The seventeenth distinct colour took the place of the one used longest ago (cyan).
    const XUTL_ColorLookupTable::Entry* front = &table.GetRamp(Cmyk(0, 15 / 16.0, 0, 0), 1.0);
    EXPECT_EQ(front->key, Cmyk(0, 15 / 16.0, 0, 0));
    EXPECT_EQ(table.Size(), 16u);
}

TEST(XUTL_ColorLookupTableTest, ColorizeThroughAMask)
{
    XUTL_WinOffscreenImage image;
    image.Create(3, 2, 32);
    SetPixel(image, 0, 0, 0x00FF8040u);
    std::vector<std::uint8_t> mask = {255, 0, 128, 255, 255, 255};
    XUTL_ColorLookupTable table;
    table.Colorize(image, nullptr, mask.data(), Cmyk(1, 0, 0, 0), 3, 2, 1.0);
    // Mask 255 (no ink): ramp[0] is white, so (c × 255) / 256 + 1.
    EXPECT_EQ(Pixel(image, 0, 0), ((0xFFu * 255 / 256 + 1) << 16) | ((0x80u * 255 / 256 + 1) << 8) | (0x40u * 255 / 256 + 1));
    // Mask 0 (full cyan ink) on white: red (255 × 0) / 256 + 1 = 1.
    EXPECT_EQ(Pixel(image, 1, 0), 0x0001FFFFu);
    // Sizes beyond the image stay inside it (the mask holds width × height bytes).
    std::vector<std::uint8_t> big(100 * 100, 0);
    table.Colorize(image, nullptr, big.data(), Cmyk(0, 1, 0, 0), 100, 100, 1.0);
    image.Fill(1000, 1000, 7);  // 12 bytes a row / 1000 = 0 bytes per pixel: nothing
    EXPECT_NE(Pixel(image, 2, 1), 0x07070707u);
    image.Fill(3, 1000, 7);  // every row of the image, no further
    EXPECT_EQ(Pixel(image, 2, 1), 0x07070707u);
    image.Fill(3, 0, 9);  // no rows: nothing
    EXPECT_EQ(Pixel(image, 0, 0), 0x07070707u);
    image.BlendColors(1000, 1000);
}

// The compositor's rule for one covered pixel, from the pattern table.
struct Expected
{
    bool covered;
    bool useA;
};
Expected PatternRule(int pattern, int i, int j, int p, int s)
{
    bool a = i % p < s, b = j % p < s, a2 = i % (2 * p) < s, b2 = j % (2 * p) < s;
    switch (pattern)
    {
    case 0: return {true, true};
    case 1: return {true, !(a && b)};
    case 2: return {a || b, true};
    case 3: return {a || b, a2 != b2};
    case 4: return {a && b, true};
    default: return {a && b, a2 != b2};
    }
}

TEST(XUTL_ColorLookupTableTest, CompositeSelectionFollowsEachPatternAndMode)
{
    const int w = 13, h = 11;
    XUTL_WinOffscreenImage source, selection, output;
    source.Create(w, h, 32);
    selection.Create(w, h, 32);
    output.Create(w, h, 32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            SetPixel(source, x, y, 0x12000000u | static_cast<std::uint32_t>((x * 19) << 16 | (y * 23) << 8 | (x * y)));
            SetPixel(selection, x, y, x < 2 ? 0x00FF0000u : 0x00660000u);  // code 255, else 102
        }
    XUTL_ColorLookupTable table;
    for (int mode = 0; mode < 3; ++mode)
        for (int pattern = 0; pattern < 6; ++pattern)
        {
            SCOPED_TRACE("mode " + std::to_string(mode) + " pattern " + std::to_string(pattern));
            XUTL_DisplayProperty property;
            property.colorMode = mode;
            property.pattern = pattern;
            property.period = 4;
            property.size = 2;
            property.colorA[0] = 10, property.colorA[1] = 20, property.colorA[2] = 30;
            property.colorB[0] = 200, property.colorB[1] = 210, property.colorB[2] = 220;
            const XUTL_DisplayProperty* properties[5] = {&property, nullptr, nullptr, nullptr, nullptr};
            table.CompositeSelection(properties, source, selection, output, w, h);
            for (int i = 0; i < h; ++i)
                for (int j = 0; j < w; ++j)
                {
                    std::uint32_t in = Pixel(source, j, i);
                    std::uint32_t expected = in;
                    Expected rule = PatternRule(pattern, i, j, 4, 2);
                    if (j >= 2 && rule.covered)
                    {
                        int r = (in >> 16) & 0xFF, g = (in >> 8) & 0xFF, b = in & 0xFF;
                        if (mode == 0)
                        {
                            const std::uint8_t* c = rule.useA ? property.colorA : property.colorB;
                            r = c[0], g = c[1], b = c[2];
                        }
                        else if (mode == 1)
                            r = 255 - r, g = 255 - g, b = 255 - b;
                        else
                        {
                            bool dominant = (r > 127 && r > g && r > b) || (g > 127 && g > r && g > b) ||
                                            (b > 127 && b > r && b > g);
                            auto f = [&](int c) { return dominant ? std::max(c - 127, 0) : std::min(c + 128, 255); };
                            r = f(r), g = f(g), b = f(b);
                        }
                        expected = (in & 0xFF000000u) | static_cast<std::uint32_t>(r << 16 | g << 8 | b);
                    }
                    ASSERT_EQ(Pixel(output, j, i), expected) << i << "," << j;
                }
        }
}

TEST(XUTL_ColorLookupTableTest, BadDisplayPropertiesAreFatalBeforeAnyDivision)
{
    XUTL_WinOffscreenImage source, selection, output;
    for (auto* image : {&source, &selection, &output})
        image->Create(2, 2, 32);
    SetPixel(selection, 0, 0, 0x00330000u);  // code 51
    XUTL_ColorLookupTable table;
    struct Case
    {
        int mode, pattern, period;
    };
    for (Case c : {Case{0, 0, 0}, Case{0, 0, -3}, Case{0, 6, 4}, Case{3, 0, 4}})
    {
        XUTL_DisplayProperty property;
        property.colorMode = c.mode;
        property.pattern = c.pattern;
        property.period = c.period;
        const XUTL_DisplayProperty* properties[5] = {nullptr, nullptr, &property, nullptr, nullptr};
        VX_LogCapture log;
        EXPECT_THROW(table.CompositeSelection(properties, source, selection, output, 2, 2), GLIB_FatalException);
    }
    const XUTL_DisplayProperty* none[5] = {};
    VX_LogCapture log;
    SetPixel(selection, 0, 0, 0x00410000u);  // code 65, 'A'
    EXPECT_THROW(table.CompositeSelection(none, source, selection, output, 2, 2), GLIB_FatalException);
    ASSERT_EQ(log.Size(), 1u);
    EXPECT_EQ(log.Texts()[0], "Unexepected selection type A");
    EXPECT_EQ(output.GetLockCount(), 0);
}

TEST(XUTL_ImageTest, BlitCopiesAndStretches)
{
    XUTL_WinOffscreenImage image;
    image.Create(200, 200, 32);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            SetPixel(image, x, y, static_cast<std::uint32_t>(y << 8 | x));
    XUTL_WinOffscreenImage target;
    target.Create(120, 120, 32);
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, target.GetBitmap());
    const std::int16_t rect[4] = {10, 10, 110, 110};
    image.BlitTo(dc, 5, 7, rect, 1.0);
    EXPECT_EQ(Pixel(target, 10, 10), static_cast<std::uint32_t>(7 << 8 | 5));
    EXPECT_EQ(Pixel(target, 109, 109), static_cast<std::uint32_t>(106 << 8 | 104));
    EXPECT_EQ(Pixel(target, 110, 110), 0xFFFFFFFFu);  // outside the rectangle
    // Scale 2: a 50 by 50 block taken 50 rows below source y, doubled.
    image.BlitTo(dc, 5, 7, rect, 2.0);
    EXPECT_EQ(Pixel(target, 10, 10), static_cast<std::uint32_t>(57 << 8 | 5));
    EXPECT_EQ(Pixel(target, 11, 11), static_cast<std::uint32_t>(57 << 8 | 5));
    EXPECT_EQ(Pixel(target, 12, 12), static_cast<std::uint32_t>(58 << 8 | 6));
    EXPECT_EQ(Pixel(target, 109, 109), static_cast<std::uint32_t>(106 << 8 | 54));
    // A scale not above 0 or not finite draws nothing.
    target.Fill(120, 120, 0);
    for (double scale : {0.0, -1.0, std::numeric_limits<double>::infinity(), std::nan("")})
        image.BlitTo(dc, 0, 0, rect, scale);
    EXPECT_EQ(Pixel(target, 50, 50), 0u);
    DeleteDC(dc);
}
}  // namespace
