#include "TRPR/view/TRPR_DisplayColors.h"

#include <algorithm>
#include <cmath>

std::uint32_t TRPR_ContrastColor(std::uint32_t pixel)
{
    const double r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
    const double top = std::max({r, g, b}), bottom = std::min({r, g, b});
    const double s = top == 0.0 ? 0.0 : (top - bottom) / top;
    double hue = 0.0;
    if (s != 0.0)
    {
        const double span = top - bottom;
        if (top == r)
            hue = (g - b) / span;
        else if (top == g)
            hue = 2.0 + (b - r) / span;
        else
            hue = 4.0 + (r - g) / span;
        hue *= 60.0;
        if (hue < 0.0)
            hue += 360.0;
    }
    double v = top / 255.0;
    v = v > 0.5 ? v - 0.5 : v + 0.5;
    auto channel = [](double value) { return static_cast<std::uint32_t>(std::trunc(value * 255.0)) & 0xFF; };
    if (s == 0.0)
    {
        const std::uint32_t grey = channel(v);
        return grey << 16 | grey << 8 | grey;
    }
    const double h = hue == 360.0 ? 0.0 : hue / 60.0;
    const int i = static_cast<int>(std::trunc(h));
    const double f = h - i;
    const double p = v * (1.0 - s), q = v * (1.0 - s * f), t = v * (1.0 - s * (1.0 - f));
    double rr, gg, bb;
    switch (i)
    {
    case 0: rr = v, gg = t, bb = p; break;
    case 1: rr = q, gg = v, bb = p; break;
    case 2: rr = p, gg = v, bb = t; break;
    case 3: rr = p, gg = q, bb = v; break;
    case 4: rr = t, gg = p, bb = v; break;
    default: rr = v, gg = p, bb = q; break;
    }
    return channel(rr) << 16 | channel(gg) << 8 | channel(bb);
}

void TRPR_DisplayColors::SetColor(std::uint8_t code, const ADM_RGBColor& color)
{
    const std::uint32_t pixel = static_cast<std::uint32_t>(color.red >> 8) << 16 |
                                static_cast<std::uint32_t>(color.green >> 8) << 8 | (color.blue >> 8);
    for (const auto& [type, key] : entries)
        if (key == code)
        {
            primary[type] = pixel;
            secondary[type] = TRPR_ContrastColor(pixel);
        }
}
