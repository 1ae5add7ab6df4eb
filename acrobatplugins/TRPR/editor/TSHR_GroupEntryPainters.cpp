#include "TRPR/editor/TSHR_GroupEntryPainters.h"

#include "TRPR/TRPR_Utils.h"
#include "TRPR/editor/TSHR_GroupEntryPictures.h"
#include "adm/ADM_ListEntries.h"
#include "adm/ADM_Suites.h"

#include <algorithm>
#include <cmath>

namespace
{
ADM_RGBColor DisplayColor(const TPDF_TintList& tints, const std::vector<CPDF_Color>& colors)
{
    ADM_RGBColor rgb;
    TRPR_CompositeColorantTints(tints, colors, rgb);
    return rgb;
}

ADM_RGBColor OutlineColor(bool selected)
{
    return selected ? ADM_RGBColor{65535, 65535, 65535} : ADM_RGBColor{0, 0, 0};
}

std::vector<ADM_Point> Shifted(const std::vector<ADM_Point>& points, std::int32_t h, std::int32_t v)
{
    std::vector<ADM_Point> out;
    for (const ADM_Point& p : points)
        out.push_back({p.h + h, p.v + v});
    return out;
}

std::uint16_t Channel(double fraction) { return static_cast<std::uint16_t>(std::clamp(fraction, 0.0, 1.0) * 65535.0); }
}  // namespace

std::array<double, 3> TSHR_RGBToHSV(const ADM_RGBColor& color)
{
    const double r = color.red, g = color.green, b = color.blue;
    const double largest = std::max({r, g, b});
    const double smallest = std::min({r, g, b});
    const double value = largest / 65535.0;
    const double saturation = largest > 0 ? (largest - smallest) / largest : 0.0;
    double hue = -1;
    if (saturation > 0)
    {
        const double delta = largest - smallest;
        if (r == largest)
            hue = (g - b) / delta;
        else if (g == largest)
            hue = 2 + (b - r) / delta;
        else
            hue = 4 + (r - g) / delta;
        hue *= 60;
        if (hue < 0)
            hue += 360;
    }
    return {hue, saturation, value};
}

ADM_RGBColor TSHR_HSVToRGB(double hue, double saturation, double value)
{
    if (saturation <= 0 || hue < 0)
        return {Channel(value), Channel(value), Channel(value)};
    if (hue >= 360)
        hue = 0;
    const double sector = hue / 60;
    const int i = static_cast<int>(std::floor(sector));
    const double f = sector - i;
    const double p = value * (1 - saturation);
    const double q = value * (1 - saturation * f);
    const double t = value * (1 - saturation * (1 - f));
    double r = value, g = t, b = p;
    switch (i)
    {
    case 0: r = value; g = t; b = p; break;
    case 1: r = q; g = value; b = p; break;
    case 2: r = p; g = value; b = t; break;
    case 3: r = p; g = q; b = value; break;
    case 4: r = t; g = p; b = value; break;
    default: r = value; g = p; b = q; break;
    }
    return {Channel(r), Channel(g), Channel(b)};
}

void TSHR_DrawDiscSwatch(const TPDF_TintList& tints, const std::vector<CPDF_Color>& colors, const ADM_Rect& rect,
                         ADMDrawerRef drawer, bool selected)
{
    const ADM_Rect disc{rect.left + 10, rect.top + 2, rect.right - 2, rect.bottom - 2};
    ADM_DrawerSetRGBColor(drawer, DisplayColor(tints, colors));
    ADM_DrawerFillOval(drawer, disc);
    ADM_DrawerSetRGBColor(drawer, OutlineColor(selected));
    ADM_DrawerDrawOval(drawer, {disc.left, disc.top, disc.right - 1, disc.bottom - 1});
}

void TSHR_DrawTextSwatch(const TPDF_TintList& tints, const std::vector<CPDF_Color>& colors, const ADM_Rect& rect,
                         ADMDrawerRef drawer, bool selected)
{
    static const std::vector<ADM_Point> kOutline{{-5, 1}, {6, 1}, {6, 4}, {2, 4}, {2, 14},
                                                 {-1, 14}, {-1, 4}, {-5, 4}, {-5, 1}};
    static const std::vector<ADM_Point> kFill{{-4, 2}, {6, 2}, {6, 4}, {2, 4}, {2, 14},
                                              {0, 14}, {0, 4}, {-4, 4}, {-4, 2}};
    const std::int32_t h = rect.left + 8 + (rect.right - rect.left - 8) / 2;
    const std::int32_t v = rect.top;
    ADM_DrawerSetRGBColor(drawer, OutlineColor(selected));
    ADM_DrawerDrawPolygon(drawer, Shifted(kOutline, h, v));
    ADM_DrawerSetRGBColor(drawer, DisplayColor(tints, colors));
    ADM_DrawerFillPolygon(drawer, Shifted(kFill, h, v));
}

void TSHR_DrawGradientSwatch(const TPDF_TintList& tints, const std::vector<CPDF_Color>& colors, const ADM_Rect& rect,
                             ADMDrawerRef drawer, bool)
{
    const std::array<double, 3> hsv = TSHR_RGBToHSV(DisplayColor(tints, colors));
    double base = hsv[2] - 0.25;
    if (hsv[2] + 0.25 > 1)
        base -= hsv[2] + 0.25 - 1;
    base = std::max(base, 0.0);
    const std::int32_t left = rect.left + 10;
    const std::int32_t width = (rect.right - 2 - left) / 5;
    for (int i = 0; i < 5; ++i)
    {
        ADM_DrawerSetRGBColor(drawer, TSHR_HSVToRGB(hsv[0], hsv[1], base + 0.1 * i));
        ADM_DrawerFillRect(drawer, {left + i * width, rect.top + 2, left + (i + 1) * width, rect.bottom - 2});
    }
}

void TSHR_DrawPictureSwatch(std::int32_t pictureID, const ADM_Rect& rect, ADMDrawerRef drawer)
{
    const TSHR_Picture* picture = TSHR_FindPicture(pictureID);
    if (!picture)
    {
        ADM_DrawerDrawResPicture(drawer, pictureID, {rect.left + 8, rect.top});
        return;
    }
    // One filled rectangle per run of equal pixels in a row.
    const std::int32_t left = rect.left + 8;
    for (std::int32_t y = 0; y < TSHR_Picture::kHeight; ++y)
    {
        const char* row = picture->rows[y];
        for (std::int32_t x = 0; x < TSHR_Picture::kWidth;)
        {
            std::int32_t end = x + 1;
            while (end < TSHR_Picture::kWidth && row[end] == row[x])
                ++end;
            ADM_DrawerSetRGBColor(drawer, TSHR_PictureColor(row[x]));
            ADM_DrawerFillRect(drawer, {left + x, rect.top + y, left + end, rect.top + y + 1});
            x = end;
        }
    }
}
