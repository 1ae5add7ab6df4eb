#include "XUTL/XUTL_BlendColors.h"

#include <algorithm>

namespace
{
std::int32_t Purity(std::int32_t x, std::int32_t y)
{
    if (x == 0 && y == 0)
        return 256;
    return 256 - (256 * std::min(x, y)) / std::max(x, y);
}

std::int32_t GainC(std::int32_t x) { return x < 204 ? (256 * x) / 204 - x : 255 - x; }
std::int32_t GainM(std::int32_t x)
{
    std::int32_t t = (166 * x) >> 8;
    return x < 204 ? t + (t >> 2) - x : ((445 * (x - 204)) >> 8) + 166 - x;
}
std::int32_t GainY(std::int32_t x)
{
    std::int32_t t = (177 * x) >> 8;
    return x < 204 ? t + (t >> 2) - x : ((390 * (x - 204)) >> 8) + 177 - x;
}

std::int32_t Mix(std::int32_t x, std::int32_t gain, std::int32_t spill, std::int32_t weight)
{
    std::int32_t a = x + ((gain * weight) >> 8);
    std::int32_t b = (spill * weight) >> 8;
    std::int32_t v = a + b - ((a * b) >> 8);
    return std::clamp(v, 0, 255);
}

struct Inks
{
    std::int32_t c, m, y;
};

Inks Weights(std::int32_t c1, std::int32_t c2, std::int32_t c3)
{
    std::int32_t p12 = Purity(c1, c2), p13 = Purity(c1, c3), p23 = Purity(c2, c3);
    return {std::max(p12, p13), std::max(p12, p23), std::max(p13, p23)};
}
}  // namespace

void XUTL_BlendColors(std::uint8_t& red, std::uint8_t& green, std::uint8_t& blue)
{
    std::int32_t c1 = 255 - red, c2 = 255 - green, c3 = 255 - blue;
    Inks w = Weights(c1, c2, c3);
    std::int32_t vc = Mix(c1, GainC(c1), (19 * c2) >> 8, w.c);
    std::int32_t vm = Mix(c2, GainM(c2), ((13 * c3) >> 8) + ((81 * c1) >> 8), w.m);
    std::int32_t vy = Mix(c3, GainY(c3), ((115 * c2) >> 8) + ((16 * c1) >> 8), w.y);
    red = static_cast<std::uint8_t>(255 - vc);
    green = static_cast<std::uint8_t>(255 - vm);
    blue = static_cast<std::uint8_t>(255 - vy);
}

XUTL_BlendTables::XUTL_BlendTables()
{
    for (std::int32_t x = 0; x < 256; ++x)
    {
        gainC[x] = GainC(x);
        gainM[x] = GainM(x);
        gainY[x] = GainY(x);
        spillCfromM[x] = (19 * x) >> 8;
        spillMfromY[x] = (13 * x) >> 8;
        spillMfromC[x] = (81 * x) >> 8;
        spillYfromM[x] = (115 * x) >> 8;
        spillYfromC[x] = (16 * x) >> 8;
        for (std::int32_t y = 0; y < 256; ++y)
            purity[x][y] = static_cast<std::uint16_t>(Purity(x, y));
    }
}

std::uint32_t XUTL_BlendTables::Blend(std::uint32_t pixel) const
{
    std::int32_t c1 = 255 - static_cast<std::int32_t>((pixel >> 16) & 0xFF);
    std::int32_t c2 = 255 - static_cast<std::int32_t>((pixel >> 8) & 0xFF);
    std::int32_t c3 = 255 - static_cast<std::int32_t>(pixel & 0xFF);
    std::int32_t p12 = purity[c1][c2], p13 = purity[c1][c3], p23 = purity[c2][c3];
    Inks w{std::max(p12, p13), std::max(p12, p23), std::max(p13, p23)};
    std::int32_t vc = Mix(c1, gainC[c1], spillCfromM[c2], w.c);
    std::int32_t vm = Mix(c2, gainM[c2], spillMfromY[c3] + spillMfromC[c1], w.m);
    std::int32_t vy = Mix(c3, gainY[c3], spillYfromM[c2] + spillYfromC[c1], w.y);
    return static_cast<std::uint32_t>(((255 - vc) << 16) | ((255 - vm) << 8) | (255 - vy));
}

void XUTL_BlendTables::BlendRow(std::uint32_t* pixels, std::size_t count) const
{
    if (count == 0)
        return;
    std::uint32_t in = pixels[0] & 0x00FFFFFFu;
    std::uint32_t out = Blend(in);
    for (std::size_t i = 0; i < count; ++i)
    {
        std::uint32_t pixel = pixels[i] & 0x00FFFFFFu;
        if (pixel != in)
        {
            in = pixel;
            out = Blend(pixel);
        }
        pixels[i] = out;
    }
}
